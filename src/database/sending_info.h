#pragma once

// Sendings to the tax authority (one row of HlvVerzendInfo per message GUID), the messages the filing module
// received, its instances with their storage folders, and each user's display mode of its window.

#include <cstdint>
#include <string>

namespace halvorin {

class THlvAdoQuery;

struct THlvVerzendInfoRec {
    bool Nieuw = true;
    std::int32_t ID = 0;
    std::int32_t KlantID = 0;
    std::int32_t GebruikerID = 0;
    std::string BerichtGUID;
    std::int32_t ZvmID = 0;
    std::string FiNummer;
    std::int32_t Jaar = 0;
    std::int32_t BelastingMiddel = 0;
    std::int32_t Periode = 0;
    std::int32_t SubNummer = 0;
    std::int32_t Runnummer = 0;
    std::string VerzendMedium;
    std::int32_t KlantAkkoordVia = 0;
    std::string PartnerGUID;
    std::string Blobtabel;
    std::int32_t VerzendDocumentID = 0;
    std::int32_t VerzendVerslagID = 0;
    std::int32_t OntvangstberichtID = 0;
    std::int32_t MHIberichtID = 0;
    std::string Achternaam;
    std::string Naam;
    std::string Bestandsnaam;
    std::int32_t WelkProgramma = 0;
    double DatumGemaakt = 0;
    double DatumAkkoord = 0;
    double DatumVerzonden = 0;
    double DatumBevestigd = 0;
    std::string MailFile;
    std::int32_t VerzendStatus = 0;
    double BankUploadedOp = 0;
    std::int32_t FoutCode = 0;
    std::string Toelichting;
    // Read from rows that hold one; never written (the column stays NULL).
    std::string PinCode;
    std::string JNPinCode;
    std::string MHIresponse;
    std::string ServerResponse;
    bool Gearchiveerd = false;
    bool BijwerkenNodig = false;
    std::int32_t Flag = 0;
};

struct THlvOntvangstInfoRec {
    bool Nieuw = true;
    std::int32_t ID = 0;
    std::int32_t ZvmID = 0;
    std::string Blobtabel;
    std::int32_t OntvangenBestandID = 0;
    std::int32_t SoortBericht = 0;
    std::string Omschrijving;
    double Datum = 0;
    std::string MailFile;
    std::int32_t OntvangstStatus = 0;
    std::int32_t MigratieStatus = 0;
    std::int32_t FoutCode = 0;
    std::string Toelichting;
    bool Gearchiveerd = false;
    std::int32_t Flag = 0;
};

struct THlvZVMRec {
    bool Nieuw = true;
    std::int32_t ID = 0;
    std::string Omschrijving;
    std::string Opslaggebied;
    std::string BlobTabDocs;
    std::string BlobTabCerts;
    std::int32_t ParamsID = 0;
    std::int32_t SignID = 0;
    std::int32_t SignID_KEY = 0;
    std::int32_t SignID_NEW = 0;
    std::int32_t DecryptID = 0;
    std::int32_t DecryptID_OLD = 0;
    std::int32_t DecryptID_KEY = 0;
    std::int32_t DecryptID_NEW = 0;
    std::int32_t OTPcertID = 0;
    std::int32_t Flag = 0;
};

bool SelectVerzendInfo(THlvAdoQuery& q, std::int64_t id);
bool SelectVerzendInfoOpGUID(THlvAdoQuery& q, const std::string& berichtGUID);
bool GetVerzendInfo(std::int64_t id, THlvVerzendInfoRec& rec);
bool GetVerzendInfoBijGUID(const std::string& berichtGUID, THlvVerzendInfoRec& rec);
void LeesVerzendInfo(const THlvAdoQuery& q, THlvVerzendInfoRec& rec);
// Inserts or updates by the message GUID; a GUID stored under another ID is refused before anything is written.
void BergVerzendInfo(THlvVerzendInfoRec& rec);
std::int32_t ZoekVerzendInfoIDOpVerslag(THlvAdoQuery& q, std::int64_t verzendVerslagID, const std::string& blobtabel);
// Fills the missing client IDs of sendings from the persons (tax kind 1) and companies (3, 4, 5); the count.
std::int32_t VulKlantIDVerzendInfo();
// The return-info row of the sending's return.
std::int32_t ZoekAangifteIDVanVerzendInfo(const THlvVerzendInfoRec& rec);

bool SelectOntvangstInfo(THlvAdoQuery& q, std::int64_t id);
// resultaten (when given) gets the text of the Resultaten column.
bool GetOntvangstInfo(std::int64_t id, THlvOntvangstInfoRec& rec, std::string* resultaten);
void LeesOntvangstInfo(const THlvAdoQuery& q, THlvOntvangstInfoRec& rec, std::string* resultaten);

bool SelectZVM(THlvAdoQuery& q, std::int64_t id, bool alleRijen);
bool BestaatZVM(std::int64_t id, bool alleRijen);
bool GetZVM(std::int64_t id, THlvZVMRec& rec);
void LeesZVM(const THlvAdoQuery& q, THlvZVMRec& rec);
std::int32_t GetZvmIDBijOpslaggebied(const std::string& map);

bool SelectZvmDispMode(THlvAdoQuery& q, std::int64_t gebruikerID);
bool GetZvmDispMode(std::int64_t gebruikerID, std::int32_t& displayMode, std::int32_t& zvmID, double& datumMutatie);
bool BergZvmDispMode(std::int64_t gebruikerID, std::int32_t displayMode, std::int32_t zvmID);

} // namespace halvorin
