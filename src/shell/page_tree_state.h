#pragma once

// The state icon of an item of the page tree: the page's own state when it is 5 or more (filled or worse),
// else none (0). A collapsed item with children shows instead the highest state above 4 among its
// descendants when that is higher, except state 10 (a page that cannot be shown now), so that a warning
// below a closed heading stays visible.
//
// K is any node type; the caller gives its own state, its children and whether it is collapsed.

#include <algorithm>
#include <vector>

namespace halvorin {

inline constexpr int kBoomStatusNietTonen = 10;

template <class K, class Eigen, class Kinderen, class Ingeklapt>
int StatusVanKnoop(const K& knoop, const Eigen& eigen, const Kinderen& kinderen, const Ingeklapt& ingeklapt)
{
    const int zelf = eigen(knoop);
    int status = zelf >= 5 ? zelf : 0;
    const std::vector<K> onder = kinderen(knoop);
    if (onder.empty() || !ingeklapt(knoop))
        return status;
    // Every descendant, each shown the same way.
    std::vector<K> open = onder;
    while (!open.empty()) {
        const K k = open.back();
        open.pop_back();
        const int s = StatusVanKnoop(k, eigen, kinderen, ingeklapt);
        if (s > 4 && s != kBoomStatusNietTonen)
            status = std::max(status, s);
        for (const K& kind : kinderen(k))
            open.push_back(kind);
    }
    return status;
}

} // namespace halvorin
