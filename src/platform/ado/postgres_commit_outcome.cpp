#include "platform/ado/postgres_commit_outcome.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <random>
#include <string_view>
#include <system_error>

namespace halvorin::ado {

std::string NieuwMerkOfGeheim()
{
    static constexpr char kCijfers[] = "0123456789abcdef";
    std::random_device bron;
    std::string merk;
    for (int i = 0; i < 4; ++i) {
        std::uint32_t deel = bron();
        for (int j = 0; j < 8; ++j, deel >>= 4)
            merk += kCijfers[deel & 0xF];
    }
    return merk;
}

std::string SessieNaamUit(const std::string& geheim)
{
    return "('Halvorin-' || left(encode(sha256(convert_to(" + geheim + ", 'UTF8')), 'hex'), 32))";
}

std::string InSchema(const std::string& schema, const std::string& naam)
{
    return schema.empty() ? naam : schema + "." + naam;
}

std::string MerkSchrijfOpdracht(const CommitMarkPlace& plaats, const std::string& schema)
{
    return "UPDATE " + InSchema(schema, plaats.table) + " SET " + plaats.markColumn + " = ? WHERE " + plaats.keyColumn +
           " = ?";
}

namespace {

// The statement that reads the mark's place: a row of its own (whether it exists, and whether the session that
// wrote it, started at $2, started so long ago that its row may have been cleaned away: see
// kMerkRijBewaarDagen), or the row's column (its value). Where only a row of the session of the secret $3 counts
// (eigenSessie), the first column tells whether that session wrote the row, the third whether a row with the
// mark exists at all.
std::string MerkVraag(const CommitMarkPlace& plaats, bool eigenSessie, const std::string& schema)
{
    const std::string tabel = InSchema(schema, plaats.table);
    if (plaats.OwnRow()) {
        const std::string rij = "SELECT 1 FROM " + tabel + " WHERE " + plaats.markColumn + " = $1";
        const std::string oud = "COALESCE(CAST($2 AS numeric) < extract(epoch FROM now()) - " +
                                std::to_string((kMerkRijBewaarDagen - 1) * 86400) + ", false)";
        if (!eigenSessie)
            return "SELECT EXISTS (" + rij + "), " + oud;
        return "SELECT EXISTS (" + rij + " AND " + plaats.sessionColumn + " = " + SessieNaamUit("CAST($3 AS text)") +
               "), " + oud + ", EXISTS (" + rij + ")";
    }
    return std::string("SELECT ") + plaats.markColumn + " FROM " + tabel + " WHERE " + plaats.keyColumn +
           " = CAST($1 AS bigint)";
}

// The condition that a session of pg_stat_activity is the record's old session, known by its process, start and
// name; no row once it has ended. Its start is compared as a time.
const std::string kIsOudeSessie =
    "pid = CAST($1 AS integer) AND extract(epoch FROM backend_start) = CAST($2 AS numeric) AND application_name = " +
    SessieNaamUit("CAST($3 AS text)");
// The old session's state.
const std::string kSessieVraag = "SELECT state FROM pg_stat_activity WHERE " + kIsOudeSessie;
// Tells the old session to end while it still waits idle inside its transaction.
const std::string kBeeindigVraag = "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE " + kIsOudeSessie +
                                   " AND state LIKE 'idle in transaction%'";

bool IsHex(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A mark as NieuwMerkOfGeheim makes it.
bool IsMerk(std::string_view s)
{
    return s.size() == 32 && IsHex(s);
}

// What a mark column held before: nothing, or a mark (of this program or an earlier version of it).
bool IsVorige(std::string_view s)
{
    return s.size() <= 64 && IsHex(s);
}

// A whole number, all of the text, within the type's range.
template <typename T>
bool LeesGetal(std::string_view s, T& uit)
{
    const char* eind = s.data() + s.size();
    const auto [p, fout] = std::from_chars(s.data(), eind, uit);
    return !s.empty() && fout == std::errc() && p == eind;
}

// A time as the server writes seconds since 1970: digits, with at most one point and digits after it.
bool IsTijd(std::string_view s)
{
    const std::size_t punt = s.find('.');
    const std::string_view heel = s.substr(0, punt);
    const std::string_view deel = punt == std::string_view::npos ? std::string_view() : s.substr(punt + 1);
    auto cijfers = [](std::string_view d) {
        return std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return !heel.empty() && heel.size() <= 12 && cijfers(heel) &&
           (punt == std::string_view::npos || (!deel.empty() && deel.size() <= 9 && cijfers(deel)));
}

// The first field of a line of this form.
constexpr std::string_view kRegelSoort = "commit2";

} // namespace

std::string CommitRegel(const TOnbeantwoordeCommit& commit)
{
    const TCommitMerkPlaats& m = commit.merk;
    if (!m.plaats)
        return {};
    return std::string(kRegelSoort) + "\t" + m.plaats->key + "\t" + std::to_string(commit.sessie.proces) + "\t" +
           commit.sessie.start + "\t" + commit.sessie.geheim + "\t" + std::to_string(m.sleutel) + "\t" + m.merk +
           "\t" + m.vorige;
}

// The line comes from a file: it names a place among the program's own, and every other field has its own
// form, read without a throw.
bool LeesCommitRegel(const std::string& regel, std::span<const CommitMarkPlace* const> plaatsen,
                     TOnbeantwoordeCommit& commit)
{
    std::vector<std::string_view> delen;
    const std::string_view tekst(regel);
    std::size_t begin = 0;
    for (;;) {
        const std::size_t tab = tekst.find('\t', begin);
        delen.push_back(tekst.substr(begin, tab == std::string_view::npos ? std::string_view::npos : tab - begin));
        if (tab == std::string_view::npos || delen.size() > 8)
            break;
        begin = tab + 1;
    }
    if (delen.size() != 8 || delen[0] != kRegelSoort)
        return false;
    TOnbeantwoordeCommit uit;
    for (const CommitMarkPlace* p : plaatsen)
        if (p && delen[1] == p->key)
            uit.merk.plaats = p;
    if (!uit.merk.plaats || !LeesGetal(delen[2], uit.sessie.proces) || uit.sessie.proces < 0 ||
        !LeesGetal(delen[5], uit.merk.sleutel) || !IsMerk(delen[6]) || !IsVorige(delen[7]))
        return false;
    // A session that could not be named (its name set at a reconnection failed): no start, no secret.
    const bool naamloos = delen[2] == "0" && delen[3].empty() && delen[4].empty();
    if (!naamloos && (uit.sessie.proces <= 0 || !IsTijd(delen[3]) || !IsMerk(delen[4])))
        return false;
    // A row of its own has no key and held nothing before.
    if (uit.merk.plaats->OwnRow() && (uit.merk.sleutel != 0 || !delen[7].empty()))
        return false;
    uit.sessie.start = delen[3];
    uit.sessie.geheim = delen[4];
    uit.merk.merk = delen[6];
    uit.merk.vorige = delen[7];
    commit = std::move(uit);
    return true;
}

bool IsOudeCommitRegel(const std::string& regel)
{
    std::vector<std::string_view> delen;
    const std::string_view tekst(regel);
    for (std::size_t begin = 0; delen.size() <= 9;) {
        const std::size_t tab = tekst.find('\t', begin);
        delen.push_back(tekst.substr(begin, tab == std::string_view::npos ? std::string_view::npos : tab - begin));
        if (tab == std::string_view::npos)
            break;
        begin = tab + 1;
    }
    int proces = 0;
    return delen.size() == 9 && LeesGetal(delen[0], proces) && (delen[6] == "0" || delen[6] == "1");
}

TUitkomstBlik::TUitkomstBlik(PGconn* conn, const TOnbeantwoordeCommit& commit, std::string schema, TKijk kijk)
    : conn_(conn), commit_(commit), schema_(std::move(schema)), kijk_(std::move(kijk))
{
    NieuweRonde();
}

// Without a mark there is nothing that tells the outcome.
void TUitkomstBlik::NieuweRonde()
{
    vraag_ = Vraag::Merk;
    looptNog_ = false;
    klaar_ = commit_.merk.merk.empty() || !commit_.merk.plaats;
    if (klaar_)
        uitkomst_ = Connection::CommitOutcome::NotKnowable;
}

bool TUitkomstBlik::Verstuur()
{
    const std::string sleutel = std::to_string(commit_.merk.sleutel);
    const std::string proces = std::to_string(commit_.sessie.proces);
    std::string tekst;
    std::vector<const char*> waarden;
    if (vraag_ == Vraag::Sessie || vraag_ == Vraag::Beeindig) {
        tekst = vraag_ == Vraag::Sessie ? kSessieVraag : kBeeindigVraag;
        waarden = {proces.c_str(), commit_.sessie.start.c_str(), commit_.sessie.geheim.c_str()};
    } else {
        tekst = MerkVraag(*commit_.merk.plaats, commit_.merk.eigenSessie, schema_);
        if (commit_.merk.plaats->OwnRow()) {
            waarden = {commit_.merk.merk.c_str(),
                       IsTijd(commit_.sessie.start) ? commit_.sessie.start.c_str() : nullptr};
            if (commit_.merk.eigenSessie)
                waarden.push_back(commit_.sessie.geheim.c_str());
        } else
            waarden = {sleutel.c_str()};
    }
    if (!PQsendQueryParams(conn_, tekst.c_str(), static_cast<int>(waarden.size()), nullptr, waarden.data(),
                           nullptr, nullptr, 0))
        return false;
    gevraagd_ = true;
    return PQflush(conn_) >= 0;
}

// Takes the answer to the statement sent; false when it was no answer (the statement failed).
bool TUitkomstBlik::Verwerk(PGresult* r)
{
    using Uitkomst = Connection::CommitOutcome;
    if (vraag_ == Vraag::Beeindig) {
        // Ended, or on its way out (or gone already): the next round sees it gone. A session that is no longer
        // idle in its transaction is looked at again. One this login may not end (the statement fails) holds on
        // to its transaction: the outcome is not known (yet).
        if (PQresultStatus(r) == PGRES_TUPLES_OK) {
            looptNog_ = klaar_ = true;
        } else {
            klaar_ = true;
            looptNog_ = false;
            uitkomst_ = Uitkomst::Unknown;
        }
        return true;
    }
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        return false;
    const bool gevonden = PQntuples(r) > 0;
    // What the mark's place says: stored, not stored, or (a column a later transaction wrote, or a row of its
    // own that may have been cleaned away since) nothing.
    Uitkomst gelezen = Uitkomst::NotStored;
    if (commit_.merk.plaats->OwnRow()) {
        const auto waar = [&](int kolom) {
            return gevonden && kolom < PQnfields(r) && !PQgetisnull(r, 0, kolom) &&
                   std::strcmp(PQgetvalue(r, 0, kolom), "t") == 0;
        };
        // A row with the mark that another session wrote is not this COMMIT's.
        const bool ander = commit_.merk.eigenSessie && !waar(0) && waar(2);
        gelezen = waar(0)                ? Uitkomst::StoredAfterLostAnswer
                  : ander || waar(1)     ? Uitkomst::NotKnowable
                                         : Uitkomst::NotStored;
        if (ander && vraag_ == Vraag::Merk) {
            uitkomst_ = gelezen;
            klaar_ = true;
            return true;
        }
    } else if (!gevonden) {
        // The row the transaction wrote the mark into is not there: it made the row, and was undone.
        gelezen = Uitkomst::NotStored;
    } else {
        const std::string waarde = PQgetisnull(r, 0, 0) ? std::string() : std::string(PQgetvalue(r, 0, 0));
        gelezen = waarde == commit_.merk.merk     ? Uitkomst::StoredAfterLostAnswer
                  : waarde == commit_.merk.vorige ? Uitkomst::NotStored
                                                  : Uitkomst::NotKnowable;
    }
    switch (vraag_) {
    case Vraag::Merk:
        if (gelezen == Uitkomst::StoredAfterLostAnswer) {
            uitkomst_ = gelezen;
            klaar_ = true;
        } else if (commit_.sessie.start.empty() || commit_.sessie.geheim.empty()) {
            // A session the connection could not name cannot be told from another's: whether it still runs
            // the COMMIT is not known.
            uitkomst_ = Uitkomst::Unknown;
            klaar_ = true;
        } else {
            vraag_ = Vraag::Sessie;
        }
        break;
    case Vraag::Sessie: {
        // A session that waits idle has ended its transaction; one that waits idle inside it never got the
        // COMMIT and is told to end; one in any other state (or whose state the server does not show) may
        // still commit it.
        const char* staat = gevonden && !PQgetisnull(r, 0, 0) ? PQgetvalue(r, 0, 0) : nullptr;
        if (gevonden && staat && std::strncmp(staat, "idle in transaction", 19) == 0) {
            vraag_ = Vraag::Beeindig;
        } else if (gevonden && (!staat || std::strcmp(staat, "idle") != 0)) {
            looptNog_ = true;
            klaar_ = true;
        } else {
            vraag_ = Vraag::MerkNaEinde;
        }
        break;
    }
    case Vraag::Beeindig:
        break;
    case Vraag::MerkNaEinde:
        uitkomst_ = gelezen;
        klaar_ = true;
        break;
    }
    return true;
}

bool TUitkomstBlik::Stap(int ms)
{
    while (!klaar_) {
        if (!gevraagd_ && !Verstuur()) {
            fout_ = klaar_ = true;
            break;
        }
        const Stand stand = kijk_(ms);
        if (stand == Stand::Bezig)
            return false;
        if (stand == Stand::Fout) {
            fout_ = klaar_ = true;
            break;
        }
        gevraagd_ = false;
        bool beantwoord = false, goed = true;
        while (PGresult* r = PQgetResult(conn_)) {
            if (!beantwoord)
                goed = Verwerk(r);
            beantwoord = true;
            PQclear(r);
        }
        if (!beantwoord || !goed) {
            fout_ = klaar_ = true;
            uitkomst_ = Connection::CommitOutcome::Unknown;
        }
        ms = 0;
    }
    return true;
}

const std::string TOudeSessies::kIsVerlaten =
    "EXISTS (SELECT 1 FROM unnest(CAST(? AS integer[]), CAST(? AS numeric[]), CAST(? AS text[])) AS o(pid, start,"
    " geheim) WHERE o.pid = s.pid AND o.start = extract(epoch FROM s.backend_start) AND s.application_name = " +
    SessieNaamUit("o.geheim") + ")";

// A session without a start (the connection lost it before it was read) cannot be known again, and is not kept.
void TOudeSessies::Verlaten(const TSessie& sessie)
{
    if (sessie.proces > 0 && IsTijd(sessie.start) && IsMerk(sessie.geheim))
        verlaten_.push_back(sessie);
}

std::vector<int> TOudeSessies::Processen() const
{
    std::vector<int> uit;
    for (const TSessie& s : verlaten_)
        uit.push_back(s.proces);
    return uit;
}

// The processes, starts and secrets as three array literals for the server; each element has a form of its own
// (Verlaten), none that the literal would read otherwise.
std::vector<Value> TOudeSessies::Parameters(const std::vector<TSessie>& sessies)
{
    std::string processen = "{", starts = "{", geheimen = "{";
    for (const TSessie& s : sessies) {
        const char* komma = processen.size() > 1 ? "," : "";
        processen += komma + std::to_string(s.proces);
        starts += komma + s.start;
        geheimen += komma + s.geheim;
    }
    return {Value(processen + "}"), Value(starts + "}"), Value(geheimen + "}")};
}

void TOudeSessies::BeeindigNaHerverbinden(Connection& c) const
{
    std::vector<TSessie> teBeeindigen;
    for (const TSessie& s : verlaten_)
        if (std::none_of(onbeslist.begin(), onbeslist.end(), [&](const auto& o) {
                return o.second.sessie.proces == s.proces && o.second.sessie.start == s.start;
            }))
            teBeeindigen.push_back(s);
    if (teBeeindigen.empty())
        return;
    // The server is given a second for each to be gone: its marks are then free, and the reconnection takes
    // them at once, before any other session can. One that does not end in time (a server process that does
    // not run) keeps its marks counted as this connection's until it has ended.
    try {
        c.Query("SELECT pg_terminate_backend(s.pid, 1000) FROM pg_stat_activity s WHERE " + kIsVerlaten,
                Parameters(teBeeindigen));
    } catch (const AdoError&) {
    }
}

void TOudeSessies::NeemMerkenOver(Connection& c)
{
    try {
        for (auto it = viaOud_.begin(); it != viaOud_.end();) {
            const QueryResult r = c.Query("SELECT pg_try_advisory_lock(CAST(? AS integer), CAST(? AS integer))",
                                          {Value(it->first), Value(it->second)});
            if (!r.rows.empty() && r.rows[0][0].AsInteger() != 0)
                it = viaOud_.erase(it);
            else
                ++it;
        }
    } catch (const AdoError&) {
    }
}

void TOudeSessies::VergeetBeeindigde(Connection& c)
{
    if (verlaten_.empty())
        return;
    try {
        const QueryResult r =
            c.Query("SELECT o.nr FROM unnest(CAST(? AS integer[]), CAST(? AS numeric[]), CAST(? AS text[]))"
                    " WITH ORDINALITY AS o(pid, start, geheim, nr) JOIN pg_stat_activity s ON s.pid = o.pid AND"
                    " extract(epoch FROM s.backend_start) = o.start AND s.application_name = " +
                        SessieNaamUit("o.geheim"),
                    Parameters());
        std::vector<TSessie> levend;
        for (std::size_t i = 0; i < verlaten_.size(); ++i)
            if (std::any_of(r.rows.begin(), r.rows.end(), [&](const std::vector<Value>& rij) {
                    return rij[0].AsInteger() == static_cast<std::int64_t>(i + 1);
                }))
                levend.push_back(verlaten_[i]);
        verlaten_ = std::move(levend);
    } catch (const AdoError&) {
    }
}

std::string NietOpgeslagenNaGeenAntwoord(const std::string& server)
{
    return "De databaseserver " + server + " gaf geen antwoord op het opslaan. Na het herstellen van de verbinding " +
           "is nagegaan dat wat u net deed niet is opgeslagen in de database.\r\nUw gegevens staan nog op het " +
           "scherm: sla ze opnieuw op.";
}

std::string NogNietBekendNaGeenAntwoord(const std::string& server)
{
    return "De databaseserver " + server + " gaf geen antwoord op het opslaan. Of wat u net deed is opgeslagen, " +
           "is nog niet bekend: de server had de opdracht ontvangen en maakte die nog niet af.\r\nUw gegevens " +
           "staan nog op het scherm. Sla straks opnieuw op: het programma kijkt dan zelf na wat er in de database " +
           "staat.";
}

std::string NietNaTeGaanNaGeenAntwoord(const std::string& server)
{
    return "De databaseserver " + server +
           " gaf geen antwoord op het opslaan. Of wat u net deed is opgeslagen, " +
           "kan het programma niet nagaan.\r\nUw gegevens staan nog op het scherm: sla ze opnieuw op.";
}

} // namespace halvorin::ado
