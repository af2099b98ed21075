/*
 * Tests the reader's text work without any download: dates, version comparison, filter words, feed
 * parsing and notification codes. Feed texts are built by Feed and Item and handed straight to
 * LeesFeed or Gelezen. LeesFeed fills Berichten and NieuwsteVersie; Gelezen also calls the
 * callback with a title and a code, and depends on the title left by the call before it. Start is
 * never called, so the address given to each reader plays no part.
 */
#include "online/rss_reader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

TEST(RssDatum, DutchDatesFromBothForms)
{
    // The long form loses its seconds and its zone without any conversion: 08:49:37 +0100 becomes
    // 08:49. A weekday that isn't known stays as it came, as "Xyz" shows.
    const std::vector<std::pair<std::string, std::string>> gevallen = {
        {"05-03-2022", "05 maa 2022"},
        {"31-12-2021", "31 dec 2021"},
        {"01-00-2022", "01  2022"},  // month 00: empty month part
        {"01-13-2022", "01 jan 2022"},
        {"01-xx-2022", "01  2022"},
        {"", "  "},
        {"Sun, 06 Nov 2022 08:49:37 +0100", "Zo 06 Nov 2022 08:49"},
        {"Tue, 01 Mar 2022 10:00:00 +0100", "Di 01 Maa 2022 10:00"},
        {"Fri, 13 May 2022 23:59:59 GMT", "Vr 13 Mei 2022 23:59"},
        {"Mon, 03 Oct 2022 07:05:00 +0200", "Ma 03 Okt 2022 07:05"},
        {"Xyz, 03 Jan 2022 07:05:00 +0200", "Xyz 03 Jan 2022 07:05"},
        {"Sat, 05 Feb", "Za 05 Feb "},  // cut short: no reading past the end
    };
    for (const auto& [in, uit] : gevallen)
        EXPECT_EQ(uit, RSSDatum(in)) << in;
}

TEST(RssVersies, AnnouncedVersionComparedAsNumbers)
{
    std::atomic<bool> stop{false};
    TRSSFeedLezer r(stop, {}, "https://127.0.0.1/");
    EXPECT_TRUE(r.IsNieuwsteVersie("22.9.0"));  // nothing announced
    r.NieuwsteVersie = "22.10.0";
    // Compared part by part as numbers, 9 is below 10. As text "22.9.0" would sort after "22.10.0"
    // and count as up to date.
    EXPECT_FALSE(r.IsNieuwsteVersie("22.9.0"));
    EXPECT_TRUE(r.IsNieuwsteVersie("22.10.0"));
    EXPECT_TRUE(r.IsNieuwsteVersie("22.10.1"));
}

TEST(RssFilter, WordsOfTheFilterInTitleOrKeywordCode)
{
    const std::string code = "VPB";
    struct Geval { const char* filter; const char* titel; const std::string* code; bool toont; };
    // Semicolons separate the words and empty pieces are skipped. So ";;;" holds no word and shows
    // nothing, while an empty filter shows everything. A null code stands for an item without a
    // keyword code.
    const std::vector<Geval> gevallen = {
        {"", "Wat dan ook", nullptr, true},
        {"Alles", "Wat dan ook", nullptr, true},
        {"alles", "Wat dan ook", nullptr, false},     // lower case: an ordinary word
        {"alles", "Alles over de btw", nullptr, true},
        {";btw;;vpb", "Nieuws over de BTW", nullptr, true},
        {";btw;;vpb", "Tarieven vpb 2022", nullptr, true},
        {";btw;;vpb", "Loonheffing", nullptr, false},
        {";btw;;vpb", "Loonheffing", &code, true},
        {";;;", "Loonheffing", nullptr, false},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(g.toont, RssFilterToont(g.filter, g.titel, g.code)) << g.filter << " / " << g.titel;
}

std::string Feed(const std::string& items)
{
    // The byte order mark and the XML declaration stand in front of every feed built here, so the
    // parser has to accept both.
    return "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss version=\"2.0\"><channel><title>Nieuws</title>" +
           items + "</channel></rss>";
}

std::string Item(const std::string& titel, const std::string& extra = "")
{
    // The link only has to be present, since an item without one ends the parse.
    return "<item><title>" + titel + "</title><link>https://example.invalid/" + std::to_string(titel.size()) +
           "</link>" + extra + "</item>";
}

TEST(RssFeed, ItemsFilterDatesAndUpdateVersion)
{
    std::atomic<bool> stop{false};
    TRSSFeedLezer r(stop, {}, "https://127.0.0.1/");
    r.Filter = "vpb";
    r.UpdateTrefwoord = "voor kelvra";
    // The items mix upper and lower case tags, a comment, CDATA, both date forms and a missing
    // date, so their position in Berichten also shows that nothing was skipped.
    const std::string feed = Feed(
        Item("Update 21.1 voor kelvra 2021") +
        Item("Tarieven VPB \xC3\xA9\xC3\xA9n", "<pubDate>Sun, 06 Nov 2022 08:49:37 +0100</pubDate>") +
        "<!-- opmerking --><ITEM><TITLE><![CDATA[Btw & meer]]></TITLE><LINK>l</LINK>"
        "<trefwoordcode>vpb</trefwoordcode></ITEM>" +
        Item("update 22.3.1 voor kelvra 2022", "<pubDate>05-03-2022</pubDate>") + Item("upd voor kelvra"));
    EXPECT_EQ(1, r.LeesFeed(feed));
    ASSERT_EQ(5u, r.Berichten.size());
    EXPECT_EQ("Tarieven VPB \xE9\xE9n", r.Berichten[1].Titel);  // Windows-1252
    EXPECT_EQ("Zo 06 Nov 2022 08:49", r.Berichten[1].Datum);
    EXPECT_TRUE(r.Berichten[1].Tonen);
    EXPECT_EQ("Btw & meer", r.Berichten[2].Titel);
    EXPECT_EQ("l", r.Berichten[2].Link);
    EXPECT_TRUE(r.Berichten[2].Tonen);  // by its keyword code
    EXPECT_FALSE(r.Berichten[0].Tonen);
    EXPECT_EQ("", r.Berichten[0].Datum);
    EXPECT_EQ("05 maa 2022", r.Berichten[3].Datum);
    EXPECT_EQ("22.3.1", r.NieuwsteVersie);  // the later update title wins; "upd ..." is none

    // An item without a link ends the parse; what was read stays.
    EXPECT_EQ(0, r.LeesFeed(Feed(Item("een") + "<item><title>twee</title></item>" + Item("drie"))));
    EXPECT_EQ(1u, r.Berichten.size());

    // The call before left one item in Berichten, so these cases also show that a failed parse
    // clears the old items.
    for (const std::string slecht : {"", "<rss><channel><item>", "geen xml", "<feed/>"}) {
        EXPECT_EQ(0, r.LeesFeed(slecht)) << slecht;
        EXPECT_TRUE(r.Berichten.empty());
    }
}

TEST(RssFeed, NotificationCodes)
{
    std::atomic<bool> stop{false};
    std::vector<std::pair<std::string, int>> meldingen;
    TRSSFeedLezer r(stop, [&](const std::string& titel, int code) { meldingen.emplace_back(titel, code); }, "https://127.0.0.1/");
    r.Filter = "vpb";
    const std::string feed = Feed(Item("Loon") + Item("Nieuw over vpb") + Item("Oud over vpb"));

    r.Automatisch = true;
    // "Loon" fails the filter, so the first shown title is "Nieuw over vpb". It differs from this
    // one and gives kRssNieuweTitel, and is then remembered, so the second automatic run gives
    // kRssNiets. On request the same title gives kRssOpVerzoek. Unreadable text gives kRssNiets
    // with the remembered title.
    r.LaatsteTitel = "Oud over vpb";
    r.Gelezen(feed);  // a new first shown title
    r.Gelezen(feed);  // the same again
    r.Automatisch = false;
    r.Gelezen(feed);
    r.Gelezen("geen xml");
    const std::vector<std::pair<std::string, int>> verwacht = {
        {"Nieuw over vpb", kRssNieuweTitel}, {"Nieuw over vpb", kRssNiets},
        {"Nieuw over vpb", kRssOpVerzoek}, {"Nieuw over vpb", kRssNiets}};
    EXPECT_EQ(verwacht, meldingen);

    stop = true;  // the main window is closing: nobody is called
    r.Gelezen(feed);
    EXPECT_EQ(4u, meldingen.size());
}

} // namespace
} // namespace halvorin::testing
