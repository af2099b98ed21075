#pragma once

// The tie between a column grid and the controls that a screen places under one of its columns (total
// labels, separator lines). The controls hold only the grid and the column number; the grid, when it sizes
// itself, hands each control tied to a column that column's placement.

#include "foundation/value_kinds.h"

#include <QFont>

#include <string>

class QWidget;

namespace halvorin {

// The grid's side: what a tied control asks of its grid.
class TKolomGridBand {
public:
    virtual ~TKolomGridBand() = default;
    // The widget that is the grid; the tie is dropped when it goes.
    virtual QWidget* GridWidget() = 0;
    virtual int KolomCount() const = 0;
    // Sizes the grid and places the controls tied to its shown columns.
    virtual void SetSizeGridGoed() = 0;
    // What a column definition asks of its grid when its read-only switch changes: the column's tab stop,
    // the grid's all-read-only state recomputed, and a repaint.
    virtual void ZetKolomTabStop(int /*kolom*/, bool /*waarde*/) {}
    virtual void ControleerAlleenLezen() {}
    virtual void Herteken() {}
};

// Where a column lies and what it shows: its kind, field length, currency and decimals, the grid's font,
// the column's left edge in the parent's coordinates, its width less the grid line (and the whole width), and
// the grid's text margin.
//
// How a tied control is placed with it:
// - a label of a text kind (not valJaarInt .. valInt64): left = Links, width = Breedte;
// - a label of a number kind: takes the currency, decimals and font, width Breedte unless it sizes itself,
//   and its right edge at Links + Breedte;
// - a line: left = LijnLinks, width = LijnBreedte; it keeps its own top and height.
struct TKolomPlaatsing {
    TvalType Soort = valInt;
    int VeldLengte = 0;
    TValutaDisp ValutaDisp = vdGeen;
    std::string ValutaStr;
    int Decs = 0;
    QFont Font;
    int Links = 0;
    int Breedte = 0;
    int KolomBreedte = 0;
    int TextMarge = 0;

    int LijnLinks() const { return Links + TextMarge; }
    int LijnBreedte() const { return KolomBreedte - 2 * TextMarge; }
};

// The tied control's side.
class TKolomGebonden {
public:
    virtual ~TKolomGebonden() = default;
    virtual TKolomGridBand* KolomGrid() const = 0;
    virtual int KolomNr() const = 0;
    // The grid goes: the control forgets it (no grid, column -1).
    virtual void OntkoppelGrid() = 0;
    // The grid places the control under its column.
    virtual void PlaatsOnderKolom(const TKolomPlaatsing& plaats) = 0;
};

} // namespace halvorin
