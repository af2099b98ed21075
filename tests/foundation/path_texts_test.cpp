/*
 * Tests functions that take paths apart, change extensions, adjust slashes and judge whether a
 * path is valid. They are tested on text alone: no file or folder is made for them. Tables of
 * cases fix the results at the edges, such as empty text, the root and names with several dots.
 */
#include "foundation/path_texts.h"

#include <gtest/gtest.h>

using namespace halvorin;

TEST(PathTexts, NamesFoldersAndExtensions)
{
    struct Case { const char* pad; const char* ext; const char* map; const char* naam; const char* zonderExt; };
    // Only a dot after the last slash starts an extension, so "/map.oud/bestand" has none. Of
    // several dots the last one counts. "naam." has an empty extension, yet ZonderExtensie removes
    // its dot.
    const Case cases[] = {
        {"/map.oud/bestand", "", "/map.oud/", "bestand", "/map.oud/bestand"},
        {"bestand.txt", "txt", "", "bestand.txt", "bestand"},
        {"/a/b.tar.gz", "gz", "/a/", "b.tar.gz", "/a/b.tar"},
        {"naam.", "", "", "naam.", "naam"},
        {"/a/", "", "/a/", "", "/a/"},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pad);
        EXPECT_EQ(c.ext, FileExtNoDot(c.pad));
        EXPECT_EQ(c.map, StripFileName(c.pad));
        EXPECT_EQ(c.naam, StripPath(c.pad));
        EXPECT_EQ(c.zonderExt, ZonderExtensie(c.pad));
    }
    // A file name is cut at 255 characters.
    EXPECT_EQ(255u, StripPath("/x/" + std::string(300, 'a')).size());
}

TEST(PathTexts, AddingAndForcingExtensions)
{
    struct Case { const char* naam; const char* ext; const char* met; const char* geforceerd; };
    // MetExtensie appends and ForceerExtensie replaces, but both leave a name alone that already
    // has the extension, whatever its capitals and with or without a dot in the argument. An empty
    // extension changes nothing: ForceerExtensie does not strip ".txt" then.
    const Case cases[] = {
        {"rapport.txt", "xml", "rapport.txt.xml", "rapport.xml"},
        {"rapport.txt", "TXT", "rapport.txt", "rapport.txt"},
        {"rapport.txt", ".txt", "rapport.txt", "rapport.txt"},
        {"rapport", "pdf", "rapport.pdf", "rapport.pdf"},
        {"rapport.txt", "", "rapport.txt", "rapport.txt"},
        {"/map.d/rapport", "V22A", "/map.d/rapport.V22A", "/map.d/rapport.V22A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.naam) + " " + c.ext);
        EXPECT_EQ(c.met, MetExtensie(c.naam, c.ext));
        EXPECT_EQ(c.geforceerd, ForceerExtensie(c.naam, c.ext));
    }
}

TEST(PathTexts, SeparatorsAndDrives)
{
    struct Case { const char* in; const char* metSlashes; const char* zonderSlash; };
    // MetBackslashes puts a slash at both ends, ZonderBackslash removes only the last one. The
    // root stays "/" in both, and empty text does not turn into the root.
    const Case cases[] = {
        {"data", "/data/", "data"}, {"/data/", "/data/", "/data"}, {"/data", "/data/", "/data"},
        {"", "", ""}, {"/", "/", "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(c.metSlashes, MetBackslashes(c.in));
        EXPECT_EQ(c.zonderSlash, ZonderBackslash(c.in));
    }
    EXPECT_EQ("", StationDubbelepunt("C"));
    EXPECT_EQ("/data", StationRootMetBackslash("/data"));
}

TEST(PathTexts, ValidPaths)
{
    struct Case { const char* pad; bool geldig; };
    // A double slash is accepted only at the very start.
    const Case cases[] = {
        {"//server/share", true}, {"/home/jan/Aangiften 2021", true}, {"relatief/pad", true},
        {"/a~b/c!d/#$%&'()+,-.;=@[]^_`{}", true}, {"/caf\xE9", true},
        {"", false}, {"/a//b", false}, {"/a/b//", false}, {"C:\\data", false}, {"/a:b", false}, {"/a*b", false},
        {"/a?b", false}, {"/a\"b", false}, {"/a<b", false}, {"/a>b", false}, {"/a|b", false}, {"/a\tb", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pad);
        EXPECT_EQ(c.geldig, IsGeldigPad(c.pad));
    }
}

TEST(PathTexts, PosVanaf)
{
    // Positions count from 1 and the start position itself is searched too; 0 means not found,
    // also when the start lies past the end.
    EXPECT_EQ(2, PosVanaf('b', "abcb", 1));
    EXPECT_EQ(4, PosVanaf('b', "abcb", 3));
    EXPECT_EQ(0, PosVanaf('b', "abcb", 5));
    EXPECT_EQ(0, PosVanaf('x', "abcb", 1));
}
