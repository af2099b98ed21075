/*
 * Saves profit data to a stream or package file and reads it back, comparing bytes, fields and
 * refusals. Save and Load wrap the component's writer and reader with a version number, and
 * FillUnity supplies a unity with data in many different fields. A layout depends on the version,
 * so reading must use the version that was used for writing. Further tests build older layouts
 * value by value, break files on purpose, switch the writer to element mode, and convert while
 * loading.
 */
#include "foundation/hlv_reader.h"
#include "foundation/hlv_writer.h"
#include "foundation/memory_stream.h"
#include "foundation/user_interaction.h"
#include "profit_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>

namespace halvorin {
namespace {

using testing_profit::AddItem;
using testing_profit::ProfitFixture;
using Bytes = std::vector<std::uint8_t>;

// Returns the bytes of a save in the given version's layout. The check is an EXPECT because an
// ASSERT cannot be used in a function that returns a value.
Bytes Save(THlvWinstData& data, int version = 2022001)
{
    TMemoryStream stream;
    THlvWriter writer(stream);
    writer.SchrijfVersie = version;
    EXPECT_TRUE(data.SaveToWriter(writer));
    return stream.Memory();
}

bool Load(THlvWinstData& data, const Bytes& bytes, int version = 2022001)
{
    TMemoryStream stream;
    stream.Write(bytes.data(), bytes.size());
    // Writing leaves the position at the end, so without this step the reader would find nothing.
    stream.SetPosition(0);
    THlvReader reader(stream);
    reader.LeesVersie = version;
    const bool ok = data.LoadFromReader(reader);
    // Every byte must have been consumed; a field that is read too many or too few shows here,
    // even when the load itself reports success.
    EXPECT_EQ(reader.Position(), stream.Size());
    return ok;
}

// A fiscal unity with figures everywhere the section stores them.
void FillUnity(ProfitFixture& f)
{
    THlvWinstData& d = *f.data;
    // Entered while there is no unity yet, so the item belongs to the master itself. The round
    // trip expects it back there, apart from the members' items.
    AddItem(f.Row("1"), 7.25L, 1, 3, 0).Omsch = "eigen post";
    d.SetFiscaleEenheid(true);
    d.AddSlave();
    d.ActivateMaster();
    // Index 1 is the added subsidiary; index 0 is the parent, which exists as soon as the unity is
    // switched on.
    TLWinstSlave& child = *d.GetSlave(1);
    child.Bedrijfsnaam = "Dochter B.V.";
    child.FiscNum = "123456782";
    child.Activiteit = "Handel";
    child.WasGevoegd = "j";
    child.WaardSchuldDo = 1234.5L;
    child.ToepArt15ai = "n";
    child.HerinvResBalansOntvDoMa = "j";
    child.StartBoekjaarGeVoegdedochter = "01042021";
    child.DatumVereffOntbDoMa = "31122021";
    TWinstItem& item = AddItem(f.Row("1", 1), 1000, -200.5L, 900, 10);
    // A single byte E9 checks that text passes through the stream unchanged, without being
    // converted to another encoding.
    item.Omsch = "Caf\xE9 inventaris";
    item.Exclude = "j";
    TWinstItem& reserve = AddItem(f.Row("90", 0), 0);
    reserve.StandB = 100;
    reserve.Toevoeg = 30;
    f.Row("1", 0).KostenIn = 5000;
    f.Row("1", 0).Perc1 = "20";
    f.Row("1", 0).HoldBAPI = "j";
    d.Master().BtwSpec.OBBoekjaarMinus1 = 44;
    d.Master().Tekst2 = "vrije tekst";
    THerInvAfsc& herinv = *d.Master().HerInvList.NieuweRij();
    herinv.BoekWinst = 10;
    herinv.JaarVreemd = "2020";
    herinv.Omsch = "loods";
    // A row with a description but no amounts must still be stored.
    d.Master().WillekList.NieuweRij()->Omsch = "nog zonder bedragen";
    d.Master().Landbouw.jnAGR = "j";
    d.Master().Landbouw.ArdOnder1 = "3";
    d.Master().Landbouw.NaamOnderneming = "Kwekerij";
    d.Master().Landbouw.Bereken();
    d.ManualFiscaleEenheid = "j";
    d.Master().SortByOrdering();
    d.InitConsolidation();
}

TEST(ProfitStream, FiscalUnityRoundTripsByteForByte)
{
    // The first component is gone before the second one loads, so whatever the second holds came
    // from the bytes.
    Bytes first;
    {
        ProfitFixture f;
        FillUnity(f);
        first = Save(*f.data);
    }
    ProfitFixture g;
    ASSERT_TRUE(Load(*g.data, first));
    const Bytes second = Save(*g.data);
    // Finds the first differing position, because a failed comparison of two long byte vectors
    // says little by itself.
    std::size_t at = 0;
    while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
    EXPECT_EQ(at, first.size()) << "first difference at byte " << at << " of " << first.size();
    // Needed besides the position: when the second save merely has extra bytes at its end, the
    // loop still stops at the size of the first.
    EXPECT_EQ(second, first);

    THlvWinstData& d = *g.data;
    ASSERT_EQ(d.SlaveCount(), 2);
    const TLWinstSlave& child = *d.GetSlave(1);
    EXPECT_EQ(child.Bedrijfsnaam, "Dochter B.V.");
    EXPECT_EQ(child.WasGevoegd, "j");
    EXPECT_EQ(child.WaardSchuldDo, 1234.5L);
    EXPECT_EQ(child.HerinvResBalansOntvDoMa, "j");
    EXPECT_EQ(child.StartBoekjaarGeVoegdedochter, "01042021");
    // Member ids count from 1, so the member at index 1 has id 2.
    EXPECT_EQ(child.DochterID, 2);
    const TLRowData& row = g.Row("1", 1);
    ASSERT_EQ(row.Count(), 1);
    EXPECT_EQ(row.GetItem(0)->Omsch, "Caf\xE9 inventaris");
    EXPECT_EQ(row.GetItem(0)->Mutatie, -200.5L);
    EXPECT_EQ(row.GetItem(0)->Exclude, "j");
    // The link to the master's row is not a stored value but a pointer, and must lead to the new
    // component's own row.
    EXPECT_EQ(row.MasterRow, &g.Row("1"));
    EXPECT_EQ(g.Row("1", 0).HoldBAPI, "j");
    EXPECT_EQ(d.Master().BtwSpec.OBBoekjaarMinus1, 44);
    EXPECT_EQ(d.Master().Tekst2, "vrije tekst");
    EXPECT_EQ(d.Master().HerInvList.GetAfsc(0)->Omsch, "loods");
    EXPECT_EQ(d.Master().WillekList.GetAfsc(0)->Omsch, "nog zonder bedragen");
    EXPECT_EQ(d.Master().Landbouw.NaamOnderneming, "Kwekerij");
    EXPECT_EQ(d.ManualFiscaleEenheid, "j");
    // Loading the members' figures may not overwrite or drop the master's own item.
    EXPECT_EQ(g.Row("1").GetItem(0)->Omsch, "eigen post");
}

TEST(ProfitStream, SingleCompanyRoundTripsAndStartsWithTheMarker)
{
    Bytes first;
    {
        ProfitFixture f;
        AddItem(f.Row("59"), 12345.678L, 0, 1);
        f.data->Master().SortByOrdering();
        first = Save(*f.data);
    }
    // Tag 6, length 13, "WinstAangifte", then the member count 0 as a one-byte integer (tag 2).
    const Bytes head{6, 13, 'W', 'i', 'n', 's', 't', 'A', 'a', 'n', 'g', 'i', 'f', 't', 'e', 2, 0};
    ASSERT_GE(first.size(), head.size());
    // Compares the raw beginning, because a round trip alone would also succeed if writer and
    // reader changed the marker together.
    EXPECT_EQ(Bytes(first.begin(), first.begin() + static_cast<long>(head.size())), head);
    ProfitFixture g;
    ASSERT_TRUE(Load(*g.data, first));
    EXPECT_FALSE(g.data->IsFiscaleEenheid());
    // 12345.678 has no exact binary form, so this exact comparison shows that the stored number
    // loses no precision.
    EXPECT_EQ(g.Row("59").GetFiscaal(), 12345.678L);
    EXPECT_EQ(Save(*g.data), first);
}

TEST(ProfitStream, WrongMarkerIsNotRead)
{
    TMemoryStream stream;
    THlvWriter writer(stream);
    writer.WriteString("Iets anders");
    stream.SetPosition(0);
    THlvReader reader(stream);
    ProfitFixture f;
    // Another section's text gives a plain false and no exception.
    EXPECT_FALSE(f.data->LoadFromReader(reader));
}

TEST(ProfitStream, VersionConditionsOfTheFiscalUnityBlock)
{
    // The versions lie on both sides of each boundary: the later flags start at 2010002, the start
    // and end dates at 2019001, and the VAT block is there from 2010001 but not in 2009000.
    const struct {
        int version;
        bool flags2010, dates2019, vat;
    } cases[] = {{2009000, false, false, false}, {2010001, false, false, true}, {2010002, true, false, true},
                 {2019000, true, false, true}, {2019001, true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        Bytes bytes;
        {
            ProfitFixture f;
            FillUnity(f);
            f.data->GetSlave(1)->WillekList.Clear();
            bytes = Save(*f.data, c.version);
        }
        ProfitFixture g;
        ASSERT_TRUE(Load(*g.data, bytes, c.version));
        // A field outside the version's layout is not written and not read, so it comes back at
        // its empty default.
        EXPECT_EQ(g.data->GetSlave(1)->HerinvResBalansOntvDoMa, c.flags2010 ? "j" : "");
        EXPECT_EQ(g.data->GetSlave(1)->StartBoekjaarGeVoegdedochter, c.dates2019 ? "01042021" : "");
        EXPECT_EQ(g.data->Master().BtwSpec.OBBoekjaarMinus1, c.vat ? 44 : 0);
        // This amount belongs to the block in all five versions. It also shows that leaving out
        // the fields around it does not shift the reading.
        EXPECT_EQ(g.data->GetSlave(1)->WaardSchuldDo, 1234.5L);
    }
}

// A package file of 2009 built value by value: no VAT block, a reinvestment row without year, the three
// extra agriculture lists and their flags, and the two legacy blocks that are read and left behind.
TEST(ProfitStream, PackageFileOf2009IsReadWithItsLegacyBlocks)
{
    QTemporaryDir dir;
    const std::string file = dir.filePath("oud.V09W").toStdString();
    {
        TMemoryStream stream;
        THlvWriter w(stream);
        // A package file starts with its version, by which the reader chooses the layout of
        // everything that follows.
        w.WriteInteger(2009000);
        w.WriteString("j");        // StuurAlleenComm
        w.WriteInteger(0);         // rows
        w.WriteInteger(0);         // arbitrary depreciation rows
        // One reinvestment row in the old form: four amounts and two descriptions, without a year.
        // The checks below expect the first description in Omsch and an empty JaarVreemd.
        w.WriteInteger(1);         // reinvestment rows
        w.WriteFloat(500);
        w.WriteFloat(40);
        w.WriteFloat(0);
        w.WriteFloat(10);
        w.WriteString("schuur");
        w.WriteString("barn");
        for (const char* text : {"t1", "t2", "t3", "t4"}) w.WriteString(text);
        w.WriteString("j");        // jnAGR
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        for (int i = 0; i < 3; ++i) w.WriteBoolean(false);
        w.WriteString("5");
        w.WriteString("");
        w.WriteString("j");        // IsInBelgie
        w.WriteString("");
        w.WriteString("rundvee en kleinveefokkerij");
        // Five row counts of zero, so that none of the lists has contents to read.
        for (int list = 0; list < 5; ++list) w.WriteInteger(0); // parcels, ALT, three extra lists
        for (const char* flag : {"j", "", "j"}) w.WriteString(flag);
        // From here up to the amounts 1 to 12 come the values that are read but not kept. Their
        // number and types must match exactly, or everything after them is read from the wrong
        // place.
        for (int i = 0; i < 6; ++i) w.WriteString("oud");
        w.WriteFloat(1);
        for (int i = 0; i < 3; ++i) w.WriteString("oud");
        w.WriteInteger(2);
        for (int i = 0; i < 12; ++i) w.WriteString("oud");
        for (int i = 0; i < 7; ++i) w.WriteFloat(2);
        w.WriteInteger(1);
        w.WriteInteger(3);
        w.WriteString("a");
        w.WriteString("b");
        w.WriteString("c");
        w.WriteFloat(4);
        w.WriteString("d");
        // Rising values make a shifted field visible: the first must arrive as 1 in WaardSchuldDo
        // and the twelfth as 12 in WaardOndSchuldMa.
        for (int i = 1; i <= 12; ++i) w.WriteFloat(i); // WaardSchuldDo .. WaardOndSchuldMa
        w.WriteString("j");        // ToepArt15ai
        w.WriteString("j");        // Art15aiBezitOvern
        w.WriteString("n");
        // Numbered 20 to 23, and the second group 30 to 33. The checks look at the last of each
        // group, which is right only if the three before it were read too.
        for (int i = 0; i < 4; ++i) w.WriteFloat(20 + i);
        w.WriteString("j");
        w.WriteString("n");
        for (int i = 0; i < 4; ++i) w.WriteFloat(30 + i);
        w.WriteString("01012009");
        w.WriteFloat(99);
        ASSERT_TRUE(stream.SaveToFile(file));
    }
    // A package can be read on its own, without a component or registered rows around it.
    TLWinstPackage package;
    ASSERT_TRUE(package.LoadFromFile(file));
    EXPECT_EQ(package.StuurAlleenComm, "j");
    // The 2009 layout has no VAT block, so the package keeps an empty one instead of taking the
    // next values for it.
    EXPECT_TRUE(package.BtwSpec.IsEmpty());
    EXPECT_EQ(package.HerInvList.GetAfsc(0)->Omsch, "schuur");
    EXPECT_EQ(package.HerInvList.GetAfsc(0)->JaarVreemd, "");
    EXPECT_EQ(package.Tekst4, "t4");
    EXPECT_EQ(package.Landbouw.ArdOnder1, "5");
    EXPECT_EQ(package.Landbouw.IsInBelgie, "j");
    EXPECT_EQ(package.WasGevoegd, "j");
    EXPECT_EQ(package.WasOntbonden, "j");
    EXPECT_EQ(package.WaardSchuldDo, 1);
    EXPECT_EQ(package.WaardOndSchuldMa, 12);
    EXPECT_EQ(package.Art15aiBezitOvern, "j");
    EXPECT_EQ(package.WinstFEOverdr, 23);
    EXPECT_EQ(package.WinstFEHerwVervBedrijfsmid, 33);
    EXPECT_EQ(package.DatumVereffOntbDoMa, "01012009");
    EXPECT_EQ(package.OnbSchuldVereffDoMa, 99);
    EXPECT_TRUE(package.IsLoaded);
}

TEST(ProfitStream, OlderMemberBlockWithAnIntegerBeforeTheNameReads)
{
    TLWinstSlave member;
    member.Bedrijfsnaam = "Oud B.V.";
    member.ConsMutatie = 12;
    TMemoryStream stream;
    THlvWriter writer(stream);
    writer.SchrijfVersie = 2022001;
    // The extra integer stands before the name, where the current layout starts with the name
    // itself. The reader has to recognise it by its type and step over it.
    writer.WriteInteger(3);
    ASSERT_TRUE(member.WriteData(writer));
    stream.SetPosition(0);
    THlvReader reader(stream);
    reader.LeesVersie = 2022001;
    TLWinstSlave read;
    ASSERT_TRUE(read.ReadData(reader));
    EXPECT_EQ(read.Bedrijfsnaam, "Oud B.V.");
    EXPECT_EQ(read.ConsMutatie, 12);
    // Reaching the end shows that the integer was skipped once and nothing behind it was lost.
    EXPECT_EQ(reader.Position(), stream.Size());
}

TEST(ProfitStream, PackageFileRoundTripsAndOldVersionIsRefused)
{
    QTemporaryDir dir;
    const std::string first = dir.filePath("a.V22W").toStdString();
    const std::string second = dir.filePath("b.V22W").toStdString();
    ProfitFixture f;
    FillUnity(f);
    TLWinstSlave& child = *f.data->GetSlave(1);
    ASSERT_TRUE(child.SaveToFile(first));
    // This package has no rows of its own at first; row 1 can be found by key afterwards because
    // the file brings the rows along.
    TLWinstPackage copy;
    ASSERT_TRUE(copy.LoadFromFile(first));
    EXPECT_EQ(copy.GetRowDataByID("1")->GetItem(0)->Commerc, 1000);
    ASSERT_TRUE(copy.SaveToFile(second));
    auto read = [](const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    };
    // Saving the copy again must give the same file, so reading has neither dropped nor reordered
    // anything that is stored.
    EXPECT_EQ(read(first), read(second));
    EXPECT_EQ(read(first)[0], 4); // the version as a four-byte integer

    const std::string refused = dir.filePath("c.V22W").toStdString();
    TMemoryStream stream;
    THlvWriter writer(stream);
    // Only a version is needed, because the refusal comes before any contents are read.
    writer.WriteInteger(2005007);
    ASSERT_TRUE(stream.SaveToFile(refused));
    // A version that is too old raises an error, whereas a file that does not exist simply gives
    // false.
    EXPECT_THROW(copy.LoadFromFile(refused), EHlvFouten);
    EXPECT_FALSE(copy.LoadFromFile(dir.filePath("bestaat-niet.V22W").toStdString()));
}

TEST(ProfitStream, PackageFilesAreRefusedWhenReadOnlyOrOversized)
{
    QTemporaryDir dir;
    const std::string file = dir.filePath("a.V22W").toStdString();
    ProfitFixture f;
    FillUnity(f);
    TLWinstSlave& child = *f.data->GetSlave(1);
    ASSERT_TRUE(child.SaveToFile(file));
    auto read = [](const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    };
    // Kept to show that a refused save leaves the existing file untouched, not emptied or half
    // written.
    const Bytes old = read(file);

    // A read-only package is not replaced.
    ASSERT_EQ(0, ::chmod(file.c_str(), 0444));
    EXPECT_FALSE(child.SaveToFile(file));
    EXPECT_EQ(old, read(file));
    // Made writable again, since the file has to be enlarged next.
    ASSERT_EQ(0, ::chmod(file.c_str(), 0644));

    // A valid package followed by a mass of zero bytes beyond the size limit is not read at all.
    std::filesystem::resize_file(file, static_cast<std::uintmax_t>(kMaxBestandsGrootte) + 1);
    TLWinstPackage copy;
    // The package at the start of the file is still intact, so only its size, one byte over the
    // limit, can cause the refusal. Loading and importing must both apply that limit.
    EXPECT_FALSE(copy.LoadFromFile(file));
    EXPECT_FALSE(f.data->Master().ImportFromFile(file));
}

TEST(ProfitStream, ImportMatchesRowsByKeyAndReportsAFailedRead)
{
    QTemporaryDir dir;
    const std::string file = dir.filePath("export.V22W").toStdString();
    ProfitFixture f;
    // Different amounts in rows 1 and 2 make it visible when an import matches by position instead
    // of by key: 100 and 200 would then change places.
    AddItem(f.Row("1"), 100);
    AddItem(f.Row("2"), 200);
    f.data->Master().ExchangeRows(0, 1); // the exporting return keeps its rows in another order
    ASSERT_TRUE(f.data->Master().SaveToFile(file));

    ProfitFixture g;
    AddItem(g.Row("59"), 5);
    ASSERT_TRUE(g.data->Master().ImportFromFile(file));
    EXPECT_EQ(g.Row("1").GetFiscaal(), 100);
    EXPECT_EQ(g.Row("2").GetFiscaal(), 200);

    const std::string broken = dir.filePath("kapot.V22W").toStdString();
    {
        std::ofstream out(broken, std::ios::binary);
        // The tag of a four-byte integer followed by only two bytes, so already the version cannot
        // be read.
        out << '\x04' << '\x01' << '\x00';
    }
    EXPECT_FALSE(g.data->Master().ImportFromFile(broken));
    // The earlier import's 100 is still there: a failed import does not clear or change the rows.
    EXPECT_EQ(g.Row("1").GetFiscaal(), 100);
}

// In element mode the writer reports names and values through a callback instead of writing binary
// data. The test records those events and checks which fields appear, how often and in what form.
TEST(ProfitStream, ElementModeWritesTheMirrorFields)
{
    ProfitFixture f;
    FillUnity(f);
    // Gives the member one flag that is no, next to one that is yes and one that is empty, to
    // cover the three forms checked below.
    f.data->GetSlave(1)->WasOntvoegd = "n";
    std::vector<std::string> events;
    TMemoryStream stream;
    THlvWriter writer(stream);
    writer.SchrijfVersie = 2022001;
    writer.XmlModus = true;
    writer.OnXml = [&](const std::string& value, const std::string& name, TXmlWriteMode mode) {
        // Each event becomes one text of mode, name and value, such as 5:Index=2, so a search for
        // a string checks all three together.
        events.push_back(std::to_string(mode) + ":" + name + "=" + value);
    };
    ASSERT_TRUE(f.data->SaveToWriter(writer));
    // Nothing may go to the binary stream in this mode.
    EXPECT_EQ(stream.Size(), 0);
    auto has = [&](const std::string& event) { return std::find(events.begin(), events.end(), event) != events.end(); };
    auto count = [&](const std::string& event) { return std::count(events.begin(), events.end(), event); };
    EXPECT_TRUE(has("3:Dochters="));
    EXPECT_TRUE(has("5:Index=2"));
    EXPECT_TRUE(has("5:Bedrijfsnaam=Dochter B.V."));
    EXPECT_TRUE(has("3:Rekening1="));
    // The flags j and n turn into true and false, and an empty flag gives no element. The manual
    // unity answer, in contrast, keeps its letter.
    EXPECT_TRUE(has("5:WasOntvoegd=false"));
    EXPECT_TRUE(has("5:WasGevoegd=true"));
    EXPECT_FALSE(has("5:WasOntbonden="));
    EXPECT_TRUE(has("5:JN_ManualFiscaleEenheid=j"));
    // Only the master's VAT and reinvestment groups reach the mirror; the backup never does.
    EXPECT_EQ(count("3:BtwSpec="), 1);
    EXPECT_EQ(count("3:HerInv="), 1);
    EXPECT_EQ(count("3:HoofdJaarstuk="), 1);
    // One group for each package: two members plus the master.
    EXPECT_EQ(count("3:Rekeningen="), 3); // the master, the parent and the subsidiary
    EXPECT_EQ(count("5:Omsch=nog zonder bedragen"), 0); // the arbitrary depreciation list stays binary
    EXPECT_EQ(count("5:Perc1=20"), 1);
    // The component takes over the writer's mode, and still has it after the save.
    EXPECT_TRUE(f.data->XmlModus);
}

TEST(ProfitStream, LoadEmptiesTheMembersDepreciationLists)
{
    Bytes bytes;
    {
        ProfitFixture f;
        FillUnity(f);
        // The member gets contents that the save accepts but a load does not bring back: a
        // depreciation row and the name of the farm. The flag jnAGR, set beside them, does return.
        f.data->GetSlave(1)->WillekList.NieuweRij()->Boekwaarde = 10;
        f.data->GetSlave(1)->Landbouw.NaamOnderneming = "Boerderij";
        f.data->GetSlave(1)->Landbouw.jnAGR = "j";
        bytes = Save(*f.data);
    }
    ProfitFixture g;
    ASSERT_TRUE(Load(*g.data, bytes));
    EXPECT_EQ(g.data->GetSlave(1)->WillekList.Count(), 0);
    EXPECT_EQ(g.data->GetSlave(1)->Landbouw.NaamOnderneming, "");
    EXPECT_EQ(g.data->GetSlave(1)->Landbouw.jnAGR, "j");
    // Only the members are emptied; the master's list keeps its row.
    EXPECT_EQ(g.data->Master().WillekList.GetAfsc(0)->Omsch, "nog zonder bedragen");
}

// The master's own fiscal-unity block (the answer "Commercieel jaarstuk gelijk aan fiscaal jaarstuk" and the
// other answers, amounts and dates there) comes back with its return, also into a component that held another
// return's answers, and a new return starts without them.
TEST(ProfitStream, TheMastersOwnAnswersComeBackWithTheirReturnAndNeverReachTheNext)
{
    // Fills the answers, amounts and dates through lists of pointers, with one value per group.
    // The lists must stay the same as those in the checking lambda below, or a new field would be
    // filled without being checked.
    const auto vul = [](TLWinstPackage& p, const char* antwoord, long double bedrag, const char* datum) {
        for (std::string* veld : {&p.CommJaarstGelijkFiscJaarst, &p.ToepArt15ai, &p.HerinvResBalansOntvDoMa,
                                  &p.VervVoornOntvDoMa, &p.Art15aiBezitOvern, &p.Art15aiNietBezitOvern,
                                  &p.VormHerinvRes, &p.AanwHerinvRes, &p.WasGevoegd, &p.WasOntvoegd,
                                  &p.WasOntbonden})
            *veld = antwoord;
        for (long double* veld : {&p.WaardSchuldDo, &p.FiscVermDo, &p.OntvDoMaOpgBedrag, &p.WaardOndSchuldMa,
                                  &p.VermBestOntv, &p.VervBedrijfsmidOntv, &p.OnbSchuldVereffDoMa})
            *veld = bedrag;
        for (std::string* veld : {&p.DatumVereffOntbDoMa, &p.StartBoekjaarGeVoegdedochter,
                                  &p.EindeBoekjaarOntvoegdedochter})
            *veld = datum;
    };
    // Checks the same fields as the filling lambda. Called with an empty text and zero, it
    // describes a package without answers.
    const auto zoals = [](const TLWinstPackage& p, const char* antwoord, long double bedrag, const char* datum) {
        for (const std::string* veld : {&p.CommJaarstGelijkFiscJaarst, &p.ToepArt15ai, &p.HerinvResBalansOntvDoMa,
                                        &p.VervVoornOntvDoMa, &p.Art15aiBezitOvern, &p.Art15aiNietBezitOvern,
                                        &p.VormHerinvRes, &p.AanwHerinvRes, &p.WasGevoegd, &p.WasOntvoegd,
                                        &p.WasOntbonden})
            EXPECT_EQ(*veld, antwoord);
        for (const long double* veld : {&p.WaardSchuldDo, &p.FiscVermDo, &p.OntvDoMaOpgBedrag,
                                        &p.WaardOndSchuldMa, &p.VermBestOntv, &p.VervBedrijfsmidOntv,
                                        &p.OnbSchuldVereffDoMa})
            EXPECT_EQ(*veld, bedrag);
        for (const std::string* veld : {&p.DatumVereffOntbDoMa, &p.StartBoekjaarGeVoegdedochter,
                                        &p.EindeBoekjaarOntvoegdedochter})
            EXPECT_EQ(*veld, datum);
    };
    Bytes ja, zonder;
    {
        ProfitFixture f;
        AddItem(f.Row("1"), 100);
        vul(f.data->Master(), "j", 250, "01022021");
        ja = Save(*f.data);
    }
    {
        ProfitFixture f;
        AddItem(f.Row("1"), 100);
        zonder = Save(*f.data);
    }
    ProfitFixture g;
    // Different values are present beforehand, so a field that the load skips would still show n,
    // 7 or the old date.
    vul(g.data->Master(), "n", 7, "31122020");
    {
        SCOPED_TRACE("the return with its answers, read where another return's answers were");
        ASSERT_TRUE(Load(*g.data, ja));
        zoals(g.data->Master(), "j", 250, "01022021");
    }
    {
        SCOPED_TRACE("a return without answers, opened next");
        // The same component is used again on purpose: a return without answers must clear those
        // of the previous one, not just leave them alone.
        ASSERT_TRUE(Load(*g.data, zonder));
        zoals(g.data->Master(), "", 0, "");
    }
    {
        SCOPED_TRACE("a new return, after one with answers");
        ASSERT_TRUE(Load(*g.data, ja));
        // Loaded once more first, so that there is something for ClearData to remove.
        g.data->ClearData();
        zoals(g.data->Master(), "", 0, "");
    }
}

TEST(ProfitStream, FailedConversionFailsTheLoadAndKeepsTheData)
{
    QTemporaryDir home;
    // Points the user data directory at a temporary folder, so the test does not depend on or
    // touch the real one.
    setenv("XDG_DATA_HOME", home.path().toStdString().c_str(), 1);
    // Collects the messages, so that the error can be checked without a dialog appearing.
    ScopedRecordingInteraction recorder;
    Bytes bytes;
    {
        ProfitFixture f;
        AddItem(f.Row("1"), 100);
        bytes = Save(*f.data);
    }
    ProfitFixture g;
    AddItem(g.Row("2"), 7);
    // Without the index of the profit-reserve row the conversion cannot succeed; the bytes
    // themselves are valid.
    g.data->WinstReserveIndex.clear();
    // A factor of 1 leaves the amounts as they are, so only the failure plays a part here.
    g.data->BeginConversion({TConvRec{}}, false, nullptr, 1);
    TMemoryStream stream;
    stream.Write(bytes.data(), bytes.size());
    stream.SetPosition(0);
    THlvReader reader(stream);
    reader.LeesVersie = 2022001;
    EXPECT_FALSE(g.data->LoadFromReader(reader));
    g.data->EndConversion();
    // The figure from before the load is still present and row 1 from the stream has not arrived,
    // so a failed load leaves no mixture of two returns.
    EXPECT_EQ(g.Row("2").GetFiscaal(), 7);
    EXPECT_EQ(g.Row("1").Count(), 0);
    const auto messages = recorder->Meldingen();
    // The user gets exactly one message, not one for each row or member.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].tekst.find("Fout in de conversie"), std::string::npos) << messages[0].tekst;
    unsetenv("XDG_DATA_HOME");
}

TEST(ProfitStream, ConversionWhileLoadingLastYear)
{
    Bytes bytes;
    {
        ProfitFixture f;
        f.data->SetFiscaleEenheid(true);
        f.data->AddSlave();
        f.data->ActivateMaster();
        AddItem(f.Row("1", 0), 2203.71L, 220.371L);
        // Marks the subsidiary as having left the unity. It is present in the saved bytes but must
        // not return as a member in the new year, which leaves only the parent.
        f.data->GetSlave(1)->WasOntvoegd = "j";
        bytes = Save(*f.data, 2021001);
    }
    ProfitFixture g;
    TConvRec entry;
    // Amounts are divided by this factor: 2203.71 / 2.20371 = 1000 and 220.371 / 2.20371 = 100.
    g.data->BeginConversion({entry}, false, nullptr, 2.20371L);
    ASSERT_TRUE(Load(*g.data, bytes, 2021001));
    g.data->EndConversion();
    ASSERT_EQ(g.data->SlaveCount(), 1);
    const TWinstItem& item = *g.Row("1", 0).GetItem(0);
    // The file's current-year figures move to the last-year columns, and the current year starts
    // at zero.
    EXPECT_EQ(item.Comm_VJ, 1000);
    EXPECT_EQ(item.Muta_VJ, 100);
    EXPECT_EQ(item.Commerc, 0);
    // The master's row includes the member's converted figures: 1000 + 100 = 1100.
    EXPECT_EQ(g.Row("1").GetFiscaalVJ(), 1100);
}

} // namespace
} // namespace halvorin
