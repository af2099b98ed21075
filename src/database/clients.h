#pragma once

// Record access to the client administration shared with the sibling programs: the client rows (HlvKlanten),
// the person and company details of a client (HlvPersonen, HlvBedrijven) and its sub-companies
// (HlvSubBedrijven). Select opens a query on one row, Lees copies the current row into a record, Get selects
// and reads, Bestaat tests, Berg inserts or updates from a record. Clients are never deleted: Flag 0 marks a
// removed one.

#include <cstdint>
#include <string>

namespace halvorin {

class THlvAdoQuery;
class THlvRijenSet;
class TIDstringlist;

struct HlvKlantenRec {
    bool NieuweKlant = true;
    std::int32_t ID = 0;
    std::int32_t KantoorID = 0;
    std::string Klantnummer;
    std::int32_t Inspectiecode = 0;
    std::string TypeKlant;  // 'b' a company; "*" a removed client
    std::string TeamDossierNr;
    std::string DatumKlantTot;
    std::string DatumKlantSinds;
    std::string VolMachtOntvangen;
    std::string KlantGUID;
    std::int32_t Flag = 0;
};

struct HlvPersonenRec {
    bool NieuwPersoon = true;
    std::int32_t KlantID = 0;
    std::int32_t AdresID = 0;
    std::int32_t PartnerID = 0;
    std::string Titel, Voornaam, Voorvoegsels, Tussenvoegsels, Achternaam, Achtervoegsels, Functie, Afdeling,
        Telefoon, TelefoonWerk, TelefoonMobiel, Fax, Email;
    std::string GeboorteDatum;
    std::string DatumOverlijden;
    std::string SoFiNummer;
    std::string Geslacht;
    double DatumInvoer = 0;
    double DatumMutatie = 0;
};

struct HlvBedrijvenRec {
    bool Nieuw = true;
    std::int32_t KlantID = 0;
    std::string Bedrijfsnaam;
    std::int32_t BezoekAdresID = 0;
    std::int32_t PostAdresAanwezig = 0;  // no column: set by OpenBedrijf, read by SaveBedrijf
    std::int32_t PostAdresID = 0;
    std::string Telefoon, Fax, Website, Email;
    // 1 for yes; stored as yes only when exactly 1.
    std::int32_t Vennootschap = 0, BetaaltVPB = 0, BetaaltBTW = 0, BetaaltLB = 0;
    std::string FiNummer;
    std::string KvKNummer;
    std::int32_t ContactPersoonID = 0;
    double DatumInvoer = 0;
    double DatumMutatie = 0;
};

struct HlvSubBedrijvenRec {
    bool Nieuw = true;
    std::int32_t KlantID = 0;
    std::string SubKlantGUID;
    std::int32_t SubNummer = 0;
    std::int32_t BelastingMiddel = 0;
    std::string Bedrijfsnaam;
    std::string Telefoon;
    std::int32_t AdresID = 0;
    std::int32_t Flag = 0;
};

// Clients.
bool SelectKlant(THlvAdoQuery& q, std::int64_t id);
bool BestaatKlant(std::int64_t id, bool ookVerwijderd);
std::string GetTypeKlant(std::int64_t id);
// A client row without a GUID gets one at once, in the record and in the row.
void LeesKlant(const THlvRijenSet& q, HlvKlantenRec& rec);
bool GetKlant(std::int64_t id, HlvKlantenRec& rec);
// True when the client is now locked for the current user, or when the user chose Ignore at the question
// that names the holder; false when the client is missing or the user chose OK.
bool LockKlant(std::int64_t id);
bool UnLockKlant(std::int64_t id);
// Stores the client; releases its lock only when the current user holds it (another user's lock stays).
void BergKlant(HlvKlantenRec& rec);
void ZetKlantFlag(THlvAdoQuery& q, std::int32_t waarde);

// Persons.
bool SelectPersoon(THlvAdoQuery& q, std::int64_t klantID);
void LeesPersoon(const THlvRijenSet& q, HlvPersonenRec& rec);
void BergPersoon(HlvPersonenRec& rec);
std::int32_t ZoekActievePersoonOpSoFiNummer(const std::string& nummer);

// Companies.
bool SelectBedrijf(THlvAdoQuery& q, std::int64_t klantID);
bool BestaatBedrijf(std::int64_t klantID);
void LeesBedrijf(const THlvRijenSet& q, HlvBedrijvenRec& rec);
void BergBedrijf(HlvBedrijvenRec& rec);
std::int32_t ZoekActiefBedrijfOpFiNummer(const std::string& nummer);

// Sub-companies. A 0 argument drops its condition.
bool SelectSubBedrijf(THlvAdoQuery& q, std::int64_t klantID, bool ookVerwijderd, std::int32_t belastingMiddel,
                      std::int32_t subNummer);
bool BestaatSubBedrijf(std::int64_t klantID, std::int32_t subNummer, bool ookVerwijderd,
                       std::int32_t belastingMiddel);
void LeesSubBedrijf(const THlvRijenSet& q, HlvSubBedrijvenRec& rec);
bool GetSubBedrijf(std::int64_t klantID, std::int32_t subNummer, bool ookVerwijderd, HlvSubBedrijvenRec& rec,
                   std::int32_t belastingMiddel);
void BergSubBedrijf(HlvSubBedrijvenRec& rec);
// Lines "03 VpB Holding" with the sub-number as ID, sorted; belastingMiddel 0 lists every tax kind.
void VulSubBedrijvenLijst(std::int64_t klantID, TIDstringlist& lijst, std::int32_t belastingMiddel);

} // namespace halvorin
