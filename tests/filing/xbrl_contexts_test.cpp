// Contexts across parties and report kinds: sharing by content, named contexts, and the text per kind.

#include "xbrl_structure_check.h"
#include "xbrl_test_parties.h"

#include <gtest/gtest.h>

namespace halvorin {
namespace {

using testing::AddFact;
using testing::El;
using testing::TestBuilder;
using testing::TestHolder;

// Recomputes the links the slow way, comparing each context with all earlier ones, and expects the
// builder to have found the same object. The fills add no facts, so linking cannot depend on
// contexts being in use.
TEST(XbrlContexts, EachContextLinksToTheLatestEarlierOneOfEqualContent)
{
    TestBuilder builder;
    TXParams params = testing::VpbParams();
    // Letter C takes the partner's number, so its contexts carry another identifier than those of
    // the declarant.
    params.PartnerFinum = "555555555";
    params.StartDate2 = "2020-01-01";
    std::vector<std::string> lines;
    builder.Start(lines, params);
    // Holds repeats on purpose: the first two parties are both G without a serial, and two are E
    // with serial 3. The G with serial 2, at index 5, is the one changed by hand below.
    const char cubes[] = {'G', 'G', 'I', 'C', 'R', 'G', 'E', 'E', 'U', 'w'};
    const int serials[] = {-1, -1, 0, -1, -1, 2, 3, 3, -1, -1};
    for (int i = 0; i < 10; ++i)
        builder.AddHolder(std::make_unique<TestHolder>(cubes[i], "P", [](TTaxData&) { return true; }), "",
                          serials[i]);
    // Marks the dates as set by hand, so that the finish keeps the end date of the next line
    // instead of filling in its own. Both must be set before FinishInstance.
    builder.HolderTaxData(5).Context(3).DatesFixed = 1;
    builder.HolderTaxData(5).Context(3).EndDate = "2021-04-01";
    ASSERT_TRUE(builder.FinishInstance());
    const auto& all = builder.AllContexts();
    int linked = 0;
    for (std::size_t l = 0; l < all.size(); ++l) {
        const TXContext* expected = nullptr;
        for (std::size_t e = 0; e < l; ++e)
            if (all[l]->SameAs(*all[e]))
                expected = all[e];
        EXPECT_EQ(all[l]->SameAsLink, expected) << l;
        linked += expected != nullptr;
    }
    // Guards against an empty success. If SameAs never matched, expected and actual links would
    // all be null and the loop would pass.
    EXPECT_GT(linked, 40);
    EXPECT_EQ(builder.HolderTaxData(5).Context(3).EndDate, "2021-04-01");
}

// The value given to a tuple is the name of a context for its members. The description would
// normally refer to DeclDJ, but under the tuple opened with "Extra" it refers to that context.
TEST(XbrlContexts, TupleOpenedWithAValueNamesItsMembersContext)
{
    TestBuilder builder;
    TXParams params = testing::VpbParams();
    std::vector<std::string> lines;
    builder.Start(lines, params);
    // Filled completely by hand, as no party stands behind it. Without owner and suffix its id is
    // the bare name, and Count must not be zero or its element would not be written.
    auto named = std::make_unique<TXContext>();
    named->PartyName = "Extra";
    named->PartyKind = pkDeclarant;
    named->Identifier = "123456789";
    named->StartDate = "2021-01-01";
    named->EndDate = "2021-12-31";
    named->Count = 1;
    // Ownership passes to the builder, so the local pointer is empty from here on.
    builder.NamedContexts().Add(std::move(named));
    const int tuple = El("bd-t:ProvisionsOtherSpecification");
    builder.AddHolder(std::make_unique<TestHolder>('G', "Decl",
                                                   [tuple](TTaxData& d) {
                                                       // Making the new node active puts the following
                                                       // facts inside the tuple. It is done by hand because
                                                       // the tuple has to carry a value.
                                                       d.ActiveNode = d.AddNode(tuple, "Extra", false, false);
                                                       AddFact(d, El("bd-i:ProvisionsOtherDescription", tuple), "x");
                                                       return true;
                                                   }),
                      "", -1);
    ASSERT_TRUE(builder.FinishInstance());
    const std::string text = JoinInstanceLines(lines);
    EXPECT_NE(text.find("<bd-i:ProvisionsOtherDescription contextRef=\"Extra\">x<"), std::string::npos);

    // A second builder without named contexts: the name "Nergens" cannot be found, and the finish
    // throws instead of falling back on the party's own context.
    TestBuilder other;
    std::vector<std::string> otherLines;
    other.Start(otherLines, params);
    other.AddHolder(std::make_unique<TestHolder>('G', "Decl",
                                                 [tuple](TTaxData& d) {
                                                     d.ActiveNode = d.AddNode(tuple, "Nergens", false, false);
                                                     AddFact(d, El("bd-i:ProvisionsOtherDescription", tuple), "x");
                                                     return true;
                                                 }),
                    "", -1);
    EXPECT_THROW(other.FinishInstance(), EHlvFouten);
}

// Runs the same single text fact through each report kind. The schema name is known right after
// Start, also for kinds 9 and 13, for which the finish then returns false.
TEST(XbrlContexts, SchemaNamesAndContextTextsByReportKind)
{
    struct Case {
        int kind;
        const char* schema;
        bool written;
        bool scenario;
    };
    const Case cases[] = {
        {1, "bd-rpt-vpb-aangifte-2021.xsd", true, true},
        {2, "bd-rpt-ihz-aangifte-2021.xsd", true, true},
        {4, "bd-rpt-ob-aangifte-2022.xsd", true, false},
        {5, "bd-rpt-ob-suppletie-2022.xsd", true, false},
        {6, "bd-rpt-icp-opgaaf-2022.xsd", true, false},
        {8, "bd-rpt-vpb-verzoekwijzigingva-2022.xsd", true, false},
        {9, "rpt-bd-ih-sba-2021.xsd", false, true},
        {13, "rpt-kvk-fiscaal-publicatiestukken-2021.xsd", false, true},
        {15, "rpt-bd-ihz-vpb-uitstel-2021.xsd", true, false},
        {17, "bd-rpt-tsl-2021.xsd", true, false},
        {18, "bd-rpt-uzgb.xsd", true, false},
        {19, "bd-rpt-schenk-aangifte-2021.xsd", true, false},
        {20, "bd-rpt-erf-aangifte-2021.xsd", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TestBuilder builder;
        TXParams params = testing::VpbParams();
        params.ReportKind = static_cast<std::uint8_t>(c.kind);
        std::vector<std::string> lines;
        builder.Start(lines, params);
        EXPECT_EQ(builder.SchemaName(), c.schema);
        builder.AddHolder(std::make_unique<TestHolder>('G', "Decl",
                                                       [](TTaxData& d) {
                                                           AddFact(d, El("bd-i:BusinessName"), "B");
                                                           return true;
                                                       }),
                          "", -1);
        EXPECT_EQ(builder.FinishInstance(), c.written);
        // Without an instance there is no text to look at, so the scenario column of these kinds
        // is not tested.
        if (!c.written)
            continue;
        const std::string text = JoinInstanceLines(lines);
        EXPECT_EQ(text.find("xbrli:scenario") != std::string::npos, c.scenario);
        // The line break in the pattern ties it to the start of a line. Kind 8 writes the
        // identifier without indentation and the others with four blanks, so exactly one of the
        // two patterns must be found.
        EXPECT_EQ(text.find("\r\n    <xbrli:identifier") != std::string::npos, c.kind != 8);
        EXPECT_EQ(text.find("\r\n<xbrli:identifier") != std::string::npos, c.kind == 8);
        EXPECT_EQ(testing::CheckXbrlStructure(text), std::vector<std::string>());
    }
}

} // namespace
} // namespace halvorin
