#include "workflow/ui/interest_editor.h"

#include "printouts/printout_base.h"
#include "reports/ui/rtf_editor.h"

#include <QApplication>

namespace halvorin {

TRtfRenteEditor::TRtfRenteEditor() : venster_(std::make_unique<TRTFEdit>(QApplication::activeWindow())) {}

TRtfRenteEditor::~TRtfRenteEditor() = default;

std::vector<std::string>* TRtfRenteEditor::AddDocument(const std::string& titel, bool kopOpEerstePagina)
{
    TRtfFileInfo& document = venster_->AddDocument();
    document.Name = titel;
    document.HeaderOnFirst = kopOpEerstePagina;
    return &document.Lines;
}

void TRtfRenteEditor::LoadDocuments() { venster_->LoadDocuments(); }

void TRtfRenteEditor::ShowDocuments() { venster_->ShowDocuments(); }

std::unique_ptr<TCustomRtfReport> TRtfRenteEditor::MaakRtfRapport(std::vector<std::string>* regels)
{
    // The base of the return printouts: Dutch, the layout settings read, written into the editor's lines.
    return std::make_unique<TkxRtfReport>(regels, false);
}

void InstalleerRenteEditor()
{
    ZetRenteEditorMaker([] { return std::make_unique<TRtfRenteEditor>(); });
}

} // namespace halvorin
