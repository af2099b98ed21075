/*
 * Describes how a row turns its items into totals, how its kind changes that sum, and how rows are
 * registered, emptied and filled from text. Ordinary rows add up their items, reserve rows work
 * from an opening balance and movements, and the settlement and profit-reserve rows take part of
 * their figures from the component or the package. The tests therefore set those outside amounts
 * directly and read the row's getters, without running the reserve calculation.
 */
#include "profit_fixture.h"

#include <gtest/gtest.h>

namespace halvorin {
namespace {

using testing_profit::AddItem;
using testing_profit::ProfitFixture;

TEST(ProfitRows, ReserveRowTakesOpeningBalanceAndMovements)
{
    ProfitFixture f;
    TWinstItem& item = AddItem(f.Row("90"), 0);
    item.StandB = 100;
    item.Toevoeg = 30;
    item.Onttrek = 10;
    const TLRowData& row = f.Row("90");
    EXPECT_EQ(row.GetCommerc(), 0);
    // The whole fiscal closing balance appears as adjustment, because the commercial amount is
    // zero: 100 + 30 - 10 = 120. Last year's fiscal figure is the opening balance of 100.
    EXPECT_EQ(row.GetMutatie(), 120);
    EXPECT_EQ(row.GetFiscaal(), 120);
    EXPECT_EQ(row.GetFiscaalVJ(), 100);
    EXPECT_EQ(row.GetCommVJ(), 0);
    EXPECT_EQ(row.GetToevoeg(), 30);
    EXPECT_EQ(row.GetOnttrek(), 10);
    EXPECT_EQ(row.GetStandB(), 100);
}

TEST(ProfitRows, CommercialOnlyReserveIsFiscallyZero)
{
    ProfitFixture f;
    AddItem(f.Row("116"), 500, 20, 400);
    EXPECT_EQ(f.Row("116").GetCommerc(), 500);
    // The item's own adjustment of 20 has no influence here, and neither does last year's 400.
    EXPECT_EQ(f.Row("116").GetFiscaal(), 0);
    EXPECT_EQ(f.Row("116").GetFiscaalVJ(), 0);
}

TEST(ProfitRows, OrdinaryRowSumsItemsAndIgnoresReserveColumns)
{
    ProfitFixture f;
    TLRowData& row = f.Row("1");
    AddItem(row, 1000, -200, 800, 50);
    TWinstItem& second = AddItem(row, 10, 1, 2, 3);
    // Only reserve rows report additions, so this 99 must not appear in the row's total.
    second.Toevoeg = 99;
    EXPECT_EQ(row.GetCommerc(), 1010);
    EXPECT_EQ(row.GetMutatie(), -199);
    // Commercial plus adjustment: 1010 - 199 = 811. Last year gives 802 + 53 = 855.
    EXPECT_EQ(row.GetFiscaal(), 811);
    EXPECT_EQ(row.GetFiscaalVJ(), 855);
    EXPECT_EQ(row.GetToevoeg(), 0);
    EXPECT_EQ(second.ItemIndex, 1);
}

TEST(ProfitRows, SettlementRowsStartFromTheSettlementAmounts)
{
    ProfitFixture f;
    AddItem(f.Row("31"), 50);
    f.data->Verrekening1 = -300;
    f.data->Verrekening2 = 700;
    // The settlement amount joins the row's adjustment, not its commercial figure: 50 - 300 =
    // -250.
    EXPECT_EQ(f.Row("31").GetFiscaal(), -250);
    EXPECT_EQ(f.Row("31").GetMutatie(), -300);
    EXPECT_EQ(f.Row("56").GetFiscaal(), 700);
    // Not while the package computes its reserve, and never for a member's row.
    f.data->Master().InReserveCalc = true;
    // With the amount left out only the item's 50 remains; otherwise the reserve calculation would
    // count a settlement that it has yet to determine.
    EXPECT_EQ(f.Row("31").GetFiscaal(), 50);
    f.data->Master().InReserveCalc = false;
    f.data->SetFiscaleEenheid(true);
    EXPECT_EQ(f.Row("56", 0).GetFiscaal(), 0);
}

TEST(ProfitRows, ProfitReserveRowTakesThePackageMutation)
{
    ProfitFixture f;
    AddItem(f.Row("39"), 1000, 77, 900, 66);
    f.data->Master().Reserve.WinstResMutatie = 25;
    // The package's mutation replaces the items' own 77 and 66, so the fiscal figures are 1000 +
    // 25 and 900 + 5.
    f.data->Master().Reserve.WinstResMutatieVJ = 5;
    EXPECT_EQ(f.Row("39").GetMutatie(), 25);
    EXPECT_EQ(f.Row("39").GetFiscaal(), 1025);
    EXPECT_EQ(f.Row("39").GetFiscaalVJ(), 905);
}

// The shown texts of a row's two cells are read as a typed figure is; a text that is no whole amount (a refused
// text left in its cell) keeps the row's value, where its digits alone used to become one ("1.5" gave 15).
TEST(ProfitRows, SetValuesFromTextReadsTheShownFigures)
{
    // Dots are accepted only as thousands separators, parentheses mean a negative amount and an
    // empty text means zero. Decimals after a comma are dropped, as in 1.000,4, which gives 1000.
    const struct {
        const char* text;
        long double expected;
        bool changed;
    } cases[] = {{"1.234", 1234, true}, {"  -1.234 ", -1234, true}, {"(500)", -500, true}, {"", 0, true},
                 {"7", 7, false},       {"1.5", 7, false},          {"1.234-", 7, false}, {"12a3", 7, false},
                 {"-", 7, false},       {"--5", 7, false},          {"1.000,4", 1000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ProfitFixture f;
        TLRowData& row = f.Row("2");
        // Both cells start at 7 and the second text stays 7, so the returned flag depends on the
        // first cell alone.
        row.Value0 = row.Value1 = 7;
        EXPECT_EQ(row.SetValuesFromText(c.text, "7"), c.changed);
        EXPECT_EQ(row.Value0, c.expected);
        EXPECT_EQ(row.Value1, 7);
    }
}

TEST(ProfitRows, EmptinessAndCopies)
{
    ProfitFixture f;
    TLRowData& row = f.Row("2");
    EXPECT_TRUE(row.IsEmpty());
    // An item with zero amounts and a blank description does not make the row count as filled.
    AddItem(row, 0).Omsch = "  ";
    EXPECT_TRUE(row.IsEmpty());
    row.Perc1 = "20";
    EXPECT_FALSE(row.IsEmpty());
    EXPECT_TRUE(row.HasAfschrijvingDetail());
    row.Reset();
    EXPECT_TRUE(row.IsEmpty());
    // Reset clears the contents but keeps the key, by which the row is still found.
    EXPECT_EQ(row.VarIdx, "2");
    EXPECT_EQ(TRekeningTypeNaam(0), "rtNone (for total)");
    // The high bit is masked off before the name is looked up, so 0x87 reads as kind 7.
    EXPECT_EQ(TRekeningTypeNaam(0x80 | 7), "rtResComm");
    EXPECT_EQ(TRekeningTypeNaam(9), "<unknown>");
    try {
        f.data->Master().GetRowData(99);
        FAIL();
    } catch (const EHlvFouten& e) {
        // The count of 13 is the number of rows that the fixture registers; adding one there
        // changes this text.
        EXPECT_EQ(std::string(e.what()), "THlvList Get: Fout op TLWinstMaster. Index=99. Count=13");
    }
}

TEST(ProfitRows, RegistrationSplitsDutchAndEnglishLabels)
{
    ProfitFixture f;
    testing_profit::FakeGrid grid(TRekeningType::rtActiva);
    // The text after the tilde is the English label and receives the Dutch item number. Without a
    // tilde the English label stays empty; with a tilde and nothing behind it, the Dutch text is
    // used.
    const struct {
        const char* key;
        const char* text;
        const char* dutch;
        const char* english;
    } cases[] = {
        {"501", "1b1. Kosten van oprichting en van uitgifte van aandelen~Cost of incorporation and issuance of shares",
         "1b1. Kosten van oprichting en van uitgifte van aandelen", "1b1. Cost of incorporation and issuance of shares"},
        {"502", "Zonder vertaling", "Zonder vertaling", ""},
        {"503", "Lege vertaling~", "Lege vertaling", "Lege vertaling"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        TLRowData* row = grid.Register(*f.data, c.key, c.text);
        EXPECT_EQ(row->Omschrijving, c.dutch);
        EXPECT_EQ(row->EngOmschrijving, c.english);
        EXPECT_EQ(row->Ordering, c.key);
        EXPECT_EQ(row->Code, std::string("c") + c.key);
    }
}

TEST(ProfitRows, RegistrationRefusesTooFewOrderingsAndDuplicateKeys)
{
    ProfitFixture f;
    testing_profit::FakeGrid grid(TRekeningType::rtActiva);
    grid.orderings = {"a", "b"};
    grid.codes = {"a", "b", "c"};
    TLRowData* row = nullptr;
    try {
        f.data->RegisterRow(&grid, row, 2, "3. Derde~Third", "603");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Too litle Ordering lines for 3. Derde");
    }
    // A key that a grid registered already would become a second row that no lookup finds.
    EXPECT_THROW(f.data->RegisterRow(&grid, row, 0, "x", " 1 "), std::logic_error);
}

} // namespace
} // namespace halvorin
