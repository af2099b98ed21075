#include "foundation/open_transactions.h"

#include <atomic>

namespace halvorin {

namespace {

std::atomic<int> aantalOpen{0};
std::atomic<TTransactieBewaker> bewaker{nullptr};

} // namespace

TTransactieVlag::~TTransactieVlag()
{
    if (open_)
        --aantalOpen;
}

TTransactieVlag& TTransactieVlag::operator=(bool open)
{
    if (open != open_)
        aantalOpen += open ? 1 : -1;
    open_ = open;
    return *this;
}

int OpenTransacties()
{
    return aantalOpen.load();
}

TTransactieBewaker ZetTransactieBewaker(TTransactieBewaker nieuw)
{
    return bewaker.exchange(nieuw);
}

void ControleerGeenTransactie(const std::string& wat)
{
    if (OpenTransacties() == 0)
        return;
    if (const TTransactieBewaker b = bewaker.load())
        b(wat);
}

} // namespace halvorin
