/*
 * Builds the table that tells the record merge which fields of a company stand to compare, each
 * with its caption and kind. Small helpers tie a member of the client or company record to its
 * place in TBedrijfStand, and the fields of the two addresses are appended after them. The table
 * is built once, at the first call, and handed out by reference.
 */
#include "admin/company_merge.h"

#include "admin/record_merge.h"

#include <vector>

namespace halvorin {

namespace {

using Veld = TSamenvoegVeld<TBedrijfStand>;
using Soort = TVeldSoort;

// T follows from the member pointer, so one helper serves fields of different types.
template <class T>
Veld K(const char* naam, Soort soort, T HlvKlantenRec::*veld)
{
    return SamenvoegVeld(naam, soort, &TBedrijfStand::Klant, veld);
}

template <class T>
Veld B(const char* naam, Soort soort, T HlvBedrijvenRec::*veld)
{
    return SamenvoegVeld(naam, soort, &TBedrijfStand::Bedrijf, veld);
}

// Every field the dialog edits, under the caption the dialog gives it. The client's kind follows the VpB
// box and its stamps follow the save, so neither is here.
} // namespace

const std::vector<Veld>& BedrijfVelden()
{
    // Being static, the table outlives each call; BewaarBedrijf depends on that when it puts the
    // table's address in its merge steps.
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
        // The same helper adds the fields of either address; the caption and the member pointer
        // are what keep the two groups apart.
        VoegAdresVeldenToe(v, "Bezoekadres", &TBedrijfStand::BezoekAdres);
        VoegAdresVeldenToe(v, "Postadres", &TBedrijfStand::PostAdres);
        return v;
    }();
    return velden;
}

} // namespace halvorin
