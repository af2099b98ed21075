#include "screens/page_codes.h"

#include "returnmodel/return_data.h"

namespace halvorin {

bool TekstGevuld(const TAangifteWaarden& aangifte, int taal, int tekstNummer)
{
    // Text number n is row n of the memo grid, as the filing and the printouts read it; a number outside the
    // grid's rows has no text.
    if (taal < 0 || taal >= kEigenTekstTalen || tekstNummer < 1 || tekstNummer > kEigenTekstNummers)
        return false;
    return GridRegelGevuld(aangifte, taal, tekstNummer);
}

} // namespace halvorin
