// The list pattern, shown on a small loss-list-like sample list: a subsidiary's name and fiscal number, a
// book-year date, the amount set off, a remainder introduced in a later file version, a fault marker that is
// not copied, and a rate.

#include "returnmodel/specification_list.h"

#include "list_round_trip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace halvorin::voorbeeld {

// Writing and reading both compare with >, so a document of exactly this version has no
// "Resteert". The test for older documents uses this very number as its version.
constexpr std::int32_t kResteertVanaf = 2019000;  // "Resteert" is stored from version 2019001 on

// Strips spaces only, no tabs. A text of blanks has no first character to find and must return
// early, because substr throws on npos. For "  ab " the first is at 2 and the last at 3, so two
// characters are taken.
std::string Trim(const std::string& tekst)
{
    const auto b = tekst.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : tekst.substr(b, tekst.find_last_not_of(' ') - b + 1);
}

std::string Cap(std::string tekst, std::size_t capaciteit)
{
    // Without this condition resize would lengthen a shorter text with null characters.
    if (tekst.size() > capaciteit) tekst.resize(capaciteit);
    return tekst;
}

// The sample row. The binary form holds no field names, so SchrijfRegel and LeesRegel must treat
// the same fields in the same order. The capacities noted at the texts are applied when reading; a
// direct assignment is not cut.
class TVoorbeeldRegel final : public TSpecRegel {
public:
    std::string NaamDochter;   // 40
    std::string FinrDochter;   // 40
    std::string Boekjaarbegin; // 8
    long double Verrekening = 0;
    long double Resteert = 0;
    std::int32_t FoutBoekjaar = 0;
    long double Percentage = 0;

    // Assigning a new row also resets the fault marker and the rate, and takes in a field added
    // later without a change here.
    void MaakLeeg() override { *this = TVoorbeeldRegel(); }
    // The fault marker and the rate are not looked at: a row with nothing but these is empty and
    // disappears on tidying.
    bool IsLeeg() const override
    {
        return Trim(NaamDochter).empty() && Trim(FinrDochter).empty() && Trim(Boekjaarbegin).empty() &&
               Verrekening == 0 && Resteert == 0;
    }
    // Not the opposite of IsLeeg: a row with only a name, or with an amount of -1, is neither
    // empty nor valid.
    bool IsGeldig() const override { return Verrekening > 0; }
    bool SchrijfRegel(TLijstSchrijver& s) const override
    {
        s.WriteStringXML(NaamDochter, "NaamDochter");
        s.WriteStringXML(FinrDochter, "FinrDochter");
        s.WriteStringXML(Boekjaarbegin, "Boekjaarbegin");
        s.WriteFloatXML("Verrekening", Verrekening);
        // LeesRegel must use the same condition. If only one side had this value, the reader would
        // take it for the fault marker that follows.
        if (s.SchrijfVersie > kResteertVanaf) s.WriteFloatXML("Resteert", Resteert);
        s.WriteIntegerXML(FoutBoekjaar, "FoutBoekjaar");
        s.WriteFloatXML("Percentage", Percentage);
        return true;
    }
    bool LeesRegel(TLijstLezer& l) override
    {
        NaamDochter = Cap(l.ReadString(), 40);
        FinrDochter = Cap(l.ReadString(), 40);
        Boekjaarbegin = Cap(l.ReadString(), 8);
        Verrekening = l.ReadFloat();
        // When the value is skipped the field keeps what it had, which is 0 in a new row.
        if (l.LeesVersie > kResteertVanaf) Resteert = l.ReadFloat();
        FoutBoekjaar = l.ReadInteger();
        Percentage = l.ReadFloat();
        return true;
    }
    // Copies the stored fields; the fault marker is left out.
    void Kopieer(const TVoorbeeldRegel& bron)
    {
        // The assignment of the whole row overwrites the marker too, so it is set aside first and
        // put back after.
        const std::int32_t fout = FoutBoekjaar;
        *this = bron;
        FoutBoekjaar = fout;
    }
};

// A loss list: object kind, no free row after tidying, tidied and padded to ten rows after reading.
class TVoorbeeldLijst final : public TSpecLijst<TVoorbeeldRegel> {
public:
    TVoorbeeldLijst() : TSpecLijst(TLijstSoort::ObjectLijst) {}

protected:
    // Without this the list would end up with a free row after tidying, as the house list does.
    bool LegeRegelNaOpruimen() const override { return false; }
    // Rows with equal keys are duplicates. Each part ends in "~", so that neighbouring parts
    // cannot run together, and a rate of 0 gives an empty text: number 1 with amount 1000 becomes
    // "1~1000~~".
    std::string DubbelSleutel(const TVoorbeeldRegel& r) const override
    {
        return r.FinrDochter + "~" + SleutelBedrag(r.Verrekening) + "~" + SleutelPercentage(r.Percentage) + "~";
    }
    void NaLezen() override
    {
        // Tidying has to come first; the other way round it would take away the free rows that
        // padding had just added.
        VerwijderLegeRegels();
        VulAan();
    }
};

// The same rows in a house list, which keeps one free row after tidying.
class TVoorbeeldHuisLijst final : public TSpecLijst<TVoorbeeldRegel> {
public:
    // Overrides nothing, so it shows the default behaviour of the base class next to that of the
    // loss list.
    TVoorbeeldHuisLijst() : TSpecLijst(TLijstSoort::HuisLijst) {}
};

// One call of OnXml as caught by a test. The write mode is kept as its number, and the defaulted
// comparison lets whole vectors be compared at once.
struct Element {
    std::string waarde, naam;
    int soort;
    bool operator==(const Element&) const = default;
};

using testhulp::SchrijfLijst;

bool Lees(TVoorbeeldLijst& lijst, const std::vector<std::uint8_t>& bytes, std::int32_t versie = 2022001)
{
    TMemoryStream stream;
    stream.Write(bytes.data(), bytes.size());
    // Writing leaves the position at the end, so without this step there would be nothing to read.
    stream.SetPosition(0);
    TXqReader lezer(stream, 4096);
    // Has to be set before Lees, because LeesRegel decides by the version which values to expect.
    lezer.LeesVersie = versie;
    return lijst.Lees(lezer);
}

TEST(SpecificationList, TidyingKeepsFilledRowsInOrderAndPaddingRefills)
{
    TVoorbeeldLijst lijst;
    lijst.VulAan();
    ASSERT_EQ(lijst.Count(), 10);
    lijst.GetRegel(2).NaamDochter = "derde";
    lijst.GetRegel(6).Verrekening = 5;
    lijst.GetRegel(8).NaamDochter = "   ";  // blanks only: empty
    lijst.VerwijderLegeRegels();
    ASSERT_EQ(lijst.Count(), 2);
    EXPECT_EQ(lijst.GetRegel(0).NaamDochter, "derde");
    EXPECT_EQ(lijst.GetRegel(1).Verrekening, 5);
    lijst.VulAan();
    EXPECT_EQ(lijst.Count(), 10);
    EXPECT_TRUE(lijst.GetRegel(9).IsLeeg());

    // These rows come after the free ones, at places 10 to 14, so the list is already past ten.
    for (int i = 0; i < 5; ++i) lijst.NieuweRegel().NaamDochter = "x";
    lijst.VulAan();
    EXPECT_EQ(lijst.Count(), 15);  // padding never removes rows
}

TEST(SpecificationList, HouseListKeepsOneFreeRowAndEmptyListIsEmpty)
{
    TVoorbeeldHuisLijst lijst;
    EXPECT_TRUE(lijst.IsLeeg());
    lijst.VerwijderLegeRegels();
    // Tidying adds the free row even to a list that had no rows. Once that row is filled, the next
    // tidying puts a new one behind it.
    EXPECT_EQ(lijst.Count(), 1);
    lijst.GetRegel(0).FinrDochter = "1";
    lijst.VerwijderLegeRegels();
    ASSERT_EQ(lijst.Count(), 2);
    EXPECT_FALSE(lijst.IsLeeg());
    EXPECT_TRUE(lijst.GetRegel(1).IsLeeg());
}

TEST(SpecificationList, IndexErrorsCarryTheMessageOfTheirKind)
{
    TVoorbeeldLijst objectLijst;
    TVoorbeeldHuisLijst huisLijst;
    try {
        objectLijst.GetRegel(5);
        // Reached only if nothing was thrown; without it a silent return would pass the test.
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (5)");
    }
    try {
        huisLijst.GetRegel(-1);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "THlvList Get: Fout op TVoorbeeldHuisLijst. Index=-1. Count=0");
    }
}

TEST(SpecificationList, InvalidRowsAreCountedOnlyWhenNotEmpty)
{
    TVoorbeeldLijst lijst;
    lijst.NieuweRegel();                              // empty
    lijst.NieuweRegel().NaamDochter = "zonder";       // not empty, does not count
    lijst.NieuweRegel().Verrekening = 10;             // counts
    lijst.NieuweRegel().Verrekening = -1;             // not empty, does not count
    // The row with only a name and the row with -1. The empty row is not valid either, but is
    // passed over.
    EXPECT_EQ(lijst.AantalOngeldig(), 2);
}

// Half amounts go to the even neighbour, so 1000.5 becomes 1000 and 1001.5 becomes 1002. The key
// reported is that of the repeating row in its own spelling, "AB" after "ab". With a, b, b, a the
// third row is the first to repeat, so b is reported.
TEST(SpecificationList, DuplicateKeysRoundAmountsHalfToEvenAndEndInTilde)
{
    struct Geval {
        const char* omschrijving;
        std::vector<std::pair<std::string, long double>> rijen;  // fiscal number, amount
        bool dubbel;
        std::string sleutel;
    } gevallen[] = {
        {"1000.4 and 999.6 round to 1000", {{"123456782", 1000.4L}, {"123456782", 999.6L}}, true,
         "123456782~1000~~"},
        {"1000.5 rounds to 1000, 1001.5 to 1002", {{"1", 1000.5L}, {"1", 1001.5L}}, false, ""},
        {"1000.5 and 1000 meet at 1000", {{"1", 1000.5L}, {"1", 1000}}, true, "1~1000~~"},
        {"case does not matter", {{"ab", 7}, {"AB", 7}}, true, "AB~7~~"},
        {"rows that do not count never make a duplicate", {{"1", 0}, {"1", 0}}, false, ""},
        {"the first repetition wins", {{"a", 1}, {"b", 2}, {"b", 2}, {"a", 1}}, true, "b~2~~"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.omschrijving);
        TVoorbeeldLijst lijst;
        for (const auto& [finr, bedrag] : g.rijen) {
            TVoorbeeldRegel& r = lijst.NieuweRegel();
            r.FinrDochter = finr;
            r.Verrekening = bedrag;
        }
        // A recognisable start value shows that ZoekDubbel leaves the text alone when it finds no
        // duplicate.
        std::string sleutel = "onveranderd";
        EXPECT_EQ(lijst.ZoekDubbel(sleutel), g.dubbel);
        EXPECT_EQ(sleutel, g.dubbel ? g.sleutel : "onveranderd");
    }
}

// A rate keeps at most four decimals, without closing zeros or a zero before the comma, and a half
// goes away from zero: -1.03125 becomes "-1,0313". An amount is rounded to whole units and set to
// the right in twelve places. Exactly 0 gives an empty amount text, while 0.25 gives a visible 0.
TEST(SpecificationList, KeyAndDisplayFormats)
{
    struct Geval {
        long double waarde;
        const char* percentage;
        const char* bedragTekst;
    } gevallen[] = {
        {0, "", ""},
        {12.5L, "12,5", "          12"},
        {0.25L, ",25", "           0"},
        {-1.03125L, "-1,0313", "          -1"},
        {100, "100", "         100"},
        {1234567.5L, "1234567,5", "   1.234.568"},
        {-0.00001L, "", "           0"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(static_cast<double>(g.waarde));
        EXPECT_EQ(SleutelPercentage(g.waarde), g.percentage);
        EXPECT_EQ(BedragTekst(g.waarde), g.bedragTekst);
    }
    EXPECT_EQ(SleutelBedrag(-2.5L), "-2");
    EXPECT_EQ(SleutelBedrag(2.5L), "2");
    EXPECT_EQ(SleutelBedrag(3.5L), "4");

    // A damaged file can hold amounts that are not finite: they count as 0.
    for (const long double x : {std::numeric_limits<long double>::quiet_NaN(),
                                std::numeric_limits<long double>::infinity(),
                                -std::numeric_limits<long double>::infinity()}) {
        SCOPED_TRACE(static_cast<double>(x));
        EXPECT_EQ(SleutelBedrag(x), "0");
        EXPECT_EQ(BedragTekst(x), "");
    }
}

TEST(SpecificationList, CopyLeavesOutTheFaultMarker)
{
    TVoorbeeldRegel bron, doel;
    bron.NaamDochter = "Dochter";
    bron.Resteert = 12;
    bron.FoutBoekjaar = 1;
    // Both markers are filled and differ, so neither taking over the source's value nor resetting
    // to 0 would pass.
    doel.FoutBoekjaar = -1;
    doel.Kopieer(bron);
    EXPECT_EQ(doel.NaamDochter, "Dochter");
    EXPECT_EQ(doel.Resteert, 12);
    EXPECT_EQ(doel.FoutBoekjaar, -1);
}

TEST(SpecificationList, BinaryFormIsTheCountThenEachRowsValues)
{
    TVoorbeeldLijst lijst;
    TVoorbeeldRegel& r = lijst.NieuweRegel();
    r.NaamDochter = "A";
    r.Verrekening = 1;
    r.FoutBoekjaar = -1;
    // Empty texts and zeros are written in full, since the reader knows a value only by its place.
    // The count is 1: writing does not pad the list.
    const std::vector<std::uint8_t> verwacht = {
        0x02, 0x01,                                                        // count 1
        0x06, 0x01, 'A', 0x06, 0x00, 0x06, 0x00,                           // three texts
        0x05, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F,                       // 1.0
        0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                                // Resteert 0
        0x02, 0xFF,                                                        // -1
        0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                                // Percentage 0
    };
    EXPECT_EQ(SchrijfLijst(lijst), verwacht);
}

TEST(SpecificationList, ReadingReplacesTheRowsAndTidiesUp)
{
    TVoorbeeldLijst bron;
    bron.NieuweRegel();
    bron.NieuweRegel().NaamDochter = "tweede";
    bron.GetRegel(1).Resteert = 7.25L;
    bron.NieuweRegel();
    bron.NieuweRegel().FinrDochter = "vierde";
    const auto bytes = SchrijfLijst(bron);

    TVoorbeeldLijst lijst;
    // Twenty old rows are more than padding would give, so any that stayed behind would show in
    // the count of 10.
    for (int i = 0; i < 20; ++i) lijst.NieuweRegel().NaamDochter = "oud";
    ASSERT_TRUE(Lees(lijst, bytes));
    ASSERT_EQ(lijst.Count(), 10);
    EXPECT_EQ(lijst.GetRegel(0).NaamDochter, "tweede");
    EXPECT_EQ(lijst.GetRegel(0).Resteert, 7.25L);
    EXPECT_EQ(lijst.GetRegel(1).FinrDochter, "vierde");
    EXPECT_TRUE(lijst.GetRegel(2).IsLeeg());

    TVoorbeeldLijst leeg;
    ASSERT_TRUE(Lees(leeg, {0x02, 0x00}));
    EXPECT_EQ(leeg.Count(), 10);
}

TEST(SpecificationList, AValueOfALaterVersionIsSkippedForAnOlderDocument)
{
    TVoorbeeldLijst bron;
    TVoorbeeldRegel& r = bron.NieuweRegel();
    r.NaamDochter = "oud";
    r.Resteert = 99;
    // This value is stored after the place of "Resteert", so reading it back as 3 proves that the
    // reader stayed in step.
    r.FoutBoekjaar = 3;
    const auto bytes = SchrijfLijst(bron, kResteertVanaf);

    TVoorbeeldLijst lijst;
    ASSERT_TRUE(Lees(lijst, bytes, kResteertVanaf));
    EXPECT_EQ(lijst.GetRegel(0).NaamDochter, "oud");
    EXPECT_EQ(lijst.GetRegel(0).Resteert, 0);
    EXPECT_EQ(lijst.GetRegel(0).FoutBoekjaar, 3);
}

TEST(SpecificationList, ACountBeyondTheDocumentIsRefusedBeforeAnyRowIsMade)
{
    TVoorbeeldLijst lijst;
    // The count of 0 below shows that the old rows are already gone when the announced number is
    // refused.
    lijst.NieuweRegel();
    EXPECT_THROW(Lees(lijst, {0x04, 0xFF, 0xFF, 0xFF, 0x7F, 0x06, 0x00}), EReadError);
    EXPECT_EQ(lijst.Count(), 0);
    EXPECT_THROW(Lees(lijst, {0x02, 0x02, 0x06, 0x00}), EReadError);  // two rows announced, one text there
}

TEST(SpecificationList, ElementModeSendsOneGridPerRowAndNoCount)
{
    TVoorbeeldLijst lijst;
    lijst.NieuweRegel();  // all values left out, the Grid stays
    TVoorbeeldRegel& r = lijst.NieuweRegel();
    r.NaamDochter = "Dochter";
    r.Verrekening = 2.5L;
    r.FoutBoekjaar = 1;

    TMemoryStream stream;
    THlvWriter schrijver(stream);
    schrijver.SchrijfVersie = 2022001;
    std::vector<Element> elementen;
    schrijver.XmlModus = true;
    schrijver.OnXml = [&elementen](const std::string& w, const std::string& n, TXmlWriteMode s) {
        elementen.push_back({w, n, static_cast<int>(s)});
    };
    ASSERT_TRUE(lijst.Schrijf(schrijver));
    // The numbers are the values of TXmlWriteMode: 3 opens a Grid, 4 closes it and 5 carries a
    // value. Zero and empty values are left out, and 2.5 is sent with eight decimals.
    const std::vector<Element> verwacht = {
        {"", "Grid", 3}, {"", "Grid", 4},
        {"", "Grid", 3}, {"Dochter", "NaamDochter", 5}, {"2,50000000", "Verrekening", 5},
        {"1", "FoutBoekjaar", 5}, {"", "Grid", 4},
    };
    EXPECT_EQ(elementen, verwacht);
    EXPECT_EQ(stream.Size(), 0);
}

} // namespace halvorin::voorbeeld
