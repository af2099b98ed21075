#pragma once

// Text that stays readable on its background: a colour scheme may give a text colour that nearly matches the
// colour it is drawn on (dark on black); such a text is drawn in black or white instead, whichever stands out
// more. A text colour that already reads well is kept.

#include <QColor>

#include <initializer_list>

namespace halvorin {

// The contrast ratio of two colours by their relative luminance: 1 (the same) to 21 (black and white).
double KleurContrast(const QColor& a, const QColor& b);

// The text colour kept when it reads well (contrast of at least 4.5) on every given background, else black or
// white, whichever reads better on the worst of them.
QColor LeesbareTekstKleur(const QColor& tekst, std::initializer_list<QColor> achtergronden);

// A text in a colour of its own (a heading's, a link's, a warning's) on a background: the colour itself where it
// reads at least 4.5 to 1, else the nearest colour of its hue towards white (on a dark background) or black (on a
// light one) that does.
QColor LeesbareTint(const QColor& tint, const QColor& achtergrond);

// The colour of a disabled text: dimmer than the text, yet visible. The grey is kept when it stands out at
// least 3 to 1 on every given background; else it moves towards the text colour until it does (or becomes it).
QColor ZichtbareGrijzeTekstKleur(const QColor& grijs, const QColor& tekst,
                                 std::initializer_list<QColor> achtergronden);

// The colour of a switched-off text on a page: a grey that reads well (at least 4.5 to 1) on every given
// background, moved from the grey towards the text colour as far as needed, yet never so close to the text that
// it looks switched on (it keeps a contrast of at least 1.5 to 1 with the text). Where no such grey reads well
// on every background, the one that stays apart from the text and reads best on the worst of them.
QColor GedempteTekstKleur(const QColor& grijs, const QColor& tekst, std::initializer_list<QColor> achtergronden);

} // namespace halvorin
