#pragma once

// The program's list of RTF documents (TWinRtf) that the word processor shows in its tabs and the document
// viewer fills: each TRTFDocInfo holds its RTF text as lines, its name, file path and state, and the editor
// that shows it. Documents are saved as RTF files (background colours stored as highlights, which other
// word processors show) and can all be opened together in the desktop's program for RTF files.
//
// Files are written beside the old one and renamed over it, so a failed save leaves the old file as it was,
// and a document counts as saved only after its file was written.

#include <memory>
#include <string>
#include <vector>

namespace halvorin {

// What the list asks of the editor that shows a document; the screen layer implements it.
class TRtfDocumentEditor {
public:
    virtual ~TRtfDocumentEditor() = default;
    virtual void ZetAlleenLezen(bool alleenLezen) = 0;
    // The document no longer has this editor (its lines were reloaded); the editor goes.
    virtual void Vrijgeven() = 0;
};

class TRTFDocInfo {
public:
    bool KopOpAllePaginas = true;
    std::string Naam;
    std::string Bestand;
    bool Gewijzigd = true;
    TRtfDocumentEditor* Editor = nullptr;   // not owned
    bool AlleenLezen = false;
    std::vector<std::string> Regels;

    void SetAlleenLezen(bool flag);
    // Reads the file's lines (highlights back to background colours); false with the error shown when the
    // file cannot be read.
    bool LaadBestand(const std::string& pad);
    // Writes the lines to Bestand; false with the error shown when that fails (the document stays changed).
    bool BewaarBestand();
};

class TWinRtf {
public:
    const std::vector<std::unique_ptr<TRTFDocInfo>>& Documenten() const { return documenten_; }
    int Aantal() const { return static_cast<int>(documenten_.size()); }
    TRTFDocInfo* Document(int index) const;

    TRTFDocInfo* NieuwDocument(const std::string& naam);
    void WisDocumenten();
    // Removes, from the last to the first, every document without lines and without name; true when
    // documents remain.
    bool OpruimenDocumenten();
    // Removes one document; false when it is not in the list.
    bool VerwijderDocument(const TRTFDocInfo* document);
    // Saves the document as an RTF file: mode 0 asks before replacing an existing file, modes 1 and 3 do
    // not ask, mode 2 saves read-only into the program's private folder.
    bool BewaarDocument(int modus, TRTFDocInfo& document);
    // Saves every document and hands each saved file to the desktop's program for RTF files.
    bool OpenDocumenten(int modus);

private:
    std::vector<std::unique_ptr<TRTFDocInfo>> documenten_;
};

// The program's one list.
TWinRtf& WinRtf();

} // namespace halvorin
