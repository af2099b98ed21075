#pragma once

// The specification of foreign results ("Specificatie buitenlandse resultaten"): the transition rule for the
// exemption of foreign profit, the foreign withholding-tax credit, the credit per country and the expected
// carry-over (foreign_results.cpp); low-taxed investment entities, controlled foreign entities and the object
// exemption (foreign_results_entities.cpp). One class for both languages.

#include "printouts/printout_base.h"

namespace halvorin {

class TBuitVerrekening;

class TPrtBuitRes : public TkxRtfReport {
public:
    TPrtBuitRes(std::vector<std::string>* lines, bool toFile);

    bool Execute(bool open, const std::string& name) override;
    void TransitionRule();
    void ForeignTaxCredit();
    void CreditPerCountry();
    void CarryOverCheck();
    void LowTaxedInvestment();
    void ControlledEntities();
    void ObjectExemption();

private:
    void LandenVanLijst(const TBuitVerrekening& lijst, bool innovatie);
};

} // namespace halvorin
