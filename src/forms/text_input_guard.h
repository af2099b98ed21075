#pragma once

// What a text input takes: the system keeps its texts in Windows-1252, so a character that code page cannot
// hold (an emoji, Hebrew, Chinese ...) would be stored, shown and printed as "?". Such a character is refused
// where it is typed or pasted, with a short note at the field that names it; everything Windows-1252 holds
// (accented letters, the euro sign) passes unchanged.
//
// The guard is one application-wide filter: every line edit of the program (the grids' in-place editors, the
// combo boxes' edit fields, the dialogs' fields) gets a validator that refuses such characters and passes
// everything else on to the validator the field had; every editable multi-line plain-text field drops them as
// soon as they arrive. A rich-text editor is left alone: it writes RTF, which holds every character. The grids'
// block paste, which writes cells without the editor, asks the same check.

#include <QString>

class QWidget;

namespace halvorin {

// The first character of the text that Windows-1252 cannot hold, or 0 when it holds all of them.
char32_t OnbewaarbaarTeken(const QString& tekst);

// The note for a refused character: it names the character and its code.
QString OnbewaarbaarNotitie(char32_t teken);

// When the text holds a character that Windows-1252 cannot hold: a beep and the note at the widget, and
// true (the caller takes nothing of the text). False, without a sound, otherwise.
bool WeigerOnbewaarbaar(QWidget* bij, const QString& tekst);

// The last note shown (empty before the first); a test reads what the user was told.
const QString& LaatsteOnbewaarbaarNotitie();

// Installs the guard on the application once; later calls do nothing. Needs a QApplication.
void InstalleerTekenWacht();

} // namespace halvorin
