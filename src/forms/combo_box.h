#pragma once

// The typed combo box of the entry screens. It exchanges a typed value with a return variable through the
// binding list: a yes/no or one-character code chosen from items such as "Ja"/"Nee", a text chosen from the
// list or typed freely, or an item number. By default it is a choose-only list in which typed letters search
// the items (our own type-ahead: Qt's keyboard search is never reached); a free-text combo is an editable
// QComboBox and can keep what the user typed at the top of its list. Up and Down move to the previous or next
// control, Page Up and Page Down go to the form, and the form's read-only lock disables it.

#include "forms/house_controls.h"

#include <QComboBox>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

class QAction;
class QMenu;

namespace halvorin {

// A value record of the wrong kind reached a control.
class EvalError : public std::runtime_error {
public:
    explicit EvalError(const std::string& melding) : std::runtime_error(melding) {}
};

class THlvComboBox : public QComboBox, public THuisControl {
public:
    explicit THlvComboBox(QWidget* ouder = nullptr);
    ~THlvComboBox() override;

    // THuisControl
    THuisRol Rol() const override { return THuisRol::ComboBox; }
    QWidget* Widget() override { return this; }
    TvalType HetType(int) const override { return hetType_; }
    void ZetWaarde(const TTypeRec& waarde, int, int) override { SetWaarde(waarde); }
    bool HaalWaarde(TTypeRec& waarde, int, int) override;
    void ZetAlleenLezen(bool waarde) override { AlleenLezenSlot(waarde); }

    // The properties and their rules: a refused value is corrected silently.
    TvalType HetType() const { return hetType_; }
    void SetHetType(TvalType soort);
    bool MustBeSelected() const { return mustBeSelected_; }
    void SetMustBeSelected(bool waarde);
    bool AlleenLezen() const { return alleenLezen_; }
    void SetAlleenLezen(bool waarde);
    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool waarde);
    bool GeschiedenisOpslaan() const { return geschiedenisOpslaan_; }
    void SetGeschiedenisOpslaan(bool waarde) { geschiedenisOpslaan_ = waarde; }
    bool NegeerAlleenLezen() const { return negeerAlleenLezen_; }
    void SetNegeerAlleenLezen(bool waarde);
    int DropDownCount() const { return maxVisibleItems(); }

    // The value exchange with the binding list. SetWaarde raises EvalError for a record of a wrong kind.
    void SetWaarde(const TTypeRec& waarde);
    TTypeRec GetWaarde() const;
    // Whether a value text matches an item text under the combo's kind and case rule.
    bool ItemGelijk(const std::string& waarde, const std::string& item) const;

    // The form's read-only lock, and the Enabled switch that respects it.
    void AlleenLezenSlot(bool slot);
    void ZetEnabled(bool waarde);
    bool GewenstEnabled() const { return gewenstEnabled_; }

    // A free-text combo with GeschiedenisOpslaan puts a typed text that is no item first in its list.
    void BewaarGeschiedenis();
    // The type-ahead search: chooses the first item that begins with the text, else the first one that sorts
    // at or after it, else the last one (both with a beep).
    void ZoekTypend(const std::string& tekst);
    // The point to which the mouse pointer must move so that the opening list does not land under it, or
    // nothing when the pointer lies outside the area the list will cover; MuisWegVanLijst moves it there.
    std::optional<QPoint> MuisWegPunt(const QPoint& muisOpScherm) const;
    void MuisWegVanLijst();

    // The popup menu and its enabling on opening.
    QMenu* Menu() const { return menu_; }
    QAction* OngedaanActie() const { return ongedaan_; }
    QAction* KopieerActie() const { return kopieer_; }
    QAction* PlakActie() const { return plak_; }
    QAction* KnipActie() const { return knip_; }
    void PasMenuAan();

    int IndexBijBinnenkomst() const { return indexBijBinnenkomst_; }
    bool IsGewijzigd() const { return gewijzigd_; }

    std::function<void()> OnChange;

    // Shared by all combo boxes: the type-ahead text and the clock that times it (milliseconds; tests set
    // it), and the beep of a refused key.
    static std::string TypeBuffer;
    static std::function<std::int64_t()> Klok;
    static std::function<void()> Piep;

protected:
    bool event(QEvent* gebeurtenis) override;
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;
    void keyPressEvent(QKeyEvent* toets) override;
    void keyReleaseEvent(QKeyEvent* toets) override;
    void focusInEvent(QFocusEvent* gebeurtenis) override;
    void focusOutEvent(QFocusEvent* gebeurtenis) override;
    void contextMenuEvent(QContextMenuEvent* gebeurtenis) override;

public:
    void showPopup() override;
    void hidePopup() override;

private:
    void Wijziging();
    void PasEnabledToe();
    void KiesIndex(int index);
    void TypeAhead(char teken);
    void TabOfEnter(bool terug);
    void Verlaat(bool vooruit);
    std::string GeselecteerdeTekst() const;
    void Ongedaan();

    TvalType hetType_ = valTekst;
    bool mustBeSelected_ = false;
    bool alleenLezen_ = true;
    bool caseSensitive_ = false;
    bool geschiedenisOpslaan_ = false;
    bool negeerAlleenLezen_ = false;

    QMenu* menu_ = nullptr;
    QAction* ongedaan_ = nullptr;
    QAction* kopieer_ = nullptr;
    QAction* plak_ = nullptr;
    QAction* knip_ = nullptr;

    bool gewijzigd_ = false;
    int indexBijBinnenkomst_ = -1;
    int vorigeIndex_ = -1;
    bool binnen_ = false;
    int laatsteIndex_ = -2;
    std::string laatsteTekst_;
    bool gewenstEnabled_ = true;
    bool slot_ = false;

    static std::int64_t laatsteTypeTijd_;
};

} // namespace halvorin
