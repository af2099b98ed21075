#include "online/update_check.h"

#include "foundation/str_types.h"

namespace halvorin {

std::string VulUpdatePlaatshouders(std::string_view tekst, std::string_view productNaam)
{
    std::string uit;
    for (std::size_t i = 0; i < tekst.size();) {
        if (tekst[i] != '~') {
            uit += tekst[i++];
            continue;
        }
        const std::string_view code = tekst.substr(i + 1, 2);
        if (code == "01")
            uit += productNaam;
        else if (code == "02")
            uit += "2022";
        i += 1 + code.size();
    }
    return uit;
}

std::string UpdateCheckAdres(const std::string& website, int prodID, const std::string& prodIDStr,
                             const std::string& versie, int moduleID)
{
    std::string adres = website + "/Default.asp?pagetype=service&doc=/service/SoftwareUpdate.asp&ProdID=" +
                        (prodIDStr.empty() ? std::to_string(prodID) : prodIDStr) + "&Versie=" + versie;
    if (moduleID > 0)
        adres += "&ModuleID=" + std::to_string(moduleID);
    return adres;
}

std::string EmailAlertAdres(const std::string& website, int prodID)
{
    return website + "/Default.asp?pagetype=service&doc=/service/EmailAlert.asp&ProdID=" + std::to_string(prodID);
}

std::string KiesWebsite(std::string_view waarde, const std::string& standaard)
{
    return Trim(waarde).empty() ? standaard : std::string(waarde);
}

} // namespace halvorin
