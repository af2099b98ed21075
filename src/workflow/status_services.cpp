#include "workflow/status_services.h"

#include <stdexcept>

namespace halvorin {

namespace {
TWerkstroomHoofdForm*& Hoofd()
{
    static TWerkstroomHoofdForm* hoofd = nullptr;
    return hoofd;
}
} // namespace

TWerkstroomHoofdForm* WerkstroomHoofdForm()
{
    return Hoofd();
}

TWerkstroomHoofdForm* InstalleerWerkstroomHoofdForm(TWerkstroomHoofdForm* hoofd)
{
    TWerkstroomHoofdForm* vorige = Hoofd();
    Hoofd() = hoofd;
    return vorige;
}

TVerzendDiensten& VerzendDiensten()
{
    static TVerzendDiensten diensten;
    return diensten;
}

void RoepZetAangifteMediumDatum(std::int32_t klantID, std::int32_t jaar, const std::string& datum,
                                std::int32_t belastingMiddel, const std::string& medium)
{
    const auto& dienst = VerzendDiensten().ZetAangifteMediumDatum;
    if (!dienst)
        throw std::logic_error("ZetAangifteMediumDatum is niet beschikbaar");
    dienst(klantID, jaar, datum, belastingMiddel, medium);
}

void RoepZetAangifteVerzonden(std::int32_t klantID, std::int32_t jaar, bool langBoekjaar, std::int64_t berekendBedrag,
                              const TBerekendeAanslag& aanslag, const std::string& medium, const std::string& datum)
{
    const auto& dienst = VerzendDiensten().ZetAangifteVerzonden;
    if (!dienst)
        throw std::logic_error("ZetAangifteVerzonden is niet beschikbaar");
    dienst(klantID, jaar, langBoekjaar, berekendBedrag, aanslag, medium, datum);
}

TAanslagDiensten& AanslagDiensten()
{
    static TAanslagDiensten diensten;
    return diensten;
}

int RoepHaalSubnummerUitFiscNr(const std::string& belastingNummer)
{
    const auto& dienst = AanslagDiensten().HaalSubnummerUitFiscNr;
    if (!dienst)
        throw std::logic_error("HaalSubnummerUitFiscNr is niet beschikbaar");
    return dienst(belastingNummer);
}

int RoepPeriodeUitAanslagperiode(const std::string& aanslagperiode)
{
    const auto& dienst = AanslagDiensten().PeriodeUitAanslagperiode;
    if (!dienst)
        throw std::logic_error("PeriodeUitAanslagperiode is niet beschikbaar");
    return dienst(aanslagperiode);
}

} // namespace halvorin
