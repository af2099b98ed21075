#pragma once

// Program-wide state of the form framework and the small screen, colour and text routines that need no
// window. The routines that read the screen or walk widgets are in foundation/ui/screen_routines_ui.h.

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <string>

namespace halvorin {

// The open return was modified.
extern bool Gewijzigd;
// The last exit from an entry field was accepted.
extern bool VeldVerlatenOk;
// Update requests are sent.
extern bool HerberekenAan;
// Screen size class 0-5 (BepaalSchermKlasse); the screen layer sets it from the primary screen at start-up.
extern std::uint8_t SchermKlasse;

// Page status texts, by status: hints of the page status indicators and texts of the return checker.
extern const std::array<const char*, 11> StatusTeksten;

// 0 below 800 x 600, 1 below 1024 x 768, 2 below 1152 x 864, 3 below 1280 x 1024, 4 below 1600 x 1200,
// else 5 (a screen is in a class when it is narrower or lower than the next class's size).
std::uint8_t BepaalSchermKlasse(int breedte, int hoogte);

// The platform's multiply-divide: a * b / c rounded half away from zero; -1 when c is 0.
int MulDiv(int a, int b, int c);

// 8 x 96 / pixels per inch, rounded.
int GeschaaldeFontGrootteVoor(int pixelsPerInch);
// waarde x pixels per inch / 96, rounded.
int SchaalNaarPPIVoor(int waarde, int pixelsPerInch);
// The smaller of width div 95 and height div 73.
int SchermSchaalVoor(int breedte, int hoogte);

// Suspends the thread for the given number of milliseconds.
void Wacht(int milliseconden);

// True when the program runs with the rights of the system's administrator (the super-user).
bool IsBeheerder();

// The members of a set of bytes as characters in ascending order.
std::string SetNaarTekst(const std::bitset<256>& set);

// Colours are the platform's colour values: 0x00BBGGRR for a plain colour; a value with the top byte 0xFF is
// a system colour (its low byte the system colour's index), turned into RGB by the installed resolver.
using TColor = std::uint32_t;
constexpr TColor RGBKleur(int rood, int groen, int blauw)
{
    return static_cast<TColor>((rood & 0xFF) | ((groen & 0xFF) << 8) | ((blauw & 0xFF) << 16));
}
// The screen layer installs the resolver of system colours (from its palette); without one a system colour
// reads as black.
void ZetSysteemKleurOplosser(std::function<TColor(int index)> oplosser);

// The colour's three 8-bit components.
void KleurNaarRGB(TColor kleur, int& rood, int& groen, int& blauw);
// No component above 128.
bool IsDonkereKleur(TColor kleur);
// Every component above 128.
bool IsLichteKleur(TColor kleur);
// Each component plus delta, clamped to 0-255.
TColor VerschuifKleur(TColor kleur, int delta);
// Each component the average of the two, rounded down.
TColor MengKleuren(TColor a, TColor b);

} // namespace halvorin
