// One amount text in each of the annual-accounts imports (a "WA2021" text file, an XML file, a workbook's text
// cell): every import reads it as a pasted figure is read, to the same value with the same note, and the rest of
// its line is read. A workbook's number cell with decimals and a description longer than an item holds are said.

#include "annual_accounts_import_fixture.h"
#include "foundation/user_interaction.h"
#include "platform/xls/xls_workbook.h"
#include "screens/annual_accounts_excel_transfer.h"
#include "screens/annual_accounts_text_import.h"
#include "screens/annual_accounts_workbook.h"

#include <gtest/gtest.h>

#include <numeric>

namespace halvorin::test {
namespace {

using xls::TXlsCel;

const std::vector<TXlsCel> kKop = {TXlsCel::Tekst("code"), TXlsCel::Tekst("omsch"), TXlsCel::Tekst("comm_dj"),
                                   TXlsCel::Tekst("comm_vj")};

struct ImportBedragen : ::testing::Test, ImportFixture {
    // The amount, last year's amount and the description of the one line of code "3a" of each import, with every
    // message the import gave.
    struct Gelezen {
        std::int64_t bedrag = 0, bedragVJ = 0;
        std::string omsch;
        std::string meldingen;
    };

    static std::string Samen(const std::vector<std::string>& regels)
    {
        return std::accumulate(regels.begin(), regels.end(), std::string(),
                               [](const std::string& a, const std::string& b) { return a + b + "\n"; });
    }

    Gelezen UitBuckets(const TJaarstukImport& import)
    {
        Gelezen g;
        g.meldingen = Samen(import.Fouten);
        for (const TWinstMap& r : import.Rubrieken())
            if (r.Code == "3a" && !r.Regels.empty())
                g = {r.Regels[0].Bedrag, r.Regels[0].BedragVJ, r.Regels[0].Omsch, g.meldingen};
        return g;
    }

    Gelezen Tekst(const std::string& bedrag, const std::string& omsch)
    {
        TJaarstukImport import;
        VulRubrieken(*data->GetActivePackage(), import);
        import.SorteerOpCode();
        EXPECT_TRUE(import.LeesBestand(
            Bestand("jaarstuk.txt", "WA2021;;;\r\nkop\r\nkop\r\n3a;" + bedrag + ";7;" + omsch + "\r\n")));
        return UitBuckets(import);
    }

    Gelezen Xml(const std::string& bedrag, const std::string& omsch)
    {
        TJaarstukImport import;
        VulRubrieken(*data->GetActivePackage(), import);
        import.SorteerOpCode();
        import.LeesBestand(Bestand("jaarstuk.xml", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<xml><Root>"
                                                   "<regel><code>3a</code><Bedrag>" + bedrag + "</Bedrag><Bedrag_VJ>7"
                                                   "</Bedrag_VJ><Omschrijving>" + omsch + "</Omschrijving></regel>"
                                                   "</Root></xml>\n"));
        return UitBuckets(import);
    }

    Gelezen Werkmap(const TXlsCel& bedrag, const std::string& omsch)
    {
        const std::string bestand = map.filePath("in.xls").toStdString();
        std::string fout;
        EXPECT_TRUE(xls::SchrijfWerkmap(
            bestand, {{{"Blad1", {kKop, {TXlsCel::Tekst("3a"), TXlsCel::Tekst(omsch), bedrag, TXlsCel::Getal(7)}}}}},
            fout))
            << fout;
        TExcelWorksheet werkmap;
        TExcelImport(*data).VulCodes(werkmap);
        werkmap.Codes.Sorteer();
        EXPECT_TRUE(werkmap.LeesWerkmap(bestand, fout)) << fout;
        Gelezen g;
        g.meldingen = Samen(werkmap.Fouten) + Samen(werkmap.LeesWaarschuwingen);
        if (!werkmap.Tabs.empty() && !werkmap.Tabs[0]->Regels.empty()) {
            const TExcelRow& r = werkmap.Tabs[0]->Regels[0];
            g.bedrag = r.comm_dj;
            g.bedragVJ = r.comm_vj;
            g.omsch = r.omsch;
        }
        return g;
    }

    ScopedRecordingInteraction gebruiker;
};

TEST_F(ImportBedragen, EveryImportReadsATextAsAPasteIsReadWithTheSameNote)
{
    struct Geval {
        const char* tekst;
        std::int64_t waarde;
        const char* notitie;   // the reader's sentence each import gives; empty: none
    };
    const Geval gevallen[] = {
        {"1.000,50", 1001, "\"1.000,50\" is afgerond op hele euro's: 1.001."},
        {"1,000.50", 0, "\"1,000.50\" is geen bedrag en is niet overgenomen."},
        {"\x80 1.234", 1234, ""},
        {"(500)", -500, ""},
        {"(-500)", 0, "\"(-500)\" is geen bedrag en is niet overgenomen."},
        // A decimal point as accounting software writes it: one or two digits after it, no comma.
        {"1250.00", 1250, ""},
        {"125.50", 126, "\"125.50\" is afgerond op hele euro's: 126."},
        {"125.4", 125, "\"125.4\" is afgerond op hele euro's: 125."},
        {"-1250.5", -1251, "\"-1250.5\" is afgerond op hele euro's: -1.251."},
        {"(125.50)", -126, "\"(125.50)\" is afgerond op hele euro's: -126."},
        {"\x80 99.99", 100, "\"\x80 99.99\" is afgerond op hele euro's: 100."},
        // Three digits after a point are a grouping; a point and a comma, or two points, say nothing certain.
        {"125.500", 125500, ""},
        {"1.250.00", 0, "\"1.250.00\" is geen bedrag en is niet overgenomen."},
        {"1.2.3", 0, "\"1.2.3\" is geen bedrag en is niet overgenomen."},
        {"125.5.", 0, "\"125.5.\" is geen bedrag en is niet overgenomen."},
        {".50", 0, "\".50\" is geen bedrag en is niet overgenomen."},
        // A control character inside a figure: no figure, and the note shows where it stood.
        {"12\t50", 0, "\"12 50\" is geen bedrag en is niet overgenomen."},
    };
    for (const Geval& g : gevallen) {
        const std::pair<const char*, Gelezen> imports[] = {
            {"text file", Tekst(g.tekst, "Kosten")},
            {"XML file", Xml(g.tekst, "Kosten")},
            {"workbook text cell", Werkmap(TXlsCel::Tekst(g.tekst), "Kosten")},
        };
        for (const auto& [naam, gelezen] : imports) {
            SCOPED_TRACE(std::string(naam) + ": " + g.tekst);
            EXPECT_EQ(gelezen.meldingen.find(g.notitie) != std::string::npos, true) << gelezen.meldingen;
            if (*g.notitie == '\0') {
                EXPECT_EQ(gelezen.meldingen, "");
            }
            EXPECT_EQ(gelezen.bedrag, g.waarde);
            EXPECT_EQ(gelezen.bedragVJ, 7);
            EXPECT_EQ(gelezen.omsch, "Kosten");
        }
    }
}

// A NUL inside an amount gives no figure and the note in every import: in the XML file as the character reference
// a program writes for it, in the text file and the workbook's text cell as the byte itself.
TEST_F(ImportBedragen, ANulInsideAnAmountGivesNoFigureAndTheNote)
{
    const std::string nul("12\0" "50", 5);
    const char* const notitie = "\"12 50\" is geen bedrag en is niet overgenomen.";
    const std::pair<const char*, Gelezen> imports[] = {
        {"text file", Tekst(nul, "Kosten")},
        {"XML file, hexadecimal", Xml("12&#x0;50", "Kosten")},
        {"XML file, decimal", Xml("12&#00;50", "Kosten")},
        {"workbook text cell", Werkmap(TXlsCel::Tekst(nul), "Kosten")},
    };
    for (const auto& [naam, gelezen] : imports) {
        SCOPED_TRACE(naam);
        EXPECT_NE(gelezen.meldingen.find(notitie), std::string::npos) << gelezen.meldingen;
        EXPECT_EQ(gelezen.bedrag, 0);
        EXPECT_EQ(gelezen.bedragVJ, 7);
        EXPECT_EQ(gelezen.omsch, "Kosten");
    }
}

// A text import file in UTF-8, with or without its byte order mark, and one in Windows-1252: each is read as the
// program that saved it meant, the euro sign before an amount and the accented letter of a description alike.
TEST_F(ImportBedragen, ATextFileIsReadInTheEncodingItWasSavedIn)
{
    struct Geval {
        const char* naam;
        std::string inhoud;
    };
    const Geval gevallen[] = {
        {"UTF-8", "WA2021;;;\r\nkop\r\nkop\r\n3a;\xE2\x82\xAC 1.234;7;Caf\xC3\xA9\r\n"},
        {"UTF-8 with byte order mark", "\xEF\xBB\xBFWA2021;;;\r\nkop\r\nkop\r\n3a;\xE2\x82\xAC 1.234;7;Caf\xC3\xA9\r\n"},
        {"Windows-1252", "WA2021;;;\r\nkop\r\nkop\r\n3a;\x80 1.234;7;Caf\xE9\r\n"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        TJaarstukImport import;
        VulRubrieken(*data->GetActivePackage(), import);
        import.SorteerOpCode();
        ASSERT_TRUE(import.LeesBestand(Bestand("jaarstuk.txt", g.inhoud)));
        const Gelezen gelezen = UitBuckets(import);
        EXPECT_EQ(gelezen.bedrag, 1234);
        EXPECT_EQ(gelezen.bedragVJ, 7);
        // The description column keeps plain letters: the accent goes, and that is said.
        EXPECT_EQ(gelezen.omsch, "Cafe");
        EXPECT_EQ(import.Fouten.size(), 1u) << gelezen.meldingen;
        EXPECT_EQ(gelezen.meldingen.rfind("Omschrijving \"Cafe\" op regel 4: ", 0), 0u) << gelezen.meldingen;
    }
}

TEST_F(ImportBedragen, ANumberCellWithDecimalsAndALongDescriptionAreSaid)
{
    const Gelezen kwart = Werkmap(TXlsCel::Getal(0.25), "Kosten");
    EXPECT_EQ(kwart.bedrag, 0);
    EXPECT_EQ(kwart.meldingen, "Kolom comm_dj van Blad1 rij 1: \"0,25\" is afgerond op hele euro's: 0.\n");
    EXPECT_EQ(Werkmap(TXlsCel::Getal(2.5), "Kosten").bedrag, 3);
    EXPECT_EQ(Werkmap(TXlsCel::Getal(-1234.0), "Kosten").meldingen, "");

    const std::string lang(300, 'k');
    const std::pair<const char*, Gelezen> imports[] = {
        {"text file", Tekst("5", lang)}, {"XML file", Xml("5", lang)}, {"workbook", Werkmap(TXlsCel::Getal(5), lang)}};
    for (const auto& [naam, gelezen] : imports) {
        SCOPED_TRACE(naam);
        EXPECT_EQ(gelezen.omsch, std::string(255, 'k'));
        EXPECT_NE(gelezen.meldingen.find("van 300 tekens is ingekort tot 255 tekens"), std::string::npos)
            << gelezen.meldingen;
    }
}

} // namespace
} // namespace halvorin::test
