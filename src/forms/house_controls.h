#pragma once

// What the form framework asks of a house control. Every house control (column grid, radio group, check
// box, combo box, memo, calculated label, plain and multi-line label, card box) is a QWidget that also
// implements THuisControl; the framework finds it with dynamic_cast and talks to it only through these
// operations. Operations a kind of control does not have keep their empty default.

#include "foundation/value_kinds.h"

#include <functional>
#include <string>

class QWidget;

namespace halvorin {

// The kinds of house control that the binding, the focus step and the control walks tell apart.
enum class THuisRol {
    KolomGrid,
    RadioGroup,
    CheckBox,
    ComboBox,
    Memo,
    CalcLabel,
    NewLabel,
    Etiket,
    Doos,       // card box: holds a column grid of its own
    Knop,       // house bitmap button
    Overig,
};

class THuisControl {
public:
    virtual ~THuisControl() = default;

    virtual THuisRol Rol() const = 0;
    // The widget that is this control.
    virtual QWidget* Widget() = 0;

    // The item number that the binding list gave the control at registration; it names the binding when the
    // control reports its exit. A column grid numbers its cells from its item offset instead.
    int ItemNr() const { return itemNr_; }
    void ZetItemNr(int itemNr) { itemNr_ = itemNr; }

    // Value transfer with the binding list; column and row are used by the column grid only. HaalWaarde
    // answers false when the control has no value to give.
    virtual void ZetWaarde(const TTypeRec& /*waarde*/, int /*kolom*/, int /*rij*/) {}
    virtual bool HaalWaarde(TTypeRec& /*waarde*/, int /*kolom*/, int /*rij*/) { return false; }
    // The value kind the control shows (calculated label, combo box) or of a grid column.
    virtual TvalType HetType(int /*kolom*/) const { return valInt; }
    // A column grid: the item number of a data cell, computed from its item offset by its numbering style
    // (the grid overrides this); and that offset.
    virtual int ItemNummer(int kolom, int /*rij*/) const { return itemOffset_ + kolom; }
    void ZetItemOffset(int offset) { itemOffset_ = offset; }
    int ItemOffset() const { return itemOffset_; }

    // A column grid: its current data cell.
    virtual void HuidigeCel(int& kolom, int& rij) const { kolom = 0; rij = 0; }

    // The control's own can-focus test; the column grid has one, the others use the platform's.
    virtual bool HeeftEigenFocusTest() const { return false; }
    virtual bool KanFocus() const { return false; }

    // Commits the edit in progress when the form leaves the control: the column grid confirms its cell,
    // the memo runs its exit handling.
    virtual void VerlaatControl() {}

    // The read-only lock of the form's read-only switch; a control with NegeerAlleenLezen ignores it.
    virtual void ZetAlleenLezen(bool /*waarde*/) {}
    // The column grid (and the grid of a card box): the cell editor selects the whole text when it opens.
    virtual void ZetOverwriteMode(bool /*waarde*/) {}
    // The column grid's Actief switch.
    virtual void ZetActief(bool /*waarde*/) {}
    // Replaces the fixed texts (label lines and captions, grid column headings, radio item texts) through
    // the given function.
    virtual void VervangTeksten(const std::function<std::string(const std::string&)>& /*vervang*/) {}
    // A house bitmap button of glyph kind gsHelp answers its help context; every other control -1.
    virtual int HelpKnopContext() const { return -1; }

private:
    int itemNr_ = 0;
    int itemOffset_ = 0;
};

// The house control that a widget is, or nullptr.
THuisControl* AlsHuisControl(QWidget* widget);

} // namespace halvorin

namespace halvorin {

// The platform's focus test: the control wants the focus, and it, its parents and its window are visible
// and enabled.
bool PlatformKanFocus(const QWidget* control);
// The focus test of the framework: a control with a focus test of its own (the column grid) answers by it,
// any other control by the platform's test.
bool ControlKanFocus(QWidget* control);
// A control that can hold the focus and take a place in the tab order: every control except labels.
bool IsVensterControl(QWidget* control);
// The control was disabled by its own Enabled switch (not merely through a disabled parent).
bool IsZelfUitgeschakeld(const QWidget* control);
// The control's place among its parent's children (0 without a parent): the component index that
// WM_NAARCEL and the grids' mouse bookkeeping name a grid by.
int ComponentIndex(QWidget* control);
// "Next dialog control", posted: moves the focus from the control to the next (or previous) control of its
// window's tab chain that takes the focus by Tab, skipping the control's own children.
void PostVolgendeControl(QWidget* control, bool vorige);
// A house control was entered: sends WM_CONTROLBETREDEN to HuidigForm with the control in wParam.
void MeldControlBetreden(QWidget* control);
// The platform's next-dialog-control step, posted: once the current key is handled, the focus moves from the
// window's focus control (or this control) to the next control of the window's tab chain that takes the Tab
// focus and is visible and enabled; to the previous one when vorige is set.
void VolgendeDialoogControl(QWidget* control, bool vorige);

} // namespace halvorin
