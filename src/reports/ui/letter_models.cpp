/*
 * Lets the user pick a cover-letter model and edit it, or another letter file. TBriefDlg works out
 * the three model paths at each show and opens a TBrievenEditor on the chosen one. In the editor
 * the extension of FileName decides the rest: which tab is used, and whether loading, saving and
 * the check for changes work on Editor or on Memo. Setup must come before showing, because the
 * show event loads the file; the hide event offers to save changes. For RTF, model_ keeps what was
 * read and goes into each save and print together with the edited text.
 */
#include "reports/ui/letter_models.h"

#include "foundation/atomic_file_write.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "platform/rtf/rtf_model_writer.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/ui/program_printer.h"
#include "platform/rtf/ui/rtf_text_document.h"
#include "reports/document_viewing.h"
#include "reports/ui/rtf_editing_tools.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace halvorin {

namespace {

// A folder, a missing file and a path that cannot be examined all give false; the error code keeps
// the last case from throwing.
bool Bestaat(const std::string& pad)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(TekstNaarPad(pad), ec);
}

// A file that cannot be opened gives the same empty string as an empty file.
std::string LeesAlles(const std::string& pad)
{
    std::ifstream in(TekstNaarPad(pad), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// "/brieven/xqBrief2.rtf" gives "xqBrief2.rtf"; a name without a slash comes back whole.
std::string NaamVan(const std::string& pad)
{
    const std::size_t slash = pad.find_last_of('/');
    return slash == std::string::npos ? pad : pad.substr(slash + 1);
}

} // namespace

TBrievenEditor::TBrievenEditor(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setWindowTitle(QStringLiteral("Eigen bijlage"));
    auto* laag = new QVBoxLayout(this);
    Paginas = new QTabWidget(this);
    laag->addWidget(Paginas);

    auto* rtfPagina = new QWidget(Paginas);
    auto* rtfLaag = new QVBoxLayout(rtfPagina);
    auto* balk = new QToolBar(rtfPagina);
    balk->addAction(QStringLiteral("Opslaan"), this, [this] { Save(); })->setToolTip(QStringLiteral("Opslaan"));
    balk->addAction(QStringLiteral("Afdruk"), this, [this] { Afdruk(); })->setToolTip(QStringLiteral("Afdruk"));
    balk->addAction(QStringLiteral("Printer instelling"), this, [this] {
        // This QPrinter only carries the choice between the dialog and the program's printer: the
        // name goes in, and after OK just the name is taken back.
        QPrinter printer;
        printer.setPrinterName(QString::fromStdString(Printer().PrinterNaam()));
        QPrintDialog dlg(&printer, this);
        if (dlg.exec() == QDialog::Accepted)
            Printer().KiesPrinter(printer.printerName().toStdString());
    })->setToolTip(QStringLiteral("Printer instelling"));
    balk->addAction(QStringLiteral("Openen"), this, [this] { Openen(); })->setToolTip(QStringLiteral("Openen"));
    balk->addSeparator();
    // Editor is passed through a function because it is created further down; its value at this
    // point is still null.
    VoegOpmaakKnoppenToe(*balk, [this] { return Editor; });
    rtfLaag->addWidget(balk);
    auto* liniaal = new TRtfLiniaal(rtfPagina);
    rtfLaag->addWidget(liniaal);
    Editor = new QTextEdit(rtfPagina);
    rtfLaag->addWidget(Editor, 1);
    auto* status = new QStatusBar(rtfPagina);
    auto* positie = new QLabel(status);
    status->addWidget(positie);
    rtfLaag->addWidget(status);
    // Block and position count from 0, so the start of the text reads "Reg: 1  Kol: 1". A block is
    // a paragraph, so a line that only wraps does not raise Reg.
    connect(Editor, &QTextEdit::cursorPositionChanged, this, [this, liniaal, positie] {
        liniaal->Zet(Editor, model_.pagina);
        positie->setText(QStringLiteral("Reg: %1  Kol: %2")
                             .arg(Editor->textCursor().blockNumber() + 1)
                             .arg(Editor->textCursor().positionInBlock() + 1));
    });
    Paginas->addTab(rtfPagina, QStringLiteral("RTF Editor"));

    auto* txtPagina = new QWidget(Paginas);
    auto* txtLaag = new QVBoxLayout(txtPagina);
    auto* txtBalk = new QToolBar(txtPagina);
    txtBalk->addAction(QStringLiteral("Opslaan"), this, [this] { Save(); });
    txtBalk->addAction(QStringLiteral("Openen"), this, [this] { Openen(); });
    txtLaag->addWidget(txtBalk);
    Memo = new QPlainTextEdit(txtPagina);
    txtLaag->addWidget(Memo, 1);
    Paginas->addTab(txtPagina, QStringLiteral("TXT Editor"));

    // The default chooser, which a caller can replace. A cancelled dialog gives an empty name, and
    // that becomes false.
    KiesOpenBestand = [this](const std::string& folder, const std::string& filter, std::string& bestand) {
        const QString naam = QFileDialog::getOpenFileName(this, QStringLiteral("Openen Brief"), NaarQString(folder),
                                                          NaarQString(filter), nullptr, QFileDialog::DontUseNativeDialog);
        bestand = VanQString(naam);
        return !naam.isEmpty();
    };
    resize(780, 560);
}

void TBrievenEditor::Setup(const std::string& folder, const std::string& fileName)
{
    Folder = folder;
    FileName = fileName;
}

bool TBrievenEditor::IsRtf() const
{
    // The extension as written: ".RTF" is edited as text, as before.
    return FileName.size() >= 4 && FileName.compare(FileName.size() - 4, 4, ".rtf") == 0;
}

void TBrievenEditor::Laad()
{
    const std::string inhoud = LeesAlles(FileName);
    if (IsRtf()) {
        Paginas->setCurrentIndex(0);
        model_ = rtf::RtfDocument{};
        std::string fout;
        // A failed read can leave the model partly filled, so it is emptied again and the page
        // opens blank instead of with part of a text.
        if (!rtf::LeesRtf(inhoud, model_, fout))
            model_ = rtf::RtfDocument{};
        Editor->clear();
        rtf::VulTekstDocument(model_, *Editor->document());
        // Filling the document can mark it as modified; without this reset Gewijzigd could report
        // changes right after loading.
        Editor->document()->setModified(false);
    } else {
        Paginas->setCurrentIndex(1);
        QStringList regels;
        for (const std::string& r : SplitsRegels(inhoud))
            regels << NaarQString(r);
        Memo->setPlainText(regels.join(QLatin1Char('\n')));
        Memo->document()->setModified(false);
    }
    setWindowTitle(NaarQString("Eigen bijlage  " + FileName));
}

// Loads at each show event, so FileName must be set by then, and what stood on the page gives way
// to the file's content.
void TBrievenEditor::showEvent(QShowEvent* e)
{
    THlvDlgForm::showEvent(e);
    Laad();
}

bool TBrievenEditor::Gewijzigd() const
{
    return IsRtf() ? Editor->document()->isModified() : Memo->document()->isModified();
}

bool TBrievenEditor::Save()
{
    std::string inhoud;
    if (IsRtf()) {
        for (const std::string& regel : rtf::SchrijfRtf(rtf::LeesTekstDocument(*Editor->document(), model_)))
            (inhoud += regel) += "\r\n";
    } else {
        // The editor separates lines with a bare "\n", while the file gets "\r\n" after each line,
        // the last included: "a\nb" is written as "a\r\nb\r\n", and an empty page as one "\r\n".
        for (const QString& regel : Memo->toPlainText().split(QLatin1Char('\n')))
            (inhoud += VanQString(regel)) += "\r\n";
    }
    std::string fout;
    // On failure the return comes before the modified flag is cleared, so Gewijzigd stays true and
    // hideEvent still offers to save.
    if (!SchrijfBestandAtomisch(TekstNaarPad(FileName), inhoud, &fout)) {
        MessageDialog("Kan bestand " + FileName + " niet opslaan: " + fout, mtError, mbOKAlleen, 0);
        return false;
    }
    (IsRtf() ? Editor->document() : Memo->document())->setModified(false);
    setWindowTitle(NaarQString("Eigen bijlage  " + FileName));
    return true;
}

void TBrievenEditor::Openen()
{
    const std::string filter = IsRtf() ? "RTF eigen bijlage (*.rtf)" : "eigen bijlage (*.txt)";
    std::string bestand;
    // Tested from left to right: without a chooser, after a cancel or when the chosen file does
    // not exist, the current file stays open.
    if (!KiesOpenBestand || !KiesOpenBestand(Folder, filter, bestand) || !Bestaat(bestand))
        return;
    // The name must change before Laad, which picks the tab and the way of reading from its
    // extension.
    FileName = bestand;
    Laad();
}

void TBrievenEditor::Afdruk()
{
    std::string fout;
    // Prints what stands in the RTF editor, unsaved changes included, without writing the file
    // first.
    if (!DrukRtfModel(rtf::LeesTekstDocument(*Editor->document(), model_), {}, NaamVan(FileName), fout))
        MessageDialog("Fout bij afdrukken:\r\n" + fout, mtWarning, mbOKAlleen, 0);
}

void TBrievenEditor::hideEvent(QHideEvent* e)
{
    // A hide event cannot be refused, so the question offers yes and no but no way back.
    // MessageDialog runs only when there are changes.
    if (Gewijzigd() && MessageDialog(FileName + ": Het bestand nog niet opslagen.\nWilt u het bestand opslaan?",
                                     mtConfirmation, mbJaNee, 0) == mrYes)
        Save();
    THlvDlgForm::hideEvent(e);
}

TBriefDlg::TBriefDlg(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setWindowTitle(QStringLiteral("Aanbiedingsbrieven"));
    auto* laag = new QVBoxLayout(this);
    auto* rooster = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        Label[i] = new QLabel(QStringLiteral("Bewerken model aanbiedingsbrief %1").arg(i + 1), this);
        Knop[i] = new QPushButton(QStringLiteral("..."), this);
        Knop[i]->setFixedWidth(32);
        // i is captured by value, because the loop variable is gone by the time of the click;
        // BewerkModel counts the models from 1.
        connect(Knop[i], &QPushButton::clicked, this, [this, i] { BewerkModel(i + 1); });
        rooster->addWidget(Label[i], i, 0);
        rooster->addWidget(Knop[i], i, 1);
    }
    laag->addLayout(rooster);
    auto* knoppen = new QDialogButtonBox(this);
    knoppen->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    knoppen->addButton(QStringLiteral("Sluiten"), QDialogButtonBox::RejectRole);
    // The result is set before close(), so that it is in place when the modal run ends. The models
    // themselves are saved in the editor, so OK and Sluiten differ here only in this result.
    connect(knoppen, &QDialogButtonBox::accepted, this, [this] { ZetModalResult(mrOk); close(); });
    connect(knoppen, &QDialogButtonBox::rejected, this, [this] { ZetModalResult(mrCancel); close(); });
    laag->addWidget(knoppen);
    ToonEditor = [](TBrievenEditor& editor) { editor.ShowModal(); };
}

void TBriefDlg::showEvent(QShowEvent* e)
{
    THlvDlgForm::showEvent(e);
    // Without a source the folder already set is kept. The paths are built anew at each show, so a
    // changed letters folder is followed.
    LettersFolder = LettersFolderBron ? LettersFolderBron() : LettersFolder;
    for (int i = 0; i < 3; ++i) {
        ModelFile[i] = LettersFolder + "/xqBrief" + std::to_string(i + 1) + ".rtf";
        // Only the label is greyed for a missing model; its button still works, and BewerkModel
        // then explains what is wrong.
        Label[i]->setEnabled(Bestaat(ModelFile[i]));
    }
}

// n must be 1, 2 or 3, and model 2 is ModelFile[1]. The file is tested again here because it can
// have gone since the dialog was shown.
void TBriefDlg::BewerkModel(int n)
{
    const std::string& model = ModelFile[n - 1];
    if (!Bestaat(model)) {
        MessageDialog("Kan het bestand " + NaamVan(model) + "\nniet vinden in: " + LettersFolder +
                          "\nSelecteer opnieuw het opslaggebied brieven.",
                      mtInformation, mbOKAlleen, 0);
        return;
    }
    // The editor lives only for this call, so ToonEditor has to run it to its end before returning
    // and may not keep the reference.
    TBrievenEditor editor(parentWidget());
    editor.Setup(LettersFolder, model);
    ToonEditor(editor);
}

// map is not called here but in showEvent, so the folder that counts is the one in force when the
// dialog appears.
THlvDlgForm* MaakBriefDlg(QWidget* eigenaar, std::function<std::string()> map)
{
    auto* dlg = new TBriefDlg(eigenaar);
    dlg->LettersFolderBron = std::move(map);
    return dlg;
}

} // namespace halvorin
