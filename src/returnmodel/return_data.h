#pragma once

// The values of one corporate income tax return: the fixed value arrays, the three raw record tables, the
// scalar values and the detail lists. The program keeps exactly one open return (`Aangifte()`),
// allocated once by `MaakAangifte` and released by `VrijAangifte`; screens bind to the addresses of its
// elements, so the arrays never move while the return is allocated and `InitAangifte` clears them in place.
// Last year's return is a second, separate `TAangifteData`.

#include "returnmodel/one_based_array.h"
#include "returnmodel/return_lists.h"
#include "returnmodel/return_records.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace halvorin {

// Capacities (in Windows-1252 bytes) of the return's texts. A value is cut to its capacity where it is stored
// from outside (the document reader, the screen binding).
inline constexpr int kTekstCapaciteit = 40;      // Strings, ExtraTeksten, EngelsTeksten1/2
inline constexpr int kMemoCapaciteit = 70;       // memo lines, VrijeBijlage
inline constexpr int kInvestVanafCapaciteit = 15;

inline constexpr int kMemoPaginas = 2;    // page 0 Dutch, page 1 English
inline constexpr int kMemoRijen = 200;
inline constexpr int kMemoRegels = 20;

// The value arrays, records and scalars of a return (everything but the lists), compared as a whole by the
// document tests.
struct TAangifteWaarden {
    EenBasisArray<std::string, 60> Strings;        // S[i]
    EenBasisArray<std::string, 100> ExtraTeksten;  // T[i]
    EenBasisArray<std::string, 200> JaNee;         // JN[i]: "j", "n", empty or a code letter
    EenBasisArray<long double, 500> VpArray;       // V[i]
    EenBasisArray<long double, 500> VpVjArray;     // VJ[i]
    EenBasisArray<long double, 150> GwwArray;      // G[i]
    EenBasisArray<long double, 50> GwwVjArray;     // GJ[i]
    EenBasisArray<long double, 300> BiljetArray;   // B[i]
    // IT[r][k]: row 1 the enterprise itself, row 2 its Caribbean investments, row 3 the sum of both.
    EenBasisArray<EenBasisArray<long double, 99>, 3> InvestTotal;
    EenBasisArray<std::string, 60> VrijeBijlage;
    EenBasisArray<std::string, 60> EngelsTeksten1;
    EenBasisArray<std::string, 100> EngelsTeksten2;

    // The raw record tables, stored byte for byte in the return document.
    EenBasisArray<TBestuurderRecord, kAantalBestuurders> Bestuurders;
    EenBasisArray<TABRecord, kAantalABRecords> ABRecords;
    EenBasisArray<TOndRecord, kAantalOndRecords> OndRecords;
    std::int32_t ABHuidigeRij = 1;   // current row of the shareholder-company table, 1 to 20
    std::int32_t OndHuidigeRij = 1;  // current row of the enterprise table, 1 to 20

    std::string BoekjaarMelding;      // message of the book-year check
    std::string ConsolidatieMelding;  // note on the fiscal-unity consolidation shown by the screens
    std::string InvestVanafJaar;      // first investment year shown by the disinvestment dialog
    std::int32_t ValutaIndex = -1;    // row of the currency table of the functional currency
    std::int32_t Werktijd = -1;       // working time in ms, from the document header
    std::int32_t KlantID = -1;        // client id, from the document header

    // Memo grid: page 0 Dutch, 1 English; rows 1..200; lines 1..20.
    std::string& Memo(int pagina, int rij, int regel);
    const std::string& Memo(int pagina, int rij, int regel) const;
    // The number of the last non-empty line of a memo row, kept by `TelMemoRegels`.
    std::int16_t& MemoRegelAantal(int pagina, int rij);
    std::int16_t MemoRegelAantal(int pagina, int rij) const;

    bool operator==(const TAangifteWaarden&) const = default;

private:
    static std::size_t MemoIndex(int pagina, int rij, int regel);
    static std::size_t AantalIndex(int pagina, int rij);
    std::vector<std::string> memo_ = std::vector<std::string>(kMemoPaginas * kMemoRijen * kMemoRegels);
    std::vector<std::int16_t> memoAantal_ = std::vector<std::int16_t>(kMemoPaginas * kMemoRijen);
};

// One return: its values and its detail lists.
struct TAangifteData : TAangifteWaarden {
    TAangifteLijsten Lijsten;
};

// The open return. `Aangifte()` raises std::logic_error when it is not allocated.
bool AangifteAangemaakt();
TAangifteData& Aangifte();

// Allocates the open return and initialises it; a second call keeps the allocation and only initialises.
void MaakAangifte();
// Releases the open return; does nothing when it is not allocated.
void VrijAangifte();
// Makes a return a new, empty return: book year 2021, numbered director records, new lists with the four loss
// lists padded to ten empty rows. Without argument: the open return.
void InitAangifte();
void InitAangifte(TAangifteData& aangifte);
// Clears all value arrays and record tables.
void WisAangifteWaarden(TAangifteWaarden& aangifte);

// The four print texts of the report layer; `InitAangifte` sets them to their English forms.
struct TPrintTeksten {
    std::string Ja = "Ja ";
    std::string Nee = "Nee";
    std::string Komma = ",";
    std::string Punt = ".";
};
TPrintTeksten& PrintTeksten();

// The receiver of the recalculation's messages 2025 and 2026: the main window installs it when it is created;
// without it the recalculation runs and its messages have no receiver. Called synchronously with the number.
using THoofdvensterHandle = std::function<void(int bericht)>;
THoofdvensterHandle& HoofdvensterHandle();

// Small routines that live with the data. Indices are 1-based; an index outside an array is a range error
// (std::out_of_range), a programming fault.
long double SomVpArray(const TAangifteWaarden& a, int eerste, int aantal);
long double SomVpVjArray(const TAangifteWaarden& a, int eerste, int aantal);
long double SomVpArrayLijst(const TAangifteWaarden& a, const std::vector<int>& indices);
long double SomVpVjArrayLijst(const TAangifteWaarden& a, const std::vector<int>& indices);
void TelMemoRegels(TAangifteWaarden& a);
void WisMemoRegel(TAangifteWaarden& a, int rij);
bool GridRegelGevuld(const TAangifteWaarden& a, int pagina, int rij);
std::string GetOndernemingsnaam(const TAangifteWaarden& a, int k);
long double OndernemingsAandeel(const TAangifteWaarden& a, int k);
std::string BezoekAdresRegel(const TAangifteWaarden& a);
std::string PostAdresRegel(const TAangifteWaarden& a);
std::string NormaliseerFiscaalNummer(const std::string& tekst);
std::string DatumMetStreepjes(const std::string& tekst);
inline bool IsEuro() { return true; }

// The tax office of S[29] (its code) in the built-in table of offices: "<number> <name>", empty when the code
// is not a number or not found.
std::string KantoorBelastingdienst(const TAangifteWaarden& a);
// The office's reply address in three lines; true when S[29] is a number (the lines stay empty when the
// office is not found).
bool AntwoordAdresBelastingdienst(const TAangifteWaarden& a, std::string& regel1, std::string& regel2,
                                  std::string& regel3);

} // namespace halvorin
