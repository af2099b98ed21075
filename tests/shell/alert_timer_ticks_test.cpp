// The tick rule of the assessment-alert timer.

#include "shell/alert_timer_ticks.h"

#include <gtest/gtest.h>

#include <vector>

namespace halvorin {
namespace {

// Feeds a ticker one input record per tick and checks the actions it returns: start a query, open
// the list or log an error. The ticker keeps a counter between ticks, so the test of the query
// rhythm uses one ticker throughout, while the others begin with a fresh one for each case. After
// the start on tick 2 the queries lie 600 ticks apart.
TEST(EkaTikker, QueryStartsOnTicksTwo602And1202)
{
    TEkaTikker tikker;
    TEkaTikInvoer in;
    in.NieuweEKAs = true;
    std::vector<int> starts;
    for (int tik = 1; tik <= 1202; ++tik)
        if (tikker.Tik(in).StartQuery)
            starts.push_back(tik);
    EXPECT_EQ((std::vector<int>{2, 602, 1202}), starts);
}

TEST(EkaTikker, NothingHappensWhileTheAlertIsOffOrNothingIsWatched)
{
    TEkaTikInvoer uit;  // neither watch setting on
    TEkaTikInvoer weg;
    weg.NieuweEKAs = true;
    weg.FrameWeg = true;
    TEkaTikInvoer alertUit;
    alertUit.Termijnbewaking = true;
    alertUit.AlertAan = false;
    for (const TEkaTikInvoer& in : {uit, weg, alertUit}) {
        TEkaTikker tikker;
        for (int tik = 0; tik < 5; ++tik) {
            const TEkaTikUitvoer u = tikker.Tik(in);
            EXPECT_FALSE(u.StartQuery || u.ToonLijst || !u.LogFout.empty());
        }
        // Five idle ticks leave the counter at 1, so time spent switched off does not count
        // towards the next query.
        EXPECT_EQ(1, tikker.Teller());
    }
}

TEST(EkaTikker, AnErrorIsLoggedAndEndsTheTick)
{
    TEkaTikker tikker;
    TEkaTikInvoer in;
    in.Termijnbewaking = true;
    in.Fout = "time-out";
    // These two inputs favour opening the list, which shows that the error takes precedence.
    in.EenmaligBijStart = true;
    in.NieuweKopieen = true;
    const TEkaTikUitvoer u = tikker.Tik(in);
    EXPECT_EQ("Fout bij uitvoeren EKA-alert:time-out", u.LogFout);
    EXPECT_FALSE(u.ToonLijst);
    EXPECT_EQ(1, tikker.Teller());
}

TEST(EkaTikker, TheListOpensByItselfOnlyWhenEverythingAllows)
{
    TEkaTikInvoer basis;
    basis.NieuweEKAs = true;
    basis.EenmaligBijStart = true;
    basis.VerlopendeKopieen = true;
    EXPECT_TRUE(TEkaTikker().Tik(basis).ToonLijst);
    // Changes a single condition in a copy of the all-clear input, so a refusal can be traced to
    // that condition.
    auto metWijziging = [&](auto wijzig) {
        TEkaTikInvoer in = basis;
        wijzig(in);
        return TEkaTikker().Tik(in).ToonLijst;
    };
    EXPECT_FALSE(metWijziging([](TEkaTikInvoer& i) { i.EenmaligBijStart = false; }));
    EXPECT_FALSE(metWijziging([](TEkaTikInvoer& i) { i.ModaalOpen = true; }));
    EXPECT_FALSE(metWijziging([](TEkaTikInvoer& i) { i.ThreadBezig = true; }));
    EXPECT_FALSE(metWijziging([](TEkaTikInvoer& i) { i.ShowEKAbijStart = false; }));
    EXPECT_FALSE(metWijziging([](TEkaTikInvoer& i) { i.VerlopendeKopieen = false; }));
    // Either kind of copies is enough: new ones open the list without expiring ones.
    EXPECT_TRUE(metWijziging([](TEkaTikInvoer& i) {
        i.VerlopendeKopieen = false;
        i.NieuweKopieen = true;
    }));
}

} // namespace
} // namespace halvorin
