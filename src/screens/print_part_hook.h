#pragma once

// The printing of one numbered part of the return (5, 8, 23, 28, 29 ...), which screens ask for. The print
// dialog installs it; without one a request prints nothing and answers false.

#include <functional>

namespace halvorin {

// onderdeel: the part's number; eerstWissen: clear the other marked parts first; tonen: show the result.
using TDrukOnderdeelHook = std::function<void(int onderdeel, bool eerstWissen, bool tonen)>;
void ZetDrukOnderdeel(TDrukOnderdeelHook hook);
bool DrukOnderdeel(int onderdeel, bool eerstWissen, bool tonen);

} // namespace halvorin
