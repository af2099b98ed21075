#pragma once

#include "foundation/house_lists.h"
#include "profit/profit_lists.h"

#include <string>

namespace halvorin {

class THlvWriter;
class THlvReader;
class THerInvList;

// One disposed asset whose book profit is reserved for reinvestment.
class THerInvAfsc : public TObject {
public:
    explicit THerInvAfsc(THerInvList* owner = nullptr) : Owner(owner) {}

    THerInvList* Owner;
    long double BoekWinst = 0;
    long double BoekWaard = 0;
    long double AfscPerc = 0;
    long double Afgeschreven = 0;
    std::string JaarVreemd; // capacity 255
    std::string Omsch;      // capacity 255
    std::string EngOmsch;   // capacity 255

    // A row holding only a book value is not blank: the entry page counts such a row as valid, so a tidy
    // must not drop it.
    bool IsEmpty() const;
    bool IsValid() const;
};

class THerInvList : public THlvObjectList {
public:
    static constexpr int MaxRijen = 99;

    long double TotaalBoekWinst = 0;
    long double TotaalBoekWaard = 0;
    long double TotaalAfgeschreven = 0;

    THerInvAfsc* GetAfsc(int index) const;
    virtual THerInvAfsc* NieuweRij();

    void Opschonen();
    void CalcTotalen();
    void Clear() override;
    bool HasFilledRows() const;
    int AantalOnvolledig() const;
    void VerwijderLegeRijen();
    void Assign(const THerInvList& source);
    bool WriteData(THlvWriter& writer);
    bool ReadData(THlvReader& reader);
    void VulTestWaarden();

protected:
    profit_lists::TypedView<THerInvAfsc> Rows() const { return profit_lists::TypedView<THerInvAfsc>(*this); }
};

} // namespace halvorin
