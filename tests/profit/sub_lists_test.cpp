/*
 * Checks the specification lists and blocks that belong to a profit document: the VAT debt, the
 * two depreciation lists and the agriculture block. Rows come from NieuweRij, Opschonen drops
 * blank rows, pads the list and renews its totals, and Bereken renews the derived fields of a
 * block. The later tests write a block to a memory stream and read it back under the same document
 * version, because the version decides which fields are stored. The last test follows the events
 * that the writer emits in element mode.
 */
#include "foundation/hlv_reader.h"
#include "foundation/hlv_writer.h"
#include "foundation/memory_stream.h"
#include "profit/vat_debt.h"
#include "profit/herinv_list.h"
#include "profit/landbouw.h"
#include "profit/willek_list.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace halvorin {
namespace {

TEST(BtwSchuldSpec, DerivedBalanceIsNotPartOfTheEmptinessTest)
{
    TBtwSchuldSpec btw;
    // OBBoekjaar is an outcome of Bereken, so a value in it alone leaves the block empty.
    btw.OBBoekjaar = 5;
    EXPECT_TRUE(btw.IsEmpty());
    btw.OBBoekjaarMinus1 = 200;
    btw.OBOudereBoekjaren = 100;
    // The balance is the second argument minus the first, minus both older amounts: 1000 - 300 -
    // 200 - 100 = 400. It may go negative, as the next call shows: 1000 - 2000 - 300 = -1300.
    btw.Bereken(300, 1000);
    EXPECT_EQ(btw.OBBoekjaar, 400);
    btw.Bereken(2000, 1000);
    EXPECT_EQ(btw.OBBoekjaar, -1300);
    EXPECT_TRUE(btw.IsFilled());
}

TEST(WillekList, TidyKeepsNonBlankRowsAndPadsTo99)
{
    TWillekList list;
    list.NieuweRij()->Boekwaarde = 100;
    list.NieuweRij();
    TWillekAfsc& described = *list.NieuweRij();
    described.Omsch = "alleen omschrijving";
    // The blank middle row disappears, so the described row moves from index 2 to 1 and blank rows
    // fill the list up to 99. Rows are therefore looked up by index again afterwards.
    list.Opschonen();
    EXPECT_EQ(list.Count(), 99);
    EXPECT_EQ(list.GetAfsc(1)->Omsch, "alleen omschrijving");
    EXPECT_TRUE(list.GetAfsc(2)->IsEmpty());
    EXPECT_EQ(list.TotaalBoekwaarde, 100);
    // The row with only an amount and the row with only a description both count as incomplete;
    // the blank padding rows do not.
    EXPECT_EQ(list.AantalOnvolledig(), 2);
    // Init goes back to three rows, not to an empty list, and clears the total.
    list.Init();
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.TotaalBoekwaarde, 0);
}

TEST(WillekList, RowRulesAndDuplicates)
{
    TWillekList list;
    TWillekAfsc& zeroSum = *list.NieuweRij();
    zeroSum.Boekwaarde = 100;
    zeroSum.Afgeschreven = -100;
    zeroSum.Omsch = "nul";
    EXPECT_FALSE(zeroSum.IsEmpty());
    // The amounts cancel out, 100 - 100 = 0, so the row does not count as filled even with a
    // description. It is not empty either, so it falls between the two states.
    EXPECT_FALSE(zeroSum.IsFilled());
    for (long double written : {1000.4L, 1000.2L}) {
        TWillekAfsc& row = *list.NieuweRij();
        row.Afgeschreven = written;
        row.Boekwaarde = 5;
        row.Omsch = "pand";
    }
    std::string key;
    // The key is built from rounded amounts, so 1000.4 and 1000.2 both become 1000 and the rows
    // count as duplicates. Fields without a value still leave their separator, hence the two at
    // the end.
    EXPECT_TRUE(list.ZoekDubbele(key));
    EXPECT_EQ(key, "1000~5~pand~~");
    TWillekAfsc indicator;
    // The indicator alone is enough to make a row count as not empty.
    indicator.jnIndWillekeurigeAfsch = "J";
    EXPECT_FALSE(indicator.IsEmpty());
}

TEST(WillekList, AssignReplacesTheRows)
{
    TWillekList source;
    source.NieuweRij()->Omsch = "bron";
    TWillekList target;
    target.NieuweRij()->Omsch = "oud";
    target.Assign(source);
    // Assigning twice shows that the old rows are replaced: appending would leave more than one
    // row. The copied row must also point to its new list as Owner, not to the source.
    target.Assign(source);
    ASSERT_EQ(target.Count(), 1);
    EXPECT_EQ(target.GetAfsc(0)->Omsch, "bron");
    EXPECT_EQ(target.GetAfsc(0)->Owner, &target);
}

TEST(HerInvList, RowWithOnlyABookValueIsKept)
{
    THerInvList list;
    list.NieuweRij()->BoekWaard = 5000;
    // A book value alone keeps the row through the tidying and makes the list count as filled, but
    // the row is still incomplete.
    list.Opschonen();
    EXPECT_FALSE(list.GetAfsc(0)->IsEmpty());
    EXPECT_EQ(list.AantalOnvolledig(), 1);
    EXPECT_TRUE(list.HasFilledRows());
}

TEST(HerInvList, Validity)
{
    // Profit and description are the same in every case, so only year and percentage decide. The
    // years 1900 and 2021 pass while 1899 and 2022 fail, a two-digit or blank year is refused, and
    // 100 is the highest percentage accepted.
    const struct {
        const char* year;
        long double perc;
        bool valid;
    } cases[] = {{"2021", 100, true}, {"2022", 0, false}, {"1899", 0, false}, {"", 0, false}, {"21", 0, false},
                 {"1900", 0, true}, {"2021", 100.01L, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        THerInvAfsc row;
        row.BoekWinst = 10;
        row.Omsch = "machine";
        row.JaarVreemd = c.year;
        row.AfscPerc = c.perc;
        EXPECT_EQ(row.IsValid(), c.valid);
    }
}

TEST(HerInvList, TotalsCountOnlyValidRows)
{
    THerInvList list;
    THerInvAfsc& valid = *list.NieuweRij();
    valid.BoekWinst = 100;
    valid.BoekWaard = 40;
    valid.JaarVreemd = "2020";
    valid.Omsch = "a";
    // This row has a profit but no year or description, so it is not valid and its 999 stays out
    // of the total.
    list.NieuweRij()->BoekWinst = 999;
    list.Opschonen();
    EXPECT_EQ(list.Count(), 99);
    EXPECT_EQ(list.TotaalBoekWinst, 100);
    EXPECT_EQ(list.TotaalBoekWaard, 40);
}

TEST(Landbouw, KindNamesAndDerivedFlags)
{
    TLandbouw landbouw;
    landbouw.jnAGR = "j";
    landbouw.ArdOnder1 = "3";
    landbouw.ArdOnder2 = "7";
    landbouw.Bereken();
    EXPECT_EQ(landbouw.ArdTekst, "groentekwekerij en overig");
    // Code 8 has no name, so the text becomes blank, yet Controle accepts it. Controle complains
    // only once the code itself is blank, and it sees that without a new Bereken.
    landbouw.ArdOnder1 = "8";
    landbouw.ArdOnder2 = "";
    landbouw.Bereken();
    EXPECT_EQ(landbouw.ArdTekst, "");
    EXPECT_EQ(landbouw.Controle(), "");
    landbouw.ArdOnder1 = "";
    EXPECT_EQ(landbouw.Controle(), "Aard onderneming is niet ingevuld");

    TKadasRec& parcel = *landbouw.AVGList.NieuweRij();
    parcel.Perceel = "p";
    parcel.Sectie = "s";
    parcel.Maat = "m";
    // Without a purchase date the parcel gets "n" and does not set jnAVG. Once the date is filled
    // in, the next Bereken turns on the flag and the "j" answer.
    landbouw.Bereken();
    EXPECT_EQ(parcel.Verzend, "n");
    EXPECT_FALSE(landbouw.jnAVG);
    parcel.DatumKoop = "01012020";
    landbouw.Bereken();
    EXPECT_TRUE(landbouw.jnAVG);
    EXPECT_EQ(landbouw.IsVervreemdAgr, "j");

    landbouw.jnAGR = "n";
    landbouw.Bereken();
    EXPECT_FALSE(landbouw.jnAVG);
    EXPECT_EQ(landbouw.IsVervreemdAgr, "j"); // kept when there is no enterprise
    EXPECT_TRUE(landbouw.IsFilled());
}

TEST(Landbouw, WisSpecificatiesKeepsTheEnterpriseAnswers)
{
    TLandbouw landbouw;
    landbouw.VulTestWaarden();
    landbouw.IsStallGesloop = "j";
    // The specifications are wiped and both lists drop to zero rows, without padding, while the
    // answers on the enterprise itself survive.
    landbouw.WisSpecificaties();
    EXPECT_EQ(landbouw.jnAGR, "j");
    EXPECT_EQ(landbouw.ArdOnder1, "1");
    EXPECT_EQ(landbouw.IsStallGesloop, "j");
    EXPECT_EQ(landbouw.NaamOnderneming, "");
    EXPECT_EQ(landbouw.IsInBelgie, "");
    EXPECT_EQ(landbouw.ALTList.Count(), 0);
    EXPECT_EQ(landbouw.AVGList.Count(), 0);
}

// Writes a block with the writer's version and reads it back as a document of the same version; the reader
// must end exactly where the writer stopped.
template <typename Block>
void RoundTrip(Block& source, Block& target, int version)
{
    // Both sides must use the same version before any data passes, and the stream must be rewound
    // between writing and reading. A failed ASSERT leaves only this helper, so the calling test
    // still runs its own checks on the target.
    TMemoryStream stream;
    THlvWriter writer(stream);
    writer.SchrijfVersie = version;
    ASSERT_TRUE(source.WriteData(writer));
    stream.SetPosition(0);
    THlvReader reader(stream);
    reader.LeesVersie = version;
    ASSERT_TRUE(target.ReadData(reader));
    // Equal positions show that no field was written without being read, or the other way round.
    EXPECT_EQ(reader.Position(), stream.Size());
}

TEST(Landbouw, OlderDocumentsCarryTheExtraLists)
{
    // The source fills all three lists and the name, so what is absent after reading depends on
    // the version alone. 2010001 carries all lists, 2011004 only the first, and 2012002 none of
    // them but the name instead.
    const struct {
        int version;
        bool lijst1, lijst23, naam;
    } cases[] = {{2010001, true, true, false}, {2011004, true, false, false}, {2012002, false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        TLandbouw source;
        source.jnAGR = "j";
        source.NaamOnderneming = "Hoeve";
        for (TOmschBedragList* list : {&source.ExtraLijst1, &source.ExtraLijst2, &source.ExtraLijst3}) {
            TOmschBedrag& row = *list->NieuweRij();
            row.Omsch = "oud";
            row.Bedrag = 3;
        }
        source.Bereken();
        TLandbouw target;
        RoundTrip(source, target, c.version);
        EXPECT_EQ(target.ExtraLijst1.HasFilledRows(), c.lijst1);
        EXPECT_EQ(target.ExtraLijst2.HasFilledRows(), c.lijst23);
        EXPECT_EQ(target.ExtraLijst3.HasFilledRows(), c.lijst23);
        EXPECT_EQ(target.HeeftExtraLijst2, c.version < 2010002); // the unnamed flags exist only before 2010002
        EXPECT_EQ(target.NaamOnderneming, c.naam ? "Hoeve" : "");
    }
}

TEST(WillekList, TheIndicatorIsStoredFrom2010002)
{
    for (const int version : {2010001, 2010002}) {
        SCOPED_TRACE(version);
        TWillekList source;
        TWillekAfsc& row = *source.NieuweRij();
        row.Boekwaarde = 10;
        row.Omsch = "pand";
        row.jnIndWillekeurigeAfsch = "j";
        TWillekList target;
        RoundTrip(source, target, version);
        EXPECT_EQ(target.GetAfsc(0)->Omsch, "pand");
        // Under 2010001 the description comes back but the indicator is lost; from 2010002 both
        // return.
        EXPECT_EQ(target.GetAfsc(0)->HasIndicator(), version == 2010002);
    }
}

// In element mode every one of the 99 rows of the padded lists opens a "Grid" group, blank or not; blank
// rows hold no value elements.
TEST(SubLists, ElementModeOpensAGroupForEveryPaddedRow)
{
    std::vector<std::string> events;
    TMemoryStream stream;
    THlvWriter writer(stream);
    writer.SchrijfVersie = 2022001;
    writer.XmlModus = true;
    // Each event is kept as "mode:name=value", with the mode as a number, so that groups and
    // values can be counted by text.
    writer.OnXml = [&](const std::string& value, const std::string& name, TXmlWriteMode mode) {
        events.push_back(std::to_string(mode) + ":" + name + "=" + value);
    };
    auto groups = [&] { return std::count(events.begin(), events.end(), "3:Grid="); };
    THerInvList herinv;
    herinv.NieuweRij()->Omsch = "schuur";
    // The list was not tidied beforehand, so writing itself brings it to 99 rows.
    ASSERT_TRUE(herinv.WriteData(writer));
    EXPECT_EQ(groups(), 99);
    EXPECT_EQ(std::count(events.begin(), events.end(), "5:Omsch=schuur"), 1);
    // Each row accounts for two events and the one description adds another: 99 * 2 + 1 = 199.
    EXPECT_EQ(events.size(), 99u * 2 + 1);
    // The counter reads this same vector, so the earlier 99 groups must go before the next block
    // is written.
    events.clear();
    TLandbouw landbouw;
    landbouw.AVGList.NieuweRij()->Perceel = "12";
    ASSERT_TRUE(landbouw.WriteData(writer));
    EXPECT_EQ(groups(), 2 * 99); // the parcels and the description rows
}

} // namespace
} // namespace halvorin
