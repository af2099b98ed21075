// The RTF reader and model writer: the report writer's goldens, editor-written RTF and bad input.

#include "common/golden_files.h"
#include "foundation/text_encoding.h"
#include "platform/rtf/rtf_model_writer.h"
#include "platform/rtf/rtf_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace halvorin::rtf {
namespace {

namespace fs = std::filesystem;

// Reads the file byte for byte, as raw bytes above 127 and line ends must reach the reader
// unchanged. A file that can't be opened gives an empty string, which the reader then refuses.
std::string LeesBestand(const fs::path& pad)
{
    std::ifstream in(pad, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Takes whatever lies in the golden folder without looking at the suffix, so a new golden is
// tested by itself and anything else put there has to be RTF too. Sorting gives a fixed order,
// which a directory iterator doesn't promise.
std::vector<fs::path> Invoer()
{
    std::vector<fs::path> paden;
    for (const auto& e : fs::directory_iterator(fs::path(SOURCE_ROOT) / "tests/reports/data/golden"))
        paden.push_back(e.path());
    paden.push_back(fs::path(TEST_DATA_DIR) / "drie-paginas.rtf");
    std::sort(paden.begin(), paden.end());
    return paden;
}

// Splits on line feeds without keeping them; a line feed at the very end gives no extra empty
// line, so "a\nb\n" becomes two lines.
std::vector<std::string> Regels(const std::string& tekst)
{
    std::vector<std::string> regels;
    std::istringstream in(tekst);
    for (std::string r; std::getline(in, r);) regels.push_back(r);
    return regels;
}

// The text of the body as UTF-8: paragraphs a line each, a tab as "\t", the page field as "#", a page break
// before a paragraph as a form feed.
std::string Platte(const std::vector<RtfAlinea>& alineas)
{
    // Collected as code points first, since the runs hold UTF-32, and turned into UTF-8 in one go
    // at the end.
    std::u32string u;
    for (const RtfAlinea& a : alineas) {
        if (a.paginaEindeVoor) u += U'\f';
        for (const RtfStuk& s : a.stukken)
            u += s.soort == RtfStukSoort::Tekst ? s.tekst : s.soort == RtfStukSoort::Tab ? U"\t" : U"#";
        u += U'\n';
    }
    std::string uit;
    for (char32_t c : u) AppendUtf8(uit, c);
    return uit;
}

// Reads each document, writes its model and reads that again; both models must be equal. This
// catches a property that the reader knows and the writer forgets, or the reverse.
TEST(RtfReader, EveryGoldenReadsAndKeepsItsModelThroughTheModelWriter)
{
    for (const fs::path& pad : Invoer()) {
        SCOPED_TRACE(pad.filename().string());
        RtfDocument doc;
        std::string fout;
        ASSERT_TRUE(LeesRtf(LeesBestand(pad), doc, fout)) << fout;
        EXPECT_FALSE(doc.tekst.empty());
        RtfDocument terug;
        ASSERT_TRUE(LeesRtf(SchrijfRtf(doc), terug, fout)) << fout;
        // The dumps are compared first because their difference can be read in the test output;
        // the comparison of the models themselves also covers what a dump might leave out.
        EXPECT_EQ(DumpModel(doc), DumpModel(terug));
        EXPECT_EQ(doc, terug);
    }
}

TEST(RtfReader, ModelsOfTheSamplerAndTheThreePageDocumentMatchTheirSnapshots)
{
    const std::pair<fs::path, std::string> gevallen[] = {
        {fs::path(SOURCE_ROOT) / "tests/reports/data/golden/sampler-gewoon-nl.rtf", "sampler-gewoon-nl.model"},
        {fs::path(SOURCE_ROOT) / "tests/reports/data/golden/sampler-rtftekens-en.rtf", "sampler-rtftekens-en.model"},
        {fs::path(TEST_DATA_DIR) / "drie-paginas.rtf", "drie-paginas.model"}};
    for (const auto& [pad, snapshot] : gevallen) {
        SCOPED_TRACE(snapshot);
        RtfDocument doc;
        std::string fout;
        ASSERT_TRUE(LeesRtf(LeesBestand(pad), doc, fout)) << fout;
        EXPECT_TRUE(testing::GelijkAanGolden(Regels(DumpModel(doc)), fs::path(TEST_DATA_DIR) / "golden" / snapshot));
    }
}

TEST(RtfReader, EditorWrittenRtfKeepsItsText)
{
    struct Geval {
        const char* naam;
        std::string rtf;
        std::string tekst; // UTF-8
    };
    const Geval gevallen[] = {
        {"hex", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Caf\\'e9\\par}", "Caf\xC3\xA9\n"},
        {"unicode met terugval", "{\\rtf1\\ansi\\uc1 \\u8364\\'80 en \\u8364? \\uc0\\u8364 x\\par}",
         "\xE2\x82\xAC en \xE2\x82\xAC \xE2\x82\xACx\n"},
        {"negatieve unicode", "{\\rtf1 \\u-3851?\\par}", "\xEF\x83\xB5\n"},
        {"generator en info", "{\\rtf1{\\*\\generator Riched20;}{\\info{\\title Geheim}{\\author X}}Tekst\\par}",
         "Tekst\n"},
        {"stylesheet",
         "{\\rtf1{\\stylesheet{\\s0 Normal;}{\\s1\\b heading 1;}}\\pard\\s1 Kop\\par\\pard\\s0 Romp\\par}",
         "Kop\nRomp\n"},
        {"plaatje en object",
         "{\\rtf1 Voor{\\pict\\pngblip 89504e47}{\\object{\\*\\objdata 0102}{\\result Na}}\\par}", "Voor\n"},
        {"binaire gegevens", "{\\rtf1 A{\\pict\\bin3 }}{}B\\par}", "AB\n"},
        {"tabel",
         "{\\rtf1\\trowd\\cellx1000\\cellx2000\\intbl Een\\cell Twee\\cell\\row\\trowd\\intbl Drie\\cell Vier\\cell"
         "\\row}",
         "Een\tTwee\nDrie\tVier\n"},
        {"symbolen", "{\\rtf1\\~a\\_b\\-c\\{\\}\\\\\\line d\\endash\\emdash\\lquote\\rquote\\par}",
         "\xC2\xA0" "a\xE2\x80\x91" "bc{}\\\xE2\x80\xA8" "d\xE2\x80\x93\xE2\x80\x94\xE2\x80\x98\xE2\x80\x99\n"},
        {"ander veld toont resultaat",
         "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt Klik}}\\par}", "Klik\n"},
        {"veld pagina", "{\\rtf1 Pagina {\\field{\\*\\fldinst PAGE \\\\* MERGEFORMAT}{\\fldrslt 7}}\\par}",
         "Pagina #\n"},
        {"verborgen tekst", "{\\rtf1 Zicht{\\v baar}\\par}", "Zicht\n"},
        {"sectie", "{\\rtf1 Een\\sect Twee\\par}", "Een\n\fTwee\n"},
        {"symboolfonts", "{\\rtf1{\\fonttbl{\\f1 Wingdings;}{\\f2 MS LineDraw;}}{\\f1\\'fd\\'a8\\'d8}{\\f2\\'c8\\'cd}\\par}",
         "\xE2\x98\x92\xE2\x98\x90\xE2\x9E\xA2\xE2\x95\x9A\xE2\x95\x90\n"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        RtfDocument doc;
        std::string fout;
        ASSERT_TRUE(LeesRtf(g.rtf, doc, fout)) << fout;
        EXPECT_EQ(Platte(doc.tekst), g.tekst);
        // The same text must come out after a trip through the writer, so each case tests both
        // directions.
        RtfDocument terug;
        ASSERT_TRUE(LeesRtf(SchrijfRtf(doc), terug, fout)) << fout;
        EXPECT_EQ(Platte(terug.tekst), g.tekst);
    }
}

TEST(RtfReader, ThePageHeaderTitlePageAndTabStopsAreRead)
{
    RtfDocument doc;
    std::string fout;
    ASSERT_TRUE(LeesRtf(LeesBestand(fs::path(TEST_DATA_DIR) / "drie-paginas.rtf"), doc, fout)) << fout;
    EXPECT_TRUE(doc.pagina.titelPagina);
    // Sizes and tab stops are in twips, twentieths of a point: 11909 is about 595 points, the
    // width of A4.
    EXPECT_EQ(doc.pagina.breedte, 11909);
    EXPECT_EQ(doc.pagina.margeLinks, 1152);
    // An ASSERT, because kop[0] is used below and would not exist in a document without a header.
    ASSERT_EQ(doc.kop.size(), 1u);
    EXPECT_EQ(Platte(doc.kop), "Voorbeeld BV\tPagina #\n");
    EXPECT_EQ(doc.kop[0].tabs, (std::vector<RtfTab>{{400, RtfTabSoort::Links}, {9100, RtfTabSoort::Rechts}}));
    ASSERT_GE(doc.tekst.size(), 4u);
}

TEST(RtfModelWriter, CharactersOutsideWindows1252AreWrittenAsUnicodeWithAQuestionMark)
{
    RtfDocument doc;
    doc.lettertypen = {{0, "Arial", 0}, {1, "Wingdings", 2}};
    RtfAlinea a;
    a.stukken.push_back({RtfStukSoort::Tekst, U"\u20AC \u0141\u00E9 \U0001F600 {x}", {}});
    RtfTekenOpmaak wing;
    wing.lettertype = 1;
    // In the symbol font the crossed box is written as the font's own byte FD, the one that the
    // reader turns back into U+2612.
    a.stukken.push_back({RtfStukSoort::Tekst, U"\u2612", wing});
    doc.tekst.push_back(a);
    const std::vector<std::string> regels = SchrijfRtf(doc);
    std::string alles;
    // Joined without line ends, so that the searches below also find text that the writer spread
    // over two lines.
    for (const std::string& r : regels) alles += r;
    EXPECT_NE(alles.find(" \x80 \\u321?\xE9 \\u-10179?\\u-8704? \\{x\\}"), std::string::npos) << alles;
    // The run sets only its font, so the size written is the default of the model: 24 half-points,
    // or 12 points.
    EXPECT_NE(alles.find("\\plain\\f1\\fs24 \xFD}"), std::string::npos) << alles;
    RtfDocument terug;
    std::string fout;
    ASSERT_TRUE(LeesRtf(regels, terug, fout)) << fout;
    EXPECT_EQ(terug.tekst, doc.tekst);
}

TEST(RtfReader, BadInputGivesAReasonNeverACrash)
{
    struct Geval {
        const char* naam;
        std::string rtf;
        // A piece of the expected message, enough to tell that the input was refused for the right
        // reason.
        const char* reden;
    };
    // The large values are chosen for what they would do unchecked: 4294967296 is 2 to the power
    // 32 and would wrap to 0 in a 32-bit int, and \bin2000000000 asks for far more bytes than are
    // left. The hundred thousand nested groups must run into a depth limit before they exhaust the
    // stack or memory.
    const Geval gevallen[] = {
        {"leeg", "", "geen RTF-document"},
        {"geen rtf", "Hallo", "geen RTF-document"},
        {"open groep", "{\\rtf1 {\\b tekst}", "niet in evenwicht"},
        {"te veel sluiters", "{\\rtf1 x}}", ""},
        {"afgebroken stuurwoord", "{\\rtf1 \\pa", "eindigt in een stuurwoord"},
        {"afgebroken getal", "{\\rtf1 \\fs2", "eindigt in een stuurwoord"},
        {"afgebroken hex", "{\\rtf1 \\'e", "eindigt in een stuurwoord"},
        {"ongeldige hex", "{\\rtf1 \\'zz}", "hexadecimaal"},
        {"lang stuurwoord", "{\\rtf1 \\" + std::string(40, 'a') + " x}", "te lang"},
        {"groot getal", "{\\rtf1 \\fs99999999999 x}", "te groot"},
        {"getal buiten int", "{\\rtf1 \\li4294967296 x}", "te groot"},
        {"lettergrootte", "{\\rtf1 \\fs0 x}", "lettergrootte"},
        {"papier", "{\\rtf1 \\paperw5 x}", "paginamaat"},
        {"kleur", "{\\rtf1{\\colortbl\\red300;} x}", "kleurwaarde"},
        {"unicode", "{\\rtf1 \\u70000 x}", "Unicode"},
        {"bin voorbij het einde", "{\\rtf1 {\\pict\\bin2000000000 abc}}", "voorbij het einde"},
        {"bin negatief", "{\\rtf1 \\bin-5 x}", "binaire"},
        {"diep genest", "{\\rtf1 " + std::string(100000, '{') + std::string(100000, '}') + "}", "te diep genest"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        RtfDocument doc;
        // Starts with three paragraphs in the document, so that the check for an empty text at the
        // end proves that a failed read clears what was there.
        doc.tekst.resize(3);
        std::string fout;
        if (std::string(g.naam) == "te veel sluiters") {
            // The end of the document is its closing brace; what follows is not read.
            EXPECT_TRUE(LeesRtf(g.rtf, doc, fout)) << fout;
            continue;
        }
        EXPECT_FALSE(LeesRtf(g.rtf, doc, fout));
        EXPECT_NE(fout.find(g.reden), std::string::npos) << fout;
        // Searching backwards from position 0 can only match at the start, so this tests that the
        // message begins with the prefix.
        EXPECT_EQ(fout.rfind("Fout in RTF-document: ", 0), 0u) << fout;
        EXPECT_TRUE(doc.tekst.empty());
    }
}

} // namespace
} // namespace halvorin::rtf
