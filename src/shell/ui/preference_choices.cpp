/*
 * Turns the item numbers of the preference choices into stored values and back, and works out the
 * size limits and the settings record from plain values alone. The dialog fills its controls with
 * one half of each translation and the record is built with the other, so both halves must stay in
 * step. The functions keep no state between calls.
 */
#include "shell/ui/preference_choices.h"

#include "foundation/screen_routines.h"

#include <algorithm>
#include <array>

namespace halvorin {

namespace {

// The position is the item number and both lookups share it: item 2 gives 'G' and 'G' gives 2.
constexpr std::array<char, 5> kKleuren = {'W', 'N', 'G', 'Z', 'S'};

} // namespace

char KleurLetterVanItem(int item)
{
    return item >= 0 && item < static_cast<int>(kKleuren.size()) ? kKleuren[static_cast<std::size_t>(item)] : 'W';
}

int KleurItemVanLetter(char letter)
{
    for (std::size_t i = 0; i < kKleuren.size(); ++i)
        if (kKleuren[i] == letter)
            return static_cast<int>(i);
    return -1;
}

int RssModusVanItem(int item)
{
    switch (item) {
    case 0: return 0;
    case 1: return 2;
    // Any other item, -1 included, stores 1, which RssItemVanModus shows as item 2.
    default: return 1;
    }
}

int RssItemVanModus(int modus)
{
    switch (modus) {
    case 0: return 0;
    case 2: return 1;
    default: return 2;
    }
}

TTekenGroottes TekenGroottes(int schermBreedte, int schermHoogte, int ppi)
{
    TTekenGroottes g;
    g.Kleinste = GeschaaldeFontGrootteVoor(ppi);
    g.Grootste = SchermSchaalVoor(schermBreedte, schermHoogte);
    return g;
}

TVoorkeuren BouwVoorkeuren(const TVoorkeurKeuzes& k, int huidigeGrootte, const TVensterMaat& venster,
                           const TVensterPlek* eerder)
{
    TVoorkeuren v;
    v.Hints = k.Hints;
    v.Hintpauze = k.Hintpauze;
    v.AutomatischeOpslag = k.AutomatischeOpslag;
    v.EenvoudigValutaSymbool = k.EenvoudigValutaSymbool;
    v.Overstrikemode = k.Overstrikemode;
    v.RSSModus = RssModusVanItem(k.RssItem);
    v.DisplayPathMode = k.OpslagItem;
    v.GebruikWord = k.GebruikWord;
    v.MetPDF = k.MetPDF;
    v.Afdrukwijze = k.Afdrukwijze;
    v.FormGrootte = k.Grootte;
    v.Font = k.Font;
    v.Kleur = std::string(1, KleurLetterVanItem(k.KleurItem));
    v.WindowsState = k.Gemaximaliseerd ? "Maximaal" : "Normaal";
    if (k.Grootte == huidigeGrootte) {
        v.PosX = venster.X;
        v.PosY = venster.Y;
        v.Breedte = venster.Breedte;
        v.Hoogte = venster.Hoogte;
        return v;
    }
    // A remembered place without width or height is passed over and the size is computed instead.
    if (eerder && eerder->Breedte > 0 && eerder->Hoogte > 0) {
        v.PosX = eerder->X;
        v.PosY = eerder->Y;
        v.Breedte = eerder->Breedte;
        v.Hoogte = eerder->Hoogte;
        return v;
    }
    v.Breedte = SchaalNaarPPIVoor(k.Grootte * 95, venster.Ppi);
    v.Hoogte = SchaalNaarPPIVoor(k.Grootte * 73, venster.Ppi);
    // The outer max decides when the window is wider than the screen. On a screen of 1920, a width
    // of 950 moves X from 1200 to 970; a width of 2000 gives -80 and so 0.
    v.PosX = std::max(0, std::min(venster.X, venster.SchermBreedte - v.Breedte));
    v.PosY = std::max(0, std::min(venster.Y, venster.SchermHoogte - v.Hoogte));
    return v;
}

TVoorkeurKeuzes StandaardKeuzes(const TVoorkeurKeuzes& huidig, bool trackBarZichtbaar)
{
    // Starting from a copy keeps MetPDF, Gemaximaliseerd and, without a track bar, Grootte as they
    // are.
    TVoorkeurKeuzes k = huidig;
    k.KleurItem = 0;
    k.Hints = true;
    k.Hintpauze = 100;
    k.AutomatischeOpslag = false;
    k.EenvoudigValutaSymbool = false;
    k.Overstrikemode = false;
    k.GebruikWord = false;
    k.Afdrukwijze = 0;
    k.RssItem = RssItemVanModus(1);
    k.OpslagItem = 0;
    k.Font = "Arial";
    if (trackBarZichtbaar)
        k.Grootte = 9;
    return k;
}

} // namespace halvorin
