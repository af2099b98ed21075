// The PostgreSQL connection's session and its reconnection: making the connection without blocking (its host
// name looked up on a thread of its own), naming the session, noticing a connection the server closed, and
// making it again with its session marks.

#include "platform/ado/postgres_connection.h"
#include "platform/ado/server_roles.h"

#include "foundation/error_routine.h"
#include "foundation/text_encoding.h"

#include <libpq-fe.h>

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace halvorin::ado::postgres {

// Called again and again, this carries a reconnection on in small pieces: herstartLoopt_ and
// herstartGrens_ keep the attempt between calls, so a second call goes on with it instead of
// beginning another. It is true only when the session is usable now.
bool PostgresConnection::CheckConnection()
{
    // During a wait or inside a transaction the connection is left alone: reading here would take
    // answers meant for the statement under way, and a reconnection would drop the transaction
    // unnoticed.
    if (!conn_ || bezig_ || inTrans_)
        return IsOpen();
    if (!herstartLoopt_) {
        // PQstatus does not look at the socket itself, so what came in is read first; only then
        // does a close by the server show in the status.
        LeesWatBinnenkwam();
        if (PQstatus(conn_) == CONNECTION_OK) {
            oud_.VergeetBeeindigde(*this);
            oud_.NeemMerkenOver(*this);
            return true;
        }
        if (!BeginHerstart())
            return false;
    }
    // A frame's time at most: a server that answers at all takes a connection within it.
    const auto frame = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLookMs);
    Poging poging = Poging::Bezig;
    for (auto nu = std::chrono::steady_clock::now(); poging == Poging::Bezig && nu < frame;
         nu = std::chrono::steady_clock::now())
        poging = VerbindStap(static_cast<int>(
            std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::milliseconds>(frame - nu).count())));
    // The attempt stays open for the next call, which skips BeginHerstart because herstartLoopt_
    // is still set.
    if (poging == Poging::Bezig) {
        // An attempt that outlives the connection time-out is given up; the next look begins afresh.
        if (std::chrono::steady_clock::now() >= herstartGrens_)
            herstartLoopt_ = false;
        return false;
    }
    herstartLoopt_ = false;
    // Success and failure both come here; the status of conn_ tells them apart, also when the name
    // lookup failed and the old, broken conn_ is still in place.
    if (PQstatus(conn_) != CONNECTION_OK)
        return false;
    NaHerverbinden();
    return true;
}

// With code 57P01 and server "db1" the text begins "De verbinding met de databaseserver db1 is
// verbroken doordat de server werd gestopt"; a code RedenVerbroken does not know adds nothing
// between "verbroken" and the semicolon.
std::string PostgresConnection::Verbroken(const std::string& code) const
{
    return "De verbinding met de databaseserver " + ServerNaam() + " is verbroken" + RedenVerbroken(code) +
           "; wat u net deed is niet opgeslagen in de database.\r\nProbeer het opnieuw: het programma maakt " +
           "dan zelf opnieuw verbinding.";
}

std::string PostgresConnection::RedenVerbroken(const std::string& code)
{
    if (code == "57P01" || code == "57P03")
        return " doordat de server werd gestopt";
    if (code == "57P05" || code == "25P03")
        return " doordat de server een verbinding die te lang wachtte heeft be\xEBindigd";
    // The texts are in code page 1252, where the byte EB above is an e with diaeresis; the "i"
    // after it is no hexadecimal digit, so the escape ends there.
    if (code == "57P02")
        return " doordat de server onverwacht stopte";
    return std::string();
}

// A result that carries an SQLSTATE of its own wins. Without one, the code BijMededeling kept when
// the server announced the close is used, which may be empty.
std::string PostgresConnection::SluitCode(const PGresult* r) const
{
    const char* code = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    return code && *code ? std::string(code) : sluitCode_;
}

// Has the shape of a libpq notice receiver, so `zelf` must point to the PostgresConnection. A
// closing message that arrives while no query runs comes as a notice, and its code is kept for
// SluitCode.
void PostgresConnection::BijMededeling(void* zelf, const PGresult* r)
{
    // The severity is asked for in its untranslated form, since the ordinary field follows the
    // server's language and the comparison with "FATAL" could then miss.
    const char* ernst = PQresultErrorField(r, PG_DIAG_SEVERITY_NONLOCALIZED);
    const char* code = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    if (ernst && code && (std::string_view(ernst) == "FATAL" || std::string_view(ernst) == "PANIC"))
        static_cast<PostgresConnection*>(zelf)->sluitCode_ = code;
    else if (const char* tekst = PQresultErrorMessage(r))
        std::fputs(tekst, stderr);
}

// Host "db1" with port "5433" gives "db1:5433"; without a port it is just "db1".
std::string PostgresConnection::ServerNaam() const
{
    return params_.host + (params_.port.empty() ? std::string() : ":" + params_.port);
}

// The waiting counterpart of CheckConnection, run before each statement of Run: it returns with a
// usable session or throws. An attempt CheckConnection already began is finished under its own
// time limit, not started over.
void PostgresConnection::HerstelVerbinding()
{
    // A statement from a timer while the connection is being made waits for nothing: it fails.
    if (bezig_)
        Fail(kSource, "De verbinding met de databaseserver wacht nog op het antwoord op een vorige opdracht");
    if (!herstartLoopt_) {
        LeesWatBinnenkwam();
        if (PQstatus(conn_) == CONNECTION_OK)
            return;
        // A transaction lost with its connection is reported before anything is reconnected, since
        // going on in a new session would silently drop its earlier statements. With inTrans_
        // cleared, the next call does reconnect.
        if (inTrans_) {
            inTrans_ = false;
            Fail(kSource, Verbroken(SluitCode(nullptr)));
        }
        // The result need not be looked at: after a failed start herstartLoopt_ stays false, so
        // the wait below is skipped and the call ends in the error.
        BeginHerstart();
    }
    bool afgebroken = false;
    const bool gelukt = herstartLoopt_ && RondVerbindenAf(herstartGrens_, afgebroken);
    herstartLoopt_ = false;
    if (!gelukt) {
        // The new session has none of the old one's prepared statements.
        VergeetBewaard();
        // The client library's (English) reason goes to the log; the user reads the Dutch one.
        if (!afgebroken)
            FoutMelding("Geen verbinding met de databaseserver " + ServerNaam() + ": " + Trim(VerbindFout()),
                        true);
        Fail(kSource, "Er is geen verbinding met de databaseserver " + ServerNaam() + ".\r\n" +
                          "Controleer of de server draait en of deze werkplek het netwerk bereikt, en probeer " +
                          "het opnieuw. Lukt dat niet, vraag dan de beheerder van de server om hulp." +
                          (afgebroken ? "\r\n(" + GeenVerbindingReden() + ")" : std::string()));
    }
    // This comes after RondVerbindenAf has cleared bezig_, because the statements sent here go
    // through Uitvoer, which refuses to run while bezig_ is set.
    NaHerverbinden();
}

// Takes in what the server sent unasked, without waiting: poll gets a time of 0. At most four
// rounds are read, so a stream of messages cannot hold the caller.
void PostgresConnection::LeesWatBinnenkwam()
{
    for (int i = 0; i < 4 && PQstatus(conn_) == CONNECTION_OK; ++i) {
        pollfd p{PQsocket(conn_), POLLIN, 0};
        if (p.fd < 0 || ::poll(&p, 1, 0) <= 0)
            break;
        if (!PQconsumeInput(conn_))
            break;
        // On an idle connection PQisBusy is false and PQgetResult gives null, which ends the loop;
        // a leftover result is dropped.
        while (!PQisBusy(conn_)) {
            PGresult* oud = PQgetResult(conn_);
            if (!oud)
                break;
            PQclear(oud);
        }
    }
}

// A time-out of 0 or less counts as one second, so an attempt has some time to succeed.
std::chrono::steady_clock::time_point PostgresConnection::VerbindGrens() const
{
    return std::chrono::steady_clock::now() + std::chrono::seconds(std::max(1, params_.connectTimeoutSeconds));
}

std::string PostgresConnection::GeenVerbindingReden() const
{
    return "de server gaf binnen " + std::to_string(std::max(1, params_.connectTimeoutSeconds)) +
           " seconden geen antwoord, of het wachten werd afgebroken";
}

bool PostgresConnection::BeginHerstart()
{
    herstartLoopt_ = false;
    // StartVerbinding clears wachtwoord_ after use, so each new attempt reads the password back
    // from the old connection. It has to be copied now: the pointer belongs to conn_, which
    // StartVerbinding ends.
    if (const char* wachtwoord = conn_ ? PQpass(conn_) : nullptr)
        wachtwoord_ = wachtwoord;
    BeginVerbinden();
    if (verbindStand_ == PGRES_POLLING_FAILED)
        return false;
    herstartLoopt_ = true;
    herstartGrens_ = VerbindGrens();
    return true;
}

// While a host name is being looked up the old conn_ stays in place, and verbindStand_ merely says
// "not failed"; VerbindStap looks at opzoeking_ first.
void PostgresConnection::BeginVerbinden()
{
    verbindFout_.clear();
    opzoeking_.reset();
    if (HostNaamTeZoeken(host_)) {
        opzoeking_ = std::make_unique<TNaamOpzoeking>(host_);
        verbindStand_ = PGRES_POLLING_WRITING;
        return;
    }
    StartVerbinding(TVerbindDoelen{host_, std::string(), port_});
}

// The arrays hold bare pointers into instellingen_, doelen and wachtwoord_, so none of these may
// change before PQconnectStartParams has returned. A null key ends the list.
void PostgresConnection::StartVerbinding(const TVerbindDoelen& doelen)
{
    std::vector<const char*> keys, values;
    for (const auto& [key, value] : instellingen_) {
        keys.push_back(key.c_str());
        values.push_back(value.c_str());
    }
    // Given a hostaddr, libpq connects to that address without a lookup of its own, and still uses
    // host for checks such as the server certificate's name.
    const std::pair<const char*, const std::string*> doel[] = {
        {"host", &doelen.host}, {"hostaddr", &doelen.hostaddr}, {"port", &doelen.port}, {"password", &wachtwoord_}};
    // An empty value is left out, so that libpq falls back on its own default for it.
    for (const auto& [key, value] : doel)
        if (!value->empty()) {
            keys.push_back(key);
            values.push_back(value->c_str());
        }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    // expand_dbname 0: the database name is only a name, never read as further connection settings.
    PGconn* nieuw = PQconnectStartParams(keys.data(), values.data(), 0);
    wachtwoord_.clear();
    if (conn_)
        PQfinish(conn_);
    conn_ = nieuw;
    // libpq wants the first wait after the start to be for writing, as if PQconnectPoll had just
    // asked for it.
    verbindStand_ = conn_ && PQstatus(conn_) != CONNECTION_BAD ? PGRES_POLLING_WRITING : PGRES_POLLING_FAILED;
    if (!conn_)
        verbindFout_ = "out of memory";
}

std::string PostgresConnection::VerbindFout() const
{
    return Utf8ToCp1252(!verbindFout_.empty() ? verbindFout_ : conn_ ? PQerrorMessage(conn_) : "");
}

// Takes one step and waits at most `ms`: first the name lookup, then the handshake. Bezig means
// call again; the other two outcomes are final and are repeated on a later call without touching
// the socket.
PostgresConnection::Poging PostgresConnection::VerbindStap(int ms)
{
    if (opzoeking_) {
        if (!opzoeking_->Klaar(ms))
            return Poging::Bezig;
        TVerbindDoelen doelen;
        const bool gevonden = opzoeking_->Doelen(port_, doelen, verbindFout_);
        opzoeking_.reset();
        if (!gevonden) {
            // StartVerbinding, which otherwise clears the password, is not reached on this path.
            wachtwoord_.clear();
            verbindStand_ = PGRES_POLLING_FAILED;
            return Poging::Mislukt;
        }
        StartVerbinding(doelen);
        return verbindStand_ == PGRES_POLLING_FAILED ? Poging::Mislukt : Poging::Bezig;
    }
    if (verbindStand_ == PGRES_POLLING_OK)
        return Poging::Gelukt;
    if (verbindStand_ == PGRES_POLLING_FAILED)
        return Poging::Mislukt;
    // The socket is asked for at each step, because libpq may change to another one during the
    // handshake.
    const int fd = PQsocket(conn_);
    if (fd < 0) {
        verbindStand_ = PGRES_POLLING_FAILED;
        return Poging::Mislukt;
    }
    pollfd p{fd, static_cast<short>(verbindStand_ == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
    const int n = ::poll(&p, 1, ms);
    if (n < 0 && errno != EINTR) {
        verbindStand_ = PGRES_POLLING_FAILED;
        return Poging::Mislukt;
    }
    // A time-out and an interrupted poll both count as no news yet.
    if (n <= 0)
        return Poging::Bezig;
    verbindStand_ = PQconnectPoll(conn_);
    if (verbindStand_ == PGRES_POLLING_OK)
        return Poging::Gelukt;
    return verbindStand_ == PGRES_POLLING_FAILED ? Poging::Mislukt : Poging::Bezig;
}

// Waits until the attempt is settled or `grens` has passed. bezig_ is set meanwhile, so that a
// statement started by a timer during the wait is refused; Einde clears it on an exception too.
bool PostgresConnection::RondVerbindenAf(std::chrono::steady_clock::time_point grens, bool& afgebroken)
{
    bezig_ = true;
    struct Einde {
        bool& bezig;
        ~Einde() { bezig = false; }
    } einde{bezig_};
    TWachtVoor verbinding(TWachtSoort::Verbinding);
    Poging poging = Poging::Bezig;
    // `afgebroken` tells giving up apart from a refusal: when VerbindStap itself reports Mislukt,
    // WachtOp returns true, so `afgebroken` is false and VerbindFout has the reason.
    afgebroken = !WachtOp([&](int ms) { return (poging = VerbindStap(ms)) != Poging::Bezig; }, grens,
                          kVerbindStilMs);
    return poging == Poging::Gelukt;
}

// sessie_ is emptied first, so that after a failure it does not describe the old session. The
// columns read below are 1, the start of the session, and 3, its schema; 0 and 2 only carry out
// the settings.
void PostgresConnection::NoemSessie()
{
    sessie_ = TSessie{};
    Uitvoer([&] { return PQsendQuery(conn_, WerkAlsEigenaarSql()); });
    // The last argument false of set_config makes a setting last for the session instead of the
    // current transaction.
    const std::string sql =
        "SELECT pg_catalog.set_config('application_name', " + SessieNaamUit("CAST($1 AS text)") +
        ", false), extract(epoch FROM backend_start)::text, pg_catalog.set_config('" + kGeheimenInstelling +
        "', $2, false), COALESCE(pg_catalog.quote_ident(pg_catalog.current_schema()), '')"
        " FROM pg_stat_activity WHERE pid = pg_backend_pid()";
    const std::string geheimen = EigenGeheimen();
    const char* waarden[2] = {geheim_.c_str(), geheimen.c_str()};
    Result r = Uitvoer([&] {
        return PQsendQueryParams(conn_, sql.c_str(), 2, nullptr, waarden, nullptr, nullptr, 0);
    });
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) != 1)
        return;
    sessie_.proces = PQbackendPID(conn_);
    sessie_.start = PQgetvalue(r.get(), 0, 1);
    sessie_.geheim = geheim_;
    schema_ = PQgetvalue(r.get(), 0, 3);
}

// Brings a new session to the state of the old one. The order matters: old sessions are dealt with
// before the marks are asked for, since such a session may still hold them.
void PostgresConnection::NaHerverbinden()
{
    // Non-blocking mode belongs to one PGconn and has to be set again on each new one.
    PQsetnonblocking(conn_, 1);
    sluitCode_.clear();
    VergeetBewaard();
    baseNames_.clear();
    ++reconnections_;
    // A session that could not be named is still usable, so this error does not undo the
    // reconnection.
    try {
        NoemSessie();
    } catch (const AdoError&) {
    }
    // A session still busy with a COMMIT whose outcome is not known yet is let finish it.
    oud_.BeeindigNaHerverbinden(*this);
    std::set<std::pair<std::int32_t, std::int32_t>> merken;
    // The loop runs over its own copy, because marks_ is filled again while it runs.
    merken.swap(marks_);
    for (const auto& [a, b] : merken) {
        try {
            // A holder found gone by the time it is looked up ended just now: the mark is tried again.
            for (int poging = 0; poging < 3 && !TakeSessionMark(a, b); ++poging) {
                const Houder houder = MerkHouder(a, b);
                if (houder == Houder::Geen)
                    continue;
                // A mark held by an abandoned session of ours still counts as ours and is handed
                // to oud_ to follow; one held by anybody else is recorded as lost.
                if (houder == Houder::Verlaten) {
                    marks_.insert({a, b});
                    oud_.HoudtMerk(a, b);
                } else {
                    lostMarks_.insert({a, b});
                }
                break;
            }
        } catch (const AdoError&) {
        }
    }
}

// A granted advisory lock taken with two keys shows in pg_locks with objsubid 2, the first key in
// classid and the second in objid. Such locks are per database, hence the last condition. Only the
// first row found decides.
PostgresConnection::Houder PostgresConnection::MerkHouder(std::int32_t a, std::int32_t b)
{
    // The parameters of oud_ go first, because kIsVerlaten stands before the two keys in the SQL
    // text.
    std::vector<Value> waarden = oud_.Parameters();
    waarden.insert(waarden.end(), {Value(static_cast<std::int64_t>(a)), Value(static_cast<std::int64_t>(b))});
    const QueryResult r = Query("SELECT " + TOudeSessies::kIsVerlaten +
                                    " FROM pg_locks l LEFT JOIN pg_stat_activity s ON s.pid = l.pid"
                                    " WHERE l.locktype = 'advisory' AND l.granted AND l.objsubid = 2 AND"
                                    " l.classid::bigint = ? AND l.objid::bigint = ? AND l.database ="
                                    " (SELECT oid FROM pg_database WHERE datname = current_database())",
                                waarden);
    if (r.rows.empty())
        return Houder::Geen;
    return r.rows[0][0].AsInteger() != 0 ? Houder::Verlaten : Houder::Ander;
}

} // namespace halvorin::ado::postgres
