#pragma once

// Printing a form's screen image (Alt+F12 of the form framework).

class QPrinter;
class QWidget;

namespace halvorin {

// Takes the form's image, asks "Afdruk scherm naar " + the printer's name + "?" (OK, Cancel) and on OK
// prints it: in portrait stretched to the page width, otherwise to the page height, the other side in
// proportion. True when printed. Without a printer, or when the printer cannot be opened, the user is told.
bool AfdrukScherm(QWidget* form);
// The same on a printer chosen by the caller (tests use a PDF printer).
bool AfdrukScherm(QWidget* form, QPrinter& printer);

} // namespace halvorin
