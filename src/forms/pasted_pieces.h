#pragma once

// How a pasted or dropped text is cut into pieces before anything is taken out of it. For a field of one value: at
// every tab, every line or paragraph end and every other control character (NUL, VT, FF, RS, DEL, NEL and the rest
// of C0 and C1). For a block into a grid: at tabs (cells) and line ends (rows) only; another control character stays
// in its piece, which a value cell then refuses. None of them is ever taken into a value, so the digits of two
// pieces never run together into one figure.

#include <QString>

#include <cstddef>
#include <string>
#include <vector>

namespace halvorin {

// A character at which a text is cut into pieces.
bool IsStukScheiding(QChar c);

// The block of a paste into a grid of several cells, as far as it can land in the grid: a tab goes to the next cell,
// every line or paragraph end to the next row (CR LF kept, another one as LF); any other control character stays in
// its piece, where the cell reads it (a value cell refuses such a piece, a text cell takes it as a blank). Its first
// `regels` lines, each with its first `kolommen` pieces (the pieces past the grid's last column and the lines past
// its rows would be skipped one by one); with overigeRegels, the lines past those that hold anything are counted.
// One pass over the text.
QString BlokVoorGrid(const QString& tekst, int kolommen, qsizetype regels, qsizetype* overigeRegels = nullptr);

// The first piece of a text for a field of one value, without the blanks around it and read no further than
// kLangsteStuk characters (longer than any value; a clipboard of many megabytes is answered at once). The other
// pieces that hold anything are counted in aantal and the first few of them named in overige (system texts). One
// pass over the text.
constexpr qsizetype kLangsteStuk = 256;
QString EersteStuk(const QString& tekst, std::vector<std::string>& overige, std::size_t& aantal);

} // namespace halvorin
