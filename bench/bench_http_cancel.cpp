// links: online_ui online foundation Qt6::Widgets
// Annuleren in the waiting note of a web call: a loopback server takes each connection and never answers;
// as soon as the note shows, its Annuleren button is clicked, and the time from the click to the return of
// the call is taken, over 50 calls (target: the largest under 100 ms). Runs on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise.
#include "online/http_call.h"
#include "online/ui/http_wait_note.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace halvorin;
using Klok = std::chrono::steady_clock;

// Takes connections, reads what comes and never answers; closes a connection when the client does.
class StilleServer {
public:
    // Binds to port 0, so the system picks a free port, and getsockname reads back which one it
    // became. The thread starts last, because Draai needs a socket that is already listening.
    StilleServer()
    {
        luister_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in adres{};
        adres.sin_family = AF_INET;
        adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(luister_, reinterpret_cast<sockaddr*>(&adres), sizeof adres);
        ::listen(luister_, 16);
        socklen_t lengte = sizeof adres;
        ::getsockname(luister_, reinterpret_cast<sockaddr*>(&adres), &lengte);
        poort_ = ntohs(adres.sin_port);
        draad_ = std::thread([this] { Draai(); });
    }
    // The order matters: the flag lets Draai leave its loop, join waits for that, which the poll
    // timeout keeps to about 50 ms, and only then is the socket that Draai was polling closed.
    ~StilleServer()
    {
        stop_ = true;
        draad_.join();
        ::close(luister_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(poort_) + "/GetSmfStatus"; }

private:
    // Entry 0 is the listening socket and the rest are clients. Only this thread touches the list,
    // so it needs no lock.
    void Draai()
    {
        std::vector<pollfd> fds{{luister_, POLLIN, 0}};
        char buffer[4096];
        while (!stop_) {
            // The timeout makes the loop look at stop_ even when nothing arrives.
            if (::poll(fds.data(), fds.size(), 50) <= 0)
                continue;
            // Runs from the last entry down to 1, so erasing one doesn't shift entries still to be
            // visited and the listener is left out. With three entries it visits 2 and 1.
            for (std::size_t i = fds.size(); i-- > 1;) {
                // Received bytes are dropped, which keeps the caller waiting; 0 means the client
                // closed and a negative result an error, and both end the connection.
                if (fds[i].revents && ::recv(fds[i].fd, buffer, sizeof buffer, 0) <= 0) {
                    ::close(fds[i].fd);
                    fds.erase(fds.begin() + static_cast<std::ptrdiff_t>(i));
                }
            }
            // Accepting comes after the clients are handled; a new entry starts without events and
            // is first looked at after the next poll.
            if (fds[0].revents & POLLIN) {
                const int fd = ::accept(luister_, nullptr, nullptr);
                if (fd >= 0)
                    fds.push_back({fd, POLLIN, 0});
            }
        }
        for (std::size_t i = 1; i < fds.size(); ++i)
            ::close(fds[i].fd);
    }

    int luister_ = -1;
    int poort_ = 0;
    // Written by the destructor's thread and read by draad_, hence atomic.
    std::atomic<bool> stop_{false};
    std::thread draad_;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstalleerHttpWachtNotitie();
    QWidget venster;
    venster.resize(400, 300);
    venster.show();
    StilleServer server;

    constexpr int kRondes = 50;
    std::vector<double> ms;
    int nietGeannuleerd = 0;
    for (int ronde = 0; ronde < kRondes; ++ronde) {
        // The zero time means not clicked yet. It guards against a second click in the same round
        // and later tells whether there is a time to record.
        Klok::time_point klik{};
        QTimer tikker;
        // This can only fire while VoerHttpUit lets events run during its wait. Each tick looks
        // for a visible note with an enabled button.
        QObject::connect(&tikker, &QTimer::timeout, &venster, [&] {
            QWidget* notitie = HttpWachtNotitie();
            auto* knop = notitie && notitie->isVisible() ? notitie->findChild<QPushButton*>("bbAnnuleren") : nullptr;
            if (knop && knop->isEnabled() && klik == Klok::time_point{}) {
                // Taken before click(), so the work of the click handler counts too. The 5 ms
                // between ticks only delays the click and doesn't enter the result.
                klik = Klok::now();
                knop->click();
            }
        });
        tikker.start(5);
        THttpVerzoek v;
        v.Url = server.Url();
        try {
            VoerHttpUit(v);
            // A normal return means the call wasn't ended by the cancel; so does an exception with
            // another text, which is why the message is examined below.
            ++nietGeannuleerd;
        } catch (const EHttpVerbinding& e) {
            if (std::string(e.what()).find("afgebroken op verzoek van de gebruiker") == std::string::npos)
                ++nietGeannuleerd;
        }
        const Klok::time_point terug = Klok::now();
        tikker.stop();
        // A round without a click has no starting point and is left out; it still shows up in
        // nietGeannuleerd unless it ended with the cancel text.
        if (klik != Klok::time_point{})
            ms.push_back(std::chrono::duration<double, std::milli>(terug - klik).count());
    }
    // Sorted, the first is the minimum and the last the maximum. With 50 times the median is
    // element 25, the upper of the two in the middle.
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) {
        std::printf("no call was cancelled\n");
        return 1;
    }
    std::printf("Annuleren to the return of the call, %zu calls: median %.1f ms, max %.1f ms, min %.1f ms "
                "(target: max < 100 ms); calls not ended by the cancel: %d\n",
                ms.size(), ms[ms.size() / 2], ms.back(), ms.front(), nietGeannuleerd);
    return 0;
}
