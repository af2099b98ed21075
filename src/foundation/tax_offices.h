#pragma once

// The built-in table of the tax administration's offices, from which the office table of the database and
// the office choice of the return screens are filled.

#include <array>
#include <cstdint>
#include <string>

namespace halvorin {

struct TInspectieRec {
    std::int32_t BeCode = 0;       // office code, unique
    std::string Plaats;            // 25
    std::string SoortInsp;         // 7: "P", "O", "GO", "pO" or "Po"
    std::string Regio;             // 25, empty in every row
    std::string Straat;            // 25, visiting street and number
    std::string PcStraat;          // 7
    std::string Postbus;           // 25
    std::string PcPostbus;         // 7
    std::string AntwoordNr;        // 25
    std::string PcAntwNr;          // 7
    std::string TelefoonNr;        // 25
    std::string FaxNr;             // 25
    std::string PostPlaats;        // 25
    std::string BezoekPlaats;      // 25
    std::string Middelen;          // 81, the taxes the office handles
};

constexpr int AantalInspecties = 96;

// The offices in table order. The address and telephone fields are carried for the first office (130 Hoorn)
// only; for the others they stay empty.
const std::array<TInspectieRec, AantalInspecties>& Inspecties();

// The code right-aligned in 3 characters, a space, the place: "  2 Amsterdam".
std::string InspectieWeergave(const TInspectieRec& inspectie);

} // namespace halvorin
