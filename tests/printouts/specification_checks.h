#pragma once

// Helpers shared by the tests of the specification printouts.

#include "common/rtf_lint.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace halvorin::testing {

// Every tab stop (\txN) of the lines lies exactly where a template position of 106 twips puts it.
::testing::AssertionResult TabStopsOp106Twips(const std::vector<std::string>& lines);

// The lines joined, each followed by a line feed.
std::string Alles(const std::vector<std::string>& regels);
// How often `zoek` occurs in `tekst` (without overlap).
int Aantal(const std::string& tekst, const std::string& zoek);
// The text from the first `van` up to the next `tot` (the rest when `tot` is empty or absent); empty without `van`.
std::string Stuk(const std::string& tekst, const std::string& van, const std::string& tot);

// Prints a report in the language after `instellen` has set it up, and checks the RTF (and, when asked, that
// every tab stop lies on its 106-twip position).
template <class Rapport, class Instellen>
std::vector<std::string> DrukAf(bool engels, bool stops106, Instellen instellen)
{
    std::vector<std::string> regels;
    Rapport r(&regels, false);
    r.SetEnglish(engels);
    instellen(r);
    EXPECT_TRUE(r.Execute(false, "Specificatie"));
    EXPECT_TRUE(RtfLintSchoon(regels));
    if (stops106) {
        EXPECT_TRUE(TabStopsOp106Twips(regels));
    }
    return regels;
}

template <class Rapport>
std::vector<std::string> DrukAf(bool engels, bool stops106 = true)
{
    return DrukAf<Rapport>(engels, stops106, [](Rapport&) {});
}

// The same as text, and the lines in `uit` when asked.
template <class Rapport>
std::string DrukAfTekst(bool engels, std::vector<std::string>* uit = nullptr)
{
    const std::vector<std::string> regels = DrukAf<Rapport>(engels);
    if (uit)
        *uit = regels;
    return Alles(regels);
}

} // namespace halvorin::testing
