/*
 * Runs list steps and fetches list amounts only when their entry is installed, because calling an
 * empty `std::function` throws an exception.
 */
#include "returnmodel/list_calculation_hooks.h"
#include "foundation/service_slots.h"

namespace halvorin {

HLV_INGANG(TLijstRekenstappen, LijstRekenstappen);

namespace lijst {

void Stap(const TLijstRekenstappen::Stap& stap, TAangifteData& a)
{
    if (stap) stap(a);
}

long double Bedrag(const std::function<long double(TAangifteData&)>& f, TAangifteData& a)
{
    return f ? f(a) : 0;
}

} // namespace lijst

} // namespace halvorin
