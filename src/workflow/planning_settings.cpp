/*
 * Reads and writes settings held in two ini files, a network one and a local one, and keeps the
 * planning settings in one shared record. Both files come from an object that has to be installed
 * first; without it reads give the default and writes do nothing. LeesPlanningInstellingen fills
 * the record from the files and BewaarPlanningInstellingen writes it back, using the same keys.
 */
#include "workflow/planning_settings.h"
#include "foundation/service_slots.h"

#include "foundation/ini_file.h"

namespace halvorin {

namespace {

HLV_INGANG(TInstellingenBestanden*, InstellingenBestandenSlot, nullptr);

TIniFile* Netwerk()
{
    return InstellingenBestandenSlot() ? InstellingenBestandenSlot()->NetwerkIni() : nullptr;
}

TIniFile* Lokaal()
{
    return InstellingenBestandenSlot() ? InstellingenBestandenSlot()->LokaleIni() : nullptr;
}

// The file a read takes its value from: the central file when it holds a non-empty value, else the local one.
TIniFile* LeesBron(const std::string& sectie, const std::string& sleutel)
{
    // An empty central value counts as absent, so the local value then applies.
    if (TIniFile* netwerk = Netwerk(); netwerk && !netwerk->ReadString(sectie, sleutel, "").empty())
        return netwerk;
    return Lokaal();
}

// Only the first character counts, and an empty text gives 'v'.
char Letter(const std::string& tekst)
{
    return tekst.empty() ? 'v' : tekst.front();
}

} // namespace

// Returns the previous object so that a caller can put it back later. Neither object is deleted
// here, so the installed one must stay alive while it is in use.
TInstellingenBestanden* InstalleerInstellingenBestanden(TInstellingenBestanden* bestanden)
{
    TInstellingenBestanden* oud = InstellingenBestandenSlot();
    InstellingenBestandenSlot() = bestanden;
    return oud;
}

TInstellingenBestanden* InstellingenBestanden()
{
    return InstellingenBestandenSlot();
}

std::string LeesIniString(const std::string& sectie, const std::string& sleutel, const std::string& standaard)
{
    TIniFile* bron = LeesBron(sectie, sleutel);
    if (!bron)
        return standaard;
    const std::string waarde = bron->ReadString(sectie, sleutel, standaard);
    // A key that exists without a value also yields the default.
    return waarde.empty() ? standaard : waarde;
}

int LeesIniInteger(const std::string& sectie, const std::string& sleutel, int standaard)
{
    TIniFile* bron = LeesBron(sectie, sleutel);
    return bron ? bron->ReadInteger(sectie, sleutel, standaard) : standaard;
}

// With a writable network file both files get the value. With a read-only one, a key it already
// holds is not written locally either, since a non-empty central value wins on reading.
void SchrijfIniString(const std::string& sectie, const std::string& sleutel, const std::string& waarde)
{
    if (TIniFile* netwerk = Netwerk()) {
        if (InstellingenBestandenSlot()->NetwerkIniSchrijfbaar())
            netwerk->WriteString(sectie, sleutel, waarde);
        else if (netwerk->ValueExists(sectie, sleutel))
            return;
    }
    if (TIniFile* lokaal = Lokaal())
        lokaal->WriteString(sectie, sleutel, waarde);
}

bool PlanningInstellingenWijzigbaar()
{
    return !Netwerk() || InstellingenBestandenSlot()->NetwerkIniSchrijfbaar();
}

TPlanningInstellingen& PlanningInstellingen()
{
    static TPlanningInstellingen instellingen;
    return instellingen;
}

// The position of a key is the index in AssAcc, so changing the order would attach stored values
// to other steps.
const std::array<const char*, 5>& AssAccSleutels()
{
    static const std::array<const char*, 5> sleutels{
        "AssAccVoorbereiden", "AssAccInvoeren", "AssAccControleren", "AssAccAkkoordKlant", "AssAccVerzenden"};
    return sleutels;
}

void LeesPlanningInstellingen()
{
    TPlanningInstellingen& p = PlanningInstellingen();
    for (std::size_t i = 0; i < p.AssAcc.size(); ++i)
        p.AssAcc[i] = LeesIniInteger(kSectieStatusAangifte, AssAccSleutels()[i], aaZelfToewijzen);
    p.WachtOpAkkoord = Letter(LeesIniString(kSectieVerzendInstellingen, "WachtOpAkkoord", "v"));
    p.Controleren = Letter(LeesIniString(kSectieVerzendInstellingen, "Controleren", "v"));
}

void BewaarPlanningInstellingen()
{
    const TPlanningInstellingen& p = PlanningInstellingen();
    for (std::size_t i = 0; i < p.AssAcc.size(); ++i)
        SchrijfIniString(kSectieStatusAangifte, AssAccSleutels()[i], std::to_string(p.AssAcc[i]));
    // Written as a text of one character, which Letter turns back into the same character.
    SchrijfIniString(kSectieVerzendInstellingen, "WachtOpAkkoord", std::string(1, p.WachtOpAkkoord));
    SchrijfIniString(kSectieVerzendInstellingen, "Controleren", std::string(1, p.Controleren));
}

// The numbering does not follow the assistants: role 2 is the accordant and role 3 the second
// assistant. Any unlisted role gives aaNiemand.
std::int32_t RolNaarAssAcc(std::int32_t rol)
{
    switch (rol) {
    case 1:
        return aa1eAssistent;
    case 2:
        return aaAccordant;
    case 3:
        return aa2eAssistent;
    default:
        return aaNiemand;
    }
}

} // namespace halvorin
