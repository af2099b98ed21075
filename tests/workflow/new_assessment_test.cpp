// A paper assessment entered as a new row: the kind after the date, the composed number, the checks and the
// store (both engines).

#include "assessment_fixture.h"

#include "foundation/fiscal_numbers.h"
#include "returnmodel/code_tables.h"
#include "workflow/new_assessment.h"

#include <gtest/gtest.h>

namespace halvorin::testing {
namespace {

// Composes assessment numbers, normalises them for storage, and enters paper assessments through
// TNieuweAanslag against a database. Start prepares an entry the way the page does: Initialiseer
// takes the client, then kind and date are filled in, then CalcPagina derives tax kind, period and
// number from them. Verder runs the checks and stores the row, which the tests read back by its
// ID. Index turns a code into its position in a choice table, because the entry holds positions,
// and gives -1 when the code is absent.
template <class Tabel, class Code>
std::int32_t Index(const Tabel& tabel, const Code& code)
{
    for (std::size_t i = 0; i < tabel.size(); ++i)
        if (tabel[i].Code == code)
            return static_cast<std::int32_t>(i);
    return -1;
}

// StelAanslagnummerSamen works from the fields alone, so this test needs no database and no
// Initialiseer.
TEST(NieuweAanslag, TheComposedNumberByKindYearAndCode)
{
    struct Geval {
        std::int32_t soort, jaar;
        const char* code;
        std::int32_t sub, periode;
        const char* wordt;
    };
    // In the row for kind 300 with DEF, sub-number 2 becomes 02, year 2021 gives 1 and period 3
    // becomes 03, which makes F02.1.03. The same kind with BSG starts with O instead of F, so the
    // letter depends on the code as well as the kind. Kinds 200 and 210 ignore the period and
    // share V1.
    const Geval gevallen[] = {
        {200, 2021, "DEF", 0, 40, "123456789V1."}, {210, 2021, "VRL", 0, 99, "123456789V1."},
        {110, 2021, "DEF", 0, 40, "123456789H16."}, {180, 2021, "DEF", 0, 40, "123456789W16."},
        {125, 2021, "VRL", 0, 99, "123456789H10."}, {400, 2021, "DEF", 0, 40, "123456789A10."},
        {110, 2009, "DEF", 0, 40, "123456789H9."},  {300, 2021, "DEF", 2, 3, "123456789F02.1.03"},
        {300, 2021, "BSG", 1, 40, "123456789O01.1.40"}, {310, 2020, "DEF", 0, 1, "123456789I00.0.01"},
    };
    for (const Geval& g : gevallen) {
        TNieuweAanslag n;
        n.FiscaalNummerDeel = "123456789";
        n.Rec.BelastingSoort = g.soort;
        n.Rec.Jaar = g.jaar;
        n.Rec.AanslagCode = g.code;
        n.SubNummer = g.sub;
        n.Periode = g.periode;
        EXPECT_EQ(n.StelAanslagnummerSamen(), g.wordt) << g.soort << " " << g.jaar << " " << g.code;
    }
    // Stored: upper case, letters and digits, one dot between two groups.
    EXPECT_EQ(AanslagnummerOpgeslagen("123456789V1.6.01 x-"), "123456789V1.6.01X");
    // Leading and trailing dots go, the double dot becomes one and the v becomes upper case.
    EXPECT_EQ(AanslagnummerOpgeslagen("..812345678v1..6001."), "812345678V1.6001");
    // A number typed without dots gets none added, because the grouping cannot be told from the
    // digits.
    EXPECT_EQ(AanslagnummerOpgeslagen("123456789V16001"), "123456789V16001");
}

class NieuweAanslagTest : public AanslagTest {
protected:
    // CalcPagina must come last, since it derives from the kind and date set just before it. The
    // year is fixed at 2021, so the returns in these tests are made for that year too.
    TNieuweAanslag Start(std::int32_t klant, std::int32_t soort, const std::string& code, const std::string& datum)
    {
        THlvAanslagRec r;
        r.KlantID = klant;
        r.Jaar = 2021;
        r.BelastingSoort = soort;
        TNieuweAanslag n;
        n.Initialiseer(r);
        n.SoortIndex = Index(AanslagSoortKeuzes(), code);
        n.DatumTekst = datum;
        n.CalcPagina();
        return n;
    }
};
HALVORIN_BEIDE_ENGINES(NieuweAanslagTest);

// The return was sent on 10-03-2022. An assessment dated 01-02-2022 comes before that and belongs
// to the provisional return, one dated 01-04-2022 comes after it and belongs to the final one.
// Each entry starts with the opposite kind, so the expected kind can only come from CalcPagina.
TEST_P(NieuweAanslagTest, AProvisionalVpBAssessmentTakesItsKindAndReturnFromTheDate)
{
    KantoorDatabase();
    const std::int32_t klant = Bedrijf("Aap BV");
    // Two returns for the same year, told apart by period 99 and 40, so that the stored AangifteID
    // shows which one was picked.
    const std::int32_t va = Aangifte(klant, 2021, 4, 99);
    const std::int32_t def = Aangifte(klant, 2021, 4, 40);
    Verzonden(klant, "10032022");

    TNieuweAanslag voor = Start(klant, 200, "VRL", "01022022");
    EXPECT_EQ(voor.KlantNaam, "Aap BV");
    EXPECT_EQ(voor.Rec.BelastingSoort, 210);
    EXPECT_EQ(voor.Periode, 99);
    EXPECT_EQ(voor.MiddelIndex, Index(AangifteSoortTabel(), 210));
    EXPECT_EQ(voor.AanslagNummerTekst, "123456789V1.");
    // The typed part is joined to the composed part: 123456789V1. and 0.01 become
    // 123456789V1.0.01.
    voor.VolgNummerTekst = "0.01";
    ASSERT_TRUE(voor.Verder());
    // The row is read back from the database, so the checks below cover what was stored and not
    // what the entry object holds.
    THlvAanslagRec r;
    ASSERT_TRUE(GetAanslag(voor.Rec.ID, r));
    EXPECT_EQ(r.BelastingSoort, 210);
    EXPECT_EQ(r.AangifteID, va);
    EXPECT_EQ(r.Aanslagnummer, "123456789V1.0.01");
    EXPECT_EQ(r.Flag, 1);

    TNieuweAanslag na = Start(klant, 210, "VRL", "01042022");
    EXPECT_EQ(na.Rec.BelastingSoort, 200);
    EXPECT_EQ(na.Periode, 40);
    na.VolgNummerTekst = "6.01";
    ASSERT_TRUE(na.Verder());
    ASSERT_TRUE(GetAanslag(na.Rec.ID, r));
    EXPECT_EQ(r.BelastingSoort, 200);
    EXPECT_EQ(r.AangifteID, def);
    EXPECT_EQ(r.Aanslagnummer, "123456789V1.6.01");
    EXPECT_TRUE(scherm_->Meldingen().empty());

    // The number after the composed part as the assessment has it: stored with the part's dot and shown with the
    // same groups, never regrouped into "16.0.01.".
    TNieuweAanslag volgnr = Start(klant, 200, "DEF", "01052022");
    volgnr.FiscaalNummerDeel = "812345678";
    // Changing FiscaalNummerDeel does not refresh the shown number by itself, so it is composed
    // again here.
    volgnr.AanslagNummerTekst = volgnr.StelAanslagnummerSamen();
    EXPECT_EQ(volgnr.AanslagNummerTekst, "812345678V1.");
    volgnr.VolgNummerTekst = "6001";
    ASSERT_TRUE(volgnr.Verder());
    ASSERT_TRUE(GetAanslag(volgnr.Rec.ID, r));
    EXPECT_EQ(r.Aanslagnummer, "812345678V1.6001");
    EXPECT_EQ(AanslagnummerOpmaak(r.Aanslagnummer), "8123.45.678.V.1.6001");
}

TEST_P(NieuweAanslagTest, TheChecksStopWithTheirWarningsAndStoreNothing)
{
    KantoorDatabase();
    const std::int32_t klant = Persoon("Jansen");
    Verzonden(klant, "10032022");

    // Income tax with a provisional code after the sending keeps kind 110 and asks.
    TNieuweAanslag ib = Start(klant, 110, "VRL", "01042022");
    EXPECT_EQ(ib.Rec.BelastingSoort, 110);
    // Cancel on the question ends Verder before anything is stored, while Yes further down stores
    // the row with kind 125.
    scherm_->ZetAntwoord(mrCancel);
    EXPECT_FALSE(ib.Verder());
    ASSERT_EQ(scherm_->Meldingen().size(), 1u);
    EXPECT_EQ(scherm_->Meldingen()[0].tekst, "Is deze aanslag op grond van een ingestuurde VA?");
    scherm_->Wis();
    scherm_->ZetAntwoord(mrYes);
    ASSERT_TRUE(ib.Verder());
    EXPECT_EQ(ib.Rec.BelastingSoort, 125) << "Yes: on the grounds of a VA";
    // One row after two calls of Verder: the cancelled call added nothing.
    EXPECT_EQ(Aantal("HlvAanslagen"), 1);
    scherm_->Wis();

    struct Geval {
        std::int32_t soort;
        const char* code;
        std::int32_t sub;
        const char* melding;
    };
    const std::int32_t bedrijf = Bedrijf("Aap BV");
    // With the return sent on 10-03-2022, the date 01-04-2022 used below falls after the sending.
    Verzonden(bedrijf, "10032022");
    // Sub-number 0 stops kind 300 but is no objection for kind 200, whose rows fail on the
    // assessment code instead.
    const Geval gevallen[] = {
        {300, "DEF", 0, "Subnummer niet aangegeven"},
        {200, "", 0, "Soort aanslag niet aangegeven"},
        {200, "CALC", 0, "Berekende aanslagen worden automatisch gevuld"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.melding);
        TNieuweAanslag n = Start(bedrijf, g.soort, g.code, "01042022");
        n.SubNummer = g.sub;
        scherm_->ZetAntwoord(mrOk);
        EXPECT_FALSE(n.Verder());
        // One message per case shows that the first failing check ends the run. The wipe at the
        // end of the loop keeps the count per case.
        ASSERT_EQ(scherm_->Meldingen().size(), 1u) << scherm_->Meldingen()[0].tekst;
        EXPECT_EQ(scherm_->Meldingen()[0].tekst, g.melding);
        scherm_->Wis();
    }
    // Still the one income tax row from above, so none of the three refused entries was stored.
    EXPECT_EQ(Aantal("HlvAanslagen"), 1);

    // Ignore on the computed-assessment warning goes on.
    TNieuweAanslag calc = Start(bedrijf, 200, "CALC", "01042022");
    // The same warning answered with OK stopped the entry in the loop above, so the answer decides
    // here.
    scherm_->ZetAntwoord(mrIgnore);
    EXPECT_TRUE(calc.Verder());
    EXPECT_EQ(Aantal("HlvAanslagen"), 2);
    scherm_->Wis();

    // A default record has client 0, which Initialiseer refuses with an exception and not with a
    // message on the screen.
    THlvAanslagRec zonderKlant;
    TNieuweAanslag n;
    try {
        n.Initialiseer(zonderKlant);
        // Reached only when Initialiseer did not throw, which would otherwise let the test pass
        // unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Initialiseer: KlantID = 0");
    }
}

} // namespace
} // namespace halvorin::testing
