#pragma once

// The font table of the forms. Forms name the fonts they were designed with ("MS Sans Serif", "Arial",
// "Courier New", "Times New Roman"); the table keeps that name on the QFont, so that code can read back which
// font a control was given, and tells Qt which installed faces stand in for it (the metric-compatible
// Liberation faces first, then DejaVu), with the right kind of fallback (fixed pitch for "Courier New").

#include <QFont>

#include <string>

namespace halvorin {

// The font of the given form font name (a system text) and point size; the style is plain.
QFont HuisFont(const std::string& naam, int grootte);
// The form font name of a font: its family as a system text.
std::string FontNaam(const QFont& font);

// Font styles as the forms combine them.
enum TFontStijl : unsigned {
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8,
};
using TFontStijlen = unsigned;

TFontStijlen FontStijl(const QFont& font);
void ZetFontStijl(QFont& font, TFontStijlen stijl);

} // namespace halvorin
