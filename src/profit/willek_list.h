#pragma once

#include "foundation/house_lists.h"
#include "profit/profit_lists.h"

#include <string>

namespace halvorin {

class THlvWriter;
class THlvReader;
class TWillekList;

// One asset written off at will.
class TWillekAfsc : public TObject {
public:
    explicit TWillekAfsc(TWillekList* owner = nullptr) : Owner(owner) {}

    TWillekList* Owner;
    long double Boekwaarde = 0;
    long double Afgeschreven = 0;
    std::string jnIndWillekeurigeAfsch; // capacity 1
    std::string Omsch;                  // capacity 45
    std::string EngOmsch;               // capacity 45

    bool IsEmpty() const;
    bool IsFilled() const;
    bool HasIndicator() const;
};

// The list of assets written off at will, padded with blank rows for its entry grid. Every row that is
// not blank is kept when the list is written, also one that holds only a description or the indicator,
// so that nothing entered is lost on the next save.
class TWillekList : public THlvObjectList {
public:
    static constexpr int MaxRijen = 99;

    long double TotaalBoekwaarde = 0;
    long double TotaalAfgeschreven = 0;

    TWillekAfsc* GetAfsc(int index) const;
    TWillekAfsc* NieuweRij();
    void Clear() override;

    void Opschonen();
    void VerwijderLegeRijen();
    void Init();
    void CalcTotalen();
    bool HasFilledRows() const;
    bool HasCompleteRows() const;
    int AantalOnvolledig() const;
    bool ZoekDubbele(std::string& sleutel) const;
    void Assign(const TWillekList& source);
    bool WriteData(THlvWriter& writer);
    bool ReadData(THlvReader& reader);
    void VulTestWaarden();

private:
    void VerwijderBlanco();
    profit_lists::TypedView<TWillekAfsc> Rows() const { return profit_lists::TypedView<TWillekAfsc>(*this); }
};

} // namespace halvorin
