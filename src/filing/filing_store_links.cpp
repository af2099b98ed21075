/*
 * Hands out the installed storage areas, workflow link and wait function, and falls back to a
 * built-in default while none is installed. Each install function swaps in the new value and
 * returns the previous one, so a caller can put that back later. The built-in folder provider
 * brings its four folders into one form when it is constructed, and its getters then derive the
 * other paths by plain concatenation.
 */
#include "filing/filing_store_links.h"
#include "foundation/service_slots.h"

#include "filing/status_record.h"
#include "foundation/system_information.h"

#include <chrono>
#include <thread>
#include <utility>

namespace halvorin {

namespace {

class GeenKoppeling final : public VerzendingKoppeling {
public:
    void ZetWorkflowStatusStatusRec(const TStatusRec&, int) override {}
    int WorkflowCodeBijKlantAkkoord(int) override { return 0; }
    bool IsVerzendingVanKantoor(const std::string&) override { return false; }
};

const VasteOpslaggebieden& LegeOpslaggebieden()
{
    // Built on first use and kept for the rest of the run, so the reference handed out stays
    // valid.
    static const VasteOpslaggebieden leeg{OpslaggebiedFolders{}};
    return leeg;
}

HLV_INGANG(const OpslaggebiedMappen*, OpslaggebiedMappenIngang, nullptr);
HLV_INGANG(VerzendingKoppeling*, VerzendingKoppelingIngang, nullptr);
WachtFunctie gWacht;

} // namespace

VasteOpslaggebieden::VasteOpslaggebieden(OpslaggebiedFolders mappen) : mappen_(std::move(mappen))
{
    // Done before a getter can run, because the getters append names without adding a separator of
    // their own.
    mappen_.bapiDir = MapMetSlash(mappen_.bapiDir);
    mappen_.uitDir = MapMetSlash(mappen_.uitDir);
    mappen_.webDir = MapMetSlash(mappen_.webDir);
    mappen_.verzendverslagDir = MapMetSlash(mappen_.verzendverslagDir);
}

std::string VasteOpslaggebieden::GetBapiDir() const { return mappen_.bapiDir; }
std::string VasteOpslaggebieden::GetUitDir() const { return mappen_.uitDir; }
bool VasteOpslaggebieden::ApartUitDir() const { return !mappen_.uitDir.empty(); }
bool VasteOpslaggebieden::ApartWebDir() const { return !mappen_.webDir.empty(); }

std::string VasteOpslaggebieden::GetStandaardVerzendDir() const
{
    // An empty data folder stays empty here, as appending would turn it into a relative path. With
    // "data/" the result is "data/Verzenden/EDIfact/".
    return mappen_.bapiDir.empty() ? std::string() : mappen_.bapiDir + "Verzenden/EDIfact/";
}

std::string VasteOpslaggebieden::GetVerzendDir() const
{
    return ApartUitDir() ? mappen_.uitDir : GetStandaardVerzendDir();
}

std::string VasteOpslaggebieden::GetWebDir() const
{
    // Falls back in steps: the web folder, then the separate send folder, then the standard folder
    // under the data area.
    return ApartWebDir() ? mappen_.webDir : GetVerzendDir();
}

std::string VasteOpslaggebieden::GetVerzendverslagDir() const
{
    if (!mappen_.verzendverslagDir.empty())
        return mappen_.verzendverslagDir;
    return mappen_.bapiDir.empty() ? std::string() : mappen_.bapiDir + "Verzendverslagen/";
}

std::string VasteOpslaggebieden::WaitingLijstNaam() const
{
    return ApartUitDir() ? mappen_.uitDir + "Waiting2.bpi" : mappen_.bapiDir + "Status/Waiting.bpi";
}

std::string VasteOpslaggebieden::ProcessingLijstNaam() const
{
    return ApartUitDir() ? mappen_.uitDir + "Processing.bpi" : mappen_.bapiDir + "Status/Processing.bpi";
}

// This list and the accepted list stay under the data area even when a separate send folder is
// set.
std::string VasteOpslaggebieden::SendedLijstNaam() const { return mappen_.bapiDir + "Status/Sended.bpi"; }
std::string VasteOpslaggebieden::AcceptedLijstNaam() const { return mappen_.bapiDir + "Status/Accepted.bpi"; }

const OpslaggebiedMappen& HuidigeOpslaggebieden()
{
    return OpslaggebiedMappenIngang() ? *OpslaggebiedMappenIngang() : LegeOpslaggebieden();
}

const OpslaggebiedMappen* InstalleerOpslaggebieden(const OpslaggebiedMappen* mappen)
{
    // Stores the bare pointer, so the object must outlive its installation.
    return std::exchange(OpslaggebiedMappenIngang(), mappen);
}

VerzendingKoppeling& HuidigeVerzendingKoppeling()
{
    static GeenKoppeling geen;
    return VerzendingKoppelingIngang() ? *VerzendingKoppelingIngang() : geen;
}

VerzendingKoppeling* InstalleerVerzendingKoppeling(VerzendingKoppeling* koppeling)
{
    return std::exchange(VerzendingKoppelingIngang(), koppeling);
}

WachtFunctie InstalleerWachtFunctie(WachtFunctie functie)
{
    return std::exchange(gWacht, std::move(functie));
}

void Wacht(int milliseconden, bool verwerkBerichten)
{
    // An empty std::function tests false, and calling one would throw.
    if (gWacht)
        gWacht(milliseconden, verwerkBerichten);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconden));
}

} // namespace halvorin
