/*
 * Tests the list classes and the text splitters. The list tests cover the error texts for bad
 * indexes, ownership of the items in an object list, and the numbers that TIDstringlist keeps
 * beside its texts. The splitter tests show two different rules: TcodeString hands out parts one
 * by one and keeps empty ones, while SplitsNaarLijst fills a list with filtered, trimmed parts and
 * drops the empty ones.
 */
#include "foundation/house_lists.h"
#include "foundation/text_splitter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace halvorin;

namespace {

// An item that counts how many of its kind are alive.
struct TelItem : TObject {
    // The item keeps a reference to the counter, so the counter must outlive every item.
    explicit TelItem(int& levend) : levend_(levend) { ++levend_; }
    ~TelItem() override { --levend_; }
    int& levend_;
};

// An empty subclass is enough to show that the messages name the actual class of the object and
// not its base.
class TWinstRegelLijst : public THlvObjectList {};

// Returns the text of the EHlvFouten that the action raises, or a fixed text when it raises
// nothing, so a missing exception shows up as a plain mismatch.
std::string Melding(const std::function<void()>& actie)
{
    try {
        actie();
    } catch (const EHlvFouten& fout) {
        return fout.what();
    }
    return "(geen fout)";
}

} // namespace

TEST(HouseLists, CheckedReadsNameTheClassIndexAndCount)
{
    TWinstRegelLijst leeg;
    THlvStringList regels;
    regels.Add("a");
    struct Case { std::function<void()> actie; std::string melding; };
    const Case cases[] = {
        {[&] { leeg.Get(-1); }, "THlvList Get: Fout op TWinstRegelLijst. Index=-1. Count=0"},
        {[&] { leeg.GetItem(0); }, "THlvList Get: Fout op TWinstRegelLijst. Index=0. Count=0"},
        {[&] { leeg.Delete(3); }, "THlvList Get: Fout op TWinstRegelLijst. Index=3. Count=0"},
        {[&] { regels.Strings(1); }, "THlvStringList Get: Fout op THlvStringList. Index=1. Count=1"},
        {[&] { regels.SetStrings(2, "x"); }, "List index out of bounds (2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.melding);
        EXPECT_EQ(c.melding, Melding(c.actie));
    }
}

TEST(HouseLists, ObjectListFreesItsItemsAndSkipsNullEntries)
{
    int levend = 0;
    {
        THlvObjectList lijst;
        lijst.Add(new TelItem(levend));
        lijst.Add(nullptr);
        lijst.Add(new TelItem(levend));
        lijst.Add(new TelItem(levend));
        EXPECT_EQ(3, levend);
        lijst.Delete(0);
        EXPECT_EQ(2, levend);
        lijst.Clear();
        EXPECT_EQ(0, levend);
        EXPECT_EQ(0, lijst.Count());
        lijst.Add(new TelItem(levend));
        // Extract removes the entry without freeing the object, so the caller owns it and must
        // delete it.
        TObject* los = lijst.Extract(lijst.GetItem(0));
        EXPECT_EQ(0, lijst.Count());
        delete los;
        // This item is left in the list on purpose of the last check: the destructor has to free
        // it.
        lijst.Add(new TelItem(levend));
    }
    EXPECT_EQ(0, levend);
}

TEST(HouseLists, IdStringList)
{
    TIDstringlist lijst;
    lijst.AddID("vijf", 5);
    lijst.AddID("nul", 0);
    lijst.AddID("zeven", 7);
    lijst.AddID("nog eens vijf", 5);
    lijst.Add("zonder id");
    // Entries with ID 0 are left out, whether they came from AddID or from a plain Add.
    EXPECT_EQ("5,7,5", lijst.IDsCommaText());
    EXPECT_EQ(0, lijst.IndexOfID(5));
    EXPECT_EQ(-1, lijst.IndexOfID(6));
    EXPECT_EQ(7, lijst.GetID(2));
    EXPECT_EQ(0, lijst.GetID(4));
    EXPECT_EQ(0, lijst.GetID(5));
    EXPECT_EQ(0, lijst.GetID(-1));
    // An index out of range is ignored here, and GetID answers 0 for one; THlvObjectList raises an
    // exception instead.
    lijst.Delete(9);
    lijst.Delete(-1);
    EXPECT_EQ(5, lijst.Count());
    lijst.Delete(0);
    EXPECT_EQ("7,5", lijst.IDsCommaText());

    TIDstringlist gesorteerd;
    gesorteerd.SetSorted(true);
    gesorteerd.AddID("b", 2);
    // IDs move along with their texts when sorting: "A" comes before "b", which gives 1,2. "B"
    // equals "b" without regard to case, so its ID 3 is lost.
    gesorteerd.AddID("A", 1);
    gesorteerd.AddID("B", 3);  // a duplicate text is ignored in a sorted list
    EXPECT_EQ("1,2", gesorteerd.IDsCommaText());
    EXPECT_EQ(1, gesorteerd.IndexOf("B"));
}

TEST(HouseLists, CodeStringParts)
{
    struct Case { std::string tekst; std::vector<std::string> delen; };
    // The separator ends a part, so a final one adds no empty part: ";" holds one empty part and
    // an empty text holds none.
    const Case cases[] = {
        {"a;b;", {"a", "b"}},
        {"a;b", {"a", "b"}},
        {"a;;b", {"a", "", "b"}},
        {";", {""}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tekst);
        TcodeString splitser(';');
        splitser.SetTekst(c.tekst);
        std::vector<std::string> delen;
        bool klaar = false;
        // The limit of ten keeps the test from looping forever if klaar never becomes true.
        for (int i = 0; i < 10; ++i) {
            std::string deel = splitser.VolgendDeel(klaar);
            if (klaar) {
                EXPECT_EQ("", deel);
                break;
            }
            delen.push_back(deel);
        }
        EXPECT_TRUE(klaar);
        EXPECT_EQ(c.delen, delen);
    }
}

TEST(HouseLists, SplitsNaarLijstKeepsAllowedCharactersAndDropsEmptyParts)
{
    std::bitset<256> afdrukbaar;
    for (int c = ' '; c <= '~'; ++c)
        afdrukbaar.set(static_cast<std::size_t>(c));
    TStringList lijst;
    // Characters outside the set are removed and the parts trimmed: the tab, \x01 and \xEB
    // disappear, and the part with only spaces is dropped.
    SplitsNaarLijst("  Ja, graag \r\r\tNee\x01\rMateri\xEBle\r   \r", '\r', lijst, afdrukbaar);
    ASSERT_EQ(3, lijst.Count());
    EXPECT_EQ("Ja, graag", lijst.Strings(0));
    EXPECT_EQ("Nee", lijst.Strings(1));
    EXPECT_EQ("Materile", lijst.Strings(2));
    EXPECT_TRUE(HeeftTekstregel(lijst));

    TStringList leeg;
    leeg.Add("  ");
    leeg.Add("");
    EXPECT_FALSE(HeeftTekstregel(leeg));
}
