#pragma once
// A COMMIT the server holds until the test lets it go, and a user who gives up waiting for its answer.
//
// The table's deferred trigger runs `kHoudCommit`: it waits for lock 4711, which a connection of the test holds.
// The waiter of `Wachter()` plays the user at the waiting note. A wait is taken for the COMMIT's answer only once
// the server shows the COMMIT blocked on that lock; that one is cancelled. The waits that follow until `Klaar()`
// (the new connection, what became of the COMMIT) are waited out with the lock let go, or cancelled too when
// the user gives the outcome up. Every other wait is waited out: a busy machine that makes some statement slow
// changes nothing.

#include "platform/ado/ado_connection.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace halvorin::testing {

inline constexpr const char* kHoudCommit = "PERFORM pg_advisory_xact_lock_shared(4711);";
// Lock 4711 as the test's holder takes it.
inline constexpr const char* kNeemCommitSlot = "SELECT pg_advisory_lock(4711)";

// The server shows a session waiting for the lock: the COMMIT has reached its trigger.
inline bool CommitVastOpSlot(ado::Connection& c)
{
    return c.Query("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND NOT granted AND objsubid = 1"
                   " AND objid = 4711",
                   {})
               .rows[0][0]
               .AsInteger() > 0;
}

// The table `werk` whose deferred trigger holds every COMMIT that stored a row in it, and then refuses the
// row "fout". Its column `merk` takes the mark of the COMMIT that stored the row; the table `werk_merken`
// takes a COMMIT's mark in a row of its own, with the name of the session that wrote it in `sessie`.
inline void MaakVastgehoudenWerk(ado::Connection& beheer)
{
    beheer.Execute("CREATE TABLE werk (id INTEGER PRIMARY KEY, tekst TEXT, merk TEXT)", {});
    beheer.Execute("CREATE TABLE werk_merken (merk TEXT PRIMARY KEY, werk INTEGER,"
                   " sessie TEXT DEFAULT current_setting('application_name'))",
                   {});
    beheer.Execute(std::string("CREATE FUNCTION houd() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN ") +
                       kHoudCommit +
                       " IF NEW.tekst = 'fout' THEN RAISE EXCEPTION 'geweigerd'; END IF; RETURN NULL; END $$",
                   {});
    beheer.Execute("CREATE CONSTRAINT TRIGGER houd AFTER INSERT ON werk DEFERRABLE INITIALLY DEFERRED"
                   " FOR EACH ROW EXECUTE FUNCTION houd()",
                   {});
}

// The places of the marks in `werk` (its column `merk`) and in `werk_merken` (a row of its own), as the program's
// own places are constants of its code.
inline constexpr ado::CommitMarkPlace kWerkMerkKolom{"werk", "werk", "merk", "id"};
inline constexpr ado::CommitMarkPlace kWerkMerkRij{"werk_merken", "werk_merken", "merk", "", "sessie"};
inline constexpr const ado::CommitMarkPlace* kWerkMerkPlaatsen[] = {&kWerkMerkKolom, &kWerkMerkRij};

// The rows of `werk` once no session runs a COMMIT any more (a minute at most).
inline std::int64_t RijenNaOudeCommit(ado::Connection& beheer)
{
    const auto grens = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!beheer.Query("SELECT 1 FROM pg_stat_activity WHERE query = 'COMMIT' AND state = 'active'", {})
                .rows.empty() &&
           std::chrono::steady_clock::now() < grens)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return beheer.Query("SELECT COUNT(*) FROM werk", {}).rows[0][0].AsInteger();
}

// Installs a waiter for the test and puts the one before back at the end.
class ProefWachter {
public:
    explicit ProefWachter(ado::TDatabaseWachter w) : vorige_(ado::InstalleerDatabaseWachter(std::move(w))) {}
    ~ProefWachter() { ado::InstalleerDatabaseWachter(std::move(vorige_)); }

private:
    ado::TDatabaseWachter vorige_;
};

class TVastgehoudenCommit {
public:
    // `verbind` makes a connection to the server of the table; `wachtOpUitkomst`: the user waits for the outcome.
    TVastgehoudenCommit(const std::function<std::unique_ptr<ado::Connection>()>& verbind, bool wachtOpUitkomst)
        : houder_(verbind()), kijker_(verbind()), wachtOpUitkomst_(wachtOpUitkomst)
    {
        houder_->Query(kNeemCommitSlot, {});
    }

    // Closing the holder's session lets the lock go without waiting for an answer.
    void LaatLos() { houder_.reset(); }
    // The COMMIT and what became of it are over: later waits are waited out.
    void Klaar() { klaar_ = true; }
    // How many waits belonged to the COMMIT and its outcome.
    int Gewacht() const { return gewacht_; }

    ado::TDatabaseWachter Wachter()
    {
        return [this](const std::function<bool()>& klaar, const std::function<void()>& annuleer) {
            if (eigen_ || klaar_) {
                WachtUit(klaar);
                return;
            }
            if (!opgegeven_) {
                while (!klaar()) {
                    if (VastOpSlot()) {
                        opgegeven_ = true;
                        ++gewacht_;
                        annuleer();
                        return;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
                return;
            }
            ++gewacht_;
            if (!wachtOpUitkomst_) {
                annuleer();
                return;
            }
            LaatLos();
            WachtUit(klaar);
        };
    }

private:
    static void WachtUit(const std::function<bool()>& klaar)
    {
        while (!klaar())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    bool VastOpSlot()
    {
        eigen_ = true;
        const bool vast = CommitVastOpSlot(*kijker_);
        eigen_ = false;
        return vast;
    }

    std::unique_ptr<ado::Connection> houder_;
    std::unique_ptr<ado::Connection> kijker_;
    bool wachtOpUitkomst_;
    bool opgegeven_ = false;
    bool klaar_ = false;
    bool eigen_ = false;
    int gewacht_ = 0;
};

} // namespace halvorin::testing
