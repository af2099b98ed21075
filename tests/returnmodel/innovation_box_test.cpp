// The innovation box: nexus fraction, threshold, flat rate, time split, the recalculation step and the stream.

#include "list_round_trip.h"
#include "returnmodel/innovation_box.h"
#include "returnmodel/list_calculation_hooks.h"
#include "returnmodel/return_data.h"

#include <gtest/gtest.h>

#include <memory>

namespace halvorin {
namespace {

using testhulp::LeesLijst;
using testhulp::SchrijfLijst;

// A new return with a calendar book year 2021 and no functional currency.
std::unique_ptr<TAangifteData> NieuweAangifte()
{
    // Each call hands over a separate return owned by the caller, so a case in a loop never sees
    // amounts left by the previous one, and nothing has to be released by hand.
    auto a = std::make_unique<TAangifteData>();
    InitAangifte(*a);
    return a;
}

// The rows are computed on a box without a return around it: BerekenRegels needs nothing but the
// entries of the row.
TEST(InnovationBox, NexusFractionPerRow)
{
    struct Geval {
        long double eigen, verbonden, voordeel;
        long double nexus, kwalificerend;
    } gevallen[] = {
        {100, 0, 1000, 1, 1000},      // no related-entity costs: the benefits count whole
        {100, 100, 1000, 0.65L, 650},  // 100 x 1.3 / 200
        {100, 10, 1000, 1, 1000},     // 1.18 is held at 1
        {100, 100, 1001, 0.65L, 651},  // 650.65 rounded up from 0.1
        {-50, 0, -10, 1, 0},          // negative entries become 0
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(static_cast<double>(g.voordeel));
        TInnovatiebox box;
        TInnovData& r = box.NieuweRegel();
        r.Omsch = "Octrooi";
        r.EigenKostenActivumDitjaar = g.eigen;
        r.VlkostenVorigjaar = g.verbonden;
        r.VoordeelDJActivumSec = g.voordeel;
        box.BerekenRegels();
        // The fraction comes from a division and is compared with a tolerance; the qualifying
        // benefits are whole amounts and can be compared exactly.
        EXPECT_NEAR(static_cast<double>(r.NexusBreuk), static_cast<double>(g.nexus), 1e-12);
        EXPECT_EQ(r.KwalVoordeelSec, g.kwalificerend);
        EXPECT_EQ(r.KwalVoordeelTotaal, g.kwalificerend);
        // The calculation writes the corrected entry back into the row, so an entry of -50 is
        // itself 0 afterwards.
        EXPECT_EQ(r.EigenKostenActivumDitjaar, std::max(g.eigen, 0.0L));
        // A description alone does not make a row count. The last case has one, but its own costs
        // end at 0, so the counter stays 0.
        EXPECT_EQ(r.TelMetOmsch, g.eigen > 0 ? 1 : 0);
    }
}

// The threshold is the opening 500 plus the own costs of 300. Of the 1000 benefits 800 goes to the
// threshold, which is then used up, and 200 is left for the box.
TEST(InnovationBox, ThresholdAndTheReductionOfTheTaxableAmount)
{
    auto a = NieuweAangifte();
    TInnovatiebox& box = *a->Lijsten.Innovatiebox;
    ASSERT_EQ(box.Count(), 0);
    box.SaldoDrempelVB = 500;
    TInnovData& r = box.NieuweRegel();
    r.EigenKostenActivumDitjaar = 300;
    r.VoordeelDJActivumSec = 1000;
    a->BiljetArray[199] = 28;
    BerekenInnovatiebox(*a);
    EXPECT_EQ(box.SaldoDrempelVoorVerrekening, 800);
    EXPECT_EQ(box.GenotVoordKlDrempel, 800);
    EXPECT_EQ(box.GenotVoordGrDrempel, 200);
    EXPECT_EQ(box.SaldoDrempelEB, 0);
    EXPECT_EQ(a->BiljetArray[194], 200);
    EXPECT_EQ(a->BiljetArray[196], 800);
    // The 0.9 before the cut rounds up from a tenth: 128 becomes 128.9 and is cut back to 128,
    // whereas 128.1 would give 129.
    EXPECT_EQ(box.VoordeelInnovatie, 128);  // Int(0.9 + (0.25 - 0.09) x 200 / 0.25)
    EXPECT_EQ(box.VoordeelInnovatieDeel2, 0);
    EXPECT_EQ(a->BiljetArray[174], 128);
    // Element 199 is taken off the benefit in 174: 128 - 28 = 100.
    EXPECT_EQ(a->BiljetArray[200], 100);
    EXPECT_EQ(a->GwwArray[133], 1);
    EXPECT_EQ(a->JaNee[132], "j");
    // The row has own costs but no description, so it counts as undescribed, both on the row and
    // in the total of the box.
    EXPECT_EQ(r.TelZonderOmsch, 1);
    EXPECT_EQ(box.AantalZonderOmsch, 1);
}

// No rows are added, so the outcome depends on the elements and box amounts set in the loop. A
// quarter of 200000 is 50000, which the maximum brings down to 25000.
TEST(InnovationBox, FlatRate)
{
    struct Geval {
        const char* omschrijving;
        long double explVerliezen;
        const char* samenwerking;
        long double b194, b192, b196;
        const char* jn134;
    } gevallen[] = {
        {"a quarter of the income, at most 25000", 0, "", 25000, 25000, 0, "j"},
        {"a cooperation takes the entered benefits", 0, "j", 4000, 25000, 0, "j"},
        {"exploitation losses: the standard computation", 10, "", 0, 0, 0, ""},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.omschrijving);
        auto a = NieuweAangifte();
        TInnovatiebox& box = *a->Lijsten.Innovatiebox;
        box.SaldoDrempelVB = 3000;
        box.ExplVerliezen = g.explVerliezen;
        a->JaNee[131] = "j";
        a->JaNee[136] = g.samenwerking;
        a->BiljetArray[173] = 200000;
        // The entered benefits are present in all three cases but reach element 194 only with a
        // cooperation. Without one, 194 takes the 25000.
        a->BiljetArray[193] = 4000;
        BerekenInnovatiebox(*a);
        // The maximum is computed even when exploitation losses rule out the flat rate; in that
        // case 192 and 194 stay 0.
        EXPECT_EQ(a->BiljetArray[175], 25000);
        EXPECT_EQ(a->BiljetArray[192], g.b192);
        EXPECT_EQ(a->BiljetArray[194], g.b194);
        EXPECT_EQ(a->BiljetArray[196], g.b196);
        EXPECT_EQ(a->JaNee[134], g.jn134);
        // The whole threshold before the set-off stays as the threshold at the end.
        EXPECT_EQ(box.SaldoDrempelEB, box.SaldoDrempelVoorVerrekening);
        // Exploitation losses raise the threshold: the third case ends at 3000 + 10 = 3010, the
        // other two at 3000.
        EXPECT_EQ(box.SaldoDrempelEB, 3000 + g.explVerliezen);
    }
}

// The ratio by time is a difference of dates: from 1 July 2021 it is 183 days to 31 December and
// 364 to 30 June 2022. Counting both end days would give 184 / 365 and fail the tolerance.
TEST(InnovationBox, TimeSplitOverABrokenBookYear)
{
    struct Geval {
        const char* begin;
        const char* eind;
        const char* gevraagd;
        long double verhouding;
    } gevallen[] = {
        {"01072021", "30062022", "j", 183.0L / 364},
        {"01072021", "30062022", "", 1},
        {"01012021", "31122021", "j", 1},  // not a broken book year
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.begin + std::string(g.gevraagd));
        auto a = NieuweAangifte();
        a->Strings[7] = g.begin;
        a->Strings[8] = g.eind;
        a->JaNee[148] = g.gevraagd;
        TInnovatiebox& box = *a->Lijsten.Innovatiebox;
        TInnovData& r = box.NieuweRegel();
        r.VoordeelDJActivumSec = 700;
        r.VoordeelDJActivumSecNa1jan = 300;
        BerekenInnovatiebox(*a);
        // Without the request the ratio follows from the entered benefits: 700 / (700 + 300) =
        // 0.7. An empty string is told apart by its first character, the terminating zero.
        const long double verwacht = g.gevraagd[0] == 'j' ? g.verhouding : 0.7L;
        EXPECT_NEAR(static_cast<double>(box.VoordeelVerhouding), static_cast<double>(verwacht), 1e-12);
        EXPECT_EQ(a->BiljetArray[174], box.VoordeelInnovatie + box.VoordeelInnovatieDeel2);
    }
}

// One return is recalculated three times, so the test also shows that the answer in JaNee[132] is
// set anew in both directions and does not stick at an earlier "j".
TEST(InnovationBox, EmptyListMarksTheBoxUnusedUnlessAnAmountSaysOtherwise)
{
    auto a = NieuweAangifte();
    BerekenInnovatiebox(*a);
    EXPECT_EQ(a->GwwArray[133], 0);
    EXPECT_EQ(a->JaNee[132], "n");
    EXPECT_EQ(a->BiljetArray[174], 0);
    a->BiljetArray[199] = 10;
    BerekenInnovatiebox(*a);
    EXPECT_EQ(a->JaNee[132], "j");
    // There is no benefit to set against the 10, so the remainder is 0 - 10 and may go below zero.
    EXPECT_EQ(a->BiljetArray[200], -10);
    a->BiljetArray[199] = -10;  // held at 0
    BerekenInnovatiebox(*a);
    EXPECT_EQ(a->BiljetArray[199], 0);
    EXPECT_EQ(a->JaNee[132], "n");
}

TEST(InnovationBox, DuplicatesNeedOwnCostsAndADescription)
{
    TInnovatiebox box;
    // Two different amounts that both round to 1000 give the same key, which makes the rows
    // duplicates.
    for (long double kosten : {1000.4L, 999.6L}) {
        TInnovData& r = box.NieuweRegel();
        r.Omsch = "Octrooi";
        r.EigenKostenActivumDitjaar = kosten;
    }
    // These two rows share a description but have no own costs, so they must not be reported, also
    // not once the first pair is broken up below.
    for (int i = 0; i < 2; ++i) box.NieuweRegel().Omsch = "Zonder kosten";
    std::string sleutel;
    box.BerekenRegels();
    ASSERT_TRUE(box.ZoekDubbel(sleutel));
    EXPECT_EQ(sleutel, "Octrooi~1000~");
    // With its costs gone this row drops out of the comparison, and a single "Octrooi" row with
    // costs is left.
    box.GetRegel(1).EigenKostenActivumDitjaar = 0;
    box.BerekenRegels();
    EXPECT_FALSE(box.ZoekDubbel(sleutel));
}

TEST(InnovationBox, StreamAndOldDocuments)
{
    TInnovatiebox box;
    box.VulTestgegevens();
    ASSERT_EQ(box.Count(), 4);
    EXPECT_EQ(box.TotVoortbr, 6 * 1121);  // computed, whatever the test data stored
    box.GetRegel(0).Bedrag = 5;
    const auto bytes = SchrijfLijst(box);

    // Reading into a second box means that the values checked below can come from nowhere but the
    // stream.
    TInnovatiebox terug;
    ASSERT_TRUE(LeesLijst(terug, bytes));
    ASSERT_EQ(terug.Count(), 4);
    EXPECT_EQ(terug.GetRegel(2).VlkostenVorigjaar, 3 * 1173);
    EXPECT_EQ(terug.GetRegel(0).Bedrag, 0);  // every computation clears it
    EXPECT_EQ(terug.EerderGeclaimdVoordeel, 121);
    EXPECT_EQ(terug.ExplVerliezen, 114);

    // A document of version 2018000: per row only the descriptions and the amount, no refused claim.
    TMemoryStream stream;
    THlvWriter s(stream);
    // The write order is the layout of the old document: the number of rows, the fields per row,
    // then eleven amounts of the box. The amounts 1 to 11 equal their positions, so a shifted read
    // shows up at once: the losses are the fourth, the last is 11.
    s.WriteInteger(1);
    s.WriteString("Octrooi");
    s.WriteString("Patent");
    s.WriteFloat(2500);
    for (int i = 1; i <= 11; ++i) s.WriteFloat(i);
    TInnovatiebox oud;
    ASSERT_TRUE(LeesLijst(oud, stream.Memory(), 2018000));
    ASSERT_EQ(oud.Count(), 1);
    EXPECT_EQ(oud.GetRegel(0).OmschEN, "Patent");
    EXPECT_EQ(oud.GetRegel(0).EigenKostenActivumDitjaar, 0);
    // The 2500 in the document has to be read to keep the later amounts in place, but it does not
    // survive in the row.
    EXPECT_EQ(oud.GetRegel(0).Bedrag, 0);
    EXPECT_EQ(oud.ExplVerliezen, 4);
    EXPECT_EQ(oud.VoordelenTijdensAanvraagInput, 11);
    EXPECT_EQ(oud.EerderGeclaimdVoordeel, 0);
    // The total follows the own costs, which this old layout does not hold.
    EXPECT_EQ(oud.TotVoortbr, 0);
}

// The step is installed when the unit is linked in. CTest runs every test in a process of its own; a test
// run of the whole program may meet entries that an earlier test reset.
TEST(InnovationBox, TheRecalculationReachesTheStep)
{
    // GTEST_SKIP returns from the test body, so the step below is never run through an empty
    // entry.
    if (!LijstRekenstappen().BerekenInnovatiebox) GTEST_SKIP() << "the entries were reset by an earlier test";
    auto a = NieuweAangifte();
    a->Lijsten.Innovatiebox->NieuweRegel().EigenKostenActivumDitjaar = 10;
    lijst::Stap(LijstRekenstappen().BerekenInnovatiebox, *a);
    EXPECT_EQ(a->Lijsten.Innovatiebox->TotVoortbr, 10);
    EXPECT_EQ(a->JaNee[132], "j");
}

} // namespace
} // namespace halvorin
