#pragma once

// Showing a stored document in the viewer that fits its contents: nothing but a message for an empty one, the
// XML/XBRL tree, the EDIFACT viewer, the word processor for RTF (read-only), the desktop's own program for
// PDF, HTML, word-processor files and other listed document types, and plain text for the rest and whenever
// a viewer cannot show it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QDialog;

namespace halvorin {

class TStream;

// Shows the stream's contents; caption is the window title (the document's description) and fileName the
// stored file name (default names and extensions). Every failure is reported to the user.
void ShowDocument(TStream& stream, const std::string& caption, const std::string& fileName);
// Reads the document row and shows its content; a missing row is reported.
void OpenDocumentById(std::int64_t id);
// Reads the blob and shows it; a blob that cannot be read is reported.
void ExportDocumentBlob(const std::string& blobTabel, std::int64_t blobID, const std::string& caption,
                        const std::string& fileName);

// The word processor that shows an RTF document read-only (name, stored file name, RTF lines). Until the
// word-processor window installs itself, the editor window of the printouts shows it read-only.
using TRtfDocumentToner = std::function<void(const std::string& naam, const std::string& bestand,
                                             const std::vector<std::string>& regels)>;
TRtfDocumentToner ZetRtfDocumentToner(TRtfDocumentToner toner);

// What the viewers do when shown; tests install one that looks at the viewer (by its class) instead of
// waiting for a user. Returns the previous one.
using TViewerToner = std::function<void(QDialog& viewer)>;
TViewerToner ZetViewerToner(TViewerToner toner);

// At the end of the program the view folders of this run are removed.
void InstalleerDocumentWeergave();

} // namespace halvorin
