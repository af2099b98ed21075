// Column definitions: the setter rules, the derived widths and the bounds; the cell store and the row and
// column views of a grid's cells.

#include "forms/column_definition.h"
#include "forms/grid_cells.h"
#include "forms/grid_model.h"

#include <gtest/gtest.h>

#include <functional>

namespace halvorin::test {
namespace {

// A grid of 3 columns that records what its columns ask of it.
class ProefGrid : public TKolomGrid {
public:
    // There is no widget behind this grid, so the column tests that use it run on the overridden
    // calls alone.
    QWidget* GridWidget() override { return nullptr; }
    int KolomCount() const override { return 3; }
    // Leaves no entry in the log, so a resize request from a column would not show up in the
    // expected call lists.
    void SetSizeGridGoed() override {}
    // The entry holds both the column number and the direction, so a test catches a call for the
    // wrong column as well as a wrong value.
    void ZetKolomTabStop(int kolom, bool waarde) override { log.push_back("tab " + std::to_string(kolom) + (waarde ? " aan" : " uit")); }
    void ControleerAlleenLezen() override { log.push_back("controleer"); }
    void Herteken() override { log.push_back("herteken"); }
    std::vector<std::string> log;
};

// One row of the bounds table: the setter calls to run on a fresh column, and the exact bounds
// expected afterwards.
struct Geval {
    const char* naam;
    std::function<void(TColObject&)> stappen;
    long double min, max;
};

// Bounds follow from the kind, the width and the bound texts together, so each case replays a
// sequence of setters instead of one call.
TEST(KolomDefinitie, Grenzen)
{
    const Geval gevallen[] = {
        {"nieuw valInt", [](TColObject&) {}, -2147483647.0L, 2147483647.0L},
        {"valExt naar valInt, breedte 9",
         [](TColObject& k) {
             // Arriving at valInt from valExt gives bounds of nine nines, matching width 9,
             // whereas a new column starts at plus and minus 2147483647.
             k.SetValidatie(valExt);
             k.SetValidatie(valInt);
         },
         -999999999.0L, 999999999.0L},
        {"daarna MaxKars 12: de klemmen",
         [](TColObject& k) {
             k.SetValidatie(valExt);
             k.SetValidatie(valInt);
             // Twelve digits would reach beyond the 32-bit range, so the bounds stop at 2147483647
             // on either side.
             k.SetMaxKars(12);
         },
         -2147483647.0L, 2147483647.0L},
        {"valExt MaxKars 20",
         [](TColObject& k) {
             k.SetValidatie(valExt);
             // The bounds are not mirror images at this width: the lower one has more digits than
             // the upper.
             k.SetMaxKars(20);
         },
         -99999999999999999999.0L, 999999999999999999.0L},
        {"valPercExt", [](TColObject& k) { k.SetValidatie(valPercExt); }, 0, 100},
        {"valPercExt met negatieve ondergrens",
         [](TColObject& k) {
             k.SetValidatie(valPercExt);
             // The default lower bound of 0 for this kind can be lowered, unlike that of valPosInt
             // below. The spaces around the number do no harm.
             k.SetMinValueStr(" -50 ");
         },
         -50, 100},
        {"valPosInt klemt op 0",
         [](TColObject& k) {
             k.SetValidatie(valPosInt);
             k.SetMinValueStr("-5");
         },
         0, 999999999.0L},
        {"valJaarInt", [](TColObject& k) { k.SetValidatie(valJaarInt); }, 1890, 2090},
        {"valJaarStr klemt",
         [](TColObject& k) {
             k.SetValidatie(valJaarStr);
             // Both texts are valid numbers outside the year range, so 1500 becomes 1890 and 3000
             // becomes 2090.
             k.SetMinValueStr("1500");
             k.SetMaxValueStr("3000");
         },
         1890, 2090},
        {"valInt64", [](TColObject& k) { k.SetValidatie(valInt64); }, -9999999999.0L, 9999999999.0L},
        {"MaxValueStr geen getal houdt de oude grens",
         [](TColObject& k) {
             k.SetValidatie(valExt);
             k.SetMaxValueStr("5000");
             // A text that is no number leaves the earlier bound of 5000 in force instead of
             // clearing it.
             k.SetMaxValueStr("abc");
         },
         -99999999999.0L, 5000},
        {"valTekst", [](TColObject& k) { k.SetValidatie(valTekst); }, 0, 0},
        {"valTekst negeert grensteksten",
         [](TColObject& k) {
             k.SetValidatie(valTekst);
             k.SetMaxValueStr("10");
         },
         0, 0},
    };
    for (const Geval& g : gevallen) {
        // Names the case in a failure message, since all cases share the same two expectations.
        SCOPED_TRACE(g.naam);
        TColObject kolom;
        g.stappen(kolom);
        EXPECT_EQ(kolom.MinValue(), g.min);
        EXPECT_EQ(kolom.MaxValue(), g.max);
    }
    // The table compares numbers only; this checks that the stored text also stays "5000" after
    // the rejected "abc".
    TColObject kolom;
    kolom.SetValidatie(valExt);
    kolom.SetMaxValueStr("5000");
    kolom.SetMaxValueStr("abc");
    EXPECT_EQ(kolom.MaxValueStr(), "5000");
}

// Walks one column through several kinds to show which settings survive each change. The order
// matters, because every step starts from what the previous one left.
TEST(KolomDefinitie, SoortWisselen)
{
    TColObject kolom;
    kolom.SetValidatie(valExt);
    kolom.SetDecs(2);
    kolom.SetMaxKars(14);
    kolom.SetValutaDisp(vdSpeciaal);
    // The surrounding spaces are trimmed on storing, as the expectation below shows.
    kolom.SetValutaStr(" EUR ");
    kolom.DisplayNul = true;
    kolom.SetMaxValueStr("1000");
    EXPECT_EQ(kolom.ValutaStr(), "EUR");

    // From one numeric kind to another only the decimals fall back to 0; width, currency text,
    // zero display and upper bound text stay.
    kolom.SetValidatie(valInt);
    EXPECT_EQ(kolom.Decs(), 0);
    EXPECT_EQ(kolom.MaxKars(), 14);
    EXPECT_EQ(kolom.ValutaStr(), "EUR");
    EXPECT_TRUE(kolom.DisplayNul);
    EXPECT_EQ(kolom.MaxValueStr(), "1000");

    // Going to text drops the numeric settings, including the width of 14, which returns to 0.
    kolom.SetValidatie(valTekst);
    EXPECT_EQ(kolom.MaxKars(), 0);
    EXPECT_EQ(kolom.MaxValueStr(), "");
    EXPECT_EQ(kolom.MinValue(), 0);
    EXPECT_EQ(kolom.MaxValue(), 0);
    EXPECT_EQ(kolom.ValutaDisp(), vdGeen);
    EXPECT_EQ(kolom.ValutaStr(), "");
    EXPECT_FALSE(kolom.DisplayNul);

    // Text kinds keep their width among themselves; a longer input length stays only for text.
    kolom.SetMaxKars(30);
    kolom.SetMaxIntikLengte(50);
    kolom.SetValidatie(valTekstMetAcc);
    EXPECT_EQ(kolom.MaxKars(), 30);
    EXPECT_EQ(kolom.MaxIntikLengte(), 50);
    // A date keeps the width of 30 but loses the separate input length.
    kolom.SetValidatie(valDatum);
    EXPECT_EQ(kolom.MaxKars(), 30);
    EXPECT_EQ(kolom.MaxIntikLengte(), 0);

    // SpecStr stays only for the code kinds and text with accents.
    TColObject code;
    code.SetValidatie(val1KarStr);
    code.SetSpecStr("xyz");
    EXPECT_EQ(code.SpecStr(), "xyz");
    code.SetMaxKars(5);
    EXPECT_EQ(code.MaxKars(), 0);   // a fixed width
    code.SetValidatie(valTekst);   // still among the code and text kinds
    EXPECT_EQ(code.SpecStr(), "xyz");
    code.SetValidatie(valInt);
    EXPECT_EQ(code.SpecStr(), "");
    // Setting the text directly on a valInt column is ignored too, so the rule holds in the setter
    // and not just on a change of kind.
    code.SetSpecStr("xyz");
    EXPECT_EQ(code.SpecStr(), "");
}

// An input length is kept only for the text kinds and only when it exceeds the column width;
// otherwise it reads back as 0. With width 40, 40 is dropped and 60 is kept; with width 10, 20 is
// enough.
TEST(KolomDefinitie, MaxIntikLengte)
{
    const struct {
        TvalType soort;
        int maxKars;
        int waarde;
        int verwacht;
    } gevallen[] = {
        {valTekst, 0, 5, 0},      // width 40
        {valTekst, 0, 40, 0},
        {valTekst, 0, 60, 60},
        {valTekst, 10, 20, 20},
        {valTekstMetAcc, 0, 80, 80},
        {valDatum, 0, 80, 0},
        {valInt, 0, 80, 0},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::to_string(g.soort) + " " + std::to_string(g.waarde));
        TColObject kolom;
        kolom.SetValidatie(g.soort);
        // The width goes in before the input length, because the input length is judged against
        // it: 20 passes against width 10 but would not against the default 40.
        kolom.SetMaxKars(static_cast<std::int16_t>(g.maxKars));
        kolom.SetMaxIntikLengte(static_cast<std::int16_t>(g.waarde));
        EXPECT_EQ(kolom.MaxIntikLengte(), g.verwacht);
    }
    // A wider column drops an input length it no longer exceeds.
    TColObject kolom;
    kolom.SetValidatie(valTekst);
    kolom.SetMaxIntikLengte(60);
    // The limit of 60 was valid against the default width of 40, but 70 is wider, so it falls back
    // to 0.
    kolom.SetMaxKars(70);
    EXPECT_EQ(kolom.MaxIntikLengte(), 0);
}

TEST(KolomDefinitie, Breedtes)
{
    // ValutaTeken is shared by the whole program, so its value is saved here and put back at the
    // end. The EXPECT macros let the test run on after a failure; an ASSERT would return early and
    // leave the changed sign behind for later tests.
    const std::string oudValuta = ValutaTeken;
    ValutaTeken = "\x80";
    // In every row the cell length is the larger of the display and input lengths: the text column
    // shows 40 but accepts 60, so its cell is 60. The heading does not widen it: "Boekjaar" has 8
    // characters, yet that cell stays at 7.
    const struct {
        const char* naam;
        TvalType soort;
        int maxKars, maxIntik, decs;
        TValutaDisp valuta;
        const char* kop;
        int veld, invoer, teken, cel;
    } gevallen[] = {
        {"jn", valJN, 0, 0, 0, vdGeen, "", 1, 1, 2, 2},
        {"jaar met lange kop", valJaarInt, 0, 0, 0, vdGeen, "Boekjaar", 4, 4, 7, 7},
        {"tekst", valTekst, 0, 60, 0, vdGeen, "", 40, 60, 40, 60},
        {"datum", valDatum, 0, 0, 0, vdGeen, "Datum", 6, 6, 6, 6},
        {"int", valInt, 0, 0, 0, vdGeen, "", 9, 9, 11, 11},
        {"bedrag met valuta", valExt, 0, 0, 2, vdNormaal, "", 11, 11, 18, 18},
        {"percentage", valPercExt, 0, 0, 1, vdGeen, "", 6, 6, 10, 10},
        {"int64", valInt64, 12, 0, 0, vdGeen, "", 12, 12, 15, 15},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        TColObject kolom;
        kolom.SetValidatie(g.soort);
        // A 0 from the table leaves the kind's own width in place, such as 9 for valInt.
        kolom.SetMaxKars(static_cast<std::int16_t>(g.maxKars));
        kolom.SetMaxIntikLengte(static_cast<std::int16_t>(g.maxIntik));
        kolom.SetDecs(static_cast<std::uint8_t>(g.decs));
        kolom.SetValutaDisp(g.valuta);
        kolom.KopRegel = g.kop;
        EXPECT_EQ(kolom.VeldLengte(), g.veld);
        EXPECT_EQ(kolom.MaxInvoerLengte(), g.invoer);
        EXPECT_EQ(kolom.TekenKars(), g.teken);
        EXPECT_EQ(kolom.CelLengte(), g.cel);
    }
    ValutaTeken = oudValuta;
}

TEST(KolomDefinitie, AlleenLezenZetDeTabStopVanHetGrid)
{
    // Declared before the column that points to it, so the grid is destroyed last.
    ProefGrid grid;
    TColObject kolom(&grid);
    // The number comes from the grid's column count of 3 and returns in the log as "tab 3".
    EXPECT_EQ(kolom.KolomNummer, 3);
    kolom.SetReadonly(true);
    // Repeating the same value must not reach the grid; the log therefore has two groups of three
    // calls, not three.
    kolom.SetReadonly(true);
    kolom.SetReadonly(false);
    EXPECT_EQ(grid.log, (std::vector<std::string>{"tab 3 uit", "controleer", "herteken", "tab 3 aan", "controleer",
                                                  "herteken"}));

    TColData data;
    data.Add(std::make_unique<TColObject>());
    // Add takes over ownership and returns the stored column, so the heading can still be set
    // after the move.
    data.Add(std::make_unique<TColObject>(&grid)).KopRegel = "Tweede";
    data.Delete(0);
    EXPECT_EQ(data.Count(), 1);
    EXPECT_EQ(data[0].KopRegel, "Tweede");
    // One column is left, at index 0, so index 1 is already out of range.
    EXPECT_THROW(data.Delete(1), std::out_of_range);
}

// A grid of 3 columns and 4 rows over a cell store, counting its update switches.
class CelGrid : public TGridCelBron {
public:
    int KolomCount() const override { return 3; }
    int RijCount() const override { return 4; }
    std::string GetCells(int k, int r) const override { return cellen.Tekst(k, r); }
    void SetCells(int k, int r, const std::string& t) override { cellen.ZetTekst(k, r, t); }
    void* GetObjects(int k, int r) const override { return cellen.Object(k, r); }
    void SetObjects(int k, int r, void* o) override { cellen.ZetObject(k, r, o); }
    // Keeps each switch in order, so a test can see that updates are turned on and off again in
    // pairs.
    void ZetUpdateState(bool aan) override { updates.push_back(aan); }
    TGridCellen cellen;
    std::vector<bool> updates;
};

// A view holds no cells of its own; it reads and writes through the grid, so a change made by one
// view is visible in another that crosses it.
TEST(KolomGridStrings, RijEnKolomWeergave)
{
    CelGrid grid;
    int object = 0;
    // The sign picks the direction and the number counts from 1: 2 is the row with index 1, and -3
    // is the column with index 2. The two views meet in cell (2, 1).
    TKolomGridStrings rij1(grid, 2), kolom2(grid, -3);
    EXPECT_EQ(rij1.Count(), 3);
    EXPECT_EQ(kolom2.Count(), 4);
    rij1.Put(2, "a");
    rij1.PutObject(2, &object);
    EXPECT_EQ(grid.cellen.Tekst(2, 1), "a");
    EXPECT_EQ(kolom2.Get(1), "a");
    EXPECT_EQ(kolom2.GetObject(1), &object);
    EXPECT_EQ(grid.cellen.Tekst(5, 90), "");   // never written

    // Add fills the first empty cell and returns its index. An empty text is stored as a space so
    // that the cell counts as taken; "b" then lands in 1, and since 2 already holds "a", "c" finds
    // no room and gives -1.
    EXPECT_EQ(rij1.Add(""), 0);
    EXPECT_EQ(rij1.Get(0), " ");
    EXPECT_EQ(rij1.Add("b"), 1);
    EXPECT_EQ(rij1.Add("c"), -1);

    TKolomGridStrings rij3(grid, 4);
    // Copies the objects along with the texts, between one pair of update switches.
    rij3.Assign(rij1);
    EXPECT_EQ(rij3.Get(1), "b");
    EXPECT_EQ(rij3.GetObject(2), &object);
    EXPECT_EQ(grid.updates, (std::vector<bool>{true, false}));
    // A shorter list overwrites just the cells it has texts for, so "b" in cell 1 stays.
    rij3.Assign(std::vector<std::string>{"x"});
    EXPECT_EQ(rij3.Get(0), "x");
    EXPECT_EQ(rij3.Get(1), "b");

    // Clearing leaves truly empty texts, not the space that Add writes, and drops the object
    // pointers as well.
    rij1.Clear();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rij1.Get(i), "");
        EXPECT_EQ(rij1.GetObject(i), nullptr);
    }
    // The two lambdas have different types, so both are wrapped in std::function to let the braced
    // list have one element type.
    for (const auto& actie : {std::function<void()>([&] { rij1.Insert(0, "x"); }),
                              std::function<void()>([&] { rij1.Delete(0); })}) {
        // EXPECT_THROW would check the type alone; catching by hand lets the message be compared
        // too.
        try {
            actie();
            ADD_FAILURE() << "no exception";
        } catch (const EInvalidGridOperation& e) {
            EXPECT_STREQ(e.what(), "Cannot insert or delete rows from grid");
        }
    }
}

} // namespace
} // namespace halvorin::test
