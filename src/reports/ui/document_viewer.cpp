#include "reports/ui/document_viewer.h"
#include "foundation/service_slots.h"

#include "database/data_module.h"
#include "database/documents.h"
#include "foundation/document_kinds.h"
#include "foundation/error_routine.h"
#include "foundation/memory_stream.h"
#include "foundation/processes.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "reports/document_viewing.h"
#include "reports/ui/edi_viewer.h"
#include "reports/ui/rtf_editor.h"
#include "reports/ui/xml_viewer.h"

#include <QCoreApplication>
#include <QDialog>

#include <mutex>
#include <utility>

namespace halvorin {

namespace {

HLV_INGANG(TRtfDocumentToner, RtfToner);

HLV_INGANG(TViewerToner, ViewerToner);

int ToonViewer(QDialog& viewer)
{
    if (ViewerToner()) {
        ViewerToner()(viewer);
        return QDialog::Rejected;
    }
    return viewer.exec();
}

std::string Inhoud(TStream& stream)
{
    stream.SetPosition(0);
    std::string tekst(static_cast<std::size_t>(stream.Size()), '\0');
    const std::size_t gelezen = stream.Read(tekst.data(), tekst.size());
    tekst.resize(gelezen);
    stream.SetPosition(0);
    return tekst;
}

void ToonAlsTekst(TStream& stream, const std::string& caption)
{
    try {
        ToonResultaten(SplitsRegels(Inhoud(stream)), caption, std::nullopt, std::nullopt);
    } catch (const std::exception& e) {
        FoutMelding(std::string("ShowDocument - Fout bij tonen tekst:\r\n") + e.what());
    }
}

// The editor window of the printouts, read-only, until the word processor installs itself.
void ToonRtfInEditor(const std::string& naam, const std::string& bestand, const std::vector<std::string>& regels)
{
    TRTFEdit editor;
    editor.ToonModaal = ToonViewer;
    TRtfFileInfo& document = editor.AddDocument();
    document.Name = naam;
    document.FileName = bestand;
    document.Lines = regels;
    document.ReadOnly = true;
    editor.ShowDocuments();
}

// Shows the document; false when the plain-text fallback must follow.
bool ToonInViewer(TStream& stream, const std::string& caption, const std::string& fileName)
{
    // Nothing at all is an empty document (the kind test calls it text).
    const int soort = stream.Size() == 0 ? dtOnbepaald : GetStreamDocType(stream);
    stream.SetPosition(0);
    const TDocumentKeuze keuze = KiesDocumentWeergave(soort, fileName);
    switch (keuze.Weergave) {
    case TDocumentWeergave::Leeg:
        MessageDialog(caption + "\r\nHet document bevat geen gegevens.", mtInformation, mbOKAlleen, 0);
        return true;
    case TDocumentWeergave::Xml:
    case TDocumentWeergave::Xbrl: {
        const bool xbrl = keuze.Weergave == TDocumentWeergave::Xbrl;
        TXMLViewer viewer;
        viewer.SetXbrlMode(xbrl);
        viewer.SetSaveFileName(fileName + (xbrl ? ".xbrl" : ".xml"));
        viewer.ToonModaal = ToonViewer;
        return viewer.ShowXML(SplitsRegels(Inhoud(stream)));
    }
    case TDocumentWeergave::Edifact: {
        TfrmShowEDI viewer;
        if (!caption.empty())
            viewer.setWindowTitle(NaarQString(caption));
        viewer.ShowLines(SplitsRegels(Inhoud(stream)));
        viewer.SetSaveFileName(fileName + ".edi");
        ToonViewer(viewer);
        return true;
    }
    case TDocumentWeergave::Rtf: {
        const std::vector<std::string> regels = SplitsRegels(Inhoud(stream));
        if (RtfToner())
            RtfToner()(caption, fileName, regels);
        else
            ToonRtfInEditor(caption, fileName, regels);
        return true;
    }
    case TDocumentWeergave::Extern: {
        std::string fout;
        const std::string bestand = SchrijfViewBestand(keuze.Extensie, fileName, Inhoud(stream), fout);
        if (bestand.empty()) {
            FoutMelding("ShowDocument: \r\n" + fout);
            return false;
        }
        if (const int code = OpenMetShell(bestand); code != 0) {
            FoutMelding("ShowDocument: \r\nFout bij openen " + bestand + " (" + std::to_string(code) + ")");
            return false;
        }
        return true;
    }
    case TDocumentWeergave::Tekst: return false;
    }
    return false;
}

} // namespace

TRtfDocumentToner ZetRtfDocumentToner(TRtfDocumentToner toner)
{
    return std::exchange(RtfToner(), std::move(toner));
}

TViewerToner ZetViewerToner(TViewerToner toner)
{
    return std::exchange(ViewerToner(), std::move(toner));
}

void ShowDocument(TStream& stream, const std::string& caption, const std::string& fileName)
{
    bool getoond = false;
    try {
        getoond = ToonInViewer(stream, caption, fileName);
    } catch (const std::exception& e) {
        FoutMelding(std::string("ShowDocument - Fout bij weergeven document: \r\n") + e.what() +
                    "\r\nHet document wordt nu als tekst zonder opmaak getoond.");
    }
    if (!getoond)
        ToonAlsTekst(stream, caption);
}

void ExportDocumentBlob(const std::string& blobTabel, std::int64_t blobID, const std::string& caption,
                        const std::string& fileName)
{
    TMemoryStream stream;
    if (!LaadBlobVeilig(blobTabel, blobID, stream)) {
        const THlvDataModule* module = GetHlvDataModule();
        FoutMelding("Fout bij exporteren BLOB uit de database:\r\n" + (module ? module->LaatsteFout : std::string()));
        return;
    }
    ShowDocument(stream, caption, fileName);
}

void OpenDocumentById(std::int64_t id)
{
    HlvDocumentenRec rec;
    bool gevonden = false;
    try {
        gevonden = GetDocument(id, rec, true);
    } catch (const std::exception& e) {
        FoutMelding(e.what());
        return;
    }
    if (!gevonden) {
        // The message keeps the text as users know it, without a blank before "niet".
        FoutMelding("Document met ID = " + std::to_string(id) + "niet gevonden");
        return;
    }
    ExportDocumentBlob(rec.Blobtabel, rec.BlobID, rec.Omschrijving, rec.Bestandsnaam);
}

void InstalleerDocumentWeergave()
{
    static std::once_flag eenmaal;
    std::call_once(eenmaal, [] {
        if (auto* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, [] { RuimViewMappenOp(); });
    });
}

} // namespace halvorin
