#pragma once

// The shareholders of the return ("Specificatie aandeelhouders"): the nominal values of their shares and
// their part of the issued capital, the dividend, loans and interest between them and the company, their
// remarks, and per shareholder with informal capital a block that explains it. Shareholders that do not count
// for the electronic return print with "** " before their name. One class for both languages.

#include "printouts/printout_base.h"

namespace halvorin {

class TAandeelData;
class TPersoonGegevens;

class TkxPrtAandeelhouders : public TkxRtfReport {
public:
    TkxPrtAandeelhouders(std::vector<std::string>* lines, bool toFile);

    bool Execute(bool open, const std::string& name) override;
    virtual void HoldingsTable();
    virtual void BalancesTable();
    virtual void RemarksTable();
    virtual void InformalCapital();

    void PrintShareholderColumns1();
    void PrintShareholderColumns2();
    void PrintShareholderRemarks();
    void PrintPartyAddress(const TPersoonGegevens& p);

private:
    // Adds the weight of the next shareholder; past 42 the table restarts on a new page with its heads.
    void VolgendeRij(int& telling, int gewicht, void (TkxPrtAandeelhouders::*koppen)());
    std::string Nummer(int positie) const;
};

} // namespace halvorin
