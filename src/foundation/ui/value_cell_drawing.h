#pragma once

// Drawing a value's display text in a grid cell: texts at the left, numbers right-aligned with the currency
// sign at the cell's left edge.

#include "foundation/value_kinds.h"

#include <QRect>
#include <QString>

#include <string>

class QFontMetrics;
class QPainter;

namespace halvorin {

// Where the parts of a cell text go. Positions are the left and top of the drawn text.
struct WaardeInCelIndeling {
    QString tekst;
    QPoint tekstPositie;
    bool metTeken = false;
    QString teken;
    QPoint tekenPositie;
    QRect tekenKader; // the clipping rectangle of the sign
};

// The layout of TekenWaardeInCel for a font.
WaardeInCelIndeling BepaalWaardeInCel(const std::string& tekst, const QRect& kader, const QFontMetrics& maat,
                                      int dx, int dy, TvalType soort, TValutaDisp valutaDisp,
                                      const std::string& valutaTeken);

// Kinds outside 7-18 and empty texts are drawn at the left edge + dx and the top + dy. Numbers lose a
// leading currency sign and are drawn trimmed and right-aligned dx inside the right edge; the sign (the
// program-wide one for vdNormaal, the given one for vdSpeciaal) is drawn at the left edge + dx, clipped at
// its own end, and only when it ends before the number begins.
void TekenWaardeInCel(const std::string& tekst, const QRect& kader, QPainter& canvas, int dx, int dy,
                      TvalType soort, TValutaDisp valutaDisp, const std::string& valutaTeken);

} // namespace halvorin
