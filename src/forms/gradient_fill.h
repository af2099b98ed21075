#pragma once

// The vertical colour gradient of the house controls (page header, action tool bar): one horizontal line per
// pixel row, each row's colour moved a further step from the top colour towards the bottom colour.

class QColor;
class QPainter;
class QRect;

namespace halvorin {

// Rows rect.top() + 1 up to and including rect.top() + rect.height() are drawn, from rect.left() to
// rect.right(); row i (counted from 1) has each component top - MulDiv(i, top - bottom, height), rounded to
// the nearest. Nothing is drawn for a rectangle without height. The top row keeps what lies under it.
void TekenKleurverloop(QPainter& canvas, const QRect& rect, const QColor& boven, const QColor& onder);

} // namespace halvorin
