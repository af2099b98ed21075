#pragma once

// The tab set: a row of tabs that a dialog puts above a notebook to choose its page. The tabs stand upward
// on a base line at the bottom of the control, which places itself on its parent's bottom edge. Only the tabs
// named in TabActive can be chosen; their captions have a colour of their own. OnChange and OnClick fire
// only when the user picks a tab with the mouse. When not all tabs fit, a two-arrow scroller at the right
// end moves the first shown tab.

#include "foundation/screen_routines.h"

#include <QPixmap>
#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace halvorin {

class TNbTabset;

// The tab captions, tied to their tab set: every change repaints it and keeps its selected tab sensible.
class TNbTabList {
public:
    explicit TNbTabList(TNbTabset& tabset) : tabset_(tabset) {}

    int Count() const { return static_cast<int>(teksten_.size()); }
    const std::string& operator[](int index) const { return teksten_.at(static_cast<std::size_t>(index)); }
    const std::vector<std::string>& Teksten() const { return teksten_; }
    void Add(const std::string& tekst);
    void Put(int index, const std::string& tekst);
    void AddStrings(const std::vector<std::string>& teksten);
    // Inserting before or at the selected tab moves the selection one on.
    void Insert(int index, const std::string& tekst);
    // Deleting keeps the selection while it is below the count, else selects the last tab; deleting the
    // selected tab fires OnClick.
    void Delete(int index);
    // No tabs and no selection.
    void Clear();

private:
    friend class TNbTabset;
    TNbTabset& tabset_;
    std::vector<std::string> teksten_;
};

// The scroller of the tab set: two arrow buttons side by side (23 x 13).
class TtsScroller : public QWidget {
public:
    explicit TtsScroller(QWidget* ouder = nullptr);

    int Min() const { return min_; }
    void SetMin(int waarde);
    int Max() const { return max_; }
    void SetMax(int waarde);
    int Position() const { return position_; }
    // Held within Min and Max; a change repaints and fires OnClick.
    void SetPosition(int waarde);
    int Change = 1;
    std::function<void()> OnClick;

    // The arrow pictures (12 x 13): left or right, in the state normal, pressed or disabled.
    enum TKnopStaat { ksNormaal, ksIngedrukt, ksUit };
    static QPixmap Pijl(bool rechts, TKnopStaat staat);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool KanNaar(bool rechts) const { return rechts ? position_ < max_ : position_ > min_; }
    QRect Knop(bool rechts) const { return rechts ? QRect(11, 0, 12, 13) : QRect(0, 0, 12, 13); }

    int min_ = 0;
    int max_ = 0;
    int position_ = 0;
    int gevangen_ = -1;   // the button held by the mouse: 0 left, 1 right
    bool ingedrukt_ = false;
};

class TNbTabset : public QWidget {
public:
    explicit TNbTabset(QWidget* ouder = nullptr);
    ~TNbTabset() override;

    TNbTabList& Tabs() { return tabs_; }
    const TNbTabList& Tabs() const { return tabs_; }
    // The captions copied; no selection, then the first tab when there are any.
    void SetTabs(const std::vector<std::string>& teksten);
    const std::vector<std::string>& TabActive() const { return tabActive_; }
    void SetTabActive(const std::vector<std::string>& teksten);

    int TabIndex() const { return tabIndex_; }
    // Raises "Tab index out of bounds" below -1 or at the count and beyond. From program code neither
    // OnChange nor OnClick fires; a tab not in TabActive is refused with a beep.
    void SetTabIndex(int waarde);
    int FirstIndex() const { return firstIndex_; }
    void SetFirstIndex(int waarde);
    int VisibleTabs() const { return visibleTabs_; }

    bool AutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool waarde);
    TColor BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(TColor kleur);
    TColor SelectedColor() const { return selectedColor_; }
    void SetSelectedColor(TColor kleur);
    TColor SelectedTextcolor() const { return selectedTextcolor_; }
    void SetSelectedTextcolor(TColor kleur);
    TColor UnselectedColor() const { return unselectedColor_; }
    void SetUnselectedColor(TColor kleur);
    int StartMargin() const { return startMargin_; }
    void SetStartMargin(int waarde);
    int EndMargin() const { return endMargin_; }
    void SetEndMargin(int waarde);

    std::function<void()> OnClick;
    std::function<void(int nieuweTab, bool& toestaan)> OnChange;

    // The beep of a refused tab (tests count it).
    static std::function<void()> Piep;

    // The height of the tab row, and where each shown tab lies (start x and width).
    int RijHoogte() const { return rijHoogte_; }
    const std::vector<std::pair<int, int>>& Posities() const { return posities_; }
    TtsScroller* Scroller() const { return scroller_; }
    // The caption colour of a tab that is not in TabActive.
    QColor UitTekstKleur() const;

    // The form was scaled by m / d: on the smallest screens every tab set gets narrower margins.
    void ChangeScale(int m, int d);
    // The edge width and the caption margins, program-wide.
    static int RandBreedte();
    static int TekstMarge();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    friend class TNbTabList;
    void MaakRanden();
    // The tabs that fit from the first from start to stop; answers their number.
    int BerekenPosities(int start, int stop, int eerste, std::vector<std::pair<int, int>>& posities) const;
    void HerplaatsEerste();
    void Herteken() { update(); }

    TNbTabList tabs_;
    std::vector<std::string> tabActive_;
    int tabIndex_ = -1;
    int firstIndex_ = 0;
    int visibleTabs_ = 0;
    std::vector<std::pair<int, int>> posities_;
    int rijHoogte_ = 16;
    std::array<QPixmap, 4> randen_;
    TtsScroller* scroller_;
    bool herplaatsen_ = false;
    bool muis_ = false;
    bool autoScroll_ = true;
    TColor backgroundColor_;
    TColor selectedColor_;
    TColor selectedTextcolor_ = RGBKleur(0, 0, 0);
    TColor unselectedColor_;
    int startMargin_ = 5;
    int endMargin_ = 5;
};

} // namespace halvorin
