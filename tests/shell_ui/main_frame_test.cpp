// The main frame: its actions, menus and tool bar, the recent files, the action states, the alert timer and
// the start of the filing module through a scripted bridge, in the database main window.

#include "start_fixture.h"

#include "common/temporary_home.h"
#include "foundation/settings_folders.h"
#include "foundation/text_encoding.h"

#include "forms/info_bar.h"
#include "forms/scheme_colours.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/main_frame_links.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>

#include <filesystem>
#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

// Saves the widget's picture in the folder of the test executable, for someone to look at. The
// result of the save is not checked, so a picture that cannot be written fails no test.
void Schermafdruk(QWidget& w, const QString& naam)
{
    w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(naam));
}

// UTF-8 on both sides of a comparison: the expected texts write their accented letters as UTF-8
// bytes, as in "Kopi\xC3\xABren".
std::string Tekst(const QString& s)
{
    return s.toUtf8().toStdString();
}

// ---- The action list, the menus and the tool bar, as the main form designs them.

struct VerwachteActie {
    // The key under which the frame's Actie finds the action.
    const char* naam;
    // The action's own text, without an ampersand. The menus carry their own wording, such as
    // "&Nieuw" against "Nieuw" here, so a changed text can touch this table, the menu test or
    // both.
    const char* caption;
    // In Qt's portable notation, which does not depend on the language of the system. Empty means
    // that the action must have no shortcut.
    const char* sneltoets;
};

// An empty caption is an expectation too: the action must exist and have no text. In
// "Kopi\xC3\xABren" the letter r ends the hex escape; a following letter from a to f would be read
// as part of it.
const VerwachteActie kVerwacht[] = {
    {"axNieuw", "Nieuw", "Ctrl+N"}, {"axOpenen", "Openen...", "Ctrl+O"}, {"axOpslaan", "Opslaan", "Ctrl+S"},
    {"axOpslaanAls", "Opslaan als...", ""}, {"axConverteren", "Converteren...", ""},
    {"axBestandsbeheer", "Bestandsbeheer", "F2"}, {"axImporteren", "Importeren...", ""},
    {"axPrinterinstellingen", "Printerinstellingen...", ""}, {"axAfdrukken", "Afdrukken...", "Ctrl+P"},
    {"axAfdrukinstellingen", "Afdrukinstellingen...", ""}, {"axSchermafdruk", "Schermafdruk", "Alt+F12"},
    {"axAfsluiten", "Afsluiten", "Alt+F4"}, {"axOngedaanMaken", "Ongedaan maken", "Ctrl+Z"},
    {"axKnippen", "Knippen", "Ctrl+X"}, {"axKopieren", "Kopi\xC3\xABren", "Ctrl+C"}, {"axPlakken", "Plakken", "Ctrl+V"},
    {"axTerug", "Terug", "Alt+Left"}, {"axVerder", "Verder", "Alt+Right"}, {"axVorige", "Vorige", "PgUp"},
    {"axVolgende", "Volgende", "PgDown"}, {"axAktiveerTree", "AktiveerTree", "Alt+Return"},
    {"axZoeken", "Zoeken...", "F3"}, {"axRekenmachine", "Rekenmachine", "F5"},
    {"axWaarschuwingen", "Waarschuwingen", "F7"}, {"axWarningLocaal", "", ""}, {"axNotitie", "Notitie", "F8"},
    {"axNotitieBewerken", "", ""}, {"axHelp", "Help bij dit scherm", "F1"},
    {"axHelpOnderwerpen", "Onderwerpen in help", "Ctrl+F1"}, {"axAlmanak", "Almanak", "Shift+F1"},
    {"axKantoorgegevens", "Kantoorgegevens...", ""}, {"axBrievenBewerken", "Brieven bewerken...", ""},
    {"axOpslaggebieden", "Opslaggebiedenwijzigen...", ""}, {"axOpslagZVM", "Opslaggebieden Zendmodule...", ""},
    {"axStartZVM", "Start Zendmodule", "Ctrl+Alt+C"}, {"axVoorkeuren", "Voorkeuren...", ""},
    {"axOnlineUpdateCheck", "Online updatecheck...", ""}, {"axEmailAlertService", "E-mail alertservice...", ""},
    {"axProductservice", "RSS Productservice", ""}, {"axNieuws", "RSS Belastingadvies", ""},
    {"axEmailHelpDesk", "Helpdesk e-mailen", ""}, {"axLeesMij", "Leesmij", ""},
    {"axDatabaseInfo", "Database-info", ""}, {"axInfo", "Info", "Ctrl+Shift+F1"},
    {"axGebruiker", "Gebruiker...", ""}, {"axSpaarCalculator", "Spaarcalculator", "Ctrl+Shift+F5"},
    {"axLokaleHelpMap", "Lokaal opslaggebied helpbestand", ""}, {"axEKAalert", "Te verwerken EKA's", "Shift+F8"},
    {"axEkaAlertInst", "Instellingen EKA/SBA alert", ""}, {"axShowErrorLog", "Lijst met foutmeldingen", "Ctrl+Shift+F7"},
    {"axInstellingenPlanning", "Instellingen planning", ""}, {"axRefresh", "Vernieuw zoekopdracht", ""},
    // The main form's shortcuts.
    {"kqAlgemeen", "Algemeen", "Ctrl+F10"}, {"kqVastegegevens", "Vaste gegevens", "Ctrl+F2"},
    {"kqFiscaleEenheid", "Fiscale eenheid", "Ctrl+F3"}, {"kqJaarstukken", "Jaarstukken", "Ctrl+F4"},
    {"kqOpgaaf", "Opgaaf", "Ctrl+F5"}, {"kqAangifte", "Aangifte", "Ctrl+F6"},
    {"kqInvesteringen", "Investeringen", "Ctrl+F7"}, {"kqDeelnemingen", "Deelnemingen", "Ctrl+F8"},
    {"kqAndereSpecificaties", "Andere specificaties", "Ctrl+F9"},
    {"kqVerzendBestandNormaal", "Verzendbestand maken", "Ctrl+Alt+A"}, {"kqAansluitingen", "", "F4"},
    {"kqOverzichtJaarstuk", "", "Alt+F7"}, {"kqWinstaangiftespecificatie", "", "Alt+F8"},
    {"kqEigenBijlage", "Eigen bijlage", "F11"}, {"kqHeffingsrente", "Heffings-/Invorderingsrente", "F12"},
    {"kqMigratieCorvane", "Migreren naar Corvane", "Ctrl+Alt+M"},
};

// A menu as text: items by their caption, "-" for a separator, "[x]" for a hidden item, a sub-menu's items
// between braces.
std::string MenuTekst(QMenu* menu)
{
    std::string uit;
    for (QAction* a : menu->actions()) {
        if (!uit.empty())
            uit += "; ";
        if (a->isSeparator()) {
            uit += "-";
            continue;
        }
        // The parts come in a fixed order: caption, shortcut, "[x]", sub-menu, as in "&Testfase
        // [x] {...}". A hidden item without a caption gives just " [x]", which after the "; "
        // shows as two spaces in the expected texts.
        uit += Tekst(a->text());
        if (!a->shortcut().isEmpty())
            uit += " (" + Tekst(a->shortcut().toString(QKeySequence::PortableText)) + ")";
        if (!a->isVisible())
            uit += " [x]";
        // Calls itself for a sub-menu, so deeper levels become nested braces.
        if (a->menu())
            uit += " {" + MenuTekst(a->menu()) + "}";
    }
    return uit;
}

// The frame on a home of its own with the settings folder that the program's start makes: the error log a
// failing action writes goes there, never to the folder of the machine's user, which other programs may lack or
// change meanwhile (a log that cannot be written is reported with a box of its own).
class FrameZonderVenster : public ::testing::Test {
protected:
    // The members are constructed before this body runs, so the temporary home is already in place
    // when the settings folder is asked for. VergeetCSIDL comes before that question, so that the
    // answer belongs to this home and not to an earlier one.
    FrameZonderVenster()
    {
        VergeetCSIDL();
        std::filesystem::create_directories(TekstNaarPad(GetInstellingenMap()));
    }
    // The body of the destructor runs before the members are destroyed, so the temporary home
    // still exists at this call.
    ~FrameZonderVenster() override { VergeetCSIDL(); }

    // Declared before the frame, and so made before it and destroyed after it: the frame has the
    // temporary home around it for its whole life.
    TemporaryHome home;
    THlvHoofdFrame frame;
};

TEST_F(FrameZonderVenster, EveryActionHasItsCaptionAndShortcut)
{
    for (const VerwachteActie& v : kVerwacht) {
        QAction* a = frame.Actie(v.naam);
        // Stops at a missing action, since the next lines use the pointer. The name is printed
        // with each check, because the loop runs over the whole table.
        ASSERT_NE(nullptr, a) << v.naam;
        EXPECT_EQ(v.caption, Tekst(a->text())) << v.naam;
        EXPECT_EQ(v.sneltoets, Tekst(a->shortcut().toString(QKeySequence::PortableText))) << v.naam;
    }
    // This action has an empty caption in the table above; its name stands in the tool tip
    // instead.
    EXPECT_EQ("Aansluitingen", Tekst(frame.Actie("kqAansluitingen")->toolTip()));
    // The action that sends without the checks exists only in builds for the developers.
    if (!OntwikkelBouw()) {
        // Asking for an action that the build does not have gives a null pointer. The return ends
        // the test here, as what follows holds for developer builds.
        EXPECT_EQ(nullptr, frame.Actie("kqBapiWithoutCheck"));
        EXPECT_EQ(nullptr, frame.Actie("kqFilldummy"));
        return;
    }
    ASSERT_NE(nullptr, frame.Actie("kqBapiWithoutCheck"));
    EXPECT_EQ("Ctrl+Alt+Shift+B", Tekst(frame.Actie("kqBapiWithoutCheck")->shortcut().toString(
                                       QKeySequence::PortableText)));
}

TEST_F(FrameZonderVenster, MenusAndToolBarFollowTheDesign)
{
    QMenuBar balk;
    frame.VulMenuBalk(&balk);
    std::vector<std::string> menus;
    for (QAction* a : balk.actions())
        menus.push_back(Tekst(a->text()));
    EXPECT_EQ((std::vector<std::string>{"&Bestand", "B&ewerken", "&Onderwerpen", "&Verzenden", "&Instellingen",
                                        "E&xtra", "&Help"}),
              menus);
    // Finds a menu by its place in the bar, so the numbers follow the list of titles just checked:
    // 0 is "&Bestand" and 6 is "&Help".
    const auto menu = [&](int i) { return MenuTekst(balk.actions().at(i)->menu()); };
    // The nine hidden items without a caption at the end match in number the axReopen actions,
    // which RecentFilesShowEntriesOneToNine fills. A new menu has no recent files, so they are all
    // hidden.
    EXPECT_EQ("&Nieuw (Ctrl+N); &Openen... (Ctrl+O); O&pslaan (Ctrl+S); Op&slaan als... [x]; Sl&uiten aangifte; -; "
              "&Converteren; Migratie manager; &Importeren...; E&xporteren naar een solo bestand; "
              "&Jaarstukken importeren vanuit Excel; Jaarstu&kken exporteren naar Excel; "
              "Ui&tnemen/terugplaatsen {&Uitnemen aangifte; &Terugplaatsen aangifte}; Aan&gifte verwijderen; "
              "&Bestandsbeheer... (F2); -; P&rinterinstellingen...; &Afdrukinstellingen...; A&fdrukken... (Ctrl+P); "
              "Sc&hermafdruk (Alt+F12); -; Afs&luiten (Alt+F4); -;  [x];  [x];  [x];  [x];  [x];  [x];  [x];  [x];  [x]",
              menu(0));
    EXPECT_EQ("&Ongedaan maken (Ctrl+Z); -; &Knippen (Ctrl+X); Ko&pi\xC3\xABren (Ctrl+C); P&lakken (Ctrl+V)", menu(1));
    EXPECT_EQ("A&lgemeen (Ctrl+F10); &Vaste gegevens (Ctrl+F2); &Fiscale eenheid (Ctrl+F3); &Jaarstukken (Ctrl+F4); "
              "&Opgaaf (Ctrl+F5); &Aangifte (Ctrl+F6); -; &Investeringen (Ctrl+F7); &Deelnemingen (Ctrl+F8); "
              "A&ndere specificaties (Ctrl+F9)",
              menu(2));
    EXPECT_EQ("&Verzendbestand maken (Ctrl+Alt+A); -; &Start Zendmodule (Ctrl+Alt+C)", menu(3));
    // The space at the end of "&Documenteigenschappen " belongs to the caption; without it the
    // comparison fails.
    EXPECT_EQ("&Kantoorgegevens...; Kantoren beheren... [x]; &Brieven bewerken...; -; &Opslaggebieden wijzigen... {&Opslaggebied "
              "kantoorgegevens; O&pslaggebied brieven; Op&slaggebied tekstbestanden}; O&pslaggebieden Zendmodule...; "
              "-; &Instellingenbestanden; &Afdrukinstellingen...; Gebruiker...; &Voorkeuren...; -; "
              "In&stellingen SBA alert [x]; Instellingen planning; V&rijgeven aangiften; Ver&grendelen aangifte; "
              "Verplaa&ts jaarstuk data naar ander jaar; O&ngedaan maken fiscale eenheid; Ver&zendverslag voorkeur; -; "
              "V&erbinding met database herstellen...; &Documenteigenschappen ",
              menu(4));
    EXPECT_EQ("&Zoeken... (F3); &Rekenmachine (F5); &Notitie (F8); Toevoegen bla&dwijzer; Organiseren &bladwijzer; "
              "&Engelse teksten [x]; -; "
              "&Aansluitingen (F4); "
              "&Waarschuwingen (F7); &Overzicht jaarstukken (Alt+F7); W&instaangiftespecificatie (Alt+F8); -; "
              "Deze aangifte naar Corvane sturen [x]; &Te verwerken SBA's (Shift+F8) [x]; Uitstel: Aangifte verzonden; "
              "Ei&gen bijlage (F11); &Heffings-/Invorderingsrente (F12); B&elastingrente; "
              "&Verwijderen beschadigde aangifte; &Maak aangifte kopie voor lang boekjaar conversie; "
              "Zet de migration server URL [x]",
              menu(5));
    // Developer builds have two more entries here, the same two actions that
    // EveryActionHasItsCaptionAndShortcut looks for by name. The text goes between the braces of
    // the hidden "&Testfase" entry below.
    const std::string testfase = OntwikkelBouw() ? "&Almanak Link; &Bapi without check (Ctrl+Alt+Shift+B); "
                                                   "&Filldummy; Migreren naar Corvane (Ctrl+Alt+M); "
                                                   "&Maak migratiebestand"
                                                 : "&Almanak Link; Migreren naar Corvane (Ctrl+Alt+M); "
                                                   "&Maak migratiebestand";
    EXPECT_EQ("&Help bij dit scherm (F1); &Onderwerpen in help (Ctrl+F1); -; &Almanak (Shift+F1); -;  [x]; "
              "O&nline updatecheck...;  [x]; RSS &Productservice; &Support desk e-mailen; -; &Leesmij; &Database-info; "
              "&Testfase [x] {" + testfase + "}; &Info (Ctrl+Shift+F1)",
              menu(6));

    // Buttons are compared by object name, because captions would not tell them apart:
    // kqAansluitingen, kqWinstaangiftespecificatie and kqOverzichtJaarstuk all have an empty one.
    QToolBar bar;
    frame.VulToolBar(&bar);
    std::vector<std::string> knoppen;
    for (QAction* a : bar.actions())
        knoppen.push_back(a->isSeparator() ? "-" : Tekst(a->objectName()));
    EXPECT_EQ((std::vector<std::string>{"axTerug", "axVerder", "-", "axNieuw", "axOpenen", "axBestandsbeheer",
                                        "axOpslaan", "axAfdrukken", "-", "axWaarschuwingen", "kqAansluitingen",
                                        "kqWinstaangiftespecificatie", "kqOverzichtJaarstuk", "-", "axRekenmachine",
                                        "axZoeken", "axNotitie", "-", "axAlmanak", "axWWWProfessional", "axHelp"}),
              knoppen);
}

// A dead entry cannot be shown: an action without a handler is disabled and stays so until it gets one; an
// action run without a handler all the same is reported.
TEST_F(FrameZonderVenster, AnActionWithoutAHandlerIsNeverEnabled)
{
    QAction* sluiten = frame.Actie("kqSluitenAangifte");
    EXPECT_FALSE(frame.HeeftHandler("kqSluitenAangifte"));
    EXPECT_FALSE(sluiten->isEnabled());
    // The attempt must have no effect: as long as there is no handler, the frame undoes an enable
    // that comes from outside.
    sluiten->setEnabled(true);
    EXPECT_FALSE(sluiten->isEnabled());

    int gedaan = 0;
    // Setting a handler enables the action at once, without a separate setEnabled.
    frame.ZetHandler("kqSluitenAangifte", [&] { ++gedaan; });
    EXPECT_TRUE(sluiten->isEnabled());
    sluiten->trigger();
    EXPECT_EQ(1, gedaan);

    // An empty function takes the handler away again, and the action goes back to disabled.
    frame.ZetHandler("kqSluitenAangifte", {});
    EXPECT_FALSE(sluiten->isEnabled());
    // The list of reported actions is shared by the whole program. It is emptied before the run,
    // so that it holds this one name, and again afterwards, so that other tests do not find it.
    OngebondenActies().clear();
    // Runs the action by its name, although the action itself is disabled at this point.
    frame.Voer("kqSluitenAangifte");
    EXPECT_EQ(std::vector<std::string>{"kqSluitenAangifte"}, OngebondenActies());
    OngebondenActies().clear();

    // A failing action is named by its caption with what happened and what to do; the routine only in the
    // log.
    ScopedRecordingInteraction scherm;
    // The exception carries the words of a database engine. The expected message has none of them:
    // it gives the reason in Dutch and the menu entry that restores the connection.
    frame.ZetHandler("kqSluitenAangifte",
                     [] { throw std::runtime_error("server closed the connection unexpectedly"); });
    frame.Voer("kqSluitenAangifte");
    std::vector<std::string> teksten;
    for (const auto& melding : scherm->Meldingen())
        teksten.push_back(melding.tekst);
    // Exactly one message, and a hard stop otherwise, because the comparison below takes the first
    // element.
    ASSERT_EQ(1u, teksten.size()) << ::testing::PrintToString(teksten);
    // The engine's words, whose reason is known, stay in the log.
    EXPECT_EQ("De opdracht \"Sluiten aangifte\" is niet gelukt.\r\nDe verbinding met de databaseserver is "
              "verbroken.\r\n"
              "Kies in menu Instellingen \"Verbinding met database herstellen...\" en probeer het opnieuw. "
              "Lukt dat "
              "niet, vraag dan de beheerder of de server draait.",
              scherm->Meldingen()[0].tekst);

    // An action that only carries a menu does nothing on purpose and keeps its state.
    frame.ZetLegeHandler("kqExtra");
    // In contrast to kqSluitenAangifte above, the enable now holds: an empty handler set on
    // purpose counts as a handler.
    frame.Actie("kqExtra")->setEnabled(true);
    EXPECT_TRUE(frame.Actie("kqExtra")->isEnabled());
}

TEST_F(FrameZonderVenster, RecentFilesShowEntriesOneToNine)
{
    // Entry 0 is not shown; menu item n takes entry n and drops the part from the slash on. So
    // entry 1, "Alpha BV 2021/d123", becomes "&1. Alpha BV 2021", and entry 9, "Bestand 9/d109",
    // becomes "&9. Bestand 9". Entries 10 and 11 have no item.
    std::vector<std::string> lijst;
    for (int i = 0; i < 12; ++i)
        lijst.push_back("Bestand " + std::to_string(i) + "/d" + std::to_string(100 + i));
    lijst[1] = "Alpha BV 2021/d123";
    frame.VulReopenLijst(lijst);
    EXPECT_EQ("&1. Alpha BV 2021", Tekst(frame.Actie("axReopen1")->text()));
    EXPECT_EQ("&9. Bestand 9", Tekst(frame.Actie("axReopen9")->text()));
    for (int n = 1; n <= 9; ++n)
        EXPECT_TRUE(frame.Actie("axReopen" + std::to_string(n))->isVisible()) << n;
    // An empty list and a list with just entry 0 both have nothing at place 1, so no item may
    // show. The items filled above must be hidden again, not left with their old text.
    for (const auto& kort : {std::vector<std::string>{}, std::vector<std::string>{"Alleen/d1"}}) {
        frame.VulReopenLijst(kort);
        for (int n = 1; n <= 9; ++n)
            EXPECT_FALSE(frame.Actie("axReopen" + std::to_string(n))->isVisible()) << n;
    }
}

TEST(VersieVergelijking, PartByPartAsNumbers)
{
    EXPECT_TRUE(VersieOuderDan("12.6", "12.7"));
    EXPECT_FALSE(VersieOuderDan("12.7", "12.7"));
    // Compared as text, "12.10" would come before "12.7", as 1 sorts before 7. As numbers 10 is
    // more than 7, so it is not older.
    EXPECT_FALSE(VersieOuderDan("12.10", "12.7"));
    // The first two parts are equal, and an extra part does not make a version older.
    EXPECT_FALSE(VersieOuderDan("12.7.3", "12.7"));
    // A module that gives no version counts as outdated.
    EXPECT_TRUE(VersieOuderDan("", "12.7"));
    // The first part decides: 11 is less than 12, so the 99 after it no longer matters.
    EXPECT_TRUE(VersieOuderDan("11.99", "12.7"));
}

// ---- In the database main window.

// A scripted filing module.
struct ScriptZendmodule {
    // What the module answers. The hooks read these fields when they are called, so a test can
    // change them between two starts without installing again.
    bool opslaggebieden = true;
    std::string versie = "12.7";
    std::string modus = "db";
    // Counts of the calls made by the frame. They run on over several starts until a test sets
    // them back.
    int gestart = 0, getoond = 0, lijst = 0, bijgewerkt = 0;

    // Replaces all hooks at once, so nothing of an earlier setting remains. The functions hold a
    // pointer to this object, which therefore must stay at its address and live as long as the
    // hooks are in place; the destructor takes them out.
    void Installeer()
    {
        auto& z = HoofdFrameKoppelingen().Zendmodule;
        z = {};
        z.Aanwezig = [] { return true; };
        z.HaalZVMdirsUitINI = [this] { return opslaggebieden; };
        // Counts the call and reports success: the count is at least 1 after the increment.
        z.Start = [this](std::uintptr_t) { return ++gestart > 0; };
        z.Stop = [] {};
        z.Toon = [this] { ++getoond; };
        z.GetVersie = [this] { return versie; };
        z.GetZvmMode = [this] { return modus; };
        z.ShowStatusLijst = [this] { ++lijst; };
        z.BijwerkenStatussen = [this] { ++bijgewerkt; };
    }
    ~ScriptZendmodule() { HoofdFrameKoppelingen().Zendmodule = {}; }
};

class FrameTest : public StartTest {
protected:
    // The alert hooks go before the base class takes down the form. They refer to local variables
    // of a test, and those no longer exist once the test body has ended.
    void TearDown() override
    {
        HoofdFrameKoppelingen().Alert = {};
        StartTest::TearDown();
    }
    // Asks the form anew on every call, as a test may close the form and start another, which has
    // a frame of its own.
    THlvHoofdFrame& Frame()
    {
        THlvHoofdFrame* f = form_->HlvHoofdFrame1();
        EXPECT_NE(nullptr, f);
        return *f;
    }
    // Destroyed after TearDown, so the scripted module still answers while the form is being
    // closed. Its hooks are not there until a test calls Installeer.
    ScriptZendmodule zvm_;
};

TEST_P(FrameTest, TheMainWindowShowsTheFrameWithItsMenusAndToolBar)
{
    scherm_->ZetAntwoord(mrOk);
    ProefDbHoofdForm& form = Start();
    ASSERT_FALSE(form.ApplicatieBeeindigd());
    THlvHoofdFrame& frame = Frame();
    // The form's menu bar, panels and info bar must be the very objects the frame works with; a
    // second set would leave the frame changing widgets that nobody sees.
    EXPECT_EQ(form.MenuBalk(), form.findChild<QMenuBar*>(QStringLiteral("ActionMainMenuBar1")));
    EXPECT_EQ(frame.pFormulier, form.PaginaPaneel());
    EXPECT_EQ(frame.pTreeList, form.BoomPaneel());
    EXPECT_EQ(static_cast<QWidget*>(frame.InfoBar), form.InfoBar());
    // The first entry is empty because item 1 takes entry 1. The menu then shows "&1. Alpha BV
    // 2021" and "&2. Beta Holding BV 2021".
    frame.VulReopenLijst({"", "Alpha BV 2021/d5", "Beta Holding BV 2021/d6"});
    form.show();
    QApplication::processEvents();
    Schermafdruk(form, QStringLiteral("shell_main_frame.png"));
    int i = 0;
    for (QAction* a : form.MenuBalk()->actions()) {
        QMenu* menu = a->menu();
        // Unlike exec, popup returns at once, so the loop can go on. The events are handled first,
        // so that the menu is laid out and painted before its picture is taken.
        menu->popup(QPoint(0, 0));
        QApplication::processEvents();
        Schermafdruk(*menu, QStringLiteral("shell_main_frame_menu%1.png").arg(++i));
        menu->hide();
    }
}

TEST_P(FrameTest, ActionStatesFollowClipboardReadOnlyAndHistory)
{
    scherm_->ZetAntwoord(mrOk);
    ProefDbHoofdForm& form = Start();
    THlvHoofdFrame& frame = Frame();
    // The clipboard is shared with whatever ran before, so the test empties it itself and then has
    // the states worked out again.
    QApplication::clipboard()->setText(QString());
    form.UpdateActies();
    EXPECT_FALSE(frame.Actie("axPlakken")->isEnabled());
    EXPECT_TRUE(frame.Actie("axKopieren")->isEnabled());
    QApplication::clipboard()->setText(QStringLiteral("12345"));
    form.UpdateActies();
    EXPECT_TRUE(frame.Actie("axPlakken")->isEnabled());
    // No return open, no history.
    EXPECT_FALSE(frame.Actie("axOpslaan")->isEnabled());
    EXPECT_FALSE(frame.Actie("axTerug")->isEnabled());
    EXPECT_FALSE(frame.Actie("axVerder")->isEnabled());
    EXPECT_TRUE(frame.Actie("axNieuw")->isEnabled());
    // Being read-only is what switches saving here. The first call goes to the frame itself and
    // the second to the form, which must pass it on to its frame.
    frame.ZetAlleenLezen(false);
    EXPECT_TRUE(frame.Actie("axOpslaan")->isEnabled());
    form.ZetAlleenLezen(true);
    EXPECT_FALSE(frame.Actie("axOpslaan")->isEnabled());
}

TEST_P(FrameTest, FilingModuleStartFollowsTheSettingAndTheVersion)
{
    zvm_.Installeer();
    // Version 12.6 is outdated, 12.7 and 12.10 are not; "Solo" gives its own message.
    for (const auto& [versie, modus, meldingen] :
         {std::tuple<std::string, std::string, int>{"12.6", "db", 1}, {"12.7", "db", 0}, {"12.10", "db", 0},
          {"12.8", "SOLO", 1}}) {
        // Set before Start, because the version and the mode are asked for while the form starts.
        zvm_.versie = versie;
        zvm_.modus = modus;
        scherm_->ZetAntwoord(mrOk);
        Start();
        // Adds the version and the mode of this round to each failure message below.
        SCOPED_TRACE(versie + " " + modus);
        EXPECT_TRUE(Frame().ZvmActief());
        std::vector<std::string> zvm;
        // The start may give other messages too, so only those that name the module are counted.
        for (const std::string& m : Meldingen())
            if (m.find("Zendmodule") != std::string::npos)
                zvm.push_back(m);
        ASSERT_EQ(static_cast<std::size_t>(meldingen), zvm.size()) << ::testing::PrintToString(zvm);
        if (versie == "12.6") {
            EXPECT_EQ("U heeft een verouderde versie van de Zendmodule (12.6)\r\n"
                      "Download en/of installeer de meest recente versie.",
                      zvm[0]);
        }
        if (modus == "SOLO") {
            // Position 0 means that the message begins with this text; what comes after it is left
            // open.
            EXPECT_EQ(0u, zvm[0].find("U gebruikt nu de Solo versie van de Zendmodule. \r\n"));
        }
        Frame().Actie("axStartZVM")->trigger();
        EXPECT_EQ(1, zvm_.getoond);
        // Set back for the next round, so that every round expects exactly one showing.
        zvm_.getoond = 0;
        Sluit();
        // Without this the messages of one round would be counted in the next.
        scherm_->Wis();
    }
    // Not set back in the loop: four rounds with one update each, also for the outdated version
    // and for the Solo module.
    EXPECT_EQ(4, zvm_.bijgewerkt);
}

TEST_P(FrameTest, MissingStorageAreasAskAndNoSwitchesTheModuleOff)
{
    zvm_.Installeer();
    zvm_.opslaggebieden = false;
    scherm_->ZetAntwoord(mrOk);  // the first start's question
    // Answers are used in the order in which they are queued, so this No reaches the question
    // about the storage areas.
    scherm_->ZetAntwoord(mrNo);
    ProefDbHoofdForm& form = Start();
    EXPECT_TRUE(HeeftMelding("Opslaggebied Zendmodule niet gevonden.\r\nWilt u dit opslaggebied nu instellen?"));
    EXPECT_FALSE(Frame().ZvmActief());
    // The default is true, so false can only come from a stored value: the No was written to the
    // settings.
    EXPECT_FALSE(form.LeesBool("Kelvra2022", "StartZVM", true));
    Sluit();

    // With StartZVM false the module is never created, and the start action only explains.
    scherm_->Wis();
    // The storage areas are found again, so the stored setting is the one thing left that keeps
    // the module from starting.
    zvm_.opslaggebieden = true;
    Start();
    // The count covers both starts, as nothing sets it back in between.
    EXPECT_EQ(0, zvm_.gestart);
    EXPECT_FALSE(Frame().ZvmActief());
    Frame().Actie("axStartZVM")->trigger();
    ASSERT_FALSE(Meldingen().empty());
    EXPECT_EQ("Om de Zendmodule te kunnen starten dient u naar\r\nhet menu 'Instellingen/Opslaggebieden "
              "Zendmodule' \r\nte gaan en dan een vinkje te plaatsen bij  'Zendmodule kan worden gestart vanuit "
              "het huidige programma' ",
              Meldingen().back());
    EXPECT_EQ(0, zvm_.getoond);
}

TEST_P(FrameTest, WithoutTheAlertItsActionsAreHiddenAndTheAlmanacExplains)
{
    scherm_->ZetAntwoord(mrOk);
    Start();
    THlvHoofdFrame& frame = Frame();
    EXPECT_FALSE(frame.Actie("axEKAalert")->isVisible());
    EXPECT_FALSE(frame.EkaTimer->isActive());
    // Clears the messages of the start, so that the one counted below comes from the action.
    scherm_->Wis();
    frame.Actie("axAlmanak")->trigger();
    ASSERT_EQ(1u, Meldingen().size());
    EXPECT_EQ(Meldingen()[0], "Er is geen almanak ingesteld voor dit programma.");
    scherm_->Wis();
    frame.Actie("axLeesMij")->trigger();
    ASSERT_EQ(1u, Meldingen().size());
    // Just the beginning is compared, as the rest of the message is left open.
    EXPECT_EQ(0u, Meldingen()[0].find("LeesMij.Txt niet gevonden:\n\r"));
}

TEST_P(FrameTest, AlertListOpensOnceAndPausesTheTimerAlsoWhenItRaises)
{
    // The frame gets pointers to these flags, so it reads them as they are at each tick, and what
    // it clears is visible here.
    bool nieuw = true, verlopend = false, eenmalig = true;
    int lijsten = 0, gestart = 0;
    std::string fout;
    bool timerTijdensLijst = true;
    auto& a = HoofdFrameKoppelingen().Alert;
    a.NieuweEKAs = [] { return true; };
    a.Termijnbewaking = [] { return false; };
    a.StartEKAwarning = [&] { ++gestart; };
    // Hands the error over once and leaves the text empty, so a later tick does not find the same
    // error again.
    a.GetEKAwarningFout = [&] { return std::exchange(fout, std::string()); };
    a.NieuweKopieen = &nieuw;
    a.VerlopendeKopieen = &verlopend;
    a.EenmaligBijStart = &eenmalig;
    scherm_->ZetAntwoord(mrOk);
    Start();
    THlvHoofdFrame& frame = Frame();
    // Set after the start, because it needs the frame, to note whether the timer runs while the
    // list is open.
    a.ToonAlertLijst = [&](QWidget*) {
        ++lijsten;
        timerTijdensLijst = frame.EkaTimer->isActive();
    };
    frame.EkaTimer->start();
    // Calls the timer's handler directly, so the test does not wait for the interval.
    frame.EkaTimerTimer();
    EXPECT_EQ(1, lijsten);
    // The timer must stand still while the list is open; otherwise a tick in the meantime could
    // open a second list over the first.
    EXPECT_FALSE(timerTijdensLijst);
    EXPECT_TRUE(frame.EkaTimer->isActive());
    // Both flags are used up by the showing: the list has had its one turn, and the new copies
    // count as seen.
    EXPECT_FALSE(eenmalig);
    EXPECT_FALSE(nieuw);
    // There is news again, but the single turn is over, so five more ticks leave the count of
    // lists at 1. The warning has also been started once over all six ticks.
    nieuw = true;
    for (int i = 0; i < 5; ++i)
        frame.EkaTimerTimer();
    EXPECT_EQ(1, lijsten);
    EXPECT_EQ(1, gestart);

    // A thread error is only logged.
    fout = "verbinding weg";
    scherm_->Wis();
    frame.EkaTimerTimer();
    EXPECT_TRUE(Meldingen().empty());

    // The timer runs again also when the list raises.
    a.ToonAlertLijst = [&](QWidget*) { throw std::runtime_error("kapot"); };
    frame.Actie("axEKAalert")->trigger();
    EXPECT_TRUE(frame.EkaTimer->isActive());
}

// The rims above, below and left of the page stand in the scheme's page colour: in a dark scheme they showed as
// light strips around the page, as the splitter's style took their colour back.
TEST_P(FrameTest, TheRimsAroundThePageTakeTheSchemesColour)
{
    scherm_->ZetAntwoord(mrOk);
    ProefDbHoofdForm& form = Start();
    THlvHoofdFrame& frame = Frame();
    form.resize(1200, 800);
    form.show();
    for (const char letter : {'Z', 'G', 'N', 'W'}) {
        SCOPED_TRACE(std::string(1, letter));
        form.ZetKleurSchema(letter);
        QApplication::processEvents();
        // Read inside the loop, after the switch, because the colour changes with the scheme.
        const QColor pagina = NaarQColor(KleurAchtergrond);
        // A picture of the window shows what is really painted. The colour set on the widget would
        // not reveal a style that paints over it.
        const QImage beeld = form.grab().toImage();
        for (QWidget* w : {frame.pWitRandjeBoven, frame.pWitRandjeBeneden, frame.pWitRandjeLinks}) {
            // The middle of the rim, converted from its own coordinates to those of the form, as
            // the picture covers the whole form.
            const QPoint midden = w->mapTo(&form, w->rect().center());
            EXPECT_EQ(pagina.name().toStdString(), beeld.pixelColor(midden).name().toStdString())
                << w->objectName().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sqlite, FrameTest, ::testing::Values(Engine::Sqlite), EngineNaam);

} // namespace
} // namespace halvorin::testing

namespace halvorin::testing {
namespace {

// The program's main form with the frame placed through its slot while it is created.
class HoofdFormFrameTest : public StartTest {
protected:
    // The form goes before the placer is emptied. The placer lives outside the fixture, so a form
    // made in a later test would otherwise get a frame too.
    void TearDown() override
    {
        xq_.reset();
        HoofdFramePlaatser() = nullptr;
        StartTest::TearDown();
    }
    std::unique_ptr<TXqHoofdForm> xq_;
};

TEST_P(HoofdFormFrameTest, TheMainFormGetsOneFrameWithWhatItAsks)
{
    // Must come before the form is made, since the form calls the placer during its creation.
    InstalleerHoofdFrame();
    scherm_->ZetAntwoord(mrOk);
    VergeetNetwerkIniNaam();
    xq_ = MaakHoofdForm<TXqHoofdForm>();
    ASSERT_FALSE(xq_->ApplicatieBeeindigd());
    // The search goes through all levels below the form, so a second frame inside some panel would
    // be found as well.
    EXPECT_EQ(1, xq_->findChildren<THlvHoofdFrame*>().size());
    THlvHoofdFrame* frame = xq_->HlvHoofdFrame1();
    ASSERT_NE(nullptr, frame);
    // An action's own visibility, which is already known before the window is shown. The values
    // come from the form's FrameInstellingen, where kqLangeboekjaar is set to false.
    EXPECT_FALSE(frame->Actie("kqLangeboekjaar")->isVisible());
    EXPECT_TRUE(frame->Actie("axMigratieManager")->isVisible());
    EXPECT_FALSE(frame->Actie("kqOpslaggebiedkantoorgegevens")->isVisible());
    // The AlmanakHint of the form's settings ends up as the tool tip of the action.
    EXPECT_EQ("Onderwerpen in Corvane VPB Almanak", Tekst(frame->Actie("axAlmanak")->toolTip()));
    int eigen = 0;
    // Set after the frame was placed, and still called: the frame looks the function up when the
    // action runs and does not keep the one from its creation.
    xq_->FrameInstellingen.LokaleWaarschuwingen = [&] { ++eigen; };
    frame->Actie("axWarningLocaal")->trigger();
    EXPECT_EQ(1, eigen);
    xq_->show();
    QApplication::processEvents();
    Schermafdruk(*xq_, QStringLiteral("shell_main_form_with_frame.png"));
}

INSTANTIATE_TEST_SUITE_P(Sqlite, HoofdFormFrameTest, ::testing::Values(Engine::Sqlite), EngineNaam);

} // namespace
} // namespace halvorin::testing
