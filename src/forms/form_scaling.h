#pragma once

// Scaling a form from one character size to another. A form is drawn for a character size; when the user picks
// another one, every control keeps its place relative to the others: positions and sizes of controls that stand
// at fixed places grow or shrink by the ratio of the two sizes, fixed sizes of controls in a layout likewise
// (the layout places them), and grids take rows high enough for the new size. Going back to the size a
// control was scaled from gives back exactly the geometry it had, as long as nothing moved it in between.

class QWidget;

namespace halvorin {

// Scales the controls of the form (not the form itself) by m / d.
void SchaalControls(QWidget* form, int m, int d);

// A dialog drawn for 9 points at the character size grootte: its font, the places and sizes of its controls
// and its own size grow (or its font shrinks) by grootte / 9. When the dialog is made or first shown; again at
// another size, when the user changed it since, it goes from the size it stands at to the new one and stands as a
// dialog made at that size. A dialog that would grow past its screen's room grows by the largest size that still
// fits; a fixed size (or a least or largest size) of its own grows with it.
void SchaalDialoog(QWidget* dialoog, int grootte);

// A dialog scaled before for another character size than grootte (one kept from an earlier use, made before
// the user changed the size): scaled to grootte. Returns whether it was; the caller gives its controls the fonts
// of that size.
bool VolgGrootte(QWidget* dialoog, int grootte);

// A position or size drawn for 9 points, at the main window's current character size when that is larger (the
// main window scales its controls only up from 9 points): for code that places controls itself.
int OpGrootte(int pixels);

} // namespace halvorin
