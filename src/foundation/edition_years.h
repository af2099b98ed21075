#pragma once

// The year constants of this edition of the program: it serves returns over tax year 2021 and is the
// program of year 2022. Names, data folders, last year's file extensions and the century rule of the date
// routines are derived from them; nothing else in the program spells these years.

#include <string>

namespace halvorin {

inline const std::string EditieLetter = "X";          // the program's document letter
inline const std::string EditieJaarKort = "22";       // the program year, last two digits
inline const std::string BelastingJaarKort = "21";    // the tax year, last two digits
inline const std::string BelastingJaarTekst = "2021";
inline const std::string EditieJaarTekst = "2022";
inline const std::string VolgendJaarTekst = "2023";
inline const std::string VorigJaarTekst = "2020";
inline const std::string DitJaarKort = "21";          // the tax year and its neighbours, two digits
inline const std::string VorigJaarKort = "20";
inline const std::string VolgendJaarKort = "22";
inline constexpr int EditieJaar = 2022;               // the program year
inline constexpr int VorigJaar = 2020;                // the year before the tax year
inline constexpr int BelastingJaar = 2021;            // the tax year

} // namespace halvorin
