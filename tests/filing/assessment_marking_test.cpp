// Marking a client's year as sent with the computed assessment, on both engines.

#include "status_processing_fixture.h"

#include "database/assessments.h"
#include "database/data_module.h"
#include "database/queries.h"
#include "filing/assessment_marking.h"
#include "returnmodel/return_data.h"
#include "returnmodel/value_names.h"

namespace halvorin::testing {
namespace {

// Marks a client's year as sent and checks what that leaves in the database: the sending date and
// medium in the year's record, the return it belongs to and the computed assessment. Calc puts
// amounts into the return in memory and has a calculation record filled from it; that record then
// goes to ZetAangifteVerzonden, and the tests read the tables back. The return is shared state, so
// successive Calc calls overwrite each other's amounts, but the records they give back are
// separate. The tests are parameterised and run once per database engine.
class Aanslagmarkering : public StatusVerwerkingTest {
protected:
    void SetUp() override
    {
        StatusVerwerkingTest::SetUp();
        MaakAangifte();
    }
    void TearDown() override
    {
        // Released in the reverse order of SetUp, before the base fixture is taken down.
        VrijAangifte();
        StatusVerwerkingTest::TearDown();
    }
    static void ZetBedrag(const char* naam, long double waarde)
    {
        // The name decides both the array and the index. Names outside the two listed arrays end
        // up in VpArray, so this helper is meant for amounts kept in one of these three.
        const TWaardePlek plek = WaardePlek(naam);
        TAangifteData& a = ::halvorin::Aangifte();
        switch (plek.Array) {
        case TWaardeArray::BiljetArray: a.BiljetArray[plek.Index] = waarde; break;
        case TWaardeArray::GwwArray: a.GwwArray[plek.Index] = waarde; break;
        default: a.VpArray[plek.Index] = waarde; break;
        }
    }
    static TCalcRecord Calc(long double belastbaar, long double belasting, const std::string& datum)
    {
        ZetBedrag("b_PosTeBelasten_guldens", belastbaar);
        ZetBedrag("b_belNaElders", belasting);
        ::halvorin::Aangifte().JaNee[WaardePlek("jn_eurokeus").Index] = "j";
        TCalcRecord calc;
        // Reads the return, so the amounts and the euro choice must be in place before this call.
        VulCalcRecord(datum, calc);
        return calc;
    }
    std::vector<THlvAanslagRec> CalcAanslagen(std::int32_t klant)
    {
        std::vector<THlvAanslagRec> uit;
        THlvAdoQuery q(0);
        // There is no filter on the assessment code, so a test that expects one row also proves
        // that no other kind of assessment was added for the client.
        q.OpenSQL("SELECT * FROM HlvAanslagen WHERE KlantID = " + std::to_string(klant) + " ORDER BY ID");
        for (; !q.Eof(); q.Next()) {
            THlvAanslagRec rec;
            LeesAanslag(q, rec);
            uit.push_back(rec);
        }
        return uit;
    }
};

TEST_P(Aanslagmarkering, TheCalcRecordTakesTheReturnsAmounts)
{
    // Both fractions, .5 and .25, are exact in binary, which allows a comparison without
    // tolerance.
    const TCalcRecord calc = Calc(125000.5L, 24375.25L, "04032022");
    EXPECT_EQ("", calc.Omschrijving);
    EXPECT_EQ("CALC", calc.AanslagCode);
    EXPECT_EQ("j", calc.EuroKeus);
    EXPECT_EQ(125000.5L, calc.BelastbaarBedrag);
    EXPECT_EQ(24375.25L, calc.Belasting);
    EXPECT_EQ("04032022", calc.Datum);
}

TEST_P(Aanslagmarkering, ASecondSendingUpdatesTheComputedAssessmentOfTheNormalYear)
{
    const std::int32_t klant = Bedrijf("123456789");
    KlantJaar(klant, 2021);
    // Gives the year a sending date beforehand, to show that marking with an empty date clears it
    // rather than leaving the old one.
    Sql("UPDATE HlvUitSchatVelden SET AangifteVerzonden = ? WHERE KlantID = ?",
        {ado::Value::DatumTijd(Dag(2022, 1, 2)), ado::Value(klant)});

    ZetAangifteVerzonden(klant, 2021, false, 1234, Calc(100000, 25000, "04032022"), "d", "");
    UitschatveldenRec jaar;
    ASSERT_TRUE(GetUitSchatVelden(klant, 2021, jaar));
    EXPECT_EQ("d", jaar.AangifteMedium);
    EXPECT_EQ("", jaar.AangifteVerzonden);
    const std::int32_t aangifte = GetAangifteID(klant, 2021, 40, 4, 0);
    ASSERT_NE(0, aangifte);
    THlvAangifteInfoRec info;
    ASSERT_TRUE(GetAangifteInfo(aangifte, info));
    EXPECT_EQ(100, info.HuidigeTaakCode);

    // Differs from the first sending in amounts, date, medium and paid sum, so a field that was
    // not updated would show. The tax of 27500.75 is kept exactly in BelastingExt and cut to 27500
    // in Belasting.
    ZetAangifteVerzonden(klant, 2021, false, 99, Calc(110000, 27500.75L, "05032022"), "w", "");
    const std::vector<THlvAanslagRec> aanslagen = CalcAanslagen(klant);
    ASSERT_EQ(1u, aanslagen.size());
    const THlvAanslagRec& a = aanslagen[0];
    EXPECT_EQ(200, a.BelastingSoort);
    EXPECT_EQ("CALC", a.AanslagCode);
    EXPECT_EQ(aangifte, a.AangifteID);
    EXPECT_EQ(110000, a.BelastbaarBedrag);
    EXPECT_EQ(27500, a.Belasting);
    EXPECT_EQ(27500.75L, a.BelastingExt);
    EXPECT_EQ(99, a.Betaald);
    EXPECT_EQ(Dag(2022, 3, 5), a.Datum);
    ASSERT_TRUE(GetUitSchatVelden(klant, 2021, jaar));
    EXPECT_EQ("w", jaar.AangifteMedium);
    EXPECT_EQ(1, Aantal("HlvAangifte", "KlantID = " + std::to_string(klant)));
}

TEST_P(Aanslagmarkering, ALongBookYearMarksTheExtraYearAndLinksThePeriod41Return)
{
    const std::int32_t klant = Bedrijf("123456789");
    KlantJaar(klant, 2021);
    // The client has a normal and an extra record for the same year, so the test can show that the
    // long book year changes the extra one and leaves the normal one empty.
    KlantJaar(klant, 2021, kUitExtraJaar);
    const std::int32_t lang = Aangifte(klant, 2021, 41);

    ZetAangifteVerzonden(klant, 2021, true, 0, Calc(5000, 750, "04032022"), "d", "07032022");
    UitschatveldenRec extra, gewoon;
    ASSERT_TRUE(GetUitSchatVeldenUitTabel(klant, 2021, extra, kUitExtraJaar));
    ASSERT_TRUE(GetUitSchatVeldenUitTabel(klant, 2021, gewoon, kUitSchatVelden));
    EXPECT_EQ("07032022", extra.AangifteVerzonden);
    EXPECT_EQ("d", extra.AangifteMedium);
    EXPECT_EQ("", gewoon.AangifteVerzonden);
    EXPECT_EQ("", gewoon.AangifteMedium);
    const std::vector<THlvAanslagRec> aanslagen = CalcAanslagen(klant);
    ASSERT_EQ(1u, aanslagen.size());
    EXPECT_EQ(lang, aanslagen[0].AangifteID);
}

TEST_P(Aanslagmarkering, ThreeBillionIsKeptOnlyAsTheExactAmount)
{
    const std::int32_t klant = Bedrijf("123456789");
    KlantJaar(klant, 2021);
    ZetAangifteVerzonden(klant, 2021, false, 0, Calc(1000, 250, "04032022"), "d", "");
    // The update must not leave the whole-euro amount of the first sending behind.
    ZetAangifteVerzonden(klant, 2021, false, 0, Calc(3000000000.0L, 750000000, "04032022"), "d", "");
    const std::vector<THlvAanslagRec> aanslagen = CalcAanslagen(klant);
    ASSERT_EQ(1u, aanslagen.size());
    EXPECT_EQ(0, aanslagen[0].BelastbaarBedrag);
    EXPECT_EQ(3000000000.0L, aanslagen[0].BelastbaarBedragExt);
    EXPECT_EQ(750000000, aanslagen[0].Belasting);
    // The largest 32-bit value itself already gives 0 and one less is kept, so the limits are
    // exclusive on both sides.
    EXPECT_EQ(0, AanslagGeheelBedrag(2147483647.0L));
    EXPECT_EQ(0, AanslagGeheelBedrag(-2147483647.0L));
    EXPECT_EQ(2147483646, AanslagGeheelBedrag(2147483646.0L));
    EXPECT_EQ(-12, AanslagGeheelBedrag(-12.5L));
    // Not a plain cut: 12.995 becomes 13 while 27500.75 became 27500, which fits rounding to cents
    // before the fraction is dropped.
    EXPECT_EQ(13, AanslagGeheelBedrag(12.995L));
}

TEST_P(Aanslagmarkering, AMissingClientYearChangesNothing)
{
    const std::int32_t klant = Bedrijf("123456789");
    // A try block instead of EXPECT_THROW, because the text of the exception is compared too.
    try {
        ZetAangifteVerzonden(klant, 2021, false, 0, Calc(1000, 250, "04032022"), "d", "");
        FAIL() << "geen fout";
    } catch (const EIDnotFound& e) {
        EXPECT_EQ("Klant met ID = " + std::to_string(klant) + " en jaar = 2021 niet gevonden", std::string(e.what()));
    }
    // The failure must come before anything is written: neither an assessment nor a return may
    // remain.
    EXPECT_EQ(0, Aantal("HlvAanslagen"));
    EXPECT_EQ(0, Aantal("HlvAangifte"));
}

TEST_P(Aanslagmarkering, TheGeneralMarkingServesIncomeAndCorporateTaxOnly)
{
    const std::int32_t klant = Bedrijf("123456789");
    KlantJaar(klant, 2021);
    // Type 6 is passed over without an exception and leaves the medium empty, whereas type 1 below
    // does write the date and medium.
    ZetVerzondenDatumMedium(klant, 2021, "01062022", 6, "d");
    UitschatveldenRec jaar;
    ASSERT_TRUE(GetUitSchatVelden(klant, 2021, jaar));
    EXPECT_EQ("", jaar.AangifteMedium);
    ZetVerzondenDatumMedium(klant, 2021, "01062022", 1, "w");
    ASSERT_TRUE(GetUitSchatVelden(klant, 2021, jaar));
    EXPECT_EQ("01062022", jaar.AangifteVerzonden);
    EXPECT_EQ("w", jaar.AangifteMedium);
    EXPECT_EQ(0, Aantal("HlvAanslagen"));
    // Type 4 is served, so here the absent year 2022 is what raises the exception.
    EXPECT_THROW(ZetVerzondenDatumMedium(klant, 2022, "01062022", 4, "w"), EIDnotFound);
}

// GoogleTest does not run TEST_P bodies until their suite is instantiated, so this line is what
// makes the tests above run.
HALVORIN_BEIDE_ENGINES(Aanslagmarkering);

} // namespace
} // namespace halvorin::testing
