#include "forms/gradient_fill.h"

#include <QColor>
#include <QPainter>
#include <QRect>

#include <cmath>

namespace halvorin {

namespace {

// a * b / c rounded to the nearest, halves away from zero.
int MulDiv(int a, int b, int c)
{
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

} // namespace

void TekenKleurverloop(QPainter& canvas, const QRect& rect, const QColor& boven, const QColor& onder)
{
    const int h = rect.height();
    if (h <= 0)
        return;
    canvas.save();
    for (int i = 1; i <= h; ++i) {
        const QColor kleur(boven.red() - MulDiv(i, boven.red() - onder.red(), h),
                           boven.green() - MulDiv(i, boven.green() - onder.green(), h),
                           boven.blue() - MulDiv(i, boven.blue() - onder.blue(), h));
        canvas.setPen(kleur);
        canvas.drawLine(rect.left(), rect.top() + i, rect.left() + rect.width() - 1, rect.top() + i);
    }
    canvas.restore();
}

} // namespace halvorin
