#include "database/connection_watch.h"

#include "database/data_module.h"
#include "database/documents.h"
#include "database/queries.h"
#include "database/sql_builder.h"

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
};

TWacht& Wacht()
{
    static TWacht wacht;
    return wacht;
}

// Marks this session's locks as seen; a lock found no longer this user's was taken meanwhile.
void MarkeerLocks(THlvDataModule& m, ado::Connection& c, bool naHerverbinden)
{
    TWacht& w = Wacht();
    const bool metGezien = DocumentLockGezienKolom();
    for (const auto& [document, gebruiker] : c.HeldSessionMarks()) {
        std::int64_t rijen = 0;
        const std::vector<ado::Value> sleutel = {ado::Value(static_cast<std::int64_t>(document)),
                                                 ado::Value(static_cast<std::int64_t>(gebruiker))};
        if (metGezien) {
            rijen = m.ExecSqlRows(" UPDATE HlvDocumenten SET LockGezien = " + NuUtc(HuidigDialect()) +
                                      " WHERE ID = ? AND LockGebruikerID = ?",
                                  sleutel);
        } else {
            try {
                rijen = static_cast<std::int64_t>(
                    c.Query("SELECT ID FROM HlvDocumenten WHERE ID = ? AND LockGebruikerID = ?", sleutel).rows.size());
            } catch (const std::exception& e) {
                m.LogSql(e.what());
                rijen = -1;
            }
        }
        if (rijen == 0 && naHerverbinden)
            w.verloren.insert(document);
    }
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
        w = TWacht{};
        w.verbinding = c;
        w.herverbonden = c->Reconnections();
    }
    try {
        if (!c->CheckConnection())
            return;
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
