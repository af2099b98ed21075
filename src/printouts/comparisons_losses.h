#pragma once

// One printout for three parts of the print dialog, chosen by Mode: 0 the comparisons between the return, the
// statement, the annual accounts and the enclosures ("Vergelijkingen"), 1 the losses available for set-off
// and the provisional assessments, 2 the estimate form ("Schattingsformulier", estimate_form.cpp).
// TkxPrtOverige writes Dutch; TkxEngOverige writes English and runs the Dutch sections in a Dutch report.

#include "printouts/printout_base.h"

namespace halvorin {

class TkxPrtOverige : public TkxRtfReport {
public:
    TkxPrtOverige(std::vector<std::string>* lines, THlvWinstData* winstData, bool toFile);

    THlvWinstData* WinstData = nullptr;   // not owned
    int Mode = 0;

    std::string TotalRule() override;
    bool Execute(bool open, const std::string& name) override;
    virtual void Comparisons();
    virtual void LossesAndAssessments();
    virtual void EstimateForm();

protected:
    // The amounts that Execute computes from the profit statement before the section; [0] this year,
    // [1] the previous year.
    long double TotaalActiva[2] = {0, 0};
    long double TotaalPassiva[2] = {0, 0};
    long double VerschilBalans[2] = {0, 0};
    long double Vermogen[2] = {0, 0};
    long double VerschilVermogen[2] = {0, 0};
    long double Resultaat[2] = {0, 0};
    long double VerschilResultaat[2] = {0, 0};

    void SchrijfVergelijkingen(bool engels);
    void SchrijfVerliezen();
    void SchrijfVerliezenEngels();
    void SchrijfSchatting(bool engels);

private:
    void BerekenBedragen();
};

class TkxEngOverige : public TkxPrtOverige {
public:
    using TkxPrtOverige::TkxPrtOverige;

    std::string TotalRule() override;
    void Comparisons() override;
    void LossesAndAssessments() override;
    void EstimateForm() override;
};

} // namespace halvorin
