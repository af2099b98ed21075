#pragma once

// TkxEngAang: the return form as an unofficial English translation. With the language Dutch every section
// is the Dutch one of TkxPrtAang, unchanged; the print dialog and the sending report always create this
// class and set the language.

#include "printouts/return_form.h"

namespace halvorin {

class TkxEngAang : public TkxPrtAang {
public:
    using TkxPrtAang::TkxPrtAang;

    void TitleBlock(const std::string& title) override;
    void GeneralData() override;
    void FiscalProfitItems() override;
    void ReservesAndParticipations() override;
    void TaxComputation() override;
};

} // namespace halvorin
