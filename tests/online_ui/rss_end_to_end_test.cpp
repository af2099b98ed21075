// The installed news reader end to end: the main window's reader runs the download program beside the
// program against the loopback server over TLS, and the news dialog lists what arrived.

#include "../online/test_web_server.h"

#include "common/temporary_home.h"
#include "forms/main_window_links.h"
#include "foundation/user_interaction.h"
#include "forms/wait_note.h"
#include "online/rss_reader.h"
#include "online/ui/rss_dialog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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

// A user who asks for the news from a server that takes the connection and never answers waits behind a note with
// Annuleren; a click on it ends the wait and the download, and nothing is said or shown of the news.
TEST(RssEindTotEind, ASilentServerShowsANoteWhoseAnnulerenEndsTheWait)
{
    TemporaryHome home;
    ScopedRecordingInteraction scherm;
    const int luister = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in adres{};
    adres.sin_family = AF_INET;
    adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(0, ::bind(luister, reinterpret_cast<sockaddr*>(&adres), sizeof adres));
    ASSERT_EQ(0, ::listen(luister, 4));
    socklen_t lengte = sizeof adres;
    ::getsockname(luister, reinterpret_cast<sockaddr*>(&adres), &lengte);
    const std::string url = "https://127.0.0.1:" + std::to_string(ntohs(adres.sin_port)) + "/feed";
    std::filesystem::copy_file(RSS_DOWNLOAD_PROGRAM, home.Program() / "QtuRssReader");
    InstalleerRSSLezer([url] { return url; });
    std::atomic<bool> stop{false};
    int meldingen = 0;
    auto lezer = HoofdVensterKoppelingen().MaakRSSReader(&stop, [&](const std::string&, int code) {
        meldingen += code != kRssNiets;
    });
    ASSERT_TRUE(lezer);

    QWidget venster;
    venster.resize(400, 300);
    venster.show();
    bool geklikt = false;
    QTimer tikker;
    QObject::connect(&tikker, &QTimer::timeout, &venster, [&] {
        QWidget* notitie = GetoondeWachtNotitie(QStringLiteral("RssWachtNotitie"));
        auto* knop = notitie && notitie->isVisible() ? notitie->findChild<QPushButton*>("bbAnnuleren") : nullptr;
        if (knop && knop->isEnabled() && !geklikt) {
            geklikt = true;
            QTest::mouseClick(knop, Qt::LeftButton, {}, knop->rect().center());
        }
    });
    tikker.start(10);
    TRSSVerzoek verzoek;
    verzoek.A = true;
    lezer->Toon(verzoek);
    tikker.stop();
    EXPECT_TRUE(geklikt);
    EXPECT_FALSE(lezer->Bezig());
    EXPECT_EQ(nullptr, GetoondeWachtNotitie(QStringLiteral("RssWachtNotitie")));
    QCoreApplication::processEvents();
    EXPECT_EQ(0, meldingen);
    EXPECT_TRUE(scherm->Meldingen().empty()) << scherm->Meldingen().size();
    lezer.reset();
    HoofdVensterKoppelingen().MaakRSSReader = nullptr;
    HoofdVensterKoppelingen().ToonRSSDialoog = nullptr;
    ::close(luister);
}

} // namespace
} // namespace halvorin::testing
