#include "admin/company_merge.h"

#include "database/lookups.h"
#include "foundation/date_routines.h"
#include "foundation/user_interaction.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace halvorin {

namespace {

// How a field's value is shown in the question; a silent field (a row's identity) is never asked about:
// this user's value holds when he changed it (a new address row), the stored one otherwise.
enum class Soort { Tekst, JaNee, Datum, Kantoor, Persoon, Getal, Stil };

struct Veld {
    std::string naam;
    Soort soort;
    std::function<std::string(const TBedrijfStand&)> lees;
    std::function<void(TBedrijfStand&, const TBedrijfStand&)> neem;
};

std::string AlsTekst(const std::string& waarde)
{
    return waarde;
}

std::string AlsTekst(std::int32_t waarde)
{
    return std::to_string(waarde);
}

template <class Rec, class T>
Veld Maak(std::string naam, Soort soort, Rec TBedrijfStand::*rec, T Rec::*veld)
{
    return {std::move(naam), soort, [rec, veld](const TBedrijfStand& s) { return AlsTekst(s.*rec.*veld); },
            [rec, veld](TBedrijfStand& doel, const TBedrijfStand& bron) { doel.*rec.*veld = bron.*rec.*veld; }};
}

template <class T>
Veld K(const char* naam, Soort soort, T HlvKlantenRec::*veld)
{
    return Maak(naam, soort, &TBedrijfStand::Klant, veld);
}

template <class T>
Veld B(const char* naam, Soort soort, T HlvBedrijvenRec::*veld)
{
    return Maak(naam, soort, &TBedrijfStand::Bedrijf, veld);
}

void Adres(std::vector<Veld>& velden, const char* kop, HlvAdressenRec TBedrijfStand::*adres)
{
    const auto naam = [kop](const char* deel) { return std::string(kop) + ": " + deel; };
    velden.push_back(Maak(naam("rij"), Soort::Stil, adres, &HlvAdressenRec::ID));
    velden.push_back(Maak(naam("straat"), Soort::Tekst, adres, &HlvAdressenRec::StraatPostbus));
    velden.push_back(Maak(naam("huisnummer"), Soort::Tekst, adres, &HlvAdressenRec::Huisnr));
    velden.push_back(Maak(naam("toevoeging"), Soort::Tekst, adres, &HlvAdressenRec::Huisnr2));
    velden.push_back(Maak(naam("postcode"), Soort::Tekst, adres, &HlvAdressenRec::Postcode));
    velden.push_back(Maak(naam("plaats"), Soort::Tekst, adres, &HlvAdressenRec::Plaats));
    velden.push_back(Maak(naam("land"), Soort::Tekst, adres, &HlvAdressenRec::Land));
    velden.push_back(Maak(naam("locatie"), Soort::Tekst, adres, &HlvAdressenRec::Locatie));
}

// Every field the dialog edits, under the caption the dialog gives it. The client's kind follows the VpB
// box and its stamps follow the save, so neither is here.
const std::vector<Veld>& Velden()
{
    static const std::vector<Veld> velden = [] {
        std::vector<Veld> v = {
            K("Klantnummer", Soort::Tekst, &HlvKlantenRec::Klantnummer),
            K("Kantoor", Soort::Kantoor, &HlvKlantenRec::KantoorID),
            K("Dienstverlening gestart", Soort::Datum, &HlvKlantenRec::DatumKlantSinds),
            K("Volmacht ontvangen", Soort::Datum, &HlvKlantenRec::VolMachtOntvangen),
            K("Dienstverlening be\xEBindigd op", Soort::Datum, &HlvKlantenRec::DatumKlantTot),
            K("Team/dossiernummer", Soort::Tekst, &HlvKlantenRec::TeamDossierNr),
            K("Belastingkantoor", Soort::Getal, &HlvKlantenRec::Inspectiecode),
            B("Bedrijfsnaam", Soort::Tekst, &HlvBedrijvenRec::Bedrijfsnaam),
            B("Belastingplichtig voor VpB", Soort::JaNee, &HlvBedrijvenRec::BetaaltVPB),
            B("Belastingplichtig voor BTW", Soort::JaNee, &HlvBedrijvenRec::BetaaltBTW),
            B("Belastingplichtig voor LB", Soort::JaNee, &HlvBedrijvenRec::BetaaltLB),
            B("Vennootschap", Soort::JaNee, &HlvBedrijvenRec::Vennootschap),
            B("Fiscaal- of OB/LB-nummer", Soort::Tekst, &HlvBedrijvenRec::FiNummer),
            B("Nr. Kamer van Koophandel", Soort::Tekst, &HlvBedrijvenRec::KvKNummer),
            B("Telefoonnummer bedrijf", Soort::Tekst, &HlvBedrijvenRec::Telefoon),
            B("Faxnummer", Soort::Tekst, &HlvBedrijvenRec::Fax),
            B("E-mailadres", Soort::Tekst, &HlvBedrijvenRec::Email),
            B("Website", Soort::Tekst, &HlvBedrijvenRec::Website),
            B("Contactpersoon", Soort::Persoon, &HlvBedrijvenRec::ContactPersoonID),
            B("Apart postadres", Soort::JaNee, &HlvBedrijvenRec::PostAdresAanwezig),
            B("Bezoekadres", Soort::Stil, &HlvBedrijvenRec::BezoekAdresID),
            B("Postadres", Soort::Stil, &HlvBedrijvenRec::PostAdresID),
        };
        Adres(v, "Bezoekadres", &TBedrijfStand::BezoekAdres);
        Adres(v, "Postadres", &TBedrijfStand::PostAdres);
        return v;
    }();
    return velden;
}

std::string Toon(const Veld& veld, const std::string& waarde)
{
    const bool id = veld.soort == Soort::Kantoor || veld.soort == Soort::Persoon;
    if (waarde.empty() || (id && waarde == "0"))
        return "(leeg)";
    switch (veld.soort) {
    case Soort::JaNee:
        return waarde == "1" ? "ja" : "nee";
    case Soort::Datum:
        return waarde.size() == 8 ? DatumTekstMetTeken(waarde, '-') : waarde;
    case Soort::Kantoor: {
        const std::string naam = GetKantoorNaamVanID(std::stoll(waarde));
        return naam.empty() ? waarde : naam;
    }
    case Soort::Persoon: {
        const std::string naam = GetPersoonsNaam(std::stoll(waarde));
        return naam.empty() ? waarde : naam;
    }
    default:
        return waarde;
    }
}

} // namespace

bool VoegSamenMetOpgeslagen(const TBedrijfStand& geladen, const TBedrijfStand& opgeslagen, TBedrijfStand& eigen,
                            const std::string& naam)
{
    TBedrijfStand uit = eigen;
    std::vector<const Veld*> beide;
    for (const Veld& veld : Velden()) {
        const std::string was = veld.lees(geladen), nu = veld.lees(opgeslagen), mijn = veld.lees(eigen);
        if (mijn == was)
            veld.neem(uit, opgeslagen);   // untouched here: the stored value, a colleague's change included
        else if (nu != was && nu != mijn && veld.soort != Soort::Stil)
            beide.push_back(&veld);
    }
    if (!beide.empty()) {
        std::string vraag = "De gegevens van " + naam + " zijn door een andere gebruiker gewijzigd nadat u dit "
                            "venster opende.\r\nU heeft dezelfde gegevens gewijzigd:\r\n";
        for (const Veld* veld : beide)
            vraag += "\r\n" + veld->naam + "\r\n    opgeslagen: " +
                     Toon(*veld, veld->lees(opgeslagen)) + "\r\n    uw invoer: " + Toon(*veld, veld->lees(eigen)) +
                     "\r\n";
        vraag += "\r\nWilt u uw invoer opslaan?\r\n(Nee: de opgeslagen gegevens blijven staan; de andere "
                 "wijzigingen worden in beide gevallen bewaard.)";
        const int keuze = MessageDialog(vraag, mtConfirmation, mbJaNeeAnnuleren, 0);
        if (keuze != mrYes && keuze != mrNo)
            return false;
        if (keuze == mrNo)
            for (const Veld* veld : beide)
                veld->neem(uit, opgeslagen);
    }
    eigen = uit;
    return true;
}

} // namespace halvorin
