#pragma once

// What the program does with a stored document it is asked to show, decided from the document's kind (its
// first bytes) and its stored file name; the files it writes for the desktop's own viewers; and the search
// of the EDIFACT viewer's text.
//
// Stored documents come from the filing module, the tax authority and other users: their names and kinds
// decide nothing that runs. Only documents of the kinds PDF, HTML and the two word-processor formats, and
// others whose extension is on a short list of document types, go to the desktop's opener; they are written
// into the program's per-user private folder under a name of one harmless component and without execute
// rights. Everything else is shown as plain text.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace halvorin {

enum class TDocumentWeergave {
    Leeg,     // only the message that the document holds nothing
    Xml,      // the tree viewer, plain XML
    Xbrl,     // the tree viewer in XBRL mode
    Edifact,  // the EDIFACT viewer
    Rtf,      // the word processor, read-only
    Extern,   // written to a file and opened by the desktop
    Tekst,    // the plain-text fallback
};

struct TDocumentKeuze {
    TDocumentWeergave Weergave = TDocumentWeergave::Tekst;
    std::string Extensie;  // for Extern: the extension with its dot (".pdf")
};

// The way to show a document of this kind (the codes of GetDocType) stored under this file name.
TDocumentKeuze KiesDocumentWeergave(int docType, std::string_view bestandsnaam);

// True for an extension (with or without dot, any case) of a document type the desktop may open: office
// documents, spreadsheets, images and text.
bool IsToegestaneDocumentExtensie(std::string_view extensie);

// Writes the contents for the desktop's viewer into the private folder's "<ext>View" folder (".pdfView"),
// under the stored name reduced to one component with the extension added unless it has it. A file of that
// name is replaced. Returns the file's path, or empty with a Dutch reason in fout.
std::string SchrijfViewBestand(std::string_view extensie, std::string_view bestandsnaam, std::string_view inhoud,
                               std::string& fout);

// Removes the "<ext>View" folders that SchrijfViewBestand made in this run (at the end of the program).
void RuimViewMappenOp();

// A text as lines, split at CR LF, LF or CR (as a text file is read into lines).
std::vector<std::string> SplitsRegels(std::string_view tekst);
// The lines joined by CR LF.
std::string VoegRegelsSamen(const std::vector<std::string>& regels);

// The search of the EDIFACT viewer over its lines, taken as joined by CR LF (two characters each): from
// the text position `positie` on, the first line holding the text (case-insensitive) gives the selection
// start and length in that joined text. False without a hit or for an empty text; the selection is then
// left alone.
bool ZoekInRegels(const std::vector<std::string>& regels, std::size_t positie, std::string_view tekst,
                  std::size_t& selectieStart, std::size_t& selectieLengte);

} // namespace halvorin
