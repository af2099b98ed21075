/*
 * Connects the status dialogs to the running return program through replaceable slots: one main
 * form pointer and two sets of callable services. Questions about a return's workflow first check
 * that it is the main form's open return; for another return they answer without asking the form.
 * Calls to the services raise when their slot is empty, so installation has to come before the
 * first call.
 */
#include "workflow/status_services.h"
#include "foundation/service_slots.h"

#include <stdexcept>

namespace halvorin {

namespace {
HLV_INGANG(TWerkstroomHoofdForm*, WerkstroomHoofdFormSlot, nullptr);
} // namespace

TWerkstroomHoofdForm* WerkstroomHoofdForm()
{
    return WerkstroomHoofdFormSlot();
}

TWerkstroomHoofdForm* InstalleerWerkstroomHoofdForm(TWerkstroomHoofdForm* hoofd)
{
    TWerkstroomHoofdForm* vorige = WerkstroomHoofdFormSlot();
    // Only the pointer is kept and nothing here deletes it, so the installer keeps the form alive
    // until it is replaced; passing the returned pointer back in restores the earlier state.
    WerkstroomHoofdFormSlot() = hoofd;
    return vorige;
}

namespace {
// The main form when `aangifteID` is its open return; else nullptr.
TWerkstroomHoofdForm* HoofdVan(std::int32_t aangifteID)
{
    TWerkstroomHoofdForm* hoofd = WerkstroomHoofdForm();
    // A form without an open return reports 0, so without the test on 0 an ID of 0 would match it.
    return hoofd && aangifteID != 0 && hoofd->AangifteID() == aangifteID ? hoofd : nullptr;
}
} // namespace

TSchrijfStand BekendeWerkstroomStand(std::int32_t aangifteID)
{
    TWerkstroomHoofdForm* hoofd = HoofdVan(aangifteID);
    return hoofd ? hoofd->BekendeSchrijfStand() : TSchrijfStand::Houdt;
}

TSchrijfStand WerkstroomStand(std::int32_t aangifteID, bool* gemeld)
{
    TWerkstroomHoofdForm* hoofd = HoofdVan(aangifteID);
    return hoofd ? hoofd->SchrijfStand(gemeld) : TSchrijfStand::Houdt;
}

bool WerkstroomAfgewezen(std::int32_t aangifteID)
{
    const TSchrijfStand stand = WerkstroomStand(aangifteID);
    // Onbereikbaar gives false here, whereas WerkstroomSchrijfMag refuses in that state.
    return stand != TSchrijfStand::Onbereikbaar && !SchrijvenToegestaan(stand, false);
}

bool WerkstroomSchrijfMag(std::int32_t aangifteID, const std::string& gevolg)
{
    TWerkstroomHoofdForm* hoofd = HoofdVan(aangifteID);
    // Without a matching form nothing is asked or told to the user, and the answer is true.
    return !(hoofd && hoofd->WeigerSchrijven(gevolg));
}

HLV_INGANG(TVerzendDiensten, VerzendDiensten);

void RoepZetAangifteMediumDatum(std::int32_t klantID, std::int32_t jaar, const std::string& datum,
                                std::int32_t belastingMiddel, const std::string& medium)
{
    const auto& dienst = VerzendDiensten().ZetAangifteMediumDatum;
    // Tested before the call so that the error names the service; an empty std::function would
    // raise only a general std::bad_function_call.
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

HLV_INGANG(TAanslagDiensten, AanslagDiensten);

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
