#pragma once

// The specification of a foreign taxpayer ("Buitenlandse belastingplichtige"): the taxable profit from a
// business in the Netherlands by source (a-g), the Dutch enterprises, the substantial interests in Dutch
// companies and, per managing director, personal data, salary and bonus, car, allowances, debt and
// receivable. One class for both languages.

#include "printouts/printout_base.h"

namespace halvorin {

class TPrtBuitenlander : public TkxRtfReport {
public:
    TPrtBuitenlander(std::vector<std::string>* lines, bool toFile);

    bool Execute(bool open, const std::string& name) override;
    void Specification();

private:
    void Winst();
    void Ondernemingen();
    void AanmerkelijkBelang();
    void Bestuurders();
    void Rij(const char* dutch, const char* english, const std::string& waarde);
};

} // namespace halvorin
