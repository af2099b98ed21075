#pragma once

// The assessment printout "Aanslagen <kind> <year>": a client's assessments of one year beside the computed
// ones, on the line renderer. The wide layout (166 characters) shows the three income-tax boxes; the narrow
// one (119) one amount. A page holds 15 assessments; every page repeats the column heads and the heading of
// the section it continues. Amounts of 0 print blank.

#include "database/assessments.h"

#include <cstdint>
#include <string>

namespace halvorin {

// An assessment whose ten amounts are all 0 is left out of the printout.
bool IsLegeAanslag(const THlvAanslagRec& aanslag);

class TAanslagAfdruk {
public:
    // Keeps the record and reads the client; raises "Klant met ID=<id> niet gevonden" for a client that is
    // neither person nor company.
    void Initialiseer(const THlvAanslagRec& aanslag);
    // The report (page head, column heads, sections); run inside a print job. Errors are shown as a warning
    // and end the report; what was written stays.
    void DrukAanslagOverzicht();

    THlvAanslagRec AfdrukAanslag;
    std::string KlantNaam;
    std::string KlantFiNummer;
    bool IsBedrijf = false;
    bool IBOpmaak = false;
    int Breedte = 119;

private:
    void KolomKoppen();
    void DrukAanslagen(bool berekend, const std::string& voorwaarde, int& teller);
    void DrukAanslagRegels(THlvAanslagRec aanslag, bool berekend);
};

} // namespace halvorin
