/*
 * Judges the book year of a return, splits its days over the calendar years, and manages the
 * currency in which its amounts are entered. Dates are "ddmmyyyy" texts, compared as day numbers
 * in which 0 stands for an unreadable date. For the currency the order matters:
 * `BepaalFunctioneleValuta` sets the unit factor B[160], `BepaalOmrekenfactor` makes B[151] and
 * JN[70] from it, and the conversions and captions then rely on those.
 */
#include "returnmodel/book_year.h"

#include "foundation/date_routines.h"
#include "returnmodel/fiscal_tables.h"

#include <algorithm>
#include <cmath>

namespace halvorin {

namespace {

// Reads the leading digits and stops at the first other character: "12a" gives 12, an empty text
// 0. Callers pass two or four characters, so the value stays small.
int Getal(const std::string& tekst)
{
    int waarde = 0;
    for (char c : tekst) {
        if (c < '0' || c > '9') return waarde;
        waarde = waarde * 10 + (c - '0');
    }
    return waarde;
}

std::string Hoofdletters(std::string s)
{
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

// The normal last day of a book year that starts on day-month dm ("ddmm") of year y: the day before the same
// day-month a year later.
std::string NormaleLaatsteDag(const std::string& dm, int jaar)
{
    if (dm == "0101") return "3112" + VierCijfers(jaar);
    int dag = Getal(dm.substr(0, 2)) - 1;
    const int maandDm = Getal(dm.substr(2, 2));
    int maand = maandDm;
    const int volgendJaar = jaar + 1;
    // The first of a month goes back to the last day of the month before: "0103" in 2021 gives
    // 28-02-2022. January cannot arrive here with day 0, because "0101" has already returned.
    if (dag == 0) {
        maand -= 1;
        dag = 31;
        if (maandDm == 5 || maandDm == 7 || maandDm == 10 || maandDm == 12) dag = 30;
        if (maandDm == 3) dag = volgendJaar % 4 == 0 ? 29 : 28;
    }
    return TweeCijfers(dag) + TweeCijfers(maand) + VierCijfers(volgendJaar);
}

} // namespace

void ControleerBoekjaar(TAangifteWaarden& a)
{
    std::string& begin = a.Strings[7];
    // `begin` is a reference, so the repaired date is also stored in the return, before it is read
    // as a day number.
    if (begin.size() == 8 && begin.compare(4, 2, "00") == 0) begin = begin.substr(0, 4) + "19" + begin.substr(6, 2);

    std::string code = "a";
    const std::int32_t eerste = DatumTekstNaarDagnummer(begin);
    const std::int32_t laatste = DatumTekstNaarDagnummer(a.Strings[8]);
    if (eerste != 0 && laatste != 0 && laatste >= eerste) {
        // From here on both dates are readable and in order; otherwise the code stays "a".
        if (begin.size() < 8 || begin.compare(4, 4, "2021") != 0) {
            code = "b";
        } else {
            const int jaar = Getal(begin.substr(4, 4));
            std::string dm = begin.substr(0, 4);
            if (dm == "2902") dm = "0103";
            // The longest book year ends two days before the same day-month two years later.
            const std::int32_t uiterste = DatumTekstNaarDagnummer(dm + VierCijfers(jaar + 2)) - 2;
            if (uiterste < laatste) {
                code = "c";
            } else {
                const std::int32_t normaal = DatumTekstNaarDagnummer(NormaleLaatsteDag(dm, jaar));
                // For a start on 01-01-2021 the normal end is 31-12-2021: an end on 30-06-2021
                // gives "d", 31-03-2022 gives "e" and the normal day itself "f", which shows no
                // message.
                code = laatste < normaal ? "d" : laatste > normaal ? "e" : "f";
            }
        }
    }
    a.JaNee[71] = code;
    switch (code[0]) {
    case 'a': a.BoekjaarMelding = kFoutBoekjaar; break;
    case 'b': a.BoekjaarMelding = kFoutBoekjaarBegin; break;
    case 'c': a.BoekjaarMelding = kFoutBoekjaarTeLang; break;
    case 'd': a.BoekjaarMelding = kKortBoekjaar; break;
    case 'e': a.BoekjaarMelding = kLangBoekjaar; break;
    default: a.BoekjaarMelding.clear(); break;
    }
}

void BepaalBoekjaarDagen(TAangifteWaarden& a, std::int32_t& eersteDag, std::int32_t& laatsteDag,
                         std::int32_t& knipDag, std::int32_t& eind2022)
{
    eersteDag = DatumTekstNaarDagnummer(a.Strings[7]);
    laatsteDag = DatumTekstNaarDagnummer(a.Strings[8]);
    knipDag = DatumTekstNaarDagnummer("31122021");
    eind2022 = DatumTekstNaarDagnummer("31122022");

    // First and last day both count, hence the + 1. A book year from 01-07-2021 to 30-06-2022
    // gives x = 184, y = 181 and z = 365. Days after 31-12-2022 count in z only.
    const std::int64_t z = std::max<std::int64_t>(std::int64_t{laatsteDag} - eersteDag + 1, 0);
    const std::int64_t x = std::min<std::int64_t>(std::max<std::int64_t>(std::int64_t{knipDag} - eersteDag + 1, 0), z);
    // The day before counting for 2022 starts: 31-12-2021, or the eve of a book year that begins
    // later.
    const std::int64_t vanaf = std::max<std::int64_t>(std::int64_t{eersteDag} - 1, knipDag);
    std::int64_t y = std::max<std::int64_t>(laatsteDag - vanaf, 0);
    if (eind2022 < laatsteDag) y = std::max<std::int64_t>(eind2022 - vanaf, 0);
    y = std::min(y, z);
    a.BiljetArray[101] = static_cast<long double>(x);
    a.BiljetArray[102] = static_cast<long double>(y);
    a.BiljetArray[103] = static_cast<long double>(z);
}

bool IsGebrokenBoekjaar(const TAangifteWaarden& a)
{
    if (a.Strings[7].empty()) return false;
    // An unreadable last day has number 0 and so gives false.
    return DatumTekstNaarDagnummer(a.Strings[8]) > DatumTekstNaarDagnummer("31122021");
}

void BepaalOmrekenfactor(TAangifteWaarden& a)
{
    auto& B = a.BiljetArray;
    auto& JN = a.JaNee;
    JN[181] = "n";
    // Without a unit factor the amounts are in euros: factor 1 and an empty JN[70].
    if (B[160] <= 0.00001L) {
        B[151] = 1;
        JN[70].clear();
        return;
    }
    const long double factor = B[160] * B[152];
    B[151] = factor;
    JN[70] = "j";
    // Two limits apply. A unit of 100 at rate 0.9 gives 90, which is marked as unlikely but still
    // used; beyond roughly 0.0002 to 2000 the conversion is switched off as well.
    if (factor < 0.01999L || factor > 20.00001L) JN[181] = "j";
    if (factor < 0.00019L || factor > 2000.00001L) {
        JN[181] = "j";
        B[151] = 1;
        JN[70].clear();
    }
}

long double OmrekenenNaarEuro(const TAangifteWaarden& a, long double x)
{
    const long double factor = a.BiljetArray[151];
    if (a.JaNee[70] != "j" || factor == 0) return x;
    // At factor 0.5 an amount of 101 gives 50.5 + 0.5, so 51. Converting 51 back gives 102, so a
    // round trip need not return the same amount.
    return std::trunc(x * factor + 0.5L);
}

long double OmrekenenNaarValuta(const TAangifteWaarden& a, long double x)
{
    const long double factor = a.BiljetArray[151];
    if (a.JaNee[70] != "j" || factor == 0) return x;
    return std::trunc(x / factor + 0.5L);
}

void ZetValutaTeksten(TAangifteWaarden& a)
{
    InitSchijfgrenzen();
    const bool functioneel = a.JaNee[70] == "j";
    a.Strings[19] = functioneel ? "Invoer altijd in euro's" : "";
    a.Strings[18] = functioneel ? "in Func.valuta" : "in euro's";
}

void BepaalFunctioneleValuta(TAangifteWaarden& a)
{
    auto& tabel = ValutaTabel();
    std::string& code = a.Strings[16];
    // Row 0 serves a code shorter than three characters, rows 1 to 30 are searched, and row 31
    // takes a code that is not found.
    int k = 0;
    if (code.size() >= 3) {
        const std::string gezocht = Hoofdletters(code.substr(0, 3));
        k = 31;
        for (int i = 1; i <= 30; ++i) {
            if (tabel[i].code == gezocht) {
                k = i;
                break;
            }
        }
    }
    if (k == 31) {
        // A code of its own: kept with the entered unit factor in the writable row.
        tabel[31].code = code.substr(0, 3);
        // Limited before the cast, because converting a value outside the 32-bit range, or one
        // that is not a number, is undefined in C++.
        const long double eenheid = std::isfinite(a.BiljetArray[160]) ? std::trunc(a.BiljetArray[160]) : 0;
        tabel[31].eenheid = eenheid > 2147483647.0L ? 2147483647 : eenheid < -2147483647.0L ? -2147483647
                                                                                             : static_cast<std::int32_t>(eenheid);
        a.ValutaIndex = 31;
        return;
    }
    // For a code in the table, its own unit replaces whatever was entered in B[160].
    a.BiljetArray[160] = tabel[k].eenheid;
    code = tabel[k].code;
    a.ValutaIndex = k;
    if (k == 0) a.BiljetArray[152] = 0;
}

} // namespace halvorin
