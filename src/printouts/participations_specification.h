#pragma once

// The participations of the return ("Specificatie deelnemingen"), one after the other: the general data with
// seven questions, then only the specifications that the answers call for (joining or leaving a fiscal unity,
// acquisition, disposal, liquidation, the 13a valuation, the non-qualifying portfolio participation and the
// deemed dividend). With CollectiveList the send list is printed instead: at most 98 participations and the
// collective record "Verzamelrecord", exactly as they are filed. One class for both languages.

#include "printouts/printout_base.h"

namespace halvorin {

class TDeelnemingData;
class TPersoonGegevens;

class TPrtDeelnemingen : public TkxRtfReport {
public:
    TPrtDeelnemingen(std::vector<std::string>* lines, bool toFile);

    bool CollectiveList = false;

    bool Execute(bool open, const std::string& name) override;
    void PrintAll();
    void PrintCollected();
    void PrintParticipation(const TDeelnemingData& d);
    bool PrintGeneralData(const TDeelnemingData& d);
    bool PrintJoinLeave(const TDeelnemingData& d);
    bool PrintAcquisition(const TDeelnemingData& d);
    bool PrintDisposal(const TDeelnemingData& d);
    bool PrintLiquidation(const TDeelnemingData& d);
    bool PrintValuation13a(const TDeelnemingData& d);
    bool PrintPortfolio(const TDeelnemingData& d);
    bool PrintDeemedDividend(const TDeelnemingData& d);
    void PrintPartyAddress(const TPersoonGegevens& p);

private:
    void TekstRij(const char* dutch, const char* english, const std::string& tekst);
    void BedragRij(const char* dutch, const char* english, long double bedrag);
    void ProcentRij(const char* dutch, const char* english, long double procent);
    void AntwoordRij(const char* dutch, const char* english, const std::string& antwoord);
    void DatumRij(const char* dutch, const char* english, const std::string& datum);
    // A continuation line; without an English text it is printed in Dutch reports only.
    void Vervolg(const char* dutch, const char* english);
    void BlokKop(const char* dutch, const char* english);
};

} // namespace halvorin
