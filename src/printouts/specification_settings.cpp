#include "printouts/printout_base.h"

namespace halvorin {

void SpecificatieInstellingen(TkxRtfReport& rapport, TSpecKoppen koppen)
{
    // The column width keeps thousandths of a twip, so 100 x 1.06 is exactly 106 and every stop lands on
    // its whole multiple of 20 twips.
    rapport.ColumnTwips *= 1.06L;
    rapport.TabMode = 2;
    rapport.HeaderOnFirst = false;
    if (koppen != TSpecKoppen::Geen)
        rapport.Heading1Codes = "k1q2r1c1b";
    if (koppen == TSpecKoppen::Kop1EnKop2)
        rapport.Heading2Codes = "k2q3r2c2b";
}

} // namespace halvorin
