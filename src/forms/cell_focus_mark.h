#pragma once

// The mark of the grid cell that has the keyboard: a solid frame just inside the cell's edge. A grid that always
// shows its cell editor looks the same with and without the focus otherwise (the caret alone does not say which
// of a page's grids has the keys, and a grid that holds the focus itself shows no caret at all), so the grid and
// its editor both draw this frame on the current cell while the grid or its editor has the focus.

#include <QColor>

class QPainter;
class QPalette;
class QRect;

namespace halvorin {

// The frame's colour on a cell of colour `achtergrond`: the palette's selection colour where it stands out from
// the cell at least 3 to 1, else the palette's text colour made readable on the cell (black or white where the
// scheme's text would not stand out), so the mark shows in every colour scheme.
QColor CelFocusKleur(const QPalette& palet, const QColor& achtergrond);

// The frame in `kleur`, two pixels wide (less on a cell too small for it), inside `cel`.
void TekenCelFocus(QPainter& canvas, const QRect& cel, const QColor& kleur);

} // namespace halvorin
