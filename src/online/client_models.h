#pragma once

// The client models sent to the web service: one person (TNawPersoon) or one company (TNawOnderneming) as an
// XML text. Load reads the client from the office database; GetXml writes the elements in the service's
// fixed order, one element per line ended by CR LF, without the elements whose value is empty. The texts are
// Windows-1252 like every text of the program; the caller converts the document to UTF-8 when it posts it.

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

struct HlvSubBedrijvenRec;

class TSyncData {
public:
    TSyncData();
    virtual ~TSyncData() = default;

    // " xmlns:xsi=... xmlns:xsd=..." (a leading blank, so the root tag has two blanks before it).
    std::string Namespaces;
    std::string ElementName;
    std::string Id;
    // The lines of the document; its text is the lines joined without anything between them.
    std::vector<std::string> Lines;

    // The root tag and the Id element at the top, the end tag at the bottom.
    virtual void Wrap();
    virtual void Load(std::int32_t klantID) = 0;
    virtual void GetXml(std::string& text) = 0;

    // Nothing for an empty value; otherwise the escaped element followed by CR LF.
    void AddField(const std::string& name, const std::string& value);
    void AddLine(const std::string& text) { Lines.push_back(text); }
    std::string Text() const;
};

class TNawPersoon : public TSyncData {
public:
    TNawPersoon();

    std::string Achternaam, Achtervoegsels, Bsn, EmailAdres, Faxnummer, DatumOverlijden, Geboortedatum, Geslacht,
        KlantSinds, KlantTot, Klantnummer, TeamDossiernummer, TelefoonnummerMobiel, TelefoonnummerThuis,
        TelefoonnummerWerk, Titel, Tussenvoegsels, VolmachtOntvangen, Voorletters, Voornaam, Opmerkingen,
        Huisnummer, HuisnummerToevoeging, Plaats, Postcode, Straatnaam, LandCode, BelastingdienstkantoorCode;

    // Raises "KlantID = 0" for 0, the errors of reading the person and the MakeXmlDate error.
    void Load(std::int32_t klantID) override;
    void GetXml(std::string& text) override;
};

class TNawOnderneming : public TSyncData {
public:
    TNawOnderneming();

    std::string NaamOnderneming, Fiscaalnummer, Werkzaamheden, Volgnummer, KvKNummer, VolmachtOntvangen, KlantSinds,
        KlantTot, EindeBedrijfsactiviteitenMetIngangVan, Telefoonnummer, Faxnummer, EmailAdres;
    std::string BezoekadresStraatnaam, BezoekadresHuisnummer, BezoekadresHuisnummerToevoeging, BezoekadresPostcode,
        BezoekadresPlaats, BezoekadresLandCode;
    std::string PostadresStraatnaam, PostadresHuisnummer, PostadresHuisnummerToevoeging, PostadresPostcode,
        PostadresPlaats, PostadresLandCode;
    bool HasPostadres = false;
    std::string Klantnummer, TeamDossiernummer, BankAccountNumber, BtwPeriodInterval, ICPPeriodInterval,
        BelastingdienstkantoorCode, Opmerkingen;

    // Raises "KlantId = 0" for 0 and the errors of reading the company.
    void Load(std::int32_t klantID) override;
    // A sub-company above number 1 is sent under its own GUID and number, as a VAT company, with its own
    // name, telephone and (when its row exists) address.
    void FillFromSubBedrijf(const HlvSubBedrijvenRec& sub);
    void GetXml(std::string& text) override;
};

// "ddmmyyyy" (trimmed) as "yyyy-mm-dd"; empty stays empty; another length raises
// "MakeXmlDate: Fout HlvDatum format is niet ddmmyyyy maar " + text.
std::string MakeXmlDate(const std::string& datum);
// The stored country as the service's code: empty stays empty, a known three-letter code stays, any other
// text becomes the code of the nearest Dutch country name.
std::string ModelLandCode(const std::string& land);
// The fiscal number of a model or export record: a deleted client's number gets its check digit recomputed
// first; then the digits padded to nine.
std::string ModelFiscaalNummer(const std::string& nummer, std::int32_t klantFlag);
// The GUID without its braces.
std::string GuidZonderAccolades(const std::string& guid);
// The client's latest remark of any year; empty when none (a database error is reported, not raised).
std::string LaatsteOpmerkingUS(std::int64_t klantID);

} // namespace halvorin
