#include "admin/person_merge.h"

#include "admin/record_merge.h"

#include <vector>

namespace halvorin {

namespace {

using Veld = TSamenvoegVeld<TPersoonStand>;
using Soort = TVeldSoort;

template <class T>
Veld K(const char* naam, Soort soort, T HlvKlantenRec::*veld, std::function<std::string(const std::string&)> toon = {})
{
    return SamenvoegVeld(naam, soort, &TPersoonStand::Klant, veld, std::move(toon));
}

template <class T>
Veld P(const char* naam, Soort soort, T HlvPersonenRec::*veld, std::function<std::string(const std::string&)> toon = {})
{
    return SamenvoegVeld(naam, soort, &TPersoonStand::Persoon, veld, std::move(toon));
}

std::string TypeKlant(const std::string& waarde)
{
    if (waarde == "p")
        return "Particulier";
    if (waarde == "d")
        return "Dga of partner ondernemer";
    if (waarde == "o")
        return "Ondernemer (met winst)";
    return waarde.empty() ? "(leeg)" : waarde;
}

std::string Geslacht(const std::string& waarde)
{
    const std::string letter = waarde.empty() ? std::string() : waarde.substr(0, 1);
    if (letter == "m" || letter == "M")
        return "man";
    if (letter == "v" || letter == "V")
        return "vrouw";
    return "(leeg)";
}

} // namespace

// The client's stamps and flag follow the save, so they are not here.
const std::vector<Veld>& PersoonVelden()
{
    static const std::vector<Veld> velden = [] {
        std::vector<Veld> v = {
            K("Klantnummer", Soort::Tekst, &HlvKlantenRec::Klantnummer),
            K("Kantoor", Soort::Kantoor, &HlvKlantenRec::KantoorID),
            K("Type klant", Soort::Tekst, &HlvKlantenRec::TypeKlant, TypeKlant),
            K("Dienstverlening gestart", Soort::Datum, &HlvKlantenRec::DatumKlantSinds),
            K("Dienstverlening be\xEBindigd op", Soort::Datum, &HlvKlantenRec::DatumKlantTot),
            K("Volmacht ontvangen", Soort::Datum, &HlvKlantenRec::VolMachtOntvangen),
            K("Team/dossiernummer", Soort::Tekst, &HlvKlantenRec::TeamDossierNr),
            K("Belastingkantoor", Soort::Getal, &HlvKlantenRec::Inspectiecode),
            K("Klant-GUID", Soort::Stil, &HlvKlantenRec::KlantGUID),
            P("Voorletters", Soort::Tekst, &HlvPersonenRec::Voorvoegsels),
            P("Tussenvoegsels", Soort::Tekst, &HlvPersonenRec::Tussenvoegsels),
            P("Voornaam", Soort::Tekst, &HlvPersonenRec::Voornaam),
            P("Achternaam", Soort::Tekst, &HlvPersonenRec::Achternaam),
            P("Titel", Soort::Tekst, &HlvPersonenRec::Titel),
            P("Achtervoegsels", Soort::Tekst, &HlvPersonenRec::Achtervoegsels),
            P("BSN/Sofinummer", Soort::Tekst, &HlvPersonenRec::SoFiNummer),
            P("Geboortedatum", Soort::Datum, &HlvPersonenRec::GeboorteDatum),
            P("Overleden op", Soort::Datum, &HlvPersonenRec::DatumOverlijden),
            P("Geslacht", Soort::Tekst, &HlvPersonenRec::Geslacht, Geslacht),
            P("Telefoonnummer thuis", Soort::Tekst, &HlvPersonenRec::Telefoon),
            P("Telefoonnummer werk", Soort::Tekst, &HlvPersonenRec::TelefoonWerk),
            P("Telefoon mobiel", Soort::Tekst, &HlvPersonenRec::TelefoonMobiel),
            P("Faxnummer", Soort::Tekst, &HlvPersonenRec::Fax),
            P("E-mailadres", Soort::Tekst, &HlvPersonenRec::Email),
            P("Functie", Soort::Tekst, &HlvPersonenRec::Functie),
            P("Afdeling", Soort::Tekst, &HlvPersonenRec::Afdeling),
            P("Adres", Soort::Stil, &HlvPersonenRec::AdresID),
            P("Partner", Soort::Stil, &HlvPersonenRec::PartnerID),
            SamenvoegVeld("Verborgen persoon", Soort::Tekst, &TPersoonStand::Jaar, &UitschatveldenRec::VerborgenPersoon,
                          [](const std::string& w) { return std::string(w == "j" ? "ja" : "nee"); }),
        };
        VoegAdresVeldenToe(v, "Adres", &TPersoonStand::Adres);
        return v;
    }();
    return velden;
}

} // namespace halvorin
