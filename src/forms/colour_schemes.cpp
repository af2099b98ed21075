/*
 * Works out the set of screen colours that belongs to a scheme letter, and moves such a set to and
 * from the program-wide colour variables. The letters W, N, G and Z take fixed tables, S reads the
 * system's colours and R derives its colours from the lock state; each has a variant for screens
 * of 256 colours or fewer. SchemaKleuren only fills the caller's set: nothing changes in the
 * program's colours until that set goes to ZetSchemaKleuren. The grid shades at the end are
 * computed from the entry colour they are given.
 */
#include "forms/colour_schemes.h"

#include "forms/scheme_colours.h"
#include "foundation/house_base.h"

namespace halvorin {

namespace {

// The platform's system colours that the "S" scheme reads: the top byte 0xFF and the platform's index. The
// installed resolver turns them into the palette's colours.
constexpr TColor clActiveCaption = 0xFF000002u;
constexpr TColor clWindow = 0xFF000005u;
constexpr TColor clWindowFrame = 0xFF000006u;
constexpr TColor clWindowText = 0xFF000008u;
constexpr TColor clHighlight = 0xFF00000Du;
constexpr TColor clHighlightText = 0xFF00000Eu;
constexpr TColor clGrayText = 0xFF000011u;
constexpr TColor clBtnHighlight = 0xFF000014u;
constexpr TColor clHotLight = 0xFF00001Au;

// A system colour as its present RGB value.
TColor Rgb(TColor kleur)
{
    // The result is a plain RGB number, so a scheme built from it does not follow a later change
    // of the system's colours; it has to be built again.
    int r = 0, g = 0, b = 0;
    KleurNaarRGB(kleur, r, g, b);
    return RGBKleur(r, g, b);
}

constexpr TColor K(int r, int g, int b) { return RGBKleur(r, g, b); }

// One column of a table, in the order of TSchemaKleuren's fields.
struct TKolom {
    // The tables below are filled by position and the fields share one type, so a changed order
    // here still compiles and silently shifts the colours. The fourteenth value of kWit, K(176,
    // 176, 176), is its Selectie.
    TColor Achtergrond, Invoer, AlleenLezen, Vast, Rand, TabHoog, TabLaag, Tekst, GrijsTekst, Kop, Link, Signaal,
        MouseOver, Selectie, SelectieTekst;
};

// Copies by name, so the order of TKolom's fields matters to the tables only.
void Neem(const TKolom& k, TSchemaKleuren& s)
{
    s.Achtergrond = k.Achtergrond;
    s.Invoer = k.Invoer;
    s.AlleenLezen = k.AlleenLezen;
    s.Vast = k.Vast;
    s.Rand = k.Rand;
    s.TabHoog = k.TabHoog;
    s.TabLaag = k.TabLaag;
    s.Tekst = k.Tekst;
    s.GrijsTekst = k.GrijsTekst;
    s.Kop = k.Kop;
    s.Link = k.Link;
    s.Signaal = k.Signaal;
    s.MouseOver = k.MouseOver;
    s.Selectie = k.Selectie;
    s.SelectieTekst = k.SelectieTekst;
}

// More than 256 colours.
constexpr TKolom kWit{K(255, 255, 255), K(255, 255, 255), K(246, 246, 246), K(224, 224, 224), K(192, 192, 192),
                      K(246, 246, 246), K(176, 176, 176), K(51, 51, 51),    K(160, 160, 164), K(25, 25, 112),
                      K(16, 71, 196),   K(255, 99, 71),   K(0, 0, 255),     K(176, 176, 176), K(0, 0, 0)};
constexpr TKolom kNevel{K(246, 246, 246), K(255, 255, 255), K(224, 224, 224), K(208, 208, 208), K(160, 160, 164),
                        K(224, 224, 224), K(160, 160, 160), K(0, 0, 0),       K(128, 128, 128), K(0, 0, 101),
                        K(0, 0, 205),     K(220, 20, 60),   K(0, 0, 255),     K(198, 211, 239), K(0, 0, 0)};
constexpr TKolom kGrijs{K(176, 176, 176), K(255, 255, 255), K(192, 192, 192), K(208, 208, 208), K(112, 128, 144),
                        K(255, 255, 255), K(224, 224, 224), K(0, 0, 0),       K(128, 128, 128), K(0, 0, 80),
                        K(0, 0, 128),     K(128, 0, 0),     K(0, 0, 255),     K(198, 211, 239), K(0, 0, 0)};
// The dark table: entry fields are black and the text is nearly white, so the grid shades at the
// end of the file have to cope with dark entry colours as well as light ones.
constexpr TKolom kZwart{K(80, 80, 80),   K(0, 0, 0),       K(128, 128, 128), K(51, 51, 51),    K(192, 192, 192),
                        K(64, 64, 64),   K(0, 0, 0),       K(246, 246, 246), K(160, 160, 160), K(255, 153, 0),
                        K(255, 255, 0),  K(0, 255, 0),     K(0, 255, 0),     K(0, 0, 128),     K(255, 255, 255)};

// 256 colours or fewer ("R" without its background, which goes by the lock state).
constexpr TKolom kWit256{K(255, 255, 255), K(255, 255, 255), K(192, 192, 192), K(192, 192, 192), K(128, 128, 128),
                         K(192, 192, 192), K(192, 192, 192), K(0, 0, 0),       K(128, 128, 128), K(0, 0, 128),
                         K(0, 0, 255),     K(255, 0, 0),     K(255, 0, 0),     K(0, 255, 255),   K(0, 0, 0)};
constexpr TKolom kGrijs256{K(192, 192, 192), K(255, 255, 255), K(192, 192, 192), K(192, 192, 192), K(128, 128, 128),
                           K(255, 255, 255), K(255, 255, 255), K(0, 0, 0),       K(128, 128, 128), K(0, 0, 128),
                           K(0, 0, 255),     K(128, 0, 0),     K(255, 0, 0),     K(0, 255, 255),   K(0, 0, 0)};
constexpr TKolom kZwart256{K(0, 0, 0),       K(0, 0, 0),       K(128, 128, 128), K(128, 128, 128), K(192, 192, 192),
                           K(128, 128, 128), K(128, 128, 128), K(255, 255, 255), K(128, 128, 128), K(192, 192, 192),
                           K(255, 255, 0),   K(0, 255, 0),     K(255, 0, 0),     K(0, 0, 128),     K(255, 255, 255)};

// The system's colours; fewer than 256 colours differ in the mouse-over, border and tab colours.
void Systeem(bool meerDan256, TSchemaKleuren& s)
{
    // In the part that both colour depths share, Signaal is the one fixed colour; the others are
    // read from the system at the moment of the call.
    s.Tekst = Rgb(clWindowText);
    s.Kop = Rgb(clWindowText);
    s.GrijsTekst = Rgb(clGrayText);
    s.Link = Rgb(clActiveCaption);
    s.Signaal = K(255, 0, 0);
    s.Achtergrond = Rgb(clWindow);
    s.Invoer = Rgb(clWindow);
    s.AlleenLezen = Rgb(clBtnFace);
    s.Vast = Rgb(clBtnFace);
    s.Selectie = Rgb(clHighlight);
    s.SelectieTekst = Rgb(clHighlightText);
    if (meerDan256) {
        s.MouseOver = Rgb(clHotLight);
        s.Rand = Rgb(clWindowFrame);
        s.TabHoog = Rgb(clBtnHighlight);
        s.TabLaag = Rgb(clBtnShadow);
    } else {
        // With few colours the mouse-over is a fixed blue, and both tab colours are the button
        // face, so tabs show no light and dark edge.
        s.MouseOver = K(0, 0, 255);
        s.Rand = Rgb(clWindowText);
        s.TabHoog = Rgb(clBtnFace);
        s.TabLaag = Rgb(clBtnFace);
    }
}

// "R": the base colour by the lock state and its shades.
void AlleenLezenSchema(bool meerDan256, int status, TSchemaKleuren& s)
{
    if (meerDan256) {
        // Vast is the base colour itself; Achtergrond, AlleenLezen and Rand are shifts of it by
        // 40, 20 and -20, so these four change together with the lock state. The other colours are
        // the same for each state.
        TColor d = 0;
        switch (status) {
        case 0: d = K(192, 220, 192); break;
        case 1: d = K(192, 192, 220); break;
        case 2: d = K(220, 192, 192); break;
        // The exception leaves SchemaKleuren before it assigns its result, so the caller's colours
        // stay as they were.
        default: throw EHlvFouten("Kanniet!");
        }
        s.Achtergrond = VerschuifKleur(d, 40);
        s.AlleenLezen = VerschuifKleur(d, 20);
        s.Vast = d;
        s.Rand = VerschuifKleur(d, -20);
        s.Invoer = K(255, 255, 255);
        s.TabHoog = K(208, 208, 208);
        s.TabLaag = K(160, 160, 160);
        s.Tekst = K(0, 0, 0);
        s.GrijsTekst = K(128, 128, 128);
        s.Kop = K(0, 0, 128);
        s.Link = K(0, 0, 255);
        s.Signaal = K(255, 0, 0);
        s.MouseOver = K(255, 0, 0);
        s.Selectie = K(255, 255, 255);
        s.SelectieTekst = K(0, 0, 0);
        return;
    }
    // Here the lock state decides the background only. A state other than 0, 1 or 2 keeps the
    // background that s came in with, which is the caller's.
    switch (status) {
    case 0: s.Achtergrond = K(255, 8, 255); break;
    case 1: s.Achtergrond = K(255, 255, 8); break;
    case 2: s.Achtergrond = K(8, 255, 255); break;
    default: break;
    }
    s.Invoer = K(255, 255, 255);
    s.AlleenLezen = K(0, 128, 128);
    s.Vast = K(0, 128, 128);
    s.Rand = K(128, 128, 128);
    s.TabHoog = K(255, 255, 255);
    s.TabLaag = K(255, 255, 255);
    s.Tekst = K(0, 0, 0);
    s.GrijsTekst = K(128, 128, 128);
    s.Kop = K(0, 0, 128);
    s.Link = K(0, 0, 255);
    s.Signaal = K(128, 0, 0);
    s.MouseOver = K(0, 0, 255);
    s.Selectie = K(0, 0, 128);
    s.SelectieTekst = K(255, 255, 255);
}

} // namespace

TSchemaKleuren HuidigeSchemaKleuren()
{
    // Filled by position, so this list must keep the order in which TSchemaKleuren declares its
    // fields; two swapped colours would still compile.
    return {KleurSignaal, KleurMouseOver, KleurKop,    KleurLink,        KleurTekst,
            KleurGrijsTekst, KleurAchtergrond, KleurInvoer, KleurRand,  KleurAlleenLezen,
            KleurVast,    KleurTabHoog,   KleurTabLaag, KleurSelectie, KleurSelectieTekst};
}

// The counterpart of HuidigeSchemaKleuren: a set read there and passed here later restores the
// colours. It only assigns the variables; controls that copied a colour earlier keep it until the
// scheme is applied to them again.
void ZetSchemaKleuren(const TSchemaKleuren& k)
{
    KleurSignaal = k.Signaal;
    KleurMouseOver = k.MouseOver;
    KleurKop = k.Kop;
    KleurLink = k.Link;
    KleurTekst = k.Tekst;
    KleurGrijsTekst = k.GrijsTekst;
    KleurAchtergrond = k.Achtergrond;
    KleurInvoer = k.Invoer;
    KleurRand = k.Rand;
    KleurAlleenLezen = k.AlleenLezen;
    KleurVast = k.Vast;
    KleurTabHoog = k.TabHoog;
    KleurTabLaag = k.TabLaag;
    KleurSelectie = k.Selectie;
    KleurSelectieTekst = k.SelectieTekst;
}

bool SchemaKleuren(char letter, bool meerDan256, int vergrendelstatus, TSchemaKleuren& kleuren)
{
    // The work is done on a copy, so an unknown letter or an exception leaves the caller's set
    // untouched.
    TSchemaKleuren s = kleuren;
    switch (letter) {
    case 'W': Neem(meerDan256 ? kWit : kWit256, s); break;
    // This scheme has no table of its own for few colours and shares the one of "W".
    case 'N': Neem(meerDan256 ? kNevel : kWit256, s); break;
    case 'G': Neem(meerDan256 ? kGrijs : kGrijs256, s); break;
    case 'Z': Neem(meerDan256 ? kZwart : kZwart256, s); break;
    case 'S': Systeem(meerDan256, s); break;
    // The lock state counts for this letter only; the others ignore it.
    case 'R': AlleenLezenSchema(meerDan256, vergrendelstatus, s); break;
    default: return false;
    }
    kleuren = s;
    return true;
}

TColor DbGridEvenRijKleur(TColor invoer)
{
    // The shift changes sign with the entry colour: a dark one such as black gets 20, a light one
    // such as white gets -10, as neither could move further in its own direction.
    return VerschuifKleur(invoer, IsDonkereKleur(invoer) ? 20 : -10);
}

TColor DbGridSorteerKolomKleur(TColor invoer)
{
    // The same choice of direction as for the even rows but with larger steps, 33 and -20 against
    // 20 and -10, so the sorted column differs from the row shade too.
    return VerschuifKleur(invoer, IsDonkereKleur(invoer) ? 33 : -20);
}

} // namespace halvorin
