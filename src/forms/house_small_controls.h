#pragma once

// The small house controls: list box, memo, spin edit, status bar, gradient panel, and the list of the news
// window that the mouse wheel steps through.

#include "forms/house_controls.h"
#include "foundation/screen_routines.h"

#include <QFrame>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QTreeWidget>

#include <functional>
#include <string>

namespace halvorin {

// Page Up and Page Down (and, as characters, '!' and '"') go to the parent control; Enter is a double click.
class THlvListBox : public QListWidget {
public:
    explicit THlvListBox(QWidget* ouder = nullptr) : QListWidget(ouder) {}

    // Run by a double click and by Enter.
    std::function<void()> OnDblClick;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    bool NaarOuder(QKeyEvent* e);
};

// The memo: a text of several lines (lines end in CR LF in the system text), handed to the binding when the
// user leaves it changed.
class THlvMemo : public QPlainTextEdit, public THuisControl {
public:
    explicit THlvMemo(QWidget* ouder = nullptr);

    THuisRol Rol() const override { return THuisRol::Memo; }
    QWidget* Widget() override { return this; }
    void ZetWaarde(const TTypeRec& waarde, int kolom = 0, int rij = 0) override;
    bool HaalWaarde(TTypeRec& waarde, int kolom = 0, int rij = 0) override;
    void VerlaatControl() override { Verlaten(); }
    void ZetAlleenLezen(bool waarde) override { setReadOnly(waarde); }

    // The text as a system text.
    std::string Tekst() const;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void Verlaten();
    std::string laatsteTekst_;
};

// The spin edit: an empty text means MinValue; Enter and Down go to the next control, Up to the previous;
// Left and Right step the value.
class THlvSpinEdit : public QSpinBox {
public:
    explicit THlvSpinEdit(QWidget* ouder = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

class THlvStatusBar : public QStatusBar {
public:
    explicit THlvStatusBar(QWidget* ouder = nullptr);
    TColor Color() const { return kleur_; }
    void SetColor(TColor kleur);

private:
    TColor kleur_;
};

enum TPanelBevel : std::uint8_t { bvNone, bvLowered, bvRaised };
enum TVerticalAlignment : std::uint8_t { taAlignTop, taAlignBottom, taVerticalCenter };

// A panel with bevels and a caption, optionally filled with a vertical gradient from ColorHigh to ColorLow.
class THlvPanel : public QFrame {
public:
    explicit THlvPanel(QWidget* ouder = nullptr);

    bool Gradient() const { return gradient_; }
    void SetGradient(bool waarde);
    TColor ColorHigh() const { return colorHigh_; }
    void SetColorHigh(TColor kleur);
    TColor ColorLow() const { return colorLow_; }
    void SetColorLow(TColor kleur);
    // The panel's colour; setting ColorHigh or ColorLow makes it their mix.
    TColor Color() const { return kleur_; }
    void SetColor(TColor kleur) { kleur_ = kleur; update(); }

    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& tekst) { caption_ = tekst; update(); }
    Qt::Alignment Uitlijning() const { return uitlijning_; }
    void SetUitlijning(Qt::Alignment a) { uitlijning_ = a; update(); }
    TPanelBevel BevelOuter = bvRaised;
    TPanelBevel BevelInner = bvNone;
    int BevelWidth = 1;
    int BorderWidth = 0;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool gradient_ = false;
    TColor colorHigh_;
    TColor colorLow_;
    TColor kleur_;
    std::string caption_;
    Qt::Alignment uitlijning_ = Qt::AlignHCenter | Qt::AlignVCenter;
};

// The news window's list view (report style: one row per item, read-only, whole-row selection): each wheel
// notch selects the item above or below, never past the ends.
class THlvNieuwsLijst : public QTreeWidget {
public:
    explicit THlvNieuwsLijst(QWidget* ouder = nullptr);

    int count() const { return topLevelItemCount(); }
    int currentRow() const { return indexOfTopLevelItem(currentItem()); }
    void setCurrentRow(int rij) { setCurrentItem(topLevelItem(rij)); }
    void addItem(const QString& tekst) { new QTreeWidgetItem(this, {tekst}); }

    // -1 (previous item) for a wheel delta that, read as an unsigned 16-bit number, is at most 255 (a notch
    // up); +1 (next item) for any other.
    static int WielStap(int delta);

protected:
    void wheelEvent(QWheelEvent* e) override;
};

} // namespace halvorin
