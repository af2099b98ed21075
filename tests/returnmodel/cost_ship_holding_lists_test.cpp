// Fines, non-deductible costs and profit distributions; ships and separated private assets; the holding table.

#include "list_round_trip.h"
#include "returnmodel/cost_and_dividend_lists.h"
#include "returnmodel/holding_table.h"
#include "returnmodel/ships_and_private_assets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace halvorin {
namespace {

using testhulp::SchrijfElementen;
using testhulp::LeesLijst;
using testhulp::SchrijfLijst;

// Writing changes the list itself: it is padded to 99 rows before the count goes out. 99 is a
// minimum and not a limit, since Normaliseer leaves 120 rows alone.
TEST(CostLists, WritingPadsToNinetyNineRowsAndKeepsLongerLists)
{
    TBoeteLijst leeg;
    const auto bytes = SchrijfLijst(leeg);
    EXPECT_EQ(leeg.Count(), 99);
    EXPECT_EQ(bytes[0], 2);  // the count, a small integer
    EXPECT_EQ(bytes[1], 99);

    TNietAfLijst lang;
    for (int i = 0; i < 120; ++i) lang.NieuweRegel().Waarde = i + 1;
    lang.Normaliseer();
    EXPECT_EQ(lang.Count(), 120);
    // The sum of 1 to 120 is 7260. These rows have no description, as an amount alone is enough to
    // count.
    EXPECT_EQ(lang.TotaalWaarde, 120 * 121 / 2);
}

TEST(CostLists, RowStates)
{
    // A row can be empty, counting, or filled without counting. The third state is what
    // AantalOngeldig reports: here the row with only blanks and the row with only an English
    // description.
    struct Geval {
        const char* omschrijving;
        long double waarde;
        const char* omsch;
        const char* engOmsch;
        bool leeg, telt;
    } gevallen[] = {
        {"nothing", 0, "", "", true, false},
        {"blanks only", 0, "   ", "", false, false},
        {"English description only", 0, "", "Fine", false, false},
        {"amount only", 12.5L, "", "", false, true},
        {"description only", 0, "Boete", "", false, true},
    };
    TBoeteLijst lijst;
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.omschrijving);
        TKostenSpec& r = lijst.NieuweRegel();
        r.Waarde = g.waarde;
        r.Omsch = g.omsch;
        r.EngOmsch = g.engOmsch;
        EXPECT_EQ(r.IsLeeg(), g.leeg);
        EXPECT_EQ(r.IsGeldig(), g.telt);
    }
    EXPECT_EQ(lijst.AantalOngeldig(), 2);
    EXPECT_TRUE(lijst.HeeftIngevuldeRegel());
    lijst.BerekenTotaal();
    // The row with only a description counts too, but adds 0.
    EXPECT_EQ(lijst.TotaalWaarde, 12.5L);
}

TEST(CostLists, DuplicateKeysRoundHalfToEven)
{
    // Halves go to the even neighbour: 250.5 and 249.5 both become 250 and collide, while 251.5
    // becomes 252. Only the rounded amount enters the key, so rows with different amounts can be
    // reported as duplicates.
    struct Geval {
        long double a, b;
        bool dubbel;
    } gevallen[] = {{250.4L, 250.2L, true}, {250.5L, 249.5L, true}, {250.5L, 251.5L, false}};
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(static_cast<double>(g.a));
        TNietAfLijst lijst;
        for (long double w : {g.a, g.b}) {
            TKostenSpec& r = lijst.NieuweRegel();
            r.Waarde = w;
            r.Omsch = "Representatie";
        }
        std::string sleutel;
        EXPECT_EQ(lijst.ZoekDubbel(sleutel), g.dubbel);
        if (g.dubbel) {
            EXPECT_EQ(sleutel, "250~Representatie~");
        }
    }
}

TEST(CostLists, ReadingGivesTheDocumentRowsPaddedWithTheirTotal)
{
    TBoeteLijst lijst;
    lijst.VulTestgegevens();
    EXPECT_EQ(lijst.Count(), 99);
    const auto bytes = SchrijfLijst(lijst);
    TBoeteLijst terug;
    ASSERT_TRUE(LeesLijst(terug, bytes));
    EXPECT_EQ(terug.Count(), 99);
    EXPECT_EQ(terug.GetRegel(20).Omsch, "Omsc 20");
    // 66 times the sum of 1 to 21, so 66 * 231 = 15246. The rows added as padding contribute
    // nothing.
    EXPECT_EQ(terug.TotaalWaarde, 66 * 21 * 22 / 2);
    // Writing the list again must give identical bytes, which shows that padding after a read
    // neither loses nor shifts a stored value.
    EXPECT_EQ(SchrijfLijst(terug), bytes);
}

TEST(DividendList, RowStatesAndTotal)
{
    TDivTaxList lijst;
    ASSERT_EQ(lijst.Count(), 1);  // a new list holds one cleared row
    lijst.GetRegel(0).DatumUitdel = "15032021";  // a date alone counts
    // This reference is still used after another row is added, so rows must keep their address
    // when the list grows.
    TDivTaxRec& nul = lijst.NieuweRegel();  // amounts that add up to 0 and no dates
    nul.Ingehouden = 100;
    nul.Uitgedeeld = -100;
    TDivTaxRec& r = lijst.NieuweRegel();
    r.DatumAangifte = "01042021";
    r.Uitgedeeld = 1000;
    r.Ingehouden = 150;
    EXPECT_TRUE(lijst.GetRegel(0).IsGeldig());
    EXPECT_FALSE(nul.IsLeeg());
    EXPECT_FALSE(nul.IsGeldig());
    EXPECT_EQ(lijst.AantalOngeldig(), 1);
    // Only counting rows are included: the date-only row and the last one, not the row whose
    // amounts cancel out.
    EXPECT_EQ(lijst.AantalIngevuld(), 2);
    EXPECT_EQ(lijst.TotaalUitgedeeld(), 1000);  // -100 of the row that does not count is left out

    // A date of blanks leaves the row empty, so it is removed. In the cost lists a description of
    // blanks keeps the row filled.
    lijst.NieuweRegel().DatumUitdel = "   ";
    lijst.VerwijderLegeRegels();
    EXPECT_EQ(lijst.Count(), 4);  // three filled rows and a new free row
    const auto bytes = SchrijfLijst(lijst);
    TDivTaxList terug;
    ASSERT_TRUE(LeesLijst(terug, bytes));
    EXPECT_EQ(terug.Count(), 4);
    EXPECT_EQ(terug.GetRegel(2).Ingehouden, 150);
    EXPECT_EQ(SchrijfLijst(terug), bytes);
}

// Adds a ship with every field of the duplicate key filled in, so that two calls differ only in
// their period. The returned reference lets a test change one more field.
TModCData& Schip(TModelC& lijst, const char* periode)
{
    TModCData& r = lijst.NieuweRegel();
    r.NaamSchip = "Zeemeeuw";
    r.Landcode = "NLD";
    r.Tonnage = 12000;
    r.Tarief = 4.54L;
    r.Winst = 1000;
    r.PercDeelname = 50;
    r.Periode = periode;
    return r;
}

TEST(Ships, DuplicatesCompareThePeriodsLength)
{
    // Both end days count. January to June is 181 days and July to December 184; 3 July to 30
    // December is 29 + 31 + 30 + 31 + 30 + 30 = 181, so those ships collide although their period
    // texts differ.
    struct Geval {
        const char* eerste;
        const char* tweede;
        bool dubbel;
    } gevallen[] = {
        {"0101-3006", "0107-3112", false},  // 181 and 184 days
        {"0101-3006", "0307-3012", true},   // 181 days twice
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.tweede);
        TModelC lijst;
        Schip(lijst, g.eerste);
        Schip(lijst, g.tweede);
        std::string sleutel;
        EXPECT_EQ(lijst.ZoekDubbel(sleutel), g.dubbel);
        if (g.dubbel) {
            // In order: name, country, tonnage, rate with a decimal comma, profit, days and share,
            // each closed by a tilde.
            EXPECT_EQ(sleutel, "Zeemeeuw~NLD~12000~4,54~1000~181~50~");
        }
    }
}

TEST(Ships, AmountsThatAreNotFiniteCountAsZeroInTheDuplicateKey)
{
    // A damaged document can hold a NaN or an infinite profit (the 10-byte format has room for them).
    for (const long double winst : {std::numeric_limits<long double>::quiet_NaN(),
                                    std::numeric_limits<long double>::infinity(),
                                    -std::numeric_limits<long double>::infinity()}) {
        SCOPED_TRACE(static_cast<double>(winst));
        TModelC lijst;
        Schip(lijst, "0101-3006").Winst = winst;
        Schip(lijst, "0307-3012").Winst = winst;
        std::string sleutel;
        // A NaN is not equal even to itself, so comparing raw amounts would miss this pair.
        // Writing 0 into the key makes the two rows match.
        EXPECT_TRUE(lijst.ZoekDubbel(sleutel));
        EXPECT_EQ(sleutel, "Zeemeeuw~NLD~12000~4,54~0~181~50~");
    }
}

TEST(Ships, RowsWithOnlyAnIndicatorAreEmptyAndOldDocumentsLackTheCountry)
{
    TModelC lijst;
    ASSERT_EQ(lijst.Count(), 1);
    // An indicator does not fill a row, so this one is removed and the ship moves up to index 0.
    lijst.GetRegel(0).Indic = "2";
    Schip(lijst, "0101-3112").AantalDagen = 365;
    lijst.jn_spModelC = "j";
    lijst.Totalen[0] = 73080;
    lijst.VerwijderLegeRegels();
    ASSERT_EQ(lijst.Count(), 2);
    EXPECT_EQ(lijst.GetRegel(0).NaamSchip, "Zeemeeuw");

    const auto bytes = SchrijfLijst(lijst);
    TModelC terug;
    ASSERT_TRUE(LeesLijst(terug, bytes));
    ASSERT_EQ(terug.Count(), 2);  // the filled ship and a free row
    EXPECT_EQ(terug.GetRegel(0).Landcode, "NLD");
    EXPECT_EQ(terug.jn_spModelC, "j");
    EXPECT_EQ(terug.Totalen[0], 73080);
    EXPECT_EQ(SchrijfLijst(terug), bytes);

    TModelC oud;
    // Writer and reader get the same document version, so both skip the same fields and the
    // others, such as the tonnage, still line up. A field that is skipped keeps its empty value.
    ASSERT_TRUE(LeesLijst(oud, SchrijfLijst(lijst, 2021000), 2021000));
    EXPECT_EQ(oud.GetRegel(0).Landcode, "");
    EXPECT_EQ(oud.GetRegel(0).Tonnage, 12000);

    TModelC heelOud;  // documents before 2010002 carry three legacy values, before 2007002 no answer
    ASSERT_TRUE(LeesLijst(heelOud, SchrijfLijst(lijst, 2007001), 2007001));
    EXPECT_EQ(heelOud.jn_spModelC, "");
    // The total still arrives intact, which shows that the legacy values are passed over at the
    // right place.
    EXPECT_EQ(heelOud.Totalen[0], 73080);
}

TEST(Ships, TheListsOwnValuesStayOutOfTheMirror)
{
    TModelC lijst;
    // Drops the free row of a new list, so exactly one row element can appear below.
    lijst.Clear();
    Schip(lijst, "0101-3112");
    lijst.jn_spModelC = "j";
    lijst.Totalen[0] = 5;
    const auto elementen = SchrijfElementen(lijst);
    ASSERT_FALSE(elementen.empty());
    EXPECT_EQ(elementen.front(), "<Grid>");
    EXPECT_EQ(std::count(elementen.begin(), elementen.end(), "<Grid>"), 1);
    EXPECT_NE(std::find(elementen.begin(), elementen.end(), "NaamSchip=Zeemeeuw"), elementen.end());
}

TEST(SeparatedPrivateAssets, AnswersAloneDoNotFillARowAndRowsRoundTrip)
{
    TApv lijst;
    ASSERT_EQ(lijst.Count(), 1);
    lijst.GetRegel(0).IsOnderneming = "j";
    TApvData& r = lijst.NieuweRegel();
    r.NaamApv = "Stichting";
    r.RechtsvormApv = "stichting";
    r.Landcode = "BEL";
    r.MoestWinstbelastingBetalen = "n";
    r.RechtsvormEngAPV = "foundation";
    r.Melding = "niet opgeslagen";
    // The answer "j" on its own leaves the row empty, so it is removed and Stichting becomes the
    // first row.
    EXPECT_TRUE(lijst.GetRegel(0).IsLeeg());
    lijst.VerwijderLegeRegels();
    ASSERT_EQ(lijst.Count(), 2);

    const auto bytes = SchrijfLijst(lijst);
    TApv terug;
    ASSERT_TRUE(LeesLijst(terug, bytes));
    ASSERT_EQ(terug.Count(), 2);
    EXPECT_EQ(terug.GetRegel(0).RechtsvormEngAPV, "foundation");
    EXPECT_EQ(terug.GetRegel(0).MoestWinstbelastingBetalen, "n");
    // The message belongs to the session and is not stored, so it comes back empty while the other
    // fields survive.
    EXPECT_EQ(terug.GetRegel(0).Melding, "");
    EXPECT_EQ(SchrijfLijst(terug), bytes);
    EXPECT_EQ(SchrijfElementen(terug).front(), "<Grid>");
}

TEST(HoldingTable, LastRowIsFirstMinusSecond)
{
    TModelB tabel;
    ASSERT_EQ(tabel.Count(), 3);
    TModelBData& opbrengst = tabel.GetRegel(0);
    opbrengst.Houdster = 100;
    opbrengst.Financiering = 50;
    TModelBData& kosten = tabel.GetRegel(1);
    kosten.Houdster = 30;
    kosten.Financiering = 70;
    // The value is replaced by the difference of the first two rows in that column, 0 - 0.
    tabel.GetRegel(2).Overige = 999;  // typed into the computed row: overwritten
    tabel.BerekenTotalen();
    EXPECT_EQ(opbrengst.Totaal, 150);
    EXPECT_EQ(kosten.Totaal, 100);
    const TModelBData& saldo = tabel.GetRegel(2);
    EXPECT_EQ(saldo.Houdster, 70);
    EXPECT_EQ(saldo.Licentie, 0);
    EXPECT_EQ(saldo.Financiering, -20);
    EXPECT_EQ(saldo.Overige, 0);
    // 150 - 100, which equals the sum of the row's own columns, 70 - 20.
    EXPECT_EQ(saldo.Totaal, 50);
}

TEST(HoldingTable, Applicability)
{
    TModelB tabel;
    EXPECT_FALSE(tabel.IsVanToepassing(""));
    EXPECT_TRUE(tabel.IsVanToepassing("j"));
    // The answer is compared with its case: only a small "j" means yes.
    EXPECT_FALSE(tabel.IsVanToepassing("J"));
    tabel.GetRegel(1).Licentie = 1;
    // An amount in the table makes it applicable even when the answer is "n".
    EXPECT_TRUE(tabel.IsVanToepassing("n"));
}

TEST(HoldingTable, TestDataAndRoundTrip)
{
    TModelB tabel;
    tabel.VulTestgegevens();
    EXPECT_EQ(tabel.GetRegel(0).Houdster, 2819);
    EXPECT_EQ(tabel.GetRegel(0).Totaal, 11282);
    EXPECT_EQ(tabel.GetRegel(1).Overige, 5635);
    EXPECT_EQ(tabel.GetRegel(1).Totaal, 22534);
    EXPECT_EQ(tabel.GetRegel(2).Licentie, -2813);
    // 11282 - 22534: the total column follows the same subtraction as the others.
    EXPECT_EQ(tabel.GetRegel(2).Totaal, -11252);

    const auto bytes = SchrijfLijst(tabel);
    TModelB terug;
    ASSERT_TRUE(LeesLijst(terug, bytes));
    EXPECT_EQ(terug.BeroepOpVerdrag, "j");
    EXPECT_EQ(terug.GetRegel(2).Totaal, -11252);
    EXPECT_EQ(SchrijfLijst(terug), bytes);
    const auto elementen = SchrijfElementen(tabel);
    // The table's own answers do appear in the mirror, after the rows, unlike those of the ship
    // list.
    EXPECT_EQ(elementen.back(), "VereistenAanwezigheid=true");
}

// A document may hold another number of rows than three; reading always leaves the three rows.
TEST(HoldingTable, ReadingADocumentWithoutRowsStillGivesThreeRows)
{
    for (int aantal : {0, 1, 5}) {
        SCOPED_TRACE(aantal);
        TMemoryStream stream;
        THlvWriter s(stream);
        // The stream is built by hand because the table itself would write three rows: a count,
        // five amounts per row, then three answers.
        s.WriteInteger(aantal);
        for (int i = 0; i < aantal; ++i) {
            for (int k = 0; k < 5; ++k) s.WriteFloat(10 * (i + 1));
        }
        for (int k = 0; k < 3; ++k) s.WriteString("n");
        TModelB tabel;
        ASSERT_TRUE(LeesLijst(tabel, stream.Memory()));
        ASSERT_EQ(tabel.Count(), 3);
        // The first row holds 10 and the second 20, so two or more rows give 10 - 20 = -10, one
        // row gives 10 - 0, and none gives 0. With five rows the stored third row is overwritten
        // and the surplus is dropped.
        EXPECT_EQ(tabel.GetRegel(2).Houdster, aantal >= 2 ? -10 : aantal == 1 ? 10 : 0);
        // The answers follow the rows, so this also shows that surplus rows were read to their
        // end.
        EXPECT_EQ(tabel.WerkzaamhedenBinnenConcern, "n");
    }
}

} // namespace
} // namespace halvorin
