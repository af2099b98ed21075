// The marks that say whether a send file still holds its return's figures: per send file, in the user's registry.

#include "common/temporary_home.h"
#include "filing/send_file_currency.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvorin {
namespace {

using Ids = std::vector<std::string>;

TEST(VerzendbestandActueel, ASaveMarksTheReturnsCurrentFilesOnceAndANewFileSupersedesTheOld)
{
    testing::TemporaryHome home;
    LegVerzendbestandVast("A1", "Document 7");
    LegVerzendbestandVast("B1", "Document 8");
    EXPECT_FALSE(IsVerzendbestandVerouderd("A1"));
    EXPECT_FALSE(IsVerzendbestandVerouderd("B1"));

    EXPECT_EQ(MarkeerVerzendbestandenVerouderd("Document 7"), Ids{"A1"});
    EXPECT_TRUE(IsVerzendbestandVerouderd("A1"));
    EXPECT_FALSE(IsVerzendbestandVerouderd("B1")) << "another return's file";
    EXPECT_EQ(MarkeerVerzendbestandenVerouderd("Document 7"), Ids{}) << "told once";

    // A new file of return 8 makes its earlier one out of date without a word; the new one is current.
    LegVerzendbestandVast("B2", "Document 8");
    EXPECT_TRUE(IsVerzendbestandVerouderd("B1"));
    EXPECT_FALSE(IsVerzendbestandVerouderd("B2"));
    EXPECT_EQ(MarkeerVerzendbestandenVerouderd("Document 8"), Ids{"B2"});

    // Files this program holds no mark of, and a save while a send file is being made.
    EXPECT_FALSE(IsVerzendbestandVerouderd(""));
    EXPECT_FALSE(IsVerzendbestandVerouderd("onbekend"));
    EXPECT_EQ(MarkeerVerzendbestandenVerouderd("Bestand /tmp/elders"), Ids{});
    EXPECT_FALSE(VerzendbestandWordtGemaakt());
    {
        TVerzendbestandMaken maken;
        EXPECT_TRUE(VerzendbestandWordtGemaakt());
    }
    EXPECT_FALSE(VerzendbestandWordtGemaakt());
    EXPECT_EQ(AangifteSleutel(true, 12, "x"), "Document 12");
    EXPECT_EQ(AangifteSleutel(false, 0, "/data/anker"), "Bestand /data/anker");
}

} // namespace
} // namespace halvorin
