// What the assessment frame decides without its screen: the totals of both sides, loading a row with its
// computed assessment, whether a new assessment holds anything, and storing it with its workflow (both
// engines).

#include "assessment_fixture.h"

#include "workflow/assessment_frame_data.h"

#include <gtest/gtest.h>

namespace halvorin::testing {
namespace {

// Amounts whose totals can be checked by hand. They are used for other kinds of tax as well, since
// the totals do not look at the kind.
TBedragen IBVoorbeeld()
{
    TBedragen b;
    b.Belasting = 1000;
    b.Belasting2 = 200;
    b.HK = 50;
    b.Betaald = 100;
    b.Rente = 10;
    b.Overig = 5;
    return b;
}

// Builds a record without a database. The taxable amounts and tax of the other boxes are only
// partly copied, so a test that needs them sets them itself.
THlvAanslagRec Rec(const TBedragen& b)
{
    THlvAanslagRec a;
    a.BelastingExt = b.Belasting;
    a.BelastbaarBedragExt = b.Bedrag;
    a.Belasting2 = b.Belasting2;
    a.HeffingsKortingen = b.HK;
    a.Betaald = b.Betaald;
    a.HeffingsRente = b.Rente;
    a.Boetes = b.Overig;
    return a;
}

TEST(AanslagFrame, TheReceivedSideCountsInterestAndChargesTheComputedSideDoesNot)
{
    const THlvAanslagRec a = Rec(IBVoorbeeld());
    // 1000 + 200 of tax; credits, payments and interest come after the subtotal.
    EXPECT_EQ(OntvangenTotalen(a).SubTotaal, 1200);
    // 1200 - 50 - 100 + 10 + 5 = 1065. The computed side stops before the last two terms, at 1050.
    EXPECT_EQ(OntvangenTotalen(a).TeBetalen, 1065);
    EXPECT_EQ(BerekendeTotalen(a).TeBetalen, 1050);
    THlvAanslagRec b = a;
    b.BelastbaarBedragExt = 5000.25L;
    b.Belastbaar2 = 300;
    b.Belastbaar3 = 7;
    // 5000.25 + 300 + 7: the extended amount keeps its cents in the total.
    EXPECT_EQ(BerekendeTotalen(b).BelastbaarTotaal, 5307.25L);
}

// The number cell of the assessment screen shows the number as every other screen does; a number typed in it (as
// shown or without dots) is the record's in its stored form, and a number the record gets otherwise (a load, an
// EKA) replaces what the cell showed, never the other way round.
TEST(AanslagFrame, TheNumberCellShowsTheNumberAsEveryScreenAndKeepsWhatIsTyped)
{
    TAanslagFrameGegevens g;
    g.AanslagRec.Aanslagnummer = "812345678V16002";
    // Besides the totals, this call brings cell and record into line. A cell text changed since
    // the previous call goes to the record; an unchanged one gives way to what the record holds.
    g.BerekenTotalen();
    EXPECT_EQ(g.AanslagnummerTekst, "8123.45.678.V.16.0.02");
    EXPECT_EQ(g.AanslagRec.Aanslagnummer, "812345678V16002");
    // A repeat without typing must change nothing. The dots are for display and may not creep into
    // the stored number.
    g.BerekenTotalen();
    EXPECT_EQ(g.AanslagRec.Aanslagnummer, "812345678V16002");

    struct Geval {
        const char* getypt;
        const char* opgeslagen;
        const char* getoond;
    };
    // Columns: typed, stored, shown. Dots of the display form are removed on storing, but the one
    // in V1.6001 belongs to the number and stays. A lower-case v is stored as a capital, and an
    // emptied cell empties the record.
    const Geval gevallen[] = {
        {"812345678V1.6001", "812345678V1.6001", "8123.45.678.V.1.6001"},
        {"8123.45.678.V.16.0.03", "812345678V16003", "8123.45.678.V.16.0.03"},
        {"123456789v01120001", "123456789V01120001", "1234.56.789.V.01.1.20.001"},
        {"", "", ""},
    };
    for (const Geval& c : gevallen) {
        SCOPED_TRACE(c.getypt);
        g.AanslagnummerTekst = c.getypt;
        g.BerekenTotalen();
        EXPECT_EQ(g.AanslagRec.Aanslagnummer, c.opgeslagen);
        EXPECT_EQ(g.AanslagnummerTekst, c.getoond);
    }

    // A number set by the program (an EKA's) is shown; the text the cell showed before does not overwrite it.
    g.AanslagnummerTekst = "8123.45.678.V.1.6001";
    g.BerekenTotalen();
    // The cell still holds the text of the previous number at this point, which is the situation
    // in which it could wrongly win.
    g.AanslagRec.Aanslagnummer = "123456789H0112";
    g.BerekenTotalen();
    EXPECT_EQ(g.AanslagRec.Aanslagnummer, "123456789H0112");
    EXPECT_EQ(g.AanslagnummerTekst, "1234.56.789.H.01.12");
}

TEST(AanslagFrame, TheKindChecksRaiseTheirTexts)
{
    TAanslagFrameGegevens g;
    // Turns an exception into its text. The fixed answer for no exception makes a check that fails
    // to raise show up as a readable difference.
    const auto tekst = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("(geen fout)");
    };
    EXPECT_EQ(tekst([&] { g.SetSoortBelasting(99); }), "SetSoortBelasting: Value <= bs_NIET");
    // No kind has been set: the refused 99 above was not taken over, and a new object starts
    // without a usable one.
    EXPECT_EQ(tekst([&] { g.Vul_AanslagRec_CALC(); }), "Vul_AanslagRec_CALC: SoortBelasting <= bs_NIET");
    EXPECT_EQ(tekst([&] { g.SlaEKAOpInHlvAanslagen(1); }), "SlaEKAOpInHlvAanslagen: SoortBelasting <= bs_NIET");
    // This is tested before the kind: the same call that raised an error just now returns false.
    g.AlleenBerekend = true;
    EXPECT_FALSE(g.SlaEKAOpInHlvAanslagen(1)) << "a computed assessment is never stored";
}

// A new assessment is stored only if it holds something, and what counts depends on the kind. Box
// 2 and the heffingskortingen count for the IB kinds 110 and 125, while box 2 is ignored for 200.
TEST(AanslagFrame, ANewAssessmentCountsAsFilledByItsKindsFields)
{
    struct Geval {
        const char* naam;
        std::int32_t soort;
        std::function<void(THlvAanslagRec&)> zet;
        bool ingevuld;
    };
    // The extended amounts are compared with a tolerance: 0.000000001 counts as zero, 0.01 does
    // not. A negative amount such as -1 paid counts as filled, and so does an ID without any
    // amount.
    const Geval gevallen[] = {
        {"all zero", 200, [](THlvAanslagRec&) {}, false},
        {"blank explanation", 200, [](THlvAanslagRec& a) { a.Toelichting = "   "; }, false},
        {"explanation", 200, [](THlvAanslagRec& a) { a.Toelichting = "brief"; }, true},
        {"tiny extended tax", 200, [](THlvAanslagRec& a) { a.BelastingExt = 0.000000001L; }, false},
        {"extended taxable", 200, [](THlvAanslagRec& a) { a.BelastbaarBedragExt = 0.01L; }, true},
        {"box 2 of VpB", 200, [](THlvAanslagRec& a) { a.Belasting2 = 5; }, false},
        {"box 2 of IB", 110, [](THlvAanslagRec& a) { a.Belasting2 = 5; }, true},
        {"heffingskortingen of IB", 125, [](THlvAanslagRec& a) { a.HeffingsKortingen = 5; }, true},
        {"paid", 300, [](THlvAanslagRec& a) { a.Betaald = -1; }, true},
        {"charges", 200, [](THlvAanslagRec& a) { a.Boetes = 1; }, true},
        {"an ID", 200, [](THlvAanslagRec& a) { a.ID = 7; }, true},
    };
    for (const Geval& c : gevallen) {
        SCOPED_TRACE(c.naam);
        // A new object for each case, so that no field set by an earlier one makes a later one
        // look filled.
        TAanslagFrameGegevens g;
        g.SetSoortBelasting(c.soort);
        c.zet(g.AanslagRec);
        EXPECT_EQ(g.AanslagIngevuld(), c.ingevuld);
    }
    TAanslagFrameGegevens g;
    g.SetSoortBelasting(200);
    g.CalcGevonden = true;
    EXPECT_TRUE(g.AanslagIngevuld()) << "with a computed assessment";
}

class AanslagFrameTest : public AanslagTest {};
HALVORIN_BEIDE_ENGINES(AanslagFrameTest);

// One object loads several rows in turn, so each load must also replace what the previous one left
// behind.
TEST_P(AanslagFrameTest, LoadingARowFindsItsComputedAssessmentOrShowsARowWithoutKindAsIB)
{
    KantoorDatabase();
    const std::int32_t klant = Bedrijf("Aap BV");
    const double maart = CodeerDatum(2022, 3, 1);
    TBedragen calc;
    calc.Belasting = 900;
    Aanslag(klant, 200, "CALC", CodeerDatum(2022, 1, 5), calc);
    const std::int32_t def = Aanslag(klant, 200, "DEF", maart, IBVoorbeeld());

    TAanslagFrameGegevens g;
    int teksten = 0;
    g.TekstenGewijzigd = [&] { ++teksten; };
    ASSERT_TRUE(g.LaadAanslag(def));
    EXPECT_EQ(g.SoortBelasting(), 200);
    EXPECT_EQ(g.Jaar, 2021);
    EXPECT_EQ(g.KlantID, klant);
    EXPECT_EQ(g.AanslagDatumTekst, "01032022");
    // The computed row was not named in the call. It is found by belonging to the same client,
    // year and kind as the loaded one.
    EXPECT_TRUE(g.CalcGevonden);
    EXPECT_EQ(g.CalcDatumTekst, "05012022");
    EXPECT_EQ(g.CalcRec.BelastingExt, 900);
    EXPECT_FALSE(g.AlleenBerekend);
    EXPECT_GT(teksten, 0);
    g.BerekenTotalen();
    EXPECT_EQ(g.Ontvangen.TeBetalen, 1065) << "the totals take every field, whatever the kind";

    // A computed row itself.
    const std::int32_t calcID = Aanslag(klant, 200, "calc", maart, calc, 2020);
    ASSERT_TRUE(g.LaadAanslag(calcID));
    EXPECT_TRUE(g.CalcGevonden);
    EXPECT_EQ(g.CalcRec.ID, calcID);
    // A computed row goes to the computed side, and the received side is left empty instead of
    // keeping the row loaded before.
    EXPECT_EQ(g.AanslagRec.ID, 0);
    EXPECT_EQ(g.Jaar, 2020);

    // No computed assessment of 2021 for OB.
    const std::int32_t ob = Aanslag(klant, 300, "DEF", maart);
    ASSERT_TRUE(g.LaadAanslag(ob));
    // The client does have a computed row for 2021, but of kind 200, and that one may not be shown
    // beside kind 300.
    EXPECT_FALSE(g.CalcGevonden);
    EXPECT_FALSE(CalcNotitieBijSoort(300));
    EXPECT_TRUE(CalcNotitieBijSoort(200));

    // A row stored without kind (written straight into the table, as older versions could).
    Sql("UPDATE HlvAanslagen SET BelastingSoort = 0 WHERE ID = ?", {ob});
    ASSERT_TRUE(g.LaadAanslag(ob));
    ASSERT_EQ(scherm_->Meldingen().size(), 1u);
    EXPECT_EQ(scherm_->Meldingen()[0].tekst, "Belastingsoort niet opgegeven, is gewijzigd naar IB!");
    // The load succeeds with kind 110 in place of the missing one, after telling the user so.
    EXPECT_EQ(g.SoortBelasting(), 110);
    EXPECT_TRUE(g.IsIB());
    scherm_->Wis();

    EXPECT_FALSE(g.LaadAanslag(999999));
    // A failed load clears both sides, so the previous assessment cannot be taken for the
    // requested one.
    EXPECT_EQ(g.AanslagRec.ID, 0);
    EXPECT_FALSE(g.CalcGevonden);
}

// Once the definitive return has been sent, a later provisional assessment is treated as kind 200
// so that it meets the definitive computed row. The two rows differ only in their date, on either
// side of 10 March 2022.
TEST_P(AanslagFrameTest, AProvisionalVpBAssessmentAfterTheSendingComparesWithTheDefinitiveComputedOne)
{
    KantoorDatabase();
    const std::int32_t klant = Bedrijf("Aap BV");
    Verzonden(klant, "10032022");
    TBedragen calc;
    calc.Belasting = 900;
    Aanslag(klant, 200, "CALC", CodeerDatum(2022, 3, 10), calc);
    const std::int32_t na = Aanslag(klant, 210, "VRL", CodeerDatum(2022, 4, 1));
    const std::int32_t voor = Aanslag(klant, 210, "VRL", CodeerDatum(2022, 2, 1));

    TAanslagFrameGegevens g;
    ASSERT_TRUE(g.LaadAanslag(na));
    // Stored as 210, but dated 1 April and so after the sending: the frame moves it to 200, where
    // the computed row of 900 is found.
    EXPECT_EQ(g.SoortBelasting(), 200);
    EXPECT_TRUE(g.CalcGevonden);
    EXPECT_EQ(g.CalcRec.BelastingExt, 900);
    ASSERT_TRUE(g.LaadAanslag(voor));
    // Dated 1 February, before the sending: it stays 210, and a computed row of kind 200 does not
    // match.
    EXPECT_EQ(g.SoortBelasting(), 210);
    EXPECT_FALSE(g.CalcGevonden) << "no computed provisional assessment";
}

TEST_P(AanslagFrameTest, ANewAssessmentWithoutContentStoresNothingAndOneWithContentGetsItsReturn)
{
    KantoorDatabase();
    const std::int32_t klant = Bedrijf("Aap BV");
    const std::int32_t aangifte = Aangifte(klant, 2021, 4, 40);
    TAanslagFrameGegevens g;
    g.KlantID = klant;
    g.SetJaar(2021);
    g.SetSoortBelasting(200);
    g.AanslagDatumTekst = "01032022";
    g.AanslagRec.AanslagCode = "DEF";
    // Client, year, kind, date and code are all set, yet none of them counts as content. The call
    // returns false without writing a row.
    EXPECT_FALSE(g.SlaEKAOpInHlvAanslagen(3));
    EXPECT_EQ(Aantal("HlvAanslagen"), 0);
    EXPECT_EQ(g.AanslagRec.ID, 0);

    // One amount is enough to make the same object worth storing.
    g.AanslagRec.BelastingExt = 1234;
    ASSERT_TRUE(g.SlaEKAOpInHlvAanslagen(3));
    THlvAanslagRec r;
    ASSERT_TRUE(GetAanslag(g.AanslagRec.ID, r));
    EXPECT_EQ(r.KlantID, klant);
    EXPECT_EQ(r.BelastingSoort, 200);
    // No return was given to the frame; storing looks it up from client, year and kind.
    EXPECT_EQ(r.AangifteID, aangifte);
    EXPECT_EQ(r.WijktAf, 3);
    EXPECT_EQ(r.Flag, 1);
    // The date typed as ddmmyyyy is converted when the row is stored.
    EXPECT_EQ(r.Datum, CodeerDatum(2022, 3, 1));
    EXPECT_EQ(r.BelastingExt, 1234);
}

// The workflow step writes its status line before the row itself is stored, so the two must
// succeed or fail together. The second half repeats the call with a valid record.
TEST_P(AanslagFrameTest, AFailedStoreLeavesTheWorkflowAsItWas)
{
    KantoorDatabase();
    const std::int32_t klant = Bedrijf("Aap BV");
    const std::int32_t aangifte = Aangifte(klant, 2021, 4, 99, 0, 700);
    const std::int32_t id = Aanslag(klant, 210, "VRL", CodeerDatum(2022, 3, 1), {}, 2021, aangifte);
    const auto regels = [&] {
        return Waarde("SELECT COUNT(*) FROM HlvStatusRegel WHERE AangifteID = " + std::to_string(aangifte));
    };
    const std::int64_t voor = regels();

    TAanslagFrameGegevens g;
    ASSERT_TRUE(g.LaadAanslag(id));
    // Only the record's field is changed, not the kind the frame keeps for itself. The frame's own
    // check on the kind therefore passes and the error arises later, in the store.
    g.AanslagRec.BelastingSoort = 0;  // the row store refuses this after the workflow step ran
    EXPECT_THROW(g.SlaEKAOpInHlvAanslagen(1), std::exception);
    EXPECT_EQ(regels(), voor);
    EXPECT_EQ(Waarde("SELECT WijktAf FROM HlvAanslagen WHERE ID = " + std::to_string(id)), 1);
    EXPECT_EQ(g.AanslagRec.WijktAf, 1) << "the record is as it was";

    g.AanslagRec.BelastingSoort = 210;
    g.AanslagRec.Toelichting = "gecorrigeerd";
    ASSERT_TRUE(g.SlaEKAOpInHlvAanslagen(1));
    // Exactly one line more than at the start: the failed attempt left none behind, and the second
    // try added its own.
    EXPECT_EQ(regels(), voor + 1) << "the workflow step now lands with the row";
    EXPECT_EQ(LaatsteID("HlvStatusRegel") > 0, true);
    THlvAanslagRec r;
    ASSERT_TRUE(GetAanslag(id, r));
    EXPECT_EQ(r.Toelichting, "gecorrigeerd");
}

TEST_P(AanslagFrameTest, AnEKAShowsItsStoredAssessmentOrOneFilledFromTheCopy)
{
    KantoorDatabase();
    const std::int32_t klant = Bedrijf("Aap BV");
    // Tax number 4 with period 40 becomes kind 200 in the assessment. The date is wrapped so that
    // the database receives a date and time instead of a bare number.
    Sql("INSERT INTO HlvEKA (KlantID, Aanslagnummer, Aanslagsoort, BelastingSoort, Belastingjaar, Periode, "
        "Dagtekening, Status, Flag) VALUES (?, '123456789V1601', 'DEF', 4, 2021, 40, ?, 1, 1)",
        {klant, ado::Value::DatumTijd(CodeerDatum(2022, 3, 1))});
    const std::int32_t eka = LaatsteID("HlvEKA");
    TAanslagFrameGegevens g;
    g.KlantID = klant;
    // An ID of 0 means no EKA and is refused.
    EXPECT_FALSE(g.LaadEKA(0));
    ASSERT_TRUE(g.LaadEKA(eka));
    EXPECT_TRUE(g.EkaGevonden);
    // Loading only fills the record in memory. It stays without an ID until it is stored.
    EXPECT_EQ(g.AanslagRec.ID, 0) << "not stored yet: filled from the copy";
    EXPECT_EQ(g.AanslagRec.EkaID, eka);
    EXPECT_EQ(g.SoortBelasting(), 200);
    EXPECT_EQ(g.Jaar, 2021);
    EXPECT_EQ(g.AanslagDatumTekst, "01032022");

    // Stores a changed copy outside the frame. The next load has to pick up that row through its
    // EkaID instead of filling a new one from the EKA.
    THlvAanslagRec opgeslagen = g.AanslagRec;
    opgeslagen.Omschrijving = "opgeslagen";
    opgeslagen.Flag = 1;
    BergAanslag(opgeslagen);
    ASSERT_TRUE(g.LaadEKA(eka));
    EXPECT_EQ(g.AanslagRec.ID, opgeslagen.ID);
    EXPECT_EQ(g.AanslagRec.Omschrijving, "opgeslagen");
    EXPECT_FALSE(g.LaadEKA(eka + 100));
    // The flag was true from the load before, so a failed load has to reset it.
    EXPECT_FALSE(g.EkaGevonden);
}

} // namespace
} // namespace halvorin::testing
