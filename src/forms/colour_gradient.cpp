/*
 * Paints a vertical colour gradient as horizontal lines one pixel thick, mixing red, green and
 * blue separately.
 */
#include "forms/colour_gradient.h"

#include <QPainter>

namespace halvorin {

void TekenKleurverloop(QPainter& canvas, const QRect& kader, TColor boven, TColor onder)
{
    const int h = kader.height();
    if (h <= 0)
        return;
    int r1 = 0, g1 = 0, b1 = 0, r2 = 0, g2 = 0, b2 = 0;
    KleurNaarRGB(boven, r1, g1, b1);
    KleurNaarRGB(onder, r2, g2, b2);
    canvas.save();
    for (int i = 1; i <= h; ++i) {
        // With h = 4 and red going from 200 to 100, the lines get 175, 150, 125 and 100.
        const QColor kleur(r1 - MulDiv(i, r1 - r2, h), g1 - MulDiv(i, g1 - g2, h),
                           b1 - MulDiv(i, b1 - b2, h));
        canvas.setPen(QPen(kleur, 1));
        const int y = kader.top() + i;
        canvas.drawLine(kader.left(), y, kader.left() + kader.width() - 1, y);
    }
    canvas.restore();
}

} // namespace halvorin
