#pragma once

// The levy-interest printout "Renteberekening": the amount, the two dates and the interest per rate period
// with its total, written as an RTF document into a document of the program's RTF editor window.
//
// The RTF editor window and the return-printout base that writes into its documents belong to other parts
// of the program; the printout reaches both through one slot, TRenteEditor, which those parts install.
// Tests install a recording one.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace halvorin {

class TCustomRtfReport;

class TRenteEditor {
public:
    virtual ~TRenteEditor() = default;
    // The editor: an empty document with its title and whether it prints the page head on its first page;
    // answers the document's lines (owned by the editor).
    virtual std::vector<std::string>* AddDocument(const std::string& titel, bool kopOpEerstePagina) = 0;
    // Lays out all documents as A4 pages, and shows the window modally.
    virtual void LoadDocuments() = 0;
    virtual void ShowDocuments() = 0;
    // The return-printout base (Dutch, settings read, heading layouts) writing into the lines.
    virtual std::unique_ptr<TCustomRtfReport> MaakRtfRapport(std::vector<std::string>* regels) = 0;
};

// Makes the editor window for one dialog; none installed gives nullptr.
using TRenteEditorMaker = std::function<std::unique_ptr<TRenteEditor>()>;
// Installs the maker (an empty one: none); returns the previous one.
TRenteEditorMaker ZetRenteEditorMaker(TRenteEditorMaker maker);
std::unique_ptr<TRenteEditor> MaakRenteEditor();

// The program's texts folder (setting "Dir_Teksten" of the program's section), where "Hefr2022" lies; the
// shell installs it. Without one the user's settings folder is used.
using TTekstenMapBron = std::function<std::string()>;
TTekstenMapBron ZetTekstenMapBron(TTekstenMapBron bron);
std::string TekstenMap();

// The printout over the base report: base font 10 points, no page head on the first page.
class TkxPrtHeffing {
public:
    explicit TkxPrtHeffing(TCustomRtfReport& basis);
    // Writes the computation of the levy-interest calculator; false when there are no lines or the document
    // could not be started.
    bool Execute();

private:
    TCustomRtfReport& basis_;
};

// "&print (via de editor)": a document "Renteberekening" in the editor, the printout into it, and the
// editor shown. False without an editor.
bool DrukHeffingsrenteInEditor(TRenteEditor* editor);

} // namespace halvorin
