// The main window's page forms, table of contents, history, dialog chain, messages, keys and commands,
// driven on a real main window under the offscreen platform with page forms of the form framework.

#include "common/temporary_home.h"
#include "forms/dialog_forms.h"
#include "forms/edit_commands.h"
#include "forms/hlv_grid.h"
#include "forms/info_bar.h"
#include "forms/page_header.h"
#include "forms/main_window.h"
#include "forms/notebook.h"
#include "forms/page_forms.h"
#include "forms/page_print.h"
#include "forms/text_input_guard.h"
#include "foundation/layered_settings.h"
#include "foundation/settings_folders.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "test_form.h"

#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

namespace halvorin::test {
namespace {

namespace fs = std::filesystem;

// An entry field that counts the mouse presses that reach it.
class Veld : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    int klikken = 0;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        ++klikken;
        QLineEdit::mousePressEvent(e);
    }
};

// A page form with three pages ("Algemeen", "Kapitaal", "Winst"), each holding an entry field.
class Pagina : public THlvSubForm {
public:
    explicit Pagina(QWidget* ouder) : THlvSubForm(ouder)
    {
        auto* nb = new THlvNb(this);
        nb->setGeometry(0, 0, 560, 300);
        for (const char* naam : {"Algemeen", "Kapitaal", "Winst"}) {
            TPage* pagina = nb->VoegPaginaToe(naam);
            auto* label = new QLabel(QString::fromLatin1(naam) + QStringLiteral(":"), pagina);
            label->setGeometry(12, 14, 90, 22);
            auto* veld = new Veld(pagina);
            veld->setGeometry(110, 12, 220, 24);
            velden.push_back(veld);
        }
        resize(560, 300);
    }
    bool PaginaGeldig(int index) override { return THlvSubForm::PaginaGeldig(index) && index != ongeldig; }
    bool MagVerlaten() override { return magVerlaten; }
    void Verlaatsubform() override
    {
        THlvSubForm::Verlaatsubform();
        if (!fout.empty())
            throw std::runtime_error(fout);
    }
    void BepaalTocItem() override { ++tocItems; }
    void ToetsF2() override { ++f2; }

    void VerlaatActiefControl() override
    {
        ++verlaten;
        THlvSubForm::VerlaatActiefControl();
    }

    std::vector<Veld*> velden;
    int verlaten = 0;
    int ongeldig = -1;
    bool magVerlaten = true;
    std::string fout;
    int tocItems = 0;
    int f2 = 0;
};

class Hoofd : public THlvHoofdForm {
public:
    explicit Hoofd(std::vector<std::string> namen) : namen_(std::move(namen)) {}
    void InitIniConst() override
    {
        Toepassing = "Kelvra2022";
        THlvHoofdForm::InitIniConst();
        Inibestand().pc_Sectie = "Kelvra2022";
        Inibestand().pc_Naam = "Halvorin Kelvra 2022";
    }
    void RegistreerSubForms() override
    {
        for (const auto& naam : namen_)
            RegistreerSubForm(naam, [](QWidget* ouder) { return new Pagina(ouder); });
    }
    void Calchoofdform() override
    {
        if (!calcFout.empty())
            throw std::runtime_error(calcFout);
    }
    Pagina* P(int i) const { return static_cast<Pagina*>(SubForms().at(static_cast<std::size_t>(i))); }
    Pagina* Huidig() { return static_cast<Pagina*>(HuidigeSubForm()); }
    std::string calcFout;

private:
    std::vector<std::string> namen_;
};

// A dialog of the chain with a text field and an amount cell that refuses a text.
class KetenDialoog : public THlvDlgForm {
public:
    explicit KetenDialoog(QWidget* eigenaar) : THlvDlgForm(eigenaar)
    {
        setWindowTitle(QStringLiteral("Specificatie"));
        auto* kolom = new QVBoxLayout(this);
        kolom->addWidget(new QLabel(QStringLiteral("Omschrijving en bedrag"), this));
        memo = new TestMemo(this);
        cel = new TestBedragCel(this);
        kolom->addWidget(memo);
        kolom->addWidget(cel);
        resize(260, 110);
        ++gemaakt;
    }
    void InitVarList() override
    {
        THlvDlgForm::InitVarList();
        KoppelMemo(memo, &tekst);
        KoppelKolomGridExtended(0, 0, cel, &bedrag);
    }
    TestMemo* memo = nullptr;
    TestBedragCel* cel = nullptr;
    std::string tekst = "Lening u/g";
    long double bedrag = 0;
    static inline int gemaakt = 0;
};

// A column grid stand-in: its cell editor is a child, it takes the edit commands itself, and its undo goes
// through one list that all such grids share.
class ProefGrid : public QWidget, public TBewerkDoel {
public:
    explicit ProefGrid(QWidget* ouder) : QWidget(ouder), editor(new QLineEdit(this)) {}
    bool KnipSelectie() override
    {
        QApplication::clipboard()->setText(editor->text());
        Onthoud();
        editor->clear();
        return true;
    }
    bool KopieerSelectie() override
    {
        QApplication::clipboard()->setText(editor->text());
        return true;
    }
    bool PlakKlembord() override
    {
        Onthoud();
        editor->setText(QApplication::clipboard()->text());
        return true;
    }
    bool MaakOngedaan() override
    {
        if (undo.empty())
            return false;
        editor->setText(undo.back());
        undo.pop_back();
        return true;
    }
    bool KanOngedaanMaken() const override { return !undo.empty(); }
    void Onthoud() { undo.push_back(editor->text()); }

    QLineEdit* editor;
    static inline std::vector<QString> undo;
};

class Navigatie : public ::testing::Test {
protected:
    void SetUp() override
    {
        VergeetNetwerkIniNaam();
        fs::create_directories(TekstNaarPad(GetInstellingenMap()));
        HoofdVensterKoppelingen() = {};
        StartFormsEenheid();
        HerstelVarList();
        VeldVerlatenOk = true;
        HelpBestand.clear();
    }
    void TearDown() override
    {
        hoofd.reset();
        HoofdVensterKoppelingen() = {};
        ZetPaginaPrinterMaker({});
        ZetRekenmachineMaker({});
        VergeetNetwerkIniNaam();
    }
    void Start(std::vector<std::string> namen = {"Vaste_gegevens", "Balans", "Winst_en_verlies"})
    {
        // The help folder beside the program, so that the start asks nothing about help.
        fs::create_directories(home.Program() / "Kelvra2022.chm");
        hoofd = MaakHoofdForm<Hoofd>(std::move(namen));
        HelpBestand.clear();
        hoofd->resize(900, 560);
        ToonActief(hoofd.get());
        rec->Wis();
    }
    std::vector<std::string> Meldingen()
    {
        std::vector<std::string> teksten;
        for (const auto& m : rec->Meldingen())
            teksten.push_back(m.tekst);
        return teksten;
    }
    std::string Info() const { return dynamic_cast<TInfoBar&>(*hoofd->InfoBar()).Speciaal(); }
    TTocRec* Rec(const std::string& pad)
    {
        for (int i = 0; i < hoofd->TocAantal(); ++i)
            if (hoofd->GetTocRec(i)->Pad == pad)
                return hoofd->GetTocRec(i);
        return nullptr;
    }

    halvorin::testing::TemporaryHome home;
    ScopedRecordingInteraction rec;
    std::unique_ptr<Hoofd> hoofd;
};

TEST_F(Navigatie, RegistryNamesCreationAndTableOfContentsPaths)
{
    Start();
    EXPECT_EQ(hoofd->RegisterNaam(0), "Vaste gegevens");
    EXPECT_EQ(hoofd->RegisterNaam(2), "Winst en verlies");
    EXPECT_EQ(hoofd->P(0)->objectName(), QStringLiteral("Vaste_gegevens"));
    EXPECT_EQ(hoofd->ZoekSubForm("Vaste_gegevens"), hoofd->P(0));
    EXPECT_EQ(hoofd->ZoekSubForm("Vaste gegevens"), hoofd->P(0));
    EXPECT_EQ(hoofd->ZoekSubForm("Onbekend"), nullptr);
    EXPECT_EQ(hoofd->RegisterParams(0)->Houder, hoofd->PaginaPaneel());
    EXPECT_EQ(hoofd->GetPaginaHouder(), hoofd->PaginaPaneel());

    // Per page form a heading without a path, then its pages under it.
    ASSERT_EQ(hoofd->TocAantal(), 12);
    EXPECT_EQ(hoofd->GetTocRec(0)->Naam, "Vaste gegevens");
    EXPECT_EQ(hoofd->GetTocRec(0)->Pad, "");
    EXPECT_EQ(hoofd->GetTocRec(1)->Pad, "\\Vaste gegevens\\Algemeen");
    EXPECT_EQ(hoofd->GetTocRec(7)->Pad, "\\Balans\\Winst");
    EXPECT_EQ(hoofd->GetTocRec(7)->SubFormIndex, 1);
    // The program starts on the first page of the first page form.
    EXPECT_EQ(hoofd->Huidig(), hoofd->P(0));
    EXPECT_EQ(hoofd->GetTocPad(), "\\Vaste gegevens\\Algemeen");
}

TEST_F(Navigatie, AnUnknownPageFormIsReportedAndOkOpensTheFirst)
{
    Start();
    ASSERT_TRUE(hoofd->GaNaarSubForm("Balans"));
    rec->ZetAntwoord(mrOk);
    EXPECT_FALSE(hoofd->ActiveerSubForm("Bestaat_niet", {}, -1));
    ASSERT_EQ(rec->Meldingen().size(), 1u);
    EXPECT_EQ(rec->Meldingen()[0].tekst, "Fout bij aktiveren subform:\r\rSubform is niet aanwezig: Bestaat_niet");
    EXPECT_EQ(rec->Meldingen()[0].knoppen, Knop(mbOK) | Knop(mbAbort));
    EXPECT_EQ(hoofd->Huidig(), hoofd->P(0));

    ASSERT_TRUE(hoofd->GaNaarSubForm("Balans"));
    rec->ZetAntwoord(mrAbort);
    EXPECT_FALSE(hoofd->GaNaarSubForm("Bestaat_niet"));
    EXPECT_EQ(hoofd->Huidig(), hoofd->P(1));
}

TEST_F(Navigatie, FailuresWhileLeavingAreShownAndTheSwitchGoesOn)
{
    Start();
    hoofd->P(0)->fout = "schijf vol";
    hoofd->calcFout = "deling door nul";
    EXPECT_TRUE(hoofd->GaNaarSubForm("Balans"));
    EXPECT_EQ(Meldingen(), (std::vector<std::string>{"Verlaatsubform: schijf vol", "Calchoofdform: deling door nul"}));
    EXPECT_EQ(hoofd->Huidig(), hoofd->P(1));
    EXPECT_TRUE(hoofd->P(1)->isVisible());
    EXPECT_FALSE(hoofd->P(0)->isVisible());
}

TEST_F(Navigatie, APageThatRefusesToBeLeftKeepsTheUserThere)
{
    Start();
    hoofd->P(0)->magVerlaten = false;
    EXPECT_FALSE(hoofd->GaNaarSubForm("Balans"));
    EXPECT_FALSE(hoofd->GaNaarTocPad("\\Balans\\Winst"));
    KetenDialoog* d = nullptr;
    const int gemaakt = KetenDialoog::gemaakt;
    EXPECT_EQ(hoofd->DoeModaleDialoog(d), 0);
    EXPECT_FALSE(hoofd->StartDialoog(d, false));
    EXPECT_EQ(KetenDialoog::gemaakt, gemaakt);
    EXPECT_EQ(hoofd->Huidig(), hoofd->P(0));
}

TEST_F(Navigatie, NextAndPreviousWrapAndThePageButtonsHoldAtTheEnds)
{
    Start();
    hoofd->P(2)->ongeldig = 2;   // the last page form's last page is not valid
    EXPECT_FALSE(hoofd->VorigePaginaMogelijk());
    EXPECT_TRUE(hoofd->VolgendePaginaMogelijk());

    hoofd->VorigeSubForm();
    EXPECT_EQ(hoofd->Huidig(), hoofd->P(2));
    EXPECT_EQ(hoofd->P(2)->PaginaNr, 1);
    EXPECT_FALSE(hoofd->VolgendePaginaMogelijk());
    EXPECT_TRUE(hoofd->VorigePaginaMogelijk());

    hoofd->VolgendeSubForm();
    EXPECT_EQ(hoofd->Huidig(), hoofd->P(0));
    EXPECT_EQ(hoofd->P(0)->PaginaNr, 0);

    // Inside the middle page form both buttons work from any page.
    ASSERT_TRUE(hoofd->GaNaarSubForm("Balans"));
    EXPECT_TRUE(hoofd->VorigePaginaMogelijk());
    EXPECT_TRUE(hoofd->VolgendePaginaMogelijk());
}

TEST_F(Navigatie, PathsSearchesAndTheHeader)
{
    std::vector<std::string> kruimels;
    std::vector<std::string> tabs;
    std::vector<int> wijzigingen;
    HoofdVensterKoppelingen().ZetKruimelpad = [&](QWidget*, const std::string& pad) { kruimels.push_back(pad); };
    HoofdVensterKoppelingen().ZetActieveTab = [&](QWidget*, const std::string& tab) { tabs.push_back(tab); };
    Start({"Vaste_gegevens", "Balans", "Jaarrekening 2022"});
    hoofd->OnTocWijziging = [&](int index) { wijzigingen.push_back(index); };

    // "\" opens the first page form without searching; an empty path does nothing.
    ASSERT_TRUE(hoofd->GaNaarSubForm("Balans"));
    EXPECT_TRUE(hoofd->GaNaarTocPad("\\"));
    EXPECT_EQ(hoofd->Huidig(), hoofd->P(0));
    EXPECT_TRUE(hoofd->GaNaarTocPad(""));
    EXPECT_FALSE(hoofd->GaNaarTocPad("\\Nergens"));

    // A path part opens the first entry that holds it; the breadcrumb and the tab follow.
    kruimels.clear();
    tabs.clear();
    EXPECT_TRUE(hoofd->GaNaarTocPad("Balans\\Kapitaal"));
    EXPECT_EQ(hoofd->GetTocPad(), "\\Balans\\Kapitaal");
    EXPECT_EQ(kruimels, std::vector<std::string>{"\\Balans\\Kapitaal"});
    ASSERT_FALSE(tabs.empty());
    EXPECT_EQ(tabs.back(), "Balans");
    EXPECT_EQ(wijzigingen.back(), hoofd->TocIndex());

    // The search looks at the paths first, then at the keys.
    Rec("\\Vaste gegevens\\Algemeen")->Sleutel = "Winst";
    Rec("\\Vaste gegevens\\Kapitaal")->Sleutel = "aandelen";
    EXPECT_TRUE(hoofd->ZoekTocRec(" Winst "));
    EXPECT_EQ(hoofd->GetTocPad(), "\\Vaste gegevens\\Winst");
    EXPECT_TRUE(hoofd->ZoekTocRec("aandelen"));
    EXPECT_EQ(hoofd->GetTocPad(), "\\Vaste gegevens\\Kapitaal");
    EXPECT_FALSE(hoofd->ZoekTocRec("   "));
    EXPECT_FALSE(hoofd->ZoekTocRec("onvindbaar"));

    // Last year's page-form names count only while converting.
    const int index = hoofd->ZoekTocIndex("Jaarrekening 2022", "Winst");
    ASSERT_GE(index, 0);
    EXPECT_EQ(hoofd->GetTocRec(index)->Pad, "\\Jaarrekening 2022\\Winst");
    EXPECT_EQ(hoofd->ZoekTocIndex("Jaarrekening 2021", "Winst"), -1);
    hoofd->ZetConversie(true);
    EXPECT_EQ(hoofd->ZoekTocIndex("Jaarrekening 2021", "Winst"), index);
    EXPECT_EQ(hoofd->ZoekTocIndex("Jaarrekening 2021", "Geen pagina"), -1);
    hoofd->GaNaarTocIndex(index);
    EXPECT_EQ(hoofd->TocIndex(), index);

    // A page form's member name stands in the header until another page form is shown.
    auto* kop = dynamic_cast<THlvHeader*>(hoofd->Header());
    ASSERT_NE(kop, nullptr);
    hoofd->ZetKopNaam("Dochter BV");
    EXPECT_EQ(kop->Caption(), "Dochter BV");
    ASSERT_TRUE(hoofd->GaNaarSubForm("Balans"));
    EXPECT_EQ(kop->Caption(), "");
}

TEST_F(Navigatie, HistoryKeepsTwentyFiveBackAndTwentyForward)
{
    Start();
    std::vector<TTocRec*> bezocht;
    for (int i = 0; i < 30; ++i) {
        TTocRec* rec = hoofd->GetTocRec(1 + (i % 3) * 4 + (i / 3) % 3);
        ASSERT_TRUE(hoofd->GaNaarTocRec(rec));
        if (bezocht.empty() || bezocht.back() != rec)
            bezocht.push_back(rec);
    }
    ASSERT_EQ(hoofd->TerugHistorie().size(), 25u);
    EXPECT_EQ(hoofd->TerugHistorie().front(), bezocht.back());
    EXPECT_EQ(hoofd->TerugHistorie().back(), bezocht[bezocht.size() - 25]);

    hoofd->TocTerug();
    hoofd->TocTerug();
    EXPECT_EQ(hoofd->VooruitHistorie().size(), 2u);
    EXPECT_EQ(hoofd->GetTocRec(hoofd->TocIndex()), bezocht[bezocht.size() - 3]);
    hoofd->TocVooruit();
    EXPECT_EQ(hoofd->VooruitHistorie().size(), 1u);
    EXPECT_EQ(hoofd->GetTocRec(hoofd->TocIndex()), bezocht[bezocht.size() - 2]);
    EXPECT_EQ(hoofd->TerugHistorie().front(), bezocht[bezocht.size() - 2]);

    // The forward history never holds more than twenty.
    while (hoofd->TerugHistorie().size() > 1)
        hoofd->TocTerug();
    EXPECT_EQ(hoofd->VooruitHistorie().size(), 20u);
}

// An event filter that notes the end message of the staged creation.
class Opvanger : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == VensterBerichtType(WM_SUBFORMSGEBOUWD))
            klaar.push_back(static_cast<TVensterBericht*>(e)->LParam());
        return false;
    }
    std::vector<qintptr> klaar;
};

TEST_F(Navigatie, StagedCreationMakesTheMissingPageFormsAndReportsTheEnd)
{
    Start({"Vaste_gegevens"});
    hoofd->RegistreerSubForm("Later_erbij", [](QWidget* ouder) { return new Pagina(ouder); });
    Opvanger opvanger;
    hoofd->installEventFilter(&opvanger);
    QCoreApplication::postEvent(hoofd.get(), new TVensterBericht(WM_BOUWSUBFORM, 0, 77));
    Verwerk();
    ASSERT_EQ(hoofd->SubForms().size(), 2u);
    EXPECT_EQ(hoofd->SubForms()[1]->objectName(), QStringLiteral("Later_erbij"));
    EXPECT_EQ(opvanger.klaar, std::vector<qintptr>{77});
    hoofd->removeEventFilter(&opvanger);
}

TEST_F(Navigatie, ModelessChainShowsOneInstanceAndItsHintAndReturnsToTheSetPage)
{
    Start();
    KetenDialoog* d = nullptr;
    ASSERT_TRUE(hoofd->StartDialoog(d, false));
    (void)QTest::qWaitForWindowActive(d, 1000);
    Verwerk();
    KetenDialoog* eerste = d;
    const int gemaakt = KetenDialoog::gemaakt;
    ASSERT_TRUE(hoofd->StartDialoog(d, false));
    Verwerk();
    EXPECT_EQ(d, eerste);
    EXPECT_EQ(KetenDialoog::gemaakt, gemaakt);
    EXPECT_EQ(hoofd->ActieveDialoog(), d);
    EXPECT_EQ(Info(), "Esc - sluit venster");

    hoofd->ZetPaginaTerug(2);
    d->close();
    Verwerk();
    EXPECT_EQ(hoofd->ActieveDialoog(), nullptr);
    EXPECT_EQ(Info(), "");
    EXPECT_EQ(hoofd->Huidig()->PaginaNr, 2);
    EXPECT_EQ(hoofd->PaginaTerug(), -1);
    delete d;
}

TEST_F(Navigatie, AClickOnThePageWhileTheChainIsOpenDoesNotReachThePage)
{
    Start();
    Veld* veld = hoofd->P(0)->velden[0];
    // Without a chain a click reaches the page, which first leaves its active control.
    const int verlaten = hoofd->P(0)->verlaten;
    QTest::mouseClick(veld, Qt::LeftButton);
    Verwerk();
    EXPECT_EQ(veld->klikken, 1);
    EXPECT_EQ(hoofd->P(0)->verlaten, verlaten + 1);

    KetenDialoog* d = nullptr;
    ASSERT_TRUE(hoofd->StartDialoog(d, false));
    (void)QTest::qWaitForWindowActive(d, 1000);
    Verwerk();
    // The dialog's amount cell holds a refused text: the chain cannot close and comes forward.
    d->cel->setFocus();
    d->cel->setText(QStringLiteral("abc"));
    QTest::mouseClick(veld, Qt::LeftButton);
    Verwerk();
    EXPECT_EQ(veld->klikken, 1);
    EXPECT_EQ(hoofd->ActieveDialoog(), d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), d);
    EXPECT_EQ(Info(), "Esc - sluit venster");

    // With an accepted value the click releases the chain; the page itself still did not react.
    d->cel->setText(QStringLiteral("12"));
    QTest::mouseClick(veld, Qt::LeftButton);
    Verwerk();
    EXPECT_EQ(veld->klikken, 1);
    EXPECT_EQ(hoofd->ActieveDialoog(), nullptr);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(Info(), "");
    delete d;
}

// A modal dialog that closes itself with OK as soon as it is shown.
struct Sluit : KetenDialoog {
    explicit Sluit(QWidget* e) : KetenDialoog(e) {}
    void Initialiseer(void* p) override
    {
        gekregen = p;
        QTimer::singleShot(0, this, [this] { ZetModalResult(mrOk); });
    }
    static inline void* gekregen = nullptr;
};

TEST_F(Navigatie, AModalDialogIsReleasedAndLeavesNoChain)
{
    Start();
    int parameter = 5;
    Sluit* d = nullptr;
    EXPECT_EQ(hoofd->DoeModaleDialoog(d, &parameter), mrOk);
    EXPECT_EQ(d, nullptr);
    EXPECT_EQ(Sluit::gekregen, &parameter);
    Verwerk();
    EXPECT_EQ(hoofd->ActieveDialoog(), nullptr);
    EXPECT_EQ(Info(), "");
}

TEST_F(Navigatie, EnteringAnotherControlDeterminesTheTocItemOnce)
{
    Start();
    Pagina* p = hoofd->P(0);
    const int voor = p->tocItems;
    const auto meld = [&](QWidget* w) {
        TVensterBericht bericht(WM_CONTROLBETREDEN, reinterpret_cast<qintptr>(w), 0);
        QCoreApplication::sendEvent(hoofd.get(), &bericht);
    };
    meld(p->velden[1]);
    meld(p->velden[1]);
    EXPECT_EQ(p->tocItems, voor + 1);
    meld(p->velden[2]);
    EXPECT_EQ(p->tocItems, voor + 2);
}

TEST_F(Navigatie, KeysReachThePageFormOnceAndMarkAKeyPressed)
{
    Start();
    Pagina* p = hoofd->P(0);
    hoofd->WisToetsGedrukt();
    p->velden[0]->setFocus();
    Verwerk();
    QTest::keyClick(p->velden[0], Qt::Key_F2);
    EXPECT_EQ(p->f2, 1);
    EXPECT_TRUE(hoofd->ToetsGedrukt());

    // A key at the main window itself goes to the page form too, once.
    hoofd->WisToetsGedrukt();
    hoofd->setFocus();
    Verwerk();
    QTest::keyClick(hoofd.get(), Qt::Key_F2);
    EXPECT_EQ(p->f2, 2);
    EXPECT_TRUE(hoofd->ToetsGedrukt());
}

TEST_F(Navigatie, EditCommandsOnALineEditAndOnAColumnGrid)
{
    Start();
    QLineEdit* veld = hoofd->P(0)->velden[0];
    veld->setFocus();
    Verwerk();
    veld->setText(QStringLiteral("Kelvra BV"));
    veld->selectAll();
    hoofd->Kopieren();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Kelvra BV"));
    hoofd->Knippen();
    EXPECT_EQ(veld->text(), QString());
    EXPECT_TRUE(hoofd->KanOngedaanMaken());
    hoofd->OngedaanMaken();
    EXPECT_EQ(veld->text(), QStringLiteral("Kelvra BV"));
    veld->end(false);
    hoofd->Plakken();
    EXPECT_EQ(veld->text(), QStringLiteral("Kelvra BVKelvra BV"));

    // The grid's editor offers the commands to its grid; undo goes through the shared list.
    ProefGrid::undo.clear();
    auto* grid = new ProefGrid(hoofd->P(0)->velden[1]->parentWidget());
    grid->setGeometry(110, 60, 220, 24);
    grid->show();
    grid->editor->setText(QStringLiteral("1.250"));
    grid->editor->setFocus();
    Verwerk();
    ASSERT_EQ(QApplication::focusWidget(), grid->editor);
    EXPECT_FALSE(hoofd->KanOngedaanMaken());
    hoofd->Knippen();
    EXPECT_EQ(grid->editor->text(), QString());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1.250"));
    EXPECT_TRUE(hoofd->KanOngedaanMaken());
    hoofd->Plakken();
    EXPECT_EQ(ProefGrid::undo.size(), 2u);
    hoofd->OngedaanMaken();
    hoofd->OngedaanMaken();
    EXPECT_EQ(grid->editor->text(), QStringLiteral("1.250"));
    EXPECT_FALSE(hoofd->KanOngedaanMaken());

    // A house grid that leaves the commands to its cell editor: they reach the editor.
    THlvDrawGrid huisGrid;
    huisGrid.Model().ZetOptions(huisGrid.Model().Options() | GridOptie(goEditing));
    huisGrid.resize(300, 120);
    ToonActief(&huisGrid);
    huisGrid.setFocus(Qt::TabFocusReason);
    Verwerk();
    QTest::keyClick(&huisGrid, Qt::Key_F2);
    ASSERT_NE(huisGrid.Editor(), nullptr);
    huisGrid.Editor()->setText(QStringLiteral("Kelvra"));
    huisGrid.Editor()->selectAll();
    ASSERT_EQ(QApplication::focusWidget(), huisGrid.Editor());
    hoofd->Knippen();
    EXPECT_EQ(huisGrid.Editor()->text(), QString());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Kelvra"));
    EXPECT_TRUE(hoofd->KanOngedaanMaken());

    // A memo of the page: Bewerken > Plakken refuses a text longer than the memo takes, as Ctrl+V does.
    auto* memo = new QPlainTextEdit(hoofd->P(0)->velden[1]->parentWidget());
    ZetMaxTekens(memo, 5);
    memo->show();
    ToonActief(hoofd.get());
    memo->setFocus();
    Verwerk();
    ASSERT_EQ(QApplication::focusWidget(), memo);
    QApplication::clipboard()->setText(QStringLiteral("Kelvra BV"));
    hoofd->Plakken();
    EXPECT_EQ(memo->toPlainText(), QString());
    EXPECT_EQ(LaatsteOnbewaarbaarNotitie(),
              QStringLiteral("Dit veld bevat ten hoogste 5 tekens; de tekst van 9 tekens is niet overgenomen."));
    QApplication::clipboard()->setText(QStringLiteral("Kelvr"));
    hoofd->Plakken();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Kelvr"));
    delete memo;
}

// The migration link of the tests: its ready flag and the messages handed to it.
class ProefSlaaf : public TMigrationSlave {
public:
    bool Klaar() const override { return klaar; }
    void ZetKlaar() override { klaar = true; }
    void BerichtOntvangen(const std::string& bericht) override { berichten.push_back(bericht); }
    bool klaar = false;
    std::vector<std::string> berichten;
};

TEST_F(Navigatie, AsMigrationSlaveTheLinkGetsReadyAndReceivesTheMessages)
{
    ProefSlaaf* slaaf = nullptr;
    HoofdVensterKoppelingen().IsMigrationSlave = [] { return true; };
    HoofdVensterKoppelingen().MaakMigrationSlave = [&](THlvHoofdForm&) {
        auto s = std::make_unique<ProefSlaaf>();
        slaaf = s.get();
        return std::unique_ptr<TMigrationSlave>(std::move(s));
    };
    Start();
    ASSERT_NE(slaaf, nullptr);
    // The activation of the main window posts the ready message; its handler sets the flag.
    hoofd->activateWindow();
    QEvent activering(QEvent::WindowActivate);
    QCoreApplication::sendEvent(hoofd.get(), &activering);
    Verwerk();
    EXPECT_TRUE(slaaf->klaar);
    hoofd->KopieerDataOntvangen("MIGREER 12");
    EXPECT_EQ(slaaf->berichten, std::vector<std::string>{"MIGREER 12"});
}

TEST_F(Navigatie, WithoutAMigrationLinkAMessageGoesNowhere)
{
    Start();
    EXPECT_NO_THROW(hoofd->KopieerDataOntvangen("MIGREER 12"));
    EXPECT_TRUE(Meldingen().empty());
}

TEST_F(Navigatie, HelpCalculatorAndTextTests)
{
    Start();
    hoofd->Help();
    EXPECT_EQ(Meldingen(), std::vector<std::string>{"Geen help beschikbaar"});
    EXPECT_EQ(rec->Meldingen()[0].dialoogSoort, mtInformation);

    QWidget* eigenaar = nullptr;
    ZetRekenmachineMaker([&](QWidget* e, QWidget*, int) {
        eigenaar = e;
        auto d = std::make_unique<QDialog>(e);
        QTimer::singleShot(0, d.get(), &QDialog::accept);
        return d;
    });
    hoofd->Rekenmachine();
    EXPECT_EQ(eigenaar, hoofd->P(0));

    struct Geval {
        std::string tekst;
        bool tekens;
    };
    for (const Geval& g : std::vector<Geval>{{"", false}, {"   ", false}, {"\t\r\n\x01 ", false}, {"a", true},
                                              {"  x  ", true}, {"\xEB", true}, {"!", true}})
        EXPECT_EQ(THlvHoofdForm::HeeftTekens(g.tekst), g.tekens) << g.tekst;
}

TEST(PaginaAfdruk, ScaleFactorAndPlacement)
{
    EXPECT_DOUBLE_EQ(SchaalFactor(4000, 6000, 1000, 1000, 100), 3.2);
    EXPECT_DOUBLE_EQ(SchaalFactor(4000, 6000, 1000, 1000, 400), 6.4);
    EXPECT_DOUBLE_EQ(SchaalFactor(4000, 1000, 1000, 1000, 100), 0.8);
    EXPECT_DOUBLE_EQ(SchaalFactor(4000, 6000, 0, 1000, 100), 0.0);

    QPrinter printer;
    QPainter niets;
    const QImage beeld(10, 10, QImage::Format_RGB32);
    try {
        DrukBitmapAf(niets, printer, beeld, 0, 0, 1.0);
        FAIL();
    } catch (const std::runtime_error& fout) {
        EXPECT_STREQ(fout.what(), "Fout bij Afdrukken");
    }
}

TEST_F(Navigatie, PagePrintAndDialogPrintGoToThePdfPrinter)
{
    Start();
    QTemporaryDir map;
    int nummer = 0;
    std::vector<QString> bestanden;
    ZetPaginaPrinterMaker([&] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        bestanden.push_back(map.filePath(QStringLiteral("pagina%1.pdf").arg(++nummer)));
        printer->setOutputFileName(bestanden.back());
        return printer;
    });
    hoofd->PaginaAfdrukken();
    KetenDialoog dialoog(hoofd.get());
    dialoog.show();
    Verwerk();
    const auto printer = MaakPaginaPrinter();
    DrukFormAf(&dialoog, *printer);
    ASSERT_EQ(bestanden.size(), 2u);
    for (const QString& bestand : bestanden) {
        std::ifstream in(bestand.toStdString(), std::ios::binary);
        std::string begin(4, '\0');
        in.read(begin.data(), 4);
        EXPECT_EQ(begin, "%PDF") << bestand.toStdString();
        EXPECT_GT(fs::file_size(bestand.toStdString()), 1000u);
    }
}

TEST_F(Navigatie, ScreenshotOfThePagesTabsBreadcrumbAndAChainDialog)
{
    Start({"Vaste_gegevens", "Balans"});
    hoofd->setWindowTitle(QStringLiteral("Halvorin Kelvra 2022"));
    auto* kop = dynamic_cast<THlvHeader*>(hoofd->Header());
    ASSERT_NE(kop, nullptr);
    kop->SetCaption("Halvorin Kelvra 2022");
    EXPECT_EQ(kop->Tabs(), (std::vector<std::string>{"Vaste gegevens", "Balans"}));
    // The header's tab and breadcrumb clicks reach the page forms.
    kop->OnTabClick("Balans");
    EXPECT_EQ(hoofd->HuidigeSubForm(), hoofd->P(1));
    EXPECT_EQ(kop->ActiveTab(), "Balans");
    kop->OnKruimelClick("\\");
    EXPECT_EQ(hoofd->HuidigeSubForm(), hoofd->P(0));
    ASSERT_TRUE(hoofd->GaNaarTocPad("\\Balans\\Kapitaal"));
    EXPECT_EQ(kop->Kruimelpad(), "\\Balans\\Kapitaal");
    EXPECT_EQ(kop->ActiveTab(), "Balans");
    // A page chosen in the tree does not set the tab when the page form starts: the breadcrumb still begins
    // with the new page form's tab.
    hoofd->ZetBoomSelectie(true);
    ASSERT_TRUE(hoofd->GaNaarTocPad("\\Vaste gegevens\\Winst"));
    hoofd->ZetBoomSelectie(false);
    EXPECT_EQ(kop->ActiveTab(), "Vaste gegevens");
    ASSERT_GE(kop->KruimelBoxen().size(), 1u);
    EXPECT_EQ(kop->KruimelBoxen().front()->Caption, "Vaste gegevens");
    ASSERT_TRUE(hoofd->GaNaarTocPad("\\Balans\\Kapitaal"));
    hoofd->P(1)->velden[1]->setText(QStringLiteral("Gestort kapitaal"));
    KetenDialoog* d = nullptr;
    ASSERT_TRUE(hoofd->StartDialoog(d, false));
    (void)QTest::qWaitForWindowActive(d, 1000);
    Verwerk();
    QPixmap beeld = hoofd->grab();
    ASSERT_FALSE(beeld.isNull());
    {
        QPainter verf(&beeld);
        const QPoint plek(beeld.width() - d->width() - 40, beeld.height() - d->height() - 60);
        verf.fillRect(QRect(plek - QPoint(1, 25), QSize(d->width() + 2, 26)), QColor(0x40, 0x40, 0x90));
        verf.setPen(Qt::white);
        verf.drawText(QRect(plek - QPoint(-6, 24), QSize(d->width(), 22)), Qt::AlignVCenter, d->windowTitle());
        verf.drawPixmap(plek, d->grab());
        verf.setPen(QColor(0x40, 0x40, 0x90));
        verf.drawRect(QRect(plek - QPoint(1, 1), d->size() + QSize(1, 1)));
    }
    EXPECT_TRUE(beeld.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("navigatie.png"))));
    d->close();
    Verwerk();
    delete d;
}

} // namespace
} // namespace halvorin::test
