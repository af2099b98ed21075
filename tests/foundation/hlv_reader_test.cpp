#include "foundation/hlv_reader.h"
#include "foundation/hlv_writer.h"
#include "foundation/kept_characters.h"

#include "hex_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace halvorin;

namespace {

TMemoryStream StreamVan(const std::vector<std::uint8_t>& bytes)
{
    TMemoryStream stream;
    stream.Write(bytes.data(), bytes.size());
    stream.SetPosition(0);
    return stream;
}

} // namespace

TEST(HlvReader, ReadsTheGoldenBytesBack)
{
    TMemoryStream stream = StreamVan(LeesHexFixture("hlv_values.hex"));
    THlvReader lezer(stream, 8000000);
    for (std::int32_t waarde : {127, 128, -32769, -128, 32767, -32768, 32768})
        EXPECT_EQ(waarde, lezer.ReadInteger());
    EXPECT_EQ(5000000000LL, lezer.ReadInt64());
    EXPECT_EQ(-1, lezer.ReadInt64());
    EXPECT_EQ(1.0L, lezer.ReadFloat());
    EXPECT_EQ(-2.5L, lezer.ReadFloat());
    EXPECT_EQ(0.1L, lezer.ReadFloat());
    EXPECT_EQ(0.0L, lezer.ReadFloat());
    EXPECT_TRUE(lezer.ReadBoolean());
    EXPECT_FALSE(lezer.ReadBoolean());
    EXPECT_EQ("abc", lezer.ReadString());
    EXPECT_EQ("", lezer.ReadString());
    EXPECT_EQ("\xE9", lezer.ReadString());
    EXPECT_EQ("\x80", lezer.ReadString());
    EXPECT_EQ('A', lezer.ReadChar());
    lezer.ReadListBegin();
    EXPECT_TRUE(lezer.EndOfList());
    lezer.ReadListEnd();
    EXPECT_EQ(0, stream.Rest());
}

// A text of another program's return file with letters Windows-1252 lacks keeps their plain letters, and the
// reading names the texts in which it replaced a character to the collector of the action that reads.
TEST(HlvReader, ATextOutsideTheCodePageKeepsItsLettersAndIsNamed)
{
    TMemoryStream stream = StreamVan({
        0x12, 4, 0, 0, 0, 0x41, 0x01, 0xF3, 0x00, 0x64, 0x00, 0x7A, 0x01,   // UTF-16 text: Łódź
        0x14, 8, 0, 0, 0, 'D', 'v', 'o', 0xC5, 0x99, 0xC3, 0xA1, 'k',       // UTF-8 text: Dvořák
        0x14, 4, 0, 0, 0, 'C', 'a', 0xC3, 0xA9,                             // UTF-8 text: Caé
    });
    TVervangenTeksten teksten;
    THlvReader lezer(stream);
    EXPECT_EQ("L\xF3" "dz", lezer.ReadString());
    EXPECT_EQ("Dvor\xE1k", lezer.ReadString());
    EXPECT_EQ("Ca\xE9", lezer.ReadString());
    EXPECT_EQ((std::vector<std::string>{"L\xF3" "dz", "Dvor\xE1k"}), teksten.Teksten());
    EXPECT_EQ("In bestand x.V22A stonden tekens die niet kunnen worden opgeslagen; ze zijn vervangen door hun "
              "gewone vorm of \"?\" in:\r\n\"L\xF3" "dz\"\r\n\"Dvor\xE1k\"",
              teksten.Melding("x.V22A"));
}

TEST(HlvReader, AcceptsTheOlderAndWiderTags)
{
    TMemoryStream stream = StreamVan({
        0x12, 3, 0, 0, 0, 0xE9, 0x00, 0xAC, 0x20, 0x00, 0x4E,  // UTF-16 text: e acute, euro sign, rupee sign
        0x12, 2, 0, 0, 0, 0x3D, 0xD8, 0x00, 0xDE,              // UTF-16 surrogate pair (an emoji)
        0x0C, 3, 0, 0, 0, 'a', 'b', 'c',                       // long text tag with a short text
        0x15, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F,                    // double 1.5 where an amount is expected
        0x02, 0xF9,                                            // integer -7 where an amount is expected
        0x13, 0, 0xF2, 5, 0x2A, 1, 0, 0, 0,                    // 64-bit integer where an amount is expected
        0x06, 0,                                               // empty text read as a character
    });
    THlvReader lezer(stream);
    EXPECT_EQ("\xE9\x80?", lezer.ReadString());
    EXPECT_EQ("?", lezer.ReadString());
    EXPECT_EQ("abc", lezer.ReadString());
    EXPECT_EQ(1.5L, lezer.ReadFloat());
    EXPECT_EQ(-7.0L, lezer.ReadFloat());
    EXPECT_EQ(5000000000.0L, lezer.ReadFloat());
    EXPECT_EQ('\0', lezer.ReadChar());
}

TEST(HlvReader, SkipsValuesAndNestedLists)
{
    TMemoryStream stream;
    THlvWriter schrijver(stream);
    schrijver.WriteListBegin();
    schrijver.WriteInteger(1000);
    schrijver.WriteListBegin();
    schrijver.WriteString(std::string(300, 'x'));
    schrijver.WriteFloat(2.5L);
    schrijver.WriteListEnd();
    schrijver.WriteString("\xE9");
    schrijver.WriteListEnd();
    schrijver.WriteInteger(7);
    const std::vector<std::uint8_t> oud = {0x12, 1, 0, 0, 0, 0x41, 0, 0x15, 0, 0, 0, 0, 0, 0, 0, 0, 0x13,
                                           1, 2, 3, 4, 5, 6, 7, 8, 0x09, 0x08, 0x02, 9};
    stream.Write(oud.data(), oud.size());
    stream.SetPosition(0);

    THlvReader lezer(stream);
    EXPECT_EQ(vaList, lezer.NextValue());
    lezer.SkipValue();
    EXPECT_EQ(7, lezer.ReadInteger());
    for (int i = 0; i < 5; ++i)
        lezer.SkipValue();
    const std::int64_t positie = lezer.Position();
    lezer.SkipBytes(1);
    EXPECT_EQ(9, static_cast<int>(lezer.ReadValue()));
    lezer.SetPosition(positie);
    EXPECT_EQ(9, lezer.ReadInteger());
}

// Every read of bad data raises EReadError with the given message. Wrong-kind errors leave the position
// where it was, except the list reads, which skip the unexpected value.
TEST(HlvReader, RejectsWrongAndTruncatedData)
{
    using Lees = std::function<void(THlvReader&)>;
    const Lees integer = [](THlvReader& l) { l.ReadInteger(); };
    const Lees int64 = [](THlvReader& l) { l.ReadInt64(); };
    const Lees bedrag = [](THlvReader& l) { l.ReadFloat(); };
    const Lees boolean = [](THlvReader& l) { l.ReadBoolean(); };
    const Lees tekst = [](THlvReader& l) { l.ReadString(); };
    const Lees teken = [](THlvReader& l) { l.ReadChar(); };
    const Lees lijstBegin = [](THlvReader& l) { l.ReadListBegin(); };
    const Lees lijstEind = [](THlvReader& l) { l.ReadListEnd(); };
    const Lees eindeLijst = [](THlvReader& l) { l.EndOfList(); };
    const Lees overslaan = [](THlvReader& l) { l.SkipValue(); };
    const Lees vijfBytes = [](THlvReader& l) { l.SkipBytes(5); };
    const Lees negatief = [](THlvReader& l) { l.SkipBytes(-1); };
    const Lees ruw = [](THlvReader& l) { char b[3]; l.Read(b, 3); };
    const std::string soort = "Invalid property value";
    const std::string einde = "Stream read error";

    struct Case { const char* wat; std::vector<std::uint8_t> bytes; Lees lees; std::string melding; int positie; };
    const Case cases[] = {
        {"boolean where an integer stands", {4, 1, 0, 0, 0}, boolean, soort, 0},
        {"boolean where a text stands", {6, 0}, boolean, soort, 0},
        {"integer where a text stands", {6, 1, 'A'}, integer, soort, 0},
        {"integer where an amount stands", {5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}, integer, soort, 0},
        {"integer where a 64-bit integer stands", {19, 0, 0, 0, 0, 1, 0, 0, 0}, integer, soort, 0},
        {"64-bit integer where a boolean stands", {9}, int64, soort, 0},
        {"amount where a text stands", {6, 0}, bedrag, soort, 0},
        {"text where an integer stands", {2, 5}, tekst, soort, 0},
        {"text where a list stands", {1, 0}, tekst, soort, 0},
        {"character of two characters", {6, 2, 'A', 'B'}, teken, soort, 0},
        {"list start where an integer stands", {2, 5, 9}, lijstBegin, soort, 2},
        {"list end where a list stands", {1, 2, 5, 0, 9}, lijstEind, soort, 4},
        {"unknown tag skipped", {7, 1, 'A'}, overslaan, soort, 1},
        {"unknown tag in a skipped list", {1, 0x7F, 0}, overslaan, soort, 2},
        {"empty data", {}, integer, einde, 0},
        {"end-of-list test on empty data", {}, eindeLijst, einde, 0},
        {"integer cut short", {3, 1}, integer, einde, 1},
        {"64-bit integer cut short", {19, 1, 2, 3}, int64, einde, 1},
        {"amount cut short", {5, 0, 0, 0}, bedrag, einde, 1},
        {"double cut short", {21, 0, 0}, bedrag, einde, 1},
        {"short text longer than the data", {6, 5, 'A'}, tekst, einde, 2},
        {"long text longer than the data", {12, 0xFF, 0xFF, 0xFF, 0x7F, 'A'}, tekst, einde, 5},
        {"long text of negative length", {12, 0xFF, 0xFF, 0xFF, 0xFF, 'A'}, tekst, einde, 5},
        {"long text length cut short", {12, 1, 0}, tekst, einde, 1},
        {"UTF-8 text longer than the data", {20, 5, 0, 0, 0, 'A'}, tekst, einde, 5},
        {"wide text longer than the data", {18, 2, 0, 0, 0, 'A', 0, 'B'}, tekst, einde, 5},
        {"wide text of huge count", {18, 0xFF, 0xFF, 0xFF, 0x7F}, tekst, einde, 5},
        {"wide text of negative count", {18, 0, 0, 0, 0x80}, tekst, einde, 5},
        {"list without its end", {1, 1, 2, 5}, overslaan, einde, 4},
        {"skipped wide text of negative count", {18, 0, 0, 0, 0x80}, overslaan, einde, 5},
        {"skipped long text beyond the data", {12, 9, 0, 0, 0}, overslaan, einde, 5},
        {"bytes beyond the data", {1, 2}, vijfBytes, einde, 0},
        {"negative byte count", {1, 2}, negatief, einde, 0},
        {"raw bytes beyond the data", {1, 2}, ruw, einde, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wat);
        TMemoryStream stream = StreamVan(c.bytes);
        THlvReader lezer(stream);
        try {
            c.lees(lezer);
            ADD_FAILURE() << "no error";
        } catch (const EReadError& fout) {
            EXPECT_EQ(c.melding, fout.what());
        }
        EXPECT_EQ(c.positie, lezer.Position());
    }
}

TEST(HlvReader, BooleanOnAnotherTagKeepsTheStreamInStep)
{
    TMemoryStream stream = StreamVan({4, 0x10, 0x27, 0, 0, 9});
    THlvReader lezer(stream);
    EXPECT_THROW(lezer.ReadBoolean(), EReadError);
    EXPECT_EQ(10000, lezer.ReadInteger());
    EXPECT_TRUE(lezer.ReadBoolean());
}
