#pragma once

// The sending report's own printout (kept apart from sending_report.h: the report writer's colour type must
// not meet the screens' one).

#include "printouts/printout_base.h"

#include <string>
#include <vector>

namespace halvorin {

// The report's own printout: a return printout whose title block is only "\titlepg" with the return's page
// header carrying the title.
class TkxPrtVerzVerslag : public TkxRtfReport {
public:
    explicit TkxPrtVerzVerslag(std::vector<std::string>* lijst);
    void TitleBlock(const std::string& title) override;
};

} // namespace halvorin
