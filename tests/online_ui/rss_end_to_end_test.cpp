// The installed news reader end to end: the main window's reader runs the download program beside the
// program against the loopback server over TLS, and the news dialog lists what arrived.

#include "../online/test_web_server.h"

#include "common/temporary_home.h"
#include "forms/main_window_links.h"
#include "foundation/user_interaction.h"
#include "online/ui/rss_dialog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace halvorin::testing {
namespace {

TEST(RssEindTotEind, InstalledReaderFetchesTheFeedOverVerifiedTls)
{
    TemporaryHome home;
    setenv("HALVORIN_CA_FILE", WEB_SERVER_DATA_DIR "/test-server.crt", 1);  // before any server thread starts
    {
        ScopedRecordingInteraction scherm;
        TestWebServer server(true);
        server.ZetBehandelaar([](const HttpVerzoek&) {
            return HttpAntwoord{200, "OK",
                                "<rss><channel><item><title>Tarieven 2022</title><link>https://x.example/t</link>"
                                "<pubDate>Sun, 06 Nov 2022 08:49:37 +0100</pubDate></item></channel></rss>",
                                {}};
        });
        std::filesystem::copy_file(RSS_DOWNLOAD_PROGRAM, home.Program() / "QtuRssReader");
        const std::string url = server.BaseUrl() + "/feed";
        InstalleerRSSLezer([url] { return url; });
        std::atomic<bool> stop{false};
        int meldingen = 0;
        auto lezer = HoofdVensterKoppelingen().MaakRSSReader(&stop, [&](const std::string&, int) { ++meldingen; });
        ASSERT_TRUE(lezer);
        TRSSVerzoek verzoek;
        verzoek.A = true;
        lezer->Toon(verzoek);
        QElapsedTimer klok;
        klok.start();
        while ((lezer->Bezig() || meldingen == 0) && klok.elapsed() < 30000) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        EXPECT_EQ(meldingen, 1);
        EXPECT_EQ(lezer->Items(), std::vector<std::string>{"Tarieven 2022"});
        EXPECT_EQ(server.Verzoeken().size(), 1u);
        EXPECT_TRUE(scherm->Vastgelegd().empty());
        HoofdVensterKoppelingen().MaakRSSReader = nullptr;
        HoofdVensterKoppelingen().ToonRSSDialoog = nullptr;
    }
    unsetenv("HALVORIN_CA_FILE");
}

} // namespace
} // namespace halvorin::testing
