#pragma once

// The house check box, bound to a 'j'/'n' text or to an integer. Typed letters check and uncheck it, every
// change by the user reaches the binding at once, and it follows its page's read-only lock.

#include "forms/house_controls.h"
#include "forms/theme_applier.h"

#include <QCheckBox>

namespace halvorin {

class THlvCheckBox : public QCheckBox, public THuisControl, public TThemaControl {
public:
    // The scheme: the panel colour on a background panel, else the parent's; the scheme's font.
    void PasThemaToe(const TThema& thema) override;
    explicit THlvCheckBox(QWidget* ouder = nullptr);
    THlvCheckBox(const QString& tekst, QWidget* ouder);

    THuisRol Rol() const override { return THuisRol::CheckBox; }
    QWidget* Widget() override { return this; }

    // val1KarStr and valJN: checked exactly for "j"; valInt: checked for any number but 0. The record's kind
    // becomes the box's value kind.
    void ZetWaarde(const TTypeRec& waarde, int kolom = 0, int rij = 0) override;
    // "j" or an empty text, or 1 or 0, by the value kind.
    bool HaalWaarde(TTypeRec& waarde, int kolom = 0, int rij = 0) override;
    // The read-only lock of the page; ignored with NegeerAlleenLezen.
    void ZetAlleenLezen(bool waarde) override;
    void VervangTeksten(const std::function<std::string(const std::string&)>& vervang) override;

    // The house way to switch the box on and off: while the read-only lock is on the wish is remembered and
    // applied when the lock is released.
    void SetEnabled(bool waarde);
    bool AlleenLezenSlot() const { return slot_; }
    bool NegeerAlleenLezen() const { return negeerAlleenLezen_; }
    void SetNegeerAlleenLezen(bool waarde);
    // The box stands on a background panel and takes the panels' colour.
    bool StaatOpHlvVlak() const { return staatOpHlvVlak_; }
    void SetStaatOpHlvVlak(bool waarde);
    TvalType WaardeSoort() const { return waardeSoort_; }

protected:
    bool event(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // A click or the space bar: the platform's toggle, then the exit to the binding.
    void nextCheckState() override;

private:
    void ZetDoorGebruiker(bool aan);

    TvalType waardeSoort_ = val1KarStr;
    bool staatOpHlvVlak_ = false;
    bool onthoudenIngeschakeld_ = true;
    bool slot_ = false;
    bool negeerAlleenLezen_ = false;
};

} // namespace halvorin
