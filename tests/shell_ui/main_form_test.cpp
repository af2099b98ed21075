// The return program's main form on the embedded database: what it sets up at creation, its settings, the
// nine page-form slots, closing, and the messages it answers.

#include "start_fixture.h"

#include "forms/dialog_forms.h"
#include "forms/notebook.h"
#include "forms/page_forms.h"
#include "forms/page_header.h"
#include "foundation/path_texts.h"
#include "foundation/screen_routines.h"
#include "foundation/string_list.h"
#include "foundation/value_kinds.h"
#include "profit/winst_data.h"
#include "returnmodel/recalculation_driver.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_document_stream.h"
#include "screens/ui/own_text_dialog.h"
#include "screens/ui/return_page_form.h"
#include "shell/return_checker_slot.h"
#include "reports/ui/print_settings_dialog.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_pages.h"
#include "shell/ui/return_lock_action.h"

#include <QDialog>
#include <QDir>

#include <fstream>

namespace halvorin::testing {
namespace {

namespace fs = std::filesystem;

// The main form on a screen of the depth the test gives.
class ProefXqHoofdForm : public TXqHoofdForm {
public:
    int SchermBitsPerPixel() const override { return diepte; }
    // Static, because the form is constructed inside StartXq: a test has no object to set the
    // depth on beforehand. It therefore outlives the form, and TearDown puts it back to 32.
    static inline int diepte = 32;
};

// Keeps the address of the profit component it was made for, so that a test can check which one
// the form handed over. Its calculation does nothing and returns 0.
class ProefControleur final : public TAangifteControleur {
public:
    explicit ProefControleur(THlvWinstData& w) : winst(&w) {}
    std::uint8_t BepaalWinstaangiftemag(bool, TStringList&, bool) override { return 0; }
    THlvWinstData* winst;
};

// A page of a type that the form does not know itself: a dynamic_cast to it tells a page made by
// the test's maker from the empty page in the other slots.
class ProefPagina final : public THlvSubForm {
public:
    explicit ProefPagina(QWidget* ouder) : THlvSubForm(ouder)
    {
        auto* nb = new THlvNb(this);
        nb->VoegPaginaToe("Eigen");
    }
};

class HoofdFormTest : public StartTest {
protected:
    // The form goes first, while the makers and the return it worked with still exist. The slots,
    // the controller maker, the screen depth and Gewijzigd live outside the fixture, so without
    // the reset they would carry over into the next test.
    void TearDown() override
    {
        xq_.reset();
        for (int slot = 1; slot <= kAantalPaginaForms; ++slot)
            ZetPaginaFormMaker(slot, nullptr);
        AangifteControleurMaker() = nullptr;
        ProefXqHoofdForm::diepte = 32;
        Gewijzigd = false;
        VrijAangifte();
        StartTest::TearDown();
    }

    // Destroys the previous form before making the next, so a reference from an earlier StartXq is
    // dead after this call. The OK answer is queued for the first start in a test; later starts on
    // the same home get no scripted answer.
    ProefXqHoofdForm& StartXq()
    {
        xq_.reset();
        VergeetNetwerkIniNaam();
        if (eersteKeer_) {
            scherm_->ZetAntwoord(mrOk);
            eersteKeer_ = false;
        }
        xq_ = MaakHoofdForm<ProefXqHoofdForm>();
        // The recorded messages are printed on failure, since they tell why the form ended the
        // application during its creation.
        EXPECT_FALSE(xq_->ApplicatieBeeindigd()) << ::testing::PrintToString(Meldingen());
        return *xq_;
    }
    // Takes the form through its close and then destroys it, also when the close was refused.
    // Tests read the stored settings after this call; a reference to the form is no longer valid
    // then.
    void SluitXq()
    {
        xq_->show();
        xq_->close();
        xq_.reset();
    }
    // Opens the ini file again on every call to see what the form has stored. The default "?"
    // tells a key that is missing from one that is stored empty.
    std::string Lokaal(const std::string& sleutel)
    {
        TIniFile ini(GetLokaleIniNaam());
        return ini.ReadString("Kelvra2022", sleutel, "?");
    }

    std::unique_ptr<ProefXqHoofdForm> xq_;
    // The test framework makes a new fixture object for each test, so this starts as true every
    // time.
    bool eersteKeer_ = true;
};
// Covers the tests of this suite further down as well, including the one in the reopened
// namespace: the framework joins tests and values when the program starts.
INSTANTIATE_TEST_SUITE_P(Engines, HoofdFormTest, ::testing::Values(Engine::Sqlite), EngineNaam);

TEST_P(HoofdFormTest, CreationGivesTheProfitComponentItsStructureAndShowsTheNineTabs)
{
    // The maker must be in place before StartXq, because the form makes its controller while it is
    // created.
    AangifteControleurMaker() = [](THlvWinstData& w) { return std::make_unique<ProefControleur>(w); };
    ProefXqHoofdForm& form = StartXq();

    const THalvorinINI& ini = form.Inibestand();
    EXPECT_EQ(form.Toepassing, "Kelvra2022");
    EXPECT_EQ(ini.pc_Sectie, "Kelvra2022");
    EXPECT_EQ(ini.pc_Omschrijving, "Aangiften Kelvra2022");
    EXPECT_EQ(ini.pc_Extensie, "V22A");
    EXPECT_EQ(ini.pc_Naam, "Corvane Devaruv ADU Vevizuduv 2022 Database");
    EXPECT_EQ(ini.pc_VorigeSectie, "Kelvra2021");

    THlvWinstData& w = form.HlvWinstData1();
    EXPECT_TRUE(w.StructInfo);
    EXPECT_EQ(w.WinstResRij, 39);
    EXPECT_EQ(w.ReserveRijen, (std::vector<std::uint16_t>{90, 91, 92, 93, 96, 97, 98, 99}));
    // The vectors are compared element by element, so the order counts too: 440 stands before 420.
    EXPECT_EQ(w.LandbouwRijen,
              (std::vector<std::uint16_t>{440, 420, 421, 422, 423, 424, 425, 426, 427, 430, 435, 436, 437}));
    EXPECT_EQ(THlvWinstData::HuidigeVersie, 2022001);
    EXPECT_EQ(w.Master().Totals.size(), 52u);
    EXPECT_EQ(form.AangiftePeriode, 40);
    EXPECT_EQ(form.AangifteStroom().FileExtension(), "V22A");
    ASSERT_NE(form.Controleur(), nullptr);
    // The cast holds because the maker above makes nothing but a ProefControleur. Equal addresses
    // show that the controller works on the form's own component and not on a copy.
    EXPECT_EQ(static_cast<ProefControleur*>(form.Controleur())->winst, &w);
    ASSERT_NE(form.BijlageSpDlg(), nullptr);
    EXPECT_FALSE(form.FrameInstellingen.ActiesZichtbaar.at("kqLangeboekjaar"));
    EXPECT_TRUE(form.FrameInstellingen.ActiesZichtbaar.at("kqExportToSolo"));
    EXPECT_EQ(form.FrameInstellingen.AlmanakHint, "Onderwerpen in Corvane VPB Almanak");
    EXPECT_TRUE(form.VerzendverslagIsPdf());
    EXPECT_TRUE(HoofdvensterHandle());
    EXPECT_EQ(ZusterEditie, "Kelvrac2022");
    EXPECT_EQ(form.WinstExportFilter, "Winstaangifte export bestand (V22W)|*.V22W");
    ASSERT_NE(AangifteHoofdDiensten(), nullptr);
    EXPECT_FALSE(AangifteHoofdDiensten()->AangifteOpen());

    auto* kop = dynamic_cast<THlvHeader*>(form.Header());
    ASSERT_NE(kop, nullptr);
    EXPECT_EQ(kop->Tabs(), (std::vector<std::string>{"Algemeen", "Vaste gegevens", "Fiscale eenheid", "Jaarstukken",
                                                     "Opgaaf", "Aangifte", "Investeringen", "Deelnemingen",
                                                     "Andere specificaties"}));
    ASSERT_NE(form.HuidigeSubForm(), nullptr);
    EXPECT_EQ(form.HuidigeSubForm()->TabNaam(), "Vaste gegevens");
    // Tabs count from 0, so index 1 is the second name in the list above, "Vaste gegevens".
    EXPECT_EQ(kop->TabIndex(), 1);

    form.resize(1000, 640);
    form.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.AangifteStroom().DbGUID, form.GetDataModule().DatabaseInfo.DbGUID);
    // The picture is for looking at; nothing compares it.
    form.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("shell_return_main_form.png"));
    SluitXq();
    EXPECT_FALSE(HoofdvensterHandle()) << "the calculation has no main window after the form is gone";
}

TEST_P(HoofdFormTest, APageFormSlotHoldsItsMakerAndTheOthersShowAnEmptyPage)
{
    // Slots run from 1 to 9 and the form's list from 0, so slot 5 becomes index 4. Makers for 0
    // and 10 fall outside the range and must be ignored: were they moved to the nearest slot,
    // index 0 or 8 would show a ProefPagina as well.
    ZetPaginaFormMaker(5, [](QWidget* ouder) { return new ProefPagina(ouder); });
    ZetPaginaFormMaker(0, [](QWidget* ouder) { return new ProefPagina(ouder); });
    ZetPaginaFormMaker(10, [](QWidget* ouder) { return new ProefPagina(ouder); });
    ProefXqHoofdForm& form = StartXq();
    ASSERT_EQ(form.SubForms().size(), 9u);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(dynamic_cast<ProefPagina*>(form.SubForms()[static_cast<std::size_t>(i)]) != nullptr, i == 4) << i;
    EXPECT_EQ(form.SubForms()[4]->TabNaam(), "Opgaaf");
    EXPECT_TRUE(form.ActiveerSubForm("Opgaaf", {}, -1));
    EXPECT_EQ(form.HuidigeSubForm(), form.SubForms()[4]);
}

TEST_P(HoofdFormTest, FoldersAndTheReportFormatAreSettingsThatSurviveARestart)
{
    ProefXqHoofdForm& form = StartXq();
    const std::string data = MetBackslashes(form.HaalDataMap());
    EXPECT_EQ(form.DirBrieven, data + "Brieven");
    EXPECT_EQ(form.DirTeksten, data + "teksten");
    EXPECT_EQ(form.DirKantoor, data + "Kantoor");
    // DirUitstel has no folder of its own at first: it starts equal to DirKantoor, and the global
    // UitstelMap follows it.
    EXPECT_EQ(form.DirUitstel, form.DirKantoor);
    EXPECT_EQ(UitstelMap, form.DirKantoor);
    EXPECT_TRUE(fs::is_directory(form.DirBrieven));
    EXPECT_EQ(Lokaal("Dir_Brieven"), form.DirBrieven);
    // The new letters folder holds the program's three letter models.
    for (const char* model : {"xqBrief1.rtf", "xqBrief2.rtf", "xqBrief3.rtf"})
        EXPECT_GT(fs::file_size(fs::path(form.DirBrieven) / model), 100u) << model;
    EXPECT_EQ(form.VerzendverslagFormaat, "p");
    // Changed on the form alone; the check after SluitXq shows that leaving the form is what
    // brings it to the ini file.
    form.VerzendverslagFormaat = "r";
    SluitXq();
    EXPECT_EQ(Lokaal("VerzendverslagFormaat"), "r");

    // A letters folder that went missing is made again at the next start.
    const std::string brieven = (fs::path(home_.Root()) / "elders" / "Brieven").string();
    // Written while no form exists, so the next form reads it at its creation.
    TIniFile(GetLokaleIniNaam()).WriteString("Kelvra2022", "Dir_Brieven", brieven);
    ProefXqHoofdForm& weer = StartXq();
    EXPECT_EQ(weer.VerzendverslagFormaat, "r");
    EXPECT_FALSE(weer.VerzendverslagIsPdf());
    EXPECT_EQ(weer.DirBrieven, brieven);
    EXPECT_TRUE(fs::is_directory(brieven));
    SluitXq();

    // A letters folder that is there keeps what it holds: an own model stays, a removed one is not put back.
    std::ofstream(fs::path(brieven) / "xqBrief1.rtf", std::ios::trunc) << "{\\rtf1 eigen}";
    fs::remove(fs::path(brieven) / "xqBrief2.rtf");
    ProefXqHoofdForm& derde = StartXq();
    // The own text {\rtf1 eigen} is 13 bytes long, while the program's models are over 100, so the
    // size shows which of the two is there.
    EXPECT_EQ(fs::file_size(fs::path(derde.DirBrieven) / "xqBrief1.rtf"), 13u);
    EXPECT_FALSE(fs::exists(fs::path(derde.DirBrieven) / "xqBrief2.rtf"));
}

TEST_P(HoofdFormTest, OnA256ColourScreenSchemeCStartsAsG)
{
    StartXq();
    SluitXq();
    TIniFile(GetGebruikersMap() + "Instellingen/HalvorinNetwerk.ini").WriteString("Voorkeuren", "Kleur", "C");
    // A depth of 8 bits gives 2^8 = 256 colours.
    ProefXqHoofdForm::diepte = 8;
    EXPECT_EQ(StartXq().KleurSchema(), 'G');
    SluitXq();
    ProefXqHoofdForm::diepte = 32;
    // Back on 32 bits the stored C counts again: the G was a substitute for that session and was
    // not saved over the user's preference.
    EXPECT_EQ(StartXq().KleurSchema(), 'C');
}

TEST_P(HoofdFormTest, ClosingAChangedReturnAsksToSaveAndCancelKeepsTheWindowOpen)
{
    ProefXqHoofdForm& form = StartXq();
    form.show();
    form.VerzendverslagFormaat = "r";
    Gewijzigd = true;
    // Drops what the start has recorded, so that the count of one below is the question of this
    // close.
    scherm_->Wis();
    scherm_->ZetAntwoord(mrCancel);
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(Meldingen().size(), 1u);
    EXPECT_NE(Meldingen()[0].find("Wilt u het bestand opslaan?"), std::string::npos);
    // With the flag off, no answer is queued and the close goes through.
    Gewijzigd = false;
    EXPECT_TRUE(form.close());
}

TEST_P(HoofdFormTest, TheRecalculationReachesTheFormAndMessage5345OpensTheOverview)
{
    ProefXqHoofdForm& form = StartXq();
    MaakAangifte();
    // Starting values that differ from the expected answers: "x" must become "n" and 5 must become
    // 0. Starting from "n" and 0, the test would pass without any answer from the form.
    Aangifte().JaNee[13] = "x";
    Aangifte().GwwArray[24] = 5;
    HerberekenGeforceerd();
    EXPECT_EQ(Aangifte().JaNee[13], "n") << "message 2025 answered";
    EXPECT_EQ(Aangifte().GwwArray[24], 0) << "message 2026 answered";

    // On the stack with the form as parent: it is destroyed at the end of the test, before the
    // form, and so leaves the form's children before the form deletes them.
    QDialog hulp(&form);
    hulp.show();
    form.HulpDialoog = &hulp;
    std::vector<int> overzichten;
    form.JaarstukOverzichtActie = [&] { overzichten.push_back(form.GeselecteerdJaarstuk); };
    // Runs through the event queue, so nothing happens until processEvents. Then the helper dialog
    // is hidden, and the action finds 3 in GeselecteerdJaarstuk.
    form.PostToonJaarstukOverzicht(3);
    EXPECT_TRUE(overzichten.empty()) << "posted, not sent";
    QCoreApplication::processEvents();
    EXPECT_FALSE(hulp.isVisible());
    EXPECT_EQ(overzichten, std::vector<int>{3});
}

TEST_P(HoofdFormTest, TheLockActionFollowsTheReturnAndLeavesATakenOutReturnReadOnly)
{
    const auto open = kqVergrendelAangifteUpdate(true, false);
    EXPECT_TRUE(open.Enabled);
    EXPECT_EQ(open.Caption, "Vergrendelen aangifte");
    EXPECT_EQ(open.ImageIndex, 5);
    const auto gesloten = kqVergrendelAangifteUpdate(true, true);
    EXPECT_EQ(gesloten.Caption, "Ontgrendelen aangifte");
    EXPECT_EQ(gesloten.ImageIndex, 6);
    // With the first argument false the second no longer counts: the action is disabled and falls
    // back to the caption and picture of an unlocked return.
    const auto geen = kqVergrendelAangifteUpdate(false, true);
    EXPECT_FALSE(geen.Enabled);
    EXPECT_EQ(geen.Caption, "Vergrendelen aangifte");
    EXPECT_EQ(geen.ImageIndex, 5);

    ProefXqHoofdForm& form = StartXq();
    ASSERT_NE(form.HuidigeSubForm(), nullptr);
    form.ZetAlleenLezen(true);
    form.Vergrendelstatus = 1;
    // Counted beforehand, because the start may have recorded messages of its own.
    const std::size_t voor = Meldingen().size();
    kqVergrendelAangifteExecute(form);
    ASSERT_EQ(Meldingen().size(), voor + 1);
    EXPECT_NE(Meldingen().back().find("Deze aangifte is uitgenomen en kan niet worden ontgrendeld."), std::string::npos);
    EXPECT_TRUE(form.AlleenLezen());
    SluitXq();
}

TEST_P(HoofdFormTest, DeactivationWithAModelessDialogGivesItTheFocusBackOnRefocus)
{
    ProefXqHoofdForm& form = StartXq();
    form.OnApplicationDeactivate();
    EXPECT_FALSE(form.DialoogActief) << "no dialog";
    auto* dialoog = new THlvDlgForm(&form);
    dialoog->show();
    form.ZetActieveDialoog(dialoog);
    form.OnApplicationDeactivate();
    EXPECT_TRUE(form.DialoogActief);
    form.Herfocus();
    EXPECT_FALSE(form.DialoogActief);
    EXPECT_EQ(form.ActieveDialoog(), dialoog) << "the dialog stays; the framework's refocus would close the chain";
    // Cleared before the delete, so that the form keeps no pointer to a dialog that is gone.
    form.ZetActieveDialoog(nullptr);
    delete dialoog;
    SluitXq();
}

} // namespace
} // namespace halvorin::testing

namespace halvorin::testing {
namespace {

TEST_P(HoofdFormTest, ThePrintSettingsSwitchTheCurrencySignOnScreensThroughTheUsersPreference)
{
    InstalleerValutaOpScherm();
    ProefXqHoofdForm& form = StartXq();
    ASSERT_TRUE(PrintDiensten().ValutaOpScherm && PrintDiensten().ZetValutaOpScherm);
    EXPECT_TRUE(PrintDiensten().ValutaOpScherm());

    // The two settings run in opposite directions: switching the sign off sets
    // EenvoudigValutaSymbool to true and makes ValutaTeken a single space. The choice is also
    // stored in the user's ini, under the program's section.
    PrintDiensten().ZetValutaOpScherm(false);
    EXPECT_TRUE(form.Voorkeuren.EenvoudigValutaSymbool);
    EXPECT_EQ(ValutaTeken, " ");
    EXPECT_FALSE(PrintDiensten().ValutaOpScherm());
    ASSERT_NE(form.GebruikersIni(), nullptr);
    EXPECT_TRUE(form.GebruikersIni()->ReadBool(form.Inibestand().pc_Sectie, "GebruikEenvoudigValutaSymbool", false));

    PrintDiensten().ZetValutaOpScherm(true);
    EXPECT_FALSE(form.Voorkeuren.EenvoudigValutaSymbool);
    EXPECT_NE(ValutaTeken, " ");
    // Emptied here, because the fixture's TearDown does not reset these services.
    PrintDiensten() = {};
}

} // namespace
} // namespace halvorin::testing
