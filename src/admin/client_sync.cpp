/*
 * Keeps one replaceable pointer to the sending service; installing a service returns the pointer
 * it displaces, so that the caller can put it back.
 */
#include "admin/client_sync.h"
#include "foundation/service_slots.h"

namespace halvorin {

namespace {
HLV_INGANG(TKlantSynchronisatie*, KlantSynchronisatieIngang, nullptr);
} // namespace

TKlantSynchronisatie* KlantSynchronisatie()
{
    return KlantSynchronisatieIngang();
}

TKlantSynchronisatie* InstalleerKlantSynchronisatie(TKlantSynchronisatie* dienst)
{
    TKlantSynchronisatie* vorige = KlantSynchronisatieIngang();
    KlantSynchronisatieIngang() = dienst;
    return vorige;
}

} // namespace halvorin
