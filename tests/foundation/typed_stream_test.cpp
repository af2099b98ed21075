/*
 * Checks typed items in a stream and the saving and loading of a memory stream. An item is a
 * header with a type and a size, followed by its data. ReadHeader loads the first header into
 * ItemSoort and ItemGrootte; after that, reading an item's data also loads the header of the next
 * one, so a caller calls ReadHeader once and then keeps reading until EindeBereikt. Damaged
 * streams must end in a false result, not in a message to the user.
 */
#include "foundation/typed_stream.h"

#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "hex_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace halvorin;

namespace {

// Answers both file operations with true, so the item tests run wholly in memory.
class TDocument : public THlvIOStream {
public:
    bool Opslaan() override { return true; }
    bool Laden() override { return true; }
};

} // namespace

TEST(TypedStream, TextItemsMatchTheGoldenBytes)
{
    TDocument document;
    EXPECT_TRUE(document.WriteString("abc"));
    EXPECT_EQ(1, document.ItemSoort);
    // The size is one more than the text length: 4 for "abc" and 1 for an empty text.
    EXPECT_EQ(4, document.ItemGrootte);
    EXPECT_TRUE(document.WriteString(""));
    EXPECT_EQ(LeesHexFixture("typed_stream_items.hex"), document.Memory());
}

TEST(TypedStream, ReadsTextItemsUntilTheEnd)
{
    TDocument document;
    const auto bytes = LeesHexFixture("typed_stream_items.hex");
    document.Write(bytes.data(), bytes.size());
    document.SetPosition(0);

    ASSERT_TRUE(document.ReadHeader());
    EXPECT_EQ(1, document.ItemSoort);
    EXPECT_EQ(4, document.ItemGrootte);
    std::string tekst;
    EXPECT_TRUE(document.ReadString(tekst));
    EXPECT_EQ("abc", tekst);
    // These values already belong to the second, empty item, because ReadString moved on to its
    // header.
    EXPECT_EQ(1, document.ItemSoort);
    EXPECT_EQ(1, document.ItemGrootte);
    EXPECT_TRUE(document.ReadString(tekst));
    EXPECT_EQ("", tekst);
    EXPECT_TRUE(document.EindeBereikt);
    EXPECT_EQ(0, document.ItemSoort);
    EXPECT_EQ(0, document.ItemGrootte);
    EXPECT_FALSE(document.ReadHeader());
}

TEST(TypedStream, ShortAndOddItems)
{
    ScopedRecordingInteraction opname;
    {
        SCOPED_TRACE("stream ends inside a header");
        TDocument document;
        // A header takes eight bytes, type first and then size, low byte first. Six bytes are too
        // few, and both fields must then read 0 instead of half a value.
        const std::uint8_t half[] = {1, 0, 0, 0, 4, 0};
        document.Write(half, sizeof half);
        document.SetPosition(0);
        EXPECT_FALSE(document.ReadHeader());
        EXPECT_TRUE(document.EindeBereikt);
        EXPECT_EQ(0, document.ItemSoort);
        EXPECT_EQ(0, document.ItemGrootte);
    }
    {
        SCOPED_TRACE("item of size 0, then an item that ends early");
        TDocument document;
        // ReadData returns false for the empty item of type 7 but still moves on to the next
        // header, so false alone does not mean the end. The second item promises three bytes and
        // has two left: ReadString hands over "xy" and returns false.
        document.WriteItem(nullptr, 0, 7);
        const char data[] = "xyz";
        document.WriteItem(data, 3, 1);
        document.SetSize(document.Size() - 1);  // cut the last byte
        document.SetPosition(0);
        ASSERT_TRUE(document.ReadHeader());
        std::vector<std::uint8_t> gelezen;
        EXPECT_FALSE(document.ReadData(gelezen));
        EXPECT_FALSE(document.EindeBereikt);
        EXPECT_EQ(1, document.ItemSoort);
        std::string tekst;
        EXPECT_FALSE(document.ReadString(tekst));
        EXPECT_EQ("xy", tekst);
        EXPECT_TRUE(document.EindeBereikt);
    }
    {
        SCOPED_TRACE("a huge size in a damaged header reads only what is there");
        TDocument document;
        // The size bytes give 2147483647 while one data byte follows.
        const std::uint8_t kop[] = {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 'a'};
        document.Write(kop, sizeof kop);
        document.SetPosition(0);
        ASSERT_TRUE(document.ReadHeader());
        std::string tekst;
        EXPECT_FALSE(document.ReadString(tekst));
        EXPECT_EQ("a", tekst);
    }
    {
        SCOPED_TRACE("ReadString on an item of another type");
        TDocument document;
        document.WriteItem("\x01\x02", 2, 5);
        document.SetPosition(0);
        document.ReadHeader();
        std::string tekst;
        try {
            document.ReadString(tekst);
            ADD_FAILURE() << "no error";
        } catch (const EStreamError& fout) {
            EXPECT_STREQ("Datatype in ReadString is geen string", fout.what());
        }
    }
    EXPECT_TRUE(opname->Meldingen().empty());
}

TEST(MemoryStream, SavesAndLoadsFiles)
{
    QTemporaryDir map;
    ASSERT_TRUE(map.isValid());
    const std::string naam = PadNaarTekst(map.path().toStdString()) + "/aangifte \xE9\xE9n.V22A";
    TMemoryStream stream;
    const std::uint8_t bytes[] = {6, 5, 'V', 'a', 'Z', 'a', 'd', 0, 0xFF};
    stream.Write(bytes, sizeof bytes);
    ASSERT_TRUE(stream.SaveToFile(naam));

    TMemoryStream terug;
    ASSERT_TRUE(terug.LoadFromFile(naam));
    EXPECT_EQ(stream.Memory(), terug.Memory());
    EXPECT_EQ(0, terug.Position());

    // A failed load empties the stream: terug held nine bytes before this call.
    EXPECT_FALSE(terug.LoadFromFile(naam + ".ontbreekt"));
    EXPECT_EQ(0, terug.Size());
    EXPECT_FALSE(terug.LoadFromFile(PadNaarTekst(map.path().toStdString())));
    EXPECT_FALSE(stream.SaveToFile(PadNaarTekst(map.path().toStdString()) + "/geen map/x.V22A"));
}
