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

} // namespace halvorin
