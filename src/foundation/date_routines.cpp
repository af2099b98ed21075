/*
 * Converts dates between three forms: text "ddmmyyyy" or "ddmmyy", a date value (a double counting
 * days from 30 December 1899, with the time as its fraction) and a day number counted from 1
 * January 1600. Text goes through TekstNaarDatumTijd and CodeerDatum to a value; DecodeerDatum and
 * DatumNaarTekst bring it back, and the day arithmetic runs along that path. Empty text and value
 * 0 stand for each other there. Invalid input throws on the way to a value, but gives false or 0
 * in the routines built on LeesDelen. Six-character texts get their century by a different rule in
 * different routines.
 */
#include "foundation/date_routines.h"

#include "foundation/edition_years.h"
#include "foundation/float_routines.h"
#include "foundation/run_time_errors.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

namespace halvorin {

// Index 0 is empty so that a month number 1..12 indexes directly.
const std::array<std::string, 14> MaandNamen = {
    "", "januari", "februari", "maart", "april", "mei", "juni", "juli",
    "augustus", "september", "oktober", "november", "december", "januari",
};

// February has its ordinary 28 days here; LengteVanMaand adds the leap day.
const std::array<int, 13> MaandDagen = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

namespace {

const char* const KorteMaandNamen[12] = {
    "jan", "feb", "mrt", "apr", "mei", "jun", "jul", "aug", "sep", "okt", "nov", "dec",
};
const char* const KorteDagNamen[7] = {"zo", "ma", "di", "wo", "do", "vr", "za"};
const char* const DagNamen[7] = {
    "zondag", "maandag", "dinsdag", "woensdag", "donderdag", "vrijdag", "zaterdag",
};

// Days since 1 January 1970 of a proleptic Gregorian date (valid far beyond the years 1..9999).
int64_t DagenSinds1970(int64_t y, int64_t m, int64_t d)
{
    // January and February count with the year before, so the leap day falls at the end of a year
    // that starts in March. 1 January 1970 becomes day 306 of year 1969, in all 719468 days after
    // 1 March of year 0, and the last line brings that to 0.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to land in the right
    // 400-year block of 146097 days.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Inverse of DagenSinds1970, by the same March-based year. The corrections in yoe take out the
// leap days before dividing by 365: day 0 gives doe 135080 and yoe 369, which leads back to 1
// January 1970.
void DatumUitDagen(int64_t z, int64_t& y, int& m, int& d)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Needs m already set: January and February belong to the next calendar year.
    y = yoe + era * 400 + (m <= 2);
}

const int64_t DatumNul = DagenSinds1970(1899, 12, 30);     // date value 0
const int64_t DagnummerNul = DagenSinds1970(1600, 1, 1);   // day number 0

// The month must be 1..12, since it indexes MaandDagen unchecked; callers test or clamp it first.
int LengteVanMaand(int jaar, int maand)
{
    if (maand == 2 && IsSchrikkeljaar(jaar))
        return 29;
    return MaandDagen[static_cast<size_t>(maand)];
}

// Counts positions from 1, so vanaf1 must be at least 1. A start past the end gives empty text,
// and a short tail gives what is left: position 5, length 4 of "010224" is "24".
std::string Deel(std::string_view tekst, size_t vanaf1, size_t aantal)
{
    if (vanaf1 > tekst.size())
        return {};
    return std::string(tekst.substr(vanaf1 - 1, aantal));
}

std::string AlleenCijfersVan(std::string_view tekst)
{
    std::string out;
    for (char c : tekst)
        if (c >= '0' && c <= '9')
            out += c;
    return out;
}

// Day, month and year of a 6- or 8-character date text that passes the calendar check; for 6 characters
// the year is the two digits only (the caller applies its century rule).
bool LeesDelen(std::string_view tekst, int& dag, int& maand, int& eeuw, int& jaarInEeuw)
{
    if (tekst.size() != 6 && tekst.size() != 8)
        return false;
    int32_t d = 0;
    int32_t m = 0;
    // Six-character texts are checked as 20yy. Where DatumTekstNaarDagnummer later chooses 19yy
    // (20..99), the leap years are the same, so the check on 29 February still holds.
    int32_t c = 20;
    int32_t y = 0;
    if (!StrToIntCheck(tekst.substr(0, 2), d) || !StrToIntCheck(tekst.substr(2, 2), m))
        return false;
    if (tekst.size() == 6) {
        if (!StrToIntCheck(tekst.substr(4, 2), y))
            return false;
    } else if (!StrToIntCheck(tekst.substr(4, 2), c) || !StrToIntCheck(tekst.substr(6, 2), y)) {
        return false;
    }
    // A part that reads as a negative number ("-1") is no calendar date either.
    if (d < 1 || m < 1 || c < 1 || y < 0 || d > 31 || m > 12)
        return false;
    if (m == 2 && d > (IsSchrikkeljaar(c * 100 + y) ? 29 : 28))
        return false;
    if (d == 31 && (m == 4 || m == 6 || m == 9 || m == 11))
        return false;
    dag = d;
    maand = m;
    eeuw = c;
    jaarInEeuw = y;
    return true;
}

std::string LowerAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace

// Whole days only: 1 January 1970 gives 25569. The month test stands before the day test because
// LengteVanMaand may only be called with a valid month.
double CodeerDatum(int jaar, int maand, int dag)
{
    if (jaar < 1 || jaar > 9999 || maand < 1 || maand > 12 || dag < 1 || dag > LengteVanMaand(jaar, maand))
        throw ConversionError("Ongeldige datum: " + TweeCijfers(dag) + "-" + TweeCijfers(maand) + "-"
                              + VierCijfers(jaar));
    return static_cast<double>(DagenSinds1970(jaar, maand, dag) - DatumNul);
}

// Gives the fraction of a day, 0 up to just below 1: 12:00 is 43200000 / 86400000 = 0.5. Second 60
// is refused, so callers that read the system clock bring it down to 59.
double CodeerTijd(int uur, int minuut, int seconde, int milliseconde)
{
    if (uur < 0 || uur > 23 || minuut < 0 || minuut > 59 || seconde < 0 || seconde > 59 || milliseconde < 0
        || milliseconde > 999)
        throw ConversionError("Ongeldige tijd: " + TweeCijfers(uur) + ":" + TweeCijfers(minuut) + ":"
                              + TweeCijfers(seconde));
    return (((uur * 60.0 + minuut) * 60.0 + seconde) * 1000.0 + milliseconde) / 86400000.0;
}

// The fraction is cut toward zero, also for negative values: -1.25 is 29 December 1899, with
// DecodeerTijd giving 06:00. A value that is not finite reads as 0, 30 December 1899.
void DecodeerDatum(double datum, int& jaar, int& maand, int& dag)
{
    // Values far outside the years the program uses are held at a bound instead of overflowing.
    double dagen = std::isfinite(datum) ? std::trunc(datum) : 0.0;
    if (dagen > 1e8)
        dagen = 1e8;
    if (dagen < -1e8)
        dagen = -1e8;
    int64_t y = 0;
    DatumUitDagen(static_cast<int64_t>(dagen) + DatumNul, y, maand, dag);
    jaar = static_cast<int>(y);
}

void DecodeerTijd(double datum, int& uur, int& minuut, int& seconde, int& milliseconde)
{
    double deel = std::isfinite(datum) ? std::fabs(datum - std::trunc(datum)) : 0.0;
    // Rounds to whole milliseconds because most times have no exact binary fraction. A fraction
    // that rounds up to a full day is held at 23:59:59.999, since the date part is decoded
    // separately and would not move along.
    auto ms = static_cast<int64_t>(std::llround(deel * 86400000.0));
    if (ms >= 86400000)
        ms = 86399999;
    milliseconde = static_cast<int>(ms % 1000);
    ms /= 1000;
    seconde = static_cast<int>(ms % 60);
    ms /= 60;
    minuut = static_cast<int>(ms % 60);
    uur = static_cast<int>(ms / 60);
}

// 1 is Sunday and 7 is Saturday. Value 0 gives remainder -1, raised to 6, so 7: 30 December 1899
// was a Saturday.
int DagVanDeWeek(double datum)
{
    auto dagen = static_cast<int64_t>(std::isfinite(datum) ? std::trunc(datum) : 0.0);
    int64_t r = (dagen - 1) % 7;
    if (r < 0)
        r += 7;
    return static_cast<int>(r) + 1;
}

double Nu()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Time zone offsets are whole seconds, so the milliseconds of the UTC clock also fit the local
    // time.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return CodeerDatum(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday)
           + CodeerTijd(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec, static_cast<int>(ms));
}

// Works to whole seconds; milliseconds are lost. The offset is the one in force at that moment, so
// summer time follows the date given. When the system cannot convert the moment, the value comes
// back unchanged.
double UtcNaarLokaal(double utc)
{
    // Date value 25569 is 1 January 1970, the start of the system clock's seconds.
    const std::time_t seconds = static_cast<std::time_t>(std::llround((utc - 25569.0) * 86400.0));
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        return utc;
    return CodeerDatum(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           CodeerTijd(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec, 0);
}

bool IsSchrikkeljaar(int jaar)
{
    return jaar % 4 == 0 && (jaar % 100 != 0 || jaar % 400 == 0);
}

bool IsGeldigeDatumTekst(std::string_view tekst)
{
    int d = 0, m = 0, c = 0, y = 0;
    return LeesDelen(tekst, d, m, c, y);
}

// Unreadable text gives 0, which is also the number of 1 January 1600. Two-digit years 20..99 are
// taken as 19yy and 00..19 as 20yy, unlike the rule in TekstNaarDatumTijd.
int32_t DatumTekstNaarDagnummer(std::string_view tekst)
{
    int d = 0, m = 0, c = 0, y = 0;
    if (!LeesDelen(tekst, d, m, c, y))
        return 0;
    int jaar = tekst.size() == 8 ? c * 100 + y : (y >= 20 ? 1900 + y : 2000 + y);
    // The formula below would step back to 1599 here, where -1461 / 4 truncates to -365, and 1
    // January 1600 would come out as 1 instead of 0.
    if (jaar == 1600 && m < 3)
        return m == 1 ? d - 1 : d + 30;
    if (m < 3) {
        jaar -= 1;
        m += 9;
    } else {
        m -= 3;
    }
    const int eeuwen = (jaar - 1600) / 100;
    const int rest = (jaar - 1600) % 100;
    // Counts from March 1600; the 59 places 1 March 1600 at 60, after 31 + 29 days. For 1 January
    // 2000: 109572 + 36159 + 306 + 1 + 59 = 146097.
    return (146097 * eeuwen) / 4 + (1461 * rest) / 4 + (153 * m + 2) / 5 + d + 59;
}

std::string DagnummerNaarDatumTekst(int32_t dagnummer)
{
    // Any day, also before 1980: a plain calendar conversion.
    int64_t jaar = 0;
    int maand = 0;
    int dag = 0;
    DatumUitDagen(DagnummerNul + dagnummer, jaar, maand, dag);
    return TweeCijfers(dag) + TweeCijfers(maand) + VierCijfers(static_cast<int>(jaar));
}

// Separators are dropped first, so "31-12-2024" and "31122024" read alike. Text without digits
// gives 0; another length than 6 or 8 digits throws runtime_error, and an impossible date or time
// throws the ConversionError of the encoders.
double TekstNaarDatumTijd(std::string_view datum, std::string_view tijd)
{
    const std::string d = AlleenCijfersVan(datum);
    if (d.empty())
        return 0;
    int jaar = 0;
    if (d.size() == 6) {
        jaar = 2000 + std::stoi(d.substr(4, 2));
        // The century moves with the tax year: with BelastingJaar 2024, "28" is 2028 and "29" is
        // 1929.
        if (jaar > BelastingJaar + 4)
            jaar -= 100;
    } else if (d.size() == 8) {
        jaar = std::stoi(d.substr(4, 4));
    } else {
        throw std::runtime_error("ongeldige datum");
    }
    double waarde = CodeerDatum(jaar, std::stoi(d.substr(2, 2)), std::stoi(d.substr(0, 2)));

    const std::string t = AlleenCijfersVan(tijd);
    if (t.empty())
        return waarde;
    // Accepted as hhmm, hhmmss or hhmmss plus three digits of milliseconds.
    if (t.size() != 4 && t.size() != 6 && t.size() != 9)
        throw std::runtime_error("ongeldige tijd");
    const int uur = std::stoi(t.substr(0, 2));
    const int minuut = std::stoi(t.substr(2, 2));
    const int seconde = t.size() >= 6 ? std::stoi(t.substr(4, 2)) : 0;
    const int ms = t.size() == 9 ? std::stoi(t.substr(6, 3)) : 0;
    const double tijdDeel = CodeerTijd(uur, minuut, seconde, ms);
    // Before 30 December 1899 the time is subtracted, because DecodeerTijd reads the fraction
    // without its sign: 06:00 on day -1 is -1.25.
    return waarde >= 0 ? waarde + tijdDeel : waarde - tijdDeel;
}

// Values within 1e-8 of 0 mean no date and give empty text, so 30 December 1899 itself cannot be
// shown.
std::string DatumNaarTekst(double datum)
{
    if (std::fabs(datum) < 1e-8)
        return {};
    int jaar = 0, maand = 0, dag = 0;
    DecodeerDatum(datum, jaar, maand, dag);
    return TweeCijfers(dag) + TweeCijfers(maand) + VierCijfers(jaar);
}

// Clamps instead of throwing: 31, 2, 2023 gives "28022023". Year and month are clamped first
// because the month length depends on both.
std::string DagMaandJaarTekst(int dag, int maand, int jaar)
{
    jaar = jaar < 1 ? 1 : (jaar > 9999 ? 9999 : jaar);
    maand = maand < 1 ? 1 : (maand > 12 ? 12 : maand);
    const int lengte = LengteVanMaand(jaar, maand);
    dag = dag < 1 ? 1 : (dag > lengte ? lengte : dag);
    return TweeCijfers(dag) + TweeCijfers(maand) + VierCijfers(jaar);
}

// Adds 100 and drops the leading 1: 7 becomes 107, then "07". Meant for 0..99; a larger number
// keeps only its tail, so 123 gives "23". The wider type keeps the addition from overflowing.
std::string TweeCijfers(int n)
{
    return std::to_string(static_cast<int64_t>(n) + 100).substr(1);
}

std::string VierCijfers(int n)
{
    return std::to_string(static_cast<int64_t>(n) + 10000).substr(1);
}

// Month and year ends follow from the day count: 1 day after "28022024" is "29022024". The result
// has an eight-digit date even when the text had six.
std::string DatumPlusDagen(int n, std::string_view tekst)
{
    const double waarde = TekstNaarDatumTijd(tekst, "") + n;
    return DatumNaarTekst(std::round(waarde));
}

std::string DatumMinDagen(int n, std::string_view tekst)
{
    return DatumPlusDagen(-n, tekst);
}

std::string VolgendeDag(std::string_view tekst)
{
    return DatumPlusDagen(1, tekst);
}

std::string VorigeDag(std::string_view tekst)
{
    return DatumPlusDagen(-1, tekst);
}

std::string DatumPlusWeken(int n, std::string_view tekst)
{
    return DatumPlusDagen(7 * n, tekst);
}

// Returns midnight of the same day next year; the time is dropped. 29 February becomes 28
// February, since the next year is never a leap year. With weekdagVerschuiving a weekend day moves
// back to Friday: from 1 June 2023 the result is 31 May 2024, as 1 June 2024 is a Saturday.
double JaarLater(bool weekdagVerschuiving, double datum)
{
    if (std::fabs(datum) < 1e-8)
        return 0;
    int jaar = 0, maand = 0, dag = 0;
    DecodeerDatum(datum, jaar, maand, dag);
    if (maand == 2 && dag == 29)
        dag = 28;
    double later = 0;
    try {
        later = CodeerDatum(jaar + 1, maand, dag);
    } catch (const ConversionError&) {
        // Reached when the next year falls outside 1..9999; this path keeps the time and skips the
        // weekend shift.
        return datum + 365;
    }
    if (weekdagVerschuiving) {
        const int weekdag = DagVanDeWeek(later);
        if (weekdag == 1)
            later -= 2;
        else if (weekdag == 7)
            later -= 1;
    }
    return later;
}

std::string DatumTekstJaarLater(std::string_view tekst, bool weekdagVerschuiving)
{
    if (tekst.empty())
        return {};
    return DatumNaarTekst(JaarLater(weekdagVerschuiving, TekstNaarDatumTijd(tekst, "")));
}

std::string DatumVoluit(std::string_view tekst)
{
    std::string dag = Deel(tekst, 1, 2);
    if (!dag.empty() && dag[0] == '0')
        dag.erase(0, 1);
    // Only the twelve months have a name: any other month number gives an empty name (the month table's
    // extra "januari" at 13 would print a date that does not exist).
    const int maand = MaandNummer(tekst);
    const std::string naam = maand >= 1 && maand <= 12 ? MaandNaam(tekst) : std::string();
    std::string jaar;
    if (tekst.size() == 6) {
        const std::string twee = Deel(tekst, 5, 2);
        // A third century rule, fixed at 80: "79" is 2079 and "80" is 1980.
        jaar = (StrToIntDef0(twee) < 80 ? "20" : "19") + twee;
    } else {
        jaar = Deel(tekst, 5, 4);
    }
    std::string uit = dag + " " + naam + " " + jaar;
    if (uit.size() > 25)
        uit.resize(25);
    return uit;
}

int MaandNummer(std::string_view tekst)
{
    return StrToIntDef0(Deel(tekst, 3, 2));
}

// Also accepts month 13, which gives "januari"; DatumVoluit therefore checks the range itself.
std::string MaandNaam(std::string_view tekst)
{
    const int maand = MaandNummer(tekst);
    if (maand < 0 || maand >= static_cast<int>(MaandNamen.size()))
        return {};
    return MaandNamen[static_cast<size_t>(maand)];
}

std::string DatumTekstMetScheiding(std::string_view tekst, std::string_view scheiding)
{
    if (tekst.empty())
        return {};
    std::string s(scheiding);
    return Deel(tekst, 1, 2) + s + Deel(tekst, 3, 2) + s + Deel(tekst, 5, 4);
}

std::string DatumTekstMetTeken(std::string_view tekst, char teken)
{
    if (tekst.empty())
        return {};
    const std::string t(1, teken);
    if (tekst.size() == 6)
        return Deel(tekst, 1, 2) + t + Deel(tekst, 3, 2) + t + Deel(tekst, 5, 2);
    return Deel(tekst, 1, 2) + t + Deel(tekst, 3, 2) + t + Deel(tekst, 5, 4);
}

// Puts the year first so that plain text order is date order: "31122024" becomes "20241231".
// Anything after eight characters is cut off, and other lengths come back unchanged.
std::string DatumSorteerTekst(std::string_view tekst)
{
    if (tekst.size() > 8)
        tekst = tekst.substr(0, 8);
    switch (tekst.size()) {
    case 4:
        return Deel(tekst, 3, 2) + Deel(tekst, 1, 2);
    case 6:
        return Deel(tekst, 5, 2) + Deel(tekst, 3, 2) + Deel(tekst, 1, 2);
    case 8:
        return Deel(tekst, 5, 4) + Deel(tekst, 3, 2) + Deel(tekst, 1, 2);
    default:
        return std::string(tekst);
    }
}

// Both texts need the same length, because two-digit years are compared without a century. Empty
// text comes before any date.
bool DatumTekstEerder(std::string_view a, std::string_view b)
{
    return DatumSorteerTekst(a) < DatumSorteerTekst(b);
}

std::string DatumTijdOpmaak(std::string_view opmaak, double datum)
{
    // Also gives empty text for negative dates and for a bare time before 02:24, which is 0.1 of a
    // day.
    if (datum < 0.1)
        return {};
    int jaar = 0, maand = 0, dag = 0, uur = 0, minuut = 0, seconde = 0, ms = 0;
    DecodeerDatum(datum, jaar, maand, dag);
    DecodeerTijd(datum, uur, minuut, seconde, ms);
    const int weekdag = DagVanDeWeek(datum) - 1;

    // Letters are matched in lower case, while literal text is copied from opmaak at the same
    // positions and so keeps its capitals.
    const std::string patroon = LowerAscii(opmaak);
    std::string uit;
    bool naUur = false;   // an "m" right after an hour means minutes
    size_t i = 0;
    while (i < patroon.size()) {
        const char c = patroon[i];
        if (c == '"' || c == '\'') {
            size_t einde = patroon.find(c, i + 1);
            // A quote that is not closed runs to the end of the pattern.
            if (einde == std::string::npos)
                einde = patroon.size();
            uit.append(opmaak.substr(i + 1, einde - i - 1));
            i = einde + 1;
            continue;
        }
        // The length of a run of equal letters chooses the form: on 5 March "d" gives "5" and "dd"
        // gives "05".
        size_t n = 1;
        while (i + n < patroon.size() && patroon[i + n] == c)
            ++n;
        switch (c) {
        case 'd':
            if (n == 1)
                uit += std::to_string(dag);
            else if (n == 2)
                uit += TweeCijfers(dag);
            else if (n == 3)
                uit += KorteDagNamen[weekdag];
            else
                uit += DagNamen[weekdag];
            naUur = false;
            break;
        case 'm':
            if (naUur) {
                uit += n == 1 ? std::to_string(minuut) : TweeCijfers(minuut);
            } else if (n == 1) {
                uit += std::to_string(maand);
            } else if (n == 2) {
                uit += TweeCijfers(maand);
            } else if (n == 3) {
                uit += KorteMaandNamen[maand - 1];
            } else {
                uit += MaandNamen[static_cast<size_t>(maand)];
            }
            naUur = false;
            break;
        case 'y':
            uit += n <= 2 ? TweeCijfers(jaar % 100) : VierCijfers(jaar);
            naUur = false;
            break;
        case 'h':
            uit += n == 1 ? std::to_string(uur) : TweeCijfers(uur);
            naUur = true;
            break;
        case 'n':
            uit += n == 1 ? std::to_string(minuut) : TweeCijfers(minuut);
            naUur = false;
            break;
        case 's':
            uit += n == 1 ? std::to_string(seconde) : TweeCijfers(seconde);
            naUur = false;
            break;
        case 'z':
            // Three or more letters pad to three digits: 7 becomes 1007, then "007".
            uit += n <= 2 ? std::to_string(ms) : std::to_string(ms + 1000).substr(1);
            naUur = false;
            break;
        case '/':
            uit.append(n, '-');   // the Dutch date separator
            break;
        // Copied text leaves naUur as it is, so in "hh:mm" the "mm" after the colon still means
        // minutes.
        default:
            uit.append(opmaak.substr(i, n));
            break;
        }
        i += n;
    }
    return uit;
}

// Local form without a zone: 45292.5 gives "2024-01-01T12:00:00".
std::string DatumTijdXml(double datum)
{
    return DatumTijdOpmaak("yyyy-mm-dd'T'hh:nn:ss", datum);
}

std::string VandaagKortTekst()
{
    const std::string vandaag = VandaagTekst();
    // Leaves out the century: "31122024" becomes "311224".
    return vandaag.substr(0, 4) + vandaag.substr(6, 2);
}

std::string VandaagTekst()
{
    return DatumNaarTekst(Nu());
}

std::string TijdNuTekst()
{
    return DatumTijdOpmaak("hhnn", Nu());
}

} // namespace halvorin
