/*
 * Runs the word processor window: a tab and an editor for each named document of a list, with
 * menus and tool bars to edit, search, print and save as RTF or PDF. GetEditor reads a document's
 * RTF lines into a model and fills an editor from it; HuidigModel goes the other way, joining the
 * edited text with that model, and saving and printing start from there. KiesTab makes an editor
 * the active one, while EditingHeader sends the edit commands to the header editor instead. The
 * entries of tabDocumenten_ must stay in step with the tab bar.
 */
#include "reports/ui/word_processor.h"
#include "foundation/service_slots.h"

#include "foundation/error_routine.h"
#include "foundation/path_texts.h"
#include "foundation/str_types.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "platform/rtf/rtf_model_writer.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/ui/program_printer.h"
#include "platform/rtf/ui/rtf_page_layout.h"
#include "platform/rtf/ui/rtf_text_document.h"
#include "reports/rtf_documents.h"
#include "reports/ui/document_viewer.h"
#include "reports/ui/hlv_pdf_writer.h"
#include "reports/ui/rtf_editing_tools.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <filesystem>
#include <memory>

namespace halvorin {

namespace fs = std::filesystem;

namespace {

// The characters a proposed file name keeps: blank, "!", "#" to ")", "+" to "-", digits, ";", "=", "@" to
// "[", "]" to "{", "}" and "~".
std::string ToegestaneTekens()
{
    // Left out are the point, both slashes, the colon, the asterisk, the question mark, the double
    // quote, the bar and the angle brackets, so a document name cannot bring a folder or an
    // extension into the proposal.
    std::string set = " !;=}~";
    for (char c = '#'; c <= ')'; ++c) set += c;
    for (char c = '+'; c <= '-'; ++c) set += c;
    for (char c = '0'; c <= '9'; ++c) set += c;
    for (char c = '@'; c <= '['; ++c) set += c;
    for (char c = ']'; c <= '{'; ++c) set += c;
    return set;
}

// Keeps the closing slash, so that folder and name can be joined as they are: a/b/c.rtf gives a/b/
// here and c.rtf from NaamVan. A path without a slash gives an empty folder, which Opslaan takes
// as a sign to use LastFolder.
std::string MapVan(const std::string& pad)
{
    const std::size_t slash = pad.find_last_of('/');
    return slash == std::string::npos ? std::string() : pad.substr(0, slash + 1);
}

std::string NaamVan(const std::string& pad)
{
    const std::size_t slash = pad.find_last_of('/');
    return slash == std::string::npos ? pad : pad.substr(slash + 1);
}

std::string ZonderExtensie(const std::string& naam)
{
    // Only the last point counts: offerte.v2.rtf becomes offerte.v2.
    const std::size_t punt = naam.find_last_of('.');
    return punt == std::string::npos ? naam : naam.substr(0, punt);
}

bool Bestaat(const std::string& pad)
{
    std::error_code ec;
    // With the error code the call reports no failure by exception; a path that cannot be examined
    // counts as absent.
    return fs::exists(TekstNaarPad(pad), ec);
}

// A document's editor: the text, and the page, tables and header of the model it was loaded from.
class TTekstEditor final : public QTextEdit, public TRtfDocumentEditor {
public:
    explicit TTekstEditor(QWidget* ouder) : QTextEdit(ouder) {}
    void ZetAlleenLezen(bool alleenLezen) override { setReadOnly(alleenLezen); }
    // Deletion waits for the event loop, so the editor may be released while one of its own
    // signals is still being handled.
    void Vrijgeven() override { deleteLater(); }

    rtf::RtfDocument Model;
    std::shared_ptr<const rtf::RtfPaginaOpmaak> Opmaak;  // the layout as loaded, for the page of the cursor
};

// Find and replace on an editor: a small dialog of our own.
class TZoekDlg final : public QDialog {
public:
    // The field door_ exists only when vervangen is set. The two buttons that read it are made
    // under the same condition, so AllesVervangen must not be called on a dialog made for finding
    // alone.
    TZoekDlg(QWidget* ouder, QTextEdit& editor, bool vervangen) : QDialog(ouder), editor_(editor)
    {
        setWindowTitle(vervangen ? QStringLiteral("Vervangen") : QStringLiteral("Zoeken"));
        auto* laag = new QVBoxLayout(this);
        auto* rij = new QHBoxLayout;
        rij->addWidget(new QLabel(QStringLiteral("Zoeken naar:"), this));
        zoek_ = new QLineEdit(this);
        rij->addWidget(zoek_, 1);
        laag->addLayout(rij);
        if (vervangen) {
            auto* rij2 = new QHBoxLayout;
            rij2->addWidget(new QLabel(QStringLiteral("Vervangen door:"), this));
            door_ = new QLineEdit(this);
            rij2->addWidget(door_, 1);
            laag->addLayout(rij2);
        }
        auto* knoppen = new QHBoxLayout;
        auto* volgende = new QPushButton(QStringLiteral("Volgende zoeken"), this);
        connect(volgende, &QPushButton::clicked, this, [this] { Volgende(); });
        knoppen->addWidget(volgende);
        if (vervangen) {
            auto* een = new QPushButton(QStringLiteral("Vervangen"), this);
            connect(een, &QPushButton::clicked, this, [this] {
                // Replaces only when the selection is exactly the search text, as it is after a
                // hit; otherwise the click just goes on to the next hit, so the user sees a text
                // before it is replaced.
                if (editor_.textCursor().hasSelection() && editor_.textCursor().selectedText() == zoek_->text())
                    editor_.textCursor().insertText(door_->text());
                Volgende();
            });
            knoppen->addWidget(een);
            auto* alles = new QPushButton(QStringLiteral("Alles vervangen"), this);
            connect(alles, &QPushButton::clicked, this, [this] { AllesVervangen(); });
            knoppen->addWidget(alles);
        }
        auto* sluit = new QPushButton(QStringLiteral("Sluiten"), this);
        connect(sluit, &QPushButton::clicked, this, &QDialog::accept);
        knoppen->addWidget(sluit);
        laag->addLayout(knoppen);
    }
    QLineEdit* zoek_ = nullptr;
    QLineEdit* door_ = nullptr;

    bool Volgende()
    {
        if (zoek_->text().isEmpty())
            return false;
        if (editor_.find(zoek_->text()))
            return true;
        MessageDialog("Tekst niet gevonden", mtInformation, mbOKAlleen, 0);
        return false;
    }
    // Replaces from the start of the document, wherever the user's cursor is, and returns the
    // number of replacements. The edit block makes them one step for undo.
    int AllesVervangen()
    {
        int aantal = 0;
        if (zoek_->text().isEmpty() || editor_.isReadOnly())
            return 0;
        QTextCursor c(editor_.document());
        c.beginEditBlock();
        // The search goes on from behind the inserted text, so a replacement that contains the
        // search text is not found again: replacing a by aa turns kan into kaan, counts 1 and
        // ends.
        for (QTextCursor hit = editor_.document()->find(zoek_->text(), c); !hit.isNull();
             hit = editor_.document()->find(zoek_->text(), hit)) {
            hit.insertText(door_->text());
            ++aantal;
        }
        c.endEditBlock();
        return aantal;
    }

private:
    QTextEdit& editor_;
};

} // namespace

// When filled, this function shows the window instead of exec; OpenDocumentEditor asks for it on
// every call.
HLV_INGANG(std::function<void(TRTFView&)>, TekstverwerkerToner);

HLV_INGANG(std::function<void(const std::string&)>, TekstverwerkerHelp);

TdlgAfdrukken::TdlgAfdrukken(QWidget* ouder) : QDialog(ouder)
{
    setWindowTitle(QStringLiteral("Afdrukken"));
    auto* laag = new QVBoxLayout(this);
    auto* groep = new QGroupBox(QStringLiteral("Afdrukken van"), this);
    auto* g = new QVBoxLayout(groep);
    rbPagina = new QRadioButton(QStringLiteral("Huidige pagina"), groep);
    rbDocument = new QRadioButton(QStringLiteral("Document"), groep);
    rbAlle = new QRadioButton(QStringLiteral("Alle documenten"), groep);
    for (QRadioButton* r : {rbPagina, rbDocument, rbAlle})
        g->addWidget(r);
    rbDocument->setChecked(true);
    laag->addWidget(groep);
    auto* knoppen = new QDialogButtonBox(this);
    knoppen->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    knoppen->addButton(QStringLiteral("Annuleren"), QDialogButtonBox::RejectRole);
    // The action role keeps the dialog open, so the user can change the printer and then still
    // choose what to print.
    QPushButton* printer = knoppen->addButton(QStringLiteral("Printer instellingen"), QDialogButtonBox::ActionRole);
    connect(printer, &QPushButton::clicked, this, [this] {
        if (PrinterInstellingen)
            PrinterInstellingen();
    });
    connect(knoppen, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);
    laag->addWidget(knoppen);
}

// Gives 0 for the current page, 1 for the document and 2 for all documents, the numbers that the
// switch in TRTFView::Afdrukken works with. ZetKeuze takes the same numbers and treats the others
// as 1.
int TdlgAfdrukken::Keuze() const
{
    return rbPagina->isChecked() ? 0 : rbAlle->isChecked() ? 2 : 1;
}

void TdlgAfdrukken::ZetKeuze(int keuze)
{
    (keuze == 0 ? rbPagina : keuze == 2 ? rbAlle : rbDocument)->setChecked(true);
}

TRTFView::TRTFView(TWinRtf& lijst, QWidget* ouder) : QDialog(ouder), lijst_(lijst)
{
    setWindowTitle(QStringLiteral("Tekstverwerker"));
    LastFolder = MetBackslashes(GetHuidigeMap());
    auto* laag = new QVBoxLayout(this);
    laag->setContentsMargins(0, 0, 0, 0);
    laag->setSpacing(0);

    auto* menu = new QMenuBar(this);
    laag->setMenuBar(menu);
    QMenu* bestand = menu->addMenu(QStringLiteral("&Bestand"));
    bestand->addAction(QStringLiteral("Nieuw"), this, [this] { Nieuw(); });
    bestand->addAction(QStringLiteral("Openen"), this, [this] { Openen(); });
    bestand->addAction(QStringLiteral("Opslaan"), this, [this] { Opslaan(false); });
    bestand->addAction(QStringLiteral("Opslaan als..."), this, [this] { Opslaan(true); });
    bestand->addAction(QStringLiteral("Bestand invoegen..."), this, [this] { BestandInvoegen(); });
    afdrukActie_ = bestand->addAction(QStringLiteral("Afdrukken..."), this, [this] { Afdrukken(); });
    voorbeeldActie_ = bestand->addAction(QStringLiteral("Afdrukvoorbeeld"), this, [this] {
        if (TRTFDocInfo* d = HuidigDocument())
            ToonRtfVoorbeeld(this, HuidigModel(*d), QStringLiteral("Print-Preview"), ToonModaal);
    });
    bestand->addAction(QStringLiteral("Sluit document"), this, [this] { SluitDocument(); });
    bestand->addAction(QStringLiteral("Afsluiten"), this, &QDialog::close);
    QMenu* bewerken = menu->addMenu(QStringLiteral("B&ewerken"));
    // Makes a handler that looks up the editor at the moment of the click. The actions are made
    // once, before there is a document, and then serve whichever editor is active, the header
    // editor included; without one they do nothing.
    auto opEditor = [this](void (QTextEdit::*f)()) {
        return [this, f] {
            if (QTextEdit* e = GetActiveEditor())
                (e->*f)();
        };
    };
    bewerken->addAction(QStringLiteral("Knippen"), this, opEditor(&QTextEdit::cut));
    bewerken->addAction(QStringLiteral("Plakken"), this, opEditor(&QTextEdit::paste));
    bewerken->addAction(QStringLiteral("Kopi\u00EBren"), this, opEditor(&QTextEdit::copy));
    bewerken->addAction(QStringLiteral("Ongedaan maken"), this, opEditor(&QTextEdit::undo));
    bewerken->addAction(QStringLiteral("Alles selecteren"), this, opEditor(&QTextEdit::selectAll));
    kopMenu_ = bewerken->addAction(QStringLiteral("Koptekst bewerken"), this, [this] { KoptekstenBewerken(!EditingHeader); });
    bewerken->addAction(QStringLiteral("Lettertype..."), this, [this] { Lettertype(); });
    bewerken->addAction(QStringLiteral("Zoeken..."), this, [this] { Zoeken(); });
    bewerken->addAction(QStringLiteral("Vervangen..."), this, [this] { Vervangen(); });
    verborgenMenu_ = bewerken->addAction(QStringLiteral("Verborgen tekens"), this, [this] { VerborgenTekens(); });
    verborgenMenu_->setCheckable(true);
    QMenu* help = menu->addMenu(QStringLiteral("&Help"));
    // The menu's and the tool bar's "Help" alike: the topic when the program has help, else it says there is none.
    const auto toonHelp = [] {
        if (TekstverwerkerHelp())
            TekstverwerkerHelp()("Tekstverwerker");
        else
            MessageDialog("Geen hulp beschikbaar", mtInformation, mbOKAlleen, 0);
    };
    help->addAction(QStringLiteral("Help"), this, toonHelp);
    help->addAction(QStringLiteral("Info"), this, [] {
        MessageDialog("Tekstverwerker\r\n" + GetProgrammaNaam() + " " + ProgrammaVersieTekst(), mtInformation,
                      mbOKAlleen, 0);
    });

    knoppen_ = new QToolBar(this);
    knoppen_->addAction(QStringLiteral("Nieuw"), this, [this] { Nieuw(); });
    knoppen_->addAction(QStringLiteral("Openen"), this, [this] { Openen(); });
    knoppen_->addAction(QStringLiteral("Opslaan"), this, [this] { Opslaan(false); });
    knoppen_->addAction(QStringLiteral("Sluit huidige document"), this, [this] { SluitDocument(); });
    knoppen_->addAction(QStringLiteral("Afdrukken "), this, [this] { Afdrukken(); });
    knoppen_->addAction(voorbeeldActie_);
    kopActie_ = knoppen_->addAction(QStringLiteral("Kopteksten bewerken"));
    kopActie_->setCheckable(true);
    // Listens to triggered, not toggled: KoptekstenBewerken calls setChecked on this action
    // itself, and that emits toggled but not triggered, so the method does not call itself through
    // the button. The action for hidden characters is connected the same way.
    connect(kopActie_, &QAction::triggered, this, [this](bool aan) { KoptekstenBewerken(aan); });
    verborgenActie_ = knoppen_->addAction(QStringLiteral("\u00B6"));
    verborgenActie_->setToolTip(QStringLiteral("Onzichtbare tekens laten zien"));
    verborgenActie_->setCheckable(true);
    connect(verborgenActie_, &QAction::triggered, this, [this] { VerborgenTekens(); });
    laag->addWidget(knoppen_);

    auto* balken = new QHBoxLayout;
    formatBalk_ = new QToolBar(this);
    VoegOpmaakKnoppenToe(*formatBalk_, [this] { return GetActiveEditor(); });
    formatBalk_->addAction(QStringLiteral("Help"), this, toonHelp)->setToolTip(QStringLiteral("Help"));
    QAction* overige = formatBalk_->addAction(QStringLiteral("..."));
    overige->setToolTip(QStringLiteral("Overige mogelijkheden"));
    overige->setCheckable(true);
    balken->addWidget(formatBalk_);
    editBalk_ = new QToolBar(this);
    editBalk_->addAction(QStringLiteral("Knippen"), this, opEditor(&QTextEdit::cut))->setToolTip(QStringLiteral("Knippen"));
    editBalk_->addAction(QStringLiteral("Kopieren"), this, opEditor(&QTextEdit::copy))->setToolTip(QStringLiteral("Kopieren"));
    editBalk_->addAction(QStringLiteral("Plakken"), this, opEditor(&QTextEdit::paste))->setToolTip(QStringLiteral("Plak"));
    editBalk_->addAction(QStringLiteral("Zoeken"), this, [this] { Zoeken(); })->setToolTip(QStringLiteral("Zoek"));
    balken->addWidget(editBalk_, 1);
    laag->addLayout(balken);
    // The extra toolbar that "Overige mogelijkheden" shows or hides.
    extraBalk_ = new QToolBar(this);
    extraBalk_->addAction(QStringLiteral("Lettertype"), this, [this] { Lettertype(); })->setToolTip(QStringLiteral("Lettertype"));
    extraBalk_->addAction(QStringLiteral("Vervangen"), this, [this] { Vervangen(); });
    extraBalk_->addAction(QStringLiteral("Ongedaan maken"), this, opEditor(&QTextEdit::undo));
    extraBalk_->addAction(QStringLiteral("Alles selecteren"), this, opEditor(&QTextEdit::selectAll));
    extraBalk_->hide();
    connect(overige, &QAction::toggled, extraBalk_, &QWidget::setVisible);
    laag->addWidget(extraBalk_);
    liniaal_ = new TRtfLiniaal(this);
    laag->addWidget(liniaal_);

    // One editor serves the page headers of all documents. Outside header editing it is kept at a
    // height of one pixel, and KoptekstenBewerken fills it and makes it taller.
    kop_ = new QTextEdit(this);
    kop_->setFixedHeight(1);
    laag->addWidget(kop_);
    stapel_ = new QStackedWidget(this);
    laag->addWidget(stapel_, 1);
    tabs_ = new QTabBar(this);
    tabs_->setShape(QTabBar::RoundedSouth);
    // A click is the signal here, not the change of the current tab, because KiesTab changes the
    // current tab itself. A click beside the tabs reports index -1, which KiesTab ignores.
    connect(tabs_, &QTabBar::tabBarClicked, this, [this](int index) { KiesTab(index); });
    laag->addWidget(tabs_);
    auto* status = new QStatusBar(this);
    for (int i = 0; i < 3; ++i) {
        panelen_.push_back(new QLabel(status));
        status->addWidget(panelen_.back());
    }
    laag->addWidget(status);

    // The dialogs go through ToonModaal, read when the chooser runs, so it is early enough that it
    // is filled at the end of the constructor and a later replacement counts as well.
    KiesOpenBestanden = [this](std::vector<std::string>& bestanden, bool& alleenLezen) {
        QFileDialog dlg(this, QStringLiteral("Openen"), NaarQString(LastFolder),
                        QStringLiteral("Rich Text File (*.rtf *.RTF)"));
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        dlg.setFileMode(QFileDialog::ExistingFiles);
        dlg.setDefaultSuffix(QStringLiteral("rtf"));
        if (ToonModaal(dlg) != QDialog::Accepted)
            return false;
        for (const QString& f : dlg.selectedFiles())
            bestanden.push_back(VanQString(f));
        alleenLezen = false;
        return !bestanden.empty();
    };
    KiesInvoegBestand = [this](std::string& bestand) {
        const QString naam = QFileDialog::getOpenFileName(this, QStringLiteral("Invoegen bestand"), NaarQString(LastFolder),
                                                          QStringLiteral("Rich Text File (*.rtf *.RTF)"), nullptr,
                                                          QFileDialog::DontUseNativeDialog);
        bestand = VanQString(naam);
        return !naam.isEmpty();
    };
    KiesOpslaanBestand = [this](const TOpslaanVraag& vraag, std::string& bestand, bool& pdf) {
        QFileDialog dlg(this, NaarQString(vraag.Titel), NaarQString(vraag.Map + vraag.Naam));
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        const QString rtfFilter = QStringLiteral("Rich Text File (*.rtf *.RTF)");
        const QString pdfFilter = QStringLiteral("Portable Document Format (*.pdf *.Pdf)");
        dlg.setNameFilters(vraag.PdfMogelijk ? QStringList{rtfFilter, pdfFilter} : QStringList{rtfFilter});
        dlg.setDefaultSuffix(vraag.PdfVoorgekozen ? QStringLiteral("pdf") : QStringLiteral("rtf"));
        if (vraag.PdfVoorgekozen)
            dlg.selectNameFilter(pdfFilter);
        if (ToonModaal(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return false;
        bestand = VanQString(dlg.selectedFiles().front());
        // The chosen filter decides between PDF and RTF, not the extension the user typed; Opslaan
        // sets the extension to match.
        pdf = dlg.selectedNameFilter() == pdfFilter;
        return true;
    };
    ToonModaal = [](QDialog& dlg) { return dlg.exec(); };
    Drukker = DrukRtfModel;
}

// Runs while the editors still exist, because Qt deletes the children in the base class
// destructor. DocumentVan finds only editors in this window's own stack, so a document whose
// editor lives elsewhere keeps its pointer.
TRTFView::~TRTFView()
{
    // The editors die with the window: no document of the list may keep pointing at one.
    for (const auto& d : lijst_.Documenten())
        if (d->Editor && DocumentVan(dynamic_cast<QTextEdit*>(d->Editor)) == d.get())
            d->Editor = nullptr;
}

// The list holds editors through another base class than QTextEdit, hence the dynamic_cast before
// comparing. The test on the parent limits the answer to editors in this window's stack.
TRTFDocInfo* TRTFView::DocumentVan(const QTextEdit* editor) const
{
    if (!editor)
        return nullptr;
    for (const auto& d : lijst_.Documenten())
        if (d->Editor && dynamic_cast<QTextEdit*>(d->Editor) == editor && editor->parent() == stapel_)
            return d.get();
    return nullptr;
}

int TRTFView::DocumentIndex(const TRTFDocInfo* document) const
{
    for (std::size_t i = 0; i < tabDocumenten_.size(); ++i)
        if (tabDocumenten_[i] == document)
            return static_cast<int>(i);
    return -1;
}

// Goes by the position of the tab, which is valid only as long as tabDocumenten_ has the same
// order as the tab bar: MaakEditor adds to both, SluitDocument removes from both.
TRTFDocInfo* TRTFView::HuidigDocument() const
{
    const int i = tabs_->currentIndex();
    return i >= 0 && i < static_cast<int>(tabDocumenten_.size()) ? tabDocumenten_[static_cast<std::size_t>(i)]
                                                                  : nullptr;
}

QTextEdit* TRTFView::GetActiveEditor() const
{
    return EditingHeader ? kop_ : actief_;
}

QTextEdit* TRTFView::MaakEditor(TRTFDocInfo& document)
{
    auto* editor = new TTekstEditor(stapel_);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(editor, &QTextEdit::customContextMenuRequested, this, [editor](const QPoint& plek) {
        const bool selectie = editor->textCursor().hasSelection();
        const bool schrijven = !editor->isReadOnly();
        QMenu menu(editor);
        menu.addAction(QStringLiteral("Kopi\u00EBren"), editor, &QTextEdit::copy)->setEnabled(selectie);
        menu.addAction(QStringLiteral("Knippen"), editor, &QTextEdit::cut)->setEnabled(selectie && schrijven);
        menu.addAction(QStringLiteral("Plakken"), editor, &QTextEdit::paste)->setEnabled(editor->canPaste() && schrijven);
        menu.addAction(QStringLiteral("Alles selecteren"), editor, &QTextEdit::selectAll);
        menu.addAction(QStringLiteral("Ongedaan maken"), editor, &QTextEdit::undo)->setEnabled(schrijven);
        menu.exec(editor->mapToGlobal(plek));
    });
    connect(editor, &QTextEdit::cursorPositionChanged, this, [this] { WerkStatusBij(); });
    // A released editor (its document was reloaded) leaves the tabs' bookkeeping alone: only the pointer goes.
    connect(editor, &QObject::destroyed, this, [this, editor] {
        if (actief_ == editor)
            actief_ = nullptr;
    });
    stapel_->addWidget(editor);
    document.Editor = editor;
    // A document without a name gets an editor but no tab, so HuidigDocument and closeEvent pass
    // it by; printing all documents still includes it.
    if (!document.Naam.empty()) {
        tabs_->addTab(NaarQString(document.Naam));
        tabDocumenten_.push_back(&document);
    }
    return editor;
}

// Returns the document's editor and makes it on first use. It also sets PrintTitle to the
// document's name, even when the editor already exists, and PrintDocument relies on that. RTF that
// cannot be read gives an empty document instead of half a model. The modified flag is cleared
// after filling, since otherwise a document just opened would ask to be saved on closing.
QTextEdit* TRTFView::GetEditor(TRTFDocInfo* document)
{
    PrintTitle = document ? document->Naam : std::string();
    if (!document)
        return nullptr;
    if (auto* bestaand = dynamic_cast<TTekstEditor*>(document->Editor))
        return bestaand;
    rtf::RtfDocument model;
    std::string fout;
    if (!document->Regels.empty() && !rtf::LeesRtf(document->Regels, model, fout))
        model = rtf::RtfDocument{};
    model.pagina.titelPagina = !document->KopOpAllePaginas;
    auto* editor = static_cast<TTekstEditor*>(MaakEditor(*document));
    editor->Model = model;
    editor->Opmaak = std::make_shared<const rtf::RtfPaginaOpmaak>(model);
    rtf::VulTekstDocument(model, *editor->document());
    editor->setReadOnly(document->AlleenLezen);
    editor->document()->setModified(false);
    editor->moveCursor(QTextCursor::Start);
    return editor;
}

// The text comes from the editor, what the text does not hold from the model kept with it. While
// this document's header is being edited, its text is taken straight from kop_, because it reaches
// the stored model only when header editing ends.
rtf::RtfDocument TRTFView::HuidigModel(TRTFDocInfo& document)
{
    auto* editor = static_cast<TTekstEditor*>(GetEditor(&document));
    if (EditingHeader && editor == actief_)
        return rtf::LeesTekstDocument(*editor->document(), editor->Model, kop_->document());
    return rtf::LeesTekstDocument(*editor->document(), editor->Model);
}

void TRTFView::UpdateCaption(const TRTFDocInfo* d)
{
    if (!d)
        return;
    setWindowTitle(NaarQString("Tekstverwerker  -  " + (d->Gewijzigd ? d->Naam : d->Bestand) +
                               (d->AlleenLezen ? " (alleen-lezen)" : "")));
    formatBalk_->setEnabled(!d->AlleenLezen);
    editBalk_->setEnabled(!d->AlleenLezen);
    extraBalk_->setEnabled(!d->AlleenLezen);
    kopActie_->setEnabled(!d->AlleenLezen);
    kopMenu_->setEnabled(!d->AlleenLezen);
}

// A window can be shown more than once, after being minimised for example; documents that already
// have tabs are then left alone. On the first show each document gets its editor, and when that
// yields no tab a new document is made, so the window does not open empty.
void TRTFView::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!tabDocumenten_.empty())
        return;
    kop_->setFixedHeight(1);
    lijst_.OpruimenDocumenten();
    for (const auto& d : lijst_.Documenten())
        GetEditor(d.get());
    if (tabDocumenten_.empty())
        Nieuw();
    else
        KiesTab(0);
}

void TRTFView::KiesTab(int index)
{
    if (index < 0 || index >= static_cast<int>(tabDocumenten_.size()))
        return;
    // Header editing must end before actief_ changes: KoptekstenBewerken writes the header text
    // into the model of the active editor, which after the switch would be another document's.
    if (EditingHeader)
        KoptekstenBewerken(false);
    TRTFDocInfo* d = tabDocumenten_[static_cast<std::size_t>(index)];
    tabs_->setCurrentIndex(index);
    actief_ = GetEditor(d);
    stapel_->setCurrentWidget(actief_);
    QTextOption o = actief_->document()->defaultTextOption();
    o.setFlags(ShowHidden ? QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators
                          : QTextOption::Flags());
    actief_->document()->setDefaultTextOption(o);
    UpdateCaption(d);
    actief_->setFocus();
    WerkStatusBij();
}

// Qt counts paragraphs and positions from 0, the panels from 1: the cursor behind the fourth
// character of the third paragraph shows Reg: 3 and Kol: 5. Reg counts paragraphs, not the wrapped
// lines on the screen. A paragraph without a known page shows page 1.
void TRTFView::WerkStatusBij()
{
    auto* editor = dynamic_cast<TTekstEditor*>(actief_);
    if (!editor || panelen_.size() < 3)
        return;
    const QTextCursor c = editor->textCursor();
    const int pagina = editor->Opmaak ? editor->Opmaak->PaginaVanAlinea(c.blockNumber()) : -1;
    panelen_[0]->setText(QStringLiteral("Pag: %1").arg(pagina < 0 ? 1 : pagina + 1));
    panelen_[1]->setText(QStringLiteral("Reg: %1").arg(c.blockNumber() + 1));
    panelen_[2]->setText(QStringLiteral("Kol: %1").arg(c.positionInBlock() + 1));
    liniaal_->Zet(editor, editor->Model.pagina);
}

void TRTFView::Nieuw()
{
    TRTFDocInfo* d = lijst_.NieuwDocument("nieuwe tekst");
    // This name has no folder, so the first save proposes LastFolder.
    d->Bestand = "Naamloos.rtf";
    GetEditor(d);
    KiesTab(static_cast<int>(tabDocumenten_.size()) - 1);
}

void TRTFView::Openen()
{
    std::vector<std::string> bestanden;
    bool alleenLezen = false;
    if (!KiesOpenBestanden || !KiesOpenBestanden(bestanden, alleenLezen))
        return;
    for (const std::string& bestand : bestanden) {
        TRTFDocInfo* d = lijst_.NieuwDocument(ZonderExtensie(NaamVan(bestand)));
        d->LaadBestand(bestand);
        // The permissions are asked only of a file that exists, as fs::status without an error
        // code can throw. A file its owner may not write opens as read-only.
        d->AlleenLezen = alleenLezen || (Bestaat(bestand) && (fs::status(TekstNaarPad(bestand)).permissions() &
                                                              fs::perms::owner_write) == fs::perms::none);
        GetEditor(d);
        KiesTab(static_cast<int>(tabDocumenten_.size()) - 1);
    }
    if (!bestanden.empty())
        LastFolder = MapVan(bestanden.front());
}

// Saves the current document; false when the user cancels or writing fails. The name is asked for
// when als is set, when the document is marked Gewijzigd or when it is read-only; otherwise it
// goes straight to its own file as RTF. A cancelled dialog returns before the document, LastFolder
// or SaveAsPdf has changed.
bool TRTFView::Opslaan(bool als)
{
    TRTFDocInfo* d = HuidigDocument();
    if (!d)
        return false;
    const bool vragen = als || d->Gewijzigd || d->AlleenLezen;
    std::string rtfNaam = d->Bestand;
    std::string pdfNaam;
    bool pdf = false;
    if (vragen) {
        TOpslaanVraag vraag;
        vraag.Map = MapVan(d->Bestand).empty() ? LastFolder : MapVan(d->Bestand);
        vraag.Naam = NaamVan(d->Bestand);
        if (vraag.Naam.empty())
            vraag.Naam = BehoudTekens(d->Naam, ToegestaneTekens());
        vraag.Titel = "Opslaan " + d->Naam;
        // A file name that starts with these 16 letters, in capitals or not, is offered as RTF
        // only, even when the last save was a PDF: Aanbiedingsbrief 2.rtf falls under this.
        vraag.PdfMogelijk = LoCaseStr(vraag.Naam.substr(0, 16)) != "aanbiedingsbrief";
        vraag.PdfVoorgekozen = vraag.PdfMogelijk && SaveAsPdf;
        if (vraag.PdfVoorgekozen)
            vraag.Naam = ForceerExtensie(vraag.Naam, ".pdf");
        // Goes round until the target does not exist yet or the user agrees to overwrite it. After
        // a refusal the dialog returns with the folder and name just chosen, so he can adjust
        // them.
        for (;;) {
            std::string gekozen;
            bool pdfGekozen = false;
            if (!KiesOpslaanBestand || !KiesOpslaanBestand(vraag, gekozen, pdfGekozen))
                return false;
            rtfNaam = ForceerExtensie(gekozen, ".rtf");
            pdfNaam = ForceerExtensie(gekozen, ".pdf");
            pdf = vraag.PdfMogelijk && pdfGekozen;
            const std::string doel = pdf ? pdfNaam : rtfNaam;
            if (!Bestaat(doel) || MessageDialog("Het bestand " + NaamVan(doel) + " is al aanwezig.\r\nWilt u dit overschrijven?",
                                                mtWarning, mbJaNee, 0) == mrYes)
                break;
            vraag.Map = MapVan(gekozen);
            vraag.Naam = NaamVan(gekozen);
        }
        SaveAsPdf = pdf;
        LastFolder = MapVan(rtfNaam);
        d->Naam = ZonderExtensie(NaamVan(rtfNaam));
        // The document keeps an .rtf name even when a PDF is written: choosing map/brief.pdf makes
        // its name brief and its file map/brief.rtf, and only doel in the call of Bewaar is the
        // PDF. Once a name has been chosen, the document may be edited.
        d->Bestand = rtfNaam;
        d->SetAlleenLezen(false);
        const int tab = DocumentIndex(d);
        if (tab >= 0)
            tabs_->setTabText(tab, NaarQString(d->Naam));
    }
    const bool bewaard = Bewaar(*d, pdf ? pdfNaam : rtfNaam, pdf);
    UpdateCaption(d);
    return bewaard;
}

// Brings Regels up to date from the editor before anything is written. For RTF doel is not used:
// BewaarBestand gets no name, so Opslaan must have set d.Bestand first. For a PDF the document is
// printed between StartPdfPrinter and FinishPdfPrinter.
bool TRTFView::Bewaar(TRTFDocInfo& d, const std::string& doel, bool pdf)
{
    QTextEdit* editor = GetEditor(&d);
    d.Regels = rtf::SchrijfRtf(HuidigModel(d));
    bool gelukt = false;
    if (pdf) {
        THlvPdfWriter schrijver;
        if (schrijver.StartPdfPrinter(doel)) {
            gelukt = PrintDocument(d);
            // FinishPdfPrinter stands first in the condition, so that it also runs when printing
            // failed and the writer that was started is finished in both cases.
            gelukt = schrijver.FinishPdfPrinter() && gelukt;
        }
    } else {
        gelukt = d.BewaarBestand();
    }
    // Saved only when the file was written: otherwise the document stays changed, so closing asks again.
    d.Gewijzigd = !gelukt;
    if (gelukt) {
        editor->document()->setModified(false);
        // The header text has been saved with the rest. Left as modified, it would mark the
        // document as changed again when header editing ends.
        if (EditingHeader && editor == actief_)
            kop_->document()->setModified(false);
    }
    return gelukt;
}

bool TRTFView::PrintDocument(TRTFDocInfo& d)
{
    LaatSchermBij();
    // Called for PrintTitle, which it sets to this document's name. It cannot be left to
    // HuidigModel in the call below, because C++ does not fix the order in which arguments are
    // evaluated.
    GetEditor(&d);
    std::string fout;
    if (!Drukker(HuidigModel(d), {}, PrintTitle, fout)) {
        MessageDialog("Fout bij afdrukken:\r\n" + fout, mtWarning, mbOKAlleen, 0);
        return false;
    }
    return true;
}

void TRTFView::Afdrukken()
{
    TRTFDocInfo* d = HuidigDocument();
    if (!actief_ || !d)
        return;
    // Printing overwrites PrintTitle with the name of each document printed, so the title is kept
    // here and put back at the end.
    const std::string titel = PrintTitle;
    TdlgAfdrukken dlg(this);
    dlg.PrinterInstellingen = [this] {
        // The print dialog serves only to choose a printer: nothing is printed with this QPrinter,
        // its name is handed to the program's own printer.
        QPrinter printer;
        printer.setPrinterName(QString::fromStdString(Printer().PrinterNaam()));
        QPrintDialog instellen(&printer, this);
        if (ToonModaal(instellen) == QDialog::Accepted)
            Printer().KiesPrinter(printer.printerName().toStdString());
    };
    if (ToonModaal(dlg) != QDialog::Accepted)
        return;
    switch (dlg.Keuze()) {
    case 0: {
        // The layout is made anew from the text as it stands, so edits since loading count in
        // finding the page of the cursor. Pages count from 0, and a paragraph without a page gives
        // the first.
        const rtf::RtfDocument model = HuidigModel(*d);
        const rtf::RtfPaginaOpmaak opmaak(model);
        const int pagina = std::max(0, opmaak.PaginaVanAlinea(actief_->textCursor().blockNumber()));
        std::string fout;
        if (!Drukker(model, {pagina}, titel, fout))
            MessageDialog("Fout bij afdrukken:\r\n" + fout, mtWarning, mbOKAlleen, 0);
        break;
    }
    case 1: PrintDocument(*d); break;
    default:
        // Goes through the list, not the tabs, as a separate job for each document; after a
        // failure the next one is still printed.
        for (const auto& document : lijst_.Documenten())
            PrintDocument(*document);
        break;
    }
    PrintTitle = titel;
}

// Switches between the document and its page header. Switching on fills kop_ from the model of the
// active editor and hides the documents; switching off reads kop_ back into that model, which
// HuidigModel then uses. When nothing is to change, only the button is set right, since a click
// has already flipped its check mark.
void TRTFView::KoptekstenBewerken(bool aan)
{
    auto* editor = dynamic_cast<TTekstEditor*>(actief_);
    if (!editor || aan == EditingHeader) {
        kopActie_->setChecked(EditingHeader);
        return;
    }
    EditingHeader = aan;
    kopActie_->setChecked(aan);
    afdrukActie_->setEnabled(!aan);
    voorbeeldActie_->setEnabled(!aan);
    if (aan) {
        kopMenu_->setText(QStringLiteral("Document bewerken"));
        stapel_->hide();
        rtf::VulTekstDocument(editor->Model, editor->Model.kop, *kop_->document());
        kop_->document()->setDefaultTextOption(editor->document()->defaultTextOption());
        kop_->setFixedHeight(200);
        kop_->show();
        kop_->moveCursor(QTextCursor::Start);
        kop_->setFocus();
        kop_->document()->setModified(false);
        return;
    }
    kopMenu_->setText(QStringLiteral("Koptekst bewerken"));
    stapel_->show();
    kop_->setFixedHeight(1);
    // The header editor's text becomes the document's page header.
    const rtf::RtfDocument kop = rtf::LeesTekstDocument(*kop_->document(), editor->Model);
    // Fonts and colours are taken from the same reading as the header text, so the three stay
    // together in the model. The document counts as changed only if the header was really edited,
    // so just looking at it brings no question on closing.
    editor->Model.kop = kop.tekst;
    editor->Model.lettertypen = kop.lettertypen;
    editor->Model.kleuren = kop.kleuren;
    if (kop_->document()->isModified())
        editor->document()->setModified(true);
    actief_->setFocus();
}

void TRTFView::VerborgenTekens()
{
    if (!actief_)
        return;
    ShowHidden = !ShowHidden;
    verborgenActie_->setChecked(ShowHidden);
    verborgenMenu_->setChecked(ShowHidden);
    // Only the active document and the header editor change at once; the others get the setting
    // when KiesTab shows them.
    for (QTextEdit* e : {actief_, kop_}) {
        QTextOption o = e->document()->defaultTextOption();
        o.setFlags(ShowHidden ? QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators
                              : QTextOption::Flags());
        e->document()->setDefaultTextOption(o);
    }
}

void TRTFView::Lettertype()
{
    QTextEdit* e = GetActiveEditor();
    if (!e || e->isReadOnly())
        return;
    QFontDialog dlg(e->currentFont(), this);
    dlg.setOption(QFontDialog::DontUseNativeDialog);
    if (ToonModaal(dlg) == QDialog::Accepted)
        e->setCurrentFont(dlg.selectedFont());
}

void TRTFView::Zoeken()
{
    if (QTextEdit* e = GetActiveEditor()) {
        TZoekDlg dlg(this, *e, false);
        ToonModaal(dlg);
    }
}

void TRTFView::Vervangen()
{
    if (QTextEdit* e = GetActiveEditor()) {
        TZoekDlg dlg(this, *e, true);
        ToonModaal(dlg);
    }
}

void TRTFView::BestandInvoegen()
{
    std::string bestand;
    // The read-only test comes before the chooser, so no file is asked for that could not be
    // inserted. If the file cannot be loaded or read as RTF, the text and LastFolder stay as they
    // were.
    if (!actief_ || actief_->isReadOnly() || !KiesInvoegBestand || !KiesInvoegBestand(bestand))
        return;
    TRTFDocInfo tijdelijk;
    if (!tijdelijk.LaadBestand(bestand))
        return;
    rtf::RtfDocument model;
    std::string fout;
    if (!rtf::LeesRtf(tijdelijk.Regels, model, fout))
        return;
    QTextDocument inhoud;
    rtf::VulTekstDocument(model, inhoud);
    // Inserted straight at the cursor: the user's clipboard is left as it was.
    actief_->textCursor().insertFragment(QTextDocumentFragment(&inhoud));
    LastFolder = MapVan(bestand);
}

// Closes the current document: first the question about changes, then the end of header editing
// while its editor still exists, then tab, list entry and editor. After VerwijderDocument the
// pointer d is not used any more.
void TRTFView::SluitDocument()
{
    TRTFDocInfo* d = HuidigDocument();
    if (!d)
        return;
    const int tab = tabs_->currentIndex();
    if (actief_ && actief_->document()->isModified() &&
        MessageDialog(VanQString(tabs_->tabText(tab)) + " is gewijzigd. Eerst opslaan?", mtConfirmation, mbJaNee, 0) == mrYes)
        Opslaan(false);
    if (EditingHeader)
        KoptekstenBewerken(false);
    QTextEdit* editor = dynamic_cast<QTextEdit*>(d->Editor);
    // The document lets go of its editor before the list removes it, so the editor belongs to this
    // method alone and is deleted once, below.
    d->Editor = nullptr;
    tabs_->removeTab(tab);
    tabDocumenten_.erase(tabDocumenten_.begin() + tab);
    lijst_.VerwijderDocument(d);
    if (editor) {
        stapel_->removeWidget(editor);
        if (editor == actief_)
            actief_ = nullptr;
        delete editor;
    }
    // The window keeps at least one document. Otherwise the tab that moves into the place is
    // shown, or the new last one: closing tab 2 of 0 to 2 shows tab 1.
    if (tabDocumenten_.empty())
        Nieuw();
    else
        KiesTab(std::min(tab, static_cast<int>(tabDocumenten_.size()) - 1));
}

// Asks for each changed document that has a tab whether to save it. KiesTab comes first because
// Opslaan works on the current document. "Yes to all" is offered from two documents on and skips
// this question for the rest. Cancel keeps the window open; documents saved before it stay saved.
void TRTFView::closeEvent(QCloseEvent* e)
{
    bool jaVoorAlles = false;
    const bool meerdere = lijst_.Aantal() >= 2;
    for (const auto& d : lijst_.Documenten()) {
        auto* editor = dynamic_cast<QTextEdit*>(d->Editor);
        const int tab = DocumentIndex(d.get());
        if (!editor || tab < 0 || !editor->document()->isModified())
            continue;
        KiesTab(tab);
        if (!jaVoorAlles) {
            const int antwoord = MessageDialog(VanQString(tabs_->tabText(tab)) + " is gewijzigd. Eerst opslaan?",
                                               mtConfirmation, mbJaNeeAnnuleren | (meerdere ? Knop(mbYesToAll) : 0), 0);
            if (antwoord == mrCancel) {
                e->ignore();
                return;
            }
            if (antwoord == mrNo)
                continue;
            jaVoorAlles = antwoord == mrYesToAll;
        }
        Opslaan(false);
    }
    QDialog::closeEvent(e);
}

// Shows the program's document list in a window that lives only for this call. The documents are
// made read-only before the window is shown, because showEvent then makes their editors and
// GetEditor takes the setting over. An exception from building or showing the window ends in a
// message, not in the caller.
void OpenDocumentEditor()
{
    if (!WinRtf().OpruimenDocumenten())
        return;
    try {
        TRTFView venster(WinRtf(), QApplication::activeWindow());
        for (const auto& d : WinRtf().Documenten())
            d->SetAlleenLezen(true);
        // The window is at most 800 by 500 and no larger than the screen: a screen of 640 by 480
        // gives 640 by 480. Without a screen 800 by 500 is taken.
        const QSize scherm = QApplication::primaryScreen() ? QApplication::primaryScreen()->size() : QSize(800, 500);
        venster.resize(std::min(800, scherm.width()), std::min(500, scherm.height()));
        if (TekstverwerkerToner())
            TekstverwerkerToner()(venster);
        else
            venster.exec();
    } catch (const std::exception& fout) {
        MessageDialog(std::string("Kon Editor niet opstarten wegens:\n\r") + fout.what(), mtError, mbOKAlleen, 0);
    }
}

// Registers the editor as the way to show a generated RTF document. Each call empties the list
// first, so the window shows just that one document. Its lines must be in place before
// OpenDocumentEditor, since the editor is filled from them when the window appears.
void InstalleerTekstverwerker()
{
    ZetRtfDocumentToner([](const std::string& naam, const std::string& bestand, const std::vector<std::string>& regels) {
        WinRtf().WisDocumenten();
        TRTFDocInfo* d = WinRtf().NieuwDocument(naam);
        d->Regels = regels;
        d->Bestand = bestand;
        OpenDocumentEditor();
    });
}

} // namespace halvorin
