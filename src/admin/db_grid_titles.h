#pragma once

// What the title row of a database grid computes before it paints: the caption over one or two lines, the
// caption shortened to the room of its column, its x position, the light and dark edge colours, the sort
// triangle and the width a title needs. Texts are measured by a function of the caller (the font's metrics),
// so that all of it is tested without painting.

#include "admin/db_grid_layout.h"
#include "foundation/screen_routines.h"

#include <array>
#include <functional>
#include <string>

namespace halvorin {

// The width in pixels of a text in the title's font.
using TTekstMeter = std::function<int(const std::string&)>;

// Captions use two lines when the title font is larger than 15 points.
inline constexpr int kTweeRegelsVanaf = 16;

struct TTitelRegels {
    std::string Eerste;
    std::string Tweede;    // empty on one line
    bool TweeRegels = false;
};

// In two-line mode the caption is split at its first "_": the part before it and the trimmed part after it;
// otherwise (or without "_") the whole caption on the first line.
TTitelRegels SplitsTitel(const std::string& caption, int titelFontGrootte);

// Shortens the text to the room: with at most one character, or when text width + 6 fits, unchanged; else
// "..." is appended and the characters before it removed one by one until it fits or one is left. On the
// sorted column (second or only line) 12 pixels of room go to the sort triangle.
std::string KortTitelIn(const std::string& tekst, int ruimte, bool gesorteerd, const TTekstMeter& meet);

// The x of a caption in the rectangle from links to rechts.
int TitelX(TUitlijning uitlijning, int links, int rechts, int tekstBreedte, bool gesorteerd);

// The title's width: the wider of the parts around an "_", else the whole title, plus 6.
int MinimaleKolomBreedte(const std::string& kolomTitel, const TTekstMeter& meet);

// The edge colours of a title cell: each component 40 lighter or darker, clamped.
TColor TitelLicht(TColor vast);
TColor TitelDonker(TColor vast);

// The sort triangle in a title cell whose (shrunk) rectangle ends at rechts and onder. Three lines, each from
// a point to a point, with whether it is drawn in the light colour (else the dark one).
struct TDriehoekLijn {
    int x1, y1, x2, y2;
    bool licht;
};
std::array<TDriehoekLijn, 3> SorteerDriehoek(int rechts, int onder, int richting);

} // namespace halvorin
