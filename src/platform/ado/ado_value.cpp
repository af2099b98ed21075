#include "platform/ado/ado_value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace halvorin::ado {

namespace {

// Days from 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

// 30 December 1899 counted from 1 January 1970.
constexpr std::int64_t kEpochOffset = -25569;

} // namespace

Value Value::Blob(std::string bytes)
{
    Value v;
    v.kind_ = Kind::Blob;
    v.text_ = std::move(bytes);
    return v;
}

Value Value::DatumTijd(double days)
{
    Value v;
    v.kind_ = Kind::DateTime;
    v.ZetGetal(static_cast<long double>(days));
    return v;
}

std::int64_t Value::AsInteger() const
{
    switch (kind_) {
    case Kind::Integer: return Int();
    case Kind::Float:
    case Kind::DateTime: return static_cast<std::int64_t>(Ext());
    case Kind::Text: return std::strtoll(text_.c_str(), nullptr, 10);
    default: return 0;
    }
}

long double Value::AsFloat() const
{
    switch (kind_) {
    case Kind::Integer: return static_cast<long double>(Int());
    case Kind::Float:
    case Kind::DateTime: return Ext();
    case Kind::Text: return std::strtold(text_.c_str(), nullptr);
    default: return 0;
    }
}

std::string Value::AsText() const
{
    switch (kind_) {
    case Kind::Integer: return std::to_string(Int());
    case Kind::Float: {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.18Lg", Ext());
        return buf;
    }
    case Kind::DateTime: return DatumTijdNaarIso(static_cast<double>(Ext()));
    case Kind::Text:
    case Kind::Blob: return text_;
    default: return {};
    }
}

double Value::AsDateTime() const
{
    switch (kind_) {
    case Kind::DateTime:
    case Kind::Float: return static_cast<double>(Ext());
    case Kind::Integer: return static_cast<double>(Int());
    case Kind::Text: {
        double d = 0;
        return IsoNaarDatumTijd(text_, d) ? d : 0;
    }
    default: return 0;
    }
}

bool Value::operator==(const Value& other) const
{
    if (kind_ != other.kind_)
        return false;
    switch (kind_) {
    case Kind::Null: return true;
    case Kind::Integer: return Int() == other.Int();
    case Kind::Float:
    case Kind::DateTime: return Ext() == other.Ext();
    default: return text_ == other.text_;
    }
}

std::string DatumTijdNaarIso(double days)
{
    // Whole seconds since the epoch of the day numbers, rounded half away from zero.
    const long double totalSeconds = std::round(static_cast<long double>(days) * 86400.0L);
    std::int64_t secs = static_cast<std::int64_t>(totalSeconds);
    std::int64_t day = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
    std::int64_t rest = secs - day * 86400;
    std::int64_t y;
    unsigned m, d;
    CivilFromDays(day + kEpochOffset, y, m, d);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u %02lld:%02lld:%02lld", static_cast<long long>(y), m, d,
                  static_cast<long long>(rest / 3600), static_cast<long long>(rest / 60 % 60),
                  static_cast<long long>(rest % 60));
    return buf;
}

bool IsoNaarDatumTijd(std::string_view text, double& days)
{
    auto digits = [&](std::size_t pos, std::size_t n, int& out) {
        if (pos + n > text.size())
            return false;
        out = 0;
        for (std::size_t i = pos; i < pos + n; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    int y, mo, d, h = 0, mi = 0, s = 0;
    if (!digits(0, 4, y) || text.size() < 10 || text[4] != '-' || !digits(5, 2, mo) || text[7] != '-' ||
        !digits(8, 2, d))
        return false;
    if (mo < 1 || mo > 12 || d < 1 || d > 31)
        return false;
    double fraction = 0;
    if (text.size() > 10) {
        if ((text[10] != ' ' && text[10] != 'T') || !digits(11, 2, h) || text.size() < 16 || text[13] != ':' ||
            !digits(14, 2, mi))
            return false;
        if (text.size() > 16) {
            if (text[16] != ':' || !digits(17, 2, s))
                return false;
            if (text.size() > 19) {
                if (text[19] != '.')
                    return false;
                fraction = std::strtod(std::string(text.substr(19)).c_str(), nullptr);
            }
        }
    }
    const std::int64_t day = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) - kEpochOffset;
    days = static_cast<double>(day) + (h * 3600.0 + mi * 60.0 + s + fraction) / 86400.0;
    return true;
}

} // namespace halvorin::ado
