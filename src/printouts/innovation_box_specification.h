#pragma once

// The specification of the innovation box ("Specificatie innovatiebox"): the assets with their costs and
// benefits, the agreement and fixed-regime questions, the fixed-regime income or the threshold computation,
// and the exempt benefit. One class for both languages; every amount is a stored or list-computed value.

#include "printouts/printout_base.h"

namespace halvorin {

class TPrtInnovatiebox : public TkxRtfReport {
public:
    TPrtInnovatiebox(std::vector<std::string>* lines, bool toFile);

    bool Execute(bool open, const std::string& name) override;
    void Specification();
};

} // namespace halvorin
