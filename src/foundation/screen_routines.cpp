/*
 * Keeps the form framework's shared flags and does the arithmetic for screen classes, scaling and
 * colours. The scaling helpers share MulDiv, so they round alike. The colour tests and mixers
 * first split a colour through KleurNaarRGB, which resolves system colours, and the mixers rebuild
 * a plain colour with RGBKleur. The resolver is kept in a service slot that
 * ZetSysteemKleurOplosser fills.
 */
#include "foundation/screen_routines.h"
#include "foundation/service_slots.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace halvorin {

bool Gewijzigd = false;
bool VeldVerlatenOk = true;
bool HerberekenAan = true;
std::uint8_t SchermKlasse = 0;

const std::array<const char*, 11> StatusTeksten = {
    "",
    "Archief",
    "Ter informatie",
    "In orde",
    "Rubriek is niet ingevuld",
    "Rubriek is ingevuld",
    "Geconverteerde gegevens zijn nog niet op het scherm getoond",
    "Ongebruikelijke situatie",
    "Waarschuwing",
    "Fout",
    "Geen toegang tot deze pagina",
};

namespace {

HLV_INGANG(std::function<TColor(int)>, SysteemKleurOplosser);

TColor KleurAlsRGB(TColor kleur)
{
    // The whole top byte must match: 0xFF000005 asks the resolver for index 5, while 0x02FFFFFF
    // counts as a plain colour and just loses its top byte.
    if ((kleur & 0xFF000000u) == 0xFF000000u) {
        const auto& oplosser = SysteemKleurOplosser();
        return oplosser ? (oplosser(static_cast<int>(kleur & 0xFFu)) & 0x00FFFFFFu) : 0u;
    }
    return kleur & 0x00FFFFFFu;
}

} // namespace

std::uint8_t BepaalSchermKlasse(int breedte, int hoogte)
{
    struct Grens { int breedte; int hoogte; };
    constexpr Grens grenzen[] = {{800, 600}, {1024, 768}, {1152, 864}, {1280, 1024}, {1600, 1200}};
    std::uint8_t klasse = 0;
    for (const auto& g : grenzen) {
        // One dimension that falls short is enough to stop: 1280 x 800 passes the first two sizes,
        // is lower than 864 and gives class 2.
        if (breedte < g.breedte || hoogte < g.hoogte)
            return klasse;
        ++klasse;
    }
    return klasse;
}

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // Widened before multiplying, since the product of two ints can exceed an int.
    const long long teller = static_cast<long long>(a) * b;
    const long long absTeller = std::llabs(teller);
    const long long absNoemer = std::llabs(static_cast<long long>(c));
    // Rounds on absolute values and restores the sign below: -5 x 1 / 2 becomes (5 + 1) / 2 = 3,
    // then -3.
    long long q = (absTeller + absNoemer / 2) / absNoemer; // half away from zero
    if ((teller < 0) != (c < 0))
        q = -q;
    return static_cast<int>(q);
}

int GeschaaldeFontGrootteVoor(int pixelsPerInch)
{
    return MulDiv(8, 96, pixelsPerInch);
}

int SchaalNaarPPIVoor(int waarde, int pixelsPerInch)
{
    return MulDiv(waarde, pixelsPerInch, 96);
}

int SchermSchaalVoor(int breedte, int hoogte)
{
    // Whole divisions, so 1024 x 768 gives min(10, 10) = 10.
    return std::min(breedte / 95, hoogte / 73);
}

void Wacht(int milliseconden)
{
    if (milliseconden > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconden));
}

bool IsBeheerder()
{
    return geteuid() == 0;
}

std::string SetNaarTekst(const std::bitset<256>& set)
{
    std::string tekst;
    for (int i = 0; i < 256; ++i)
        if (set.test(static_cast<std::size_t>(i)))
            tekst += static_cast<char>(i);
    return tekst;
}

void ZetSysteemKleurOplosser(std::function<TColor(int index)> oplosser)
{
    SysteemKleurOplosser() = std::move(oplosser);
}

void KleurNaarRGB(TColor kleur, int& rood, int& groen, int& blauw)
{
    const TColor rgb = KleurAlsRGB(kleur);
    rood = static_cast<int>(rgb & 0xFF);
    groen = static_cast<int>((rgb >> 8) & 0xFF);
    blauw = static_cast<int>((rgb >> 16) & 0xFF);
}

bool IsDonkereKleur(TColor kleur)
{
    int r, g, b;
    KleurNaarRGB(kleur, r, g, b);
    // Not the opposite of IsLichteKleur: pure red (255, 0, 0) is neither dark nor light.
    return r <= 128 && g <= 128 && b <= 128;
}

bool IsLichteKleur(TColor kleur)
{
    int r, g, b;
    KleurNaarRGB(kleur, r, g, b);
    return r > 128 && g > 128 && b > 128;
}

TColor VerschuifKleur(TColor kleur, int delta)
{
    int r, g, b;
    KleurNaarRGB(kleur, r, g, b);
    // Clamping must come before RGBKleur, which keeps only the low 8 bits: 250 + 10 would
    // otherwise wrap to 4.
    auto klem = [delta](int c) { return std::clamp(c + delta, 0, 255); };
    return RGBKleur(klem(r), klem(g), klem(b));
}

TColor MengKleuren(TColor a, TColor b)
{
    int ra, ga, ba, rb, gb, bb;
    KleurNaarRGB(a, ra, ga, ba);
    KleurNaarRGB(b, rb, gb, bb);
    return RGBKleur((ra + rb) / 2, (ga + gb) / 2, (ba + bb) / 2);
}

} // namespace halvorin
