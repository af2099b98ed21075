#pragma once

// A name server of the test's own, for a host name that answers slowly: a small DNS server on 127.0.0.1 (a UDP
// port the system hands out) that knows one name, and whose answers the test holds back until it lets them go, or
// sends after a delay. The program's own lookups of the office server's name ask it while the object lives: it
// names itself in HALVORIN_NAME_SERVER (the program's override of the name server), and RES_OPTIONS gives one
// try that waits as long as the resolver lets it, so that a held answer is never asked again. Both variables are
// as they were once the object goes. Needs no privilege.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace halvorin::testing {

class TTrageNaamserver {
public:
    using Klok = std::chrono::steady_clock;

    // `naam` answers with the IPv4 address `adres` (and no IPv6 address); every other name is unknown. A held
    // answer goes out at the latest after `uiterlijk`, so that a program that waits for it cannot hang a test.
    TTrageNaamserver(std::string naam, const std::string& adres, std::chrono::milliseconds uiterlijk)
        : naam_(std::move(naam)), uiterlijk_(uiterlijk)
    {
        ::inet_pton(AF_INET, adres.c_str(), &adres_);
        socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t lengte = sizeof a;
        if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&a), &lengte) != 0) {
            reden_ = std::string("no loopback port for the name server: ") + std::strerror(errno);
            return;
        }
        Zet("HALVORIN_NAME_SERVER", "127.0.0.1:" + std::to_string(ntohs(a.sin_port)), naamserverVoor_);
        Zet("RES_OPTIONS", "timeout:30 attempts:1", optiesVoor_);
        werkt_ = true;
        draad_ = std::thread([this] { Dien(); });
    }

    ~TTrageNaamserver()
    {
        stop_ = true;
        if (draad_.joinable())
            draad_.join();
        if (werkt_) {
            Herstel("HALVORIN_NAME_SERVER", naamserverVoor_);
            Herstel("RES_OPTIONS", optiesVoor_);
        }
        if (socket_ >= 0)
            ::close(socket_);
    }
    TTrageNaamserver(const TTrageNaamserver&) = delete;
    TTrageNaamserver& operator=(const TTrageNaamserver&) = delete;

    bool Werkt() const { return werkt_; }
    const std::string& Reden() const { return reden_; }

    // From now on the answers for the name wait until LaatGaan (or the latest moment).
    void Houd() { gehouden_ = true; }
    // Sends every held answer now and answers at once from now on.
    void LaatGaan() { gehouden_ = false; }
    // Answers for the name go out this long after their question.
    void Vertraag(std::chrono::milliseconds vertraging) { vertraging_ = vertraging.count(); }
    // The questions for the name so far; those whose answer is held now.
    int Vragen() const { return vragen_; }
    int Wachtend() const { return wachtend_; }

private:
    struct TVraag {
        std::vector<unsigned char> antwoord;
        sockaddr_in van{};
        Klok::time_point gekomen;
    };

    static void Zet(const char* naam, const std::string& waarde, std::optional<std::string>& voor)
    {
        if (const char* oud = std::getenv(naam))
            voor = oud;
        ::setenv(naam, waarde.c_str(), 1);
    }

    static void Herstel(const char* naam, const std::optional<std::string>& voor)
    {
        if (voor)
            ::setenv(naam, voor->c_str(), 1);
        else
            ::unsetenv(naam);
    }

    void Dien()
    {
        std::vector<TVraag> wachtrij;
        while (!stop_) {
            pollfd p{socket_, POLLIN, 0};
            if (::poll(&p, 1, 5) > 0) {
                unsigned char buffer[512];
                TVraag vraag;
                socklen_t lengte = sizeof vraag.van;
                const ssize_t n = ::recvfrom(socket_, buffer, sizeof buffer, 0,
                                             reinterpret_cast<sockaddr*>(&vraag.van), &lengte);
                bool deNaam = false;
                if (n > 12 && Antwoord(buffer, static_cast<std::size_t>(n), vraag.antwoord, deNaam)) {
                    vraag.gekomen = Klok::now();
                    if (deNaam) {
                        ++vragen_;
                        wachtrij.push_back(std::move(vraag));
                    } else {
                        Stuur(vraag);
                    }
                }
            }
            const auto nu = Klok::now();
            for (auto it = wachtrij.begin(); it != wachtrij.end();) {
                const bool tijd = nu - it->gekomen >= std::chrono::milliseconds(vertraging_.load());
                if ((!gehouden_ && tijd) || nu - it->gekomen >= uiterlijk_) {
                    Stuur(*it);
                    it = wachtrij.erase(it);
                } else {
                    ++it;
                }
            }
            wachtend_ = static_cast<int>(wachtrij.size());
        }
        // A lookup still waiting ends now.
        for (const TVraag& vraag : wachtrij)
            Stuur(vraag);
    }

    void Stuur(const TVraag& vraag)
    {
        ::sendto(socket_, vraag.antwoord.data(), vraag.antwoord.size(), 0,
                 reinterpret_cast<const sockaddr*>(&vraag.van), sizeof vraag.van);
    }

    // The answer to a question: the address for the name's A record, no records for its other types, and "no
    // such name" for any other name. False for what is no question.
    bool Antwoord(const unsigned char* vraag, std::size_t n, std::vector<unsigned char>& antwoord, bool& deNaam) const
    {
        std::string naam;
        std::size_t i = 12;
        while (i < n && vraag[i] != 0) {
            const std::size_t lengte = vraag[i];
            if (lengte > 63 || i + 1 + lengte >= n)
                return false;
            naam += (naam.empty() ? "" : ".") + std::string(reinterpret_cast<const char*>(vraag + i + 1), lengte);
            i += 1 + lengte;
        }
        if (i + 5 > n)
            return false;
        const std::size_t eindVraag = i + 5;
        const int soort = vraag[i + 1] << 8 | vraag[i + 2];
        deNaam = Gelijk(naam, naam_);
        const bool adres = deNaam && soort == 1;
        antwoord.assign(vraag, vraag + eindVraag);
        antwoord[2] = static_cast<unsigned char>(0x84 | (vraag[2] & 0x01)); // an answer, with authority
        antwoord[3] = static_cast<unsigned char>(deNaam ? 0x80 : 0x83);      // "no such name" for others
        antwoord[4] = 0;
        antwoord[5] = 1;
        antwoord[6] = 0;
        antwoord[7] = adres ? 1 : 0;
        for (int k = 8; k < 12; ++k)
            antwoord[static_cast<std::size_t>(k)] = 0;
        if (adres) {
            const unsigned char record[] = {0xC0, 0x0C, 0, 1, 0, 1, 0, 0, 0, 0, 0, 4};
            antwoord.insert(antwoord.end(), std::begin(record), std::end(record));
            const auto* a = reinterpret_cast<const unsigned char*>(&adres_);
            antwoord.insert(antwoord.end(), a, a + 4);
        }
        return true;
    }

    static bool Gelijk(const std::string& a, const std::string& b)
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    }

    std::string naam_;
    in_addr adres_{};
    std::chrono::milliseconds uiterlijk_;
    std::string reden_;
    std::optional<std::string> naamserverVoor_, optiesVoor_;
    int socket_ = -1;
    bool werkt_ = false;
    std::atomic<bool> stop_{false}, gehouden_{false};
    std::atomic<long long> vertraging_{0};
    std::atomic<int> vragen_{0}, wachtend_{0};
    std::thread draad_;
};

} // namespace halvorin::testing
