// Every menu item, tool button, action and key of the program's main window, walked in the real program
// (in-process, offscreen, a fresh home on the embedded database, installed as the entry routine installs it):
// each has a handler unless the short list below says why not, and each enabled one does something visible
// when it is chosen (a window or message comes up, a page or the return's state changes, an address is
// opened) without a crash. The walk runs once with a return open and once without.

#include "program_start.h"

#include "common/loop_wait.h"

#include "database/data_module.h"
#include "forms/column_grid.h"
#include "platform/ado/ado_connection.h"
#include "forms/page_forms.h"
#include "foundation/processes.h"
#include "returnmodel/return_data.h"
#include "profit/winst_data.h"
#include "screens/ui/annual_accounts_form.h"
#include "shell/ui/main_form.h"
#include "online/ui/update_dialog.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/preferences_dialog.h"
#include "printouts/print_parts.h"
#include "printouts/ui/print_dialog.h"
#include "reports/ui/rtf_editor.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <cxxabi.h>
#include <filesystem>
#include <typeinfo>
#include <map>
#include <set>

namespace halvorin::testing {
namespace {

namespace fs = std::filesystem;

// Entries that may stand without a handler, or whose handler shows nothing by design, each with its reason.
enum class TUitzondering { GeenHandler, GeenZichtbaarEffect };
const std::map<std::string, std::pair<TUitzondering, const char*>> kUitzonderingen = {
    {"kqMigratieCorvane", {TUitzondering::GeenHandler, "'Migreren naar Corvane' of the hidden test menu does nothing"}},
    {"axRefresh", {TUitzondering::GeenZichtbaarEffect, "the main window's refresh is empty in this program"}},
    {"kqVerzenden", {TUitzondering::GeenZichtbaarEffect, "the action of the menu 'Verzenden' itself"}},
    {"kqExtra", {TUitzondering::GeenZichtbaarEffect, "the action of the menu 'Extra' itself"}},
    {"kqTestfase", {TUitzondering::GeenZichtbaarEffect, "the action of the hidden sub-menu 'Testfase'"}},
    {"kqdbUitnementerugplatsen", {TUitzondering::GeenZichtbaarEffect, "the action of the sub-menu 'Uitnemen/terugplaatsen'"}},
    {"axOpslaggebieden", {TUitzondering::GeenZichtbaarEffect, "its item opens the sub-menu of the three storage folders"}},
    {"axHelp", {TUitzondering::GeenZichtbaarEffect, "opens the page's topic of the help folder; no help is shipped"}},
};

// The entries whose effect is where the keyboard goes.
const std::set<std::string> kFocusActies = {"axAktiveerTree"};

// Answers every message the program shows and records it: while the program starts, as a new user does (the
// proposed database is taken, the filing module's storage area is left for later); during the walk it
// declines where it can (Cancel, else No), so that nothing is deleted or overwritten.
class TWandelGebruiker final : public TDoorgeefInteractie {
public:
    TWandelGebruiker() : vorige_(InstallUserInteraction(this)) {}
    ~TWandelGebruiker() override { InstallUserInteraction(vorige_); }

    int ToonMelding(const std::string& melding, TMsgDlgType soort, TMsgDlgButtons knoppen, int help) override
    {
        meldingen.push_back(melding);
        TDoorgeefInteractie::ToonMelding(melding, soort, knoppen, help);
        if (!wandelen) {
            if (melding.find("Opslaggebied Zendmodule niet gevonden") != std::string::npos)
                return mrNo;
            return mrOk;
        }
        if (knoppen & Knop(mbCancel))
            return mrCancel;
        if (knoppen & Knop(mbNo))
            return mrNo;
        return mrOk;
    }
    void InitVoortgang(const std::string& t, int m, bool s) override
    {
        ++voortgang;
        TDoorgeefInteractie::InitVoortgang(t, m, s);
    }
    int MaakKeuze(const std::optional<std::string>& m, const std::string& k, const std::vector<std::string>& c,
                  bool v, int s, std::string& g) override
    {
        ++keuzes;
        return TDoorgeefInteractie::MaakKeuze(m, k, c, v, s, g);
    }
    void ToonResultaten(const std::vector<std::string>& r, const std::string& k,
                        const std::optional<std::string>& k1, const std::optional<std::string>& k2) override
    {
        ++resultaten;
        TDoorgeefInteractie::ToonResultaten(r, k, k1, k2);
    }

    bool Gemeld(const std::string& deel) const
    {
        for (const std::string& m : meldingen)
            if (m.find(deel) != std::string::npos)
                return true;
        return false;
    }

    bool wandelen = false;
    std::vector<std::string> meldingen;
    int voortgang = 0;
    int keuzes = 0;
    int resultaten = 0;

private:
    UserInteraction* vorige_;
};

// The class of a window as the source names it (also for classes without their own meta-object).
std::string Klasse(QWidget* w)
{
    int status = 0;
    char* naam = abi::__cxa_demangle(typeid(*w).name(), nullptr, nullptr, &status);
    const std::string uit = status == 0 && naam ? naam : typeid(*w).name();
    std::free(naam);
    return uit;
}

// The visible controls of a window that reach past its bottom edge, each as "class/name (bottom > height)":
// the user sees a strip of them cut off. What lies in a scrolled area is left out: its content may be longer
// than the area shows.
std::vector<std::string> AfgesnedenOnder(QWidget* venster)
{
    std::vector<std::string> uit;
    const int hoogte = venster->height();
    for (QWidget* w : venster->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(venster))
            continue;
        bool overslaan = false;
        for (QWidget* p = w; p && p != venster; p = p->parentWidget())
            if (p->isWindow() || (p != w && qobject_cast<QAbstractScrollArea*>(p)))
                overslaan = true;
        if (overslaan)
            continue;
        const int onder = w->mapTo(venster, QPoint(0, w->height())).y();
        if (onder > hoogte)
            uit.push_back(Klasse(w) + "/" + w->objectName().toStdString() + " (" + std::to_string(onder) + " > "
                          + std::to_string(hoogte) + ")");
    }
    return uit;
}

// Closes every modal window that comes up, after recording its class (and a picture of it, once per class)
// and the controls it cuts off at its bottom edge.
class TSluiter {
public:
    explicit TSluiter(fs::path schermMap, std::function<bool(QWidget*)> laat = {})
        : map_(std::move(schermMap)), laat_(std::move(laat))
    {
        fs::create_directories(map_);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tik(); });
        timer_.start(30);
    }

    std::vector<std::string> gezien;
    // Per window class, the controls it cut off at its bottom edge.
    std::map<std::string, std::vector<std::string>> afgesneden;

    void Bekijk(QWidget* w)
    {
        if (std::vector<std::string> onder = AfgesnedenOnder(w); !onder.empty())
            afgesneden[Klasse(w)] = std::move(onder);
    }

private:
    void Tik()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || (laat_ && laat_(w)))
            return;
        // A window is given a moment to lay itself out before its picture is taken and it is closed.
        if (w != laatste_) {
            laatste_ = w;
            return;
        }
        laatste_ = nullptr;
        const std::string klasse = Klasse(w);
        gezien.push_back(klasse);
        if (gefotografeerd_.insert(klasse).second) {
            const std::string naam = klasse.substr(klasse.rfind(':') == std::string::npos ? 0 : klasse.rfind(':') + 1);
            w->grab().save(QString::fromStdString((map_ / (naam + ".png")).string()));
            Bekijk(w);
        }
        if (auto* d = dynamic_cast<QDialog*>(w))
            d->reject();
        else if (auto* h = dynamic_cast<THlvDlgForm*>(w))
            h->ZetModalResult(mrCancel);
        else
            w->close();
        if (w->isVisible())
            w->hide();
    }

    fs::path map_;
    std::function<bool(QWidget*)> laat_;
    QTimer timer_;
    QWidget* laatste_ = nullptr;
    std::set<std::string> gefotografeerd_;
};

// Whether the program's editor window still prints a run of documents, one at each tick of its timer: what
// the run shows (a print that fails says so) belongs to the step that started it.
bool AfdrukBezig()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* editor = dynamic_cast<TRTFEdit*>(w); editor && editor->IsPrinting())
            return true;
    return false;
}

// What can be seen of the program around one step.
struct TStand {
    std::size_t modaal = 0;
    std::size_t meldingen = 0;
    int voortgang = 0;
    int keuzes = 0;
    int resultaten = 0;
    std::size_t geopend = 0;
    std::set<QWidget*> vensters;
    QString titel;
    std::string pagina;
    int tocIndex = -1;
    bool open = false;
    bool gewijzigd = false;
    bool alleenLezen = false;
    QString klembord;
    bool zichtbaar = true;
    std::string focus;
    std::map<std::string, std::pair<bool, QString>> acties;

    bool operator==(const TStand&) const = default;
};

// The parts of the program's state that differ between two moments, for the walk's debugging output.
std::string Verschil(const TStand& a, const TStand& b)
{
    std::string uit;
    const auto noteer = [&uit](bool anders, const char* wat) {
        if (anders)
            uit += std::string(uit.empty() ? "" : ", ") + wat;
    };
    noteer(a.modaal != b.modaal, "modaal");
    noteer(a.meldingen != b.meldingen, "meldingen");
    noteer(a.voortgang != b.voortgang, "voortgang");
    noteer(a.keuzes != b.keuzes, "keuzes");
    noteer(a.resultaten != b.resultaten, "resultaten");
    noteer(a.geopend != b.geopend, "geopend");
    for (QWidget* w : a.vensters)
        noteer(!b.vensters.count(w), ("venster weg " + Klasse(w) + "/" + w->objectName().toStdString()).c_str());
    for (QWidget* w : b.vensters)
        noteer(!a.vensters.count(w), ("venster bij " + Klasse(w) + "/" + w->objectName().toStdString()).c_str());
    noteer(a.titel != b.titel, "titel");
    noteer(a.pagina != b.pagina, "pagina");
    noteer(a.tocIndex != b.tocIndex, "tocIndex");
    noteer(a.open != b.open, "open");
    noteer(a.gewijzigd != b.gewijzigd, "gewijzigd");
    noteer(a.alleenLezen != b.alleenLezen, "alleenLezen");
    noteer(a.klembord != b.klembord, "klembord");
    noteer(a.zichtbaar != b.zichtbaar, "zichtbaar");
    noteer(a.focus != b.focus, "focus");
    for (const auto& [naam, stand] : a.acties)
        noteer(!b.acties.count(naam) || b.acties.at(naam) != stand, ("actie " + naam).c_str());
    return uit;
}

class Wandeling : public TProgrammaStart<TWandelGebruiker> {
protected:
    Wandeling() : TProgrammaStart({.actief = true, .opslaggebieden = true}) {}
    void SetUp() override
    {
        TProgrammaStart::SetUp();
        if (HasFatalFailure())
            return;
        // Addresses handed to the desktop's opener are recorded, not opened.
        vorigeStarter_ = ZetDesktopStarter([this](const std::string& programma, const std::vector<std::string>& a) {
            geopend_.push_back(programma + (a.empty() ? std::string() : " " + a.back()));
            return true;
        });
    }
    void TearDown() override
    {
        SluitHoofd();
        ZetDesktopStarter(vorigeStarter_);
        TProgrammaStart::TearDown();
    }

    THlvHoofdFrame* Frame() { return hoofd_->findChild<THlvHoofdFrame*>(); }

    // "Bestand > Nieuw": a new company and its return, which the walks open again when an item closed it.
    void NieuweAangifte()
    {
        TProgrammaStart::NieuweAangifte(QStringLiteral("Bakkerij De Rijzende Zon B.V."), QStringLiteral("812345678"),
                                        QStringLiteral("Bakkerij 2021"));
        if (!HasFatalFailure())
            documentID_ = hoofd_->DocumentID();
    }

    // Every action of the frame and every item of the menus and the tool bar, each once, in the order in
    // which the user meets them: the menus, then the tool bar, then the rest of the frame's actions.
    std::vector<QAction*> AlleItems()
    {
        std::vector<QAction*> items;
        std::set<QAction*> al;
        const auto voeg = [&](QAction* a) {
            if (a && !a->isSeparator() && !a->menu() && al.insert(a).second)
                items.push_back(a);
        };
        std::function<void(QMenu*)> menu = [&](QMenu* m) {
            for (QAction* a : m->actions()) {
                if (a->menu())
                    menu(a->menu());
                voeg(a);
            }
        };
        for (QAction* m : hoofd_->findChild<QMenuBar*>()->actions())
            menu(m->menu());
        for (QToolBar* balk : hoofd_->findChildren<QToolBar*>())
            for (QAction* a : balk->actions())
                voeg(a);
        for (QAction* a : Frame()->Acties())
            voeg(a);
        return items;
    }

    TStand Stand(const std::string& naam = {})
    {
        TStand s;
        s.modaal = sluiter_->gezien.size();
        s.meldingen = gebruiker_.meldingen.size();
        s.voortgang = gebruiker_.voortgang;
        s.keuzes = gebruiker_.keuzes;
        s.resultaten = gebruiker_.resultaten;
        s.geopend = geopend_.size();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != hoofd_.get())
                s.vensters.insert(w);
        s.titel = hoofd_->windowTitle();
        THlvSubForm* sub = hoofd_->HuidigeSubForm();
        s.pagina = sub ? sub->objectName().toStdString() + "/" + std::to_string(sub->PaginaNr) : "";
        s.tocIndex = hoofd_->TocIndex();
        s.open = hoofd_->DocumentOpen();
        s.gewijzigd = Gewijzigd;
        s.alleenLezen = hoofd_->AlleenLezen();
        s.klembord = QApplication::clipboard()->text();
        s.zichtbaar = hoofd_->isVisible();
        // Where the keyboard is counts only for the entries whose effect it is.
        if (QWidget* f = QApplication::focusWidget(); f && kFocusActies.count(naam))
            s.focus = Klasse(f) + "/" + f->objectName().toStdString();
        for (QAction* a : Frame()->Acties())
            s.acties[a->objectName().toStdString()] = {a->isChecked(), a->text()};
        return s;
    }

    // Chooses one item and tells whether anything could be seen to happen; closes the windows it left open
    // and opens the walk's return again when the item closed it.
    bool Kies(QAction* a)
    {
        const std::string naam = a->objectName().toStdString();
        Bereid(naam);
        const TStand voor = Stand(naam);
        a->trigger();
        QApplication::processEvents();
        QTest::qWait(60);
        const TStand na = Stand(naam);
        for (QWidget* w : na.vensters)
            if (!voor.vensters.count(w)) {
                sluiter_->Bekijk(w);
                w->close();
            }
        if (documentID_ != 0 && !hoofd_->DocumentOpen()) {
            Gewijzigd = false;
            hoofd_->OpenDocument(documentID_);
        }
        if (hoofd_->HuidigeSubForm() == nullptr || hoofd_->TocIndex() != voor.tocIndex)
            hoofd_->StandaardPagina();
        QApplication::processEvents();
        return !(voor == na);
    }

    // What a user does before some entries, so that they have something to act on: a change before a save,
    // a selected text in a page's field before the editing commands, another page before "Vaste gegevens".
    void Bereid(const std::string& naam)
    {
        if (naam == "axOpslaan" && hoofd_->DocumentOpen())
            Gewijzigd = true;
        if (naam == "axAktiveerTree") {
            hoofd_->activateWindow();
            if (THlvSubForm* sub = hoofd_->HuidigeSubForm())
                sub->setFocus();
            QApplication::processEvents();
        }
        if (naam == "kqVastegegevens" && hoofd_->DocumentOpen())
            hoofd_->GaNaarPagina("Balans");
        if (naam == "axKnippen" || naam == "axKopieren" || naam == "axPlakken" || naam == "axOngedaanMaken") {
            QApplication::clipboard()->setText(naam == "axPlakken" ? QStringLiteral("1234") : QString());
            hoofd_->activateWindow();
            // The company name on "Bedrijfsgegevens", selected as the user selects it.
            if (hoofd_->DocumentOpen() && hoofd_->GaNaarPagina("Bedrijfsgegevens")) {
                QApplication::processEvents();
                THlvSubForm* sub = hoofd_->HuidigeSubForm();
                for (TKolomGrid* grid : sub ? sub->findChildren<TKolomGrid*>() : QList<TKolomGrid*>()) {
                    if (!grid->isVisible() || !grid->isEnabled())
                        continue;
                    grid->setFocus();
                    grid->StuurNaarCel(0, 0);
                    QApplication::processEvents();
                    if (QLineEdit* editor = grid->Editor(); editor && !editor->text().trimmed().isEmpty()) {
                        editor->setFocus();
                        editor->selectAll();
                        break;
                    }
                }
            }
            hoofd_->UpdateActies();
        }
    }

    // The walk over every entry; the names of those that did nothing visible are returned.
    void Wandel(const char* wat, const std::map<std::string, const char*>& nietsTeDoen = {})
    {
        sluiter_ = std::make_unique<TSluiter>(fs::path("/tmp/shots-frame") / wat);
        gebruiker_.wandelen = true;
        OngebondenActies().clear();
        std::vector<std::string> zonderHandler;
        std::vector<std::string> zonderEffect;
        std::vector<std::string> uitgeschakeld;
        QAction* afsluiten = Actie("axAfsluiten");
        for (QAction* a : AlleItems()) {
            const std::string naam = a->objectName().toStdString();
            const auto uitzondering = kUitzonderingen.find(naam);
            if (!Frame()->HeeftHandler(naam) &&
                (uitzondering == kUitzonderingen.end() || uitzondering->second.first != TUitzondering::GeenHandler))
                zonderHandler.push_back(naam);
            if (!Frame()->HeeftHandler(naam)) {
                EXPECT_FALSE(a->isEnabled()) << naam << " has no handler and is enabled";
            }
            if (a == afsluiten)
                continue;
            if (!a->isEnabled()) {
                uitgeschakeld.push_back(naam);
                continue;
            }
            if (std::getenv("WALK_DEBUG"))
                std::fprintf(stderr, "%s: %s\n", wat, naam.c_str());
            const bool gebeurd = Kies(a);
            if (!gebeurd && uitzondering == kUitzonderingen.end() && !nietsTeDoen.count(naam))
                zonderEffect.push_back(naam);
        }
        EXPECT_EQ(std::vector<std::string>{}, zonderHandler) << wat;
        EXPECT_EQ(std::vector<std::string>{}, zonderEffect) << wat;
        EXPECT_EQ(std::vector<std::string>{}, OngebondenActies()) << wat;
        // No window that an entry brings up cuts off a control at its bottom edge.
        EXPECT_EQ((std::map<std::string, std::vector<std::string>>{}), sluiter_->afgesneden) << wat;
        std::fprintf(stderr, "%s: %zu entries, disabled: %s\n", wat, AlleItems().size(),
                     ::testing::PrintToString(uitgeschakeld).c_str());

        // "Afsluiten" last: the window closes (nothing is changed, so nothing is asked).
        Gewijzigd = false;
        afsluiten->trigger();
        QApplication::processEvents();
        EXPECT_FALSE(hoofd_->isVisible()) << wat;
        sluiter_.reset();
    }

    static void SluitDialoog(QWidget* w)
    {
        if (auto* d = dynamic_cast<QDialog*>(w))
            d->reject();
        else if (auto* h = dynamic_cast<THlvDlgForm*>(w))
            h->ZetModalResult(mrCancel);
        else
            w->close();
    }

    // What can be seen of a dialog's own controls: every button's tick, text field, number, choice and label.
    static std::string DialoogStand(QWidget& d)
    {
        std::string s;
        for (QAbstractButton* b : d.findChildren<QAbstractButton*>())
            s += (b->isChecked() ? "1" : "0") + b->text().toStdString() + "|";
        for (QLineEdit* e : d.findChildren<QLineEdit*>())
            s += e->text().toStdString() + "|";
        for (QAbstractSpinBox* n : d.findChildren<QAbstractSpinBox*>())
            s += n->text().toStdString() + "|";
        for (QComboBox* c : d.findChildren<QComboBox*>())
            s += c->currentText().toStdString() + "|";
        for (QAbstractSlider* c : d.findChildren<QAbstractSlider*>())
            s += std::to_string(c->value()) + "|";
        for (QLabel* l : d.findChildren<QLabel*>())
            s += l->text().toStdString() + "|";
        return s;
    }

    // Every enabled button of the dialog D that the menu item opens, each clicked as the user clicks it in the
    // dialog opened afresh; the windows its click brings up are closed. Gives the buttons whose click showed
    // nothing: no window or message came up, the dialog stayed, none of its controls changed and nothing was
    // opened. bereid is what the user does in the dialog before he clicks the button.
    template <class D>
    std::vector<std::string> KnoppenZonderEffect(const char* actie, const char* wat,
                                                 const std::function<void(D&, const QString&)>& bereid = {},
                                                 const std::set<QString>& overslaan = {})
    {
        std::vector<QString> knoppen;
        EXPECT_TRUE(Voer(actie, {Bij<D>([&knoppen, &overslaan](D& d) {
                        for (QPushButton* k : d.template findChildren<QPushButton*>())
                            if (k->isVisible() && k->isEnabled() && !overslaan.count(k->text()))
                                knoppen.push_back(k->text());
                        SluitDialoog(&d);
                    })}))
            << actie;
        EXPECT_FALSE(knoppen.empty()) << actie;
        sluiter_ = std::make_unique<TSluiter>(fs::path("/tmp/shots-frame") / wat,
                                              [](QWidget* w) { return dynamic_cast<D*>(w) != nullptr; });
        std::vector<std::string> zonderEffect;
        for (const QString& tekst : knoppen) {
            bool gebeurd = false;
            const bool gespeeld = Voer(actie, {Bij<D>([&](D& d) {
                                           QPushButton* knop = nullptr;
                                           for (QPushButton* k : d.template findChildren<QPushButton*>())
                                               if (k->text() == tekst && k->isVisible())
                                                   knop = k;
                                           ASSERT_NE(knop, nullptr) << tekst.toStdString();
                                           if (bereid)
                                               bereid(d, tekst);
                                           QPointer<D> dialoog(&d);
                                           const std::string stand = DialoogStand(d);
                                           const TStand voor = Stand();
                                           Klik(knop);
                                           EXPECT_TRUE(WachtAlsHetProgramma([] { return !AfdrukBezig(); }, 60000))
                                               << wat << ": " << tekst.toStdString();
                                           const TStand na = Stand();
                                           gebeurd = !dialoog || !dialoog->isVisible() || !(voor == na) ||
                                                     DialoogStand(*dialoog) != stand;
                                           if (std::getenv("WALK_DEBUG"))
                                               std::fprintf(stderr, "%s: %s: %s%s%s\n", wat, tekst.toStdString().c_str(),
                                                            Verschil(voor, na).c_str(),
                                                            !dialoog || !dialoog->isVisible() ? " dialoog dicht" : "",
                                                            dialoog && DialoogStand(*dialoog) != stand ? " dialoogstand" : "");
                                           for (QWidget* w : na.vensters)
                                               if (!voor.vensters.count(w) && w != dialoog)
                                                   w->close();
                                           if (dialoog && dialoog->isVisible())
                                               SluitDialoog(dialoog);
                                       })});
            EXPECT_TRUE(gespeeld) << wat << ": " << tekst.toStdString();
            if (!gebeurd)
                zonderEffect.push_back(tekst.toStdString());
            if (documentID_ != 0 && !hoofd_->DocumentOpen()) {
                Gewijzigd = false;
                hoofd_->OpenDocument(documentID_);
            }
        }
        sluiter_.reset();
        return zonderEffect;
    }

    std::unique_ptr<TSluiter> sluiter_;
    std::vector<std::string> geopend_;
    DesktopStarter vorigeStarter_;
    int documentID_ = 0;
};

TEST_F(Wandeling, EveryEntryOfTheMainWindowWithAReturnOpenDoesSomething)
{
    Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    // The product site is set, so that its items open their dialogs.
    hoofd_->SchrijfString("CorvaneSync", "ProductWebsite", "https://www.voorbeeld.nl");
    Wandel("met-aangifte");
}

// The buttons of the print dialog and of the preferences, each clicked in the dialog as "Afdrukken..." and
// "Voorkeuren..." open it: each does something visible. "Help" shows nothing, as no help is shipped;
// "Standaardwaarden" is clicked after the user turned the hints off, which it turns on again.
TEST_F(Wandeling, EveryButtonOfThePrintDialogAndOfThePreferencesDoesSomething)
{
    Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    gebruiker_.wandelen = true;
    // Before each button the user ticks a part, so that the buttons that print or clear have something to do.
    // "direct naar printer" sends the ticked parts to the printer, which the test machine has not: each print
    // that fails says so.
    EXPECT_EQ((std::vector<std::string>{"&help"}),
              KnoppenZonderEffect<TkxDruk>("axAfdrukken", "afdrukken", [](TkxDruk& d, const QString& knop) {
                  (void)knop;
                  for (int nr = 0; nr < kAantalOnderdelen; ++nr)
                      if (QCheckBox* cb = d.Vakje(nr); cb && cb->isEnabled() && cb->isVisible() && !cb->isChecked()) {
                          Klik(cb);
                          return;
                      }
              },
              // The PDF run writes every ticked part into files of a folder it asks for; the print tests
              // follow it through.
              {QStringLiteral("print naar pdf &bestand    ")}));
    EXPECT_EQ(std::vector<std::string>{"Help"},
              KnoppenZonderEffect<TfrmInstellingen>("axVoorkeuren", "voorkeuren",
                                                    [](TfrmInstellingen& d, const QString& knop) {
                                                        if (knop == QStringLiteral("Standaardwaarden") &&
                                                            d.Hints()->isChecked())
                                                            Klik(d.Hints());
                                                    }));
    gebruiker_.wandelen = false;
}

TEST_F(Wandeling, EveryEntryOfTheMainWindowWithoutAReturnDoesSomething)
{
    Start();
    // Without a return the window shows the overview of "Vaste gegevens": no field to cut or copy from.
    Wandel("zonder-aangifte", {{"axKnippen", "no field with a text to cut"}, {"axKopieren", "no field with a text to copy"}});
}

// A key pressed where the user's focus is in the main window.
void Toets(QWidget* venster, Qt::Key toets, Qt::KeyboardModifiers mods)
{
    QWidget* doel = QApplication::focusWidget() ? QApplication::focusWidget() : venster;
    QTest::keyClick(doel, toets, mods);
    QApplication::processEvents();
    QTest::qWait(80);
}

std::string SubForm(TXqHoofdForm& hoofd)
{
    THlvSubForm* sub = hoofd.HuidigeSubForm();
    return sub ? sub->objectName().toStdString() : "";
}

TEST_F(Wandeling, ShortcutsStillWorkAfterAMenuWasClosedWithEsc)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    sluiter_ = std::make_unique<TSluiter>(fs::path("/tmp/shots-frame") / "toetsen");
    gebruiker_.wandelen = true;
    // The user opens each menu, with the mouse and with its Alt key, and closes it with Esc, then works on
    // with the keys (the menu bar keeps the keyboard after a menu opened by its key was closed).
    QMenuBar* balk = hoofd.findChild<QMenuBar*>();
    ASSERT_NE(nullptr, balk);
    for (QAction* menu : balk->actions()) {
        QTest::mouseClick(balk, Qt::LeftButton, {}, balk->actionGeometry(menu).center());
        QApplication::processEvents();
        QWidget* open = QApplication::activePopupWidget();
        ASSERT_NE(nullptr, open) << menu->text().toStdString();
        QTest::keyClick(open, Qt::Key_Escape);
        QApplication::processEvents();
    }
    const QString toetsen = QStringLiteral("BeOVIxH");
    hoofd.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&hoofd));
    for (QChar letter : toetsen) {
        Toets(&hoofd, static_cast<Qt::Key>(letter.toUpper().unicode()), Qt::AltModifier);
        QWidget* open = QApplication::activePopupWidget();
        ASSERT_NE(nullptr, open) << "Alt+" << letter.toLatin1();
        QTest::keyClick(open, Qt::Key_Escape);
        QApplication::processEvents();
    }
    struct Geval {
        Qt::Key toets;
        Qt::KeyboardModifiers mods;
        const char* subForm;   // the page form the key shows, or nullptr
        const char* venster;   // the modal window the key opens, or nullptr
    };
    const Geval kGevallen[] = {
        {Qt::Key_F4, Qt::ControlModifier, "Jaarstukken", nullptr},
        {Qt::Key_F10, Qt::ControlModifier, "Algemeen", nullptr},
        {Qt::Key_F6, Qt::ControlModifier, "Aangifte", nullptr},
        {Qt::Key_F2, Qt::ControlModifier, "Vaste_gegevens", nullptr},
        {Qt::Key_F7, Qt::NoModifier, nullptr, "halvorin::TBapiMagDlg"},
        {Qt::Key_O, Qt::ControlModifier, nullptr, "halvorin::TdlgSnelZoeken"},
        {Qt::Key_F2, Qt::NoModifier, nullptr, "halvorin::TdbBeheerDlg"},
    };
    for (const Geval& g : kGevallen) {
        SCOPED_TRACE(QKeySequence(g.mods | g.toets).toString().toStdString());
        hoofd.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&hoofd));
        sluiter_->gezien.clear();
        Toets(&hoofd, g.toets, g.mods);
        if (g.subForm) {
            EXPECT_EQ(g.subForm, SubForm(hoofd));
        }
        if (g.venster) {
            EXPECT_EQ(std::vector<std::string>{g.venster}, sluiter_->gezien);
        }
        if (!hoofd.DocumentOpen()) {
            Gewijzigd = false;
            hoofd.OpenDocument(documentID_);
        }
    }
}

// A return just opened can be printed and saved at once; without one, the commands on a return are disabled.
TEST_F(Wandeling, ActionStatesFollowTheOpenReturn)
{
    TXqHoofdForm& hoofd = Start();
    const char* const kMetAangifte[] = {"axOpslaan", "axAfdrukken", "kqSluitenAangifte", "kqExportExcel",
                                        "kqExcelImport", "kqAangifteverwijderen", "kqVergrendelAangifte"};
    for (const char* naam : kMetAangifte)
        EXPECT_FALSE(Actie(naam)->isEnabled()) << naam << " without a return";
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    for (const char* naam : kMetAangifte)
        EXPECT_TRUE(Actie(naam)->isEnabled()) << naam << " on a new return";
    // Closed and opened again, unchanged.
    sluiter_ = std::make_unique<TSluiter>(fs::path("/tmp/shots-frame") / "staten");
    gebruiker_.wandelen = true;
    Actie("kqSluitenAangifte")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(hoofd.DocumentOpen());
    for (const char* naam : kMetAangifte)
        EXPECT_FALSE(Actie(naam)->isEnabled()) << naam << " after closing";
    ASSERT_TRUE(hoofd.OpenDocument(documentID_));
    QApplication::processEvents();
    EXPECT_FALSE(Gewijzigd);
    for (const char* naam : kMetAangifte)
        EXPECT_TRUE(Actie(naam)->isEnabled()) << naam << " on a return just opened";
}

// The commands of the menus that reach a page form or a dialog of their own.
TEST_F(Wandeling, MenuCommandsReachTheirPagesAndDialogs)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    sluiter_ = std::make_unique<TSluiter>(fs::path("/tmp/shots-frame") / "dialogen");
    gebruiker_.wandelen = true;
    const std::pair<const char*, const char*> kOnderwerpen[] = {
        {"kqJaarstukken", "Jaarstukken"}, {"kqAlgemeen", "Algemeen"}, {"kqVastegegevens", "Vaste_gegevens"},
        {"kqFiscaleEenheid", "Fiscale_eenheid"}, {"kqOpgaaf", "Opgaaf"}, {"kqAangifte", "Aangifte"},
        {"kqInvesteringen", "Investeringen"}, {"kqDeelnemingen", "Deelnemingen"},
        {"kqAndereSpecificaties", "Andere_specificaties"},
    };
    for (const auto& [actie, subForm] : kOnderwerpen) {
        Actie(actie)->trigger();
        QApplication::processEvents();
        EXPECT_EQ(subForm, SubForm(hoofd)) << actie;
    }
    // A return document without a client, as older versions left them: the damaged-returns form lists it.
    hoofd.GetDataModule().Verbinding()->Execute(
        "INSERT INTO HlvDocumenten (Bestandsnaam, SoortDocument, Flag, Omschrijving) "
        "SELECT 'beschadigd.v22a', SoortDocument, 1, Omschrijving FROM HlvDocumenten WHERE ID = ?",
        {ado::Value(static_cast<std::int64_t>(documentID_))});
    const std::pair<const char*, const char*> kDialogen[] = {
        {"kqBelastingRente", "halvorin::TdlgBelastingRente"},
        {"kqSpookDocDelete", "halvorin::TFrmA2Client"},
        {"kqDocumentEigenschap", "halvorin::TdlgDocumentEigenschappen"},
        {"kqVerslag", "halvorin::TVerzendVerslag"},
        {"Addbookmark1", "halvorin::TfBookmarkDlg"},
        {"Editbookmark1", "halvorin::TfBookmarkDlg"},
        {"axBestandsbeheer", "halvorin::TdbBeheerDlg"},
        {"axOnlineUpdateCheck", "halvorin::TDlgUpdate"},
    };
    hoofd.SchrijfString("CorvaneSync", "ProductWebsite", "https://www.voorbeeld.nl");
    for (const auto& [actie, venster] : kDialogen) {
        sluiter_->gezien.clear();
        ASSERT_TRUE(Actie(actie)->isEnabled()) << actie;
        Actie(actie)->trigger();
        QApplication::processEvents();
        EXPECT_EQ(std::vector<std::string>{venster}, sluiter_->gezien) << actie;
        if (!hoofd.DocumentOpen()) {
            Gewijzigd = false;
            hoofd.OpenDocument(documentID_);
        }
    }
    // "Opslaan" runs the main form's save: the investment dialog's cell being edited is taken over first.
    int vastgelegd = 0;
    hoofd.InvesteringsDialoogGetoond = true;
    hoofd.InvesteringsDialoogVastleggen = [&vastgelegd] { ++vastgelegd; };
    Gewijzigd = true;
    Actie("axOpslaan")->trigger();
    EXPECT_EQ(1, vastgelegd);
    EXPECT_FALSE(Gewijzigd);
    hoofd.InvesteringsDialoogGetoond = false;
    hoofd.InvesteringsDialoogVastleggen = {};

    // Moving the annual-accounts figures between the years is offered for a short book year only.
    EXPECT_FALSE(Actie("kqJaarstukVerplaats")->isEnabled());
    Aangifte().JaNee[71] = "d";
    hoofd.ZetActies();
    ASSERT_TRUE(Actie("kqJaarstukVerplaats")->isEnabled());
    sluiter_->gezien.clear();
    Actie("kqJaarstukVerplaats")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(std::vector<std::string>{"halvorin::TDlgJaarstukVerplaats"}, sluiter_->gezien);

    // "Sluiten aangifte" closes the return.
    Actie("kqSluitenAangifte")->trigger();
    EXPECT_FALSE(hoofd.DocumentOpen());
}

// Locking the return from the settings menu makes it read-only and the item offers to unlock it.
TEST_F(Wandeling, LockingFromTheMenuTogglesTheReturnAndTheCaption)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    gebruiker_.wandelen = true;
    QAction* slot = Actie("kqVergrendelAangifte");
    EXPECT_EQ("Ver&grendelen aangifte", slot->text().toStdString());
    slot->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(hoofd.AlleenLezen());
    EXPECT_EQ("Ont&grendelen aangifte", slot->text().toStdString());
    EXPECT_FALSE(Actie("axOpslaan")->isEnabled());
    slot->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(hoofd.AlleenLezen());
    EXPECT_EQ("Ver&grendelen aangifte", slot->text().toStdString());
    EXPECT_TRUE(Actie("axOpslaan")->isEnabled());
}

// The online items: without a service set up each one says so in plain Dutch, without the names of settings,
// and opens nothing; with the product site's address the update check opens the site's page with the program's
// product, version and module, and the news item still says that no news feed is set up.
TEST_F(Wandeling, TheSiteItemsRefuseWithoutTheirAddressAndOpenItWithIt)
{
    TXqHoofdForm& hoofd = Start();
    gebruiker_.wandelen = true;
    sluiter_ = std::make_unique<TSluiter>(fs::path("/tmp/shots-frame") / "update");
    EXPECT_FALSE(Actie("axWWWhalvorinFiscaal")->isVisible());
    const std::pair<const char*, std::string> kGeenDienst[] = {
        {"axOnlineUpdateCheck",
         "Er is geen updatedienst ingesteld voor dit programma: het zoekt niet online naar nieuwe versies."},
        {"axWWWProfessional", "Er is geen online product ingesteld voor dit programma."},
        {"axAlmanak", "Er is geen almanak ingesteld voor dit programma."},
    };
    for (const auto& [actie, melding] : kGeenDienst) {
        SCOPED_TRACE(actie);
        gebruiker_.meldingen.clear();
        Actie(actie)->trigger();
        QApplication::processEvents();
        EXPECT_EQ(std::vector<std::string>{melding}, gebruiker_.meldingen);
    }
    EXPECT_TRUE(sluiter_->gezien.empty());

    hoofd.SchrijfString("CorvaneSync", "ProductWebsite", "https://www.voorbeeld.nl");
    sluiter_.reset();
    auto gedaan = std::make_shared<std::size_t>(0);
    auto afgelopen = std::make_shared<bool>(false);
    Speel({Bij<TDlgUpdate>([](TDlgUpdate& d) {
              d.grab().save(QStringLiteral("/tmp/shots-frame/update_check.png"));
              Klik(d.sbCheckUpdate);
              d.reject();
          })},
          gedaan, afgelopen);
    Actie("axOnlineUpdateCheck")->trigger();
    *afgelopen = true;
    QApplication::processEvents();
    ASSERT_EQ(1u, *gedaan);
    ASSERT_EQ(1u, geopend_.size());
    EXPECT_NE(std::string::npos, geopend_[0].find("https://www.voorbeeld.nl/Default.asp?pagetype=service&doc=/service/"
                                                  "SoftwareUpdate.asp&ProdID=Kelvra2022&Versie="))
        << geopend_[0];
    EXPECT_NE(std::string::npos, geopend_[0].find("&ModuleID=1")) << geopend_[0];

    // At the next start the site's item shows its address and opens it; the news asks for its own address.
    Gewijzigd = false;
    hoofd_->close();
    hoofd_.reset();
    Start(false);
    QAction* site = Actie("axWWWhalvorinFiscaal");
    EXPECT_TRUE(site->isVisible());
    EXPECT_EQ("https://www.voorbeeld.nl", site->text().toStdString());
    geopend_.clear();
    site->trigger();
    EXPECT_EQ(std::vector<std::string>{"xdg-open https://www.voorbeeld.nl"}, geopend_);
    gebruiker_.meldingen.clear();
    ASSERT_TRUE(Actie("axProductservice")->isEnabled());
    Actie("axProductservice")->trigger();
    EXPECT_TRUE(gebruiker_.Gemeld("Er is geen nieuwsdienst ingesteld voor dit programma"))
        << ::testing::PrintToString(gebruiker_.meldingen);
}

// F6 and Alt+F6 in the annual accounts of a fiscal unity step to the next and previous member.
TEST_F(Wandeling, F6AndAltF6StepThroughTheMembersOfAFiscalUnity)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(Actie("kqVolgJaarstuk")->isEnabled());
    THlvWinstData& winst = hoofd.HlvWinstData1();
    winst.SetFiscaleEenheid(true);
    winst.AddSlave();
    winst.AddSlave();
    winst.ActivateMaster();
    Actie("kqJaarstukken")->trigger();
    QApplication::processEvents();
    auto* jaarstuk = dynamic_cast<TSubFrmJaarstuk*>(hoofd.HuidigeSubForm());
    ASSERT_NE(nullptr, jaarstuk);
    hoofd.UpdateVerzoek();
    ASSERT_TRUE(Actie("kqVolgJaarstuk")->isEnabled());
    hoofd.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&hoofd));
    EXPECT_EQ(-1, jaarstuk->PakketIndex());
    // "Fiscale eenheid", the parent, the two subsidiaries: F6 goes on, Alt+F6 goes back round to the last.
    const std::pair<Qt::KeyboardModifiers, int> kStappen[] = {
        {Qt::NoModifier, 0}, {Qt::NoModifier, 1}, {Qt::AltModifier, 0}, {Qt::AltModifier, -1}, {Qt::AltModifier, 2},
    };
    for (const auto& [mods, index] : kStappen) {
        Toets(&hoofd, Qt::Key_F6, mods);
        EXPECT_EQ(index, jaarstuk->PakketIndex());
    }
}

// A fiscal unity of a parent and five subsidiaries: the chooser of the annual accounts lists every member,
// each line whole in sight, and so does the subsidiary list.
TEST_F(Wandeling, EveryMemberOfAFiscalUnityOfFiveSubsidiariesIsListed)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    THlvWinstData& winst = hoofd.HlvWinstData1();
    winst.SetFiscaleEenheid(true);
    for (int i = 1; i <= 5; ++i)
        winst.AddSlave();
    ASSERT_EQ(6, winst.SlaveCount());
    for (int i = 0; i <= 5; ++i) {
        winst.GetSlave(i)->Bedrijfsnaam = i == 0 ? "Moeder Holding B.V." : "Dochter " + std::to_string(i) + " B.V.";
        winst.GetSlave(i)->FiscNum = "85012345" + std::to_string(i);
    }
    winst.ActivateMaster();
    Actie("kqJaarstukken")->trigger();
    QApplication::processEvents();
    auto* jaarstuk = dynamic_cast<TSubFrmJaarstuk*>(hoofd.HuidigeSubForm());
    ASSERT_NE(nullptr, jaarstuk);
    ASSERT_TRUE(jaarstuk->sbDrop->isVisible());
    QTest::mouseClick(jaarstuk->sbDrop, Qt::LeftButton);
    QApplication::processEvents();
    QListWidget* lijst = jaarstuk->lbDrop;
    ASSERT_TRUE(lijst->isVisible());
    hoofd.grab().save(QStringLiteral("/tmp/shots-unity/fe_keuzelijst.png"));
    ASSERT_EQ(7, lijst->count());
    const QRect venster = hoofd.rect();
    for (int i = 0; i < lijst->count(); ++i) {
        const QRect r = lijst->visualItemRect(lijst->item(i));
        EXPECT_TRUE(lijst->viewport()->rect().contains(r)) << i;
        const QRect opVenster(lijst->viewport()->mapTo(&hoofd, r.topLeft()), r.size());
        EXPECT_TRUE(venster.contains(opVenster)) << i;
    }
    QTest::keyClick(lijst, Qt::Key_Escape);
    Actie("kqFiscaleEenheid")->trigger();
    QApplication::processEvents();
    auto* fe = hoofd.HuidigeSubForm();
    ASSERT_NE(nullptr, fe);
    auto* dochters = fe->findChild<QListWidget*>(QStringLiteral("ibHolding"));
    ASSERT_NE(nullptr, dochters);
    hoofd.grab().save(QStringLiteral("/tmp/shots-unity/fe_pagina.png"));
    ASSERT_EQ(5, dochters->count());
    for (int i = 0; i < dochters->count(); ++i)
        EXPECT_TRUE(dochters->viewport()->rect().contains(dochters->visualItemRect(dochters->item(i)))) << i;
}

// Locking the return keeps the page's warning and note buttons and the currency sign apart, also after the
// window was made narrower and wider.
TEST_F(Wandeling, TheCurrencySignAndThePageButtonsNeverOverlap)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    gebruiker_.wandelen = true;
    Actie("kqVergrendelAangifte")->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(hoofd.AlleenLezen());
    // The page carries an error, whose mark is the lock.
    TTocRec* rec = hoofd.GetTocRec(hoofd.TocIndex());
    ASSERT_NE(nullptr, rec);
    rec->Niveau0 = TWarningList::FoutNiveau;
    hoofd.ToonIndicator(0);
    hoofd.ToonValuta();
    QApplication::processEvents();
    const auto opScherm = [](const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
    int keer = 0;
    for (const int breedte : {hoofd.width(), 640, 1280, 500}) {
        hoofd.resize(breedte, hoofd.height());
        QApplication::processEvents();
        hoofd.grab().save(QStringLiteral("/tmp/shots-unity/vergrendeld_%1.png").arg(++keer));
        ASSERT_FALSE(hoofd.Indicator->isHidden());
        ASSERT_FALSE(hoofd.ImValuta()->isHidden());
        for (QWidget* knop : {hoofd.Indicator, hoofd.NotitieControl})
            if (knop && !knop->isHidden()) {
                EXPECT_FALSE(opScherm(knop).intersects(opScherm(hoofd.ImValuta())))
                    << breedte << " " << knop->objectName().toStdString();
            }
    }
}

// A put-back that is cancelled in its file chooser leaves no return that counts as open: the page commands
// still say that none is open.
TEST_F(Wandeling, ACancelledPutBackLeavesNoOpenReturnBehind)
{
    TXqHoofdForm& hoofd = Start();
    sluiter_ = std::make_unique<TSluiter>(fs::path("/tmp/shots-frame") / "terugplaatsen");
    gebruiker_.wandelen = true;
    Actie("kqdbTerugplatsen")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(std::vector<std::string>{"QFileDialog"}, sluiter_->gezien);
    gebruiker_.meldingen.clear();
    Actie("kqJaarstukken")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(gebruiker_.Gemeld("Er is geen aangiftebestand geopend.")) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ("Vaste_gegevens", SubForm(hoofd));
}

} // namespace
} // namespace halvorin::testing
