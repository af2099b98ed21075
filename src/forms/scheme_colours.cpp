#include "forms/scheme_colours.h"

#include "forms/text_contrast.h"

#include <array>

namespace halvorin {

TColor KleurSignaal = RGBKleur(128, 0, 0);
TColor KleurMouseOver = RGBKleur(0, 0, 255);
TColor KleurKop = RGBKleur(0, 0, 128);
TColor KleurLink = RGBKleur(0, 0, 255);
TColor KleurTekst = RGBKleur(0, 0, 0);
TColor KleurGrijsTekst = RGBKleur(128, 128, 128);
TColor KleurAchtergrond = RGBKleur(246, 246, 246);
TColor KleurInvoer = RGBKleur(255, 255, 255);
TColor KleurRand = RGBKleur(112, 128, 144);
TColor KleurAlleenLezen = RGBKleur(224, 224, 224);
TColor KleurVast = RGBKleur(208, 208, 208);
TColor KleurTabHoog = RGBKleur(224, 224, 224);
TColor KleurTabLaag = RGBKleur(160, 160, 160);
TColor KleurSelectie = RGBKleur(176, 176, 176);
TColor KleurSelectieTekst = RGBKleur(0, 0, 0);

void ZetBeginKleuren()
{
    KleurSignaal = RGBKleur(128, 0, 0);
    KleurMouseOver = RGBKleur(0, 0, 255);
    KleurKop = RGBKleur(0, 0, 128);
    KleurLink = RGBKleur(0, 0, 255);
    KleurTekst = RGBKleur(0, 0, 0);
    KleurGrijsTekst = RGBKleur(128, 128, 128);
    KleurAchtergrond = RGBKleur(246, 246, 246);
    KleurInvoer = RGBKleur(255, 255, 255);
    KleurRand = RGBKleur(112, 128, 144);
    KleurAlleenLezen = RGBKleur(224, 224, 224);
    KleurVast = RGBKleur(208, 208, 208);
    KleurTabHoog = RGBKleur(224, 224, 224);
    KleurTabLaag = RGBKleur(160, 160, 160);
    KleurSelectie = RGBKleur(176, 176, 176);
    KleurSelectieTekst = RGBKleur(0, 0, 0);
}

QColor UitgeschakeldeTekstKleur()
{
    // Every themed control asks at a scheme switch: the answer is kept for the colours it was made of.
    static std::array<TColor, 8> bron{};
    static QColor antwoord;
    const std::array<TColor, 8> nu{KleurGrijsTekst, KleurTekst,   KleurAchtergrond, KleurInvoer,
                                   KleurAlleenLezen, KleurVast, KleurTabHoog,     KleurTabLaag};
    if (!antwoord.isValid() || nu != bron) {
        antwoord = GedempteTekstKleur(NaarQColor(KleurGrijsTekst), NaarQColor(KleurTekst),
                                      {NaarQColor(KleurAchtergrond), NaarQColor(KleurInvoer),
                                       NaarQColor(KleurAlleenLezen), NaarQColor(KleurVast),
                                       NaarQColor(KleurTabHoog), NaarQColor(KleurTabLaag)});
        bron = nu;
    }
    return antwoord;
}

QColor NaarQColor(TColor kleur)
{
    int rood = 0;
    int groen = 0;
    int blauw = 0;
    KleurNaarRGB(kleur, rood, groen, blauw);
    return QColor(rood, groen, blauw);
}

TColor VanQColor(const QColor& kleur)
{
    return RGBKleur(kleur.red(), kleur.green(), kleur.blue());
}

} // namespace halvorin
