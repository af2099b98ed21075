#pragma once

// The contrast of what a screen really shows, read from its grabbed pixels.

#include "forms/text_contrast.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <map>

namespace halvorin::testing {

// How many pixels of a part of a picture have each colour.
inline std::map<QRgb, int> KleurTelling(const QImage& beeld, const QRect& deel)
{
    std::map<QRgb, int> aantal;
    const QRect gebied = deel.intersected(beeld.rect());
    for (int y = gebied.top(); y <= gebied.bottom(); ++y)
        for (int x = gebied.left(); x <= gebied.right(); ++x)
            ++aantal[beeld.pixel(x, y) | 0xFF000000u];
    return aantal;
}

// The most frequent colour of a count (black for an empty one).
inline QRgb MeesteKleur(const std::map<QRgb, int>& aantal)
{
    if (aantal.empty())
        return 0xFF000000u;
    return std::max_element(aantal.begin(), aantal.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// The contrast of the text (or mark) drawn in a part of a picture: the most frequent colour of the part is its
// background, the colour farthest from it is the core of the text.
inline double TekstContrast(const QImage& beeld, const QRect& deel)
{
    const std::map<QRgb, int> aantal = KleurTelling(beeld, deel);
    if (aantal.empty())
        return 0;
    const QRgb achtergrond = MeesteKleur(aantal);
    double beste = 1;
    for (const auto& [kleur, n] : aantal)
        beste = std::max(beste, KleurContrast(QColor(kleur), QColor(achtergrond)));
    return beste;
}

// How a cell's frame stands out: the lowest contrast of a pixel on the cell's outermost edge against the cell's own
// colour (the most frequent one inside it, away from the edge). 1 when some point of the edge has the cell's
// colour, as on a cell drawn without a frame.
inline double RandContrast(const QImage& beeld, const QRect& cel)
{
    const QRect rect = cel.intersected(beeld.rect());
    if (rect.width() < 8 || rect.height() < 8)
        return 0;
    const QColor eigen(MeesteKleur(KleurTelling(beeld, rect.adjusted(3, 3, -3, -3))));
    double laagste = 21;
    const auto punt = [&](int x, int y) {
        laagste = std::min(laagste, KleurContrast(QColor(beeld.pixel(x, y)), eigen));
    };
    for (int x = rect.left(); x <= rect.right(); ++x) {
        punt(x, rect.top());
        punt(x, rect.bottom());
    }
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        punt(rect.left(), y);
        punt(rect.right(), y);
    }
    return laagste;
}

// How a mark that one picture of a widget shows and another picture of it lacks stands out: the highest contrast,
// over the pixels that differ, of the first picture's pixel against that picture's most frequent colour (1 when no
// pixel differs, 0 when their sizes differ).
inline double MarkeringContrast(const QImage& met, const QImage& zonder)
{
    if (met.size() != zonder.size())
        return 0;
    const QColor eigen(MeesteKleur(KleurTelling(met, met.rect())));
    double hoogste = 1;
    for (int y = 0; y < met.height(); ++y)
        for (int x = 0; x < met.width(); ++x)
            if (met.pixel(x, y) != zonder.pixel(x, y))
                hoogste = std::max(hoogste, KleurContrast(QColor(met.pixel(x, y)), eigen));
    return hoogste;
}

} // namespace halvorin::testing
