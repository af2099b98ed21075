#pragma once

// Small lookups over clients, offices and documents that other subsystems call directly: a client by fiscal
// number, a client's display name, the return-info row of a return, an office column, the clients of a
// document, a row count, and a few text and file routines.

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

class THlvAdoQuery;
class THlvRijenSet;
struct HlvPersonenRec;

// One column of a list grid as the grid hands it over for an export.
struct TLijstKolom {
    std::string Veldnaam;
    std::string Titel;
    int Breedte = 0;
    bool Zichtbaar = true;
    std::string WeergaveNaam;
};

struct HlvDocumentenRec {
    bool Nieuw = true;
    std::int32_t ID = 0;
    std::int32_t Flag = 0;
    std::int32_t BlobID = 0;
    std::string Blobtabel;
    std::string Bestandsnaam;
    std::string Omschrijving;
    bool AlleenLezen = false;
    std::string SoortDocument;
    std::int32_t LockGebruikerID = 0;
    double DatumInvoer = 0;
    double DatumMutatie = 0;
};

// The ID of the return row with exactly these five keys (year 0: the program's tax year); 0 when none.
std::int32_t ZoekAangifteID(std::int64_t klantID, std::int32_t belastingMiddel, std::int32_t periode,
                            std::int32_t subNummer, std::int32_t jaar);
std::string ZoekFiNummer(std::int64_t klantID, std::int32_t belastingMiddel);
// The KlantID of the last matching client; rows come in ascending Flag, so a live client wins.
std::int32_t ZoekBedrijfOpFiNummer(const std::string& nummer, std::string& naam, bool alleRijen, int& aantal);
std::int32_t ZoekPersoonOpSoFiNummer(const std::string& nummer, std::string& naam, bool alleRijen, int& aantal);
std::int32_t ZoekBedrijfIDOpFiNummer(const std::string& nummer);
std::int32_t ZoekPersoonIDOpSoFiNummer(const std::string& nummer);
std::int32_t ZoekKlantOpFiNummer(const std::string& nummer, std::int32_t belastingMiddel, bool alleRijen,
                                 bool& isBedrijf, std::string& naam);
std::int32_t ZoekKlantIDOpFiNummer(const std::string& nummer, std::int32_t belastingMiddel, bool alleRijen);

std::string GetBedrijfsnaam(std::int64_t klantID);
void GetPersoonNaam(std::int64_t klantID, std::string& achternaam, std::string& volledigeNaam);
std::string GetPersoonsNaam(std::int64_t klantID);
std::string GetKlantNaam(std::int64_t klantID);
std::string PersoonsNaam(const HlvPersonenRec& rec);
std::string TrimMetSpatie(const std::string& tekst);

// The office whose column holds the value; with a name given, the one whose name matches it.
std::int32_t ZoekKantoor(const std::string& kolom, const std::string& waarde, std::string& naam);
std::int32_t ZoekKantoorOpBECONnr(const std::string& waarde, std::string& naam);
std::int32_t ZoekKantoorOpBSNofFiConsulent(const std::string& waarde, std::string& naam);
std::string GetKantoorOmschrijving(std::int64_t kantoorID);
// The column is looked up in the catalogue first.
std::string GetKantoorVeld(const std::string& kolom, std::int64_t kantoorID);
std::string GetBECONnrVanKantoor(std::int64_t kantoorID);
std::string GetKantoorEKAblobTabel(std::int64_t kantoorID);
std::string GetKantoorCorvaneTenant(std::int64_t kantoorID);
std::string GetKantoorNaamVanID(std::int64_t kantoorID);

bool LeesDocumentInfo(std::int64_t id, HlvDocumentenRec& rec);
bool GetKlantenVanDocument(std::int64_t documentID, std::vector<std::int32_t>& klanten, bool alleRijen);
bool SelectSoortDocument(THlvAdoQuery& q, const std::string& code);
// Gives the file the extension of its document kind (within its own folder) and opens it with the desktop's
// opener, which refuses programs and scripts.
bool OpenDocumentBestand(const std::string& bestand, const std::string& soort);

// The number of rows of the table that meet the condition (from the builder); -1, with the message shown,
// when the table does not exist or the count fails.
std::int64_t TelRecords(const std::string& tabel, const std::string& conditie);
bool DropTabel(const std::string& tabel);

// Shows only the fields of the grid's visible columns, under the column titles (without underscores), in the
// grid's column order.
void KoppelVeldenAanKolommen(THlvRijenSet& q, const std::vector<TLijstKolom>& kolommen);

} // namespace halvorin
