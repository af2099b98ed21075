#include "reports/report_services.h"

#include <utility>

namespace halvorin {

namespace {

RapportInstellingenBron& Bron()
{
    static RapportInstellingenBron bron;
    return bron;
}

RtfAfdrukker& Afdrukker()
{
    static RtfAfdrukker afdrukker;
    return afdrukker;
}

PdfSchrijverMaker& Maker()
{
    static PdfSchrijverMaker maker;
    return maker;
}

} // namespace

RapportInstellingenBron ZetRapportInstellingenBron(RapportInstellingenBron bron)
{
    return std::exchange(Bron(), std::move(bron));
}

THlvIniFile* RapportInstellingen()
{
    return Bron() ? Bron()() : nullptr;
}

RtfAfdrukker ZetRtfAfdrukker(RtfAfdrukker afdrukker)
{
    return std::exchange(Afdrukker(), std::move(afdrukker));
}

bool DrukRtfBestand(const std::string& bestand)
{
    return Afdrukker() && Afdrukker()(bestand);
}

PdfSchrijverMaker ZetPdfSchrijverMaker(PdfSchrijverMaker maker)
{
    return std::exchange(Maker(), std::move(maker));
}

std::unique_ptr<PdfSchrijver> MaakPdfSchrijver()
{
    return Maker() ? Maker()() : nullptr;
}

} // namespace halvorin
