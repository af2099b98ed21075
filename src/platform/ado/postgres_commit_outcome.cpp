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

std::string MerkVraag(const TCommitMerkPlaats& plaats)
{
    return "SELECT 1 FROM " + plaats.tabel + " WHERE " + plaats.sleutelKolom + " = CAST($1 AS bigint) AND " +
           plaats.merkKolom + " = $2";
}

// The state of the old session; no row once its process has ended.
constexpr const char* kSessieVraag =
    "SELECT state FROM pg_stat_activity WHERE pid = CAST($1 AS integer) AND backend_start::text = $2";

} // namespace

TUitkomstBlik::TUitkomstBlik(PGconn* conn, const TOnbeantwoordeCommit& commit, TKijk kijk)
    : conn_(conn), commit_(commit), kijk_(std::move(kijk))
{
    // Without a mark there is nothing that tells the outcome.
    klaar_ = commit_.merk.merk.empty();
}

void TUitkomstBlik::NieuweRonde()
{
    vraag_ = Vraag::Merk;
    looptNog_ = false;
    klaar_ = commit_.merk.merk.empty();
}

bool TUitkomstBlik::Verstuur()
{
    const std::string sleutel = std::to_string(commit_.merk.sleutel);
    const std::string proces = std::to_string(commit_.proces);
    std::string tekst;
    const char* waarden[2] = {nullptr, nullptr};
    if (vraag_ == Vraag::Sessie) {
        tekst = kSessieVraag;
        waarden[0] = proces.c_str();
        waarden[1] = commit_.sessieStart.c_str();
    } else {
        tekst = MerkVraag(commit_.merk);
        waarden[0] = sleutel.c_str();
        waarden[1] = commit_.merk.merk.c_str();
    }
    if (!PQsendQueryParams(conn_, tekst.c_str(), 2, nullptr, waarden, nullptr, nullptr, 0))
        return false;
    gevraagd_ = true;
    return PQflush(conn_) >= 0;
}

// Takes the answer to the statement sent; false when it was no answer (the statement failed).
bool TUitkomstBlik::Verwerk(PGresult* r)
{
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        return false;
    const bool gevonden = PQntuples(r) > 0;
    switch (vraag_) {
    case Vraag::Merk:
        if (gevonden) {
            uitkomst_ = Connection::CommitOutcome::StoredAfterLostAnswer;
            klaar_ = true;
        } else {
            vraag_ = Vraag::Sessie;
        }
        break;
    case Vraag::Sessie: {
        // A session that waits idle has ended its transaction; one in any other state (or whose state the
        // server does not show) may still commit it.
        const bool loopt = gevonden && (PQgetisnull(r, 0, 0) || std::strcmp(PQgetvalue(r, 0, 0), "idle") != 0);
        if (loopt) {
            looptNog_ = true;
            klaar_ = true;
        } else {
            vraag_ = Vraag::MerkNaEinde;
        }
        break;
    }
    case Vraag::MerkNaEinde:
        uitkomst_ = gevonden ? Connection::CommitOutcome::StoredAfterLostAnswer : Connection::CommitOutcome::NotStored;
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

} // namespace halvorin::ado
