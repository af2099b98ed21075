/*
 * Matches typed search text against row values and picks the row to go to, leaving the reading of
 * rows to a callback. The text is prepared once, each value is then compared according to its
 * field kind, and the row scan decides the order in which rows are tried. The type-ahead class
 * holds the only state kept between calls: the text so far, the last moment and whether the last
 * search found a row.
 */
#include "admin/db_list_search.h"

#include "foundation/accents.h"
#include "foundation/date_routines.h"
#include "foundation/str_types.h"
#include "foundation/text_encoding.h"

#include <cmath>
#include <stdexcept>

namespace halvorin {

namespace {

bool IsLetterOfCijfer(unsigned char c)
{
    // ASCII letters and digits, and the letters of the code page (accented letters from 0xC0 up, except the
    // multiplication and division signs, and the few letters below).
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return true;
    if (c >= 0xC0 && c != 0xD7 && c != 0xF7)
        return true;
    return c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F;
}

} // namespace

bool IsGeheelGetal(std::string_view tekst, std::int64_t& waarde)
{
    if (tekst.empty())
        return false;
    std::size_t i = tekst.front() == '-' ? 1 : 0;
    // At most 18 digits fit a 64-bit integer with certainty, so the sum below cannot overflow. A
    // lone "-" is refused here, and waarde is written only on success.
    if (i == tekst.size() || tekst.size() - i > 18)
        return false;
    std::int64_t n = 0;
    for (; i < tekst.size(); ++i) {
        if (tekst[i] < '0' || tekst[i] > '9')
            return false;
        n = n * 10 + (tekst[i] - '0');
    }
    waarde = tekst.front() == '-' ? -n : n;
    return true;
}

TSoortVeld SoortVeldVan(ado::ColumnType type)
{
    switch (type) {
    case ado::ColumnType::Text: return svTekst;
    case ado::ColumnType::Integer: return svGeheel;
    case ado::ColumnType::DateTime: return svDatum;
    // Other column types have to be skipped by the caller, since CheckGevonden throws for svGeen.
    default: return svGeen;
    }
}

std::string ZoekTekstVoorbereid(std::string_view tekst)
{
    // Folded as the plain column of an accent pair is folded, so that "caf\xE9" finds the plain "Cafe".
    return ZoekVorm(Trim(tekst));
}

// Only the value is folded here, so zoek must already have been through ZoekTekstVoorbereid; a
// capital in it would match no text.
bool CheckGevonden(const ado::Value& waarde, TSoortVeld soort, std::string_view zoek)
{
    switch (soort) {
    case svTekst: {
        if (waarde.IsNull())
            return false;
        std::string genormaliseerd;
        // "Jansen-de Vries" becomes "jansendevries" for the search "jansende", but keeps its "-"
        // for "n-d", so both find it.
        for (const char c : ZoekVorm(Trim(waarde.AsText())))
            if (IsLetterOfCijfer(static_cast<unsigned char>(c)) || zoek.find(c) != std::string_view::npos)
                genormaliseerd += c;
        // An empty search text also comes here and matches each value that is not null.
        if (zoek.size() < 3)
            return genormaliseerd.rfind(zoek, 0) == 0;
        return genormaliseerd.find(zoek) != std::string::npos;
    }
    case svGeheel: {
        std::int64_t getal = 0;
        return !waarde.IsNull() && IsGeheelGetal(zoek, getal) && waarde.AsInteger() == getal;
    }
    case svDatum: {
        if (waarde.IsNull())
            return false;
        std::string cijfers;
        // Separators are dropped before reading, so "01-02-2024" is read as "01022024".
        for (const char c : zoek)
            if (c >= '0' && c <= '9')
                cijfers += c;
        double datum = 0;
        try {
            datum = TekstNaarDatumTijd(cijfers, "");
        } catch (const std::exception&) {
            return false;
        }
        // The fraction of a date value is its time of day; rounding both down compares days only.
        return std::floor(waarde.AsDateTime()) == std::floor(datum);
    }
    default: throw std::runtime_error("Foutief veldtype in ZoekDeKlant.CheckGevonden");
    }
}

int ZoekRij(int aantal, int huidig, bool verderEerst, int richting, const std::function<bool(int)>& past)
{
    if (aantal <= 0)
        return -1;
    const auto scanOmlaag = [&](int van) {
        for (int r = std::max(0, van); r < aantal; ++r)
            if (past(r))
                return r;
        return -1;
    };
    const auto scanOmhoog = [&](int van) {
        for (int r = std::min(aantal - 1, van); r >= 0; --r)
            if (past(r))
                return r;
        return -1;
    };
    if (richting == kZoekAlles)
        return scanOmlaag(0);
    // Without a current row both directions start from row 0.
    if (huidig < 0)
        huidig = 0;
    if (richting == kZoekOmlaag) {
        const int van = verderEerst && huidig < aantal - 1 ? huidig + 1 : huidig;
        const int rij = scanOmlaag(van);
        // The second pass covers the whole list, so the current row can be found again. With 5
        // rows, current row 2 and verderEerst, the order is 3, 4 and then 0 to 4.
        return rij >= 0 ? rij : scanOmlaag(0);
    }
    const int van = verderEerst && huidig > 0 ? huidig - 1 : huidig;
    const int rij = scanOmhoog(van);
    return rij >= 0 ? rij : scanOmhoog(aantal - 1);
}

std::string TTypVooruit::Letter(char letter, double moment, bool& verderEerst)
{
    // A moment before the previous letter's (another clock) starts a new text, as a pause does.
    if (gevonden_ && moment >= vorige_ && moment - vorige_ < 1.5) {
        tekst_ += letter;
        // The current row matched the shorter text and may match the longer one too, so it must be
        // tried first.
        verderEerst = false;
    } else {
        tekst_ = std::string(1, letter);
        verderEerst = true;
    }
    // Set for each letter, so the 1.5 seconds run from letter to letter and not from the start of
    // the text.
    vorige_ = moment;
    return tekst_;
}

} // namespace halvorin
