#pragma once

// Small parties for the XBRL tests: a holder whose fill is a lambda over its VPB party data, helpers that
// open and close tuples and add facts the way the party writers do, and a builder whose euro-kept elements a
// test names.

#include "filing/xbrl_builder.h"
#include "filing/xbrl_verifier.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace halvorin::testing {

inline int El(const char* name, int parent = 0)
{
    const int index = VpbElementIndex(name, parent);
    if (index == 0)
        throw std::runtime_error(std::string("no element ") + name);
    return index;
}

inline void OpenTuple(TTaxData& data, int element)
{
    data.ActiveNode = data.AddNode(element, "", false, false);
}

inline void CloseTuple(TTaxData& data) { data.ActiveNode = data.ActiveNode->Parent; }

inline void AddFact(TTaxData& data, int element, const std::string& value, bool begin = false)
{
    data.AddNode(element, value, begin, true);
}

class TestHolder : public THolder {
public:
    TestHolder(char cube, std::string partyName, std::function<bool(TTaxData&)> fill)
        : THolder(std::make_unique<TBedr_Custom>()), fill_(std::move(fill))
    {
        TaxData().CubeLetter = cube;
        TaxData().PartyName = std::move(partyName);
    }
    bool Fill() override { return fill_(TaxData()); }

private:
    std::function<bool(TTaxData&)> fill_;
};

class TestBuilder : public TXBuilder {
public:
    std::set<int> KeptInEuros;
    bool ElementInFunctionalCurrency(int element) const override { return KeptInEuros.count(element) == 0; }
};

inline TXParams VpbParams()
{
    TXParams p;
    p.ReportKind = 1;
    p.DeclarantFinum = "123456789";
    p.StartDate = p.StartDate2 = "2021-01-01";
    p.EndDate = p.EndDate2 = "2021-12-31";
    p.DitJaar = "2021";
    p.VolgJaar = "2022";
    return p;
}

} // namespace halvorin::testing
