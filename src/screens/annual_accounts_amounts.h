#pragma once

// An amount of the annual-accounts imports (the text and XML file, the workbook): whole units, read by the one
// reader of a user's text (foundation/value_reader.h) as a pasted figure is, so that every import gives a text the
// same value and the same note: decimals are rounded half away from zero and said, a text that is no amount is
// named and leaves the amount 0.

#include "foundation/value_reader.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace halvorin {

// An amount as read: the reader's verdict, and the whole units when it read.
struct TImportBedrag {
    TWaardeLezing Lezing;
    std::int64_t Waarde = 0;
    bool Gelezen() const { return Lezing.Gelezen(); }
};

// A text: empty (after blanks) or a lone "-" (a spreadsheet's zero) is 0; anything else reads as a whole-euro
// amount that a 64-bit integer holds. A point followed by one or two digits and no comma ("1250.00", "125.5") is
// the decimal point that accounting software writes; a control character anywhere makes the text no amount.
TImportBedrag LeesImportBedrag(const std::string& tekst);
// A number (a workbook's number cell), read as its decimal text is.
TImportBedrag LeesImportGetal(double getal);
// The text a number is read as ("0,25"): its decimal text with a decimal comma.
std::string ImportGetalTekst(double getal);

// The note on an amount read from tekst: the reader's sentence for a text that is not taken or that was rounded
// ("\"0,25\" is afgerond op hele euro's: 0."); empty when there is nothing to say.
std::string ImportBedragNotitie(const std::string& tekst, const TImportBedrag& bedrag);

// The most characters an item's description holds.
inline constexpr std::size_t kMaxImportOmschrijving = 255;
// Cuts a longer description to kMaxImportOmschrijving characters; the note part that says so ("is ingekort tot
// 255 tekens, de omschrijving bevat er ten hoogste 255"), empty when it fits.
std::string KortOmschrijvingIn(std::string& omsch);

} // namespace halvorin
