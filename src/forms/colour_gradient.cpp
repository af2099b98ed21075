#include "forms/colour_gradient.h"

#include "forms/scheme_colours.h"

#include <QPainter>

namespace halvorin {

void TekenKleurverloop(QPainter& canvas, const QRect& kader, TColor boven, TColor onder)
{
    const int h = kader.height();
    if (h <= 0)
        return;
    int r1, g1, b1, r2, g2, b2;
    KleurNaarRGB(boven, r1, g1, b1);
    KleurNaarRGB(onder, r2, g2, b2);
    const int links = kader.left();
    const int rechts = kader.left() + kader.width();   // exclusive, as the platform's rectangles are
    canvas.save();
    for (int i = 1; i <= h; ++i) {
        const QColor kleur(r1 - MulDiv(i, r1 - r2, h), g1 - MulDiv(i, g1 - g2, h), b1 - MulDiv(i, b1 - b2, h));
        canvas.setPen(QPen(kleur, 1));
        const int y = kader.top() + i;
        canvas.drawLine(links, y, rechts - 1, y);
    }
    canvas.restore();
}

} // namespace halvorin
