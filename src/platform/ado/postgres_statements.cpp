// The PostgreSQL connection's statements and how the program waits for their answers: every statement is sent
// and read without blocking, with the waiting note after a second; a statement runs under a savepoint inside a
// transaction, and is kept prepared on the server once it runs a second time.

#include "platform/ado/postgres_connection.h"
#include "platform/ado/lock_waits.h"
#include "platform/ado/postgres_driver.h"
#include "platform/ado/postgres_lock_holders.h"
#include "platform/ado/postgres_values.h"
#include "platform/ado/server_error.h"

#include "foundation/text_encoding.h"

#include <libpq-fe.h>

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace halvorin::ado {

namespace {

// What this thread is waiting for and who blocks it. The waiting code sets both, and the waiter
// reads them through the two functions below while it shows its note.
thread_local TWachtSoort huidigeWachtSoort = TWachtSoort::Antwoord;
thread_local std::vector<TSlotHouder> huidigeSlotHouders;

} // namespace

TWachtSoort HuidigeWachtSoort()
{
    return huidigeWachtSoort;
}

// Gives a copy, since the list is replaced at each step of a running wait.
std::vector<TSlotHouder> HuidigeSlotHouders()
{
    return huidigeSlotHouders;
}

// Copies the text in one pass. For example "a = ? AND b = '?' AND c = ?" becomes "a = $1 AND b =
// '?' AND c = $2" with count 2. A literal or comment without an end runs to the end of the text.
std::string NumberParameters(std::string_view sql, int& count)
{
    std::string out;
    out.reserve(sql.size() + 16);
    count = 0;
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            // A quoted literal or name; a doubled quote stays inside it.
            out += c;
            ++i;
            while (i < sql.size()) {
                out += sql[i];
                if (sql[i] == c) {
                    // In 'it''s ?' the two quotes in the middle are copied together and the scan
                    // stays inside, so the question mark is not numbered.
                    if (i + 1 < sql.size() && sql[i + 1] == c) {
                        out += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            // The line end itself is not part of the piece; the next round copies it as an
            // ordinary character.
            const std::size_t end = sql.find('\n', i);
            const std::size_t stop = end == std::string_view::npos ? sql.size() : end;
            out.append(sql.substr(i, stop - i));
            i = stop;
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            const std::size_t end = sql.find("*/", i + 2);
            const std::size_t stop = end == std::string_view::npos ? sql.size() : end + 2;
            out.append(sql.substr(i, stop - i));
            i = stop;
        } else if (c == '?') {
            out += '$';
            out += std::to_string(++count);
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

} // namespace halvorin::ado

namespace halvorin::ado::postgres {

// The kind of wait holds for the lifetime of the object. Nested objects put back the previous kind
// in turn, also when an exception ends the wait.
TWachtVoor::TWachtVoor(TWachtSoort soort) : vorige(huidigeWachtSoort)
{
    huidigeWachtSoort = soort;
}

TWachtVoor::~TWachtVoor()
{
    huidigeWachtSoort = vorige;
}

// Gives the word in capitals: "  (select 1)" gives "SELECT". A text that begins with a comment or
// a digit gives an empty word, which matches none of the lists below. The casts are needed because
// the character functions do not accept negative values.
std::string EersteWoord(std::string_view sql)
{
    std::size_t i = 0;
    while (i < sql.size() && (std::isspace(static_cast<unsigned char>(sql[i])) || sql[i] == '('))
        ++i;
    std::size_t j = i;
    while (j < sql.size() && std::isalpha(static_cast<unsigned char>(sql[j])))
        ++j;
    std::string woord;
    for (std::size_t k = i; k < j; ++k)
        woord += static_cast<char>(std::toupper(static_cast<unsigned char>(sql[k])));
    return woord;
}

// These statements set or end savepoints themselves. With the driver's own savepoint around them,
// releasing it later would also release the caller's.
bool EigenSavepoint(std::string_view sql)
{
    const std::string woord = EersteWoord(sql);
    return woord == "SAVEPOINT" || woord == "RELEASE" || woord == "ROLLBACK";
}

// Only for these is a prepared form kept; any other statement is sent as one-time text at each
// run.
bool KeptPrepared(std::string_view sql)
{
    const std::string woord = EersteWoord(sql);
    return woord == "SELECT" || woord == "INSERT" || woord == "UPDATE" || woord == "DELETE" || woord == "WITH" ||
           woord == "VALUES";
}

// Recognises the statements after which the server may have dropped prepared forms, so that Run
// forgets its own list. Only white space is skipped and only the beginning is compared, so
// "DISCARD ALL" and "deallocate x" both match.
bool DropsPrepared(std::string_view sql)
{
    std::size_t i = 0;
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i])))
        ++i;
    auto begint = [&](const char* woord) {
        const std::size_t n = std::strlen(woord);
        // i is at most the size of the text, so the subtraction cannot wrap around.
        if (sql.size() - i < n)
            return false;
        for (std::size_t k = 0; k < n; ++k)
            if (std::toupper(static_cast<unsigned char>(sql[i + k])) != woord[k])
                return false;
        return true;
    };
    return begint("DISCARD") || begint("DEALLOCATE");
}

void PostgresConnection::RequireOpen()
{
    if (!conn_)
        Fail(kSource, "De verbinding met de database is gesloten");
}

// For commands that give no rows; a result with rows counts as a failure too. The text may hold
// several commands, as Run does with RELEASE and SAVEPOINT together, and a failure of either is
// seen, because Uitvoer keeps the first failed result.
void PostgresConnection::Simple(const char* sql)
{
    RequireOpen();
    Result r = Exec(sql);
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
        const std::string msg = Trim(Utf8ToCp1252(r ? PQresultErrorMessage(r.get()) : PQerrorMessage(conn_)));
        // A lost connection is reported as such before the server's own message, so that the user
        // reads that the work was not saved.
        if (PQstatus(conn_) != CONNECTION_OK)
            Fail(kSource, Verbroken(SluitCode(r.get())));
        const char* staat = r ? PQresultErrorField(r.get(), PG_DIAG_SQLSTATE) : nullptr;
        FailMetCode(msg, staat ? staat : "");
    }
}

// Sets the server's lock_timeout to the wait now wanted and remembers it, so that ordinary
// statements with nothing to undo cost no extra round trip.
void PostgresConnection::ZetLockWacht()
{
    // Not waiting at all is 1 ms and not 0, because 0 switches the limit off in PostgreSQL and
    // would wait without end. Here 0 stands for the default.
    const int ms = NietWachten() ? 1 : KortWachten() ? 200 : 0;
    if (inTrans_) {
        // A short limit on the session also applies inside a transaction. With kortSessie_ 200 and
        // ms 0, SET LOCAL to the default lifts it for this transaction only.
        if (ms != 0 || kortInTransactie_ != 0 || kortSessie_ != 0) {
            Simple(ms != 0 ? ("SET LOCAL lock_timeout = " + std::to_string(ms)).c_str()
                           : "SET LOCAL lock_timeout TO DEFAULT");
            kortInTransactie_ = ms;
        }
    } else if (ms != 0 || kortSessie_ != 0) {
        Simple(ms != 0 ? ("SET lock_timeout = " + std::to_string(ms)).c_str() : "RESET lock_timeout");
        kortSessie_ = ms;
    }
}

// errors_ ends up holding just this message, whatever it held before; the SQLSTATE travels in the
// exception.
void PostgresConnection::FailMetCode(const std::string& msg, const std::string& code)
{
    errors_.clear();
    errors_.push_back({kSource, msg});
    throw AdoServerFout(kSource, msg, code);
}

Result PostgresConnection::Exec(const char* sql)
{
    return Uitvoer([&] { return PQsendQuery(conn_, sql); });
}

// Waits at most `ms` for the socket and handles what came. Klaar means that everything has been
// sent and the next PQgetResult will not block.
PostgresConnection::Stand PostgresConnection::Kijk(int ms)
{
    const int fd = PQsocket(conn_);
    if (fd < 0)
        return Stand::Fout;
    // Writability is asked for only while something is unsent; a socket is nearly always writable,
    // and poll would otherwise return at once each time.
    pollfd p{fd, static_cast<short>(POLLIN | (teVersturen_ ? POLLOUT : 0)), 0};
    const int n = ::poll(&p, 1, ms);
    if (n < 0)
        return errno == EINTR ? Stand::Bezig : Stand::Fout;
    if (n > 0 && teVersturen_) {
        const int rest = PQflush(conn_);
        if (rest < 0)
            return Stand::Fout;
        teVersturen_ = rest == 1;
    }
    // Input is read even while sending is unfinished, since a server that cannot get rid of its
    // output may stop reading. An error or hang-up is read as well, so that libpq notices the
    // close.
    if (n > 0 && (p.revents & (POLLIN | POLLERR | POLLHUP)) && !PQconsumeInput(conn_))
        return Stand::Fout;
    return !teVersturen_ && !PQisBusy(conn_) ? Stand::Klaar : Stand::Bezig;
}

// Repeats `stap`, which may wait at most the milliseconds it is given, in three phases: quietly
// for `stilMs`, then under the program's waiter if there is one, and last in a plain loop. False
// means the time ran out or the wait was cancelled.
bool PostgresConnection::WachtOp(const std::function<bool(int)>& stap, std::chrono::steady_clock::time_point grens, int stilMs)
{
    using Klok = std::chrono::steady_clock;
    const auto notitie = std::min(grens, Klok::now() + std::chrono::milliseconds(stilMs));
    auto tot = [](Klok::time_point t) {
        return static_cast<int>(
            std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::milliseconds>(t - Klok::now()).count()));
    };
    bool klaar = stap(0);
    while (!klaar && Klok::now() < notitie)
        klaar = stap(tot(notitie));
    if (klaar)
        return true;
    bool opgegeven = false;
    geannuleerd_ = false;
    // Once the wait is done or given up, further calls no longer run `stap`, so the waiter may
    // look as often as it likes. At the time limit one more step is tried before giving up.
    auto kijk = [&] {
        if (!klaar && !opgegeven) {
            klaar = stap(0);
            opgegeven = !klaar && Klok::now() >= grens;
        }
        return klaar || opgegeven;
    };
    const TDatabaseWachter wachter = DatabaseWachter();
    if (wachter) {
        try {
            // The second function is the waiter's way to cancel; geannuleerd_ is set only if the
            // answer had not come in yet.
            wachter(kijk, [&] {
                opgegeven = true;
                geannuleerd_ = !klaar;
            });
        } catch (...) {
            // An exception from the waiter counts as giving up and goes no further, so the caller
            // can still bring the connection into a known state.
            opgegeven = true;
        }
    }
    // Goes on without a waiter, or after one that returned early, in slices of at most 200 ms.
    // After giving up, kijk is true at once and nothing more is waited for.
    while (!kijk())
        klaar = stap(std::min(200, tot(grens)));
    return klaar;
}

// Returns when PQgetResult can be called without blocking, or throws after giving the connection
// up.
void PostgresConnection::WachtOpAntwoord()
{
    const int rest = PQflush(conn_);
    // A failed send is not reported here: the PQgetResult that follows in Uitvoer delivers the
    // error.
    if (rest < 0)
        return;
    teVersturen_ = rest == 1;
    if (!teVersturen_ && !PQisBusy(conn_))
        return;
    using Klok = std::chrono::steady_clock;
    const auto grens =
        Klok::now() + std::chrono::seconds(std::max(1, params_.commandTimeoutSeconds) + kExtraWachtSeconden);
    // Once the wait lasts as long as the waiter's note takes to come, a second connection asks who holds what the
    // statement waits for, so that the note can name him; a wait that ends sooner asks nothing.
    const auto vraagNa = Klok::now() + std::chrono::milliseconds(kNotitieNaMs);
    std::unique_ptr<THouderBlik> blik;
    // Keeps the list of an outer wait and puts it back at the end, also after an exception. The
    // list is cleared explicitly below because a moved-from vector has no promised content.
    struct Houders {
        std::vector<TSlotHouder> vorige = std::move(huidigeSlotHouders);
        ~Houders() { huidigeSlotHouders = std::move(vorige); }
    } houders;
    huidigeSlotHouders.clear();
    Stand stand = Stand::Bezig;
    WachtOp(
        [&](int ms) {
            stand = Kijk(ms);
            // Without a waiter nobody would show the names, so no second connection is made.
            if (stand == Stand::Bezig && DatabaseWachter() && Klok::now() >= vraagNa) {
                if (!blik)
                    blik = std::make_unique<THouderBlik>(conn_);
                blik->Stap();
                huidigeSlotHouders = blik->Houders();
            }
            return stand != Stand::Bezig;
        },
        grens, kNotitieNaMs);
    // Only an answer that did not come leads to giving up. Stand::Fout falls through, and Uitvoer
    // then reads the error from the connection.
    if (stand == Stand::Bezig) {
        GeefOp();
        Fail(kSource, GeenAntwoord());
    }
}

// Ends a session whose answer is no longer awaited. It is handed to oud_, because the server may
// still be working in it, and NaHerverbinden deals with it after the next connection.
void PostgresConnection::GeefOp()
{
    opgegeven_ = true;
    oud_.Verlaten(sessie_);
    const int fd = PQsocket(conn_);
    // The socket is shut down and not closed, as the PGconn still owns it. The reads below take in
    // what was left and then meet the end, which makes the status bad, so that HerstelVerbinding
    // makes a new connection.
    if (fd >= 0)
        ::shutdown(fd, SHUT_RDWR);
    for (int i = 0; i < 8 && PQstatus(conn_) == CONNECTION_OK; ++i)
        PQconsumeInput(conn_);
    inTrans_ = false;
    teVersturen_ = false;
}

// Each statement passes through here: `zend` sends it, and all its results are read until
// PQgetResult gives null, without which libpq accepts no next command. If sending fails the result
// is empty, and its status then reads as a fatal error.
Result PostgresConnection::Uitvoer(const std::function<int()>& zend)
{
    RequireOpen();
    if (bezig_)
        Fail(kSource, "De verbinding met de databaseserver wacht nog op het antwoord op een vorige opdracht");
    if (!zend())
        return Result();
    bezig_ = true;
    struct Einde {
        bool& bezig;
        ~Einde() { bezig = false; }
    } einde{bezig_};
    Result uit;
    bool kopie = false;
    for (;;) {
        WachtOpAntwoord();
        PGresult* r = PQgetResult(conn_);
        if (!r)
            break;
        if (const ExecStatusType st = PQresultStatus(r);
            st == PGRES_COPY_IN || st == PGRES_COPY_OUT || st == PGRES_COPY_BOTH) {
            // A COPY would keep giving the same status until it is ended, so it is ended first and
            // refused after the loop, when the remaining results have been read.
            PQclear(r);
            kopie = true;
            if (!BeeindigKopie(st))
                break;
            continue;
        }
        // The latest result replaces the earlier ones until one has failed; that one stays. In
        // "RELEASE ...; SAVEPOINT ..." a failed RELEASE is therefore what the caller sees.
        const ExecStatusType eerder = uit ? PQresultStatus(uit.get()) : PGRES_COMMAND_OK;
        if (eerder == PGRES_COMMAND_OK || eerder == PGRES_TUPLES_OK || eerder == PGRES_EMPTY_QUERY)
            uit.reset(r);
        else
            PQclear(r);
        if (PQstatus(conn_) != CONNECTION_OK)
            break;
    }
    if (kopie)
        Fail(kSource, "Opdracht geweigerd: het programma wisselt geen gegevens uit met COPY.");
    return uit;
}

// True means the reading of results can go on; false ends it. Data from the server is read and
// thrown away, and a copy towards the server is ended with an error text, which makes the server
// fail it.
bool PostgresConnection::BeeindigKopie(ExecStatusType soort)
{
    if (soort == PGRES_COPY_IN)
        return PQputCopyEnd(conn_, "Opdracht geweigerd") == 1;
    if (soort == PGRES_COPY_OUT) {
        bool einde = false;
        const auto grens = std::chrono::steady_clock::now() +
                           std::chrono::seconds(std::max(1, params_.commandTimeoutSeconds) + kExtraWachtSeconden);
        const bool gelezen = WachtOp(
            [&](int ms) {
                for (;;) {
                    char* rij = nullptr;
                    const int n = PQgetCopyData(conn_, &rij, 1);
                    if (rij)
                        PQfreemem(rij);
                    // A negative count is either the end of the data or an error; in both cases
                    // the next PQgetResult tells which.
                    if (n < 0)
                        return einde = true;
                    // At 0 no whole row is there yet, so Kijk waits for more. Its Fout ends the
                    // wait with `einde` still false, which leads to GeefOp.
                    if (n == 0)
                        return Kijk(ms) == Stand::Fout;
                }
            },
            grens, kNotitieNaMs);
        if (gelezen && einde)
            return true;
    }
    GeefOp();
    return false;
}

std::string PostgresConnection::GeenAntwoord() const
{
    return "De databaseserver " + ServerNaam() + " geeft geen antwoord; wat u net deed is niet opgeslagen in " +
           "de database.\r\nUw gegevens staan nog op het scherm. Probeer het straks opnieuw: het programma " +
           "maakt dan zelf opnieuw verbinding. Blijft de server zwijgen, vraag dan de beheerder van de server " +
           "om hulp.";
}

// Finds or makes the kept entry, with the last used at the front. The pointer stays valid until
// the entry is forgotten, because list nodes do not move.
PostgresConnection::Bewaard* PostgresConnection::ZoekBewaard(std::string_view sql, const std::vector<Value>& params)
{
    if (!KeptPrepared(sql))
        return nullptr;
    std::string sleutel(sql);
    // The key is the text, a NUL and one character for each parameter: an integer and a blob add
    // "-b". Blobs count because their type is fixed when the statement is prepared. Run has
    // refused a NUL in the text, so keys cannot run together.
    sleutel += '\0';
    for (const Value& v : params)
        sleutel += v.kind() == Value::Kind::Blob ? 'b' : '-';
    if (const auto found = bewaardIndex_.find(sleutel); found != bewaardIndex_.end()) {
        bewaard_.splice(bewaard_.begin(), bewaard_, found->second);
        return &bewaard_.front();
    }
    if (bewaard_.size() >= kBewaardMax) {
        // The statement used longest ago makes room; the server forgets its prepared form too.
        VergeetOp(std::prev(bewaard_.end()));
    }
    Bewaard nieuw;
    nieuw.sleutel = std::move(sleutel);
    nieuw.tekst = NumberParameters(Cp1252ToUtf8(sql), nieuw.aantal);
    bewaard_.push_front(std::move(nieuw));
    // The index key is a view of the string in the list entry, so it has to be made after the
    // entry has its final place.
    bewaardIndex_.emplace(std::string_view(bewaard_.front().sleutel), bewaard_.begin());
    return &bewaard_.front();
}

// The index entry goes first, as its key points into the list entry. The server's name is only
// queued here; LaatVrij frees it later.
void PostgresConnection::VergeetOp(std::list<Bewaard>::iterator it)
{
    if (!it->naam.empty())
        vrijTeLaten_.push_back(std::move(it->naam));
    bewaardIndex_.erase(std::string_view(it->sleutel));
    bewaard_.erase(it);
}

// Waits until no transaction is open, because a failing DEALLOCATE would spoil the transaction.
// Its outcome is not looked at.
void PostgresConnection::LaatVrij()
{
    if (inTrans_ || vrijTeLaten_.empty())
        return;
    for (const std::string& naam : vrijTeLaten_)
        Exec(("DEALLOCATE " + naam).c_str());
    vrijTeLaten_.clear();
}

void PostgresConnection::Vergeet(Bewaard* b)
{
    for (auto it = bewaard_.begin(); it != bewaard_.end(); ++it)
        if (&*it == b) {
            VergeetOp(it);
            return;
        }
}

// For when the server has lost its prepared forms already, so the names are dropped and not queued
// for DEALLOCATE.
void PostgresConnection::VergeetBewaard()
{
    bewaardIndex_.clear();
    bewaard_.clear();
    vrijTeLaten_.clear();
}

Result PostgresConnection::Run(std::string_view sql, const std::vector<Value>& params)
{
    RequireOpen();
    // This comes before ZoekBewaard, since a reconnection empties the kept list and would leave a
    // pointer into it dangling.
    HerstelVerbinding();
    // Set before the savepoint below: a SET LOCAL made after it would be undone when a failed
    // statement rolls back to it.
    ZetLockWacht();
    if (sql.find('\0') != std::string_view::npos)
        Fail(kSource, "De SQL-tekst bevat een NUL-teken");
    LaatVrij();
    Bewaard* bewaard = ZoekBewaard(sql, params);
    std::string eenmalig;
    int count = 0;
    if (bewaard) {
        count = bewaard->aantal;
    } else {
        eenmalig = NumberParameters(Cp1252ToUtf8(sql), count);
    }
    if (count != static_cast<int>(params.size()))
        Fail(kSource, "Aantal parameters klopt niet met de SQL-tekst");

    // The arrays run parallel with the parameters. `storage` owns the bytes `values` points to and
    // has its full size from the start, so the pointers stay valid. A type left at 0 is worked out
    // by the server.
    std::vector<std::string> storage(params.size());
    std::vector<const char*> values(params.size());
    std::vector<int> lengths(params.size()), formats(params.size());
    std::vector<Oid> types(params.size());
    for (std::size_t i = 0; i < params.size(); ++i) {
        const Value& v = params[i];
        switch (v.kind()) {
        // The `continue` skips the assignments below the switch, so the pointer stays null, which
        // libpq sends as SQL NULL.
        case Value::Kind::Null: values[i] = nullptr; continue;
        case Value::Kind::Integer: storage[i] = std::to_string(v.AsInteger()); break;
        case Value::Kind::Float: {
            char buf[64];
            // 21 significant digits are enough to bring an 80-bit long double back unchanged.
            std::snprintf(buf, sizeof buf, "%.21Lg", v.AsFloat());
            storage[i] = buf;
            break;
        }
        case Value::Kind::DateTime: storage[i] = DatumTijdNaarIso(v.AsDateTime()); break;
        case Value::Kind::Text:
            if (v.AsBytes().find('\0') != std::string::npos)
                Fail(kSource, "Een tekst met een NUL-teken kan niet in de database worden opgeslagen");
            storage[i] = Cp1252ToUtf8(v.AsBytes());
            break;
        case Value::Kind::Blob:
            storage[i] = v.AsBytes();
            // Format 1 is binary: the bytes go as they are, with their length, so a blob may
            // contain NUL bytes.
            formats[i] = 1;
            types[i] = kPgBytea;
            break;
        }
        values[i] = storage[i].data();
        lengths[i] = static_cast<int>(storage[i].size());
    }
    const int n = static_cast<int>(params.size());

    // The savepoint of the statement before is released in the same round trip that sets this one's; a
    // savepoint of the caller's own is set or ended with none of the statements' savepoints open.
    const bool savepoint = inTrans_ && !EigenSavepoint(sql);
    // In a transaction the first statement sends only SAVEPOINT, the next one RELEASE and
    // SAVEPOINT together, and a "SAVEPOINT x" of the caller only the RELEASE.
    if (savepoint)
        Simple(losTeLaten_ ? "RELEASE SAVEPOINT halvorin_statement; SAVEPOINT halvorin_statement"
                           : "SAVEPOINT halvorin_statement");
    else if (inTrans_ && losTeLaten_)
        Simple("RELEASE SAVEPOINT halvorin_statement");
    // The savepoint stays open after this statement, also after a failure, since ROLLBACK TO keeps
    // it; the next Run releases it.
    losTeLaten_ = savepoint;
    Result r;
    // A second round happens only through the `continue` below, at most once.
    for (int poging = 0;; ++poging) {
        // Prepared at its second run: a statement that runs once only costs the server no more than before.
        bool klaar = true;
        // The first run finds `gezien` false and sends the text; the second prepares and executes;
        // later ones only execute. When preparing fails, `klaar` is false, nothing is executed and
        // the error in `r` is handled below.
        if (bewaard && bewaard->naam.empty() && bewaard->gezien) {
            const std::string naam = "halvorin_" + std::to_string(++volgnummer_);
            r = Uitvoer([&] { return PQsendPrepare(conn_, naam.c_str(), bewaard->tekst.c_str(), n, types.data()); });
            klaar = PQresultStatus(r.get()) == PGRES_COMMAND_OK;
            if (klaar)
                bewaard->naam = naam;
        }
        if (klaar && bewaard && !bewaard->naam.empty())
            r = Uitvoer([&] {
                return PQsendQueryPrepared(conn_, bewaard->naam.c_str(), n, values.data(), lengths.data(),
                                           formats.data(), 0);
            });
        else if (klaar)
            r = Uitvoer([&] {
                return PQsendQueryParams(conn_, bewaard ? bewaard->tekst.c_str() : eenmalig.c_str(), n,
                                         types.data(), values.data(), lengths.data(), formats.data(), 0);
            });
        if (bewaard)
            bewaard->gezien = true;
        const ExecStatusType status = PQresultStatus(r.get());
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
            break;
        const std::string msg = Trim(Utf8ToCp1252(r ? PQresultErrorMessage(r.get()) : PQerrorMessage(conn_)));
        if (PQstatus(conn_) != CONNECTION_OK)
            Fail(kSource, Verbroken(SluitCode(r.get())));
        // The message was copied before this. The rollback makes the transaction usable again,
        // which the second round needs as well.
        if (savepoint)
            Exec("ROLLBACK TO SAVEPOINT halvorin_statement");
        const char* staat = r ? PQresultErrorField(r.get(), PG_DIAG_SQLSTATE) : nullptr;
        const std::string code = staat ? staat : "";
        if (bewaard) {
            // A prepared statement whose result no longer fits the schema (the table has other columns
            // now), or that the server no longer has, is prepared again and run once more: the failed run
            // changed nothing. After an error of the data or of locks it stays kept; after any other
            // error it is forgotten, so that no statement stays kept that cannot run.
            if ((code == "0A000" || code == "26000") && !bewaard->naam.empty() && poging == 0) {
                // With 0A000 the server still has the old form, so its name is queued to be freed;
                // with 26000 there is nothing left to free. `gezien` stays true, so the next round
                // prepares under a new name.
                if (code == "0A000")
                    vrijTeLaten_.push_back(bewaard->naam);
                bewaard->naam.clear();
                continue;
            }
            const bool houden = code.rfind("22", 0) == 0 || code.rfind("23", 0) == 0 ||
                                code.rfind("40", 0) == 0 || code.rfind("55", 0) == 0 ||
                                code.rfind("57", 0) == 0;
            if (!houden)
                Vergeet(bewaard);
        }
        FailMetCode(msg.empty() ? std::string("Onbekende fout van de databaseserver") : msg, code);
    }
    if (!bewaard && DropsPrepared(sql))
        VergeetBewaard();
    return r;
}

} // namespace halvorin::ado::postgres
