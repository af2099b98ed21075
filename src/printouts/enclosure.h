#pragma once

// The enclosure ("Bijlage", "Enclosure") of the return: its own title block, the explanatory texts the
// user typed for the return's questions in their fixed order, and four small blocks of figures (the
// reserves of an investment institution and of an insurer, the amount paid to foreign affiliates, the
// separated private assets). TkxEngBijlage is the class callers create; SetEnglish picks the language.

#include "printouts/printout_base.h"

namespace halvorin {

class TkxPrtBijlage : public TkxRtfReport {
public:
    TkxPrtBijlage(std::vector<std::string>* lines, bool toFile);

    void TitleBlock(const std::string& title) override;
    bool Execute(bool open, const std::string& name) override;
    void PrintEnclosure();
    void AmountRow(const std::string& dutch, const std::string& english, long double value);

private:
    void Reserve(const std::string& dutch, const std::string& english, int row);
    void InvestmentInstitution();
    void Insurer();
    void ForeignAffiliates();
    void SeparatedPrivateAssets();
};

class TkxEngBijlage : public TkxPrtBijlage {
public:
    TkxEngBijlage(std::vector<std::string>* lines, bool toFile);
};

} // namespace halvorin
