#pragma once

// The offices of the firm (HlvKantoren), each with its BECON number at the tax authority; the cached office
// list of the office choosers; removal of an office; the per-client lookups of office columns; and the current
// office that printouts and the filing hand-off read.

#include "database/addresses_notes.h"

#include <cstdint>
#include <string>

namespace halvorin {

class THlvAdoQuery;
class THlvRijenSet;
class TIDstringlist;

struct HlvKantorenRec {
    bool Nieuw = true;
    std::int32_t ID = 0;
    std::string BECONnr;
    std::string Kantoornaam;
    HlvAdressenRec BezoekAdres;
    HlvAdressenRec PostAdres;
    std::string Telefoon, Fax, Email, EKAblobTabel;
    std::int32_t KiParticulierenNr = 0;
    std::int32_t KiOndernemersNr = 0;
    std::string KiParticulierenNaam;
    std::string KiOndernemersNaam;
    std::string MtvBijzUitstel;
    std::int32_t ZvmID = 0;
    std::string BSNofFiConsulent, BSNvoorToeslagen, HandelsRegisterNummer, KoepelOrganisatie, CorvaneTenant;
    double DatumInvoer = 0;
    double DatumMutatie = 0;
};

struct TGebruikerGegevens {
    std::string Naam, GebrVoorvoegsels, GebrTussenvoegsels, GebrAchternaam, TelefoonNr, BECONnr, Kantoornaam;
};

// The current office (texts cut to 50).
struct THuidigKantoor {
    std::int32_t ID = 0;
    std::int32_t ZvmID = 0;
    std::string Kantoornaam, KantoorNaam2, BECONnr, Telefoon, Fax, Email;
    std::int32_t KiParticulierenNr = 0;
    std::int32_t KiOndernemersNr = 0;
    std::string KiParticulierenNaam, KiOndernemersNaam, EKAblobTabel, HandelsRegisterNummer, KoepelOrganisatie,
        BSNofFiConsulent;
    HlvAdressenRec BezoekAdres;
    HlvAdressenRec PostAdres;
    TGebruikerGegevens EersteGebruiker;
    TGebruikerGegevens TweedeGebruiker;
    std::string KantoorMap;
};
extern THuidigKantoor HuidigKantoor;

bool SelectKantoor(THlvAdoQuery& q, std::int64_t id);
bool BestaatKantoor(std::int64_t id);
void LeesKantoor(const THlvRijenSet& q, HlvKantorenRec& rec);
bool GetKantoor(std::int64_t id, HlvKantorenRec& rec);
// Stores the office and its addresses; releases the office's lock only when the current user holds it.
void BergKantoor(HlvKantorenRec& rec);
void WijzigKantoorHuidigeGebruiker(std::int64_t kantoorID);
void GetKantoren(TIDstringlist& lijst, bool metLegeRegel, const std::string& conditie);
void LaadKantorenLijst(bool metLegeRegel);
TIDstringlist& GetKantorenLijst();
std::int32_t AantalKantoren();
// All or nothing: the clients and users move to the other office and the office goes, or nothing changes.
void VerwijderKantoor(std::int64_t kantoorID, std::int64_t vervangendKantoorID);
std::int32_t GetStandaardKantoorID();
// The office the program starts with for a user: the user's own office, else the default office (made when
// the database has none).
std::int32_t EigenKantoorVanGebruiker(std::int64_t gebruikerID);
std::int32_t MaakStandaardKantoor();
bool GetBECONnrVanKlant(std::int64_t klantID, std::string& beconnr);
bool GetZvmIDVanKlant(std::int64_t klantID, std::int32_t& zvmID);
std::string GetHandelsRegisterNummerVanKlant(std::int64_t klantID);

bool CheckBECONnr(const std::string& tekst);
void KiesBECONnummers(const std::string& nummer1, const std::string& nummer2, std::string& eerste,
                      std::string& tweede);
std::string KantoorAdresRegel();
std::string KantoorPostadresRegel();
std::string GetKantoorBECONnr();
void SetKantoorGegevens(const HlvKantorenRec& rec);
bool LaadKantoor(std::int64_t kantoorID);
bool GetGebruikerGegevens(std::int64_t gebruikerID, TGebruikerGegevens& g);
bool LaadKantoorEnGebruikers(std::int64_t kantoorID, std::int64_t gebruikerID1, std::int64_t gebruikerID2);

} // namespace halvorin
