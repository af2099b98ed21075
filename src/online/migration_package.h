#pragma once

// The migration file of return documents for the web service: one XML export per return and a meta file,
// packed into a zip whose every member is AES-256 encrypted with the deployment's zip password. For the
// migration tool the zip itself is the result and the documents are marked as migrated; for the upload of
// single returns the result is a package of that zip, a zip of the returns' clients and a version file.
// Every run writes a log beside the result ("O " for success, "X " for a failure).
//
// The members are written into a private temporary folder (0700) that is removed at the end of every run,
// also after a failure or a cancel; only the finished result is moved to the named path.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace halvorin {

// The migration kinds of the meta file.
inline constexpr int kMigratieSoortVpb = 2;
inline constexpr int kMigratieSoortZok = 4;
std::string MigratieSoortNaam(int soort);

// The zip password: key "ZipWachtwoord" of section CorvaneSync, scrambled like the web client's secret.
inline constexpr const char* kZipWachtwoordSleutel = "ZipWachtwoord";
inline constexpr const char* kGeenZipWachtwoord =
    "Er is geen wachtwoord voor migratiebestanden ingesteld voor dit programma: het maakt geen migratiebestanden "
    "voor Corvane.";

// What the export needs of the main window and the settings.
struct TMigratieOmgeving {
    // Writes map + naam + ".SaaS.xml" for the document (its id as text); false with the reason.
    std::function<bool(const std::string& docID, const std::string& map, std::string& fout, const std::string& naam)>
        MaakSaasXML;
    // Writes the client XML of the documents (ids separated by ","); by default the office database's export.
    std::function<bool(const std::string& ids, const std::string& bestand)> MaakKlantenXML;
    // The scrambled zip password as stored in the settings (empty when not set).
    std::function<std::string()> ZipWachtwoordInstelling;
    std::string Programma;           // the program's name value
    std::string Versie;              // pc_Versienummer
    std::string SectieNaam = "Kelvra2022";
    bool Slave = false;              // run for the migration tool
    std::int64_t GebruikerID = 0;    // the current user: a document another user has locked is not exported
};

struct TZipInfo {
    std::string DocumentIDs;         // one per line
    std::string Programma;
    std::string Versie;
    std::string Wachtwoord;
    std::string ZipBestand;          // the full path of the result
    std::atomic<bool>* Annuleren = nullptr;
    std::atomic<std::uint16_t>* Voortgang = nullptr;
};

// The lines of a text (line feed or carriage return and line feed); no last empty line.
std::vector<std::string> MigratieRegels(const std::string& tekst);

// The log beside the result: its path without extension + ".log".
std::string MigratieLogNaam(const std::string& zipBestand);

// The meta file (ISO-8859-1, values XML-escaped, CRLF lines); false with "Fout bij aanmaken <file>: ...".
bool MaakMetaBestand(const std::string& bestand, int soort, const std::string& programma, std::string& fout,
                     const std::string& versienummer);

// Packs the files under their bare names into map + zipNaam, AES-256 encrypted when a password is given.
// The archive is written beside its final name and renamed, so a failed or stopped run leaves no archive.
bool AppendFiles(const std::string& zipNaam, const std::string& map, std::string& fout, const std::string& wachtwoord,
                 const std::vector<std::string>& bestanden);
// AppendFiles, then the files are deleted whatever the outcome.
bool ZipBestanden(const std::vector<std::string>& bestanden, const std::string& wachtwoord, std::string& fout,
                  const std::string& zipNaam, const std::string& map);

// The client data zip "ZokWin2022.zip" in map.
bool MaakKlantenZip(const TMigratieOmgeving& omgeving, const std::string& ids, const std::string& wachtwoord,
                    std::string& fout, const std::string& zipNaam, const std::string& map);
// The package: the returns zip, the client data zip and "Version.txt".
bool MaakMigratiePakket(const TMigratieOmgeving& omgeving, const std::string& ids, const std::string& zipNaam,
                        std::string& fout, const std::string& pakketNaam, const std::string& map,
                        const std::string& wachtwoord);

// One entry of the run's file list: the member's path and its document id (0 for the meta file).
using TMigratieBestanden = std::vector<std::pair<std::string, std::int64_t>>;
// Migration code 10 and Flag 3 for every document of the list, in one transaction; false with the reason.
bool KlaarzettenMigratieRecords(const TMigratieBestanden& bestanden, std::string& fout);

// The export run; the log is saved in every case.
bool MaakMigratieZip(const TMigratieOmgeving& omgeving, TZipInfo& info);

// The migration file for the document ids (one per line) at zipPad; false with the whole log (or the
// reason) in fout.
bool MaakMigratieBestand(const TMigratieOmgeving& omgeving, const std::string& zipPad, const std::string& documentIDs,
                         std::string& fout, std::atomic<std::uint16_t>& voortgang, std::atomic<bool>& annuleren);

} // namespace halvorin
