/*
 * Stores one maker and runs it at each request; a later install replaces it, and an empty maker
 * yields nullptr.
 */
#include "forms/country_chooser.h"
#include "foundation/service_slots.h"

namespace halvorin {

namespace {

HLV_INGANG(TLandKiezerMaker, LandKiezerMaker);

} // namespace

void InstalleerLandKiezer(TLandKiezerMaker maker)
{
    LandKiezerMaker() = std::move(maker);
}

std::unique_ptr<TLandKiezer> MaakLandKiezer(QWidget* eigenaar)
{
    return LandKiezerMaker() ? LandKiezerMaker()(eigenaar) : nullptr;
}

} // namespace halvorin
