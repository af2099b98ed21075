/*
 * Checks tab stops in printed RTF lines, and joins, counts and cuts text so that tests can look at
 * one part of a printout.
 */
#include "printouts/specification_checks.h"

#include <cmath>
#include <regex>
#include <set>

namespace halvorin::testing {

::testing::AssertionResult TabStopsOp106Twips(const std::vector<std::string>& lines)
{
    // The stop of position p: p x 106 / 20 rounded (halves to even) times 20.
    std::set<int> plekken;
    // Position 1 gives 5.3, so 5 and 100 twips; position 5 gives 26.5, which rounds to the even
    // 26, so 520.
    for (int p = 0; p < 200; ++p)
        plekken.insert(static_cast<int>(std::nearbyint(p * 106.0 / 20.0)) * 20);
    const std::regex tx(R"(\\tx(\d+))");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (auto m = std::sregex_iterator(lines[i].begin(), lines[i].end(), tx); m != std::sregex_iterator(); ++m) {
            const int twips = std::stoi((*m)[1].str());
            if (!plekken.count(twips))
                return ::testing::AssertionFailure() << "regel " << i + 1 << ": \\tx" << twips << " ligt niet op 106 twips";
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace halvorin::testing

namespace halvorin::testing {

std::string Alles(const std::vector<std::string>& regels)
{
    std::string s;
    for (const std::string& r : regels)
        s += r + "\n";
    return s;
}

int Aantal(const std::string& tekst, const std::string& zoek)
{
    int n = 0;
    // Going on behind each hit counts "aa" twice in "aaaa"; the search text must not be empty.
    for (std::size_t p = tekst.find(zoek); p != std::string::npos; p = tekst.find(zoek, p + zoek.size()))
        ++n;
    return n;
}

std::string Stuk(const std::string& tekst, const std::string& van, const std::string& tot)
{
    const std::size_t b = tekst.find(van);
    if (b == std::string::npos)
        return {};
    // Searching behind the start text keeps an end text that also occurs inside it from matching
    // there.
    const std::size_t e = tot.empty() ? std::string::npos : tekst.find(tot, b + van.size());
    return tekst.substr(b, e == std::string::npos ? std::string::npos : e - b);
}

} // namespace halvorin::testing
