/*
 * Holds the parts of a VAT position and derives the current book year's part from them; both
 * earlier-year parts must be set before Bereken runs.
 */
#include "profit/vat_debt.h"

namespace halvorin {

void TBtwSchuldSpec::Clear()
{
    *this = TBtwSchuldSpec();
}

void TBtwSchuldSpec::Assign(const TBtwSchuldSpec& source)
{
    *this = source;
}

bool TBtwSchuldSpec::IsEmpty() const
{
    return OBBoekjaarMinus1 == 0 && OBOudereBoekjaren == 0 && Schuld == 0 && Vordering == 0;
}

void TBtwSchuldSpec::Bereken(long double vordering, long double schuld)
{
    Schuld = schuld;
    Vordering = vordering;
    // Debt 5000, receivable 500 and earlier parts 1000 and 2000 leave 1500; the result may be
    // negative.
    OBBoekjaar = Schuld - Vordering - OBBoekjaarMinus1 - OBOudereBoekjaren;
}

void TBtwSchuldSpec::VulTestWaarden()
{
    OBBoekjaarMinus1 = 1000;
    OBOudereBoekjaren = 2000;
}

} // namespace halvorin
