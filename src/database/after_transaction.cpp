#include "database/after_transaction.h"

#include "database/data_module.h"

#include <utility>
#include <vector>

namespace halvorin {

namespace {

std::vector<std::function<void()>>& Wachtend()
{
    static std::vector<std::function<void()>> wachtend;
    return wachtend;
}

} // namespace

void NaTransactie(const THlvDataModule& m, std::function<void()> melding)
{
    if (m.InTransactie())
        Wachtend().push_back(std::move(melding));
    else
        melding();
}

void NaTransactie(std::function<void()> melding)
{
    if (const THlvDataModule* m = GetHlvDataModule())
        NaTransactie(*m, std::move(melding));
    else
        melding();
}

void VoerUitNaTransactie()
{
    // A message may start a transaction of its own (the error table): what it adds waits for that one.
    std::vector<std::function<void()>> nu = std::move(Wachtend());
    Wachtend().clear();
    for (const auto& melding : nu)
        melding();
}

} // namespace halvorin
