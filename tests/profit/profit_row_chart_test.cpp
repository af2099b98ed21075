/*
 * Checks that the static tables of rows and grids agree with each other, and that registering them
 * in a component gives the rows their labels, kinds, codes and orderings.
 */
#include "profit/profit_row_chart.h"
#include "profit/winst_data.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace halvorin {
namespace {

TEST(ProfitRowChart, EveryRowStandsOnExactlyOneGridAndCodesAreUnique)
{
    std::map<int, int> opGrid;
    for (const TWinstGridDefinitie& g : kWinstGrids) {
        for (std::size_t i = 0; i < g.AantalRijen; ++i)
            ++opGrid[g.Rijen[i]];
    }
    std::set<std::string> codes;
    for (const TWinstRijDefinitie& r : kWinstRijen) {
        SCOPED_TRACE(r.Nummer);
        EXPECT_EQ(opGrid[r.Nummer], 1);
        // Several rows share the code xxx, so it stays out of the uniqueness check.
        if (std::string(r.Code) != "xxx") {
            EXPECT_TRUE(codes.insert(r.Code).second) << r.Code;
        }
    }
    // A grid that listed a number absent from the row table would make this count larger.
    EXPECT_EQ(opGrid.size(), std::size(kWinstRijen));
    EXPECT_EQ(std::string(WinstRijDefinitie(1)->Code), "3a");
    EXPECT_EQ(WinstRijDefinitie(7), nullptr);
    for (int n : {37, 90, 91, 92, 93, 96, 97, 98, 99})
        EXPECT_EQ(std::string(WinstRijDefinitie(n)->Code), "xxx") << n;
}

TEST(ProfitRowChart, RegisteredChartGivesEveryRowItsLabelsKindAndOrdering)
{
    THlvWinstData data;
    const auto grids = RegistreerWinstSchema(data);
    data.Loaded();
    EXPECT_EQ(grids.size(), std::size(kWinstGrids));
    TLRowData* rij1 = data.GetRowDataByNr(1);
    ASSERT_NE(rij1, nullptr);
    // The item number in front of the Dutch label is repeated in front of the English one.
    EXPECT_EQ(rij1->Omschrijving, "1b1. Kosten van oprichting en van uitgifte van aandelen");
    EXPECT_EQ(rij1->EngOmschrijving, "1b1. Cost of incorporation and issuance of shares");
    EXPECT_EQ(rij1->Ordering, "10302");
    EXPECT_EQ(rij1->Code, "3a");
    EXPECT_EQ(data.GetRowDataByNr(96)->RekeningType, TRekeningType::rtReserves);
    // The label keeps its accented letter as the single byte EB, not as a two-byte UTF-8 sequence.
    EXPECT_EQ(data.GetRowDataByNr(440)->Omschrijving, "1b5. Productierechten (voor agrari\xEBrs)");
    for (const TWinstRijDefinitie& r : kWinstRijen)
        EXPECT_NE(data.GetRowDataByNr(r.Nummer), nullptr) << r.Nummer;
}

} // namespace
} // namespace halvorin
