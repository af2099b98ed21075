#pragma once

// The specification of the investment schemes ("Specificatie investeringsregelingen"): this year's
// investments with the small-scale and the energy or environment allowance, the investments of earlier
// years whose allowance runs on, the allowance carried forward, the disinvestment addition and the two
// questions on the basis of the allowance. It prints what the investment computation worked out.
//
// TkxPrtSpec1 writes the Dutch layout; TkxEngSpec1 overrides the sections with the English layout and runs
// the Dutch ones in a Dutch report. The print dialog creates TkxEngSpec1 and sets Selection.

#include "printouts/printout_base.h"

namespace halvorin {

class TkxPrtSpec1 : public TkxRtfReport {
public:
    TkxPrtSpec1(std::vector<std::string>* lines, bool toFile);

    int TableRows = 0;   // rows of the current table since its heads were last printed
    int Selection = 0;   // 0 everything, 1 the investment allowance only, 2 the disinvestment addition only

    bool Execute(bool open, const std::string& name) override;

    virtual void InvestmentTable();
    virtual void AllowanceTable();
    virtual void CarryForwardTable();
    virtual void DisinvestmentTable();
    virtual void Questions();

protected:
    void SchrijfInvesteringen(bool engels);
    void SchrijfAftrek(bool engels);
    void SchrijfVoortzetting(bool engels);
    void SchrijfDesinvesteringen(bool engels);
    void SchrijfVragen(bool engels);

    void PrintInvestmentColumns1(bool engels);
    void PrintInvestmentColumns2(bool engels);
    void PrintInvestmentColumns3(bool engels);
    void PrintDisinvestmentColumns(bool engels);

private:
    // Counts the next row; on the 43rd the page restarts with the heads. Then the spacer before the row.
    template <class Koppen>
    void VolgendeRij(Koppen koppen);
};

class TkxEngSpec1 : public TkxPrtSpec1 {
public:
    using TkxPrtSpec1::TkxPrtSpec1;

    void InvestmentTable() override;
    void AllowanceTable() override;
    void CarryForwardTable() override;
    void DisinvestmentTable() override;
    void Questions() override;
};

} // namespace halvorin
