#pragma once

// The per-client-year record: one row per client and year in HlvUitSchatVelden (and a second one for an
// extended book year in HlvUitExtraJaar, same layout) with the office's administration of that year, a note
// (lines of text in the Notitie column) and a blob in the general storage table. Reading, storing, making sure
// the record exists for a year, and converting last year's record into a new year.

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

class THlvAdoQuery;
class THlvRijenSet;

inline constexpr const char* kUitSchatVelden = "HlvUitSchatVelden";
inline constexpr const char* kUitExtraJaar = "HlvUitExtraJaar";

struct UitschatveldenRec {
    bool Nieuw = true;
    std::int32_t KlantID = 0;
    std::int32_t Jaar = 0;
    std::string Blobtabel;
    std::int32_t BlobID = 0;
    std::string UitstelRegeling;
    std::string InBeconRegeling;
    std::string SchattingsRegeling;
    std::string Diskgeschikt;
    std::string UitstelMedium;
    std::string SchattingMedium;
    std::string Buitenlander;
    std::string BeginBoekJaar;
    std::string EindeBoekJaar;
    std::string UitstelTot;
    std::int32_t PlanMaand = 0;
    std::int32_t UitstelStatus = 0;
    std::string StatusOmsch;
    std::string UitstelVerzonden;
    std::string SchattingMsgId;
    std::int32_t SchattingStatus = 0;
    std::string SchattingVerzonden;
    std::string AangiBijKlant;
    std::string TerugkopUit;
    std::string GegsOntvKlant;
    std::string TerugKopSchat;
    std::string BezwaarIn;
    std::string BeroepIn;
    std::string InCassatie;
    std::int32_t AangifteStatus = 0;
    std::int32_t Waarschuwingen = 0;
    std::string AangifteVerzonden;
    std::string DatumOntvangst;
    std::string AangifteMedium;
    std::string AanwijsPost;
    std::int32_t AanwijsStatus = 0;
    std::string BijzInciUitstel;
    std::int32_t AanslagStatus = 0;
    std::int32_t BezwaarStatus = 0;
    std::int32_t AangOfEcht = 0;
    std::int32_t AssistentID = 0;
    std::int32_t Assistent2ID = 0;
    std::int32_t AccordantID = 0;
    std::int32_t LockGebruikerID = 0;
    std::string OpmerkingUSJaarAfh;
    std::string OpmerkingUS;
    std::string Motivering;
    std::int32_t VaVtStatusVol = 0;
    std::string VaVtMsgIdVol;
    std::string VaVtVerzondenOpVol;
    std::int32_t VaVtAangOfEchtVol = 0;
    std::int32_t VaVtPartnerIDVol = 0;
    std::int32_t VaVtGevuldVol = 0;
    std::string VaVtFoutVol;
    std::int32_t VaVtStatusNu = 0;
    std::string VaVtMsgIdNu;
    std::string VaVtVerzondenOpNu;
    std::int32_t VaVtAangOfEchtNu = 0;
    std::int32_t VaVtPartnerIDNu = 0;
    std::int32_t VaVtGevuldNu = 0;
    std::string VaVtFoutNu;
    std::string RecordInBatchJN;
    std::int32_t BiljetType = 0;
    std::string InUitstelZichtbaar;
    std::string InToeslagZichtbaar;
    std::string ZorgToeslagSitu;
    std::string HuurToeslagSitu;
    std::string KindOpvangSitu;
    std::string KindBudgetSitu;
    std::string VerborgenPersoon;
    std::int32_t UitGevraagdDoor = 0;
    std::int32_t VaVerzondenDoor = 0;
    std::string OpParkeerLijst;
    std::string XtraJaar;
    double DatumInvoer = 0;
    double DatumMutatie = 0;
    bool Verwijderd = false;
    std::string Tabelnaam;
    std::string Aang1eXVerzon;
    std::string BlokRegJN;
    std::string C_VoorVA;
};

// Where the record's blob lives: a blob row of a storage table (DocumentBlobOpslag of the document blobs) unless
// another storage is installed (tests); installing nullptr goes back to the blob rows.
class TUitschatBlobOpslag {
public:
    virtual ~TUitschatBlobOpslag() = default;
    virtual std::string AlgemeneOpslagtabel() = 0;
    virtual void LaadBlob(const std::string& tabel, std::int32_t blobID, std::string& stroom) = 0;
    virtual void BergBlob(const std::string& tabel, std::int32_t blobID, const std::string& stroom) = 0;
    // A new blob row; its ID.
    virtual std::int32_t BergNieuweBlob(const std::string& tabel, const std::string& stroom) = 0;
    // Writes the client and year into the blob row.
    virtual void KoppelKlantJaar(const std::string& tabel, std::int32_t blobID, std::int32_t klantID,
                                 std::int32_t jaar) = 0;
};
TUitschatBlobOpslag* InstalleerUitschatBlobOpslag(TUitschatBlobOpslag* opslag);

bool SelectUitSchatVelden(THlvAdoQuery& q, std::int32_t klantID, const std::string& tabel, std::int32_t jaar);
bool BestaatUitSchatVelden(std::int32_t klantID, std::int32_t jaar, const std::string& tabel);
bool GetUitSchatVeldenVolledig(std::int32_t klantID, std::int32_t jaar, std::vector<std::string>* notitie,
                               std::string* blob, UitschatveldenRec& rec, const std::string& tabel);
bool GetUitSchatVeldenUitTabel(std::int32_t klantID, std::int32_t jaar, UitschatveldenRec& rec,
                               const std::string& tabel);
bool GetUitSchatVelden(std::int32_t klantID, std::int32_t jaar, UitschatveldenRec& rec);
void LeesUitSchatVeldenVolledig(const THlvRijenSet& q, UitschatveldenRec& rec, std::vector<std::string>* notitie,
                                std::string* blob);
void LeesUitSchatVelden(const THlvRijenSet& q, UitschatveldenRec& rec);
void LeesUitSchatVeldenMetBlob(const THlvRijenSet& q, UitschatveldenRec& rec, std::string& blob);
// Stores the record in one transaction; a lock on the year that the current user holds is released.
void BergUitSchatVeldenVolledig(UitschatveldenRec& rec, const std::string* blob,
                                const std::vector<std::string>* notitie);
void BergUitSchatVelden(UitschatveldenRec& rec);
void BergUitSchatVeldenMetBlob(UitschatveldenRec& rec, const std::string& blob);
// True when the record exists now; a failure leaves its reason in the module's LaatsteFout.
bool CreateUitschatveldenRec(std::int32_t klantID, std::int32_t jaar, const std::string& tabel);
// Fills the groups of a new year from last year's record; true when something was converted.
bool ConverteerUitschatveldenrec(UitschatveldenRec& rec, const std::string& klantType);

} // namespace halvorin
