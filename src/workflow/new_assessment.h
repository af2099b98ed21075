#pragma once

// "Nieuwe aanslag toevoegen (niet uit SBA/EKA)" without its screen: a paper assessment entered as a new row
// of HlvAanslagen. The declaration kind follows the assessment kind and the date (a provisional assessment
// of before the sending of the definitive return has the provisional kind, one of after it the definitive
// kind); the assessment number is composed of the client's fiscal number, the kind's tax letter and the
// authority's numbering, and completed by what the user types after it.

#include "database/assessments.h"

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

struct TAanslagSoortRec;

// The tax letter of the assessment number: the kind's letter, "O" for turnover tax with code "BSG".
std::string AanslagnummerLetter(std::int32_t soort, const std::string& aanslagCode);
// The assessment kinds a user can choose, in table order: every kind of the table except its empty entry,
// which names no kind.
const std::vector<TAanslagSoortRec>& AanslagSoortKeuzes();

class TNieuweAanslag {
public:
    THlvAanslagRec Rec;
    std::int32_t Periode = 40;
    std::int32_t SubNummer = 0;
    std::string KlantNaam;
    std::string FiscaalNummerDeel;   // nine digits
    std::string AanslagNummerTekst;  // the composed first part of the number
    std::string VolgNummerTekst;     // what the user types after it (at most 6)
    std::string DatumTekst;          // "ddmmyyyy"
    // The bound indexes of the three combo boxes (kinds, choosable assessment kinds (AanslagSoortKeuzes) and
    // periods, in table order); -1: none.
    std::int32_t MiddelIndex = -1;
    std::int32_t SoortIndex = -1;
    std::int32_t PeriodeIndex = -1;

    // Raises "Initialiseer: KlantID = 0" for a record without client.
    void Initialiseer(const THlvAanslagRec& rec);
    // After every change: the chosen entries into the record, the kind after the date, the composed number.
    void CalcPagina();
    std::string StelAanslagnummerSamen();
    // Period and sub-number are asked for turnover tax, intra-community supplies and wage tax only.
    bool PeriodeGevraagd() const;
    // "Verder...": the checks with their warnings, then the store. True when stored (Rec then holds the row
    // with its ID); false when a check stopped it or the user cancelled.
    bool Verder();

private:
    void KiesMiddel(std::int32_t soort);
};

} // namespace halvorin
