// The typed fact writers of a VPB party, the no-value markers, text cleaning, the profit readers and the
// text routines of the VPB parties.

#include "filing/vpb_party.h"
#include "vpb_test_profit.h"
#include "xbrl_test_parties.h"

#include <gtest/gtest.h>

namespace halvorin {
namespace {

using testing::El;

// Calls the fact writers and profit readers of TXBRL_VCust one at a time, through a party that
// fills nothing itself. WriterTest binds that party to a started builder; written facts become
// children of the party's Root, while messages and the names of empty values collect in the
// builder, and the tests compare these. The address, layout and cleaning routines are called on
// their own. ReturnTexts covers the routines that compose texts from the open return, which
// therefore has to be fresh for each test.
class Party : public TXBRL_VCust {
public:
    // The cube letter is checked during construction, so an unknown one throws before a party
    // exists.
    explicit Party(char cube = 'G') : TXBRL_VCust(cube) { TaxData().PartyName = "Decl"; }
    bool Fill() override { return true; }
};

// A declarant party bound to a VPB builder over a small profit component, for calling writers directly.
class WriterTest : public ::testing::Test {
protected:
    // The order matters: the component is made over the fresh return, info must point to it before
    // the builder is constructed from info, and the builder is started before it receives a party.
    void SetUp() override
    {
        testing::NieuweAangifte();
        winst = testing::MaakVpbWinst(grid, 0, testing::VpbRowNumbers());
        info.WinstData = winst.get();
        builder = std::make_unique<TVpbXBuilder>(info);
        params = testing::VpbParams();
        builder->Start(lines, params);
        auto p = std::make_unique<Party>();
        // The pointer is taken before the move, after which the builder owns the party; it is
        // valid only as long as the builder holds it.
        party = p.get();
        builder->AddHolder(std::move(p), "", -1);
    }

    // The values of the facts written so far at the party's top level, in order.
    std::vector<std::string> Values() const
    {
        // Only direct children of Root are read; a fact inside a tuple would not appear here.
        std::vector<std::string> v;
        for (const auto& node : party->TaxData().Root.Children) v.push_back(node->Value);
        return v;
    }

    // Declared before winst so that it is destroyed after it: the component needs its grid for its
    // whole life.
    testing::VpbGrid grid;
    std::unique_ptr<THlvWinstData> winst;
    TXbrlBerichtInfo info;
    std::unique_ptr<TVpbXBuilder> builder;
    TXParams params;
    std::vector<std::string> lines;
    Party* party = nullptr;
};

TEST_F(WriterTest, AmountsRoundHalfToEvenAndZeroIsNotWrittenUnlessForced)
{
    const int e = El("bd-i:GoodwillFiscal");
    struct Case { long double amount; bool force; const char* text; };
    // Zero is judged after rounding: -0.4 becomes 0 and is left out, while 0.4 with force is
    // written as 0. At a half the even neighbour wins, so 2.5 gives 2 and 3.5 gives 4.
    const Case cases[] = {{2.5L, false, "2"}, {3.5L, false, "4"}, {-0.4L, false, nullptr}, {-2.5L, false, "-2"},
                          {-1234.6L, false, "-1235"}, {0, true, "0"}, {0.4L, true, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.amount));
        party->TaxData().Root.Clear();
        // The writer returns true even when it leaves the amount out; the result does not tell
        // whether a fact was written.
        EXPECT_TRUE(party->WriteAmount(true, e, c.force, c.amount));
        if (c.text)
            EXPECT_EQ(Values(), std::vector<std::string>{c.text});
        else
            EXPECT_TRUE(Values().empty());
    }
    // Root still holds the single value of the last case, so a size of 1 proves that nothing was
    // added, even with force set.
    EXPECT_TRUE(party->WriteAmount(false, e, true, 5));
    EXPECT_TRUE(Values().size() == 1) << "a false condition writes nothing";
}

TEST_F(WriterTest, AmountBeginTakesTheStartOfThePeriodContext)
{
    // Element and amount are the same in both calls, so the context is the only difference. It is
    // compared by address, as the nodes point at the party's own contexts.
    party->WriteAmount(true, El("bd-i:AssetsTotalAmountFiscal"), false, 10);
    party->WriteAmountBegin(true, El("bd-i:AssetsTotalAmountFiscal"), false, 10);
    const auto& nodes = party->TaxData().Root.Children;
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0]->Context, &party->TaxData().Context(3));  // DJI
    EXPECT_EQ(nodes[1]->Context, &party->TaxData().Context(5));  // VJI
}

TEST_F(WriterTest, DecimalWritersCutTheirDecimals)
{
    const int e = El("bd-i:GoodwillFiscal");
    struct Case { int writer; long double value; const char* text; };
    // Rounding half up would turn 12.345 into 12.35 and 7.25 into 7.3; the expected texts are
    // 012.34 and 7.2. The padded writer fills the whole part to three digits and puts a minus sign
    // in front of them, so -5 becomes -005.00.
    const Case cases[] = {{0, 5, "005.00"},     {0, 12.5L, "012.50"}, {0, 12.345L, "012.34"}, {0, 100, "100.00"},
                          {0, 7.005L, "007.00"}, {0, 0, "000.00"},    {0, -5, "-005.00"},    {1, 12.5L, "12.50"},
                          {1, 0.5L, "0.50"},     {1, 0, "0.00"},       {2, 7.25L, "7.2"},     {2, 3, "3.0"},
                          {2, 0, "0.0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        party->TaxData().Root.Clear();
        const bool ok = c.writer == 0   ? party->WriteDecimal2Padded(true, e, true, c.value)
                        : c.writer == 1 ? party->WriteDecimal2(true, e, true, c.value)
                                        : party->WriteDecimal1(true, e, true, c.value);
        EXPECT_TRUE(ok);
        EXPECT_EQ(Values(), std::vector<std::string>{c.text});
    }
    party->TaxData().Root.Clear();
    // Without force a zero is left out here as well, just as with amounts.
    party->WriteDecimal2(true, e, false, 0);
    EXPECT_TRUE(Values().empty());
}

TEST_F(WriterTest, YesNoWriter)
{
    const int e = El("bd-i:SubsidiaryTaxEntityExists");
    EXPECT_TRUE(party->WriteJN("j", true, false, e));
    EXPECT_TRUE(party->WriteJN("n", true, false, e));
    // An empty answer is skipped without force and becomes false with it, so these four calls
    // leave three values.
    EXPECT_TRUE(party->WriteJN("", true, false, e));
    EXPECT_TRUE(party->WriteJN("", true, true, e));
    EXPECT_EQ(Values(), (std::vector<std::string>{"true", "false", "false"}));
    // Answers are case-sensitive: a capital J is refused with a message of severity 1 and writes
    // no fact.
    EXPECT_FALSE(party->WriteJN("J", true, false, e));
    EXPECT_EQ(Values().size(), 3u);
    ASSERT_EQ(builder->Messages().size(), 1u);
    EXPECT_EQ(builder->Messages()[0].Text, "TXbrlBase.WriteJN met waarde = [J]");
    EXPECT_EQ(builder->Messages()[0].Severity, 1);
}

TEST_F(WriterTest, NoValueMarkersWriteEmptyOrZeroAndNoteTheElement)
{
    // The marker takes the place of a value. A forced amount still writes 0; the unforced decimal,
    // the text, the yes/no answer and the date write nothing, even though the text is forced.
    party->WriteAmount(true, El("bd-i:GoodwillFiscal"), true, kXbrlGeenBedrag);
    party->WriteDecimal2(true, El("bd-i:MachinesAndInstallationsFiscal"), false, kXbrlGeenBedrag);
    party->WriteText(kXbrlGeenTekst, true, true, El("bd-i:BusinessName"));
    party->WriteJN(kXbrlGeenJaNee, true, false, El("bd-i:SubsidiaryTaxEntityExists"));
    party->WriteDate(kXbrlGeenDatum, true, El("bd-i:SubsidiaryTaxEntityExists"));
    EXPECT_EQ(Values(), std::vector<std::string>{"0"});
    // The names stand in order of the calls and are not made unique: the last element was written
    // twice and is listed twice.
    EXPECT_EQ(builder->EmptyValues(),
              (std::vector<std::string>{"bd-i:GoodwillFiscal", "bd-i:MachinesAndInstallationsFiscal", "bd-i:BusinessName",
                                        "bd-i:SubsidiaryTaxEntityExists", "bd-i:SubsidiaryTaxEntityExists"}));
}

TEST_F(WriterTest, TextsAreCleanedAndAnEmptyTextIsNotWritten)
{
    const int e = El("bd-i:BusinessName");
    // Double spaces are reduced before the markup characters are removed: the pair before <b>
    // becomes one space, but the spaces on either side of the ampersand stay behind as two.
    party->WriteText("a  <b> & c", true, false, e);
    // Force does not help a text that is empty after cleaning; this one and the blank one below
    // are both left out.
    party->WriteText("<<>>", true, true, e);
    party->WriteText("  ", true, true, e);
    EXPECT_EQ(Values(), std::vector<std::string>{"a b  c"});
}

TEST(CleanXbrlText, AccentedLettersKeepTheirPlainLetter)
{
    struct Case { const char* in; const char* out; };
    // A line break of two characters becomes one bar, while a tab vanishes without leaving a
    // space. A hex escape takes in every hex digit that follows it, so a new case with a letter
    // from a to f directly after the escape needs its literal split in two.
    const Case cases[] = {{"caf\xE9", "cafe"},
                          {"\xC9mile", "Emile"},
                          {"\xD6", "O"},
                          {"\xE7\xF1\xED\xEC\xEE\xEF", "cniiii"},
                          {"\x80 5 \xA3", "E 5 P"},
                          {"a\r\nb\tc", "a|bc"},
                          {"x\xB0y\xA7z", "xyz"},
                          {"  a  b  ", "a b"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(CleanXbrlText(c.in), c.out);
    }
}

TEST_F(WriterTest, ReportUnfilledNamesTheElement)
{
    // Set after Start, and still expected to work: the builder reads the flag from this object,
    // not from a copy taken earlier.
    params.ReportUnfilled = 1;
    party->WriteAmount(true, El("bd-i:GoodwillFiscal"), false, 0);
    ASSERT_EQ(builder->Messages().size(), 1u);
    EXPECT_EQ(builder->Messages()[0].Text, "bd-i:GoodwillFiscalis niet ingevuld.");
    EXPECT_EQ(builder->Messages()[0].Severity, 0);
}

TEST_F(WriterTest, PullChecksTheOpenTuple)
{
    const int tuple = El("bd-t:ProvisionsOtherSpecification");
    const int other = El("bd-t:WarrantyProvisionSpecification");
    // Index 0 stands for the party's own level: pushing and pulling it succeeds, yet no tuple is
    // open in between, so pulling a real tuple at that point fails.
    EXPECT_TRUE(party->Push(0));
    EXPECT_EQ(party->TaxData().ActiveNode, nullptr) << "the party's own level makes no node";
    EXPECT_FALSE(party->Pull(tuple));
    EXPECT_TRUE(party->Push(tuple));
    // A refused Pull leaves the open tuple as it is, which is why the right one can still be
    // closed on the next line. Each refusal adds one message and the successful calls add none.
    EXPECT_FALSE(party->Pull(other));
    EXPECT_TRUE(party->Pull(tuple));
    EXPECT_TRUE(party->Pull(0));
    ASSERT_EQ(builder->Messages().size(), 2u);
    EXPECT_EQ(builder->Messages()[0].Text, "Pull met lege ActiveTreeNode.");
    EXPECT_EQ(builder->Messages()[1].Text,
              "Pull van Name=bd-t:ProvisionsOtherSpecification door Name=bd-t:WarrantyProvisionSpecification");
}

TEST(VpbParty, UnknownCubeLetterRaises)
{
    try {
        Party p('A');
        // Reached only if the constructor does not throw.
        FAIL();
    } catch (const EHlvFouten& e) {
        EXPECT_STREQ(e.what(), "TXBRL_VCust.DefineTaxData: Cube is onbekend =[A].");
    }
    EXPECT_TRUE(Party('F').IsPreviousYearCube());
    EXPECT_FALSE(Party('G').IsPreviousYearCube());
}

TEST_F(WriterTest, ProfitReadersByKind)
{
    TLRowData& row = *winst->GiveRowData(-1, 9);
    TWinstItem& item = testing::ZetItem(*winst, -1, 9, 1000, 200, 700);
    // Last year's fiscal value is 700 + 50 = 750. The addition of 30 and the withdrawal of 20
    // below take part in none of the kinds tested.
    item.Muta_VJ = 50;
    item.Toevoeg = 30;
    item.Onttrek = 20;
    row.KostenIn = 5000;
    row.RestwaardeIn = 400;
    row.BodemwaardeIn = 90;
    party->ActivatePackage(-1);
    struct Case { int kind; long double fiscal; long double commercial; };
    // Kind 0 follows the display mode: 1000 + 200 = 1200 fiscal, 1000 commercial. Kind 11 does the
    // same for last year, 750 against 700. The other kinds here give one amount in both modes.
    const Case cases[] = {{0, 1200, 1000}, {1, 1000, 1000}, {2, 200, 200}, {7, 5000, 5000},
                          {8, 400, 400},   {9, 90, 90},     {11, 750, 700}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        winst->CommercieelWeergave = false;
        EXPECT_EQ(party->GetWinst(9, c.kind), c.fiscal);
        winst->CommercieelWeergave = true;
        EXPECT_EQ(party->GetWinst(9, c.kind), c.commercial);
    }
    // The loop ends in commercial mode; the totals below expect fiscal amounts.
    winst->CommercieelWeergave = false;
    party->PreviousYearMode = 1;
    EXPECT_EQ(party->GetWinst(9, 0), 750);
    // Total 1002 adds rows 8, 9 and 10, of which only row 9 has a value, so it equals that row.
    // Total 1063 adds 1002 to other, empty totals and gives the same 1200.
    EXPECT_EQ(party->WinstSaldo(1002, 0), 750);
    party->PreviousYearMode = 0;
    EXPECT_EQ(party->WinstSaldo(1002, 0), 1200);
    EXPECT_EQ(party->WinstSaldo(1002, 1), 1000);
    EXPECT_EQ(party->WinstSaldo(1063, 0), 1200);

    // Returns an empty text when nothing is thrown, so a missing exception shows up as a failed
    // comparison.
    auto message = [&](auto call) {
        try {
            call();
        } catch (const EHlvFouten& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(message([&] { party->GetWinst(9999, 0); }), "TXBRL_VCust.GetWinst: fout index 9999");
    EXPECT_EQ(message([&] { party->GetWinst(9, 12); }), "TXBRL_VCust.GetWinst: Foutieve soort");
    EXPECT_EQ(message([&] { party->WinstSaldo(4242, 0); }), "WinstSaldo. Fout Index:4242");
    EXPECT_EQ(message([&] { party->WinstSaldo(1002, 5); }), "WinstSaldo. Fout Soort: 5");
}

TEST(VpbTexts, SplitAddressDutchAndForeign)
{
    // The result goes into a shared record that SplitAdres reads, so it has to be read before the
    // next call. An empty country counts as Dutch; the number 12,5 yields 12 and also keeps its
    // full text.
    SplitAddress("  Dorpsstraat ", "12,5", "bis", "", "Utrecht", "3511 ab");
    TSplitAdres a = SplitAdres();
    EXPECT_EQ(a.Soort, 1);
    EXPECT_EQ(a.NlStraat, "Dorpsstraat");
    EXPECT_EQ(a.NlHuisnummer, 12);
    EXPECT_EQ(a.NlHuisnummerTekst, "12,5");
    EXPECT_EQ(a.NlToevoeging, "bis");
    EXPECT_EQ(a.NlPostcode, "3511AB");
    EXPECT_EQ(a.NlPlaats, "Utrecht");
    EXPECT_EQ(a.HeeftPostcode, 1);
    EXPECT_EQ(a.PostcodeGeldig, 1);
    EXPECT_TRUE(a.BuStraat.empty());

    // A foreign address joins number and addition to 12b, puts the country code in capitals and
    // takes the postcode as it is.
    SplitAddress("Rue de la Paix", "12", "b", "fra", "Paris", "75002");
    a = SplitAdres();
    EXPECT_EQ(a.Soort, 0);
    EXPECT_EQ(a.BuStraat, "Rue de la Paix");
    EXPECT_EQ(a.BuHuisnummer, "12b");
    EXPECT_EQ(a.BuPostcode, "75002");
    EXPECT_EQ(a.BuPlaats, "Paris");
    EXPECT_EQ(a.BuLandcode, "FRA");
    EXPECT_EQ(a.PostcodeGeldig, 0);
    EXPECT_TRUE(a.NlStraat.empty()) << "the record is cleared by each call";

    // A Dutch postcode cannot begin with 0, so it is blanked and marked invalid, but the address
    // remains Dutch.
    SplitAddress("Keizersgracht", "1", "", "NLD", "Amsterdam", "0123 AB");
    EXPECT_EQ(SplitAdres().Soort, 1);
    EXPECT_EQ(SplitAdres().NlPostcode, "");
    EXPECT_EQ(SplitAdres().PostcodeGeldig, 0);
}

TEST(VpbTexts, FitFormatAndPostcode)
{
    EXPECT_EQ(FitText("land", false, 5), "land ");
    EXPECT_EQ(FitText("land", true, 6), "  land");
    // Text that is too long loses its end, also when aligned to the right.
    EXPECT_EQ(FitText("inkomsten", true, 4), "inko");
    // Rounded half to even, with dots between the thousands, and padded on the left to 13
    // characters.
    EXPECT_EQ(FormatAmount13(1234567.5L), "    1.234.568");
    EXPECT_EQ(FormatAmount13(-2.5L), "           -2");
    EXPECT_EQ(NormalisePostcode("1234 ab"), "1234AB");
    EXPECT_EQ(NormalisePostcode("B-1000"), "");
    EXPECT_EQ(JText(true), "j");
    EXPECT_EQ(JText(false), "");
}

TEST(VpbBuilder, ElementsKeptInEuros)
{
    // The currency rule needs neither a profit component nor a started builder.
    TVpbXBuilder builder{TXbrlBerichtInfo{}};
    EXPECT_FALSE(builder.ElementInFunctionalCurrency(El("bd-i:TaxAmountBalance")));
    EXPECT_FALSE(builder.ElementInFunctionalCurrency(El("bd-i:DividendTaxTotal")));
    EXPECT_TRUE(builder.ElementInFunctionalCurrency(El("bd-i:GoodwillFiscal")));
    int kept = 0;
    for (const TXbrlRecord& row : VpbElementRows())
        if (!builder.ElementInFunctionalCurrency(row.Index)) {
            ++kept;
            EXPECT_EQ(row.DataKind, dkMonetary) << row.Name;
        }
    // Pins the size of the group: an element added to or taken from those kept in euros changes
    // this count, and the loop demands that each is monetary.
    EXPECT_EQ(kept, 38);
}

} // namespace
} // namespace halvorin

namespace halvorin {
namespace {

class ReturnTexts : public ::testing::Test {
protected:
    void SetUp() override { testing::NieuweAangifte(); }
};

TEST_F(ReturnTexts, MemoAndReaders)
{
    Aangifte().Memo(0, 174, 1) = "  Eerste regel  ";
    Aangifte().Memo(0, 174, 3) = std::string(80, 'x');
    EXPECT_EQ(MemoText(174), "Eerste regel " + std::string(70, 'x'));
    Aangifte().JaNee[5] = "Ja";
    EXPECT_TRUE(ReturnIsJa(5));
    Aangifte().JaNee[5] = "n";
    EXPECT_FALSE(ReturnIsJa(5));
    Aangifte().BiljetArray[3] = 2.5L;
    EXPECT_EQ(BiljetAmount(3), 2);
    // Amounts are rounded first, so 0.4 is no loss.
    Aangifte().VpArray[181] = 0.4L;
    EXPECT_FALSE(HasLossThisYear());
    Aangifte().VpArray[181] = 1;
    EXPECT_TRUE(HasLossThisYear());
}

TEST_F(ReturnTexts, TransitionText)
{
    EXPECT_EQ(OvergangText(), "") << "no transitional amount";
    // This amount opens the text: without it the result is empty.
    Aangifte().BiljetArray[216] = 500;
    Aangifte().Memo(0, 174, 1) = "Toelichting";
    EXPECT_EQ(OvergangText(), "Toelichting");
    Aangifte().JaNee[76] = "b";
    auto& row = Aangifte().Lijsten.BuitOvergang->NieuweRegel();
    row.LandCode = "BEL";
    row.Gestald = 12345;
    // The calculation comes after the memo, with bars as line ends. The heading and the row are
    // both 18 characters wide, which keeps the amounts aligned.
    EXPECT_EQ(OvergangText(), "Toelichting|Berekening|land  door schuiv.|BEL         12.345|");
}

TEST_F(ReturnTexts, CreditText)
{
    Aangifte().BiljetArray[217] = 100;
    Aangifte().Memo(0, 175, 1) = "Verrekend";
    EXPECT_EQ(VerrekeningText(), "Verrekend");
    // Here the answer replaces the memo rather than adding to it, so with no credit rows nothing
    // remains.
    Aangifte().JaNee[76] = "b";
    EXPECT_EQ(VerrekeningText(), "") << "both credit lists empty";
    auto& row = Aangifte().Lijsten.BuitenBelast->BuitExInnov.NieuweRegel();
    row.LandCode = "DEU";
    row.SomWinstBuitDitJaar = 10000;
    row.Belasting = 1500;
    row.OudeBelast = 100;
    row.Stalling2 = 50;
    EXPECT_EQ(VerrekeningText(), "Berekening (Gezamenlijke methode)");
    // This setting adds the table under the heading. The amount to credit is 1500 + 100 = 1600,
    // and the remainder of 50 comes from Stalling2.
    Aangifte().GwwArray[37] = 1;
    EXPECT_EQ(VerrekeningText(), "Berekening (Gezamenlijke methode)\r\n"
                                 "land             inkomsten   te verrek.     resteert\r\n"
                                 "DEU                 10.000        1.600           50");
    // The per-country method takes precedence: the table disappears although the setting for it is
    // still on.
    Aangifte().JaNee[73] = "j";
    EXPECT_EQ(VerrekeningText(), "Berekening: Landenmethode");
}

} // namespace
} // namespace halvorin
