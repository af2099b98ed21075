#pragma once

// Texts whose colour means something (a warning in red, an accent in navy, a good outcome in green) keep that
// meaning in every colour scheme and stay readable: the meaning's own hue where it reads at least 4.5 to 1 on
// the background it stands on, else the hue made lighter on a dark background or darker on a light one, just
// as far as needed. The colour goes through the widget's palette (a style sheet would keep the widget at the
// application's default font), and follows every change of the widget's background, so that a window themed
// anew after a scheme switch shows the meaning in the colour that reads there.

#include <QColor>

class QWidget;

namespace halvorin {

enum class TTekstBetekenis {
    Gewoon,        // the text colour the widget had before it was given a meaning
    Waarschuwing,  // red: a warning, something refused or missing
    Accent,        // navy: an option that stands apart
    Goed,          // green: something done or filled in
};

// The meaning's colour on a background: its hue where that reads at least 4.5 to 1, else the nearest colour of
// that hue towards white (on a dark background) or black (on a light one) that does. Gewoon has no hue of its
// own and answers the scheme's text colour made readable.
QColor BetekenisKleur(TTekstBetekenis betekenis, const QColor& achtergrond);

// Gives the widget's text the meaning's colour on the widget's background (a push button's face, else the
// window colour it stands on), now and after every change of its palette. Gewoon puts the widget's own text
// colour back, kept readable.
void ZetTekstBetekenis(QWidget* widget, TTekstBetekenis betekenis);

} // namespace halvorin
