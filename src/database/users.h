#pragma once

// The users of the office database (HlvGebruikers), their settings per program (HlvProgrammaGebruikers), the
// function codes and the tax offices (HlvInspecties, filled from the built-in table).

#include <cstdint>
#include <string>

namespace halvorin {

class THlvAdoQuery;
class THlvRijenSet;
class TIDstringlist;
class TMemoryStream;
class TStringList;
struct TInspectieRec;

struct THlvGebruikerRec {
    bool Nieuw = true;
    std::int32_t ID = 0;
    std::string Gebruikersnaam;
    std::int32_t KantoorID = 0;
    std::string Naam;
    std::string TelefoonNr;
    std::string Email;
    std::int32_t Manager1ID = 0;
    std::int32_t Manager2ID = 0;
    std::int32_t FunctieCode = 0;
    bool BijwerkenNodig = false;
    std::string FunctieOmschrijving;
    std::string GebrVoorvoegsels;
    std::string GebrTussenvoegsels;
    std::string GebrAchternaam;
    bool Verwijderd = false;
    double DatumInvoer = 0;
    double DatumMutatie = 0;
};

struct THlvProgrammaGebruikerRec {
    bool Nieuw = true;
    std::int32_t GebruikerID = 0;
    std::string Programma;
    std::string OpslagTabel;
};

bool SelectGebruiker(THlvAdoQuery& q, std::int64_t id);
bool GetGebruiker(std::int64_t id, THlvGebruikerRec& rec);
void LeesGebruiker(const THlvRijenSet& q, THlvGebruikerRec& rec);
void BergGebruiker(THlvGebruikerRec& rec);
std::string GetGebruikerNaam(std::int64_t id);
std::string GebruikerWeergaveNaam(const THlvGebruikerRec& rec);
bool IsActieveGebruiker(std::int64_t id);
// 0 for an empty name.
std::int32_t ZoekGebruikerOpNaam(THlvAdoQuery& q, const std::string& gebruikersnaam);
std::int32_t GetGebruikerIDOpNaam(const std::string& gebruikersnaam);
// The login's user row at its first start: the row another program of the same login made meanwhile, else a
// new one made from `rec`; rec.ID is the row's. Two first starts of one login at the same moment take one row.
void MaakGebruikerVoorLogin(THlvGebruikerRec& rec);
// Whether the user rows `a` and `b` are one login: the same row, or two rows of the same login name (two first
// starts of a login at the same moment each made one). False when either is 0 or not found.
bool ZelfdeLogin(std::int64_t a, std::int64_t b);
void ZetBijwerkenNodig(std::int64_t gebruikerID, bool waarde);
void VulFunctieCodeLijst(TIDstringlist& lijst);
// The description of a code in a code table (Code, Omschrijving); empty when not found.
std::string GetCodeOmschrijving(std::int64_t code, const std::string& tabel);

bool SelectProgrammaGebruiker(THlvAdoQuery& q, std::int64_t gebruikerID, const std::string& programma);
// With a stream, the stream is emptied and receives the settings.
void LeesProgrammaGebruiker(const THlvRijenSet& q, THlvProgrammaGebruikerRec& rec, TMemoryStream* stream);
void BergProgrammaGebruiker(THlvProgrammaGebruikerRec& rec, TMemoryStream* stream);

bool SelectInspectie(THlvAdoQuery& q, std::int64_t beCode);
void GetInspectie(std::int64_t beCode, TInspectieRec& rec);
void LeesInspectie(const THlvRijenSet& q, TInspectieRec& rec);
// The list index of the office beCode (0: the "    (geen)" line, also for an unknown code).
std::int32_t VulInspectieLijst(TStringList& lijst, std::int64_t beCode, const std::string& voorwaarde, bool opCode);
// Puts the built-in table of tax offices into HlvInspecties, in one transaction.
void VulInspecties();

} // namespace halvorin
