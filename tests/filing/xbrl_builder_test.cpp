// The instance writer end to end: parties with a few facts written into a VPB instance, read back as text
// and through the structural check.

#include "xbrl_structure_check.h"
#include "xbrl_test_parties.h"

#include <gtest/gtest.h>

namespace halvorin {
namespace {

using testing::AddFact;
using testing::CloseTuple;
using testing::El;
using testing::OpenTuple;
using testing::TestBuilder;
using testing::TestHolder;

// Puts a carriage return before each line feed, because the raw-string expectations hold bare line
// feeds while the writer ends its lines in CR LF. Text that already holds CR LF must not be passed
// in: it would come out as CR CR LF and match nothing.
std::string Crlf(std::string text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// Searches again from one position past each hit, so overlapping matches count as well: "aa"
// occurs twice in "aaa". An empty part would match at every position and give the length plus one.
int Occurrences(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Keeps the builder together with the parameters and the output lines it works on. A test changes
// params first, then calls Start, adds its parties and ends with Write. The builder fills lines
// during the finish although only Start received them, so the vector must stay in place until
// then.
struct Instance {
    TestBuilder builder;
    TXParams params = testing::VpbParams();
    std::vector<std::string> lines;

    // Hands the fill to a holder that the builder owns. What the fill returns is not visible here;
    // it shows up later as the result of FinishInstance. Serial -1 means a party without a number
    // in its context ids.
    void Party(char cube, const std::string& name, std::function<bool(TTaxData&)> fill, int serial = -1,
               const std::string& identifier = "")
    {
        builder.AddHolder(std::make_unique<TestHolder>(cube, name, std::move(fill)), identifier, serial);
    }
    // For tests that expect an instance; those that expect a refusal or a false result call
    // FinishInstance themselves. A failed expectation does not stop the test here, because the
    // fatal gtest assertions cannot be used in a function that returns a value.
    std::string Write()
    {
        EXPECT_TRUE(builder.FinishInstance());
        return JoinInstanceLines(lines);
    }
    void Start() { builder.Start(lines, params); }
};

TEST(XbrlInstance, VpbInstanceBeginsWithDeclarationRootAndSchemaReference)
{
    Instance x;
    x.Start();
    // The three facts take different routes: the asset total is an instant and goes to DJI, the
    // costs are a duration in DJ, and the day count is a duration counted in the unit pure instead
    // of euros.
    x.Party('G', "Decl", [](TTaxData& d) {
        AddFact(d, El("bd-i:AssetsTotalAmountFiscal"), "100");
        AddFact(d, El("bd-i:AccommodationCostsFiscal"), "-50");
        AddFact(d, El("bd-i:ShipExploitationDaysCount", El("bd-t:SeafaringProfitSpecification")), "365");
        return true;
    });
    const std::string text = x.Write();
    // Fatal on purpose, since the next expectations index the first three lines directly.
    ASSERT_GE(x.lines.size(), 3u);
    EXPECT_EQ(x.lines[0], "<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    EXPECT_EQ(x.lines[1],
              "<xbrli:xbrl xml:lang=\"nl\" xmlns:link=\"http://www.xbrl.org/2003/linkbase\" "
              "xmlns:nl-cd=\"http://www.nltaxonomie.nl/nt16/sbr/20210301/dictionary/nl-common-data\" "
              "xmlns:bd-i=\"http://www.nltaxonomie.nl/nt16/bd/20211208/dictionary/bd-data\" "
              "xmlns:bd-t=\"http://www.nltaxonomie.nl/nt16/bd/20211208/dictionary/bd-tuples\" "
              "xmlns:bd-dim-mem=\"http://www.nltaxonomie.nl/nt16/bd/20211208/dictionary/bd-domain-members\" "
              "xmlns:bd-dim-dom=\"http://www.nltaxonomie.nl/nt16/bd/20211208/validation/bd-domains\" "
              "xmlns:bd-dim-dim=\"http://www.nltaxonomie.nl/nt16/bd/20211208/validation/bd-axes\" "
              "xmlns:xbrldi=\"http://xbrl.org/2006/xbrldi\" xmlns:xbrli=\"http://www.xbrl.org/2003/instance\" "
              "xmlns:iso4217=\"http://www.xbrl.org/2003/iso4217\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">");
    EXPECT_EQ(x.lines[2],
              "<link:schemaRef xlink:type=\"simple\" xlink:href=\"http://www.nltaxonomie.nl/nt16/bd/20211208/"
              "entrypoints/bd-rpt-vpb-aangifte-2021.xsd\"/>");
    EXPECT_EQ(x.lines.back(), "</xbrli:xbrl>");
    EXPECT_EQ(x.builder.SchemaName(), "bd-rpt-vpb-aangifte-2021.xsd");
    // A finished instance releases the builder. The kind that writes no instance, tested further
    // down, leaves it busy.
    EXPECT_FALSE(x.builder.Busy());
    EXPECT_NE(text.find("<bd-i:AssetsTotalAmountFiscal contextRef=\"DeclDJI\" unitRef=\"EUR\" decimals=\"INF\">"
                        "100</bd-i:AssetsTotalAmountFiscal>"),
              std::string::npos);
    EXPECT_NE(text.find("<bd-i:ShipExploitationDaysCount contextRef=\"DeclDJ\" unitRef=\"pure\" "
                        "decimals=\"INF\">365</bd-i:ShipExploitationDaysCount>"),
              std::string::npos);
    // The costs and the day count share DJ and the asset total needs DJI, so three facts give two
    // contexts. Likewise the two amounts share one unit.
    EXPECT_EQ(Occurrences(text, "<xbrli:context "), 2);  // DJ and DJI; VJ and VJI unused
    EXPECT_EQ(Occurrences(text, "<xbrli:unit "), 2);     // EUR and pure
    EXPECT_EQ(testing::CheckXbrlStructure(text), std::vector<std::string>());
}

// Works on one TXContext without a builder and changes it step by step, so every expectation
// builds on the assignments before it. Inserting or moving a step changes what the later texts
// must be.
TEST(XbrlInstance, ContextTextsMatchGoldenTexts)
{
    TBedr_Custom party;
    party.CubeLetter = 'G';
    // With -1 the id is just name plus suffix, and the scenario gets no serial-number member.
    party.Serial = -1;
    TXContext c;
    // The context reads the serial number through this pointer when it writes, so changing the
    // party later changes the text without touching the context.
    c.Owner = &party;
    c.PartyName = "Decl";
    c.Suffix = "DJ";
    c.PartyKind = pkDeclarant;
    c.Identifier = "123456789";
    c.StartDate = "2021-01-01";
    c.EndDate = "2021-12-31";
    // A context counts the facts that refer to it and writes nothing at zero, so the count has to
    // be set by hand here.
    c.Count = 1;
    EXPECT_EQ(c.WriteXML(false), Crlf(R"(<xbrli:context id="DeclDJ">
  <xbrli:entity>
    <xbrli:identifier scheme="www.belastingdienst.nl/identificatie">123456789</xbrli:identifier>
  </xbrli:entity>
  <xbrli:period>
    <xbrli:startDate>2021-01-01</xbrli:startDate>
    <xbrli:endDate>2021-12-31</xbrli:endDate>
  </xbrli:period>
  <xbrli:scenario>
    <xbrldi:explicitMember dimension="bd-dim-dim:PartyDimension">bd-dim-mem:Declarant</xbrldi:explicitMember>
  </xbrli:scenario>
</xbrli:context>)"));

    c.Suffix = "DJI";
    // An instant has one date instead of a start and an end. Without Begin that is the end date,
    // 2021-12-31, and the scenario gains a time dimension with the member End.
    c.Instant = 1;
    const std::string endInstant = c.WriteXML(false);
    EXPECT_NE(endInstant.find("    <xbrli:instant>2021-12-31</xbrli:instant>\r\n"), std::string::npos);
    EXPECT_NE(endInstant.find("<xbrldi:explicitMember dimension=\"bd-dim-dim:TimeDimension\">bd-dim-mem:End<"),
              std::string::npos);

    party.CubeLetter = 'E';
    party.Serial = 3;
    c.PartyName = "Mij";
    c.Suffix = "VJI";
    // Instant is still set from the previous step. Begin now selects the start date, 2021-01-01,
    // and turns the time member into Begin.
    c.Begin = 1;
    c.PartyKind = pkCompany;
    // These three were at their defaults before and gave no scenario lines. Code 2 writes Abroad
    // for residence and World for earnings, and 1 writes Foreign for the taxpayer.
    c.Residence = 2;
    c.Earnings = 2;
    c.Taxpayer = 1;
    // Fixes the order of the dimensions too: party, residence, earnings, taxpayer, time and last
    // the typed serial number. That number is a plain 3 in the member but 03 in the id.
    EXPECT_EQ(c.WriteXML(false), Crlf(R"(<xbrli:context id="Mij03VJI">
  <xbrli:entity>
    <xbrli:identifier scheme="www.belastingdienst.nl/identificatie">123456789</xbrli:identifier>
  </xbrli:entity>
  <xbrli:period>
    <xbrli:instant>2021-01-01</xbrli:instant>
  </xbrli:period>
  <xbrli:scenario>
    <xbrldi:explicitMember dimension="bd-dim-dim:PartyDimension">bd-dim-mem:Company</xbrldi:explicitMember>
    <xbrldi:explicitMember dimension="bd-dim-dim:ResidenceDimension">bd-dim-mem:Abroad</xbrldi:explicitMember>
    <xbrldi:explicitMember dimension="bd-dim-dim:EarningsSetupDimension">bd-dim-mem:World</xbrldi:explicitMember>
    <xbrldi:explicitMember dimension="bd-dim-dim:TaxpayerDimension">bd-dim-mem:Foreign</xbrldi:explicitMember>
    <xbrldi:explicitMember dimension="bd-dim-dim:TimeDimension">bd-dim-mem:Begin</xbrldi:explicitMember>
    <xbrldi:typedMember dimension="bd-dim-dim:CompanySerialNumberDimension">
    <bd-dim-dom:CompanySerialNumberDomain>3</bd-dim-dom:CompanySerialNumberDomain>
    </xbrldi:typedMember>
  </xbrli:scenario>
</xbrli:context>)"));

    party.CubeLetter = 'O';
    c.Instant = 0;
    // For letter O written with the argument true, the identifier gets the turnover tax scheme and
    // the scenario is left out, although party kind, residence and the other dimensions are still
    // filled.
    EXPECT_NE(c.WriteXML(true).find("scheme=\"www.belastingdienst.nl/omzetbelastingnummer\""), std::string::npos);
    EXPECT_EQ(c.WriteXML(true).find("xbrli:scenario"), std::string::npos);
    // No residence member belongs to code 3. Writing then throws instead of dropping the dimension
    // silently.
    c.Residence = 3;
    EXPECT_THROW(c.WriteXML(false), EHlvFouten);
    // The residence is still the refused 3, yet the result is an empty text and no exception: the
    // zero count is looked at first, so an unused context may hold values that cannot be written.
    c.Count = 0;
    EXPECT_EQ(c.WriteXML(false), "");
}

// Both parties have the same letter, serial and identifier, so their DJ contexts differ only in
// name. The first one is written, and the fact of the second party refers to it by the first
// party's id, DeclDJ.
TEST(XbrlInstance, PartiesWithEqualContextsShareOneContextElement)
{
    Instance x;
    x.Start();
    auto fill = [](TTaxData& d) {
        AddFact(d, El("bd-i:AccommodationCostsFiscal"), "7");
        return true;
    };
    x.Party('G', "Decl", fill);
    x.Party('G', "Twee", fill);
    const std::string text = x.Write();
    EXPECT_EQ(Occurrences(text, "<xbrli:context "), 1);
    EXPECT_EQ(Occurrences(text, "contextRef=\"DeclDJ\""), 2);
    EXPECT_EQ(text.find("TweeDJ"), std::string::npos);
    EXPECT_EQ(testing::CheckXbrlStructure(text), std::vector<std::string>());
}

// A text fact carries neither unitRef nor decimals. Since units and contexts are written only when
// a fact uses them, one text leaves a single context and no unit element at all.
TEST(XbrlInstance, TextFactsOnlyWriteNoUnitAndOnlyTheirContext)
{
    Instance x;
    x.Start();
    x.Party('G', "Decl", [](TTaxData& d) {
        AddFact(d, El("bd-i:BusinessName"), "Bakkerij De Korf");
        return true;
    });
    const std::string text = x.Write();
    EXPECT_EQ(text.find("xbrli:unit"), std::string::npos);
    EXPECT_EQ(Occurrences(text, "<xbrli:context "), 1);
    EXPECT_NE(text.find("<bd-i:BusinessName contextRef=\"DeclDJ\">Bakkerij De Korf</bd-i:BusinessName>"),
              std::string::npos);
}

// The first tuple has only empty values and must vanish, wrapper included. The second is filled in
// reverse alphabetical order to show that members are sorted, while the facts and tuples at the
// top level stay in the order in which they were added.
TEST(XbrlInstance, EmptyTupleDisappearsAndMembersComeOutAlphabetically)
{
    Instance x;
    x.Start();
    // Members are looked up with this tuple as their parent, so the same number serves both to
    // open the tuple and to find its elements.
    const int tuple = El("bd-t:ProvisionsOtherSpecification");
    x.Party('G', "Decl", [tuple](TTaxData& d) {
        AddFact(d, El("bd-i:BusinessName"), "B");
        OpenTuple(d, tuple);
        AddFact(d, El("bd-i:ProvisionsOtherWithdrawal", tuple), "");
        AddFact(d, El("bd-i:ProvisionsOtherDescription", tuple), "");
        CloseTuple(d);
        OpenTuple(d, tuple);
        AddFact(d, El("bd-i:ProvisionsOtherWithdrawal", tuple), "4");
        AddFact(d, El("bd-i:ProvisionsOtherDescription", tuple), "Milieu");
        AddFact(d, El("bd-i:ProvisionsOtherAmount", tuple), "3");
        AddFact(d, El("bd-i:ProvisionsOtherAllocation", tuple), "2");
        CloseTuple(d);
        // Comes after CloseTuple and therefore lands at the top level again, behind the tuple,
        // even though its name sorts before the others.
        AddFact(d, El("bd-i:AccommodationCostsFiscal"), "1");
        return true;
    });
    const std::string text = x.Write();
    EXPECT_EQ(Occurrences(text, "<bd-t:ProvisionsOtherSpecification>"), 1);
    // Allocation is an instant and refers to DJI, while its neighbours use DJ: the context is
    // chosen per member, and the tuple element itself has no contextRef.
    const std::string expected = Crlf(R"(<bd-i:BusinessName contextRef="DeclDJ">B</bd-i:BusinessName>
<bd-t:ProvisionsOtherSpecification>
  <bd-i:ProvisionsOtherAllocation contextRef="DeclDJI" unitRef="EUR" decimals="INF">2</bd-i:ProvisionsOtherAllocation>
  <bd-i:ProvisionsOtherAmount contextRef="DeclDJ" unitRef="EUR" decimals="INF">3</bd-i:ProvisionsOtherAmount>
  <bd-i:ProvisionsOtherDescription contextRef="DeclDJ">Milieu</bd-i:ProvisionsOtherDescription>
  <bd-i:ProvisionsOtherWithdrawal contextRef="DeclDJ" unitRef="EUR" decimals="INF">4</bd-i:ProvisionsOtherWithdrawal>
</bd-t:ProvisionsOtherSpecification>
<bd-i:AccommodationCostsFiscal contextRef="DeclDJ" unitRef="EUR" decimals="INF">1</bd-i:AccommodationCostsFiscal>)");
    EXPECT_NE(text.find(expected), std::string::npos) << text;
    EXPECT_EQ(testing::CheckXbrlStructure(text), std::vector<std::string>());
}

TEST(XbrlInstance, FunctionalCurrencyLeavesEuroElementsInEuros)
{
    Instance x;
    // Has to precede Start, which takes the parameters.
    x.params.FunctionalCurrency = "USD";
    x.Start();
    const int kept = El("bd-i:AccommodationCostsFiscal");
    // Lists elements whose amounts stay in euros under a functional currency. Here 10 keeps EUR
    // and 20 becomes USD, so both units must be declared.
    x.builder.KeptInEuros = {kept};
    x.Party('G', "Decl", [kept](TTaxData& d) {
        AddFact(d, kept, "10");
        AddFact(d, El("bd-i:AssetsTotalAmountFiscal"), "20");
        return true;
    });
    const std::string text = x.Write();
    EXPECT_NE(text.find("<bd-i:AccommodationCostsFiscal contextRef=\"DeclDJ\" unitRef=\"EUR\""), std::string::npos);
    EXPECT_NE(text.find("<bd-i:AssetsTotalAmountFiscal contextRef=\"DeclDJI\" unitRef=\"USD\""), std::string::npos);
    EXPECT_NE(text.find(Crlf("<xbrli:unit id=\"EUR\">\n<xbrli:measure>iso4217:EUR</xbrli:measure>\n</xbrli:unit>")),
              std::string::npos);
    EXPECT_NE(text.find(Crlf("<xbrli:unit id=\"USD\">\n<xbrli:measure>iso4217:USD</xbrli:measure>\n</xbrli:unit>")),
              std::string::npos);
    EXPECT_EQ(testing::CheckXbrlStructure(text), std::vector<std::string>());
}

// The override is read as each fact is added, which is why one fill can switch it between two
// facts. Blanks are trimmed and letters raised: " gbp " becomes GBP, and "eur" gives the ordinary
// EUR unit.
TEST(XbrlInstance, UnitOverrideMakesItsCurrencyUnit)
{
    Instance x;
    x.Start();
    x.Party('G', "Decl", [&x](TTaxData& d) {
        x.builder.UnitOverride = " gbp ";
        AddFact(d, El("bd-i:AccommodationCostsFiscal"), "10");
        x.builder.UnitOverride = "eur";
        AddFact(d, El("bd-i:AssetsTotalAmountFiscal"), "20");
        // The override lives on the builder and not on the party, so the fill clears it before it
        // hands back control.
        x.builder.UnitOverride.clear();
        return true;
    });
    const std::string text = x.Write();
    EXPECT_NE(text.find("unitRef=\"GBP\""), std::string::npos);
    EXPECT_NE(text.find("<xbrli:measure>iso4217:GBP</xbrli:measure>"), std::string::npos);
    EXPECT_NE(text.find("<bd-i:AssetsTotalAmountFiscal contextRef=\"DeclDJI\" unitRef=\"EUR\""), std::string::npos);
    EXPECT_EQ(testing::CheckXbrlStructure(text), std::vector<std::string>());
}

// Subsidiaries need their identifier passed in, because GiveFinum refuses letter K. Serial 7 is
// padded to 07 in the id. The party without a name gets one from the builder, giving P112DJ, since
// an id cannot be made from an empty name.
TEST(XbrlInstance, ExplicitIdentifierAndPartyNamesOfSubsidiaries)
{
    Instance x;
    x.Start();
    auto fill = [](TTaxData& d) {
        AddFact(d, El("bd-i:AccommodationCostsFiscal"), "1");
        return true;
    };
    x.Party('K', "Dochter", fill, 7, "987654321");
    x.Party('K', "", fill, 12, "111222333");
    const std::string text = x.Write();
    EXPECT_NE(text.find("<xbrli:context id=\"Dochter07DJ\">"), std::string::npos);
    EXPECT_NE(text.find("<xbrli:context id=\"P112DJ\">"), std::string::npos);
    EXPECT_NE(text.find(">987654321</xbrli:identifier>"), std::string::npos);
    EXPECT_NE(text.find("bd-dim-mem:SubsidiaryCompany"), std::string::npos);
}

// Compares the messages literally, differences in their wording included. A refused Start must
// also leave the caller's lines untouched.
TEST(XbrlInstance, StartRefusesUnknownKindsAndWrongYears)
{
    struct Case {
        int kind;
        const char* message;
    };
    const Case cases[] = {
        {3, "TXBuilderCust.Start. Report Loon is nog niet gedefinieerd"},
        {12, "TXBuilderCust.Start(): Aangiftesoort onbekend"},
        {21, "TXBuilderCust.Start(): Aangiftesoort onbekend"},
    };
    for (const Case& c : cases) {
        Instance x;
        x.params.ReportKind = static_cast<std::uint8_t>(c.kind);
        try {
            x.Start();
            // Not fatal, so the remaining kinds are still tried after one is wrongly accepted.
            ADD_FAILURE() << "kind " << c.kind << " accepted";
        } catch (const EHlvFouten& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_TRUE(x.lines.empty());
    }
    Instance y;
    // The report kind is still the valid one, so the two-digit year alone causes the refusal.
    y.params.DitJaar = "21";
    EXPECT_THROW(y.Start(), EHlvFouten);
}

// Start accepts both kinds and they part at the finish. Kind 16 returns false, leaves just the XML
// declaration and keeps the builder busy; kind 7 throws, even with no party added.
TEST(XbrlInstance, KindSixteenWritesNoInstanceAndKindSevenIsRefused)
{
    Instance x;
    x.params.ReportKind = 16;
    x.Start();
    x.Party('G', "Decl", [](TTaxData&) { return true; });
    EXPECT_FALSE(x.builder.FinishInstance());
    EXPECT_EQ(x.lines, std::vector<std::string>{"<?xml version=\"1.0\" encoding=\"utf-8\"?>"});
    EXPECT_TRUE(x.builder.Busy());

    Instance y;
    y.params.ReportKind = 7;
    y.Start();
    EXPECT_THROW(y.builder.FinishInstance(), EHlvFouten);
}

// One fill returning false stops the whole instance, the fact it had already added included.
// Unlike kind 16, not even the declaration is left behind.
TEST(XbrlInstance, FailedFillWritesNothing)
{
    Instance x;
    x.Start();
    x.Party('G', "Decl", [](TTaxData& d) {
        AddFact(d, El("bd-i:BusinessName"), "B");
        return false;
    });
    EXPECT_FALSE(x.builder.FinishInstance());
    EXPECT_TRUE(x.lines.empty());
}

} // namespace
} // namespace halvorin
