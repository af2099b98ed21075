#pragma once

// The database work of the database-mode main window that needs no screen: the tax-office table's version,
// the program's document kind, the per-user settings row, the database information lines, and the files of
// a first start on the embedded database.

#include <string>
#include <vector>

namespace halvorin {

class THlvDataModule;

// The tax-office table's version: the database setting "Algemeen"/"VersieNummerBelEenhedenLijst"; when it is
// missing, the settings value (settingsVersie) is stored as the database setting first. Below 22 the table
// is rebuilt from the built-in list and 22 is stored. Errors reach the caller.
void WerkInspectietabelBij(THlvDataModule& module, int settingsVersie);
inline constexpr int kInspectieLijstVersie = 22;

// Stores the program's document kind in HlvSoortDocumenten unless it is there (an existing row is kept).
void BergProgrammaSoortDocument(const std::string& toepassing, const std::string& omschrijving,
                                const std::string& extensie);

// Whether HlvSoortDocumenten holds the document kind code.
bool SoortDocumentAanwezig(const std::string& code);

// The user's settings row of a program: found, its settings text and its document group.
struct TProgrammaInstellingen {
    bool Gevonden = false;
    std::string Programma;
    std::string Tekst;
    std::string OpslagTabel;
};
// The row of the program, else the row of last year's program (the letters of the code followed by "2021").
TProgrammaInstellingen LeesProgrammaInstellingen(int gebruikerID, const std::string& toepassing);
// Last year's code of a program code: its letters followed by "2021".
std::string VorigJaarProgramma(const std::string& toepassing);
// Stores the settings row of the program in one transaction of the module (rolled back on failure, which
// reaches the caller).
void BewaarProgrammaInstellingen(THlvDataModule& module, int gebruikerID, const std::string& toepassing,
                                 const std::string& opslagTabel, const std::string& tekst);

// The lines that the database-information window shows: version, data-access version, the server kind and,
// in place of the connection string, only provider, host or file, database and user. Never a password.
std::vector<std::string> DatabaseInformatieRegels(THlvDataModule& module);

// A first start on the embedded database: the proposed central settings file under the per-user root and
// the database file beside it.
std::string VoorgesteldCentraalBestand();
std::string StandaardDatabaseBestand();
// Makes the folders of the file (0700) and, when it is missing, the empty file itself (0600). A file left by
// an earlier start is used as it is. False with the reason when it cannot be made.
bool MaakStandaardDatabaseBestand(const std::string& bestand, std::string& fout);
// Makes the folder and its parent 0700 (made when missing). False with the reason.
bool MaakEigenMappen(const std::string& map, std::string& fout);

// The splash setting: key "SplashScreen" of section "Kelvra2022" in "Halvorin.ini" of the Windows folder;
// -1 when the file, section or key is missing or the value is no number.
int LeesSplashScreenInstelling();

} // namespace halvorin
