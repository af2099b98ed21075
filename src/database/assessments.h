#pragma once

// Assessments (HlvAanslagen): what the tax authority levied, or for the kind "CALC" what the program computed,
// per client, year and tax kind; the electronic copies they may come from (HlvEKA, read only), which fiscal
// numbers receive such copies (HlvEkaStatus) and the state of the authorisation for the authority's service
// messages (HlvSBAstatus).
//
// Every amount of an assessment is kept twice: in whole euros and in a money column of four decimals (suffix
// Ext). Older rows may lack the money column; reading then falls back to the whole euros.

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

class THlvAdoQuery;
class THlvRijenSet;
class TMemoryStream;

struct THlvAanslagRec {
    bool Nieuw = true;
    std::int32_t ID = 0;
    std::int32_t KlantID = 0;
    std::int32_t Jaar = 0;
    std::int32_t BelastingSoort = 0;
    std::string AanslagCode;
    std::string Omschrijving;
    std::int32_t BelastbaarBedrag = 0;
    std::int32_t Belasting = 0;
    double Datum = 0;
    std::int32_t EkaID = 0;
    std::string Aanslagnummer;
    std::int32_t Belastbaar2 = 0;
    std::int32_t Belasting2 = 0;
    std::int32_t Belastbaar3 = 0;
    std::int32_t Belasting3 = 0;
    std::int32_t HeffingsKortingen = 0;
    std::int32_t HeffingsRente = 0;
    std::int32_t Tariefaanpassing = 0;
    std::int32_t AftrekEldersBlst = 0;
    std::int32_t Boetes = 0;
    std::int32_t Betaald = 0;
    std::int32_t Flag = 0;
    std::int32_t WijktAf = 0;
    std::string Toelichting;
    std::int32_t AangifteID = 0;
    long double BelastbaarBedragExt = 0;
    long double BelastingExt = 0;
};
using TAanslagenPerKlant = std::vector<THlvAanslagRec>;

struct THlvEKARec {
    bool Nieuw = true;
    std::int32_t ID = 0;
    std::int32_t KlantID = 0;
    std::int32_t Bestelnummer = 0;
    std::int32_t BelastingSoort = 0;
    std::string Aanslagsoort;
    std::string BelastingCode;
    std::string Aanslagnummer;
    std::int32_t Belastingjaar = 0;
    double Dagtekening = 0;
    std::string Aanslagperiode;
    std::int32_t Inspectiecode = 0;
    std::string FiNummer;
    std::string BECONnr;
    std::string TeamDossierNr;
    bool Gelezen = false;
    double DatumInvoer = 0;
    std::int32_t Status = 0;
    std::string Trefnaam;
    std::string UitersteBetDtm;
    bool IsSBA = false;
    std::int32_t BerichtSoort = 0;
    std::int32_t VolgNummer = 0;
    std::int32_t Periode = 0;
    std::int32_t OntvangstInfoID = 0;
};

struct THlvSBAstatusRec {
    std::int32_t KlantID = 0;
    std::int32_t Jaar = 0;
    std::int32_t BelastingMiddel = 0;
    std::int32_t SubNummer = 0;
    std::string BelastingNummer;
    std::string SBA_dienst;
    std::string HandelsRegisterNummer;
    double MuMaDatum = 0;
    std::int32_t MuMaActie = 0;
    std::int32_t MuMaStatus = 0;
    std::string BerichtGUID;
    std::int32_t MachtigingsToestand = 0;
    double MachtigingsDatum = 0;
    std::int32_t MachtigingsActor = 0;
    std::string MachtigingsReden;
    double MachtigingOpvragenOp = 0;
    std::string Foutmelding;
    bool SBAsNIETophalen = false;
    std::string Toestemming;
    double DatumMutatie = 0;
    bool Verwijderd = false;
};

// ---- Assessments ----

// ID 0 gives false. Unless alleRijen a row with Flag 0 counts as not found (a NULL Flag is live).
bool SelectAanslag(THlvAdoQuery& q, std::int32_t id, bool alleRijen);
bool BestaatAanslag(std::int32_t id, bool alleRijen);
// The live rows of the kind and code (code without regard to case), newest Datum first.
bool SelectAanslagBijSoort(THlvAdoQuery& q, std::int32_t klantID, std::int32_t jaar, std::int32_t belastingSoort,
                           const std::string& aanslagCode);
bool SelectAanslagBijEka(THlvAdoQuery& q, std::int32_t ekaID);
bool GetAanslag(std::int32_t id, THlvAanslagRec& rec);
bool GetAanslagBijEka(std::int32_t ekaID, THlvAanslagRec& rec);
bool GetAanslagBijSoort(std::int32_t klantID, std::int32_t jaar, std::int32_t belastingSoort,
                        const std::string& aanslagCode, THlvAanslagRec& rec);
// The record is cleared first; then the newest live "CALC" assessment.
bool GetCalcAanslag(std::int32_t klantID, std::int32_t jaar, std::int16_t belastingSoort, THlvAanslagRec& rec);
// 0 for ID 0, a missing row or an empty column.
std::int32_t GetEkaIDVanAanslag(std::int32_t id);
// Reading a row whose Flag is NULL also runs the one-off merge of the old computed 2003 income-tax rows.
void LeesAanslag(const THlvRijenSet& q, THlvAanslagRec& rec);
// Raises "BergAanslag: belastingsoort niet opgegeven" for a kind of 99 or less. An assessment is deleted by
// storing Flag 0 with the number "DELETED".
void BergAanslag(THlvAanslagRec& rec);
// The repair of the schema upgrade: kind and status copied from the electronic copy, the old kind 150 (from
// 2006) and the copies with code "ZO" made 180, empty money columns filled. Reports its own error.
void repareerAanslagen();
// The money columns that are empty get the whole-euro amount.
void VulAanslagBedragenExt();

// ---- Electronic copies and who receives them ----

bool SelectEKA(THlvAdoQuery& q, std::int32_t id, bool alleRijen);
// ID 0 gives false. With a stream the copy's document is loaded into it too (raises when that fails).
bool GetEKA(std::int32_t id, THlvEKARec& rec, TMemoryStream* stream);
void LeesEKA(const THlvRijenSet& q, THlvEKARec& rec);
void LeesEKAMetDocument(const THlvRijenSet& q, THlvEKARec& rec, TMemoryStream& stream);
// False for an empty number.
bool IsEkaOntvanger(const std::string& fiNummer);

// ---- Authorisation state for the service messages ----

// The tax number is brought to nine digits first. Raises for an empty service or number.
bool SelectSBAstatus(THlvAdoQuery& q, const std::string& belastingNummer, const std::string& sbaDienst);
// Raises for client, year or tax kind 0.
bool SelectSBAstatus(THlvAdoQuery& q, std::int32_t klantID, std::int32_t jaar, std::int32_t belastingMiddel);
bool GetSBAstatus(const std::string& belastingNummer, const std::string& sbaDienst, THlvSBAstatusRec& rec);
// The sub-number takes no part in the lookup.
bool GetSBAstatus(std::int32_t klantID, std::int32_t jaar, std::int32_t belastingMiddel, std::int32_t subNummer,
                  THlvSBAstatusRec& rec);
void LeesSBAstatus(const THlvRijenSet& q, THlvSBAstatusRec& rec);
// One row per client, year and tax kind; a tax number with its service belongs to one row only, so storing it
// for another client removes the old row (nothing is stored when the record's client is no live client).
void bergSBAstatus(THlvSBAstatusRec& rec);

} // namespace halvorin
