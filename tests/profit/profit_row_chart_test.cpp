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
        if (std::string(r.Code) != "xxx")
            EXPECT_TRUE(codes.insert(r.Code).second) << r.Code;
    }
    EXPECT_EQ(opGrid.size(), std::size(kWinstRijen));
    EXPECT_EQ(std::string(WinstRijDefinitie(1)->Code), "3a");
    EXPECT_EQ(WinstRijDefinitie(7), nullptr);
    for (int n : {37, 90, 91, 92, 93, 96, 97, 98, 99})
        EXPECT_EQ(std::string(WinstRijDefinitie(n)->Code), "xxx") << n;
}

TEST(ProfitRowChart, RegisteredChartSumsItsTotals)
{
    THlvWinstData data;
    const auto grids = RegistreerWinstSchema(data);
    data.Loaded();
    EXPECT_TRUE(data.SaldoDefecten.empty());
    EXPECT_EQ(data.GetSaldoList().size(), 52u);
    TLRowData* rij1 = data.GetRowDataByNr(1);
    ASSERT_NE(rij1, nullptr);
    EXPECT_EQ(rij1->Omschrijving, "1b1. Kosten van oprichting en van uitgifte van aandelen");
    EXPECT_EQ(rij1->EngOmschrijving, "1b1. Cost of incorporation and issuance of shares");
    EXPECT_EQ(data.GetRowDataByNr(96)->RekeningType, TRekeningType::rtReserves);

    rij1->AddItem()->Commerc = 100;
    data.GetRowDataByNr(121)->AddItem()->Commerc = 500;
    data.GetRowDataByNr(143)->AddItem()->Commerc = 30;  // subtracted from the staff expenses
    data.GetRowDataByNr(139)->AddItem()->Commerc = 80;
    data.CalcAllSaldos();
    EXPECT_EQ(data.GetSaldo(1063)->Commerc, 100);
    EXPECT_EQ(data.GetSaldo(1043)->Commerc, 50);
    EXPECT_EQ(data.GetSaldo(1065)->Commerc, 450);
}

} // namespace
} // namespace halvorin
