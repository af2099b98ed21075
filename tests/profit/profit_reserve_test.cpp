/*
 * Pins down the arithmetic that turns fiscal adjustments into the profit-reserve mutation and a
 * tax amount into two settlement amounts. The tests fill rows of a ProfitFixture, call
 * CalcWinstReserve and read the answer from the package's Reserve block, from the rows and from
 * Verrekening1 and Verrekening2. The calculation writes into the rows as well, so their figures
 * only count once it has run.
 */
#include "profit/profit_reserve.h"
#include "profit_fixture.h"

#include <gtest/gtest.h>

namespace halvorin {
namespace {

using testing_profit::AddItem;
using testing_profit::ProfitFixture;

TEST(ProfitReserve, SettlementSplit)
{
    // A positive amount first uses up the receivable and leaves the rest as payable: 1000 against
    // 300 gives -300 and 700. A negative amount mirrors this on the payable: -1000 against 250
    // gives -250 there and a receivable of 750.
    const struct {
        long double amount, receivable, payable, first, second;
    } cases[] = {
        {1000, 300, 0, -300, 700}, {1000, 0, 0, 0, 1000}, {1000, 5000, 0, -1000, 0},
        {-1000, 0, 250, 750, -250}, {-1000, 0, 0, 1000, 0}, {0, 300, 300, 0, 0},
        // Amounts with cents are set off in full precision: nothing is left over on the other row.
        {1000.1L, 2000, 0, -1000.1L, 0}, {-0.3L, 0, 5, 0, -0.3L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.amount));
        // Both start at 1, so an expected zero shows that the function wrote it.
        long double first = 1, second = 1;
        VerdeelVerrekening(second, first, c.amount, c.receivable, c.payable);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
    }
}

TEST(ProfitReserve, MutationComesFromTheAdjustmentsOfAllOtherRows)
{
    ProfitFixture f;
    AddItem(f.Row("1"), 1000, 200, 900, 50);  // asset adjustment +200 / +50
    AddItem(f.Row("59"), 400, 30, 0, 10);     // liability adjustment +30 / +10
    TWinstItem& reserve = AddItem(f.Row("90"), 0);
    reserve.StandB = 40;
    reserve.Toevoeg = 20;                      // fiscal reserve 60 / 40
    AddItem(f.Row("116"), 500, 0, 400);        // commercial-only reserve
    AddItem(f.Row("39"), 700, 0, 600);
    ASSERT_TRUE(f.data->CalcWinstReserve(0));
    const TWinstReserveBlok& r = f.data->Master().Reserve;
    // An opposite adjustment cancels the row's commercial amount, which makes it zero for tax.
    EXPECT_EQ(f.Row("116").GetItem(0)->Mutatie, -500);
    EXPECT_EQ(f.Row("116").GetItem(0)->Muta_VJ, -400);
    EXPECT_EQ(r.SomMutPassiva, 30 - 500);
    // Assets minus fiscal reserves minus liabilities: 200 - 60 + 470 = 610, and for last year 50 -
    // 40 + 390 = 400.
    EXPECT_EQ(r.WinstResMutatie, 200 - 60 - (30 - 500));
    EXPECT_EQ(r.WinstResMutatieVJ, 50 - 40 - (10 - 400));
    EXPECT_EQ(r.SomComm, 1200);
    EXPECT_EQ(f.Row("39").GetFiscaal(), 700 + 610);
    EXPECT_EQ(f.Row("39").Value0, 1310);
    EXPECT_EQ(r.FiscVermogen, r.FiscWinstRes + r.SomFiscReserves);
}

TEST(ProfitReserve, OnlyTheMastersMutationIsReducedByTheTaxAmount)
{
    ProfitFixture f;
    f.data->SetFiscaleEenheid(true);
    f.data->ActivateMaster();
    AddItem(f.Row("1", 0), 100, 50);
    AddItem(f.Row("31"), 300); // tax receivable
    ASSERT_TRUE(f.data->CalcWinstReserve(1000));
    EXPECT_EQ(f.data->GetSlave(0)->Reserve.WinstResMutatie, 50);
    // The member's 50 also counts in the master, where the tax of 1000 brings it to -950.
    EXPECT_EQ(f.data->Master().Reserve.WinstResMutatie, 50 - 1000);
    EXPECT_EQ(f.data->Verrekening1, -300);
    EXPECT_EQ(f.data->Verrekening2, 700);
    EXPECT_EQ(f.Row("31").GetFiscaal(), 0);
    EXPECT_EQ(f.Row("56").GetFiscaal(), 700);
    // A flag left set would keep the settlement amounts out of rows 31 and 56.
    EXPECT_FALSE(f.data->Master().InReserveCalc);
}

TEST(ProfitReserve, NothingWithoutStructureInformation)
{
    ProfitFixture f;
    f.data->StructInfo = false;
    EXPECT_FALSE(f.data->CalcWinstReserve(10));
    EXPECT_FALSE(f.data->Master().CalcWinstReserve());
    EXPECT_EQ(f.data->Verrekening2, 0);
}

TEST(ProfitReserve, KopieerWinstRijenFillsTheTablesByRowNumber)
{
    ProfitFixture f;
    f.Row("1").Value0 = 11;
    f.Row("59").Value1 = 22;
    std::array<long double, 500> value0{}, value1{};
    KopieerWinstRijen(*f.data, value0, value1);
    // Row n lands at index n - 1.
    EXPECT_EQ(value0[0], 11);
    EXPECT_EQ(value1[58], 22);
}

} // namespace
} // namespace halvorin
