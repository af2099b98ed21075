#include "database/after_transaction.h"

#include "foundation/open_transactions.h"

#include <utility>

namespace halvorin {

void NaTransactie(const THlvDataModule&, std::function<void()> melding)
{
    // The module's own transaction counts among the connections' open ones.
    NaTransacties(std::move(melding));
}

void NaTransactie(std::function<void()> melding)
{
    NaTransacties(std::move(melding));
}

} // namespace halvorin
