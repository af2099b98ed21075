/*
 * Checks the step that turns last year's data into the opening position of a new year.
 * BeginConversion arms the live data with a table of row changes, a keep flag, a callback and a
 * currency factor; ConvertLoaded then changes a loaded master in place, and EndConversion disarms
 * and calls back. Most tests call ConvertLoaded directly on a hand-made master, while the last one
 * saves and loads a whole stream. Moving figures between the year columns of live data, without a
 * conversion, is tested as well.
 */
#include "foundation/hlv_reader.h"
#include "foundation/hlv_writer.h"
#include "foundation/memory_stream.h"
#include "profit_fixture.h"

#include <gtest/gtest.h>

namespace halvorin {
namespace {

using testing_profit::AddItem;
using testing_profit::ProfitFixture;

TEST(ProfitConversion, ConvertBedragDividesAndRoundsHalfAwayFromZero)
{
    // 1000 / 2.20371 is about 453.8 and becomes 454; 5 / 2 = 2.5 becomes 3 and -2.5 becomes -3. A
    // factor of 1 leaves the amount alone, so 1001.5 keeps its fraction instead of being rounded.
    const struct {
        long double factor, amount, expected;
    } cases[] = {{2.20371L, 1000, 454}, {2.20371L, -1000, -454}, {2, 5, 3}, {2, -5, -3}, {1, 1001.5L, 1001.5L},
                 {2, 4, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.factor));
        EXPECT_EQ(ConvertBedrag(c.factor, c.amount), c.expected);
    }
}

// Last year's data as the load reads it: a master (and members) not yet moved into the live rows.
struct LoadedFixture : ProfitFixture {
    // The loaded master is separate from the live one in data and has only the few rows the tests
    // need. Its rows get no kind here except row 90, which must be known as a reserve for its
    // balance to be carried over.
    LoadedFixture()
    {
        for (const char* key : {"1", "12", "13", "39", "90", "96"}) loaded.AddRow()->VarIdx = key;
        loaded.GetRowDataByID("90")->RekeningType = TRekeningType::rtReserves;
    }
    TLWinstMaster loaded;
};

TEST(ProfitConversion, ClosingFiguresBecomePreviousYearFigures)
{
    // Normally this year's 1000 and -200 move to the previous-year columns and replace 7 and 3;
    // with keep set, 7 and 3 stay. Factor 2 halves the amounts to 500 and -100. Value1 is the sum
    // of the two, such as 1000 - 200 = 800.
    const struct {
        bool keep;
        long double factor, commVJ, mutaVJ, value1;
    } cases[] = {{false, 1, 1000, -200, 800}, {true, 1, 7, 3, 10}, {false, 2, 500, -100, 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keep);
        LoadedFixture f;
        TLRowData& row = *f.loaded.GetRowDataByID("1");
        AddItem(row, 1000, -200, 7, 3);
        row.KostenIn = 5;
        row.Perc1 = "10";
        // Arming comes first, as ConvertLoaded refuses to work otherwise. The single blank table
        // entry renames, moves and adds nothing, so only the figures change.
        f.data->BeginConversion({TConvRec{}}, c.keep, nullptr, c.factor);
        ASSERT_TRUE(f.data->ConvertLoaded(f.loaded, {TConvRec{}}, c.factor));
        const TWinstItem& item = *row.GetItem(0);
        EXPECT_EQ(item.Comm_VJ, c.commVJ);
        EXPECT_EQ(item.Muta_VJ, c.mutaVJ);
        // The current columns are emptied in each case, also when the previous-year figures are
        // kept, so the new year starts at zero.
        EXPECT_EQ(item.Commerc, 0);
        EXPECT_EQ(item.Mutatie, 0);
        EXPECT_EQ(row.Value1, c.value1);
        EXPECT_EQ(row.KostenIn, 0);
        EXPECT_EQ(row.Perc1, "");
        EXPECT_EQ(row.RekeningType, TRekeningType::rtActiva); // this year's kind
    }
}

TEST(ProfitConversion, ReserveClosingBalanceBecomesOpeningBalance)
{
    LoadedFixture f;
    TWinstItem& item = AddItem(*f.loaded.GetRowDataByID("90"), 0);
    item.StandB = 100;
    item.Toevoeg = 30;
    item.Onttrek = 10;
    f.data->BeginConversion({TConvRec{}}, false, nullptr, 1);
    f.data->ConvertLoaded(f.loaded, {TConvRec{}}, 1);
    // The new opening balance is 100 + 30 - 10 = 120. Additions and withdrawals must go to zero,
    // or they would be counted again in the new year.
    EXPECT_EQ(item.StandB, 120);
    EXPECT_EQ(item.Toevoeg, 0);
    EXPECT_EQ(item.Onttrek, 0);
}

TEST(ProfitConversion, MembersThatLeftAreDroppedAndJoinedMarksCleared)
{
    LoadedFixture f;
    f.loaded.AddSlave();
    f.loaded.AddSlave();
    // The first member joined last year and the second left. Only the first carries on, and its
    // mark must go because it would otherwise count as joining again in the new year.
    f.loaded.GetSlave(0)->WasGevoegd = "j";
    f.loaded.GetSlave(1)->WasOntvoegd = "j";
    f.data->BeginConversion({TConvRec{}}, false, nullptr, 1);
    f.data->ConvertLoaded(f.loaded, {TConvRec{}}, 1);
    ASSERT_EQ(f.loaded.SlaveCount(), 1);
    EXPECT_EQ(f.loaded.GetSlave(0)->WasGevoegd, "");
}

TEST(ProfitConversion, DroppedRowMovesItsItemsToTheTargetRow)
{
    LoadedFixture f;
    AddItem(*f.loaded.GetRowDataByID("12"), 100, 10).Omsch = "verplaatst";
    // This item has only a previous-year figure. Its closing amount of 0 replaces the 55, which
    // leaves nothing to carry over, so it does not arrive in the target row.
    AddItem(*f.loaded.GetRowDataByID("12"), 0, 0, 55).Omsch = "nul";
    TConvRec entry;
    entry.OldVarIdx = "12";
    entry.MoveToVarIdx = "13";
    const TConvInfo table{entry};
    f.data->BeginConversion(table, false, nullptr, 1);
    ASSERT_TRUE(f.data->ConvertLoaded(f.loaded, table, 1));
    EXPECT_EQ(f.loaded.GetRowDataByID("12"), nullptr);
    // Two steps are needed: ConvertLoaded removes row 12 and sets its items aside, and
    // PlaceConvItems puts them in row 13. They arrive already converted, with 100 and 10 as
    // previous-year figures.
    f.loaded.PlaceConvItems();
    const TLRowData& target = *f.loaded.GetRowDataByID("13");
    ASSERT_EQ(target.Count(), 1);
    EXPECT_EQ(target.GetItem(0)->Omsch, "verplaatst");
    EXPECT_EQ(target.GetItem(0)->Comm_VJ, 100);
    EXPECT_EQ(target.GetItem(0)->Muta_VJ, 10);
}

TEST(ProfitConversion, RenameAndAddRows)
{
    LoadedFixture f;
    // The filled fields decide what an entry does: an old and a new key rename the row, while a
    // new key alone adds a row at the end.
    TConvRec rename;
    rename.OldVarIdx = "1";
    rename.NewVarIdx = "2";
    TConvRec add;
    add.NewVarIdx = "500";
    const TConvInfo table{rename, add};
    f.data->BeginConversion(table, false, nullptr, 1);
    f.data->ConvertLoaded(f.loaded, table, 1);
    EXPECT_EQ(f.loaded.GetRowDataByID("1"), nullptr);
    EXPECT_NE(f.loaded.GetRowDataByID("2"), nullptr);
    EXPECT_EQ(f.loaded.GetRowData(f.loaded.Count() - 1)->VarIdx, "500");
}

TEST(ProfitConversion, MissingProfitReserveKeyRaises)
{
    LoadedFixture f;
    f.data->WinstReserveIndex.clear();
    f.data->BeginConversion({TConvRec{}}, false, nullptr, 1);
    // Caught by hand rather than with a throw macro so that the exact message can be compared;
    // FAIL covers the case where nothing is thrown.
    try {
        f.data->ConvertLoaded(f.loaded, {TConvRec{}}, 1);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "TLWinstPackage.ConvertLastYearData: WinstReserveIndex is empty");
    }
}

TEST(ProfitConversion, EndConversionDisarmsAndCallsBack)
{
    ProfitFixture f;
    int calls = 0;
    // The callback adds 1 only if it receives this same data object, so the count of 1 below
    // checks both that it ran once and what it was given.
    f.data->BeginConversion({TConvRec{}}, true, [&](THlvWinstData& d) { calls += &d == f.data.get(); }, 1);
    AddItem(f.Row("1"), 5);
    // While armed, clearing is ignored so that the live rows survive until the conversion ends.
    f.data->ClearData(); // does nothing while armed
    EXPECT_EQ(f.Row("1").Count(), 1);
    EXPECT_TRUE(f.data->EndConversion());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(f.data->ConversionArmed());
    TLWinstMaster loaded;
    // After EndConversion the data is no longer armed, so converting is refused again.
    EXPECT_FALSE(f.data->ConvertLoaded(loaded, {}, 1));
}

TEST(ProfitConversion, MoveYearColumns)
{
    ProfitFixture f;
    AddItem(f.Row("1"), 0, 0, 100, 10);
    TWinstItem& reserve = AddItem(f.Row("90"), 0);
    reserve.StandB = 50;
    // This call takes last year's 100 to the current column and empties the source; the item in
    // reserve row 90 is removed. The call further down goes the other way and leaves its source in
    // place, so both columns then hold 100.
    ASSERT_TRUE(f.data->MoveYearColumns(true, true));
    EXPECT_EQ(f.Row("1").GetItem(0)->Commerc, 100);
    EXPECT_EQ(f.Row("1").GetItem(0)->Comm_VJ, 0);
    EXPECT_EQ(f.Row("90").Count(), 0);
    f.data->MoveYearColumns(false, false);
    EXPECT_EQ(f.Row("1").GetItem(0)->Comm_VJ, 100);
    EXPECT_EQ(f.Row("1").GetItem(0)->Commerc, 100);
}

TEST(ProfitConversion, SubSpecificationsOfLastYear)
{
    // The reinvestment list stays only while the reinvestment reserve row (96) has a previous-year balance.
    for (const long double reserve : {0.0L, 100.0L}) {
        SCOPED_TRACE(static_cast<double>(reserve));
        LoadedFixture f;
        // Without this item row 96 has no balance, and the reinvestment list must be emptied; with
        // 100 it must remain.
        if (reserve != 0) AddItem(*f.loaded.GetRowDataByID("96"), 0).StandB = reserve;
        f.loaded.BtwSpec.OBBoekjaarMinus1 = 5;
        f.loaded.BtwSpec.Schuld = 7;
        TWillekAfsc& asset = *f.loaded.WillekList.NieuweRij();
        asset.Boekwaarde = 300;
        asset.Omsch = "machine";
        f.loaded.WillekList.Opschonen();
        TLandbouw& l = f.loaded.Landbouw;
        l.jnAGR = "j";
        l.ArdOnder1 = "3";
        l.ArdOnder2 = "7";
        l.IsInBelgie = "j";
        l.IsInDuitsland = "n";
        l.NaamOnderneming = "Kwekerij";
        l.jnVervreemdOnrZaken = "j";
        l.IsStallGesloop = "j";
        TOmschBedrag& alt = *l.ALTList.NieuweRij();
        alt.Omsch = "teelt";
        alt.Bedrag = 10;
        THerInvAfsc& herinv = *f.loaded.HerInvList.NieuweRij();
        herinv.BoekWinst = 50;
        herinv.Omsch = "schuur";

        f.data->BeginConversion({TConvRec{}}, false, nullptr, 1);
        ASSERT_TRUE(f.data->ConvertLoaded(f.loaded, {TConvRec{}}, 1));

        EXPECT_TRUE(f.loaded.BtwSpec.IsEmpty());
        ASSERT_EQ(f.loaded.WillekList.Count(), 2); // the filled row and one blank row
        EXPECT_EQ(f.loaded.WillekList.GetAfsc(0)->Omsch, "machine");
        // The asset itself is carried over, but the total book value starts at 0 although 300 was
        // entered.
        EXPECT_EQ(f.loaded.WillekList.TotaalBoekwaarde, 0);
        // General facts about the farm, such as its name, country and answers about its kind,
        // stay. Answers about events of the past year and the ALT list are emptied, so they have
        // to be given anew.
        EXPECT_EQ(l.jnAGR, "j");
        EXPECT_EQ(l.ArdOnder1, "3");
        EXPECT_EQ(l.ArdOnder2, "7");
        EXPECT_EQ(l.IsInBelgie, "j");
        EXPECT_EQ(l.IsInDuitsland, "n");
        EXPECT_EQ(l.NaamOnderneming, "Kwekerij");
        EXPECT_EQ(l.jnVervreemdOnrZaken, "");
        EXPECT_EQ(l.IsStallGesloop, "");
        EXPECT_FALSE(l.ALTList.HasFilledRows());
        EXPECT_EQ(f.loaded.HerInvList.HasFilledRows(), reserve != 0);
    }
}

// The whole load: items of a dropped row arrive, as previous-year figures divided by the factor, in the
// live target row.
TEST(ProfitConversion, LoadPlacesTheItemsOfADroppedRowInTheLiveTargetRow)
{
    std::vector<std::uint8_t> bytes;
    {
        ProfitFixture f;
        AddItem(f.Row("1"), 1000, -5).Omsch = "verplaatst";
        AddItem(f.Row("2"), 40).Omsch = "eigen";
        TMemoryStream stream;
        THlvWriter writer(stream);
        // The writer and the reader further down are given the same version number, so the bytes
        // are read in the layout in which they were written.
        writer.SchrijfVersie = 2022001;
        ASSERT_TRUE(f.data->SaveToWriter(writer));
        bytes = stream.Memory();
    }
    ProfitFixture g;
    TConvRec entry;
    entry.OldVarIdx = "1";
    entry.MoveToVarIdx = "2";
    g.data->BeginConversion({entry}, false, nullptr, 2);
    TMemoryStream stream;
    stream.Write(bytes.data(), bytes.size());
    // Writing leaves the position at the end of the stream; without going back to the start the
    // reader would find nothing.
    stream.SetPosition(0);
    THlvReader reader(stream);
    reader.LeesVersie = 2022001;
    // The conversion has to be armed before loading and ended after it, because the load itself
    // applies the table and the factor.
    ASSERT_TRUE(g.data->LoadFromReader(reader));
    g.data->EndConversion();
    EXPECT_EQ(g.Row("1").Count(), 0);
    const TLRowData& target = g.Row("2");
    // The target's own item comes first with 40 / 2 = 20, followed by the moved one with 1000 / 2
    // = 500 and -5 / 2 = -2.5, rounded away from zero to -3. The live row 1 still exists but is
    // empty.
    ASSERT_EQ(target.Count(), 2);
    EXPECT_EQ(target.GetItem(0)->Omsch, "eigen");
    EXPECT_EQ(target.GetItem(0)->Comm_VJ, 20);
    EXPECT_EQ(target.GetItem(1)->Omsch, "verplaatst");
    EXPECT_EQ(target.GetItem(1)->Comm_VJ, 500);
    EXPECT_EQ(target.GetItem(1)->Muta_VJ, -3);
    EXPECT_EQ(target.GetItem(1)->Commerc, 0);
}

} // namespace
} // namespace halvorin
