/*
 * Scans the lines of an RTF document character by character and collects a finding for each breach
 * of a small set of rules: which control words and symbols may occur, balanced groups, ascending
 * tab stops, no raw control characters and no two \page lines in a row. Group depth and the last
 * tab stop carry over from line to line, so the lines must be passed together and in order. A
 * finding does not stop the scan. RtfLintSchoon turns the list into a test result.
 */
#include "common/rtf_lint.h"

#include <set>

namespace halvorin::testing {

namespace {

// The control words that the writer and the printouts write (the number after a word is its parameter).
const std::set<std::string>& ToegestaneWoorden()
{
    // Matching is exact and case-sensitive. A control word that the writer starts to use must be
    // added here, or each use of it becomes a finding.
    static const std::set<std::string> woorden = {
        "rtf", "ansi", "deff", "deftab", "fonttbl", "f", "froman", "fnil", "fcharset", "fprq", "colortbl",
        "red", "green", "blue", "paperw", "paperh", "margl", "margr", "margt", "margb", "deflang", "pard",
        "plain", "fs", "par", "keepn", "tx", "tqr", "page", "tab", "endash", "b", "ul", "i", "striked",
        "strike", "cf", "cb", "highlight", "titlepg", "header", "field", "fldinst", "fldrslt", "cgrid", "lang",
    };
    return woorden;
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::vector<std::string> RtfLint(const std::vector<std::string>& lines)
{
    std::vector<std::string> bevindingen;
    int diepte = 0;
    // -1 means that no tab stop has been set since the last \pard, so that even \tx0 counts as
    // ascending.
    long vorigeTx = -1;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& regel = lines[n];
        const std::string waar = "regel " + std::to_string(n + 1) + ": ";
        if (regel == "\\page" && n > 0 && lines[n - 1] == "\\page")
            bevindingen.push_back(waar + "twee \\page-regels achter elkaar");
        // The loop header does not advance `i`; each branch must do so itself, or the scan would
        // hang.
        for (std::size_t i = 0; i < regel.size();) {
            const char c = regel[i];
            const auto b = static_cast<unsigned char>(c);
            // Through the unsigned value, bytes from 128 up pass as ordinary text. A raw tab (9)
            // is a finding, since a tab is written as the word \tab.
            if (b < 32 || b == 127) {
                bevindingen.push_back(waar + "stuurteken " + std::to_string(b));
                ++i;
            } else if (c == '{') {
                ++diepte;
                ++i;
            } else if (c == '}') {
                if (--diepte < 0) {
                    bevindingen.push_back(waar + "sluitaccolade zonder openingsaccolade");
                    // Back to 0, so that one stray brace does not cancel out a later opening one:
                    // "}{" gives a finding here and one unclosed group at the end.
                    diepte = 0;
                }
                ++i;
            } else if (c != '\\') {
                ++i;
            } else if (i + 1 >= regel.size()) {
                bevindingen.push_back(waar + "backslash aan het eind van de regel");
                ++i;
            } else if (!IsLetter(regel[i + 1])) {
                const char symbool = regel[i + 1];
                if (symbool != '\\' && symbool != '{' && symbool != '}' && symbool != ' ' && symbool != '*')
                    bevindingen.push_back(waar + "onbekend stuursymbool \\" + std::string(1, symbool));
                // Skips the symbol together with its backslash, so that an escaped \{ or \} does
                // not change the depth.
                i += 2;
            } else {
                // Splits a control word into name and parameter: "\tx1440 " gives "tx" and "1440",
                // and the blank after it is consumed too.
                std::size_t eind = i + 1;
                while (eind < regel.size() && IsLetter(regel[eind]))
                    ++eind;
                const std::string woord = regel.substr(i + 1, eind - i - 1);
                std::size_t getalEind = eind;
                if (getalEind < regel.size() && regel[getalEind] == '-')
                    ++getalEind;
                while (getalEind < regel.size() && IsDigit(regel[getalEind]))
                    ++getalEind;
                const std::string getal = regel.substr(eind, getalEind - eind);
                if (!ToegestaneWoorden().count(woord))
                    bevindingen.push_back(waar + "stuurwoord \\" + woord + " schrijft de schrijver niet");
                if (woord == "pard") {
                    // \pard resets the paragraph's tab stops, so the next \tx may start low again.
                    vorigeTx = -1;
                } else if (woord == "tx") {
                    // A \tx without a number becomes -1, which is never above the previous stop
                    // and is therefore reported.
                    const long positie = getal.empty() || getal == "-" ? -1 : std::stol(getal);
                    if (positie <= vorigeTx)
                        bevindingen.push_back(waar + "\\tx" + getal + " niet oplopend na \\tx" +
                                              std::to_string(vorigeTx));
                    // Taken over even after a finding: in \tx500\tx300\tx400 only 300 is reported,
                    // because 400 is compared with 300.
                    vorigeTx = positie;
                }
                i = getalEind;
                // One blank after a control word is its delimiter.
                if (i < regel.size() && regel[i] == ' ')
                    ++i;
            }
        }
    }
    // Checked after the last line only, since a group may span lines.
    if (diepte != 0)
        bevindingen.push_back("einde: " + std::to_string(diepte) + " groep(en) niet gesloten");
    return bevindingen;
}

::testing::AssertionResult RtfLintSchoon(const std::vector<std::string>& lines)
{
    const auto bevindingen = RtfLint(lines);
    if (bevindingen.empty())
        return ::testing::AssertionSuccess();
    auto fout = ::testing::AssertionFailure();
    for (const auto& b : bevindingen)
        fout << b << "\n";
    return fout;
}

} // namespace halvorin::testing
