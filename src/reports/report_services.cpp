/*
 * Each service is a function held in one slot. Installing swaps the slot's contents and hands back
 * the old function, so a caller can put it back afterwards. The calling functions test the slot
 * first and give nullptr or false when it is empty.
 */
#include "reports/report_services.h"
#include "foundation/service_slots.h"

#include <utility>

namespace halvorin {

namespace {

HLV_INGANG(RapportInstellingenBron, InstellingenBron);

HLV_INGANG(RtfAfdrukker, RtfAfdrukIngang);

HLV_INGANG(PdfSchrijverMaker, PdfSchrijverIngang);

} // namespace

RapportInstellingenBron ZetRapportInstellingenBron(RapportInstellingenBron bron)
{
    return std::exchange(InstellingenBron(), std::move(bron));
}

THlvIniFile* RapportInstellingen()
{
    return InstellingenBron() ? InstellingenBron()() : nullptr;
}

RtfAfdrukker ZetRtfAfdrukker(RtfAfdrukker afdrukker)
{
    return std::exchange(RtfAfdrukIngang(), std::move(afdrukker));
}

bool DrukRtfBestand(const std::string& bestand)
{
    // Calling an empty std::function throws std::bad_function_call, so the slot is tested first.
    return RtfAfdrukIngang() && RtfAfdrukIngang()(bestand);
}

PdfSchrijverMaker ZetPdfSchrijverMaker(PdfSchrijverMaker maker)
{
    return std::exchange(PdfSchrijverIngang(), std::move(maker));
}

std::unique_ptr<PdfSchrijver> MaakPdfSchrijver()
{
    return PdfSchrijverIngang() ? PdfSchrijverIngang()() : nullptr;
}

} // namespace halvorin
