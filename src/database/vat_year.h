#pragma once

// The VAT year of a client (HlvBtwJaar: per client, year and sub-number the last and current VAT and ICP
// periods, the assistants, the reviewer and the VAT document), and the first year of the per-client-year
// table.

#include <cstdint>

namespace halvorin {

class THlvAdoQuery;
class THlvRijenSet;

struct THlvBtwJaarRec {
    bool Nieuw = true;
    std::int32_t KlantID = 0;
    std::int32_t Jaar = 0;
    std::int32_t SubNummer = 0;  // 0 is taken as 1
    std::int32_t LaatsteBTWperiode = 0;
    double LaatsteBTWdatum = 0;
    std::int32_t LaatsteICPperiode = 0;
    double LaatsteICPdatum = 0;
    std::int32_t HuidigeBTWperiode = 0;
    std::int32_t HuidigeICPperiode = 0;
    std::int32_t AssistentID = 0;
    std::int32_t Assistent2ID = 0;
    std::int32_t AccordantID = 0;
    std::int32_t DocumentID = 0;
    double DatumInvoer = 0;
    double DatumMutatie = 0;
};

// Raises "KLantID = 0" and "Jaar = 0"; an open query already on the row is kept.
bool SelectBtwJaar(THlvAdoQuery& q, std::int32_t klantID, std::int32_t jaar, std::int32_t subNummer);
// False for client 0.
bool BestaatBtwJaar(std::int32_t klantID, std::int32_t jaar, std::int32_t subNummer);
bool GetBtwJaar(std::int32_t klantID, std::int32_t jaar, std::int32_t subNummer, THlvBtwJaarRec& rec);
void LeesBtwJaar(const THlvRijenSet& q, THlvBtwJaarRec& rec);
// Periods the period table lacks become 40; an unchanged row is not written. Refused (TAangifteGeweigerd) while
// only other running programs hold the VAT returns of the row's year (return_write_guard.h).
void BergBtwJaar(THlvBtwJaarRec& rec);

// The smallest year of the per-client-year table, kept once known; 0 while the table is empty.
std::int32_t GetEersteJaar();

} // namespace halvorin
