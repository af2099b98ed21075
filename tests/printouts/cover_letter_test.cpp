// The cover letters: the placeholders by a table of cases, the two value modes, the RTF and text models of
// the letters folder, the shipped models, the own enclosure from lines, the failures that leave the caller's
// lines alone, and the values that come from the office database (on both engines).

#include "printouts/cover_letter.h"
#include "printouts/fixtures.h"
#include "printouts/golden_pdf.h"

#include "common/golden_files.h"
#include "common/rtf_lint.h"
#include "database/office_database_fixture.h"
#include "database/client_saving.h"
#include "database/client_year_record.h"
#include "database/users.h"
#include "foundation/user_interaction.h"
#include "platform/rtf/rtf_document.h"
#include "platform/rtf/rtf_reader.h"
#include "printouts/printout_services.h"
#include "reports/default_letter_models.h"
#include "reports/ui/letter_models.h"
#include "returnmodel/return_data.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <fstream>

namespace halvorin {
namespace {

using testing::TAfdrukFixture;
using testing::ZetBedrag;
using testing::ZetTekst;
namespace fs = std::filesystem;

const fs::path kBrieven = fs::path(TEST_DATA_DIR) / "brieven";

std::string Samen(const std::vector<std::string>& regels)
{
    std::string s;
    for (const std::string& r : regels)
        s += r + "\n";
    return s;
}

// The working text of a model with the values of the mode filled in.
std::string Vervangen(const std::string& tekst, bool tekstModus)
{
    std::vector<std::string> regels;
    TkxPrtBrief brief(&regels, false);
    brief.FillValues(tekstModus);
    return brief.ReplacePlaceholders(tekst);
}

std::vector<std::string> Brief(const fs::path& model, bool& gelukt)
{
    std::vector<std::string> regels;
    TkxPrtBrief brief(&regels, false);
    brief.SetTemplate(model.string(), nullptr);
    gelukt = brief.Execute(false, "PrtBrief1");
    return regels;
}

std::vector<std::string> EigenBijlage(const std::vector<std::string>& regels)
{
    std::vector<std::string> uit;
    TkxPrtBrief brief(&uit, false);
    brief.SetTemplate("", &regels);
    EXPECT_TRUE(brief.Execute(false, "Eigen bijlage"));
    return uit;
}

TEST(CoverLetter, PlaceholdersByTheTableOfCases)
{
    TAfdrukFixture f("voorbeeld-bv");
    ZetTekst("Emailadres", "info#3@voorbeeld.nl");
    ZetBedrag("b_VoorlAanslag", 0);
    const std::string regel = "{\\fs16 \\endash\\endash\\endash\\endash\\endash\\endash\\endash\\endash\\endash"
                              "\\endash\\endash\\endash\\endash}";
    const struct {
        const char* model;
        std::string verwacht;
    } gevallen[] = {
        {"#42 en #4", "NL91 ABNA 0417 1643 00 en 15-03-2022"},
        {"#45", "15-03-20225"},
        {"#05", "130 Hoorn"},
        {"#5 #05", "130 Hoorn " + regel + "5"},
        {"[#8]", "[]"},
        {"#voorjaar #ditjaar #volgjaar", "2020 2021 2022"},
        {"# los en #x", "# los en #x"},
        {"#10", "0"},
        {"#6", "15 maart 2022"},
        {"#9 / #20", "-887 / 887"},
        {"#22, #23", "Keizersgracht 123 A, 1015 CJ  Amsterdam"},
        {"#39; #40; #41", "J. van Dijk; Van Dijk; Directeur"},
        {"#31", "info#3@voorbeeld.nl"},
        {"#7 #28 #36", "123456782 K-1001 T17/0042"},
    };
    ZetTekst("Bankrekening", "NL91 ABNA 0417 1643 00");
    ZetTekst("KlantNr", "K-1001");
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.model);
        EXPECT_EQ(Vervangen(g.model, false), g.verwacht);
    }
    // Text mode: the rule and the amounts wrapped in their control characters, the prefix as typed.
    EXPECT_EQ(Vervangen("#10", true), "\x06          0\x07");
    EXPECT_EQ(Vervangen("#18", true), "\x06     10.887\x07");
    EXPECT_EQ(Vervangen("#0", true), "\x04");
    EXPECT_EQ(Vervangen("#40", true), "van Dijk");
}

TEST(CoverLetter, PostalAddressAndPrefixes)
{
    TAfdrukFixture f("voorbeeld-bv");
    ZetTekst("_PostStraatPostbus", "Postbus");
    ZetTekst("_PostHuisNr", "77");
    ZetTekst("_PostPostcode", "1000 AA");
    ZetTekst("_Postplaats", "Amsterdam");
    ZetTekst("_Ond_Tussen", "van der");
    EXPECT_EQ(Vervangen("#22|#23|#2|#3", false), "Postbus 77|1000 AA  Amsterdam|Keizersgracht 123 A|1015 CJ  Amsterdam");
    EXPECT_EQ(Vervangen("#40", false), "Van der Dijk");
    EXPECT_EQ(Vervangen("#40", true), "van der Dijk");
}

// Without a signatory the salutation closes up: an empty value takes the blank before it along when punctuation
// or another blank follows, and leaves every other blank (tab runs of text models included) alone.
TEST(CoverLetter, AnEmptyValueLeavesNoStrayBlank)
{
    TAfdrukFixture f("voorbeeld-bv");
    ZetTekst("_Ond_Tussen", "");
    ZetTekst("_Ond_AchterNaam", "");
    const struct {
        const char* model;
        const char* verwacht;
    } gevallen[] = {
        {"Geachte heer, mevrouw #40,\\par", "Geachte heer, mevrouw,\\par"},
        {"mevrouw #40.", "mevrouw."},
        {"mevrouw #40 en #41", "mevrouw en Directeur"},
        {"#40, #41", ", Directeur"},
        {"[#40]", "[]"},
        {"a     #40     b", "a          b"},
        {"mevrouw #40", "mevrouw "},
        {"mevrouw #40x", "mevrouw x"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.model);
        EXPECT_EQ(Vervangen(g.model, false), g.verwacht);
    }
    ZetTekst("_Ond_AchterNaam", "Dijk");
    EXPECT_EQ(Vervangen("Geachte heer, mevrouw #40,", false), "Geachte heer, mevrouw Dijk,");
}

// A value is inserted once and never searched again: names ending in a placeholder print as typed, and
// every value is escaped for the RTF it joins.
TEST(CoverLetter, ValuesAreInsertedOnceAndEscaped)
{
    TAfdrukFixture f("voorbeeld-bv");
    const struct {
        const char* naam;
        const char* verwacht;
    } namen[] = {{"Bouw #1 B.V.", "Bouw #1 B.V."}, {"Bouw #0", "Bouw #0"}, {"Bouw #ditjaar", "Bouw #ditjaar"},
                 {"A{B}\\C", "A\\{B\\}\\\\C"}};
    for (const auto& n : namen) {
        SCOPED_TRACE(n.naam);
        ZetTekst("Bedrijfsnaam", n.naam);
        EXPECT_EQ(Vervangen("#1|#01", false), std::string(n.verwacht) + "|" + "{\\fs16 " + std::string() +
                                                  "\\endash\\endash\\endash\\endash\\endash\\endash\\endash\\endash"
                                                  "\\endash\\endash\\endash\\endash\\endash}1");
        EXPECT_EQ(Vervangen("#1", true), n.verwacht);
    }
}

TEST(CoverLetter, OwnEnclosureFromLines)
{
    TAfdrukFixture f("voorbeeld-bv");
    const std::vector<std::string> regels = EigenBijlage({"Geachte heer,", "Datum_#4"});
    const std::string tekst = Samen(regels);
    // An empty first paragraph, the salutation, and the date behind a left stop at column 5.
    EXPECT_NE(tekst.find("\\fs20\n\\par\nGeachte heer,\\par\n{\\pard\\tx500\nDatum\\tab 15-03-2022\\par\n}\n}\n"),
              std::string::npos)
        << tekst;
    EXPECT_EQ(tekst.find("\\header"), std::string::npos);
    EXPECT_TRUE(testing::RtfLintSchoon(regels));
    EXPECT_TRUE(testing::GelijkAanGolden(regels, fs::path(TEST_DATA_DIR) / "golden" / "eigen-bijlage-voorbeeld-bv-nl.rtf"));
    testing::SchrijfGoldenPdf("eigen-bijlage-voorbeeld-bv-nl.rtf");

    // Braces and backslashes typed in the lines, and an amount with its right stop, stay clean RTF.
    const std::vector<std::string> vreemd =
        EigenBijlage({"Zie {bijlage} C:\\map", "Belasting_#18", "_#0", "Bedrag \x01 met stuurteken"});
    EXPECT_TRUE(testing::RtfLintSchoon(vreemd));
    const std::string t = Samen(vreemd);
    EXPECT_NE(t.find("Zie \\{bijlage\\} C:\\\\map\\par"), std::string::npos);
    // "Belasting" then the left stop at column 9 and the amount's right stop just behind its padded text.
    EXPECT_NE(t.find("{\\pard\\tx900\\tqr\\tx2200\nBelasting\\tab \\tab      10.887\\par"), std::string::npos) << t;
    // The rule: fourteen columns to the right of the left stop.
    EXPECT_NE(t.find("{\\pard\\tx0\\tqr\\tx1500\n\\tab \\tab {\\fs16 "), std::string::npos) << t;
}

TEST(CoverLetter, RtfModelIsCopiedWithItsValues)
{
    TAfdrukFixture f("voorbeeld-bv");
    bool gelukt = false;
    const std::vector<std::string> regels = Brief(kBrieven / "xqBrief1.rtf", gelukt);
    ASSERT_TRUE(gelukt);
    // The model's own envelope, not the report's.
    ASSERT_FALSE(regels.empty());
    EXPECT_EQ(regels.front(), "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}");
    EXPECT_EQ(regels.back(), "}");
    const std::string tekst = Samen(regels);
    EXPECT_EQ(tekst.find('#', tekst.find("Veld 0:")), tekst.find("# los"));
    EXPECT_NE(tekst.find("Kantoor: 130 Hoorn, ook als {\\fs16 "), std::string::npos);
    EXPECT_NE(tekst.find("Veld 8: \\par"), std::string::npos);
    EXPECT_TRUE(testing::GelijkAanGolden(regels, fs::path(TEST_DATA_DIR) / "golden" / "brief1-voorbeeld-bv-nl.rtf"));
    testing::SchrijfGoldenPdf("brief1-voorbeeld-bv-nl.rtf");
}

TEST(CoverLetter, TextModelBecomesTabSectionsAndRules)
{
    TAfdrukFixture f("voorbeeld-bv");
    bool gelukt = false;
    const std::vector<std::string> regels = Brief(kBrieven / "xqBrief2.txt", gelukt);
    ASSERT_TRUE(gelukt);
    EXPECT_TRUE(testing::RtfLintSchoon(regels));
    const std::string tekst = Samen(regels);
    // A line starting with five blanks gets no empty paragraph before it; trailing blank lines go.
    EXPECT_NE(tekst.find("\\par\nAmsterdam, 15 maart 2022\\par\n"), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("Regel \\tab {\\fs16 "), std::string::npos);
    EXPECT_NE(tekst.find("Met vriendelijke groet,\\par\n\\par\nJ. van Dijk\\par\n}"), std::string::npos);
    EXPECT_NE(tekst.find("van \\{Voorbeeld B.V.\\} \\\\ onze cli\xEBnt"), std::string::npos);
    EXPECT_TRUE(testing::GelijkAanGolden(regels, fs::path(TEST_DATA_DIR) / "golden" / "brief-tekst-voorbeeld-bv-nl.rtf"));
    testing::SchrijfGoldenPdf("brief-tekst-voorbeeld-bv-nl.rtf");
}

TEST(CoverLetter, FailuresLeaveTheCallersLinesAlone)
{
    TAfdrukFixture f("voorbeeld-bv");
    QTemporaryDir map;
    const fs::path doc = fs::path(map.path().toStdString()) / "brief.doc";
    std::ofstream(doc) << "#1";
    const std::vector<std::string> voor = {"al", "aanwezig"};
    for (const fs::path& model : {kBrieven / "xqBrief9.rtf", doc, fs::path()}) {
        SCOPED_TRACE(model.string());
        std::vector<std::string> regels = voor;
        TkxPrtBrief brief(&regels, false);
        brief.SetTemplate(model.string(), nullptr);
        EXPECT_FALSE(brief.Execute(false, "PrtBrief1"));
        EXPECT_EQ(regels, voor);
    }
    TkxPrtBrief zonder(nullptr, false);
    zonder.SetTemplate((kBrieven / "xqBrief3.rtf").string(), nullptr);
    EXPECT_FALSE(zonder.Execute(false, "PrtBrief3"));
}

// The accountant and assistant of the client's year record and the company record's chamber of commerce
// number and website come from the office database.
class CoverLetterDatabase : public testing::KantoorDatabaseTest {};

TEST_P(CoverLetterDatabase, ValuesFromTheOfficeDatabase)
{
    KantoorDatabase();
    TAfdrukFixture f("voorbeeld-bv");
    auto gebruiker = [](const char* voorvoegsel, const char* achternaam) {
        THlvGebruikerRec g;
        g.Gebruikersnaam = achternaam;
        g.GebrVoorvoegsels = voorvoegsel;
        g.GebrAchternaam = achternaam;
        BergGebruiker(g);
        return g.ID;
    };
    const std::int32_t accountant = gebruiker("A.", "Jansen");
    HlvKlantenRec k;
    HlvBedrijvenRec b;
    HlvAdressenRec bezoek, post;
    k.TypeKlant = "v";
    b.Bedrijfsnaam = "Voorbeeld #1 B.V.";
    b.KvKNummer = "34123456";
    b.Website = "www.voorbeeld#0.nl";
    bezoek.StraatPostbus = "Keizersgracht";
    bezoek.Plaats = "Amsterdam";
    SaveBedrijf(k, b, bezoek, post);
    UitschatveldenRec jaar;
    jaar.KlantID = k.ID;
    jaar.Jaar = 2021;
    jaar.AccordantID = accountant;
    jaar.AssistentID = 0;  // no user
    BergUitSchatVelden(jaar);

    ZetBriefKlantBron([&] { return TBriefKlant{k.ID, kUitSchatVelden}; });
    EXPECT_EQ(Vervangen("#29|#30|#37|#38", false), "A. Jansen||34123456|www.voorbeeld#0.nl");
    // Another year table holds no record of this client: the users stay empty, the company is read.
    ZetBriefKlantBron([&] { return TBriefKlant{k.ID, kUitExtraJaar}; });
    EXPECT_EQ(Vervangen("#29|#30|#37", false), "||34123456");
    // A client that is not in the database: the reading's message reaches the caller.
    ZetBriefKlantBron([&] { return TBriefKlant{k.ID + 100, kUitSchatVelden}; });
    EXPECT_ANY_THROW(Vervangen("#37", false));
    ZetBriefKlantBron({});
    EXPECT_EQ(Vervangen("#29|#37", false), "|");
}

HALVORIN_BEIDE_ENGINES(CoverLetterDatabase);


// The plain text of a printed letter, its paragraphs one a line.
std::string BriefTekst(const std::vector<std::string>& regels)
{
    rtf::RtfDocument doc;
    std::string fout;
    EXPECT_TRUE(rtf::LeesRtf(regels, doc, fout)) << fout;
    std::u32string tekst;
    for (const rtf::RtfAlinea& a : doc.tekst) {
        for (const rtf::RtfStuk& s : a.stukken)
            tekst += s.tekst;
        tekst += U'\n';
    }
    return QString::fromStdU32String(tekst).toStdString();
}

// The three shipped models, printed as they are and after a save in the letter model editor: their sentences
// come out whole around the values of the return, with no placeholder left.
TEST(CoverLetter, TheShippedModelsPrintTheirSentencesWholeAlsoAfterASaveInTheEditor)
{
    TAfdrukFixture f("voorbeeld-bv");
    ScopedRecordingInteraction meldingen;
    struct TGeval {
        int model;
        const char* zinnen[2];
    };
    const TGeval gevallen[] = {
        {1, {"Geachte heer, mevrouw Van Dijk,\n",
             "wij dienen de aangifte daarna elektronisch in bij de Belastingdienst.\n"}},
        {2, {"Belastingdienst\n130 Hoorn\n",
             "Namens onze cli\u00ebnt Voorbeeld B.V., Keizersgracht 123 A, 1015 CJ  Amsterdam, bieden wij"}},
        {3, {"Betreft: berekening vennootschapsbelasting 2021, fiscaal nummer 123456782\n",
             "blijkt uit de aanslag die de Belastingdienst oplegt."}},
    };
    QTemporaryDir map;
    for (const TGeval& g : gevallen) {
        const std::string pad = map.filePath(QStringLiteral("xqBrief%1.rtf").arg(g.model)).toStdString();
        std::ofstream(pad, std::ios::binary) << StandaardBriefModel(g.model);
        for (const bool bewaard : {false, true}) {
            if (bewaard) {
                TBrievenEditor editor;
                editor.Setup(map.path().toStdString(), pad);
                editor.show();
                QApplication::processEvents();
                editor.Editor->moveCursor(QTextCursor::End);
                editor.Editor->insertPlainText(QStringLiteral("."));
                ASSERT_TRUE(editor.Save());
                editor.hide();
            }
            bool gelukt = false;
            const std::string tekst = BriefTekst(Brief(pad, gelukt));
            ASSERT_TRUE(gelukt);
            for (const char* zin : g.zinnen)
                EXPECT_NE(tekst.find(zin), std::string::npos) << g.model << (bewaard ? " saved" : "") << "\n" << tekst;
            EXPECT_EQ(tekst.find('#'), std::string::npos) << tekst;
            EXPECT_EQ(tekst.find(", ."), std::string::npos) << tekst;
        }
    }
    EXPECT_TRUE(meldingen->Meldingen().empty());
}

} // namespace
} // namespace halvorin
