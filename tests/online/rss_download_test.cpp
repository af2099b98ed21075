#include "test_web_server.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace halvorin::testing {
namespace {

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
    env.remove(QStringLiteral("HALVORIN_CA_FILE"));
    if (caBestand)
        env.insert(QStringLiteral("HALVORIN_CA_FILE"), QString::fromUtf8(caBestand));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(RSS_DOWNLOAD_PROGRAM), {QString::fromStdString(url)});
    Uitvoer u;
    if (!p.waitForFinished(30000))
        return u;
    u.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    u.out = p.readAllStandardOutput().toStdString();
    u.err = p.readAllStandardError().toStdString();
    return u;
}

TEST(RssDownload, FeedArrivesByteForByteAndOnlyFromAVerifiedHttpsServer)
{
    const std::string feed = std::string("\xEF\xBB\xBF<rss><channel><item><title>caf\xE9 \r\n\x01") +
                             std::string(200000, 'x') + "</title></item></channel></rss>";
    TestWebServer server(true);
    server.ZetBehandelaar([&](const HttpVerzoek&) { return HttpAntwoord{200, "OK", feed, {}}; });
    const std::string url = server.BaseUrl() + "/rss/nieuws?soort=1";

    const Uitvoer goed = Download(url, TEST_DATA_DIR "/test-server.crt");
    EXPECT_EQ(0, goed.code) << goed.err;
    EXPECT_TRUE(goed.out == feed);
    ASSERT_EQ(1u, server.Verzoeken().size());
    EXPECT_EQ("/rss/nieuws?soort=1", server.Verzoeken()[0].pad);

    // Without the fixture CA the test certificate is not trusted: nothing on standard output.
    const Uitvoer ongeverifieerd = Download(url, nullptr);
    EXPECT_NE(0, ongeverifieerd.code);
    EXPECT_TRUE(ongeverifieerd.out.empty());
    EXPECT_EQ(1, std::count(ongeverifieerd.err.begin(), ongeverifieerd.err.end(), '\n')) << ongeverifieerd.err;

    server.ZetBehandelaar([](const HttpVerzoek&) { return HttpAntwoord{404, "Not Found", "weg", {}}; });
    const Uitvoer nietGevonden = Download(url, TEST_DATA_DIR "/test-server.crt");
    EXPECT_NE(0, nietGevonden.code);
    EXPECT_TRUE(nietGevonden.out.empty());

    TestWebServer gewoon(false);
    const Uitvoer http = Download(gewoon.BaseUrl() + "/", nullptr);
    EXPECT_NE(0, http.code);
    EXPECT_NE(std::string::npos, http.err.find("alleen https"));
    EXPECT_TRUE(gewoon.Verzoeken().empty());
    EXPECT_NE(0, Download("", nullptr).code);
}

} // namespace
} // namespace halvorin::testing
