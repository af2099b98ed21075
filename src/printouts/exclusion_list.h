#pragma once

// The exclusion list ("Exclusielijst"): per member of a fiscal unity, parent first, the value items that
// the user keeps out of the consolidation, with their commercial and fiscal values of both years. The list
// itself is Dutch in both report languages.

#include "printouts/printout_base.h"

namespace halvorin {

class TPrtExcl : public TkxRtfReport {
public:
    TPrtExcl(std::vector<std::string>* lines, bool toFile);

    THlvWinstData* WinstData = nullptr;   // taken from the printouts' slot at construction

    bool Execute(bool open, const std::string& name) override;
    void PrintExclusionList();
};

} // namespace halvorin
