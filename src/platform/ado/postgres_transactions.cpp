// The PostgreSQL connection's transactions and marks: BEGIN, COMMIT and what became of a COMMIT whose answer
// never came (see postgres_commit_outcome.h), the marks of COMMITs and their rows, and the session marks
// (advisory locks) that tell other sessions whether a session still runs.

#include "platform/ado/postgres_connection.h"
#include "platform/ado/lock_waits.h"

#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <string>
#include <thread>
#include <vector>

namespace halvorin::ado::postgres {

void PostgresConnection::BeginTrans()
{
    commitUitkomst_ = CommitOutcome::Answered;
    HerstelVerbinding();
    Simple("BEGIN");
    kortInTransactie_ = 0;
    merk_ = TCommitMerkPlaats{};
    gewistInTransactie_.clear();
    inTrans_ = true;
    losTeLaten_ = false;
}

void PostgresConnection::CommitTrans()
{
    inTrans_ = false;
    commitUitkomst_ = CommitOutcome::Answered;
    onbekendeTransactie_ = 0;
    // Whether the transaction changed anything at all, and the session that runs it.
    TOnbeantwoordeCommit commit;
    bool veranderd = false;
    {
        Result r = Exec("SELECT txid_current_if_assigned() IS NOT NULL");
        if (PQresultStatus(r.get()) == PGRES_TUPLES_OK && PQntuples(r.get()) == 1)
            veranderd = PQgetvalue(r.get(), 0, 0)[0] == 't';
    }
    if (sessie_.proces == PQbackendPID(conn_))
        commit.sessie = sessie_;
    commit.merk = std::move(merk_);
    merk_ = TCommitMerkPlaats{};
    opgegeven_ = false;
    geannuleerd_ = false;
    auto gewist = std::move(gewistInTransactie_);
    gewistInTransactie_.clear();
    try {
        TWachtVoor opslaan(TWachtSoort::Opslaan);
        Simple("COMMIT");
        // The rows of the marks deleted are gone; this mark's row is known stored.
        for (const auto& [plaats, merken] : gewist)
            for (const std::string& merk : merken)
                teWissen_[plaats].erase(merk);
        OutcomeBekend(commit.merk, CommitOutcome::StoredAfterLostAnswer);
        return;
    } catch (const AdoError&) {
        // An answer that refused the COMMIT is its outcome; so is one of a transaction that changed nothing.
        if (!veranderd || (!opgegeven_ && PQstatus(conn_) == CONNECTION_OK))
            throw;
    }
    // The user who gave up waiting for the COMMIT gave up the wait: what became of it is looked at once,
    // without another wait and its note.
    ZoekCommitUitkomst(std::move(commit), !geannuleerd_);
}

void PostgresConnection::MarkCommitIn(const CommitMarkPlace& plaats, std::int64_t key)
{
    if (!inTrans_)
        Fail(kSource, "Een merk van het opslaan kan alleen binnen een transactie worden geschreven");
    if (plaats.OwnRow())
        Fail(kSource, std::string("De plaats van het merk van het opslaan is een eigen rij: ") + plaats.key);
    if (merk_.merk.empty())
        merk_.merk = NieuwMerkOfGeheim();
    merk_.plaats = &plaats;
    merk_.sleutel = key;
    // What the column held before: the row stays this transaction's until it ends.
    const QueryResult r = Query(std::string("SELECT ") + plaats.markColumn + " FROM " +
                                    InSchema(schema_, plaats.table) + " WHERE " + plaats.keyColumn +
                                    " = ? FOR UPDATE",
                                {Value(key)});
    merk_.vorige = r.rows.empty() || r.rows[0][0].IsNull() ? std::string() : r.rows[0][0].AsText();
    Execute(MerkSchrijfOpdracht(plaats, schema_), {Value(merk_.merk), Value(key)});
}

void PostgresConnection::MarkCommitInOwnRow(const CommitMarkPlace& plaats,
                        const std::vector<std::pair<std::string, Value>>& columns)
{
    if (!inTrans_)
        Fail(kSource, "Een merk van het opslaan kan alleen binnen een transactie worden geschreven");
    if (!plaats.OwnRow())
        Fail(kSource, std::string("De plaats van het merk van het opslaan is geen eigen rij: ") + plaats.key);
    // One row per transaction: a second mark of the same transaction is in it already.
    if (!merk_.merk.empty() && merk_.plaats == &plaats)
        return;
    // The rows of earlier marks whose outcome is known go with this transaction. Deleting them only tidies up:
    // should it fail (a function of the same name and a like signature that another login made beside the
    // program's makes the call ambiguous, a right taken away), the statement's failure is rolled back alone and
    // the save goes on; the rows stay for a later save, or for the cleanup of old rows.
    if (const auto oud = teWissen_.find(&plaats); oud != teWissen_.end() && !oud->second.empty()) {
        try {
            Query(WisMerkenOpdracht(plaats, "?"), {Value(MerkLijst(oud->second))});
            gewistInTransactie_[&plaats].insert(oud->second.begin(), oud->second.end());
        } catch (const AdoError&) {
            if (!IsOpen())
                throw;
        }
    }
    if (merk_.merk.empty())
        merk_.merk = NieuwMerkOfGeheim();
    merk_.plaats = &plaats;
    merk_.sleutel = 0;
    merk_.vorige.clear();
    std::string namen = plaats.markColumn, vragen = "?";
    std::vector<Value> waarden{Value(merk_.merk)};
    for (const auto& [naam, waarde] : columns) {
        namen += ", " + naam;
        vragen += ", ?";
        waarden.push_back(waarde);
    }
    Execute("INSERT INTO " + InSchema(schema_, plaats.table) + " (" + namen + ") VALUES (" + vragen + ")", waarden);
}

std::string PostgresConnection::UnknownCommitRecord(std::int64_t nummer)
{
    const auto gevonden = oud_.onbeslist.find(nummer);
    return gevonden == oud_.onbeslist.end() ? std::string() : CommitRegel(gevonden->second);
}

std::optional<Connection::CommitOutcome> PostgresConnection::OutcomeOfRecordedCommit(const std::string& record,
                                                     std::span<const CommitMarkPlace* const> places)
{
    TOnbeantwoordeCommit commit;
    if (!LeesCommitRegel(record, places, commit))
        return IsOudeCommitRegel(record) ? std::optional(CommitOutcome::NotKnowable) : std::nullopt;
    // Without the secret of the session that wrote it, no row can be told to be this save's.
    if (commit.sessie.geheim.empty())
        return CommitOutcome::NotKnowable;
    const CommitMarkPlace& plaats = *commit.merk.plaats;
    if (plaats.OwnRow()) {
        if (!*plaats.sessionColumn || !HasColumns(plaats.table, {plaats.sessionColumn}).at(0))
            return CommitOutcome::NotKnowable;
        commit.merk.eigenSessie = true;
    }
    const CommitOutcome uitkomst = KijkNaarUitkomst(commit, false);
    // The row is this connection's to delete now (MakeMarkRowsOwn): its session's secret is one of its own.
    if (uitkomst == CommitOutcome::StoredAfterLostAnswer && plaats.OwnRow() &&
        std::find(geheimen_.begin(), geheimen_.end(), commit.sessie.geheim) == geheimen_.end()) {
        geheimen_.push_back(commit.sessie.geheim);
        try {
            Query("SELECT pg_catalog.set_config('" + std::string(kGeheimenInstelling) + "', ?, false)",
                  {Value(EigenGeheimen())});
        } catch (const AdoError&) {
        }
    }
    OutcomeBekend(commit.merk, uitkomst);
    return uitkomst;
}

void PostgresConnection::InEigenTransactie(const std::function<void()>& werk)
{
    // Inside a caller's transaction the work becomes part of it; otherwise it is one transaction of its own.
    const bool binnen = inTrans_;
    if (!binnen)
        BeginTrans();
    try {
        werk();
        if (!binnen)
            CommitTrans();
    } catch (...) {
        if (!binnen && inTrans_)
            RollbackTrans();
        throw;
    }
}

void PostgresConnection::MakeMarkRowsOwn(const CommitMarkPlace& plaats)
{
    if (!plaats.OwnRow() || !*plaats.sessionColumn || !*plaats.processColumn || !*plaats.writtenColumn)
        return;
    // A colleague's lock on the table is waited for a moment only: the connect goes on, and a later connect
    // tries again.
    const TKorteSlotWacht kort;
    if (*plaats.deleteFunction && *plaats.cleanFunction) {
        MaakMerkFuncties(plaats);
        return;
    }
    const std::string t = InSchema(schema_, plaats.table);
    const QueryResult r =
        Query("SELECT c.relrowsecurity, (SELECT COUNT(*) FROM pg_policy p WHERE p.polrelid ="
              " c.oid AND p.polname IN ('hlv_lezen', 'hlv_schrijven', 'hlv_wissen'))"
              " FROM pg_class c WHERE c.oid = pg_catalog.to_regclass(?)",
              {Value(InSchema(schema_, QuoteIdentifier(FindTable(plaats.table))))});
    if (r.rows.empty() || (r.rows[0][0].AsBoolean() && r.rows[0][1].AsInteger() == 3))
        return;
    InEigenTransactie([&] {
        Execute("SET LOCAL client_min_messages = warning", {});
        for (const char* naam : {"hlv_lezen", "hlv_schrijven", "hlv_wissen"})
            Execute(std::string("DROP POLICY IF EXISTS ") + naam + " ON " + t, {});
        Execute("CREATE POLICY hlv_lezen ON " + t + " FOR SELECT USING (true)", {});
        Execute("CREATE POLICY hlv_schrijven ON " + t + " FOR INSERT WITH CHECK (true)", {});
        Execute("CREATE POLICY hlv_wissen ON " + t + " FOR DELETE USING ((" + EigenMerkRij(plaats, "") + ") OR (" +
                    OudeMerkRij(plaats, "") + "))",
                {});
        Execute("ALTER TABLE " + t + " ENABLE ROW LEVEL SECURITY", {});
    });
}

void PostgresConnection::MaakMerkFuncties(const CommitMarkPlace& plaats)
{
    const QueryResult tabel = Query("SELECT n.nspname FROM pg_class c JOIN pg_namespace n ON n.oid ="
                                    " c.relnamespace WHERE c.oid = pg_catalog.to_regclass(?)",
                                    {Value(InSchema(schema_, QuoteIdentifier(FindTable(plaats.table))))});
    if (tabel.rows.empty())
        Fail(kSource, std::string("Tabel ") + plaats.table + " bestaat niet");
    // Every name comes from the place (the program's constants) or from the server's catalogue.
    const std::string schema = QuoteIdentifier(tabel.rows[0][0].AsText());
    const std::string t = schema + "." + plaats.table;
    // The functions run with the rights of their maker (the table's owner), so they trust nothing of the
    // caller's but what only the caller's session can hold: the secrets of its connection's sessions.
    const std::string kop = " RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp"
                            " AS $hlv$ DECLARE n bigint; BEGIN ";
    const std::string staart = "; GET DIAGNOSTICS n = ROW_COUNT; RETURN n; END $hlv$";
    const struct {
        const char* naam;
        const char* parameters;
        std::string opdracht;
    } functies[] = {
        {plaats.deleteFunction, "text[]",
         "DELETE FROM " + t + " m WHERE m." + plaats.markColumn + " = ANY($1) AND " + EigenMerkRij(plaats, "m.")},
        {plaats.cleanFunction, "", "DELETE FROM " + t + " m WHERE " + OudeMerkRij(plaats, "m.")},
    };
    InEigenTransactie([&] {
        for (const auto& f : functies) {
            const std::string naam = schema + "." + f.naam;
            // A function made before is taken as it is only when the table's owner made it: one that another
            // login made would run that login's code with the rights of every caller.
            const QueryResult er =
                Query("SELECT pg_catalog.pg_get_userbyid(p.proowner), p.proowner = k.relowner"
                      " FROM pg_proc p, pg_class k"
                      " WHERE p.oid = pg_catalog.to_regprocedure(?) AND k.oid = pg_catalog.to_regclass(?)",
                      {Value(naam + "(" + f.parameters + ")"), Value(t)});
            if (!er.rows.empty() && er.rows[0][1].AsBoolean())
                continue;
            if (!er.rows.empty())
                Fail(kSource, "De functie " + naam + "(" + f.parameters + ") is van login " +
                                  er.rows[0][0].AsText() + ", niet van de eigenaar van tabel " + t +
                                  ": het programma neemt haar niet in gebruik");
            Execute("CREATE FUNCTION " + naam + "(" + f.parameters + ")" + kop + f.opdracht + staart, {});
        }
        // Rights to delete, change or empty the table (each of them would let a login lock it whole) stay with
        // its owner.
        const QueryResult rechten =
            Query("SELECT DISTINCT a.grantee, COALESCE(r.rolname, '') FROM pg_class c CROSS JOIN LATERAL"
                  " pg_catalog.aclexplode(c.relacl) a LEFT JOIN pg_roles r ON r.oid = a.grantee"
                  " WHERE c.oid = pg_catalog.to_regclass(?)"
                  " AND a.grantee <> c.relowner AND a.privilege_type IN ('DELETE', 'UPDATE', 'TRUNCATE')",
                  {Value(t)});
        for (const auto& rij : rechten.rows) {
            const std::string rol = rij[0].AsInteger() == 0 ? "PUBLIC" : QuoteIdentifier(rij[1].AsText());
            Execute("REVOKE DELETE, UPDATE, TRUNCATE ON " + t + " FROM " + rol, {});
        }
    });
}

std::int64_t PostgresConnection::CleanOldMarkRows(const CommitMarkPlace& plaats)
{
    if (!plaats.OwnRow() || !*plaats.sessionColumn || !*plaats.processColumn || !*plaats.writtenColumn)
        return 0;
    const TKorteSlotWacht kort;
    if (*plaats.cleanFunction) {
        const QueryResult r = Query("SELECT " + InSchema(schema_, plaats.cleanFunction) + "()", {});
        return r.rows.empty() || r.rows[0][0].IsNull() ? 0 : r.rows[0][0].AsInteger();
    }
    return Execute("DELETE FROM " + InSchema(schema_, plaats.table) + " m WHERE " + OudeMerkRij(plaats, "m."), {});
}

Connection::CommitOutcome PostgresConnection::CommitOutcomeOf(std::int64_t nummer, bool wachten)
{
    if (const auto bekend = oud_.beslist.find(nummer); bekend != oud_.beslist.end())
        return bekend->second;
    const auto gevonden = oud_.onbeslist.find(nummer);
    if (gevonden == oud_.onbeslist.end())
        return CommitOutcome::Unknown;
    const CommitOutcome uitkomst = KijkNaarUitkomst(gevonden->second, wachten);
    if (uitkomst != CommitOutcome::Unknown) {
        OutcomeBekend(gevonden->second.merk, uitkomst);
        oud_.onbeslist.erase(nummer);
        oud_.beslist[nummer] = uitkomst;
    }
    return uitkomst;
}

void PostgresConnection::RollbackTrans()
{
    inTrans_ = false;
    Simple("ROLLBACK");
}

void PostgresConnection::TakeTransactionLock(const std::string& naam)
{
    Query("SELECT pg_advisory_xact_lock(CAST(hashtext(?) AS bigint))", {Value(naam)});
}

bool PostgresConnection::TakeSessionMark(std::int32_t a, std::int32_t b)
{
    if (marks_.count({a, b}))
        return true;
    const QueryResult r =
        Query("SELECT pg_try_advisory_lock(CAST(? AS integer), CAST(? AS integer))", {Value(a), Value(b)});
    if (r.rows.empty() || r.rows[0][0].AsInteger() == 0)
        return false;
    marks_.insert({a, b});
    return true;
}

void PostgresConnection::ReleaseSessionMark(std::int32_t a, std::int32_t b)
{
    // A mark that a given-up session still holds goes when that session ends.
    if (!marks_.erase({a, b}) || oud_.VergeetMerk(a, b) || !IsOpen())
        return;
    Query("SELECT pg_advisory_unlock(CAST(? AS integer), CAST(? AS integer))", {Value(a), Value(b)});
}

bool PostgresConnection::SessionMarkHeld(std::int32_t a, std::int32_t b)
{
    if (marks_.count({a, b}))
        return true;
    const QueryResult r = Query("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND granted AND"
                                " objsubid = 2 AND classid::bigint = ? AND objid::bigint = ? AND database ="
                                " (SELECT oid FROM pg_database WHERE datname = current_database())",
                                {Value(static_cast<std::int64_t>(a)), Value(static_cast<std::int64_t>(b))});
    return !r.rows.empty() && r.rows[0][0].AsInteger() > 0;
}

Connection::MarkHolder PostgresConnection::HighestSessionMark(std::int32_t a)
{
    // A mark a given-up session held is taken over once that session has ended, before anyone asks.
    oud_.NeemMerkenOver(*this);
    oud_.VergeetBeeindigde(*this);
    MarkHolder h = HoogsteMerk(a);
    if (!h.held && oud_.HeeftMerken()) {
        oud_.NeemMerkenOver(*this);
        h = HoogsteMerk(a);
    }
    return h;
}

Connection::MarkHolder PostgresConnection::HoogsteMerk(std::int32_t a)
{
    std::vector<Value> waarden = oud_.Parameters();
    waarden.insert(waarden.end(), {Value(std::string(kApplicationName)),
                                   Value(std::string(kApplicationName) + "-%"),
                                   Value(static_cast<std::int64_t>(a))});
    const QueryResult r = Query(
        "SELECT l.objid::bigint, l.pid = pg_backend_pid() OR " + TOudeSessies::kIsVerlaten +
            ", COALESCE(s.usename::text, ''), COALESCE(s.application_name = ? OR s.application_name LIKE ?, false)"
            " FROM pg_locks l LEFT JOIN pg_stat_activity s ON s.pid = l.pid"
            " WHERE l.locktype = 'advisory' AND l.granted AND l.objsubid = 2 AND l.classid::bigint = ? AND"
            " l.database = (SELECT oid FROM pg_database WHERE datname = current_database())"
            " ORDER BY l.objid::bigint DESC LIMIT 1",
        waarden);
    MarkHolder h;
    if (r.rows.empty())
        return h;
    const auto& rij = r.rows[0];
    h.held = true;
    // A key outside the program's numbers (a negative second number reads as a large one) counts as the
    // highest there can be.
    h.b = static_cast<std::int32_t>(std::min<std::int64_t>(rij[0].AsInteger(), INT32_MAX));
    h.own = rij[1].AsInteger() != 0;
    h.login = rij[2].AsText();
    h.program = rij[3].AsInteger() != 0;
    return h;
}

void PostgresConnection::ZoekCommitUitkomst(TOnbeantwoordeCommit commit, bool wachten)
{
    const std::int64_t nummer = ++onbeantwoord_;
    TOnbeantwoordeCommit& bewaard = oud_.onbeslist[nummer] = std::move(commit);
    commitUitkomst_ = KijkNaarUitkomst(bewaard, wachten);
    if (commitUitkomst_ != CommitOutcome::Unknown) {
        OutcomeBekend(bewaard.merk, commitUitkomst_);
        oud_.onbeslist.erase(nummer);
    }
    if (commitUitkomst_ == CommitOutcome::StoredAfterLostAnswer)
        return;
    if (commitUitkomst_ == CommitOutcome::NotStored)
        Fail(kSource, NietOpgeslagenNaGeenAntwoord(ServerNaam()));
    if (commitUitkomst_ == CommitOutcome::NotKnowable)
        Fail(kSource, NietNaTeGaanNaGeenAntwoord(ServerNaam()));
    onbekendeTransactie_ = nummer;
    Fail(kSource, NogNietBekendNaGeenAntwoord(ServerNaam()));
}

Connection::CommitOutcome PostgresConnection::KijkNaarUitkomst(const TOnbeantwoordeCommit& commit, bool wachten)
{
    if (wachten) {
        try {
            HerstelVerbinding();
        } catch (const AdoError&) {
            return CommitOutcome::Unknown;
        }
    } else {
        // The connection is made again without a note too: a server that does not take it within the round
        // leaves the outcome not known (the attempt goes on at the next statement or look).
        const auto grens = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEenRondeMs);
        bool open = CheckConnection();
        while (!open && herstartLoopt_ && std::chrono::steady_clock::now() < grens)
            open = CheckConnection();
        if (!open)
            return CommitOutcome::Unknown;
    }
    bezig_ = true;
    struct Einde {
        bool& bezig;
        ~Einde() { bezig = false; }
    } einde{bezig_};
    using Klok = std::chrono::steady_clock;
    TUitkomstBlik blik(conn_, commit, schema_, [this](int ms) {
        const Stand stand = Kijk(ms);
        return stand == Stand::Klaar   ? TUitkomstBlik::Stand::Klaar
               : stand == Stand::Bezig ? TUitkomstBlik::Stand::Bezig
                                       : TUitkomstBlik::Stand::Fout;
    });
    auto volgende = Klok::now();
    auto stap = [&](int ms) {
        if (blik.LooptNog()) {
            if (Klok::now() < volgende) {
                std::this_thread::sleep_for(std::min(std::chrono::milliseconds(ms),
                                                     std::chrono::duration_cast<std::chrono::milliseconds>(
                                                         volgende - Klok::now())));
                return false;
            }
            blik.NieuweRonde();
        }
        if (!blik.Stap(ms))
            return false;
        volgende = Klok::now() + std::chrono::milliseconds(kUitkomstElkeMs);
        return !blik.LooptNog();
    };
    if (wachten) {
        TWachtVoor uitkomst(TWachtSoort::UitkomstOpslaan);
        const auto grens =
            Klok::now() + std::chrono::seconds(std::max(1, params_.commandTimeoutSeconds) + kExtraWachtSeconden);
        WachtOp(stap, grens, kUitkomstElkeMs);
    } else {
        // The round's statements, each answered at once by a server that answers at all; one that is not
        // answered within the look's short time leaves the outcome not known.
        const auto grens = Klok::now() + std::chrono::milliseconds(kEenRondeMs);
        while (!blik.Stap(kLookMs) && Klok::now() < grens) {
        }
    }
    // A look given up with its question unanswered leaves the connection in the middle of a statement.
    if (blik.Gevraagd())
        GeefOp();
    return blik.Uitkomst();
}

void PostgresConnection::OutcomeBekend(const TCommitMerkPlaats& merk, CommitOutcome uitkomst)
{
    if (merk.plaats && merk.plaats->OwnRow() && !merk.merk.empty() &&
        uitkomst == CommitOutcome::StoredAfterLostAnswer)
        teWissen_[merk.plaats].insert(merk.merk);
}

std::string PostgresConnection::MerkLijst(const std::set<std::string>& merken)
{
    std::string lijst = "{";
    for (const std::string& m : merken)
        lijst += (lijst.size() > 1 ? "," : "") + m;
    return lijst + "}";
}

std::string PostgresConnection::EigenGeheimen() const
{
    std::string tekst = geheim_;
    for (const std::string& g : geheimen_)
        tekst += "," + g;
    return tekst;
}

std::string PostgresConnection::WisMerkenOpdracht(const CommitMarkPlace& plaats, const std::string& parameter) const
{
    const std::string lijst = "CAST(" + parameter + " AS text[])";
    if (*plaats.deleteFunction)
        return "SELECT " + InSchema(schema_, plaats.deleteFunction) + "(" + lijst + ")";
    return "DELETE FROM " + InSchema(schema_, plaats.table) + " WHERE " + plaats.markColumn + " = ANY(" + lijst + ")";
}

std::string PostgresConnection::EigenMerkRij(const CommitMarkPlace& plaats, const std::string& p)
{
    return p + plaats.sessionColumn + " IN (SELECT " + SessieNaamUit("g") + " FROM unnest(string_to_array(" +
           "current_setting('" + kGeheimenInstelling + "', true), ',')) AS g)";
}

std::string PostgresConnection::OudeMerkRij(const CommitMarkPlace& plaats, const std::string& p)
{
    return p + plaats.writtenColumn + " < CAST(now() AT TIME ZONE 'UTC' AS timestamp(0)) - INTERVAL '" +
           std::to_string(kMerkRijBewaarDagen) +
           " days' AND NOT EXISTS (SELECT 1 FROM pg_stat_activity s WHERE s.pid = " + p + plaats.processColumn +
           " AND s.application_name = " + p + plaats.sessionColumn + ")";
}

void PostgresConnection::WisBekendeMerkenBijSluiten()
{
    if (!IsOpen() || bezig_ || inTrans_ || PQtransactionStatus(conn_) != PQTRANS_IDLE)
        return;
    for (const auto& [plaats, merken] : teWissen_) {
        if (merken.empty())
            continue;
        const std::string sql = WisMerkenOpdracht(*plaats, "$1");
        const std::string lijst = MerkLijst(merken);
        const char* waarden[1] = {lijst.c_str()};
        if (PQsendQueryParams(conn_, sql.c_str(), 1, nullptr, waarden, nullptr, nullptr, 0)) {
            PQflush(conn_);
            break;
        }
    }
    teWissen_.clear();
}

} // namespace halvorin::ado::postgres
