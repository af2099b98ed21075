// The levy-interest and tax-interest calculators: day numbers, the split over rate periods, the two data files
// byte for byte, and the rules of tax interest by a table of cases.

#include "workflow/levy_interest.h"
#include "workflow/tax_interest.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <fstream>
#include <iterator>

namespace halvorin {
namespace {

// Checks two interest calculators, each working on one shared record, Heffingsrente() and
// Belastingrente(). A test fills the input in that record, calls the calculation and reads the
// outcome from the same place, so what an earlier case left behind must be cleared by rebuilding
// the table or assigning an empty record. Days are counted in years of 360 days and months of 30,
// and Dag gives the expected number on that scale, with 1 January 1980 as day 1. The data files
// are tested both as strings in memory and through a temporary directory.
long Dag(int d, int m, int j) { return d + 30L * (m - 1) + 360L * (j - 1980); }

TEST(Heffingsrente, DayNumbers)
{
    // An empty start becomes a day far beyond the table and an empty end becomes 0, so a missing
    // date leaves a range without days. For comparison, 30 December 2010 is 30 + 330 + 10800 =
    // 11160.
    EXPECT_EQ(RenteDagVan(""), 30000);
    EXPECT_EQ(RenteDagVan("31012010"), Dag(1, 2, 2010));
    EXPECT_EQ(RenteDagVan("31122010"), Dag(1, 1, 2011));
    // A start on the last day of February moves to 1 March. The plain sum would give 59 within the
    // year instead of 61, and so two days too many.
    EXPECT_EQ(RenteDagVan("29022012"), Dag(1, 3, 2012));
    EXPECT_EQ(RenteDagVan("15002010"), Dag(15, 1, 2010));  // month 0 counts as 1
    EXPECT_EQ(RenteDagVan("01011975"), 1);                 // before 1980 as 1980
    EXPECT_EQ(RenteDagTot(""), 0);
    EXPECT_EQ(RenteDagTot("31032012"), Dag(30, 3, 2012));
    EXPECT_EQ(RenteDagTot("29022012"), Dag(28, 2, 2012));
    // The first date is the end of a part, the second the end of the whole interest period. If
    // interest runs on after February, 28 counts as 30, so March joins without a gap; if it ends
    // there, it stays 28.
    EXPECT_EQ(RenteDagTotFebruari("28022015", "31032015"), Dag(30, 2, 2015));
    EXPECT_EQ(RenteDagTotFebruari("28022015", "28022015"), Dag(28, 2, 2015));
    EXPECT_EQ(RenteDagTotFebruari("30062015", "31122015"), Dag(30, 6, 2015));
}

// A totaal of 0 means the amount is not checked, so those cases test the days alone.
struct HefGeval {
    const char* van;
    const char* tot;
    long double bedrag;
    long double totaal;
    std::vector<std::pair<int, long double>> dagen;  // period, days
};

TEST(Heffingsrente, SplitOverThePeriodsByTable)
{
    // First case: 10000 x 2,5 % x 361 / 360 = 250,69. Third case: 71,25 over period 53 and 57,50
    // over period 54 make 128,75.
    const HefGeval gevallen[] = {
        {"01012010", "31122010", 10000, 250.69L, {{50, 361}}},  // the end on the 31st adds a day
        {"31122009", "30012010", 10000, 0, {{50, 30}}},        // a start on the 31st counts from the 1st
        {"01012012", "30062012", 10000, 128.75L, {{53, 90}, {54, 90}}},
        {"01022015", "28022015", 10000, 0, {{59, 28}}},       // 28 February as day 28
        {"01022015", "31032015", 10000, 0, {{59, 30}, {60, 31}}},  // February with 30 days when it runs on
        {"", "31122010", 10000, 0, {}},
    };
    for (const HefGeval& g : gevallen) {
        SCOPED_TRACE(std::string(g.van) + "-" + g.tot);
        // Rebuilding drops the days and amounts of the case before.
        BouwHeffingsrenteTabel();
        THeffingsrente& h = Heffingsrente();
        h.HefVanDatum = g.van;
        h.HefTotDatum = g.tot;
        h.HefBedrag = g.bedrag;
        BerekenHeffingsrente();
        // Adding up the whole table catches days that land in a period the case does not list.
        long double dagen = 0;
        for (const auto& p : h.Tabel) dagen += p.Dagen;
        long double verwacht = 0;
        for (auto [periode, d] : g.dagen) {
            EXPECT_EQ(h.Tabel[static_cast<std::size_t>(periode)].Dagen, d) << periode;
            verwacht += d;
        }
        EXPECT_EQ(dagen, verwacht);
        if (g.totaal != 0) {
            EXPECT_NEAR(static_cast<double>(h.HefTotaal), static_cast<double>(g.totaal), 1e-9);
        }
    }
    // 90 days at 2,85 % and 90 days at 2,3 %.
    EXPECT_NEAR(static_cast<double>(Heffingsrente().Tabel[53].Bedrag), 0, 1e-9);
    BouwHeffingsrenteTabel();
    Heffingsrente().HefVanDatum = "01012012";
    Heffingsrente().HefTotDatum = "30062012";
    Heffingsrente().HefBedrag = 10000;
    BerekenHeffingsrente();
    // 10000 x 2,85 % x 90 / 360 = 71,25, and at 2,3 % the same days give 57,50.
    EXPECT_NEAR(static_cast<double>(Heffingsrente().Tabel[53].Bedrag), 71.25, 1e-9);
    EXPECT_NEAR(static_cast<double>(Heffingsrente().Tabel[54].Bedrag), 57.50, 1e-9);

    // A rate entered in a spare period takes part.
    BouwHeffingsrenteTabel();
    // The fields are rate, start, end, days and amount; the last two are filled by the
    // calculation.
    Heffingsrente().Tabel[61] = {6, "01092015", "31122015", 0, 0};
    Heffingsrente().HefVanDatum = "01092015";
    Heffingsrente().HefTotDatum = "30092015";
    Heffingsrente().HefBedrag = 3600;
    BerekenHeffingsrente();
    EXPECT_EQ(Heffingsrente().Tabel[61].Dagen, 30);
    // 3600 x 6 % x 30 / 360 = 18,00.
    EXPECT_NEAR(static_cast<double>(Heffingsrente().HefTotaal), 18.00, 1e-9);
}

TEST(Heffingsrente, FileKeepsItsLayoutAndOnlyTheUsersPeriods)
{
    QTemporaryDir map;
    const std::filesystem::path pad = map.path().toStdString();
    BouwHeffingsrenteTabel();
    // Period 60 is given an end so that the added period 61 follows it without overlap.
    Heffingsrente().Tabel[60].Einde = "31122015";
    Heffingsrente().Tabel[61] = {6.5L, "01012016", "31122016", 0, 0};
    ASSERT_TRUE(SchrijfHeffingsrenteBestand(pad));
    std::ifstream in(pad / "Hefr2022", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), kHefr2022Grootte);
    // A date is stored as a length byte 8 and eight digits. The literal is split because the hex
    // escape would otherwise take the digits that follow as its own.
    EXPECT_EQ(bytes.substr(650, 9), std::string("\x08" "01041987"));
    // Rates take 10 bytes and start dates 41 bytes a slot. With 65 slots the start dates begin at
    // 650 and the end dates at 650 + 65 x 41 = 3315.
    EXPECT_EQ(bytes.substr(3315, 9), std::string("\x08" "31121989"));
    EXPECT_EQ(bytes.substr(650 + 61 * 41, 9), std::string("\x08" "01012016"));

    // Read back on a fresh table: the same bytes.
    BouwHeffingsrenteTabel();
    ASSERT_TRUE(LeesHeffingsrenteBestand(pad));
    // Comparing the rewritten bytes covers the complete layout, not just the fields named in this
    // test.
    EXPECT_EQ(HeffingsrenteBestandInhoud(), bytes);

    // A file of an older run with another built-in rate does not change periods 0-59.
    std::string oud = bytes;
    // Changes a byte inside the rate of period 50 and, on the next line, the first digit of its
    // start date, skipping the length byte. The size stays right, so the content is accepted and
    // the built-in values have to win by rule.
    oud[50 * 10 + 3] ^= 0x40;
    oud[650 + 50 * 41 + 1] = '9';
    BouwHeffingsrenteTabel();
    ASSERT_TRUE(LeesHeffingsrenteInhoud(oud));
    EXPECT_EQ(Heffingsrente().Tabel[50].Rente, 2.5L);
    EXPECT_EQ(Heffingsrente().Tabel[50].Aanvang, "01102009");
    // Period 60 lies outside the built-in range 0-59, so its end date is taken from the file.
    EXPECT_EQ(Heffingsrente().Tabel[60].Einde, "31122015");
    // A damaged (short) file is ignored.
    BouwHeffingsrenteTabel();
    EXPECT_FALSE(LeesHeffingsrenteInhoud(bytes.substr(0, 100)));
    // Refusing the content must leave the fresh table untouched, so the spare period is still
    // empty.
    EXPECT_EQ(Heffingsrente().Tabel[61].Aanvang, "");
}

TEST(Belastingrente, DateOperations)
{
    EXPECT_EQ(DagenInMaand(2, 2020), 29);
    EXPECT_EQ(DagenInMaand(2, 2021), 28);
    // A month outside 1-12 falls back to 30 days instead of failing.
    EXPECT_EQ(DagenInMaand(13, 2021), 30);
    EXPECT_EQ(MaakDatumTekst(2021, 2, 29), "");
    EXPECT_EQ(LaatsteDagVanMaand("15022021"), "28022021");
    // The result is the day after the same day some months on. The last day of a month leads to
    // the first of a month: 31-12 plus six months gives 1 July, and 30-06 gives 1 January, not 31
    // December. Other days go up by one, so 01-10 plus one month is 02-11.
    EXPECT_EQ(DagNaMaanden("31122021", 6), "01072022");
    EXPECT_EQ(DagNaMaanden("30062021", 6), "01012022");
    EXPECT_EQ(DagNaMaanden("01102022", 1), "02112022");
    EXPECT_EQ(DagNaMaanden("30012021", 1), "28022021");  // cut to the month's length
    EXPECT_EQ(DagVoor("01032022"), "28022022");
    EXPECT_EQ(VroegsteDatum("12082022", "12112022"), "12082022");
    // One unreadable date makes the result empty; the good date is not returned in its place.
    EXPECT_EQ(VroegsteDatum("12082022", "x"), "");
}

// In the table, status 1 goes with interest, 2 with a conclusion that there is none, and 0 with an
// assessment within six months. As extra defaults to empty, a case without it also requires that
// no extra text is set.
struct RenteGeval {
    const char* wat;
    const char* soort;
    const char* type;
    const char* conform;
    int jaar;
    const char* indiening;
    const char* aanslag;
    std::int64_t bedrag;
    int status;
    const char* van;
    const char* tot;
    const char* conclusie;
    const char* extra = "";
};

TEST(Belastingrente, RulesByTable)
{
    const RenteGeval gevallen[] = {
        {"vpb voorlopig conform", "v", "2", "j", 2021, "01042022", "01102022", 10000, 1, "01072022", "12082022",
         "Belastingrente, te betalen (verzoek op/na 1e van 4e maand na tijdvak)", "(negentien weken na ontvangst aangifte)"},
        {"ib binnen termijn", "i", "3", "j", 2021, "15042022", "01092022", 10000, 2, "", "",
         "Geen belastingrente (aangifte IB binnen aangiftetermijn)"},
        {"binnen zes maanden", "v", "3", "j", 2021, "01022022", "30062022", 10000, 0, "", "",
         "Geen belastingrente (aanslag binnen zes maanden na belastingtijdvak)"},
        {"va niet conform", "v", "1", "n", 2021, "01022022", "01082022", 10000, 1, "01072022", "12092022",
         "Belastingrente, te betalen (aanslag niet conform verzoek)"},
        {"va voor vijfde maand", "v", "1", "j", 2021, "01042022", "01082022", 10000, 2, "", "",
         "Geen belastingrente (verzoek voor 1e van 5e maand na tijdvak)"},
        {"va na vijfde maand", "v", "1", "j", 2021, "01062022", "01082022", 10000, 1, "01072022", "07092022",
         "Belastingrente, te betalen (verzoek op/na 1e van 5e maand na tijdvak)"},
        {"teruggaaf niet conform verzoek", "v", "1", "n", 2021, "01062022", "01082022", -10000, 2, "", "",
         "Geen belastingrente (niet conform verzoek, geen teruggaaf)"},
        {"teruggaaf binnen 8 weken", "v", "1", "j", 2021, "01062022", "20072022", -10000, 2, "", "",
         "Geen belastingrente (aanslag binnen 8 weken na ontvangst verzoek)"},
        {"teruggaaf na 8 weken", "v", "1", "j", 2021, "01052022", "01092022", -10000, 1, "01072022", "13102022",
         "Belastingrente, te ontvangen (aanslag na 8 weken na ontvangst verzoek)"},
        {"aangifte niet conform", "v", "3", "n", 2021, "01052022", "01092022", 10000, 1, "01072022", "13102022",
         "Belastingrente, te betalen (niet conform aangifte)"},
        {"aangifte voor vierde maand", "v", "3", "j", 2021, "01032022", "01092022", 10000, 2, "", "",
         "Geen belastingrente (verzoek voor 1e van 4e maand na tijdvak)"},
        {"aanslag conform aangifte", "v", "3", "j", 2021, "01052022", "01122022", 10000, 1, "01072022", "11092022",
         "Belastingrente, te betalen (conform aangifte)", "(negentien weken na ontvangst aangifte)"},
        {"teruggaaf aangifte niet conform", "v", "3", "n", 2021, "01052022", "01122022", -5, 2, "", "",
         "Geen belastingrente (niet conform aangifte, dan geen teruggaaf)"},
        {"teruggaaf binnen 13 weken", "v", "3", "j", 2021, "01052022", "01072022", -5, 2, "", "",
         "Geen belastingrente (aanslag binnen 13 weken na ontvangst aangifte)"},
        {"teruggaaf na 13 weken", "v", "3", "j", 2021, "01052022", "01122022", -10000, 1, "31072022", "12012023",
         "Belastingrente, te ontvangen (aanslag na 13 weken na ontvangst aangifte)"},
        {"navordering na verzoek", "v", "4", "n", 2021, "01052022", "01122022", 10000, 1, "01072022", "24072022",
         "Belastingrente (na verzoek)"},
        {"zonder verzoek", "v", "5", "n", 2021, "", "01122022", 10000, 1, "01072022", "02012023",
         "Belastingrente (zonder verzoek)"},
        {"jaar 2025 wordt 2021", "v", "5", "n", 2025, "", "01122022", 10000, 1, "01072022", "02012023",
         "Belastingrente (zonder verzoek)"},
    };
    for (const RenteGeval& g : gevallen) {
        SCOPED_TRACE(g.wat);
        TBelastingrente& b = Belastingrente();
        // The calculation also writes to its own input, such as the tax year, so the record is
        // emptied per case.
        b = TBelastingrente{};
        TBelastingrenteGegevens& d = b.Gegevens;
        d.Belastingsoort = g.soort;
        d.TypeAanslag = g.type;
        d.AanslagConform = g.conform;
        d.Belastingjaar = g.jaar;
        d.DatumIndiening = g.indiening;
        d.DagtekeningAanslag = g.aanslag;
        d.AanslagBedrag = g.bedrag;
        BerekenBelastingrente();
        EXPECT_EQ(b.RenteStatus, g.status);
        // Interest starts on 01-07-2022, six months after 2021. The refund on a return filed
        // 01-05-2022 starts later, as 13 weeks on is 31-07-2022.
        EXPECT_EQ(b.Periode.VanDatum, g.van);
        // The end is the earliest date that applies. In the first case, 19 weeks after filing on
        // 01-04-2022 is 12-08-2022 and six weeks after the assessment of 01-10-2022 is 12-11-2022,
        // so August wins. Where the assessment does not follow the request, the six weeks count:
        // 01-08-2022 gives 12-09-2022.
        EXPECT_EQ(b.Periode.TotDatum, g.tot);
        EXPECT_EQ(b.Conclusie, g.conclusie);
        EXPECT_EQ(b.ExtraTekst, g.extra);
        // Checked in the input itself: the case with 2025 must find its year replaced by 2021.
        EXPECT_EQ(d.Belastingjaar, 2021);
    }
}

TEST(Belastingrente, AmountsRatesAndBrokenYear)
{
    TBelastingrente& b = Belastingrente();
    b = TBelastingrente{};
    auto& d = b.Gegevens;
    d = {};
    d.Belastingsoort = "v";
    d.TypeAanslag = "5";
    d.Belastingjaar = 2021;
    d.GebrokenBoekjaar = "j";
    d.EindDatum = "30062021";
    d.DagtekeningAanslag = "01022022";
    d.AanslagBedrag = 36000;
    BerekenBelastingrente();
    EXPECT_EQ(d.EindePeriode, "30062021");
    EXPECT_EQ(b.Periode.VanDatum, "01012022");  // interest starts six months after the broken year
    // A month after the assessment of 01-02-2022, counted with the extra day of DagNaMaanden.
    EXPECT_EQ(b.Periode.TotDatum, "02032022");
    // 01-01 to 02-03-2022 at 8 %: 62 days (February counted as 30 when it runs on): 36000 x 8 % x 62 / 360.
    EXPECT_EQ(b.Tabel.VPB[7].Dagen, 62);
    EXPECT_NEAR(static_cast<double>(b.RenteBedrag), 496.00, 1e-9);
    EXPECT_EQ(b.RenteAfgerond, 496);

    // An entered VPB rate from 01-03-2022 ends the 8 % period on 28-02-2022 and splits the interest.
    d.WettelijkeRente[2] = 6;
    BerekenBelastingrente();
    // The old period ends on the day before the new one starts, so no day is counted twice.
    EXPECT_EQ(b.Tabel.VPB[7].Einde, "28022022");
    EXPECT_EQ(b.Tabel.VPB[8].Aanvang, "01032022");
    EXPECT_EQ(b.Tabel.VPB[8].Rente, 6);
    // January and February give 30 + 30 days and March 2, together the same 62 as before the
    // split.
    EXPECT_EQ(b.Tabel.VPB[7].Dagen, 60);
    EXPECT_EQ(b.Tabel.VPB[8].Dagen, 2);
    EXPECT_EQ(b.Tabel.VPB[8].VanDeel, "01032022");
    EXPECT_EQ(b.Tabel.VPB[8].TotDeel, "02032022");

    // Payable interest is cut to euros, receivable taken up.
    d.WettelijkeRente = {};
    d.AanslagBedrag = 1000;
    BerekenBelastingrente();
    // 1000 x 8 % x 62 / 360 = 13,777..., cut to cents rather than rounded to 13,78.
    EXPECT_NEAR(static_cast<double>(b.RenteBedrag), 13.77, 1e-9);
    EXPECT_EQ(b.RenteAfgerond, 13);
    d.AanslagBedrag = -1000;
    d.TypeAanslag = "5";
    BerekenBelastingrente();
    // The same 13,77 becomes 14 when the amount is negative.
    EXPECT_EQ(b.RenteAfgerond, 14);
}

TEST(Belastingrente, FileOf185BytesKeepsItsReservedBytes)
{
    QTemporaryDir map;
    const std::filesystem::path pad = map.path().toStdString();
    TBelastingrenteGegevens g;
    g.Belastingsoort = "v";
    g.TypeAanslag = "2";
    g.AanslagConform = "j";
    g.GebrokenBoekjaar = "n";
    g.Belastingjaar = 2021;
    g.DagtekeningAanslag = "01102022";
    g.DatumIndiening = "01042022";
    g.WettelijkeRente = {4, 0, 6.5L, 0};
    // Negative and too large for 32 bits, so a narrower or unsigned field in the file would show.
    g.AanslagBedrag = -123456789012LL;
    // Marks two bytes that belong to no field, to show that they survive writing and reading. The
    // index in Ruw is the position in the file.
    g.Ruw[8] = 0x5A;
    g.Ruw[150] = 0xA5;
    const std::string bytes = BelastingrenteInhoud(g);
    ASSERT_EQ(bytes.size(), kBelastingrenteGrootte);
    EXPECT_EQ(bytes.substr(0, 2), "\x01v");
    EXPECT_EQ(static_cast<unsigned char>(bytes[8]), 0x5A);
    // The year is stored low byte first, so E5 comes before 07.
    EXPECT_EQ(static_cast<unsigned char>(bytes[10]), 0xE5);  // 2021 = 0x07E5
    EXPECT_EQ(bytes.substr(14, 9), "\x08" "01102022");
    TBelastingrenteGegevens terug;
    ASSERT_TRUE(LeesBelastingrenteInhoud(bytes, terug));
    EXPECT_EQ(BelastingrenteInhoud(terug), bytes);
    EXPECT_EQ(terug.AanslagBedrag, -123456789012LL);
    EXPECT_EQ(terug.WettelijkeRente[2], 6.5L);

    // Writing takes the shared record, so it is filled first and emptied afterwards; the values
    // checked below can then come only from the file.
    Belastingrente().Gegevens = terug;
    ASSERT_TRUE(SchrijfBelastingrenteBestand(pad));
    Belastingrente() = TBelastingrente{};
    InitBelastingrente(pad);
    EXPECT_EQ(Belastingrente().Gegevens.DatumIndiening, "01042022");
    EXPECT_EQ(static_cast<unsigned char>(Belastingrente().Gegevens.Ruw[150]), 0xA5);
    // A short file leaves the record as it was.
    EXPECT_FALSE(LeesBelastingrenteInhoud(bytes.substr(0, 100), terug));
    EXPECT_EQ(terug.DatumIndiening, "01042022");
}

} // namespace
} // namespace halvorin
