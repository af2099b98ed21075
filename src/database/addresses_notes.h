#pragma once

// Address rows (HlvAdressen), shared by persons, companies and offices, and the notes users attach to a page
// of a return (HlvNotitie).

#include "foundation/note_record.h"

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

class THlvAdoQuery;
class THlvRijenSet;

struct HlvAdressenRec {
    bool Nieuw = true;
    std::int32_t ID = 0;
    std::string StraatPostbus, Huisnr, Huisnr2, Postcode, Plaats, Land, Locatie;
    double DatumInvoer = 0;
    double DatumMutatie = 0;
};

bool SelectAdres(THlvAdoQuery& q, std::int64_t id);
bool BestaatAdres(std::int64_t id);
void LeesAdres(const THlvRijenSet& q, HlvAdressenRec& rec);
bool GetAdres(std::int64_t id, HlvAdressenRec& rec);
// Moves a post-box number to Huisnr2 first (SplitsPostbusNummer); the record gets the row's ID.
void BergAdres(HlvAdressenRec& rec);
std::int64_t TelAdresVerwijzingen(std::int64_t id);
// Moves the number of a "Postbus 1234" or "Antwoordnummer 1234" line without house numbers to Huisnr2.
void SplitsPostbusNummer(HlvAdressenRec& adres);

bool SelectNotitie(THlvAdoQuery& q, std::int64_t aangifteID, const std::string& subForm, const std::string& pagina,
                   std::int32_t kenmerk);
bool BestaatNotitie(std::int64_t aangifteID, const std::string& subForm, const std::string& pagina,
                    std::int32_t kenmerk);
void LeesNotitie(const THlvRijenSet& q, THlvNotitieRec& rec);
void BergNotitie(THlvNotitieRec& rec);
// The notes with a text of the return, of one page form (all page forms when the name is empty), in the
// order of page form, page and mark.
std::vector<THlvNotitieRec> NotitiesVanAangifte(std::int64_t aangifteID, const std::string& subForm);
// Cuts the text to at most 50 characters and before its first character of code 128 or higher, trims blanks,
// and answers whether the text stayed as it was.
bool BeperkTotAscii(std::string& tekst);

} // namespace halvorin
