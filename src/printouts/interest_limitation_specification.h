#pragma once

// The computation of the generic interest deduction limitation ("Generieke renteaftrekbeperking"): the
// interest balance, the corrected profit, the non-deductible interest, the interest of earlier years with its
// fiscal-unity composition and, for banks, the minimum capital rule. Stored results only, arranged in blocks
// that each stay together on a page.

#include "printouts/printout_base.h"

namespace halvorin {

class TPrtGenRab : public TkxRtfReport {
public:
    TPrtGenRab(std::vector<std::string>* lines, bool toFile);

    bool Execute(bool open, const std::string& name) override;
    void Computation();

private:
    void BlokBegin(const char* dutch, const char* english, const char* tabs);
    void BlokEinde();
    // A row: the label, its tab run and the amount, optionally " -/-" after a tab, then a spacer unless told not.
    void Rij(const char* dutch, const char* english, const std::string& tabs, long double bedrag, bool aftrek = false,
             bool spacer = true);
    void Streep(const std::string& tabs, const char* teken);
};

} // namespace halvorin
