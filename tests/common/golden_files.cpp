/*
 * Builds the saved form of a document's lines and holds it against a stored file. GelijkAanGolden
 * first joins the lines; then it either writes the result to the golden or reads the golden back
 * in and compares. Equality is decided on the whole byte strings. Only after a mismatch are both
 * sides cut into lines again, to find the first difference and print the lines around it from each
 * side.
 */
#include "common/golden_files.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace halvorin::testing {

namespace {

// Exactly "1" switches updating on; an unset variable, "0" or "true" leaves the comparison in
// force.
bool BijwerkenGevraagd()
{
    const char* waarde = std::getenv("HALVORIN_GOLDEN_BIJWERKEN");
    return waarde && std::string(waarde) == "1";
}

std::vector<std::string> SplitsRegels(const std::string& inhoud)
{
    std::vector<std::string> regels;
    std::size_t van = 0;
    // Text that ends in CR LF leaves `van` at the size, so no empty last line is added:
    // "a\r\nb\r\n" gives "a" and "b".
    while (van < inhoud.size()) {
        const std::size_t eind = inhoud.find("\r\n", van);
        if (eind == std::string::npos) {
            // The suffix makes a missing last line end show up as a differing line; otherwise "a"
            // and "a\r\n" would split alike.
            regels.push_back(inhoud.substr(van) + " <geen CR LF aan het eind>");
            break;
        }
        regels.push_back(inhoud.substr(van, eind - van));
        van = eind + 2;
    }
    return regels;
}

std::string Leesbaar(const std::string& regel)
{
    std::string uit;
    for (const char c : regel) {
        // Without the cast a byte such as 0xE9 could be negative and print as FFFFFFE9 instead of
        // E9.
        const auto b = static_cast<unsigned char>(c);
        if (b < 32 || b > 126) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            uit += hex;
        } else {
            uit += c;
        }
    }
    return uit;
}

void ToonStuk(std::ostringstream& uit, const char* kop, const std::vector<std::string>& regels, std::size_t bij)
{
    uit << kop << ":\n";
    const std::size_t van = bij >= 2 ? bij - 2 : 0;
    for (std::size_t i = van; i < regels.size() && i <= bij + 2; ++i)
        uit << (i == bij ? "  > " : "    ") << i + 1 << ": " << Leesbaar(regels[i]) << "\n";
    if (bij >= regels.size())
        uit << "  > " << bij + 1 << ": <einde>\n";
}

} // namespace

std::string GoldenNaam(const std::string& printout, const std::string& fixture, bool english)
{
    return printout + "-" + fixture + "-" + (english ? "en" : "nl") + ".rtf";
}

std::string AlsBestand(const std::vector<std::string>& lines)
{
    std::string inhoud;
    for (const auto& regel : lines)
        inhoud += regel + "\r\n";
    return inhoud;
}

::testing::AssertionResult GelijkAanGolden(const std::vector<std::string>& lines,
                                           const std::filesystem::path& golden)
{
    const std::string nieuw = AlsBestand(lines);
    // Comes before the golden is opened, so that an update can also create one that does not exist
    // yet.
    if (BijwerkenGevraagd()) {
        std::filesystem::create_directories(golden.parent_path());
        std::ofstream(golden, std::ios::binary | std::ios::trunc) << nieuw;
        return ::testing::AssertionSuccess() << "golden bijgewerkt: " << golden;
    }
    std::ifstream in(golden, std::ios::binary);
    if (!in)
        return ::testing::AssertionFailure()
               << "golden " << golden << " ontbreekt; maak hem met HALVORIN_GOLDEN_BIJWERKEN=1";
    const std::string oud((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (oud == nieuw)
        return ::testing::AssertionSuccess();

    const auto oudeRegels = SplitsRegels(oud);
    const auto nieuweRegels = SplitsRegels(nieuw);
    std::size_t i = 0;
    // Stops at the first unequal line or at the end of the shorter side, where ToonStuk prints
    // <einde> for the side that ran out.
    while (i < oudeRegels.size() && i < nieuweRegels.size() && oudeRegels[i] == nieuweRegels[i])
        ++i;
    std::ostringstream uit;
    uit << "verschil met golden " << golden << " (" << oudeRegels.size() << " regels in de golden, "
        << nieuweRegels.size() << " geschreven), eerste verschil in regel " << i + 1 << "\n";
    ToonStuk(uit, "golden", oudeRegels, i);
    ToonStuk(uit, "geschreven", nieuweRegels, i);
    return ::testing::AssertionFailure() << uit.str();
}

} // namespace halvorin::testing
