/*
 * Checks what THlvWriter produces in its two modes. In binary mode the Write methods append tagged
 * bytes to a TMemoryStream, and the tests compare those bytes with a fixture or a literal list.
 * With XmlModus set, the methods ending in XML pass value, name and kind to the OnXml callback
 * instead, and the tests compare the collected elements. FloatXmlTekst, which formats numbers for
 * that second mode, is also tested directly, and BlockXML is tested as a nesting counter.
 */
#include "foundation/hlv_writer.h"

#include "hex_fixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace halvorin;

namespace {

std::vector<std::uint8_t> Bytes(const TMemoryStream& stream)
{
    return stream.Memory();
}

struct Element {
    std::string waarde;
    std::string naam;
    TXmlWriteMode soort;
    bool operator==(const Element&) const = default;
};

} // namespace

// The values of data/hlv_values.hex, in order.
void SchrijfFixtureWaarden(THlvWriter& schrijver)
{
    // These integers lie around the edges of the signed 8-bit and 16-bit ranges: 127 and -128
    // still fit one byte, 128, 32767 and -32768 need two, and -32769 and 32768 need more. The
    // order must stay equal to that of the fixture, because the bytes are compared as one
    // sequence.
    for (std::int32_t waarde : {127, 128, -32769, -128, 32767, -32768, 32768})
        schrijver.WriteInteger(waarde);
    // 5000000000 does not fit 32 bits while -1 would fit one byte, so the 64-bit method is tried
    // with both a wide and a small value.
    schrijver.WriteInt64(5000000000LL);
    schrijver.WriteInt64(-1);
    schrijver.WriteFloat(1.0L);
    schrijver.WriteFloat(-2.5L);
    schrijver.WriteFloat(0.1L);
    schrijver.WriteFloat(0.0L);
    schrijver.WriteBoolean(true);
    schrijver.WriteBoolean(false);
    schrijver.WriteString("abc");
    schrijver.WriteString("");
    schrijver.WriteString("\xE9");
    schrijver.WriteString("\x80");
    schrijver.WriteChar('A');
    schrijver.WriteListBegin();
    schrijver.WriteListEnd();
}

TEST(HlvWriter, BinaryValuesMatchTheGoldenBytes)
{
    TMemoryStream stream;
    THlvWriter schrijver(stream, 8000000);
    SchrijfFixtureWaarden(schrijver);
    // Only this test passes a second constructor argument and flushes; the others read the stream
    // without a call to FlushBuffer.
    schrijver.FlushBuffer();
    EXPECT_EQ(LeesHexFixture("hlv_values.hex"), Bytes(stream));
}

TEST(HlvWriter, TextTagFollowsLengthAndCharacters)
{
    struct Case { std::string tekst; std::vector<std::uint8_t> kop; };
    // The expected header is a tag and a length. Up to 255 bytes the length takes one byte after
    // tag 6; longer text has four bytes, lowest first, so 300 becomes 44, 1, 0, 0 because 256 + 44
    // = 300. A character outside ASCII changes the tag to 20, and the length then counts UTF-8
    // bytes: 301 is 45, 1, 0, 0.
    const Case cases[] = {
        {std::string(255, 'x'), {6, 255}},
        {std::string(256, 'x'), {12, 0, 1, 0, 0}},
        {std::string(300, 'x'), {12, 44, 1, 0, 0}},
        {std::string(299, 'x') + "\xEB", {20, 45, 1, 0, 0}},  // 299 + two UTF-8 bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tekst.size());
        TMemoryStream stream;
        THlvWriter schrijver(stream);
        schrijver.WriteString(c.tekst);
        const auto& bytes = stream.Memory();
        // Stops the case here when the output is too short, since the iterator range below would
        // run past its end.
        ASSERT_GE(bytes.size(), c.kop.size());
        EXPECT_EQ(c.kop, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + c.kop.size()));
        EXPECT_EQ(c.kop.size() + (c.kop[0] == 20 ? 301 : c.tekst.size()), bytes.size());
    }
}

TEST(HlvWriter, FloatElementText)
{
    struct Case { long double waarde; std::string tekst; };
    // Two limits work together: twelve significant digits and eight decimals. 123456789.123456789
    // has nine digits before the point, so three decimals survive and zeros fill the rest. A
    // negative value that rounds to zero loses its minus sign.
    const Case cases[] = {
        {2.5L, "2,50000000"},
        {1234.5L, "1.234,50000000"},
        {-1234567.125L, "-1.234.567,12500000"},
        {0.1L, "0,10000000"},
        {1.0L / 3, "0,33333333"},
        {123456789.123456789L, "123.456.789,12300000"},      // twelve significant digits
        {0.123456789012345L, "0,12345679"},                   // eight decimals
        {0.000000004L, "0,00000000"},
        {0.000000006L, "0,00000001"},
        {-0.000000004L, "0,00000000"},
        {0.999999999L, "1,00000000"},
        {999999999999.99L, "1.000.000.000.000,00000000"},
        {1234567890123.5L, "1.234.567.890.124,00000000"},    // more than twelve digits before the point
        {12345678901.25L, "12.345.678.901,30000000"},          // a tie rounds away from zero
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tekst);
        EXPECT_EQ(c.tekst, FloatXmlTekst(c.waarde));
    }
}

TEST(HlvWriter, ElementModeSendsNamedValuesAndWritesNoBytes)
{
    TMemoryStream stream;
    THlvWriter schrijver(stream);
    std::vector<Element> elementen;
    schrijver.XmlModus = true;
    schrijver.OnXml = [&](const std::string& waarde, const std::string& naam, TXmlWriteMode soort) {
        elementen.push_back({waarde, naam, soort});
    };

    schrijver.StartGroepXML("Groep");
    schrijver.WriteFloatXML("Half", 2.5L);
    // Whole numbers are sent without decimals, so 3.0 becomes "3", and a zero sends no element at
    // all.
    schrijver.WriteFloatXML("Drie", 3.0L);
    schrijver.WriteFloatXML("Groot", 1234.5L);
    schrijver.WriteFloatXML("Negatief", -7.0L);
    schrijver.WriteFloatXML("Nul", 0.0L);
    schrijver.WriteIntegerXML(0, "GeenNul");
    schrijver.WriteIntegerXML(42, "Getal");
    schrijver.WriteIntegerXML(43, "Onderdrukt", true);
    schrijver.WriteBooleanXML(false, "Onwaar");
    // A lower-case j or n becomes true or false, with leading space ignored. Other text such as
    // "J" passes unchanged, and an empty text or a lone NUL sends nothing.
    schrijver.WriteJaNeeXML(" j", "Ja");
    schrijver.WriteJaNeeXML("n", "Nee");
    schrijver.WriteJaNeeXML("J", "Hoofdletter");
    schrijver.WriteJaNeeXML("", "Leeg");
    schrijver.WriteJaNeeXML(std::string(1, '\0'), "Nulteken");
    schrijver.WriteStringXML("Materi\xEBle", "Tekst");
    schrijver.WriteStringXML("", "LeegTekst");
    schrijver.WriteStringXML(std::string(1, '\0'), "NulTekst");
    // Blocking is counted: two calls with true need two with false. After the first false one
    // block remains, so "nog verborgen" is dropped too, while the group end after the second gets
    // through.
    schrijver.BlockXML(true);
    schrijver.BlockXML(true);
    schrijver.WriteStringXML("verborgen", "Geblokkeerd");
    schrijver.BlockXML(false);
    schrijver.WriteStringXML("nog verborgen", "Geblokkeerd");
    schrijver.BlockXML(false);
    schrijver.EindGroepXML("Groep");

    const std::vector<Element> verwacht = {
        {"", "Groep", xwStartGroep},
        {"2,50000000", "Half", xwWaarde},
        {"3", "Drie", xwWaarde},
        {"1.234,50000000", "Groot", xwWaarde},
        {"-7", "Negatief", xwWaarde},
        {"42", "Getal", xwWaarde},
        {"false", "Onwaar", xwWaarde},
        {"true", "Ja", xwWaarde},
        {"false", "Nee", xwWaarde},
        {"J", "Hoofdletter", xwWaarde},
        {"Materi\xEBle", "Tekst", xwWaarde},
        {"", "Groep", xwEindGroep},
    };
    EXPECT_EQ(verwacht, elementen);
    EXPECT_EQ(0, stream.Size());
}

TEST(HlvWriter, ElementOperationsWriteBinaryOutsideElementMode)
{
    TMemoryStream stream;
    THlvWriter schrijver(stream);
    schrijver.OnXml = [](const std::string&, const std::string&, TXmlWriteMode) { FAIL(); };
    schrijver.StartGroepXML("Groep");
    // Suppression applies to element mode only; here the zero is written as 2, 0 in spite of the
    // third argument.
    schrijver.WriteIntegerXML(0, "Nul", true);
    schrijver.WriteFloatXML("Bedrag", 1.0L);
    schrijver.WriteBooleanXML(true, "Waar");
    schrijver.WriteJaNeeXML("jn", "JaNee");
    schrijver.WriteJaNeeXML("", "Leeg");
    schrijver.WriteStringXML("", "Tekst");
    schrijver.BlockXML(false);  // no effect in binary mode
    schrijver.EindGroepXML("Groep");
    // Tag 5 is followed by 1.0 as a ten-byte extended float, lowest byte first. Of "jn" only the
    // first character is written, and the group calls add no bytes.
    const std::vector<std::uint8_t> verwacht = {2, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F,
                                                9, 6, 1, 'j', 6, 0, 6, 0};
    EXPECT_EQ(verwacht, stream.Memory());
    EXPECT_EQ(0, schrijver.BlockTeller);
}

TEST(HlvWriter, BlockXmlOffWithoutOnRaises)
{
    TMemoryStream stream;
    THlvWriter schrijver(stream);
    schrijver.XmlModus = true;
    schrijver.BlockXML(true);
    schrijver.BlockXML(false);
    try {
        schrijver.BlockXML(false);
        FAIL();
    } catch (const EHlvFouten& fout) {
        EXPECT_STREQ("THlvWriter.BlockXML is meer daan een keer opgeroepen.", fout.what());
    }
    // The counter goes 1, 0, -1: it is lowered before the exception is raised and is not restored.
    EXPECT_EQ(-1, schrijver.BlockTeller);
}
