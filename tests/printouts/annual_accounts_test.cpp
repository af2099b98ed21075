// The annual accounts, fiscal and commercial: goldens of the fixtures with their PDF pages, and the cases of
// the part layout that the goldens do not show on their own.

#include "printouts/annual_accounts.h"
#include "printouts/fixtures.h"
#include "printouts/golden_pdf.h"

#include "common/golden_files.h"
#include "common/rtf_lint.h"
#include "profit/saldo_tree.h"
#include "profit/willek_list.h"
#include "profit/winst_data.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace halvorin {
namespace {

using testing::TAfdrukFixture;
namespace fs = std::filesystem;

// Prints the annual accounts from fixture data and judges the resulting RTF lines, either against
// a golden file or by searching for fragments of text. A TAfdrukFixture has to be alive before a
// printout runs, because the report receives only a line buffer and finds its figures without
// being handed the fixture. Tests that change rows recalculate the totals before printing, then
// join the lines into one string so that text and positions can be compared. Language and
// commercial mode are set on the report before Execute, which fills the buffer.
std::vector<std::string> Jaarstuk(bool commercieel, bool engels)
{
    std::vector<std::string> regels;
    TkxEngWinst r(&regels, false);
    r.SetEnglish(engels);
    r.CommercialOnly = commercieel;
    EXPECT_TRUE(r.Execute(false, "Jaarstuk"));
    return regels;
}

// Restarts one character after each hit, so overlapping matches count separately: "aa" occurs
// twice in "aaa".
std::size_t Aantal(const std::string& tekst, const std::string& deel)
{
    std::size_t n = 0;
    for (std::size_t p = tekst.find(deel); p != std::string::npos; p = tekst.find(deel, p + 1))
        ++n;
    return n;
}

// Every line gets its own newline, so a fragment without a newline cannot match by accident across
// the end of one line and the start of the next.
std::string Samen(const std::vector<std::string>& regels)
{
    std::string s;
    for (const std::string& r : regels)
        s += r + "\n";
    return s;
}

// The checks are EXPECTs, so the PDF is still written when lint or the golden comparison fails.
// SchrijfGoldenPdf gets only the golden's name, not the lines just printed.
void VergelijkGolden(const std::vector<std::string>& regels, const std::string& naam)
{
    EXPECT_TRUE(testing::RtfLintSchoon(regels));
    EXPECT_TRUE(testing::GelijkAanGolden(regels, fs::path(TEST_DATA_DIR) / "golden" / naam));
    testing::SchrijfGoldenPdf(naam);
}

TEST(AnnualAccounts, GoldensOfTheFixtures)
{
    const struct {
        const char* fixture;
        bool engels;
        bool commercieel;
    } gevallen[] = {{"voorbeeld-bv", false, false}, {"voorbeeld-bv", true, false},
                    {"voorbeeld-bv", false, true},  {"voorbeeld-bv", true, true},
                    {"fiscale-eenheid", false, false}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.fixture) + (g.engels ? " en" : " nl") + (g.commercieel ? " comm" : ""));
        // A new fixture for each case, so that no case prints with the data of the one before.
        TAfdrukFixture f(g.fixture);
        VergelijkGolden(Jaarstuk(g.commercieel, g.engels),
                        testing::GoldenNaam(g.commercieel ? "jaarstuk-commercieel" : "jaarstuk", g.fixture, g.engels));
    }
}

TEST(AnnualAccounts, FirstSubsidiaryActive)
{
    TAfdrukFixture f("fiscale-eenheid");
    // Index 1 is activated next, so at least two members have to be present.
    ASSERT_GE(f.Winst().SlaveCount(), 2);
    ASSERT_TRUE(f.Winst().ActivateSlave(1));
    // Activating a member changes the active package; its totals are calculated before the
    // printout reads them.
    f.Winst().CalcActivePackSaldos();
    const std::vector<std::string> regels = Jaarstuk(false, false);
    VergelijkGolden(regels, "jaarstuk-fiscale-eenheid-dochter1-nl.rtf");
    const std::string tekst = Samen(regels);
    EXPECT_NE(tekst.find("Dochtermaatschappij 1:"), std::string::npos);
    EXPECT_NE(tekst.find("voor dochters in de fiscale eenheid"), std::string::npos);
    f.Winst().ActivateMaster();
}

TEST(AnnualAccounts, SplitAtColumnAndRowCode)
{
    // 30 + 1 + 29 makes exactly 60 characters, the shortest text here that splits at column 60.
    // The break falls on the space, which ends up in neither half. One character less (59) leaves
    // the second half empty, and 70 characters without a space stay whole, past the column.
    const std::string zestig = std::string(30, 'a') + " " + std::string(29, 'b');
    ASSERT_EQ(zestig.size(), 60u);
    EXPECT_EQ(TkxPrtWinst::SplitAtColumn(zestig, 60), std::make_pair(std::string(30, 'a'), std::string(29, 'b')));
    const std::string negenenvijftig = std::string(29, 'a') + " " + std::string(29, 'b');
    EXPECT_EQ(TkxPrtWinst::SplitAtColumn(negenenvijftig, 60).second, "");
    EXPECT_EQ(TkxPrtWinst::SplitAtColumn(std::string(70, 'x'), 60).first, std::string(70, 'x'));

    std::vector<std::string> regels;
    TkxPrtWinst r(&regels, false);
    // The row code and the space after it give way to a single tab, so the text stays aligned;
    // text without a code comes back unchanged. TextAfterCode drops the code without putting a tab
    // in its place, and PadRowKey fills " 7" with spaces up to five characters.
    EXPECT_EQ(r.StripRowCode("1b1. Cost of incorporation and issuance of shares"),
              r.Tab1 + "Cost of incorporation and issuance of shares");
    EXPECT_EQ(r.StripRowCode("zonder"), "zonder");
    EXPECT_EQ(TkxPrtWinst::TextAfterCode("41. Garantievoorziening"), "Garantievoorziening");
    EXPECT_EQ(PadRowKey(" 7"), "    7");
}

TEST(AnnualAccounts, ZeroPartsAndMissingTotal)
{
    TAfdrukFixture f("voorbeeld-bv");
    THlvWinstData& w = f.Winst();
    // Every row zero: no part, no grand totals, but the document still ends properly.
    for (int i = 0; i < w.GetActivePackage()->Count(); ++i)
        w.GetActivePackage()->GetRowData(i)->ClearItems();
    // Clearing the items does not suffice for this case: the printout also reads totals, which
    // have to be brought to zero with the rows.
    w.CalcActivePackSaldos();
    std::string tekst = Samen(Jaarstuk(false, false));
    EXPECT_EQ(tekst.find("Totaal activa"), std::string::npos);
    EXPECT_EQ(tekst.find("Totaal passiva"), std::string::npos);
    EXPECT_EQ(tekst.find("VASTE ACTIVA"), std::string::npos);

    // Commercial mode: no remarks block and nothing after the profit and loss account.
    TAfdrukFixture g("voorbeeld-bv");
    // The rows cleared above belong to the first fixture. The second one supplies filled rows
    // again, which the last check of this test relies on when it looks for a total of the fixed
    // assets.
    tekst = Samen(Jaarstuk(true, false));
    EXPECT_EQ(tekst.find("Bijzonderheden met betrekking tot verzending"), std::string::npos);
    EXPECT_EQ(tekst.find("Specificaties op voorzieningen"), std::string::npos);
    tekst = Samen(Jaarstuk(false, false));
    EXPECT_NE(tekst.find("Bijzonderheden met betrekking tot verzending"), std::string::npos);
    // The e with diaeresis is the single byte EB, since the printed lines use a one-byte character
    // set and not UTF-8.
    EXPECT_NE(tekst.find("Totaal materi\xEBle vaste activa"), std::string::npos);
}

TEST(AnnualAccounts, EnglishForeignTaxpayer)
{
    TAfdrukFixture f("voorbeeld-bv");
    // This answer alone switches the heading from resident to foreign taxpayers, in both
    // languages.
    testing::ZetTekst("jn_cbiljetkeus", "j");
    const std::string en = Samen(Jaarstuk(false, true));
    EXPECT_NE(en.find("Foreign tax payers"), std::string::npos);
    EXPECT_EQ(en.find("Resident tax payers"), std::string::npos);
    const std::string nl = Samen(Jaarstuk(false, false));
    EXPECT_NE(nl.find("Buitenlandse belastingplichtigen"), std::string::npos);
}

// Returns the new item so that a caller can set further fields, such as Toevoeg or Exclude. The
// row must exist, as it is used without a check, and the totals are left alone: callers
// recalculate once all their changes are made.
TWinstItem* NieuwItem(TLRowData* rij, const std::string& omsch, long double commerc)
{
    TWinstItem* item = rij->AddItem();
    item->Omsch = omsch;
    item->Commerc = commerc;
    return item;
}

TEST(AnnualAccounts, RowsHeadingsAndSpecificationCases)
{
    TAfdrukFixture f("voorbeeld-bv");
    THlvWinstData& w = f.Winst();
    // The commercial value stays 0; the addition of 4000 by itself has to bring up the taxed
    // reserve line.
    NieuwItem(w.GetRowDataByNr(97), "Compartimentering", 0)->Toevoeg = 4000;
    NieuwItem(w.GetRowDataByNr(1), "Oprichting", 2500);
    // Depreciation detail on row 445 alone in its block, and on row 33 (one head line).
    w.GetRowDataByNr(445)->KostenIn = 500000;
    w.GetRowDataByNr(33)->KostenIn = 1200;
    // Clears the neighbours 442 to 444 and 446 so that 445 remains the only row with costs in its
    // block. Row numbers without data are skipped.
    for (int n = 442; n <= 446; ++n)
        if (n != 445 && w.GetRowDataByNr(n))
            w.GetRowDataByNr(n)->KostenIn = 0;
    // A described arbitrary-depreciation row with zero amounts.
    TWillekList& willek = w.GetWilAfsch();
    // Only the description is filled in. Its braces are RTF group characters and must come out
    // escaped, or they would open and close a group in the document.
    TWillekAfsc* leeg = willek.NieuweRij();
    leeg->Omsch = "Milieu-investering A{B}";
    w.CalcActivePackSaldos();

    const std::string nl = Samen(Jaarstuk(false, false));
    EXPECT_NE(nl.find("Belaste compartimenteringsreserve"), std::string::npos);
    EXPECT_NE(nl.find("Milieu-investering A\\{B\\}"), std::string::npos);
    EXPECT_NE(nl.find("Kosten van oprichting en van uitgifte van aandelen"), std::string::npos);
    EXPECT_EQ(nl.find("1b1."), std::string::npos);
    // Block 2 holds row 445 only; the securities block has the single head "kostprijs".
    const std::size_t blok = nl.find("kosten aanschaf/");
    // An ASSERT, because the position is the starting point of the next search.
    ASSERT_NE(blok, std::string::npos);
    EXPECT_NE(nl.find("Bedrijfsgebouwen waarop wordt afgeschreven", blok), std::string::npos);
    const std::size_t effecten = nl.find("\\tab\\tab\\tab kostprijs\\par");
    EXPECT_NE(effecten, std::string::npos);
    // The first heading is the full one; "VLOTTENDE ACTIVA" shows only where a current-assets part starts a page.
    EXPECT_EQ(Aantal(nl, "VASTE ACTIVA"), 1u);
    const std::size_t vlottend = nl.find("VLOTTENDE ACTIVA");
    ASSERT_NE(vlottend, std::string::npos);
    EXPECT_EQ(Aantal(nl, "VLOTTENDE ACTIVA"), 1u);
    // The last page break before the current-assets heading lies after the fixed-assets heading,
    // so the two headings are on different pages.
    EXPECT_GT(nl.rfind("\\page", vlottend), nl.find("VASTE ACTIVA"));
    // Parts after the first on the same page and side print their caption only.
    EXPECT_EQ(Aantal(nl, "Per einde"), 3u);

    const std::string en = Samen(Jaarstuk(false, true));
    EXPECT_NE(en.find("\\tab Cost of incorporation and issuance of shares"), std::string::npos);
    EXPECT_NE(en.find("Specifications of provisions"), std::string::npos);

    // A blank arbitrary-depreciation list prints nothing, not even its head.
    willek.Clear();
    EXPECT_EQ(Samen(Jaarstuk(false, false)).find("Boekwaarde"), std::string::npos);
}

TEST(AnnualAccounts, MemberPackages)
{
    TAfdrukFixture f("fiscale-eenheid");
    THlvWinstData& w = f.Winst();
    NieuwItem(w.GetRowDataByNr(97), "Compartimentering", 0)->Toevoeg = 4000;
    // Totals of all packages are calculated here, as the test prints the group first and a member
    // afterwards.
    w.CalcAllSaldos();
    EXPECT_NE(Samen(Jaarstuk(false, false)).find("Belaste compartimenteringsreserve"), std::string::npos);
    ASSERT_TRUE(w.ActivateSlave(0));
    // The mother gets an addition on row 97 too, yet her own printout must not show the taxed
    // reserve line that the group printout does show.
    NieuwItem(w.GetRowDataByNr(97), "Compartimentering moeder", 0)->Toevoeg = 3000;
    // An excluded item with four zero values prints its description alone.
    TWinstItem* nul = NieuwItem(w.GetRowDataByNr(9), "Nul uitgesloten", 0);
    nul->Exclude = "j";
    NieuwItem(w.GetRowDataByNr(9), "Meegeteld", 800);
    w.CalcActivePackSaldos();
    const std::string moeder = Samen(Jaarstuk(false, false));
    EXPECT_EQ(moeder.find("Belaste compartimenteringsreserve"), std::string::npos);
    // The name holds braces and a backslash, and each of them must be escaped with a backslash in
    // the RTF.
    EXPECT_NE(moeder.find("Moedermaatschappij:  Holding A\\{B\\}\\\\C B.V. (123456782)"), std::string::npos);
    // The paragraph end follows the description directly, which shows that no amount columns were
    // printed.
    EXPECT_NE(moeder.find("Nul uitgesloten\\par"), std::string::npos);
    // Items not marked "j" never print in the exclusion section.
    const std::size_t niet = moeder.find("Niet in de consolidatie opgenomen");
    ASSERT_NE(niet, std::string::npos);
    // Searches from the section heading onwards only, since the item may well appear earlier in
    // the document.
    EXPECT_EQ(moeder.find("Meegeteld", niet), std::string::npos);
    EXPECT_NE(moeder.find("voor de moeder in de fiscale eenheid"), std::string::npos);
    w.ActivateMaster();
}

} // namespace
} // namespace halvorin
