#pragma once

// The changes in a fiscal unity during the book year ("Specificatie fiscale eenheid" / "Wijzigingen"): per
// subsidiary that joined, the relations with it just before joining; per subsidiary that left, its equity,
// the relations just before leaving, the reinvestment reserve questions and the transfers of assets; per
// subsidiary dissolved and liquidated, the date and the debts left unpaid. One class for both languages.

#include "printouts/printout_base.h"

namespace halvorin {

class THlvWinstData;
class TLWinstSlave;

class TPrtVoeging : public TkxRtfReport {
public:
    TPrtVoeging(std::vector<std::string>* lines, bool toFile);

    THlvWinstData* WinstData = nullptr;   // taken from the printouts' slot at construction

    bool Execute(bool open, const std::string& name) override;
    void PrintChanges();
    void PrintSubsidiaryHeader(const TLWinstSlave& lid);
    void PrintJoined(const TLWinstSlave& lid);
    void PrintLeft(const TLWinstSlave& lid);
    void PrintDissolved(const TLWinstSlave& lid);

private:
    void Rij(const char* dutch, const char* english, const std::string& waarde);
    void RechterRij(const char* dutch, const char* english, long double bedrag);
    void Kop(const char* dutch, const char* english);
};

} // namespace halvorin
