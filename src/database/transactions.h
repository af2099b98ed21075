#pragma once

// Nested transactions of the data module and the record locks built on them.
//
// Transactions nest freely: only the outermost level talks to the engine, and one rollback request at any
// level undoes the whole outermost transaction when it ends. The calling pattern is BeginTransaction, the
// changes, EndTransaction; on an exception RollbackTransaction and re-raise. THlvTransactie does exactly that
// for a scope.
//
// A row of a lockable table is reserved for one user by writing his ID into its LockGebruikerID column (NULL
// when free). Taking the lock is one conditional update that succeeds only while the row is still free, so
// two connections racing for the same row cannot both get it.

#include <cstdint>

namespace halvorin {

class THlvRijenSet;

// Begins a level on construction; ends it at the end of the scope, or asks for the rollback when the scope
// is left by an exception.
class THlvTransactie {
public:
    THlvTransactie();
    ~THlvTransactie() noexcept(false);
    THlvTransactie(const THlvTransactie&) = delete;
    THlvTransactie& operator=(const THlvTransactie&) = delete;

private:
    int uitzonderingen_;
};

// True when the row the query stands on is now locked for the user; false with the holder when someone (the
// user himself included) held it already. Raises for user 0 and for a query without a row.
bool LockRecord(THlvRijenSet& query, std::int64_t gebruiker, std::int64_t& houder);
void UnLockRecord(THlvRijenSet& query);
// True when a user holds more than one per-client-year lock in the year (every year for year 0).
bool HeeftDubbeleLocks(int jaar);

} // namespace halvorin
