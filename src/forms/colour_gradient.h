#pragma once

// The vertical colour gradient of panels, the page header and the action tool bar.

#include "foundation/screen_routines.h"

#include <QRect>

class QPainter;

namespace halvorin {

// Fills the rectangle row by row from the top colour towards the bottom colour. With h the rectangle's
// height, row top + i (i from 1 to h) is drawn over the full width in the top colour moved i/h of the way to
// the bottom colour, each component rounded by MulDiv; the top row keeps what lies under it. Nothing is drawn
// for a height of 0 or less.
void TekenKleurverloop(QPainter& canvas, const QRect& kader, TColor boven, TColor onder);

} // namespace halvorin
