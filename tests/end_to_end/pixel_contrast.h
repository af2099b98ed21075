#pragma once

// The contrast of what a screen really shows, read from its grabbed pixels.

#include "forms/text_contrast.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <map>

namespace halvorin::testing {

// The contrast of the text (or mark) drawn in a part of a picture: the most frequent colour of the part is its
// background, the colour farthest from it is the core of the text.
inline double TekstContrast(const QImage& beeld, const QRect& deel)
{
    std::map<QRgb, int> aantal;
    const QRect gebied = deel.intersected(beeld.rect());
    for (int y = gebied.top(); y <= gebied.bottom(); ++y)
        for (int x = gebied.left(); x <= gebied.right(); ++x)
            ++aantal[beeld.pixel(x, y) | 0xFF000000u];
    if (aantal.empty())
        return 0;
    const QRgb achtergrond =
        std::max_element(aantal.begin(), aantal.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    double beste = 1;
    for (const auto& [kleur, n] : aantal)
        beste = std::max(beste, KleurContrast(QColor(kleur), QColor(achtergrond)));
    return beste;
}

} // namespace halvorin::testing
