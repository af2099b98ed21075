// The annual accounts to and from an Excel 97-2003 workbook: the export of every package into a named sheet,
// reading a workbook with its errors, warnings and cross-checks, the import into the packages, and the sorted
// display of a sheet.

#include "annual_accounts_import_fixture.h"
#include "foundation/user_interaction.h"
#include "platform/xls/xls_workbook.h"
#include "screens/annual_accounts_excel_transfer.h"
#include "screens/annual_accounts_workbook.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace halvorin::test {
namespace {

using xls::TXlsCel;

// Puts annual accounts through real workbook files and checks both directions. A test fills the
// packages, Exporteer writes them to a file, LeesBestand reads a file into werkmap, and Importeer
// carries the tabs of werkmap back into the packages. Lees first writes sheets composed by hand,
// for input the export would not produce. Controleer comes after the reading, because it builds
// the warnings from what was read. The tests of the checks, of sheet names and of sorting partly
// skip the file and work on a worksheet or tab built in memory.
TXlsCel T(const std::string& tekst) { return TXlsCel::Tekst(tekst); }
TXlsCel G(double getal) { return TXlsCel::Getal(getal); }

// The rows of the tests are written by position under this heading: G(5), G(6), T("abc"), G(8)
// from the fourth cell on are comm_dj 5, mutatie_dj 6, comm_vj "abc" and mutatie_vj 8. The export
// is held to the same order, so moving a column here changes the meaning of every hand-written
// row.
const std::vector<TXlsCel> kKop = {T("label"), T("code"), T("omsch"), T("comm_dj"), T("mutatie_dj"),
                                   T("comm_vj"), T("mutatie_vj"), T("exclusion")};

struct Workbook : ::testing::Test, ImportFixture {
    // Writes the sheets as a workbook file and reads it into the model, with the codes of this return.
    bool Lees(const std::vector<xls::TXlsBlad>& bladen)
    {
        const std::string bestand = map.filePath("in.xls").toStdString();
        std::string fout;
        // EXPECT and not ASSERT, here and in the other helpers: a fatal assertion returns without
        // a value, which does not compile in a function that returns one.
        EXPECT_TRUE(xls::SchrijfWerkmap(bestand, {bladen}, fout)) << fout;
        return LeesBestand(bestand);
    }
    bool LeesBestand(const std::string& bestand)
    {
        // A new worksheet for each reading, so that no tabs, errors or warnings of an earlier one
        // remain. The codes have to be filled and sorted before LeesWerkmap, which already judges
        // the code of each line while reading.
        werkmap = TExcelWorksheet();
        TExcelImport(*data).VulCodes(werkmap);
        werkmap.Codes.Sorteer();
        std::string fout;
        return werkmap.LeesWerkmap(bestand, fout);
    }
    std::string Exporteer()
    {
        // A worksheet of its own: exporting leaves werkmap, and so an earlier reading, as it was.
        TExcelWorksheet uit;
        TExcelImport(*data).Exporteer(uit);
        const std::string bestand = map.filePath("uit.xls").toStdString();
        std::string fout;
        EXPECT_TRUE(uit.SchrijfWerkmap(bestand, fout)) << fout;
        return bestand;
    }
    // The items of a package as "code:omsch:commerc:mutatie:comm_vj:muta_vj:exclude" texts.
    std::vector<std::string> Items(int pakket)
    {
        std::vector<std::string> uit;
        // Package 0 is the parent and 1 and 2 the subsidiaries; -1 is used for the package of a
        // single company.
        const TLWinstPackage& p = *data->GivePackage(pakket);
        for (int i = 0; i < p.Count(); ++i)
            for (int j = 0; j < p.GetRowData(i)->Count(); ++j) {
                const TWinstItem& it = *p.GetRowData(i)->GetItem(j);
                // The cast drops decimals, so 250.5 would show as 250; use whole amounts with this
                // helper. An empty exclusion mark leaves the text ending in a colon, as in
                // "3a::5:0:0:0:".
                uit.push_back(p.GetRowData(i)->Code + ":" + it.Omsch + ":" + std::to_string((long long)it.Commerc) +
                              ":" + std::to_string((long long)it.Mutatie) + ":" +
                              std::to_string((long long)it.Comm_VJ) + ":" + std::to_string((long long)it.Muta_VJ) +
                              ":" + it.Exclude);
            }
        return uit;
    }
    std::vector<std::string> Namen(const std::string& bestand)
    {
        // Read through the xls layer and not through the model, so that these are the names as
        // they stand in the file, in file order, before the model sorts or interprets them.
        xls::TXlsWerkmap gelezen;
        std::string fout;
        EXPECT_TRUE(xls::LeesWerkmap(bestand, gelezen, fout)) << fout;
        std::vector<std::string> uit;
        for (const auto& b : gelezen.Bladen)
            uit.push_back(b.Naam);
        return uit;
    }
    // Parent and two subsidiaries, each with items; one excluded, one of 3,000,000,000.
    void VulEenheid()
    {
        MaakEenheid();
        // 3,000,000,000 is above 2,147,483,647, the largest signed 32-bit number: an amount
        // squeezed through such an integer anywhere on the way shows up as a difference.
        AddItem(Row("1", 0), 3000000000.0L, 5, 100, 6).Omsch = "Moeder";
        AddItem(Row("2", 1), 1000, 0, 0, 0).Omsch = "Een";
        TWinstItem& uit = AddItem(Row("1", 2), 250, -1, 2, 3);
        uit.Omsch = "Twee";
        uit.Exclude = "j";
        // Last, after the items and the exclusion mark, so that the consolidation starts from the
        // finished subsidiaries.
        data->InitConsolidation();
    }

    TExcelWorksheet werkmap;
};

// A sheet name is the kind letter, the nine-digit fiscal number and the company name without
// spaces and punctuation. The consolidated sheet "f" and the parent's sheet "m" carry the same
// number; the kind letter keeps them apart.
TEST_F(Workbook, ExportOfAFiscalUnityGivesNamedSheetsOfKindsFMJJ)
{
    VulEenheid();
    // Of this name 18 characters remain, "DochterTweeBVmetee", after the letter and nine digits:
    // 28 in all, within the 31 that Excel allows for a sheet name.
    data->GetSlave(2)->Bedrijfsnaam = "Dochter (Twee) B.V. met een hele lange naam";
    // A half on purpose: rounding halves to even would give 250, cutting off the decimals too,
    // while 251 is expected below.
    Row("1", 2).GetItem(0)->Commerc = 250.5L;
    const std::string bestand = Exporteer();
    EXPECT_EQ(Namen(bestand), (std::vector<std::string>{"f111111111MoederBV", "m111111111MoederBV",
                                                        "j222222222DochterEenBV",
                                                        "j333333333DochterTweeBVmetee"}));
    xls::TXlsWerkmap gelezen;
    std::string fout;
    ASSERT_TRUE(xls::LeesWerkmap(bestand, gelezen, fout));
    EXPECT_EQ(gelezen.Bladen[0].Rijen.at(0).size(), 8u);
    for (std::size_t k = 0; k < kKop.size(); ++k)
        EXPECT_EQ(xls::Cel(gelezen.Bladen[0], 0, k).tekst, kKop[k].tekst);
    const xls::TXlsBlad& twee = gelezen.Bladen[3];
    // The heading and the one item of "Twee".
    ASSERT_EQ(twee.Rijen.size(), 2u);
    // The label column holds the description of the row, not the text of the item, which is
    // "Twee".
    EXPECT_EQ(xls::Cel(twee, 1, 0).tekst, Row("1").Omschrijving);
    EXPECT_EQ(xls::Cel(twee, 1, 1).tekst, "3a");
    EXPECT_EQ(xls::Cel(twee, 1, 3).getal, 251);   // to the nearest whole unit
    EXPECT_EQ(xls::Cel(twee, 1, 7).tekst, "j");
    // The consolidated sheet holds the consolidated package's own items (none here).
    EXPECT_EQ(gelezen.Bladen[0].Rijen.size(), 1u);
}

// An empty number becomes nine zeros and an empty name "geenNaam". Two equal names would make two
// equal sheet names, which a workbook may not have, so the second gets a number behind it.
TEST_F(Workbook, SheetNamesOfEmptyAndRepeatedNames)
{
    MaakEenheid();
    for (int i : {1, 2}) {
        data->GetSlave(i)->FiscNum.clear();
        data->GetSlave(i)->Bedrijfsnaam = "Zelfde";
        // The amounts 10 and 20 tell the two subsidiaries apart, now that their numbers and names
        // no longer do.
        AddItem(Row("1", i), 10 * i);
    }
    // This changes the "m" sheet but not the "f" sheet: the consolidated sheet does not take its
    // name from the first member.
    data->GetSlave(0)->Bedrijfsnaam.clear();
    const std::string bestand = Exporteer();
    EXPECT_EQ(Namen(bestand), (std::vector<std::string>{"f111111111MoederBV", "m111111111geenNaam",
                                                        "j000000000Zelfde", "j000000000Zelfde3"}));
    ASSERT_TRUE(LeesBestand(bestand));
    EXPECT_EQ(werkmap.Tabs[2]->Regels.at(0).comm_dj, 10);
    EXPECT_EQ(werkmap.Tabs[3]->Regels.at(0).comm_dj, 20);
}

TEST_F(Workbook, ReimportWithOverwriteReplacesEveryPackageMatchingSubsidiariesByNumber)
{
    VulEenheid();
    const std::vector<std::string> voor[] = {Items(0), Items(1), Items(2)};
    const std::string bestand = Exporteer();
    // Change everything, and swap the subsidiaries so that only the fiscal number can match them.
    for (int p : {0, 1, 2})
        AddItem(Row("2", p), 9).Omsch = "weg";
    // Subsidiary 1 now has 333333333 and subsidiary 2 has 222222222, while the file still lists
    // 222222222 first. Matching by position would put the items back where they were; matching by
    // number crosses them, which is why Items(2) is compared with voor[1] and Items(1) with
    // voor[2].
    std::swap(data->GetSlave(1)->FiscNum, data->GetSlave(2)->FiscNum);
    std::swap(data->GetSlave(1)->Bedrijfsnaam, data->GetSlave(2)->Bedrijfsnaam);

    ASSERT_TRUE(LeesBestand(bestand));
    EXPECT_TRUE(werkmap.Controleer());
    // Even the program's own export gives this warning for a fiscal unity: the consolidated sheet
    // counts as a fourth tab beside three members. It is a warning and no error, so Controleer
    // still returns true.
    EXPECT_EQ(werkmap.Waarschuwingen,
              std::vector<std::string>{"Aantal jaarstukken is niet het zelfde. In aangifte: 3 en in worksheet: 4"});
    // The second argument chooses between replacing (false) and adding (true). With false the
    // "weg" items added above have to disappear.
    TExcelImport(*data).Importeer(werkmap, false);
    ASSERT_EQ(data->SlaveCount(), 3);
    EXPECT_EQ(Items(0), voor[0]);
    EXPECT_EQ(Items(2), voor[1]);
    EXPECT_EQ(Items(1), voor[2]);
    EXPECT_EQ(Items(0).at(0), "3a:Moeder:3000000000:5:100:6:");
    EXPECT_EQ(Row("1").GetCommerc(), 3000000000.0L);   // the consolidation was rebuilt; "Twee" is excluded

    // "Toevoegen" keeps what is there.
    TExcelImport(*data).Importeer(werkmap, true);
    // The import before this one left exactly the exported items, so adding the same worksheet
    // again doubles them.
    EXPECT_EQ(Items(0).size(), 2 * voor[0].size());
}

TEST_F(Workbook, SingleCompanyRoundTripAndTwoSheetsMakeAFiscalUnity)
{
    AddItem(Row("1"), 3000000000.0L, 1, 2, 3).Omsch = "Groot";
    const std::string bestand = Exporteer();
    EXPECT_EQ(Namen(bestand), std::vector<std::string>{"j111111111MoederBV"});
    // Emptied first, so that the items found afterwards can only come from the workbook.
    Row("1").Reset();
    ASSERT_TRUE(LeesBestand(bestand));
    TExcelImport(*data).Importeer(werkmap, false);
    EXPECT_FALSE(data->IsFiscaleEenheid());
    EXPECT_EQ(Items(-1), std::vector<std::string>{"3a:Groot:3000000000:1:2:3:"});

    // Two sheets with default names: kind "j" without number; the checks name the count and the number.
    const std::vector<TXlsCel> regel = {T(""), T("3b"), T("x"), G(7)};
    // The data row stops after comm_dj. Missing cells at the end count as 0 and as no exclusion,
    // giving "3b:x:7:0:0:0:" after the import.
    ASSERT_TRUE(Lees({{"Blad1", {kKop, regel}}, {"Blad2", {kKop, regel}}}));
    EXPECT_EQ(werkmap.Tabs[0]->Soort, 'j');
    EXPECT_EQ(werkmap.Tabs[0]->FiscNum, "");
    EXPECT_TRUE(werkmap.Controleer());
    // A single company counts as one annual account. Neither sheet has a number, so its own number
    // 111111111 is reported as having no data.
    EXPECT_EQ(werkmap.Waarschuwingen,
              (std::vector<std::string>{"Aantal jaarstukken is niet het zelfde. In aangifte: 1 en in worksheet: 2",
                                        "Worksheet heeft geen gegevens voor jaarstuk met fiscaalnummer 111111111"}));
    TExcelImport(*data).Importeer(werkmap, false);
    EXPECT_TRUE(data->IsFiscaleEenheid());
    // Sheets without a fiscal number never share a member: the parent and two new members.
    ASSERT_EQ(data->SlaveCount(), 3);
    EXPECT_EQ(Items(1), std::vector<std::string>{"3b:x:7:0:0:0:"});
    EXPECT_EQ(Items(2), std::vector<std::string>{"3b:x:7:0:0:0:"});
}

TEST_F(Workbook, EveryJSheetTheFirstTooFindsItsMemberByNumber)
{
    VulEenheid();
    const std::vector<TXlsCel> regel = {T(""), T("3a"), T("nieuw"), G(1)};
    // The sheets stand in another order than the members, and none is of kind "f" or "m". The
    // first "j" sheet must not be taken for the parent: it goes to member 2 by its number, the
    // second to member 1, and 444444444, which no member has, becomes a new member 3.
    ASSERT_TRUE(Lees({{"j333333333Twee", {kKop, regel}}, {"j222222222Een", {kKop, regel}},
                      {"j444444444Vier", {kKop, regel}}}));
    TExcelImport(*data).Importeer(werkmap, false);
    ASSERT_EQ(data->SlaveCount(), 4);
    for (int p : {1, 2, 3})
        EXPECT_EQ(Items(p), std::vector<std::string>{"3a:nieuw:1:0:0:0:"});
    // A new member takes its number and name from the sheet name.
    EXPECT_EQ(data->GetSlave(3)->FiscNum, "444444444");
    EXPECT_EQ(data->GetSlave(3)->Bedrijfsnaam, "Vier");
    EXPECT_EQ(data->GetSlave(1)->Bedrijfsnaam, "Dochter Een B.V.");   // a member found keeps its name
}

TEST_F(Workbook, ReadErrorsAndWarningsPerLine)
{
    MaakEenheid();
    ASSERT_TRUE(Lees({{"f111111111Moeder",
                       {kKop,
                        {T(""), T(" 3A "), T("hoofdletters"), G(1), {}, {}, {}, T("J")},
                        {T(""), T("3b"), T("ja"), G(2), {}, {}, {}, T("ja")},
                        {T(""), T("zz"), T("onbekend"), G(3)},
                        {T(""), T(""), T("geen code"), G(4)},
                        {T(""), T("3b"), T("tekst"), G(5), G(6), T("abc"), G(8), T("j")}}},
                      {"m111111111Moeder", {{T("label"), T("omsch")}, {T("x"), T("y")}}},
                      {"j222222222Een", {kKop}}, {"j222222222Ander", {kKop}}}));
    const TExcelTab& f = *werkmap.Tabs[0];
    ASSERT_EQ(f.Regels.size(), 3u);
    EXPECT_EQ(f.Regels[0].code, "3a");
    EXPECT_TRUE(f.Regels[0].exclusion);
    EXPECT_FALSE(f.Regels[1].exclusion);
    // A cell that is no amount leaves that amount 0; the rest of the line is read.
    EXPECT_EQ(f.Regels[2].omsch, "tekst");
    EXPECT_EQ(f.Regels[2].comm_dj, 5);
    EXPECT_EQ(f.Regels[2].comm_vj, 0);
    EXPECT_EQ(f.Regels[2].mutatie_dj, 6);
    EXPECT_EQ(f.Regels[2].mutatie_vj, 8);
    EXPECT_TRUE(f.Regels[2].exclusion);
    const std::vector<std::string> fouten = {
        "Exclusion \"ja\" is onbekend in f111111111Moeder rij 2",
        // Each line by its record's number in the sheet, the skipped ones too: no number names two lines.
        "Code \"zz\" is onbekend in f111111111Moeder rij 3",
        "Kan kolom code niet vinden in m111111111Moeder",
    };
    // The errors are there before Controleer runs: they come from the reading itself.
    EXPECT_EQ(werkmap.Fouten, fouten);
    EXPECT_FALSE(werkmap.Controleer());
    // The order of the list is fixed: errors, warnings of the reading, then the cross-checks. The
    // sheet that could not be read still counts among the four.
    std::vector<std::string> waarschuwingen = fouten;
    waarschuwingen.push_back("Kolom comm_vj van f111111111Moeder rij 5: \"abc\" is geen bedrag en is niet overgenomen.");
    waarschuwingen.push_back("FOUT: Fiscaalnummer 222222222 is door meerdere dochters gebruikt in worksheet.");
    waarschuwingen.push_back("Aantal jaarstukken is niet het zelfde. In aangifte: 3 en in worksheet: 4");
    waarschuwingen.push_back("Worksheet heeft geen gegevens voor jaarstuk met fiscaalnummer 333333333");
    EXPECT_EQ(werkmap.Waarschuwingen, waarschuwingen);
}

TEST_F(Workbook, EachErrorAndWarningIsListedOnceInTheOrderOfItsFirstAppearance)
{
    // Long lines, each twice and interleaved: the list keeps the first of each, and no line is lost or
    // taken for another as the list grows.
    std::vector<std::string> veel, veelEenmaal;
    for (int i = 0; i < 3000; ++i)
        veelEenmaal.push_back("Code \"onbekende-code-" + std::to_string(i) + "\" is onbekend in jBlad rij 0");
    // Line i is followed by line i / 2, which is already in the list: i = 5 adds 5 and then 2. The
    // 6000 lines hence hold 3000 different ones, whose first appearances run from 0 upwards.
    for (int i = 0; i < 3000; ++i) {
        veel.push_back(veelEenmaal[static_cast<std::size_t>(i)]);
        veel.push_back(veelEenmaal[static_cast<std::size_t>(i / 2)]);
    }
    struct Geval {
        const char* naam;
        std::vector<std::string> fouten, leesWaarschuwingen, tabNummers, fiscaleNummers, verwacht;
    };
    // In the cross-checks, 3 stands on three tabs after the first and is reported once. The return
    // names four numbers, 9 twice: both count towards the 4 against 6 tabs, but the missing 9 is
    // reported once. The other cases have no tabs and no numbers, so their counts agree and add
    // nothing.
    const std::vector<Geval> gevallen = {
        {"errors, then read warnings", {"a", "b", "a"}, {"b", "c", "c"}, {}, {}, {"a", "b", "c"}},
        {"cross-checks",
         {"a"},
         {},
         // The first tab takes no part: 2 is on one daughter only.
         {"2", "3", "2", "3", "3", "1"},
         {"1", "9", "2", "9"},
         {"a", "FOUT: Fiscaalnummer 3 is door meerdere dochters gebruikt in worksheet.",
          "Aantal jaarstukken is niet het zelfde. In aangifte: 4 en in worksheet: 6",
          "Worksheet heeft geen gegevens voor jaarstuk met fiscaalnummer 9"}},
        {"thousands of lines", veel, veel, {}, {}, veelEenmaal},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        TExcelWorksheet w;
        w.Fouten = geval.fouten;
        w.LeesWaarschuwingen = geval.leesWaarschuwingen;
        for (const std::string& nummer : geval.tabNummers)
            w.VoegTabToe().FiscNum = nummer;
        w.FiscaleNummers = geval.fiscaleNummers;
        // A leftover of an earlier check, which Controleer must replace and not extend.
        w.Waarschuwingen = {"van de vorige keer"};
        EXPECT_EQ(w.Controleer(), geval.fouten.empty());
        EXPECT_EQ(w.Waarschuwingen, geval.verwacht);
    }
}

TEST_F(Workbook, AWorkbookOfManyLinesShowsItsProgressInAHundredStepsAtMost)
{
    using Soort = VastgelegdeInteractie::Soort;
    struct Geval {
        int bladen, rijen;   // the rows of each sheet, its heading row included: lines are rows and sheets
        bool getoond;
    };
    // Rows and sheets together give 49,998 + 1 = 49,999 lines without progress, and 60,000 + 3 =
    // 60,003 and 60,000 + 2,000 = 62,000 with it. The last case spreads its rows thinly, so
    // progress has to depend on the total and not on the size of one sheet.
    for (const Geval& geval : {Geval{1, 49998, false}, Geval{3, 20000, true}, Geval{2000, 30, true}}) {
        SCOPED_TRACE(testing::Message() << geval.bladen << " x " << geval.rijen);
        std::vector<xls::TXlsBlad> bladen;
        for (int b = 0; b < geval.bladen; ++b) {
            bladen.push_back({"j00000000" + std::to_string(b), {{T("code")}}});
            for (int r = 1; r < geval.rijen; ++r)
                bladen.back().Rijen.push_back({G(r % 7)});
        }
        // Made anew for each case and before Lees, so that the recording holds this case alone.
        // Lees writes the file as well, so progress shown while writing would be recorded too.
        ScopedRecordingInteraction scherm;
        ASSERT_TRUE(Lees(bladen));
        std::vector<int> standen;
        std::vector<Soort> soorten;
        for (const VastgelegdeInteractie& v : scherm->Vastgelegd()) {
            soorten.push_back(v.soort);
            if (v.soort == Soort::VoortgangGezet)
                standen.push_back(v.getal);
        }
        if (!geval.getoond) {
            EXPECT_TRUE(soorten.empty());
            continue;
        }
        ASSERT_GE(soorten.size(), 3u);
        EXPECT_EQ(soorten.front(), Soort::VoortgangGestart);
        EXPECT_EQ(scherm->Vastgelegd().front().getal, 100);
        EXPECT_EQ(soorten.back(), Soort::VoortgangBeeindigd);
        // Besides the start and the end there are progress steps and nothing else, such as a
        // message.
        EXPECT_EQ(standen.size() + 2, soorten.size());
        EXPECT_TRUE(std::is_sorted(standen.begin(), standen.end()));
        // Sorted and without equal neighbours means strictly rising: no step is spent on a
        // percentage already shown.
        EXPECT_EQ(std::adjacent_find(standen.begin(), standen.end()), standen.end());
        EXPECT_EQ(standen.back(), 100);
    }
}

TEST_F(Workbook, SheetOrderAndNames)
{
    // The "f" sheet and the first "m" sheet move to the front. The rest keep their order in the
    // file, the second "m" sheet included.
    ASSERT_TRUE(Lees({{"j2", {kKop}}, {"m111111111Moeder", {kKop}}, {"Sheet1", {kKop}}, {"f111111111Moeder", {kKop}},
                      {"m999999999Tweede", {kKop}}}));
    std::vector<std::string> volgorde;
    for (const auto& t : werkmap.Tabs)
        volgorde.push_back(t->Titel());
    EXPECT_EQ(volgorde, (std::vector<std::string>{"f111111111Moeder", "m111111111Moeder", "j2", "Sheet1",
                                                  "m999999999Tweede"}));
    struct Geval {
        const char* naam;
        char soort;
        const char* nummer;
        const char* bedrijf;
    };
    // Quotes, spaces and punctuation are dropped before the name is taken apart, so "M 12345 6789"
    // still yields nine digits. A name that does not begin with a kind letter and a number becomes
    // kind "j" with no number and no company name.
    const Geval gevallen[] = {
        {"'J123456789Van Dijk & Zn. B.V.$'", 'j', "123456789", "VanDijkZnBV"},
        {"M 12345 6789", 'm', "123456789", ""},
        {"Blad1", 'j', "", ""},
        {"x(1)2.3,4;5", 'j', "", ""},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        TExcelTab tab;
        tab.LeesNaam(g.naam);
        EXPECT_EQ(tab.Soort, g.soort);
        EXPECT_EQ(tab.FiscNum, g.nummer);
        EXPECT_EQ(tab.Bedrijfsnaam, g.bedrijf);
    }
}

TEST_F(Workbook, SortingASheetFlipsOnTheSameColumn)
{
    TExcelTab tab;
    for (int i = 0; i < 3; ++i) {
        TExcelRow r;
        r.Rij = i;
        r.code = i == 1 ? "10" : "3a";
        r.comm_dj = 1000 * (3 - i);
        r.exclusion = i == 2;
        tab.Regels.push_back(r);
    }
    auto kolom = [](const std::vector<std::vector<std::string>>& regels, int k) {
        std::vector<std::string> uit;
        for (const auto& r : regels)
            uit.push_back(r[k]);
        return uit;
    };
    // The closing row adds up the amounts, 3000 + 2000 + 1000, and counts the excluded lines in
    // the last column.
    const std::vector<std::string> totaal = {"", "", "Kolom totaal", "", "6.000", "0", "0", "0", "1"};
    auto eerste = tab.Toon(0);
    EXPECT_EQ(kolom(eerste, 0), (std::vector<std::string>{"   1", "   2", "   3", ""}));
    EXPECT_EQ(eerste.back(), totaal);
    // Toon remembers the column it sorted on, so the order of these calls matters: the same column
    // again reverses the lines, a third time restores them. The total stays at the bottom either
    // way.
    EXPECT_EQ(kolom(tab.Toon(0), 0), (std::vector<std::string>{"   3", "   2", "   1", ""}));
    EXPECT_EQ(kolom(tab.Toon(0), 0), (std::vector<std::string>{"   1", "   2", "   3", ""}));
    // Another column ascending.
    EXPECT_EQ(kolom(tab.Toon(1), 1), (std::vector<std::string>{"10", "3a", "3a", ""}));
    // Ascending although the first lines were added in descending order, because the column
    // changed.
    EXPECT_EQ(kolom(tab.Toon(4), 4), (std::vector<std::string>{"1.000", "2.000", "3.000", "6.000"}));
    EXPECT_TRUE(TExcelTab().Toon(0).empty());
}

TEST_F(Workbook, WhatIsNoWorkbookChangesNothing)
{
    AddItem(Row("1"), 5);
    // The extension says workbook, the content is plain text: the content decides.
    const std::string bestand = Bestand("jaarstuk.xls", "WA2021;;;\r\n");
    werkmap.VoegTabToe();
    EXPECT_FALSE(LeesBestand(bestand));
    EXPECT_TRUE(werkmap.Tabs.empty());
    // Reading does not touch the packages; that is left to Importeer.
    EXPECT_EQ(Items(-1), std::vector<std::string>{"3a::5:0:0:0:"});
}

TEST_F(Workbook, WorkbookOfAnotherProgramImports)
{
    // The export of VulEenheid, opened and saved again by the spreadsheet converter of gnumeric (data/README).
    VulEenheid();
    const std::vector<std::string> voor[] = {Items(0), Items(1), Items(2)};
    // The first row of each package is emptied, so that the items there must come back from the
    // workbook.
    for (int p : {0, 1, 2})
        data->GivePackage(p)->GetRowData(0)->Reset();
    // The file holds the figures of VulEenheid as they were exported. Changing that helper means
    // making this file again, or the comparisons below fail.
    ASSERT_TRUE(LeesBestand(TEST_DATA_DIR "/eenheid_gnumeric.xls"));
    EXPECT_TRUE(werkmap.Controleer());
    TExcelImport(*data).Importeer(werkmap, false);
    EXPECT_EQ(Items(0), voor[0]);
    EXPECT_EQ(Items(1), voor[1]);
    EXPECT_EQ(Items(2), voor[2]);
}

} // namespace
} // namespace halvorin::test
