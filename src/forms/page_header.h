#pragma once

// The band at the top of the main window: at the left the page caption on a colour gradient, next to it the
// breadcrumb path of the current page (each part with an address can be clicked to jump to that
// table-of-contents entry), and along the bottom edge a row of tabs, one per sub-form, with a thin edge line
// that runs along the tab row and around the selected tab. The header draws all of this itself from small
// box objects and reports clicks through function members that the main-window base connects.

#include "forms/theme_applier.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPainter;

namespace halvorin {

class THlvHeader;

// One drawn box of the header: its text, the address it stands for (empty: not clickable), its place and
// paddings. Measuring prepares the box's font first.
class TCustBox {
public:
    explicit TCustBox(THlvHeader* eigenaar);
    virtual ~TCustBox() = default;

    virtual void TekenAchtergrond(QPainter&) {}
    virtual void TekenTekst(QPainter& canvas);
    virtual void ZetFont() {}
    void Teken(QPainter& canvas);
    // Width and height from the caption in the box's font.
    void Meet();
    void SetCaption(const std::string& caption);
    // The rectangle that a click must hit: the box narrowed by 2 at the top and the bottom.
    bool Raakt(const QPoint& punt) const;
    // The font and colour that the last ZetFont prepared.
    const QFont& Font() const { return font_; }
    const QColor& FontKleur() const { return fontKleur_; }

    std::string Caption;
    std::string Adres;
    int X = 0;
    int Y = 4;
    int HPadding = 8;
    int VPadding = 4;
    int Breedte = 0;
    int Hoogte = 0;

protected:
    virtual bool IsKruimel() const { return false; }
    THlvHeader* header_;
    QFont font_;
    QColor fontKleur_;
};

class TCaptionBox : public TCustBox {
public:
    using TCustBox::TCustBox;
    void ZetFont() override;
};

class TKruimelBox : public TCustBox {
public:
    using TCustBox::TCustBox;
    void ZetFont() override;
    bool Hot = false;

protected:
    bool IsKruimel() const override { return true; }
};

class TTabBox : public TCustBox {
public:
    explicit TTabBox(THlvHeader* eigenaar);
    void TekenAchtergrond(QPainter& canvas) override;
    void ZetFont() override;
    bool Enabled = true;
    bool Selected = false;
};

class THlvHeader : public QWidget, public TThemaControl {
public:
    // The scheme: the tab, text and edge colours.
    void PasThemaToe(const TThema& thema) override;
    explicit THlvHeader(QWidget* ouder = nullptr);
    ~THlvHeader() override;

    // Colours.
    QColor ColorHigh() const { return colorHigh_; }
    void SetColorHigh(const QColor& kleur);
    QColor ColorLow() const { return colorLow_; }
    void SetColorLow(const QColor& kleur);
    QColor ColorTab() const { return colorTab_; }
    void SetColorTab(const QColor& kleur);
    QColor ColorTabSelected() const { return colorTabSelected_; }
    void SetColorTabSelected(const QColor& kleur);
    QColor ColorTabDisabled() const { return colorTabDisabled_; }
    void SetColorTabDisabled(const QColor& kleur);
    QColor ColorKruimelHigh() const { return colorKruimelHigh_; }
    void SetColorKruimelHigh(const QColor& kleur);
    QColor ColorTabTekst() const { return tabFont_.kleur; }
    void SetColorTabTekst(const QColor& kleur);
    QColor ColorTabGrijsTekst() const { return grijsFont_.kleur; }
    void SetColorTabGrijsTekst(const QColor& kleur);
    QColor EdgeColor() const { return edgeColor_; }
    void SetEdgeColor(const QColor& kleur);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    const std::string& Kruimelpad() const { return kruimelpad_; }
    void SetKruimelpad(const std::string& pad);
    const std::vector<std::string>& Tabs() const { return tabs_; }
    void SetTabs(const std::vector<std::string>& tabs);
    int TabIndex() const { return tabIndex_; }
    void SetTabIndex(int index);
    const std::string& ActiveTab() const { return activeTab_; }
    void SetActiveTab(const std::string& naam);
    int VertMargin() const { return vertMargin_; }
    void SetVertMargin(int waarde);
    int TopInflation() const { return topInflation_; }
    void SetTopInflation(int waarde);
    bool TabSetOnly() const { return tabSetOnly_; }
    void SetTabSetOnly(bool waarde);
    // The framework's scale change: every font to MulDiv(size, m, d).
    void Schaal(int m, int d);
    // The point size its caption, path and tabs are drawn at.
    int FontGrootte() const { return fontGrootte_; }

    // Events.
    std::function<void(const std::string& naam)> OnTabClick;
    std::function<void(const std::string& adres)> OnKruimelClick;
    std::function<bool(const std::string& adres, int& nummer)> OnCheckAdress;

    // The boxes, for the main window and the tests.
    const TCaptionBox& CaptionBox() const { return *captionBox_; }
    const std::vector<std::unique_ptr<TKruimelBox>>& KruimelBoxen() const { return kruimels_; }
    const std::vector<std::unique_ptr<TTabBox>>& TabBoxen() const { return tabBoxen_; }
    TTabBox* TabBox(int index) { return tabBoxen_.at(static_cast<std::size_t>(index)).get(); }
    // Places every box (runs before each paint).
    void Layout();
    // The box under a point, or nullptr.
    TCustBox* HitTest(const QPoint& punt);
    // How many repaints the header asked for; a test sees whether a change repainted.
    int HertekenVerzoeken() const { return hertekenVerzoeken_; }

    // The fonts and their colours (a QFont keeps no colour).
    struct TKopFont {
        QFont font;
        QColor kleur;
    };
    const TKopFont& CaptionFont() const { return captionFont_; }
    const TKopFont& KruimelFont() const { return kruimelFont_; }
    const TKopFont& TabFont() const { return tabFont_; }
    const TKopFont& SelectedTabFont() const { return selectedTabFont_; }
    const TKopFont& GrijsFont() const { return grijsFont_; }
    static constexpr int kMinBoxBreedte = 50;
    static constexpr int kMinBoxHoogte = 20;

protected:
    void paintEvent(QPaintEvent* gebeurtenis) override;
    void mouseMoveEvent(QMouseEvent* gebeurtenis) override;
    void mouseReleaseEvent(QMouseEvent* gebeurtenis) override;

private:
    void Herteken();

    QColor colorHigh_{255, 170, 255};
    QColor colorLow_{128, 0, 128};
    QColor colorTab_{233, 233, 233};
    QColor colorTabSelected_{255, 255, 255};
    QColor colorTabDisabled_{192, 192, 192};
    QColor colorKruimelHigh_{0, 0, 255};
    QColor edgeColor_{128, 128, 128};
    TKopFont captionFont_;
    TKopFont kruimelFont_;
    TKopFont tabFont_;
    TKopFont selectedTabFont_;
    TKopFont grijsFont_;
    int fontGrootte_ = 9;
    std::string caption_;
    std::string kruimelpad_;
    std::vector<std::string> tabs_;
    int tabIndex_ = 0;
    std::string activeTab_;
    int vertMargin_ = 4;
    int topInflation_ = 3;
    bool tabSetOnly_ = false;
    std::unique_ptr<TCaptionBox> captionBox_;
    std::vector<std::unique_ptr<TKruimelBox>> kruimels_;
    std::vector<std::unique_ptr<TTabBox>> tabBoxen_;
    int hertekenVerzoeken_ = 0;

    friend class TCustBox;
    friend class TCaptionBox;
    friend class TKruimelBox;
    friend class TTabBox;
};

} // namespace halvorin
