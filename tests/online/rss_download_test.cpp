/*
 * Runs the real download program against a local web server, first directly as a child process and
 * then through the feed reader that starts it. The direct runs compare exit code, standard output
 * and standard error. The reader runs go through a missing program, a good feed, a series of
 * failures and a shutdown, and look at the callback's codes and at the recorded messages. The
 * server's certificate is accepted only when HALVORIN_CA_FILE names it, so that variable decides
 * whether a download can succeed.
 */
#include "common/temporary_home.h"
#include "foundation/user_interaction.h"
#include "online/rss_reader.h"
#include "test_web_server.h"

#include <QElapsedTimer>

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>
#include <string>

namespace halvorin::testing {
namespace {

// The code stays -1 when the program didn't start, ran out of time or crashed, so 0 can only come
// from a normal exit.
struct Uitvoer {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs the download program with the given address; the CA file goes only into the child's environment.
Uitvoer Download(const std::string& url, const char* caBestand)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A value inherited from the surrounding environment would otherwise reach the child, and the
    // run without a CA file would no longer test an unknown certificate.
    env.remove(QStringLiteral("HALVORIN_CA_FILE"));
    if (caBestand)
        env.insert(QStringLiteral("HALVORIN_CA_FILE"), QString::fromUtf8(caBestand));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(RSS_DOWNLOAD_PROGRAM), {QString::fromStdString(url)});
    Uitvoer u;
    // After 30 seconds the result goes back with code -1 and empty texts. The QProcess destructor
    // then kills a child that is still running.
    if (!p.waitForFinished(30000))
        return u;
    // exitCode means something only after a normal exit.
    u.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    u.out = p.readAllStandardOutput().toStdString();
    u.err = p.readAllStandardError().toStdString();
    return u;
}

TEST(RssDownload, FeedArrivesByteForByteAndOnlyFromAVerifiedHttpsServer)
{
    // The byte order mark, the single byte E9, the CR LF and the control character would each
    // change under recoding or line-end translation. The 200000 filler characters make the answer
    // too long to count on it arriving in one read.
    const std::string feed = std::string("\xEF\xBB\xBF<rss><channel><item><title>caf\xE9 \r\n\x01") +
                             std::string(200000, 'x') + "</title></item></channel></rss>";
    TestWebServer server(true);
    server.ZetBehandelaar([&](const HttpVerzoek&) { return HttpAntwoord{200, "OK", feed, {}}; });
    const std::string url = server.BaseUrl() + "/rss/nieuws?soort=1";

    const Uitvoer goed = Download(url, TEST_DATA_DIR "/test-server.crt");
    EXPECT_EQ(0, goed.code) << goed.err;
    // Compared as a truth value, so a mismatch doesn't print the whole feed.
    EXPECT_TRUE(goed.out == feed);
    ASSERT_EQ(1u, server.Verzoeken().size());
    EXPECT_EQ("/rss/nieuws?soort=1", server.Verzoeken()[0].pad);

    // Without the fixture CA the test certificate is not trusted: nothing on standard output.
    const Uitvoer ongeverifieerd = Download(url, nullptr);
    EXPECT_NE(0, ongeverifieerd.code);
    EXPECT_TRUE(ongeverifieerd.out.empty());
    // One newline means the failure is explained in exactly one line.
    EXPECT_EQ(1, std::count(ongeverifieerd.err.begin(), ongeverifieerd.err.end(), '\n')) << ongeverifieerd.err;

    server.ZetBehandelaar([](const HttpVerzoek&) { return HttpAntwoord{404, "Not Found", "weg", {}}; });
    const Uitvoer nietGevonden = Download(url, TEST_DATA_DIR "/test-server.crt");
    EXPECT_NE(0, nietGevonden.code);
    // The body "weg" of the 404 answer must not be passed on as if it were a feed.
    EXPECT_TRUE(nietGevonden.out.empty());

    TestWebServer gewoon(false);
    const Uitvoer http = Download(gewoon.BaseUrl() + "/", nullptr);
    EXPECT_NE(0, http.code);
    EXPECT_NE(std::string::npos, http.err.find("alleen https"));
    // The plain server would have recorded a request, so the empty list shows that the address was
    // refused before one was sent.
    EXPECT_TRUE(gewoon.Verzoeken().empty());
    EXPECT_NE(0, Download("", nullptr).code);
}

// Waits, handling queued calls, until the reader's download has ended.
void WachtOpDownload(const TRSSFeedLezer& lezer)
{
    QElapsedTimer klok;
    klok.start();
    while (lezer.DownloadBezig() && klok.elapsed() < 30000)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop above only sleeps. Calls queued for this thread run here, after the download has
    // ended or the 30 seconds are over.
    QCoreApplication::processEvents();
}

TEST(RssReaderStart, DownloadsOnItsThreadAndReportsOnlyOnTheGuiThread)
{
    // The environment is set before any server thread starts (see the TLS test).
    TemporaryHome home;
    setenv("HALVORIN_CA_FILE", TEST_DATA_DIR "/test-server.crt", 1);
    {
        ScopedRecordingInteraction scherm;
        std::atomic<bool> stop{false};
        // Guards the list that the callback fills. The flag, the mutex and the list are declared
        // before the reader, so they still exist while it is being destroyed.
        std::mutex slot;
        std::vector<std::pair<std::string, int>> meldingen;
        TestWebServer server(true);
        const std::string url = server.BaseUrl() + "/feed";
        TRSSFeedLezer lezer(stop, [&](const std::string& t, int c) {
            std::lock_guard<std::mutex> s(slot);
            meldingen.emplace_back(t, c);
        }, url);

        // No download program: a message on request, silence in an automatic run.
        const std::string ontbreekt = "QtuRssReader (" + (home.Program() / "QtuRssReader").string() +
                                      ") niet gevonden \r\ntbv de RSS van " + url;
        // Start returns 0 when there is nothing to run, and 1 once a download is under way. The
        // second argument marks an automatic run.
        EXPECT_EQ(0, lezer.Start(0, true, "", "", ""));
        EXPECT_TRUE(scherm->Vastgelegd().empty());
        EXPECT_EQ(0, lezer.Start(0, false, "", "", ""));
        ASSERT_EQ(1u, scherm->Vastgelegd().size());
        EXPECT_EQ(ontbreekt, scherm->Vastgelegd()[0].tekst);
        EXPECT_TRUE(server.Verzoeken().empty());

        // From here on Start finds the program in the temporary program folder. Doing this earlier
        // would spoil the checks on the missing program.
        std::filesystem::copy_file(RSS_DOWNLOAD_PROGRAM, home.Program() / "QtuRssReader");
        server.ZetBehandelaar([](const HttpVerzoek&) {
            return HttpAntwoord{200, "OK",
                                "<rss><channel><item><title>update 22.10.0 voor kelvra 2022</title><link>l</link>"
                                "</item></channel></rss>", {}};
        });
        // The phrase has other capitals and outer spaces than the title "update 22.10.0 voor
        // kelvra 2022", yet it must match and yield version 22.10.0.
        EXPECT_EQ(1, lezer.Start(1, false, " Voor Kelvra ", "", "oud"));
        WachtOpDownload(lezer);
        {
            std::lock_guard<std::mutex> s(slot);
            ASSERT_EQ(1u, meldingen.size());
            EXPECT_EQ(kRssOpVerzoek, meldingen[0].second);
        }
        EXPECT_EQ("22.10.0", lezer.NieuwsteVersie);
        EXPECT_FALSE(lezer.IsNieuwsteVersie("22.9.0"));
        // The one message is still that of the missing program; a good download adds none.
        EXPECT_EQ(1u, scherm->Vastgelegd().size());

        // A failed download: nothing to show (code 0), said in Dutch on request, silent in an automatic run.
        // Without a network the server cannot be reached at all: a closed port stands in for that.
        std::string geslotenPoort;
        {
            // The server lives just long enough to be given a free port. Once this block ends
            // nothing listens there any more.
            TestWebServer weg(true);
            geslotenPoort = weg.BaseUrl() + "/feed";
        }
        struct Mislukt {
            std::string url;
            bool automatisch;
            const char* melding;  // nullptr: no message
            HttpAntwoord antwoord;
        };
        const HttpAntwoord fout500{500, "Internal Server Error", "", {}};
        // Status 0 makes the server send the body as it is, without a status line or headers.
        const HttpAntwoord onzin{0, "", "hallo daar\r\n", {}};
        const HttpAntwoord webpagina{200, "OK", "<html><body>Onderhoud</body></html>", {}};
        const HttpAntwoord leeg{200, "OK", "", {}};
        const Mislukt gevallen[] = {
            {url, false, "De nieuwsberichten konden niet worden opgehaald: de server antwoordde met status 500.",
             fout500},
            {url, true, nullptr, fout500},
            {geslotenPoort, false,
             "De nieuwsberichten konden niet worden opgehaald: er is geen verbinding met de server te maken.", fout500},
            // A server that speaks no HTTP: the reason in words, no number.
            {url, false,
             "De nieuwsberichten konden niet worden opgehaald: het antwoord van de server kan niet worden gelezen",
             onzin},
            // Answers that arrive but are no feed: said on request, silent in an automatic run.
            {url, false, kRssGeenFeed, webpagina},
            {url, false, kRssGeenFeed, leeg},
            {url, true, nullptr, webpagina},
        };
        // Starts at 1 for the message about the missing program, and grows only for rows that
        // expect a message.
        std::size_t verwacht = 1;
        for (const Mislukt& g : gevallen) {
            server.ZetBehandelaar([a = g.antwoord](const HttpVerzoek&) { return a; });
            lezer.ZetFeedUrl(g.url);
            QElapsedTimer duur;
            duur.start();
            // Even a download that will fail returns 1 here, because the failure is known only
            // later and arrives through the callback as kRssNiets.
            EXPECT_EQ(1, lezer.Start(1, g.automatisch, "", "", ""));
            WachtOpDownload(lezer);
            // A failure has to be noticed by itself, not by running into the time limit.
            EXPECT_LT(duur.elapsed(), kRssDownloadLimiet) << g.url;
            {
                std::lock_guard<std::mutex> s(slot);
                ASSERT_FALSE(meldingen.empty());
                EXPECT_EQ(kRssNiets, meldingen.back().second) << g.url;
            }
            if (g.melding)
                ++verwacht;
            ASSERT_EQ(verwacht, scherm->Vastgelegd().size()) << g.url;
            if (g.melding) {
                const std::string& tekst = scherm->Vastgelegd().back().tekst;
                EXPECT_NE(tekst.find(g.melding), std::string::npos) << tekst;
                EXPECT_NE(tekst.find("Probeer het later opnieuw"), std::string::npos) << tekst;
                // The user gets the reason in words, without the program's name or an error code.
                EXPECT_EQ(tekst.find("QtuRssReader"), std::string::npos) << tekst;
                EXPECT_EQ(tekst.find("foutcode"), std::string::npos) << tekst;
            }
        }
        lezer.ZetFeedUrl(url);
        const std::size_t gemeld = meldingen.size();

        // The closing flag set during a download: nobody is called.
        server.ZetBehandelaar([](const HttpVerzoek&) {
            // The answer takes 1500 ms and the flag is set after 300 ms, so the download is still
            // running when closing begins.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            return HttpAntwoord{200, "OK", "<rss><channel><item><title>t</title><link>l</link></item></channel></rss>", {}};
        });
        EXPECT_EQ(1, lezer.Start(1, false, "", "", ""));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        stop = true;
        WachtOpDownload(lezer);
        // Gives a late answer and the call it might queue time to show up before the counts are
        // compared.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        QCoreApplication::processEvents();
        std::lock_guard<std::mutex> s(slot);
        EXPECT_EQ(gemeld, meldingen.size());
        EXPECT_EQ(verwacht, scherm->Vastgelegd().size());
    }
    // The reader and the server went away with the block above, so no server thread reads the
    // environment while it changes.
    unsetenv("HALVORIN_CA_FILE");
}

} // namespace
} // namespace halvorin::testing
