/*
 * Computes the levy interest on an amount between two dates from a table of rate periods, kept
 * with the input and results in one shared record. BouwHeffingsrenteTabel resets that record, so
 * it must run before the saved periods are read and before dates and amount are filled in.
 * BerekenHeffingsrente turns dates into day numbers with months of 30 and years of 360 days, clips
 * each period to the requested range and adds up the amounts. A separate check reports the stretch
 * after the last known rate, and the remaining routines convert the table to and from a
 * fixed-layout file.
 */
#include "workflow/levy_interest.h"

#include "foundation/atomic_file_write.h"
#include "foundation/date_routines.h"
#include "foundation/extended_bytes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace halvorin {

namespace {

// A built-in rate period: first and last day as ddmmyyyy text, both inclusive, and the yearly rate
// in percent.
struct TIngebouwd {
    const char* aanvang;
    const char* einde;
    long double rente;
};

// The periods run in date order and join up without gaps. The list must hold exactly
// kHeffingsrenteIngebouwd entries: with fewer, the rest would have null texts, which
// BouwHeffingsrenteTabel copies into strings.
constexpr TIngebouwd kIngebouwd[kHeffingsrenteIngebouwd] = {
    {"01041987", "31121989", 8},     {"01011990", "30061990", 10},    {"01071990", "31121991", 11},
    {"01011992", "30091992", 12},    {"01101992", "31121992", 7.9L},  {"01011993", "31031993", 7.1L},
    {"01041993", "30061993", 6.65L}, {"01071993", "30091993", 6.45L}, {"01101993", "31121993", 5.55L},
    {"01011994", "31031994", 5.15L}, {"01041994", "30061994", 4.9L},  {"01071994", "30091994", 5.25L},
    {"01101994", "30061995", 5},     {"01071995", "30091995", 4.5L},  {"01101995", "31121995", 4.25L},
    {"01011996", "31031996", 4},     {"01041996", "30061996", 3.25L}, {"01071996", "30061997", 2.5L},
    {"01071997", "31121997", 3},     {"01011998", "30061999", 3.25L}, {"01071999", "31032000", 2.75L},
    {"01042000", "30062000", 3.25L}, {"01072000", "30092000", 4},     {"01102000", "31122000", 4.5L},
    {"01012001", "31032001", 4.7L},  {"01042001", "30062001", 4.1L},  {"01072001", "30092001", 4.45L},
    {"01102001", "31122001", 4.2L},  {"01012002", "31032002", 3.45L}, {"01042002", "31032003", 3.25L},
    {"01042003", "30062003", 3.1L},  {"01072003", "30092003", 2.5L},  {"01102003", "31122003", 2},
    {"01012004", "31122004", 3.5L},  {"01012005", "31122005", 5},     {"01012006", "31032006", 3.5L},
    {"01042006", "30062006", 3.75L}, {"01072006", "30092006", 4},     {"01102006", "31122006", 4.25L},
    {"01012007", "31032007", 4.7L},  {"01042007", "30062007", 5},     {"01072007", "30092007", 5.25L},
    {"01102007", "31122007", 5.4L},  {"01012008", "31032008", 5.3L},  {"01042008", "30062008", 4.75L},
    {"01072008", "30092008", 5.15L}, {"01102008", "31122008", 5.45L}, {"01012009", "31032009", 4.9L},
    {"01042009", "30062009", 3.5L},  {"01072009", "30092009", 2.75L}, {"01102009", "30062011", 2.5L},
    {"01072011", "30092011", 2.75L}, {"01102011", "31122011", 3},     {"01012012", "31032012", 2.85L},
    {"01042012", "30062012", 2.3L},  {"01072012", "30092012", 2.5L},  {"01102012", "31122012", 2.25L},
    {"01012013", "31032014", 3},     {"01042014", "31082014", 8.25L}, {"01092014", "28022015", 8.15L},
    {"01032015", "31082015", 8.05L},
};

// One length byte followed by room for 40 characters.
constexpr std::size_t kTekstGrootte = 41;
// The rates come first in the file, 10 bytes each, so 65 periods fill the first 650 bytes; the
// start dates follow, then the end dates.
constexpr std::size_t kAanvangOffset = 650;
constexpr std::size_t kEindeOffset = kAanvangOffset + kHeffingsrentePerioden * kTekstGrootte;  // 3315

// The number of the first n characters of a text; an unreadable part counts as 0.
int Deel(std::string_view t, std::size_t van, std::size_t lengte)
{
    int n = 0;
    for (std::size_t i = van; i < van + lengte && i < t.size(); ++i) {
        // One character that isn't a digit makes the whole part 0, also when digits came before
        // it.
        if (t[i] < '0' || t[i] > '9')
            return 0;
        n = n * 10 + (t[i] - '0');
    }
    return van < t.size() ? n : 0;
}

// Day count with 30-day months and 360-day years from 1980: 01042014 gives 1 + 90 + 12240 = 12331.
// Month 0 counts as January, and years before 1980 count as 1980.
long Dagnummer(int d, int m, int j)
{
    if (m == 0)
        m = 1;
    return d + 30L * (m - 1) + 360L * std::max(0, j - 1980);
}

void SchrijfTekst(std::string& uit, std::size_t offset, const std::string& tekst)
{
    // Longer text is cut to 40 characters so that it can't run into the next field. Bytes after a
    // shorter text keep the zeros of the caller's buffer.
    const std::size_t n = std::min<std::size_t>(tekst.size(), kTekstGrootte - 1);
    uit[offset] = static_cast<char>(n);
    std::memcpy(&uit[offset + 1], tekst.data(), n);
}

std::string LeesTekst(std::string_view in, std::size_t offset)
{
    // The length byte is capped at 40, so a damaged one can't pull in the next field. The offset
    // must lie within the input, which the size check in LeesHeffingsrenteInhoud ensures.
    const std::size_t n = std::min<std::size_t>(static_cast<unsigned char>(in[offset]), kTekstGrootte - 1);
    return std::string(in.substr(offset + 1, n));
}

} // namespace

THeffingsrente& Heffingsrente()
{
    static THeffingsrente waarden;
    return waarden;
}

void BouwHeffingsrenteTabel()
{
    THeffingsrente& h = Heffingsrente();
    // Clears the whole record, including the dates, the amount and the spare periods.
    h = THeffingsrente{};
    for (int i = 0; i < kHeffingsrenteIngebouwd; ++i) {
        h.Tabel[static_cast<std::size_t>(i)].Aanvang = kIngebouwd[i].aanvang;
        h.Tabel[static_cast<std::size_t>(i)].Einde = kIngebouwd[i].einde;
        h.Tabel[static_cast<std::size_t>(i)].Rente = kIngebouwd[i].rente;
    }
}

long RenteDagVan(std::string_view datum)
{
    // A missing start gives a day beyond 2060, so with an ordinary end date the range is empty and
    // the interest is 0.
    if (datum.empty())
        return 30000;
    int d = Deel(datum, 0, 2), m = Deel(datum, 2, 2), j = Deel(datum, 4, 4);
    // A start on a day that the 30-day month doesn't count moves to the first of the next month:
    // 31122014 becomes 01012015, day 12601.
    if (d == 29 && m == 2) {
        d = 1;
        m = 3;
    } else if (d == 31) {
        d = 1;
        if (++m > 12) {
            m = 1;
            ++j;
        }
    }
    return Dagnummer(d, m, j);
}

long RenteDagTot(std::string_view datum)
{
    if (datum.empty())
        return 0;
    int d = Deel(datum, 0, 2);
    const int m = Deel(datum, 2, 2), j = Deel(datum, 4, 4);
    // An end date moves back instead: 31122014 counts as the 30th, day 12600, right before a start
    // on 01012015, so adjoining periods neither overlap nor leave a gap.
    if (d == 29 && m == 2)
        d = 28;
    else if (d == 31)
        d = 30;
    return Dagnummer(d, m, j);
}

long RenteDagTotFebruari(std::string_view datum, std::string_view latereDatum)
{
    long dag = RenteDagTot(datum);
    const std::string_view ddmm = datum.substr(0, std::min<std::size_t>(4, datum.size()));
    // Fills February up to 30 days when the range runs on past it: 28022015 is day 12658 and
    // becomes 12660, so that 01032015, day 12661, follows directly. If the range ends by that
    // date, the extra days aren't counted.
    if ((ddmm == "2802" || ddmm == "2902") && RenteDagTot(datum) < RenteDagTot(latereDatum))
        dag += 2;
    return dag;
}

void BerekenHeffingsrente()
{
    THeffingsrente& h = Heffingsrente();
    // Clears the earlier results first, so the early return below leaves no old days or amounts
    // behind.
    for (THeffingsrentePeriode& p : h.Tabel)
        p.Dagen = p.Bedrag = 0;
    const long s = std::max(0L, RenteDagVan(h.HefVanDatum));
    const long e = RenteDagTot(h.HefTotDatum);
    if (s > e) {
        h.HefTotaal = 0;
        return;
    }
    int laatste = -1;
    for (int i = 0; i < kHeffingsrentePerioden; ++i) {
        THeffingsrentePeriode& p = h.Tabel[static_cast<std::size_t>(i)];
        // A period without a start or end date doesn't take part and keeps 0 days.
        if (p.Aanvang.empty() || p.Einde.empty())
            continue;
        const long van = std::max(s, RenteDagVan(p.Aanvang));
        const long tot = std::min(e, RenteDagTotFebruari(p.Einde, h.HefTotDatum));
        // Both end days count, hence the + 1; a period outside the range gives a negative
        // difference and 0 days.
        p.Dagen = tot - van >= 0 ? static_cast<long double>(tot - van + 1) : 0;
        if (p.Dagen > 0)
            laatste = i;
    }
    // RenteDagTot counted the 31st as the 30th, so the last period with days gets that day back.
    // From 01012015 to 31012015 this gives 30 + 1 = 31 days.
    if (h.HefTotDatum.rfind("31", 0) == 0 && laatste >= 0)
        h.Tabel[static_cast<std::size_t>(laatste)].Dagen += 1;
    h.HefTotaal = 0;
    for (THeffingsrentePeriode& p : h.Tabel) {
        // Rounds each period down to whole cents before adding: 31 days at 8.15% on 1000 gives
        // 701.8 cents, so 7.01. The small addition keeps a result just below a whole cent through
        // floating-point error from losing that cent.
        p.Bedrag = std::trunc(p.Dagen * p.Rente * h.HefBedrag / 360 + 0.0001L) / 100;
        h.HefTotaal += p.Bedrag;
    }
}

THeffingsrenteZonderTarief HeffingsrenteZonderTarief()
{
    const THeffingsrente& h = Heffingsrente();
    THeffingsrenteZonderTarief gat;
    // Incomplete dates, or an end before the start, give back the empty result.
    if (h.HefVanDatum.size() < 8 || h.HefTotDatum.size() < 8 || DatumTekstEerder(h.HefTotDatum, h.HefVanDatum))
        return gat;
    std::string laatsteEinde;
    // Looks for the latest end date among the periods with a start and a real rate; a rate below
    // 0.001 counts as not filled in.
    for (const THeffingsrentePeriode& p : h.Tabel)
        if (!p.Aanvang.empty() && p.Einde.size() >= 8 && p.Rente >= 0.001L &&
            (laatsteEinde.empty() || DatumTekstEerder(laatsteEinde, p.Einde)))
            laatsteEinde = p.Einde.substr(0, 8);
    if (!laatsteEinde.empty() && !DatumTekstEerder(laatsteEinde, h.HefTotDatum))
        return gat;
    const std::string naEinde = laatsteEinde.empty() ? h.HefVanDatum : VolgendeDag(laatsteEinde);
    // The stretch begins on the day after the last rate or at the requested start, whichever is
    // later. With a last end of 31082015 and a range from 01012015 to 31122015, it runs from
    // 01092015 to 31122015.
    gat.Van = DatumTekstEerder(h.HefVanDatum, naEinde) ? naEinde : h.HefVanDatum.substr(0, 8);
    gat.Tot = h.HefTotDatum.substr(0, 8);
    return gat;
}

std::string HeffingsrenteBestandInhoud()
{
    const THeffingsrente& h = Heffingsrente();
    // Starts from zeros, so unused text space has a fixed content. All periods are written,
    // including the built-in ones that reading mostly ignores.
    std::string uit(kHefr2022Grootte, '\0');
    for (std::size_t i = 0; i < kHeffingsrentePerioden; ++i) {
        const TExtendedBytes b = ExtendedNaarBytes(h.Tabel[i].Rente);
        std::memcpy(&uit[i * 10], b.data(), b.size());
        SchrijfTekst(uit, kAanvangOffset + i * kTekstGrootte, h.Tabel[i].Aanvang);
        SchrijfTekst(uit, kEindeOffset + i * kTekstGrootte, h.Tabel[i].Einde);
    }
    return uit;
}

bool LeesHeffingsrenteInhoud(std::string_view in)
{
    // Checked before anything is changed: content of another size leaves the table as it was, and
    // the fixed offsets below rely on it.
    if (in.size() != kHefr2022Grootte)
        return false;
    THeffingsrente& h = Heffingsrente();
    // Only what the dialog lets the user change: the end of the last built-in period and the spare periods.
    h.Tabel[kHeffingsrenteIngebouwd - 1].Einde = LeesTekst(in, kEindeOffset + (kHeffingsrenteIngebouwd - 1) * kTekstGrootte);
    for (std::size_t i = kHeffingsrenteIngebouwd; i < kHeffingsrentePerioden; ++i) {
        TExtendedBytes b{};
        std::memcpy(b.data(), in.data() + i * 10, b.size());
        const long double rente = BytesNaarExtended(b);
        // An infinite or undefined number would spoil every total, so it becomes 0, which
        // HeffingsrenteZonderTarief treats as no rate.
        h.Tabel[i].Rente = std::isfinite(rente) ? rente : 0;
        h.Tabel[i].Aanvang = LeesTekst(in, kAanvangOffset + i * kTekstGrootte);
        h.Tabel[i].Einde = LeesTekst(in, kEindeOffset + i * kTekstGrootte);
    }
    return true;
}

bool LeesHeffingsrenteBestand(const std::filesystem::path& map)
{
    // Opened in binary mode because the rates are raw bytes that must not pass through line-end
    // translation. Without the file the answer is false and the table keeps its values.
    std::ifstream in(map / "Hefr2022", std::ios::binary);
    if (!in)
        return false;
    const std::string inhoud((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LeesHeffingsrenteInhoud(inhoud);
}

bool SchrijfHeffingsrenteBestand(const std::filesystem::path& map)
{
    // The file name must stay the same as in LeesHeffingsrenteBestand, or saved periods won't be
    // found again.
    return SchrijfBestandAtomisch(map / "Hefr2022", HeffingsrenteBestandInhoud());
}

} // namespace halvorin
