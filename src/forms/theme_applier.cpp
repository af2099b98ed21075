#include "forms/theme_applier.h"
#include "foundation/service_slots.h"

#include "forms/colour_schemes.h"
#include "forms/column_grid.h"
#include "forms/hlv_form.h"
#include "forms/house_fonts.h"
#include "forms/house_small_controls.h"
#include "forms/notebook.h"
#include "forms/scheme_colours.h"
#include "forms/text_contrast.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVariant>

#include <algorithm>

namespace halvorin {

namespace {

TFontMaten& StandaardMaten()
{
    static TFontMaten maten;
    return maten;
}

HLV_INGANG(TFontMaten*, HuidigeFontMaten, nullptr);

// The size a button had before the characters grew past 9 points.
constexpr const char* kKnopGrootte = "hlvKnopGrootte";

// The size rule of buttons: a bold font one smaller than s; otherwise s only when that is smaller. Above 9 points
// (the size the pages are drawn for, from which the main window scales them up) a button's caption grows with the
// characters as its button does: the rule at 9 points, scaled by s / 9 from the size the button had at 9 points,
// which it takes back when the size returns to 9 points or less.
void ZetKnopFont(QWidget* knop, const TThema& t)
{
    QFont oud = knop->font();
    const QVariant bewaard = knop->property(kKnopGrootte);
    if (bewaard.isValid() && t.S <= 9) {
        oud.setPointSize(bewaard.toInt());
        knop->setProperty(kKnopGrootte, QVariant());
    } else if (t.S > 9) {
        if (!bewaard.isValid())
            knop->setProperty(kKnopGrootte, oud.pointSize());
        oud.setPointSize(knop->property(kKnopGrootte).toInt());
    }
    const int s = std::min(t.S, 9);
    int grootte = oud.pointSize();
    if (oud.bold())
        grootte = s - 1;
    else if (s < grootte)
        grootte = s;
    if (t.S > 9)
        grootte = (grootte * t.S + 4) / 9;
    knop->setFont(ThemaFont(oud, t.FontNaam, grootte));
}

// A plain radio group: a group box that holds radio buttons and nothing else.
bool IsRadioGroep(const QGroupBox* box)
{
    bool radio = false;
    for (QObject* kind : box->children()) {
        auto* w = qobject_cast<QWidget*>(kind);
        if (!w)
            continue;
        if (!qobject_cast<QRadioButton*>(w))
            return false;
        radio = true;
    }
    return radio;
}

// The kinds whose children the applier treats in turn: pages, forms, notebooks, panels, frames, splitters,
// status bars and plain container widgets (only these exact classes: a label or a list is a frame too).
bool IsHouder(QWidget* w)
{
    if (dynamic_cast<THlvForm*>(w) || dynamic_cast<TPage*>(w) || dynamic_cast<THlvPanel*>(w)
        || qobject_cast<QStackedWidget*>(w) || qobject_cast<QSplitter*>(w) || qobject_cast<QToolBar*>(w))
        return true;
    const char* klasse = w->metaObject()->className();
    return qstrcmp(klasse, "QWidget") == 0 || qstrcmp(klasse, "QFrame") == 0 || qobject_cast<QStatusBar*>(w);
}


// A plain label (a picture's sign, a progress line) writes in the scheme's text colour, made readable on the
// colour it stands on. A label with colours of its own (a white word on a red bar, a text in a colour that means
// something) keeps them; the mark says that the colours are the scheme's, to be renewed at the next scheme.
constexpr const char* kSchemaTekst = "hlvSchemaTekst";

void ZetLabelKleur(QLabel* label)
{
    if (label->testAttribute(Qt::WA_SetPalette) && !label->property(kSchemaTekst).toBool())
        return;
    const QColor tekst = LeesbareTekstKleur(NaarQColor(KleurTekst), {label->palette().color(QPalette::Window)});
    ZetPaletKleur(label, QPalette::WindowText, VanQColor(tekst));
    label->setProperty(kSchemaTekst, true);
}

void ZetMenuFont(QMenu* menu, const TThema& t)
{
    if (!menu)
        return;
    menu->setFont(ThemaFont(menu->font(), t.FontNaam, t.S));
    for (QAction* actie : menu->actions())
        if (actie->menu() != menu)
            ZetMenuFont(actie->menu(), t);
}

void Behandel(QWidget* w, const TThema& t)
{
    if (auto* huis = dynamic_cast<TThemaControl*>(w)) {
        huis->PasThemaToe(t);
        return;
    }
    if (auto* menu = qobject_cast<QMenuBar*>(w)) {
        menu->setFont(ThemaFont(menu->font(), t.FontNaam, t.S));
        // Its menus are windows of their own, which take no font from the bar.
        for (QAction* actie : menu->actions())
            ZetMenuFont(actie->menu(), t);
        return;
    }
    if (auto* knop = qobject_cast<QPushButton*>(w)) {
        ZetKnopFont(knop, t);
        return;
    }
    if (auto* knop = qobject_cast<QToolButton*>(w)) {
        // A raised-on-hover button shows its caption on what it stands on: the scheme's text colour, made
        // readable on that colour (a tool bar's buttons on a dark scheme's page).
        if (knop->autoRaise() && !knop->autoFillBackground()) {
            const QWidget* onder = knop->parentWidget() ? knop->parentWidget() : knop;
            const QColor opOnder =
                LeesbareTekstKleur(NaarQColor(KleurTekst), {onder->palette().color(QPalette::Window)});
            ZetPaletKleur(knop, QPalette::ButtonText, VanQColor(opOnder));
        }
        ZetKnopFont(knop, t);
        return;
    }
    if (auto* vink = qobject_cast<QCheckBox*>(w)) {
        ZetThemaFont(vink, t);
        ZetUitgeschakeldVlak(vink);
        return;
    }
    if (auto* radio = qobject_cast<QRadioButton*>(w)) {
        ZetThemaFont(radio, t);
        ZetUitgeschakeldeKeuze(radio);
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // A closed list shows its face in the button colour, an editable one in the base colour.
        ZetPaletKleur(combo, QPalette::Base, KleurInvoer);
        ZetPaletKleur(combo, QPalette::Button, KleurInvoer);
        ZetThemaFont(combo, t);
        return;
    }
    if (auto* box = qobject_cast<QGroupBox*>(w)) {
        if (IsRadioGroep(box)) {
            ZetThemaFont(box, t);
            ZetUitgeschakeldeKeuze(box);
            return;
        }
        box->setFont(ThemaFont(box->font(), FontNaam(box->font()), t.S));
        ZetPaletKleur(box, QPalette::WindowText, KleurTekst);
        ZetKleurEnFont(box, t);
        return;
    }
    if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        ZetPaletKleur(spin, QPalette::Base, KleurInvoer);
        ZetPaletKleur(spin, QPalette::Text, KleurTekst);
        // The arrow buttons stand on the entry colour with their arrows in the text colour: on the platform's light
        // button face a dark scheme's light arrows vanished.
        ZetPaletKleur(spin, QPalette::Button, KleurInvoer);
        ZetPaletKleur(spin, QPalette::ButtonText,
                      VanQColor(LeesbareTekstKleur(NaarQColor(KleurTekst), {NaarQColor(KleurInvoer)})));
        ZetUitgeschakeldVlak(spin);
        spin->setFont(ThemaFont(spin->font(), FontNaam(spin->font()), t.S));
        return;
    }
    if (auto* lijst = qobject_cast<QAbstractItemView*>(w)) {
        ZetLijstThema(lijst, t);
        return;
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        // The platform draws the pages' frame and the tabs in its button colour. Each page stands on the scheme's
        // background, on which its texts in the scheme's text colour read, and the tabs' captions take a colour
        // that reads on the tabs: in a dark scheme both were light on light.
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget* pagina = tabs->widget(i);
            ZetPaletKleur(pagina, QPalette::Window, KleurAchtergrond);
            pagina->setAutoFillBackground(true);
            ZetKleurEnFont(pagina, t);
        }
        // Set on the bar itself, also where it happens to inherit that colour now: the dialog's text colour,
        // set later, would otherwise reach the captions.
        QTabBar* balk = tabs->tabBar();
        QPalette palet = balk->palette();
        const QColor opTab = LeesbareTekstKleur(NaarQColor(KleurTekst), {palet.color(QPalette::Button)});
        for (const QPalette::ColorRole rol : {QPalette::WindowText, QPalette::ButtonText}) {
            palet.setColor(QPalette::Active, rol, opTab);
            palet.setColor(QPalette::Inactive, rol, opTab);
        }
        balk->setPalette(palet);
        return;
    }
    if (auto* schuif = qobject_cast<QScrollArea*>(w)) {
        if (schuif->widget())
            ZetKleurEnFont(schuif->widget(), t);
        return;
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {
        ZetLabelKleur(label);
        return;
    }
    if (IsHouder(w))
        ZetKleurEnFont(w, t);
}

} // namespace

TFontMaten* ZetFontMaten(TFontMaten* maten)
{
    TFontMaten* vorige = HuidigeFontMaten();
    HuidigeFontMaten() = maten;
    return vorige;
}

TFontMaten& FontMaten()
{
    return HuidigeFontMaten() ? *HuidigeFontMaten() : StandaardMaten();
}

QFont ThemaFont(const QFont& oud, const std::string& fontNaam, int grootte)
{
    QFont f = HuisFont(fontNaam, grootte > 0 ? grootte : 9);
    ZetFontStijl(f, FontStijl(oud));
    return f;
}

void ZetPaletKleur(QWidget* control, int rol, TColor kleur)
{
    QPalette p = control->palette();
    const QColor nieuw = NaarQColor(kleur);
    const auto r = static_cast<QPalette::ColorRole>(rol);
    // A text switched off takes the scheme's disabled colour, which reads on every background of the scheme.
    const bool tekst = r == QPalette::Text || r == QPalette::WindowText || r == QPalette::ButtonText;
    const QColor uit = tekst ? UitgeschakeldeTekstKleur() : nieuw;
    if (p.color(QPalette::Active, r) == nieuw && p.color(QPalette::Inactive, r) == nieuw
        && p.color(QPalette::Disabled, r) == uit)
        return;
    p.setColor(QPalette::Active, r, nieuw);
    p.setColor(QPalette::Inactive, r, nieuw);
    p.setColor(QPalette::Disabled, r, uit);
    control->setPalette(p);
}

void ZetThemaFont(QWidget* control, const TThema& t)
{
    const QFont f = ThemaFont(control->font(), t.FontNaam, t.S);
    if (!(f == control->font()))
        control->setFont(f);
    ZetPaletKleur(control, QPalette::WindowText, KleurTekst);
    ZetPaletKleur(control, QPalette::Text, KleurTekst);
    ZetPaletKleur(control, QPalette::ButtonText, KleurTekst);
    // The inside of a radio button's circle and a check box's square is drawn in the base colour and its mark in
    // the text colour: the entry colour keeps the mark apart from its inside in every scheme (a light mark on the
    // default white made the chosen item of a dark scheme invisible).
    ZetPaletKleur(control, QPalette::Base, KleurInvoer);
}

void ZetLijstThema(QAbstractItemView* lijst, const TThema& t)
{
    ZetPaletKleur(lijst, QPalette::Base, KleurInvoer);
    ZetPaletKleur(lijst, QPalette::AlternateBase, DbGridEvenRijKleur(KleurInvoer));
    ZetPaletKleur(lijst, QPalette::Text, KleurTekst);
    ZetPaletKleur(lijst, QPalette::Highlight, KleurSelectie);
    ZetPaletKleur(lijst, QPalette::HighlightedText, KleurSelectieTekst);
    // The column headings stand on the fixed colour of the grids.
    ZetPaletKleur(lijst, QPalette::Button, KleurVast);
    ZetPaletKleur(lijst, QPalette::ButtonText, KleurTekst);
    ZetPaletKleur(lijst, QPalette::WindowText, KleurTekst);
    lijst->setFont(ThemaFont(lijst->font(), FontNaam(lijst->font()), t.S));
    // A list of columns under headings; a tree without headings (the page tree) keeps its one column to the view.
    if (auto* boom = qobject_cast<QTreeView*>(lijst); boom && !boom->isHeaderHidden())
        VerbreedKolommen(boom);
}

void VerbreedKolommen(QTreeView* lijst)
{
    QHeaderView* kop = lijst->header();
    const QAbstractItemView* weergave = lijst;
    for (int k = 0; k < kop->count(); ++k) {
        if (kop->isSectionHidden(k))
            continue;
        const int nodig = std::max(weergave->sizeHintForColumn(k), kop->isHidden() ? 0 : kop->sectionSizeHint(k));
        if (kop->sectionSize(k) < nodig)
            kop->resizeSection(k, nodig);
    }
}

void ZetVlakKleur(QWidget* control, bool opVlak)
{
    if (opVlak) {
        // A button-like control (the check box) fills with its button colour, other widgets with the window's.
        ZetPaletKleur(control, QPalette::Window, KleurAlleenLezen);
        ZetPaletKleur(control, control->backgroundRole(), KleurAlleenLezen);
        control->setAutoFillBackground(true);
    } else {
        // The parent's colour: nothing of its own is filled, so the parent shows through.
        control->setAutoFillBackground(false);
    }
}

void PasGridThemaToe(TKolomGrid& grid, const TThema& t)
{
    QFont fixed = grid.FixedFont();
    fixed = ThemaFont(fixed, t.FontNaam, t.CourierGrootte);
    grid.ZetFixedFont(fixed);
    grid.setFont(ThemaFont(grid.font(), FontNaam(grid.font()), t.CourierGrootte));
    ZetPaletKleur(&grid, QPalette::Text, KleurTekst);
    ZetPaletKleur(&grid, QPalette::WindowText, KleurTekst);
    grid.ZetBorderColor(NaarQColor(KleurRand));
    grid.ZetColor(NaarQColor(KleurInvoer));
    grid.ZetReadOnlyColor(NaarQColor(KleurAlleenLezen));
    grid.ZetFixedColor(NaarQColor(KleurVast));
    grid.SetSizeGridGoed();
    grid.viewport()->update();
}

void ZetKleurEnFont(QWidget* container, int grootte, const std::string& fontNaam)
{
    TThema t;
    t.Grootte = grootte;
    t.FontNaam = fontNaam;
    t.S = FontMaten().FontGrootte(grootte, fontNaam);
    t.CourierGrootte = FontMaten().CourierGrootte(grootte);
    ZetKleurEnFont(container, t);
}

void ZetKleurEnFont(QWidget* container, const TThema& thema)
{
    if (!container)
        return;
    // A text switched off in any control of the container that has no colours of its own (those inherit the
    // container's) reads on the scheme's backgrounds, as the themed controls' do.
    // A push button's caption stands on the button's own face, which may be light in a dark scheme: its
    // switched-off colour is dimmed from the caption's towards the scheme's grey so that it reads on that face.
    QPalette palet = container->palette();
    const QColor uit = UitgeschakeldeTekstKleur();
    const QColor knopUit = GedempteTekstKleur(NaarQColor(KleurGrijsTekst),
                                              palet.color(QPalette::Active, QPalette::ButtonText),
                                              {palet.color(QPalette::Active, QPalette::Button)});
    bool anders = false;
    for (const QPalette::ColorRole rol : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        const QColor kleur = rol == QPalette::ButtonText ? knopUit : uit;
        if (palet.color(QPalette::Disabled, rol) != kleur) {
            palet.setColor(QPalette::Disabled, rol, kleur);
            anders = true;
        }
    }
    if (anders)
        container->setPalette(palet);
    for (QObject* kind : container->children()) {
        auto* w = qobject_cast<QWidget*>(kind);
        if (w && !w->isWindow())
            Behandel(w, thema);
    }
}

void ZetUitgeschakeldVlak(QWidget* control)
{
    QPalette p = control->palette();
    const QColor vlak = NaarQColor(KleurAlleenLezen);
    const QColor tekst = GedempteTekstKleur(NaarQColor(KleurGrijsTekst), NaarQColor(KleurTekst), {vlak});
    if (p.color(QPalette::Disabled, QPalette::Base) == vlak && p.color(QPalette::Disabled, QPalette::Text) == tekst)
        return;
    p.setColor(QPalette::Disabled, QPalette::Base, vlak);
    p.setColor(QPalette::Disabled, QPalette::Text, tekst);
    control->setPalette(p);
}

void ZetUitgeschakeldeKeuze(QWidget* control)
{
    // The fixed colour sets a switched-off circle apart from the entry colour of one that can be chosen in every
    // scheme, and the text's mark stands out on it, so that a chosen button, switched off or not, differs from a
    // switched-off one beside it. (The read-only colour is hardly apart from white in the white scheme, and as light
    // as the mark in the black one.) Where the text would not stand out on the fixed colour (the black scheme with
    // 256 colours or fewer), the inside stays the entry colour.
    const QColor vast = NaarQColor(KleurVast);
    const QColor binnen = KleurContrast(NaarQColor(KleurTekst), vast) >= 4.5 ? vast : NaarQColor(KleurInvoer);
    QPalette p = control->palette();
    if (p.color(QPalette::Disabled, QPalette::Base) == binnen)
        return;
    p.setColor(QPalette::Disabled, QPalette::Base, binnen);
    control->setPalette(p);
}

} // namespace halvorin
