// "Aanslag vergelijken" on both engines, offscreen: status letters stored with their workflow step, an
// assessment shown through its EKA, the objection summary and button, and the computed assessment alone.

#include "dialog_runner.h"
#include "workflow/eka_document.h"
#include "window_steps.h"
#include "workflow/assessment_fixture.h"

#include "admin/ui/db_list.h"
#include "database/documents.h"
#include "foundation/house_lists.h"
#include "forms/form_control_utilities.h"
#include "forms/house_buttons.h"
#include "forms/house_check_box.h"
#include "forms/house_labels.h"
#include "forms/house_small_controls.h"
#include "forms/main_window.h"
#include "forms/radio_group.h"
#include "foundation/memory_stream.h"
#include "foundation/screen_routines.h"
#include "foundation/ui/screen_routines_ui.h"
#include "returnmodel/code_tables.h"
#include "workflow/assessment_comparison.h"
#include "workflow/eka_alert.h"
#include "workflow/eka_orders.h"
#include "workflow/ui/assessment_comparison_window.h"
#include "workflow/ui/assessment_frame.h"
#include "workflow/ui/eka_viewer.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPainter>
#include <QStackedWidget>
#include <QTest>

namespace halvorin::testing {
namespace {

// Drives the assessment comparison window against a real database and then checks what ended up in
// the tables. A test first hands over a list of steps and then makes the modal call that opens the
// window; the steps click inside it and close it, and the rows are read back after that. The
// fixture pins the clock to 15 March 2022 and resets the global change flag, because the windows
// share both. One test reaches the window through the EKA viewer, so the verdict must arrive in
// both the EKA row and the assessment.
class AanslagVergelijken : public AanslagTest {
protected:
    void SetUp() override
    {
        AanslagTest::SetUp();
        StartFormsEenheid();
        HerstelVarList();
        ZetHoofdFormKlok([] { return CodeerDatum(2022, 3, 15); });
        Gewijzigd = false;
    }
    // These globals outlive the test object, so they are put back before the base class closes the
    // database. A comparison maker or a navigation list left behind would otherwise reach the next
    // test.
    void TearDown() override
    {
        ZetHoofdFormKlok(nullptr);
        Gewijzigd = false;
        EkaVergelijkingMaker() = nullptr;
        EkaNavigatieLijst().Clear();
        AanslagTest::TearDown();
    }
    // The tests call this first, for its settings on the data module, and ignore the reference it
    // returns.
    THlvDataModule& Database()
    {
        THlvDataModule& m = KantoorDatabase();
        m.ConStrInfo().dbAuthentication = 0;
        m.HuidigeOpslagtabel = "Standaardopslagtabel";
        return m;
    }
    // Adds an unread EKA of 1 March 2022 and returns its id. Gelezen starts at 0, so a test can
    // see it turn into 1. LaatsteID takes the highest id, which is right only while nothing else
    // inserts into the table.
    std::int32_t Eka(std::int32_t klant, int status, const std::string& rtf = {})
    {
        // The four placeholders are, in order, the client, the date, the status and the document
        // id. The other values are literals that the label checks repeat, such as 4711 and 654321,
        // so change them together.
        Sql("INSERT INTO HlvEKA (KlantID, Bestelnummer, Aanslagnummer, Aanslagsoort, BelastingSoort, BelastingCode, "
            "Belastingjaar, Dagtekening, Aanslagperiode, FiNummer, BECONnr, Gelezen, Status, Flag, Trefnaam, "
            "DocumentID) VALUES (?, 4711, '123456789V1601', 'VRL', 4, 'VP', 2021, ?, '0101-3112', '12345678', "
            "'654321', 0, ?, 1, 'Aap', ?)",
            {klant, ado::Value::DatumTijd(CodeerDatum(2022, 3, 1)), status,
             EkaDocument(rtf)});
        return LaatsteID("HlvEKA");
    }
    // Reads the column from the table and not from the window. The column name is pasted into the
    // SQL, so pass a plain column name.
    std::int64_t Veld(std::int32_t id, const std::string& veld)
    {
        return Waarde("SELECT " + veld + " FROM HlvAanslagen WHERE ID = " + std::to_string(id));
    }
    // Call this before the call that opens the window: that call blocks until a step closes it.
    // The window does not exist yet at this point, so a lookup through Open() is passed instead of
    // a reference.
    static void OpHetVergelijkVenster(std::vector<std::function<void(TfrmAanslagVerg&)>> stappen)
    {
        OpHetVenster<TfrmAanslagVerg>([] { return TfrmAanslagVerg::Open(); }, std::move(stappen));
    }
};
HALVORIN_BEIDE_ENGINES(AanslagVergelijken);

TEST_P(AanslagVergelijken, FileAgainStoresStatus6WithItsWorkflowStep)
{
    Database();
    const std::int32_t klant = Bedrijf("Aap BV");
    const std::int32_t aangifte = Aangifte(klant, 2021, 4, 40, 0, 800);
    Aanslag(klant, 200, "CALC", CodeerDatum(2022, 2, 1));
    // Only this assessment is linked to the return, whose current task is 800; the computed one
    // above has no return.
    const std::int32_t def = Aanslag(klant, 200, "DEF", CodeerDatum(2022, 3, 1), {}, 2021, aangifte);
    const std::int64_t regels = Aantal("HlvStatusRegel");
    OpHetVergelijkVenster({[](TfrmAanslagVerg& v) {
        EXPECT_EQ(VanQString(v.windowTitle()), "Aanslag VpB 2021");
        EXPECT_TRUE(v.gbStatusEKA->isVisible());
        // Button position, letter and stored number are three different scales: position 3 gives
        // the letter "o", which is stored as status 6.
        v.sbStatus[3]->click(); // "Opnieuw indienen"
        EXPECT_EQ(v.StatusLetter, "o");
        EXPECT_EQ(v.GekozenStatus(), 6);
        v.bbterug->click();
    }});
    EXPECT_EQ(ToonAanslagVerg(def, nullptr), mrOk);
    EXPECT_EQ(Veld(def, "WijktAf"), 6);
    // The expected code is looked up for status 6, kind DEF and task 800 and not written out. For
    // 999 the test expects nothing about status lines; for another code exactly one line with it
    // must exist for this return.
    const std::int32_t code = StatusCodeBijEka(6, "DEF", 800);
    if (code != 999) {
        EXPECT_GT(Aantal("HlvStatusRegel"), regels);
        EXPECT_EQ(Waarde("SELECT COUNT(*) FROM HlvStatusRegel WHERE AangifteID = " + std::to_string(aangifte) +
                         " AND StatusCode = " + std::to_string(code)),
                  1);
    }
}

TEST_P(AanslagVergelijken, AnAssessmentOfAnEkaOpensWithTheEkaLabelsAndItsStatusPage)
{
    Database();
    const std::int32_t klant = Bedrijf("Aap BV");
    struct Geval {
        int status;
        bool bezwaarPagina;
    } const gevallen[] = {{10, true}, {3, false}};
    // Status 10 must open on the objection page and status 3 on the status page. The EKA and the
    // assessment get the same status in each round.
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.status);
        const std::int32_t eka = Eka(klant, g.status);
        THlvAanslagRec a;
        a.KlantID = klant;
        a.Jaar = 2021;
        a.BelastingSoort = 200;
        a.AanslagCode = "VRL";
        a.Datum = CodeerDatum(2022, 3, 1);
        a.EkaID = eka;
        a.WijktAf = g.status;
        a.Flag = 1;
        // Storing fills in a.ID, which the call at the end of the round needs to open the window.
        BergAanslag(a);
        OpHetVergelijkVenster({[&](TfrmAanslagVerg& v) {
            THlvEKARec rec;
            ASSERT_TRUE(GetEKA(eka, rec, nullptr));
            EXPECT_EQ(VanQString(v.windowTitle()), VergelijkingTitel(rec));
            // The long title fits in the title bar beside its icon and buttons.
            QFont titelFont = QApplication::font("QMdiSubWindowTitleBar");
            titelFont.setBold(true);
            EXPECT_GE(v.width(), QFontMetrics(titelFont).horizontalAdvance(v.windowTitle()) + 100);
            EXPECT_EQ(v.LBeconNummer->Caption(), "654321");
            EXPECT_EQ(v.LBestelNummer->Caption(), "4711");
            // The EKA row holds the eight digits 12345678; the label shows nine, with a zero in
            // front.
            EXPECT_EQ(v.LFiNummer->Caption(), "012345678");
            EXPECT_EQ(v.LAanslagperiode->Caption(), "0101-3112");
            EXPECT_EQ(v.pcStatus->currentWidget(), g.bezwaarPagina ? v.tsBezwaar : v.tsStatus);
            // The objection picture is the one of status 10 in both rounds, so it does not follow
            // the status of the EKA.
            EXPECT_EQ(v.BezwaarBeeld, EkaStatusIndex(10));
            if (g.bezwaarPagina)
                Schermafdruk(v, "aanslag_vergelijken_bezwaar.png");
            v.bbterug->click();
        }});
        // Returns only after the step has clicked bbterug, so the references the step captured to
        // this round's variables are still valid while it runs.
        ToonAanslagVerg(a.ID, nullptr);
    }
}

TEST_P(AanslagVergelijken, TheObjectionButtonOnAnEmptyNewAssessmentAsksAndStoresInBezwaar)
{
    Database();
    const std::int32_t klant = Bedrijf("Aap BV");
    const std::int32_t eka = Eka(klant, 1);
    THlvEKARec rec;
    ASSERT_TRUE(GetEKA(eka, rec, nullptr));
    // The window is built by hand here, so that the test can read the result of ShowModal itself.
    TfrmAanslagVerg venster;
    venster.VoltooiAanmaken();
    venster.ToonEKA(rec);
    // The question appears only for an assessment without amounts, so the test stops here if the
    // frame already counts as filled.
    ASSERT_FALSE(venster.FrameAanslagen11->AanslagIngevuld());
    OpHetVergelijkVenster({[&](TfrmAanslagVerg& v) {
        // The answer must be set before the click, because the question is asked and answered
        // during the click. No leaves the window open, Yes ends it with mrNaarBezwaar, and both
        // clicks together leave two messages.
        scherm_->ZetAntwoord(mrNo);
        v.bbBezwaar->click();
        EXPECT_TRUE(v.isVisible()) << "No stops";
        scherm_->ZetAntwoord(mrYes);
        v.bbBezwaar->click();
    }});
    EXPECT_EQ(venster.ShowModal(), mrNaarBezwaar);
    ASSERT_EQ(scherm_->Meldingen().size(), 2u);
    EXPECT_EQ(scherm_->Meldingen()[0].tekst,
              "In deze aanslag zijn nog geen gegevens ingevuld.\r\nWilt u toch in bezwaar gaan?.");
    THlvAanslagRec opgeslagen;
    // The test added only an EKA row, so finding an assessment for it shows that going into
    // objection stored one.
    ASSERT_TRUE(GetAanslagBijEka(eka, opgeslagen));
    EXPECT_EQ(opgeslagen.Toelichting, "In Bezwaar");
}

TEST_P(AanslagVergelijken, AComputedAssessmentHidesTheStatusAndStoresNothing)
{
    Database();
    const std::int32_t klant = Bedrijf("Aap BV");
    const std::int32_t calc = Aanslag(klant, 200, "CALC", CodeerDatum(2022, 2, 1));
    const std::int64_t aanslagen = Aantal("HlvAanslagen"), regels = Aantal("HlvStatusRegel");
    OpHetVergelijkVenster({[](TfrmAanslagVerg& v) {
        EXPECT_EQ(VanQString(v.windowTitle()), "Berekende aanslag VpB 2021");
        EXPECT_FALSE(v.gbStatusEKA->isVisible());
        EXPECT_FALSE(v.emToelichting->isVisible());
        EXPECT_FALSE(v.LBeconNummer->isVisible());
        // Escape closes the window with mrOk, the result checked below. The row counts taken
        // before must then be unchanged, and WijktAf must still be 1.
        QTest::keyClick(&v, Qt::Key_Escape);
    }});
    EXPECT_EQ(ToonAanslagVerg(calc, nullptr), mrOk);
    EXPECT_EQ(Aantal("HlvAanslagen"), aanslagen);
    EXPECT_EQ(Aantal("HlvStatusRegel"), regels);
    EXPECT_EQ(Veld(calc, "WijktAf"), 1);
}

TEST_P(AanslagVergelijken, TheViewerKeepsTheComparisonWindowBesideItAndStoresItsVerdict)
{
    Database();
    InstalleerAanslagVergelijking();
    // Answers yes for the length of this test; the last line takes the function away again.
    ZokWinAanwezigBron() = [] { return true; };
    const std::int32_t klant = Bedrijf("Aap BV");
    Aanslag(klant, 200, "CALC", CodeerDatum(2022, 2, 1));
    const std::int32_t eka = Eka(klant, 1,
                                 "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Aanslag vennootschapsbelasting "
                                 "2021\\par\r\nTe betalen 1.234\\par\r\n}");
    QWidget eigenaar;
    auto* lijst = new THlvDbLijst(&eigenaar);
    // The viewer is opened from a list, so a one-column list over HlvEKA is built for it. The
    // query is held back at the start and run explicitly, after which row 0 is the EKA made above.
    lijst->GeenQueryBijStart = true;
    lijst->DefinieerKolommen({{"ID", 40, TUitlijning::Links, "ID"}});
    lijst->OnSetSQLStr = [](THlvDbLijst*, std::string& sql, std::vector<ado::Value>&) {
        sql = " SELECT ID\r\n FROM HlvEKA\r\n WHERE (Flag = 1)";
    };
    lijst->Initialiseer();
    lijst->UitvoerenQuery();
    lijst->ZetHuidigeRij(0);
    eigenaar.show();
    OpHetVenster<TdlgShowEKA>([] { return TdlgShowEKA::Open(); },
                              {[](TdlgShowEKA& v) {
                                  v.sbAanslag->click();
                                  auto* verg = dynamic_cast<TfrmAanslagVerg*>(v.Vergelijking);
                                  ASSERT_NE(verg, nullptr);
                                  EXPECT_TRUE(verg->isVisible());
                                  // Position 1 is stored as status 3. The click is in the
                                  // comparison window, but it is the viewer's own button that
                                  // closes the run.
                                  verg->sbStatus[1]->click(); // "Komt overeen"
                                  // Both windows in one picture, the comparison window to the right.
                                  const QPixmap links = v.grab(), rechts = verg->grab();
                                  // The picture is as wide as both windows plus a gap of 8 pixels
                                  // and as high as the higher one.
                                  QPixmap samen(links.width() + rechts.width() + 8,
                                                std::max(links.height(), rechts.height()));
                                  samen.fill(Qt::white);
                                  QPainter p(&samen);
                                  p.drawPixmap(0, 0, links);
                                  p.drawPixmap(links.width() + 8, 0, rechts);
                                  // Painting has to end before the picture is saved.
                                  p.end();
                                  samen.save(QDir(QCoreApplication::applicationDirPath())
                                                 .filePath("eka_viewer_met_vergelijking.png"));
                                  v.bbterug->click();
                              }});
    ToonEkaUitLijst(*lijst, &eigenaar, 0);
    // The one verdict must be found twice: as Status in the EKA row and as WijktAf in the
    // assessment stored for it.
    EXPECT_EQ(Waarde("SELECT Status FROM HlvEKA WHERE ID = " + std::to_string(eka)), 3);
    EXPECT_EQ(Waarde("SELECT Gelezen FROM HlvEKA WHERE ID = " + std::to_string(eka)), 1);
    THlvAanslagRec opgeslagen;
    ASSERT_TRUE(GetAanslagBijEka(eka, opgeslagen));
    EXPECT_EQ(opgeslagen.WijktAf, 3);
    ZokWinAanwezigBron() = nullptr;
}

} // namespace
} // namespace halvorin::testing
