// The import of external annual accounts from a "WA2021" text file or an XML file: reading into buckets per
// row code, the amount and separator rules, the messages, and the import into the rows of the package.

#include "annual_accounts_import_fixture.h"
#include "../common/temporary_home.h"
#include "foundation/settings_folders.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "screens/annual_accounts_amounts.h"
#include "screens/annual_accounts_text_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace halvorin::test {
namespace {

struct TextImport : ::testing::Test, ImportFixture {
    TextImport() { VulRubrieken(*data->GetActivePackage(), import), import.SorteerOpCode(); }

    // A text file with the first line and two header lines before the given lines.
    std::string Tekst(const std::string& regels, const std::string& eerste = "WA2021;;;")
    {
        return Bestand("jaarstuk.txt", eerste + "\r\nkop 1\r\nkop 2\r\n" + regels);
    }
    const TWinstMap& Rubriek(const std::string& code)
    {
        for (const TWinstMap& r : import.Rubrieken())
            if (r.Code == code)
                return r;
        throw std::runtime_error("geen rubriek " + code);
    }

    TJaarstukImport import;
    ScopedRecordingInteraction gebruiker;
};

TEST_F(TextImport, TheExampleFileFillsRowOneWithBothYearsOrWithTheEndBalanceOnly)
{
    AddItem(Row("1"), 77).Omsch = "oud";
    AddItem(Row("2"), 88);   // a row the file does not name
    ASSERT_TRUE(import.LeesBestand(Tekst("3a;1.000;(500);Oprichtingskosten\r\n")));
    EXPECT_TRUE(import.Fouten.empty());
    EXPECT_EQ(Rubriek("3a").Totaal, 1000);
    EXPECT_EQ(Rubriek("3a").TotaalVJ, -500);
    EXPECT_TRUE(Rubriek("3a").Gebruikt);

    ImporteerRubrieken(import, false);   // "Alleen het eindsaldo": the items stay, this year only
    ASSERT_EQ(Row("1").Count(), 2);
    EXPECT_EQ(Row("1").GetItem(1)->Omsch, "Oprichtingskosten");
    EXPECT_EQ(Row("1").GetItem(1)->Commerc, 1000);
    EXPECT_EQ(Row("1").GetItem(1)->Comm_VJ, 0);
    EXPECT_EQ(Row("2").Count(), 1);

    ImporteerRubrieken(import, true);    // "Eindsaldo en beginsaldo": every importable row emptied first
    ASSERT_EQ(Row("1").Count(), 1);
    EXPECT_EQ(Row("1").GetItem(0)->Commerc, 1000);
    EXPECT_EQ(Row("1").GetItem(0)->Comm_VJ, -500);
    EXPECT_EQ(Row("1").DetailMode, 2);
    EXPECT_EQ(Row("2").Count(), 0);
}

// An amount is read as a pasted figure is: decimals rounded half away from zero (and said), parentheses a negative
// figure, a text that is no amount refused (a comma grouping, a minus inside parentheses) and 0.
TEST_F(TextImport, AmountTexts)
{
    struct Geval {
        const char* tekst;
        bool leesbaar;
        std::int64_t waarde;
        bool afgerond;
    };
    const Geval gevallen[] = {
        {"", true, 0, false},           {"  ", true, 0, false},          {"-", true, 0, false},
        {"1.000", true, 1000, false},   {"(500)", true, -500, false},    {"(-5)", false, 0, false},
        {" (-5)", false, 0, false},     {"12,50", true, 13, true},       {"12,49", true, 12, true},
        {"-12,5", true, -13, true},     {"(12,50)", true, -13, true},    {"1.250", true, 1250, false},
        {"1.250,75", true, 1251, true}, {"1,250.00", false, 0, false},   {"0,5", true, 1, true},
        {"12,00", true, 12, false},     {"\x80 3.000.000.000", true, 3000000000, false},
        {"abc", false, 0, false},       {"1-2", false, 0, false},        {"99999999999999999999", false, 0, false},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.tekst);
        const TImportBedrag bedrag = LeesImportBedrag(g.tekst);
        EXPECT_EQ(bedrag.Gelezen(), g.leesbaar);
        EXPECT_EQ(bedrag.Waarde, g.waarde);
        EXPECT_EQ(bedrag.Lezing.Afgerond, g.afgerond);
    }
}

TEST_F(TextImport, SeparatorOfTheFirstLine)
{
    const std::pair<const char*, char> gevallen[] = {
        {"WA2021;;;", ';'}, {"WA2021,,,", ','}, {"WA2021\t\t\t", '\t'}, {"WA2021", ';'},
        {"WA2021;;,,", ','},        // a tie of ";" and "," gives ","
        {"WA2021,\t", ';'},         // a tie of "," and TAB above ";" leaves ";"
        {"WA2021;\t\t", '\t'},     {"WA2021;;\t\t,", '\t'},   // a tie of ";" and TAB gives TAB
    };
    for (const auto& [regel, teken] : gevallen) {
        SCOPED_TRACE(regel);
        EXPECT_EQ(TJaarstukImport::Scheidingsteken(regel), teken);
    }
    // A comma file reads its fields at the commas.
    ASSERT_TRUE(import.LeesBestand(Tekst("3a,10,20,Kosten\r\n", "WA2021,,,")));
    EXPECT_EQ(Rubriek("3a").Totaal, 10);
    EXPECT_EQ(Rubriek("3a").Regels.at(0).Omsch, "Kosten");
}

TEST_F(TextImport, LinesWithUnknownCodesBadAmountsCapitalsAndBlanks)
{
    ASSERT_TRUE(import.LeesBestand(Tekst("zz;0;0;niets\r\n"
                                         "zz;10;;iets\r\n"
                                         "\r\n"
                                         "  3A ;5;abc;Hoofdletters  \r\n"
                                         "3b;0;0;leeg\r\n"
                                         "xxx;4;;geen import\r\n")));
    const std::vector<std::string> verwacht = {
        "Onbekende code op regel 5. \"zz;10;;iets\"",
        "Fout op regel 7: \"abc\" is geen bedrag en is niet overgenomen.",
        "Onbekende code op regel 9. \"xxx;4;;geen import\"",
    };
    EXPECT_EQ(import.Fouten, verwacht);
    EXPECT_EQ(Rubriek("3a").Totaal, 5);
    EXPECT_EQ(Rubriek("3a").Regels.at(0).Omsch, "Hoofdletters");
    EXPECT_FALSE(Rubriek("3b").Gebruikt);
}

TEST_F(TextImport, FilesThatFailTheRead)
{
    const std::string kwijt = map.filePath("kwijt.txt").toStdString();
    const std::string leeg = Bestand("leeg.txt", "");
    const std::string kort = Bestand("kort.txt", "WA2021\r\na\r\nb\r\n");
    const std::string vreemd = Bestand("vreemd.txt", "XY2021\r\na\r\nb\r\n3a;1\r\n");
    const std::string werkblad = Bestand("blad.txt", "label;code;omsch\r\na\r\nb\r\n3a;1\r\n");
    const std::pair<std::string, std::string> gevallen[] = {
        {kwijt, "Kan bestand " + kwijt + " niet vinden."},
        {leeg, "Bestand " + leeg + " is leeg."},
        {kort, "Bestand " + kort + " bevat geen jaarstuk-gegevens."},
        {vreemd, "Fout op regel 1. Onbekend formaat.\r\nEerste regel moet WAjjjj bevatten. Zie de help."},
        {werkblad, "Fout op regel 1. Onbekend formaat.\r\nEerste regel moet WAjjjj bevatten. Zie de help."
                   "\r\nInhoud lijkt op xls-formaat (Excel jaarstuk). Zie de help"},
    };
    for (const auto& [bestand, fout] : gevallen) {
        SCOPED_TRACE(bestand);
        import.Reset();
        EXPECT_FALSE(import.LeesBestand(bestand));
        EXPECT_EQ(import.Fouten, std::vector<std::string>{fout});
    }
}

long PiekGeheugenKb()
{
    std::ifstream in("/proc/self/status");
    std::string regel;
    while (std::getline(in, regel))
        if (regel.rfind("VmHWM:", 0) == 0)
            return std::stol(regel.substr(6));
    return -1;
}

TEST_F(TextImport, HostileSizesCostNoMemoryAndTheErrorsStayCapped)
{
    // Too large files are not read at all (sparse: they take no disk), as text and as XML.
    for (const char* naam : {"groot.txt", "groot.xml"}) {
        SCOPED_TRACE(naam);
        const std::string bestand = Bestand(naam, "WA2021;;;\r\n");
        std::filesystem::resize_file(TekstNaarPad(bestand), 65u * 1024 * 1024);
        import.Reset();
        EXPECT_FALSE(import.LeesBestand(bestand));
        EXPECT_EQ(import.Fouten, std::vector<std::string>{"Bestand " + bestand + " is te groot om te importeren."});
    }
    // 24 MB of line ends cost a string each in the old reader (some 800 MB); now only the file's bytes.
    const std::string regels = Bestand("regels.txt", "WA2021;;;\r\nkop 1\r\nkop 2\r\n3a;7;;eerst\r\n");
    {
        std::ofstream uit(TekstNaarPad(regels), std::ios::binary | std::ios::app);
        const std::string blok(1024 * 1024, '\n');
        for (int i = 0; i < 24; ++i)
            uit << blok;
        uit << "3a;8;;laatst\r\n";
    }
    std::ofstream("/proc/self/clear_refs") << "5";
    const long voor = PiekGeheugenKb();
    import.Reset();
    EXPECT_TRUE(import.LeesBestand(regels));
    EXPECT_LT(PiekGeheugenKb() - voor, 100 * 1024);
    EXPECT_EQ(Rubriek("3a").Totaal, 15);
    // A file of bad lines keeps its first thousand errors and says that there were more.
    import.Reset();
    std::string slecht;
    for (int i = 0; i < 5000; ++i)
        slecht += "zz;1;;x\r\n";
    EXPECT_TRUE(import.LeesBestand(Tekst(slecht)));
    ASSERT_EQ(import.Fouten.size(), 1001u);
    EXPECT_EQ(import.Fouten.front(), "Onbekende code op regel 4. \"zz;1;;x\"");
    EXPECT_EQ(import.Fouten.back(), "Meer fouten gevonden; alleen de eerste 1000 zijn getoond.");
    // Totals that would outgrow an amount are refused line by line, never wrapped round.
    import.Reset();
    EXPECT_TRUE(import.LeesBestand(Tekst("3a;5000000000000000000;;a\r\n3a;5000000000000000000;;b\r\n")));
    EXPECT_EQ(import.Fouten, std::vector<std::string>{"Fout op regel 5: totaal van code 3a te groot"});
    EXPECT_EQ(Rubriek("3a").Totaal, 5000000000000000000);
}

TEST_F(TextImport, LastYearsFileAsksAndAbortEndsTheRead)
{
    const std::string bestand = Tekst("3a;1;;x\r\n", "WA2020;;;");
    gebruiker->ZetAntwoord(mrAbort);
    EXPECT_FALSE(import.LeesBestand(bestand));
    ASSERT_EQ(gebruiker->Meldingen().size(), 1u);
    EXPECT_EQ(gebruiker->Meldingen()[0].tekst,
              "Importbestand geeft op 1e regel onjuist jaar aan: WA2020;;;\r\n(moet zijn: WA2021)\r\nWilt u doorgaan?");
    EXPECT_EQ(gebruiker->Meldingen()[0].knoppen, Knop(mbOK) | Knop(mbAbort));
    EXPECT_EQ(import.Fouten, std::vector<std::string>{"Exportbestand van onjuist jaar (WA2020;;;), moet WA2021 zijn."});

    import.Reset();
    gebruiker->ZetAntwoord(mrOk);
    EXPECT_TRUE(import.LeesBestand(bestand));
    EXPECT_EQ(Rubriek("3a").Totaal, 1);
}

TEST_F(TextImport, XmlFileWithItsPathChildrenAndEncoding)
{
    const std::string xml = Bestand("jaarstuk.XML",
                                    "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
                                    "<XML><root>\n"
                                    " <regel><Code>3a</Code><bedrag>1.000</bedrag><Bedrag_VJ>(500)</Bedrag_VJ>"
                                    "<Omschrijving>Caf\xE9 \x80</Omschrijving></regel>\n"
                                    " <!-- commentaar --><zonder><Bedrag>5</Bedrag></zonder>\n"
                                    " <regel><code>zz</code><Bedrag>0</Bedrag></regel>\n"
                                    " <regel><code>zz</code><Bedrag>7</Bedrag></regel>\n"
                                    " <regel><code>3b</code><Bedrag>9</Bedrag></regel>\n"
                                    " <regel><code>3b</code><Bedrag>0</Bedrag></regel>\n"
                                    "</root></XML>\n");
    ASSERT_TRUE(import.LeesBestand(xml));
    // The description as its plain-text column keeps it: the letter without its accent, which the report names.
    EXPECT_EQ(import.Fouten, (std::vector<std::string>{"Omschrijving \"Cafe \x80\" bij code 3a: een of meer tekens "
                                                       "zijn vervangen door hun gewone vorm of weggelaten, zoals de "
                                                       "omschrijving ze kan bevatten.",
                                                       "Onbekende code gevonden: \"zz\""}));
    EXPECT_EQ(Rubriek("3a").Totaal, 1000);
    EXPECT_EQ(Rubriek("3a").TotaalVJ, -500);
    EXPECT_EQ(Rubriek("3a").Regels.at(0).Omsch, "Cafe \x80");
    // A later line with zero amounts clears the used mark, but its line is kept.
    EXPECT_EQ(Rubriek("3b").Regels.size(), 2u);
    EXPECT_FALSE(Rubriek("3b").Gebruikt);
}

// A text file saved as UTF-8 with its byte order mark: a description keeps what its plain-text column keeps of
// it (plain letters, the euro sign; a character without a form in the code page left out), and every description
// changed so is named; a Windows-1252 file is read by the same rule.
TEST_F(TextImport, AUtf8TextFileKeepsWhatCanBeKeptAndNamesTheDescription)
{
    ASSERT_TRUE(import.LeesBestand(Tekst("3a;100;;\xC5\x81\xC3\xB3" "d\xC5\xBA \xE2\x82\xAC \xF0\x9F\x98\x80 \xD7\x90\r\n"
                                         "3b;5;;Caf\xC3\xA9\r\n"
                                         "3b;5;;Zo\xC3\xAB\r\n",
                                         "\xEF\xBB\xBFWA2021;;;")));
    EXPECT_EQ(Rubriek("3a").Regels.at(0).Omsch, "Lodz \x80");
    EXPECT_EQ(Rubriek("3b").Regels.at(0).Omsch, "Cafe");
    const std::string einde = ": een of meer tekens zijn vervangen door hun gewone vorm of weggelaten, zoals de "
                              "omschrijving ze kan bevatten.";
    EXPECT_EQ(import.Fouten, (std::vector<std::string>{"Omschrijving \"Lodz \x80\" op regel 4" + einde,
                                                       "Omschrijving \"Cafe\" op regel 5" + einde,
                                                       "Omschrijving \"Zoe\" op regel 6" + einde}));
    import.Reset();
    ASSERT_TRUE(import.LeesBestand(Tekst("3a;100;;Caf\xE9\r\n3b;5;;Cafe \x80\r\n")));
    EXPECT_EQ(Rubriek("3a").Regels.at(0).Omsch, "Cafe");
    EXPECT_EQ(Rubriek("3b").Regels.at(0).Omsch, "Cafe \x80");
    EXPECT_EQ(import.Fouten, std::vector<std::string>{"Omschrijving \"Cafe\" op regel 4" + einde});
}

TEST_F(TextImport, XmlWithoutItsPathOrWithAnEntityReadsNothingFromElsewhere)
{
    import.Reset();
    EXPECT_FALSE(import.LeesBestand(Bestand("ander.xml", "<xml><Lijst><regel><code>3a</code></regel></Lijst></xml>")));
    import.Reset();
    EXPECT_FALSE(import.LeesBestand(Bestand("kapot.xml", "<xml><Root><regel>")));
    EXPECT_EQ(import.Fouten.size(), 1u);
    import.Reset();
    const std::string entiteit = Bestand("entiteit.xml",
                                         "<?xml version=\"1.0\"?>\n"
                                         "<!DOCTYPE xml [<!ENTITY geheim SYSTEM \"file:///etc/passwd\">]>\n"
                                         "<xml><Root><regel><code>3a</code><Bedrag>1</Bedrag>"
                                         "<Omschrijving>&geheim;</Omschrijving></regel></Root></xml>");
    import.LeesBestand(entiteit);
    for (const TWinstMap& r : import.Rubrieken())
        for (const TEntryData& regel : r.Regels)
            EXPECT_EQ(regel.Omsch.find("root:"), std::string::npos);
    // An amount that does not read is named with its line and left 0; the rest of the file is read.
    import.Reset();
    EXPECT_TRUE(import.LeesBestand(Bestand("fout.xml", "<xml><Root>\n<regel><code>3a</code><Bedrag>abc</Bedrag>"
                                                       "<Bedrag_VJ>4</Bedrag_VJ></regel>\n"
                                                       "<regel><code>3b</code><Bedrag>9</Bedrag></regel></Root></xml>")));
    EXPECT_EQ(import.Fouten, std::vector<std::string>{"Fout bij code 3a op regel 2: \"abc\" is geen bedrag en is niet "
                                                      "overgenomen."});
    EXPECT_EQ(Rubriek("3a").Totaal, 0);
    EXPECT_EQ(Rubriek("3a").TotaalVJ, 4);
    EXPECT_EQ(Rubriek("3b").Totaal, 9);
}

TEST_F(TextImport, ListOrderAndHiddenEmptyRubrics)
{
    ASSERT_TRUE(import.LeesBestand(Tekst("3b;5;;\r\n3a;20;1;\r\n3c;-7;;\r\n")));
    auto codes = [&](bool verberg) {
        std::vector<std::string> uit;
        for (const TWinstMap* r : import.Weergave(verberg))
            uit.push_back(r->Code);
        return uit;
    };
    EXPECT_EQ(codes(true), (std::vector<std::string>{"3a", "3b"}));   // "3c" is row 3, not in this chart
    import.SorteerOp(TImportKolom::Eindsaldo);
    EXPECT_EQ(codes(true), (std::vector<std::string>{"3b", "3a"}));
    // Shorter codes come first by the code column: right-aligned in ten.
    import.SorteerOp(TImportKolom::Code);
    const std::vector<std::string> alle = codes(false);
    ASSERT_GT(alle.size(), 4u);
    for (std::size_t i = 1; i < alle.size(); ++i)
        EXPECT_LE(alle[i - 1].size(), alle[i].size()) << alle[i - 1] << " " << alle[i];
    EXPECT_EQ(TJaarstukImport::RegelTeksten(Rubriek("3a")),
              (std::vector<std::string>{"3a", Rubriek("3a").Label, "                20",
                                        "                 1"}));
}

TEST_F(TextImport, ImportIntoAMemberClearsRow97InEveryMember)
{
    MaakEenheid();
    for (int p : {0, 1, 2})
        AddItem(Row("97", p), 50);
    data->ActivateSlave(1);
    TJaarstukImport lid;
    VulRubrieken(*data->GetActivePackage(), lid);
    lid.SorteerOpCode();
    ASSERT_TRUE(lid.LeesBestand(Tekst("3a;100;;\r\n")));
    ImporteerRubrieken(lid, true);
    NaJaarstukImport(*data);
    EXPECT_EQ(Row("1", 1).GetItem(0)->Commerc, 100);
    for (int p : {0, 1, 2}) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(Row("97", p).IsEmpty());
    }
    EXPECT_EQ(Row("1").GetCommerc(), 100);   // the consolidation was rebuilt
}

TEST(TextImportList, CodeListGoesWholeIntoTheSettingsFolder)
{
    testing::TemporaryHome thuis;
    VergeetCSIDL();
    std::string fout;
    const std::string bestand = BewaarCodeLijst({{"3a", "1a. Oprichtingskosten", "  1.000", "  -500"}}, fout);
    EXPECT_EQ(bestand, GetInstellingenMap() + "CVS codes.txt");
    std::ifstream in(bestand, std::ios::binary);
    const std::string inhoud((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(inhoud, "3a;1a. Oprichtingskosten;  1.000;  -500\r\n");
    VergeetCSIDL();
}

} // namespace
} // namespace halvorin::test
