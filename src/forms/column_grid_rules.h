#pragma once

// The rules of a column grid that depend only on a text and a column definition: the edit form of a cell
// (StripString), the check of an edited cell with its result codes and messages (ValideerCel),
// the decision on one typed character, and which value kinds a column takes from the program.

#include "foundation/value_kinds.h"

#include <array>
#include <cstdint>
#include <string>

namespace halvorin {

class TColObject;

// The messages of a refused cell, by result code (0 accepted). Line breaks are CR LF.
extern const std::array<std::string, 11> OngeldigeInvoerMeldingen;

// The edit form of a display text of the column: a value column's text as the one reader reads it (LeesWaarde),
// a text that does not read as it is. A text is cut to the column's CelLengte, unless `heel`: a stored text that
// a cell shows unchanged keeps all of its characters.
std::string StripString(const std::string& tekst, const TColObject& kolom, bool heel = false);

// The result code of an edited text, and in foutmelding the message with its detail. Takes the reader's
// canonical value (StripString, LeesWaarde); any other text of a number is refused as no number.
int ValideerCel(const std::string& tekst, const TColObject& kolom, std::string& foutmelding);

// Whether a value of kind waarde may be shown in a column of kind kolom.
bool SoortPastInKolom(TvalType waarde, TvalType kolom);
// The number kinds of a grid column: the editor offers the calculator in them.
bool IsGetalKolomSoort(TvalType soort);

// What becomes of one character typed in a cell. tekst is the editor's text without its selection (which the
// typed character replaces); selectie tells whether there is one; kars is the caret's place in tekst (-1 unknown).
struct TToetsBesluit {
    char Teken = 0;                 // the character to type; 0 when consumed
    bool Piep = false;              // consumed with a beep
    bool VolJaar = false;           // the cell becomes "01/01-31/12"
    bool WisSelectie = false;       // the selection goes first
    bool Leegmaken = false;         // the cell is emptied first (one-character kinds)
    bool BewaarOngedaan = false;    // the cell's undo snapshot is saved before the key is handled
    bool NietInSoort = false;       // with Piep: a printable character a text column does not take
    bool Vol = false;               // with Piep: a text or date field that holds as many characters as it takes
    int VolLengte = 0;              // with Vol: how many that is
    int Overschrijf = -1;           // the place of the character the typed one goes over (a date's digit); -1 none
};
TToetsBesluit FilterToets(char teken, const TColObject& kolom, const std::string& tekst, bool selectie, int kars = -1);
// Whether the user is told of a character that the column's set refused, typed or pasted: a printable character
// in a text column. Other kinds (numbers, dates) drop separators and the like without a word.
bool NoemtGeweigerdTeken(TvalType soort, char teken);

} // namespace halvorin
