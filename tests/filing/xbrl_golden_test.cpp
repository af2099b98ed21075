// A small instance of two parties compared byte for byte with a hand-checked golden file.

#include "xbrl_structure_check.h"
#include "xbrl_test_parties.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace halvorin {
namespace {

using testing::AddFact;
using testing::CloseTuple;
using testing::El;
using testing::OpenTuple;

// The text is what the vector given to Start holds once FinishInstance has succeeded. The two
// holders bring their facts in lambdas that TestHolder::Fill runs.
std::string TwoPartyInstance()
{
    TXBuilder builder;
    TXParams params = testing::VpbParams();
    // VpbParams already sets these same two dates. Stating them here keeps them in step with the
    // golden file if the helper's values change.
    params.StartDate2 = "2021-01-01";
    params.EndDate2 = "2021-12-31";
    std::vector<std::string> lines;
    builder.Start(lines, params);
    // The index is used twice: as the tuple to open and as the parent under which the member
    // elements are looked up. El throws on an unknown name, so no index 0 gets through.
    const int tuple = El("bd-t:ProvisionsOtherSpecification");
    builder.AddHolder(std::make_unique<testing::TestHolder>('G', "Decl",
                                                            [tuple](TTaxData& d) {
                                                                AddFact(d, El("bd-i:BusinessName"), "De Korf BV");
                                                                AddFact(d, El("bd-i:AssetsTotalAmountFiscal"), "1500");
                                                                // The same element a second time with the begin flag
                                                                // set, so 1200 stands beside 1500 as a separate
                                                                // fact.
                                                                AddFact(d, El("bd-i:AssetsTotalAmountFiscal"), "1200", true);
                                                                OpenTuple(d, tuple);
                                                                // Description is added before Amount, while the
                                                                // structure check accepts Amount first. The test
                                                                // therefore also needs the written instance to have
                                                                // the members in alphabetical order.
                                                                AddFact(d, El("bd-i:ProvisionsOtherDescription", tuple), "Milieu");
                                                                AddFact(d, El("bd-i:ProvisionsOtherAmount", tuple), "300");
                                                                CloseTuple(d);
                                                                return true;
                                                            }),
                      "", -1);
    builder.AddHolder(std::make_unique<testing::TestHolder>('K', "Dochter",
                                                            [](TTaxData& d) {
                                                                AddFact(d, El("bd-i:SubsidiaryTaxEntityExists"), "true");
                                                                AddFact(d, El("bd-i:AccommodationCostsFiscal"), "250");
                                                                return true;
                                                            }),
                      "987654321", 1);
    EXPECT_TRUE(builder.FinishInstance());
    return JoinInstanceLines(lines);
}

TEST(XbrlGolden, TwoPartiesMatchTheGoldenInstance)
{
    const std::string text = TwoPartyInstance();
    // Binary mode keeps the line endings as stored, which a byte for byte comparison needs.
    std::ifstream file(std::string(TEST_DATA_DIR) + "/two_parties.xbrl", std::ios::binary);
    ASSERT_TRUE(file.good());
    std::ostringstream golden;
    golden << file.rdbuf();
    EXPECT_EQ(text, golden.str());
    EXPECT_EQ(testing::CheckXbrlStructure(text), std::vector<std::string>());
}

} // namespace
} // namespace halvorin
