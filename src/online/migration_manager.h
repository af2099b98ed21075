#pragma once

// The migration of single returns to the web service: the list of the office's return documents by their
// migration state (five tabs), the upload of a selection, the check of uploaded returns and the reset of a
// state. The dialog and the main window's upload of the open return use these; they reach the web service
// through the web-service client and the migration file through a stream maker.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ado/ado_value.h"

namespace halvorin {

class TCorvaneSync;
struct TMigratieOmgeving;

inline constexpr int kMaxMigratieSelectie = 10;
inline constexpr const char* kTeveelAangiften =
    "U kunt maximaal 10 aangiften tegelijk via de Migratie Manager overzetten.\r\nWilt u meer aangiften migriren, "
    "gebruik dan de Corvane Migratie Tool.";

// The tab of a migration code: 10, 20, 60 tab 3; 30, 40, 50 tab 2; 70 tab 4; any other tab 1.
int MigratieTab(int code);

// The list's query of a tab for the document kind and the office (0: all offices), limited to the returns
// of the login's document groups.
std::string MigratieLijstSQL(int tab, const std::string& soortDocument, std::int64_t kantoorID,
                             std::vector<ado::Value>& parameters);
// The sort and search name of a column.
std::string MigratieVeldNaam(const std::string& veld);

// The calculated texts of a row.
std::string StatusMigratieTekst(const ado::Value& migratieStatus, std::int64_t flag);
std::string DocumentTekst(const std::string& bestandsnaam);
std::string VerzondenOpTekst(const std::string& kenmerk, const ado::Value& lbVerzonden, const ado::Value& verzonden);

// The name the open return is uploaded under: its file name with the characters a file name may carry
// everywhere (space, "!", "#" to ")", "+" to ".", the digits, ";", "=", "@" to "[", "]" to "{", "}", "~") and
// every letter the system's texts hold, accented letters included ("Caf\xE9 2021" stays as it is). Any other
// character is left out and added once to weggelaten; the blanks that leaves side by side become one, and
// blanks at either end go.
std::string VeiligeUploadNaam(const std::string& naam, std::string& weggelaten);
// The sentence that tells which characters were left out of the name ("" when none).
std::string WeggelatenUitNaamTekst(const std::string& weggelaten);

// One document of an upload run.
struct TMigratieDocument {
    std::string Bestandsnaam;
    std::int64_t DocumentID = 0;
};

// What an upload run needs besides the web client.
struct TMigratieRun {
    // The migration file of the document (its bytes); false with the reason.
    std::function<bool(std::int64_t documentID, std::string& stroom, std::string& fout)> MaakStroom;
    // Whether the user may see the document.
    std::function<bool(std::int64_t documentID)> RechtOpDocument;
    // The export folder of export mode, with a trailing backslash as the user sees it.
    std::string ExportMap;
    // A stop asked between documents (the dialog's Stop button).
    const std::atomic<bool>* Stop = nullptr;
    // One step of the progress, after each document.
    std::function<void()> Stap;
};

// Uploads the documents (or writes them in export mode) and records their states; the result lines.
std::vector<std::string> MigreerDocumenten(const std::vector<TMigratieDocument>& documenten, TCorvaneSync& sync,
                                           const TMigratieRun& run);

// Asks the state of every upload of the document kind that is still open (30, 50, 40) and records it; the
// number that succeeded. stap runs after each row.
int CheckUploads(TCorvaneSync& sync, const std::string& soortDocument, const std::atomic<bool>* stop,
                 const std::function<void(int aantal)>& begin, const std::function<void()>& stap);

// Resets a document: its migration row deleted and its Flag 1, in one transaction.
void ResetMigratie(std::int64_t documentID);

// The migration package of one return as bytes: built in the temporary folder and removed again.
bool MaakMigratieStroom(const TMigratieOmgeving& omgeving, std::int64_t documentID, std::string& stroom,
                        std::string& fout);

} // namespace halvorin
