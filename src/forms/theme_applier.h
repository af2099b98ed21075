#pragma once

// The theme applier ZetKleurEnFont: gives every control of a container the font and the colours of the
// current colour scheme. It walks the container's direct children and treats each by the first matching
// kind: a house control applies its own row through TThemaControl; the applier itself handles the plain Qt
// controls (push and tool buttons, check boxes, combo boxes, spin boxes, list boxes, menu bars, plain radio
// groups, group boxes and the text colour of plain labels) and goes down into pages, forms, notebooks, panels,
// frames, scroll areas, status bars and tab widgets. Anything else is left alone.

#include "foundation/screen_routines.h"

#include <string>

class QAbstractItemView;
class QTreeView;
class QFont;
class QWidget;

namespace halvorin {

class TKolomGrid;

// What the applier hands every control.
struct TThema {
    int Grootte = 9;          // the size the applier was called with
    int S = 9;                // the scheme's font size for the face (FontGrootte of the settings)
    std::string FontNaam;     // the face, as the forms name it
    int CourierGrootte = 9;   // the size of the fixed-pitch font of the column grids
};

// A house control that applies its own row of the scheme.
class TThemaControl {
public:
    virtual ~TThemaControl() = default;
    virtual void PasThemaToe(const TThema& thema) = 0;
};

// The font sizes that the settings compute for the screen: the size of a face that matches a wanted size,
// and the size of "Courier New" that does. The settings part installs its own; until then both answer the
// size unchanged.
class TFontMaten {
public:
    virtual ~TFontMaten() = default;
    virtual int FontGrootte(int grootte, const std::string& /*fontNaam*/) { return grootte; }
    virtual int CourierGrootte(int grootte) { return grootte; }
};
// Installs the font sizes (the caller keeps ownership); nullptr puts the plain ones back. Returns the
// previous one.
TFontMaten* ZetFontMaten(TFontMaten* maten);
TFontMaten& FontMaten();

// The theme applier: the container's direct children, each by its kind, with the size and face.
void ZetKleurEnFont(QWidget* container, int grootte, const std::string& fontNaam);
// The same with the sizes already worked out (the walk into containers passes them on).
void ZetKleurEnFont(QWidget* container, const TThema& thema);

// The rows' building blocks.
// "Font": face, size S and the scheme's text colour; the font's style stays.
void ZetThemaFont(QWidget* control, const TThema& thema);
// The font's face and size only, the style kept.
QFont ThemaFont(const QFont& oud, const std::string& fontNaam, int grootte);
// A palette role of the control to a colour.
void ZetPaletKleur(QWidget* control, int rol, TColor kleur);
// Colour of a control that stands on a background panel: the panel's read-only colour; else it shows its
// parent's colour.
void ZetVlakKleur(QWidget* control, bool opVlak);
// A switched-off entry control (a spin field, a check box's square) shows the read-only colour instead of the
// entry colour, with a dimmed text that still reads on it, so that it does not look switched on.
void ZetUitgeschakeldVlak(QWidget* control);
// A switched-off radio button (or a group of them): the inside of its circle in the scheme's fixed colour instead of
// the entry colour, as the platform's style gives a switched-off one a dimmed inside, so that it does not look as if
// it can be chosen. Its caption and its mark keep the scheme's disabled text colour.
void ZetUitgeschakeldeKeuze(QWidget* control);
// A list or tree: the entry colour with the scheme's text, selection and heading colours, and the size s.
void ZetLijstThema(QAbstractItemView* lijst, const TThema& thema);
// A list's columns widen, each to its heading and to the texts it shows now, where they are narrower (a larger
// character size, a long name): a column never cuts its heading or a value. No column gets narrower.
void VerbreedKolommen(QTreeView* lijst);
// The column grid's treatment: its fixed font, the scheme's grid colours and a relayout.
void PasGridThemaToe(TKolomGrid& grid, const TThema& thema);

} // namespace halvorin
