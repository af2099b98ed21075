#include "online/client_models.h"

#include "database/addresses_notes.h"
#include "database/client_saving.h"
#include "database/clients.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "foundation/error_routine.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/str_types.h"
#include "foundation/text_escaping.h"
#include "returnmodel/fiscal_tables.h"

#include <stdexcept>

namespace halvorin {

namespace {

std::string WaarOnwaar(const std::string& tekst)
{
    return Trim(tekst).empty() ? "false" : "true";
}

} // namespace

std::string MakeXmlDate(const std::string& datum)
{
    const std::string d = Trim(datum);
    if (d.empty())
        return {};
    if (d.size() != 8)
        throw std::runtime_error("MakeXmlDate: Fout HlvDatum format is niet ddmmyyyy maar " + d);
    return d.substr(4, 4) + "-" + d.substr(2, 2) + "-" + d.substr(0, 2);
}

std::string ModelLandCode(const std::string& land)
{
    if (land.empty())
        return {};
    if (land.size() == 3) {
        std::string code = land;
        if (IsGeldigeLandCode(code, true, false, true))
            return land;
    }
    return LandCodeBijNaam(land);
}

std::string ModelFiscaalNummer(const std::string& nummer, std::int32_t klantFlag)
{
    return FiscaalNummerNegenCijfers(klantFlag == 0 ? MetElfproefCijfer(nummer) : nummer);
}

std::string GuidZonderAccolades(const std::string& guid)
{
    std::string g = Trim(guid);
    if (!g.empty() && g.front() == '{')
        g.erase(0, 1);
    if (!g.empty() && g.back() == '}')
        g.pop_back();
    return g;
}

std::string LaatsteOpmerkingUS(std::int64_t klantID)
{
    try {
        const std::string sql = " SELECT OpmerkingUS\r\n FROM HlvUitSchatVelden" +
                                SqlWhere(SqlAnd({SqlEqInt("KlantID", klantID), "OpmerkingUS <> ''"})) +
                                "\r\n ORDER BY Jaar DESC" + SqlEersteRijen(1);
        THlvAdoQuery q(sql, 4);
        return q.Eof() ? std::string() : q.AsString("OpmerkingUS");
    } catch (const std::exception& e) {
        FoutMelding(std::string("Bij bij ophalen Opmerking uit database: \r\n") + e.what());
        return {};
    }
}

// ---- TSyncData -----------------------------------------------------------------------------------------------

TSyncData::TSyncData()
    : Namespaces(" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                 " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"")
{
}

void TSyncData::Wrap()
{
    Lines.insert(Lines.begin(), "<Id>" + Id + "</Id>");
    Lines.insert(Lines.begin(), "<" + ElementName + " " + Namespaces + ">");
    Lines.push_back("</" + ElementName + ">");
}

void TSyncData::AddField(const std::string& name, const std::string& value)
{
    if (value.empty())
        return;
    Lines.push_back("<" + name + ">" + XmlEscapeTekst(value) + "</" + name + ">\r\n");
}

std::string TSyncData::Text() const
{
    std::string uit;
    for (const std::string& regel : Lines)
        uit += regel;
    return uit;
}

// ---- TNawPersoon ---------------------------------------------------------------------------------------------

TNawPersoon::TNawPersoon()
{
    ElementName = "PersoonModel";
}

void TNawPersoon::Load(std::int32_t klantID)
{
    if (klantID == 0)
        throw std::runtime_error("KlantID = 0");
    HlvKlantenRec klant;
    HlvPersonenRec p;
    HlvAdressenRec a;
    OpenPersoon(klantID, klant, p, a);
    Id = GuidZonderAccolades(klant.KlantGUID);
    Achternaam = p.Achternaam;
    Achtervoegsels = p.Achtervoegsels;
    Bsn = ModelFiscaalNummer(p.SoFiNummer, klant.Flag);
    EmailAdres = p.Email;
    Faxnummer = p.Fax;
    DatumOverlijden = MakeXmlDate(p.DatumOverlijden);
    Geboortedatum = MakeXmlDate(p.GeboorteDatum);
    const std::string g = LoCaseStr(Trim(p.Geslacht));
    Geslacht = g == "m" ? "Man" : g == "v" ? "Vrouw" : "";
    KlantSinds = MakeXmlDate(klant.DatumKlantSinds);
    KlantTot = MakeXmlDate(klant.DatumKlantTot);
    Klantnummer = klant.Klantnummer;
    TeamDossiernummer = klant.TeamDossierNr;
    TelefoonnummerMobiel = p.TelefoonMobiel;
    TelefoonnummerThuis = p.Telefoon;
    TelefoonnummerWerk = p.TelefoonWerk;
    Titel = p.Titel;
    Tussenvoegsels = p.Tussenvoegsels;
    VolmachtOntvangen = WaarOnwaar(klant.VolMachtOntvangen);
    Voorletters = p.Voorvoegsels;
    Voornaam = p.Voornaam;
    Opmerkingen = LaatsteOpmerkingUS(klantID);
    Huisnummer = a.Huisnr;
    HuisnummerToevoeging = a.Huisnr2;
    Plaats = a.Plaats;
    Postcode = a.Postcode;
    Straatnaam = a.StraatPostbus;
    LandCode = ModelLandCode(a.Land);
    BelastingdienstkantoorCode = std::to_string(klant.Inspectiecode);
}

void TNawPersoon::GetXml(std::string& text)
{
    Lines.clear();
    AddField("Achternaam", Achternaam);
    AddField("Achtervoegsels", Achtervoegsels);
    AddField("Bsn", Bsn);
    AddField("EmailAdres", EmailAdres);
    AddField("Faxnummer", Faxnummer);
    AddField("DatumOverlijden", DatumOverlijden);
    AddLine("<Geboortedatum>");
    AddField("Geboortedatum", Geboortedatum);
    AddField("GeboortedatumOnbekend", "false");
    AddLine("</Geboortedatum>");
    AddField("Geslacht", Geslacht);
    AddField("KlantSinds", KlantSinds);
    AddField("KlantTot", KlantTot);
    AddField("Klantnummer", Klantnummer);
    AddField("TeamDossiernummer", TeamDossiernummer);
    AddField("TelefoonnummerMobiel", TelefoonnummerMobiel);
    AddField("TelefoonnummerThuis", TelefoonnummerThuis);
    AddField("TelefoonnummerWerk", TelefoonnummerWerk);
    AddField("Titel", Titel);
    AddField("Tussenvoegsels", Tussenvoegsels);
    AddField("VolmachtOntvangen", VolmachtOntvangen);
    AddField("Voorletters", Voorletters);
    AddField("Voornaam", Voornaam);
    AddField("Opmerkingen", Opmerkingen);
    AddField("Huisnummer", Huisnummer);
    AddField("HuisnummerToevoeging", HuisnummerToevoeging);
    AddField("Plaats", Plaats);
    AddField("Postcode", Postcode);
    AddField("Straatnaam", Straatnaam);
    AddField("LandCode", LandCode);
    AddField("BelastingdienstkantoorCode", BelastingdienstkantoorCode);
    Wrap();
    text = Text();
}

// ---- TNawOnderneming -----------------------------------------------------------------------------------------

TNawOnderneming::TNawOnderneming()
{
    ElementName = "OndernemingModel";
}

void TNawOnderneming::Load(std::int32_t klantID)
{
    if (klantID == 0)
        throw std::runtime_error("KlantId = 0");
    HlvKlantenRec klant;
    HlvBedrijvenRec b;
    HlvAdressenRec bezoek;
    HlvAdressenRec post;
    OpenBedrijf(klantID, klant, b, bezoek, post);
    Id = GuidZonderAccolades(klant.KlantGUID);
    NaamOnderneming = b.Bedrijfsnaam;
    Fiscaalnummer = ModelFiscaalNummer(b.FiNummer, klant.Flag);
    const bool vpb = b.BetaaltVPB == 1;
    const bool btw = b.BetaaltBTW == 1;
    Werkzaamheden = vpb && btw ? "Vpb Btw" : vpb ? "Vpb" : btw ? "Btw" : "";
    Volgnummer = "1";
    VolmachtOntvangen = WaarOnwaar(klant.VolMachtOntvangen);
    KlantSinds = MakeXmlDate(klant.DatumKlantSinds);
    KlantTot = MakeXmlDate(klant.DatumKlantTot);
    Telefoonnummer = b.Telefoon;
    Faxnummer = b.Fax;
    EmailAdres = b.Email;
    BezoekadresStraatnaam = bezoek.StraatPostbus;
    BezoekadresHuisnummer = bezoek.Huisnr;
    BezoekadresHuisnummerToevoeging = bezoek.Huisnr2;
    BezoekadresPostcode = bezoek.Postcode;
    BezoekadresPlaats = bezoek.Plaats;
    BezoekadresLandCode = ModelLandCode(bezoek.Land);
    HasPostadres = b.PostAdresAanwezig == 1;
    PostadresStraatnaam = post.StraatPostbus;
    PostadresHuisnummer = post.Huisnr;
    PostadresHuisnummerToevoeging = post.Huisnr2;
    PostadresPostcode = post.Postcode;
    PostadresPlaats = post.Plaats;
    PostadresLandCode = ModelLandCode(post.Land);
    Klantnummer = klant.Klantnummer;
    TeamDossiernummer = klant.TeamDossierNr;
    KvKNummer = b.KvKNummer;
    Opmerkingen = LaatsteOpmerkingUS(klantID);
    BelastingdienstkantoorCode = klant.Inspectiecode != 0 ? std::to_string(klant.Inspectiecode) : std::string();
}

void TNawOnderneming::FillFromSubBedrijf(const HlvSubBedrijvenRec& sub)
{
    if (sub.SubNummer <= 1)
        return;
    Id = GuidZonderAccolades(sub.SubKlantGUID);
    Volgnummer = std::to_string(sub.SubNummer);
    Werkzaamheden = "Btw";
    if (!sub.Bedrijfsnaam.empty())
        NaamOnderneming = sub.Bedrijfsnaam;
    if (!sub.Telefoon.empty())
        Telefoonnummer = sub.Telefoon;
    HlvAdressenRec a;
    if (GetAdres(sub.AdresID, a)) {
        BezoekadresStraatnaam = a.StraatPostbus;
        BezoekadresHuisnummer = a.Huisnr;
        BezoekadresHuisnummerToevoeging = a.Huisnr2;
        BezoekadresPostcode = a.Postcode;
        BezoekadresPlaats = a.Plaats;
        BezoekadresLandCode = ModelLandCode(a.Land);
        HasPostadres = false;
    }
}

void TNawOnderneming::GetXml(std::string& text)
{
    Lines.clear();
    AddField("NaamOnderneming", NaamOnderneming);
    AddField("Fiscaalnummer", Fiscaalnummer);
    AddField("Werkzaamheden", Werkzaamheden);
    AddField("Volgnummer", Volgnummer);
    AddField("KvKNummer", KvKNummer);
    AddField("VolmachtOntvangen", VolmachtOntvangen);
    AddField("KlantSinds", KlantSinds);
    AddField("KlantTot", KlantTot);
    AddField("EindeBedrijfsactiviteitenMetIngangVan", EindeBedrijfsactiviteitenMetIngangVan);
    AddField("Telefoonnummer", Telefoonnummer);
    AddField("Faxnummer", Faxnummer);
    AddField("EmailAdres", EmailAdres);
    AddField("BezoekadresStraatnaam", BezoekadresStraatnaam);
    AddField("BezoekadresHuisnummer", BezoekadresHuisnummer);
    AddField("BezoekadresHuisnummerToevoeging", BezoekadresHuisnummerToevoeging);
    AddField("BezoekadresPostcode", BezoekadresPostcode);
    AddField("BezoekadresPlaats", BezoekadresPlaats);
    AddField("BezoekadresLandCode", BezoekadresLandCode);
    AddField("PostadresStraatnaam", HasPostadres ? PostadresStraatnaam : BezoekadresStraatnaam);
    AddField("PostadresHuisnummer", HasPostadres ? PostadresHuisnummer : BezoekadresHuisnummer);
    AddField("PostadresHuisnummerToevoeging",
             HasPostadres ? PostadresHuisnummerToevoeging : BezoekadresHuisnummerToevoeging);
    AddField("PostadresPostcode", HasPostadres ? PostadresPostcode : BezoekadresPostcode);
    AddField("PostadresPlaats", HasPostadres ? PostadresPlaats : BezoekadresPlaats);
    AddField("PostadresLandCode", HasPostadres ? PostadresLandCode : BezoekadresLandCode);
    AddField("Klantnummer", Klantnummer);
    AddField("TeamDossiernummer", TeamDossiernummer);
    AddField("BankAccountNumber", BankAccountNumber);
    AddField("BtwPeriodInterval", BtwPeriodInterval);
    AddField("ICPPeriodInterval", ICPPeriodInterval);
    AddField("BelastingdienstkantoorCode", BelastingdienstkantoorCode);
    AddField("Opmerkingen", Opmerkingen);
    Wrap();
    text = Text();
}

} // namespace halvorin
