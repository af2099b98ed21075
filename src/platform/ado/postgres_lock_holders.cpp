#include "platform/ado/postgres_lock_holders.h"
#include "platform/ado/postgres_connection.h"

#include "foundation/text_encoding.h"

#include <poll.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace halvorin::ado::postgres {

namespace {

// How long making the connection, or one answer, may take before the look gives up.
constexpr auto kStapGrens = std::chrono::seconds(5);
// How long after an answer the question is asked again, should the wait go on (another session may hold it by
// then).
constexpr auto kOpnieuwNa = std::chrono::seconds(5);
// The question's own limits: the look never waits long for anything on the server.
constexpr const char* kEigenTijden = " -c statement_timeout=5000 -c lock_timeout=1000";

// The sessions that block the waiting one: those that hold a lock it waits for, and those ahead of it in the queue
// for one. The server shows the start of another login's transaction only to a member of pg_read_all_stats.
constexpr const char* kHoudersSql =
    "SELECT COALESCE(a.usename::text, ''), COALESCE(a.application_name, ''),"
    " COALESCE(CAST(pg_catalog.floor(extract(epoch FROM a.xact_start)) AS bigint)::text, '')"
    " FROM pg_catalog.pg_stat_activity a WHERE a.pid = ANY (pg_catalog.pg_blocking_pids(CAST($1 AS integer)))"
    " ORDER BY a.xact_start NULLS LAST, a.pid";

// The program named in a session's name: this program's sessions carry a name made from a secret after its own.
std::string Programma(std::string_view naam)
{
    const std::string_view eigen = kApplicationName;
    if (naam.size() > eigen.size() && naam.substr(0, eigen.size()) == eigen && naam[eigen.size()] == '-')
        return std::string(eigen);
    return Utf8ToCp1252(std::string(naam));
}

} // namespace

THouderBlik::THouderBlik(PGconn* werk) : proces_(werk ? PQbackendPID(werk) : 0)
{
    PQconninfoOption* opties = werk && proces_ != 0 ? PQconninfo(werk) : nullptr;
    if (!opties)
        return;
    std::vector<const char*> keys, values;
    std::string eigen;
    for (PQconninfoOption* o = opties; o->keyword; ++o) {
        if (!o->val || !*o->val)
            continue;
        if (std::strcmp(o->keyword, "options") == 0) {
            eigen = std::string(o->val) + kEigenTijden;
            continue;
        }
        keys.push_back(o->keyword);
        values.push_back(o->val);
    }
    if (eigen.empty())
        eigen = kEigenTijden;
    keys.push_back("options");
    values.push_back(eigen.c_str());
    keys.push_back(nullptr);
    values.push_back(nullptr);
    // expand_dbname 0: the database name is only a name, as in the waiting connection.
    conn_ = PQconnectStartParams(keys.data(), values.data(), 0);
    // The client library copied the settings: the password read out here is wiped before its memory is freed.
    for (PQconninfoOption* o = opties; o->keyword; ++o)
        if (o->val && std::strcmp(o->keyword, "password") == 0)
            explicit_bzero(o->val, std::strlen(o->val));
    PQconninfoFree(opties);
    if (!conn_ || PQstatus(conn_) == CONNECTION_BAD) {
        GeefOp();
        return;
    }
    stand_ = Stand::Verbinden;
    grens_ = std::chrono::steady_clock::now() + kStapGrens;
}

THouderBlik::~THouderBlik()
{
    if (conn_)
        PQfinish(conn_);
}

void THouderBlik::GeefOp()
{
    if (conn_)
        PQfinish(conn_);
    conn_ = nullptr;
    stand_ = Stand::Mislukt;
    houders_.clear();
}

bool THouderBlik::Gereed(short wat) const
{
    pollfd p{PQsocket(conn_), wat, 0};
    return p.fd >= 0 && ::poll(&p, 1, 0) > 0;
}

void THouderBlik::Stap()
{
    using Klok = std::chrono::steady_clock;
    if (stand_ == Stand::Mislukt)
        return;
    const auto nu = Klok::now();
    if (stand_ == Stand::Verbinden) {
        if (!Gereed(verbindStand_ == PGRES_POLLING_READING ? POLLIN : POLLOUT)) {
            if (nu >= grens_)
                GeefOp();
            return;
        }
        verbindStand_ = PQconnectPoll(conn_);
        if (verbindStand_ == PGRES_POLLING_FAILED) {
            GeefOp();
            return;
        }
        if (verbindStand_ != PGRES_POLLING_OK)
            return;
        PQsetnonblocking(conn_, 1);
        stand_ = Stand::Rust;
        volgende_ = nu;
    }
    if (stand_ == Stand::Rust) {
        if (nu < volgende_)
            return;
        const std::string proces = std::to_string(proces_);
        const char* waarden[1] = {proces.c_str()};
        if (!PQsendQueryParams(conn_, kHoudersSql, 1, nullptr, waarden, nullptr, nullptr, 0)) {
            GeefOp();
            return;
        }
        teVersturen_ = true;
        stand_ = Stand::Vragen;
        grens_ = nu + kStapGrens;
    }
    if (teVersturen_) {
        const int rest = PQflush(conn_);
        if (rest < 0) {
            GeefOp();
            return;
        }
        teVersturen_ = rest == 1;
    }
    if (!teVersturen_ && Gereed(POLLIN) && !PQconsumeInput(conn_)) {
        GeefOp();
        return;
    }
    if (teVersturen_ || PQisBusy(conn_)) {
        if (nu >= grens_)
            GeefOp();
        return;
    }
    LeesAntwoord();
}

void THouderBlik::LeesAntwoord()
{
    bool gelezen = false;
    std::vector<TSlotHouder> houders;
    while (PGresult* r = PQgetResult(conn_)) {
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQnfields(r) == 3) {
            gelezen = true;
            for (int i = 0; i < PQntuples(r); ++i) {
                TSlotHouder h{Utf8ToCp1252(PQgetvalue(r, i, 0)), Programma(PQgetvalue(r, i, 1)), std::nullopt};
                if (const char* sinds = PQgetvalue(r, i, 2); *sinds)
                    h.sinds = std::strtoll(sinds, nullptr, 10);
                houders.push_back(std::move(h));
            }
        }
        PQclear(r);
    }
    // A server that would not answer the question (no right to it) gives nothing to name: the look ends.
    if (!gelezen) {
        GeefOp();
        return;
    }
    houders_ = std::move(houders);
    stand_ = Stand::Rust;
    volgende_ = std::chrono::steady_clock::now() + kOpnieuwNa;
}

} // namespace halvorin::ado::postgres
