#pragma once

// The main form's answers to the recalculation's two messages, and the profit component's set-up that the
// main form gives it at start-up.
//
// The return's calculation lives apart from the profit component. In the middle of each run it calls the main
// window twice: with 2025 before its first steps, to copy the profit rows (by their keys), the reserve
// movements and the fiscal-unity facts into the return, and with 2026 after them, to let the component total
// its packages and copy 24 of the totals into the balance and profit cells. Neither handler shows a message:
// a missing package and row keys outside 1 to 500 are passed over.

#include <vector>

namespace halvorin {

class THlvWinstData;
struct TAangifteWaarden;

inline constexpr int WMCALCCOMPONENT = 2025;
inline constexpr int WMCalcBelastingData = 2026;
inline constexpr int WMToonJaarstukOverzicht = 5345;

// The structure information of the reserve and agriculture calculations and the file version (at creation).
void ZetWinstStructuur(THlvWinstData& winst);
// The five special row keys (when the main window is first shown).
void ZetWinstRijSleutels(THlvWinstData& winst);

// Message 2025 without its first step (the workflow's in-progress mark, which the main form runs first).
void WMCalcComponent(THlvWinstData& winst, TAangifteWaarden& a);
// Message 2026.
void WMCalcBelastingDataKopie(THlvWinstData& winst, TAangifteWaarden& a);

// The total that lands in a cell of GwwArray and GwwVjArray.
struct TSaldoCel {
    int Sleutel;
    int Index;
};
// The 24 pairs in the order of copying.
const std::vector<TSaldoCel>& SaldoCellen();

} // namespace halvorin
