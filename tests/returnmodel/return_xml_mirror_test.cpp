/*
 * Checks the XML mirror of a return from its parts up to the file on disk: names for array
 * positions, folding of element names, escaping of values, the tree that collects groups and
 * elements, and the head lines. The file tests fill the shared return behind Aangifte(), let
 * SaveXmlFile of a TXQ_IOStream build and write the mirror, and in the main case parse the result
 * again with pugixml. That path also depends on two more shared settings, HuidigAangifteID() and
 * NotitieBron(), which the fixture resets after each test.
 */
#include "returnmodel/main_window_sections.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_document_stream.h"
#include "returnmodel/return_xml_mirror.h"
#include "returnmodel/value_names.h"

#include "foundation/house_base.h"
#include "foundation/text_encoding.h"
#include "profit/winst_data.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <QTemporaryDir>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace halvorin::xmltest {

// pad is in the program's one-byte encoding and has to go through TekstNaarPad before opening.
// Binary mode keeps the CR LF pairs that a test looks for.
std::string LeesTekst(const std::string& pad)
{
    std::ifstream in(TekstNaarPad(pad), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Walks from two places before index 1 to two behind the last, so a name outside the array would
// be found as well. The total is compared too, so a name that is added or lost without a change to
// this table fails the test.
TEST(ValueNames, EachArrayHasItsNamesAndOnlyThose)
{
    const struct {
        TWaardeArray Array;
        int Grootte;
        int Namen;
    } gevallen[] = {
        {TWaardeArray::Strings, 60, 27},   {TWaardeArray::ExtraTeksten, 100, 4},
        {TWaardeArray::JaNee, 200, 98},    {TWaardeArray::VpArray, 500, 270},
        {TWaardeArray::VpVjArray, 500, 270}, {TWaardeArray::GwwArray, 150, 115},
        {TWaardeArray::GwwVjArray, 50, 38}, {TWaardeArray::BiljetArray, 300, 224},
        {TWaardeArray::MemoRij, 200, 47},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(static_cast<int>(g.Array));
        int namen = 0;
        for (int i = -1; i <= g.Grootte + 2; ++i) {
            const std::string naam = WaardeNaam(g.Array, i);
            // Positions without a name are normal and give an empty text; skipping them also keeps
            // naam.back() off an empty string.
            if (naam.empty()) continue;
            EXPECT_TRUE(i >= 1 && i <= g.Grootte) << i;
            EXPECT_NE(naam.back(), ' ');
            ++namen;
        }
        EXPECT_EQ(namen, g.Namen);
    }
    EXPECT_EQ(WaardeNaam(TWaardeArray::JaNee, 1), "");
    EXPECT_EQ(WaardeNaam(TWaardeArray::JaNee, 13), "Jn_FiscaleEenheid");
    EXPECT_EQ(WaardeNaam(TWaardeArray::VpVjArray, 230), "_InvOndernem");
    EXPECT_EQ(WaardeNaam(TWaardeArray::VpArray, 373), "vp_rab_DeelNaVerzendOfStandaard");
    EXPECT_EQ(WaardeNaam(TWaardeArray::GwwVjArray, 36), "BuitBronBElastNaLandencheckTotaal");
    EXPECT_EQ(WaardeNaam(TWaardeArray::BiljetArray, 284), "b_hyb_saldo");
    EXPECT_EQ(WaardeNaam(TWaardeArray::MemoRij, 196), "Deelneming");
}

TEST(XmlMirror, ElementNamesAreFolded)
{
    // Characters such as a hyphen, dot, slash or blank are dropped and the next letter becomes a
    // capital, so "ab-cd ef" gives AbCdEf. E9 loses its accent, also as a capital after a dot, but
    // E0 and F1 become X. Underscores, digits and the apostrophe stay.
    const std::pair<const char*, const char*> gevallen[] = {
        {"jn_Houdster", "Jn_Houdster"},
        {"_fiscnr", "_fiscnr"},
        {"ab-cd ef", "AbCdEf"},
        {" \tnaam \r", "Naam"},
        {"Bijlage_NL", "Bijlage_NL"},
        {"AandeelProcent_x100", "AandeelProcent_x100"},
        {"caf\xE9", "Cafe"},
        {"x.\xE9t\xE9", "XEte"},
        {"\xC9\xD6\xDC", "EOU"},
        {"\xE0la\xF1", "XlaX"},
        {"a(b)c/d", "ABCD"},
        {"it's", "It's"},
        {"", ""},
    };
    for (const auto& [naam, verwacht] : gevallen) EXPECT_EQ(XmlElementName(naam), verwacht) << naam;
}

TEST(XmlMirror, ValuesAreEscapedAsUnicodeReferencesWithoutRawControlCharacters)
{
    // The output is plain ASCII: a byte above 127 becomes a reference to its Unicode number, such
    // as 93 hex to 8220. Of the control characters, 01 and 1F vanish, while a tab or line break
    // inside the text becomes a reference; at the ends white space is cut. Quotes can stay,
    // because the values are element text and not attributes. The literal with 01 is split because
    // a hex escape would otherwise take the b after it as another digit.
    const std::pair<const char*, const char*> gevallen[] = {
        {"R&D <test>", "R&amp;D &lt;test&gt;"},
        {"caf\xE9", "caf&#233;"},
        {"\x80 5", "&#x20AC; 5"},
        {"\x93quote\x94 \x96 \x8A", "&#8220;quote&#8221; &#8211; &#352;"},
        {"\xA0x\xFF", "&#160;x&#255;"},
        {"  a  ", "a"},
        {"a\x01" "b\x1F" "c", "abc"},
        {"a\tb", "a&#9;b"},
        {"\r\nl1\r\nl2\r\n\r\n", "l1&#13;&#10;l2"},
        {"'\"", "'\""},
    };
    for (const auto& [waarde, verwacht] : gevallen) EXPECT_EQ(XmlEscapeValue(waarde), verwacht) << waarde;
}

TEST(XmlMirror, TreeNumbersGeneratedNamesOverTheWholeTreeAndChecksClosingNames)
{
    // Nameless elements and nameless groups have separate counters that run over the whole tree: a
    // in the root is Element1, b inside Groep is Element2, and the first nameless group is Tuple1.
    // CloseTuple needs the name of the open group, even a generated one. A wrong name raises an
    // error and leaves the group open, as the next call shows.
    TTreeRoot boom("Kelvra");
    boom.AddElement("", "a");
    boom.OpenTuple("Groep");
    boom.AddElement("", "b");
    boom.OpenTuple("");
    try {
        boom.CloseTuple("Anders");
        ADD_FAILURE();
    } catch (const EHlvFouten& fout) {
        EXPECT_STREQ(fout.what(), "TTreeRoot.CloseTuple. ElementName is anders: Anders");
    }
    boom.CloseTuple("Tuple1");
    boom.CloseTuple("Groep");
    boom.CloseTuple("Kelvra");  // at the root nothing happens
    EXPECT_EQ(boom.Current(), &boom);
    std::vector<std::string> regels;
    boom.WriteXml(regels, 0);
    const std::vector<std::string> verwacht{
        "<Kelvra>", "  <Element1>a</Element1>", "  <Groep>", "    <Element2>b</Element2>",
        "    <Tuple1>", "    </Tuple1>", "  </Groep>", "</Kelvra>"};
    EXPECT_EQ(regels, verwacht);

    // Tuple1 takes its two lines with it, from eight down to six; Groep stays because it still
    // holds an element.
    boom.Prune();
    regels.clear();
    boom.WriteXml(regels, 0);
    EXPECT_EQ(regels.size(), 6u);  // the empty group went

    // Clear also restarts the numbering, so a reused tree calls its first nameless element
    // Element1 again.
    boom.Clear();
    boom.AddElement("", "c");
    EXPECT_EQ(boom.Child(0).Name, "Element1");
}

TEST(XmlMirror, HeadLinesStandInReverseOrderAndAreEscaped)
{
    TTreeRoot boom("Kelvra");
    // An empty group that must not turn up in the output: XmlRegels leaves it out without a call
    // to Prune here.
    boom.OpenTuple("Leeg");
    boom.CloseTuple("Leeg");
    TXMLMetadata m;
    m.ProgrammaNaam = "Prog & co";
    m.Versienummer = "1.0";
    m.Status = "klaar";
    m.DatumVerzonden = "01-02-2022";
    m.AangeverGUID = "{G}";
    m.BetaaldBTW = "1";
    m.BetaaldVPB = "2";
    m.BetaaldLB = "3";
    // The last argument is a day number with the time of day as its fraction, so 44561.5 becomes
    // 31-12-2021 12:00:00. DatumVerzonden holds only a date and gets 00:00:00 behind it.
    // Volgnummer was not set and still gets an empty element.
    const std::vector<std::string> regels = boom.XmlRegels(m, false, 44561.5);
    const std::vector<std::string> verwacht{
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>",
        "<Kelvra>",
        "  <AangeverGUID>{G}</AangeverGUID>",
        "  <AangifteVerzondenAangever>01-02-2022 00:00:00</AangifteVerzondenAangever>",
        "  <Volgnummer></Volgnummer>",
        "  <programma>Prog &amp; co</programma>",
        "  <versienummer>1.0</versienummer>",
        "  <aangiftestatus>klaar</aangiftestatus>",
        "  <aanmaakdatum>31-12-2021 12:00:00</aanmaakdatum>",
        "  <BetaaldVPB>2</BetaaldVPB>",
        "  <BetaaldBTW>1</BetaaldBTW>",
        "  <BetaaldLB>3</BetaaldLB>",
        "</Kelvra>",
    };
    EXPECT_EQ(regels, verwacht);
}

class XmlFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(map_.isValid());
        MaakAangifte();
    }
    // The number, the source of notes and the return are shared by the whole process. Without this
    // reset, a number or callback from one test would steer the notes of the next.
    void TearDown() override
    {
        HuidigAangifteID() = 0;
        NotitieBron() = {};
        VrijAangifte();
    }
    std::string Pad(const std::string& naam) const { return PadNaarTekst(map_.path().toStdString()) + "/" + naam; }

    QTemporaryDir map_;
};

void VulAangifte(TAangifteData& a)
{
    // The literal is split after 93 because the D of "De" is a hex digit and would otherwise
    // become part of the escape.
    a.Strings[1] = "Caf\xE9 \x93" "De Hoek\x94 B.V.";
    a.Strings[4] = "123456782";
    a.Strings[21] = "Dorpsstraat";
    a.Strings[3] = "Utrecht";
    a.Strings[6] = "R&D <test>";
    a.JaNee[1] = "j";  // no name: not in the mirror
    a.JaNee[2] = "j";
    a.JaNee[3] = "n";
    a.VpArray[1] = 1234.5L;
    a.VpArray[7] = 99;  // no name
    a.VpVjArray[230] = 12;
    a.BiljetArray[240] = 500;
    a.ExtraTeksten[63] = "Werkplaats";
    a.VpArray[230] = 0.25L;
    a.Memo(0, 1, 1) = "eerste regel";
    a.Memo(0, 1, 3) = "derde \x80";
    a.Memo(0, 2, 1) = "   ";  // a row of blanks: pruned
    a.VrijeBijlage[1] = "vrij een";
    a.VrijeBijlage[3] = "vrij drie";
    ZetRecordTekst(a.Bestuurders[5], bestuurder::Sofi, 10, "111222333");
    ZetRecordTekst(a.ABRecords[1], abrecord::NaamVennootschap, 70, "Holding");
    ZetRecordTekst(a.OndRecords[2], ondrecord::NaamOnd, 70, "Winkel");
    a.Lijsten.CarryBackList->GetRegel(0).NaamDochter = "Dochter";
    a.Lijsten.CarryBackList->GetRegel(0).VerliesDochter = 10;
}

TEST_F(XmlFile, TheMirrorOfAFilledReturnIsWellFormedWithFoldedNamesAndEscapes)
{
    VulAangifte(Aangifte());
    HuidigAangifteID() = 5;
    // The notes are asked for by document number, which comes in as id and goes out as AangifteID
    // 5. The second row has blank contents and warning number 0 and drops out; the third has no
    // contents either, but stays with its warning number 2.
    NotitieBron() = [](std::int32_t id) {
        std::vector<TNotitieRij> rijen(3);
        rijen[0] = {id, "Algemeen", 2, "regel een\r\n  \r\nregel <twee>", 0, "31-12-2022"};
        rijen[1] = {id, "Leeg", 1, "   ", 0, ""};  // left out
        rijen[2] = {id, "Waarschuwing", 3, "", 2, ""};
        return rijen;
    };
    THlvWinstData winst;
    // These lines go to the section writer and must stay out of the XML; the notes in the mirror
    // come from NotitieBron.
    std::vector<std::string> notities{"niet in de XML"};
    TXQ_IOStream stream("V22", "A", {}, MaakSectieSchrijver(winst, notities));
    stream.AangiftePeriode = 40;
    const std::string bestand = SaasXmlBestandsNaam(Pad("aangifte.V22A"));
    EXPECT_EQ(bestand, Pad("aangifte.V22A.SaaS.xml"));
    TXMLMetadata metadata;
    metadata.ProgrammaNaam = "Programma";
    ASSERT_TRUE(stream.SaveXmlFile(bestand, metadata));
    EXPECT_FALSE(metadata.DocumentDatumTijd.empty());

    const std::string tekst = LeesTekst(bestand);
    // Allows ASCII only, with CR and LF as the only control characters. Since this also rules out
    // a null byte, load_string on c_str() below sees the whole text.
    for (const char c : tekst) {
        const auto b = static_cast<unsigned char>(c);
        ASSERT_TRUE(b < 128 && (b >= 0x20 || b == '\r' || b == '\n')) << static_cast<int>(b);
    }
    EXPECT_NE(tekst.find("<P_Pincode>R&amp;D &lt;test&gt;</P_Pincode>"), std::string::npos);
    EXPECT_NE(tekst.find("Caf&#233; &#8220;De Hoek&#8221; B.V."), std::string::npos);
    EXPECT_NE(tekst.find("  <Volgnummer></Volgnummer>\r\n"), std::string::npos);
    EXPECT_EQ(tekst.find("niet in de XML"), std::string::npos);

    pugi::xml_document doc;
    const pugi::xml_parse_result resultaat = doc.load_string(tekst.c_str());
    ASSERT_TRUE(resultaat) << resultaat.description();
    const pugi::xml_node root = doc.child("Kelvra");
    ASSERT_TRUE(root);
    EXPECT_STREQ(root.first_child().name(), "AangeverGUID");
    EXPECT_STREQ(root.child_value("AangiftePeriode"), "40");
    // pugixml returns decoded text as UTF-8, so E9 from the return is expected as C3 A9 and each
    // curly quote as three bytes.
    EXPECT_STREQ(root.child("NAW").child("Bedrijf").child_value("Bedrijfsnaam"),
                 "Caf\xC3\xA9 \xE2\x80\x9C" "De Hoek\xE2\x80\x9D B.V.");
    EXPECT_STREQ(root.child("NAW").child("Bedrijf").child_value("Finummer"), "123456782");
    // No postal street: the postal address is the visiting address.
    EXPECT_STREQ(root.child("NAW").child("PostAdres").child_value("StraatPostbus"), "Dorpsstraat");
    EXPECT_STREQ(root.child("NAW").child("PostAdres").child_value("Plaats"), "Utrecht");
    EXPECT_STREQ(root.child("Strings").child_value("_fiscnr"), "123456782");
    EXPECT_STREQ(root.child("JaNee").child_value("Jn_Houdster"), "true");
    EXPECT_STREQ(root.child("JaNee").child_value("Jn_KoppelPMV"), "false");
    // Three answers were set, but position 1 has no name, so two elements remain. VpArray below
    // likewise loses position 7 and keeps 1 and 230.
    EXPECT_EQ(std::distance(root.child("JaNee").begin(), root.child("JaNee").end()), 2);
    // A fraction gets a dot for thousands, a decimal comma and eight decimals; a whole number such
    // as the 12 below is written without decimals.
    EXPECT_STREQ(root.child("VpArray").child_value("_IVA_KostAandeel"), "1.234,50000000");
    EXPECT_EQ(std::distance(root.child("VpArray").begin(), root.child("VpArray").end()), 2);
    EXPECT_STREQ(root.child("VpVjArray").child_value("_InvOndernem"), "12");
    const pugi::xml_node onderneming = root.child("Investeringen").child("Ondernemingen").child("Grid");
    EXPECT_STREQ(onderneming.child_value("Nr"), "1");
    EXPECT_STREQ(onderneming.child_value("Naam"), "Werkplaats");
    // The share 0.25 from VpArray[230], times 100.
    EXPECT_STREQ(onderneming.child_value("AandeelProcent_x100"), "25");
    // The empty second line is kept as a blank line between the two texts.
    EXPECT_STREQ(root.child("MemoText").child("Stelsel").child_value("Bijlage_NL"),
                 "eerste regel\r\n\r\nderde \xE2\x82\xAC");
    EXPECT_FALSE(root.child("MemoText").child("Pensioen"));
    EXPECT_STREQ(root.child("VoorlopigeAanslagen").child("Grid").child_value("Verlies"), "500");
    EXPECT_STREQ(root.child("CarryBack").child("Grid").child_value("NaamDochter"), "Dochter");
    EXPECT_STREQ(root.child("VrijeBijlage").first_child().name(), "Element1");
    EXPECT_STREQ(root.child("VrijeBijlage").child_value("Element2"), "vrij drie");
    const pugi::xml_node bestuurder = root.child("BestuurderEVC").child("Grid");
    EXPECT_STREQ(bestuurder.first_child().name(), "Sofi");
    // Only Sofi was filled in, so it is the record's one child; empty fields give no element.
    EXPECT_EQ(std::distance(bestuurder.begin(), bestuurder.end()), 1);
    EXPECT_STREQ(root.child("ABEVC").child("Grid").child_value("NaamVennootschap"), "Holding");
    EXPECT_STREQ(root.child("OndEVC").child("Grid").child_value("NaamOnd"), "Winkel");
    const pugi::xml_node notes = root.child("Notities");
    ASSERT_EQ(std::distance(notes.begin(), notes.end()), 2);
    const pugi::xml_node eerste = notes.first_child();
    EXPECT_STREQ(eerste.child_value("AangifteID"), "5");
    EXPECT_STREQ(eerste.child_value("ChapterName"), "Algemeen");
    EXPECT_STREQ(eerste.child_value("PageNumber"), "2");
    // The contents are split at line breaks into child elements, so the first and last child hold
    // the first and last line.
    EXPECT_STREQ(eerste.child("Contents").first_child().child_value(), "regel een");
    EXPECT_STREQ(eerste.child("Contents").last_child().child_value(), "regel <twee>");
    EXPECT_STREQ(eerste.child_value("Deadline"), "31-12-2022");
    EXPECT_STREQ(notes.last_child().child_value("WaarschuwingType"), "2");
    // The binary document is untouched by the mirror: counts and markers are nowhere in it.
    EXPECT_FALSE(root.child("ExtraTeksten"));
    EXPECT_FALSE(root.child("InvestTotal"));
}

TEST_F(XmlFile, AnErrorInsideTheBodyGivesFalseAndLeavesNoPartialFile)
{
    VulAangifte(Aangifte());
    HuidigAangifteID() = 0;  // the notes group needs a database document
    TXQ_IOStream stream("V22", "A", {}, {});
    TXMLMetadata metadata;
    const std::string bestand = Pad("nieuw.SaaS.xml");
    EXPECT_FALSE(stream.SaveXmlFile(bestand, metadata));
    // This first save finds no file and must leave none; the second one below finds a file and
    // must leave it as it was.
    EXPECT_FALSE(std::filesystem::exists(TekstNaarPad(bestand)));

    {
        // The enclosing block closes this stream, so the text is on disk before the next save and
        // the comparison.
        std::ofstream oud(TekstNaarPad(bestand), std::ios::binary);
        oud << "oud";
    }
    EXPECT_FALSE(stream.SaveXmlFile(bestand, metadata));
    EXPECT_EQ(LeesTekst(bestand), "oud");
    // A failed save has to clear the flag too; if it stayed set, SaveToStream below would send the
    // body to the XML side and not to the blob.
    EXPECT_FALSE(stream.XmlFlag());

    // The same stream then writes the binary document as always.
    TMemoryStream blob;
    EXPECT_TRUE(stream.SaveToStream(blob));
    // With a document number the same stream and metadata succeed, so the two failures have left
    // nothing behind that blocks a later save.
    HuidigAangifteID() = 9;
    EXPECT_TRUE(stream.SaveXmlFile(bestand, metadata));
    EXPECT_NE(LeesTekst(bestand).find("<Kelvra>"), std::string::npos);
}

} // namespace halvorin::xmltest
