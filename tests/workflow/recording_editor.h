#pragma once

// A recording RTF editor window for the levy-interest printout: it keeps the document the printout writes
// and counts loading and showing; its report base is the RTF writer without page heads.
// It keeps the report writer's header out, so that screen code that includes it does not meet the writer's colour
// names.

#include "workflow/levy_interest_report.h"

#include <memory>
#include <string>
#include <vector>

namespace halvorin {

struct OpnameEditor : TRenteEditor {
    std::vector<std::string>* AddDocument(const std::string& titel, bool kop) override
    {
        titels.push_back(titel);
        kopOpEerste = kop;
        return &document;
    }
    void LoadDocuments() override { ++geladen; }
    void ShowDocuments() override { ++getoond; }
    // Defined in kale_rapport.h.
    std::unique_ptr<TCustomRtfReport> MaakRtfRapport(std::vector<std::string>* regels) override;
    std::vector<std::string> titels;
    std::vector<std::string> document;
    bool kopOpEerste = true;
    int geladen = 0, getoond = 0;
};

} // namespace halvorin
