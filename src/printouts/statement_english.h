#pragma once

// TkxEngOpg: the statement with its questions, fiscal unity, loss carry-back, non-deductible amounts and list
// of specifications in English. With the language Dutch each section is the Dutch one of TkxPrtOpg,
// unchanged; the print dialog and the sending report always create this class and set the language.

#include "printouts/statement.h"

namespace halvorin {

class TkxEngOpg : public TkxPrtOpg {
public:
    using TkxPrtOpg::TkxPrtOpg;

    void GeneralQuestions() override;
    void FurtherQuestions() override;
    void SpecificationList() override;
    void NonDeductibleAmounts() override;
};

} // namespace halvorin
