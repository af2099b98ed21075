#include "forms/action_bars.h"

#include "forms/colour_gradient.h"
#include "forms/scheme_colours.h"
#include "forms/text_contrast.h"
#include "foundation/screen_routines.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QActionEvent>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace halvorin {

// --- THlvColorMap ---

THlvColorMap::THlvColorMap()
{
    SetKleurschema(kleurschema_);
}

QColor THlvColorMap::Oplichten(const QColor& kleur, int mate)
{
    int h = 0;
    int s = 0;
    int l = 0;
    kleur.getHsl(&h, &s, &l);
    // Qt counts lightness from 0 to 255; the amount is given on a scale of 0 to 240.
    const int l240 = std::min(240, l * 240 / 255 + mate);
    return QColor::fromHsl(h, s, std::min(255, (l240 * 255 + 120) / 240)).toRgb();
}

void THlvColorMap::SetKleurschema(const std::string& letter)
{
    kleurschema_ = letter.substr(0, 1);
    const QPalette p = QApplication::palette();
    const QColor knop = p.color(QPalette::Button);             // button face
    const QColor venster = p.color(QPalette::Base);            // window colour
    const QColor vensterTekst = p.color(QPalette::Text);       // window text
    const QColor donkereSchaduw = p.color(QPalette::Shadow);   // 3D dark shadow
    const QColor grijsTekst = p.color(QPalette::Disabled, QPalette::Text);
    const QColor knopLicht = p.color(QPalette::Light);         // button highlight

    // The platform's own defaults first.
    BtnFrameColor = p.color(QPalette::Dark);
    HotColor = QColor();
    HotFontColor = QColor();

    if (kleurschema_ == "Z") {
        Color = Qt::black;
        MenuColor = Qt::black;
        FontColor = Qt::white;
        BtnSelectedColor = donkereSchaduw;
        BtnSelectedFont = Qt::black;
        DisabledFontColor = grijsTekst;
        DisabledFontShadow = Qt::black;
        DisabledColor = donkereSchaduw;
        FrameTopLeftInner = Qt::black;
        FrameTopLeftOuter = donkereSchaduw;
        FrameBottomRightInner = Qt::black;
        FrameBottomRightOuter = donkereSchaduw;
        HighlightColor = Qt::black;
        HotFontColor = Qt::white;
        SelectedColor = donkereSchaduw;
        SelectedFontColor = Qt::black;
        ShadowColor = Qt::black;
        UnusedColor = Qt::black;
    } else {
        Color = knop;
        MenuColor = venster;
        FontColor = vensterTekst;
        BtnFrameColor = QColor(49, 105, 198);
        BtnSelectedColor = knop;
        BtnSelectedFont = vensterTekst;
        DisabledFontColor = grijsTekst;
        DisabledFontShadow = knopLicht;
        DisabledColor = QColor(128, 128, 128);
        FrameTopLeftInner = Qt::white;
        FrameTopLeftOuter = QColor(138, 134, 122);
        FrameBottomRightInner = Qt::white;
        FrameBottomRightOuter = QColor(138, 134, 122);
        HighlightColor = Oplichten(knop, 15);
        SelectedColor = QColor(198, 211, 239);
        SelectedFontColor = Qt::black;
        ShadowColor = donkereSchaduw;
        UnusedColor = Oplichten(knop, 15);
    }
    // Every text stays readable on what it is drawn on: the scheme's "Z" gives black on the dark shadow for a
    // selected item, which would be black on black.
    FontColor = LeesbareTekstKleur(FontColor, {MenuColor, Color});
    SelectedFontColor = LeesbareTekstKleur(SelectedFontColor, {SelectedColor});
    BtnSelectedFont = LeesbareTekstKleur(BtnSelectedFont, {BtnSelectedColor});
    // A disabled item (the tool bar's "Verder" before any step back) is dimmer than the others, but visible on
    // the menus and on the whole of the tool bar's run from the scheme's high to its low tab colour.
    DisabledFontColor = ZichtbareGrijzeTekstKleur(DisabledFontColor, FontColor,
                                                  {MenuColor, Color, NaarQColor(KleurTabHoog), NaarQColor(KleurTabLaag)});
}

namespace {

QString Css(const QColor& kleur)
{
    return kleur.isValid() ? kleur.name() : QStringLiteral("transparent");
}

} // namespace

QColor THlvColorMap::MenuScheidingKleur() const
{
    // "Zwart" gives a black shadow on its black menus: the groups of a menu ran into each other.
    return ZichtbareGrijzeTekstKleur(ShadowColor, FontColor, {MenuColor});
}

QString THlvColorMap::MenuStijl() const
{
    return QStringLiteral("QMenuBar { background-color: %1; color: %2; }"
                          "QMenuBar::item { background: transparent; color: %2; padding: 2px 8px; }"
                          "QMenuBar::item:selected { background: %3; color: %4; }"
                          "QMenuBar::item:disabled { color: %5; }"
                          "QMenu { background-color: %1; color: %2; border: 1px solid %6; }"
                          "QMenu::item:selected { background: %3; color: %4; }"
                          "QMenu::item:disabled { color: %5; }"
                          "QMenu::separator { background: %7; height: 1px; }")
        .arg(Css(MenuColor), Css(FontColor), Css(SelectedColor), Css(SelectedFontColor),
             Css(DisabledFontColor), Css(FrameTopLeftOuter), Css(MenuScheidingKleur()));
}

QString THlvColorMap::ToolBarStijl() const
{
    return QStringLiteral("QToolButton { background: transparent; color: %1; border: 1px solid transparent; "
                          "padding: 2px; }"
                          "QToolButton:hover { border: 1px solid %2; background: %3; color: %6; }"
                          "QToolButton:pressed, QToolButton:checked { background: %4; color: %5; }"
                          "QToolButton:disabled { color: %7; }")
        .arg(Css(FontColor), Css(BtnFrameColor), Css(SelectedColor), Css(BtnSelectedColor),
             Css(BtnSelectedFont), Css(SelectedFontColor), Css(DisabledFontColor));
}

void THlvColorMap::PasToe(QWidget* balk) const
{
    if (auto* menuBalk = qobject_cast<QMenuBar*>(balk)) {
        balk->setStyleSheet(MenuStijl());
        // The menus that drop down from the bar are windows of their own: they take the same colours.
        std::function<void(QMenu*)> kleur = [&](QMenu* menu) {
            menu->setStyleSheet(MenuStijl());
            for (QAction* a : menu->actions())
                if (a->menu())
                    kleur(a->menu());
        };
        for (QAction* a : menuBalk->actions())
            if (a->menu())
                kleur(a->menu());
    }
    else if (qobject_cast<QToolBar*>(balk))
        balk->setStyleSheet(ToolBarStijl());
}

// --- THlvActionToolBar ---

THlvActionToolBar::THlvActionToolBar(QWidget* ouder) : QToolBar(ouder)
{
    setMovable(false);
    Meng();
}

void THlvActionToolBar::Meng()
{
    const TColor gemengd = MengKleuren(VanQColor(colorHigh_), VanQColor(colorLow_));
    int r = 0;
    int g = 0;
    int b = 0;
    KleurNaarRGB(gemengd, r, g, b);
    kleur_ = QColor(r, g, b);
    update();
}

void THlvActionToolBar::SetGradient(bool waarde)
{
    if (waarde == gradient_)
        return;
    gradient_ = waarde;
    update();
}

void THlvActionToolBar::SetColorHigh(const QColor& kleur)
{
    colorHigh_ = kleur;
    Meng();
}

void THlvActionToolBar::SetColorLow(const QColor& kleur)
{
    colorLow_ = kleur;
    Meng();
}

void THlvActionToolBar::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    canvas.fillRect(rect(), kleur_);
    if (gradient_)
        TekenKleurverloop(canvas, rect(), VanQColor(colorHigh_), VanQColor(colorLow_));
}

void THlvActionToolBar::actionEvent(QActionEvent* gebeurtenis)
{
    QToolBar::actionEvent(gebeurtenis);
    if (gebeurtenis->type() == QEvent::ActionAdded) {
        // The buttons let the bar's background show through.
        if (QWidget* knop = widgetForAction(gebeurtenis->action()))
            knop->setAutoFillBackground(false);
    }
}

// --- THlvActionPanel ---

THlvActionPanel::THlvActionPanel(QWidget* ouder) : QWidget(ouder)
{
    setFixedHeight(kHoogte);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void THlvActionPanel::Geladen()
{
    if (!menuBalk_)
        menuBalk_ = qobject_cast<QMenuBar*>(ZoekControlVanKlasse(this, QMenuBar::staticMetaObject));
    if (!toolBar_)
        toolBar_ = qobject_cast<QToolBar*>(ZoekControlVanKlasse(this, QToolBar::staticMetaObject));
    if (!layout()) {
        auto* stapel = new QVBoxLayout(this);
        stapel->setContentsMargins(0, 0, 0, 0);
        stapel->setSpacing(0);
        if (menuBalk_)
            stapel->addWidget(menuBalk_);
        // The tool bar fills the panel's height, also when the panel grows with a larger character size: the
        // panel draws nothing of its own.
        if (toolBar_) {
            toolBar_->setSizePolicy(toolBar_->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
            stapel->addWidget(toolBar_, 1);
        }
    }
}

void THlvActionPanel::PasKleurMapToe(const THlvColorMap& map)
{
    QPalette palet = palette();
    palet.setColor(QPalette::Window, map.Color);
    setPalette(palet);
    if (menuBalk_)
        map.PasToe(menuBalk_);
    if (toolBar_)
        map.PasToe(toolBar_);
}

} // namespace halvorin
