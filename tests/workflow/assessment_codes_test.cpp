// Assessment codes and the links of assessments and EKAs to their returns.

#include "workflow_fixture.h"

#include "database/client_year_record.h"

#include "foundation/date_routines.h"
#include "workflow/assessment_codes.h"
#include "workflow/status_services.h"

namespace halvorin::testing {
namespace {

// The lookup distinguishes upper and lower case: "vp" is unknown although "VP" is not. An unknown
// code is quoted in its long name and returned unchanged as its own short form.
TEST(AanslagCodes, NamesShortFormsAndDeclarationKinds)
{
    struct Code {
        const char* code;
        const char* naam;
        const char* kort;
    };
    for (const Code& c : {Code{"IP", "Inkomstenbelasting / premie volksverzekering", "IB/PV"},
                          Code{"VP", "Vennootschapsbelasting", "VpB"}, Code{"ZW", "Ziekenfondswet", "Zfw"},
                          Code{"VZ", "Voorlopige aanslag zorgverzekeringswet", "VA-Zvw"},
                          Code{"SBU", "Service bericht uitstel", "SBU"},
                          Code{"vp", "onbekende belastingsoort (vp)", "vp"}, Code{"", "onbekende belastingsoort ()", ""}}) {
        EXPECT_EQ(BelastingCodeNaam(c.code), c.naam) << c.code;
        EXPECT_EQ(BelastingCodeAfkorting(c.code), c.kort) << c.code;
    }
    // Kinds 125, 190 and 210 are brought back to their base kinds 110, 180 and 200. A kind that is
    // already a base, and 99, come back unchanged.
    for (auto [soort, basis] : {std::pair{125, 110}, {190, 180}, {210, 200}, {200, 200}, {99, 99}})
        EXPECT_EQ(BasisAangifteSoort(soort), basis) << soort;

    struct Eka {
        std::int32_t middel;
        const char* code;
        std::int32_t periode;
        std::int32_t soort;
    };
    // Columns: tax number, code, period, expected kind. With number 1 the code decides, in either
    // case of letters, and "vp" falls under 110 like "IB". Period 99 selects the provisional kind
    // where there is one: "IB" gives 125 instead of 110, and number 4 gives 210 instead of 200. An
    // unlisted number such as 9 gives 99.
    const Eka ekas[] = {
        {1, "wa", 40, 140}, {1, "Zf", 40, 150}, {1, "ZW", 40, 150}, {1, "zo", 40, 180}, {1, "VZ", 99, 190},
        {1, "ca", 40, 170}, {1, "IB", 99, 125}, {1, "IB", 40, 110}, {1, "vp", 0, 110},  {2, "", 0, 400},
        {3, "", 0, 300},    {4, "VP", 99, 210}, {4, "VP", 40, 200}, {4, "VP", 41, 200}, {5, "", 0, 310},
        {6, "", 99, 190},   {6, "", 40, 180},   {7, "", 0, 160},    {8, "", 0, 155},    {13, "", 0, 165},
        {9, "", 0, 99},     {0, "", 0, 99},
    };
    for (const Eka& e : ekas) {
        THlvEKARec eka;
        eka.BelastingSoort = e.middel;
        eka.BelastingCode = e.code;
        eka.Periode = e.periode;
        EXPECT_EQ(AangifteSoortVanEKA(eka), e.soort) << e.middel << " " << e.code << " " << e.periode;
    }
}

class AanslagKoppelingTest : public WerkstroomTest {
protected:
    // The services are shared by the whole program, so they are saved here and put back in
    // TearDown before the base class cleans up. Otherwise the replacements, one of which holds
    // this test object, would outlive it.
    void SetUp() override
    {
        WerkstroomTest::SetUp();
        vorige_ = AanslagDiensten();
        AanslagDiensten().HaalSubnummerUitFiscNr = [](const std::string& nummer) {
            // Takes the eleventh and twelfth characters: "123456789B0207" gives 02, so 2. A
            // shorter number gives 0 instead of letting substr run past the end.
            return nummer.size() >= 12 ? std::stoi(nummer.substr(10, 2)) : 0;
        };
        AanslagDiensten().PeriodeUitAanslagperiode = [this](const std::string& tekst) {
            // Keeping the texts lets a test see whether the period text was consulted at all.
            gelezenPeriodes.push_back(tekst);
            return 128 + 3;  // the high bit is no part of the period
        };
    }
    void TearDown() override
    {
        AanslagDiensten() = vorige_;
        WerkstroomTest::TearDown();
    }
    // The year, the number and status 5 are fixed. Flag 0 stands for a deleted row.
    std::int32_t Eka(std::int32_t klant, std::int32_t middel, std::int32_t periode, const std::string& tekst,
                     std::int32_t flag = 1)
    {
        Sql("INSERT INTO HlvEKA (KlantID, BelastingSoort, Belastingjaar, Periode, Aanslagperiode, Aanslagnummer, "
            "Status, Flag) VALUES (?, ?, 2021, ?, ?, '123456789V1601', 5, ?)",
            {klant, middel, periode, tekst, flag});
        return LaatsteID("HlvEKA");
    }
    // Only fills a record; nothing is stored.
    THlvAanslagRec Aanslag(std::int32_t klant, std::int32_t soort, std::int32_t eka = 0)
    {
        THlvAanslagRec r;
        r.KlantID = klant;
        r.Jaar = 2021;
        r.BelastingSoort = soort;
        r.EkaID = eka;
        r.Aanslagnummer = "123456789B0207";
        return r;
    }

    std::vector<std::string> gelezenPeriodes;

private:
    TAanslagDiensten vorige_;
};
HALVORIN_BEIDE_ENGINES(AanslagKoppelingTest);

// The period goes in as 0 and comes back as that of the return found. The text helps to choose
// between book years ending in the same year.
TEST_P(AanslagKoppelingTest, CorporateIncomeTaxLinksByTheEndOfThePeriod)
{
    KantoorDatabase();
    const std::int32_t alleen41 = Klant("Lang Boekjaar BV");
    const std::int32_t r41 = Aangifte(alleen41, 2021, 4, 41);
    std::int32_t periode = 0;
    std::int32_t sub = 0;
    EXPECT_EQ(BepaalAangifteID(Aanslag(alleen41, 200), periode, sub, ""), r41);
    EXPECT_EQ(periode, 41);

    const std::int32_t beide = Klant("Twee Boekjaren BV");
    const std::int32_t b40 = Aangifte(beide, 2021, 4, 40);
    const std::int32_t b41 = Aangifte(beide, 2021, 4, 41);
    const std::int32_t b99 = Aangifte(beide, 2021, 4, 99);
    struct Geval {
        const char* tekst;
        std::int32_t id;
        std::int32_t periode;
    };
    // Two of these texts start on 1 July 2021 and differ in their end, yet both lead to 41. The
    // first half year leads to 40, as does an empty text. Dates are read with and without dashes.
    for (const Geval& g : {Geval{"01-07-2021 t/m 31-12-2021", b41, 41}, Geval{"01012021-30062021", b40, 40},
                           Geval{"01-07-2021 - 30-06-2022", b41, 41}, Geval{"", b40, 40}}) {
        // The call writes its answer here, so it is cleared to keep the previous case's period
        // from counting as this one's.
        periode = 0;
        EXPECT_EQ(BepaalAangifteID(Aanslag(beide, 200), periode, sub, g.tekst), g.id) << g.tekst;
        EXPECT_EQ(periode, g.periode) << g.tekst;
    }
    // Without a text the EKA's period text decides; a deleted EKA gives none.
    EXPECT_EQ(BepaalAangifteID(Aanslag(beide, 200, Eka(beide, 4, 0, "01-07-2021 t/m 31-12-2021"))), b41);
    EXPECT_EQ(BepaalAangifteID(Aanslag(beide, 200, Eka(beide, 4, 0, "01-07-2021 t/m 31-12-2021", 0))), b40);
    // Provisional: period 99.
    periode = 0;
    // Kind 210 goes straight to the return with period 99, although 40 and 41 exist as well.
    EXPECT_EQ(BepaalAangifteID(Aanslag(beide, 210), periode, sub, ""), b99);
    EXPECT_EQ(periode, 99);
    // Nothing to look up.
    EXPECT_EQ(BepaalAangifteID(Aanslag(beide, 99)), 0);
    EXPECT_EQ(BepaalAangifteID(Aanslag(0, 200)), 0);
}

TEST_P(AanslagKoppelingTest, TurnoverTaxTakesItsSubNumberAndPeriodFromTheEka)
{
    KantoorDatabase();
    const std::int32_t klant = Klant("Winkel BV");
    const std::int32_t ob = Aangifte(klant, 2021, 3, 3, 2);
    std::int32_t periode = 0;
    std::int32_t sub = 0;
    // The return must match on both sub-number 2 and period 3. The 2 fits the assessment's own
    // number, ending in B0207; the EKA row's number, ending in V1601, would give 16 here.
    EXPECT_EQ(BepaalAangifteID(Aanslag(klant, 300, Eka(klant, 3, 0, "maart 2021")), periode, sub, ""), ob);
    EXPECT_EQ(sub, 2);
    // The reader returns 131, which is 128 + 3; without the high bit 3 remains.
    EXPECT_EQ(periode, 3) << "from the text, the low seven bits";
    EXPECT_EQ(gelezenPeriodes, std::vector<std::string>{"maart 2021"});
    // The EKA's own period needs no text.
    periode = 0;
    EXPECT_EQ(BepaalAangifteID(Aanslag(klant, 300, Eka(klant, 3, 3, "")), periode, sub, ""), ob);
    // Still one text, the one from the first call: period 3 was already on the EKA row.
    EXPECT_EQ(gelezenPeriodes.size(), 1u);
    // No EKA to read: none.
    EXPECT_EQ(BepaalAangifteID(Aanslag(klant, 300, 0), periode, sub, ""), 0);
}

// VulAanslagUitEKA changes both its arguments: it fills the assessment and corrects the period of
// the EKA in the caller's hands.
TEST_P(AanslagKoppelingTest, AnAssessmentFilledFromAnEkaWritesTheSettledPeriodBack)
{
    KantoorDatabase();
    const std::int32_t klant = Klant("Twee Boekjaren BV");
    Aangifte(klant, 2021, 4, 40);
    const std::int32_t b41 = Aangifte(klant, 2021, 4, 41);
    THlvEKARec eka;
    ASSERT_TRUE(GetEKA(Eka(klant, 4, 0, "01-07-2021 t/m 31-12-2021"), eka, nullptr));
    eka.Aanslagsoort = "AMB";
    eka.Dagtekening = CodeerDatum(2022, 3, 1);
    THlvAanslagRec rec;
    VulAanslagUitEKA(eka, rec);
    EXPECT_TRUE(rec.Nieuw);
    EXPECT_EQ(rec.BelastingSoort, 200);
    EXPECT_EQ(rec.EkaID, eka.ID);
    EXPECT_EQ(rec.Jaar, 2021);
    EXPECT_EQ(rec.AanslagCode, "AMB");
    // The same value as the Status that the Eka helper stores.
    EXPECT_EQ(rec.WijktAf, 5);
    EXPECT_EQ(rec.Datum, eka.Dagtekening);
    EXPECT_EQ(rec.AangifteID, b41);
    // The row was stored with period 0; its text, running to 31-12-2021, settled it at 41.
    EXPECT_EQ(eka.Periode, 41);

    // A stored assessment of the EKA is taken up.
    rec.Omschrijving = "eerder";
    BergAanslag(rec);
    THlvAanslagRec weer;
    // The stored row is found again through its EKA, so filling twice does not lead to a second
    // assessment for one EKA.
    VulAanslagUitEKA(eka, weer);
    EXPECT_FALSE(weer.Nieuw);
    EXPECT_EQ(weer.ID, rec.ID);
    EXPECT_EQ(weer.Omschrijving, "eerder");
}

TEST_P(AanslagKoppelingTest, AProvisionalAssessmentAfterTheDefinitiveReturnWasSent)
{
    KantoorDatabase();
    const std::int32_t klant = Klant("Aap BV");
    ASSERT_TRUE(CreateUitschatveldenRec(klant, 2021, "HlvUitSchatVelden"));
    UitschatveldenRec jaar;
    ASSERT_TRUE(GetUitSchatVelden(klant, 2021, jaar));
    jaar.AangifteVerzonden = "10032022";
    BergUitSchatVelden(jaar);
    const double verzonden = CodeerDatum(2022, 3, 10);
    // Dates count in days, so + 1 is 11 March 2022. The comparison is strict: only a date after
    // the day of sending counts.
    EXPECT_TRUE(DefAangifteAlGedaan(klant, 2021, verzonden + 1));
    EXPECT_FALSE(DefAangifteAlGedaan(klant, 2021, verzonden)) << "on that same day";
    EXPECT_FALSE(DefAangifteAlGedaan(klant, 2020, verzonden + 1)) << "no row";
    // A year without a row, a zero date and client 0 all answer false without a message on the
    // screen.
    EXPECT_FALSE(DefAangifteAlGedaan(klant, 1999, verzonden + 1));
    EXPECT_FALSE(DefAangifteAlGedaan(klant, 2021, 0));
    EXPECT_FALSE(DefAangifteAlGedaan(0, 2021, verzonden + 1));
    EXPECT_TRUE(scherm_->Meldingen().empty());
}

} // namespace
} // namespace halvorin::testing
