#pragma once

// The fifteen colours of the current colour scheme. House controls read them when they apply a preset or
// paint; the colour-scheme switch of the main window sets them per scheme. Until a scheme is applied they
// hold the values below. Colours are platform colour values (TColor); NaarQColor turns one into a QColor at
// the edge to Qt.

#include "foundation/screen_routines.h"

#include <QColor>

namespace halvorin {

extern TColor KleurSignaal;        // alert texts, due items
extern TColor KleurMouseOver;      // text under the mouse
extern TColor KleurKop;            // headings
extern TColor KleurLink;           // link labels
extern TColor KleurTekst;          // ordinary text
extern TColor KleurGrijsTekst;     // disabled and secondary text
extern TColor KleurAchtergrond;    // main window, page forms, selected tab, pressed buttons
extern TColor KleurInvoer;         // entry controls and grids
extern TColor KleurRand;           // borders and edges
extern TColor KleurAlleenLezen;    // read-only cells, background panels and the controls on them
extern TColor KleurVast;           // fixed rows and columns of grids
extern TColor KleurTabHoog;        // tabs, upper colour of tool-bar gradients
extern TColor KleurTabLaag;        // disabled tabs, lower colour of tool-bar gradients
extern TColor KleurSelectie;       // selected rows of database grids
extern TColor KleurSelectieTekst;  // text of selected rows

// Sets the fifteen colours back to their values before any scheme.
void ZetBeginKleuren();

// A few of the platform's fixed colours.
constexpr TColor clBlack = RGBKleur(0, 0, 0);
constexpr TColor clWhite = RGBKleur(255, 255, 255);
constexpr TColor clRed = RGBKleur(255, 0, 0);
constexpr TColor clBlue = RGBKleur(0, 0, 255);
constexpr TColor clSilver = RGBKleur(192, 192, 192);
constexpr TColor clGray = RGBKleur(128, 128, 128);
// System colours: the top byte 0xFF and the platform's index.
constexpr TColor clBtnFace = 0xFF00000Fu;
constexpr TColor clBtnShadow = 0xFF000010u;

// The colour of a disabled text in the current scheme: its grey, moved towards its text colour until it reads
// well on every background of the scheme (pages, entry fields, read-only panels, fixed cells and the tool bars'
// run from the high to the low tab colour), but kept apart from the text so that a switched-off caption still
// looks switched off.
QColor UitgeschakeldeTekstKleur();

// The colour as a QColor (a system colour through the installed resolver).
QColor NaarQColor(TColor kleur);
// A QColor as a plain colour value.
TColor VanQColor(const QColor& kleur);

} // namespace halvorin
