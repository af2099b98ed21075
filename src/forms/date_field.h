#pragma once

// How a key lands in a line edit that holds a value of a column's kind, and the date field of a dialog that is a
// line edit of its own rather than a grid cell. Both take typing by one rule, the grid cell's key filter
// (FilterToets): a selection is replaced by what is typed, a digit typed inside a date goes over the digit at the
// caret, and a key the field cannot take beeps and is named at the field. A date field of a dialog holds the dates
// a grid's date cell holds (01/01/1890 .. 31/12/2090) and is refused with the grid's warning otherwise.

#include "forms/column_grid_rules.h"

#include <string>

class QLineEdit;
class QWidget;

namespace halvorin {

class TColObject;

// What becomes of the character typed into the editor by the column's key rules, the editor made ready for it: a
// digit that goes over the one at the caret is selected, a selection it replaces is taken away, a field of one
// character is emptied. A refused key is named at `bij` (the caller gives the beep). Without an editor the rules
// read celTekst. Teken of the answer is the character to type (0: none).
TToetsBesluit ToetsInEditor(char teken, const TColObject& kolom, QLineEdit* editor, const std::string& celTekst,
                            QWidget* bij);

// Makes the line edit a date field with a four-digit year: typing and pasting as in a grid's date cell, at most
// ten characters. Its separator is what a date shows in it at rest ('/' or '-').
void MaakDatumVeld(QLineEdit* veld, char scheiding = '/');

// The date of a date field as stored ("ddmmyyyy"), read by the one reader (LeesWaarde): empty when the field is
// empty or its text does not read; the digits of a text that reads but is no date (the check below refuses those).
std::string DatumVeldWaarde(const QLineEdit* veld);

// Shows the field's date in its form at rest ("dd/mm/yyyy", or with its own separator); a text that is no date
// stays as typed.
void ToonDatumVeld(QLineEdit* veld);

// The check of a date field as a grid's date cell is checked when it is left: 0 when it may keep its text (an
// empty field too); otherwise the code, with the warning's text in melding.
int ControleerDatumVeld(const QLineEdit* veld, std::string& melding);

} // namespace halvorin
