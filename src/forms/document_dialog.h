#pragma once

// The open and save dialogs of the main window's documents: Qt's own dialog (never the desktop's), with the
// filter, default extension, file name and folder that the caller gives. Everything that opens or saves a
// return file asks through this one function, so tests answer the dialog that shows.

#include <string>

class QWidget;

namespace halvorin {

struct TDocumentDialoog {
    bool Opslaan = false;       // a save dialog (asks before overwriting), else an open dialog
    std::string Filter;         // description " (*.ext)|*.ext" or "description (*.ext) |*.ext"
    std::string Extensie;       // default extension, without the dot
    std::string Bestandsnaam;   // the name shown at first (may hold a folder)
    std::string BeginMap;
    int HelpContext = 0;        // kept for the caller's help; the dialog has no help of its own
};

// The Qt filter of a filter text: the part before "|", trimmed.
std::string QtFilter(const std::string& filter);

// True with the chosen path; false when cancelled. The open dialog accepts only an existing file in an
// existing folder.
bool KiesDocumentBestand(const TDocumentDialoog& dialoog, std::string& gekozen, QWidget* ouder);

} // namespace halvorin
