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

namespace {

// One paragraph in Arial 10 with 100 twips before and after, its mark in Times New Roman 12.
std::string Alinea(const std::string& inhoud)
{
    return "\\pard\\sb100\\sa100\\f0\\fs20 " + inhoud + "\\f1\\fs24\\par\n";
}

std::string Document(const std::string& fonts, const std::string& alineas)
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss Arial;}"
           "{\\f1\\froman Times New Roman;}" + fonts + "}\n" + alineas + "\\pard\\f0\\fs20\\par\n}";
}

} // namespace

std::string EmailAlertRtf(const std::string& siteHost)
{
    const std::string knop = "\\'91E-mail alertservice\\'92";
    return Document(
        "",
        Alinea("Wilt u via e-mail op de hoogte worden gehouden van nieuws over ~01?"
               " Maak dan gebruik van onze gratis e-mail alertservice. Als er een update verschijnt of als er ander nieuws is over ~01,"
               " ontvangt u daarover bericht via e-mail. Het enige wat u hiervoor hoeft te doen is u aanmelden op onze site. U hoeft alleen uw e-mailadres in te vullen.") +
            Alinea("Deze service is beschikbaar voor gebruikers van ~01 en eindigt in beginsel op 31-12-~02.") +
            Alinea("Het door u opgegeven e-mailadres zal uitsluitend worden gebruikt voor het toezenden van e-mailberichten in het kader van de e-mail alertservice.") +
            Alinea("Klik op de knop " + knop + " om u aan te melden. Uw webbrowser zal automatisch"
                   " opstarten en, na het totstandkomen van de verbinding, de aanmeldpagina tonen. Nadat u uw e-mailadres heeft"
                   " ingevuld en verstuurd, verschijnt op het beeldscherm een bericht of uw aanmelding is geslaagd.") +
            Alinea("Als u (na aanmelding) niet langer gebruik wilt maken van deze service, kunt u zich via onze site afmelden"
                   " (klik daartoe ook op de knop " + knop + " ). Er verschijnt dan eveneens een bericht of uw afmelding is gelukt."
                   " In geval van een wijziging van uw e-mailadres meldt u het oude e-mailadres af en meldt u het nieuwe e-mailadres aan.") +
            Alinea("Wilt u geen gebruikmaken van deze service, maar wel op de hoogte blijven van eventuele updates en ander"
                   " nieuws? Dan kunt u het beste regelmatig onze site (" + siteHost +
                   ") bezoeken. Bij het onderdeel Service vindt u al onze online productondersteuning (eventuele updates, nieuws, veel gestelde vragen, enz.)."));
}

std::string UpdateRtf()
{
    const std::string bolletje = "{\\f2\\fs20\\'b7}{\\fs18  }";
    return Document(
        "{\\f2\\ftech Symbol;}",
        Alinea("Om snel te achterhalen of er een nieuwe update van dit programma"
               " beschikbaar is, kunt u gebruikmaken van de online updatecheck. Als u op de knop Online updatecheck klikt,"
               " zal uw browser opstarten. Na het totstandkomen van de verbinding wordt gecontroleerd of de versie die u heeft"
               " overeenkomt met de versie die op onze website staat (daar staat altijd de nieuwste versie). De volgende situaties zijn mogelijk:") +
            Alinea(bolletje + "Als er een nieuwere versie is, zal dat worden gemeld. U kunt de update vervolgens downloaden en installeren.") +
            Alinea(bolletje + "U blijkt over de nieuwste versie te beschikken. U hoeft dan verder niets te doen."));
}

std::string KiesWebsite(std::string_view waarde, const std::string& standaard)
{
    return Trim(waarde).empty() ? standaard : std::string(waarde);
}

} // namespace halvorin
