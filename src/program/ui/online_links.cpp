#include "program/ui/online_links.h"

#include "forms/main_window.h"
#include "forms/main_window_services.h"
#include "foundation/user_interaction.h"
#include "online/ui/update_dialog.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_frame_links.h"

#include <memory>
#include <string>

namespace halvorin {

namespace {

// The settings section of the maker's web services, beside the news feed's address.
constexpr const char* kSectie = "CorvaneSync";
constexpr const char* kSiteSleutel = "ProductWebsite";
constexpr const char* kProfessionalSleutel = "ProfessionalWebsite";
constexpr const char* kProfessionalNaamSleutel = "ProfessionalNaam";

THlvHoofdForm* Hoofdvenster()
{
    return HoofdForm ? dynamic_cast<THlvHoofdForm*>(HoofdForm->Venster()) : nullptr;
}

std::string Instelling(const char* sleutel)
{
    THlvHoofdForm* hoofd = Hoofdvenster();
    return hoofd ? hoofd->LeesString(kSectie, sleutel, "") : std::string();
}

// An address of the settings, or empty after telling the user in plain words that the service is not set up
// for this program.
std::string Adres(const char* sleutel, const char* geenDienst)
{
    std::string adres = Instelling(sleutel);
    if (adres.empty())
        MessageDialog(geenDienst, mtInformation, mbOKAlleen, 0);
    return adres;
}

// The update component for one use, with the addresses of the settings as they are now and what the main
// form asks of it; it goes when the use ends (its dialog belongs to the window that owns it meanwhile).
std::unique_ptr<THlvUpdate> MaakUpdate(QWidget* eigenaar, const char* geenDienst)
{
    const std::string site = Adres(kSiteSleutel, geenDienst);
    if (site.empty())
        return nullptr;
    auto u = std::make_unique<THlvUpdate>(site, Instelling(kProfessionalSleutel), eigenaar);
    u->ProdID = 0;
    u->Enabled = true;
    u->ModuleID = 0;
    if (auto* xq = dynamic_cast<TXqHoofdForm*>(Hoofdvenster())) {
        const TXqFrameInstellingen& wens = xq->FrameInstellingen;
        u->ModuleID = wens.UpdateModule;
        u->ProdIDStr = wens.UpdateProduct;
        u->Versie = wens.UpdateVersie;
        u->ProductNaam = wens.UpdateNaam;
    }
    return u;
}

} // namespace

void InstalleerOnlineDiensten()
{
    TFrameOnline& online = HoofdFrameKoppelingen().Online;
    online.ProductWebsite = [] { return Instelling(kSiteSleutel); };
    online.ProfessionalNaam = [] { return Instelling(kProfessionalNaamSleutel); };
    online.OpenWebsite = [] {
        if (const auto u = MaakUpdate(Hoofdvenster(), kGeenProductsite))
            u->OpenWebsite();
    };
    online.OpenProfessional = [] {
        if (Adres(kProfessionalSleutel, kGeenOnlineProduct).empty())
            return;
        if (const auto u = MaakUpdate(Hoofdvenster(), kGeenProductsite))
            u->OpenProfessional();
    };
    online.OnlineUpdateCheck = [](QWidget* eigenaar) {
        if (const auto u = MaakUpdate(eigenaar, kGeenUpdatedienst))
            u->CheckUpdate();
    };
    online.EmailAlertService = [](QWidget* eigenaar) {
        if (const auto u = MaakUpdate(eigenaar, kGeenUpdatedienst))
            u->ToonEmailAlert();
    };
}

} // namespace halvorin
