/*
 * Shows RTF documents in a modal window with tabs, where they can be edited, searched, saved and
 * printed. A document's RTF lines are parsed into a model and the model fills a text editor;
 * saving and printing read the editor back together with that model. The document list, the tab
 * bar and the widget stack keep the same order, so one index serves for the three. A print run
 * takes one document per turn of a zero-interval timer; on the PDF route worker threads make the
 * PDFs beforehand and the window's thread hands them to the printer in list order. While a
 * document is being printed, Busy blocks switching tabs and closing.
 */
#include "reports/ui/rtf_editor.h"
#include "reports/ui/rtf_editing_tools.h"

#include "foundation/atomic_file_write.h"
#include "foundation/later_calls.h"
#include "foundation/str_types.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/ui/screen_print.h"
#include "foundation/user_interaction.h"
#include "platform/rtf/rtf_model_writer.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/ui/program_printer.h"
#include "platform/rtf/ui/rtf_page_layout.h"
#include "platform/rtf/ui/rtf_painting.h"
#include "platform/rtf/ui/rtf_text_document.h"

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QThreadPool>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

namespace halvorin {

namespace fs = std::filesystem;

namespace {


// Brings a file name into a form for comparing, so that "Brief.RTF" and "brief.rtf" count as the
// same file in OpenBestand.
std::string Klein(std::string_view tekst)
{
    std::string t = Trim(tekst);
    // The lambda takes an unsigned char because tolower is undefined for the negative values that
    // bytes from 128 up have in a signed char.
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return t;
}

// Replaces in place, line by line, and searches on after the inserted text, so a naar that
// contains van cannot loop. With van "\cb" and naar "\highlight", "\cb2 a\cb0" becomes
// "\highlight2 a\highlight0". The text in van must not be empty: an empty string is found at every
// position and the loop would not end.
void Vervang(std::vector<std::string>& regels, const std::string& van, const std::string& naar)
{
    for (std::string& r : regels)
        for (std::size_t p = r.find(van); p != std::string::npos; p = r.find(van, p + naar.size()))
            r.replace(p, van.size(), naar);
}

// A document's model as its editor gets it from the RTF text: an empty one for text that is no RTF.
rtf::RtfDocument ModelVanRegels(const std::vector<std::string>& regels, bool kopOpEerste)
{
    std::string fout;
    rtf::RtfDocument model;
    // A failed read may leave a half-filled model, so it is replaced as a whole. Without lines the
    // reader is not called and the model stays as constructed.
    if (!regels.empty() && !rtf::LeesRtf(regels, model, fout))
        model = rtf::RtfDocument{};
    // Set after reading, so that the caller's flag decides whatever the text said, also for an
    // empty model.
    model.pagina.titelPagina = !kopOpEerste;
    return model;
}

// Ends every line with CR LF, the last one too: "a" and "b" give "a\r\nb\r\n", and no lines give
// an empty text.
std::string Samen(const std::vector<std::string>& regels)
{
    std::string t;
    for (const std::string& r : regels)
        t += r + "\r\n";
    return t;
}

// The Windows-1252 characters to insert ("Symbol").
class TSymboolDlg final : public QDialog {
public:
    explicit TSymboolDlg(QWidget* ouder) : QDialog(ouder)
    {
        setWindowTitle(QStringLiteral("Symbool"));
        auto* laag = new QVBoxLayout(this);
        // Eight rows of sixteen cells hold the 128 byte values from 128 to 255. Cell i stands at
        // row i / 16, column i % 16: i = 17 is row 1, column 1 and shows byte 145.
        tabel_ = new QTableWidget(8, 16, this);
        for (int i = 0; i < 128; ++i) {
            const std::string teken(1, static_cast<char>(128 + i));
            tabel_->setItem(i / 16, i % 16, new QTableWidgetItem(NaarQString(teken)));
        }
        tabel_->horizontalHeader()->hide();
        tabel_->verticalHeader()->hide();
        tabel_->resizeColumnsToContents();
        laag->addWidget(tabel_);
        auto* knoppen = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(knoppen, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);
        // A double click on a cell accepts at once; the clicked cell is then the current one that
        // Gekozen reads.
        connect(tabel_, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
        laag->addWidget(knoppen);
    }
    // Gives an empty string when no cell is current. The text comes from the table itself, so it
    // has to be read while the dialog still exists.
    QString Gekozen() const { return tabel_->currentItem() ? tabel_->currentItem()->text() : QString(); }

private:
    QTableWidget* tabel_;
};

} // namespace

TRTFEdit::TRTFEdit(QWidget* ouder) : QDialog(ouder)
{
    setWindowTitle(QStringLiteral("Editor"));
    auto* laag = new QVBoxLayout(this);
    laag->setContentsMargins(0, 0, 0, 0);
    knoppen_ = new QToolBar(this);
    // Adds a button to a toolbar and ties it to a function. The functions look up the current
    // document when they run, so they work on the tab that is in front at the click.
    const auto actie = [this](QToolBar* balk, const char* tekst, const char* hint, auto functie) {
        QAction* a = balk->addAction(QString::fromUtf8(tekst));
        a->setToolTip(QString::fromUtf8(hint));
        connect(a, &QAction::triggered, this, functie);
        return a;
    };
    actie(knoppen_, "Openen", "Openen", [this] {
        std::string bestand;
        if (KiesOpenBestand(bestand))
            OpenBestand(bestand);
    });
    actie(knoppen_, "Opslaan", "Opslaan", [this] { SaveDocument(); });
    actie(knoppen_, "Sluiten", "Sluiten", [this] { SluitDocument(); });
    actie(knoppen_, "Printer instellingen", "Printer instellingen", [this] {
        // This printer object just carries the name into the dialog and back. What is kept is the
        // chosen printer's name, given to the shared Printer(); other choices in the dialog are
        // dropped with the object.
        QPrinter printer;
        printer.setPrinterName(QString::fromStdString(Printer().PrinterNaam()));
        QPrintDialog dlg(&printer, this);
        if (ToonModaal(dlg) == QDialog::Accepted)
            Printer().KiesPrinter(printer.printerName().toStdString());
    });
    QAction* verborgen = actie(knoppen_, "Verborgen teken", "Verborgen teken", [this] {
        for (auto& d : documenten_) {
            QTextOption o = d->Editor->document()->defaultTextOption();
            o.setFlags(o.flags() ^ QTextOption::ShowTabsAndSpaces);
            d->Editor->document()->setDefaultTextOption(o);
        }
    });
    verborgen->setCheckable(true);
    actie(knoppen_, "Symbol", "Symbol", [this] {
        TSymboolDlg dlg(this);
        // A read-only editor is left alone: insertPlainText works from code even when the user
        // cannot type, so the check has to be made here.
        if (ToonModaal(dlg) == QDialog::Accepted && Huidig() && !Huidig()->Editor->isReadOnly())
            Huidig()->Editor->insertPlainText(dlg.Gekozen());
    });
    actie(knoppen_, "Afdruk", "Afdruk", [this] {
        if (TRtfFileInfo* d = Huidig())
            PrintDocument(*d);
    });
    actie(knoppen_, "Zoek", "Zoek", [this] { Zoek(false); });
    actie(knoppen_, "Vervangen", "Vervangen", [this] { Zoek(true); });
    knoppen_->addSeparator();
    auto* printen = new QPushButton(QStringLiteral(" Start Printen        "), knoppen_);
    connect(printen, &QPushButton::clicked, this, [this] { StartPrinten(); });
    knoppen_->addWidget(printen);
    auto* voorbeeld = new QPushButton(QStringLiteral("Afdrukvoorbeeld"), knoppen_);
    connect(voorbeeld, &QPushButton::clicked, this, [this] {
        TRtfFileInfo* d = Huidig();
        if (!d)
            return;
        // Reads the editor as it stands, so the preview shows changes that have not been saved.
        const rtf::RtfDocument model = rtf::LeesTekstDocument(*d->Editor->document(), d->Model);
        ToonRtfVoorbeeld(this, model, QStringLiteral("Afdrukvoorbeeld: ") + tabs_->tabText(tabs_->currentIndex()),
                         ToonModaal);
    });
    knoppen_->addWidget(voorbeeld);
    laag->addWidget(knoppen_);

    // The read-only box stands beside the formatting toolbar, which it switches off.
    auto* rij = new QWidget(this);
    auto* rijLaag = new QHBoxLayout(rij);
    rijLaag->setContentsMargins(6, 0, 0, 0);
    alleenLezen_ = new QCheckBox(QStringLiteral("Alleen lezen"), rij);
    alleenLezen_->setChecked(true);
    // Uses clicked and not toggled: UpdateDocumentState sets this box itself, and toggled would
    // then call it again from within.
    connect(alleenLezen_, &QCheckBox::clicked, this, [this] { UpdateDocumentState(); });
    rijLaag->addWidget(alleenLezen_);
    formatBalk_ = new QToolBar(rij);
    rijLaag->addWidget(formatBalk_, 1);
    // The toolbar gets a function instead of an editor, so its buttons follow the current tab. It
    // gives null when there is no document.
    VoegOpmaakKnoppenToe(*formatBalk_, [this]() -> QTextEdit* { return Huidig() ? Huidig()->Editor : nullptr; });
    keuzes_ = std::make_unique<TLettertypeKeuzes>(
        VoegLettertypeKeuzesToe(*formatBalk_, [this]() -> QTextEdit* { return Huidig() ? Huidig()->Editor : nullptr; }));
    laag->addWidget(rij);
    liniaal_ = new TRtfLiniaal(this);
    laag->addWidget(liniaal_);

    stapel_ = new QStackedWidget(this);
    laag->addWidget(stapel_, 1);
    tabs_ = new QTabBar(this);
    tabs_->setShape(QTabBar::RoundedSouth);
    // The signal gives -1 for a click beside the tabs; KiesTab turns that down.
    connect(tabs_, &QTabBar::tabBarClicked, this, [this](int index) { KiesTab(index); });
    laag->addWidget(tabs_);
    status_ = new QStatusBar(this);
    // Panels 0 to 2 show page, line and column; panel 3 shows the printing message and takes the
    // width that is left.
    for (int i = 0; i < 4; ++i) {
        panelen_.push_back(new QLabel(status_));
        status_->addWidget(panelen_.back(), i == 3 ? 1 : 0);
    }
    laag->addWidget(status_);

    // The next document of a multi-document print starts at the next turn of the event loop: a document is
    // printed when its call returns, so there is no printer job to wait for between documents, and the turn
    // in between keeps the window responsive and lets a cancel come in.
    MultyDocPrint1 = new QTimer(this);
    MultyDocPrint1->setInterval(0);
    connect(MultyDocPrint1, &QTimer::timeout, this, [this] { PrintTik(); });

    // The choosing of files, the printing and the showing of dialogs run through function members
    // that get their default here. They are looked up at each call, so another function assigned
    // later is used from the next call on.
    KiesOpenBestand = [this](std::string& bestand) {
        const QString naam = QFileDialog::getOpenFileName(this, QString(), NaarQString(StartFolder),
                                                          QStringLiteral("Rich Text Format (*.rtf)"), nullptr,
                                                          QFileDialog::DontUseNativeDialog);
        bestand = VanQString(naam);
        // Cancelling gives an empty name, which is reported as false; the caller's string has been
        // emptied by then.
        return !naam.isEmpty();
    };
    KiesOpslaanBestand = [this](const std::string& titel, const std::string& voorstel, std::string& bestand) {
        const QString naam = QFileDialog::getSaveFileName(this, NaarQString(titel), NaarQString(voorstel),
                                                          QStringLiteral("Rich Text Format (*.rtf)"), nullptr,
                                                          QFileDialog::DontUseNativeDialog);
        bestand = VanQString(naam);
        return !naam.isEmpty();
    };
    // PrintDocument passes an empty page list for a whole document, StartPrinten the chosen pages.
    // False comes back after the user has been told why.
    Drukker = [](const rtf::RtfDocument& doc, const std::vector<int>& paginas, const std::string& titel) {
        std::string fout;
        if (DrukRtfModel(doc, paginas, titel, fout))
            return true;
        // A print that cannot be made (no printer, a refused job) says why.
        MessageDialog(fout.empty() ? std::string("Afdrukken is mislukt.") : fout, mtError, Knop(mbOK), 0);
        return false;
    };
    ToonModaal = [](QDialog& dlg) { return dlg.exec(); };
    // A pool of the window's own, so that the destructor waits for this window's PDF jobs and not
    // for other work in the program.
    draden_ = std::make_unique<QThreadPool>();
    ResetPrinterMode();
}

void TRTFEdit::ResetPrinterMode() { Printer().ZetOrientatie(QPageLayout::Portrait); }

int TRTFEdit::SetTrueTypeOption(int /*waarde*/) { return -1; }

TRTFEdit::~TRTFEdit()
{
    // The PDFs still being made are not wanted any more; those that have begun end before the window goes.
    StopPdfWerk();
    // A running job still uses the window's pointer for its last step, so the pool must be empty
    // before the members are destroyed.
    draden_->waitForDone();
}

// The current tab's index is the index in the document list. Null when no tab is current (-1) or
// the list is shorter, so callers have to test it. The pointer stays valid when documents are
// added, since the records stand on the heap, until its own document is closed or the list is
// cleared.
TRtfFileInfo* TRTFEdit::Huidig() const
{
    const int i = tabs_->currentIndex();
    return i >= 0 && i < static_cast<int>(documenten_.size()) ? documenten_[static_cast<std::size_t>(i)].get() : nullptr;
}

// The new record has no editor and no tab yet. CreateEditor and then LaadInEditor must follow,
// either at once or through LoadDocuments; the reference stays valid while the list grows.
TRtfFileInfo& TRTFEdit::AddDocument()
{
    documenten_.push_back(std::make_unique<TRtfFileInfo>());
    return *documenten_.back();
}

// The run is finished with waiting switched on: without it PrintVolgende would return at once
// while a PDF is still being made, and the loop would spin.
void TRTFEdit::ClearDocuments()
{
    // A run still printing on its timer prints its remaining documents first: clearing them under it would
    // lose those prints and leave its next tick on a document that has no editor yet.
    while (MultyDocPrint1->isActive() || pdfWerk_)
        PrintVolgende(true);
    // The tabs go first: with no tab left Huidig gives null, so a signal that comes while the
    // editors are being deleted finds no current document.
    while (tabs_->count() > 0)
        tabs_->removeTab(0);
    // The record holds a plain pointer to its editor, so the editor has to be deleted here; the
    // widget stack would otherwise keep it as its child.
    for (auto& d : documenten_)
        delete d->Editor;
    documenten_.clear();
    // Makes the next showing of the window, or the next ordinary print run, load the new set.
    Loaded = false;
}

// Adds the editor at the end of the stack and a tab at the end of the bar. It must therefore be
// called in the order of the document list, or tab and document no longer match. The editor is
// still empty afterwards.
void TRTFEdit::CreateEditor(TRtfFileInfo& document)
{
    auto* editor = new QTextEdit(stapel_);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(editor, &QTextEdit::customContextMenuRequested, this, [this, editor](const QPoint& plek) {
        // Read when the menu opens, so cut, paste and undo follow the box as it is at that moment.
        // Copying needs a selection but no right to write.
        const bool schrijven = !alleenLezen_->isChecked();
        const bool selectie = editor->textCursor().hasSelection();
        QMenu menu(editor);
        menu.addAction(QStringLiteral("Kopieren"), editor, &QTextEdit::copy)->setEnabled(selectie);
        menu.addAction(QStringLiteral("Knippen"), editor, &QTextEdit::cut)->setEnabled(selectie && schrijven);
        menu.addAction(QStringLiteral("Plakken"), editor, &QTextEdit::paste)->setEnabled(editor->canPaste() && schrijven);
        menu.addSeparator();
        menu.addAction(QStringLiteral("Alles selecteren"), editor, &QTextEdit::selectAll);
        menu.addAction(QStringLiteral("Ongedaan maken"), editor, &QTextEdit::undo)->setEnabled(schrijven);
        menu.exec(editor->mapToGlobal(plek));
    });
    // WerkStatusBij reads the current document, whichever editor sent the signal.
    connect(editor, &QTextEdit::cursorPositionChanged, this, [this] { WerkStatusBij(); });
    connect(editor, &QTextEdit::currentCharFormatChanged, this, [this, editor](const QTextCharFormat& f) {
        // Filling an editor in the background also changes its format; without this test the font
        // boxes would show a document that is not in front.
        if (Huidig() && Huidig()->Editor == editor)
            keuzes_->Toon(f);
    });
    stapel_->addWidget(editor);
    document.Editor = editor;
    tabs_->addTab(NaarQString(document.Name));
}

// Fills an existing editor from the record's Lines and replaces what it held.
void TRTFEdit::LaadInEditor(TRtfFileInfo& d)
{
    const rtf::RtfDocument model = ModelVanRegels(d.Lines, d.HeaderOnFirst);
    d.Model = model;
    // Model and layout are set before the text goes in, because filling moves the cursor and
    // WerkStatusBij then reads both.
    d.Opmaak = std::make_shared<const rtf::RtfPaginaOpmaak>(d.Model);
    rtf::VulTekstDocument(model, *d.Editor->document());
    d.Editor->moveCursor(QTextCursor::Start);
    // The folder that saving proposes: that of the file, or StartFolder for a document without a
    // file.
    d.Map = d.FileName.empty() ? StartFolder : fs::path(d.FileName).parent_path().string();
    // Comes last, since filling can mark the text as changed and closing would then ask to save a
    // document nobody touched.
    d.Editor->document()->setModified(false);
}

// A document that already has an editor keeps it and its tab, and is filled again from its Lines.
void TRTFEdit::LoadDocuments()
{
    for (auto& d : documenten_) {
        if (!d->Editor)
            CreateEditor(*d);
        LaadInEditor(*d);
        LaatSchermBij();
    }
    Loaded = true;
}

// Loading is left to showEvent, which runs as the dialog appears. The result is that of the modal
// dialog.
int TRTFEdit::ShowDocuments() { return ToonModaal(*this); }

void TRTFEdit::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // An ordinary print run may have loaded the documents before the window is shown; loading them
    // again would replace their editors' text.
    if (!Loaded)
        LoadDocuments();
    resize(800, 600);
    // An empty window gets one blank document, so that tab 0 chosen below exists.
    if (documenten_.empty()) {
        TRtfFileInfo& d = AddDocument();
        CreateEditor(d);
        LaadInEditor(d);
    }
    alleenLezen_->setEnabled(true);
    // Each showing begins with editing switched off; KiesTab passes the box on to the editor
    // through UpdateDocumentState.
    alleenLezen_->setChecked(true);
    tabs_->setCurrentIndex(0);
    KiesTab(0);
}

// Turns the editor's present text into RTF with the help of the loaded model. Lines is not
// touched, and the document must have an editor.
std::vector<std::string> TRTFEdit::HuidigeRtf(const TRtfFileInfo& d) const
{
    return rtf::SchrijfRtf(rtf::LeesTekstDocument(*d.Editor->document(), d.Model));
}

void TRTFEdit::UpdateDocumentState()
{
    TRtfFileInfo* d = Huidig();
    if (!d)
        return;
    const std::string titel = d->FileName.empty() ? d->Name : d->FileName;
    // A write-protected file forces the box on and locks it. For another file the box is just
    // unlocked and keeps its mark, so after a protected file the user has to clear it before
    // editing.
    if (d->ReadOnly) {
        alleenLezen_->setChecked(true);
        alleenLezen_->setEnabled(false);
        setWindowTitle(NaarQString("Lezen: " + titel + " (Alleen lezen)"));
    } else {
        alleenLezen_->setEnabled(true);
        setWindowTitle(NaarQString("Editor: " + titel));
    }
    // Reaches the current editor alone, which is why KiesTab calls this method at every change of
    // tab.
    d->Editor->setReadOnly(alleenLezen_->isChecked());
    formatBalk_->setEnabled(!alleenLezen_->isChecked());
}

void TRTFEdit::KiesTab(int index)
{
    // The stack still shows the old page, so its index puts the tab bar back on the document being
    // printed.
    if (Busy) {
        QApplication::beep();
        const int huidig = stapel_->currentIndex();
        if (huidig >= 0)
            tabs_->setCurrentIndex(huidig);
        return;
    }
    if (index < 0 || index >= static_cast<int>(documenten_.size()))
        return;
    // The tab is set before the calls below, because they find their document through it.
    tabs_->setCurrentIndex(index);
    stapel_->setCurrentWidget(documenten_[static_cast<std::size_t>(index)]->Editor);
    WerkStatusBij();
    UpdateDocumentState();
    keuzes_->Toon(documenten_[static_cast<std::size_t>(index)]->Editor->currentCharFormat());
}

// Runs at each move of the cursor and when a tab is chosen. CurrentPage, set here, is also the
// page that StartPrinten offers as the current one.
void TRTFEdit::WerkStatusBij()
{
    TRtfFileInfo* d = Huidig();
    if (!d || panelen_.size() < 3)
        return;
    const QTextCursor c = d->Editor->textCursor();
    const int pagina = d->Opmaak ? d->Opmaak->PaginaVanAlinea(c.blockNumber()) : -1;
    // The layout counts from 0 and gives a negative number for a paragraph it does not know: 0
    // shows page 1, 4 shows page 5, and -1 or no layout shows page 1.
    CurrentPage = pagina < 0 ? 1 : pagina + 1;
    panelen_[0]->setText(QStringLiteral("Pag: %1").arg(CurrentPage));
    // Counts paragraphs: a paragraph wrapped over three screen lines is still one.
    panelen_[1]->setText(QStringLiteral("Reg: %1").arg(c.blockNumber() + 1));
    panelen_[2]->setText(QStringLiteral("Kol: %1").arg(c.positionInBlock() + 1));
    // The constructor made this widget as a TRtfLiniaal, which the cast relies on.
    static_cast<TRtfLiniaal*>(liniaal_)->Zet(d->Editor, d->Model.pagina);
}

// Gives the button pressed as an mr value; mrCancel is a choice to reckon with when metAnnuleren
// is true.
int TRTFEdit::Vraag(const std::string& tekst, bool metAnnuleren)
{
    return MessageDialog(tekst, mtConfirmation, metAnnuleren ? mbJaNeeAnnuleren : mbJaNee, 0);
}

// True when the file has been added and its tab chosen. False when it cannot be read, and also
// when it was open already; in that case its tab is brought forward.
bool TRTFEdit::OpenBestand(const std::string& bestand)
{
    for (std::size_t i = 0; i < documenten_.size(); ++i) {
        if (Klein(documenten_[i]->FileName) == Klein(bestand)) {
            QApplication::beep();
            KiesTab(static_cast<int>(i));
            MessageDialog("Bestand \"" + bestand + "\" is al geopend.", mtInformation, Knop(mbOK), 0);
            return false;
        }
    }
    // Binary, so that line ends arrive unchanged and are taken off by the loop below.
    std::ifstream in(fs::path(Cp1252ToUtf8(bestand)), std::ios::binary);
    if (!in)
        return false;
    const std::string inhoud((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TRtfFileInfo& d = AddDocument();
    d.Name = fs::path(bestand).filename().string();
    std::error_code ec;
    const auto rechten = fs::status(fs::path(Cp1252ToUtf8(bestand)), ec).permissions();
    // Without the owner's write right the document is read-only. If the rights cannot be read it
    // is treated as writable, and a later save reports what goes wrong.
    d.ReadOnly = !ec && (rechten & fs::perms::owner_write) == fs::perms::none;
    d.FileName = bestand;
    std::vector<std::string> regels;
    std::size_t begin = 0;
    // Cuts at LF and drops a CR before it. "a\r\nb" finds LF at 2 and takes 2 - 0 - 1 = 1
    // character, "a"; begin becomes 3 and "b" is left for below. The test p > begin keeps an empty
    // line from looking at the character before it.
    for (std::size_t p; (p = inhoud.find('\n', begin)) != std::string::npos; begin = p + 1)
        regels.push_back(inhoud.substr(begin, p - begin - (p > begin && inhoud[p - 1] == '\r' ? 1 : 0)));
    // A last line without a line end still counts; a text that ends in LF gets no extra empty
    // line.
    if (begin < inhoud.size())
        regels.push_back(inhoud.substr(begin));
    // Must come before the model is built from these lines. SaveDocument makes the opposite
    // replacement, so the two have to be changed together.
    Vervang(regels, "\\highlight", "\\cb");
    d.Lines = regels;
    // Makes ModelVanRegels switch the title page off for an opened file.
    d.HeaderOnFirst = true;
    CreateEditor(d);
    LaadInEditor(d);
    KiesTab(static_cast<int>(documenten_.size() - 1));
    return true;
}

// Tells the user when a file is write-protected. A file that does not exist, or whose existence
// cannot be determined, passes, and the write itself then reports an error.
bool TRTFEdit::CanOverwrite(const std::string& bestand)
{
    std::error_code ec;
    const fs::path pad(Cp1252ToUtf8(bestand));
    if (!fs::exists(pad, ec))
        return true;
    if ((fs::status(pad, ec).permissions() & fs::perms::owner_write) == fs::perms::none) {
        MessageDialog("Het bestand " + bestand + " is schrijfbeveiligd.", mtInformation, Knop(mbOK), 0);
        return false;
    }
    // The new file is written beside the old one and renamed over it, so a failed write keeps the old file.
    return true;
}

// True means that the file has been written. SluitDocument and closeEvent rely on this: on false,
// after a cancelled or failed save, they keep the document open.
bool TRTFEdit::SaveDocument()
{
    TRtfFileInfo* d = Huidig();
    if (!d)
        return false;
    // The proposed name: a document "brief.rtf" with prefix "A" is offered as "A_brief.rtf".
    std::string naam = d->FileName.empty() ? d->Name : fs::path(d->FileName).filename().string();
    if (!d->Prefix.empty())
        naam = d->Prefix + "_" + naam;
    const std::string map = d->Map.empty() ? StartFolder : d->Map;
    const std::string voorstel = map.empty() ? naam : (fs::path(map) / naam).string();
    std::string gekozen;
    if (!KiesOpslaanBestand("Opslaan tekst bestand " + d->Name + " als:", voorstel, gekozen))
        return false;
    d->Map = fs::path(gekozen).parent_path().string();
    if (gekozen != d->FileName) {
        d->FileName = gekozen;
        d->Name = fs::path(gekozen).filename().string();
        tabs_->setTabText(tabs_->currentIndex(), NaarQString(d->Name));
        UpdateDocumentState();
    }
    // A fresh copy, so the replacement for the file does not reach Lines or the editor.
    std::vector<std::string> regels = HuidigeRtf(*d);
    Vervang(regels, "\\cb", "\\highlight");
    if (!CanOverwrite(gekozen))
        return false;
    std::string fout;
    if (!SchrijfBestandAtomisch(fs::path(Cp1252ToUtf8(gekozen)), Samen(regels), &fout)) {
        MessageDialog("Het bestand " + gekozen + " kon niet worden opgeslagen: " + fout, mtError, Knop(mbOK), 0);
        return false;
    }
    // Cleared after a successful write and not before, so that a failed one still leads to a
    // question at closing.
    d->Editor->document()->setModified(false);
    return true;
}

void TRTFEdit::Zoek(bool vervangen)
{
    if (TRtfFileInfo* d = Huidig()) {
        TZoekVervangDlg dlg(this, *d->Editor, vervangen);
        ToonModaal(dlg);
    }
}

void TRTFEdit::SluitDocument()
{
    // The last document closes with the window, which asks for what was changed.
    if (documenten_.size() <= 1) {
        close();
        return;
    }
    if (Busy) {
        QApplication::beep();
        return;
    }
    // Taken before removeTab, which makes another tab current.
    const int i = tabs_->currentIndex();
    TRtfFileInfo* d = Huidig();
    if (!d)
        return;
    // Saving is tried after a yes alone. If it does not succeed the document stays open; after a
    // no the changes are dropped.
    if (d->Editor->document()->isModified() &&
        Vraag(VanQString(tabs_->tabText(i)) + " is gewijzigd. Eerst opslaan?", false) == mrYes && !SaveDocument())
        return;
    // Tab, editor and record of the same index go together, which keeps the three in step. KiesTab
    // then shows the page of the tab that the bar made current.
    tabs_->removeTab(i);
    delete d->Editor;
    documenten_.erase(documenten_.begin() + i);
    KiesTab(tabs_->currentIndex());
}

void TRTFEdit::closeEvent(QCloseEvent* e)
{
    if (Busy) {
        QApplication::beep();
        e->ignore();
        return;
    }
    for (std::size_t i = 0; i < documenten_.size(); ++i) {
        // A document that was added but not loaded has no editor, and so nothing to save.
        if (!documenten_[i]->Editor || !documenten_[i]->Editor->document()->isModified())
            continue;
        // SaveDocument works on the current tab, so the document has to be in front before the
        // question.
        KiesTab(static_cast<int>(i));
        const int antwoord = Vraag("Editor-bestand " + VanQString(tabs_->tabText(static_cast<int>(i))) + " is gewijzigd. Eerst opslaan?", true);
        // Cancel or a save that does not succeed keeps the window open; documents saved earlier in
        // this loop stay saved.
        if (antwoord == mrCancel || (antwoord == mrYes && !SaveDocument())) {
            e->ignore();
            return;
        }
    }
    QDialog::closeEvent(e);
}

void TRTFEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F10 && (e->modifiers() & Qt::ShiftModifier)) {
        AfdrukScherm(this);
        return;
    }
    QDialog::keyPressEvent(e);
}

// Prints the editor's present text and first puts it into Lines, so the record holds what was
// printed. The result is 100, or, when the RTF contains the code \'80, the number of characters
// without line ends but at least 10000: 2500 gives 10000 and 25000 gives 25000.
int TRTFEdit::PrintDocument(TRtfFileInfo& d)
{
    int resultaat = 100;
    bool afdrukken = true;
    d.Lines = HuidigeRtf(d);
    std::size_t grootte = 0;
    bool euro = false;
    for (auto it = d.Lines.rbegin(); it != d.Lines.rend(); ++it) {
        euro = euro || it->find("\\'80") != std::string::npos;
        grootte += it->size();
    }
    if (euro)
        resultaat = static_cast<int>(std::max<std::size_t>(grootte, 10000));
    AlsBezig([&] {
        const rtf::RtfDocument model = rtf::LeesTekstDocument(*d.Editor->document(), d.Model);
        // On the PDF route the two callbacks enclose the job: OnBeforePrint can refuse it through
        // afdrukken, and OnAfterPrint follows even then. A failure there does not set
        // drukMislukt_, so a run goes on; elsewhere it ends the run.
        if (PdfRoute) {
            if (OnBeforePrint)
                OnBeforePrint(d.Name, afdrukken);
            if (afdrukken)
                Drukker(model, {}, d.Name);
            if (OnAfterPrint)
                OnAfterPrint();
        } else if (!Drukker(model, {}, d.Name)) {
            drukMislukt_ = true;
        }
    });
    return resultaat;
}

// Runs the print of a document with the window busy, saying so in its status bar, until the print has ended.
void TRTFEdit::AlsBezig(const std::function<void()>& werk)
{
    Busy = true;
    panelen_[3]->setText(QStringLiteral("Bezig met printen...."));
    // The destructor clears the busy state, also when werk leaves with an exception; otherwise the
    // window could no longer be closed.
    struct Afloop {
        TRTFEdit& w;
        ~Afloop()
        {
            w.Busy = false;
            w.panelen_[3]->clear();
        }
    } afloop{*this};
    werk();
}

// A PDF run's documents: every document's PDF and its RTF text, made on the worker threads in any order and
// taken by the window's thread in the run's order.
struct TRTFEdit::PdfWerk {
    struct Document {
        bool klaar = false;
        bool gelukt = false;
        QByteArray pdf;
        bool vanEditor = false;  // read from its editor: regels is the RTF text the editor holds now
        std::vector<std::string> regels;
        std::string fout;
    };
    // Guards the entries of documenten, which the workers fill and the window's thread empties.
    std::mutex slot;
    std::condition_variable gereed;
    // Gets its full size before the first job starts and keeps it, so references to entries stay
    // valid while the lock is released for waiting.
    std::vector<Document> documenten;  // one for each document the run began with
    // Atomic because the workers read it without the lock.
    std::atomic<bool> gestopt{false};
};

// Returns at once; the run goes on from the timer, and OnPrintDone tells when it has ended. With
// no documents the first tick ends it.
void TRTFEdit::PrintAll()
{
    // The PDF batch prints each document from its text; the editor loads them when it is shown.
    if (!Loaded && !PdfRoute)
        LoadDocuments();
    volgende_ = 0;
    if (PdfRoute)
        StartPdfWerk();
    MultyDocPrint1->start();
}

// Each document is laid out, painted and written as PDF on a worker thread, as the program's printer writes it in
// a PDF job: from its text, or, when it is loaded into its editor (which belongs to this thread), as read from the
// editor here. A finished one starts the run's timer again where the run waits for it.
void TRTFEdit::StartPdfWerk()
{
    // An earlier run is let go first. Its jobs hold their own reference to its storage, so what
    // they still deliver does not end up in the new run.
    StopPdfWerk();
    auto werk = std::make_shared<PdfWerk>();
    werk->documenten.resize(documenten_.size());
    pdfWerk_ = werk;
    for (std::size_t i = 0; i < documenten_.size(); ++i) {
        const TRtfFileInfo& d = *documenten_[i];
        const bool vanEditor = d.Editor != nullptr;
        // The captures are made here, on the window's thread: a job gets copies and touches no
        // editor, and changes typed after this point are not in the PDF.
        draden_->start([this, werk, i, vanEditor, titel = d.Name,
                        model = vanEditor ? rtf::LeesTekstDocument(*d.Editor->document(), d.Model) : rtf::RtfDocument{},
                        regels = vanEditor ? std::vector<std::string>{} : d.Lines, kop = d.HeaderOnFirst]() mutable {
            PdfWerk::Document uit;
            // A stopped job skips the costly part but still reports itself ready below.
            if (!werk->gestopt) {
                if (vanEditor)
                    uit.regels = rtf::SchrijfRtf(model);
                else
                    model = ModelVanRegels(regels, kop);
                uit.vanEditor = vanEditor;
                const rtf::RtfPaginaOpmaak opmaak(model);
                uit.gelukt = TPrinter::MaakPdfDocument(opmaak, titel, uit.pdf, uit.fout);
            }
            uit.klaar = true;
            {
                // The lock is held for the move alone; layout and PDF writing have been done
                // outside it, so jobs do not wait for one another.
                const std::lock_guard<std::mutex> op(werk->slot);
                werk->documenten[i] = std::move(uit);
            }
            // Wakes PrintPdfDocument when it is waiting for a document.
            werk->gereed.notify_all();
            // A timer may be started from its own thread only, and pdfWerk_ is not covered by the
            // lock, so both are left to a call on the window's thread.
            Straks(this, [this, werk] {
                // Ignores a document from a run that has been replaced or stopped, and leaves the
                // timer alone when a print is going on or a tick is already due.
                if (werk == pdfWerk_ && !Busy && !MultyDocPrint1->isActive())
                    MultyDocPrint1->start();
            });
        });
    }
}

// Does not wait: jobs that have begun finish into storage they share, and those that have not
// begin no layout. Resetting the pointer ends the run for IsPrinting.
void TRTFEdit::StopPdfWerk()
{
    if (pdfWerk_)
        pdfWerk_->gestopt = true;
    pdfWerk_.reset();
}

// The next document of a PDF run, when it has been made (or, with wachten, once it has): it is written as the PDF
// job that the callbacks begin and end. False when it is not made yet.
bool TRTFEdit::PrintPdfDocument(TRtfFileInfo& d, bool wachten)
{
    PdfWerk::Document gemaakt;
    {
        std::unique_lock<std::mutex> op(pdfWerk_->slot);
        PdfWerk::Document& plek = pdfWerk_->documenten[static_cast<std::size_t>(volgende_)];
        // This blocks the window's thread, so a job must not need that thread before it has marked
        // its entry ready.
        if (wachten)
            pdfWerk_->gereed.wait(op, [&plek] { return plek.klaar; });
        if (!plek.klaar)
            return false;
        // Moved out under the lock, which is released before the callbacks and the message below,
        // as they can take long.
        gemaakt = std::move(plek);
    }
    // Lines becomes the text that was read when the run began, the same that the PDF shows.
    if (gemaakt.vanEditor)
        d.Lines = std::move(gemaakt.regels);
    AlsBezig([&] {
        bool afdrukken = true;
        if (OnBeforePrint)
            OnBeforePrint(d.Name, afdrukken);
        std::string fout = gemaakt.fout;
        // When the PDF was not made, the printer is not called and the worker's own message is
        // shown.
        if (afdrukken && (!gemaakt.gelukt || !Printer().ZetPdfDocument(gemaakt.pdf, fout)))
            MessageDialog(fout.empty() ? std::string("Afdrukken is mislukt.") : fout, mtError, Knop(mbOK), 0);
        if (OnAfterPrint)
            OnAfterPrint();
    });
    // True also after a refusal or an error: the document has had its turn and the run moves on.
    return true;
}

// Three states make up a run: a document being printed, a tick that is due, and a PDF run waiting
// for its next document with the timer stopped.
bool TRTFEdit::IsPrinting() const { return Busy || MultyDocPrint1->isActive() || pdfWerk_ != nullptr; }

// Ends the run at its next tick and does not pause it: PrintVolgende sees the flag, returns to the
// start, and FinishPrinting clears it. Without PdfRoute the call has no effect.
void TRTFEdit::SetPrintHold(bool vlag)
{
    if (PdfRoute)
        printHold_ = vlag;
}

bool TRTFEdit::IsHeld() const { return PdfRoute && printHold_; }

// The state of the run is cleared before the callback, so OnPrintDone can begin a new one.
void TRTFEdit::FinishPrinting()
{
    StopPdfWerk();
    printHold_ = false;
    if (OnPrintDone)
        OnPrintDone();
}

void TRTFEdit::PrintTik() { PrintVolgende(false); }

// One document a tick; the next prints at the next turn of the event loop.
void TRTFEdit::PrintVolgende(bool wachten)
{
    // Covers a held run, an empty list and a list that has become shorter since the last tick.
    if (IsHeld() || volgende_ < 0 || volgende_ >= static_cast<int>(documenten_.size())) {
        MultyDocPrint1->stop();
        volgende_ = 0;
        FinishPrinting();
        return;
    }
    // Stopped during the print, because a message or a callback can run the event loop, and a tick
    // in there would start the next document inside this one.
    MultyDocPrint1->stop();
    drukMislukt_ = false;
    TRtfFileInfo& d = *documenten_[static_cast<std::size_t>(volgende_)];
    if (pdfWerk_ && !PdfRoute) {
        // The PDF batch was ended by the window that began it: what was made for it is not written anywhere.
        volgende_ = 0;
        FinishPrinting();
        return;
    }
    if (pdfWerk_ && static_cast<std::size_t>(volgende_) < pdfWerk_->documenten.size()) {
        // A PDF still being made: its arrival starts the timer again.
        if (!PrintPdfDocument(d, wachten))
            return;
    } else if (!d.Editor) {
        // A document that is not loaded into its editor (a new set is being loaded) ends the run.
        volgende_ = 0;
        FinishPrinting();
        return;
    } else {
        // A document added to the window after a PDF run began is printed here, as every document of another run.
        PrintDocument(d);
    }
    // A document that the printer did not take (no printer, a refused job) has been reported; the next ones would
    // meet the same printer and each say the same, so the run ends here.
    if (drukMislukt_ || volgende_ == static_cast<int>(documenten_.size()) - 1) {
        volgende_ = 0;
        FinishPrinting();
        return;
    }
    // Reached once the document is done. The return for a PDF still being made leaves the number
    // as it is, so the next tick tries the same document.
    ++volgende_;
    MultyDocPrint1->start();
}

void TRTFEdit::StartPrinten()
{
    TRtfFileInfo* d = Huidig();
    if (!d)
        return;
    TRTFPrintDlg dlg(*this);
    const std::string kop = VanQString(tabs_->tabText(tabs_->currentIndex()));
    dlg.edPaginas->setText(NaarQString(d->PageList));
    dlg.lblDocument->setText(NaarQString("Huidige document is: " + kop));
    // Brings CurrentPage up to date before it goes into the label.
    WerkStatusBij();
    dlg.rbPagina->setText(dlg.rbPagina->text() + QStringLiteral(" (pagina %1)").arg(CurrentPage));
    const int resultaat = ToonModaal(dlg);
    // Kept after a cancel too, so the list is there again the next time.
    d->PageList = VanQString(dlg.edPaginas->text());
    if (resultaat != QDialog::Accepted)
        return;
    const rtf::RtfDocument model = rtf::LeesTekstDocument(*d->Editor->document(), d->Model);
    switch (dlg.PrintMode()) {
    case 3:
        Drukker(model, {CurrentPage - 1}, kop);  // the printer counts pages from 0
        break;
    case 4: {
        std::vector<int> paginas;
        // Laid out anew from the present text, since editing can change the number of pages. A
        // list outside 1 to this number prints nothing.
        const int aantal = rtf::RtfPaginaOpmaak(model).AantalPaginas();
        const std::string lijst = Trim(d->PageList);
        if (!rtf::LeesPaginaLijst(lijst, aantal, paginas)) {
            MessageDialog("De paginaselectie \"" + lijst + "\" is ongeldig. Geef paginanummers van 1 tot en met " +
                              std::to_string(aantal) + ", gescheiden door komma's, bijvoorbeeld 1,3-5,8,9.",
                          mtInformation, Knop(mbOK), 0);
            return;
        }
        Drukker(model, paginas, kop);
        break;
    }
    default:
        // PrintDocument reads the editor itself, marks the window busy and, on the PDF route,
        // calls the callbacks; the two cases above go straight to Drukker.
        PrintDocument(*d);
        break;
    }
}

// ---- The print-range dialog ----------------------------------------------------------------------------------

TRTFPrintDlg::TRTFPrintDlg(TRTFEdit& eigenaar) : QDialog(&eigenaar)
{
    setWindowTitle(QStringLiteral("Afdrukken"));
    auto* laag = new QVBoxLayout(this);
    lblDocument = new QLabel(this);
    laag->addWidget(lblDocument);
    auto* groep = new QGroupBox(QStringLiteral("Afdrukken van:"), this);
    auto* g = new QVBoxLayout(groep);
    rbGeheel = new QRadioButton(QStringLiteral("Gehele huidige document"), groep);
    rbPagina = new QRadioButton(QStringLiteral("Huidige pagina"), groep);
    rbSelectie = new QRadioButton(QStringLiteral("Selecteer de te printen pagina's"), groep);
    rbGeheel->setChecked(true);
    edPaginas = new QLineEdit(groep);
    lblVoorbeeld = new QLabel(QStringLiteral("Voorbeeld: 1,3-5,8,9"), groep);
    // The list needs its type written out, because the pointers in it are of different classes.
    for (QWidget* w : std::initializer_list<QWidget*>{rbGeheel, rbPagina, rbSelectie, edPaginas, lblVoorbeeld})
        g->addWidget(w);
    laag->addWidget(groep);
    auto* knoppen = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* instellingen = knoppen->addButton(QStringLiteral("Printerinstellingen"), QDialogButtonBox::ActionRole);
    connect(instellingen, &QPushButton::clicked, this, [this] {
        QPrinter printer;
        printer.setPrinterName(QString::fromStdString(Printer().PrinterNaam()));
        QPrintDialog dlg(&printer, this);
        if (dlg.exec() == QDialog::Accepted)
            Printer().KiesPrinter(printer.printerName().toStdString());
    });
    connect(knoppen, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);
    laag->addWidget(knoppen);
    // A switch sends the signal twice, from the button that goes off and the one that goes on.
    // ZetVeld reads the state afresh, so the last call leaves it right.
    for (QRadioButton* r : {rbGeheel, rbPagina, rbSelectie})
        connect(r, &QRadioButton::toggled, this, [this] { ZetVeld(); });
    // The first button was checked before the signals were connected, so the field has to be set
    // once here.
    ZetVeld();
}

// These numbers are the cases of the switch in StartPrinten: 4 a list of pages, 3 the current
// page, 2 the whole document.
int TRTFPrintDlg::PrintMode() const { return rbSelectie->isChecked() ? 4 : rbPagina->isChecked() ? 3 : 2; }

// A value other than 3 or 4 chooses the whole document. The buttons share one parent, so checking
// one clears the others.
void TRTFPrintDlg::ZetPrintMode(int mode)
{
    (mode == 4 ? rbSelectie : mode == 3 ? rbPagina : rbGeheel)->setChecked(true);
}

void TRTFPrintDlg::ZetVeld()
{
    const bool lijst = PrintMode() == 4;
    edPaginas->setEnabled(lijst);
    lblVoorbeeld->setEnabled(lijst);
    QPalette p = edPaginas->palette();
    // A disabled field gets the colour of a button. Both colours come from the dialog's palette
    // and not from the field's own, which has been overwritten and could not give the normal
    // colour back.
    p.setColor(QPalette::Base, palette().color(lijst ? QPalette::Base : QPalette::Button));
    edPaginas->setPalette(p);
}

} // namespace halvorin
