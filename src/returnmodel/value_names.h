#pragma once

// The names of the return's global values. A value has no name in the binary document: it is identified by its
// array and its 1-based index. These names are the element names of the XML mirror (folded there) and the
// names by which the calculation and the screens refer to the values. An index without a name, or outside the
// array, gives an empty name. Names are case-sensitive as they stand.

#include <string>
#include <string_view>

namespace halvorin {

enum class TWaardeArray {
    Strings,
    ExtraTeksten,
    JaNee,
    VpArray,
    VpVjArray,    // last year's value of the same item: the names of VpArray
    GwwArray,
    GwwVjArray,   // the names of GwwArray
    BiljetArray,
    MemoRij,      // rows of the memo grid
};

// The trimmed name of element `index` of an array; empty when it has none.
std::string WaardeNaam(TWaardeArray array, int index);

// Where a value named by its key lives: the array and the 1-based index.
struct TWaardePlek {
    TWaardeArray Array;
    int Index;
};

// The array and index of the value with this key. Keys are looked up among the names above, in the order
// Strings (with the company and visiting-address names of the XML group below), ExtraTeksten, JaNee,
// BiljetArray, VpArray, GwwArray, memo rows; a VpArray key names the VpArray element (last year's value
// shares it). A key that names nothing is a fault of the calling code: std::logic_error.
TWaardePlek WaardePlek(std::string_view key);

// The tax year of this edition as a short text.
inline constexpr const char* BelastingjaarTekst = "2021";

// The XML-only company group of the return: its element names and the `Strings` element behind each.
struct TNawVeld {
    const char* Naam;
    int Index;
};
// "Bedrijf": company data, in the order of the group.
extern const TNawVeld kNawBedrijf[15];
// "BezoekAdres": the visiting address; "PostAdres" uses the same names.
extern const TNawVeld kNawBezoekAdres[6];
// The postal address, in the same order as the visiting address (street, number, suffix, postcode, town,
// country); it replaces the visiting address in "PostAdres" when its street (element 31) is not empty.
extern const int kNawPostAdresIndex[6];
// The day the client's power of attorney was received ("ddmmyyyy"), kept in the return beside the other client
// data so that a return taken into another database (a Solo file) brings it along. The XML group leaves it out.
inline constexpr int kVolmachtOntvangenIndex = 48;

} // namespace halvorin
