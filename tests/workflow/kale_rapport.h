#pragma once

// The RTF writer without page heads, as the recording editor hands it to the levy-interest printout.

#include "reports/custom_rtf_report.h"
#include "workflow/recording_editor.h"

namespace halvorin {

class KaleRapport : public TCustomRtfReport {
public:
    explicit KaleRapport(std::vector<std::string>* regels) : TCustomRtfReport(regels, false) {}
    void PageHeader(const std::string&) override {}
    void TitleBlock(const std::string&) override {}
};

std::unique_ptr<TCustomRtfReport> OpnameEditor::MaakRtfRapport(std::vector<std::string>* regels)
{
    return std::make_unique<KaleRapport>(regels);
}

} // namespace halvorin
