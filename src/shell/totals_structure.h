#pragma once

// The totals of the balance sheet and the profit-and-loss account that the profit component computes per
// package: 52 totals, each the signed sum of profit rows or of earlier totals, with a Dutch and an English
// caption. The main form defines them when the component asks (its OnCalcTotaals event); defining them again
// adds nothing and only refreshes the captions.

#include <vector>

namespace halvorin {

class THlvWinstData;

struct TSaldoDefinitie {
    int Sleutel;
    int Bron;                  // FromRow or FromTotal
    std::vector<int> Delen;    // a negative part subtracts the row or total of its absolute value
    const char* Omschrijving;  // Windows-1252
    const char* EngelseOmschrijving;
};

// The structure in definition order: every total of totals comes after the totals it uses.
const std::vector<TSaldoDefinitie>& SaldoStructuur();

// The handler of the component's OnCalcTotaals.
void HlvWinstData1CalcTotaals(THlvWinstData& winst);

} // namespace halvorin
