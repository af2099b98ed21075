#include "forms/main_window.h"
#include "foundation/service_slots.h"

#include "forms/dialog_forms.h"
#include "forms/form_messages.h"
#include "forms/info_bar.h"
#include "forms/page_forms.h"
#include "forms/page_header.h"
#include "forms/run_mark.h"
#include "forms/window_positions.h"
#include "foundation/atomic_file_write.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "foundation/file_utilities.h"
#include "foundation/float_routines.h"
#include "foundation/ini_file.h"
#include "foundation/later_calls.h"
#include "foundation/message_bundle.h"
#include "foundation/layered_settings.h"
#include "foundation/processes.h"
#include "foundation/settings_folders.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "foundation/version_texts.h"
#include "platform/folders/special_folders.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSplitter>
#include <QThread>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>
#include <utility>
#include <cmath>
#include <filesystem>


namespace halvorin {

std::string HuidigBestand;
std::string DirDitJaar;
std::string DirVorigJaar;
std::string HelpbestandNaam;
int* BestedeTijd = nullptr;

namespace {

// The returns that further programs on the same settings, which ended without closing, had open besides the one
// the start reopens: stored returns by id (database mode), else by file. Read at the start, offered after it.
std::vector<std::pair<int, std::string>>& OokAchtergelaten()
{
    static std::vector<std::pair<int, std::string>> aangiften;
    return aangiften;
}

// A program that ended without closing was making a new return (its wizard open), and the name of the new client
// that wizard stored (empty: none); named by the next start.
struct TGestaakteNieuwe {
    bool gestaakt = false;
    std::string klant;
};
TGestaakteNieuwe& GestaakteNieuwe()
{
    static TGestaakteNieuwe nieuwe;
    return nieuwe;
}

constexpr double kMsPerDag = 86400000.0;
constexpr double kActiveringsPauze = 10000.0 / kMsPerDag;  // 10 seconds
constexpr double kVerzoekGeldig = 60000.0 / kMsPerDag;     // 60 seconds
constexpr int kAutoOpslagInterval = 300000;
constexpr int kRSSInterval = 100;

const std::string kCrLf = "\r\n";

HLV_INGANG(TKlok, HoofdVensterKlok);

std::vector<std::string>& Parameters()
{
    static std::vector<std::string> parameters;
    static bool gelezen = false;
    if (!gelezen && QCoreApplication::instance()) {
        gelezen = true;
        const QStringList argumenten = QCoreApplication::arguments();
        for (qsizetype i = 1; i < argumenten.size(); ++i)
            parameters.push_back(VanQString(argumenten[i]));
    }
    return parameters;
}

std::string KleineLetters(std::string tekst)
{
    for (char& c : tekst)
        c = static_cast<char>(KleineLetter(static_cast<unsigned char>(c)));
    return tekst;
}

std::string Trim(const std::string& tekst)
{
    const auto begin = tekst.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return {};
    const auto eind = tekst.find_last_not_of(" \t\r\n");
    return tekst.substr(begin, eind - begin + 1);
}

// A parameter is a switch only when it is the switch itself, in any case: a path such as "/srv/data" is
// none, because paths start with "/" here too.
bool IsSchakelaar(const std::string& parameter, const char* schakelaar)
{
    return KleineLetters(Trim(parameter)) == schakelaar;
}

bool HeeftRol(QWidget* w, const char* rol)
{
    return w->property("hoofdvensterRol").toString() == QLatin1String(rol);
}

// Depth first among the form's controls: the first that the test accepts.
QWidget* ZoekEerste(QWidget* ouder, const std::function<bool(QWidget*)>& test)
{
    for (QObject* kind : ouder->children()) {
        auto* w = qobject_cast<QWidget*>(kind);
        if (!w || w->isWindow())
            continue;
        if (test(w))
            return w;
        if (QWidget* gevonden = ZoekEerste(w, test))
            return gevonden;
    }
    return nullptr;
}

// The house header and info bar of the standard arrangement, with the role that the main window recognises.
QWidget* StandaardHeader(QWidget* ouder)
{
    auto* header = new THlvHeader(ouder);
    header->setProperty("hoofdvensterRol", QStringLiteral("header"));
    header->setObjectName(QStringLiteral("Header"));
    header->setMinimumHeight(41);
    return header;
}

QWidget* StandaardInfoBar(QWidget* ouder)
{
    auto* bar = new TInfoBar(ouder);
    bar->setProperty("hoofdvensterRol", QStringLiteral("infobar"));
    bar->setObjectName(QStringLiteral("InfoPanel"));
    bar->setMinimumHeight(20);
    return bar;
}

// The house wait cursor: an hourglass drawn here, so that nothing outside the program is needed.
QCursor WachtCursor()
{
    QPixmap beeld(32, 32);
    beeld.fill(Qt::transparent);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(255, 255, 224));
    const QPointF boven[] = {{8, 3}, {24, 3}, {16, 16}};
    const QPointF onder[] = {{16, 16}, {24, 29}, {8, 29}};
    p.drawPolygon(boven, 3);
    p.drawPolygon(onder, 3);
    p.setBrush(QColor(200, 150, 40));
    const QPointF zand[] = {{16, 20}, {22, 28}, {10, 28}};
    p.setPen(Qt::NoPen);
    p.drawPolygon(zand, 3);
    p.end();
    return QCursor(beeld, 16, 16);
}

// The reader used until the online services install theirs: it reads nothing and never calls back.
class GeenRSSReader final : public TRSSReader {
public:
    void Toon(const TRSSVerzoek&) override {}
    bool Bezig() const override { return false; }
    std::vector<std::string> Items() const override { return {}; }
    std::string FeedHost() const override { return {}; }
    std::string FeedAdres() const override { return {}; }
};

// The name of the object's own class, without its namespace.
std::string KlasseNaam(const QObject* object)
{
    const char* intern = typeid(*object).name();
    int status = 0;
    char* leesbaar = abi::__cxa_demangle(intern, nullptr, nullptr, &status);
    std::string naam = status == 0 && leesbaar ? leesbaar : intern;
    std::free(leesbaar);
    const auto dubbel = naam.rfind("::");
    return dubbel == std::string::npos ? naam : naam.substr(dubbel + 2);
}

} // namespace

EAbstracteAanroep::EAbstracteAanroep(const std::string& operatie)
    : std::logic_error("Abstracte methode aangeroepen: " + operatie)
{
}

void ZetHoofdFormKlok(TKlok klok)
{
    HoofdVensterKlok() = std::move(klok);
}

double HoofdFormNu()
{
    return HoofdVensterKlok() ? HoofdVensterKlok()() : Nu();
}

const std::vector<std::string>& ProgrammaParameters()
{
    return Parameters();
}

void ZetProgrammaParameters(std::vector<std::string> parameters)
{
    Parameters();  // read the real ones first, so that they never replace these later
    Parameters() = std::move(parameters);
}

HLV_INGANG(THoofdVensterKoppelingen, HoofdVensterKoppelingen);

// ---- Construction.

THlvHoofdForm::THlvHoofdForm(QWidget* ouder) : THlvForm(ouder, true)
{
    logOpstart_ = true;
    vorigeStapTijd_ = HoofdFormNu();
    ApplicatieHoofdForm = this;
    opstartLog_.push_back("THlvHoofdForm.create");

    autoOpslagTimer_ = new QTimer(this);
    autoOpslagTimer_->setObjectName(QStringLiteral("AutoOpslagTimer"));
    autoOpslagTimer_->setInterval(kAutoOpslagInterval);
    connect(autoOpslagTimer_, &QTimer::timeout, this,
            [this] { QCoreApplication::postEvent(this, new TVensterBericht(WM_AUTOOPSLAAN, 0, 0)); });

    laatsteToets_ = HoofdFormNu();
    werktijdBasis_ = HoofdFormNu();
    correctAfgesloten_ = true;
    heropenBestand_.clear();
    heropenDocument_ = 0;

    // The application's activation: in place of the platform's activate and deactivate handlers.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // A change while an action waits (on the database, say) comes once the action has ended: leaving the
        // page then would save on the connection the action waits on.
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState staat) {
            NaActie(this, [this, staat] {
                if (staat == Qt::ApplicationActive)
                    OldApplicationActivate();
                else
                    OnApplicationDeActivate();
            });
        });
    }

    rssTimer_ = new QTimer(this);
    rssTimer_->setInterval(kRSSInterval);
    connect(rssTimer_, &QTimer::timeout, this, [this] { VangUitzondering([this] { OnRSSTimer(); }); });
    // The reader calls back from its download thread: the call is carried over to the GUI thread, where
    // the setting is written and the timer enabled.
    QPointer<THlvHoofdForm> zelf(this);
    TRSSReader::Terugroep terugroep = [zelf](const std::string& titel, int modus) {
        if (!zelf)
            return;
        if (QThread::currentThread() == zelf->thread()) {
            zelf->RSSTerugroep(titel, modus);
            return;
        }
        Straks(zelf.data(), [zelf, titel, modus] {
            if (zelf)
                zelf->RSSTerugroep(titel, modus);
        });
    };
    auto& koppelingen = HoofdVensterKoppelingen();
    if (koppelingen.MaakRSSReader)
        rssLezer_ = koppelingen.MaakRSSReader(&lezerStop_, terugroep);
    if (!rssLezer_)
        rssLezer_ = std::make_unique<GeenRSSReader>();

    // Keys and clicks in the window's controls: the key-pressed flag, and clicks on a page while a dialog
    // chain is open.
    if (auto* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

THlvHoofdForm::~THlvHoofdForm()
{
    if (auto* app = QCoreApplication::instance())
        app->removeEventFilter(this);
    if (HoofdForm == this) {
        HoofdForm = nullptr;
        GeefLoopMerkVrij();
    }
    vernietigd_ = true;
    lezerStop_ = true;
    rssLezer_.reset();
    rssTimer_->stop();
    inibestand_.reset();
    netwerkIni_.reset();
    autoOpslagTimer_->stop();
    toc_.clear();
    subFormRegister_.clear();
    // The page forms and the tree window are children: the widget's own destructor frees them.
    migrationSlave_.reset();
    corvaneSync_.reset();
}

void THlvHoofdForm::Start()
{
    MaakIndeling();
    BouwHlv();
}

void THlvHoofdForm::MaakIndeling()
{
    auto& koppelingen = HoofdVensterKoppelingen();
    auto* indeling = new QVBoxLayout(this);
    indeling->setContentsMargins(0, 0, 0, 0);
    indeling->setSpacing(0);

    menuBalk_ = new QMenuBar(this);
    indeling->setMenuBar(menuBalk_);

    auto* actiePaneel = new QWidget(this);
    actiePaneel->setObjectName(QStringLiteral("ActionPanel"));
    auto* actieIndeling = new QVBoxLayout(actiePaneel);
    actieIndeling->setContentsMargins(0, 0, 0, 0);
    auto* toolBar = new QToolBar(actiePaneel);
    toolBar->setProperty("hoofdvensterRol", QStringLiteral("actiontoolbar"));
    toolBar->setObjectName(QStringLiteral("ActionToolBar"));
    actieIndeling->addWidget(toolBar);
    indeling->addWidget(actiePaneel);

    QWidget* header = koppelingen.MaakHeader ? koppelingen.MaakHeader(this) : StandaardHeader(this);
    indeling->addWidget(header);

    splitter_ = new QSplitter(Qt::Horizontal, this);
    boomPaneel_ = new QWidget(splitter_);
    boomPaneel_->setObjectName(QStringLiteral("BoomPaneel"));
    auto* boomIndeling = new QVBoxLayout(boomPaneel_);
    boomIndeling->setContentsMargins(0, 0, 0, 0);
    paginaPaneel_ = new QWidget(splitter_);
    paginaPaneel_->setObjectName(QStringLiteral("PaginaPaneel"));
    splitter_->addWidget(boomPaneel_);
    splitter_->addWidget(paginaPaneel_);
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({220, 800});
    // Only a move by the user fires this: the width becomes the user's.
    connect(splitter_, &QSplitter::splitterMoved, this, [this](int positie, int) { boomBreedteGebruiker_ = positie; });
    indeling->addWidget(splitter_, 1);

    QWidget* infoBar = koppelingen.MaakInfoBar ? koppelingen.MaakInfoBar(this) : StandaardInfoBar(this);
    indeling->addWidget(infoBar);
    resize(1024, 700);
}

// ---- Start-up.

THalvorinINI& THlvHoofdForm::Inibestand() const
{
    if (!inibestand_)
        throw std::runtime_error("Inibestand nog niet gecreeerd");
    return *inibestand_;
}

bool THlvHoofdForm::DatabaseMode() const
{
    if (databaseMode_ < 0)
        throw std::runtime_error("DatabaseMode is nog niet geset!");
    return databaseMode_ == 1;
}

void THlvHoofdForm::LogOpstartStap(const std::string& tekst)
{
    if (!logOpstart_)
        return;
    const double nu = HoofdFormNu();
    const long long ms = std::llround((nu - vorigeStapTijd_) * kMsPerDag);
    if (!opstartLog_.empty()) {
        std::string getal = std::to_string(ms);
        if (getal.size() < 8)
            getal.insert(0, 8 - getal.size(), ' ');
        opstartLog_.back() = getal + "  " + opstartLog_.back();
    }
    opstartLog_.push_back(tekst);
    vorigeStapTijd_ = nu;
}

void THlvHoofdForm::BouwHlv()
{
    LogOpstartStap("THlvHoofdForm.BouwHlv");
    HoofdForm = this;

    if (ProgrammaOpBureaublad())
        MessageDialog("Het programma-bestand staat op het bureaublad. \r\n\r\n"
                      "Mogelijk heeft u abusievelijk het programma hierheen verplaatst \r\n"
                      "in de veronderstelling een snelkoppeling te maken. In dat geval \r\n"
                      "kunnen er storingen optreden. \r\n\r\n"
                      "U maakt een snelkoppeling door tijdens het slepen en neerzetten\r\n"
                      "zowel de Ctrl-toets als de Shift-toets ingedrukt te houden.\r\n"
                      "Maak een goede snelkoppeling aan en start het programma via\r\n"
                      "deze snelkoppeling. Controleer a.d.h.v. het versienummer of een\r\n"
                      "update opnieuw moet worden ge\xEFnstalleerd.",
                      mtWarning, mbOKAlleen, 0);

    // The wait cursor is on from here; every way out of this routine puts the default back.
    struct CursorTerug {
        bool aan = false;
        void Uit()
        {
            if (aan && qobject_cast<QApplication*>(QCoreApplication::instance()))
                QApplication::restoreOverrideCursor();
            aan = false;
        }
        ~CursorTerug() { Uit(); }
    } cursor;
    InitWachtCursor();
    cursor.aan = qobject_cast<QApplication*>(QCoreApplication::instance()) && QApplication::overrideCursor();

    auto& koppelingen = HoofdVensterKoppelingen();
    if (boomPaneel_ && koppelingen.MaakBoomVenster) {
        boomVenster_ = koppelingen.MaakBoomVenster(*this);
        if (boomVenster_) {
            boomVenster_->setParent(boomPaneel_, Qt::Widget);
            boomVenster_->resize(boomPaneel_->width(), boomPaneel_->height());
            if (boomPaneel_->layout())
                boomPaneel_->layout()->addWidget(boomVenster_);
            boomVenster_->hide();
        }
    }

    RegistreerSubForms();

    ZoekHuisControls();

    for (int i = 0; i < AantalGeregistreerd(); ++i)
        CreateSubForm(RegisterNaam(i));
    CreateTabSet();

    try {
        CreateIniBestanden();
        CreateMigrationSlave();
        VerwerkIniBestand();
        if (beeindigd_)
            return;
        AanmakenHalvorinNetwerkIni();
        HaalBestandsNamen();
        if (NaInstellingen)
            NaInstellingen();
        Inibestand();
        HaalPersoonlijkeInstellingen();
        SetOpslagPrinter();
        if (koppelingen.WinPrinterLees)
            koppelingen.WinPrinterLees();
        LogOpstartStap(KlasseNaam(this) + ".InitInfoBalk");
        InitInfoBalk();
        VulCaption();
        LosseNotities.clear();
        if (!correctAfgesloten_) {
            const std::string naam = Inibestand().pc_Naam;
            // The returns further programs that ended without closing had open, each named and offered after the
            // first was reopened; a "Ja" leaves the open one as any open does.
            const auto openOverige = [this, &naam] {
                const auto overige = std::exchange(OokAchtergelaten(), {});
                const bool database = DatabaseMode();
                for (const auto& [id, bestand] : overige) {
                    if (database ? id == 0 : bestand.empty())
                        continue;
                    const std::string wat = bestand.empty() ? "met documentnummer " + std::to_string(id) : bestand;
                    const std::string open = ::halvorin::HuidigBestand.empty()
                                                 ? std::string()
                                                 : kCrLf + "De geopende aangifte " + ::halvorin::HuidigBestand +
                                                       " wordt dan gesloten.";
                    if (MessageDialog("Ook in een ander venster van " + naam +
                                          ", dat niet correct werd afgesloten, was een aangifte geopend:" + kCrLf +
                                          wat + kCrLf + kCrLf + "Wilt u deze aangifte nu openen?" + open,
                                      mtConfirmation, mbJaNee, 0) != mrYes ||
                        !VraagOpslaan())
                        continue;
                    if (database)
                        HeropenDocument(id);
                    else
                        HeropenBestand(bestand);
                }
            };
            if (!loopMerkOnbekend_.empty()) {
                if (DatabaseMode() ? heropenDocument_ != 0 : !heropenBestand_.empty())
                    MessageDialog(naam + " werd niet correct afgesloten, of draait nog in een andere sessie: "
                                         "dat kan niet worden vastgesteld." + kCrLf + loopMerkOnbekend_ + kCrLf +
                                      "Het laatst geopende bestand wordt daarom niet heropend." + kCrLf +
                                      "Controleer of er gegevens verloren zijn gegaan.",
                                  mtWarning, mbOKAlleen, 0);
            } else if (DatabaseMode()) {
                // A new return that was being made when the program ended is named too: it was not finished, so
                // that nothing of it was stored but the new client its wizard stored.
                const TGestaakteNieuwe gestaakt = std::exchange(GestaakteNieuwe(), {});
                const std::string nieuw =
                    !gestaakt.gestaakt ? std::string()
                    : gestaakt.klant.empty()
                        ? "Er werd een nieuwe aangifte gemaakt die niet werd voltooid; daarvan is niets opgeslagen."
                        : "Er werd een nieuwe aangifte gemaakt die niet werd voltooid; de aangifte is niet "
                          "opgeslagen, de nieuwe klant " + gestaakt.klant + " wel.";
                if (heropenDocument_ != 0) {
                    // The return that is opened again is named when the record of it holds its name.
                    MessageDialog(naam + " werd niet correct afgesloten." + kCrLf +
                                      (nieuw.empty() ? std::string() : nieuw + kCrLf) +
                                      "Controleer of er gegevens verloren zijn gegaan." +
                                      (heropenBestand_.empty() ? std::string()
                                       : nieuw.empty()
                                           ? kCrLf + "De desbetreffende aangifte wordt nu heropend: " + kCrLf +
                                                 heropenBestand_
                                           : kCrLf + "De aangifte die daarvoor geopend was, wordt nu heropend: " +
                                                 kCrLf + heropenBestand_),
                                  mtWarning, mbOKAlleen, 0);
                    HeropenDocument(heropenDocument_);
                    openOverige();
                } else if (!nieuw.empty()) {
                    MessageDialog(naam + " werd niet correct afgesloten." + kCrLf + nieuw, mtWarning, mbOKAlleen, 0);
                }
            } else if (!heropenBestand_.empty()) {
                MessageDialog(naam + " werd niet correct afgesloten." + kCrLf +
                                  "Het desbetreffende bestand wordt nu heropend: " + kCrLf + heropenBestand_ + kCrLf +
                                  "Controleer of er gegevens verloren zijn gegaan.",
                              mtWarning, mbOKAlleen, 0);
                HeropenBestand(heropenBestand_);
                openOverige();
            }
        } else if (!OpenDocumentViaParameter()) {
            RecenteBestanden.insert(RecenteBestanden.begin(), std::string());
            LogOpstartStap(KlasseNaam(this) + ".WijzigBestandsMenu");
            WijzigBestandsMenu();
        }
        correctAfgesloten_ = false;
        if (boomVenster_)
            boomVenster_->show();
        if (OnInitZvm)
            OnInitZvm();
        if (OnNaOpstarten)
            OnNaOpstarten();
        if (NaStart)
            NaStart();
        StartHetProgramma();
        if (!IsMigrationSlave())
            autoOpslagTimer_->start();
    } catch (const std::exception& fout) {
        ToonStartFout(fout.what());
    } catch (...) {
        ToonStartFout("Onbekende fout");
    }

    cursor.Uit();

    if (!CheckAutoOpenBestand()) {
        std::string product = HeeftInibestand() ? Inibestand().pc_Naam : std::string();
        if (product.rfind("Halvorin ", 0) == 0)
            product.erase(0, 9);
        else if (product.rfind("Corvane Desktop ", 0) == 0)
            product.erase(0, 16);
        ShowRSSProductServicePlus(true, true, product);
    }

    activeringTijd_ = HoofdFormNu();
    gestart_ = true;
    LogOpstartStap("");

    if (logOpstart_) {
        logOpstart_ = false;
        ToonResultaten(opstartLog_, "Opstartresultaten", std::nullopt, std::nullopt);
    }
}

void THlvHoofdForm::InitWachtCursor()
{
    // The house picture stands for the cursor resource "GUXWAIT".
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setOverrideCursor(WachtCursor());
}

void THlvHoofdForm::ToonStartFout(const std::string& melding)
{
    if (!beeindigd_)
        ErrorMessage("Fout bij opstarten:\r\n" + melding, mtError, mbOKAlleen, 0, false);
}

void THlvHoofdForm::ZoekHuisControls()
{
    auto& k = HoofdVensterKoppelingen();
    const auto isHeader = k.IsHeader ? k.IsHeader : [](QWidget* w) { return HeeftRol(w, "header"); };
    const auto isInfoBar = k.IsInfoBar ? k.IsInfoBar : [](QWidget* w) { return HeeftRol(w, "infobar"); };
    const auto isToolBar = k.IsActionToolBar ? k.IsActionToolBar : [](QWidget* w) {
        return HeeftRol(w, "actiontoolbar") || qobject_cast<QToolBar*>(w) != nullptr;
    };
    actionToolBar_ = qobject_cast<QToolBar*>(ZoekEerste(this, isToolBar));
    infoBar_ = ZoekEerste(this, isInfoBar);
    header_ = ZoekEerste(this, isHeader);
    const auto tabKlik = [this](const std::string& tab) { VangUitzondering([&] { GaNaarSubForm(tab); }); };
    const auto kruimelKlik = [this](const std::string& pad) { VangUitzondering([&] { GaNaarTocPad(pad); }); };
    const auto checkAdres = [this](const std::string& adres, int& nummer) {
        for (int i = 0; i < TocAantal(); ++i) {
            if (!adres.empty() && toc_[static_cast<std::size_t>(i)]->Pad.find(adres) != std::string::npos) {
                nummer = i;
                return true;
            }
        }
        return false;
    };
    if (header_ && k.KoppelHeader) {
        k.KoppelHeader(header_, tabKlik, kruimelKlik, checkAdres);
    } else if (auto* kop = dynamic_cast<THlvHeader*>(header_)) {
        kop->OnTabClick = tabKlik;
        kop->OnKruimelClick = kruimelKlik;
        kop->OnCheckAdress = checkAdres;
    }

}

void THlvHoofdForm::CreateIniBestanden()
{
    LogOpstartStap("THlvHoofdForm.CreateIniBestanden");
    OpenNetwerkIni(GetHalvorinNetwerkIniNaam());
    inibestand_ = std::make_unique<THalvorinINI>(GetLokaleIniNaam());
    InitIniConst();
    if (Toepassing.empty())
        MessageDialog("De variabele Toepassing heeft geen waarde gekregen in InitIniConst", mtError, mbOKAlleen, 0);
    if (inibestand_->pc_Versienummer.empty())
        MessageDialog("De variabele Inibestand.pc_Versienummer heeft geen waarde gekregen in InitIniConst", mtError,
                      mbOKAlleen, 0);
    logOpstart_ = inibestand_->ReadBool(inibestand_->pc_Sectie, "LogTime", false);
    NaIniBestanden();
}

void THlvHoofdForm::SchrijfInstelling(const std::function<void()>& schrijf)
{
    // The settings object reports every failed key by itself; a file that cannot be written is therefore
    // tested first and reported once, with the question whether it is read-only.
    try {
        if (!CanWriteToIniFile(Inibestand().FileName()))
            throw EIniFileException("Unable to write to " + Inibestand().FileName());
        schrijf();
    } catch (const std::exception&) {
        MessageDialog("Fout bij schrijven naar " + Inibestand().FileName() + "\n\r" +
                          "Is het bestand soms Alleen-lezen (Read-only)?",
                      mtError, mbOKAlleen, 205);
    }
}

void THlvHoofdForm::VerwerkIniBestand()
{
    LogOpstartStap("THlvHoofdForm.VerwerkIniBestand");
    THalvorinINI& ini = Inibestand();
    const std::string sectie = ini.pc_Sectie;

    const std::string versie = ini.ReadString(sectie, "Versie", ini.pc_Versienummer);
    if (versie != ini.pc_Versienummer) {
        const std::string vorige = VersieNormaliseren(versie + "...");
        const std::string deze = VersieNormaliseren(ini.pc_Versienummer + "...");
        if (VergelijkVersies(deze, vorige) < 0)
            MessageDialog("Het versienummer is lager dan dat van de laatst gebruikte of \r\n"
                          "ge\xEFnstalleerde versie van dit programma. \r\n\r\n"
                          "Controleer of het programmabestand  niet twee keer op deze \r\n"
                          "computer voorkomt, bijvoorbeeld doordat de gebruikte \r\n"
                          "snelkoppeling geen echte snelkoppeling is maar een kopie van \r\n"
                          "het programmabestand.  ",
                          mtWarning, mbOKAlleen, 0);
    }

    SchrijfInstelling([&] {
        ini.WriteString(sectie, "Naam", ini.pc_Naam);
        ini.WriteString(sectie, "Programma_naam", PadNaarTekst(ProgramFile()));
        const QScreen* scherm = QGuiApplication::primaryScreen();
        ini.WriteInteger(sectie, "SchermPPI", scherm ? static_cast<int>(scherm->logicalDotsPerInch()) : 96);
        ini.WriteString(sectie, "SchermAfmeting", SchermResolutieTekst());
        ini.WriteString(sectie, "Versie", ini.pc_Versienummer);
    });

    databaseMode_ = BepaalDatabaseMode() ? 1 : 0;

    // A start while another start of the program on the same settings runs (the same user in a second session,
    // which the single-instance guard of its own runtime folder does not see) finds that one's mark of not
    // having closed yet: that is no improper end, and that one's return is not reopened here. A mark left by a
    // program that ended without closing is an improper end, also when another program on the same settings
    // closed properly after it and set "closed correctly" again.
    // When the mark cannot be used, a missing "closed correctly" may be that other start as well as an improper
    // end: the start-up then says so instead of reopening the last return.
    const std::string merk = ini.FileName() + ".actief";
    const TLoopMerkStand loopMerk = NeemLoopMerk(merk);
    loopMerkOnbekend_ = loopMerk.bruikbaar ? std::string() : merk + kCrLf + loopMerk.fout;
    correctAfgesloten_ = !loopMerk.achtergelaten &&
                         (loopMerk.andereLoopt || ini.ReadBool(sectie, "Correct_afgesloten", true));
    heropenBestand_ = ini.ReadString(sectie, "Huidige_Bestand", "");
    heropenDocument_ = ini.ReadInteger(sectie, "Huidig_DocumentID", 0);
    // The settings name the return of the program on them that closed last: after a program that ended without
    // closing, another one may have closed properly and named none. What that program recorded beside its place
    // is its own return (the first such program's that had one open).
    // Several programs that ended so (killed at once) each had their own: the first is reopened, and every
    // other one is named and offered after it.
    auto& ookAchtergelaten = OokAchtergelaten();
    ookAchtergelaten.clear();
    TGestaakteNieuwe& nieuwe = GestaakteNieuwe();
    nieuwe = {loopMerk.nieuweAangifte, loopMerk.nieuweKlant};
    if (!loopMerk.aangiften.empty()) {
        bool eerste = true;
        heropenBestand_.clear();
        heropenDocument_ = 0;
        for (const TLoopMerkAangifte& a : loopMerk.aangiften) {
            if (a.DocumentID == 0 && a.Bestand.empty())
                continue;
            if (eerste) {
                heropenBestand_ = a.Bestand;
                heropenDocument_ = a.DocumentID;
                eerste = false;
                continue;
            }
            const bool dubbel =
                (a.DocumentID != 0 && a.DocumentID == heropenDocument_) ||
                (a.DocumentID == 0 && heropenDocument_ == 0 && a.Bestand == heropenBestand_) ||
                std::any_of(ookAchtergelaten.begin(), ookAchtergelaten.end(), [&](const auto& o) {
                    return a.DocumentID != 0 ? o.first == a.DocumentID : o.first == 0 && o.second == a.Bestand;
                });
            if (!dubbel)
                ookAchtergelaten.emplace_back(a.DocumentID, a.Bestand);
        }
    }

    SchrijfInstelling([&] { ini.WriteBool(sectie, "Correct_afgesloten", false); });

    SetHelpBestand();
    HuidigePrinter();

    DirDitJaar = LeesMap(sectie, "Dir_DitJaar", GetToepassingsMap());
    DirVorigJaar = LeesMap(sectie, "Dir_VorigJaar", "");
}

int THlvHoofdForm::VraagCentraalInstellingenbestand(const std::string& bestand)
{
    return MessageDialog(
        "Er is geen centraal instellingenbestand aangetroffen.\r\n"
        "Het gebruik van een centraal instellingenbestand voorkomt verbindingsproblemen. \r\n"
        "Het volgende centrale instellingenbestand wordt nu aangemaakt:\r\n\r\n" +
            bestand + kCrLf + kCrLf + "Als u een ander centraal instellingenbestand wil selecteren of " + kCrLf +
            "dit wil aanmaken in een ander opslaggebied, klik dan op Annuleren." + kCrLf +
            "Kies vervolgens in dit programma in het menu Instellingen " + kCrLf +
            "voor \"Instellingenbestanden\". ",
        mtInformation, mbOKAnnuleren, 0);
}

void THlvHoofdForm::AanmakenHalvorinNetwerkIni()
{
    if (netwerkIni_ || !GetHalvorinNetwerkIniNaam().empty())
        return;
    try {
        LogOpstartStap("THlvHoofdForm.AanmakenHalvorinNetwerkIni");
        // The per-user root stands in for the drive of the program file.
        const std::string root = GetGebruikersMap();
        const std::string map = root + "Instellingen/";
        const std::string bestand = map + "HalvorinNetwerk.ini";
        namespace fs = std::filesystem;
        std::error_code ec;
        // A central file already at this place (an administrator's) is taken as it is, never written over.
        const bool bestaat = fs::exists(TekstNaarPad(bestand), ec);
        if (!bestaat) {
            const int antwoord = VraagCentraalInstellingenbestand(bestand);
            if (antwoord != mrOk)
                return;
        }
        // The folders that hold the central file are the user's own: owner only.
        std::string fout;
        if (bestaat) {
            OpenNetwerkIni(bestand);
        } else if (EnsureDir(map, fout)) {
            for (const std::string& m : {root, map})
                fs::permissions(TekstNaarPad(m), fs::perms::owner_all, fs::perm_options::replace, ec);
            SchrijfCSIDL(bestand);
            OpenNetwerkIni(bestand);
        } else {
            FoutMelding("Kon centraal instellingenbestand niet aanmaken:\r\n" + fout);
        }
    } catch (const std::exception& e) {
        FoutMelding(std::string("Fout in AanmakenHalvorinNetwerkIni:\r\n") + e.what());
    }
}

bool THlvHoofdForm::OngeldigeDocumentID(long long id) const
{
    return id < 1 || id > INT_MAX;
}

bool THlvHoofdForm::OpenDocumentViaParameter()
{
    const auto& parameters = ProgrammaParameters();
    if (parameters.empty())
        return false;
    LogOpstartStap("BouwHlv.OpenDocumentViaParameter");
    std::string tekst;
    for (const auto& p : parameters) {
        const std::string t = Trim(p);
        if (t.empty())
            continue;
        if (!tekst.empty())
            tekst += ' ';
        tekst += t;
    }
    tekst = Trim(tekst);
    if (DatabaseMode()) {
        int id = 0;
        return HaalDocID(tekst, id) && LeesGegevens(id);
    }
    // A parameter that names an existing file is that file; otherwise the text before the first switch.
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string bestand;
    if (fs::is_regular_file(TekstNaarPad(Trim(parameters.front())), ec)) {
        bestand = Trim(parameters.front());
    } else {
        for (const auto& p : parameters) {
            const std::string t = Trim(p);
            if (t.size() >= 2 && t[0] == '/' && !fs::exists(TekstNaarPad(t), ec))
                break;
            if (!bestand.empty())
                bestand += ' ';
            bestand += t;
        }
        if (bestand.empty() || !fs::exists(TekstNaarPad(bestand), ec))
            bestand = parameters.front();
    }
    return Leesgegevens(ZonderExtensie(bestand));
}

bool THlvHoofdForm::CheckAutoOpenBestand()
{
    try {
        LogOpstartStap("THlvHoofdForm.CheckAutoOpenBestand");
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) && QApplication::activeModalWidget())
            return true;
        const auto& parameters = ProgrammaParameters();
        if (parameters.empty() || !IsSchakelaar(parameters[0], "/s"))
            return false;
        std::string document;
        std::string subFormNaam;
        std::string paginaNaam;
        if (parameters.size() > 1) {
            if (!IsSchakelaar(parameters[1], "/g"))
                document = Trim(parameters[1]);
        } else if (!ReadNewAangifteUitINI(document, subFormNaam, paginaNaam)) {
            return false;
        }
        if (AutoOpen(document, subFormNaam, paginaNaam, 0)) {
            BrengNaarVoren(this);
            return true;
        }
        return false;
    } catch (const std::exception& e) {
        FoutMelding(std::string("Fout in CheckAutoOpenbestand\r\n") + e.what());
        return false;
    }
}

bool THlvHoofdForm::ReadNewAangifteUitINI(std::string& document, std::string& subFormNaam, std::string& paginaNaam)
{
    try {
        THalvorinINI& ini = Inibestand();
        const std::string sectie = ini.pc_Sectie;
        // The request counts only from the user's own local file: a value that another layer holds could
        // otherwise open a document at every start.
        TIniFile lokaal(ini.FileName());
        document = lokaal.ReadString(sectie, "OpenAangifteBestand", "");
        const double tijd = lokaal.ReadDateTime(sectie, "OpenAangifteTijd", 0);
        subFormNaam = lokaal.ReadString(sectie, "SubformNaam", "");
        paginaNaam = lokaal.ReadString(sectie, "PaginaNaam", "");
        lokaal.ReadInteger(sectie, "Kenmerk", 0);
        for (const char* sleutel : {"OpenAangifteBestand", "OpenAangifteTijd", "SubformNaam", "PaginaNaam", "Kenmerk"})
            lokaal.DeleteKey(sectie, sleutel);
        return HoofdFormNu() - tijd < kVerzoekGeldig;
    } catch (const std::exception& e) {
        FoutMelding(std::string("Fout in ReadNewAangifteUitINI: \r\n") + e.what());
        return false;
    }
}

bool THlvHoofdForm::AutoOpen(const std::string& document, const std::string& subFormNaam,
                             const std::string& paginaNaam, int pagina)
{
    if (document.empty())
        return true;
    try {
        if (!VraagOpslaan())
            return false;
        struct PaginaUpdate {
            THlvHoofdForm* hoofd;
            ~PaginaUpdate()
            {
                if (THlvSubForm* sub = hoofd->HuidigeSubForm())
                    sub->UpdateNaarStatus();
            }
        };
        const long long id = GeheelGetal64(document);
        // A number outside the range of document ids opens nothing: its low 32 bits could name another
        // document.
        if (OngeldigeDocumentID(id)) {
            PaginaUpdate update{this};
            return false;
        }
        bool gelukt = false;
        {
            PaginaUpdate update{this};
            gelukt = LeesGegevens(static_cast<int>(id));
        }
        if (!gelukt)
            return false;
        LaatSchermBij();
        if (!subFormNaam.empty())
            ActiveerSubForm(subFormNaam, paginaNaam, pagina);
        else
            StartEersteSubForm();
        return true;
    } catch (const std::exception& e) {
        FoutMelding(std::string("Fout in AutoOpen\r\n") + e.what());
        return false;
    }
}

void THlvHoofdForm::BrengNaarVoren(QWidget* venster)
{
    // A compositor may refuse to hand over the focus; raising and asking is all a program can do.
    if (!venster)
        return;
    venster->raise();
    venster->activateWindow();
}

void THlvHoofdForm::CreateMigrationSlave()
{
    LogOpstartStap(KlasseNaam(this) + ".CreateMigrationSlave");
    auto& k = HoofdVensterKoppelingen();
    if (!k.MaakMigrationSlave)
        return;
    // The maker refuses a parameter that is not valid itself (with a message when it was meant as one).
    migrationSlave_ = k.MaakMigrationSlave(*this);
    if (IsMigrationSlave())
        StopRSSProductService();
}

bool THlvHoofdForm::IsMigrationSlave()
{
    auto& k = HoofdVensterKoppelingen();
    return k.IsMigrationSlave && k.IsMigrationSlave();
}

// ---- Application activation.

void THlvHoofdForm::OldApplicationActivate()
{
    if (!gestart_ || sluitend_)
        return;
    const double nu = HoofdFormNu();
    if (nu - activeringTijd_ < kActiveringsPauze)
        return;
    activeringTijd_ = nu;
    VangUitzondering([this] {
        if (!CheckAutoOpenBestand())
            if (THlvSubForm* sub = HuidigeSubForm())
                sub->DoApplicationActivate();
    });
}

void THlvHoofdForm::OnApplicationDeActivate()
{
    // Leaving the page's field stores what it holds; with the server gone each piece of that work fails on the
    // same cause: the user hears of it once.
    TMeldingenBundel eenMelding;
    try {
        if (THlvSubForm* sub = HuidigeSubForm())
            sub->VerlaatPaginaControl();
    } catch (const std::exception& e) {
        FoutMelding(std::string("Fout in OnApplicationDeActivate: \r\n") + e.what());
    }
}

// ---- News feed.

void THlvHoofdForm::RSSTerugroep(const std::string& titel, int modus)
{
    if (rssGestopt_ || vernietigd_)
        return;
    if ((modus == 2 || modus == 3) && !titel.empty()) {
        if (TIniFile* ini = HeeftInibestand() ? GebruikersIni() : nullptr) {
            try {
                ini->WriteString(Inibestand().pc_Sectie, "RSS Titel", titel);
            } catch (const std::exception& e) {
                DebugMelding(e.what());
            }
        }
    }
    rssTag_ = modus;
    rssTimer_->start();
}

void THlvHoofdForm::OnRSSTimer()
{
    if (vernietigd_ || rssGestopt_)
        return;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) && QApplication::activeModalWidget())
        return;
    if (rssLezer_ && rssLezer_->Bezig())
        return;
    rssTimer_->stop();
    if (lezerStop_)
        return;
    auto& k = HoofdVensterKoppelingen();
    switch (rssTag_) {
    case 0:
        break;
    case 1:
    case 2:
    case 3:
        if (k.ToonRSSDialoog)
            k.ToonRSSDialoog(this, *rssLezer_, rssTag_ == 1 ? std::string() : std::string("RSS Productservice"));
        break;
    case 4: {
        MessageDialog("Kan geen verbinding leggen met " + rssLezer_->FeedHost() + " tbv de RSS-berichten.",
                      mtInformation, mbOKAlleen, 0);
        // Only a web address from the feed is opened, never a file or a program.
        const std::string adres = rssLezer_->FeedAdres();
        const std::string klein = KleineLetters(adres);
        if (klein.rfind("http://", 0) == 0 || klein.rfind("https://", 0) == 0)
            OpenLink(adres);
        break;
    }
    default:
        DebugMelding("OnRSSTimer: onbekende modus " + std::to_string(rssTag_));
        break;
    }
}

void THlvHoofdForm::ShowRSSProductService(bool a, bool b)
{
    if (rssGestopt_)
        return;
    LogOpstartStap("THlvHoofdForm.ShowRSSProductService");
    StartRSSLezer(a, b, {});
}

void THlvHoofdForm::ShowRSSProductServicePlus(bool a, bool b, const std::string& productTekst)
{
    if (rssGestopt_)
        return;
    LogOpstartStap("THlvHoofdForm.ShowRSSProductServicePlus");
    StartRSSLezer(a, b, productTekst);
}

void THlvHoofdForm::StartRSSLezer(bool a, bool b, const std::string& productTekst)
{
    TRSSVerzoek verzoek;
    verzoek.A = a;
    verzoek.B = b;
    verzoek.ProductTekst = productTekst;
    if (b) {
        if (a && RSSModus == 0)
            return;
        if (HeeftInibestand())
            if (TIniFile* ini = GebruikersIni())
                verzoek.Titel = ini->ReadString(Inibestand().pc_Sectie, "RSS Titel", "");
        if (RSSModus == 2)
            verzoek.Filter = RSSFilter();
    }
    rssLezer_->Toon(verzoek);
}

void THlvHoofdForm::StopRSSProductService()
{
    rssGestopt_ = true;
    rssTimer_->stop();
}

// ---- Online services.

TCorvaneSync* THlvHoofdForm::GetCorvaneSync()
{
    auto& k = HoofdVensterKoppelingen();
    if (!corvaneSync_ && k.MaakCorvaneSync)
        corvaneSync_ = k.MaakCorvaneSync(*this);
    return corvaneSync_.get();
}

TAlmanakKoppeling* THlvHoofdForm::Almanak()
{
    auto& k = HoofdVensterKoppelingen();
    if (!almanak_ && k.MaakAlmanak)
        almanak_ = k.MaakAlmanak(*this);
    return almanak_.get();
}

// ---- Close-down.

bool THlvHoofdForm::CloseQuery()
{
    bool mag = THlvForm::CloseQuery();
    // Every page form is asked, also after one refused.
    for (THlvSubForm* sub : subForms_)
        mag = sub->CloseQuery() && mag;
    // A changed document is saved or given up first; a cancel keeps the window open.
    return mag && VraagOpslaan();
}

void THlvHoofdForm::closeEvent(QCloseEvent* gebeurtenis)
{
    THlvForm::closeEvent(gebeurtenis);
    if (gebeurtenis->isAccepted() && !sluitend_)
        VangUitzondering([this] { DoClose(); });
}

void THlvHoofdForm::DoClose()
{
    xq_Afsluiten();
    sluitend_ = true;
    for (THlvSubForm* sub : subForms_)
        sub->ZetSluitend(true);
    LaatSchermBij();
}

void THlvHoofdForm::xq_Afsluiten()
{
    autoOpslagTimer_->stop();
    if (!HeeftInibestand())
        return;
    THalvorinINI& ini = Inibestand();
    if (!IsMigrationSlave()) {
        if (TIniFile* gebruiker = GebruikersIni()) {
            SchrijfVensterPositie(*this, *gebruiker, ini.pc_Sectie);
            if (boomBreedteGebruiker_ > 0)
                SchrijfInstelling([&] { gebruiker->WriteInteger(ini.pc_Sectie, "BoomBreedte", boomBreedteGebruiker_); });
        }
    }
    SchrijfInstelling([&] { ini.WriteBool(ini.pc_Sectie, "Correct_afgesloten", true); });
    correctAfgesloten_ = true;
    MeldLoopMerkAfgesloten();
}

bool THlvHoofdForm::event(QEvent* gebeurtenis)
{
    if (BehandelBericht(gebeurtenis))
        return true;
    return THlvForm::event(gebeurtenis);
}

} // namespace halvorin
