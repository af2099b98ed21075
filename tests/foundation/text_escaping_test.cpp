/*
 * Checks the escaping helpers for URLs and XML against literal expected output. The input is
 * single-byte text in which \xE9 is é and \x80 the euro sign. UrlEncode turns it into UTF-8 before
 * writing percent codes, whereas XmlEscapeTekst leaves such a byte as it is.
 */
#include "foundation/text_escaping.h"

#include <gtest/gtest.h>

using namespace halvorin;

TEST(TextEscaping, UrlEncodeLeavesOnlyUnreservedCharacters)
{
    struct Case { const char* text; const char* expected; };
    const Case cases[] = {
        {"a b[1]", "a%20b%5B1%5D"},
        {"!\"#$%&'()*+,/:;=?@", "%21%22%23%24%25%26%27%28%29%2A%2B%2C%2F%3A%3B%3D%3F%40"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"<>\\^`{|}", "%3C%3E%5C%5E%60%7B%7C%7D"},
        {"Jos\xE9", "Jos%C3%A9"},             // as UTF-8
        {"\x80", "%E2%82%AC"},                // euro sign
        {"a\r\n", "a%0D%0A"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.expected, UrlEncode(c.text));
    }
    EXPECT_EQ("%20", UrlEncodeChar(' '));
    EXPECT_EQ("%C3%AB", UrlEncodeChar('\xEB'));
    EXPECT_EQ("x", UrlEncodeChar('x'));
}

TEST(TextEscaping, PercentEncodeKeepsPrintableAsciiAndLineBreaks)
{
    // The second argument names the characters to encode, here the comma. The tab and \xE9 are
    // dropped without a trace, so this encoding can lose input.
    EXPECT_EQ("a%2Cb", PercentEncode("a,b\t\xE9", ","));
    EXPECT_EQ("Fout%3A%20bestand%20%22x%2Exml%22%0D%0Aregel%202%7E",
              UrlEncodeLeestekens("Fout: bestand \"x.xml\"\r\nregel 2~\x01"));
    EXPECT_EQ("Az09", UrlEncodeLeestekens("Az09\xEB"));
}

TEST(TextEscaping, XmlEscape)
{
    EXPECT_EQ("&quot;a&amp;b&apos;&lt;c&gt;", XmlEscapeTekst("\"a&b'<c>"));
    EXPECT_EQ("Materi\xEBle", XmlEscapeTekst("Materi\xEBle"));
}
