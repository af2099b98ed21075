#pragma once

// The main window's menu and tool bar. THlvColorMap holds the program's palette of the action bars for a
// colour-scheme letter ("Z" black menus with white text, every other letter the house palette) and gives it
// to a menu bar and a tool bar as their style. THlvActionPanel is the top panel (54 high) that holds the menu
// bar and the tool bar; THlvActionToolBar is a tool bar that can paint a vertical colour gradient.

#include "forms/theme_applier.h"

#include <QColor>
#include <QToolBar>
#include <QWidget>

#include <string>

class QMenuBar;

namespace halvorin {

class THlvColorMap {
public:
    THlvColorMap();

    const std::string& Kleurschema() const { return kleurschema_; }
    // Recomputes every colour for the scheme letter (only its first character counts).
    void SetKleurschema(const std::string& letter);

    // The roles of the palette; an invalid QColor stands for "no colour" (HotColor) or the default.
    QColor Color, MenuColor, FontColor, BtnFrameColor, BtnSelectedColor, BtnSelectedFont, DisabledFontColor,
        DisabledFontShadow, DisabledColor, FrameTopLeftInner, FrameTopLeftOuter, FrameBottomRightInner,
        FrameBottomRightOuter, HighlightColor, HotColor, HotFontColor, SelectedColor, SelectedFontColor,
        ShadowColor, UnusedColor;

    // The line between two groups of a menu: the shadow colour where it stands out at least 3 to 1 on the menu
    // (a line is no text, but it must be seen), else moved towards the menu's text colour until it does.
    QColor MenuScheidingKleur() const;
    // The style of a menu bar (with its menus) and of the buttons of a tool bar in these colours.
    QString MenuStijl() const;
    QString ToolBarStijl() const;
    // Gives a menu bar or a tool bar its style.
    void PasToe(QWidget* balk) const;

    // A colour with its lightness (on a scale of 0 to 240) raised by the amount, at most 240.
    static QColor Oplichten(const QColor& kleur, int mate);

private:
    std::string kleurschema_ = "W";
};

class THlvActionToolBar : public QToolBar, public TThemaControl {
public:
    // The scheme: its own font, and the gradient in the scheme's tab colours.
    void PasThemaToe(const TThema& thema) override;
    explicit THlvActionToolBar(QWidget* ouder = nullptr);

    bool Gradient() const { return gradient_; }
    void SetGradient(bool waarde);
    QColor ColorHigh() const { return colorHigh_; }
    void SetColorHigh(const QColor& kleur);
    QColor ColorLow() const { return colorLow_; }
    void SetColorLow(const QColor& kleur);
    // The bar's own colour: the average of the two colours.
    QColor Kleur() const { return kleur_; }

protected:
    void paintEvent(QPaintEvent* gebeurtenis) override;
    void actionEvent(QActionEvent* gebeurtenis) override;

private:
    void Meng();

    bool gradient_ = false;
    QColor colorHigh_{192, 192, 192};
    QColor colorLow_{128, 128, 128};
    QColor kleur_;
};

class THlvActionPanel : public QWidget {
public:
    static constexpr int kHoogte = 54;

    explicit THlvActionPanel(QWidget* ouder = nullptr);

    QMenuBar* ActionMainMenuBar() const { return menuBalk_; }
    void SetActionMainMenuBar(QMenuBar* balk) { menuBalk_ = balk; }
    QToolBar* ActionToolBar() const { return toolBar_; }
    void SetActionToolBar(QToolBar* balk) { toolBar_ = balk; }
    // After the panel's controls are in place: a missing menu bar or tool bar is the first of its class
    // among the panel's own controls; both are stacked in the panel.
    void Geladen();
    // The colour map's palette to the panel and both bars.
    void PasKleurMapToe(const THlvColorMap& map);

private:
    QMenuBar* menuBalk_ = nullptr;
    QToolBar* toolBar_ = nullptr;
};

} // namespace halvorin
