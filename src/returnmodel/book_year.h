#pragma once

// The book year of the return (its first and last day against the tax year 2021), its days per calendar
// year, and the functional currency: the conversion factor between the currency in which the amounts are
// entered and the euro, and the captions of the screens.
//
// Amounts that the tax law fixes in euros are converted into the return's currency with
// `OmrekenenNaarValuta` before they are compared with the return's amounts; the tax goes back into euros
// with `OmrekenenNaarEuro`. Both round half up by adding 0.5 and truncating.

#include "returnmodel/return_data.h"

#include <cstdint>

namespace halvorin {

// Checks S[7] and S[8] and sets JN[71] `Indicator_boekjaar` ("a" to "f") and `BoekjaarMelding`; a first day
// with the year "00.." is repaired to "19..".
void ControleerBoekjaar(TAangifteWaarden& a);

// Day numbers of S[7], S[8], 31-12-2021 and 31-12-2022 (0 for an invalid text); sets B[101] `xDag` (days in
// 2021), B[102] `yDag` (days in 2022) and B[103] `zDag` (days in total).
void BepaalBoekjaarDagen(TAangifteWaarden& a, std::int32_t& eersteDag, std::int32_t& laatsteDag,
                         std::int32_t& knipDag, std::int32_t& eind2022);

// The book year ends after 31-12-2021 (false without a first day).
bool IsGebrokenBoekjaar(const TAangifteWaarden& a);

// Sets B[151] `b_KoersFunctioneel`, JN[70] `jn_functioneel` and JN[181] `Jn_FV_Onwaarschijnlijk` from the
// unit factor B[160] and the entered rate B[152].
void BepaalOmrekenfactor(TAangifteWaarden& a);

long double OmrekenenNaarEuro(const TAangifteWaarden& a, long double x);
long double OmrekenenNaarValuta(const TAangifteWaarden& a, long double x);

// Sets the bracket bounds, then the currency captions S[18] and S[19].
void ZetValutaTeksten(TAangifteWaarden& a);

// Normalises S[16] against the currency table and sets B[160] and `ValutaIndex`.
void BepaalFunctioneleValuta(TAangifteWaarden& a);

// The messages of the book-year codes.
inline constexpr const char* kFoutBoekjaar = "Fout boekjaar";
inline constexpr const char* kFoutBoekjaarBegin = "Fout boekjaar (begint niet in 2021)";
inline constexpr const char* kFoutBoekjaarTeLang = "Fout boekjaar (te lang)";
inline constexpr const char* kKortBoekjaar = "Kort boekjaar";
inline constexpr const char* kLangBoekjaar = "Lang boekjaar";

} // namespace halvorin
