/*
 * Tests the XML writer from single values up to the file on disk. Each test puts its calls in
 * Inhoud; MakeXml runs them through BuildContent, collects the lines and the errors, and reports
 * success. The tests then read the lines with Regels, the errors with Fouten, or the file with
 * LeesBestand. Errors found along the way don't stop the run, so one run can report several, and a
 * run that fails leaves no file behind.
 */
#include "online/xml_strings.h"

#include "foundation/user_interaction.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace halvorin {
namespace {

// A writer whose body is whatever the test hands it.
class TestXml : public TXMLstrings {
public:
    std::function<void(TestXml&)> Inhoud;
    void BuildContent() override
    {
        // Calling an empty std::function throws, so a writer without Inhoud simply has no content.
        if (Inhoud)
            Inhoud(*this);
    }
};

std::string Regels(const TXMLstrings& xml)
{
    std::string s;
    for (int i = 0; i < xml.Count(); ++i)
        s += xml.Strings(i) + "\n";
    return s;
}

std::string Fouten(const TXMLstrings& xml)
{
    std::string s;
    for (int i = 0; i < xml.Errors.Count(); ++i)
        s += xml.Errors.Strings(i) + "\n";
    return s;
}

std::string LeesBestand(const std::filesystem::path& p)
{
    // Binary mode keeps the CR LF line ends visible on platforms that would translate them.
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(XmlText, EscapesMarkupButKeepsEntitiesAndQuotes)
{
    struct Geval { const char* in; bool quotes; const char* uit; };
    // An ampersand is left alone only when it begins a complete entity, in either letter case.
    // "&ampx" lacks the semicolon, so its ampersand is escaped and gives "&amp;ampx".
    const Geval gevallen[] = {
        {"Smith & Jones <BV>", false, "Smith &amp; Jones &lt;BV&gt;"},
        {"A &amp; B", false, "A &amp; B"},
        {"A &AMP; B &lt;", false, "A &AMP; B &lt;"},
        {"A &ampx", false, "A &amp;ampx"},
        {"d'Ancona \"x\"", false, "d'Ancona \"x\""},
        {"d'Ancona \"x\"", true, "d&apos;Ancona &quot;x&quot;"},
        {"&", false, "&amp;"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.in);
        EXPECT_EQ(g.uit, XmlText(g.in, g.quotes));
    }
    EXPECT_EQ("<a>x &lt; y</a>", XmlElement("a", "x < y"));
    EXPECT_EQ("<a />", XmlEmptyTag("a"));
}

// Every kind's conversion and check, with the failures in the same table.
TEST(XmlStrings, EveryKindConvertsAndChecks)
{
    // A row expects either a text in uit or, when that is null, an error in fout.
    struct Geval { TXmlValueKind kind; const char* in; const char* uit; const char* fout; };
    // Dates come in as day, month, year without separators: 01032021 becomes 2021-03-01. A partial
    // date may have zeros for day and month, but month 13 still fails. The length of an integer
    // includes its sign, so -123456789012 just fits in 13 positions and 12345678901234, with 14,
    // doesn't.
    const Geval gevallen[] = {
        {xkString, "Bakker BV", "Bakker BV", nullptr},
        {xkString, "tab\there", "tabhere", nullptr},
        {xkBoolean, "j", "true", nullptr},
        {xkBoolean, "1", "true", nullptr},
        {xkBoolean, "n", "false", nullptr},
        {xkBoolean, "0", "false", nullptr},
        {xkBoolean, "TRUE", "true", nullptr},
        {xkBoolean, "ja", nullptr, "ja: Foutieve boolean waarde"},
        {xkDecimal, "-1234.56", "-1234.56", nullptr},
        {xkDecimal, "12,5", nullptr, "12,5: bevat illegaal teken (,) ASCII #44"},
        {xkDateTime, "2021-03-01T10:00:00", "2021-03-01T10:00:00", nullptr},
        {xkDateTime, "2021-03-01 10:00:00", nullptr, "2021-03-01 10:00:00: bevat illegaal teken ( ) ASCII #32"},
        {xkTime, "10:15:00", "10:15:00", nullptr},
        {xkTime, "10:15", nullptr, "10:15: Lengte moet 8 posities zijn"},
        {xkDate, "01032021", "2021-03-01", nullptr},
        {xkDate, "31022021", nullptr, "Foutieve datum: 31022021"},
        {xkDate, "010321", nullptr, "Foutieve datum: 010321"},
        {xkDatePartial, "00002021", "2021-00-00", nullptr},
        {xkDatePartial, "29022020", "2020-02-29", nullptr},
        {xkDatePartial, "00132021", nullptr, "Foutieve datum: 00132021"},
        {xkYearMonth, "15062021", "2021-06", nullptr},
        {xkYearMonth, "15132021", nullptr, "Foutieve datum: 15132021"},
        {xkYear, "2021", "2021", nullptr},
        {xkYear, "21", nullptr, "Foutief jaartal: 21"},
        {xkYear, "20a1", nullptr, "20a1: bevat illegaal teken (a) ASCII #97"},
        {xkMonthDay, "3112", "--12-31", nullptr},
        {xkMonthDay, "2902", nullptr, "Foutieve maand/dag: 2902"},
        {xkDay, "7", "---07", nullptr},
        {xkDay, "32", nullptr, "Foutieve dag: 32"},
        {xkMonth, "12", "--12", nullptr},
        {xkMonth, "13", nullptr, "Foutieve maand: 13"},
        {xkInteger, "-123456789012", "-123456789012", nullptr},
        {xkInteger, "12345678901234", nullptr, "12345678901234: Lengte mag maximaal 13 posities zijn"},
        {xkNonNegative, "-5", nullptr, "-5: bevat illegaal teken (-) ASCII #45"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.in);
        // A failing row reports its errors to the user, and this catches that report. A new one
        // for each row keeps the rows apart.
        ScopedRecordingInteraction scherm;
        TestXml xml;
        // With 2 the lines hold just the elements, without an XML declaration, so they can be
        // compared as a whole.
        xml.Encoding = 2;
        xml.Inhoud = [&](TestXml& x) { x.WriteText("v", g.in, false, g.kind); };
        const bool ok = xml.MakeXml("");
        if (g.uit) {
            EXPECT_TRUE(ok) << Fouten(xml);
            EXPECT_EQ(std::string("<v>") + g.uit + "</v>\n", Regels(xml));
        } else {
            EXPECT_FALSE(ok);
            // The report puts the path of open elements before the error, so the text is searched
            // for and not compared whole.
            EXPECT_NE(std::string::npos, Fouten(xml).find(std::string("FOUT - ") + g.fout)) << Fouten(xml);
        }
    }
}

TEST(XmlStrings, NumbersBecomeTextOnlyWhenNonZeroOrRequired)
{
    TestXml xml;
    xml.Encoding = 2;
    xml.Inhoud = [](TestXml& x) {
        // With both flags false a zero is left out. The last flag makes it appear as 0, and the
        // one before it as an empty tag.
        x.WriteInt("nul", 0, false, false);
        x.WriteInt("nulVerplicht", 0, false, true);
        x.WriteInt("leeg", 0, true, false);
        // So small an amount counts as zero and is left out.
        x.WriteFloat("klein", xkDecimal, false, false, 0.000001L);
        x.WriteFloat("bedrag", xkDecimal, false, false, 1234.5L);
        // A half is rounded away from zero, giving 3; rounding to even would give 2.
        x.WriteFloat("geheel", xkInteger, false, false, 2.5L);
        // Day numbers count from 30 December 1899, and the fraction is the part of the day: .5 is
        // 12:00 and .75 is 18:00.
        x.WriteFloat("datum", xkDate, false, false, 44256.0L);          // 1 March 2021
        x.WriteFloat("moment", xkDateTime, false, false, 44256.5L);
        x.WriteFloat("tijd", xkTime, false, false, 0.75L);
    };
    ASSERT_TRUE(xml.MakeXml("")) << Fouten(xml);
    EXPECT_EQ("<nulVerplicht>0</nulVerplicht>\n<leeg />\n<bedrag>1234.5</bedrag>\n<geheel>3</geheel>\n"
              "<datum>2021-03-01</datum>\n<moment>2021-03-01T12:00:00</moment>\n<tijd>18:00:00</tijd>\n",
              Regels(xml));
}

TEST(XmlStrings, EmptyGroupsVanishButGroupsWithAttributesStay)
{
    TestXml xml;
    xml.Encoding = 2;
    xml.Inhoud = [](TestXml& x) {
        x.OpenTag("Root");
        EXPECT_FALSE(x.WriteGroup("Leeg", "", [&] { x.WriteText("a", ""); }));
        // The inner group vanishes first, which leaves the outer one empty, so it vanishes too.
        // WriteGroup returns whether the group was kept.
        EXPECT_FALSE(x.WriteGroup("Buiten", "", [&] { x.WriteGroup("Binnen", "", [] {}); }));
        EXPECT_TRUE(x.WriteGroup("Kenmerk", "id=\"1\"", [] {}));
        EXPECT_TRUE(x.WriteGroup("Vol", "", [&] { x.WriteText("a", "1"); }));
        x.CloseTag("Root");
    };
    ASSERT_TRUE(xml.MakeXml(""));
    EXPECT_EQ("<Root>\n<Kenmerk id=\"1\">\n</Kenmerk>\n<Vol>\n<a>1</a>\n</Vol>\n</Root>\n", Regels(xml));
}

TEST(XmlStrings, ErrorReportShowsPathAndNoFileIsWritten)
{
    QTemporaryDir map;
    const auto bestand = std::filesystem::path(map.path().toStdString()) / "uit.xml";
    ScopedRecordingInteraction scherm;
    TestXml xml;
    // Two errors in one run: a date that doesn't exist and a required text that is empty. Each is
    // reported with the elements open at that moment, two spaces deeper per level.
    xml.Inhoud = [](TestXml& x) {
        x.OpenTag("Persoon");
        x.OpenTag("Adres");
        x.WriteText("Datum", "31022021", false, xkDate);
        x.WriteText("Naam", "", true);
        x.CloseTag("Adres");
        x.CloseTag("Persoon");
    };
    EXPECT_FALSE(xml.MakeXml(bestand.string()));
    EXPECT_FALSE(std::filesystem::exists(bestand));
    EXPECT_EQ("<Persoon>\n  <Adres>\n    <Datum>31022021</Datum>\nFOUT - Foutieve datum: 31022021\n\n"
              "<Persoon>\n  <Adres>\n    <Naam></Naam>\nFOUT - Verplicht veld niet ingevuld\n\n",
              Fouten(xml));
    // Both errors share a single results window.
    ASSERT_EQ(1u, scherm->Vastgelegd().size());
    EXPECT_EQ(VastgelegdeInteractie::Soort::Resultaten, scherm->Vastgelegd()[0].soort);
    EXPECT_EQ("Fouten bij aanmaken XML-bestand", scherm->Vastgelegd()[0].tekst);

    // An element left open fails the run too; without ShowErrors nothing is shown.
    scherm->Wis();
    xml.ShowErrors = false;
    xml.Inhoud = [](TestXml& x) { x.OpenTag("Open"); x.WriteText("a", "1"); };
    EXPECT_FALSE(xml.MakeXml(bestand.string()));
    EXPECT_NE(std::string::npos, Fouten(xml).find("<Open>\nFOUT - Niet afgesloten TAG\n"));
    EXPECT_TRUE(scherm->Vastgelegd().empty());
    EXPECT_FALSE(std::filesystem::exists(bestand));
}

TEST(XmlStrings, MismatchedCloseIsReportedWithoutFailingTheRun)
{
    TestXml xml;
    xml.Encoding = 2;
    xml.Inhoud = [](TestXml& x) { x.OpenTag("A"); x.WriteText("v", "1"); x.CloseTag("B"); };
    // The run succeeds although there is an error text, so the return value alone doesn't tell
    // that Errors is empty. The closing tag B still ends A, or A would also be reported as left
    // open.
    EXPECT_TRUE(xml.MakeXml(""));
    EXPECT_EQ("EindeTag (B) komt niet overeen met BeginTag (A)\n", Fouten(xml));
}

// The bytes on disk match the declaration, so any XML reader reads the same texts back.
TEST(XmlStrings, FileMatchesItsDeclaredEncodingAndReadsBack)
{
    QTemporaryDir map;
    for (int encoding : {0, 1}) {
        SCOPED_TRACE(encoding);
        const auto bestand = std::filesystem::path(map.path().toStdString()) / ("e" + std::to_string(encoding));
        TestXml xml;
        xml.Encoding = encoding;
        xml.Inhoud = [](TestXml& x) {
            x.OpenTag("Klant");
            // The texts go in as Windows-1252, where E9 is an accented e and 80 the euro sign.
            x.WriteText("Naam", "B\xE9zier & Zn");
            x.WriteText("Valuta", "\x80 100");
            x.CloseTag("Klant");
        };
        ASSERT_TRUE(xml.MakeXml(bestand.string()));
        const std::string bytes = LeesBestand(bestand);
        pugi::xml_document doc;
        // pugixml takes the encoding from the declaration and returns UTF-8, so the expected texts
        // are UTF-8 for both files.
        ASSERT_TRUE(doc.load_buffer(bytes.data(), bytes.size()));
        if (encoding == 0) {
            EXPECT_EQ(0u, bytes.find("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Klant>\r\n"));
            EXPECT_NE(std::string::npos, bytes.find("<Naam>B\xE9zier &amp; Zn</Naam>\r\n"));
            EXPECT_STREQ("B\xC3\xA9zier & Zn", doc.child("Klant").child_value("Naam"));
            // ISO-8859-1 has no euro sign, so a plain byte 80 would read back as a control
            // character. The writer has to express it in another way that an XML reader resolves.
            EXPECT_STREQ("\xE2\x82\xAC 100", doc.child("Klant").child_value("Valuta"));
        } else {
            EXPECT_EQ(0u, bytes.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
            // In the UTF-8 file the accented letter is written as its plain base letter, so
            // "Bezier" comes back without the accent.
            EXPECT_STREQ("Bezier & Zn", doc.child("Klant").child_value("Naam"));
        }
    }
}

} // namespace
} // namespace halvorin
