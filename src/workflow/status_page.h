#pragma once

// What the status page of a return decides without a screen: the task lines and the four task buttons of
// page "Status", the open actions that block completing a task, the SQL of the page's lists (actions,
// status history, EKAs, documents) with their sort columns, the document rules, the planning copy of tasks
// 0 to 4 with its warnings, and the change of an assistant or reviewer on the client's year record.

#include "database/client_year_record.h"
#include "database/year_row_fields.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace halvorin {

class TStatusObject;
struct TNietBewaardeWijziging;

// ---- page "Status"

// One task line: latest status first.
struct TTaakRegel {
    int Taak = 0;
    std::string TaakTekst;
    std::string StatusTekst;
    bool HuidigeStatus = false; // the task carries the current status line (drawn as a small heading)
    std::string Datum;          // "dd-mm-yyyy", only when the status completed the task
    std::string Gebruiker;
    std::string Opmerking;
};
// The tasks in the workflow that have a status line, except "Gereed", from the last display position to
// the first.
std::vector<TTaakRegel> StatusTaakRegels(const TStatusObject& status);

struct TTaakKnoppen {
    bool Afronden = false;  // "Taak afronden...."
    bool Afbreken = false;  // "Taak afbreken..."
    bool Bezwaar = false;   // "Bezwaar en beroep"
    bool Aanslagen = false; // "Aanslagen..."
    bool operator==(const TTaakKnoppen&) const = default;
};
TTaakKnoppen BepaalTaakKnoppen(int taakIndex, std::int32_t huidigeStatus);

// The current task's texts: planning date "dd-mm-yyyy" or "(niet ingevuld)", assignee name or
// "(niet toegewezen)".
std::string PlanningsDatumTekst(const std::string& datum);

// The actions of a return: the open list (statuses 20 and 30) or the history (all but the trash, or with it).
std::string OpvraagSql(std::int32_t aangifteID, bool historie, bool metPrullenbak);
// The open actions whose task code is at most the given code, each as the "Door wie" value padded to 18
// characters followed by the description.
std::vector<std::string> OpenActies(std::int32_t aangifteID, std::int32_t taakCode);

// The status history of a return, with the user names through ConcatFields.
std::string StatusHistorieSql(std::int32_t aangifteID, bool metPrullenbak);
// The ORDER BY columns of a column of the status history; other names stay.
std::string StatusHistorieSorteerVeld(const std::string& veld);

// ---- page "EKAs"

// The client's corporate-income-tax EKAs, with the name built with COALESCE; only tax years 2021 and 2022
// when alleenDitJaar.
std::string EkaLijstSql(std::int32_t klantID, bool alleenDitJaar);
std::string EkaSorteerVeld(const std::string& veld);
// The payment date as the list shows it: the characters from space to "~", empty for "VIA".
std::string EkaUitersteBetaaldatum(const std::string& uitersteBetDtm, const std::string& belastingCode);

// ---- page "Documenten"

// The client's live documents without the hidden types; hoofdDocumentID above 0 keeps only the documents of
// that return; opslagFilter is the storage-table condition for a user who is no administrator (may be empty).
std::string DocumentenSql(std::int32_t klantID, std::int64_t hoofdDocumentID, const std::string& opslagFilter);
std::string DocumentSorteerVeld(const std::string& veld);
// The SQL expression of the list's "Type" column: the Dutch name of what the document is.
std::string DocumentTypeSql();
// The Dutch names of the kinds of document that DocumentTypeSql gives (a list shows each whole).
std::vector<std::string> DocumentTypeNamen();
// The document types that may be deleted and put back on this page.
bool IsVerwijderbaarDocumentType(const std::string& soortDocument);
// The document types that "Verwijder" offers: those above, and an attached file whose content the program did not
// recognise (type "BLOB", "Binary Large OBject"), so that a wrong attachment never stays in the database for good.
bool IsVerwijderbaarDocument(const std::string& soortDocument);

// What "&Toon" does with a document of a type whose settings section names a program: that program with the
// one argument "/d<ID>". Empty program: the program's own viewer.
struct TDocumentOpener {
    std::string Programma;
    std::vector<std::string> Argumenten;
};
// The settings section is looked up by the type's Toepassing (a database value); it never becomes part of a
// command line. leesInstelling reads (section, key).
TDocumentOpener BepaalDocumentOpener(std::int64_t documentID, const std::string& toepassing,
                                     const std::function<std::string(const std::string&, const std::string&)>&
                                         leesInstelling);

// ---- page "Planning"

inline constexpr int kPlanningTaken = 5;

struct TPlanningRegel {
    std::string PlanningsDatum; // "ddmmyyyy"
    std::int32_t ToegewezenAan = 0;
    std::string ToegewezenTekst;
    int Uren = 0;
    int Minuten = 0;
    int InWorkFlow = 0; // 0 "Nee", 1 "Ja"
};

struct TPlanningKopie {
    std::array<TPlanningRegel, kPlanningTaken> Regels;
    std::string UitstelTot;
    std::string AangifteVerzonden;
    std::string Medium;
    bool Geladen = false; // PlanningGeladen
};

// Workload in minutes as hours and minutes, and back.
void WerklastNaarUren(std::int32_t werklast, int& uren, int& minuten);
std::int32_t UrenNaarWerklast(int uren, int minuten);
// The assignee text: the name with " (assistent)", " (2de assistent)" or " (accordant)" after it for the
// year record's roles, the plain name for another user, "(niet toegewezen)" without one.
std::string ToegewezenTekst(std::int32_t gebruikerID, const UitschatveldenRec& jaar);

void VulPlanning(TPlanningKopie& kopie, const TStatusObject& status);
// Stores what the user changed in the copy through the status object's BergTaken (field by field, a colleague's
// newer value kept: status.NietBewaard() names the user's changes that were not stored) and, in that same
// transaction, a changed medium or planning month in the year table (field by field as well); only with a
// loaded copy, never while this program may not write the return's workflow (WerkstroomStand: the copy is then
// dropped). Clears Geladen: the caller reads the planning again from the
// database. A failure rolls all of it back and passes on, the copy staying loaded. A copy as it was loaded is
// not written at all.
void BewaarPlanning(TPlanningKopie& kopie, TStatusObject& status, const std::string& jaarTabel);
// Whether the user changed the copy: a task's date, assignee, workload or planning flag, or the medium.
bool PlanningGewijzigd(const TPlanningKopie& kopie, const TStatusObject& status);
// What the page tells the user about his changes that were not stored (empty when all were): of the tasks, and
// of the year row's fields written with them (status.JaarNietBewaard()).
std::string NietBewaardMelding(const std::vector<TNietBewaardeWijziging>& nietBewaard, const TStatusObject& status);
// The same for fields of the year row alone (a role given with a task): empty when each was stored.
std::string JaarNietBewaardMelding(const std::vector<TJaarVeld>& velden);
// Writes the medium (unless "NietOvernemen") and planning month into the client's year row, each against the
// value read (gelezen): a value a colleague stored since stays. gelezen then holds the stored values. A row
// locked by a user raises ERecordIsLocked. Raises on any failure; runs inside the caller's transaction. The
// fields as written (Bewaard false: a colleague's value stayed); none when the row does not exist.
std::vector<TJaarVeld> BijwerkenPlanmaandEnMedium(std::int32_t klantID, std::int32_t jaar, const std::string& medium,
                                std::int32_t planMaand, const std::string& tabel, UitschatveldenRec& gelezen);

// The " ! " mark of task 1 to 4: an earlier task in the workflow planned later, or (task at or after the
// current one) a planning date before today ("ddmmyyyy").
bool TaakWaarschuwing(const TPlanningKopie& kopie, int taak, int huidigeTaakIndex, const std::string& vandaag);
// "Plandatum verzending na inleverdatum".
bool VerzendingNaInleverdatum(const TPlanningKopie& kopie, const UitschatveldenRec& jaar);

// ---- page "AssistentAccordant"

// Sets a role (1 AssistentID, 2 AccordantID, 3 Assistent2ID) on the client's year row for the year: the
// role column, the workflow tasks whose planning setting follows the role, the unlinking of the previous
// user and the rebuild of both personal client lists commit together or not at all. A locked row raises
// ERecordIsLocked ("Veld kan niet bijgewerkt worden, \r\nwant het record is in gebruik bij:\r\n" + name).
// jaarKopie receives the row's roles with the new one. Nothing is written while this program may not write the
// return's workflow (WerkstroomStand).
void ZetMedewerkerInJaar(TStatusObject& status, TPlanningKopie& planning, std::int32_t klantID,
                         std::int32_t gebruikerID, int rol, const std::string& tabel, std::int32_t jaar,
                         UitschatveldenRec& jaarKopie);

// The co-workers of a client other than the three roles: (user ID, display name).
std::vector<std::pair<std::int32_t, std::string>> OverigeMedewerkers(std::int32_t klantID,
                                                                     const UitschatveldenRec& jaar);

} // namespace halvorin
