#pragma once

// Showing a stored document in the desktop's viewer and storing a file the user chooses as a document.
//
// A shown document is written into the program's private folder under its stored name's base name only, and
// opened only when its kind is one the desktop may show; the paths are kept while the program runs, so that a
// later store can offer the edited file, and the files are removed when the program ends.
//
// The file is chosen through an interface that the screens install (a file dialog); without one nothing can
// be chosen and the store answers false.

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

class TBestandKiezer {
public:
    virtual ~TBestandKiezer() = default;
    // Shows the choice; false when cancelled. startMap and voorkeur may be empty.
    virtual bool Kies(const std::string& titel, const std::string& filter, const std::string& startMap,
                      const std::string& voorkeur, std::string& gekozen) = 0;
};
// Installs the chooser; returns the previous one.
TBestandKiezer* InstalleerBestandKiezer(TBestandKiezer* kiezer);

// The filter of the document store's file choice.
extern const char* const kDocumentFilter;

void ShowDocument(std::int64_t documentID);
// The path ShowDocument wrote the document to (empty when none); true when that file exists.
bool GetTijdelijkDocumentBestand(std::int64_t documentID, std::string& bestand);

// Stores a file the user chooses as a document of the clients; false when nothing was stored (the choice
// cancelled, or a failure, which the user is told).
bool StoreDocumentInDatabase(std::int32_t& documentID, const std::vector<std::int32_t>& klantIDs,
                             std::string& bestandsDatum, int capaciteit, std::int64_t hoofdDocumentID);
// What the user reads when a chosen file could not be stored as a document (it went away or cannot be read).
std::string BestandNietOpgeslagenMelding(const std::string& bestand);
// An existing file of 0 bytes is never stored as a document: it holds nothing to keep, and stored over a
// document it would wipe that document's content. The message says so, with the file's name.
bool IsLeegBestand(const std::string& bestand);
std::string LeegBestandMelding(const std::string& bestand);
bool StoreDocumentInDatabase(std::int32_t& documentID, const std::vector<std::int32_t>& klantIDs,
                             std::int64_t hoofdDocumentID);

} // namespace halvorin
