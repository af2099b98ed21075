#include "admin/client_sync.h"

namespace halvorin {

namespace {
TKlantSynchronisatie* geinstalleerd = nullptr;
} // namespace

TKlantSynchronisatie* KlantSynchronisatie()
{
    return geinstalleerd;
}

TKlantSynchronisatie* InstalleerKlantSynchronisatie(TKlantSynchronisatie* dienst)
{
    TKlantSynchronisatie* vorige = geinstalleerd;
    geinstalleerd = dienst;
    return vorige;
}

} // namespace halvorin
