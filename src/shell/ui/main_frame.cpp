/*
 * Builds the frame that fills the main window (header, tree panel, page panel, button bar and info
 * bar) and carries out its menu and tool bar commands. An action is known by its object name: Voer
 * looks the name up in handlers_, and BewaakHandler keeps an action without a handler disabled.
 * Handlers work on the main window, hoofd_, or on the slots of HoofdFrameKoppelingen(), which
 * other modules fill and which may be empty. PlaatsHoofdFrame creates everything; afterwards the
 * main window calls back through the hooks set in KoppelHoofdvenster, such as NaOpstarten, InitZvm
 * and UpdateActies.
 */
#include "shell/ui/main_frame.h"
#include "foundation/service_slots.h"

#include "forms/page_scroller.h"
#include "shell/ui/preferences_dialog.h"
#include "shell/ui/settings_files_dialog.h"

#include "database/connection_messages.h"
#include "forms/action_bars.h"
#include "forms/house_images.h"
#include "forms/house_small_controls.h"
#include "forms/info_bar.h"
#include "forms/main_window.h"
#include "forms/main_window_links.h"
#include "forms/page_forms.h"
#include "forms/page_header.h"
#include "forms/scheme_colours.h"
#include "forms/text_contrast.h"
#include "forms/wait_cursor.h"
#include "foundation/error_routine.h"
#include "foundation/layered_settings.h"
#include "foundation/processes.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "platform/folders/special_folders.h"
#include "shell/ui/about_form.h"
#include "shell/ui/main_frame_links.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QToolBar>
#include <QPointer>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <filesystem>
#include <sstream>

namespace halvorin {

namespace {

const std::string kCrLf = "\r\n";

// The option of the storage-areas dialog that lets this program start the filing module.
const char* const kOpstartOptie = "Zendmodule kan worden gestart vanuit het huidige programma";

// The caller places the panel; the parent owns it. The automatic fill is needed because
// ZetAchtergrond only changes the palette: without it Qt would not paint a child widget's Window
// colour.
QWidget* Paneel(QWidget* ouder, const char* naam)
{
    auto* p = new QWidget(ouder);
    p->setObjectName(QString::fromLatin1(naam));
    p->setAutoFillBackground(true);
    return p;
}

// The button takes no focus, so a click on it leaves the keyboard focus in the field where the
// user was typing. The object name matters too: ZetActieStaten finds buttons by it.
QToolButton* Knop(QWidget* ouder, const char* naam)
{
    auto* k = new QToolButton(ouder);
    k->setObjectName(QString::fromLatin1(naam));
    k->setAutoRaise(true);
    k->setFocusPolicy(Qt::NoFocus);
    return k;
}

// Works on a copy of the widget's present palette, so the text colours and other roles set earlier
// stay as they are.
void ZetAchtergrond(QWidget* w, const QColor& kleur)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, kleur);
    w->setPalette(p);
}

// Splits on dots and reads the leading digits of each part; the first other character ends that
// part only. "12.7b" gives {12, 7}, "12.x.3" gives {12, 0, 3}, and an empty text gives no parts at
// all.
std::vector<long long> VersieDelen(const std::string& versie)
{
    std::vector<long long> delen;
    std::stringstream s(versie);
    std::string deel;
    while (std::getline(s, deel, '.')) {
        long long getal = 0;
        for (char c : deel) {
            if (c < '0' || c > '9')
                break;
            getal = getal * 10 + (c - '0');
            // Ends the part once it passes a thousand million, so a long run of digits cannot
            // overflow the number. The value kept is then cut off, but still larger than that of
            // any part of up to nine digits.
            if (getal > 1000000000)
                break;
        }
        delen.push_back(getal);
    }
    return delen;
}

// Stops a running timer for the scope and starts it again at its end, also when the scope is left by an
// exception.
class TimerPauze {
public:
    // Remembers whether the timer was running before stopping it. A timer that already stood still
    // is therefore not started at the end of the scope, as happens when the alert list is opened
    // while the alert is not in use.
    explicit TimerPauze(QTimer* timer) : timer_(timer), liep_(timer->isActive()) { timer_->stop(); }
    ~TimerPauze()
    {
        if (liep_)
            timer_->start();
    }
    TimerPauze(const TimerPauze&) = delete;
    TimerPauze& operator=(const TimerPauze&) = delete;

private:
    QTimer* timer_;
    bool liep_;
};

} // namespace

// One list for the whole process, created at the first call. Voer adds a name for each failed
// call, so the same action can be in it more than once.
std::vector<std::string>& OngebondenActies()
{
    static std::vector<std::string> namen;
    return namen;
}

HLV_INGANG(THoofdFrameKoppelingen, HoofdFrameKoppelingen);

bool OntwikkelBouw()
{
#ifdef HALVORIN_ONTWIKKELBOUW
    return true;
#else
    return false;
#endif
}

// Compares number by number, not as text: "12.10" is not older than "12.7", because 10 is more
// than 7. An empty version counts as 0 and is thus older than "12.7".
bool VersieOuderDan(const std::string& versie, const std::string& grens)
{
    std::vector<long long> a = VersieDelen(versie);
    std::vector<long long> b = VersieDelen(grens);
    const std::size_t n = std::max(a.size(), b.size());
    // The shorter version is filled up with zeros, so "12" and "12.0" are equal and neither is
    // older. Without this the vector comparison would call the shorter one older.
    a.resize(n, 0);
    b.resize(n, 0);
    return a < b;
}

// The order matters: the panels and actions must exist before buttons are tied to actions, and the
// handlers must be registered before the guard loop, which would otherwise disable every action
// that is enabled. hoofd_ stays null when the parent is not a THlvHoofdForm; the frame then works
// without a main window, which is why its methods test the pointer.
THlvHoofdFrame::THlvHoofdFrame(QWidget* ouder) : QWidget(ouder), colorMap_(std::make_unique<THlvColorMap>())
{
    setObjectName(QStringLiteral("HlvHoofdFrame1"));
    setFocusPolicy(Qt::StrongFocus);
    hoofd_ = dynamic_cast<THlvHoofdForm*>(ouder);
    MaakPanelen();
    MaakActies();
    ZetStandaardHandlers();
    for (QAction* actie : acties_) {
        BewaakHandler(actie);
        // Any later change to an action passes the guard again, so code that enables an action
        // without a handler sees it disabled at once. Disabling it emits the signal a second time,
        // but BewaakHandler then returns at its first test, so this does not loop.
        connect(actie, &QAction::changed, this, [this, actie] { BewaakHandler(actie); });
    }
    EkaTimer = new QTimer(this);
    EkaTimer->setInterval(1000);
    connect(EkaTimer, &QTimer::timeout, this, [this] { EkaTimerTimer(); });
    // With a default action the button takes over the action's icon, hint, visibility and enabled
    // state. ZetPaginaWaarschuwing and UpdateActies therefore only need to change the action.
    sbWarningLocaal->setDefaultAction(Actie("axWarningLocaal"));
    sbNotitie->setDefaultAction(Actie("axNotitieBewerken"));
    // The warning's hint stays while the mouse is over its button; the hints go 2500 ms after leaving.
    sbWarningLocaal->setToolTipDuration(10000);
    sbNotitie->setToolTipDuration(2500);
    sbNotitie->installEventFilter(this);
    sbVorige->setDefaultAction(Actie("axVorige"));
    sbVolgende->setDefaultAction(Actie("axVolgende"));
    sbVorige->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    sbVolgende->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(sbNieuweEKAs, &QToolButton::clicked, this, [this] { EKAalertExecute(); });
    connect(sbEKAtermijn, &QToolButton::clicked, this, [this] { EKAalertExecute(); });
    if (hoofd_)
        KoppelHoofdvenster();
    Geladen();
}

THlvHoofdFrame::~THlvHoofdFrame()
{
    // The main window's hooks check the frame's pointer; the main window itself may already be gone here.
    weg_ = true;
}

void THlvHoofdFrame::PasThemaToe(const TThema& thema)
{
    if (HlvHeader1)
        HlvHeader1->PasThemaToe(thema);
    if (pTreeList)
        ZetKleurEnFont(pTreeList, thema);
}

// Creates the widgets only; colours follow in ZetKleuren, and the buttons that are in no layout
// are placed by resizeEvent and PlaatsPaginaKnoppen. Every widget gets a parent here, so Qt
// deletes them with the frame.
void THlvHoofdFrame::MaakPanelen()
{
    auto* indeling = new QVBoxLayout(this);
    indeling->setContentsMargins(0, 0, 0, 0);
    indeling->setSpacing(0);

    pBovenaan = Paneel(this, "pBovenaan");
    // Of these 60 pixels the edge below takes 3, which leaves 57 for the header, the only part
    // with a stretch factor.
    pBovenaan->setFixedHeight(60);
    auto* boven = new QVBoxLayout(pBovenaan);
    boven->setContentsMargins(0, 0, 0, 0);
    boven->setSpacing(0);
    HlvHeader1 = new THlvHeader(pBovenaan);
    HlvHeader1->setObjectName(QStringLiteral("HlvHeader1"));
    HlvHeader1->setProperty("hoofdvensterRol", QStringLiteral("header"));
    boven->addWidget(HlvHeader1, 1);
    pRandjeOnderToolBar = Paneel(pBovenaan, "pRandjeOnderToolBar");
    pRandjeOnderToolBar->setFixedHeight(3);
    boven->addWidget(pRandjeOnderToolBar);
    indeling->addWidget(pBovenaan);

    pBasisPanel = Paneel(this, "pBasisPanel");
    auto* basis = new QHBoxLayout(pBasisPanel);
    basis->setContentsMargins(0, 0, 0, 0);
    basis->setSpacing(0);
    pWitRandjeLinks = Paneel(pBasisPanel, "pWitRandjeLinks");
    pWitRandjeLinks->setFixedWidth(9);
    basis->addWidget(pWitRandjeLinks);
    cxSplitter1 = new QSplitter(Qt::Horizontal, pBasisPanel);
    cxSplitter1->setObjectName(QStringLiteral("cxSplitter1"));
    cxSplitter1->setChildrenCollapsible(false);
    pTreeList = Paneel(cxSplitter1, "pTreeList");
    pTreeList->setMinimumWidth(40);
    auto* boom = new QVBoxLayout(pTreeList);
    boom->setContentsMargins(0, 0, 0, 0);
    auto* pagina = Paneel(cxSplitter1, "pPagina");
    auto* paginaIndeling = new QVBoxLayout(pagina);
    paginaIndeling->setContentsMargins(0, 0, 0, 0);
    paginaIndeling->setSpacing(0);
    pWitRandjeBoven = Paneel(pagina, "pWitRandjeBoven");
    pWitRandjeBoven->setFixedHeight(9);
    paginaIndeling->addWidget(pWitRandjeBoven);
    pFormulier = Paneel(pagina, "pFormulier");
    paginaIndeling->addWidget(pFormulier, 1);
    pWitRandjeBeneden = Paneel(pagina, "pWitRandjeBeneden");
    pWitRandjeBeneden->setFixedHeight(9);
    paginaIndeling->addWidget(pWitRandjeBeneden);
    // The order of these two calls fixes the indexes used elsewhere: the tree is pane 0 and the
    // page pane 1. The stretch factors, the sizes set in resizeEvent and handle(1) in
    // ZetResizeStatus all count on it.
    cxSplitter1->addWidget(pTreeList);
    cxSplitter1->addWidget(pagina);
    cxSplitter1->setStretchFactor(0, 0);
    cxSplitter1->setStretchFactor(1, 1);
    cxSplitter1->setSizes({220, 800});
    basis->addWidget(cxSplitter1, 1);
    indeling->addWidget(pBasisPanel, 1);

    // The filter on the page panel lets eventFilter see its size changes, so that the two buttons
    // on it can keep their place at the right edge.
    pFormulier->installEventFilter(this);
    sbWarningLocaal = Knop(pFormulier, "sbWarningLocaal");
    sbNotitie = Knop(pFormulier, "sbNotitie");
    // The buttons stand at the top right of the page that shows them and take no room of it.
    for (QWidget* knop : {static_cast<QWidget*>(sbWarningLocaal), static_cast<QWidget*>(sbNotitie)}) {
        knop->setProperty(kVolgtPagina, true);
        knop->installEventFilter(this);
    }

    pKnoppenbalk = new THlvPanel(this);
    pKnoppenbalk->setObjectName(QStringLiteral("pKnoppenbalk"));
    pKnoppenbalk->setFixedHeight(24);
    pKnoppenbalk->SetGradient(true);
    LInfoTekst = new QLabel(pKnoppenbalk);
    LInfoTekst->setObjectName(QStringLiteral("LInfoTekst"));
    LInfoTekst->move(8, 4);
    sbNieuweEKAs = Knop(pKnoppenbalk, "sbNieuweEKAs");
    sbNieuweEKAs->setToolTip(QStringLiteral("Er staan nieuwe EKA's klaar"));
    sbNieuweEKAs->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    sbEKAtermijn = Knop(pKnoppenbalk, "sbEKAtermijn");
    sbEKAtermijn->setToolTip(QStringLiteral("Er zijn EKA's waarvan de termijn dreigt te verlopen"));
    sbEKAtermijn->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
    sbVorige = Knop(pKnoppenbalk, "sbVorige");
    sbVolgende = Knop(pKnoppenbalk, "sbVolgende");
    indeling->addWidget(pKnoppenbalk);

    InfoBar = new TInfoBar(this);
    InfoBar->setObjectName(QStringLiteral("InfoBar"));
    InfoBar->setProperty("hoofdvensterRol", QStringLiteral("infobar"));
    InfoBar->SetAantal(4);
    InfoBar->setMinimumHeight(20);
    indeling->addWidget(InfoBar);

    // When the user drags the splitter the page forms must be arranged anew. While a resize is in
    // progress this is skipped, since ZetResizeStatus arranges them once at its end.
    connect(cxSplitter1, &QSplitter::splitterMoved, this, [this] {
        if (hoofd_ && !resizeBezig_)
            hoofd_->SchikSubForms();
    });
}

// Stores callbacks in the main window, which can outlive the frame. Each one therefore holds a
// QPointer, which becomes null when the frame is destroyed, and does nothing from then on;
// capturing this would leave a dangling pointer.
void THlvHoofdFrame::KoppelHoofdvenster()
{
    THlvHoofdForm* h = hoofd_;
    const QPointer<THlvHoofdFrame> f(this);
    h->OnKleurSchemaExtra = [f] {
        if (f)
            f->ZetKleuren();
    };
    h->OnRecenteBestanden = [f](const std::vector<std::string>& lijst) {
        if (f)
            f->VulReopenLijst(lijst);
    };
    h->OnUpdateActies = [f] {
        if (f)
            f->UpdateActies();
    };
    h->OnNaOpstarten = [f] {
        if (f)
            f->NaOpstarten();
    };
    h->OnAlleenLezen = [f](bool alleenLezen) {
        if (f)
            f->ZetAlleenLezen(alleenLezen);
    };
    h->OnIndicator = [f](int niveau, const std::string& tekst) {
        if (f)
            f->ZetPaginaWaarschuwing(niveau, tekst);
    };
    h->OnInitZvm = [f] {
        if (f)
            f->InitZvm();
    };
    // The main window gets the buttons themselves as well, but the frame keeps using its own
    // pointers to them, also after they have moved to another parent.
    h->NotitieControl = sbNotitie;
    h->Indicator = sbWarningLocaal;
}

// Sets the state before start-up is finished: alert, recent files and local help are hidden until
// VulReopenLijst or NaOpstarten shows them. It runs at the end of the constructor, because it
// needs the actions, the timer and the panels.
void THlvHoofdFrame::Geladen()
{
    LInfoTekst->clear();
    Actie("axDatabaseInfo")->setVisible(true);
    Actie("axGebruiker")->setVisible(true);
    const THoofdFrameKoppelingen& koppelingen = HoofdFrameKoppelingen();
    // Managing offices is shown only when there is both a routine for it and a right that says
    // yes. A missing slot counts as no, and the right is asked only here, when the frame is built.
    Actie("axKantorenBeheren")
        ->setVisible(koppelingen.KantorenBeheren && koppelingen.MagKantorenBeheren && koppelingen.MagKantorenBeheren());
    Actie("axInstellingenPlanning")->setVisible(true);
    Actie("axOpslaanAls")->setVisible(false);
    Actie("axLokaleHelpMap")->setVisible(false);
    EkaTimer->stop();
    Actie("axEKAalert")->setVisible(false);
    Actie("axEkaAlertInst")->setVisible(false);
    sbNieuweEKAs->hide();
    sbEKAtermijn->hide();
    for (int n = 1; n <= 9; ++n)
        Actie("axReopen" + std::to_string(n))->setVisible(false);
    ZetSiteActies();
    ZetKleuren();
}

// Called twice: from Geladen, and again from NaOpstarten when the settings can be read. Visibility
// is worked out anew from the caption each time, so an item hidden at the first call can still
// appear at the second.
void THlvHoofdFrame::ZetSiteActies()
{
    const TFrameOnline& online = HoofdFrameKoppelingen().Online;
    const std::string site = online.ProductWebsite ? online.ProductWebsite() : std::string();
    Actie("axWWWhalvorinFiscaal")->setText(NaarQString(site));
    Actie("axWWWProfessional")->setText(NaarQString(online.ProfessionalNaam ? online.ProfessionalNaam() : ""));
    // Without a configured site or product there is nothing to open (and no caption to show).
    for (const char* naam : {"axWWWhalvorinFiscaal", "axWWWProfessional"})
        Actie(naam)->setVisible(!Actie(naam)->text().isEmpty());
}

// Runs the handler registered under the name. Exceptions derived from std::exception stop here, so
// that a failing command ends in a message and does not travel on into Qt's event handling.
void THlvHoofdFrame::Voer(const std::string& naam)
{
    const auto it = handlers_.find(naam);
    if (it == handlers_.end() || !it->second) {
        // An action without a handler is disabled (BewaakHandler), so this is a fault of the program: it is
        // recorded and logged for the tests and the support desk, and stops a developer's build.
        OngebondenActies().push_back(naam);
        FoutMelding("Actie zonder handler: " + naam, true);
        Q_ASSERT_X(false, "THlvHoofdFrame::Voer", naam.c_str());
        return;
    }
    try {
        it->second();
    } catch (const std::exception& e) {
        // The log keeps which action failed; the user reads the action by its caption, what happened and what
        // to do, with the engine's text as the last line.
        FoutMelding("Fout in " + naam + ": " + e.what(), true);
        // Makes the caption fit for a sentence by removing the shortcut mark and the closing dots:
        // "&Openen..." becomes "Openen", and the message speaks of De opdracht "Openen". Without a
        // caption it is just "De opdracht".
        QString kop = Actie(naam) ? Actie(naam)->text() : QString();
        kop.remove(QLatin1Char('&'));
        kop = kop.trimmed();
        if (kop.endsWith(QLatin1String("...")))
            kop.chop(3);
        const std::string handeling =
            kop.isEmpty() ? "De opdracht" : "De opdracht \"" + VanQString(kop) + "\"";
        MessageDialog(DatabaseFoutTekst(handeling, e.what()), mtError, mbOKAlleen, 0);
    }
}

// Replaces the handler, or takes it away when an empty function is passed; the guard at the end
// then disables the action. The handler is stored even if no action of that name exists.
void THlvHoofdFrame::ZetHandler(const std::string& naam, std::function<void()> handler)
{
    handlers_[naam] = std::move(handler);
    QAction* actie = Actie(naam);
    if (!actie)
        return;
    // Only an action that BewaakHandler itself switched off is switched on again. One that was
    // disabled for another reason, such as a missing right, stays disabled when it gets a handler.
    if (HeeftHandler(naam) && uitZonderHandler_.erase(naam) > 0)
        actie->setEnabled(true);
    BewaakHandler(actie);
}

// An empty lambda counts as a handler, unlike an empty std::function. The action thus stays
// enabled and choosing it does nothing, which suits an action whose check mark is all that
// matters.
void THlvHoofdFrame::ZetLegeHandler(const std::string& naam)
{
    ZetHandler(naam, [] {});
}

// Gives a copy, so a caller can keep the old handler and call it from a new one. For an unknown
// name the result is empty and must be tested before use: calling an empty std::function throws.
std::function<void()> THlvHoofdFrame::Handler(const std::string& naam) const
{
    const auto it = handlers_.find(naam);
    return it == handlers_.end() ? std::function<void()>() : it->second;
}

bool THlvHoofdFrame::HeeftHandler(const std::string& naam) const
{
    const auto it = handlers_.find(naam);
    return it != handlers_.end() && static_cast<bool>(it->second);
}

// Acts on enabled actions only. An action that was already disabled is not noted in
// uitZonderHandler_, so that ZetHandler will not enable it later by mistake.
void THlvHoofdFrame::BewaakHandler(QAction* actie)
{
    if (!actie->isEnabled())
        return;
    const std::string naam = actie->objectName().toStdString();
    if (HeeftHandler(naam))
        return;
    // The name is noted before the action is disabled, because setEnabled emits the changed signal
    // straight away and whatever listens to it should find the note in place.
    uitZonderHandler_.insert(naam);
    actie->setEnabled(false);
}

// Each name is tried as an action first and then as a tool button inside the frame; a name that is
// neither is skipped without a message. An action without a handler keeps its state, since the
// guard would undo an enable anyway.
void THlvHoofdFrame::ZetActieStaten(const std::map<std::string, bool>& staten)
{
    for (const auto& [naam, aan] : staten) {
        if (QAction* actie = Actie(naam)) {
            if (HeeftHandler(naam))
                actie->setEnabled(aan);
        } else if (auto* knop = findChild<QToolButton*>(QString::fromStdString(naam))) {
            knop->setEnabled(aan);
        }
    }
}

// Fills handlers_ directly instead of through ZetHandler, because the constructor runs the guard
// over all actions right after this. The slots are read when a command is run, not here, so a
// module may fill its slot later; an empty slot makes most of these commands do nothing.
void THlvHoofdFrame::ZetStandaardHandlers()
{
    const auto h = [this](const char* naam, std::function<void(THlvHoofdForm&)> doe) {
        // Wraps a command that needs the main window. The pointer is tested at each call, so
        // without a main window the action still has a handler but has no effect.
        handlers_[naam] = [this, doe] {
            if (hoofd_)
                doe(*hoofd_);
        };
    };
    h("axNieuw", [](THlvHoofdForm& f) { f.NieuwDocument(); });
    h("axOpenen", [](THlvHoofdForm& f) { f.OpenenDialoog(); });
    h("axOpslaan", [](THlvHoofdForm& f) { f.Opslaan(); });
    h("axOpslaanAls", [](THlvHoofdForm& f) { f.OpslaanAls(); });
    h("axConverteren", [](THlvHoofdForm& f) { f.StartConversie(); });
    h("axBestandsbeheer", [this](THlvHoofdForm& f) { f.Bestandsbeheer(Actie("axBestandsbeheer")); });
    h("axPrinterinstellingen", [](THlvHoofdForm& f) { f.PrinterInstellen(); });
    h("axAfdrukinstellingen", [](THlvHoofdForm& f) {
        if (const auto& opmaak = HoofdFrameKoppelingen().Afdrukopmaak)
            opmaak(f);
    });
    h("axSchermafdruk", [](THlvHoofdForm& f) {
        TWachtCursor wacht;
        f.Schermafdruk();
    });
    h("axAfsluiten", [](THlvHoofdForm& f) { f.close(); });
    h("axOngedaanMaken", [](THlvHoofdForm& f) { f.OngedaanMaken(); });
    h("axKnippen", [](THlvHoofdForm& f) { f.Knippen(); });
    h("axKopieren", [](THlvHoofdForm& f) { f.Kopieren(); });
    h("axPlakken", [](THlvHoofdForm& f) { f.Plakken(); });
    h("axTerug", [](THlvHoofdForm& f) { f.TocTerug(); });
    h("axVerder", [](THlvHoofdForm& f) { f.TocVooruit(); });
    h("axVorige", [](THlvHoofdForm& f) {
        if (f.DocumentOpen() && f.HuidigeSubForm())
            f.HuidigeSubForm()->VorigePagina();
    });
    h("axVolgende", [](THlvHoofdForm& f) {
        if (f.DocumentOpen() && f.HuidigeSubForm())
            f.HuidigeSubForm()->VolgendePagina();
    });
    handlers_["axAktiveerTree"] = [this] {
        if (BoomFocus)
            BoomFocus();
    };
    h("axZoeken", [](THlvHoofdForm& f) {
        if (HoofdFrameKoppelingen().Zoeken)
            HoofdFrameKoppelingen().Zoeken(f);
    });
    h("axRekenmachine", [](THlvHoofdForm& f) { f.Rekenmachine(); });
    handlers_["axWaarschuwingen"] = [this] { WaarschuwingenExecute(); };
    handlers_["axWarningLocaal"] = [this] { WaarschuwingenExecute(); };
    h("axNotitie", [](THlvHoofdForm& f) { f.NotitieBewerken(); });
    h("axNotitieBewerken", [](THlvHoofdForm& f) { f.NotitieBewerken(); });
    h("axHelp", [](THlvHoofdForm& f) { f.Help(); });
    h("axHelpOnderwerpen", [](THlvHoofdForm& f) {
        if (HoofdFrameKoppelingen().HelpOnderwerpen)
            HoofdFrameKoppelingen().HelpOnderwerpen(f);
    });
    handlers_["axAlmanak"] = [this] { AlmanakExecute(); };
    for (int n = 1; n <= 9; ++n) {
        const std::string naam = "axReopen" + std::to_string(n);
        // The name is captured by value, as each of the nine handlers needs its own; the action is
        // looked up again when the handler runs.
        handlers_[naam] = [this, naam] { ReopenExecute(Actie(naam)); };
    }
    handlers_["axKantoorgegevens"] = [this] { KantoorgegevensExecute(); };
    handlers_["axOpslagZVM"] = [this] { OpslagZVMExecute(); };
    handlers_["axStartZVM"] = [this] { StartZVMExecute(); };
    // Here an empty slot does not mean that nothing happens: the built-in preferences dialog is
    // shown instead.
    h("axVoorkeuren", [](THlvHoofdForm& f) {
        if (HoofdFrameKoppelingen().Voorkeuren)
            HoofdFrameKoppelingen().Voorkeuren(f);
        else
            ToonVoorkeuren(f);
    });
    h("axInstellingenbestanden", [](THlvHoofdForm& f) { ToonInstellingenbestanden(f); });
    handlers_["axWWWhalvorinFiscaal"] = [this] { WebsiteExecute(); };
    handlers_["axOnlineUpdateCheck"] = [this] {
        if (HoofdFrameKoppelingen().Online.OnlineUpdateCheck)
            HoofdFrameKoppelingen().Online.OnlineUpdateCheck(window());
    };
    handlers_["axEmailAlertService"] = [this] {
        if (HoofdFrameKoppelingen().Online.EmailAlertService)
            HoofdFrameKoppelingen().Online.EmailAlertService(window());
    };
    handlers_["axWWWProfessional"] = [] {
        if (HoofdFrameKoppelingen().Online.OpenProfessional)
            HoofdFrameKoppelingen().Online.OpenProfessional();
    };
    h("axProductservice", [](THlvHoofdForm& f) {
        // The mode must be set before the call, which gets the same arguments for product service
        // (1) and for news (0); the mode is the only difference between the two commands.
        f.RSSModus = 1;
        f.ShowRSSProductService(true, false);
    });
    h("axNieuws", [](THlvHoofdForm& f) {
        f.RSSModus = 0;
        f.ShowRSSProductService(true, false);
    });
    h("axEmailHelpDesk", [](THlvHoofdForm& f) { f.MailHelpDesk(); });
    handlers_["axLeesMij"] = [this] { LeesMijExecute(); };
    h("axDatabaseInfo", [](THlvHoofdForm& f) {
        if (HoofdFrameKoppelingen().DatabaseInfo)
            HoofdFrameKoppelingen().DatabaseInfo(f);
    });
    handlers_["axInfo"] = [this] { ToonAboutBox(window()); };
    h("axGebruiker", [](THlvHoofdForm& f) { f.xq_GebruikerGegevens(); });
    h("axKantorenBeheren", [](THlvHoofdForm& f) {
        if (HoofdFrameKoppelingen().KantorenBeheren)
            HoofdFrameKoppelingen().KantorenBeheren(f);
    });
    // The field being edited must first accept being left. If it refuses, the calculator does not
    // open and the user stays in the field.
    h("axSpaarCalculator", [](THlvHoofdForm& f) {
        if (f.HuidigeSubForm() && !f.HuidigeSubForm()->VerlaatControlOk())
            return;
        if (HoofdFrameKoppelingen().Spaarcalculator)
            HoofdFrameKoppelingen().Spaarcalculator(f);
    });
    handlers_["axLokaleHelpMap"] = [this] { LokaleHelpMapExecute(); };
    handlers_["axEKAalert"] = [this] { EKAalertExecute(); };
    handlers_["axEkaAlertInst"] = [this] { EkaAlertInstExecute(); };
    h("axShowErrorLog", [](THlvHoofdForm& f) { f.ShowErrorLog(); });
    h("axInstellingenPlanning", [](THlvHoofdForm& f) {
        if (HoofdFrameKoppelingen().InstellingenPlanning)
            HoofdFrameKoppelingen().InstellingenPlanning(f);
    });
    h("axRefresh", [](THlvHoofdForm& f) { f.VernieuwZoekopdracht(); });
#ifdef HALVORIN_ONTWIKKELBOUW
    // The check mark is the whole effect: the send flow reads it.
    handlers_["kqBapiWithoutCheck"] = [] {};
#endif
}

// ---- Handlers.

void THlvHoofdFrame::WaarschuwingenExecute()
{
    if (!hoofd_)
        return;
    // First the current page must let go of the field being edited, so that the calculation below
    // works with accepted input. Then the order is fixed: calculate, renew the warnings, show them
    // through the filing module's slot, and ask for an update of the page.
    if (THlvSubForm* sub = hoofd_->HuidigeSubForm(); sub && !sub->VerlaatControlOk())
        return;
    hoofd_->Calchoofdform();
    hoofd_->VernieuwWaarschuwingen();
    if (HoofdFrameKoppelingen().Zendmodule.Waarschuwingen)
        HoofdFrameKoppelingen().Zendmodule.Waarschuwingen(hoofd_);
    hoofd_->UpdateVerzoek();
}

// Catches its own exceptions so that the user reads that the office data failed; Voer then sees a
// normal return and adds no second message. KantoorCaption, if set, may replace the standard
// heading.
void THlvHoofdFrame::KantoorgegevensExecute()
{
    if (!hoofd_)
        return;
    try {
        if (THlvSubForm* sub = hoofd_->HuidigeSubForm(); sub && !sub->VerlaatControlOk())
            return;
        std::string kop = "Kantoorgegevens bij huidige aangifte";
        if (KantoorCaption)
            kop = KantoorCaption(kop);
        if (HoofdFrameKoppelingen().Kantoorgegevens)
            HoofdFrameKoppelingen().Kantoorgegevens(*hoofd_, kop);
        hoofd_->UpdateVerzoek();
    } catch (const std::exception& e) {
        FoutMelding(std::string("Fout bij bewerken kantoorgegevens:\r\n") + e.what());
    }
}

// The number comes from the action's object name: "axReopen3" leaves "3", so OpenRecent(3) is
// called. A name without digits makes std::stoi throw, and the user gets the message below.
void THlvHoofdFrame::ReopenExecute(QAction* actie)
{
    if (!hoofd_ || !actie)
        return;
    try {
        std::string cijfers;
        for (QChar c : actie->objectName())
            if (c.isDigit())
                cijfers += static_cast<char>(c.toLatin1());
        hoofd_->OpenRecent(std::stoi(cijfers));
    } catch (const std::exception& e) {
        MessageDialog(std::string("Reopen1Execute: ") + e.what(), mtError, mbOKAlleen, 0);
    }
}

void THlvHoofdFrame::AlmanakExecute()
{
    TAlmanakKoppeling* koppeling = hoofd_ ? hoofd_->Almanak() : nullptr;
    if (!koppeling || koppeling->AantalKoppelingen() == 0) {
        // Without a link file no almanac can be opened: the user is told plainly that none is set up.
        MessageDialog(kGeenAlmanak, mtInformation, mbOKAlleen, 0);
        return;
    }
    koppeling->ToonOnderwerpen();
}

void THlvHoofdFrame::LeesMijExecute()
{
    // The file is shipped beside the program file.
    const std::string pad = PadNaarTekst(ProgramFolder() / "LeesMij.Txt");
    // With an error code the test does not throw: a missing file, a folder or an unreadable path
    // all come out as false and lead to the same message.
    std::error_code fout;
    if (!std::filesystem::is_regular_file(TekstNaarPad(pad), fout)) {
        MessageDialog("LeesMij.Txt niet gevonden:\n\r" + pad, mtError, mbOKAlleen, 0);
        return;
    }
    ToonResultatenBestand(pad, "LeesMij.Txt");
}

void THlvHoofdFrame::WebsiteExecute()
{
    // A filled OpenWebsite slot takes over completely. Only without it is the address opened here;
    // rfind with position 0 tests the start of the text, so an empty address or one without a web
    // prefix opens nothing.
    const auto& online = HoofdFrameKoppelingen().Online;
    if (online.OpenWebsite) {
        online.OpenWebsite();
        return;
    }
    const std::string adres = online.ProductWebsite ? online.ProductWebsite() : std::string();
    // Only web addresses go to the desktop's opener.
    if (adres.rfind("http://", 0) == 0 || adres.rfind("https://", 0) == 0)
        OpenLink(adres);
}

// Copies the help file to a folder the user picks and uses that copy from then on. Cancelling the
// choice leaves everything as it was, because HelpbestandNaam is not touched before that.
void THlvHoofdFrame::LokaleHelpMapExecute()
{
    if (!hoofd_)
        return;
    std::string map;
    if (!hoofd_->KiesHelpMap(map))
        return;
    namespace fs = std::filesystem;
    const std::string bron = HelpbestandNaam;
    HelpbestandNaam.clear();
    std::error_code fout;
    const fs::path doelMap = TekstNaarPad(map);
    fs::create_directories(doelMap, fout);
    const fs::path bronPad = TekstNaarPad(bron);
    const fs::path doel = doelMap / bronPad.filename();
    // Picking the folder where the help file already is would mean copying the file over itself,
    // so that case is skipped. If the target does not exist yet the comparison gives false, not an
    // exception, and the copy goes ahead.
    if (!fs::equivalent(bronPad, doel, fout))
        fs::copy_file(bronPad, doel, fs::copy_options::overwrite_existing, fout);
    HelpbestandNaam = PadNaarTekst(doel);
}

// ---- The assessment alert.

void THlvHoofdFrame::EkaTimerTimer()
{
    // Collects the state of this moment and leaves the decision to tikker_; this method only
    // carries out the answer. An empty slot counts as "no", except ShowEKAbijStart, where it
    // counts as "yes".
    auto& a = HoofdFrameKoppelingen().Alert;
    TEkaTikInvoer in;
    in.FrameWeg = weg_;
    in.NieuweEKAs = a.NieuweEKAs && a.NieuweEKAs();
    in.Termijnbewaking = a.Termijnbewaking && a.Termijnbewaking();
    // A fault of the background query is asked for only while the frame exists and at least one of
    // the two watches is on; otherwise the field keeps its initial value.
    if (!in.FrameWeg && (in.NieuweEKAs || in.Termijnbewaking) && a.GetEKAwarningFout)
        in.Fout = a.GetEKAwarningFout();
    in.EenmaligBijStart = a.EenmaligBijStart && *a.EenmaligBijStart;
    in.ModaalOpen = QApplication::activeModalWidget() != nullptr;
    in.ThreadBezig = a.EKAwarningActief && a.EKAwarningActief();
    in.ShowEKAbijStart = !a.ShowEKAbijStart || a.ShowEKAbijStart();
    in.NieuweKopieen = a.NieuweKopieen && *a.NieuweKopieen;
    in.VerlopendeKopieen = a.VerlopendeKopieen && *a.VerlopendeKopieen;
    const TEkaTikUitvoer uit = tikker_.Tik(in);
    // A fault ends this tick: it is logged, and neither the list nor a new query is started.
    if (!uit.LogFout.empty()) {
        FoutMelding(uit.LogFout, true);
        return;
    }
    if (uit.ToonLijst) {
        // The once-only mark is cleared before the list opens, not after it, so that it is already
        // off for anything that runs while the list is on the screen.
        if (a.EenmaligBijStart)
            *a.EenmaligBijStart = false;
        EKAalertExecute();
    }
    if (uit.StartQuery && a.StartEKAwarning)
        a.StartEKAwarning();
}

void THlvHoofdFrame::EKAalertExecute()
{
    auto& a = HoofdFrameKoppelingen().Alert;
    // No ticks come while the list is open, so the timer cannot open a second one on top of it.
    // Afterwards it starts with a full interval of one second.
    const TimerPauze pauze(EkaTimer);
    // The marks and buttons are cleared before the list is shown. News that is reported while the
    // user is reading is therefore kept, and not wiped when the list closes.
    if (a.NieuweKopieen)
        *a.NieuweKopieen = false;
    if (a.VerlopendeKopieen)
        *a.VerlopendeKopieen = false;
    sbNieuweEKAs->hide();
    sbEKAtermijn->hide();
    if (a.ToonAlertLijst)
        a.ToonAlertLijst(window());
}

void THlvHoofdFrame::EkaAlertInstExecute()
{
    auto& a = HoofdFrameKoppelingen().Alert;
    const TimerPauze pauze(EkaTimer);
    if (a.ToonInstellingen)
        a.ToonInstellingen(window());
}

// Called through the main window's hook once start-up is done. The alert's actions and timer come
// to life only if the main window reports ZokWin present and the Beschikbaar slot is filled; the
// parts about customer lists, help and site addresses run in either case.
void THlvHoofdFrame::NaOpstarten()
{
    auto& a = HoofdFrameKoppelingen().Alert;
    const bool aanwezig = hoofd_ && hoofd_->ZokWinAanwezig() && static_cast<bool>(a.Beschikbaar);
    if (aanwezig) {
        Actie("axEKAalert")->setVisible(true);
        Actie("axEkaAlertInst")->setVisible(true);
        EkaTimer->start();
        sbNieuweEKAs->hide();
        sbEKAtermijn->hide();
        // The settings are fetched before Beschikbaar is called, so its answer can rest on them.
        // The result only enables or disables the two actions; they are visible either way.
        if (a.HaalInstellingen)
            a.HaalInstellingen();
        const bool beschikbaar = a.Beschikbaar();
        Actie("axEKAalert")->setEnabled(beschikbaar);
        Actie("axEkaAlertInst")->setEnabled(beschikbaar);
        if (a.ZetKnoppen)
            a.ZetKnoppen(sbNieuweEKAs, sbEKAtermijn);
    }
    const bool verplicht = a.PersoonlijkeLijstenVerplicht && a.PersoonlijkeLijstenVerplicht();
    // The personal customer list is made when it is compulsory, or when WelkeEKAs gives 0, at
    // least one watch is on and the list is out of date. With WelkeEKAs at 1 and no compulsion
    // nothing is made, and the age of the list is not even asked.
    const bool eigenKlanten = a.WelkeEKAs && a.WelkeEKAs() == 0 &&
                              ((a.NieuweEKAs && a.NieuweEKAs()) || (a.Termijnbewaking && a.Termijnbewaking()));
    if ((verplicht || (eigenKlanten && a.PersoonlijkeLijstVerouderd && a.PersoonlijkeLijstVerouderd())) &&
        a.MaakPersoonlijkeKlantenlijst)
        a.MaakPersoonlijkeKlantenlijst();
    // With compulsory lists only the list manager may change office data and print settings. A
    // missing LijstBeheerder slot counts as not being the manager. UpdateActies does not set these
    // two actions itself, so they stay disabled after it.
    if (verplicht && !(a.LijstBeheerder && a.LijstBeheerder())) {
        Actie("axKantoorgegevens")->setEnabled(false);
        Actie("axAfdrukinstellingen")->setEnabled(false);
    }
    Actie("axLokaleHelpMap")->setVisible(hoofd_ && hoofd_->HelpOpNetwerk());
    Actie("axHelpOnderwerpen")->setVisible(false);
    // The site addresses are settings, read now that the main window has its settings.
    ZetSiteActies();
    // The states as they are before the first page update.
    UpdateActies();
}

// ---- The filing module.

void THlvHoofdFrame::InitZvm()
{
    // Starts from inactive, so each early exit or exception leaves a correct state behind. The
    // exception thrown below for an absent module is caught in this same method and ends as a
    // message; the program goes on without the module.
    zvmActief_ = false;
    auto& z = HoofdFrameKoppelingen().Zendmodule;
    // Until the filing code fills its entries the module stays inactive.
    if (!z.Aanwezig)
        return;
    try {
        if (!z.Aanwezig())
            throw std::runtime_error("ZVMformDLL niet created!");
        const bool gevonden = z.HaalZVMdirsUitINI && z.HaalZVMdirsUitINI();
        const std::string sectie = hoofd_ && hoofd_->HeeftInibestand() ? hoofd_->Inibestand().pc_Sectie : "";
        // Without a stored choice the module is started: the default is true. Without a main
        // window there is no setting to read, and it is started as well.
        const bool starten = !hoofd_ || hoofd_->LeesBool(sectie, "StartZVM", true);
        if (starten) {
            if (gevonden) {
                zvmActief_ = ActiveerZvm();
            } else if (MessageDialog("Opslaggebied Zendmodule niet gevonden.\r\nWilt u dit opslaggebied nu instellen?",
                                     mtConfirmation, mbJaNee, 0) == mrYes) {
                OpslagZVMExecute();
            } else if (hoofd_) {
                // Answering no is stored as the start choice, so the question does not come back
                // at the next start. The choice can be turned on again in the storage-areas
                // dialog.
                hoofd_->SchrijfBool(sectie, "StartZVM", false);
            }
        }
        if (zvmActief_ && z.BijwerkenStatussen)
            z.BijwerkenStatussen();
    } catch (const std::exception& e) {
        zvmActief_ = false;
        FoutMelding(std::string("Fout bij opstarten ZVM:") + e.what());
    }
}

// Gives whether the module started; the two warnings about version and edition are advice and do
// not change the result. The caller must store the result in zvmActief_, as this method does not
// touch it.
bool THlvHoofdFrame::ActiveerZvm()
{
    auto& z = HoofdFrameKoppelingen().Zendmodule;
    // winId makes Qt create a native window if there was none yet. Without a main window the
    // module gets 0 as its owner.
    const std::uintptr_t venster = hoofd_ ? static_cast<std::uintptr_t>(hoofd_->winId()) : 0;
    const bool gemaakt = z.Start && z.Start(venster);
    if (gemaakt) {
        const std::string versie = z.GetVersie ? z.GetVersie() : std::string();
        if (VersieOuderDan(versie, "12.7"))
            MessageDialog("U heeft een verouderde versie van de Zendmodule (" + versie + ")\r\n" +
                              "Download en/of installeer de meest recente versie.",
                          mtWarning, mbOKAlleen, 0);
        const std::string modus = z.GetZvmMode ? z.GetZvmMode() : std::string();
        // The in-process module plays the file edition in the user's own area: nothing to install there.
        const bool ingebouwd = z.Ingebouwd && z.Ingebouwd();
        // The mode is compared without regard to case, so "SOLO" and "Solo" both give the warning.
        // A module without a mode gives an empty text and no warning.
        if (!ingebouwd && QString::fromLatin1(modus.c_str()).compare(QStringLiteral("Solo"), Qt::CaseInsensitive) == 0)
            MessageDialog("U gebruikt nu de Solo versie van de Zendmodule. \r\n"
                          "Dit programma is een database-versie. Voor een juiste \r\n"
                          "samenwerking met dit programma, download en installeer \r\n"
                          "de database versie van de Zendmodule.",
                          mtWarning, mbOKAlleen, 0);
    }
    return gemaakt;
}

void THlvHoofdFrame::StartZvm()
{
    auto& z = HoofdFrameKoppelingen().Zendmodule;
    if (zvmActief_) {
        if (z.Toon)
            z.Toon();
    } else if (z.ShowStatusLijst) {
        z.ShowStatusLijst();
    }
}

// The flag is cleared even when there is no Stop slot, so that afterwards the module counts as
// inactive for every command here.
void THlvHoofdFrame::SluitZvm()
{
    auto& z = HoofdFrameKoppelingen().Zendmodule;
    if (z.Stop)
        z.Stop();
    zvmActief_ = false;
}

void THlvHoofdFrame::OpslagZVMExecute()
{
    auto& z = HoofdFrameKoppelingen().Zendmodule;
    if (!z.OpslaggebiedenDialoog)
        return;
    // Goes in as the present state and comes back as the user's choice. A cancelled dialog ends
    // the method with nothing stored and a running module left alone.
    bool opstarten = zvmActief_;
    if (!z.OpslaggebiedenDialoog(window(), opstarten))
        return;
    // The start choice is kept where the start-up reads it, so that the next start follows it.
    if (hoofd_ && hoofd_->HeeftInibestand())
        hoofd_->SchrijfBool(hoofd_->Inibestand().pc_Sectie, "StartZVM", opstarten);
    TWachtCursor wacht;
    // The module is stopped first, also if it is to run again, so that a changed storage area is
    // taken up by a fresh start. If the user took the start option away it stays stopped and no
    // message follows.
    SluitZvm();
    if (opstarten) {
        zvmActief_ = ActiveerZvm();
        MessageDialog(zvmActief_ ? "Zendmodule is geactiveerd" : "Kon de Zendmodule niet activeren.",
                      mtInformation, mbOKAlleen, 0);
    }
}

void THlvHoofdFrame::StartZVMExecute()
{
    if (zvmActief_) {
        StartZvm();
        return;
    }
    MessageDialog(std::string("Om de Zendmodule te kunnen starten dient u naar\r\n"
                              "het menu 'Instellingen/Opslaggebieden Zendmodule' \r\n"
                              "te gaan en dan een vinkje te plaatsen bij  '") +
                      kOpstartOptie + "' ",
                  mtInformation, mbOKAlleen, 0);
}

// ---- Hooks.

void THlvHoofdFrame::VulReopenLijst(const std::vector<std::string>& lijst)
{
    // Entry 0 of the list has no menu item: action n shows lijst[n], and ReopenExecute passes that
    // same n to OpenRecent. With four entries, actions 1 to 3 are shown and 4 to 9 hidden.
    for (int n = 1; n <= 9; ++n) {
        QAction* actie = Actie("axReopen" + std::to_string(n));
        if (n >= static_cast<int>(lijst.size())) {
            actie->setVisible(false);
            continue;
        }
        std::string item = lijst[static_cast<std::size_t>(n)];
        if (const auto p = item.find("/d"); p != std::string::npos)
            item.erase(p);
        actie->setText(NaarQString("&" + std::to_string(n) + ". " + item));
        actie->setVisible(true);
    }
}

void THlvHoofdFrame::UpdateActies()
{
    if (!hoofd_)
        return;
    // Works out the states afresh from the main window, so it can be called at any time and as
    // often as needed. Enabling an action here still passes BewaakHandler, which has the last word
    // when there is no handler.
    THlvHoofdForm& f = *hoofd_;
    // The page steps act on an open return only.
    Actie("axVolgende")->setEnabled(f.DocumentOpen() && f.VolgendePaginaMogelijk());
    Actie("axVorige")->setEnabled(f.DocumentOpen() && f.VorigePaginaMogelijk());
    Actie("axVerder")->setEnabled(!f.VooruitHistorie().empty());
    // Going back needs two entries in the history, while going forward needs only one: a single
    // entry in the back list leaves the action disabled.
    Actie("axTerug")->setEnabled(f.TerugHistorie().size() > 1);
    Actie("axNieuw")->setEnabled(true);
    Actie("axOpenen")->setEnabled(true);
    Actie("axOpslaan")->setEnabled(f.DocumentOpen() && !f.AlleenLezen());
    Actie("axAfdrukken")->setEnabled(f.DocumentOpen());
    Actie("axOngedaanMaken")->setEnabled(f.KanOngedaanMaken());
    // The news stays stopped for the rest of the run once the database was upgraded.
    for (const char* nieuws : {"axProductservice", "axNieuws"})
        Actie(nieuws)->setEnabled(!f.RSSGestopt());
    const QClipboard* klembord = QApplication::clipboard();
    const bool leesbaar = klembord != nullptr;
    Actie("axKopieren")->setEnabled(leesbaar);
    Actie("axKnippen")->setEnabled(leesbaar);
    // Pasting needs text on the clipboard; if it holds only a picture, text() is empty and the
    // action is disabled.
    Actie("axPlakken")->setEnabled(leesbaar && !klembord->text().isEmpty());
    if (InfoTekst)
        LInfoTekst->setText(NaarQString(InfoTekst()));
    // The added rules run last and so can overrule any state set above. They run in the order in
    // which they stand in the list.
    for (const std::function<void()>& regel : NaUpdateActies)
        regel();
}

void THlvHoofdFrame::ZetAlleenLezen(bool alleenLezen)
{
    Actie("axOpslaan")->setEnabled(!alleenLezen);
}

// Changes the action and not the button, so the hint and icon reach the button through its default
// action. If the image module is not there, the old icon stays and only the hint is renewed.
void THlvHoofdFrame::ZetPaginaWaarschuwing(int imageIndex, const std::string& hint)
{
    waarschuwingHint_ = hint;
    Actie("axWarningLocaal")->setToolTip(NaarQString(hint));
    if (TdmHlvImages* beelden = dmHlvImages())
        Actie("axWarningLocaal")->setIcon(QIcon(beelden->imlWaarschuwingen.Beeld(imageIndex)));
}

// While bezig is true the handle is hidden, and neither a splitter move nor a resize rearranges
// anything. The call with false arranges the page forms once, so each call with true must be
// followed by one with false.
void THlvHoofdFrame::ZetResizeStatus(bool bezig)
{
    resizeBezig_ = bezig;
    cxSplitter1->handle(1)->setVisible(!bezig);
    if (!bezig && hoofd_)
        hoofd_->SchikSubForms();
}

void THlvHoofdFrame::ZetKleuren()
{
    // The splitter's style sheet first: setting it polishes the panels inside again, which takes back the
    // colours given to them before.
    cxSplitter1->setStyleSheet(QStringLiteral("QSplitter::handle { background: %1; }")
                                   .arg(NaarQColor(KleurRand).name()));
    const QColor pagina = NaarQColor(KleurAchtergrond);
    for (QWidget* w : {pFormulier, pWitRandjeBoven, pWitRandjeBeneden, pWitRandjeLinks, pTreeList})
        ZetAchtergrond(w, pagina);
    ZetAchtergrond(pBasisPanel, QColor(0x00, 0xFF, 0x00));
    pKnoppenbalk->SetColorHigh(KleurTabHoog);
    pKnoppenbalk->SetColorLow(KleurTabLaag);
    // The colour map must be switched to the scheme before the lines below read its colours;
    // otherwise the menu, the tool bars and the header would get those of the previous scheme.
    if (hoofd_)
        colorMap_->SetKleurschema(std::string(1, hoofd_->KleurSchema()));
    // The menu bar and its menus take the colour map's colours.
    if (hoofd_)
        if (auto* menuBalk = hoofd_->findChild<QMenuBar*>(QStringLiteral("ActionMainMenuBar1")))
            colorMap_->PasToe(menuBalk);
    // A switched-off button of the tool bars ("Verder" before any step back) is drawn in the colour map's disabled
    // colour, which reads on the bar's whole run from the high to the low tab colour.
    if (hoofd_)
        for (QToolBar* balk : hoofd_->findChildren<QToolBar*>()) {
            // Only the disabled group is changed, on a copy of the bar's own palette, so enabled
            // buttons keep their colours.
            QPalette p = balk->palette();
            for (const QPalette::ColorRole rol : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text})
                p.setColor(QPalette::Disabled, rol, colorMap_->DisabledFontColor);
            balk->setPalette(p);
        }
    ZetAchtergrond(pRandjeOnderToolBar, colorMap_->Color);
    ZetAchtergrond(pBovenaan, colorMap_->Color);
    ZetAchtergrond(InfoBar, colorMap_->Color);
    QPalette p = InfoBar->palette();
    p.setColor(QPalette::WindowText, LeesbareTekstKleur(colorMap_->FontColor, {colorMap_->Color}));
    InfoBar->setPalette(p);
    // The bottom bar runs from the scheme's high to its low tab colour: its texts read on both ends.
    const QColor balkTekst = LeesbareTekstKleur(palette().color(QPalette::WindowText),
                                                {NaarQColor(KleurTabHoog), NaarQColor(KleurTabLaag)});
    // These three stand directly on the gradient, so they get the readable colour under both
    // roles: labels draw with WindowText and tool buttons with ButtonText.
    for (QWidget* w : {static_cast<QWidget*>(LInfoTekst), static_cast<QWidget*>(sbVorige),
                       static_cast<QWidget*>(sbVolgende)}) {
        QPalette tekst = w->palette();
        tekst.setColor(QPalette::WindowText, balkTekst);
        tekst.setColor(QPalette::ButtonText, balkTekst);
        w->setPalette(tekst);
    }
}

void THlvHoofdFrame::resizeEvent(QResizeEvent* gebeurtenis)
{
    QWidget::resizeEvent(gebeurtenis);
    // Places the bar's parts from right to left, each measured from the one before. With a width
    // of 1024 and buttons of 80 and 70, sbVolgende comes at 940, sbVorige at 868, sbEKAtermijn at
    // 840 and sbNieuweEKAs at 814. The text becomes 802 wide and, starting at 8, ends 4 pixels
    // before the first button.
    const int rechts = pKnoppenbalk->width();
    const QSize volgende = sbVolgende->sizeHint();
    sbVolgende->setGeometry(rechts - 4 - volgende.width(), 0, volgende.width(), pKnoppenbalk->height());
    const QSize vorige = sbVorige->sizeHint();
    sbVorige->setGeometry(sbVolgende->x() - 2 - vorige.width(), 0, vorige.width(), pKnoppenbalk->height());
    sbEKAtermijn->setGeometry(sbVorige->x() - 28, 0, 24, pKnoppenbalk->height());
    sbNieuweEKAs->setGeometry(sbEKAtermijn->x() - 26, 0, 24, pKnoppenbalk->height());
    LInfoTekst->resize(std::max(0, sbNieuweEKAs->x() - 12), pKnoppenbalk->height() - 6);
    // The tree keeps its width (the captions' or the user's); the pages take the rest of a larger window.
    if (hoofd_ && !resizeBezig_) {
        const int ruimte = width() - pWitRandjeLinks->width() - cxSplitter1->handleWidth();
        // The tree gets its wanted width, but no more than there is and no less than its minimum.
        // With 986 pixels and a wish of 220 the page gets 766; with only 30 the tree still asks
        // for 40 and the page for 1, as a negative size makes no sense.
        const int boom = std::max(pTreeList->minimumWidth(), std::min(hoofd_->BoomBreedte(), ruimte));
        cxSplitter1->setSizes({boom, std::max(ruimte - boom, 1)});
    }
}

bool THlvHoofdFrame::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    // The note button's hint is the note of the current page.
    if (object == sbNotitie && gebeurtenis->type() == QEvent::ToolTip && hoofd_)
        sbNotitie->setToolTip(NaarQString(hoofd_->NotitieTekstHuidigePagina()));
    // The note button ends 9 pixels before the right edge of the page it stands on (at first the page panel),
    // the warning button left of it; they follow that page's width and move along to the next page.
    const QEvent::Type type = gebeurtenis->type();
    // When a button moves to another page, that page gets the filter too, so its later size
    // changes are seen. Pages left behind keep the filter, but the test below only reacts to the
    // present parents. Installing the same filter twice does not make it run twice.
    if ((object == sbNotitie || object == sbWarningLocaal) && type == QEvent::ParentChange) {
        if (QWidget* ouder = static_cast<QWidget*>(object)->parentWidget())
            ouder->installEventFilter(this);
        PlaatsPaginaKnoppen();
    } else if (type == QEvent::Resize && object->isWidgetType()
               && (object == sbNotitie->parentWidget() || object == sbWarningLocaal->parentWidget())) {
        PlaatsPaginaKnoppen();
    }
    // The base class lets the event pass, so the button still shows its hint itself, with the text
    // that was set just before.
    return QWidget::eventFilter(object, gebeurtenis);
}

// On a page 800 wide the right limit is 791, which puts the note button at 771 and the warning
// button at 751. Moving the buttons does not lead back here, since eventFilter reacts to the size
// of their parent and not to their own.
void THlvHoofdFrame::PlaatsPaginaKnoppen()
{
    const auto rechts = [](const QWidget* knop) {
        return knop->parentWidget() ? knop->parentWidget()->width() - 9 : 0;
    };
    sbNotitie->setGeometry(rechts(sbNotitie) - 20, 2, 20, 20);
    // If the buttons are on different pages for a moment, the position of the note button says
    // nothing about the warning's page. The place is then worked out from the warning's own parent
    // and comes out at the same distance from the right edge.
    const int warning = sbWarningLocaal->parentWidget() == sbNotitie->parentWidget() ? sbNotitie->x()
                                                                                     : rechts(sbWarningLocaal) - 20;
    sbWarningLocaal->setGeometry(warning - 20, 2, 20, 20);
    // A page may have put its own widgets on top since the last time; raising the buttons keeps
    // them visible and clickable.
    sbNotitie->raise();
    sbWarningLocaal->raise();
}

void THlvHoofdFrame::focusInEvent(QFocusEvent* gebeurtenis)
{
    QWidget::focusInEvent(gebeurtenis);
    // A page form that is hidden is being left (its focus just fell back to the frame): showing it again would
    // lay it over the page form that is about to start.
    if (hoofd_ && hoofd_->HuidigeSubForm() && hoofd_->HuidigeSubForm()->isVisible())
        hoofd_->Herfocus();
}

// ---- Placing.

THlvHoofdFrame* PlaatsHoofdFrame(THlvHoofdForm& hoofd)
{
    // Everything made here is a child of the main window, which therefore owns it; the frame that
    // is returned must not be deleted separately while the window uses it.
    auto* indeling = new QVBoxLayout(&hoofd);
    indeling->setContentsMargins(0, 0, 0, 0);
    indeling->setSpacing(0);
    auto* menuBalk = new QMenuBar(&hoofd);
    // The name must be set before the frame is created: its constructor ends in ZetKleuren, which
    // finds the menu bar by this name to colour it.
    menuBalk->setObjectName(QStringLiteral("ActionMainMenuBar1"));
    indeling->setMenuBar(menuBalk);
    auto* actiePaneel = new THlvActionPanel(&hoofd);
    actiePaneel->setObjectName(QStringLiteral("ActionPanel"));
    actiePaneel->setFixedHeight(30);
    auto* toolBar = new THlvActionToolBar(actiePaneel);
    toolBar->setObjectName(QStringLiteral("HlvActionToolBar1"));
    toolBar->setProperty("hoofdvensterRol", QStringLiteral("actiontoolbar"));
    actiePaneel->Geladen();
    indeling->addWidget(actiePaneel);

    auto* frame = new THlvHoofdFrame(&hoofd);
    indeling->addWidget(frame, 1);
    // The menu and tool bar are filled only now, because the actions they show belong to the frame
    // and do not exist before it.
    frame->VulMenuBalk(menuBalk);
    frame->VulToolBar(toolBar);

    THlvHoofdForm::TFrameDelen delen;
    delen.MenuBalk = menuBalk;
    delen.Splitter = frame->cxSplitter1;
    delen.BoomPaneel = frame->pTreeList;
    delen.PaginaPaneel = frame->pFormulier;
    // The main window receives the parts before it gets its size, so that the resizing that
    // follows already finds the tree and page panel in place.
    hoofd.NeemFrameOver(delen);
    hoofd.resize(1024, 700);
    return frame;
}

} // namespace halvorin
