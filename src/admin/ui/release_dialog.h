#pragma once

// TdlgBBvrijgeven, "Vrijgeven aangiften": the file-management list limited to locked return documents; the
// chosen ones are released after a confirmation that names who holds each lock (an ordinary user of a secured
// database releases only his own locks), and the results are shown per document.

#include "admin/ui/file_management_dialog.h"

namespace halvorin {

class TdlgBBvrijgeven : public TdlgBestandsbeheerDBVPB {
    Q_OBJECT
public:
    explicit TdlgBBvrijgeven(QWidget* eigenaar = nullptr);

    void Initialiseer() override;
    std::string SoortDocumentConditie() override;
    bool BevestigVerwerking() override;
    std::string VerwerkDocument() override;
    void ToonVerwerkingsresultaat() override;
    std::string BevestigingsRegel(int rij) const override;
};

// Runs the release dialog modally; its modal result.
int ToonVrijgevenAangiften(QWidget* eigenaar);

} // namespace halvorin
