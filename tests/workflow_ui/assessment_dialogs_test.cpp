// The assessment screens run modally offscreen on both engines: the chooser, the view dialog with its frame,
// the new-assessment dialog and the printout's preview.

#include "dialog_runner.h"
#include "workflow/assessment_fixture.h"

#include "forms/form_control_utilities.h"
#include "forms/house_buttons.h"
#include "forms/main_window.h"
#include "foundation/screen_routines.h"
#include "foundation/ui/screen_routines_ui.h"
#include "forms/house_labels.h"
#include "database/return_info.h"
#include "workflow/ui/assessment_chooser.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace halvorin::testing {
namespace {

class AanslagSchermen : public AanslagTest {
protected:
    void SetUp() override
    {
        AanslagTest::SetUp();
        StartFormsEenheid();
        HerstelVarList();
        ZetHoofdFormKlok([] { return CodeerDatum(2022, 3, 15); });
        Gewijzigd = false;
    }
    void TearDown() override
    {
        ZetHoofdFormKlok(nullptr);
        Gewijzigd = false;
        AanslagTest::TearDown();
    }
    static std::string Tekst(const QTreeWidgetItem* item, int kolom) { return VanQString(item->text(kolom)); }
};
HALVORIN_BEIDE_ENGINES(AanslagSchermen);

TEST_P(AanslagSchermen, TheChooserListsTheReturnsAndTheUnlinkedAssessmentsNewestFirstWithoutComputedOnes)
{
    KantoorDatabase();
    const std::int32_t klant = Bedrijf("Aap BV");
    const std::int32_t aangifte = Aangifte(klant, 2021, 4, 40);
    const std::int32_t ander = Aangifte(klant, 2021, 4, 99);
    TBedragen b;
    b.Belasting = 1234.5L;
    const std::int32_t los = Aanslag(klant, 200, "DEF", CodeerDatum(2022, 3, 1), b);
    const std::int32_t eigen = Aanslag(klant, 200, "VRL", CodeerDatum(2022, 4, 1), {}, 2021, aangifte);
    Aanslag(klant, 210, "VRL", CodeerDatum(2022, 5, 1), {}, 2021, ander);
    Aanslag(klant, 200, "CALC", CodeerDatum(2022, 6, 1));
    const std::int32_t verwijderd = Aanslag(klant, 200, "NAV", CodeerDatum(2022, 2, 1));
    Sql("UPDATE HlvAanslagen SET Flag = 0 WHERE ID = ?", {verwijderd});
    Aanslag(klant, 200, "DEF", CodeerDatum(2021, 3, 1), {}, 2020);

    THlvAangifteInfoRec info;
    ASSERT_TRUE(GetAangifteInfo(aangifte, info));
    TKiesAanslagParameter blok;
    blok.Aangifte = info;
    TdlgKiesAanslag dialoog;
    const int resultaat = RunModaal(dialoog, &blok,
                                    {[&] {
                                         EXPECT_EQ(dialoog.IDs(), (std::vector<std::int32_t>{eigen, los, verwijderd}));
                                         EXPECT_EQ(dialoog.LNaam->Caption(), "Aap BV - VpB 2021");
                                         const QTreeWidgetItem* tweede = dialoog.ListView1->topLevelItem(1);
                                         EXPECT_EQ(Tekst(tweede, 0), "123456789V1601");
                                         EXPECT_EQ(Tekst(tweede, 1), "01-03-2022");
                                         EXPECT_EQ(Tekst(tweede, 3), "VpB");
                                         EXPECT_EQ(Tekst(tweede, 4), "1234,5");
                                         Schermafdruk(dialoog, "kies_aanslag.png");
                                         dialoog.ListView1->setCurrentItem(dialoog.ListView1->topLevelItem(1));
                                         dialoog.bbOK->click();
                                     }});
    EXPECT_EQ(resultaat, mrOk);
    EXPECT_EQ(blok.GekozenAanslagID, los);
}

TEST_P(AanslagSchermen, NewAssessmentCancelledClosesTheChooserWithOkAndNothingChosen)
{
    KantoorDatabase();
    const std::int32_t klant = Bedrijf("Aap BV");
    const std::int32_t aangifte = Aangifte(klant, 2021, 4, 99);
    THlvAangifteInfoRec info;
    ASSERT_TRUE(GetAangifteInfo(aangifte, info));
    TKiesAanslagParameter blok;
    blok.Aangifte = info;
    blok.GekozenAanslagID = 77;
    TdlgKiesAanslag dialoog;
    std::vector<THlvAanslagRec> gevraagd;
    dialoog.NieuweAanslag = [&](THlvAanslagRec& rec) {
        gevraagd.push_back(rec);
        return static_cast<int>(mrCancel);
    };
    const int resultaat = RunModaal(dialoog, &blok, {[&] {
                                        EXPECT_EQ(dialoog.LNaam->Caption(), "Aap BV - Va VpB 2021");
                                        dialoog.bbNieuw->click();
                                    }});
    EXPECT_EQ(resultaat, mrOk);
    EXPECT_EQ(blok.GekozenAanslagID, 0);
    ASSERT_EQ(gevraagd.size(), 1u);
    EXPECT_EQ(gevraagd[0].BelastingSoort, 210);
    EXPECT_EQ(gevraagd[0].AangifteID, aangifte);
    EXPECT_EQ(gevraagd[0].KlantID, klant);
}

TEST(AanslagKeuze, TheReturnsLabelAndTheNewAssessmentsKind)
{
    struct Geval {
        std::int32_t middel, periode;
        const char* label;
        std::int32_t soort;
    };
    const Geval gevallen[] = {
        {1, 40, "IB 2021", 110},          {1, 99, "Va IB 2021", 125}, {4, 40, "VpB 2021", 200},
        {4, 99, "Va VpB 2021", 210},      {4, 41, "VpB langboekjaaar 2021", 200},
        {6, 99, "Va ZvW 2021", 190},      {6, 40, "ZvW 2021", 180},   {3, 40, "BTW ", 300},
        {5, 40, "ICP ", 310},             {2, 40, "LB ", 99},         {9, 40, " 2021", 99},
    };
    for (const Geval& g : gevallen) {
        THlvAangifteInfoRec a;
        a.ID = 5;
        a.KlantID = 3;
        a.Jaar = 2021;
        a.BelastingMiddel = g.middel;
        a.Periode = g.periode;
        const std::string label = AangifteKeuzeLabel(a);
        EXPECT_EQ(label.rfind(g.label, 0), 0u) << label;
        EXPECT_EQ(NieuweAanslagVoorAangifte(a).BelastingSoort, g.soort) << g.middel << "/" << g.periode;
    }
}

} // namespace
} // namespace halvorin::testing
