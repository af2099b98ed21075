#pragma once

// The addresses of the office server's host name, looked up on a thread of its own: a name service that
// answers slowly, or not at all, never holds up the thread that waits for it (the window's), which looks
// whether the answer is there, waiting at most a moment each time, and may give the lookup up.

#include <memory>
#include <string>

namespace halvorin::ado {

// Whether the host setting (one host, or a list separated by commas) names a host by a name that must be
// looked up; a socket folder or a numeric address needs no lookup.
bool HostNaamTeZoeken(const std::string& host);

// The settings with which the server's client library connects to the addresses found: `host` keeps the names
// (for the server certificate's check and the password file), `hostaddr` holds an address for each host, one
// host entry per address found, and `port` follows the entries when it was a list of one port per host.
struct TVerbindDoelen {
    std::string host;
    std::string hostaddr;
    std::string port;
};

class TNaamOpzoeking {
public:
    // Begins the lookup of every name in the host setting (texts in UTF-8).
    explicit TNaamOpzoeking(const std::string& host);
    // The lookup goes on by itself when it is given up; its answer is then thrown away.
    ~TNaamOpzoeking();
    TNaamOpzoeking(const TNaamOpzoeking&) = delete;
    TNaamOpzoeking& operator=(const TNaamOpzoeking&) = delete;

    // Waits at most ms for the answer; true once it is there.
    bool Klaar(int ms);
    // After Klaar: the connection settings for the addresses found and the port setting, leaving out each host
    // whose name was not found (as the client library goes on to the next host of a list); false when no host
    // is left, with `fout` saying why each name was not found, in the words of the client library's own message
    // (one line each).
    bool Doelen(const std::string& port, TVerbindDoelen& doelen, std::string& fout) const;

private:
    struct TStaat;
    std::shared_ptr<TStaat> staat_;
};

} // namespace halvorin::ado
