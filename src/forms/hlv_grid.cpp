#include "forms/hlv_grid.h"

#include "forms/form_messages.h"
#include "forms/hlv_form.h"
#include "forms/house_fonts.h"
#include "forms/inplace_edit.h"
#include "forms/variable_binding.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <tuple>
#include <utility>

namespace halvorin {

int MuisGridIndex = 0;

namespace {

// A press the grid refuses (a read-only cell) still takes the focus into the page the user clicked: the grid
// when it can take it, else the page itself, so that what he types next goes nowhere else.
void FocusNaWeigering(THlvCustomGrid& grid)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == &grid || focus == grid.Editor()))
        return;
    if (grid.KanFocusKrijgen()) {
        TabRichting = 0;
        grid.setFocus(Qt::MouseFocusReason);
        return;
    }
    for (QWidget* w = grid.parentWidget(); w; w = w->parentWidget())
        if (dynamic_cast<THlvForm*>(w) || w->isWindow()) {
            w->setFocus(Qt::MouseFocusReason);
            return;
        }
}

} // namespace

// The model's requests, passed to the grid's virtual hooks and its window.
class THlvCustomGrid::Haken : public THlvGridHaken {
public:
    explicit Haken(THlvCustomGrid& grid) : g(grid) {}
    int VerlaatCel(int kolom, int rij) override { return g.VerlaatCel(kolom, rij); }
    bool KolomAlleenLezen(int kolom) override { return g.KolomAlleenLezen(kolom); }
    bool SelectCell(int kolom, int rij) override { return g.SelectCell(kolom, rij); }
    void MeerdereCellenToets() override { g.MeerdereCellenToets(); }
    void BewaarOngedaan() override { g.BewaarOngedaan(); }
    void PasKolommenAan() override { g.PasKolommenAan(); }
    bool VerlaatGrid(int richting) override { return g.VerlaatGrid(richting); }
    void StuurNaarCel(int kolom, int rij) override { g.StuurNaarCel(kolom, rij); }
    void GeefFocusDoor(int richting) override { g.GeefFocusDoor(richting); }
    void CelVerplaatst(TGridCoord oud, TGridCoord nieuw) override
    {
        g.UpdateEdit();
        if (g.model_.HeeftOptie(goRowSelect)) {
            g.viewport()->update();
            return;
        }
        // Only the two cells change: the focus rectangle moves, a selection is never highlighted.
        g.viewport()->update(g.CellRect(oud.X, oud.Y));
        g.viewport()->update(g.CellRect(nieuw.X, nieuw.Y));
    }
    void Click() override
    {
        if (g.OnClick)
            g.OnClick();
    }
    void TopLeftVerplaatst(TGridCoord oud) override
    {
        g.WerkScrollBarsBij();
        g.Verschuif(oud);
        g.TopLeftChanged();
    }
    void AfmetingenGewijzigd() override
    {
        g.WerkScrollBarsBij();
        // A shown editor (a date cell's) covers its whole cell again, not the place or width the cell had
        // before: columns take new widths when the characters change size.
        g.EditorNaarCel();
        g.viewport()->update();
        if (g.rand_)
            g.rand_->update();
    }
    void Herteken() override
    {
        g.viewport()->update();
        if (g.rand_)
            g.rand_->update();
    }

    THlvCustomGrid& g;
};

// ---- frame ----

TGridBorder::TGridBorder(THlvCustomGrid* grid) : QWidget(grid->parentWidget()), grid_(grid)
{
    setObjectName(QStringLiteral("BorderOf") + grid->objectName());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // Shown only with its grid (see WerkRandZichtbaarheidBij): a grid hidden before its window first shows gets
    // no hide event, and its border would otherwise appear on its own in the parent's corner.
    hide();
}

void TGridBorder::paintEvent(QPaintEvent*)
{
    if (!grid_)
        return;
    QPainter canvas(this);
    grid_->TekenRand(canvas);
}

// ---- grid ----

THlvCustomGrid::THlvCustomGrid(QWidget* ouder)
    : QAbstractScrollArea(ouder), haken_(std::make_unique<Haken>(*this)),
      fixedColor_(0xE0, 0xE0, 0xE0), readOnlyColor_(0xF6, 0xF6, 0xF6), borderColor_(0xC0, 0xC0, 0xC0),
      fixedFont_(HuisFont("Arial", 9))
{
    model_.ZetHaken(haken_.get());
    fixedFont_.setBold(true);
    color_ = palette().color(QPalette::Base);
    setFrameShape(QFrame::NoFrame);
    // The grid takes the focus on a press itself (after WeigerMuisCel and its own focus test), so Qt's
    // click focus stays off.
    setFocusPolicy(Qt::TabFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int waarde) {
        if (!bijwerken_)
            model_.MoveTopLeft(model_.LeftCol(), model_.FixedRows() + waarde);
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int waarde) {
        if (!bijwerken_)
            model_.MoveTopLeft(model_.FixedCols() + waarde, model_.TopRow());
    });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { ScrollBarGebruikt(); });
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, [this] { ScrollBarGebruikt(); });
    if (parentWidget())
        rand_ = new TGridBorder(this);
    eind_ = x() + width();
}

THlvCustomGrid::~THlvCustomGrid()
{
    if (editor_) {
        editor_->removeEventFilter(this);
        delete editor_.data();
    }
    delete rand_.data();
    model_.ZetHaken(nullptr);
}

void THlvCustomGrid::HuidigeCel(int& kolom, int& rij) const
{
    const TGridCoord cel = model_.HuidigeDataCel();
    kolom = cel.X;
    rij = cel.Y;
}

bool THlvCustomGrid::KanFocusKrijgen() const
{
    return PlatformKanFocus(this) && model_.Actief() && !model_.AllesAlleenLezen();
}

bool THlvCustomGrid::IsActiefControl() const
{
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || (editor_ && focus == editor_));
}

void THlvCustomGrid::ZetActief(bool waarde)
{
    if (waarde == model_.Actief())
        return;
    const bool hadFocus = IsActiefControl();
    if (!waarde) {
        delete editor_.data();
        editorCel_ = {-1, -1};
        editorMode_ = false;
    }
    if (hadFocus)
        GeefFocusDoor(RichtingVooruit);
    model_.ZetActief(waarde);
    viewport()->update();
}

void THlvCustomGrid::ZetAllesAlleenLezen(bool waarde)
{
    if (waarde == model_.AllesAlleenLezen())
        return;
    if (waarde) {
        delete editor_.data();
        editorCel_ = {-1, -1};
        editorMode_ = false;
    }
    model_.ZetAllesAlleenLezen(waarde);
    // A grid that always shows its editor takes it up again once a cell can be edited again.
    if (!waarde && model_.HeeftOptie(goAlwaysShowEditor))
        editorMode_ = true;
}

void THlvCustomGrid::GeefFocusDoor(int richting)
{
    PostVolgendeControl(this, richting == RichtingAchteruit);
}

void THlvCustomGrid::StuurNaarCel(int dataKolom, int dataRij)
{
    TNaarCelBericht bericht(ComponentIndex(this), dataKolom, dataRij);
    QCoreApplication::sendEvent(this, &bericht);
}

// ---- colours and frame ----

void THlvCustomGrid::ZetFixedColor(const QColor& kleur)
{
    if (kleur == fixedColor_)
        return;
    fixedColor_ = kleur;
    haken_->Herteken();
}

void THlvCustomGrid::ZetReadOnlyColor(const QColor& kleur)
{
    if (kleur == readOnlyColor_)
        return;
    readOnlyColor_ = kleur;
    haken_->Herteken();
}

void THlvCustomGrid::ZetBorderColor(const QColor& kleur)
{
    borderColor_ = kleur;
    if (borderVisible_)
        haken_->Herteken();
}

void THlvCustomGrid::ZetColor(const QColor& kleur)
{
    color_ = kleur;
    if (editor_) {
        QPalette p = editor_->palette();
        p.setColor(QPalette::Base, kleur);
        editor_->setPalette(p);
    }
    viewport()->update();
}

void THlvCustomGrid::ZetFixedFont(const QFont& font)
{
    fixedFont_ = font;
    viewport()->update();
}

void THlvCustomGrid::ZetBorderVisible(bool waarde)
{
    if (waarde == borderVisible_)
        return;
    borderVisible_ = waarde;
    WerkRandZichtbaarheidBij();
    haken_->Herteken();
}

void THlvCustomGrid::ZetBorderStyle(TGridBorderStyle stijl)
{
    borderStyle_ = stijl;
    setFrameShape(stijl == TGridBorderStyle::bsSingle ? QFrame::Box : QFrame::NoFrame);
    if (stijl == TGridBorderStyle::bsSingle) {
        setLineWidth(1);
        QPalette p = palette();
        p.setColor(QPalette::WindowText, palette().color(QPalette::Text));
        setPalette(p);
    }
    haken_->Herteken();
}

void THlvCustomGrid::ZetScrollBars(TScrollStyle stijl)
{
    scrollBars_ = stijl;
    const bool h = stijl == TScrollStyle::ssHorizontal || stijl == TScrollStyle::ssBoth;
    const bool v = stijl == TScrollStyle::ssVertical || stijl == TScrollStyle::ssBoth;
    setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    WerkScrollBarsBij();
}

void THlvDrawGrid::PasScrollBarsAan()
{
    const THlvGridModel& m = Model();
    const bool h = m.KolomCountShow() < m.KolomCount();
    const bool v = m.ShownRowCount() < m.RowCount();
    TScrollStyle stijl = TScrollStyle::ssNone;
    if (h && v)
        stijl = TScrollStyle::ssBoth;
    else if (h)
        stijl = TScrollStyle::ssHorizontal;
    else if (v)
        stijl = TScrollStyle::ssVertical;
    if (stijl != ScrollBars())
        ZetScrollBars(stijl);
}

void THlvCustomGrid::WerkScrollBarsBij()
{
    model_.ZetClientGrootte(viewport()->width(), viewport()->height());
    const TGridCoord max = model_.MaxTopLeft();
    bijwerken_ = true;
    verticalScrollBar()->setRange(0, std::max(max.Y - model_.FixedRows(), 0));
    verticalScrollBar()->setPageStep(std::max(model_.VisibleRowCount(), 1));
    verticalScrollBar()->setValue(model_.TopRow() - model_.FixedRows());
    horizontalScrollBar()->setRange(0, std::max(max.X - model_.FixedCols(), 0));
    horizontalScrollBar()->setPageStep(std::max(model_.VisibleColCount(), 1));
    horizontalScrollBar()->setValue(model_.LeftCol() - model_.FixedCols());
    bijwerken_ = false;
}

void THlvCustomGrid::ScrollBarGebruikt()
{
    if (isVisible() && KanFocusKrijgen() && focusPolicy() != Qt::NoFocus && !IsActiefControl())
        setFocus(Qt::MouseFocusReason);
}

void THlvCustomGrid::ZetEind(int x)
{
    if (x == eind_)
        return;
    eind_ = x;
    move(x - width(), y());
}

void THlvCustomGrid::PlaatsRand()
{
    if (!rand_)
        return;
    const int w = model_.GridLineWidth();
    rand_->setGeometry(x() - w, y() - w, width() - w, height() - w);
    rand_->stackUnder(this);
}

void THlvCustomGrid::WerkRandZichtbaarheidBij()
{
    if (rand_)
        rand_->setVisible(isVisibleTo(parentWidget()) && borderVisible_);
}

void THlvCustomGrid::PasAanScherm(int pixelsPerInch)
{
    if (!model_.KolommenPassingOpen() && !model_.RijenPassingOpen())
        return;
    const int rand = 2 * frameWidth();
    // The columns share the width that the cells and a vertical scroll bar have together.
    model_.ZetClientGrootte(width() - rand, viewport()->height());
    const int balk = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int hoogte = model_.PasAanScherm(pixelsPerInch, balk, balk);
    if (hoogte >= 0)
        resize(width(), hoogte + rand);
    WerkScrollBarsBij();
}

void THlvCustomGrid::ChangeScale(int m, int d)
{
    const std::string naam = model_.ChangeScale(m, d);
    if (naam.empty())
        return;
    QFont f = HuisFont(naam, font().pointSize());
    ZetFontStijl(f, FontStijl(font()));
    setFont(f);
    SetSizeGridGoed();
}

void THlvCustomGrid::EditorNaarCel()
{
    if (editor_ && !editor_->isHidden() && editorCel_.X >= 0)
        if (const QRect rect = CellRect(editorCel_.X, editorCel_.Y); !rect.isEmpty())
            editor_->setGeometry(rect);
}

// ---- geometry ----

void THlvCustomGrid::Verschuif(TGridCoord oudeTopLeft)
{
    // A short scroll moves the pixels already drawn and paints only the cells that come into view; the
    // fixed rows stay put when the rows scroll, the fixed columns when the columns scroll.
    const TGridCoord nieuw{model_.LeftCol(), model_.TopRow()};
    const auto afstand = [](int van, int naar, int lijn, auto maat) {
        int d = 0;
        for (int i = std::min(van, naar); i < std::max(van, naar); ++i)
            d += maat(i) + lijn;
        return naar > van ? -d : d;
    };
    const int dx = afstand(oudeTopLeft.X, nieuw.X, model_.EffectieveLijnBreedteKolom(),
                           [this](int c) { return model_.ColWidth(c); });
    const int dy = afstand(oudeTopLeft.Y, nieuw.Y, model_.EffectieveLijnBreedteRij(),
                           [this](int r) { return model_.RowHeight(r); });
    const Zichtbaar z = BerekenZichtbaar();
    const int breedte = viewport()->width();
    const int hoogte = viewport()->height();
    if (dx == 0 && dy != 0 && std::abs(dy) < hoogte - z.fixedHoogte) {
        viewport()->scroll(0, dy, QRect(0, z.fixedHoogte, breedte, hoogte - z.fixedHoogte));
        return;
    }
    if (dy == 0 && dx != 0 && std::abs(dx) < breedte - z.fixedBreedte)
        viewport()->scroll(dx, 0, QRect(z.fixedBreedte, 0, breedte - z.fixedBreedte, hoogte));
    else
        viewport()->update();
    if (rand_)
        rand_->update();
}

namespace {

// The shown cells of one axis: the fixed ones, then from the first scrolled one until the client size is
// covered; answers the position past the fixed cells and the position past the last shown cell.
template <typename Maat>
std::pair<int, int> ToonAs(int count, int fixed, int eerste, int client, int lijn, Maat maat,
                           std::vector<int>& cellen, std::vector<int>& posities)
{
    int positie = 0;
    for (int i = 0; i < fixed && i < count; ++i) {
        cellen.push_back(i);
        posities.push_back(positie);
        positie += maat(i) + lijn;
    }
    const int fixedEind = positie;
    for (int i = eerste; i < count && positie < client; ++i) {
        cellen.push_back(i);
        posities.push_back(positie);
        positie += maat(i) + lijn;
    }
    return {fixedEind, positie};
}

} // namespace

THlvCustomGrid::Zichtbaar THlvCustomGrid::BerekenZichtbaar() const
{
    Zichtbaar z;
    std::tie(z.fixedBreedte, z.eindX) =
        ToonAs(model_.ColCount(), model_.FixedCols(), model_.LeftCol(), viewport()->width(),
               model_.EffectieveLijnBreedteKolom(), [this](int c) { return model_.ColWidth(c); }, z.kolommen,
               z.kolomX);
    std::tie(z.fixedHoogte, z.eindY) =
        ToonAs(model_.RowCount(), model_.FixedRows(), model_.TopRow(), viewport()->height(),
               model_.EffectieveLijnBreedteRij(), [this](int r) { return model_.RowHeight(r); }, z.rijen, z.rijY);
    return z;
}

QRect THlvCustomGrid::CellRect(int kolom, int rij) const
{
    const Zichtbaar z = BerekenZichtbaar();
    const auto ki = std::find(z.kolommen.begin(), z.kolommen.end(), kolom);
    const auto ri = std::find(z.rijen.begin(), z.rijen.end(), rij);
    if (ki == z.kolommen.end() || ri == z.rijen.end())
        return {};
    return QRect(z.kolomX[static_cast<std::size_t>(ki - z.kolommen.begin())],
                 z.rijY[static_cast<std::size_t>(ri - z.rijen.begin())], model_.ColWidth(kolom),
                 model_.RowHeight(rij));
}

TGridCoord THlvCustomGrid::MouseCoord(int x, int y) const
{
    const Zichtbaar z = BerekenZichtbaar();
    TGridCoord cel{-1, -1};
    const int lk = model_.EffectieveLijnBreedteKolom();
    const int lr = model_.EffectieveLijnBreedteRij();
    for (std::size_t i = 0; i < z.kolommen.size(); ++i)
        if (x >= z.kolomX[i] && x < z.kolomX[i] + model_.ColWidth(z.kolommen[i]) + lk)
            cel.X = z.kolommen[i];
    for (std::size_t i = 0; i < z.rijen.size(); ++i)
        if (y >= z.rijY[i] && y < z.rijY[i] + model_.RowHeight(z.rijen[i]) + lr)
            cel.Y = z.rijen[i];
    if (cel.X < 0 || cel.Y < 0)
        return {-1, -1};
    return cel;
}

int THlvCustomGrid::SizingIndex(QPoint punt, Toestand& soort) const
{
    const Zichtbaar z = BerekenZichtbaar();
    if (model_.HeeftOptie(goColSizing) && punt.y() < z.fixedHoogte) {
        for (std::size_t i = 0; i < z.kolommen.size(); ++i) {
            const int rechts = z.kolomX[i] + model_.ColWidth(z.kolommen[i]);
            if (std::abs(punt.x() - rechts) <= 2) {
                soort = Toestand::KolomMaat;
                return z.kolommen[i];
            }
        }
    }
    if (model_.HeeftOptie(goRowSizing) && punt.x() < z.fixedBreedte) {
        for (std::size_t i = 0; i < z.rijen.size(); ++i) {
            const int onder = z.rijY[i] + model_.RowHeight(z.rijen[i]);
            if (std::abs(punt.y() - onder) <= 2) {
                soort = Toestand::RijMaat;
                return z.rijen[i];
            }
        }
    }
    return -1;
}

Qt::CursorShape THlvCustomGrid::CursorVoor(QPoint punt) const
{
    Toestand soort = Toestand::Normaal;
    if (toestand_ == Toestand::RijMaat || toestand_ == Toestand::KolomMaat)
        return toestand_ == Toestand::RijMaat ? Qt::SplitVCursor : Qt::SplitHCursor;
    if (SizingIndex(punt, soort) >= 0)
        return soort == Toestand::RijMaat ? Qt::SplitVCursor : Qt::SplitHCursor;
    const TGridCoord cel = MouseCoord(std::max(punt.x(), 0), std::max(punt.y(), 0));
    if (cel.X < 0)
        return Qt::ArrowCursor;
    auto* zelf = const_cast<THlvCustomGrid*>(this);
    if (!model_.Actief() || cel.X < model_.FixedCols() || cel.Y < model_.FixedRows()
        || zelf->KolomAlleenLezen(model_.DataKolom(cel.X)))
        return Qt::ForbiddenCursor;
    return Qt::ArrowCursor;
}

// ---- hooks with a base behaviour ----

QLineEdit* THlvCustomGrid::CreateEditor()
{
    return new THlvInplaceEdit(this);
}

bool THlvCustomGrid::CanEditModify()
{
    return !(editor_ && editor_->isReadOnly());
}

bool THlvCustomGrid::WeigerMuisCel(int, int)
{
    return false;
}

bool THlvCustomGrid::CanEditShow() const
{
    return model_.HeeftOptie(goEditing) && !model_.HeeftOptie(goRowSelect) && editorMode_
           && (model_.HeeftOptie(goAlwaysShowEditor) || IsActiefControl()) && model_.Actief()
           && !model_.AllesAlleenLezen();
}

void THlvCustomGrid::DrawCell(QPainter&, int, int, const QRect&, TGridDrawState) {}

bool THlvCustomGrid::SelectCell(int, int)
{
    return true;
}

QString THlvCustomGrid::GetEditText(int, int)
{
    return {};
}

void THlvCustomGrid::SetEditText(int, int, const QString&) {}

void THlvCustomGrid::TopLeftChanged()
{
    // Also the editor of a window that is not shown yet moves with its cell: a grid scrolls back to its first
    // column while its window is built, and the editor would else come up over another cell. Only a shown
    // editor is hidden when its cell leaves the view (a hidden one would miss the cell's later texts).
    if (editor_ && !editor_->isHidden() && editorCel_.X >= 0) {
        const QRect rect = CellRect(editorCel_.X, editorCel_.Y);
        if (!rect.isEmpty())
            editor_->setGeometry(rect);
        else if (editor_->isVisible())
            VerbergEditorWidget();
    }
}

void THlvCustomDrawGrid::DrawCell(QPainter& canvas, int kolom, int rij, const QRect& rect, TGridDrawState staat)
{
    if (OnDrawCell)
        OnDrawCell(kolom, rij, rect, staat, canvas);
}

bool THlvCustomDrawGrid::SelectCell(int kolom, int rij)
{
    bool kan = true;
    if (OnSelectCell)
        OnSelectCell(kolom, rij, kan);
    return kan;
}

QString THlvCustomDrawGrid::GetEditText(int kolom, int rij)
{
    QString waarde;
    if (OnGetEditText)
        OnGetEditText(kolom, rij, waarde);
    return waarde;
}

void THlvCustomDrawGrid::SetEditText(int kolom, int rij, const QString& tekst)
{
    if (OnSetEditText)
        OnSetEditText(kolom, rij, tekst);
}

void THlvCustomDrawGrid::TopLeftChanged()
{
    THlvCustomGrid::TopLeftChanged();
    if (OnTopLeftChanged)
        OnTopLeftChanged();
}

// ---- editor ----

QLineEdit* THlvCustomGrid::Editor() const
{
    return editor_.data();
}

void THlvCustomGrid::ShowEditor()
{
    editorMode_ = true;
    UpdateEdit();
}

void THlvCustomGrid::HideEditor()
{
    editorMode_ = false;
    HideEdit();
}

void THlvCustomGrid::ShowEditorChar(const QString& tekst)
{
    ShowEditor();
    if (!editor_ || !editor_->isVisible())
        return;
    // The character goes through the editor's own key handling (the column's key filter, the fresh cell's
    // replacement of its value), as a key typed in the editor does.
    const bool terug = tekst.isEmpty();
    QKeyEvent toets(QEvent::KeyPress, terug ? Qt::Key_Backspace : Qt::Key_unknown, Qt::NoModifier,
                    terug ? QStringLiteral("\b") : tekst);
    QCoreApplication::sendEvent(editor_, &toets);
}

void THlvCustomGrid::HideEdit()
{
    if (!editor_ || !editor_->isVisible())
        return;
    // The editor's text goes back into its cell when the user changed it; an unchanged edit text leaves the
    // cell as it shows (its display form stays).
    auto* edit = dynamic_cast<THlvInplaceEdit*>(editor_.data());
    if (editorCel_.X >= 0 && (!edit || edit->Gewijzigd()))
        SetEditText(editorCel_.X, editorCel_.Y, editor_->text());
    editorCel_ = {-1, -1};
    VerbergEditorWidget();
}

void THlvCustomGrid::VerbergEditorWidget()
{
    // The grid takes the focus before its editor goes: Qt hands the focus of a widget that is hidden on to the
    // next control of the window (a read-only grid there passes it further), and the user's next keys would land
    // there. Also in a window that is not active just now (a message box over it), which gets its focus back
    // when it is activated again.
    if (editor_->window()->focusWidget() == editor_.data())
        setFocus(Qt::OtherFocusReason);
    editor_->hide();
}

void THlvCustomGrid::UpdateEdit()
{
    if (!CanEditShow()) {
        HideEdit();
        return;
    }
    // A new editor holds nothing yet: it always loads its cell, also the cell the one before it stood on (an
    // empty editor over a filled cell would write its emptiness back when the cell is left).
    const bool nieuw = !editor_;
    if (nieuw) {
        editor_ = CreateEditor();
        editor_->setParent(viewport());
        editor_->setFrame(false);
        // The editor is reached through its grid (and by a click), never by Tab on its own.
        editor_->setFocusPolicy(Qt::ClickFocus);
        editor_->installEventFilter(this);
        ZetColor(color_);
    }
    const TGridCoord cel = model_.Current();
    // A hidden editor missed the changes of its cell meanwhile: unless it holds what the user typed, it loads
    // the cell again.
    auto* inplace = dynamic_cast<THlvInplaceEdit*>(editor_.data());
    const bool verouderd = editor_->isHidden() && inplace && !inplace->Gewijzigd();
    if (nieuw || verouderd || !(cel == editorCel_)) {
        HideEdit();
        editorCel_ = cel;
        // A limit of -1 means the text may not change (CanEditModify false); 0 means no limit.
        editor_->setReadOnly(GetEditLimit() == -1);
        // The cell's text is loaded whole, also when it is longer than what may be typed there now.
        editor_->setMaxLength(32767);
        // A figure stands at the right of its editor, as in its cell; the editor holds it without padding.
        std::uint8_t soort = 0;
        editor_->setAlignment((IsGetalKolom(soort) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        const QString tekst = GetEditText(cel.X, cel.Y);
        if (auto* edit = dynamic_cast<THlvInplaceEdit*>(editor_.data())) {
            edit->LaadCel(tekst, model_.OverwriteMode());
        } else {
            editor_->setText(tekst);
            if (model_.OverwriteMode())
                editor_->selectAll();
            else
                editor_->end(false);
        }
    }
    ZetEditLimiet();
    const QRect rect = CellRect(cel.X, cel.Y);
    if (rect.isEmpty())
        return;
    editor_->setGeometry(rect);
    editor_->show();
    if (IsActiefControl())
        editor_->setFocus(Qt::OtherFocusReason);
}

void THlvCustomGrid::ZetEditLimiet()
{
    if (!editor_)
        return;
    const int limiet = GetEditLimit();
    const int lengte = limiet > 0 ? std::max(limiet, static_cast<int>(editor_->text().size())) : 32767;
    if (editor_->maxLength() == lengte)
        return;
    // The line edit puts its text anew for a new limit (the caret at the end, no selection): both are kept.
    const int kars = editor_->cursorPosition();
    const int start = editor_->selectionStart();
    const int gekozen = static_cast<int>(editor_->selectedText().size());
    editor_->setMaxLength(lengte);
    if (start >= 0 && gekozen > 0)
        editor_->setSelection(kars == start ? start + gekozen : start, kars == start ? -gekozen : gekozen);
    else
        editor_->setCursorPosition(kars);
}

bool THlvCustomGrid::eventFilter(QObject* object, QEvent* e)
{
    if (object != editor_ || !editor_)
        return QAbstractScrollArea::eventFilter(object, e);
    if (e->type() == QEvent::FocusOut) {
        auto* f = static_cast<QFocusEvent*>(e);
        QWidget* nieuw = QApplication::focusWidget();
        if (nieuw == this)
            editorHadFocus_ = true;
        else if (f->reason() != Qt::ActiveWindowFocusReason && f->reason() != Qt::PopupFocusReason)
            DoExit();
    }
    return QAbstractScrollArea::eventFilter(object, e);
}

// ---- events ----

bool THlvCustomGrid::focusNextPrevChild(bool volgende)
{
    if (model_.HeeftOptie(goTabs))
        return false;
    return QAbstractScrollArea::focusNextPrevChild(volgende);
}

bool THlvCustomGrid::event(QEvent* e)
{
    if (e->type() == VensterBerichtType(WM_NAARCEL)) {
        if (auto* bericht = dynamic_cast<TNaarCelBericht*>(e); bericht && bericht->WParam() == ComponentIndex(this))
            model_.NaarCel(bericht->Kolom, bericht->Rij);
        return true;
    }
    if (e->type() == VensterBerichtType(WM_ZETFOCUS)) {
        // wParam 1: the focus came into the grid from outside it. The grid is entered then also when it has
        // already handed the focus to its editor (which it does at once when it shows it).
        const bool binnengekomen = static_cast<TVensterBericht*>(e)->WParam() == 1;
        const bool editorFocus = editor_ && editor_->hasFocus();
        if ((hasFocus() && !editorFocus) || (binnengekomen && editorFocus))
            DoEnter();
        else
            TabRichting = 0;
        return true;
    }
    if (e->type() == QEvent::ParentChange) {
        if (rand_ && parentWidget())
            rand_->setParent(parentWidget());
        else if (!rand_ && parentWidget())
            rand_ = new TGridBorder(this);
        PlaatsRand();
        WerkRandZichtbaarheidBij();
    }
    return QAbstractScrollArea::event(e);
}

void THlvCustomGrid::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    eind_ = x() + width();
    PlaatsRand();
    WerkScrollBarsBij();
    // A grid gets its size after its window was built: its editor follows its cell there.
    EditorNaarCel();
}

void THlvCustomGrid::moveEvent(QMoveEvent* e)
{
    QAbstractScrollArea::moveEvent(e);
    eind_ = x() + width();
    PlaatsRand();
}

void THlvCustomGrid::showEvent(QShowEvent* e)
{
    QAbstractScrollArea::showEvent(e);
    PlaatsRand();
    WerkRandZichtbaarheidBij();
    const int ppi = PixelsPerInchVan(this);
    if (ppi != 96)
        PasAanScherm(ppi);
    WerkScrollBarsBij();
}

void THlvCustomGrid::hideEvent(QHideEvent* e)
{
    QAbstractScrollArea::hideEvent(e);
    WerkRandZichtbaarheidBij();
}

void THlvCustomGrid::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange && editor_)
        editor_->setFont(font());
    QAbstractScrollArea::changeEvent(e);
}

void THlvCustomGrid::keyPressEvent(QKeyEvent* e)
{
    if (OnKeyDown) {
        int k = e->key();
        OnKeyDown(k, e->modifiers());
        if (k == 0) {
            e->accept();
            return;
        }
    }
    const int toets = e->key();
    if (toets == Qt::Key_Escape && editor_ && editor_->isVisible()) {
        if (auto* edit = dynamic_cast<THlvInplaceEdit*>(editor_.data());
            edit && model_.HeeftOptie(goAlwaysShowEditor) && editorCel_.X >= 0) {
            // The edit is cancelled: the editor shows the cell's own value again, and the cursor stays.
            edit->Herstel(model_.OverwriteMode());
        } else {
            editorCel_ = {-1, -1};   // the typed text is not written back
            HideEditor();
        }
        e->accept();
        return;
    }
    const QString tekst = e->text();
    const bool printbaar = !tekst.isEmpty() && (tekst.at(0).isPrint() || toets == Qt::Key_Backspace)
                           && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (printbaar && toets != Qt::Key_Tab && toets != Qt::Key_Backtab && toets != Qt::Key_Return
        && toets != Qt::Key_Enter && toets != Qt::Key_Escape) {
        if (model_.HeeftOptie(goEditing) && !(editor_ && editor_->hasFocus())) {
            // The editor opens and the key goes through its own handling.
            ShowEditor();
            if (editor_ && editor_->isVisible())
                QCoreApplication::sendEvent(editor_, e);
        }
        e->accept();
        return;
    }
    if (toets == Qt::Key_F2 && model_.HeeftOptie(goEditing)) {
        // F2 edits the value: the caret at its end.
        ShowEditor();
        if (auto* edit = dynamic_cast<THlvInplaceEdit*>(editor_.data()))
            edit->BewerkWaarde();
    }
    {
        const bool vorig = std::exchange(verlatenMetToets_, true);
        model_.KeyDown(toets, e->modifiers());
        verlatenMetToets_ = vorig;
    }
    if ((toets == Qt::Key_Return || toets == Qt::Key_Enter) && model_.HeeftOptie(goEditing)
        && !model_.HeeftOptie(goAlwaysShowEditor) && IsActiefControl()) {
        if (editorMode_)
            HideEditor();
        else
            ShowEditor();
    }
    e->accept();
}

void THlvCustomGrid::MuisDruk(QPoint punt, Qt::KeyboardModifiers shift, bool dubbel)
{
    if (WeigerMuisCel(punt.x(), punt.y())) {
        // The press does nothing in the grid, but the user clicked into this page: the keys he types next
        // belong here, not to whatever had the focus before.
        FocusNaWeigering(*this);
        return;
    }
    TabRichting = 0;
    MuisGridIndex = ComponentIndex(this);
    model_.OnthoudVorigeCel();
    HideEdit();
    if (KanFocusKrijgen() || !window() || window() == this)
        setFocus(Qt::MouseFocusReason);
    if (!IsActiefControl())
        return;
    if (dubbel) {
        if (OnDblClick)
            OnDblClick();
        return;
    }
    Toestand soort = Toestand::Normaal;
    const int maat = SizingIndex(punt, soort);
    if (maat >= 0) {
        toestand_ = soort;
        maatIndex_ = maat;
        maatStart_ = soort == Toestand::KolomMaat ? punt.x() : punt.y();
        maatBeginWaarde_ = soort == Toestand::KolomMaat ? model_.ColWidth(maat) : model_.RowHeight(maat);
        return;
    }
    const TGridCoord cel = MouseCoord(punt.x(), punt.y());
    if (cel.X < model_.FixedCols() || cel.Y < model_.FixedRows())
        return;
    if (model_.HeeftOptie(goEditing) && cel == model_.Current()) {
        ShowEditor();
        return;
    }
    toestand_ = Toestand::Selecteren;
    model_.MoveCurrent(cel.X, cel.Y, !shift.testFlag(Qt::ShiftModifier), true);
}

void THlvCustomGrid::MuisLos()
{
    const Toestand toestand = toestand_;
    toestand_ = Toestand::Normaal;
    if (toestand == Toestand::KolomMaat || toestand == Toestand::RijMaat)
        return;
    if (ComponentIndex(this) == MuisGridIndex)
        VerlaatCel(model_.Col(), model_.Row());
    UpdateEdit();
}

void THlvCustomGrid::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        MuisDruk(e->position().toPoint(), e->modifiers(), false);
    } else if (e->button() == Qt::RightButton) {
        // A right click first moves the cursor as a left press would, then the context menu follows.
        MuisDruk(e->position().toPoint(), e->modifiers(), false);
        LaatSchermBij();
    }
    e->accept();
}

void THlvCustomGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        MuisDruk(e->position().toPoint(), e->modifiers(), true);
    e->accept();
}

void THlvCustomGrid::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint punt = e->position().toPoint();
    if (toestand_ == Toestand::KolomMaat) {
        model_.ZetColWidth(maatIndex_, std::max(maatBeginWaarde_ + punt.x() - maatStart_, 0));
    } else if (toestand_ == Toestand::RijMaat) {
        model_.ZetRowHeight(maatIndex_, std::max(maatBeginWaarde_ + punt.y() - maatStart_, 0));
    } else if (toestand_ == Toestand::Selecteren && (e->buttons() & Qt::LeftButton)) {
        const TGridCoord cel = MouseCoord(std::max(punt.x(), 0), std::max(punt.y(), 0));
        if (cel.X >= model_.FixedCols() && cel.Y >= model_.FixedRows() && !(cel == model_.Current()))
            model_.MoveCurrent(cel.X, cel.Y, !model_.HeeftOptie(goRangeSelect), true);
    }
    viewport()->setCursor(CursorVoor(punt));
}

void THlvCustomGrid::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton || e->button() == Qt::RightButton)
        MuisLos();
    e->accept();
}

void THlvCustomGrid::wheelEvent(QWheelEvent* e)
{
    const int stappen = e->angleDelta().y() / 120;
    if (stappen != 0) {
        const int rij = std::clamp(model_.Row() - stappen, model_.FixedRows(), model_.RowCount() - 1);
        model_.ZetRow(rij);
    }
    e->accept();
}

void THlvCustomGrid::focusInEvent(QFocusEvent* e)
{
    if (model_.AllesAlleenLezen() || !model_.Actief()) {
        // Passed on in the direction the user went: Shift+Tab from a plain control goes on backwards too.
        const bool terug = TabRichting == RichtingAchteruit || e->reason() == Qt::BacktabFocusReason;
        GeefFocusDoor(terug ? RichtingAchteruit : RichtingVooruit);
        return;
    }
    QAbstractScrollArea::focusInEvent(e);
    const bool vanEditor = editorHadFocus_;
    editorHadFocus_ = false;
    if (auto* edit = dynamic_cast<THlvInplaceEdit*>(editor_.data()))
        edit->ZetFocusVanGrid(false);
    if (!vanEditor) {
        // Only the current cell's picture depends on the focus (the editor's, where it lies over the cell).
        viewport()->update(CellRect(model_.Col(), model_.Row()));
        if (editor_)
            editor_->update();
        UpdateEdit();
    }
    model_.OnthoudVorigeCel();
    QCoreApplication::postEvent(this, new TVensterBericht(WM_ZETFOCUS, vanEditor ? 0 : 1, 0));
}

void THlvCustomGrid::focusOutEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusOutEvent(e);
    viewport()->update(CellRect(model_.Col(), model_.Row()));
    if (editor_)
        editor_->update();
    QWidget* nieuw = QApplication::focusWidget();
    if (editor_ && nieuw == editor_) {
        if (auto* edit = dynamic_cast<THlvInplaceEdit*>(editor_.data()))
            edit->ZetFocusVanGrid(true);
        return;
    }
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
        return;
    if (!model_.Actief() || model_.AllesAlleenLezen())
        return;
    const bool vorig = std::exchange(verlatenMetToets_, e->reason() == Qt::TabFocusReason
                                                            || e->reason() == Qt::BacktabFocusReason);
    DoExit();
    verlatenMetToets_ = vorig;
}

void THlvCustomGrid::DoExit()
{
    ++MuisGridIndex;
    model_.OnthoudVorigeCel();
    const int code = VerlaatCel(-1, -1);
    if (!model_.HeeftOptie(goAlwaysShowEditor))
        HideEdit();
    // An accepted cell shows fresh again: when the user comes back to it, what he types replaces its value.
    else if (auto* edit = dynamic_cast<THlvInplaceEdit*>(editor_.data()); edit && code == 0 && editorCel_.X >= 0)
        edit->LaadCel(GetEditText(editorCel_.X, editorCel_.Y), model_.OverwriteMode());
}

} // namespace halvorin
