// The web client against servers that never answer, send a gigabyte, a deflate bomb or endless header lines: the call runs off the
// screen's thread (a timer of the window keeps firing), the note's Annuleren button ends it, the answer is
// capped, and the memory of the process grows by less than 100 MB.

#include "online/http_call.h"
#include "online/ui/corvane_installation.h"
#include "online/ui/http_wait_note.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

namespace halvorin {
namespace {

enum class TGedrag { Zwijgt, Gigabyte, DeflateBom, KopVloed };

// A loopback server of one connection at a time that misbehaves as asked, for at most 30 seconds a connection.
class VijandigeServer {
public:
    explicit VijandigeServer(TGedrag gedrag) : gedrag_(gedrag)
    {
        luister_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in adres{};
        adres.sin_family = AF_INET;
        adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(luister_, reinterpret_cast<sockaddr*>(&adres), sizeof adres);
        ::listen(luister_, 4);
        socklen_t lengte = sizeof adres;
        ::getsockname(luister_, reinterpret_cast<sockaddr*>(&adres), &lengte);
        poort_ = ntohs(adres.sin_port);
        draad_ = std::thread([this] { Draai(); });
    }
    ~VijandigeServer()
    {
        stop_ = true;
        draad_.join();
        ::close(luister_);
    }
    std::string Url(const char* schema = "http") const
    {
        return std::string(schema) + "://127.0.0.1:" + std::to_string(poort_) + "/GetSmfStatus";
    }
    // How many connections the client closed while the server still held them.
    int DoorClientGesloten() const { return doorClientGesloten_; }

private:
    bool Wacht(int fd, short wat, int ms) const
    {
        pollfd p{fd, wat, 0};
        return ::poll(&p, 1, ms) > 0;
    }
    bool Stuur(int fd, const void* data, std::size_t n) const
    {
        const auto* p = static_cast<const char*>(data);
        while (n > 0 && !stop_) {
            if (!Wacht(fd, POLLOUT, 100))
                continue;
            const ssize_t gestuurd = ::send(fd, p, n, MSG_NOSIGNAL);
            if (gestuurd <= 0)
                return false;
            p += gestuurd;
            n -= static_cast<std::size_t>(gestuurd);
        }
        return n == 0;
    }
    void Draai()
    {
        while (!stop_) {
            if (!Wacht(luister_, POLLIN, 100))
                continue;
            const int fd = ::accept(luister_, nullptr, nullptr);
            if (fd < 0)
                continue;
            Bedien(fd);
            ::close(fd);
        }
    }
    void Bedien(int fd)
    {
        const auto einde = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        auto bijna = [&] { return stop_ || std::chrono::steady_clock::now() > einde; };
        std::string verzoek;
        char buffer[4096];
        while (verzoek.find("\r\n\r\n") == std::string::npos && !bijna()) {
            if (!Wacht(fd, POLLIN, 100))
                continue;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) {
                ++doorClientGesloten_;
                return;
            }
            verzoek.append(buffer, static_cast<std::size_t>(n));
        }
        if (gedrag_ == TGedrag::Zwijgt) {
            // Never a byte back: wait until the client gives up.
            while (!bijna()) {
                if (Wacht(fd, POLLIN, 100) && ::recv(fd, buffer, sizeof buffer, 0) <= 0) {
                    ++doorClientGesloten_;
                    return;
                }
            }
            return;
        }
        if (gedrag_ == TGedrag::KopVloed) {
            // A status line and then header lines without end.
            const std::string status = "HTTP/1.1 200 OK\r\n";
            if (!Stuur(fd, status.data(), status.size()))
                return;
            const std::string regel = "X-Vulling: " + std::string(1000, 'v') + "\r\n";
            for (std::size_t gestuurd = 0; gestuurd < (64u << 20) && !bijna(); gestuurd += regel.size())
                if (!Stuur(fd, regel.data(), regel.size()))
                    return;
            return;
        }
        const bool bom = gedrag_ == TGedrag::DeflateBom;
        const std::string kop = std::string("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n") +
                                (bom ? "Content-Encoding: deflate\r\n" : "") + "Connection: close\r\n\r\n";
        if (!Stuur(fd, kop.data(), kop.size()))
            return;
        std::string blok(64 * 1024, bom ? '\0' : 'x');
        if (!bom) {
            for (std::size_t gestuurd = 0; gestuurd < (1u << 30) && !bijna(); gestuurd += blok.size())
                if (!Stuur(fd, blok.data(), blok.size()))
                    return;
            return;
        }
        // Four gigabytes of zero bytes, deflated as they are sent (about a thousand to one).
        z_stream z{};
        deflateInit(&z, Z_BEST_COMPRESSION);
        std::string uit(64 * 1024, '\0');
        for (std::uint64_t gelezen = 0; gelezen < (std::uint64_t{4} << 30) && !bijna(); gelezen += blok.size()) {
            z.next_in = reinterpret_cast<Bytef*>(blok.data());
            z.avail_in = static_cast<uInt>(blok.size());
            do {
                z.next_out = reinterpret_cast<Bytef*>(uit.data());
                z.avail_out = static_cast<uInt>(uit.size());
                deflate(&z, Z_NO_FLUSH);
                const std::size_t n = uit.size() - z.avail_out;
                if (n > 0 && !Stuur(fd, uit.data(), n)) {
                    deflateEnd(&z);
                    return;
                }
            } while (z.avail_out == 0);
        }
        deflateEnd(&z);
    }

    TGedrag gedrag_;
    int luister_ = -1;
    int poort_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> doorClientGesloten_{0};
    std::thread draad_;
};

// The process's resident memory in kB: now, and the peak since the last reset.
long StatusKb(const char* veld)
{
    std::ifstream in("/proc/self/status");
    std::string regel;
    while (std::getline(in, regel))
        if (regel.rfind(veld, 0) == 0)
            return std::stol(regel.substr(std::strlen(veld)));
    return -1;
}

void HerstelPiek()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

TEST(HttpWachtNotitie, HostileServersLeaveTheWindowGoingAndTheMemoryAlone)
{
    // The program's own installation of the web client installs the note.
    InstalleerCorvaneSync();
    QWidget venster;
    venster.resize(400, 300);
    venster.show();

    struct Geval {
        const char* naam;
        TGedrag gedrag;
        const char* codering;
        bool annuleer;
        const char* fout;
    };
    const Geval gevallen[] = {
        {"antwoordt nooit", TGedrag::Zwijgt, "identity", true, "afgebroken op verzoek van de gebruiker"},
        {"een gigabyte", TGedrag::Gigabyte, "identity", false, "groter dan 8 MB"},
        {"deflate-bom", TGedrag::DeflateBom, "deflate", false, "groter dan 8 MB"},
        {"kopregels zonder einde", TGedrag::KopVloed, "identity", false, "kopregels van het antwoord van de server "
                                                                        "zijn groter dan 256 KB"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        VijandigeServer server(g.gedrag);
        HerstelPiek();
        const long basis = StatusKb("VmRSS:");
        int tikken = 0;
        bool notitieGezien = false;
        QTimer tikker;
        QObject::connect(&tikker, &QTimer::timeout, &venster, [&] {
            ++tikken;
            venster.update();
            QWidget* notitie = HttpWachtNotitie();
            if (!notitie || !notitie->isVisible())
                return;
            if (!notitieGezien) {
                notitieGezien = true;
                notitie->grab().save("/tmp/shots-reliability/http_wait_note.png");
            }
            auto* knop = notitie->findChild<QPushButton*>("bbAnnuleren");
            if (g.annuleer && tikken >= 40 && knop && knop->isEnabled())
                QTest::mouseClick(knop, Qt::LeftButton, {}, knop->rect().center());
        });
        tikker.start(10);
        THttpVerzoek v;
        v.Url = server.Url();
        v.AcceptEncoding = g.codering;
        std::string fout;
        try {
            VoerHttpUit(v);
        } catch (const EHttpVerbinding& e) {
            fout = e.what();
        }
        tikker.stop();
        EXPECT_NE(fout.find(g.fout), std::string::npos) << fout;
        EXPECT_LT(StatusKb("VmHWM:") - basis, 100 * 1024);
        if (g.annuleer) {
            // The window's timer ran all through the call, and the note was there to cancel it.
            EXPECT_TRUE(notitieGezien);
            EXPECT_GE(tikken, 40);
        }
        EXPECT_EQ(HttpWachtNotitie(), nullptr);
    }
}

// A server that takes the connection and never answers, neither the request nor the TLS handshake: the
// note's Annuleren, clicked as soon as the note shows, ends the call with the cancel's message and closes the
// connection. The cancel wakes the transfer at once: on its own the transfer looks at a cancel only about once a
// second, and the note shows after 300 ms, so that without the wake-up every call would end some 700 ms after the
// click. Of three calls the quickest must end within 300 ms of its click (a busy machine may hold up one or two).
// How soon it is on a quiet machine is measured by bench_http_cancel.
TEST(HttpWachtNotitie, AnnulerenEndsAStalledCallAndClosesItsConnection)
{
    using Klok = std::chrono::steady_clock;
    InstalleerCorvaneSync();
    QWidget venster;
    venster.resize(400, 300);
    venster.show();
    for (const char* schema : {"http", "https"}) {
        SCOPED_TRACE(schema);
        VijandigeServer server(TGedrag::Zwijgt);
        auto snelste = Klok::duration::max();
        constexpr int kAanroepen = 3;
        for (int aanroep = 0; aanroep < kAanroepen; ++aanroep) {
            bool geklikt = false;
            Klok::time_point klik;
            QTimer tikker;
            QObject::connect(&tikker, &QTimer::timeout, &venster, [&] {
                QWidget* notitie = HttpWachtNotitie();
                auto* knop =
                    notitie && notitie->isVisible() ? notitie->findChild<QPushButton*>("bbAnnuleren") : nullptr;
                if (knop && knop->isEnabled() && !geklikt) {
                    geklikt = true;
                    klik = Klok::now();
                    QTest::mouseClick(knop, Qt::LeftButton, {}, knop->rect().center());
                }
            });
            tikker.start(10);
            THttpVerzoek v;
            v.Url = server.Url(schema);
            std::string fout = "geen fout";
            try {
                VoerHttpUit(v);
            } catch (const EHttpVerbinding& e) {
                fout = e.what();
            }
            const Klok::time_point terug = Klok::now();
            tikker.stop();
            ASSERT_TRUE(geklikt);
            snelste = std::min(snelste, terug - klik);
            EXPECT_EQ("De verbinding is afgebroken op verzoek van de gebruiker.", fout);
            EXPECT_EQ(HttpWachtNotitie(), nullptr);
            // The server sees the connection closed (long before it would give up itself, after 30 seconds).
            const auto grens = Klok::now() + std::chrono::seconds(20);
            while (server.DoorClientGesloten() <= aanroep && Klok::now() < grens)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            EXPECT_EQ(aanroep + 1, server.DoorClientGesloten());
        }
        EXPECT_LT(snelste, std::chrono::milliseconds(300))
            << std::chrono::duration_cast<std::chrono::milliseconds>(snelste).count() << " ms";
    }
}

} // namespace
} // namespace halvorin
