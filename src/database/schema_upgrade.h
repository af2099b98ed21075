#pragma once

// The schema upgrade of the office database. At every connect the module reads the version row, checks two
// late columns and brings an older schema to the current one with the numbered steps 1 to 62, then runs the
// code-table fills and data repairs and records update 62. Every step leaves what is already as wanted alone,
// so that an empty database (given the starting schema first) passes all steps without a change of shape.
//
// Each step runs in a transaction of its own: a failed step changes nothing and the steps before it stay. On an
// SQLite file a step that may build a table again runs without the outer transaction (the rebuild is a
// transaction of its own, which SQLite cannot nest).
//
// Fills and repairs that other parts of the database layer provide are reached through UpgradeHaken(): each
// slot does nothing (and answers true) until its provider installs it.

#include <cstdint>
#include <functional>
#include <string>

namespace halvorin {

class THlvDataModule;

struct TUpgradeHaken {
    using Actie = std::function<bool(THlvDataModule&)>;
    // Stores a document type unless its code is present (year 0).
    std::function<void(THlvDataModule&, const std::string& code, const std::string& toepassing,
                       const std::string& omschrijving, const std::string& extentie)>
        BergNieuweSoortDocument;
    // Code-table fills after step 62, in the order the driver calls them.
    Actie VulBelastingMiddelTabel, VulBezwaarBeroepCodes, VulPeriodeTabel, VulTaakCodeTabel, VulStatusCodes,
        VulAanslagCodes;
    // Repairs after step 62.
    Actie repareerAanslagen, RepareerDatumTijd, RepareerEKAenAanslagenklantID, RepareerDatumInAanslagen;
    // Within steps: 23 (task-and-status migration), 46, 50 and 58.
    Actie UpdTblHlvStatusCode, UpdTblHlvStatusRegel, UpdTblHlvAangifte, UpdTblHlvGebruikers, VulKlantIDVerzendInfo,
        RepareerHlvAangifteUniqueContraint, UpdateVpBKlantendDocumentenKenmerk;
    // Merges the return-info rows that would collide once their sub-number is 0.
    Actie OntDubbelAangifteInfo;
};
TUpgradeHaken& UpgradeHaken();

// Told before each part of an upgrade: part n (from 1) of m. The splash shows it while the program starts; on
// an office server the first login's upgrade takes seconds. Empty: nothing is shown.
using TUpgradeVoortgang = std::function<void(int deel, int delen)>;
TUpgradeVoortgang& UpgradeVoortgang();

// The last step number of the upgrade and the revision mark written with it.
inline constexpr std::int32_t kLaatsteUpdate = 62;
inline constexpr const char* kSchemaRevisie = "59B";

// Sets UpdateNummer back to 45 (and writes it) when it is above 45 while HlvVerzendInfo lacks KlantID or
// HlvCertificaten lacks IdentNummer. Errors are shown, never passed on.
void ControleerOfErVeldenOntbreken(THlvDataModule& module);

// Runs one step; true when it completed (steps without work answer true).
bool VoerUpdateStapUit(THlvDataModule& module, std::int32_t stap);

// The driver: true when the schema is current afterwards. nieuweDatabase: the database was made empty in this
// same connect, so no other program uses it: the close-all-programs question and the back-up are skipped.
bool BijwerkenDatabase(THlvDataModule& module, bool nieuweDatabase = false);

// The connect order after the login: an empty database gets the starting schema (administrators only), then
// the version row is read, the late columns checked and the upgrade run. False when the database cannot be
// used; the caller stops with "Database update mislukt". A database with tables but no HlvDatabaseInfo is
// refused and left untouched.
bool BijwerkenNaVerbinden(THlvDataModule& module);

// Inloggen followed by BijwerkenNaVerbinden; raises "Database update mislukt" when the upgrade fails.
void VerbindEnBijwerken(THlvDataModule& module);

} // namespace halvorin
