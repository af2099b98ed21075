/*
 * Shows a collected line report page by page on the screen, and prints the document in view or
 * saves it as PDF. Showing the form runs Start, which lets VulAfdruk fill the collection of the
 * shared RegelEngine and then draws the first page. The page in view is the engine's SchermPagina,
 * the document in view is DocumentNummer; the paging methods change these first and then call
 * ToonPagina and WerkNavigatieBij. TekenPagina writes a page to whichever output is open, so
 * screen, printer and PDF share it. While the engine's output is open, paging and printing return
 * at once.
 */
#include "reports/ui/screen_preview.h"

#include "foundation/export_places.h"
#include "foundation/later_calls.h"
#include "foundation/private_folder.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/user_interaction.h"
#include "foundation/ui/screen_routines_ui.h"
#include "platform/rtf/ui/program_printer.h"
#include "reports/line_report.h"
#include "reports/ui/line_devices.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace halvorin {

namespace {

// A button of the preview's bottom row that may become as narrow as its caption needs, below the style's usual
// least width: the row, and with it the window, then fits a small screen with its "Sluiten" in view.
class TRijKnop final : public QPushButton {
public:
    using QPushButton::QPushButton;
    // Takes the smaller of the style's least width and what the caption needs: its text, the
    // button margin, a frame on both sides and 8 pixels more. A text of 14, a margin of 6 and a
    // frame of 2 pixels make 14 + 6 + 4 + 8 = 32, well below a style width of, say, 80.
    QSize minimumSizeHint() const override
    {
        const QSize gewoon = QPushButton::minimumSizeHint();
        const int tekst = fontMetrics().size(Qt::TextShowMnemonic, text()).width();
        const int rand = style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this)
                         + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
        return {std::min(gewoon.width(), tekst + rand + 8), gewoon.height()};
    }
};

} // namespace

TfrmSchermPrtStrList::TfrmSchermPrtStrList(QWidget* eigenaar) : THlvDlgForm(eigenaar) {
    setWindowTitle(QStringLiteral("Afdrukvoorbeeld op het scherm"));
    auto* kolom = new QVBoxLayout(this);
    kolom->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setBackgroundRole(QPalette::Dark);
    achtergrond_ = new QWidget;
    afbeelding_ = new QLabel(achtergrond_);
    afbeelding_->move(10, 10);
    scroll_->setWidget(achtergrond_);
    // Wheel turns arrive at the viewport, not at the form, so eventFilter catches them there and
    // passes them to Wiel.
    scroll_->viewport()->installEventFilter(this);
    kolom->addWidget(scroll_, 1);

    auto* onder = new QWidget(this);
    onder->setAutoFillBackground(true);
    auto* rij = new QHBoxLayout(onder);
    auto knop = [&](const char* tekst, const char* hint) {
        auto* b = new TRijKnop(QString::fromUtf8(tekst), onder);
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        b->setToolTip(QString::fromUtf8(hint));
        // Without focus on the buttons the keys stay with the form: a focused button would take
        // Space as a click, where keyPressEvent uses it for the original size.
        b->setFocusPolicy(Qt::NoFocus);
        rij->addWidget(b);
        return b;
    };
    btnPrinten = knop("&Afdrukken", "Afdrukken van het huidig document");
    btnPdf = knop("&Pdf-bestand", "Huidig document als Pdf-bestand opslaan");
    spbVorigFormulier = knop("<<", "Vorig document (Ctrl Pg Up)");
    spbVorigePag = knop("<", "Vorige pagina (Pg Up)");
    spbVolgendePag = knop(">", "Volgende pagina (Pg Dn)");
    spbVolgendFormulier = knop(">>", "Volgend document (Ctrl Pg Dn)");
    auto* nummering = new QWidget(onder);
    auto* raster = new QGridLayout(nummering);
    raster->setContentsMargins(6, 0, 6, 0);
    auto label = [&](const char* tekst, int r, int k) {
        auto* kop = new QLabel(QString::fromUtf8(tekst), nummering);
        if (k == 2) documentKoppen_.push_back(kop);
        raster->addWidget(kop, r, k);
        auto* waarde = new QLabel(nummering);
        raster->addWidget(waarde, r, k + 1);
        return waarde;
    };
    lHuidigNum_ = label("Huidige pagina:", 0, 0);
    lLaatsteNum_ = label("Laatste pagina:", 1, 0);
    lHuidigBil_ = label("Huidig document:", 0, 2);
    lLaatsteBil_ = label("Laatste document:", 1, 2);
    documentDeel_ = nummering;
    rij->addWidget(nummering);
    auto* origineel = knop("Originele grootte", "Originele grootte");
    auto* groter = knop("Vergroten", "Vergroten");
    auto* kleiner = knop("Verkleinen", "Verkleinen");
    rij->addStretch(1);
    // The progress of printing or saving the document, with its Stop: shown while that runs.
    pbVoortgang = new QProgressBar(onder);
    pbVoortgang->setTextVisible(false);
    pbVoortgang->hide();
    rij->addWidget(pbVoortgang, 1);
    btnStop = new QPushButton(QStringLiteral("Stop"), onder);
    btnStop->setFocusPolicy(Qt::NoFocus);
    btnStop->hide();
    rij->addWidget(btnStop);
    auto* sluiten = knop("&Sluiten", "");
    kolom->addWidget(onder);

    connect(btnPrinten, &QPushButton::clicked, this, [this] { Afdrukken(2); });
    connect(btnPdf, &QPushButton::clicked, this, [this] { Afdrukken(5); });
    connect(spbVorigePag, &QPushButton::clicked, this, [this] { VorigePagina(); });
    connect(spbVolgendePag, &QPushButton::clicked, this, [this] { VolgendePagina(); });
    connect(spbVorigFormulier, &QPushButton::clicked, this, [this] { VorigDocument(); });
    connect(spbVolgendFormulier, &QPushButton::clicked, this, [this] { VolgendDocument(); });
    connect(origineel, &QPushButton::clicked, this, [this] { Schalen(0); });
    connect(groter, &QPushButton::clicked, this, [this] { Schalen(1); });
    connect(kleiner, &QPushButton::clicked, this, [this] { Schalen(-1); });
    connect(sluiten, &QPushButton::clicked, this, [this] { close(); });
    connect(btnStop, &QPushButton::clicked, this, [] { StopOutput(); });

    // The callback leaves a margin of 10 pixels on each side of the picture: 600 by 800 gives a
    // background of 620 by 820. The size of the background is what sets the range of the scroll
    // bars.
    ZetSchermDoel(&beeld_, [this](int breedte, int hoogte) {
        achtergrond_->resize(breedte + 20, hoogte + 20);
        afbeelding_->setGeometry(10, 10, breedte, hoogte);
    });
    resize(900, 700);
}

// The screen target points at beeld_ and its callback at this form's widgets, so it is withdrawn
// before they are gone.
TfrmSchermPrtStrList::~TfrmSchermPrtStrList() { ZetSchermDoel(nullptr, {}); }

// Start runs on the first show only. Start sets gestart_ as well, so a caller that has already run
// it gets no second collection when the form appears. When it answers false the form is closed
// through Straks, not from within the show event that is still being handled.
void TfrmSchermPrtStrList::showEvent(QShowEvent* gebeurtenis) {
    THlvDlgForm::showEvent(gebeurtenis);
    if (!gestart_) {
        gestart_ = true;
        if (!Start())
            Straks(this, [this] { close(); });
    }
}

void TfrmSchermPrtStrList::closeEvent(QCloseEvent* gebeurtenis) {
    // The printer object is shared by the program; a landscape preview would otherwise leave its
    // orientation to the next job.
    Printer().ZetOrientatie(QPageLayout::Portrait);
    THlvDlgForm::closeEvent(gebeurtenis);
}

// Collects the report and shows its first page. Pages are numbered from 1 and entry 0 of the
// collection is no page, so LaatstePagina is the size less one: four entries make three pages.
bool TfrmSchermPrtStrList::Start() {
    gestart_ = true;
    auto& e = RegelEngine();
    btnPdf->setVisible(KanPdfPrinten());
    e.OutputSoort = 0;
    e.SchermPagina = 1;
    Gestopt = false;
    VulAfdruk();
    if (Gestopt) {
        // The single blank entry is the state that the size test below takes for an empty report,
        // so nothing of a stopped report stays behind in the shared engine.
        e.SchermRegels.assign(1, "");
        e.SchermPaginas.assign(1, TSchermPagina{});
        return false;
    }
    Printer().ZetOrientatie((Weergave & 8) ? QPageLayout::Landscape : QPageLayout::Portrait);
    DocumentNummer = 1;
    LaatstePagina = std::max(0, static_cast<int>(e.SchermPaginas.size()) - 1);
    if (e.SchermRegels.size() < 2) {
        MessageDialog("Er zijn geen gegevens om te tonen", mtInformation, mbOKAlleen, 0);
        return false;
    }
    ToonPagina(e.SchermPagina);
    EenDocument = true;
    for (int p = 2; p <= LaatstePagina; ++p)
        if (e.SchermPaginas[static_cast<std::size_t>(p)].Tekst != e.SchermPaginas[static_cast<std::size_t>(p - 1)].Tekst)
            EenDocument = false;
    WerkNavigatieBij();
    return true;
}

// Reads the document number from the start of the page's Tekst. A page number outside the
// collection, or a text that std::stoi cannot turn into an int, counts as document 1, so callers
// need no error path.
int TfrmSchermPrtStrList::DocumentVan(int pagina) const {
    const auto& paginas = RegelEngine().SchermPaginas;
    if (pagina < 1 || pagina >= static_cast<int>(paginas.size())) return 1;
    try {
        return std::stoi(paginas[static_cast<std::size_t>(pagina)].Tekst);
    } catch (const std::exception&) {
        return 1;
    }
}

void TfrmSchermPrtStrList::TekenPagina(int pagina) {
    auto& e = RegelEngine();
    const int bewaardeKolommen = e.PaginaKolommen;
    int van, tot;
    bool klein = false;
    const auto& paginas = e.SchermPaginas;
    if (pagina >= 1 && pagina < static_cast<int>(paginas.size()) && paginas[static_cast<std::size_t>(pagina)].Props) {
        const TAfdrukProps& props = *paginas[static_cast<std::size_t>(pagina)].Props;
        van = props.EersteRegel;
        tot = pagina + 1 < static_cast<int>(paginas.size()) && paginas[static_cast<std::size_t>(pagina + 1)].Props
                  ? paginas[static_cast<std::size_t>(pagina + 1)].Props->EersteRegel - 1
                  : static_cast<int>(e.SchermRegels.size()) - 1;
        e.PaginaKolommen = props.PaginaKolommen;
        klein = props.KleinFont || (Weergave & 2);
    } else {
        van = (pagina - 1) * e.RegelsPerPagina;
        tot = pagina * e.RegelsPerPagina - 1;
    }
    // The font and the column count are settings of the engine that outlast this page, so both are
    // put back; the normal font returns only if the small one was not already on.
    const bool wasKlein = e.KleinFont;
    if (klein) KleinLettertype();
    for (int i = std::max(0, van); i <= tot && i < static_cast<int>(e.SchermRegels.size()); ++i)
        SchrijfOutputRegel(e.SchermRegels[static_cast<std::size_t>(i)]);
    if (klein && !wasKlein) NormaalLettertype();
    e.PaginaKolommen = bewaardeKolommen;
}

void TfrmSchermPrtStrList::ToonPagina(int pagina) {
    auto& e = RegelEngine();
    const auto& paginas = e.SchermPaginas;
    if (pagina >= 1 && pagina < static_cast<int>(paginas.size()) && paginas[static_cast<std::size_t>(pagina)].Props)
        e.JobTitel = paginas[static_cast<std::size_t>(pagina)].Props->DocumentNaam;
    e.OutputSoort = 0;
    if (OpenOutputApparaat()) {
        TekenPagina(pagina);
        SluitOutputApparaat();
    }
    afbeelding_->setPixmap(QPixmap::fromImage(beeld_));
}

// Runs after SchermPagina and DocumentNummer have changed, since it only reads them. The last
// page's document number serves as the highest one, which relies on the numbers rising with the
// pages.
void TfrmSchermPrtStrList::WerkNavigatieBij() {
    const int pagina = RegelEngine().SchermPagina;
    const bool bladeren = LaatstePagina >= 2;
    for (auto* b : {spbVorigePag, spbVolgendePag}) b->setVisible(bladeren);
    spbVorigePag->setEnabled(pagina > 1);
    spbVolgendePag->setEnabled(pagina < LaatstePagina);
    for (auto* b : {spbVorigFormulier, spbVolgendFormulier}) b->setVisible(!EenDocument);
    lHuidigBil_->setVisible(!EenDocument);
    for (QLabel* kop : documentKoppen_) kop->setVisible(!EenDocument);
    lLaatsteBil_->setVisible(!EenDocument);
    spbVorigFormulier->setEnabled(DocumentNummer > 1);
    spbVolgendFormulier->setEnabled(DocumentNummer < DocumentVan(LaatstePagina));
    lHuidigNum_->setText(QString::number(pagina));
    lLaatsteNum_->setText(QString::number(LaatstePagina));
    lHuidigBil_->setText(QString::number(DocumentVan(pagina)));
    lLaatsteBil_->setText(QString::number(DocumentVan(LaatstePagina)));
}

// The test on OutputOpen matters while Afdrukken is busy: ToonPagina would change OutputSoort and
// open the output in the middle of the job. DocumentNummer follows the new page, so paging across
// a border changes the document too.
void TfrmSchermPrtStrList::VorigePagina() {
    auto& e = RegelEngine();
    if (e.OutputOpen || e.SchermPagina <= 1) return;
    scroll_->verticalScrollBar()->setValue(0);
    scroll_->horizontalScrollBar()->setValue(0);
    DocumentNummer = DocumentVan(--e.SchermPagina);
    ToonPagina(e.SchermPagina);
    WerkNavigatieBij();
}

void TfrmSchermPrtStrList::VolgendePagina() {
    auto& e = RegelEngine();
    if (e.OutputOpen || e.SchermPagina >= LaatstePagina) return;
    scroll_->verticalScrollBar()->setValue(0);
    scroll_->horizontalScrollBar()->setValue(0);
    DocumentNummer = DocumentVan(++e.SchermPagina);
    ToonPagina(e.SchermPagina);
    WerkNavigatieBij();
}

// Searches from page 1 for the first page of the document before: with pages numbered 1, 1, 2, 2
// it goes from page 3 or 4 to page 1. If no page carries the number, page 1 is shown.
void TfrmSchermPrtStrList::VorigDocument() {
    auto& e = RegelEngine();
    if (e.OutputOpen || DocumentNummer <= 1) return;
    --DocumentNummer;
    int eerste = 1;
    for (int p = 1; p <= LaatstePagina; ++p)
        if (DocumentVan(p) == DocumentNummer) {
            eerste = p;
            break;
        }
    e.SchermPagina = std::max(1, eerste);
    ToonPagina(e.SchermPagina);
    WerkNavigatieBij();
}

void TfrmSchermPrtStrList::VolgendDocument() {
    auto& e = RegelEngine();
    if (e.OutputOpen || DocumentNummer >= DocumentVan(LaatstePagina)) return;
    ++DocumentNummer;
    int eerste = LaatstePagina;
    for (int p = 1; p <= LaatstePagina; ++p)
        if (DocumentVan(p) == DocumentNummer) {
            eerste = p;
            break;
        }
    e.SchermPagina = eerste;
    ToonPagina(e.SchermPagina);
    WerkNavigatieBij();
}

void TfrmSchermPrtStrList::Schalen(int richting) {
    ZetSchermZoom(richting == 0 ? 0 : richting > 0 ? 1.1 : 0.9);
    ToonPagina(RegelEngine().SchermPagina);
}

// Leaves a full path alone. Of another text the part after the last slash or backslash goes on, so
// klant/brief becomes brief; when VeiligeBestandsnaam gives no name, "Afdruk" takes its place.
std::string PdfBestandVoorstel(const std::string& bestand) {
    // A bare name would make the dialog open in the process's working folder (the program's own folder when
    // started from a menu): the proposal lies in the folder where the user keeps his documents.
    if (!bestand.empty() && TekstNaarPad(bestand).is_absolute()) return bestand;
    const std::size_t scheiding = bestand.find_last_of("/\\");
    const std::string deel = scheiding == std::string::npos ? bestand : bestand.substr(scheiding + 1);
    const std::string naam = VeiligeBestandsnaam(deel).value_or("Afdruk");
    return BeginMapOfDocumenten() + naam;
}

bool VraagPdfBestand(QWidget* ouder, std::string& bestand) {
    const QString naam = QFileDialog::getSaveFileName(ouder, QString(), NaarQString(PdfBestandVoorstel(bestand)),
                                                      QStringLiteral("Pdf-bestand (*.pdf)"));
    if (naam.isEmpty()) return false;
    bestand = VanQString(naam);
    return true;
}

bool TfrmSchermPrtStrList::KiesPdfBestand(std::string& bestand) {
    return VraagPdfBestand(this, bestand);
}

// Takes the first unbroken run of pages with DocumentNummer: numbers 1, 1, 2, 2, 3 and document 2
// give pages 3 and 4. The screen page is drawn again afterwards, because the same engine served
// the job.
void TfrmSchermPrtStrList::Afdrukken(int soort) {
    auto& e = RegelEngine();
    if (e.OutputOpen) return;
    std::vector<int> paginas;
    for (int p = 1; p <= LaatstePagina; ++p) {
        if (DocumentVan(p) == DocumentNummer)
            paginas.push_back(p);
        else if (!paginas.empty())
            break;
    }
    if (paginas.empty()) return;
    const auto& eerste = e.SchermPaginas[static_cast<std::size_t>(paginas.front())];
    if (eerste.Props) e.JobTitel = eerste.Props->DocumentNaam;
    if (soort == 5) {
        std::string bestand = e.JobTitel;
        if (!KiesPdfBestand(bestand)) return;
        e.UitvoerBestand = bestand;
    }
    Printer().ZetOrientatie((Weergave & 8) ? QPageLayout::Landscape : QPageLayout::Portrait);
    e.OutputSoort = soort;
    bool gestopt = false;
    if (OpenOutputApparaat()) {
        // The pages go out with their progress on the bar; while they do, only Stop takes a click.
        pbVoortgang->setRange(0, static_cast<int>(paginas.size()));
        pbVoortgang->setValue(0);
        pbVoortgang->show();
        btnStop->show();
        {
            const TStopVanWerk stop(btnStop);
            LaatSchermBij();
            // Afgebroken is looked at before each page, so a stop takes effect between pages, not
            // within one. PaginaEinde comes between two pages and not after the last.
            for (std::size_t i = 0; i < paginas.size() && !e.Afgebroken; ++i) {
                if (i > 0) PaginaEinde();
                TekenPagina(paginas[i]);
                pbVoortgang->setValue(static_cast<int>(i) + 1);
                LaatSchermBij();
            }
            // Kept in a local, because the output is closed and opened again for the screen before
            // the message appears.
            gestopt = e.Afgebroken;
        }
        SluitOutputApparaat();
        pbVoortgang->hide();
        btnStop->hide();
    }
    ToonPagina(e.SchermPagina);
    if (gestopt) MessageDialog("Afdrukken gestopt door gebruiker", mtInformation, mbOKAlleen, 0);
}

// Scrolls, or turns the page at an edge: down at the bottom opens the next page at its top, up at
// the top opens the previous one at its bottom. Comparing SchermPagina before and after leaves the
// bar alone when no page was turned. A wheel notch of 120 moves 3 single steps, the 200 of the
// arrow keys 5. A page that fits the window is at both edges at once, so a notch turns it
// directly.
void TfrmSchermPrtStrList::Wiel(int delta) {
    QScrollBar* balk = scroll_->verticalScrollBar();
    if (delta < 0 && balk->value() >= balk->maximum()) {
        const int voor = RegelEngine().SchermPagina;
        VolgendePagina();
        if (RegelEngine().SchermPagina != voor) balk->setValue(0);
    } else if (delta > 0 && balk->value() <= balk->minimum()) {
        const int voor = RegelEngine().SchermPagina;
        VorigePagina();
        if (RegelEngine().SchermPagina != voor) balk->setValue(balk->maximum());
    } else {
        balk->setValue(balk->value() - delta / 40 * balk->singleStep());
    }
}

bool TfrmSchermPrtStrList::eventFilter(QObject* object, QEvent* gebeurtenis) {
    if (scroll_ != nullptr && object == scroll_->viewport() && gebeurtenis->type() == QEvent::Wheel) {
        Wiel(static_cast<QWheelEvent*>(gebeurtenis)->angleDelta().y());
        return true;
    }
    return THlvDlgForm::eventFilter(object, gebeurtenis);
}

void TfrmSchermPrtStrList::keyPressEvent(QKeyEvent* gebeurtenis) {
    const bool ctrl = gebeurtenis->modifiers() & Qt::ControlModifier;
    const bool shift = gebeurtenis->modifiers() & Qt::ShiftModifier;
    const bool numeriek = gebeurtenis->modifiers() & Qt::KeypadModifier;
    QScrollBar* horizontaal = scroll_->horizontalScrollBar();
    switch (gebeurtenis->key()) {
    case Qt::Key_PageUp: ctrl ? VorigDocument() : VorigePagina(); break;
    case Qt::Key_PageDown: ctrl ? VolgendDocument() : VolgendePagina(); break;
    case Qt::Key_Left: horizontaal->setValue(horizontaal->value() - horizontaal->singleStep()); break;
    case Qt::Key_Right: horizontaal->setValue(horizontaal->value() + horizontaal->singleStep()); break;
    case Qt::Key_Plus: (numeriek || shift) ? Schalen(1) : Schalen(0); break;
    case Qt::Key_Space: Schalen(0); break;
    case Qt::Key_Minus: Schalen(-1); break;
    case Qt::Key_Up: Wiel(200); break;
    case Qt::Key_Down: Wiel(-200); break;
    case Qt::Key_Escape: THlvDlgForm::keyPressEvent(gebeurtenis); break;
    default: break; // other keys are swallowed
    }
}

} // namespace halvorin
