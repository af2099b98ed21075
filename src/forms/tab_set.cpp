/*
 * Draws a row of tabs with slanted sides and handles their selection, scrolling and accelerators.
 * The tab list holds the captions and keeps the tab set's selected index in step with them. Mouse,
 * keyboard and program all select through SetTabIndex, which refuses captions not listed in
 * tabActive_. Painting works out which tabs fit from firstIndex_ on and stores their positions,
 * and the mouse handler tests clicks against those stored positions. MaakRanden draws the sides
 * into pixmaps beforehand, so a change of font or tab colour has to run it again before
 * repainting.
 */
#include "forms/tab_set.h"

#include "forms/house_fonts.h"
#include "forms/scheme_colours.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <stdexcept>

namespace halvorin {

namespace {

// The platform's system colours of the drawing.
constexpr TColor clWindowSys = 0xFF000005u;
constexpr TColor clWindowFrameSys = 0xFF000006u;
constexpr TColor clBtnHighlightSys = 0xFF000014u;

// Width in pixels of the slanted side between two captions, and below it the space left and right
// of a caption's text. Both are shared by all tab sets in the program; ChangeScale makes them
// smaller.
int gRandBreedte = 9;
int gTekstMarge = 10;

// The caption as shown: the accelerator's ampersand left out.
QString Toon(const std::string& tekst)
{
    QString q = NaarQString(tekst);
    q.remove(QLatin1Char('&'));
    return q;
}

} // namespace

// Called when a tab that may not be chosen is selected. It can be replaced, and an empty function
// silences it.
std::function<void()> TNbTabset::Piep = [] { QApplication::beep(); };

int TNbTabset::RandBreedte() { return gRandBreedte; }
int TNbTabset::TekstMarge() { return gTekstMarge; }

// ---- the tab list ----

void TNbTabList::Add(const std::string& tekst)
{
    teksten_.push_back(tekst);
    tabset_.Herteken();
}

void TNbTabList::Put(int index, const std::string& tekst)
{
    // at() throws std::out_of_range for a bad index; a negative one becomes a huge unsigned number
    // and is caught the same way.
    teksten_.at(static_cast<std::size_t>(index)) = tekst;
    tabset_.Herteken();
}

void TNbTabList::AddStrings(const std::vector<std::string>& teksten)
{
    teksten_.insert(teksten_.end(), teksten.begin(), teksten.end());
    tabset_.Herteken();
}

// An index outside the list is pulled to its nearest end. The selection stays on the same caption:
// with tab 2 selected, inserting at 1 or 2 makes it tab 3, inserting at 3 leaves it alone. Without
// a selection (-1) nothing shifts.
void TNbTabList::Insert(int index, const std::string& tekst)
{
    index = std::clamp(index, 0, Count());
    teksten_.insert(teksten_.begin() + index, tekst);
    if (index <= tabset_.tabIndex_)
        ++tabset_.tabIndex_;
    tabset_.Herteken();
}

void TNbTabList::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    const bool geselecteerd = index == tabset_.tabIndex_;
    teksten_.erase(teksten_.begin() + index);
    // Only an index past the new end is pulled back: deleting the last of three tabs while it is
    // selected gives 1, and deleting the only tab gives -1, no selection.
    if (tabset_.tabIndex_ >= Count())
        tabset_.tabIndex_ = Count() - 1;
    tabset_.Herteken();
    // Reported after the index has settled, so the handler already sees the new selection.
    if (geselecteerd && tabset_.OnClick)
        tabset_.OnClick();
}

void TNbTabList::Clear()
{
    teksten_.clear();
    tabset_.tabIndex_ = -1;
    tabset_.firstIndex_ = 0;
    tabset_.Herteken();
}

// ---- the scroller ----

TtsScroller::TtsScroller(QWidget* ouder) : QWidget(ouder)
{
    resize(23, 13);
}

// A minimum that is not below the maximum is ignored. The position is not adjusted here; the tab
// set calls SetPosition after setting the limits.
void TtsScroller::SetMin(int waarde)
{
    if (waarde < max_)
        min_ = waarde;
    update();
}

void TtsScroller::SetMax(int waarde)
{
    if (waarde > min_)
        max_ = waarde;
    update();
}

void TtsScroller::SetPosition(int waarde)
{
    // std::clamp is undefined when the upper bound lies below the lower one, hence the inner max.
    waarde = std::clamp(waarde, min_, std::max(min_, max_));
    // OnClick is raised only for a real change. The tab set's paintEvent calls this on every paint
    // with the scroller shown, and without this test each paint would ask for another one through
    // SetFirstIndex.
    if (waarde == position_)
        return;
    position_ = waarde;
    update();
    if (OnClick)
        OnClick();
}

// Pressing swaps the light and dark borders and moves the arrow one pixel right and down: the tip
// of the right arrow goes from (8, 6) to (9, 7).
QPixmap TtsScroller::Pijl(bool rechts, TKnopStaat staat)
{
    QPixmap beeld(12, 13);
    beeld.fill(QColor(192, 192, 192));
    QPainter p(&beeld);
    // A raised button, or sunken while pressed.
    const QColor licht = staat == ksIngedrukt ? QColor(128, 128, 128) : Qt::white;
    const QColor donker = staat == ksIngedrukt ? Qt::white : QColor(128, 128, 128);
    p.setPen(licht);
    p.drawLine(0, 0, 10, 0);
    p.drawLine(0, 0, 0, 11);
    p.setPen(donker);
    p.drawLine(11, 0, 11, 12);
    p.drawLine(0, 12, 11, 12);
    // The arrow: a small filled triangle, grey when the button cannot move.
    const int d = staat == ksIngedrukt ? 1 : 0;
    p.setPen(Qt::NoPen);
    p.setBrush(staat == ksUit ? QColor(128, 128, 128) : Qt::black);
    QPolygon pijl;
    if (rechts)
        pijl << QPoint(4 + d, 3 + d) << QPoint(8 + d, 6 + d) << QPoint(4 + d, 9 + d);
    else
        pijl << QPoint(7 + d, 3 + d) << QPoint(3 + d, 6 + d) << QPoint(7 + d, 9 + d);
    p.drawPolygon(pijl);
    return beeld;
}

void TtsScroller::paintEvent(QPaintEvent* /*e*/)
{
    QPainter p(this);
    for (const bool rechts : {false, true}) {
        TKnopStaat staat = KanNaar(rechts) ? ksNormaal : ksUit;
        // gevangen_ is -1 when no button is held, 0 for the left and 1 for the right one;
        // ingedrukt_ tells whether the pointer is still on the held button.
        if (gevangen_ == (rechts ? 1 : 0) && ingedrukt_)
            staat = ksIngedrukt;
        p.drawPixmap(Knop(rechts).topLeft(), Pijl(rechts, staat));
    }
}

void TtsScroller::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint punt = e->position().toPoint();
    for (const bool rechts : {false, true}) {
        if (Knop(rechts).contains(punt) && KanNaar(rechts)) {
            gevangen_ = rechts ? 1 : 0;
            ingedrukt_ = true;
            update();
            return;
        }
    }
}

// Qt delivers the second press of a quick pair as a double click; passed on as a press, it lets
// fast clicking scroll a step each time.
void TtsScroller::mouseDoubleClickEvent(QMouseEvent* e)
{
    mousePressEvent(e);
}

// Dragging off the held button lifts it and dragging back presses it again, while it stays
// captured until the release.
void TtsScroller::mouseMoveEvent(QMouseEvent* e)
{
    if (gevangen_ < 0)
        return;
    const bool op = Knop(gevangen_ == 1).contains(e->position().toPoint());
    if (op != ingedrukt_) {
        ingedrukt_ = op;
        update();
    }
}

void TtsScroller::mouseReleaseEvent(QMouseEvent* e)
{
    if (gevangen_ < 0)
        return;
    const bool rechts = gevangen_ == 1;
    const bool op = Knop(rechts).contains(e->position().toPoint());
    // The held state is cleared before SetPosition, whose OnClick may run other code. A release
    // outside the button changes nothing.
    gevangen_ = -1;
    ingedrukt_ = false;
    update();
    if (op)
        SetPosition(position_ + (rechts ? Change : -Change));
}

// ---- the tab set ----

TNbTabset::TNbTabset(QWidget* ouder)
    : QWidget(ouder), tabs_(*this), scroller_(new TtsScroller(this)), backgroundColor_(clBtnFace),
      selectedColor_(clBtnFace), unselectedColor_(clWindowSys)
{
    setFont(HuisFont("MS Sans Serif", 10));
    // Keyboard focus is needed for the accelerators in keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    resize(250, 24);
    // Stays hidden until paintEvent finds captions that do not fit.
    scroller_->hide();
    scroller_->OnClick = [this] { SetFirstIndex(scroller_->Position()); };
    MaakRanden();
}

TNbTabset::~TNbTabset() = default;

// Draws the four side pixmaps that paintEvent picks by number: 0 left selected, 1 left unselected,
// 2 right selected, 3 right unselected. The part outside the slanted side stays transparent, so
// that two sides can lie over each other in one gap.
void TNbTabset::MaakRanden()
{
    const int hoogte = QFontMetrics(font()).height() + 4;
    // The row follows the font up to a limit: a font 13 pixels high gives 17, cut to 16 when
    // SchermKlasse is 0 and kept at 17 otherwise.
    rijHoogte_ = std::min(hoogte, SchermKlasse == 0 ? 16 : 20);
    const int E = gRandBreedte, R = rijHoogte_;
    const QColor rand = NaarQColor(clWindowFrameSys);
    const QColor schaduw = NaarQColor(clBtnShadow);
    for (int i = 0; i < 4; ++i) {
        const bool links = i < 2;
        const bool geselecteerd = i == 0 || i == 2;
        // One row higher than the tab: row R - 1 holds the base line and row R the shadow under
        // it.
        QPixmap beeld(E, R + 1);
        beeld.fill(Qt::transparent);
        QPainter p(&beeld);
        // The slanted side runs from 3 pixels in at the base line up to the top.
        const QPoint voet = links ? QPoint(3, R - 1) : QPoint(E - 4, R - 1);
        const QPoint kop = links ? QPoint(E - 1, 0) : QPoint(0, 0);
        const QPoint binnen = links ? QPoint(E - 1, R - 1) : QPoint(0, R - 1);
        const QPoint vlak[] = {voet, kop, binnen};
        p.setPen(Qt::NoPen);
        p.setBrush(NaarQColor(geselecteerd ? selectedColor_ : unselectedColor_));
        p.drawPolygon(vlak, 3);
        p.setPen(rand);
        p.drawLine(voet, kop);
        if (i == 0) {
            p.setPen(NaarQColor(clBtnHighlightSys));
            p.drawLine(voet + QPoint(1, 0), kop + QPoint(0, 1));
        }
        // Only unselected tabs get the base line; the selected one stays open at the bottom and
        // seems to run on into the page below.
        if (!geselecteerd) {
            p.setPen(rand);
            p.drawLine(0, R - 1, E - 1, R - 1);
        }
        p.setPen(schaduw);
        p.drawLine(0, R, E - 1, R);
        randen_[static_cast<std::size_t>(i)] = beeld;
    }
    // The row height may have changed, so the row is put back against the bottom of its parent.
    if (parentWidget())
        move(x(), parentWidget()->height() - rijHoogte_);
}

void TNbTabset::SetTabs(const std::vector<std::string>& teksten)
{
    tabs_.teksten_ = teksten;
    // Reset to -1 first, or SetTabIndex(0) would return early when tab 0 was already selected. Tab
    // 0 is selected only if its caption is active, so SetTabActive has to come before this call.
    tabIndex_ = -1;
    firstIndex_ = 0;
    if (!teksten.empty())
        SetTabIndex(0);
    else
        update();
}

// Tabs are matched by their full caption, ampersand included, so equal captions are active
// together. With an empty list no tab can be chosen.
void TNbTabset::SetTabActive(const std::vector<std::string>& teksten)
{
    tabActive_ = teksten;
    update();
}

void TNbTabset::SetTabIndex(int waarde)
{
    // The mouse mark holds for one call. It is cleared before anything can return, throw or call a
    // handler, so a later or nested selection by the program is not taken for a click.
    const bool muis = muis_;
    muis_ = false;
    if (waarde == tabIndex_)
        return;
    if (waarde < -1 || waarde >= tabs_.Count())
        throw std::out_of_range("Tab index out of bounds");
    // OnChange and OnClick are raised for mouse clicks only. OnChange can veto by clearing
    // toestaan, and it is asked before the active check, so also for a tab that is then refused.
    bool toestaan = true;
    if (muis && OnChange)
        OnChange(waarde, toestaan);
    // No tab at all (-1) needs no check; any real tab must be one that can be chosen.
    if (waarde >= 0
        && std::find(tabActive_.begin(), tabActive_.end(), tabs_[waarde]) == tabActive_.end()) {
        if (Piep)
            Piep();
        return;
    }
    if (!toestaan)
        return;
    tabIndex_ = waarde;
    HerplaatsEerste();
    if (muis && OnClick)
        OnClick();
    update();
}

void TNbTabset::SetFirstIndex(int waarde)
{
    // An index out of range is ignored without a message.
    if (waarde >= 0 && waarde < tabs_.Count()) {
        firstIndex_ = waarde;
        update();
    }
}

void TNbTabset::SetAutoScroll(bool waarde)
{
    if (waarde == autoScroll_)
        return;
    autoScroll_ = waarde;
    // Hidden at once; the next paint shows it again if it is wanted.
    scroller_->hide();
    update();
}

void TNbTabset::SetBackgroundColor(TColor kleur)
{
    if (kleur == backgroundColor_)
        return;
    backgroundColor_ = kleur;
    update();
}

void TNbTabset::SetSelectedColor(TColor kleur)
{
    if (kleur == selectedColor_)
        return;
    selectedColor_ = kleur;
    // The side pixmaps contain the tab colour and must be redrawn. The background colour is not in
    // them, so SetBackgroundColor can do with a repaint.
    MaakRanden();
    update();
}

void TNbTabset::SetSelectedTextcolor(TColor kleur)
{
    if (kleur == selectedTextcolor_)
        return;
    selectedTextcolor_ = kleur;
    MaakRanden();
    update();
}

void TNbTabset::SetUnselectedColor(TColor kleur)
{
    if (kleur == unselectedColor_)
        return;
    unselectedColor_ = kleur;
    MaakRanden();
    update();
}

void TNbTabset::SetStartMargin(int waarde)
{
    if (waarde == startMargin_)
        return;
    startMargin_ = waarde;
    update();
}

void TNbTabset::SetEndMargin(int waarde)
{
    if (waarde == endMargin_)
        return;
    endMargin_ = waarde;
    update();
}

// The colour of a caption that cannot be chosen. On silver tabs the light grey would not stand
// out, so the darker one is used; the tab colour is first turned into RGB because it may be a
// system colour.
QColor TNbTabset::UitTekstKleur() const
{
    int r = 0, g = 0, b = 0;
    KleurNaarRGB(unselectedColor_, r, g, b);
    return RGBKleur(r, g, b) == clSilver ? QColor(128, 128, 128) : QColor(192, 192, 192);
}

// Fills posities with the left side and width of each caption box, without the slanted sides, and
// returns how many fit. With start 9, stop 150 and texts 40 pixels wide, a box is 60 wide: the
// first starts at 9, the second at 78 and ends at 147 with its side, the third does not fit. No
// member is changed, so callers can try out other limits.
int TNbTabset::BerekenPosities(int start, int stop, int eerste, std::vector<std::pair<int, int>>& posities) const
{
    posities.clear();
    const QFontMetrics maat(font());
    for (int i = std::max(eerste, 0); i < tabs_.Count(); ++i) {
        const int grootte = maat.horizontalAdvance(Toon(tabs_[i])) + 2 * gTekstMarge;
        const int volgende = start + grootte + gRandBreedte;
        if (volgende > stop)
            break;
        posities.emplace_back(start, grootte);
        start = volgende;
    }
    return static_cast<int>(posities.size());
}

void TNbTabset::HerplaatsEerste()
{
    // The selected tab made visible: the first shown tab moves up to it, or on until it is shown.
    if (tabIndex_ < 0)
        return;
    if (tabIndex_ < firstIndex_) {
        firstIndex_ = tabIndex_;
        return;
    }
    const int start = startMargin_ + gRandBreedte;
    int stop = width() - endMargin_;
    std::vector<std::pair<int, int>> posities;
    // Ends at the selected tab at the latest, even if that tab is too wide to fit. With six equal
    // tabs of which three fit, selecting tab 4 moves the first one from 0 to 2, because 2 + 3 is
    // the first sum above 4.
    while (firstIndex_ < tabIndex_) {
        int aantal = BerekenPosities(start, stop, firstIndex_, posities);
        // Takes off the same room for the scroller as paintEvent does; otherwise a tab counted as
        // visible here could be left out there.
        if (autoScroll_ && firstIndex_ + aantal < tabs_.Count())
            aantal = BerekenPosities(start, stop - (scroller_->width() - 4), firstIndex_, posities);
        if (tabIndex_ < firstIndex_ + aantal)
            break;
        ++firstIndex_;
    }
}

void TNbTabset::paintEvent(QPaintEvent* /*e*/)
{
    const int E = gRandBreedte, R = rijHoogte_;
    const int start = startMargin_ + E;
    int stop = width() - endMargin_;
    scroller_->move(width() - scroller_->width() - 2, std::max((R - scroller_->height()) / 2, 0));
    // A resize asked to re-place the first shown tab around the selected one; done before the scroller is
    // decided, so that the scroller matches the tabs shown.
    if (herplaatsen_) {
        herplaatsen_ = false;
        HerplaatsEerste();
    }
    visibleTabs_ = BerekenPosities(start, stop, firstIndex_, posities_);
    if (autoScroll_ && firstIndex_ + visibleTabs_ < tabs_.Count()) {
        // The scroller takes its room from the tabs, so they are measured a second time: a stop of
        // 250 becomes 231 with a scroller 23 wide.
        stop -= scroller_->width() - 4;
        visibleTabs_ = BerekenPosities(start, stop, firstIndex_, posities_);
        scroller_->SetMin(0);
        // The last position still fills the row: ten tabs with four shown give a maximum of 6.
        scroller_->SetMax(tabs_.Count() - visibleTabs_);
        scroller_->SetPosition(firstIndex_);
        scroller_->show();
    } else {
        scroller_->hide();
    }
    QPainter p(this);
    const QColor rand = NaarQColor(clWindowFrameSys);
    const QColor schaduw = NaarQColor(clBtnShadow);
    p.fillRect(rect(), NaarQColor(backgroundColor_));
    p.setPen(schaduw);
    p.drawLine(0, R, width() - 1, R);
    p.setPen(rand);
    // Drawn over the full width first; the fill of the selected tab later covers its part, while
    // unselected tabs draw theirs again.
    p.drawLine(0, R - 1, width() - 1, R - 1);
    p.setFont(font());
    for (int n = 0; n < visibleTabs_; ++n) {
        const int index = firstIndex_ + n;
        const auto [s, w] = posities_[static_cast<std::size_t>(n)];
        const bool geselecteerd = index == tabIndex_;
        const auto Rand = [&](int beeld, int x) { p.drawPixmap(x, 0, randen_[static_cast<std::size_t>(beeld)]); };
        // Each gap holds the right side of one tab and the left side of the next at the same
        // place, so the one drawn last lies on top. Next to the selected tab, that is the side of
        // the selected tab.
        if (n == 0) {
            Rand(geselecteerd ? 0 : 1, s - E);
        } else if (index - 1 == tabIndex_) {
            Rand(1, s - E);
            Rand(2, s - E);
        } else if (geselecteerd) {
            Rand(3, s - E);
            Rand(0, s - E);
        } else {
            Rand(1, s - E);
            Rand(3, s - E);
        }
        const QRect vak(s, 0, w, R);
        p.fillRect(vak, NaarQColor(geselecteerd ? selectedColor_ : unselectedColor_));
        // Compared by caption, as in SetTabIndex, so the text colour shows which tabs can be
        // chosen.
        const bool actief = std::find(tabActive_.begin(), tabActive_.end(), tabs_[index]) != tabActive_.end();
        p.setPen(actief ? NaarQColor(selectedTextcolor_) : UitTekstKleur());
        p.drawText(vak.translated(0, 2), Qt::AlignHCenter | Qt::AlignTop, Toon(tabs_[index]));
        if (n == visibleTabs_ - 1)
            Rand(geselecteerd ? 2 : 3, s + w);
        p.setPen(rand);
        p.drawLine(s, 0, s + w - 1, 0);
        if (geselecteerd) {
            p.setPen(schaduw);
            p.drawLine(s, 1, s + w - 1, 1);
        } else {
            p.setPen(rand);
            p.drawLine(s, R - 1, s + w - 1, R - 1);
            p.setPen(schaduw);
            p.drawLine(s, R, s + w, R);
        }
    }
}

void TNbTabset::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint punt = e->position().toPoint();
    if (punt.y() < 0 || punt.y() >= rijHoogte_)
        return;
    // A click on the slanted side counts too, with less slack in the upper half where the tab is
    // narrower: 9 / 3 = 3 pixels against 9 / 2 = 4. As the gap is 9 wide, the zones of two
    // neighbours never overlap.
    const int speling = punt.y() < rijHoogte_ / 2 ? gRandBreedte / 3 : gRandBreedte / 2;
    for (int n = 0; n < visibleTabs_; ++n) {
        const auto [s, w] = posities_[static_cast<std::size_t>(n)];
        if (punt.x() >= s - speling && punt.x() <= s + w + speling) {
            // Set right before the call, which uses it up, so that OnChange and OnClick are
            // raised.
            muis_ = true;
            SetTabIndex(firstIndex_ + n);
            return;
        }
    }
}

void TNbTabset::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (tabs_.Count() > 1) {
        std::vector<std::pair<int, int>> posities;
        // Counts from the first caption over the full width, whereas visibleTabs_ is still the
        // number from the last paint. If all captions fit, the first shown one becomes 0; if five
        // of eight fit where three were shown, it becomes 3. The next paint then brings the
        // selected tab into view.
        const int passen = BerekenPosities(startMargin_ + gRandBreedte, width() - endMargin_, 0, posities);
        if (tabIndex_ == tabs_.Count() || passen > visibleTabs_ || passen == tabs_.Count())
            firstIndex_ = tabs_.Count() - passen;
        herplaatsen_ = true;
    }
    update();
}

void TNbTabset::keyPressEvent(QKeyEvent* e)
{
    // An accelerator: the letter after an ampersand in a caption selects that tab.
    const QString tekst = e->text();
    if (tekst.size() == 1) {
        for (int i = 0; i < tabs_.Count(); ++i) {
            const QString caption = NaarQString(tabs_[i]);
            const auto amp = caption.indexOf(QLatin1Char('&'));
            if (amp >= 0 && amp + 1 < caption.size() && caption[amp + 1].toLower() == tekst[0].toLower()) {
                // The first matching caption wins and uses up the key, even if the tab is refused.
                // This is not a mouse selection, so OnChange and OnClick stay silent.
                SetTabIndex(i);
                return;
            }
        }
    }
    QWidget::keyPressEvent(e);
}

void TNbTabset::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // The font decides the row height, and a palette change can alter the system colours already
    // drawn into the side pixmaps.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::ApplicationPaletteChange) {
        MaakRanden();
        update();
    }
}

// The two numbers are only compared with each other; the smaller margins are fixed values, used
// when SchermKlasse is 0.
void TNbTabset::ChangeScale(int m, int d)
{
    if (m != d && SchermKlasse == 0) {
        gTekstMarge = 8;
        gRandBreedte = 7;
    }
    QEvent fontWijziging(QEvent::FontChange);
    // sendEvent handles the event before returning, so it may live on the stack; changeEvent then
    // redraws the sides with the current widths.
    QApplication::sendEvent(this, &fontWijziging);
}

} // namespace halvorin
