/*
 * Turns one set of inputs into a conclusion, an interest period and an amount, all held in a
 * single shared object. The inputs are packed into and out of a fixed-size binary record. A
 * calculation builds the rate tables, fills in missing inputs, lets the rules choose a conclusion
 * and a period, and only on status 1 spreads that period over the rate rows and adds them up.
 * Steps read what earlier ones left in the shared object, so their order matters. Dates travel as
 * "ddmmyyyy" texts, and an empty text stands for no date.
 */
#include "workflow/tax_interest.h"

#include "foundation/atomic_file_write.h"
#include "foundation/date_routines.h"
#include "foundation/extended_bytes.h"
#include "workflow/levy_interest.h"
#include "workflow/tax_interest_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace halvorin {

namespace {

// One built-in rate row: first and last day, both included, and two yearly percentages of which
// the higher is applied.
struct TIngebouwdeRente {
    const char* aanvang;
    const char* einde;
    long double wettelijk, minimum;
};

// Rows must stay in date order and join without a gap: VoegToe shortens the last one, and days
// between two rows would earn nothing unnoticed.
constexpr TIngebouwdeRente kIB[] = {
    {"01012012", "31032014", 3, 3}, {"01042014", "31122014", 3, 4},       {"01012015", "30062020", 2, 4},
    {"01072020", "30092020", 0.01L, 0.01L}, {"01102020", "31122024", 4, 4},
};
// Eight rows here plus the two that can be added fill the ten places of the table exactly, so
// another row needs a larger kBelastingrentePerioden.
constexpr TIngebouwdeRente kVPB[] = {
    {"01012012", "31032014", 3, 3},       {"01042014", "31082014", 8.25L, 8}, {"01092014", "28022015", 8.15L, 8},
    {"01032015", "31082016", 8.05L, 8},   {"01092016", "31052020", 8, 8},     {"01062020", "30092020", 0.01L, 0.01L},
    {"01102020", "31122021", 4, 4},       {"01012022", "31122024", 8, 8},
};

// A date's calendar day number; 0 for a text that is not a valid date of eight digits.
std::int32_t Dag(std::string_view d) { return d.size() == 8 ? DatumTekstNaarDagnummer(d) : 0; }
bool Geldig(std::string_view d) { return Dag(d) != 0; }
// An invalid text takes part as day 0, so callers that need two real dates must check with Geldig
// first.
bool Voor(std::string_view a, std::string_view b) { return Dag(a) < Dag(b); }
// An invalid date stays empty instead of becoming a date counted from day 0.
std::string PlusDagen(std::string_view d, int n) { return Geldig(d) ? DagnummerNaarDatumTekst(Dag(d) + n) : std::string(); }
std::string Laatste(std::string_view a, std::string_view b) { return Voor(a, b) ? std::string(b) : std::string(a); }

// Reads n digits from position van: for "01072021", position 2 and length 2 give 7. A character
// that is not a digit makes the whole result 0, and an empty text gives 0 too, which
// MaakDatumTekst later rejects as a month or year.
int Getal(std::string_view t, std::size_t van, std::size_t n)
{
    int g = 0;
    for (std::size_t i = van; i < van + n && i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9')
            return 0;
        g = g * 10 + (t[i] - '0');
    }
    return g;
}

// Writes a length byte followed by a fixed number of characters, so a field takes capaciteit + 1
// bytes: a date at offset 14 ends at 22. Longer text is cut. The zero fill removes what a longer
// earlier value left behind.
void ZetKort(std::array<std::uint8_t, kBelastingrenteGrootte>& r, std::size_t offset, std::size_t capaciteit,
             const std::string& tekst)
{
    const std::size_t n = std::min(tekst.size(), capaciteit);
    r[offset] = static_cast<std::uint8_t>(n);
    std::memset(&r[offset + 1], 0, capaciteit);
    std::memcpy(&r[offset + 1], tekst.data(), n);
}

std::string LeesKort(std::string_view in, std::size_t offset, std::size_t capaciteit)
{
    // The length byte comes from the file, so it is limited to the capacity; otherwise a damaged
    // one would pull in the following fields.
    const std::size_t n = std::min<std::size_t>(static_cast<unsigned char>(in[offset]), capaciteit);
    return std::string(in.substr(offset + 1, n));
}

// Stores the lowest byte first whatever the machine's own order: 2021 (hex 07E5) becomes E5 07 00
// 00. The unsigned type keeps the shifts well defined for negative amounts.
template <typename T>
void ZetGetal(std::array<std::uint8_t, kBelastingrenteGrootte>& r, std::size_t offset, T waarde)
{
    auto w = static_cast<std::make_unsigned_t<T>>(waarde);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        r[offset + i] = static_cast<std::uint8_t>((w >> (8 * i)) & 0xFF);
}

template <typename T>
T LeesGetal(std::string_view in, std::size_t offset)
{
    std::make_unsigned_t<T> w = 0;
    // Runs from the highest byte down, the reverse of ZetGetal, so each shift makes room for the
    // next lower byte.
    for (std::size_t i = sizeof(T); i-- > 0;)
        w = static_cast<std::make_unsigned_t<T>>((w << 8) | static_cast<unsigned char>(in[offset + i]));
    return static_cast<T>(w);
}

// The offsets are ten apart, so each rate has ten bytes before the next one begins.
constexpr std::size_t kRenteOffset[4] = {77, 87, 97, 107};

void VulTabel(std::array<TBelastingrenteTariefPeriode, kBelastingrentePerioden>& tabel, int& aantal,
              const TIngebouwdeRente* rijen, int n)
{
    aantal = 0;
    for (int i = 0; i < n; ++i) {
        TBelastingrenteTariefPeriode& p = tabel[static_cast<std::size_t>(aantal++)];
        p = {};
        p.Aanvang = rijen[i].aanvang;
        p.Einde = rijen[i].einde;
        p.WettelijkeRente = rijen[i].wettelijk;
        p.MinimumRente = rijen[i].minimum;
    }
}

// Adds a rate the user entered, from the day vanaf on. A rate of 0 means not entered and leaves
// the table alone. The last row is cut off the day before: with 01012021, the IB row from 01102020
// ends on 31122020 and the new one runs to 31122024. Calls must therefore come in date order.
void VoegToe(std::array<TBelastingrenteTariefPeriode, kBelastingrentePerioden>& tabel, int& aantal, const char* vanaf,
             long double rente)
{
    if (rente == 0 || aantal == 0 || aantal >= kBelastingrentePerioden)
        return;
    tabel[static_cast<std::size_t>(aantal - 1)].Einde = DagVoor(vanaf);
    TBelastingrenteTariefPeriode& p = tabel[static_cast<std::size_t>(aantal++)];
    p = {};
    p.Aanvang = vanaf;
    p.Einde = "31122024";
    p.WettelijkeRente = rente;
    // The tiny minimum lets the entered rate itself win when the higher of the two is taken.
    p.MinimumRente = 0.01L;
}

} // namespace

// One object for the whole program, created on first use. Callers get a reference, so changes are
// seen everywhere at once.
TBelastingrente& Belastingrente()
{
    static TBelastingrente waarden;
    return waarden;
}

int DagenInMaand(int maand, int jaar)
{
    static constexpr int kDagen[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // An impossible month still gets a number, so callers can do their arithmetic first and leave
    // the rejection to MaakDatumTekst.
    if (maand < 1 || maand > 12)
        return 30;
    // Divisibility by four matches the calendar for the years 1901 to 2099.
    return maand == 2 && jaar % 4 == 0 ? 29 : kDagen[maand - 1];
}

std::string MaakDatumTekst(int jaar, int maand, int dag)
{
    if (maand < 1 || maand > 12 || dag < 1 || dag > DagenInMaand(maand, jaar) || jaar < 1 || jaar > 9999)
        return {};
    // Room for any int, although the checks above keep the text at eight digits.
    char t[40];
    std::snprintf(t, sizeof t, "%02d%02d%04d", dag, maand, jaar);
    return t;
}

// For "15022020" this gives "29022020". A text without a readable month or year gives an empty
// result.
std::string LaatsteDagVanMaand(std::string_view datum)
{
    const int maand = Getal(datum, 2, 2), jaar = Getal(datum, 4, 4);
    return MaakDatumTekst(jaar, maand, DagenInMaand(maand, jaar));
}

// Gives the day after the date n months on. From the last day of a month it goes to the first of a
// month: "31122020" with 6 gives "01072021". Otherwise the day moves up by one: "15032021" with 1
// gives "16042021".
std::string DagNaMaanden(std::string_view datum, int n)
{
    int dag = Getal(datum, 0, 2), maand = Getal(datum, 2, 2), jaar = Getal(datum, 4, 4);
    if (dag == DagenInMaand(maand, jaar)) {
        dag = 1;
        maand += n + 1;
    } else {
        dag += 1;
        maand += n;
    }
    // The year is carried once only, so n may be at most 11.
    if (maand > 12) {
        maand -= 12;
        ++jaar;
    }
    // A day the target month lacks is pulled back to its last: "30012021" with 1 would be 31
    // February and becomes "28022021".
    return MaakDatumTekst(jaar, maand, std::min(dag, DagenInMaand(maand, jaar)));
}

std::string DagVoor(std::string_view datum) { return PlusDagen(datum, -1); }

// Empty as soon as one of the dates is invalid. As an end date that leads to an amount of 0, not
// to a period based on the other date alone.
std::string VroegsteDatum(std::string_view a, std::string_view b)
{
    if (!Geldig(a) || !Geldig(b))
        return {};
    return Voor(b, a) ? std::string(b) : std::string(a);
}

std::string BelastingrenteInhoud(const TBelastingrenteGegevens& g)
{
    // Starting from the bytes last read keeps the ranges without a field, such as 8 to 9 and 50 to
    // 76, as they were. The offsets must stay equal to those in LeesBelastingrenteInhoud.
    std::array<std::uint8_t, kBelastingrenteGrootte> r = g.Ruw;
    ZetKort(r, 0, 1, g.Belastingsoort);
    ZetKort(r, 2, 1, g.TypeAanslag);
    ZetKort(r, 4, 1, g.AanslagConform);
    ZetKort(r, 6, 1, g.GebrokenBoekjaar);
    ZetGetal<std::int32_t>(r, 10, g.Belastingjaar);
    ZetKort(r, 14, 8, g.DagtekeningAanslag);
    ZetKort(r, 23, 8, g.DatumIndiening);
    ZetKort(r, 32, 8, g.EindDatum);
    ZetKort(r, 41, 8, g.EindePeriode);
    for (std::size_t i = 0; i < 4; ++i) {
        const TExtendedBytes b = ExtendedNaarBytes(g.WettelijkeRente[i]);
        std::memcpy(&r[kRenteOffset[i]], b.data(), b.size());
    }
    ZetGetal<std::int64_t>(r, 137, g.AanslagBedrag);
    return std::string(reinterpret_cast<const char*>(r.data()), r.size());
}

bool LeesBelastingrenteInhoud(std::string_view in, TBelastingrenteGegevens& g)
{
    if (in.size() != kBelastingrenteGrootte)
        return false;
    // Everything is read into a fresh record that replaces the caller's at the end; on a wrong
    // size the caller's record stays untouched.
    TBelastingrenteGegevens n;
    std::memcpy(n.Ruw.data(), in.data(), kBelastingrenteGrootte);
    n.Belastingsoort = LeesKort(in, 0, 1);
    n.TypeAanslag = LeesKort(in, 2, 1);
    n.AanslagConform = LeesKort(in, 4, 1);
    n.GebrokenBoekjaar = LeesKort(in, 6, 1);
    n.Belastingjaar = LeesGetal<std::int32_t>(in, 10);
    n.DagtekeningAanslag = LeesKort(in, 14, 8);
    n.DatumIndiening = LeesKort(in, 23, 8);
    n.EindDatum = LeesKort(in, 32, 8);
    n.EindePeriode = LeesKort(in, 41, 8);
    for (std::size_t i = 0; i < 4; ++i) {
        TExtendedBytes b{};
        std::memcpy(b.data(), in.data() + kRenteOffset[i], b.size());
        const long double w = BytesNaarExtended(b);
        // Infinity or NaN would spread through the whole calculation; as 0 it counts as a rate not
        // entered.
        n.WettelijkeRente[i] = std::isfinite(w) ? w : 0;
    }
    n.AanslagBedrag = LeesGetal<std::int64_t>(in, 137);
    g = std::move(n);
    return true;
}

// False for a file that cannot be opened or has the wrong size; the inputs in memory then stay as
// they are.
bool LeesBelastingrenteBestand(const std::filesystem::path& map)
{
    std::ifstream in(map / "BelastingRente2022", std::ios::binary);
    if (!in)
        return false;
    const std::string inhoud((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LeesBelastingrenteInhoud(inhoud, Belastingrente().Gegevens);
}

bool SchrijfBelastingrenteBestand(const std::filesystem::path& map)
{
    return SchrijfBestandAtomisch(map / "BelastingRente2022", BelastingrenteInhoud(Belastingrente().Gegevens));
}

void InitBelastingrente(const std::filesystem::path& map)
{
    TBelastingrente& b = Belastingrente();
    // The inputs are set aside while the rest is reset, so they survive when the read below fails.
    TBelastingrenteGegevens gegevens = b.Gegevens;
    b = TBelastingrente{};
    b.Gegevens = std::move(gegevens);
    LeesBelastingrenteBestand(map);
}

// Rebuilds both tables from nothing, which makes repeated calls harmless: added rates do not pile
// up. Must run before an amount is computed, because rows without a start date are skipped there.
void BouwBelastingrenteTabel(const std::array<long double, 4>& rente)
{
    TBelastingrenteTabel& t = Belastingrente().Tabel;
    t = TBelastingrenteTabel{};
    VulTabel(t.IB, t.AantalIB, kIB, static_cast<int>(std::size(kIB)));
    VulTabel(t.VPB, t.AantalVPB, kVPB, static_cast<int>(std::size(kVPB)));
    VoegToe(t.IB, t.AantalIB, "01012021", rente[0]);
    VoegToe(t.IB, t.AantalIB, "01072021", rente[1]);
    VoegToe(t.VPB, t.AantalVPB, "01032022", rente[2]);
    VoegToe(t.VPB, t.AantalVPB, "01092022", rente[3]);
    for (auto* tabel : {&t.IB, &t.VPB})
        for (TBelastingrenteTariefPeriode& p : *tabel)
            p.Rente = std::max(p.WettelijkeRente, p.MinimumRente);
}

// Returns 1 when a period was set for the amount, 2 when a rule excludes interest, and 0 when the
// period end is invalid or the assessment came within six months. The order of the tests matters,
// as later ones rely on earlier ones having failed. The caller makes sure that the assessment date
// is valid and the amount is not 0.
int RegelsBelastingrente()
{
    TBelastingrente& b = Belastingrente();
    const TBelastingrenteGegevens& g = b.Gegevens;
    TBelastingrentePeriode& p = b.Periode;
    p = {};
    b.ExtraTekst.clear();
    const std::string& e = g.EindePeriode;
    if (!Geldig(e))
        return 0;
    const std::string& v = g.DatumIndiening;
    const std::string& d = g.DagtekeningAanslag;
    p.EindeTijdvak = e;
    p.EindeMaandTijdvak = LaatsteDagVanMaand(e);
    // For a period ending 31122020 these three become 01072021, 01052021 and 01042021.
    p.ZesMaandenNaTijdvak = DagNaMaanden(p.EindeMaandTijdvak, 6);
    p.EersteVanVijfdeMaand = DagNaMaanden(p.EindeMaandTijdvak, 4);
    p.EersteVanVierdeMaand = DagNaMaanden(p.EindeMaandTijdvak, 3);
    p.ZesWekenNaAanslag = PlusDagen(d, 42);
    p.MaandNaAanslag = DagNaMaanden(d, 1);
    p.Indiening98 = PlusDagen(v, 98);
    p.Indiening56 = PlusDagen(v, 56);
    p.Indiening84 = PlusDagen(v, 84);
    p.Indiening91 = PlusDagen(v, 91);
    p.Indiening133 = PlusDagen(v, 133);
    // With that period end, an assessment dated 30062021 stops here and one dated 01072021 goes
    // on.
    if (Voor(d, p.ZesMaandenNaTijdvak)) {
        b.Conclusie = "Geen belastingrente (aanslag binnen zes maanden na belastingtijdvak)";
        return 0;
    }
    const bool positief = g.AanslagBedrag > 0;
    const bool conform = g.AanslagConform == "j";
    const std::string& soort = g.TypeAanslag;
    // Without a start date of its own, a row begins at the six-month date, the usual start.
    const auto rente = [&](const std::string& tot, const char* conclusie, const std::string& van = {}) {
        p.VanDatum = van.empty() ? p.ZesMaandenNaTijdvak : van;
        p.TotDatum = tot;
        b.Conclusie = conclusie;
        return 1;
    };
    const auto geen = [&](const char* conclusie) {
        b.Conclusie = conclusie;
        return 2;
    };
    // The payable rows with the 133-day limit: the earlier end, and the note when the limit decides.
    const auto negentienWeken = [&](const char* conclusie) {
        // A return filed on 01052021 reaches its limit on 11092021. For an assessment dated
        // 01092021, six weeks run to 13102021, so the limit decides and the note appears.
        if (Voor(p.Indiening133, p.ZesWekenNaAanslag))
            b.ExtraTekst = "(negentien weken na ontvangst aangifte)";
        return rente(VroegsteDatum(p.Indiening133, p.ZesWekenNaAanslag), conclusie);
    };
    if (soort == "1") {
        if (positief && !conform)
            return rente(p.ZesWekenNaAanslag, "Belastingrente, te betalen (aanslag niet conform verzoek)");
        if (positief && Voor(v, p.EersteVanVijfdeMaand))
            return geen("Geen belastingrente (verzoek voor 1e van 5e maand na tijdvak)");
        if (positief)
            return rente(VroegsteDatum(p.Indiening98, p.ZesWekenNaAanslag),
                         "Belastingrente, te betalen (verzoek op/na 1e van 5e maand na tijdvak)");
        // From here on the amount is not positive, so the remaining rows concern a refund.
        if (!conform)
            return geen("Geen belastingrente (niet conform verzoek, geen teruggaaf)");
        if (Voor(d, p.Indiening56))
            return geen("Geen belastingrente (aanslag binnen 8 weken na ontvangst verzoek)");
        // A refund earns interest from the later of two dates. Filed on 01062021, the eight weeks
        // end on 27072021, after the six-month date of 01072021, so the period starts on 27072021.
        return rente(p.ZesWekenNaAanslag, "Belastingrente, te ontvangen (aanslag na 8 weken na ontvangst verzoek)",
                     Laatste(p.Indiening56, p.ZesMaandenNaTijdvak));
    }
    if (soort == "2" || soort == "3") {
        if (positief && !conform)
            return rente(p.ZesWekenNaAanslag, "Belastingrente, te betalen (niet conform aangifte)");
        if (positief && Voor(v, p.EersteVanVierdeMaand))
            return geen("Geen belastingrente (verzoek voor 1e van 4e maand na tijdvak)");
        // Filings before the fourth month have already left above, so this covers only the fourth
        // month itself: April 2021 for a period ending 31122020.
        if (positief && g.Belastingsoort == "i" && !Voor(e, "01012016") && Voor(v, p.EersteVanVijfdeMaand))
            return geen("Geen belastingrente (aangifte IB binnen aangiftetermijn)");
        if (positief)
            return negentienWeken(soort == "2" ? "Belastingrente, te betalen (verzoek op/na 1e van 4e maand na tijdvak)"
                                               : "Belastingrente, te betalen (conform aangifte)");
        if (!conform)
            return geen("Geen belastingrente (niet conform aangifte, dan geen teruggaaf)");
        if (Voor(d, p.Indiening91))
            return geen("Geen belastingrente (aanslag binnen 13 weken na ontvangst aangifte)");
        return rente(p.ZesWekenNaAanslag, "Belastingrente, te ontvangen (aanslag na 13 weken na ontvangst aangifte)",
                     Laatste(p.Indiening91, p.ZesMaandenNaTijdvak));
    }
    // Kinds 4 and 5 look neither at the sign of the amount nor at whether the assessment follows
    // the request.
    if (soort == "4")
        return rente(VroegsteDatum(p.Indiening84, p.MaandNaAanslag), "Belastingrente (na verzoek)");
    if (soort == "5")
        return rente(p.MaandNaAanslag, "Belastingrente (zonder verzoek)");
    return 1;
}

namespace {

// No days left uncounted: the state before a calculation, also when it ends before the amounts.
void WisNietBerekend(TBelastingrente& b)
{
    b.NietBerekendVan.clear();
    b.NietBerekendTot.clear();
    b.TabelEinde.clear();
    b.NietBerekendeDagen = 0;
}

} // namespace

// Splits the period over the rate rows, stores days and amount in each, and returns the sum. The
// table must have been built before, and bedrag must be positive, since the direction is not
// handled here.
long double BerekenBelastingrenteBedrag(const std::string& soort, const std::string& van, const std::string& tot,
                                        long double bedrag)
{
    TBelastingrente& b = Belastingrente();
    TBelastingrenteTabel& t = b.Tabel;
    auto& tabel = soort == "v" ? t.VPB : t.IB;
    // Cleared before the early returns, so no row keeps the figures of a former calculation.
    for (TBelastingrenteTariefPeriode& p : tabel) {
        p.Dagen = 0;
        p.Bedrag = 0;
        p.VanDeel.clear();
        p.TotDeel.clear();
    }
    WisNietBerekend(b);
    if (bedrag == 0 || van.empty() || tot.empty())
        return 0;
    const long s = std::max(0L, RenteDagVan(van));
    const long e = RenteDagTot(tot);
    if (e < s || Voor(tot, van))
        return 0;
    // The table ends on a fixed date; a period that runs on past it has days without a rate. They are named
    // (screen and printout), never left out of the figure without a word.
    for (const TBelastingrenteTariefPeriode& p : tabel)
        if (!p.Aanvang.empty() && Geldig(p.Einde) && (b.TabelEinde.empty() || Voor(b.TabelEinde, p.Einde)))
            b.TabelEinde = p.Einde;
    if (!b.TabelEinde.empty() && Voor(b.TabelEinde, tot)) {
        const std::string naEinde = PlusDagen(b.TabelEinde, 1);
        // Usually the first day after the table, such as 01012025, but a period that starts later
        // still begins at its own first day.
        const std::string begin = Laatste(van, naEinde);
        const long dagen = e - std::max(s, RenteDagVan(begin)) + 1;
        if (dagen > 0) {
            b.NietBerekendVan = begin;
            b.NietBerekendTot = tot;
            b.NietBerekendeDagen = static_cast<int>(dagen);
        }
    }
    int laatste = -1;
    for (int i = 0; i < kBelastingrentePerioden; ++i) {
        TBelastingrenteTariefPeriode& p = tabel[static_cast<std::size_t>(i)];
        if (p.Aanvang.empty())
            continue;
        // Each row gets only its overlap with the period. Both end days count, hence the + 1, and
        // a row outside the period gets 0.
        const long begin = std::max(s, RenteDagVan(p.Aanvang));
        const long eind = std::min(e, RenteDagTotFebruari(p.Einde, tot));
        p.Dagen = eind - begin >= 0 ? static_cast<int>(eind - begin + 1) : 0;
        if (p.Dagen > 0)
            laatste = i;
    }
    // When the period ends on a 31st, one day is added, and only to the last row that has days, so
    // it is counted at a single rate.
    if (tot.rfind("31", 0) == 0 && laatste >= 0)
        tabel[static_cast<std::size_t>(laatste)].Dagen += 1;
    long double som = 0;
    for (TBelastingrenteTariefPeriode& p : tabel) {
        // Percentage times euros gives cents: 90 days at 4 on 10000 is 90 * 4 * 10000 / 360 =
        // 10000 cents, or 100 euros. Parts of a cent are dropped per row, so the total equals the
        // sum of the rows shown. The small addition saves a cent when a whole number comes out
        // just below itself.
        p.Bedrag = std::trunc(p.Dagen * p.Rente * bedrag / 360 + 0.0001L) / 100;
        som += p.Bedrag;
        if (p.Bedrag > 0) {
            // The dates shown for a row are the period cut to that row's limits; rows without an
            // amount keep them empty.
            p.VanDeel = Laatste(van, p.Aanvang);
            p.TotDeel = VroegsteDatum(tot, p.Einde);
        }
    }
    return som;
}

std::vector<std::string> BelastingrenteNietBerekendTekst(const TBelastingrente& b)
{
    // Without status 1 no interest was calculated at all, so there are no left-out days to report.
    if (b.RenteStatus != 1 || b.NietBerekendeDagen <= 0)
        return {};
    const auto datum = [](std::string_view d) { return DatumMetStreepjes(d); };
    return {"Over " + std::to_string(b.NietBerekendeDagen) + " dagen, van " + datum(b.NietBerekendVan) + " t/m " +
                datum(b.NietBerekendTot) + ", is geen belastingrente berekend:",
            "na " + datum(b.TabelEinde) + " is geen rentepercentage bekend."};
}

// Runs the whole calculation on the shared object. It also writes into the inputs: missing kinds,
// an out-of-range year and an invalid end date are replaced, so a later save stores the
// replacements.
void BerekenBelastingrente()
{
    TBelastingrente& b = Belastingrente();
    TBelastingrenteGegevens& g = b.Gegevens;
    b.RenteStatus = 1;
    b.RenteBedrag = 0;
    b.RenteAfgerond = 0;
    WisNietBerekend(b);
    BouwBelastingrenteTabel(g.WettelijkeRente);
    if (g.Belastingsoort.empty())
        g.Belastingsoort = "i";
    if (g.TypeAanslag.empty())
        g.TypeAanslag = "1";
    b.DatumIndieningTekst = "Datum indiening verzoek om VA";
    b.ConformTekst = "Aanslag conform ingediende VA?";
    if (g.TypeAanslag == "2" || g.TypeAanslag == "3") {
        b.DatumIndieningTekst = "Datum indiening aangifte";
        b.ConformTekst = "Aanslag conform ingediende aangifte?";
    } else if (g.TypeAanslag == "4") {
        b.DatumIndieningTekst = "Datum indiening verzoek";
    } else if (g.TypeAanslag == "5") {
        b.DatumIndieningTekst.clear();
    }
    if (g.Belastingjaar < 2012 || g.Belastingjaar > 2021)
        g.Belastingjaar = 2021;
    const std::string jaar = std::to_string(g.Belastingjaar);
    if (!Geldig(g.EindDatum))
        g.EindDatum = "3112" + jaar;
    // Only VPB with a broken financial year uses the entered end date; otherwise the period ends
    // on 31 December of the tax year.
    g.EindePeriode = g.Belastingsoort == "v" && g.GebrokenBoekjaar == "j" ? g.EindDatum : "3112" + jaar;
    if (!Geldig(g.EindePeriode))
        return;
    // Remains as the conclusion when the amount is 0 or the assessment has no valid date, because
    // the rules are then not run.
    b.Conclusie = "******";
    if (g.AanslagBedrag != 0 && Geldig(g.DagtekeningAanslag)) {
        b.RenteStatus = RegelsBelastingrente();
        // The rules have already used the sign to choose the direction, so only the size of the
        // amount goes in.
        if (b.RenteStatus == 1)
            b.RenteBedrag = BerekenBelastingrenteBedrag(g.Belastingsoort, b.Periode.VanDatum, b.Periode.TotDatum,
                                                        std::fabs(static_cast<long double>(g.AanslagBedrag)));
    }
    // Rounds to whole euros in the taxpayer's favour: 12.30 becomes 13 when received and 12 when
    // paid. An exact 12.00 stays 12 both ways.
    b.RenteAfgerond = static_cast<std::int64_t>(g.AanslagBedrag < 0 ? std::trunc(b.RenteBedrag + 0.99999L)
                                                                    : std::trunc(b.RenteBedrag + 0.00001L));
}

} // namespace halvorin
