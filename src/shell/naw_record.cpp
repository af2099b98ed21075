/*
 * Carries company data between the text array of a return, a TXQ_NAW record and the office
 * database. VulNAWUitAangifte fills the record, finding most positions by name through NawIndex.
 * VergelijkNAW compares two such records after making a readable text of each.
 * SchrijfNAWNaarDatabase reads the stored records, replaces part of their fields and stores them
 * again within one transaction. ZoekAangifteVanKlant goes from fiscal number to client and from
 * client to document, with 0 meaning not found at either step.
 */
#include "shell/naw_record.h"

#include "database/queries.h"
#include "database/return_info_repairs.h"
#include "database/transactions.h"
#include "foundation/accents.h"
#include "foundation/names_addresses.h"
#include "foundation/str_types.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_document.h"
#include "returnmodel/value_names.h"
#include "shell/return_record.h"

#include <stdexcept>

namespace halvorin {

namespace {

// The capacities of the address columns the split line goes into.
constexpr int kStraatCapaciteit = 40;
constexpr int kHuisnrCapaciteit = 10;

// stoi throws for text that does not start with a number or is out of range, and that becomes 0.
// Digits followed by other text count up to that text: "12a" gives 12.
int GeheelGetal(const std::string& tekst)
{
    try {
        return std::stoi(Trim(tekst));
    } catch (const std::exception&) {
        return 0;
    }
}

// The index order is street, number, addition, postcode, place, country. The reference to an array
// of six makes a list of another length fail to compile.
void LeesAdres(const TAangifteWaarden& a, const int (&index)[6], HlvAdressenRec& adres)
{
    adres.StraatPostbus = a.Strings[index[0]];
    adres.Huisnr = a.Strings[index[1]];
    adres.Huisnr2 = a.Strings[index[2]];
    adres.Postcode = a.Strings[index[3]];
    adres.Plaats = a.Strings[index[4]];
    adres.Land = a.Strings[index[5]];
}

// The six fields of an address replaced by those of the record, keeping its identity.
void NeemAdresOver(HlvAdressenRec& doel, const HlvAdressenRec& bron)
{
    doel.StraatPostbus = bron.StraatPostbus;
    doel.Huisnr = bron.Huisnr;
    doel.Huisnr2 = bron.Huisnr2;
    doel.Postcode = bron.Postcode;
    doel.Plaats = bron.Plaats;
    doel.Land = bron.Land;
}

} // namespace

int NawIndex(const char* naam)
{
    for (const TNawVeld& veld : kNawBedrijf)
        if (std::string_view(veld.Naam) == naam)
            return veld.Index;
    throw std::logic_error(std::string("Onbekend bedrijfsgegeven ") + naam);
}

void VulNAWUitAangifte(const TAangifteWaarden& a, TXQ_NAW& naw, const TDocumentHeader* kop)
{
    // Starts from defaults, so fields not set below, such as the postal address of a return
    // without one, keep nothing of an earlier company.
    naw = TXQ_NAW{};
    naw.Bedrijf.Bedrijfsnaam = kop ? BedrijfsnaamUitBestand(a, *kop) : a.Strings[NawIndex("Bedrijfsnaam")];
    naw.Bedrijf.FiNummer = a.Strings[NawIndex("Finummer")];
    naw.Bedrijf.Telefoon = a.Strings[NawIndex("Telefoonnummer")];
    naw.Bedrijf.Fax = a.Strings[NawIndex("Faxnummer")];
    naw.Bedrijf.Email = a.Strings[NawIndex("Emailadres")];
    int bezoek[6];
    for (int i = 0; i < 6; ++i)
        bezoek[i] = kNawBezoekAdres[i].Index;
    LeesAdres(a, bezoek, naw.BezoekAdres);
    naw.Bedrijf.KvKNummer = a.Strings[NawIndex("KvKnummer")];
    // The return is one of corporate income tax: its company pays it.
    naw.Bedrijf.BetaaltVPB = 1;
    naw.Klant.Klantnummer = a.Strings[NawIndex("KlantNr")];
    naw.Klant.Inspectiecode = GeheelGetal(a.Strings[NawIndex("BelastingdienstKantoorCode")]);
    naw.Klant.TeamDossierNr = a.Strings[NawIndex("TeamDossiernummer")];
    naw.Klant.DatumKlantSinds = a.Strings[NawIndex("DatumKlantSinds")];
    naw.Klant.DatumKlantTot = a.Strings[NawIndex("DatumKlantTot")];
    naw.Klant.VolMachtOntvangen = a.Strings[kVolmachtOntvangenIndex];

    const std::string postRegel = Trim(a.Strings[kNawPostAdresIndex[0]]);
    if (!postRegel.empty()) {
        std::string vierde;
        SplitsAdresregel(postRegel, naw.PostAdres.StraatPostbus, kStraatCapaciteit, naw.PostAdres.Huisnr,
                         kHuisnrCapaciteit, naw.PostAdres.Huisnr2, kHuisnrCapaciteit, vierde, 0);
        // Has to follow LeesAdres above, which fills the visiting address copied here.
        naw.PostAdres.Postcode = naw.BezoekAdres.Postcode;
        naw.PostAdres.Plaats = naw.BezoekAdres.Plaats;
        naw.Bedrijf.PostAdresAanwezig = 1;
    }
}

// With a capacity of 40, an element of 40 characters that begins a header name of 52 yields the
// header name; an element of 25 characters is returned as read, even when the header name begins
// with it.
std::string BedrijfsnaamUitBestand(const TAangifteWaarden& a, const TDocumentHeader& kop)
{
    const std::string& element = a.Strings[NawIndex("Bedrijfsnaam")];
    // Only an element that was cut (it fills its capacity) can be shorter than the name.
    const bool afgekapt = element.size() == static_cast<std::size_t>(kTekstCapaciteit);
    const bool heel = kop.HeaderAanwezig != 0 && kop.S2.size() > element.size() && kop.S2.starts_with(element);
    return afgekapt && heel ? kop.S2 : element;
}

std::string NAWTekst(const TXQ_NAW& naw)
{
    const HlvBedrijvenRec& b = naw.Bedrijf;
    const HlvAdressenRec& a = naw.BezoekAdres;
    return b.Bedrijfsnaam + "(" + b.FiNummer + ")" + "\n\r" + b.Telefoon + "; " + b.Fax + "; " + b.Email + "\n\r" +
           a.StraatPostbus + " " + a.Huisnr + " " + a.Huisnr2 + "\n\r" + a.Postcode + " " + a.Plaats + " " + a.Land;
}

bool VergelijkNAW(const TXQ_NAW& d, const TXQ_NAW& r, std::string& tekstDatabase, std::string& tekstAangifte)
{
    tekstDatabase = NAWTekst(d);
    tekstAangifte = NAWTekst(r);
    const std::pair<const std::string*, const std::string*> velden[] = {
        {&d.Bedrijf.Bedrijfsnaam, &r.Bedrijf.Bedrijfsnaam},
        {&d.Bedrijf.FiNummer, &r.Bedrijf.FiNummer},
        {&d.Bedrijf.Telefoon, &r.Bedrijf.Telefoon},
        {&d.Bedrijf.Fax, &r.Bedrijf.Fax},
        {&d.Bedrijf.Email, &r.Bedrijf.Email},
        {&d.BezoekAdres.StraatPostbus, &r.BezoekAdres.StraatPostbus},
        {&d.BezoekAdres.Huisnr, &r.BezoekAdres.Huisnr},
        {&d.BezoekAdres.Huisnr2, &r.BezoekAdres.Huisnr2},
        {&d.BezoekAdres.Postcode, &r.BezoekAdres.Postcode},
        {&d.BezoekAdres.Plaats, &r.BezoekAdres.Plaats},
        {&d.BezoekAdres.Land, &r.BezoekAdres.Land},
        {&d.Klant.TeamDossierNr, &r.Klant.TeamDossierNr},
    };
    // The team and file number and the tax-office code count here but do not appear in NAWTekst,
    // so the result can be false while both texts read the same.
    for (const auto& [links, rechts] : velden)
        if (!GelijkGenormaliseerd(*links, *rechts))
            return false;
    return d.Klant.Inspectiecode == r.Klant.Inspectiecode;
}

bool SchrijfNAWNaarDatabase(const TXQ_NAW& naw, std::int32_t klantID)
{
    HlvKlantenRec klant;
    HlvBedrijvenRec bedrijf;
    if (klantID == 0 || !GetKlant(klantID, klant))
        return false;
    {
        // The block destroys the query object before the transaction below is opened.
        THlvAdoQuery q(4);
        if (!SelectBedrijf(q, klantID))
            return false;
        LeesBedrijf(q, bedrijf);
    }
    // Opened after both records were found, so the early returns above leave before any
    // transaction begins. From here only the named fields change; the rest of each record, such as
    // the company's address IDs, goes back as it was read.
    THlvTransactie transactie;
    klant.Inspectiecode = naw.Klant.Inspectiecode;
    klant.TeamDossierNr = naw.Klant.TeamDossierNr;
    BergKlant(klant);
    bedrijf.Bedrijfsnaam = naw.Bedrijf.Bedrijfsnaam;
    bedrijf.FiNummer = naw.Bedrijf.FiNummer;
    bedrijf.Telefoon = naw.Bedrijf.Telefoon;
    bedrijf.Fax = naw.Bedrijf.Fax;
    bedrijf.Email = naw.Bedrijf.Email;
    const std::pair<std::int32_t, const HlvAdressenRec*> adressen[] = {{bedrijf.BezoekAdresID, &naw.BezoekAdres},
                                                                       {bedrijf.PostAdresID, &naw.PostAdres}};
    for (const auto& [id, bron] : adressen) {
        HlvAdressenRec adres;
        // A client without one of the addresses skips it: no address record is made, and the
        // function still returns true.
        if (id == 0 || !GetAdres(id, adres))
            continue;
        NeemAdresOver(adres, *bron);
        BergAdres(adres);
    }
    BergBedrijf(bedrijf);
    return true;
}

std::int32_t ZoekAangifteVanKlant(const std::string& fiNummer, std::int32_t periode)
{
    const std::int32_t klant = ZoekActiefBedrijfOpFiNummer(fiNummer);
    std::int32_t documentID = 0;
    std::string bestandsnaam;
    // The document search runs only when a client was found. periode is cut to eight bits, so it
    // has to lie between 0 and 255 to keep its value.
    if (klant == 0 || !ZoekAangifteDocument(klant, kAangifteJaar, static_cast<std::uint8_t>(periode),
                                            kBelastingMiddelVpb, 0, documentID, bestandsnaam))
        return 0;
    return documentID;
}

} // namespace halvorin
