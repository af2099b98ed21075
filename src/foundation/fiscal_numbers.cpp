#include "foundation/fiscal_numbers.h"

#include "foundation/float_routines.h"
#include "foundation/str_types.h"

#include <string_view>
#include <vector>

namespace halvorin {

namespace {

constexpr std::size_t MaxInvoer = 15;

bool IsCijfer(char c) { return c >= '0' && c <= '9'; }
bool IsLetterOfCijfer(char c)
{
    return IsCijfer(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Characters first..last (1-based, inclusive) as far as the text reaches.
std::string Deel(const std::string& tekst, std::size_t eerste, std::size_t laatste)
{
    if (eerste > tekst.size() || laatste < eerste)
        return {};
    return tekst.substr(eerste - 1, laatste - eerste + 1);
}

std::string Vanaf(const std::string& tekst, std::size_t eerste)
{
    return eerste > tekst.size() ? std::string() : tekst.substr(eerste - 1);
}

// Appends "." and the part.
void MetPunt(std::string& result, const std::string& deel)
{
    result += '.';
    result += deel;
}

std::size_t LengteVoorloop(const std::string& tekst)
{
    std::size_t n = 0;
    while (n < tekst.size() && (tekst[n] == ' ' || tekst[n] == '.' || IsCijfer(tekst[n])))
        ++n;
    return n;
}

} // namespace

std::string FiscaalNummerOpmaak(const std::string& tekst)
{
    const std::string getrimd = TrimSpaties(tekst.substr(0, MaxInvoer));
    if (getrimd.empty())
        return Spaties(11);
    const std::string nummer = LeadingZeros(getrimd, 9);
    return Deel(nummer, 1, 4) + " " + Deel(nummer, 5, 6) + " " + Deel(nummer, 7, 9);
}

std::string FiscaalNummerNegenCijfers(const std::string& tekst)
{
    const std::string cijfers = AlleenCijfers(tekst.substr(0, MaxInvoer));
    if (cijfers.empty())
        return {};
    return LeadingZeros(cijfers, 9);
}

std::string FiscaalNummerUitTekst(const std::string& tekst)
{
    const std::size_t n = LengteVoorloop(tekst);
    if (n == 0)
        return {};
    return FiscaalNummerNegenCijfers(tekst.substr(0, n));
}

std::string AanslagnummerOpgeslagen(const std::string& tekst)
{
    std::string uit;
    bool punt = false;
    for (char c : UpCaseStr(tekst)) {
        if (c == '.') {
            punt = true;
            continue;
        }
        if (!IsLetterOfCijfer(c))
            continue;
        if (punt && !uit.empty())
            uit += '.';
        punt = false;
        uit += c;
    }
    // The dots of the fiscal number and the one after the tax letter are the display's own ("8123.45.678.V."): a
    // number typed as a screen shows it is stored as the assessment has it.
    const std::size_t n = LengteVoorloop(uit);
    if (n == 0 || n >= uit.size())
        return uit;
    std::string fiscaal = uit.substr(0, n);
    std::erase(fiscaal, '.');
    std::string rest = uit.substr(n + 1);
    if (!rest.empty() && rest.front() == '.')
        rest.erase(0, 1);
    uit = fiscaal + uit[n] + rest;
    // Groups that the letter's own grouping gives anyway are not kept: the number is stored without dots, as typed
    // without them, and shows the same.
    std::string zonder = uit;
    std::erase(zonder, '.');
    return AanslagnummerOpmaak(zonder) == AanslagnummerOpmaak(uit) ? zonder : uit;
}

std::string AanslagnummerOpmaak(const std::string& tekst)
{
    if (TrimSpaties(tekst).empty())
        return {};
    const std::size_t n = LengteVoorloop(tekst);
    const std::string fn = FiscaalNummerNegenCijfers(tekst.substr(0, n));
    std::string result = Deel(fn, 1, 4);
    MetPunt(result, Deel(fn, 5, 6));
    MetPunt(result, Deel(fn, 7, 9));
    if (n >= tekst.size())
        return result;

    const std::string letter = UpCaseStr(tekst.substr(n, 1));
    MetPunt(result, letter);
    if (n + 1 >= tekst.size())
        return result;

    // A number stored with its groups (a dot between them, as the user entered it from the assessment) shows
    // those groups; a number without them is grouped by its tax letter. A group is never empty.
    std::string rest;
    std::vector<std::string> groepen(1);
    for (std::size_t i = n + 1; i < tekst.size(); ++i) {
        if (IsLetterOfCijfer(tekst[i])) {
            rest += tekst[i];
            groepen.back() += tekst[i];
        } else if (tekst[i] == '.' && !groepen.back().empty()) {
            groepen.emplace_back();
        }
    }
    if (groepen.back().empty())
        groepen.pop_back();
    if (groepen.size() > 1) {
        for (const std::string& groep : groepen)
            MetPunt(result, UpCaseStr(groep));
        return result;
    }
    if (rest.size() < 3) {
        MetPunt(result, Deel(rest, 1, 1));
        MetPunt(result, Deel(rest, 2, 2));
    } else if (letter == "H" || letter == "W") {
        MetPunt(result, Deel(rest, 1, 2));
        MetPunt(result, Deel(rest, 3, 4));
        if (rest.size() > 4)
            MetPunt(result, Vanaf(rest, 5));
    } else if (letter == "T") {
        MetPunt(result, Deel(rest, 1, 2));
        MetPunt(result, Deel(rest, 3, 4));
        if (rest.size() > 4)
            MetPunt(result, Deel(rest, 5, 7));
    } else {
        MetPunt(result, Deel(rest, 1, 2));
        MetPunt(result, Deel(rest, 3, 3));
        if (rest.size() > 3)
            MetPunt(result, Deel(rest, 4, 5));
        if (rest.size() > 5)
            MetPunt(result, Vanaf(rest, 6));
    }
    return result;
}

std::string FiscaalNummerKenmerk(const std::string& fiscaalNummer, int nummer, const std::string& suffix)
{
    return FiscaalNummerNegenCijfers(fiscaalNummer) + "-" + IntToStrZeros(nummer, 2) + "-" + suffix;
}

std::string MetElfproefCijfer(const std::string& tekst)
{
    const std::string kaal = BehoudTekens(tekst, "0123456789Xx");
    if (kaal.empty() || kaal == "X" || kaal == "x")
        return {};
    const std::string acht = LeadingZeros(kaal, 9).substr(0, 8);
    int som = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        if (!IsCijfer(acht[i]))
            return {};
        som += (acht[i] - '0') * static_cast<int>(9 - i);
    }
    const int rest = som % 11;
    if (rest == 10)
        return {};
    return acht + static_cast<char>('0' + rest);
}

} // namespace halvorin
