#pragma once

// The search over the rows of a database list without a screen: which columns can be searched, when a row's
// value matches the search text, the scan over the rows in the three directions, and the type-ahead of client
// names.

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_value.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace halvorin {

// Field kinds of the search: 1 text, 3 whole number, 9 date; 0 for a field that cannot be searched.
enum TSoortVeld : std::uint8_t { svGeen = 0, svTekst = 1, svGeheel = 3, svDatum = 9 };
TSoortVeld SoortVeldVan(ado::ColumnType type);

// Search directions.
inline constexpr int kZoekAlles = 0;
inline constexpr int kZoekOmlaag = 1;
inline constexpr int kZoekOmhoog = 2;

// A whole number as the search takes it: an optional "-" and at most 18 digits.
bool IsGeheelGetal(std::string_view tekst, std::int64_t& waarde);

// The search text as every comparison takes it: trimmed, its accents folded as the plain column of an accent
// pair folds them (RemoveAccents), in lower case.
std::string ZoekTekstVoorbereid(std::string_view tekst);

// Whether the row's value matches the prepared search text. Text: the value trimmed, folded, in lower case and
// stripped of every character that is neither a letter, a digit nor a character of the search text; a text
// of fewer than 3 characters must begin the value, a longer one may stand anywhere in it. Whole number: the
// text is a whole number equal to the value. Date: the text's digits read as day, month and year equal the
// value's date. Another kind raises "Foutief veldtype in ZoekDeKlant.CheckGevonden".
bool CheckGevonden(const ado::Value& waarde, TSoortVeld soort, std::string_view zoek);

// The scan over aantal rows from the current one: direction 0 from the first row down; 1 down (one row
// further first when verderEerst), and again from the first row when nothing was found; 2 up likewise, and
// again from the last row. The matching row, or -1.
int ZoekRij(int aantal, int huidig, bool verderEerst, int richting, const std::function<bool(int rij)>& past);

// The type-ahead of client names: a letter within 1.5 seconds of the previous one, after a search that found
// a row, extends the typed text and searches from the current row; otherwise the letter alone searches from the
// next row.
class TTypVooruit {
public:
    // The text to search and whether to move one row further first, for a letter typed at the moment (in
    // seconds of any steady clock).
    std::string Letter(char letter, double moment, bool& verderEerst);
    void Resultaat(bool gevonden) { gevonden_ = gevonden; }

private:
    std::string tekst_;
    bool gevonden_ = false;
    double vorige_ = -1e9;
};

} // namespace halvorin
