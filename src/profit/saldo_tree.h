#pragma once

#include <string>
#include <vector>

namespace halvorin {

class TLWinstPackage;

// What the factors of a total refer to.
enum : int { FromRow = 1, FromTotal = 2 };

// One total of the saldo structure: the rows or earlier totals it adds (positive factor) or subtracts
// (zero or negative factor), and the twelve value columns of its last calculation.
class TSaldoData {
public:
    int SaldoIdx = -1;
    int Bron = 0;
    std::vector<int> PlusFactors;
    std::string Omschrijving;
    std::string EngOmschrijving;
    bool HasData = false;
    TLWinstPackage* Package = nullptr;
    long double Commerc = 0;
    long double Mutatie = 0;
    long double CommVJ = 0;
    long double MutaVJ = 0;
    long double Fiscaal = 0;
    long double FiscaalVJ = 0;
    long double KostenIn = 0;
    long double RestwaardeIn = 0;
    long double BodemwaardeIn = 0;
    long double Toevoeg = 0;
    long double Onttrek = 0;
    long double StandB = 0;

    void Clear();
    // Copies the definition (key, source, captions, factors), not the values.
    void Assign(const TSaldoData& other);
    long double GetWaarde() const;
    long double GetWaardeVJ() const;
};

} // namespace halvorin
