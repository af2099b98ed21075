#include "forms/country_chooser.h"

namespace halvorin {

namespace {

TLandKiezerMaker& Maker()
{
    static TLandKiezerMaker maker;
    return maker;
}

} // namespace

void InstalleerLandKiezer(TLandKiezerMaker maker)
{
    Maker() = std::move(maker);
}

std::unique_ptr<TLandKiezer> MaakLandKiezer(QWidget* eigenaar)
{
    return Maker() ? Maker()(eigenaar) : nullptr;
}

} // namespace halvorin
