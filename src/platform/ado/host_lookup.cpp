#include "platform/ado/host_lookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <resolv.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace halvorin::ado {

namespace {

std::vector<std::string> Splits(const std::string& tekst)
{
    std::vector<std::string> delen;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t komma = tekst.find(',', begin);
        delen.push_back(tekst.substr(begin, komma == std::string::npos ? std::string::npos : komma - begin));
        if (komma == std::string::npos)
            return delen;
        begin = komma + 1;
    }
}

std::string Voeg(const std::vector<std::string>& delen)
{
    std::string tekst;
    for (std::size_t i = 0; i < delen.size(); ++i)
        tekst += (i ? "," : "") + delen[i];
    return tekst;
}

// A name, not a socket folder (a path, or an abstract socket's '@'), not a numeric address; an empty entry
// means the default socket.
bool IsNaam(const std::string& host)
{
    if (host.empty() || host[0] == '/' || host[0] == '@')
        return false;
    in6_addr adres{};
    return ::inet_pton(AF_INET, host.c_str(), &adres) != 1 && ::inet_pton(AF_INET6, host.c_str(), &adres) != 1;
}

// The name server that the lookups of the calling thread ask can be replaced through the environment, as the CA
// file can: HALVORIN_NAME_SERVER holds an IPv4 address with an optional port ("127.0.0.1:5353"), for a machine
// whose resolver settings the user may not change. The rest of the resolver's settings (RES_OPTIONS among them)
// stay as the system has them. Without the variable, or with a value that is no address, nothing changes.
void ZetNaamserverUitOmgeving()
{
    const char* waarde = std::getenv("HALVORIN_NAME_SERVER");
    if (!waarde || !*waarde)
        return;
    std::string adres = waarde;
    unsigned long poort = 53;
    if (const std::size_t dubbelepunt = adres.rfind(':'); dubbelepunt != std::string::npos) {
        char* einde = nullptr;
        poort = std::strtoul(adres.c_str() + dubbelepunt + 1, &einde, 10);
        if (!einde || *einde || poort == 0 || poort > 65535)
            return;
        adres.resize(dubbelepunt);
    }
    sockaddr_in server{};
    if (::inet_pton(AF_INET, adres.c_str(), &server.sin_addr) != 1 || ::res_init() != 0)
        return;
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<std::uint16_t>(poort));
    _res.nscount = 1;
    _res.nsaddr_list[0] = server;
}

} // namespace

bool HostNaamTeZoeken(const std::string& host)
{
    const std::vector<std::string> hosts = Splits(host);
    return std::any_of(hosts.begin(), hosts.end(), IsNaam);
}

struct TNaamOpzoeking::TStaat {
    std::mutex slot;
    std::condition_variable gereed;
    bool klaar = false;
    std::vector<std::string> hosts;
    // Per host: the addresses found (empty for a host that needs no lookup), or why a name was not found.
    std::vector<std::vector<std::string>> adressen;
    std::vector<bool> gevonden; // per host: it needs no lookup, or its name was found
    std::string fout;           // why the names that were not found were not, one line each
};

TNaamOpzoeking::TNaamOpzoeking(const std::string& host) : staat_(std::make_shared<TStaat>())
{
    staat_->hosts = Splits(host);
    // The thread has the state of its own: it may outlive this object.
    std::thread([staat = staat_] {
        // A name that is not found is left out of the list and the next host is tried, as the client library
        // does with a list of hosts; its words for each such name are kept for when no host is left.
        std::vector<std::vector<std::string>> adressen(staat->hosts.size());
        std::vector<bool> gevonden(staat->hosts.size(), true);
        std::string fout;
        ZetNaamserverUitOmgeving();
        for (std::size_t i = 0; i < staat->hosts.size(); ++i) {
            const std::string& naam = staat->hosts[i];
            if (!IsNaam(naam))
                continue;
            addrinfo hints{};
            hints.ai_family = AF_UNSPEC;
            hints.ai_socktype = SOCK_STREAM;
            addrinfo* lijst = nullptr;
            const int uitkomst = ::getaddrinfo(naam.c_str(), nullptr, &hints, &lijst);
            if (uitkomst == 0) {
                for (const addrinfo* a = lijst; a; a = a->ai_next) {
                    char tekst[NI_MAXHOST];
                    if (::getnameinfo(a->ai_addr, a->ai_addrlen, tekst, sizeof tekst, nullptr, 0, NI_NUMERICHOST) ==
                            0 &&
                        std::find(adressen[i].begin(), adressen[i].end(), tekst) == adressen[i].end())
                        adressen[i].emplace_back(tekst);
                }
                ::freeaddrinfo(lijst);
            }
            if (adressen[i].empty()) {
                gevonden[i] = false;
                fout += (fout.empty() ? "" : "\n") + ("could not translate host name \"" + naam + "\" to address") +
                        (uitkomst != 0 ? std::string(": ") + ::gai_strerror(uitkomst) : std::string());
            }
        }
        const std::lock_guard<std::mutex> hou(staat->slot);
        staat->adressen = std::move(adressen);
        staat->gevonden = std::move(gevonden);
        staat->fout = std::move(fout);
        staat->klaar = true;
        staat->gereed.notify_all();
    }).detach();
}

TNaamOpzoeking::~TNaamOpzoeking() = default;

bool TNaamOpzoeking::Klaar(int ms)
{
    std::unique_lock<std::mutex> hou(staat_->slot);
    return staat_->gereed.wait_for(hou, std::chrono::milliseconds(std::max(0, ms)), [&] { return staat_->klaar; });
}

bool TNaamOpzoeking::Doelen(const std::string& port, TVerbindDoelen& doelen, std::string& fout) const
{
    const std::lock_guard<std::mutex> hou(staat_->slot);
    if (!staat_->klaar || std::find(staat_->gevonden.begin(), staat_->gevonden.end(), true) == staat_->gevonden.end()) {
        fout = staat_->fout;
        return false;
    }
    const std::vector<std::string> poorten = Splits(port);
    const bool poortPerHost = staat_->hosts.size() > 1 && poorten.size() == staat_->hosts.size();
    std::vector<std::string> hosts, adressen, perHost;
    for (std::size_t i = 0; i < staat_->hosts.size(); ++i) {
        if (!staat_->gevonden[i])
            continue;
        const std::vector<std::string>& gevonden = staat_->adressen[i];
        for (std::size_t j = 0; j < std::max<std::size_t>(1, gevonden.size()); ++j) {
            hosts.push_back(staat_->hosts[i]);
            adressen.push_back(gevonden.empty() ? std::string() : gevonden[j]);
            if (poortPerHost)
                perHost.push_back(poorten[i]);
        }
    }
    doelen.host = Voeg(hosts);
    doelen.hostaddr = Voeg(adressen);
    doelen.port = poortPerHost ? Voeg(perHost) : port;
    return true;
}

} // namespace halvorin::ado
