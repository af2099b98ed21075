#include "platform/ado/postgres_commit_outcome.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace halvorin::ado {

std::string NieuwCommitMerk()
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

std::string MerkSchrijfOpdracht(const TCommitMerkPlaats& plaats)
{
    return "UPDATE " + plaats.tabel + " SET " + plaats.merkKolom + " = ? WHERE " + plaats.sleutelKolom + " = ?";
}

namespace {

// The statement that reads the mark's place: a row of its own (found: stored), or the row's column (its
// value).
std::string MerkVraag(const TCommitMerkPlaats& plaats)
{
    if (plaats.eigenRij)
        return "SELECT 1 FROM " + plaats.tabel + " WHERE " + plaats.merkKolom + " = $1";
    return "SELECT " + plaats.merkKolom + " FROM " + plaats.tabel + " WHERE " + plaats.sleutelKolom +
           " = CAST($1 AS bigint)";
}

// The state of the old session; no row once its process has ended. Its start is compared as a time.
constexpr const char* kSessieVraag = "SELECT state FROM pg_stat_activity WHERE pid = CAST($1 AS integer) AND"
                                     " extract(epoch FROM backend_start) = CAST($2 AS numeric)";
// Tells the old session to end while it still waits idle inside its transaction.
constexpr const char* kBeeindigVraag =
    "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid = CAST($1 AS integer) AND"
    " extract(epoch FROM backend_start) = CAST($2 AS numeric) AND state LIKE 'idle in transaction%'";

bool IsNaam(const std::string& s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

bool IsMerk(const std::string& s)
{
    return s.size() <= 64 && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

bool IsGetal(const std::string& s, bool metPunt)
{
    if (s.empty() || s.size() > 40)
        return false;
    std::size_t punten = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '.' && metPunt && ++punten == 1)
            continue;
        if (c == '-' && i == 0 && s.size() > 1)
            continue;
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

} // namespace

std::string CommitRegel(const TOnbeantwoordeCommit& commit)
{
    const TCommitMerkPlaats& m = commit.merk;
    return std::to_string(commit.proces) + "\t" + commit.sessieStart + "\t" + m.tabel + "\t" +
           m.sleutelKolom + "\t" + m.merkKolom + "\t" + std::to_string(m.sleutel) + "\t" +
           (m.eigenRij ? "1" : "0") + "\t" + m.merk + "\t" + m.vorige;
}

// The line comes from a file: the names that become part of a statement are names, the rest numbers and
// marks.
bool LeesCommitRegel(const std::string& regel, TOnbeantwoordeCommit& commit)
{
    std::vector<std::string> delen;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t tab = regel.find('\t', begin);
        delen.push_back(regel.substr(begin, tab == std::string::npos ? std::string::npos : tab - begin));
        if (tab == std::string::npos)
            break;
        begin = tab + 1;
    }
    if (delen.size() != 9 || !IsGetal(delen[0], false) || !IsGetal(delen[1], true) || !IsNaam(delen[2]) ||
        !IsNaam(delen[4]) || !IsGetal(delen[5], false) || (delen[6] != "0" && delen[6] != "1") ||
        delen[7].empty() || !IsMerk(delen[7]) || !IsMerk(delen[8]))
        return false;
    TOnbeantwoordeCommit uit;
    uit.proces = std::stoi(delen[0]);
    uit.sessieStart = delen[1];
    uit.merk.tabel = delen[2];
    uit.merk.eigenRij = delen[6] == "1";
    if (!uit.merk.eigenRij && !IsNaam(delen[3]))
        return false;
    uit.merk.sleutelKolom = delen[3];
    uit.merk.merkKolom = delen[4];
    uit.merk.sleutel = std::stoll(delen[5]);
    uit.merk.merk = delen[7];
    uit.merk.vorige = delen[8];
    commit = std::move(uit);
    return true;
}

TUitkomstBlik::TUitkomstBlik(PGconn* conn, const TOnbeantwoordeCommit& commit, TKijk kijk)
    : conn_(conn), commit_(commit), kijk_(std::move(kijk))
{
    NieuweRonde();
}

// Without a mark there is nothing that tells the outcome.
void TUitkomstBlik::NieuweRonde()
{
    vraag_ = Vraag::Merk;
    looptNog_ = false;
    klaar_ = commit_.merk.merk.empty();
    if (klaar_)
        uitkomst_ = Connection::CommitOutcome::NotKnowable;
}

bool TUitkomstBlik::Verstuur()
{
    const std::string sleutel = std::to_string(commit_.merk.sleutel);
    const std::string proces = std::to_string(commit_.proces);
    std::string tekst;
    std::vector<const char*> waarden;
    if (vraag_ == Vraag::Sessie || vraag_ == Vraag::Beeindig) {
        tekst = vraag_ == Vraag::Sessie ? kSessieVraag : kBeeindigVraag;
        waarden = {proces.c_str(), commit_.sessieStart.c_str()};
    } else {
        tekst = MerkVraag(commit_.merk);
        waarden = {commit_.merk.eigenRij ? commit_.merk.merk.c_str() : sleutel.c_str()};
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
        // Ended, or on its way out: the next round sees it gone. A session that is no longer idle in its
        // transaction is looked at again. One this login may not end counts as not running.
        const bool gelukt = PQresultStatus(r) == PGRES_TUPLES_OK;
        if (gelukt && PQntuples(r) > 0 && std::strcmp(PQgetvalue(r, 0, 0), "t") == 0) {
            looptNog_ = klaar_ = true;
        } else if (gelukt && PQntuples(r) == 0) {
            looptNog_ = klaar_ = true;
        } else {
            vraag_ = Vraag::MerkNaEinde;
        }
        return true;
    }
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        return false;
    const bool gevonden = PQntuples(r) > 0;
    // What the mark's place says: stored, not stored, or (a column a later transaction wrote) nothing.
    Uitkomst gelezen = Uitkomst::NotStored;
    if (commit_.merk.eigenRij) {
        gelezen = gevonden ? Uitkomst::StoredAfterLostAnswer : Uitkomst::NotStored;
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

void TOudeSessies::Verlaten(int proces)
{
    if (proces > 0)
        verlaten_.push_back(proces);
}

std::string TOudeSessies::Lijst() const
{
    std::string lijst = "{";
    for (const int pid : verlaten_)
        lijst += (lijst.size() > 1 ? "," : "") + std::to_string(pid);
    return lijst + "}";
}

bool TOudeSessies::IsVerlaten(int proces) const
{
    return std::find(verlaten_.begin(), verlaten_.end(), proces) != verlaten_.end();
}

void TOudeSessies::BeeindigNaHerverbinden(Connection& c) const
{
    for (const int pid : verlaten_) {
        if (std::any_of(onbeslist.begin(), onbeslist.end(), [&](const auto& o) { return o.second.proces == pid; }))
            continue;
        try {
            c.Query("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid = CAST(? AS integer)",
                    {Value(pid)});
        } catch (const AdoError&) {
        }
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
            c.Query("SELECT pid FROM pg_stat_activity WHERE pid = ANY(CAST(? AS integer[]))", {Value(Lijst())});
        std::vector<int> levend;
        for (const int pid : verlaten_)
            if (std::any_of(r.rows.begin(), r.rows.end(),
                            [&](const std::vector<Value>& rij) { return rij[0].AsInteger() == pid; }))
                levend.push_back(pid);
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
