#include "returnmodel/specification_list.h"

#include "foundation/float_routines.h"

#include <cmath>

namespace halvorin {

namespace {

// A value that is not finite (a damaged file can hold one) counts as 0.
std::string GeheelTekst(long double x)
{
    if (!std::isfinite(x)) return "0";
    const long double afgerond = RoundHalfEven(x);
    if (afgerond >= 9.2e18L || afgerond <= -9.2e18L) return FloatToStrFixedSep(afgerond, 0, ',');
    return std::to_string(static_cast<long long>(afgerond));
}

} // namespace

std::string SleutelBedrag(long double bedrag)
{
    return GeheelTekst(bedrag);
}

std::string SleutelPercentage(long double waarde)
{
    std::string tekst = FloatToStrFixedSep(waarde, 4, ',');
    const auto komma = tekst.find(',');
    if (komma != std::string::npos) {
        while (!tekst.empty() && tekst.back() == '0') tekst.pop_back();
        if (tekst.back() == ',') tekst.pop_back();
    }
    // The optional digit places of the pattern leave out a whole part of 0.
    const bool negatief = !tekst.empty() && tekst[0] == '-';
    const std::size_t begin = negatief ? 1 : 0;
    if (tekst.size() > begin && tekst[begin] == '0') tekst.erase(begin, 1);
    if (tekst == "-") tekst.clear();
    return tekst;
}

std::string BedragTekst(long double bedrag)
{
    if (bedrag == 0 || !std::isfinite(bedrag)) return {};
    const long double afgerond = RoundHalfEven(bedrag);
    if (afgerond >= 9.2e18L || afgerond <= -9.2e18L) return GeheelTekst(bedrag);
    return FormatInt64Width(static_cast<std::int64_t>(afgerond), 12);
}

} // namespace halvorin
