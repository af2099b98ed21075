#pragma once

#include <memory>
#include <string>
#include <vector>

namespace halvorin {

class THlvWriter;
class THlvReader;
class THerInvList;

// One disposed asset whose book profit is reserved for reinvestment.
class THerInvAfsc {
public:
    explicit THerInvAfsc(THerInvList* owner = nullptr) : Owner(owner) {}
    virtual ~THerInvAfsc() = default;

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

class THerInvList {
public:
    static constexpr int MaxRijen = 99;

    THerInvList() = default;
    virtual ~THerInvList() = default;
    THerInvList(const THerInvList&) = delete;
    THerInvList& operator=(const THerInvList&) = delete;

    long double TotaalBoekWinst = 0;
    long double TotaalBoekWaard = 0;
    long double TotaalAfgeschreven = 0;

    int Count() const { return static_cast<int>(rows_.size()); }
    THerInvAfsc* GetAfsc(int index) const;
    virtual THerInvAfsc* NieuweRij();
    void Delete(int index);
    void Exchange(int first, int second);

    void Opschonen();
    void CalcTotalen();
    void Clear();
    bool HasFilledRows() const;
    int AantalOnvolledig() const;
    void VerwijderLegeRijen();
    void Assign(const THerInvList& source);
    bool WriteData(THlvWriter& writer);
    bool ReadData(THlvReader& reader);
    void VulTestWaarden();

protected:
    std::vector<std::unique_ptr<THerInvAfsc>> rows_;
};

} // namespace halvorin
