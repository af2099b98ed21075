#include "forms/report_engine.h"
#include "foundation/service_slots.h"

#include "foundation/float_routines.h"
#include "foundation/ui/plain_printing.h"

#include <algorithm>

namespace halvorin {

namespace {

HLV_INGANG(TRapportMotor*, GeinstalleerdeRapportMotor, nullptr);

TRapportMotor& Standaard()
{
    static TRapportMotor motor;
    return motor;
}

} // namespace

void TRapportMotor::WinPrinterLees(const std::string& map, const std::string& naam)
{
    map_ = map;
    naam_ = naam;
}

void TRapportMotor::OpenOutput()
{
    buffer_.clear();
    paginas_.clear();
}

void TRapportMotor::SchrijfRegel(const std::string& tekst)
{
    buffer_.push_back(tekst);
}

void TRapportMotor::LeegRegelBuffer()
{
    paginas_.insert(paginas_.end(), buffer_.begin(), buffer_.end());
    buffer_.clear();
}

void TRapportMotor::SluitOutput()
{
    LeegRegelBuffer();
    std::vector<std::string> regels;
    regels.swap(paginas_);
    if (Afdrukken)
        Afdrukken(regels);
    else
        PrintStrings(regels);
}

TRapportMotor& RapportMotor()
{
    TRapportMotor* motor = GeinstalleerdeRapportMotor();
    return motor ? *motor : Standaard();
}

TRapportMotor* InstalleerRapportMotor(TRapportMotor* motor)
{
    TRapportMotor* vorige = GeinstalleerdeRapportMotor();
    GeinstalleerdeRapportMotor() = motor;
    return vorige;
}

namespace rapport {

std::string LinksUitlijnen(const std::string& tekst, int breedte)
{
    const auto b = static_cast<std::size_t>(std::max(breedte, 0));
    std::string veld = tekst.substr(0, b);
    veld.resize(b, ' ');
    return veld;
}

std::string RechtsUitlijnen(const std::string& tekst, int breedte)
{
    const auto b = static_cast<std::size_t>(std::max(breedte, 0));
    if (tekst.size() >= b)
        return tekst.substr(tekst.size() - b);
    return std::string(b - tekst.size(), ' ') + tekst;
}

std::string BedragVeld(std::int64_t bedrag)
{
    if (bedrag == 0 && RapportMotor().NulOnderdrukking)
        return std::string(kBedragKolomBreedte, ' ');
    return RechtsUitlijnen(FormatInt64Width(bedrag, kBedragKolomBreedte), kBedragKolomBreedte);
}

void OpenOutput()
{
    RapportMotor().OpenOutput();
}

void SchrijfRegel(const std::string& tekst)
{
    RapportMotor().SchrijfRegel(tekst);
}

void SchrijfTekstVierBedragen(const std::string& label, int labelBreedte, const std::array<std::int64_t, 4>& bedragen)
{
    std::string regel = LinksUitlijnen(label, labelBreedte - 1);
    for (const std::int64_t bedrag : bedragen)
        regel += ' ' + BedragVeld(bedrag);
    SchrijfRegel(regel);
}

void SchrijfSommatieStreep(const std::array<int, 4>& posities)
{
    std::string regel;
    for (const int positie : posities) {
        if (positie <= 0)
            continue;
        const auto begin = static_cast<std::size_t>(positie - 1);
        if (regel.size() < begin + kBedragKolomBreedte)
            regel.resize(begin + kBedragKolomBreedte, ' ');
        regel.replace(begin, kBedragKolomBreedte, "+" + std::string(kBedragKolomBreedte - 1, '-'));
    }
    SchrijfRegel(regel);
}

void SchrijfTekstBedrag(const std::string& label, int labelBreedte, std::int64_t bedrag)
{
    SchrijfRegel(LinksUitlijnen(label, labelBreedte) + BedragVeld(bedrag));
}

void LeegRegelBuffer()
{
    RapportMotor().LeegRegelBuffer();
}

void SluitOutput()
{
    RapportMotor().SluitOutput();
}

} // namespace rapport

} // namespace halvorin
