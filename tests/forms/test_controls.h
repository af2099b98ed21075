/*
 * Joins plain Qt widgets to THuisControl, so that a form's binding list can fill and read them
 * without the real house controls. A value goes in through ZetWaarde and comes back through
 * HaalWaarde, both as a TTypeRec. The editable controls call ControlVerlaten when they are left or
 * changed by the user, and the amount cell calls WaardeGeweigerd instead when its text does not
 * pass. The two labels only show something and report nothing. Several controls also keep flags
 * and counters that a test can read afterwards.
 */
#pragma once

// Small house controls for the tests: each reports its exit to the binding list as the real house controls
// do, and keeps the Tab direction.

#include "forms/form_messages.h"
#include "forms/house_controls.h"
#include "forms/variable_binding.h"
#include "foundation/value_reader.h"
#include "foundation/float_routines.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/value_kinds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <functional>
#include <string>

namespace halvorin::test {

// Sets 1 for forward and 2 for backward; other keys leave the last direction standing. Shift+Tab
// arrives from Qt as Key_Backtab, so the modifier need not be looked at.
inline void NoteerTab(QKeyEvent* toets)
{
    if (toets->key() == Qt::Key_Tab)
        TabRichting = 1;
    else if (toets->key() == Qt::Key_Backtab)
        TabRichting = 2;
}

// A text entry (memo): valTekst; reports its exit when it loses the focus.
class TestMemo : public QLineEdit, public THuisControl {
public:
    explicit TestMemo(QWidget* ouder) : QLineEdit(ouder) {}
    THuisRol Rol() const override { return THuisRol::Memo; }
    QWidget* Widget() override { return this; }
    void ZetWaarde(const TTypeRec& w, int, int) override { setText(NaarQString(w.Tekst)); }
    bool HaalWaarde(TTypeRec& w, int, int) override
    {
        w.Soort = valTekst;
        w.Tekst = VanQString(text());
        return true;
    }
    // Makes the same report as losing the focus does, for a caller that wants the exit handled
    // while the focus stays where it is.
    void VerlaatControl() override { ControlVerlaten(ItemNr(), this); }
    int toetsen = 0;   // presses of other keys than the modifiers that reached the control

protected:
    // Modifiers are left out of the count, so Shift followed by a letter counts as one key.
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() != Qt::Key_Control && e->key() != Qt::Key_Shift && e->key() != Qt::Key_Alt)
            ++toetsen;
        NoteerTab(e);
        QLineEdit::keyPressEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        // The line edit finishes its own handling first, so the form's code runs on a control that
        // has already dealt with the loss of focus.
        QLineEdit::focusOutEvent(e);
        ControlVerlaten(ItemNr(), this);
    }
};

// A one-cell column grid of an amount column (valExt, two decimals); refuses a text that is not a number.
class TestBedragCel : public QLineEdit, public THuisControl {
public:
    explicit TestBedragCel(QWidget* ouder) : QLineEdit(ouder) {}
    THuisRol Rol() const override { return THuisRol::KolomGrid; }
    QWidget* Widget() override { return this; }
    TvalType HetType(int) const override { return valExt; }
    bool HeeftEigenFocusTest() const override { return true; }
    // Both the flag set by ZetActief and the platform's own test must agree.
    bool KanFocus() const override { return actief && PlatformKanFocus(this); }
    // Changes the flag only; the widget stays enabled for Qt, and it is KanFocus that takes the
    // flag into account.
    void ZetActief(bool waarde) override { actief = waarde; }
    void ZetAlleenLezen(bool waarde) override { setReadOnly(waarde); }
    void ZetWaarde(const TTypeRec& w, int, int) override
    {
        // Formatted with two decimals, then trimmed so that no padding ends up in the text the
        // user edits.
        setText(NaarQString(FormatteerGetal(MaakTypeToStr(w, 2), 2, valExt, 12, false, "")).trimmed());
    }
    // Returns true even for a text that cannot be read, which is then passed on as an empty
    // string. Refusing such a text is the work of Bevestig.
    bool HaalWaarde(TTypeRec& w, int, int) override
    {
        // The field's text as the one reader reads it; StringToType takes its value.
        const TWaardeLezing lezing = LeesWaarde(VanQString(text()), kVeld);
        StringToType(lezing.Gelezen() ? lezing.Waarde : std::string(), valExt, 2, w);
        return true;
    }
    void VerlaatControl() override { Bevestig(); }
    void VervangTeksten(const std::function<std::string(const std::string&)>& vervang) override
    {
        // The outcome overwrites the heading, so codes that were replaced are no longer there for
        // a second pass.
        kop = vervang(kop);
    }

    // An amount with two decimals.
    static inline const TWaardeVeld kVeld{valExt, 2, 0, {}};

    bool actief = true;
    std::string kop = "Bedrag ###-/####";
    int naarCelBerichten = 0;

protected:
    // Counts the request to go to a cell and consumes it: there is just one cell, so there is
    // nothing to move to, and QLineEdit does not get to see the event.
    bool event(QEvent* e) override
    {
        if (e->type() == VensterBerichtType(WM_NAARCEL)) {
            ++naarCelBerichten;
            return true;
        }
        return QLineEdit::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override { NoteerTab(e); QLineEdit::keyPressEvent(e); }
    void focusOutEvent(QFocusEvent* e) override
    {
        QLineEdit::focusOutEvent(e);
        Bevestig();
    }

private:
    // The one way out, for a loss of focus and for VerlaatControl alike. The text must be readable
    // and must then pass ControleerInvoer with 0; the second test is skipped when the first fails.
    // A refused text returns early, so it is not reported as a normal exit.
    void Bevestig()
    {
        const TWaardeLezing lezing = LeesWaarde(VanQString(text()), kVeld);
        if (!lezing.Gelezen() || ControleerInvoer(lezing.Waarde, valExt) != 0) {
            WaardeGeweigerd(this, 0, 0, 0, ItemNummer(0, 0));
            return;
        }
        // The number is that of cell 0, 0, where the other controls use ItemNr(); a form has to
        // bind this control to column 0 and row 0 to match.
        ControlVerlaten(ItemNummer(0, 0), this);
    }
};

// A yes/no check box bound to a one-character text ("j"/"n").
class TestCheckBox : public QCheckBox, public THuisControl {
public:
    TestCheckBox(const QString& tekst, QWidget* ouder) : QCheckBox(tekst, ouder)
    {
        // toggled also fires when code changes the box, which is why ZetWaarde has to block
        // signals.
        connect(this, &QCheckBox::toggled, this, [this] { ControlVerlaten(ItemNr(), this); });
    }
    THuisRol Rol() const override { return THuisRol::CheckBox; }
    QWidget* Widget() override { return this; }
    void ZetWaarde(const TTypeRec& w, int, int) override
    {
        // Without the blocker, filling the box from its variable would be reported as a choice by
        // the user.
        const QSignalBlocker stil(this);
        // Any text other than "j", the empty one included, clears the box.
        setChecked(w.Tekst == "j");
        // Keeps whether the box was enabled at the moment it was filled, so that a test can check
        // the order of enabling and filling.
        ingeschakeldBijZetten = isEnabled();
    }
    bool HaalWaarde(TTypeRec& w, int, int) override
    {
        w.Soort = val1KarStr;
        w.Tekst = isChecked() ? "j" : "n";
        return true;
    }
    // The box is not disabled when it is read-only; it lets mouse events pass through instead.
    void ZetAlleenLezen(bool waarde) override { alleenLezen = waarde; setAttribute(Qt::WA_TransparentForMouseEvents, waarde); }
    bool alleenLezen = false;
    bool ingeschakeldBijZetten = false;

protected:
    void keyPressEvent(QKeyEvent* e) override { NoteerTab(e); QCheckBox::keyPressEvent(e); }
};

// A combo box of whole numbers (its index).
class TestCombo : public QComboBox, public THuisControl {
public:
    explicit TestCombo(QWidget* ouder) : QComboBox(ouder)
    {
        addItems({"Geen", "Een", "Twee", "Drie"});
        // activated fires on a choice by the user and not on setCurrentIndex, so ZetWaarde needs
        // no signal blocker here.
        connect(this, qOverload<int>(&QComboBox::activated), this, [this] { ControlVerlaten(ItemNr(), this); });
    }
    THuisRol Rol() const override { return THuisRol::ComboBox; }
    QWidget* Widget() override { return this; }
    TvalType HetType(int) const override { return valPosInt; }
    // The value is the position in the list: 2 shows "Twee", and -1 shows no choice.
    void ZetWaarde(const TTypeRec& w, int, int) override { setCurrentIndex(w.Geheel); }
    bool HaalWaarde(TTypeRec& w, int, int) override
    {
        w.Soort = valInt;
        w.Geheel = currentIndex();
        return true;
    }
    // Only noted for the test; the combo box itself goes on working as before.
    void ZetAlleenLezen(bool waarde) override { alleenLezen = waarde; }
    bool alleenLezen = false;

protected:
    void keyPressEvent(QKeyEvent* e) override { NoteerTab(e); QComboBox::keyPressEvent(e); }
};

// A calculated label of an amount.
class TestCalcLabel : public QLabel, public THuisControl {
public:
    explicit TestCalcLabel(QWidget* ouder) : QLabel(ouder) { setAlignment(Qt::AlignRight | Qt::AlignVCenter); }
    THuisRol Rol() const override { return THuisRol::CalcLabel; }
    QWidget* Widget() override { return this; }
    TvalType HetType(int) const override { return valExt; }
    void ZetWaarde(const TTypeRec& w, int, int) override
    {
        setText(NaarQString(FormatteerGetal(MaakTypeToStr(w, 2), 2, valExt, 12, false, "")).trimmed());
    }
};

// A plain label whose caption takes the year codes.
class TestLabel : public QLabel, public THuisControl {
public:
    TestLabel(const std::string& tekst, QWidget* ouder) : QLabel(NaarQString(tekst), ouder) {}
    THuisRol Rol() const override { return THuisRol::NewLabel; }
    QWidget* Widget() override { return this; }
    void VervangTeksten(const std::function<std::string(const std::string&)>& vervang) override
    {
        // The caption is read, replaced and written back, so the label does not keep the text with
        // the codes.
        setText(NaarQString(vervang(VanQString(text()))));
    }
};

} // namespace halvorin::test
