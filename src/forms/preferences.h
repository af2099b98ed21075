#pragma once

// The personal preferences of the main window (TVoorkeuren) with their keys and defaults, and the size rules
// that depend on the screen. The rules take the screen's size and pixels per inch as parameters, so that
// they can be checked for any screen. "Scaled" is multiplied by the pixels per inch and divided by 96.

#include <cstdint>
#include <string>

namespace halvorin {

class TIniFile;

struct TVoorkeuren {
    std::int32_t PosX = 0;
    std::int32_t PosY = 0;
    std::int32_t Breedte = 0;
    std::int32_t Hoogte = 0;
    std::int32_t FormGrootte = 9;      // font size in points
    std::int32_t Hintpauze = 100;      // milliseconds
    std::int32_t Afdrukwijze = 0;      // 0 normal, 1 through the word processor, 2 plain text
    std::int32_t RSSModus = 1;         // 0 no news, 1 all, 2 this program's only
    std::int32_t DisplayPathMode = 0;  // 0 drive-letter form, 1 UNC form
    std::string WindowsState = "Normaal";
    std::string Kleur = "W";
    std::string Font = "Arial";
    bool AutomatischeOpslag = false;
    bool Hints = true;
    bool EenvoudigValutaSymbool = false;
    bool Overstrikemode = false;
    bool GebruikWord = false;
    bool MetPDF = true;
};

// The defaults on a screen: nine tenths of the screen, at least 855 by 9 x 73 scaled (at most the screen),
// centred.
TVoorkeuren StandaardVoorkeuren(int schermBreedte, int schermHoogte, int ppi);
// Reads every key present in the section; an absent key (or a value that is no number for a number) keeps
// the record's value.
void LeesVoorkeuren(TIniFile& ini, const std::string& sectie, TVoorkeuren& voorkeuren);
// Writes the keys other than the position (which the window position routines write at close-down).
void SchrijfVoorkeuren(TIniFile& ini, const std::string& sectie, const TVoorkeuren& voorkeuren);
// The colour letter in upper case, the font size cut to what the screen holds, the window at least as large
// as the form's font needs and within the screen.
void PasVoorkeurenAanScherm(TVoorkeuren& voorkeuren, int schermBreedte, int schermHoogte, int ppi);

// The page panel's size for a form font size.
struct TPaginaMaat {
    int Breedte = 0;
    int Hoogte = 0;
};
TPaginaMaat PaginaPaneelMaat(int formGrootte, int ppi);

// The largest point size, not above the given one, at which the font is at most as wide as the reference
// font ("Courier New" for itself, else "Arial") at 9 points, measured on "9999999999" at the pixels per inch.
int CalcFontSize(int grootte, const std::string& font, int ppi);
// CalcFontSize on this screen, remembering the last question and its answer.
int FontGrootte(int grootte, const std::string& font);
int CourierGrootte(int grootte);
// How often CalcFontSize measured (for tests of the caches).
int AantalFontMetingen();

} // namespace halvorin
