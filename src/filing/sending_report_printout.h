#pragma once

// The sending report's own printout (kept apart from sending_report.h: the report writer's colour type must
// not meet the screens' one).

#include "reports/custom_rtf_report.h"

#include <string>
#include <vector>

namespace halvorin {

// The report's own printout: the document start and, in place of a title block, "\titlepg" with the page
// header that carries the title.
class TkxPrtVerzVerslag : public TCustomRtfReport {
public:
    TkxPrtVerzVerslag(std::vector<std::string>* lijst, const std::string& fiNummer);
    // The header group: the fiscal number, the text, the tax year and the page number.
    void PageHeader(const std::string& title) override;
    void TitleBlock(const std::string& title) override;

    // Leaves "\titlepg" out of the page header; set by default, cleared by the title block.
    bool ZonderTitlePg = true;
    std::string FiNummer;
};

} // namespace halvorin
