// The main window's colour scheme, font dialog, helpdesk mail, error-log view and news filter, driven on a
// real main window under the offscreen platform in a temporary home.

#include "common/temporary_home.h"
#include "forms/colour_schemes.h"
#include "forms/helpdesk_report.h"
#include "forms/house_labels.h"
#include "forms/main_window.h"
#include "forms/notebook.h"
#include "forms/page_forms.h"
#include "forms/scheme_colours.h"
#include "foundation/error_routine.h"
#include "foundation/house_base.h"
#include "foundation/ini_file.h"
#include "foundation/layered_settings.h"
#include "foundation/processes.h"
#include "foundation/screen_routines.h"
#include "foundation/settings_folders.h"
#include "foundation/text_encoding.h"
#include "foundation/text_escaping.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "modal_helpers.h"

#include <QApplication>
#include <QFontDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace halvorin::test {
namespace {

namespace fs = std::filesystem;

const std::string kSectie = "Kelvra2022";

class Pagina : public THlvSubForm {
public:
    explicit Pagina(QWidget* ouder) : THlvSubForm(ouder)
    {
        auto* nb = new THlvNb(this);
        nb->setGeometry(0, 0, 500, 300);
        TPage* pagina = nb->VoegPaginaToe("Gegevens");
        link = new TNewLabel("Naar de balans", pagina);
        // This style makes the label follow the scheme's link colour, which the test with scheme
        // 'Z' checks.
        link->SetLabelOpmaak(loHtml);
        // Clicking the label hands exactly this text to ZoekTocRec of the main window.
        link->SetHyperlink("Balans");
        link->move(10, 10);
        auto* veld = new QLineEdit(pagina);
        veld->setGeometry(10, 40, 200, 24);
        resize(500, 300);
    }
    TNewLabel* link = nullptr;
};

// The news reader of the tests: it announces the version the test gives.
class Lezer : public TRSSReader {
public:
    // The start may ask for news; doing nothing keeps the tests free of network traffic and
    // callbacks.
    void Toon(const TRSSVerzoek&) override {}
    bool Bezig() const override { return false; }
    std::vector<std::string> Items() const override { return {}; }
    std::string FeedHost() const override { return {}; }
    std::string FeedAdres() const override { return {}; }
    std::string NieuwsteVersie() const override { return nieuwste; }
    // Empty until a test sets it; MailHelpDesk weighs it against pc_Versienummer before it opens a
    // mail.
    std::string nieuwste;
};

class Hoofd : public THlvHoofdForm {
public:
    void InitIniConst() override
    {
        // Set before the base call, while the fields below are set after it, so that the base call
        // cannot overwrite the test's values.
        Toepassing = "Kelvra2022";
        THlvHoofdForm::InitIniConst();
        Inibestand().pc_Sectie = kSectie;
        Inibestand().pc_Naam = "Halvorin Kelvra 2022";
        // A fixed version, because the mail's subject, the report and the question about a newer
        // version are all compared with literal text.
        Inibestand().pc_Versienummer = "9.0";
    }
    void RegistreerSubForms() override
    {
        // The only page form, so SubForms()[0] is a Pagina and the tests may cast it without a
        // check.
        RegistreerSubForm("Algemeen", [](QWidget* ouder) { return new Pagina(ouder); });
    }
    int KleurVergrendelstatus() override { return vergrendelstatus; }
    bool ZoekTocRec(const std::string& tekst) override
    {
        // Records each request in order; returning true reports the jump as found.
        gezocht.push_back(tekst);
        return true;
    }
    bool HelpdeskInfo(std::vector<std::string>& regels) override
    {
        regels.push_back("Database: proef");
        // The line is added even when the result is false; MailHelpDesk must then still open
        // nothing.
        return helpdeskInfo;
    }
    // Read when the scheme is applied, so a test sets it before the call that changes the scheme:
    // 1 gives the read-only hue, 3 is refused with an exception.
    int vergrendelstatus = 0;
    bool helpdeskInfo = true;
    std::vector<std::string> gezocht;
};

class HoofdSchema : public ::testing::Test {
protected:
    void SetUp() override
    {
        VergeetNetwerkIniNaam();
        fs::create_directories(TekstNaarPad(GetInstellingenMap()));
        // The help folder beside the program, so that the start asks nothing about help.
        fs::create_directories(home.Program() / "Kelvra2022.chm");
        HoofdVensterKoppelingen() = {};
        HoofdVensterKoppelingen().MaakRSSReader = [this](const std::atomic<bool>*, TRSSReader::Terugroep) {
            // The plain pointer is taken before ownership moves to the window. It may be used only
            // as long as the window keeps its reader.
            auto l = std::make_unique<Lezer>();
            lezer = l.get();
            return std::unique_ptr<TRSSReader>(std::move(l));
        };
        vorigeStarter = ZetDesktopStarter([this](const std::string&, const std::vector<std::string>& a) {
            // The program name is ignored and every argument is stored, so geopend.size() counts
            // arguments. Returning true tells the caller that the start succeeded.
            geopend.insert(geopend.end(), a.begin(), a.end());
            return true;
        });
        ZetBeginKleuren();
        VeldVerlatenOk = true;
    }
    void TearDown() override
    {
        // The window goes first, while the hooks and the starter it may use still exist. The hooks
        // capture this fixture, so they must be cleared before it is destroyed.
        hoofd.reset();
        HoofdVensterKoppelingen() = {};
        ZetDesktopStarter(vorigeStarter);
        VergeetNetwerkIniNaam();
        ZetBeginKleuren();
    }
    void Start(bool centraal = true)
    {
        if (!centraal)
            rec->ZetAntwoord(mrNo);  // the question to make the central settings file
        hoofd = MaakHoofdForm<Hoofd>();
        // Drops the messages of the start, so that the tests count only what their own actions
        // cause.
        rec->Wis();
    }
    // The lines of the opened mail's body, decoded.
    std::vector<std::string> MailRegels() const
    {
        std::vector<std::string> regels;
        if (geopend.empty())
            return regels;
        const std::string url = QUrl::fromPercentEncoding(QByteArray::fromStdString(geopend.back())).toStdString();
        // The 6 is the length of "&Body=", so the body starts just after it; the address must
        // contain that part.
        std::string body = url.substr(url.find("&Body=") + 6);
        std::size_t begin = 0;
        // Only text that ends in a line break becomes a line: "a\r\nb\r\n" gives "a" and "b", and
        // a tail without a break is left out. The lines go back to code page 1252 to compare with
        // the program's own texts.
        for (std::size_t eind; (eind = body.find("\r\n", begin)) != std::string::npos; begin = eind + 2)
            regels.push_back(Utf8ToCp1252(body.substr(begin, eind - begin)));
        return regels;
    }
    void SchrijfLog(const std::string& tekst)
    {
        // Replaces the whole log. The temporary stream closes at the end of the statement, so the
        // text is on disk before the window reads it.
        std::ofstream(TekstNaarPad(GetLogBestandsNaam()), std::ios::binary) << tekst;
    }

    // Declared before the window, and therefore destroyed after it: the settings folder outlives
    // everything that writes there.
    halvorin::testing::TemporaryHome home;
    ScopedRecordingInteraction rec;
    Lezer* lezer = nullptr;
    DesktopStarter vorigeStarter;
    std::vector<std::string> geopend;
    std::unique_ptr<Hoofd> hoofd;
};

TEST_F(HoofdSchema, TheSameLetterDoesNothingAndTheFirstLetterAlwaysApplies)
{
    // Before any scheme the letter is blank; the first page shown applies the user's letter.
    hoofd = std::make_unique<Hoofd>();
    EXPECT_EQ(hoofd->KleurSchema(), ' ');
    EXPECT_EQ(hoofd->GebruikersSchema(), 'G');
    hoofd.reset();
    // The start applies the user's preference, whose default letter is "W".
    Start();
    EXPECT_EQ(hoofd->KleurSchema(), 'W');
    EXPECT_EQ(KleurAchtergrond, RGBKleur(255, 255, 255));
    int gebeurtenissen = 0;
    hoofd->OnKleurSchema = [&] { ++gebeurtenissen; };
    hoofd->OnKleurSchemaExtra = [&] { ++gebeurtenissen; };
    hoofd->ZetKleurSchema('G');
    EXPECT_EQ(KleurAchtergrond, RGBKleur(176, 176, 176));
    EXPECT_EQ(hoofd->GebruikersSchema(), 'G');
    // One call for each of the two handlers.
    EXPECT_EQ(gebeurtenissen, 2);
    EXPECT_EQ(VanQColor(hoofd->palette().color(QPalette::Window)), KleurAchtergrond);
    EXPECT_EQ(VanQColor(hoofd->SubForms()[0]->palette().color(QPalette::Window)), KleurAchtergrond);

    // A marker colour that no scheme set: if the second 'G' were applied again, it would be
    // overwritten and the counter would pass 2.
    KleurTekst = RGBKleur(1, 2, 3);
    hoofd->ZetKleurSchema('G');
    EXPECT_EQ(KleurTekst, RGBKleur(1, 2, 3));
    EXPECT_EQ(gebeurtenissen, 2);
    // Zero means that each block on window updates was released again.
    EXPECT_EQ(VensterUpdateTeller(), 0);
}

TEST_F(HoofdSchema, AReadOnlyDocumentShowsItsHueAndClosingBringsTheUsersSchemeBack)
{
    Start();
    ASSERT_NE(hoofd->HuidigeSubForm(), nullptr);  // the first page form is started
    hoofd->ZetKleurSchema('Z');
    hoofd->vergrendelstatus = 1;
    hoofd->ZetAlleenLezen(true);
    EXPECT_EQ(hoofd->KleurSchema(), 'R');
    // The read-only hue replaces the shown letter only; the user's own 'Z' is kept apart, and that
    // is what comes back below.
    EXPECT_EQ(hoofd->GebruikersSchema(), 'Z');
    EXPECT_EQ(KleurAchtergrond, RGBKleur(232, 232, 255));
    EXPECT_EQ(VanQColor(hoofd->HuidigeSubForm()->palette().color(QPalette::Window)), RGBKleur(232, 232, 255));
    hoofd->ZetAlleenLezen(false);
    EXPECT_EQ(hoofd->KleurSchema(), 'Z');
    EXPECT_EQ(KleurAchtergrond, RGBKleur(80, 80, 80));

    // A lock state outside 0 to 2 is refused, and the colours stay.
    hoofd->vergrendelstatus = 3;
    // 'R' differs from the current 'Z', so the call is not skipped as a repeat and does reach the
    // lock state.
    EXPECT_THROW(hoofd->ZetKleurSchema('R'), EHlvFouten);
    EXPECT_EQ(KleurAchtergrond, RGBKleur(80, 80, 80));
    // The update count must be back at zero after the exception too, or the window would stay
    // blocked.
    EXPECT_EQ(VensterUpdateTeller(), 0);
}

TEST_F(HoofdSchema, TheSchemeReachesThePagesControlsAndLinksJumpThroughTheTableOfContents)
{
    Start();
    hoofd->ZetKleurSchema('Z');
    auto* pagina = static_cast<Pagina*>(hoofd->SubForms()[0]);
    EXPECT_EQ(pagina->link->FontKleur(), RGBKleur(255, 255, 0));  // loHtml takes the link colour
    pagina->link->Click();
    EXPECT_EQ(hoofd->gezocht, std::vector<std::string>{"Balans"});
}

TEST_F(HoofdSchema, TheFontDialogChangesOnlyTheFace)
{
    Start();
    // Arranged before KiesLettertype, because that call does not return until the dialog closes. A
    // failed ASSERT inside leaves only this lambda, not the test.
    BijModaalVenster([](QWidget* venster) {
        auto* dialoog = qobject_cast<QFontDialog*>(venster);
        ASSERT_NE(dialoog, nullptr);
        QFont f(QStringLiteral("Liberation Serif"), 20);
        // Size 20 and bold are chosen to be ignored: the checks below expect the program's own
        // size and normal weight.
        f.setBold(true);
        dialoog->setCurrentFont(f);
        dialoog->accept();
    });
    hoofd->KiesLettertype();
    EXPECT_EQ(FontNaam(hoofd->font()), "Liberation Serif");
    EXPECT_EQ(hoofd->font().pointSize(), hoofd->FontGrootte());
    EXPECT_FALSE(hoofd->font().bold());
    EXPECT_EQ(TIniFile(GetLokaleIniNaam()).ReadString(kSectie, "Font", ""), "Liberation Serif");
    EXPECT_EQ(FontNaam(static_cast<Pagina*>(hoofd->SubForms()[0])->link->font()), "Liberation Serif");
}

TEST_F(HoofdSchema, AnOlderVersionAsksFirstAndNoOpensNothing)
{
    Start();
    TIniFile(GetLokaleIniNaam()).WriteString("Helpdesk", "MailAdres", "helpdesk@example.nl");
    // Chosen because plain text order would put "10.0" before "9.0"; the question appears only if
    // the versions are compared as numbers.
    lezer->nieuwste = "10.0";
    rec->ZetAntwoord(mrNo);
    EXPECT_FALSE(hoofd->MailHelpDesk());
    ASSERT_EQ(rec->Meldingen().size(), 1u);
    EXPECT_EQ(rec->Meldingen()[0].tekst,
              "Uw huidige versie (9.0) is NIET de nieuwste versie.\r\n"
              "Mogelijk is uw probleem met de nieuwste versie verholpen.\r\n"
              "Download en installeer daarom eerst de nieuwste versie !\r\n\r\n"
              "Wilt u nu toch een e-mail aan onze Service Desk sturen?");
    EXPECT_TRUE(geopend.empty());

    // "9.0" against "9.0": no question.
    lezer->nieuwste = "9.0";
    EXPECT_TRUE(hoofd->MailHelpDesk());
    // The earlier question is still counted, so 1 means that no second one was asked.
    EXPECT_EQ(rec->Meldingen().size(), 1u);
    EXPECT_EQ(geopend.size(), 1u);
}

TEST_F(HoofdSchema, TheMailCarriesTheReportInItsOrder)
{
    Start(false);
    TIniFile(GetLokaleIniNaam()).WriteString("Helpdesk", "MailAdres", "helpdesk@example.nl");
    // A global that outlives the window, so the test clears it again after reading the report.
    DirDitJaar = "/srv/aangiften/";
    SchrijfLog("01-02-2022 10:00:00 kelvra 9.0\nFout een\n\n");
    ASSERT_TRUE(hoofd->MailHelpDesk({"Extra regel"}));
    ASSERT_EQ(geopend.size(), 1u);
    // rfind with position 0 tests for a prefix. The four encoded line breaks leave room to type
    // and become regels[0] to regels[3], so the report starts at regels[4].
    EXPECT_EQ(geopend[0].rfind("mailto:helpdesk@example.nl?Subject=Kelvra2022%209.0&Body=%0D%0A%0D%0A%0D%0A%0D%0A", 0),
              0u) << geopend[0];
    const std::vector<std::string> regels = MailRegels();
    ASSERT_GE(regels.size(), 14u);
    EXPECT_EQ(regels[4], "===========================================");
    EXPECT_EQ(regels[6], "Applicatie: Halvorin Kelvra 2022 versie 9.0");
    EXPECT_EQ(regels[7].rfind("Windows versie: ", 0), 0u);
    EXPECT_EQ(regels[8].rfind("Programma_naam: /", 0), 0u);
    EXPECT_EQ(regels[9], "Lokale instellingen: " + GetLokaleIniNaam());
    EXPECT_EQ(regels[10], "Opslaggebied: /srv/aangiften/");
    EXPECT_EQ(regels[11], "Database: proef");
    EXPECT_EQ(regels[12], "");
    EXPECT_EQ(regels[13], "Extra regel");
    EXPECT_EQ(regels[14], "FOUTMELDINGEN");
    EXPECT_EQ(regels[15], "01-02-2022 10:00:00 kelvra 9.0");
    DirDitJaar.clear();

    // The database main form may refuse: nothing is opened.
    hoofd->helpdeskInfo = false;
    EXPECT_FALSE(hoofd->MailHelpDesk());
    EXPECT_EQ(geopend.size(), 1u);
}

// No newer version is announced either, so no version question comes first and the single message
// is the one about the missing address.
TEST_F(HoofdSchema, WithoutAConfiguredAddressNothingIsOpened)
{
    Start();
    EXPECT_FALSE(hoofd->MailHelpDesk());
    EXPECT_TRUE(geopend.empty());
    ASSERT_EQ(rec->Meldingen().size(), 1u);
    // What to do, in words: no settings key or section the user cannot know.
    const std::string tekst = rec->Meldingen()[0].tekst;
    EXPECT_NE(tekst.find("Vraag de beheerder van het programma"), std::string::npos) << tekst;
    EXPECT_EQ(tekst.find("MailAdres"), std::string::npos) << tekst;
    EXPECT_EQ(tekst.find("sectie"), std::string::npos) << tekst;
}

TEST_F(HoofdSchema, TheErrorLogIsShownNewestFirstUnderTheLogsName)
{
    Start();
    // Blank lines separate the entries, and a line of only spaces counts as blank. The three
    // entries come out in reverse, but the lines within each keep their order, "fout 2a" before
    // "fout 2b", with one empty line after each entry.
    SchrijfLog("kop 1\nfout 1\n\nkop 2\nfout 2a\nfout 2b\n\n   \nkop 3\nfout 3\n");
    std::vector<std::string> regels;
    hoofd->ErrorLogRegels(regels);
    EXPECT_EQ(regels, (std::vector<std::string>{"FOUTMELDINGEN", "kop 3", "fout 3", "", "kop 2", "fout 2a",
                                                 "fout 2b", "", "kop 1", "fout 1", ""}));
    hoofd->ShowErrorLog();
    const auto& vastgelegd = rec->Vastgelegd();
    ASSERT_FALSE(vastgelegd.empty());
    EXPECT_EQ(vastgelegd.back().soort, VastgelegdeInteractie::Soort::Resultaten);
    EXPECT_EQ(vastgelegd.back().tekst, PadNaarTekst(TekstNaarPad(GetLogBestandsNaam()).filename()));
    EXPECT_EQ(vastgelegd.back().regels, regels);
}

TEST_F(HoofdSchema, TheNewsFilterNamesThisProgramsCategories)
{
    Start();
    // "Halvorin" is taken out of the program's name but the space after it stays, hence the
    // leading space.
    EXPECT_EQ(hoofd->RSSFilter(), " Kelvra 2022;Kelvra2022;ZVM;Zendmodule;QOB Programma");
    const struct {
        const char* naam;
        const char* filter;
    } gevallen[] = {{"HALVORIN Corvane Desktop Solo", "  ;T;ZVM;Zendmodule;QOB Programma"},
                    {"Halvorin Database Halvorin", "  Halvorin;T;ZVM;Zendmodule;QOB Programma"},
                    {"Kelvra", "Kelvra;T;ZVM;Zendmodule;QOB Programma"}};
    for (const auto& g : gevallen)
        EXPECT_EQ(RSSFilterTekst(g.naam, "T"), g.filter);
}

// The report's pieces without a window.

TEST(HelpdeskRapport, TheCentralSettingsLineOnlyWithACentralFile)
{
    // The last two fields are empty, and empty ones give no line, which leaves six.
    THelpdeskGegevens g{"Halvorin Kelvra", "9.0", "Linux", "/opt/kelvra", "/home/a/lokaal.ini", "", ""};
    auto regels = HelpdeskRapportRegels(g);
    EXPECT_EQ(regels.size(), 6u);
    EXPECT_EQ(regels.back(), "Lokale instellingen: /home/a/lokaal.ini");
    g.NetwerkIni = "/srv/HalvorinNetwerk.ini";
    regels = HelpdeskRapportRegels(g);
    ASSERT_EQ(regels.size(), 7u);
    EXPECT_EQ(regels.back(), "Netwerkinstellingen: /srv/HalvorinNetwerk.ini");
}

TEST(HelpdeskRapport, TheFilingModuleLines)
{
    QTemporaryDir tmp;
    // The closing slash is needed because file names are simply appended to the folder.
    const std::string map = tmp.path().toStdString() + "/";
    const auto Ini = [&](const std::string& tekst) {
        std::ofstream(map + "ZVM.INI", std::ios::binary) << tekst;
    };
    const auto Regels = [&](const std::string& prog, const std::string& data = {}) {
        std::vector<std::string> r;
        VoegZvmRegelsToe(r, prog, data);
        return r;
    };
    EXPECT_TRUE(Regels("").empty());
    EXPECT_EQ(Regels(map), std::vector<std::string>{"ZVM.INI niet gevonden in " + map});
    Ini("[ZVM]\nZvmMode=Solo\nVersie=95.0\n");
    // The mode picks the program file to look for, and the file's 95.0 is reported as 5.0.
    EXPECT_EQ(Regels(map), std::vector<std::string>{"ZVM Solo (5.0) - programmabestand niet gevonden"});
    // Only the file's presence matters, not its content. The data folder gets its own line when
    // one is given.
    std::ofstream(map + "ZVMSolo.exe") << "x";
    EXPECT_EQ(Regels(map, "/srv/zvm/"), (std::vector<std::string>{"ZVM Solo (5.0): " + map + "ZVMSolo.exe",
                                                                     "Opslaggebied gegevens ZVM: /srv/zvm/"}));
    // Without a mode no program file is looked up, although ZVMSolo.exe is still there, and the
    // missing version reads as 0.0.
    Ini("[ZVM]\n");
    EXPECT_EQ(Regels(map), std::vector<std::string>{"ZVM (0.0) - ZVMmodus niet in ZVM.INI"});
}

TEST(HelpdeskRapport, ALongReportIsCutJustBeforeALineBreak)
{
    std::vector<std::string> regels;
    for (int i = 0; i < 200; ++i)
        regels.push_back("Fout " + std::to_string(i) + ": bestand niet gevonden (c:\\data)");
    const std::string kort = HelpdeskMailAdres("helpdesk@example.nl", "Kelvra2022 9.0", regels);
    EXPECT_LE(kort.size(), kMaxMailAdresLengte);
    // The cut may cost less than one line. The longest line here has 41 characters; with its ten
    // punctuation marks and spaces encoded it takes 61, and 67 with its line break, so 80 is
    // enough margin.
    EXPECT_GT(kort.size(), kMaxMailAdresLengte - 80);
    // The same address without any limit, built by hand, to compare the short one with.
    std::string lang = "mailto:helpdesk@example.nl?Subject=Kelvra2022 9.0&Body=%0D%0A%0D%0A%0D%0A%0D%0A";
    for (const auto& r : regels)
        lang += UrlEncodeLeestekens(r) + "%0D%0A";
    ASSERT_GT(lang.size(), kort.size());
    EXPECT_EQ(lang.substr(0, kort.size()), kort);
    // The text that was dropped starts with a complete line break, so neither a line nor a percent
    // code was split.
    EXPECT_EQ(lang.substr(kort.size(), 6), "%0D%0A");
    // A short one is not cut.
    const std::string een = HelpdeskMailAdres("h@x.nl", "S 1", {"a b"});
    // The subject keeps its space here while the body is encoded.
    EXPECT_EQ(een, "mailto:h@x.nl?Subject=S 1&Body=%0D%0A%0D%0A%0D%0A%0D%0Aa%20b%0D%0A");
}

TEST(HelpdeskRapport, AMissingLogAddsNothing)
{
    std::vector<std::string> regels{"x"};
    VoegErrorLogRegelsToe(regels, "/bestaat/niet.log");
    // Not even the "FOUTMELDINGEN" heading is added when the log does not exist.
    EXPECT_EQ(regels, std::vector<std::string>{"x"});
}

} // namespace
} // namespace halvorin::test
