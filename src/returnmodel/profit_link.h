#pragma once

// What the return needs of the profit specification's arbitrary-depreciation list (`TWillekList`), which
// belongs to the profit specification but is created and released with the return's other lists.
// The profit library installs a maker of its own list (`ZetWillekLijstMaker`); until it does, the return holds
// an empty stand-in that writes no rows and reads only an empty list.

#include "returnmodel/list_stream.h"

#include <functional>
#include <memory>

namespace halvorin {

class TWillekLijstKoppeling {
public:
    virtual ~TWillekLijstKoppeling() = default;
    virtual void Clear() = 0;
    // Writes and reads the list under its stream group "WillekeurigeAfschrijvingen".
    virtual bool WriteData(TLijstSchrijver& schrijver) = 0;
    virtual bool ReadData(TLijstLezer& lezer) = 0;
    // Recomputes the list's totals of book value and depreciation (run by the recalculation).
    virtual void CalcTotalen() = 0;
};

using TWillekLijstMaker = std::function<std::unique_ptr<TWillekLijstKoppeling>()>;

// Installs the maker of the profit specification's list; an empty maker restores the stand-in.
void ZetWillekLijstMaker(TWillekLijstMaker maker);
std::unique_ptr<TWillekLijstKoppeling> MaakWillekLijst();

} // namespace halvorin
