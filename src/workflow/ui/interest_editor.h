#pragma once

// The interest printouts in the program's RTF editor window: the editor the levy-interest calculator writes
// its "Renteberekening" into, with the return-printout base as its report.

#include "workflow/levy_interest_report.h"

#include <memory>

namespace halvorin {

class TRTFEdit;

class TRtfRenteEditor : public TRenteEditor {
public:
    TRtfRenteEditor();
    ~TRtfRenteEditor() override;

    std::vector<std::string>* AddDocument(const std::string& titel, bool kopOpEerstePagina) override;
    void LoadDocuments() override;
    void ShowDocuments() override;
    std::unique_ptr<TCustomRtfReport> MaakRtfRapport(std::vector<std::string>* regels) override;

    TRTFEdit& Venster() { return *venster_; }

private:
    std::unique_ptr<TRTFEdit> venster_;
};

// Installs the editor window above for the interest calculators.
void InstalleerRenteEditor();

} // namespace halvorin
