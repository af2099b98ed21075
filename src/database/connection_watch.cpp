#include "database/connection_watch.h"

#include "database/data_module.h"
#include "database/documents.h"
#include "database/new_client_outcome.h"
#include "database/sql_builder.h"
#include "platform/ado/lock_waits.h"

#include <algorithm>
#include <limits>
#include <set>
#include <string>

namespace halvorin {

namespace {

struct TWacht {
    const ado::Connection* verbinding = nullptr;
    std::uint64_t herverbonden = 0; // the connection's count of reconnections the locks were checked after
    std::int64_t verversd = std::numeric_limits<std::int64_t>::min() / 2;
    std::set<std::int64_t> verloren; // documents found taken by another after a reconnection
    std::set<std::int64_t> gevolgd;  // documents whose lock this session held at the last look
    std::int64_t terugval = 0;       // the wait before the next attempt after a failed one; 0 while it works
    std::int64_t volgendePoging = std::numeric_limits<std::int64_t>::min() / 2;
};

TWacht& Wacht()
{
    static TWacht wacht;
    return wacht;
}

// Marks the locks this session holds as seen: those of the documents on which it holds the highest mark. A
// document whose lock it held at the last look and no longer holds was taken meanwhile; found so after the
// connection was made again, it was taken while the connection was gone.
void MarkeerLocks(THlvDataModule& m, ado::Connection& c, bool naHerverbinden)
{
    TWacht& w = Wacht();
    std::set<std::int64_t> documenten = w.gevolgd;
    for (const auto& merk : c.HeldSessionMarks())
        documenten.insert(merk.first);
    for (const auto& merk : c.LostSessionMarks())
        documenten.insert(merk.first);
    const bool metGezien = DocumentLockGezienKolom();
    std::set<std::int64_t> gehouden;
    for (const std::int64_t document : documenten) {
        bool eigen = false;
        try {
            const ado::Connection::MarkHolder merk = c.HighestSessionMark(static_cast<std::int32_t>(document));
            eigen = merk.held && merk.own;
        } catch (const std::exception& e) {
            m.LogSql(e.what());
            gehouden.insert(document);
            continue;
        }
        if (!eigen) {
            if (naHerverbinden)
                w.verloren.insert(document);
            continue;
        }
        gehouden.insert(document);
        // A row that another transaction holds (on the server: a COMMIT of this program whose outcome is not
        // known yet) is left for a later look instead of waited for.
        if (metGezien)
            m.ExecSqlRows(" UPDATE HlvDocumenten SET LockGezien = " + NuUtc(HuidigDialect()) +
                              " WHERE ID IN (SELECT ID FROM HlvDocumenten WHERE ID = ? AND LockGebruikerID IS NOT NULL" +
                              VoorWijzigenZonderWachten(HuidigDialect()) + ")",
                          {ado::Value(document)});
    }
    w.gevolgd = std::move(gehouden);
}

} // namespace

void ControleerVerbinding(std::int64_t nuMs)
{
    THlvDataModule* m = GetHlvDataModule();
    if (!m || m->InTransactie())
        return;
    ado::Connection* c = m->Verbinding();
    if (!c || c->Busy())
        return;
    TWacht& w = Wacht();
    if (w.verbinding != c) {
        // Counted from the connection's start: one made again before the first look counts as well.
        w = TWacht{};
        w.verbinding = c;
    }
    try {
        if (nuMs < w.volgendePoging)
            return;
        if (!c->CheckConnection()) {
            // An attempt the server has not answered yet goes on at the next look; a failed one is tried again
            // later each time.
            if (!c->Connecting()) {
                w.terugval = w.terugval == 0 ? kVerbindingControleMs
                                             : std::min<std::int64_t>(w.terugval * 2, kVerbindingTerugvalMaxMs);
                w.volgendePoging = nuMs + w.terugval;
            }
            return;
        }
        w.terugval = 0;
        w.volgendePoging = std::numeric_limits<std::int64_t>::min() / 2;
        // A colleague's transaction that holds the row or the file makes this look try again at its next turn.
        const ado::TKorteSlotWacht kort;
        // The returns closed while the server could not be reached give their locks up now that it can; one
        // that fails stays for a later look, and the locks are marked as ever.
        try {
            GeefLocksNaHerverbindenVrij();
        } catch (const std::exception& e) {
            m->LogSql(e.what());
        }
        // A client stored for a new return whose first save got no answer goes once that save is known not stored.
        BeslisWachtendeNieuweKlanten();
        const bool herverbonden = c->Reconnections() != w.herverbonden;
        if (!herverbonden && nuMs - w.verversd < kLockGezienVerversenMs)
            return;
        MarkeerLocks(*m, *c, herverbonden);
        w.herverbonden = c->Reconnections();
        w.verversd = nuMs;
    } catch (const std::exception& e) {
        m->LogSql(e.what());
    }
}

bool LockVerlorenZonderVerbinding(std::int64_t documentID)
{
    const TWacht& w = Wacht();
    THlvDataModule* m = GetHlvDataModule();
    const ado::Connection* c = m ? m->Verbinding() : nullptr;
    if (!c || w.verbinding != c)
        return false;
    return w.verloren.count(documentID) > 0 || c->Reconnections() != w.herverbonden;
}

void LockWeerGenomen(std::int64_t documentID)
{
    Wacht().verloren.erase(documentID);
}

} // namespace halvorin
