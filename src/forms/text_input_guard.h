#pragma once

// What a text input takes: the system keeps its texts in Windows-1252, so a character that code page cannot
// hold (an emoji, Hebrew, Chinese ...) would be stored, shown and printed as "?". Such a character is left out
// where it is typed or pasted, with a short note at the field that names each one left out; the rest of a paste
// is taken, and everything Windows-1252 holds (accented letters, the euro sign) passes unchanged. A character
// the code page lacks but whose plain form it holds is taken as that form ("\u0141" as "L"), as a text read from
// a file keeps it (kept_characters.h).
//
// The guard is one application-wide filter: every line edit of the program (the grids' in-place editors, the
// combo boxes' edit fields, the dialogs' fields) gets a validator that leaves such characters out and passes
// the rest on to the validator the field had; every editable multi-line plain-text field drops them as soon as
// they arrive. A rich-text editor is left alone: it writes RTF, which holds every character. The grids' block
// paste, which writes cells without the editor, uses the same routine.
//
// The note is shown inside the window of the field, broken into lines that fit its width, so that a small
// dialog shows it whole.

#include <QString>

#include <string>
#include <vector>

class QWidget;

namespace halvorin {

// The first character of the text of which Windows-1252 cannot hold even a plain form, or 0 when there is none.
char32_t OnbewaarbaarTeken(const QString& tekst);

// The note for a refused character: it names the character and its code.
QString OnbewaarbaarNotitie(char32_t teken);
// The note for the characters left out of a text, each named once with its code.
QString OnbewaarbaarNotitie(const std::vector<char32_t>& tekens);

// When the text holds a character that Windows-1252 cannot hold: a beep and the note at the widget, and
// true (the caller takes nothing of the text). False, without a sound, otherwise.
bool WeigerOnbewaarbaar(QWidget* bij, const QString& tekst);

// The text without the characters Windows-1252 cannot hold, those with a plain form in that form; when any were
// left out, a beep and the note at the widget that names each of them (without a widget: nothing is said).
QString NeemBewaarbaarOver(QWidget* bij, const QString& tekst);
// The same without a note: the characters left out are added to weg (each once), for a note that follows.
QString NeemBewaarbaarOver(const QString& tekst, std::vector<char32_t>& weg);

// The note for what a paste left out: the characters Windows-1252 cannot hold, then those (system characters)
// that the field's kind does not take, each named once with its code, then the sentences on whole pieces that
// were not taken (stukken), then, when the field's length cut the paste off (afgekaptOp > 0, the field's
// length), that the field holds that many characters at most; empty when nothing was left out.
QString WeggelatenNotitie(const std::vector<char32_t>& onbewaarbaar, const std::string& nietToegestaan,
                          int afgekaptOp = 0, const QString& stukken = {});
// That note with a beep at the widget, and true; nothing, and false, when nothing was left out.
bool NoemWeggelaten(QWidget* bij, const std::vector<char32_t>& onbewaarbaar, const std::string& nietToegestaan,
                    int afgekaptOp = 0, const QString& stukken = {});

// A text put into a field of one line: every tab, every line break (CR LF, CR, LF, the Unicode line and
// paragraph separators) and every other control character (IsStuurteken) becomes one space, so that what stood in columns or on lines is kept, a word apart,
// instead of being cut off at the first of them or run together; line ends at the end of the text go. Every
// line edit and every grid of one cell takes a paste through this.
QString OpEenRegel(const QString& tekst);

// The note at the widget for a character that the field's kind does not take (the euro sign in a plain-text
// cell); the caller gives the beep.
void NoemGeweigerdTeken(QWidget* bij, char32_t teken);

// The note at the widget for a key that a full field does not take (it holds `lengte` characters at most); the
// caller gives the beep.
void NoemVolVeld(QWidget* bij, int lengte);

// A note of the caller's own at the widget, shown as the notes above are; the caller gives the beep.
void NoemNotitie(QWidget* bij, const QString& notitie);

// The beep and the note at a memo for a key or a paste that would make one of its lines longer than `lengte`
// characters.
void NoemLangeRegel(QWidget* bij, int lengte);

// Control characters. A text field keeps none: in a field of one line every control character (NUL, VT, FF,
// NEL, the C0 and C1 codes and DEL) becomes one space, as a tab does, so that what it kept apart stays a word
// apart and nothing is joined; in a multi-line field the same holds, except for the tab and the line breaks
// that such a field holds. Every line edit and every editable plain-text field passes this on every road in
// (a key, a paste, a drop, a middle-click paste, a text the program sets).
bool IsStuurteken(char32_t teken);
// The text with every control character other than the tab and the line breaks (CR, LF, the Unicode line and
// paragraph separators) as one space.
QString StuurtekensAlsSpatie(const QString& tekst);

// The length of an editable plain-text field (a memo): what the column it is stored in holds. A key, a paste,
// a drop or a middle-click paste that would make the text longer is refused whole, with a beep and a note at
// the field that says how much the field holds; the field is left as it was. A field that keeps its line ends
// as CR LF (the house memo) counts a line break as the two characters it is stored as. A field without a
// length of its own takes kStandaardMaxTekens, so that no clipboard, however large, holds the window. A text
// the program puts in (a stored text that is already longer) is left whole.
inline constexpr int kStandaardMaxTekens = 65535;
void ZetMaxTekens(QWidget* veld, int lengte);
int MaxTekens(const QWidget* veld);
// The field's text is stored with CR LF line ends (the house memo): each line break counts as two characters.
void TelRegeleindeDubbel(QWidget* veld);
// True, with the beep and the note, when putting the clipboard's text (or, with uitSelectie, the mouse
// selection's) in place of the field's selection would make the field longer than it takes; the caller then
// takes nothing. False for a field that is no editable plain-text field.
bool WeigerTeLangePlak(QWidget* veld, bool uitSelectie = false);

// A line edit with a length of its own (setMaxLength) takes a paste, a drop or a middle-click paste that would
// make it longer not at all: it is refused whole with the beep and the note that says how much the field holds,
// as a memo refuses it. A line edit that reads its pastes itself (a grid's editor, a date field, a field with a
// character set, whose length counts what it keeps of a paste) carries the property kEigenPlak and is left to
// that reading.
inline constexpr const char* kEigenPlak = "hlvEigenPlak";

// The last note shown (empty before the first); a test reads what the user was told.
const QString& LaatsteOnbewaarbaarNotitie();

// Installs the guard on the application once; later calls do nothing. Needs a QApplication.
void InstalleerTekenWacht();

} // namespace halvorin
