/*
 * Chooses a focus colour that contrasts with a grid cell's background and paints it as a solid
 * frame along the inside of the cell's edge.
 */
#include "forms/cell_focus_mark.h"

#include "forms/text_contrast.h"

#include <QPainter>
#include <QPalette>
#include <QRect>

#include <algorithm>

namespace halvorin {

namespace {

// What a mark needs to stand out from what surrounds it.
constexpr double kMarkContrast = 3.0;
constexpr int kFrameBreedte = 2;

} // namespace

QColor CelFocusKleur(const QPalette& palet, const QColor& achtergrond)
{
    const QColor selectie = palet.color(QPalette::Active, QPalette::Highlight);
    if (KleurContrast(selectie, achtergrond) >= kMarkContrast)
        return selectie;
    return LeesbareTekstKleur(palet.color(QPalette::Active, QPalette::Text), {achtergrond});
}

void TekenCelFocus(QPainter& canvas, const QRect& cel, const QColor& kleur)
{
    // Half the width and half the height cap the thickness, so opposite bars cannot overlap: a
    // cell 3 pixels high gets 1, a cell 1 pixel high gets 0 and no frame.
    const int d = std::min({kFrameBreedte, cel.width() / 2, cel.height() / 2});
    if (d <= 0)
        return;
    canvas.fillRect(QRect(cel.left(), cel.top(), cel.width(), d), kleur);
    canvas.fillRect(QRect(cel.left(), cel.bottom() - d + 1, cel.width(), d), kleur);
    canvas.fillRect(QRect(cel.left(), cel.top() + d, d, cel.height() - 2 * d), kleur);
    canvas.fillRect(QRect(cel.right() - d + 1, cel.top() + d, d, cel.height() - 2 * d), kleur);
}

} // namespace halvorin
