#pragma once

// The rules of the preferences dialog without a screen: which item of each choice shows a stored value, which
// value an item stores, the limits of the character size, and the personal-settings record built on OK.

#include "forms/preferences.h"

#include <string>

namespace halvorin {

// The colour schemes in the order of the dialog's items: "Wit", "Nevel", "Grijs", "Zwart", "Systeem".
char KleurLetterVanItem(int item);
int KleurItemVanLetter(char letter);

// The product news: the items "Geen berichten", "Alleen berichten voor dit programma", "Alle berichten"
// store 0, 2 and 1 (the middle item is this program's only).
int RssModusVanItem(int item);
int RssItemVanModus(int modus);

// The character sizes a screen offers: from 8 corrected for large fonts to the smaller of width / 95 and
// height / 73. The track bar shows only when the smallest is below the largest.
struct TTekenGroottes {
    int Kleinste = 8;
    int Grootste = 8;
    bool TrackBarZichtbaar() const { return Kleinste < Grootste; }
};
TTekenGroottes TekenGroottes(int schermBreedte, int schermHoogte, int ppi);

// What the dialog's controls hold when OK is pressed.
struct TVoorkeurKeuzes {
    bool Hints = true;
    int Hintpauze = 100;
    bool AutomatischeOpslag = false;
    bool EenvoudigValutaSymbool = false;
    bool Overstrikemode = false;
    int RssItem = 2;
    int OpslagItem = 0;    // -1 when none is chosen
    bool GebruikWord = false;
    bool MetPDF = true;
    int Afdrukwijze = 0;
    int Grootte = 9;       // the track bar's position when shown, else the current size
    std::string Font = "Arial";
    int KleurItem = 0;
    bool Gemaximaliseerd = false;
};

// The window's place and size now, and the screen it is on.
struct TVensterMaat {
    int X = 0;
    int Y = 0;
    int Breedte = 0;
    int Hoogte = 0;
    int SchermBreedte = 0;
    int SchermHoogte = 0;
    int Ppi = 96;
};

// A window's place (its inside's left top) and size.
struct TVensterPlek {
    int X = 0;
    int Y = 0;
    int Breedte = 0;
    int Hoogte = 0;
    bool operator==(const TVensterPlek&) const = default;
};

// The record of the OK button: an unchanged size keeps the window's place and size; a new size at which the
// window stood before (eerder: its place and size when it left that size) gives that place and size back; any
// other new size gives width size x 95 and height size x 73 scaled to the screen, with left and top kept but
// moved so that the window fits on the screen (never below 0).
TVoorkeuren BouwVoorkeuren(const TVoorkeurKeuzes& keuzes, int huidigeGrootte, const TVensterMaat& venster,
                           const TVensterPlek* eerder = nullptr);

// The values of "Standaardwaarden" (the size only when the track bar shows).
TVoorkeurKeuzes StandaardKeuzes(const TVoorkeurKeuzes& huidig, bool trackBarZichtbaar);

} // namespace halvorin
