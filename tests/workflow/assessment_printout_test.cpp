// The assessment printout as the line renderer collects it for the screen: sections, layouts, page breaks
// and the amounts (both engines).

#include "assessment_fixture.h"

#include "reports/line_report.h"
#include "workflow/assessment_printout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace halvorin::testing {
namespace {

// Prints assessments from a test database through the line engine and compares the collected
// screen lines with literal text. Afdruk puts a device that swallows all output in place of the
// current one, runs the print job with collecting on and cuts the engine's lines into pages, which
// the small helpers then search. The tests share one engine, so Afdruk sets its switches before
// each run and puts the previous device back afterwards. The rows must be in the database, and the
// record read back with GetAanslag, before Afdruk is called.
class StilApparaat : public RegelApparaat {
public:
    bool Open() override { return true; }
    void Sluit() override {}
    void NieuwePagina() override {}
    void StuurRegel(const std::string&) override {}
};

// One page of the collected output: lines without control bytes, blanks kept, trailing blanks and empty
// lines dropped.
using Pagina = std::vector<std::string>;

std::vector<Pagina> Afdruk(const THlvAanslagRec& aanslag)
{
    StilApparaat apparaat;
    // The device set here is a local object, so the previous one has to be back in place before
    // this function returns.
    RegelApparaat* vorig = ZetRegelApparaat(&apparaat);
    auto& e = RegelEngine();
    e.OutputSoort = 0;
    e.Verzamelen = true;
    // The engine outlives a single printout. Lines left from an earlier one would shift the pages,
    // and the tests read page 0 as the first page of their own printout.
    e.NieuweVerzameling = true;
    TAanslagAfdruk afdruk;
    afdruk.Initialiseer(aanslag);
    PrintJob([&] { afdruk.DrukAanslagOverzicht(); });
    e.Verzamelen = false;
    ZetRegelApparaat(vorig);
    std::vector<Pagina> paginas;
    const std::size_t perPagina = static_cast<std::size_t>(e.RegelsPerPagina);
    for (std::size_t i = 1; i < e.SchermRegels.size(); ++i) {
        // Collected lines count from 1. With 60 lines a page, entries 1 and 61 would each open a
        // page. The cut goes by position, before empty lines are dropped, so a page keeps its
        // number however few lines remain on it.
        if ((i - 1) % perPagina == 0)
            paginas.emplace_back();
        std::string tekst;
        // The cast matters where char is signed: a byte above 127 would be negative there, and
        // accented letters would be dropped along with the control bytes.
        for (char c : e.SchermRegels[i])
            if (static_cast<unsigned char>(c) >= 32)
                tekst += c;
        while (!tekst.empty() && tekst.back() == ' ')
            tekst.pop_back();
        // Because empty lines vanish, an index into a page counts the lines with text, not the
        // rows on paper.
        if (!tekst.empty())
            paginas.back().push_back(tekst);
    }
    return paginas;
}

std::string Samen(const Pagina& p)
{
    std::string s;
    for (const std::string& r : p)
        s += r + "\n";
    return s;
}

class AanslagAfdrukTest : public AanslagTest {};
HALVORIN_BEIDE_ENGINES(AanslagAfdrukTest);

// Compares whole lines, left margin included, so "    Aanslag" finds the section heading and not a
// longer line that starts with the same word.
bool Heeft(const Pagina& p, const std::string& regel)
{
    return std::find(p.begin(), p.end(), regel) != p.end();
}

// rfind with position 0 can match only at the start of the line. The hits keep their order on the
// page, which the test of the tax kinds relies on.
std::vector<std::string> BeginnendMet(const Pagina& p, const std::string& begin)
{
    std::vector<std::string> uit;
    for (const std::string& r : p)
        if (r.rfind(begin, 0) == 0)
            uit.push_back(r);
    return uit;
}

// Tax 100 and paid 100 cancel out in the total, and -1 is below zero. Both must count as filled,
// so each amount has to be compared with 0 by itself; testing the sum or looking for positive
// values would fail here.
TEST(AanslagAfdruk, AnAssessmentIsEmptyOnlyWhenAllTenAmountsAreZero)
{
    THlvAanslagRec a;
    EXPECT_TRUE(IsLegeAanslag(a));
    a.Belasting = 100;
    a.Betaald = 100;
    EXPECT_FALSE(IsLegeAanslag(a)) << "amounts that add up to 0 are still printed";
    THlvAanslagRec b;
    b.HeffingsRente = -1;
    EXPECT_FALSE(IsLegeAanslag(b));
}

TEST_P(AanslagAfdrukTest, AVpBAssessmentBesideItsComputedOneInTheNarrowLayout)
{
    KantoorDatabase();
    const std::int32_t klant = Bedrijf("Aap BV");
    Aanslag(klant, 200, "CALC", CodeerDatum(2022, 2, 1), VpBVoorbeeld());
    // Neither this row of kind 210 nor the one without amounts below may appear: the expected page
    // has a single computed row, the one of kind 200.
    Aanslag(klant, 210, "CALC", CodeerDatum(2022, 2, 1), VpBVoorbeeld());
    Aanslag(klant, 200, "CALC", CodeerDatum(2022, 2, 1), {});
    const std::int32_t def = Aanslag(klant, 200, "DEF", CodeerDatum(2022, 3, 1), VpBVoorbeeld());
    THlvAanslagRec r;
    ASSERT_TRUE(GetAanslag(def, r));
    const std::vector<Pagina> paginas = Afdruk(r);
    ASSERT_GE(paginas.size(), 1u);
    const Pagina& p = paginas[0];
    ASSERT_EQ(p.size(), 12u) << Samen(p);
    // The title is centred on the page width: 119 less 18 characters leaves 101, half of that is
    // 50, and the margin of 4 makes 54 blanks.
    EXPECT_EQ(p[0], std::string(54, ' ') + "Aanslagen VpB 2021");
    EXPECT_EQ(p[1], "    Aap BV");
    EXPECT_EQ(p[2].rfind("    123456789" + std::string(60, ' '), 0), 0u);
    EXPECT_NE(p[2].find("Datum: "), std::string::npos);
    EXPECT_EQ(p[2].size(), 4u + 119u) << "the date ends at the page width";
    EXPECT_EQ(p[3], "    " + std::string(119, '-'));
    // Adjacent literals without a comma form one line, so this holds eight lines, which with the
    // four of the page head make the 12 asserted above. The total follows the column heads: 10.000
    // - 2.000 + 50 + 25 = 8.075.
    const Pagina golden = {
        "                                                             Bedrag       Betaald    Heff.rente        Overig"
        "    Te betalen",
        "                                                                (a)           (b)           (c)           (d)"
        "       a-b+c+d",
        "    Berekend",
        "    Berekende VpB                       2021      Bedrag     50.000",
        "    1234.56.789.V.16.0.1          01-02-2022   Belasting     10.000         2.000            50            25"
        "         8.075",
        "    Aanslag",
        "    Definitieve aanslag VpB             2021      Bedrag     50.000",
        "    1234.56.789.V.16.0.1          01-03-2022   Belasting     10.000         2.000            50            25"
        "         8.075",
    };
    EXPECT_EQ(Pagina(p.begin() + 4, p.end()), golden) << Samen(p);
}

TEST_P(AanslagAfdrukTest, AComputedVpBAssessmentPrintsOnlyItselfUnderBerekend)
{
    KantoorDatabase();
    const std::int32_t klant = Bedrijf("Aap BV");
    const std::int32_t calc = Aanslag(klant, 200, "CALC", CodeerDatum(2022, 2, 1), VpBVoorbeeld());
    Aanslag(klant, 200, "CALC", CodeerDatum(2022, 1, 1), VpBVoorbeeld());
    Aanslag(klant, 200, "DEF", CodeerDatum(2022, 3, 1), VpBVoorbeeld());
    THlvAanslagRec r;
    ASSERT_TRUE(GetAanslag(calc, r));
    // Afdruk returns a temporary, so the page is copied; a reference to its first element would
    // dangle after this statement.
    const Pagina p = Afdruk(r)[0];
    EXPECT_TRUE(Heeft(p, "    Berekend"));
    EXPECT_FALSE(Heeft(p, "    Aanslag"));
    // The second computed row has the same kind and year but an earlier date, and must stay out
    // when the printed assessment is itself a computed one.
    EXPECT_EQ(BeginnendMet(p, "    Berekende VpB").size(), 1u) << Samen(p);
    EXPECT_EQ(p[3].size(), 4u + 119u);
}

TEST_P(AanslagAfdrukTest, AnIBAssessmentListsTheComputedIncomeTaxKindsFirstInTheWideLayout)
{
    KantoorDatabase();
    const std::int32_t klant = Persoon("Jansen");
    TBedragen b;
    b.Bedrag = 40000;
    b.Belasting = 1000;
    b.Bedrag2 = 3000;
    b.Belasting2 = 200;
    b.HK = 50;
    b.Betaald = 100;
    b.Rente = 10;
    b.Overig = 5;
    // Inserted out of order on purpose of the check below: the printed sequence has to come from
    // the printout, not from the order of the rows.
    for (std::int32_t soort : {190, 110, 170, 125, 150, 140, 180})
        Aanslag(klant, soort, "CALC", CodeerDatum(2022, 2, 1), b);
    Aanslag(klant, 200, "CALC", CodeerDatum(2022, 2, 1), b);         // another tax
    Aanslag(klant, 110, "CALC", CodeerDatum(2021, 2, 1), b, 2020);   // another year
    Aanslag(klant, 110, "CALC", CodeerDatum(2022, 1, 1), {});        // empty
    const std::int32_t ib = Aanslag(klant, 110, "DEF", CodeerDatum(2022, 3, 1), b, 2021, 0, "111222333H16010");
    THlvAanslagRec r;
    ASSERT_TRUE(GetAanslag(ib, r));
    const Pagina p = Afdruk(r)[0];
    EXPECT_EQ(p[0], std::string(78, ' ') + "Aanslagen IB 2021");
    EXPECT_EQ(p[3].size(), 4u + 166u) << "wide layout";
    EXPECT_EQ(p[1], "    J. Jansen");
    std::vector<std::string> soorten;
    // The prefix is 14 characters long, and the name of the kind runs up to the first pair of
    // blanks. The single blank inside "VA IB" therefore stays part of the name.
    for (const std::string& regel : BeginnendMet(p, "    Berekende "))
        soorten.push_back(regel.substr(14, regel.find("  ", 14) - 14));
    EXPECT_EQ(soorten, (std::vector<std::string>{"IB", "VA IB", "Waz", "Zfw", "CA", "Zvw", "VA Zvw"}));
    const std::vector<std::string> eigen = BeginnendMet(p, "    Definitieve aanslag IB");
    ASSERT_EQ(eigen.size(), 1u);
    EXPECT_EQ(eigen[0], "    Definitieve aanslag IB              2021      Bedrag     40.000      3.000                43.000");
    // The Waz row shows its taxable amount under "Tot.bedrag" only, and no boxes 2 and 3.
    const std::vector<std::string> waz = BeginnendMet(p, "    Berekende Waz");
    ASSERT_EQ(waz.size(), 1u);
    EXPECT_EQ(waz[0], "    Berekende Waz                       2021      Bedrag                                      40.000");
    // The row is looked up by its full text so that its neighbours can be checked: the section
    // heading just above it and the amounts just below. The total there is 1.000 + 200 - 50 - 100
    // + 10 + 5 = 1.065.
    const auto na = std::find(p.begin(), p.end(), eigen[0]);
    ASSERT_NE(na, p.end());
    EXPECT_EQ(*(na + 1),
              "    1112.22.333.H.16.01.0         01-03-2022   Belasting      1.000        200                 1.200"
              "            50           100            10             5         1.065");
    EXPECT_EQ(*(na - 1), "    Aanslag");
}

TEST_P(AanslagAfdrukTest, AfterFifteenRowsANewPageRepeatsTheColumnHeadsAndTheSectionHeading)
{
    KantoorDatabase();
    const std::int32_t klant = Bedrijf("Aap BV");
    // Sixteen computed rows are one more than the first page takes, so the last of them moves to
    // page two, with the definitive assessment after it.
    for (int dag = 1; dag <= 16; ++dag)
        Aanslag(klant, 200, "CALC", CodeerDatum(2022, 1, dag), VpBVoorbeeld());
    const std::int32_t def = Aanslag(klant, 200, "DEF", CodeerDatum(2022, 3, 1), VpBVoorbeeld());
    THlvAanslagRec r;
    ASSERT_TRUE(GetAanslag(def, r));
    const std::vector<Pagina> paginas = Afdruk(r);
    ASSERT_GE(paginas.size(), 2u);
    EXPECT_EQ(BeginnendMet(paginas[0], "    Berekende VpB").size(), 15u);
    const Pagina& tweede = paginas[1];
    ASSERT_GE(tweede.size(), 10u) << Samen(tweede);
    EXPECT_EQ(tweede[0], paginas[0][0]) << "the page head";
    EXPECT_EQ(tweede[4], paginas[0][4]) << "the column heads";
    // Index 6 follows from four lines of page head and two of column heads. The heading must be
    // repeated although its section began on the previous page.
    EXPECT_EQ(tweede[6], "    Berekend") << Samen(tweede);
    EXPECT_EQ(BeginnendMet(tweede, "    Berekende VpB").size(), 1u);
    EXPECT_TRUE(Heeft(tweede, "    Aanslag"));
}

} // namespace
} // namespace halvorin::testing
