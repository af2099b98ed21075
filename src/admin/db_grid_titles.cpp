/*
 * Computes texts, positions, colours and lines for painting a grid's title row, without painting
 * or keeping state. The margins belong together: 3 pixels on either side of a text, and 12 more
 * when the sort triangle needs room.
 */
#include "admin/db_grid_titles.h"

#include "foundation/str_types.h"

#include <algorithm>

namespace halvorin {

TTitelRegels SplitsTitel(const std::string& caption, int titelFontGrootte)
{
    TTitelRegels regels;
    const std::size_t streep = caption.find('_');
    if (titelFontGrootte >= kTweeRegelsVanaf && streep != std::string::npos) {
        regels.Eerste = caption.substr(0, streep);
        regels.Tweede = Trim(caption.substr(streep + 1));
        regels.TweeRegels = true;
    } else {
        regels.Eerste = caption;
    }
    return regels;
}

std::string KortTitelIn(const std::string& tekst, int ruimte, bool gesorteerd, const TTekstMeter& meet)
{
    if (tekst.size() <= 1)
        return tekst;
    // Taken off before both fit tests, so the unshortened text has to leave room for the triangle
    // too.
    if (gesorteerd)
        ruimte -= 12;
    if (meet(tekst) + 6 <= ruimte)
        return tekst;
    std::string kort = tekst;
    // With 6 pixels a character and room 50, "Telefoon" (48 + 6) is too wide and ends as "Tele..."
    // (42 + 6). If nothing fits, the first character and the dots are returned anyway.
    while (kort.size() > 1) {
        kort.pop_back();
        if (meet(kort + "...") + 6 <= ruimte)
            break;
    }
    return kort + "...";
}

int TitelX(TUitlijning uitlijning, int links, int rechts, int tekstBreedte, bool gesorteerd)
{
    switch (uitlijning) {
    case TUitlijning::Rechts:
        // The 15 is the margin of 3 plus 12 for the triangle: with rechts 100 and a text of 40, x
        // is 57 unsorted and 45 sorted.
        return rechts - tekstBreedte - (gesorteerd ? 15 : 3);
    case TUitlijning::Midden:
        return links + (rechts - links) / 2 - tekstBreedte / 2;
    case TUitlijning::Links:
        break;
    }
    return links + 3;
}

int MinimaleKolomBreedte(const std::string& kolomTitel, const TTekstMeter& meet)
{
    // Splits at the first "_" whatever the font size, unlike SplitsTitel, which also looks at the
    // font.
    const std::size_t streep = kolomTitel.find('_');
    int breedte = 0;
    if (streep != std::string::npos)
        breedte = std::max(meet(kolomTitel.substr(0, streep)), meet(kolomTitel.substr(streep + 1)));
    else
        breedte = meet(kolomTitel);
    return breedte + 6;
}

TColor TitelLicht(TColor vast)
{
    return VerschuifKleur(vast, 40);
}

TColor TitelDonker(TColor vast)
{
    return VerschuifKleur(vast, -40);
}

std::array<TDriehoekLijn, 3> SorteerDriehoek(int rechts, int onder, int richting)
{
    // The triangle is 8 wide and 7 high: rechts 100 and onder 20 give x 88, 92 and 96 and y 7 and
    // 14. In both shapes each line starts where the previous one ended, and any direction other
    // than 1 points up.
    const int links = rechts - 12;
    const int midden = rechts - 8;
    const int rechtsPunt = rechts - 4;
    const int boven = onder - 13;
    const int beneden = onder - 6;
    if (richting == 1) {
        // Pointing down: the flat side on top.
        return {{{rechtsPunt, boven, links, boven, false},
                 {links, boven, midden, beneden, false},
                 {midden, beneden, rechtsPunt, boven, true}}};
    }
    // Pointing up: the flat side at the bottom.
    return {{{links, beneden, rechtsPunt, beneden, true},
             {rechtsPunt, beneden, midden, boven, true},
             {midden, boven, links, beneden, false}}};
}

} // namespace halvorin
