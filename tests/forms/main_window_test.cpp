// The main window's start-up sequence, close-down, timers and news feed, driven on a real window under the
// offscreen platform in a temporary home with settings fixtures.

#include "common/temporary_home.h"
#include "common/unwritable_path.h"
#include "forms/dialog_forms.h"
#include "forms/main_window.h"
#include "forms/note_store.h"
#include "forms/notebook.h"
#include "forms/page_forms.h"
#include "forms/run_mark.h"
#include "forms/wait_note.h"
#include "foundation/ini_file.h"
#include "foundation/layered_settings.h"
#include "foundation/processes.h"
#include "foundation/screen_routines.h"
#include "foundation/settings_folders.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "modal_helpers.h"
#include "test_form.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <iterator>
#include <memory>
#include <optional>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace halvorin::test {
namespace {

namespace fs = std::filesystem;

constexpr double kSeconde = 1.0 / 86400.0;
const std::string kSectie = "Kelvra2022";

// A page form with one page holding one entry field.
class ProefPagina : public THlvSubForm {
public:
    explicit ProefPagina(QWidget* ouder) : THlvSubForm(ouder)
    {
        auto* nb = new THlvNb(this);
        nb->setGeometry(0, 0, 600, 380);
        TPage* pagina = nb->VoegPaginaToe("Gegevens");
        veld = new QLineEdit(pagina);
        veld->setGeometry(10, 10, 200, 24);
    }
    bool CloseQuery() override
    {
        ++gevraagd;
        return magSluiten;
    }
    void VerlaatPaginaControl() override
    {
        ++verlaten;
        THlvSubForm::VerlaatPaginaControl();
    }
    QLineEdit* veld = nullptr;
    bool magSluiten = true;
    int gevraagd = 0;
    int verlaten = 0;
};

// A dialog with an entry field and a button that opens a window of its own (what the button does is set
// before the dialog is made).
class EigenVensterDialoog : public THlvDlgForm {
public:
    explicit EigenVensterDialoog(QWidget* eigenaar) : THlvDlgForm(eigenaar), open(Opener)
    {
        veld = new TestMemo(this);
        veld->setGeometry(10, 10, 200, 24);
        knop = new QPushButton(QStringLiteral("Kies..."), this);
        knop->setGeometry(10, 44, 100, 26);
        QObject::connect(knop, &QPushButton::clicked, this, [this] { open(this); });
        resize(240, 90);
    }
    void InitVarList() override
    {
        THlvDlgForm::InitVarList();
        KoppelMemo(veld, &naam);
    }
    static inline std::function<void(QWidget*)> Opener;
    std::function<void(QWidget*)> open;
    TestMemo* veld = nullptr;
    QPushButton* knop = nullptr;
    std::string naam;
};

// What the main window asked of the parts that the shell provides.
struct Opname {
    bool databaseMode = true;
    bool zonderToepassing = false;
    bool zonderVersie = false;
    std::string fout;  // thrown inside the guarded start-up block
    std::vector<std::string> subForms;
    std::vector<int> gelezen;
    std::vector<int> heropend;
    std::vector<std::string> heropendBestand;
    std::size_t meldingenBijInit = 0;
    std::function<std::size_t()> tel;
};

class ProefHoofdForm : public THlvHoofdForm {
public:
    explicit ProefHoofdForm(Opname& opname) : o_(opname) {}

    void InitIniConst() override
    {
        if (o_.tel)
            o_.meldingenBijInit = o_.tel();
        if (!o_.zonderToepassing)
            Toepassing = "Kelvra2022";
        THlvHoofdForm::InitIniConst();
        THalvorinINI& ini = Inibestand();
        ini.pc_Sectie = kSectie;
        ini.pc_Naam = "Halvorin Kelvra 2022";
        ini.pc_Extensie = "V22A";
        if (o_.zonderVersie)
            ini.pc_Versienummer.clear();
    }
    void NaIniBestanden() override
    {
        if (!o_.fout.empty())
            throw std::runtime_error(o_.fout);
    }
    void RegistreerSubForms() override
    {
        for (const auto& naam : o_.subForms)
            RegistreerSubForm(naam, [](QWidget* ouder) { return new ProefPagina(ouder); });
    }
    bool BepaalDatabaseMode() override { return o_.databaseMode; }
    bool LeesGegevens(int id) override
    {
        o_.gelezen.push_back(id);
        return true;
    }
    void HeropenDocument(int id) override { o_.heropend.push_back(id); }
    void HeropenBestand(const std::string& bestand) override { o_.heropendBestand.push_back(bestand); }
    bool DocumentBestaat(int) override { return true; }

    ProefPagina* Pagina(int i) const { return static_cast<ProefPagina*>(SubForms().at(static_cast<std::size_t>(i))); }

private:
    Opname& o_;
};

// The news reader of the tests: records what it was asked and calls back when the test says so.
class ProefLezer : public TRSSReader {
public:
    void Toon(const TRSSVerzoek& verzoek) override { verzoeken.push_back(verzoek); }
    bool Bezig() const override { return bezig; }
    std::vector<std::string> Items() const override { return {"Nieuws"}; }
    std::string FeedHost() const override { return "nieuws.example"; }
    std::string FeedAdres() const override { return adres; }
    TRSSReader::Terugroep terugroep;
    std::vector<TRSSVerzoek> verzoeken;
    bool bezig = false;
    std::string adres = "https://nieuws.example/feed";
};

// The office database of these tests: every document exists.
class AlleDocumenten : public TNotitieOpslag {
public:
    bool BestaatDocument(std::int64_t, bool) override { return true; }
};

class HoofdVenster : public ::testing::Test {
protected:
    HoofdVenster() : vorigeOpslag(InstalleerNotitieOpslag(&documenten)) {}
    ~HoofdVenster() override { InstalleerNotitieOpslag(vorigeOpslag); }
    void SetUp() override
    {
        // No change that a test before left unsaved counts as this window's.
        Gewijzigd = false;
        VergeetNetwerkIniNaam();
        fs::create_directories(TekstNaarPad(GetInstellingenMap()));
        // The help folder beside the program, so that the start asks nothing about help.
        fs::create_directories(home.Program() / "Kelvra2022.chm");
        HoofdVensterKoppelingen() = {};
        HoofdVensterKoppelingen().MaakRSSReader = [this](const std::atomic<bool>*, TRSSReader::Terugroep terug) {
            auto l = std::make_unique<ProefLezer>();
            lezer = l.get();
            l->terugroep = std::move(terug);
            return std::unique_ptr<TRSSReader>(std::move(l));
        };
        HoofdVensterKoppelingen().ToonRSSDialoog = [this](QWidget*, TRSSReader&, const std::string& kop) {
            dialogen.push_back(kop);
        };
        ZetHoofdFormKlok([this] { return nu; });
        ZetProgrammaParameters({});
        HuidigBestand.clear();
        opname.tel = [this] { return rec->Meldingen().size(); };
    }
    void TearDown() override
    {
        hoofd.reset();
        HoofdVensterKoppelingen() = {};
        ZetHoofdFormKlok({});
        ZetProgrammaParameters({});
        VergeetNetwerkIniNaam();
    }

    void Start() { hoofd = MaakHoofdForm<ProefHoofdForm>(opname); }
    void Zet(const std::string& sleutel, const std::string& waarde)
    {
        TIniFile(GetLokaleIniNaam()).WriteString(kSectie, sleutel, waarde);
    }
    std::string Lees(const std::string& sleutel)
    {
        return TIniFile(GetLokaleIniNaam()).ReadString(kSectie, sleutel, "<geen>");
    }
    std::vector<std::string> Meldingen()
    {
        std::vector<std::string> teksten;
        for (const auto& m : rec->Meldingen())
            teksten.push_back(m.tekst);
        return teksten;
    }
    const VastgelegdeInteractie* MeldingMet(const std::string& deel)
    {
        for (const auto& m : rec->Vastgelegd())
            if (m.soort == VastgelegdeInteractie::Soort::Melding && m.tekst.find(deel) != std::string::npos)
                return &m;
        return nullptr;
    }
    const VastgelegdeInteractie* Resultaten()
    {
        for (const auto& m : rec->Vastgelegd())
            if (m.soort == VastgelegdeInteractie::Soort::Resultaten)
                return &m;
        return nullptr;
    }
    // The request of another program of the family, written into the local settings.
    void ZetVerzoek(const std::string& document, double tijd)
    {
        TIniFile ini(GetLokaleIniNaam());
        ini.WriteString(kSectie, "OpenAangifteBestand", document);
        ini.WriteDateTime(kSectie, "OpenAangifteTijd", tijd);
        ini.WriteString(kSectie, "SubformNaam", "");
        ini.WriteString(kSectie, "PaginaNaam", "");
        ini.WriteInteger(kSectie, "Kenmerk", 7);
    }

    AlleDocumenten documenten;
    TNotitieOpslag* vorigeOpslag;
    halvorin::testing::TemporaryHome home;
    ScopedRecordingInteraction rec;
    double nu = 46000.5;
    Opname opname;
    ProefLezer* lezer = nullptr;
    std::vector<std::string> dialogen;
    std::unique_ptr<ProefHoofdForm> hoofd;
};

TEST_F(HoofdVenster, StartUpLogListsEveryStepWithItsMilliseconds)
{
    Zet("LogTime", "1");
    opname.subForms = {"Algemeen", "Vennootschap"};
    // Every reading of the clock moves it 3 ms on, so each step shows a duration.
    ZetHoofdFormKlok([this] { return nu += 0.003 / 86400.0; });
    Start();
    const VastgelegdeInteractie* r = Resultaten();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->tekst, "Opstartresultaten");
    const auto& regels = r->regels;
    ASSERT_GE(regels.size(), 10u);
    const std::regex vorm(R"(^ {0,7}\d{1,8}  \S.*$)");
    for (std::size_t i = 0; i + 1 < regels.size(); ++i)
        EXPECT_TRUE(std::regex_match(regels[i], vorm)) << regels[i];
    EXPECT_EQ(regels.front().substr(8), "  THlvHoofdForm.create");
    EXPECT_EQ(regels.back(), "");  // the closing empty step
    std::string alles;
    for (const auto& regel : regels)
        alles += regel.size() > 10 ? regel.substr(10) + "|" : "|";
    for (const char* stap :
         {"THlvHoofdForm.BouwHlv|", "THlvHoofdForm.CreateSubForm: Algemeen|", "THlvHoofdForm.CreateTabSet|",
          "THlvHoofdForm.CreateIniBestanden|", "THlvHoofdForm.VerwerkIniBestand|", "ProefHoofdForm.InitInfoBalk|",
          "ProefHoofdForm.WijzigBestandsMenu|", "THlvHoofdForm.StartHetProgramma|",
          "THlvHoofdForm.CheckAutoOpenBestand|", "THlvHoofdForm.ShowRSSProductServicePlus|"})
        EXPECT_NE(alles.find(stap), std::string::npos) << stap;
    EXPECT_FALSE(hoofd->LogOpstart());
}

TEST_F(HoofdVenster, WithoutLogTimeNoResultsAreShownAndTheProgramRuns)
{
    opname.subForms = {"Algemeen"};
    Start();
    EXPECT_EQ(Resultaten(), nullptr);
    EXPECT_TRUE(hoofd->Gestart());
    EXPECT_EQ(hoofd->HuidigeSubForm(), hoofd->Pagina(0));
    EXPECT_TRUE(hoofd->AutoOpslagTimer()->isActive());
    EXPECT_EQ(hoofd->AutoOpslagTimer()->interval(), 300000);
    EXPECT_EQ(HoofdForm, hoofd.get());
    EXPECT_EQ(Lees("Correct_afgesloten"), "0");
    EXPECT_EQ(Lees("Naam"), "Halvorin Kelvra 2022");
    EXPECT_EQ(VanQString(hoofd->windowTitle()),
              "Halvorin Kelvra 2022 " + hoofd->Inibestand().pc_Versienummer + "  (naamloos)");
    hoofd.reset();
    EXPECT_EQ(HoofdForm, nullptr);
}

TEST_F(HoofdVenster, AnImproperEndReopensTheLastDocumentOnceAndIgnoresTheCommandLine)
{
    Zet("Correct_afgesloten", "0");
    Zet("Huidig_DocumentID", "12");
    ZetProgrammaParameters({"/d77"});
    Start();
    const std::string waarschuwing =
        "Halvorin Kelvra 2022 werd niet correct afgesloten.\r\nControleer of er gegevens verloren zijn gegaan.";
    int aantal = 0;
    for (const auto& m : Meldingen())
        aantal += m == waarschuwing;
    EXPECT_EQ(aantal, 1);
    EXPECT_EQ(opname.heropend, std::vector<int>{12});
    EXPECT_TRUE(opname.gelezen.empty());
    EXPECT_FALSE(hoofd->CorrectAfgesloten());
}

// Another program of the same user on the same settings, a process of its own: it takes its mark beside the
// settings as a starting program does and runs until it is killed or closes properly.
class AnderProgramma {
public:
    // `aangifte`: the return it records beside its place, as a program records the one it has open.
    explicit AnderProgramma(const std::string& merk, std::optional<TLoopMerkAangifte> aangifte = std::nullopt)
    {
        int naarKind[2];
        int vanKind[2];
        if (::pipe(naarKind) != 0 || ::pipe(vanKind) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(naarKind[1]);
            ::close(vanKind[0]);
            // The mark that this process got from the test's own window is not its own.
            GeefLoopMerkVrij();
            const TLoopMerkStand stand = NeemLoopMerk(merk);
            if (aangifte)
                ZetLoopMerkAangifte(*aangifte);
            const char klaar = stand.bruikbaar ? 'j' : 'n';
            if (::write(vanKind[1], &klaar, 1) != 1)
                ::_exit(1);
            char opdracht = 0;
            if (::read(naarKind[0], &opdracht, 1) == 1 && opdracht == 'a') {
                MeldLoopMerkAfgesloten();
                GeefLoopMerkVrij();
                const char gedaan = 'a';
                if (::write(vanKind[1], &gedaan, 1) != 1)
                    ::_exit(1);
            }
            for (;;)
                ::pause();
        }
        ::close(naarKind[0]);
        ::close(vanKind[1]);
        naarKind_ = naarKind[1];
        vanKind_ = vanKind[0];
        char klaar = 0;
        loopt_ = pid_ > 0 && ::read(vanKind_, &klaar, 1) == 1 && klaar == 'j';
    }
    ~AnderProgramma() { Dood(); }
    bool Loopt() const { return loopt_; }
    // kill -9: no closing of any kind.
    void Dood()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            ::close(naarKind_);
            ::close(vanKind_);
        }
        pid_ = -1;
    }
    // Afsluiten: the program leaves its mark as closed properly; the caller writes its "closed correctly".
    bool SluitAf()
    {
        const char opdracht = 'a';
        char gedaan = 0;
        const bool goed = ::write(naarKind_, &opdracht, 1) == 1 && ::read(vanKind_, &gedaan, 1) == 1 && gedaan == 'a';
        Dood();
        return goed;
    }

private:
    pid_t pid_ = -1;
    int naarKind_ = -1;
    int vanKind_ = -1;
    bool loopt_ = false;
};

// The same user starts the program again in a second session (a runtime folder of its own, so that the
// single-instance guard lets it start) while the first runs: the first has not closed yet, which is no improper
// end, and its return is not reopened. Once the first has been killed, the next start warns and reopens.
TEST_F(HoofdVenster, ASecondStartWhileTheFirstRunsIsNoImproperEnd)
{
    Zet("Correct_afgesloten", "0");
    Zet("Huidig_DocumentID", "12");
    AnderProgramma eerste(GetLokaleIniNaam() + ".actief");
    ASSERT_TRUE(eerste.Loopt());

    Start();
    EXPECT_EQ(nullptr, MeldingMet("werd niet correct afgesloten")) << ::testing::PrintToString(Meldingen());
    EXPECT_TRUE(opname.heropend.empty());
    hoofd.reset();

    eerste.Dood();
    Zet("Correct_afgesloten", "0");
    Start();
    EXPECT_NE(nullptr, MeldingMet("werd niet correct afgesloten"));
    EXPECT_EQ(opname.heropend, std::vector<int>{12});
}

// Two programs on one home: one closes with Afsluiten, the other is killed, in either order. The properly closed
// one sets "closed correctly" again, yet the killed one's mark is left: the next start warns (once), and the
// start after that, following a proper close, says nothing.
TEST_F(HoofdVenster, AKilledProgramIsToldAlsoWhenAnotherOnTheSameSettingsClosedProperly)
{
    const std::string merk = GetLokaleIniNaam() + ".actief";
    Zet("Huidig_DocumentID", "12");
    for (const bool eerstDood : {true, false}) {
        SCOPED_TRACE(eerstDood ? "the killed one ends first" : "the closed one ends first");
        rec->Wis();
        opname.heropend.clear();
        Zet("Correct_afgesloten", "1");

        // The other program is killed; this window closes with Afsluiten.
        {
            AnderProgramma ander(merk);
            ASSERT_TRUE(ander.Loopt());
            Start();
            EXPECT_EQ(nullptr, MeldingMet("werd niet correct afgesloten")) << ::testing::PrintToString(Meldingen());
            if (eerstDood)
                ander.Dood();
            ASSERT_TRUE(hoofd->close());
            EXPECT_EQ(Lees("Correct_afgesloten"), "1");
            hoofd.reset();
        }
        Start();
        EXPECT_NE(nullptr, MeldingMet("Halvorin Kelvra 2022 werd niet correct afgesloten.\r\nControleer"))
            << ::testing::PrintToString(Meldingen());
        EXPECT_EQ(opname.heropend, std::vector<int>{12});
        ASSERT_TRUE(hoofd->close());
        hoofd.reset();
        rec->Wis();
        opname.heropend.clear();

        // This window is killed (it ends without any closing); the other program closes with Afsluiten.
        {
            Start();
            AnderProgramma ander(merk);
            ASSERT_TRUE(ander.Loopt());
            if (eerstDood)
                hoofd.reset();
            ASSERT_TRUE(ander.SluitAf());
            Zet("Correct_afgesloten", "1");
            hoofd.reset();
        }
        rec->Wis();
        Start();
        EXPECT_NE(nullptr, MeldingMet("Halvorin Kelvra 2022 werd niet correct afgesloten.\r\nControleer"))
            << ::testing::PrintToString(Meldingen());
        ASSERT_TRUE(hoofd->close());
        hoofd.reset();

        // Told once: after a proper close nothing is left to tell.
        rec->Wis();
        Start();
        EXPECT_EQ(nullptr, MeldingMet("werd niet correct afgesloten")) << ::testing::PrintToString(Meldingen());
        ASSERT_TRUE(hoofd->close());
        hoofd.reset();
    }
}

// Two programs on one home: the other one is killed while this window runs, and this window closes properly after
// it, so that the settings name no return. The next start warns, and opens again the return the killed program had
// open, as it recorded it beside its place; a killed program without a return open, or one that recorded nothing
// (an earlier version), is told all the same.
TEST_F(HoofdVenster, AKilledProgramIsToldWithItsOwnReturnAfterAnotherClosedProperly)
{
    const std::string merk = GetLokaleIniNaam() + ".actief";
    struct Geval {
        const char* naam;
        std::optional<TLoopMerkAangifte> aangifte;
        std::vector<int> heropend;
        int gewaarschuwd;
    };
    // The warning comes with a return to open again, as after any improper end.
    const std::vector<Geval> gevallen = {
        {"with a return open", TLoopMerkAangifte{34, "anker 2021"}, {34}, 1},
        {"with no return open", TLoopMerkAangifte{}, {}, 0},
        {"that recorded nothing", std::nullopt, {}, 0},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        Zet("Correct_afgesloten", "1");
        Zet("Huidig_DocumentID", "0");
        {
            AnderProgramma ander(merk, geval.aangifte);
            ASSERT_TRUE(ander.Loopt());
            Start();
            ander.Dood();
            ASSERT_TRUE(hoofd->close());
            hoofd.reset();
        }
        ASSERT_EQ("0", Lees("Huidig_DocumentID"));
        rec->Wis();
        opname.heropend.clear();
        Start();
        // The warning names the return it opens again.
        const std::string waarschuwing =
            "Halvorin Kelvra 2022 werd niet correct afgesloten.\r\nControleer of er gegevens verloren zijn gegaan." +
            (geval.aangifte && !geval.aangifte->Bestand.empty()
                 ? "\r\nDe desbetreffende aangifte wordt nu heropend: \r\n" + geval.aangifte->Bestand
                 : std::string());
        int aantal = 0;
        for (const auto& m : Meldingen())
            aantal += m == waarschuwing;
        EXPECT_EQ(geval.gewaarschuwd, aantal) << ::testing::PrintToString(Meldingen());
        EXPECT_EQ(geval.heropend, opname.heropend);
        ASSERT_TRUE(hoofd->close());
        hoofd.reset();
    }
}

// Three programs on the same settings are killed at once, two with a return open: the start warns once, reopens
// the first program's return, and names and offers the other's; "Ja" opens it (leaving the first as any open
// does), "Nee" leaves it. Both in database mode (by id) and in file mode (by file). A return both had open is
// offered once.
TEST_F(HoofdVenster, EveryReturnThatKilledProgramsLeftOpenIsNamedAndOffered)
{
    const std::string merk = GetLokaleIniNaam() + ".actief";
    struct Geval {
        const char* naam;
        bool databaseMode;
        std::vector<TLoopMerkAangifte> aangiften;
        int antwoord;
        std::vector<int> heropend;
        std::vector<std::string> heropendBestand;
        std::vector<std::string> aangeboden;
    };
    const std::vector<Geval> gevallen = {
        {"database, yes", true, {{34, "anker 2021"}, {}, {56, "boei 2021"}}, mrYes, {34, 56}, {}, {"boei 2021"}},
        {"database, no", true, {{34, "anker 2021"}, {}, {56, "boei 2021"}}, mrNo, {34}, {}, {"boei 2021"}},
        {"database, the same return twice", true, {{34, "anker 2021"}, {34, "anker 2021"}}, mrYes, {34}, {}, {}},
        {"files, yes", false, {{0, "/data/anker"}, {}, {0, "/data/boei"}}, mrYes, {}, {"/data/anker", "/data/boei"},
         {"/data/boei"}},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        opname.databaseMode = geval.databaseMode;
        Zet("Correct_afgesloten", "1");
        Zet("Huidig_DocumentID", "0");
        {
            std::vector<std::unique_ptr<AnderProgramma>> anderen;
            for (const TLoopMerkAangifte& a : geval.aangiften) {
                anderen.push_back(std::make_unique<AnderProgramma>(merk, a));
                ASSERT_TRUE(anderen.back()->Loopt());
            }
            for (auto& ander : anderen)
                ander->Dood();
        }
        rec->Wis();
        opname.heropend.clear();
        opname.heropendBestand.clear();
        rec->ZetAntwoord(mrOk);
        if (!geval.aangeboden.empty())
            rec->ZetAntwoord(geval.antwoord);
        Start();
        int gewaarschuwd = 0;
        std::vector<std::string> aangeboden;
        for (const auto& m : rec->Meldingen()) {
            gewaarschuwd += m.tekst.rfind("Halvorin Kelvra 2022 werd niet correct afgesloten.", 0) == 0;
            if (m.tekst.rfind("Ook in een ander venster van Halvorin Kelvra 2022, dat niet correct werd afgesloten, "
                              "was een aangifte geopend:\r\n", 0) == 0) {
                EXPECT_EQ(mbJaNee, m.knoppen);
                EXPECT_NE(std::string::npos, m.tekst.find("Wilt u deze aangifte nu openen?")) << m.tekst;
                aangeboden.push_back(m.tekst.substr(m.tekst.find(":\r\n") + 3,
                                                    m.tekst.find("\r\n\r\n") - m.tekst.find(":\r\n") - 3));
            }
        }
        EXPECT_EQ(1, gewaarschuwd) << ::testing::PrintToString(Meldingen());
        EXPECT_EQ(geval.aangeboden, aangeboden) << ::testing::PrintToString(Meldingen());
        EXPECT_EQ(geval.heropend, opname.heropend);
        EXPECT_EQ(geval.heropendBestand, opname.heropendBestand);
        ASSERT_TRUE(hoofd->close());
        hoofd.reset();
    }
}

// A mark file that cannot be used leaves open whether another start runs on the settings: a link at its place
// (not followed, so its target is neither made nor locked), a folder, a file that may not be written. A missing
// "closed correctly" is then told as that and the last return is not reopened; a start after a proper close
// says nothing. Once the mark can be used again, the improper end is told and the return reopened as before.
TEST_F(HoofdVenster, AMarkThatCannotBeUsedIsToldAndReopensNothing)
{
    const std::string merk = GetLokaleIniNaam() + ".actief";
    const fs::path pad = TekstNaarPad(merk);
    const fs::path doel = home.Root() / "elders.actief";
    enum class Soort { Link, Map, Onbeschrijfbaar };
    for (const Soort soort : {Soort::Link, Soort::Map, Soort::Onbeschrijfbaar}) {
        SCOPED_TRACE(soort == Soort::Link ? "link" : soort == Soort::Map ? "map" : "onbeschrijfbaar");
        fs::remove_all(pad);
        fs::remove(doel);
        std::unique_ptr<halvorin::testing::TOnbeschrijfbaar> slot;
        if (soort == Soort::Link) {
            fs::create_symlink(doel, pad);
        } else if (soort == Soort::Map) {
            fs::create_directory(pad);
        } else {
            std::ofstream(pad).put('x');
            slot = std::make_unique<halvorin::testing::TOnbeschrijfbaar>(pad);
            if (!slot->Gelukt())
                continue;
        }
        for (const char* afgesloten : {"0", "1"}) {
            rec->Wis();
            opname.heropend.clear();
            Zet("Correct_afgesloten", afgesloten);
            Zet("Huidig_DocumentID", "12");
            Start();
            const VastgelegdeInteractie* melding = MeldingMet("dat kan niet worden vastgesteld");
            if (std::string(afgesloten) == "0") {
                ASSERT_NE(nullptr, melding) << ::testing::PrintToString(Meldingen());
                EXPECT_EQ(0u, melding->tekst.rfind("Halvorin Kelvra 2022 werd niet correct afgesloten, of draait "
                                                   "nog in een andere sessie: dat kan niet worden vastgesteld.\r\n" +
                                                       merk + "\r\n",
                                                   0))
                    << melding->tekst;
                EXPECT_NE(std::string::npos, melding->tekst.find("Het laatst geopende bestand wordt daarom niet "
                                                                 "heropend."));
            } else {
                EXPECT_EQ(nullptr, melding);
            }
            EXPECT_EQ(nullptr, MeldingMet("afgesloten.\r\nControleer"));
            EXPECT_TRUE(opname.heropend.empty());
            EXPECT_FALSE(fs::exists(fs::symlink_status(doel)));
            hoofd.reset();
        }
    }
    fs::remove_all(pad);
    rec->Wis();
    Zet("Correct_afgesloten", "0");
    Start();
    EXPECT_NE(nullptr, MeldingMet("werd niet correct afgesloten.\r\nControleer"));
    EXPECT_EQ(opname.heropend, std::vector<int>{12});
}

TEST_F(HoofdVenster, AnImproperEndInFileModeNamesTheFile)
{
    opname.databaseMode = false;
    Zet("Correct_afgesloten", "0");
    Zet("Huidige_Bestand", "/data/aangiften/Bakkerij");
    Start();
    EXPECT_NE(MeldingMet("Halvorin Kelvra 2022 werd niet correct afgesloten.\r\nHet desbetreffende bestand wordt nu "
                         "heropend: \r\n/data/aangiften/Bakkerij\r\nControleer of er gegevens verloren zijn gegaan."),
              nullptr);
    EXPECT_EQ(opname.heropendBestand, std::vector<std::string>{"/data/aangiften/Bakkerij"});
}

TEST_F(HoofdVenster, CommandLineAndAutoOpenRequests)
{
    struct Geval {
        std::vector<std::string> parameters;
        double verzoekLeeftijd;  // seconds; < 0: no request
        std::string verzoek;
        std::vector<int> geopend;
        bool nieuws;
    };
    const std::vector<Geval> gevallen = {
        {{"/s", "345"}, -1, "", {345}, false},
        {{"/S", "/g"}, -1, "", {}, false},                   // only brings the window forward
        {{"/s"}, -1, "", {}, true},                          // no request keys: nothing, the news
        {{"/s"}, 61, "88", {}, true},                        // too old
        {{"/s"}, 10, "88", {88}, false},
        {{"/s", "123456789012"}, -1, "", {}, true},          // outside the id range opens nothing
        {{"/s", "4294967641"}, -1, "", {}, true},            // low 32 bits would be 345
        {{"/srv/data"}, -1, "", {}, true},                   // a path is no switch
        {{"/d345"}, -1, "", {345}, true},                    // a document named on the command line
        {{"/d4294967641"}, -1, "", {}, true},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.parameters.front() + (g.parameters.size() > 1 ? " " + g.parameters[1] : std::string()));
        opname.gelezen.clear();
        Zet("Correct_afgesloten", "1");
        ZetProgrammaParameters(g.parameters);
        if (g.verzoekLeeftijd >= 0)
            ZetVerzoek(g.verzoek, nu - g.verzoekLeeftijd * kSeconde);
        Start();
        EXPECT_EQ(opname.gelezen, g.geopend);
        EXPECT_EQ(lezer->verzoeken.size(), g.nieuws ? 1u : 0u);
        if (g.verzoekLeeftijd >= 0) {
            for (const char* sleutel :
                 {"OpenAangifteBestand", "OpenAangifteTijd", "SubformNaam", "PaginaNaam", "Kenmerk"})
                EXPECT_EQ(Lees(sleutel), "<geen>") << sleutel;
        }
        // Each start follows a program that closed properly.
        ASSERT_TRUE(hoofd->close());
        hoofd.reset();
    }
}

TEST_F(HoofdVenster, AutoOpenRequestCountsOnlyFromTheUsersOwnFile)
{
    // An administrator's layer that holds a request opens nothing.
    fs::create_directories(home.System() / "Halvorin");
    TIniFile admin(PadNaarTekst(home.System() / "Halvorin" / "Halvorin.ini"));
    admin.WriteString(kSectie, "OpenAangifteBestand", "99");
    admin.WriteDateTime(kSectie, "OpenAangifteTijd", nu);
    ZetProgrammaParameters({"/s"});
    Start();
    EXPECT_TRUE(opname.gelezen.empty());
}

TEST_F(HoofdVenster, DesktopWarningComesBeforeAnythingIsRead)
{
    home.Set("XDG_DESKTOP_DIR", home.Program());
    Start();
    const auto meldingen = Meldingen();
    ASSERT_FALSE(meldingen.empty());
    EXPECT_EQ(meldingen.front().rfind("Het programma-bestand staat op het bureaublad. \r\n\r\n", 0), 0u);
    EXPECT_NE(meldingen.front().find("update opnieuw moet worden ge\xEFnstalleerd."), std::string::npos);
    EXPECT_EQ(opname.meldingenBijInit, 1u);
}

TEST_F(HoofdVenster, StartUpMessages)
{
    Zet("Versie", "999.1");
    opname.zonderToepassing = true;
    opname.zonderVersie = true;
    fs::create_directories(home.Program() / ".chm");  // the help of a program without a name
    Start();
    EXPECT_NE(MeldingMet("Het versienummer is lager dan dat van de laatst gebruikte of \r\n"), nullptr);
    EXPECT_NE(MeldingMet("De variabele Toepassing heeft geen waarde gekregen in InitIniConst"), nullptr);
    EXPECT_NE(MeldingMet("De variabele Inibestand.pc_Versienummer heeft geen waarde gekregen in InitIniConst"),
              nullptr);
    EXPECT_TRUE(hoofd->Gestart());
}

TEST_F(HoofdVenster, ReadOnlySettingsFileIsReportedAndStartUpGoesOn)
{
    Zet("Versie", "1.0");
    opname.subForms = {"Algemeen"};
    ASSERT_EQ(::chmod(GetLokaleIniNaam().c_str(), 0444), 0);
    Start();
    const auto* m = MeldingMet("Fout bij schrijven naar ");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->tekst, "Fout bij schrijven naar " + GetLokaleIniNaam() + "\n\rIs het bestand soms Alleen-lezen (Read-only)?");
    EXPECT_EQ(m->helpContext, 205);
    EXPECT_EQ(m->dialoogSoort, mtError);
    EXPECT_TRUE(hoofd->Gestart());
    EXPECT_EQ(hoofd->HuidigeSubForm(), hoofd->Pagina(0));
}

TEST_F(HoofdVenster, AFailureInTheGuardedBlockIsShownAndTheLastStepsStillRun)
{
    Zet("LogTime", "1");
    opname.fout = "kapot instellingenbestand";
    opname.subForms = {"Algemeen"};
    Start();
    EXPECT_NE(MeldingMet("Fout bij opstarten:\r\nkapot instellingenbestand"), nullptr);
    EXPECT_EQ(hoofd->HuidigeSubForm(), nullptr);  // StartHetProgramma did not run
    EXPECT_FALSE(hoofd->AutoOpslagTimer()->isActive());
    EXPECT_EQ(lezer->verzoeken.size(), 1u);
    EXPECT_NE(Resultaten(), nullptr);
    EXPECT_TRUE(hoofd->Gestart());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(HoofdVenster, WithoutACentralFileTheUsersOwnIsProposedAndMade)
{
    const std::string bestand = GetGebruikersMap() + "Instellingen/HalvorinNetwerk.ini";
    Start();
    const auto* vraag = MeldingMet("Er is geen centraal instellingenbestand aangetroffen.\r\n");
    ASSERT_NE(vraag, nullptr);
    EXPECT_NE(vraag->tekst.find("wordt nu aangemaakt:\r\n\r\n" + bestand + "\r\n\r\nAls u een ander"), std::string::npos);
    EXPECT_EQ(vraag->knoppen, mbOKAnnuleren);
    EXPECT_EQ(TIniFile(bestand).ReadString("Algemeen", "CSIDL", ""), "28");
    ASSERT_NE(hoofd->NetwerkIni(), nullptr);
    EXPECT_EQ(hoofd->NetwerkIni()->FileName(), bestand);
    for (const std::string& map : {GetGebruikersMap(), GetInstellingenMap()}) {
        struct stat st {};
        ASSERT_EQ(::stat(map.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << map;
    }
}

TEST_F(HoofdVenster, ACentralFileAlreadyAtItsPlaceIsTakenAsItIs)
{
    const std::string bestand = GetGebruikersMap() + "Instellingen/HalvorinNetwerk.ini";
    const std::string inhoud = "[Algemeen]\nProviderType=SQLSERVER\nProvider=PostgreSQL\nDataSource=server:5432\n";
    fs::create_directories(TekstNaarPad(GetInstellingenMap()));
    std::ofstream(TekstNaarPad(bestand), std::ios::binary) << inhoud;
    Start();
    EXPECT_EQ(MeldingMet("Er is geen centraal instellingenbestand aangetroffen."), nullptr);
    ASSERT_NE(hoofd->NetwerkIni(), nullptr);
    EXPECT_EQ(hoofd->NetwerkIni()->FileName(), bestand);
    std::ifstream in(TekstNaarPad(bestand), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), inhoud);
}

TEST_F(HoofdVenster, CancellingTheCentralFileQuestionMakesNothing)
{
    rec->ZetAntwoord(mrCancel);
    Start();
    EXPECT_FALSE(fs::exists(TekstNaarPad(GetInstellingenMap() + "HalvorinNetwerk.ini")));
    EXPECT_EQ(hoofd->NetwerkIni(), nullptr);
}

TEST_F(HoofdVenster, ACentralFileThatCannotBeMadeIsReported)
{
    // The settings folder exists, but the central file's place is a plain file.
    const std::string instellingen = GetInstellingenMap();
    fs::remove_all(TekstNaarPad(instellingen));
    { std::ofstream(TekstNaarPad(instellingen.substr(0, instellingen.size() - 1))) << "x"; }
    Start();
    const auto* m = MeldingMet("Kon centraal instellingenbestand niet aanmaken:\r\n");
    EXPECT_NE(m, nullptr);
    EXPECT_EQ(hoofd->NetwerkIni(), nullptr);
}

TEST_F(HoofdVenster, MenuKeysShortcutsAndTheCloseButton)
{
    opname.subForms = {"Algemeen", "Vennootschap"};
    Start();
    QMenu* bestand = hoofd->MenuBalk()->addMenu(QStringLiteral("&Bestand"));
    QAction* opslaan = bestand->addAction(QStringLiteral("&Opslaan"));
    opslaan->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    int opgeslagen = 0;
    QObject::connect(opslaan, &QAction::triggered, [&] { ++opgeslagen; });
    ToonActief(hoofd.get());
    ProefPagina* pagina = hoofd->Pagina(0);
    pagina->veld->setFocus();
    Verwerk();
    ASSERT_EQ(QApplication::focusWidget(), pagina->veld);

    QTest::keyClick(pagina->veld, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(opgeslagen, 1);

    QTest::keyClick(pagina->veld, Qt::Key_B, Qt::AltModifier);
    Verwerk();
    EXPECT_TRUE(bestand->isVisible());
    bestand->close();
    Verwerk();

    // The close button asks every page form, also after the first refused.
    hoofd->Pagina(0)->magSluiten = false;
    EXPECT_FALSE(hoofd->close());
    EXPECT_EQ(hoofd->Pagina(0)->gevraagd, 1);
    EXPECT_EQ(hoofd->Pagina(1)->gevraagd, 1);
    EXPECT_FALSE(hoofd->Sluitend());
    EXPECT_EQ(Lees("Correct_afgesloten"), "0");

    hoofd->Pagina(0)->magSluiten = true;
    EXPECT_TRUE(hoofd->close());
    EXPECT_TRUE(hoofd->Sluitend());
    EXPECT_TRUE(hoofd->Pagina(0)->Sluitend());
    EXPECT_TRUE(hoofd->Pagina(1)->Sluitend());
    EXPECT_FALSE(hoofd->AutoOpslagTimer()->isActive());
    EXPECT_EQ(Lees("Correct_afgesloten"), "1");
    EXPECT_TRUE(hoofd->CorrectAfgesloten());
}

TEST_F(HoofdVenster, WindowPositionComesBackAtTheNextStart)
{
    Start();
    hoofd->show();
    hoofd->setGeometry(40, 30, 700, 500);
    Verwerk();
    ASSERT_TRUE(hoofd->close());
    EXPECT_EQ(Lees("WindowsState"), "Normaal");
    hoofd.reset();

    Start();
    // Back within the rules of the preferences: at least as large as the font needs, on the screen.
    const QScreen* scherm = QGuiApplication::primaryScreen();
    const int ppi = static_cast<int>(scherm->logicalDotsPerInch());
    TVoorkeuren v = StandaardVoorkeuren(scherm->geometry().width(), scherm->geometry().height(), ppi);
    v.PosX = 40;
    v.PosY = 30;
    v.Breedte = 700;
    v.Hoogte = 500;
    PasVoorkeurenAanScherm(v, scherm->geometry().width(), scherm->geometry().height(), ppi);
    EXPECT_EQ(hoofd->geometry(), QRect(v.PosX, v.PosY, v.Breedte, v.Hoogte));
    hoofd->showMaximized();
    Verwerk();
    ASSERT_TRUE(hoofd->close());
    EXPECT_EQ(Lees("WindowsState"), "Maximaal");
    hoofd.reset();

    Start();
    EXPECT_TRUE(hoofd->windowState() & Qt::WindowMaximized);
}

TEST_F(HoofdVenster, ActivationChecksAtMostOnceInTenSecondsAndDeactivationLeavesThePage)
{
    opname.subForms = {"Algemeen"};
    ZetProgrammaParameters({"/s", "5"});
    Start();
    EXPECT_EQ(opname.gelezen, std::vector<int>{5});
    nu += 11 * kSeconde;
    hoofd->OldApplicationActivate();
    nu += 1 * kSeconde;
    hoofd->OldApplicationActivate();
    EXPECT_EQ(opname.gelezen, (std::vector<int>{5, 5}));
    nu += 10 * kSeconde;
    hoofd->OldApplicationActivate();
    EXPECT_EQ(opname.gelezen, (std::vector<int>{5, 5, 5}));

    hoofd->OnApplicationDeActivate();
    EXPECT_EQ(hoofd->Pagina(0)->verlaten, 1);
}

// While a note waits on the database, the news reader's report from its download thread and a switch to
// another program (which leaves the page and saves it) wait until the note is gone: both would work on the
// connection the note waits on.
TEST_F(HoofdVenster, WhileANoteWaitsTheNewsFromItsThreadAndASwitchToAnotherProgramWaitForItsEnd)
{
    opname.subForms = {"Algemeen"};
    Start();
    ASSERT_NE(lezer, nullptr);
    const QString naam = QStringLiteral("DatabaseWachtNotitie");
    int beurten = 0;
    bool tijdensNotitie = false;
    WachtMetNotitie({naam, QStringLiteral("Database"), QStringLiteral("Wachten..."), 0},
                    [&] {
                        if (!GetoondeWachtNotitie(naam))
                            return false;
                        if (beurten++ == 0) {
                            std::thread([this] { lezer->terugroep("Nieuws tijdens het wachten", 2); }).join();
                            emit static_cast<QGuiApplication*>(QCoreApplication::instance())
                                ->applicationStateChanged(Qt::ApplicationInactive);
                        }
                        // Later turns of the loop: what was queued has come meanwhile.
                        tijdensNotitie = tijdensNotitie || hoofd->Pagina(0)->verlaten > 0 ||
                                         Lees("RSS Titel") == "Nieuws tijdens het wachten";
                        return beurten > 3;
                    },
                    [] {});
    EXPECT_FALSE(tijdensNotitie);
    EXPECT_EQ(0, hoofd->Pagina(0)->verlaten);
    for (int i = 0; i < 3000 && (hoofd->Pagina(0)->verlaten == 0 || !hoofd->RSSTimer()->isActive()); ++i) {
        QEventLoop lus;
        QTimer::singleShot(20, &lus, &QEventLoop::quit);
        lus.exec();
    }
    EXPECT_EQ(1, hoofd->Pagina(0)->verlaten);
    EXPECT_EQ("Nieuws tijdens het wachten", Lees("RSS Titel"));
    EXPECT_TRUE(hoofd->RSSTimer()->isActive());
}

TEST_F(HoofdVenster, AsMigrationSlaveNoAutoSaveAndNoNews)
{
    struct Slaaf : TMigrationSlave {
        bool Klaar() const override { return true; }
    };
    HoofdVensterKoppelingen().IsMigrationSlave = [] { return true; };
    HoofdVensterKoppelingen().MaakMigrationSlave = [](THlvHoofdForm&) { return std::make_unique<Slaaf>(); };
    Start();
    EXPECT_FALSE(hoofd->AutoOpslagTimer()->isActive());
    EXPECT_TRUE(hoofd->RSSGestopt());
    EXPECT_TRUE(lezer->verzoeken.empty());
}

TEST_F(HoofdVenster, TreeWindowIsDockedAndShownAndTheWebClientMadeOnce)
{
    struct Boom : THlvForm {
        using THlvForm::THlvForm;
        void UpdateVerzoek() override {}
    };
    struct Klant : TCorvaneSync {};
    int gemaakt = 0;
    HoofdVensterKoppelingen().MaakBoomVenster = [](THlvHoofdForm& hoofd) { return new Boom(&hoofd, false); };
    HoofdVensterKoppelingen().MaakCorvaneSync = [&](THlvHoofdForm&) {
        ++gemaakt;
        return std::make_unique<Klant>();
    };
    Start();
    ASSERT_NE(hoofd->BoomVenster(), nullptr);
    EXPECT_EQ(hoofd->BoomVenster()->parentWidget(), hoofd->BoomPaneel());
    EXPECT_FALSE(hoofd->BoomVenster()->isHidden());
    TCorvaneSync* klant = hoofd->GetCorvaneSync();
    EXPECT_NE(klant, nullptr);
    EXPECT_EQ(hoofd->GetCorvaneSync(), klant);
    EXPECT_EQ(gemaakt, 1);
}

TEST_F(HoofdVenster, NewsCallbackTimerAndDialog)
{
    Start();
    ASSERT_EQ(lezer->verzoeken.size(), 1u);
    EXPECT_EQ(lezer->verzoeken[0].ProductTekst, "Kelvra 2022");  // without "Halvorin "

    lezer->terugroep("Nieuwe tarieven", 2);
    EXPECT_EQ(Lees("RSS Titel"), "Nieuwe tarieven");
    EXPECT_TRUE(hoofd->RSSTimer()->isActive());
    EXPECT_EQ(hoofd->RSSTimerTag(), 2);

    // The timer waits while the reader downloads and while a modal window is open.
    lezer->bezig = true;
    hoofd->OnRSSTimer();
    EXPECT_TRUE(hoofd->RSSTimer()->isActive());
    lezer->bezig = false;
    QDialog modaal;
    QTimer::singleShot(0, &modaal, [&] {
        hoofd->OnRSSTimer();
        EXPECT_TRUE(hoofd->RSSTimer()->isActive());
        modaal.reject();
    });
    modaal.exec();
    EXPECT_TRUE(dialogen.empty());

    hoofd->OnRSSTimer();
    EXPECT_FALSE(hoofd->RSSTimer()->isActive());
    EXPECT_EQ(dialogen, std::vector<std::string>{"RSS Productservice"});

    // A later start asks for the news from the last title on.
    hoofd.reset();
    Start();
    EXPECT_EQ(lezer->verzoeken.at(0).Titel, "Nieuwe tarieven");
}

TEST_F(HoofdVenster, NewsWithoutConnectionOpensOnlyAWebAddress)
{
    std::vector<std::string> geopend;
    const DesktopStarter vorige = ZetDesktopStarter(
        [&](const std::string&, const std::vector<std::string>& argumenten) {
            geopend.insert(geopend.end(), argumenten.begin(), argumenten.end());
            return true;
        });
    Start();
    lezer->terugroep("", 4);
    hoofd->OnRSSTimer();
    EXPECT_NE(MeldingMet("Kan geen verbinding leggen met nieuws.example tbv de RSS-berichten."), nullptr);
    EXPECT_EQ(geopend, std::vector<std::string>{"https://nieuws.example/feed"});

    geopend.clear();
    lezer->adres = "file:///usr/bin/xterm";
    lezer->terugroep("", 4);
    hoofd->OnRSSTimer();
    EXPECT_TRUE(geopend.empty());

    hoofd->StopRSSProductService();
    lezer->terugroep("Laat", 2);
    EXPECT_FALSE(hoofd->RSSTimer()->isActive());
    EXPECT_EQ(Lees("RSS Titel"), "<geen>");
    ZetDesktopStarter(vorige);
}

TEST_F(HoofdVenster, AbstractOperationsNameThemselves)
{
    THlvHoofdForm kaal;
    try {
        kaal.BewaarDocument(1);
        FAIL();
    } catch (const EAbstracteAanroep& fout) {
        EXPECT_NE(std::string(fout.what()).find("THlvHoofdForm.BewaarDocument"), std::string::npos);
    }
    EXPECT_THROW(kaal.HeropenDocument(1), EAbstracteAanroep);
    EXPECT_NO_THROW(kaal.Bestandsbeheer(nullptr));
    EXPECT_NO_THROW(kaal.NieuwDocumentSoort(1));
}

TEST_F(HoofdVenster, AWindowOpenedFromAModalDialogLeavesTheDialogAsTheUserLeftIt)
{
    // The dialog binds its field, which needs the forms' binding list also when this test runs on its own.
    StartFormsEenheid();
    HerstelVarList();
    opname.subForms = {"Algemeen"};
    Start();
    ToonActief(hoofd.get());
    struct Geval {
        const char* naam;
        std::function<void(QWidget*)> open;
        bool blijft;   // the dialog is still up with the typed name afterwards
    };
    const Geval gevallen[] = {
        {"a dialog of its own", [](QWidget* d) { QDialog(d).exec(); }, true},
        {"a file chooser of its own", [](QWidget* d) { QFileDialog(d).exec(); }, true},
        {"a message box without owner",
         [](QWidget*) { QMessageBox::information(nullptr, QStringLiteral("Let op"), QStringLiteral("Klaar")); },
         true},
        // As under X11: the dialog loses the activation to no window at all before its child gains it.
        {"a child that is active only later",
         [](QWidget* d) {
             QDialog kind(d);
             kind.setWindowModality(Qt::ApplicationModal);
             kind.show();
             QApplication::setActiveWindow(nullptr);
             kind.exec();
         },
         true},
        // The user goes to another program: the dialog hands the activation back to the main window.
        {"another program", [](QWidget*) { QApplication::setActiveWindow(nullptr); }, false},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        EigenVensterDialoog::Opener = g.open;
        bool zichtbaar = false;
        bool inKeten = false;
        QString tekst;
        BijModaalVenster([&](QWidget* w) {
            auto* d = dynamic_cast<EigenVensterDialoog*>(w);
            if (!d) {
                ADD_FAILURE() << w->metaObject()->className();
                w->close();
                return;
            }
            // Every step waits for the state the user would see before acting: on a busy machine the platform's
            // activation changes arrive well after the window that causes them. The dialog is active and has
            // handled the update requests of its start before the user types, so none of them reloads the field
            // over the typed name later.
            (void)QTest::qWaitForWindowActive(d, 10000);
            Verwerk();
            QTest::mouseClick(d->veld, Qt::LeftButton);
            QTest::keyClicks(d->veld, QStringLiteral("Jansen"));
            // The user closes the window the button opens with Esc as soon as it is up and has the activation.
            if (g.blijft)
                BijModaalVenster(
                    [](QWidget* kind) {
                        (void)QTest::qWaitForWindowActive(kind, 10000);
                        QTest::keyClick(kind, Qt::Key_Escape);
                    },
                    d);
            QTest::mouseClick(d->knop, Qt::LeftButton);
            // Then the window it opened is gone and the dialog is the modal window again, or the dialog has
            // handed the activation back and closed.
            (void)QTest::qWaitFor(
                [&] { return g.blijft ? QApplication::activeModalWidget() == d : !d->isVisible(); }, 10000);
            Verwerk();
            zichtbaar = d->isVisible();
            inKeten = hoofd->ActieveDialoog() == d;
            tekst = d->veld->text();
            if (d->isVisible())
                QTest::keyClick(d->veld, Qt::Key_Escape);
        });
        EigenVensterDialoog* dialoog = nullptr;
        hoofd->DoeModaleDialoog(dialoog);
        EXPECT_EQ(zichtbaar, g.blijft);
        EXPECT_EQ(inKeten, g.blijft);
        if (g.blijft) {
            EXPECT_EQ(tekst, QStringLiteral("Jansen"));
        }
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(hoofd->ActieveDialoog(), nullptr);
        ToonActief(hoofd.get());
    }
    EigenVensterDialoog::Opener = {};
}

TEST_F(HoofdVenster, ScreenshotOfTheBareMainWindow)
{
    Start();
    hoofd->MenuBalk()->addMenu(QStringLiteral("&Bestand"));
    hoofd->MenuBalk()->addMenu(QStringLiteral("Be&werken"));
    hoofd->MenuBalk()->addMenu(QStringLiteral("&Help"));
    hoofd->ActionToolBar()->addAction(QStringLiteral("Openen"));
    hoofd->ActionToolBar()->addAction(QStringLiteral("Opslaan"));
    if (auto* kop = qobject_cast<QLabel*>(hoofd->Header()))
        kop->setText(QStringLiteral("Halvorin Kelvra 2022"));
    hoofd->resize(900, 560);
    ToonActief(hoofd.get());
    const QPixmap beeld = hoofd->grab();
    ASSERT_FALSE(beeld.isNull());
    EXPECT_TRUE(beeld.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("hoofdvenster.png"))));
}

} // namespace
} // namespace halvorin::test
