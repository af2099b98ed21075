#pragma once

// The return-info rows (HlvAangifte) and their workflow: status lines (HlvStatusRegel), task rows (HlvTaken)
// and data requests (HlvOpvraag). Every workflow step of the program records itself with AddStatusregel,
// which adds the status line, derives the task the line completes and the task the return moves to, and
// updates the task rows and the return row in one nested transaction.
//
// Select operations set the caller's query and open it; Get operations read into a record on a query of
// their own; Berg operations insert or update. Validation failures raise std::runtime_error with the
// program's message before anything is written.

#include <cstdint>
#include <string>

namespace halvorin {

class THlvAdoQuery;
class THlvRijenSet;

struct THlvAangifteInfoRec {
    bool Nieuw = true;
    std::int32_t ID = 0;
    std::int32_t KlantID = 0;
    std::int32_t Jaar = 0;
    std::int32_t Periode = 0;
    std::string PeriodeOmschrijving;
    std::int32_t BelastingMiddel = 0;
    std::int32_t SubNummer = 0;
    std::int32_t HuidigeStatusID = 0;
    std::int32_t HuidigeTaakCode = 0;
    std::int32_t DocumentID = 0;
};

struct THlvStatusRegelRec {
    bool Nieuw = true;
    std::int32_t ID = 0;
    std::int32_t AangifteID = 0;
    std::string Datum;  // "ddmmyyyy"
    std::int32_t StatusCode = 0;
    std::string StatusOmschrijving;
    std::int32_t GebruikerID = 0;
    std::string Opmerking;
    std::int32_t TaakCode = 0;
    double DatumInvoer = 0;
};

struct THlvTaakRec {
    bool Nieuw = true;
    std::int32_t AangifteID = 0;
    std::int32_t TaakCode = 0;
    std::string TaakOmschrijving;
    std::int32_t StatusID = 0;
    bool InWorkFlow = false;
    std::int32_t ToegewezenAanID = 0;
    std::string PlanningsDatum;  // "ddmmyyyy"
    std::int32_t Werklast = 0;
};

struct THlvOpvraagRec {
    bool Nieuw = true;
    std::int32_t ID = 0;
    std::int32_t AangifteID = 0;
    std::int32_t GebruikerID = 0;
    std::int32_t OpvraagStatus = 0;
    std::string OpvragenBij;
    std::string GegKlantGevr;   // "ddmmyyyy"
    std::string GegKlantOntv;   // "ddmmyyyy"
    std::string DatumDeadline;  // "ddmmyyyy"
    std::int32_t TaakCode = 0;
    std::string OpvraagOmschr;
    std::string Samenvatting;
    double DatumMutatie = 0;
};

// ---- Return info ----

// KlantID 0 answers false without a query; a year outside 1981..2199, a period outside 1..99, a tax kind
// outside 1..13 or (for tax kinds 2, 3 and 5) a sub-number outside 1..99 raise. The sub-number is always
// compared exactly: 0 finds only a row stored with 0.
bool SelectAangifteInfo(THlvAdoQuery& q, std::int32_t klantID, std::int32_t jaar, std::int32_t periode,
                        std::int32_t belastingMiddel, std::int32_t subNummer);
// An open query already on the row is kept.
bool SelectAangifteInfoOpID(THlvAdoQuery& q, std::int32_t id);
// The client is looked up by its number among live clients, else among all clients.
bool SelectAangifteInfoOpFiNummer(THlvAdoQuery& q, const std::string& fiNummer, std::int32_t jaar,
                                  std::int32_t periode, std::int32_t belastingMiddel, std::int32_t subNummer);
std::int32_t GetAangifteID(std::int32_t klantID, std::int32_t jaar, std::int32_t periode, std::int32_t belastingMiddel,
                           std::int32_t subNummer);
void LeesAangifteInfo(const THlvRijenSet& q, THlvAangifteInfoRec& rec);
bool GetAangifteInfo(std::int32_t id, THlvAangifteInfoRec& rec);
bool GetAangifteInfoBijSleutel(std::int32_t klantID, std::int32_t jaar, std::int32_t periode,
                               std::int32_t belastingMiddel, std::int32_t subNummer, THlvAangifteInfoRec& rec);
bool InsertAangifteInfo(const THlvAangifteInfoRec& rec);
void BergAangifteInfo(THlvAangifteInfoRec& rec);
// True when the period code is in HlvPeriode; otherwise the periods are seeded again, and a code still
// missing becomes 40 (whole year) and answers false.
bool ControleerPeriode(std::int32_t& periode);

// ---- Status lines ----

// Adds a status line and moves the return's workflow on; the ID of the new line. An empty date is today,
// user 0 the module's current user. All or nothing; inside an outer transaction a failure marks it for
// rollback.
std::int32_t AddStatusregel(std::int32_t aangifteID, std::int32_t statusCode, const std::string& datum,
                            std::int32_t gebruikerID, const std::string& opmerking);
bool SelectStatusregel(THlvAdoQuery& q, std::int32_t id, bool metVerwijderd);
bool GetStatusregel(std::int32_t id, THlvStatusRegelRec& rec);
void LeesStatusregel(const THlvRijenSet& q, THlvStatusRegelRec& rec);
void BergStatusregel(THlvStatusRegelRec& rec);
// User 0 and an empty date drop out of the condition.
std::int32_t ZoekStatusregelID(std::int32_t aangifteID, std::int32_t statusCode, const std::string& datum,
                               std::int32_t gebruikerID);
std::int32_t GetLaatsteStatusregelID(std::int32_t aangifteID);
// 999 when the return row or its live current line is missing.
std::int32_t GetHuidigeStatusCode(std::int32_t aangifteID);
// The task the return is in after the status code; errors are reported and the value reached is returned.
std::int32_t GetHuidgeTaakCode(std::int32_t aangifteID, std::int32_t statusCode);
// 100 when there is no row.
std::int32_t GetHuidigeTaakCodeVanAangifte(std::int32_t aangifteID);
// The task a status line belongs to, given the current task t.
void VolgendeTaak(std::int32_t& t, std::int32_t statusCode);
// Steps of AddStatusregel, open for the workflow screens.
void TaakBijWerken(std::int32_t aangifteID, std::int32_t taakCode, std::int32_t statusID);
void AangifteInfoBijwerken(std::int32_t aangifteID, std::int32_t taakCode, std::int32_t statusID);

// ---- Tasks ----

bool SelectTaak(THlvAdoQuery& q, std::int32_t aangifteID, std::int32_t taakCode);
bool GetTaak(std::int32_t aangifteID, std::int32_t taakCode, THlvTaakRec& rec);
bool BestaatTaak(std::int32_t aangifteID, std::int32_t taakCode);
void LeesTaak(const THlvRijenSet& q, THlvTaakRec& rec);
bool IsTaakInWorkFlow(std::int32_t aangifteID, std::int32_t taakCode);
void BergTaak(THlvTaakRec& rec);
bool InsertTaak(const THlvTaakRec& rec);
// Inserts the row only when no row of the return and task is stored: 1 inserted, 0 when a row was there (it stays
// as it is), -1 on failure (the reason in the module's LaatsteFout). Shows nothing, so that it may run inside a
// transaction.
std::int64_t InsertTaakAlsAfwezig(const THlvTaakRec& rec);
void BijwerkenPlanning(std::int32_t aangifteID, std::int32_t taakCode, double planningsDatum,
                       std::int32_t toegewezenAanID);

// ---- Data requests ----

bool SelectOpvraag(THlvAdoQuery& q, std::int32_t id);
bool GetOpvraag(std::int32_t id, THlvOpvraagRec& rec);
void LeesOpvraag(const THlvRijenSet& q, THlvOpvraagRec& rec);
void BergOpvraag(THlvOpvraagRec& rec);

// ---- Maximum lookups (0 when there is no row or the maximum is NULL) ----

std::int32_t MaxWaarde(const std::string& tabel, const std::string& kolom, const std::string& voorwaarde);
double MaxDatumTijd(const std::string& tabel, const std::string& kolom, const std::string& voorwaarde);

} // namespace halvorin

#include <functional>

namespace halvorin {
// The client lookup by fiscal number (live clients only unless alleRijen): ZoekKlantIDOpFiNummer unless another
// is installed (nullptr installs it again). Returns the previous one.
using TKlantOpFiNummer = std::function<std::int32_t(const std::string&, std::int32_t, bool)>;
TKlantOpFiNummer InstalleerKlantOpFiNummer(TKlantOpFiNummer zoek);
} // namespace halvorin
