#pragma once

// The radio group of the entry screens. Its choice is exchanged with a return variable as a one-character
// code (yes/no as 'j'/'n', man/woman as 'm'/'v', any letter) or as an integer item number. Each item has a
// character taken from its caption; the characters decide which items are enabled (EnabledChars), which item
// a value selects, and which typed key selects an item. The group lays its own buttons out by pixel rules
// (horizontally, vertically, in two or three columns), not by a Qt layout, and leaves the focus to the
// previous or next control on Up and Down. A group holds at most 16 items: a 17th is refused.

#include "forms/house_controls.h"
#include "forms/theme_applier.h"

#include <QColor>
#include <QRadioButton>
#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace halvorin {

enum TSoortGroep { sgGeen, sgJaNee, sgNeeJa, sgManVrouw };
enum TArrangement { baHorizontal, baVertical, baTwoColumns, baThreeColumns };

class THlvRadioGroup;

// One item's button; the group creates, owns and marks it. It passes the navigation keys and typed characters
// to its group, and never changes its own mark.
class TGroupButton : public QRadioButton {
public:
    TGroupButton(THlvRadioGroup* groep, int index);
    int Index() const { return index_; }

protected:
    bool event(QEvent* gebeurtenis) override;
    void keyPressEvent(QKeyEvent* toets) override;
    void focusInEvent(QFocusEvent* gebeurtenis) override;
    void nextCheckState() override {}

private:
    THlvRadioGroup* groep_;
    int index_;
};

class THlvRadioGroup : public QWidget, public THuisControl, public TThemaControl {
public:
    // The scheme: the panel colour on a background panel, else the parent's; the font; the border colour.
    void PasThemaToe(const TThema& thema) override;
    static constexpr int kMaxItems = 16;

    explicit THlvRadioGroup(QWidget* ouder = nullptr);
    ~THlvRadioGroup() override;

    // THuisControl
    THuisRol Rol() const override { return THuisRol::RadioGroup; }
    QWidget* Widget() override { return this; }
    void ZetWaarde(const TTypeRec& waarde, int, int) override { ZetWaarde(waarde); }
    bool HaalWaarde(TTypeRec& waarde, int, int) override
    {
        waarde = HaalWaarde();
        return true;
    }
    void ZetAlleenLezen(bool waarde) override { AlleenLezenSlot(waarde); }
    void VervangTeksten(const std::function<std::string(const std::string&)>& vervang) override;

    // Items: raises EHlvFouten when more than 16 are given.
    const std::vector<std::string>& Items() const { return items_; }
    void SetItems(const std::vector<std::string>& items);
    void VoegItemToe(const std::string& item);
    // The character of an item caption: after the first "&", else its first character, A to Z lowered.
    static char ItemTeken(const std::string& caption);
    char TekenVan(int index) const { return tekens_[static_cast<std::size_t>(index)]; }
    TGroupButton* Knop(int index) const { return knoppen_[static_cast<std::size_t>(index)]; }
    int AantalKnoppen() const { return static_cast<int>(knoppen_.size()); }

    TSoortGroep Soortgroep() const { return soortGroep_; }
    void SetSoortgroep(TSoortGroep soort);
    // The preset by its name: "geen", "JaNee", "NeeJa", "ManVrouw"; false for another name.
    bool SetSoortgroep(const std::string& naam);

    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    std::string SelectedCh() const;
    void SetSelectedCh(const std::string& tekst);
    int ZoekTeken(char toets) const;

    bool MustBeSelected() const { return mustBeSelected_; }
    void SetMustBeSelected(bool waarde) { mustBeSelected_ = waarde; }
    const std::string& ReturnedChars() const { return returnedChars_; }
    void SetReturnedChars(const std::string& tekens) { returnedChars_ = tekens.substr(0, 255); }
    const std::string& EnabledChars() const { return enabledChars_; }
    void SetEnabledChars(const std::string& tekens);
    void PasKnoppenAan();
    int ZerobasedOffset() const { return zerobasedOffset_; }
    void SetZerobasedOffset(int waarde) { zerobasedOffset_ = waarde; }

    // The value exchange.
    void ZetWaarde(const TTypeRec& waarde);
    TTypeRec HaalWaarde() const;
    void KoppelTekst(std::string* variabele);
    void OntkoppelTekst() { tekstVariabele_ = nullptr; }
    virtual void WaardeGewijzigd();

    void AlleenLezenSlot(bool slot);
    bool NegeerAlleenLezen() const { return negeerAlleenLezen_; }
    void SetNegeerAlleenLezen(bool waarde);

    // Layout.
    TArrangement Arrangement() const { return arrangement_; }
    void SetArrangement(TArrangement arrangement);
    int GapHorz() const { return gapHorz_; }
    void SetGapHorz(int waarde);
    int GapVert() const { return gapVert_; }
    void SetGapVert(int waarde);
    bool BestFit() const { return false; }
    void SetBestFit(bool) { ArrangeButtons(true); }
    bool OldHorzSizingMethod() const { return oldHorzSizingMethod_; }
    void SetOldHorzSizingMethod(bool waarde);
    bool WithShiftKey() const { return withShiftKey_; }
    void SetWithShiftKey(bool waarde) { withShiftKey_ = waarde; }
    // Places the buttons; with resizing the group also takes the size of its buttons. Raises EHlvFouten
    // "Foutieve TheArrangement in ArrangeButtons" for an unknown arrangement when resizing.
    void ArrangeButtons(bool herschaal);

    // Colours.
    QColor BorderColor() const { return borderColor_; }
    void SetBorderColor(const QColor& kleur);
    bool StaatOpHlvVlak() const { return staatOpHlvVlak_; }
    void SetStaatOpHlvVlak(bool waarde);
    bool ToontFocusKader() const { return kader_; }
    // The colour of a house panel; the colour scheme installs its own.
    static std::function<QColor()> VlakKleur;

    std::function<void()> OnClick;
    std::function<void()> OnDataModify;

    // Called by the buttons.
    void KnopGeklikt(int index);
    void KnopKrijgtFocus(int index);
    bool GroepToets(QKeyEvent* toets);

protected:
    void SetItemTabbed(bool waarde);
    void SetItemTabs(const std::vector<std::string>& tabs);
    bool itemTabbed_ = false;
    std::vector<std::string> itemTabs_;

    bool event(QEvent* gebeurtenis) override;
    void focusInEvent(QFocusEvent* gebeurtenis) override;
    void paintEvent(QPaintEvent* gebeurtenis) override;
    void resizeEvent(QResizeEvent* gebeurtenis) override;
    void changeEvent(QEvent* gebeurtenis) override;
    void keyPressEvent(QKeyEvent* toets) override;

private:
    void ItemsGewijzigd();
    void MaakKnoppen();
    void ZetTabStop(bool groep);
    void Verlaat(bool vooruit);
    void FocusKnop(int index);
    void FocusVeranderd(QWidget* oud, QWidget* nieuw);
    bool IsKnopAan(int index) const;

    std::vector<std::string> items_;
    std::vector<TGroupButton*> knoppen_;
    std::array<char, kMaxItems> tekens_{};
    int itemIndex_ = -1;
    TSoortGroep soortGroep_ = sgGeen;
    bool mustBeSelected_ = false;
    std::string returnedChars_;
    std::string enabledChars_;
    int zerobasedOffset_ = 0;
    TArrangement arrangement_ = baHorizontal;
    int gapHorz_ = 1;
    int gapVert_ = 1;
    bool withShiftKey_ = false;
    bool oldHorzSizingMethod_ = true;
    QColor borderColor_;
    bool staatOpHlvVlak_ = false;
    bool negeerAlleenLezen_ = false;
    bool slot_ = false;
    bool inSetItemIndex_ = false;
    bool bouwen_ = false;
    bool geenMelding_ = false;
    bool kader_ = false;
    bool stil_ = false;
    TvalType laatsteSoort_ = val1KarStr;
    std::string* tekstVariabele_ = nullptr;
};

// The radio group whose horizontal item positions can be given in pixels.
class THlvRadioGroupExt : public THlvRadioGroup {
public:
    using THlvRadioGroup::THlvRadioGroup;
    bool ItemTabbed() const { return itemTabbed_; }
    using THlvRadioGroup::SetItemTabbed;
    const std::vector<std::string>& ItemTabs() const { return itemTabs_; }
    using THlvRadioGroup::SetItemTabs;
};

} // namespace halvorin
