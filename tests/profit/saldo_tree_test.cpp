/*
 * Checks how the numbered totals of a profit document are computed from its rows and from other
 * totals. Most tests register totals with AddSaldo inside OnCalcTotaals, call Loaded to build the
 * structure, put amounts on rows, run a calculation and read the result back with GetSaldo or
 * GiveSaldo. A factor combines a number and a sign: the number names the row or total, the sign
 * says whether to add or subtract it. Totals are computed in the order in which they were added
 * and keep their values between calculations, so a reference to a later total reads an older
 * figure.
 */
#include "profit_fixture.h"

#include "profit/profit_rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace halvorin {
namespace {

using testing_profit::AddItem;
using testing_profit::ProfitFixture;

TEST(SaldoTree, FactorsOneAndMinusTwoRoundHalfToEven)
{
    // The halves show rounding to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2.
    // 1e19 lies beyond the range of a signed 64-bit integer, so rounding by way of such an integer
    // would break the last two cases.
    const struct {
        long double row1, row2, expected;
    } cases[] = {{100.4L, 30, 70}, {0.5L, 0, 0}, {1.5L, 0, 2}, {2.5L, 0, 2}, {-0.5L, 0, 0}, {-1.5L, 0, -2},
                 {100.4L, 0, 100}, {-3, 0, -3}, {1e19L, 0, 1e19L}, {-1e19L, 0.25L, -1e19L}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.row1));
        ProfitFixture f;
        // With 100.4 and 30 this gives 100.4 - 30 = 70.4, rounded to 70. If -2 were a multiplier,
        // the outcome would be 40.
        f.data->OnCalcTotaals = [&] { f.data->AddSaldo(1001, "Totaal", {1, -2}, FromRow, "Total"); };
        f.data->Loaded();
        AddItem(f.Row("1"), c.row1);
        AddItem(f.Row("2"), c.row2); // factor -2: subtract row 2
        f.data->CalcActivePackSaldos();
        EXPECT_EQ(f.data->GetSaldo(1001)->Fiscaal, c.expected);
    }
}

TEST(SaldoTree, TotalsOfTotalsSeeEarlierRoundedValues)
{
    ProfitFixture f;
    f.data->OnCalcTotaals = [&] {
        f.data->AddSaldo(1001, "Activa", {1, 2}, FromRow, "");
        // Pointing at a total that is added later is allowed: it leaves no entry in SaldoDefecten,
        // although 1003 does not exist yet when this line runs.
        f.data->AddSaldo(1002, "Verwijst vooruit", {1003}, FromTotal, "");
        f.data->AddSaldo(1003, "Passiva", {59}, FromRow, "");
        f.data->AddSaldo(1004, "Saldo", {1001, -1003}, FromTotal, "");
    };
    f.data->Loaded();
    EXPECT_TRUE(f.data->SaldoDefecten.empty());
    AddItem(f.Row("1"), 10.6L);
    f.Row("1").BodemwaardeIn = 500;
    AddItem(f.Row("59"), 4);
    f.data->CalcActivePackSaldos();
    EXPECT_EQ(f.data->GetSaldo(1001)->Fiscaal, 11);
    EXPECT_EQ(f.data->GetSaldo(1001)->BodemwaardeIn, 500);
    EXPECT_TRUE(f.data->GetSaldo(1001)->HasData);
    EXPECT_EQ(f.data->GetSaldo(1002)->Fiscaal, 0); // the later total had not been computed yet
    // 11 - 4 = 7, from the two totals that were computed before this one.
    EXPECT_EQ(f.data->GetSaldo(1004)->Fiscaal, 7);
    // A total built from totals does not take over BodemwaardeIn, although 1001 holds 500.
    EXPECT_EQ(f.data->GetSaldo(1004)->BodemwaardeIn, 0);
    f.data->CalcActivePackSaldos();
    EXPECT_EQ(f.data->GetSaldo(1002)->Fiscaal, 4); // now it sees last calculation's value
}

TEST(SaldoTree, MissingTotalIsReportedOnceAndLaterTotalsAreStillComputed)
{
    ProfitFixture f;
    f.data->OnCalcTotaals = [&] {
        f.data->AddSaldo(1001, "Activa", {1}, FromRow, "");
        f.data->AddSaldo(1002, "Fout", {1001, 9999}, FromTotal, "");
        f.data->AddSaldo(1003, "Daarna", {2}, FromRow, "");
    };
    f.data->Loaded();
    // The unknown number is already reported when Loaded returns, before any calculation has run.
    ASSERT_EQ(f.data->SaldoDefecten.size(), 1u);
    EXPECT_NE(f.data->SaldoDefecten[0].find("9999"), std::string::npos);
    AddItem(f.Row("1"), 5);
    AddItem(f.Row("2"), 8);
    f.data->CalcActivePackSaldos();
    // The unknown term adds nothing, so the 5 from 1001 remains as the result.
    EXPECT_EQ(f.data->GetSaldo(1002)->Fiscaal, 5);
    EXPECT_EQ(f.data->GetSaldo(1003)->Fiscaal, 8);
}

TEST(SaldoTree, FactorZeroSubtractsTermZero)
{
    ProfitFixture f;
    f.data->OnCalcTotaals = [&] {
        // Only a factor above zero adds, so 0 means "minus term 0". A missing row is passed over
        // without a report, whereas a missing total is reported, which is why two zero factors
        // lead to one defect.
        f.data->AddSaldo(1001, "Rijen", {1, 0}, FromRow, "");
        f.data->AddSaldo(1002, "Totalen", {1001, 0}, FromTotal, "");
    };
    f.data->Loaded();
    ASSERT_EQ(f.data->SaldoDefecten.size(), 1u); // total 0 does not exist
    AddItem(f.Row("1"), 5);
    f.data->CalcActivePackSaldos();
    EXPECT_EQ(f.data->GetSaldo(1001)->Fiscaal, 5); // there is no row 0
    EXPECT_EQ(f.data->GetSaldo(1002)->Fiscaal, 5);
    testing_profit::FakeGrid grid(TRekeningType::rtActiva);
    // Row 0 is registered after Loaded and still counts in the next calculation: 5 - 2 = 3.
    AddItem(*grid.Register(*f.data, "0"), 2);
    f.data->CalcActivePackSaldos();
    EXPECT_EQ(f.data->GetSaldo(1001)->Fiscaal, 3);
}

TEST(SaldoTree, TermNamesTheFirstRowWhoseKeyIsItsNumberText)
{
    ProfitFixture f;
    f.data->OnCalcTotaals = [&] { f.data->AddSaldo(1001, "Zeven", {7}, FromRow, ""); };
    f.data->Loaded();
    const struct {
        const char* key;
        long double amount;
    } rows[] = {{"07", 1}, {"7 ", 10}, {"7", 100}, {"7", 1000}, {"+7", 10000}};
    // Each amount has its own decimal position, so the sum tells which rows were taken. Adding
    // both "7" rows would give 1100, and comparing the keys as numbers would pick "07" first and
    // give 1.
    for (const auto& r : rows) {
        TLRowData& row = *f.data->Master().AddRow();
        row.VarIdx = r.key;
        AddItem(row, r.amount);
    }
    f.data->CalcActivePackSaldos();
    EXPECT_EQ(f.data->GetSaldo(1001)->Fiscaal, 100);
}

TEST(SaldoTree, AddSaldoTwiceKeepsTheFirstDefinition)
{
    ProfitFixture f;
    f.data->AddSaldo(1001, "Eerst", {1}, FromRow, "First");
    // A second call for a number that exists replaces only the two texts. The factors and the
    // source stay as they were, and Totals gets no second entry.
    f.data->AddSaldo(1001, "Tweede", {2}, FromTotal, "Second");
    const TSaldoData& total = *f.data->GetSaldo(1001);
    EXPECT_EQ(total.PlusFactors, std::vector<int>{1});
    EXPECT_EQ(total.Bron, FromRow);
    EXPECT_EQ(total.Omschrijving, "Tweede");
    EXPECT_EQ(total.EngOmschrijving, "Second");
    EXPECT_EQ(f.data->Master().Totals.size(), 1u);
}

TEST(SaldoTree, NothingIsComputedBeforeTheStructureExists)
{
    ProfitFixture f;
    f.data->AddSaldo(1001, "Activa", {1}, FromRow, "");
    AddItem(f.Row("1"), 5);
    // Loaded has not run, so the total can be found but keeps 0 in spite of the 5 on its row.
    f.data->CalcActivePackSaldos();
    EXPECT_EQ(f.data->GetSaldo(1001)->Fiscaal, 0);
}

TEST(SaldoTree, VatDebtFollowsTheVatRows)
{
    ProfitFixture f;
    f.data->OnCalcTotaals = [&] { f.data->AddSaldo(1001, "Activa", {1}, FromRow, ""); };
    f.data->Loaded();
    AddItem(f.Row("25"), 300);
    AddItem(f.Row("59"), 1000);
    f.data->GetBTWSpec().OBBoekjaarMinus1 = 200;
    f.data->GetBTWSpec().OBOudereBoekjaren = 100;
    // Calculating the totals also renews the VAT balance, even though no total here uses rows 25
    // or 59: 1000 - 300 - 200 - 100 = 400.
    f.data->CalcActivePackSaldos();
    EXPECT_EQ(f.data->GetBTWSpec().OBBoekjaar, 400);
}

TEST(SaldoTree, ConsolidatedTotalsOfAUnity)
{
    ProfitFixture f;
    f.data->OnCalcTotaals = [&] { f.data->AddSaldo(1001, "Activa", {1, 2}, FromRow, ""); };
    f.data->Loaded();
    f.data->SetFiscaleEenheid(true);
    f.data->AddSlave();
    f.data->ActivateMaster();
    AddItem(f.Row("1", 0), 100.25L);
    AddItem(f.Row("2", 1), 50.25L);
    // This fills the totals of members 0 and 1 and of the consolidated package -1, where row 1 of
    // one member and row 2 of the other meet in a single total.
    f.data->CalcAllSaldos();
    EXPECT_EQ(f.data->GiveSaldo(0, 1001)->Fiscaal, 100);
    EXPECT_EQ(f.data->GiveSaldo(1, 1001)->Fiscaal, 50);
    EXPECT_EQ(f.data->GiveSaldo(-1, 1001)->Fiscaal, 150); // 150.5 to even
}

// Every total of every package of a fiscal unity is, to the last bit, its rows' figures as the getters give
// them outside a round, added and subtracted in the order of its factors and rounded half to even: with items
// left out of the consolidation, a member that left, the settlement amounts, reserve and profit-reserve rows.
TEST(SaldoTree, TotalsOfEveryPackageAreTheirRowsFiguresInFactorOrder)
{
    for (const char* vlag : {"", "WasOntvoegd", "WasGevoegd"}) {
        SCOPED_TRACE(vlag);
        ProfitFixture f;
        THlvWinstData& d = *f.data;
        // The order matters: floating-point addition is not associative, so the expected sums must
        // walk this same list in sequence to match to the last bit.
        const std::vector<int> factoren = {1, -2, 31, -56, 39, 90, -96, 200, -201, 116};
        d.OnCalcTotaals = [&] {
            d.AddSaldo(1001, "Rijen", factoren, FromRow, "");
            d.AddSaldo(1002, "Omgekeerd", {-201, 200, -1, 2}, FromRow, "");
        };
        d.Loaded();
        testing_profit::VulBredeEenheid(d, false);
        testing_profit::ZetVoegVlag(*d.GetSlave(1), vlag);
        // Package -1 gets 0.5, package 0 gets 0.75 and package 1 gets 1, which gives the cost
        // column fractions to round.
        for (int p = -1; p < d.SlaveCount(); ++p)
            d.GivePackage(p)->GetRowDataByID("2")->KostenIn = 0.25L * (p + 3);

        d.CalcAllSaldos();
        for (int p = -1; p < d.SlaveCount(); ++p) {
            SCOPED_TRACE(p);
            const TLWinstPackage& pakket = *d.GivePackage(p);
            long double c = 0, m = 0, f_ = 0, cvj = 0, mvj = 0, fvj = 0, toe = 0, ont = 0, kosten = 0;
            for (int factor : factoren) {
                // Every number in factoren needs a row in every package, because the result is
                // dereferenced directly.
                const TLRowData& rij = *pakket.GetRowDataByNr(std::abs(factor));
                const long double teken = factor > 0 ? 1.0L : -1.0L;
                c += teken * rij.GetCommerc();
                m += teken * rij.GetMutatie();
                f_ += teken * rij.GetFiscaal();
                cvj += teken * rij.GetCommVJ();
                mvj += teken * rij.GetMutaVJ();
                fvj += teken * rij.GetFiscaalVJ();
                toe += teken * rij.GetToevoeg();
                ont += teken * rij.GetOnttrek();
                kosten += teken * rij.GetKostenIn();
            }
            const TSaldoData& totaal = *pakket.GetSaldo(1001);
            const std::vector<std::pair<long double, long double>> kolommen = {
                {totaal.Commerc, c},  {totaal.Mutatie, m},   {totaal.Fiscaal, f_},  {totaal.CommVJ, cvj},
                {totaal.MutaVJ, mvj}, {totaal.FiscaalVJ, fvj}, {totaal.Toevoeg, toe}, {totaal.Onttrek, ont},
                {totaal.KostenIn, kosten}};
            for (std::size_t k = 0; k < kolommen.size(); ++k) {
                // Rounding happens once, after the whole column is summed. Rounding per row could
                // differ: 0.5 + 0.5 is 1, but two halves rounded to even first give 0.
                const long double verwacht = profit_rounding::RoundHalfEven(kolommen[k].second);
                EXPECT_EQ(verwacht, kolommen[k].first) << "kolom " << k;
                // 0.0 and -0.0 compare as equal, so the sign of a zero needs its own check.
                EXPECT_EQ(std::signbit(verwacht), std::signbit(kolommen[k].first)) << "kolom " << k;
            }
            EXPECT_TRUE(totaal.HasData);
        }
    }
}

} // namespace
} // namespace halvorin
