#pragma once

// The eleven test of fiscal and citizen service numbers: only the digits of the first 40 characters count;
// seven digits get two leading zeros and eight digits one; then nine digits of at least 1000000 whose digits
// weighted 9 down to 2 sum, modulo 11, to the ninth digit. Mode 1 (persons) also wants 10000000 to
// 799999999, mode 4 (companies) at least 800000000 or 1000000 to 9999999.

#include <string_view>

namespace halvorin {

bool ElfProef(std::string_view tekst, int modus);
inline bool FiNummerOk(std::string_view tekst) { return ElfProef(tekst, 0); }
inline bool SoFiNummerOk(std::string_view tekst) { return ElfProef(tekst, 1); }
inline bool LBnummerOk(std::string_view tekst) { return ElfProef(tekst, 2); }
inline bool OBnummerOk(std::string_view tekst) { return ElfProef(tekst, 3); }
inline bool RSINOk(std::string_view tekst) { return ElfProef(tekst, 4); }

} // namespace halvorin
