#pragma once

// A report without a page header or title block of its own, to drive the writer's operations directly;
// "default styles" are the three styles of SetStyleDefault and the euro symbols of SetSymbols(true, false).

#include "reports/custom_rtf_report.h"

#include <string>
#include <vector>

namespace halvorin::testing {

class TTestRapport : public TCustomRtfReport {
public:
    explicit TTestRapport(std::vector<std::string>* lines, bool toFile = false) : TCustomRtfReport(lines, toFile)
    {
        for (int mode = 0; mode < 3; ++mode)
            SetStyleDefault(mode);
        Currency.SetSymbols(true, false);
    }
    void PageHeader(const std::string&) override {}
    void TitleBlock(const std::string&) override {}
};

// The group that CellCodes ("k3q3r3c3") opens with the default styles.
inline const std::string kCel = "{\\fs16\\f8\\cf3\\cb6 ";

} // namespace halvorin::testing
