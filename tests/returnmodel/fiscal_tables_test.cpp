/*
 * Holds tax tables and small tax formulas to fixed results: tariffs, investment deductions,
 * tonnage tax, treaty rates, country codes, dates and settlements. Many inputs lie on or next to a
 * limit, where a changed comparison shows at once. The tariff tests call InitSchijfgrenzen and the
 * tonnage test calls InitFiscDat before the first calculation. Rounding differs per function, so
 * an expected amount cannot be carried over from one formula to another.
 */
#include "returnmodel/fiscal_tables.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace halvorin;

TEST(FiscalTables, Tariffs)
{
    InitSchijfgrenzen();
    struct Case { double x; long double t2021; long double t2022; };
    // 2021 takes 15 % up to 245000 and 25 % above: 36750 + 150000 * 0.25 = 74250 for 395000. 2022
    // stays at 15 % up to 395000 and then takes 25.8 %: 59250 + 5000 * 0.258 = 60540 for 400000.
    const Case cases[] = {
        {-100, 0, 0},
        {0, 0, 0},
        {245000, 36750, 36750},
        {245005, 36751, 36750},        // 36751.25 truncated
        {395000, 74250, 59250},
        {400000, 75500, 60540},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(c.t2021, Tarief2021(c.x));
        EXPECT_EQ(c.t2022, Tarief2022(c.x));
    }
}

TEST(FiscalTables, Tariff2023Has19PercentUpTo200000)
{
    InitSchijfgrenzen();
    EXPECT_EQ(200000, Schijfgrens3);
    struct Case { double x; long double t2023; };
    // 19 % of 200000 is 38000; for 395000 another 195000 * 0.258 = 50310 is added. Negative profit
    // gives no tax.
    const Case cases[] = {
        {-100, 0},
        {0, 0},
        {200000, 38000},
        {200001, 38000},  // 38000.258 truncated
        {395000, 88310},  // the 2022 bound has no meaning here
        {1000000, 244400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(c.t2023, Tarief2023(c.x));
    }
}

TEST(FiscalTables, WeightedTariffOverTwoCalendarYears)
{
    // Book year 1-7-2021 to 30-6-2022, cut at 31-12-2021: 184 days at 25 %, 181 days at 25.8 %.
    const std::int32_t eerste = 44378, knip = 44561, laatste = 44742;
    // The days follow from the day numbers with both ends included: 44561 - 44378 + 1 = 184 and
    // 44742 - 44561 = 181.
    const double f = 184.0 / 365 * 0.25 + 181.0 / 365 * 0.258;
    const long double bedrag = 100000;
    // The flag picks what is added before the fraction is cut off: 0.001 only lifts a result that
    // lies a hair below a whole number, 0.9 rounds nearly every fraction up.
    EXPECT_EQ(std::trunc(0.001L + (f - 0.09) * bedrag / f),
              GewogenTariefBedrag(eerste, laatste, knip, false, 0.09, bedrag));
    EXPECT_EQ(std::trunc(0.9L + (f - 0.09) * bedrag / f),
              GewogenTariefBedrag(eerste, laatste, knip, true, 0.09, bedrag));
    // Without a cut inside the year the plain rate counts.
    EXPECT_EQ(std::trunc(0.001L + (0.25 - 0.09) * bedrag / 0.25),
              GewogenTariefBedrag(eerste, knip, knip, false, 0.09, bedrag));
}

TEST(FiscalTables, SmallScaleInvestmentDeduction)
{
    struct Case { long double totaal; long double bedrag; };
    // Amounts are rounded up: 28 % of 2401 is 672.28 and gives 673. Above 109574 the deduction
    // falls by 7.56 % of the excess, so that 328721 leaves a fraction, rounded up to 1, and 328722
    // leaves nothing.
    const Case cases[] = {
        {2400, 0}, {2401, 673}, {59170, 16568}, {109574, 16568}, {109575, 16568},
        {328721, 1}, {328722, 0},
        {109574 + 12500, 16568 - 945}, // 7.56 % of 12500 is exactly 945
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.totaal));
        EXPECT_EQ(c.bedrag, KiaBedrag2021(c.totaal));
    }
    // In the flat part the percentage is the fixed amount over the total: 16568 / 100000.
    EXPECT_DOUBLE_EQ(16.568, KiaPercentage2021(100000));
    EXPECT_EQ(28, KiaPercentage2021(59170));
    EXPECT_EQ(16307, KiaBedrag2020(107848));
    EXPECT_EQ(16307 - 945, KiaBedrag2020(107848 + 12500));
    EXPECT_EQ(27, MiaPercentage("2", 5000));
    EXPECT_EQ(0, MiaPercentage("2", 0));
    EXPECT_EQ(13.5, MiaPercentage("3", 1));
    // The first argument selects the rule. For 0, 450 is enough without the flag and 449 is too
    // little with it; for 1 the flag lets even 10 through, while 2499 without it fails; for 2 a
    // million with the flag is refused.
    EXPECT_TRUE(BovenInvesteringsdrempel(0, 450, false));
    EXPECT_FALSE(BovenInvesteringsdrempel(0, 449, true));
    EXPECT_TRUE(BovenInvesteringsdrempel(1, 10, true));
    EXPECT_FALSE(BovenInvesteringsdrempel(1, 2499, false));
    EXPECT_FALSE(BovenInvesteringsdrempel(2, 1e6, true));
    // True means invalid. A valid number is the requested letter followed by nine digits.
    EXPECT_FALSE(MeldingsnummerOngeldig("E123456789", 'E'));
    EXPECT_TRUE(MeldingsnummerOngeldig("E12345678", 'E'));
    EXPECT_TRUE(MeldingsnummerOngeldig("M123456789", 'E'));
    EXPECT_TRUE(MeldingsnummerOngeldig("E12345678x", 'E'));
}

TEST(FiscalTables, TonnageTax)
{
    InitFiscDat();
    EXPECT_EQ(908, TonnageDagbedrag(1000, 227));
    // The rate applies per 1000 tons above 50000: the last 10000 tons bring 10 * 50 = 500 here and
    // 10 * 227 = 2270 below.
    EXPECT_EQ(20022, TonnageDagbedrag(60000, 50));
    EXPECT_EQ(908 + 6129 + 6810 + 5675 + 2270, TonnageDagbedrag(60000, 227));
    EXPECT_EQ(365, DagenInPeriode2021("0101-3112"));
    EXPECT_EQ(31, DagenInPeriode2021("0101-3101"));
    // 1 February to 31 January runs backwards and gives 0 days instead of a negative number.
    EXPECT_EQ(0, DagenInPeriode2021("0102-3101"));
    EXPECT_EQ(0, DagenInPeriode2021("0101-3102")); // 31 February is no date
    EXPECT_EQ(0, DagenInPeriode2021("0101-31121"));
    long double dagbedrag = 0;
    std::int32_t dagen = 0;
    // The day amount is in hundredths: 31 * 20022 / 100 = 6206.82, cut to 6206. Day amount and
    // days come back through the last two arguments.
    EXPECT_EQ(std::trunc(31 * 20022.0L / 100), TonnageWinst("x", 60000, "0101-3101", dagbedrag, dagen));
    EXPECT_EQ(20022, dagbedrag);
    EXPECT_EQ(31, dagen);
    // Any other indicator takes 227 above 50,000 tons.
    EXPECT_EQ(std::trunc(31 * 21792.0L / 100), TonnageWinst("2", 60000, "0101-3101", dagbedrag, dagen));
    EXPECT_EQ(21792, dagbedrag);
    EXPECT_EQ(0, TonnageWinst("x", 60000, "", dagbedrag, dagen));
    EXPECT_EQ(0, dagbedrag);
}

TEST(FiscalTables, CountryTableRows)
{
    const auto& landen = LandenTabel();
    struct Case { int rij; const char* naam; const char* code3; const char* valuta; const char* code2; };
    // The name with \xE7 is split in two literals, because the a after it is a hex digit and would
    // be taken into the escape.
    const Case cases[] = {
        {0, "(geen)", "", "", ""},
        {1, "Afghanistan", "AFG", "AFN", "AF"},
        {14, "Aruba", "ABW", "AWG", "AW"},
        {27, "Bonaire, Saba, St Eustatius", "BES", "USD", "BQ"},
        {52, "Cura\xE7" "ao", "CUW", "ANG", "CW"},
        {154, "Nederland", "NLD", "EUR", "NL"},
        {205, "Sint Maarten (Ned)", "SXM", "EUR", "SX"},
        {249, "Zwitserland", "CHE", "CHF", "CH"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rij);
        EXPECT_EQ(c.naam, landen[c.rij].naam);
        EXPECT_EQ(c.code3, landen[c.rij].code3);
        EXPECT_EQ(c.valuta, landen[c.rij].valuta);
        EXPECT_EQ(c.code2, landen[c.rij].code2);
    }
    EXPECT_EQ("", landen[34].valuta); // Brunei: no currency code in the table
}

TEST(FiscalTables, CountryCodesAndTreaties)
{
    EXPECT_EQ(15, VerdragsTarief("deu", 'd'));
    EXPECT_EQ(0, VerdragsTarief("DEU", 'i'));
    EXPECT_EQ(12.5, VerdragsTarief("NGA", 'r'));
    EXPECT_EQ(0, VerdragsTarief("XYZ", 'd'));
    // An empty code gives 25, unlike the unknown code above, which gives 0.
    EXPECT_EQ(25, VerdragsTarief("", 'd'));
    EXPECT_EQ(15, VerdragsTarief("CHEESE", 'd'));

    // The code is rewritten in capitals even when it is refused, so it is set again before the
    // next call.
    std::string code = "nld";
    EXPECT_FALSE(IsGeldigeLandCode(code, false, false, true));
    EXPECT_EQ("NLD", code);
    code = "nld";
    // The first flag admits NLD, the second is set where the empty code passes, and with the third
    // a country without a treaty is accepted.
    EXPECT_TRUE(IsGeldigeLandCode(code, true, false, true));
    code = "";
    EXPECT_TRUE(IsGeldigeLandCode(code, false, true, true));
    code = "";
    EXPECT_FALSE(IsGeldigeLandCode(code, false, false, false));
    code = "afg";
    EXPECT_TRUE(IsGeldigeLandCode(code, false, false, true));
    code = "AFG";
    EXPECT_FALSE(IsGeldigeLandCode(code, false, false, false)); // no treaty with AFG
    code = "che";
    EXPECT_TRUE(IsGeldigeLandCode(code, false, false, false));

    EXPECT_EQ("NLD", NormaliseerLandNLD("nl"));
    EXPECT_EQ("NLD", NormaliseerLandNLD("Ned"));
    EXPECT_EQ("BEL", NormaliseerLandNLD("bel"));

    EXPECT_TRUE(IsLaagbelastLand("bhs"));
    EXPECT_TRUE(IsLaagbelastLand("ARE"));
    EXPECT_FALSE(IsLaagbelastLand("DEU"));
    // Only a complete code matches; a longer text that starts with a listed one does not.
    EXPECT_FALSE(IsLaagbelastLand("BHSX"));
    EXPECT_FALSE(IsLaagbelastLand("M~V"));

    EXPECT_EQ("DEU", LandCodeBijExacteNaam("  duitsland "));
    // The exact lookup ignores outer blanks and case but needs the whole name, while
    // LandCodeBijNaam also finds a name with a letter missing.
    EXPECT_EQ("", LandCodeBijExacteNaam("Duitsland en meer"));
    EXPECT_EQ("DEU", LandCodeBijNaam("Duitsland"));
    EXPECT_EQ("DEU", LandCodeBijNaam(" duitsand"));
    EXPECT_EQ("", LandCodeBijNaam(""));
    EXPECT_EQ("", LandCodeBijNaam("qqqqqqqqqqqqqqqqqqqqqqqqqqqq")); // close to nothing: no code
    EXPECT_EQ("Zwitserland", LandNaamBijCode("che"));
    EXPECT_EQ("", LandNaamBijCode(""));
}

TEST(FiscalTables, DatesAndAges)
{
    int j = 0, m = 0, d = 0;
    DatumNaarDagMaandJaar("15031980", j, m, d);
    EXPECT_EQ(1980, j);
    EXPECT_EQ(3, m);
    EXPECT_EQ(15, d);
    DatumNaarDagMaandJaar("1503198", j, m, d);
    EXPECT_EQ(0, j + m + d);
    DatumNaarDagMaandJaar("15xx1980", j, m, d);
    // The year is read separately, so it survives an unreadable month, while day and month both
    // become 0.
    EXPECT_EQ(1980, j);
    EXPECT_EQ(0, m);
    EXPECT_EQ(0, d);

    struct Case { const char* geboren; const char* tekst; };
    const Case cases[] = {
        {"15031980", "Leeftijd op 01-01-2021 is 40 jaar"},
        {"01012021", "Geboren in 2021"},
        {"01012022", "Foutieve datum"},
        {"01011900", "Foutieve datum"},
        {"01011901", "Leeftijd op 01-01-2021 is 119 jaar"},
        {"0101abcd", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.geboren);
        EXPECT_EQ(c.tekst, LeeftijdTekst(c.geboren));
    }
}

TEST(FiscalTables, SettlementSplit)
{
    long double eerste = 0, tweede = 0;
    // A positive amount uses the second argument, 100 - 30; a negative one uses the third, -100 +
    // 50. The second result is the part moved, with its sign.
    SplitsVerrekening(100, 30, 50, eerste, tweede);
    EXPECT_EQ(70, eerste);
    EXPECT_EQ(-30, tweede);
    SplitsVerrekening(-100, 30, 50, eerste, tweede);
    EXPECT_EQ(-50, eerste);
    EXPECT_EQ(50, tweede);
    SplitsVerrekening(0, 30, 50, eerste, tweede);
    EXPECT_EQ(0, eerste);
    EXPECT_EQ(0, tweede);
    EXPECT_EQ(0, VerrekenBedrag(-1, 5));
    EXPECT_EQ(7, ProcentVan7(100));
    EXPECT_EQ(0, ProcentVan7(-100));
    // 24.5 becomes 25, so this percentage is rounded and not cut off.
    EXPECT_EQ(25, ProcentVan25(98));
    EXPECT_EQ(15, MaxProcentVan15(20, 100));
    EXPECT_EQ(0, VerliesBrutering(0.15, 0));
    EXPECT_EQ(59, VerliesBrutering(0.15, 100)); // 60 - 0.001 truncated
}
