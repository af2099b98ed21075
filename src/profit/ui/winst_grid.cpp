/*
 * Shows profit figures in a two-column grid whose lines carry small buttons that open the place
 * where a figure is entered. Laden makes the buttons and has a row record registered for each
 * line, after which KoppelRijen ties the cells to the values inside those records.
 * SynchroniseerRijen then moves data both ways: editable text goes into the row first, and a row
 * whose CellsShown is false is written back to its cells by VernieuwCellen. A button click or
 * Ctrl+Enter ends in fButtonClick, which either calls OnKnopKlik or runs the detail dialog and
 * refreshes the row afterwards. Row pointers can be swapped by BindToPackage, so CellsShown is the
 * shared signal that a line must be written again.
 */
#include "profit/ui/winst_grid.h"

#include "forms/basis_form.h"
#include "forms/dialog_forms.h"
#include "forms/form_scaling.h"
#include "forms/text_input_guard.h"
#include "forms/main_window_services.h"
#include "forms/variable_binding.h"
#include "foundation/screen_routines.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/ui/value_cell_drawing.h"
#include "foundation/ui/window_messages.h"
#include "foundation/user_interaction.h"
#include "forms/form_messages.h"
#include "profit/grid_keys.h"
#include "profit/ui/winst_detail_dialog.h"
#include "profit/winst_data.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <utility>
#include <vector>

namespace halvorin {

namespace {

// Column 0 must have one of these kinds before HeeftCelKnop grants it a button; Laden sets valExt,
// which passes.
bool IsBedragSoort(TvalType soort)
{
    switch (soort) {
    case valPosInt: case valInt: case valPosExt: case valExt: case valPosInt64: case valInt64: return true;
    default: return false;
    }
}

// The search starts at the parent, so a widget that is a form itself never finds itself, and with
// nested forms the nearest one wins. Null comes back for a null widget or when no form encloses
// it.
THlvBasisForm* OmsluitendForm(QWidget* w)
{
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* form = qobject_cast<THlvBasisForm*>(p)) return form;
    return nullptr;
}

// A mode outside 1 and 2, expected or not, is reported as empty.
TUsageState GebruikVanModus(int modus)
{
    switch (modus) {
    case 2: return TUsageState::usUsed;
    case 1: return TUsageState::usUnused;
    default: return TUsageState::usEmpty;
    }
}

} // namespace

// ---- the button ----

TInplaceButton::TInplaceButton(TWinstGrid* grid, int regel) : QToolButton(grid->viewport()), Line(regel)
{
    // The parent is the viewport, so the button's position is in the same coordinates as CellRect
    // and Qt deletes it along with the viewport.
    QPalette palet = palette();
    palet.setColor(QPalette::ButtonText, Qt::red);
    setPalette(palet);
    setAutoRaise(false);
    PasMaatAan(kKnopMaat);
    // A click must not take the keyboard from the grid, or the current cell would lose the keys.
    setFocusPolicy(Qt::NoFocus);
    setText(QStringLiteral("="));
    // Without tracking, mouseMoveEvent would run only while a mouse button is held down.
    setMouseTracking(true);
}

void TInplaceButton::PasMaatAan(int zijde)
{
    // The font was chosen for the 14 pixels of 9 points and grows with the button.
    const int punten = MulDiv(8, zijde, kKnopMaat);
    // PlaatsKnoppen comes here for visible buttons at every scroll, resize and show, so an
    // unchanged size must not set the font and geometry again. With a base of 14 pixels, a side of
    // 21 gives 8 * 21 / 14 = 12 points.
    if (size() == QSize(zijde, zijde) && font().pointSize() == punten)
        return;
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(punten);
    f.setBold(true);
    setFont(f);
    setFixedSize(zijde, zijde);
}

void TInplaceButton::ZetDetailModus()
{
    // "#" marks a row that is on hold, except for a consolidated row of a master package, which
    // keeps "=". A button without a row also shows "=", while a row on hold without a package does
    // get "#".
    QString tekst = QStringLiteral("=");
    if (Row && Row->IsHoldBAPI() && !(Row->Package && Row->Package->IsMaster() && Row->IsConsolidatedRow()))
        tekst = QStringLiteral("#");
    if (text() != tekst) setText(tekst);
}

namespace {

// One look of an in-place button: everything its painting depends on.
struct TKnopBeeld {
    QSize maat;
    // Pixels per logical unit; a window moved to a screen with another ratio therefore gets its
    // own sharp image.
    qreal schaal = 1;
    bool ingedrukt = false;
    QString tekst;
    QFont font;
    QRgb knop = 0, licht = 0, donker = 0;
    // The result, not part of the key: Zelfde leaves it out, and it is filled only after a search
    // has failed.
    QPixmap beeld;

    bool Zelfde(const TKnopBeeld& b) const
    {
        // The resolve mask is compared apart because font equality ignores it, while a painter
        // fills the attributes a font leaves open from its own font. Anything added to the drawing
        // in TekenKnop has to be added here too, or buttons would share a wrong image.
        return maat == b.maat && schaal == b.schaal && ingedrukt == b.ingedrukt && knop == b.knop &&
               licht == b.licht && donker == b.donker && tekst == b.tekst && font == b.font &&
               font.resolveMask() == b.font.resolveMask();
    }
};

void TekenKnop(QPainter& p, const QRect& r, const TKnopBeeld& b)
{
    p.fillRect(r, QColor::fromRgba(b.knop));
    // A raised button has its top and left edges light and the others dark; pressed, the two
    // colours change places and the text moves one pixel right and down.
    p.setPen(QColor::fromRgba(b.ingedrukt ? b.donker : b.licht));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(QColor::fromRgba(b.ingedrukt ? b.licht : b.donker));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    // The text colour is fixed here and so needs no place in the key.
    p.setPen(Qt::red);
    p.setFont(b.font);
    p.drawText(r.translated(b.ingedrukt ? 1 : 0, b.ingedrukt ? 1 : 0), Qt::AlignCenter, b.tekst);
}

} // namespace

void TInplaceButton::paintEvent(QPaintEvent*)
{
    // Drawn by hand, and each look only once: a grid of hundreds of lines repaints all its buttons with every
    // repaint, and they nearly all look alike. The button fills its whole rectangle, so its image is opaque.
    TKnopBeeld b;
    b.maat = size();
    b.schaal = devicePixelRatioF();
    b.ingedrukt = isDown();
    b.tekst = text();
    b.font = font();
    b.knop = palette().color(QPalette::Button).rgba();
    b.licht = palette().color(QPalette::Light).rgba();
    b.donker = palette().color(QPalette::Dark).rgba();
    // Shared by the buttons of every grid. Widgets paint on the GUI thread only, so no lock is
    // needed.
    static std::vector<TKnopBeeld> beelden;
    auto it = std::find_if(beelden.begin(), beelden.end(), [&b](const TKnopBeeld& k) { return k.Zelfde(b); });
    if (it == beelden.end()) {
        // At 16 looks the oldest one goes, whether or not it is still in use; a button that needs
        // it again simply has it drawn anew.
        if (beelden.size() >= 16)
            beelden.erase(beelden.begin());
        // The pixmap is sized in device pixels but drawn in logical ones: a side of 14 at ratio
        // 1.5 makes 21 by 21 pixels.
        b.beeld = QPixmap((QSizeF(b.maat) * b.schaal).toSize());
        b.beeld.setDevicePixelRatio(b.schaal);
        {
            // The block ends this painter before the pixmap is moved into the list; a pixmap must
            // not change hands while it is being painted on.
            QPainter p(&b.beeld);
            TekenKnop(p, QRect(QPoint(0, 0), b.maat), b);
        }
        beelden.push_back(std::move(b));
        // The iterator is taken again because push_back may have moved the elements, and b is
        // empty after the move.
        it = beelden.end() - 1;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, it->beeld);
}

void TInplaceButton::mouseMoveEvent(QMouseEvent* e)
{
    // Dropping the button's own cursor lets the one of the parent apply.
    unsetCursor();
    QToolButton::mouseMoveEvent(e);
}

// ---- the grid ----

TWinstGrid::TWinstGrid(QWidget* ouder) : TKolomGrid(ouder)
{
    // No row or column is reserved for headings, so a line number is also the grid's row number.
    Model().ZetFixedCols(0);
    Model().ZetFixedRows(0);
    Model().ZetAfmetingen(2, 1, 2, 1);
}

TWinstGrid::~TWinstGrid()
{
    // The rows can live longer than the grid, so they must not keep pointing to it. A row that
    // another grid has taken over in the meantime keeps that grid. The buttons still exist here,
    // since the base class destroys the viewport later.
    for (TInplaceButton* knop : knoppen_)
        if (knop->Row && knop->Row->Grid == this) knop->Row->Grid = nullptr;
}

void TWinstGrid::SetRegelAantal(int aantal)
{
    // Must be set before Laden, which makes one button per line and does so once. A negative count
    // becomes 0, and the model still keeps one row then, so regelAantal_ and not the model tells
    // how many lines there are.
    regelAantal_ = std::max(0, aantal);
    Model().ZetFixedRows(0);
    Model().ZetRijen(std::max(1, regelAantal_), std::max(1, regelAantal_));
    NormaliseerSleutels(gridVarIdx_, regelAantal_);
}

const std::vector<std::string>& TWinstGrid::RijTeksten()
{
    // Done at every read because the line count may be set after the texts; Laden indexes the list
    // up to regelAantal_ without a check.
    VulRijTeksten(rijTeksten_, regelAantal_);
    return rijTeksten_;
}

void TWinstGrid::SetRijTeksten(const std::vector<std::string>& teksten)
{
    rijTeksten_ = teksten;
    VulRijTeksten(rijTeksten_, regelAantal_);
}

const std::vector<std::string>& TWinstGrid::GridVarIdx()
{
    // Laden and BindToPackage index the keys by line number, so the list has to match the current
    // line count at each read.
    NormaliseerSleutels(gridVarIdx_, regelAantal_);
    return gridVarIdx_;
}

void TWinstGrid::SetGridVarIdx(const std::vector<std::string>& sleutels)
{
    gridVarIdx_ = sleutels;
    NormaliseerSleutels(gridVarIdx_, regelAantal_);
}

void TWinstGrid::SetHasDetail(bool waarde)
{
    // The flag also governs the indent of column 0 and whether its cells may be edited, so
    // placing, sizing and painting all have to follow.
    hasDetail_ = waarde;
    PlaatsKnoppen();
    SetSizeGridGoed();
    viewport()->update();
}

void TWinstGrid::Laden()
{
    // The guard closes only after registration. While WinstData is null the columns are set up but
    // no buttons are made, and a later call can still complete the work.
    if (geregistreerd_) return;
    Model().ZetFixedCols(0);
    Model().ZetFixedRows(0);
    Model().ZetKolomCount(2);
    Model().ZetKolomCountShow(2);
    for (int k = 0; k < 2; ++k) {
        TColObject& kolom = Kolom(k);
        kolom.SetValidatie(valExt);
        // Both columns start read-only; SetColumnReadOnly can open one. SynchroniseerRijen takes
        // text from the cells only when column 0 is open.
        kolom.SetReadonly(true);
        kolom.DisplayNul = false;
    }
    NaLaden();
    component_ = WinstData;
    if (component_ == nullptr) return;
    const std::vector<std::string> teksten = RijTeksten();
    const std::vector<std::string> sleutels = GridVarIdx();
    for (int i = 0; i < regelAantal_; ++i) {
        auto* knop = new TInplaceButton(this, i);
        connect(knop, &QToolButton::clicked, this, [this, knop] { VangUitzondering([&] { fButtonClick(knop); }); });
        knoppen_.push_back(knop);
    }
    // RegisterRow receives the button's own Row field and must leave a row in it for each line:
    // the loop below uses it without a null check.
    for (int i = 0; i < regelAantal_; ++i) {
        TInplaceButton* knop = knoppen_[static_cast<std::size_t>(i)];
        component_->RegisterRow(this, knop->Row, i, teksten[static_cast<std::size_t>(i)],
                                sleutels[static_cast<std::size_t>(i)]);
    }
    for (TInplaceButton* knop : knoppen_) {
        knop->Row->RekeningType = RekeningType;
        knop->ZetDetailModus();
    }
    geregistreerd_ = true;
    // The filter brings the end of the form's update cycle to SynchroniseerRijen, and the keys
    // typed on the page after a refused click.
    if (THlvBasisForm* form = OmsluitendForm(this)) form->installEventFilter(this);
    PlaatsKnoppen();
    SetSizeGridGoed();
}

void TWinstGrid::KoppelRijen()
{
    for (TInplaceButton* knop : knoppen_) {
        if (!knop->Row) continue;
        // The binding holds an address inside the row record, so after BindToPackage has put in
        // other rows the cells stay tied to the old ones until this runs again.
        KoppelKolomGridExtended(0, knop->Line, this, &knop->Row->Value0);
        KoppelKolomGridExtended(1, knop->Line, this, &knop->Row->Value1);
        // The new binding has not reached the screen yet; the next sync writes the cells.
        knop->Row->CellsShown = false;
    }
}

TInplaceButton* TWinstGrid::RetreiveButton(int kolom, int regel)
{
    // A cell that by rule has no button gives null silently; one that should have a button but has
    // none gives a warning as well.
    if (!HeeftCelKnop(kolom, regel)) return nullptr;
    for (TInplaceButton* knop : knoppen_)
        if (knop->Line == regel && knop->Column == kolom) return knop;
    MessageDialog("Fout bij RetreiveButton(" + std::to_string(kolom) + ") voor " + VanQString(objectName()),
                  mtWarning, mbOKAlleen, 0);
    return nullptr;
}

TInplaceButton* TWinstGrid::GetButton(int regel) const
{
    // Laden adds the buttons in line order, so the index is the line. Callers rely on null for -1,
    // for a line out of range and for a grid that has not been loaded.
    return regel >= 0 && regel < static_cast<int>(knoppen_.size()) ? knoppen_[static_cast<std::size_t>(regel)]
                                                                    : nullptr;
}

TLRowData* TWinstGrid::GetRowData(int regel) const
{
    TInplaceButton* knop = GetButton(regel);
    return knop ? knop->Row : nullptr;
}

void TWinstGrid::SetColumnReadOnly(int kolom, bool alleenLezen)
{
    Kolom(kolom).SetReadonly(alleenLezen);
}

bool TWinstGrid::IsColumnReadOnly(int kolom) const
{
    // The cast is needed because Kolom has no const form; the column is only read.
    auto& zelf = const_cast<TWinstGrid&>(*this);
    return zelf.Kolom(kolom).Readonly();
}

void TWinstGrid::BindToPackage(int pakketIndex)
{
    if (!component_) return;
    const std::vector<std::string>& sleutels = GridVarIdx();
    for (TInplaceButton* knop : knoppen_) {
        const int nummer = ParseIntDefault(sleutels[static_cast<std::size_t>(knop->Line)], 0);
        TLRowData* nieuw = component_->GiveRowData(pakketIndex, nummer);
        // A line for which this package has no row keeps the row it had.
        if (!nieuw) continue;
        // The place in the grid moves along to the new row before the pointer is replaced;
        // afterwards the old row is no longer reachable from the button.
        if (knop->Row) nieuw->GridRow = knop->Row->GridRow;
        knop->Row = nieuw;
        nieuw->CellsShown = false;
        knop->ZetDetailModus();
    }
    viewport()->update();
}

// ---- the update step ----

void TWinstGrid::SynchroniseerRijen()
{
    bool vernieuwd = false;
    // Text in a read-only first column is output only and must not be parsed back into the row.
    const bool eersteBewerkbaar = !IsColumnReadOnly(0);
    for (TInplaceButton* knop : knoppen_) {
        TLRowData* rij = knop->Row;
        if (!rij) continue;
        // Text is taken in before the cells are written; the other way round, a stale row would
        // overwrite what was just typed.
        if (eersteBewerkbaar && rij->SetValuesFromText(GetCells(0, knop->Line), GetCells(1, knop->Line)))
            Gewijzigd = true;
        if (!rij->CellsShown) {
            VernieuwCellen(*rij);
            vernieuwd = true;
        }
    }
    // The label lists all lines, so one refreshed row is enough to build it again, and without any
    // the old text stands.
    if (vernieuwd && Etiket) {
        QString tekst;
        for (TInplaceButton* knop : knoppen_) {
            if (!knop->Row) continue;
            if (!tekst.isEmpty()) tekst += QLatin1Char('\n');
            tekst += NaarQString(knop->Row->VarIdx + ": " + knop->Row->Omschrijving);
        }
        Etiket->setText(tekst);
        Etiket->adjustSize();
    }
}

void TWinstGrid::VernieuwCellen(TLRowData& rij)
{
    int ververst = 0;
    for (TInplaceButton* knop : knoppen_) {
        if (knop->Row != &rij) continue;
        knop->ZetDetailModus();
        for (int kolom = 0; kolom < 2; ++kolom) {
            if (!HuidigeVarList) break;
            const int index = HuidigeVarList->ZoekItemNr(ItemNummer(kolom, knop->Line));
            TTransClass* binding = HuidigeVarList->GetTrans(index);
            // The current binding list may belong to another form, where the same item number can
            // stand for another control; such a binding is left alone.
            if (!binding || binding->Control.data() != this || binding->Soort != valExt) continue;
            long double* const* variabele = std::get_if<long double*>(&binding->Variabele);
            if (!variabele || !*variabele) continue;
            const long double waarde = kolom == 0 ? rij.GetFiscaal() : rij.GetFiscaalVJ();
            // The row's shown values are read by the totals (whether a total holds data).
            if (**variabele != waarde) {
                **variabele = waarde;
                WinstGewijzigd();
            }
            // Written even when the value is unchanged, since the screen can lag behind the
            // variable, as it does right after KoppelRijen.
            VarNaarScherm(*binding);
            ++ververst;
        }
    }
    // Both cells must have been written. With a binding missing the flag stays false, and the next
    // sync tries again.
    rij.CellsShown = ververst == 2;
}

std::string TWinstGrid::TekenTekst(int kolom, int rij)
{
    return TekenTekstRef(kolom, rij);
}

const std::string& TWinstGrid::TekenTekstRef(int kolom, int rij)
{
    // The result refers to this member or to the cache, so it holds only until the next call.
    tekenBron_ = GetCells(kolom, rij);
    const std::string& tekst = tekenBron_;
    if (tekst.empty() || tekst[0] == ' ' || kolom >= ColData().Count()) return tekst;
    // Two places per row: row 3, column 1 is place 7. The column check above keeps a column from
    // running into the next row's places.
    const std::size_t plek = static_cast<std::size_t>(rij * 2 + kolom);
    if (tekenCache_.size() <= plek) tekenCache_.resize(plek + 1);
    TTekenCache& cache = tekenCache_[plek];
    // A new place has an empty display text and so counts as a miss; otherwise the text is
    // formatted only when the cell's text differs.
    if (cache.bron != tekst || cache.weergave.empty()) {
        const TColObject& k = Kolom(kolom);
        cache.bron = tekst;
        // Points are removed before formatting, so "1.234" goes in as "1234".
        cache.weergave = FormatteerWaarde(VerwijderTeken(tekst, '.'), k.DisplayNul, k.Decs(), k.Validatie(),
                                          k.CelLengte(), k.ValutaDisp() != vdGeen, k.ValutaStr());
    }
    return cache.weergave;
}

// ---- hooks ----

bool TWinstGrid::HeeftCelKnop(int kolom, int /*rij*/)
{
    return hasDetail_ && kolom <= 0 && ColData().Count() > 0 && IsBedragSoort(Kolom(0).Validatie());
}

bool TWinstGrid::MagEditorTonen() const
{
    const TGridCoord cel = Model().Current();
    // On a line with a button, hasDetail_ closes both columns; without it column 0 stays open and
    // only column 1 is closed. Lines without a button are not restricted here.
    if ((hasDetail_ || cel.X != 0) && GetButton(cel.Y)) return false;
    return true;
}

bool TWinstGrid::CanEditShow() const
{
    return TKolomGrid::CanEditShow() && MagEditorTonen();
}

QRect TWinstGrid::CelRechthoek(int kolom, int rij) const
{
    QRect r = CellRect(kolom, rij);
    // The indent keeps the cell's contents clear of the button. An empty rectangle, of a cell out
    // of view, stays empty.
    if (kolom == 0 && !r.isEmpty()) r.setLeft(r.left() + (hasDetail_ ? KnopRuimte() : 0));
    return r;
}

QColor TWinstGrid::CelAchtergrond(int kolom, int rij, const QColor& celKleur) const
{
    if (!DefaultDrawing() || kolom >= ColData().Count())
        return TKolomGrid::CelAchtergrond(kolom, rij, celKleur);
    // The figures take the window colour of the surrounding page instead of the cell colour passed
    // in.
    const QWidget* ouder = parentWidget();
    return ouder ? ouder->palette().color(QPalette::Window) : palette().color(QPalette::Window);
}

void TWinstGrid::DrawCell(QPainter& canvas, int kolom, int rij, const QRect& rect, TGridDrawState staat)
{
    if (!DefaultDrawing() || kolom >= ColData().Count()) {
        TKolomGrid::DrawCell(canvas, kolom, rij, rect, staat);
        return;
    }
    QRect r = rect;
    if (kolom == 0) r.setLeft(r.left() + CelKnopMaat());
    // The whole cell is filled, the strip under the button included, but one pixel is left at each
    // edge for the grid lines.
    canvas.fillRect(rect.adjusted(1, 1, -1, -1), CelAchtergrond(kolom, rij, QColor()));
    const TColObject& k = Kolom(kolom);
    TekenWaardeInCel(TekenTekstRef(kolom, rij), r, canvas, 2, 2, k.Validatie(), k.ValutaDisp(), k.ValutaStr());
}

int TWinstGrid::BevestigCel()
{
    // The row's figure is what the cell's binding took from the reader when the cell was left; a read-only cell
    // or a refused text leaves the row as it was.
    const TLRowData* rij = GetRowData(Model().HuidigeDataCel().Y);
    const long double voor0 = rij ? rij->Value0 : 0, voor1 = rij ? rij->Value1 : 0;
    const int resultaat = TKolomGrid::BevestigCel();
    // Comparing with the values from before the base call keeps a cell that was left unchanged
    // from being reported as a change.
    if (rij && (rij->Value0 != voor0 || rij->Value1 != voor1))
        WinstGewijzigd();
    SynchroniseerRijen();
    return resultaat;
}

// The popup commands change cells: only where an editor may show. Copying stays available.
void TWinstGrid::CmdOngedaanMaken() { if (CanEditShow()) TKolomGrid::CmdOngedaanMaken(); }
void TWinstGrid::CmdPlak() { if (CanEditShow()) TKolomGrid::CmdPlak(); }
void TWinstGrid::CmdKnip() { if (CanEditShow()) TKolomGrid::CmdKnip(); }
void TWinstGrid::CmdInvoegenRegel() { if (CanEditShow()) TKolomGrid::CmdInvoegenRegel(); }
void TWinstGrid::CmdLeegmakenRegel() { if (CanEditShow()) TKolomGrid::CmdLeegmakenRegel(); }
void TWinstGrid::CmdEuroNaarGulden() { if (CanEditShow()) TKolomGrid::CmdEuroNaarGulden(); }
void TWinstGrid::CmdGuldenNaarEuro() { if (CanEditShow()) TKolomGrid::CmdGuldenNaarEuro(); }
void TWinstGrid::CmdRekenmachine() { if (CanEditShow()) TKolomGrid::CmdRekenmachine(); }
void TWinstGrid::CmdMeerdereCellen() { if (CanEditShow()) TKolomGrid::CmdMeerdereCellen(); }

void TWinstGrid::TopLeftChanged()
{
    TKolomGrid::TopLeftChanged();
    // The buttons are separate widgets and do not move along with the painted cells.
    PlaatsKnoppen();
}

namespace {

// A character typed without Ctrl or Alt: the keys that would enter a figure.
bool IsGetypteTeken(const QKeyEvent& e)
{
    // Enter, Tab and Backspace give no printable character and fall through to their normal
    // handling.
    const QString tekst = e.text();
    return !tekst.isEmpty() && tekst.at(0).isPrint()
           && !(e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// Ctrl+Enter (the main keyboard's or the keypad's): opens where the figure of the line is entered.
bool IsOpenToets(const QKeyEvent& e)
{
    return (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter) && (e.modifiers() & Qt::ControlModifier);
}

} // namespace

void TWinstGrid::NoemWaarIngevoerd(int regel, bool piep)
{
    // The mouse route passes false because the grid has already beeped for the refused click.
    if (piep)
        Piep();
    const std::string pagina = OnRegelPagina ? OnRegelPagina(*this, regel) : std::string();
    const TInplaceButton* knop = GetButton(regel);
    // The note quotes the text the button shows now, so a row on hold is described with "#".
    const QString knopTekst = knop && !knop->text().isEmpty() ? knop->text() : QStringLiteral("=");
    const QString waar = pagina.empty() ? QStringLiteral("in de specificatie van deze regel")
                                        : QStringLiteral("op de pagina \"%1\"").arg(NaarQString(pagina));
    // Both arguments go in with one call, so a "%2" inside a page name is not taken for a
    // placeholder.
    NoemNotitie(this, QStringLiteral("Dit bedrag wordt ingevoerd %1; de knop \"%2\" of Ctrl+Enter opent die.")
                          .arg(waar, knopTekst));
}

bool TWinstGrid::WeigerMuisCel(int x, int y)
{
    // Each new click forgets the earlier refused line, even when this one is accepted.
    geweigerdeRegel_ = -1;
    if (!TKolomGrid::WeigerMuisCel(x, y))
        return false;
    // A refused click on a figure of a line with a button: the grid beeped, and the note says where it is entered.
    const TGridCoord cel = MouseCoord(x, y);
    if (cel.X >= 0 && cel.Y >= Model().FixedRows() && GetButton(cel.Y)) {
        // Remembered for eventFilter, which answers the keys the page receives from now on.
        geweigerdeRegel_ = cel.Y;
        NoemWaarIngevoerd(cel.Y, false);
    }
    return true;
}

void TWinstGrid::keyPressEvent(QKeyEvent* e)
{
    // Tested before the base class sees the key. It is consumed even on a line without a button,
    // where fButtonClick does nothing.
    if (IsOpenToets(*e)) {
        e->accept();
        VangUitzondering([this] { fButtonClick(GetButton(Model().HuidigeDataCel().Y)); });
        return;
    }
    // The figure of a line with a button is entered where the button leads, not in the cell: a character typed
    // on it says so, with a beep, as a character a cell refuses does.
    if (IsGetypteTeken(*e) && TKolomGrid::CanEditShow() && !MagEditorTonen()) {
        // Reached only when the button is the sole reason that no editor may open; if the base
        // class refuses too, the key goes to the base class.
        e->accept();
        NoemWaarIngevoerd(Model().Current().Y);
        return;
    }
    TKolomGrid::keyPressEvent(e);
}

void TWinstGrid::resizeEvent(QResizeEvent* e)
{
    TKolomGrid::resizeEvent(e);
    PlaatsKnoppen();
}

void TWinstGrid::showEvent(QShowEvent* e)
{
    TKolomGrid::showEvent(e);
    PlaatsKnoppen();
}

bool TWinstGrid::eventFilter(QObject* object, QEvent* e)
{
    // The end of each update cycle of the grid's form: the row sync.
    if (e->type() == VensterBerichtType(WM_NAUPDATE) && object == OmsluitendForm(this))
        SynchroniseerRijen();
    // After a refused click on a figure the page has the keys: what is typed there is told where it is entered,
    // until the page loses the keys.
    if (geweigerdeRegel_ >= 0 && object == OmsluitendForm(this)) {
        if (e->type() == QEvent::FocusOut) {
            // From here on typed characters no longer concern the refused figure.
            geweigerdeRegel_ = -1;
        } else if (e->type() == QEvent::KeyPress && IsGetypteTeken(*static_cast<QKeyEvent*>(e))) {
            e->accept();
            NoemWaarIngevoerd(geweigerdeRegel_);
            return true;
        } else if (e->type() == QEvent::KeyPress && IsOpenToets(*static_cast<QKeyEvent*>(e))) {
            // As the note says: Ctrl+Enter opens where that figure is entered.
            e->accept();
            // Cleared before the click is handled: that may run a modal dialog, during which
            // events still pass through this filter.
            const int regel = std::exchange(geweigerdeRegel_, -1);
            VangUitzondering([this, regel] { fButtonClick(GetButton(regel)); });
            return true;
        }
    }
    return TKolomGrid::eventFilter(object, e);
}

int TWinstGrid::KnopRuimte()
{
    return OpGrootte(kCelKnopMaat);
}

void TWinstGrid::PlaatsKnoppen()
{
    for (TInplaceButton* knop : knoppen_) {
        const QRect cel = CellRect(0, knop->Line);
        // A line scrolled out of view has an empty rectangle; its button has to be hidden or it
        // would stay at its old position.
        if (!hasDetail_ || cel.isEmpty()) {
            knop->hide();
            continue;
        }
        // Above 9 points the button grows with the characters, as far as its line leaves it room.
        int zijde = OpGrootte(TInplaceButton::kKnopMaat);
        if (zijde > TInplaceButton::kKnopMaat)
            zijde = std::max(TInplaceButton::kKnopMaat, std::min(zijde, cel.height() - 4));
        // For a wanted side of 28 in a line of 26 the result is 22, which leaves 2 pixels above
        // and below; in a line of 16 it stays at the base size, 14 pixels.
        knop->PasMaatAan(zijde);
        knop->move(cel.left() + 2, cel.top() + 2);
        knop->show();
    }
}

// ---- the detail dialog ----

void TWinstGrid::fButtonClick(TInplaceButton* knop)
{
    // Keyboard callers may pass null for a line without a button, so that is a normal case here.
    if (!component_ || !knop || !knop->Row || knop->Column != 0) return;
    StuurNaarCel(0, knop->Line);
    // A handler takes over completely: no dialog, no refresh and no OnAfterSet follow from here.
    if (OnKnopKlik) {
        OnKnopKlik(*this, knop->Line);
        return;
    }
    TLRowData* rij = knop->Row;
    THlvBasisForm* form = OmsluitendForm(this);
    auto* dialoogOuder = qobject_cast<THlvDlgForm*>(form);

    TDetailOpdracht opdracht;
    // Carries data both ways. It can live on the stack because the dialog is modal and has closed
    // before it is read back.
    opdracht.Rij = rij;
    opdracht.Modus = rij->DetailMode;
    opdracht.MaxRegels = MaxRecord;
    opdracht.Titel = rij->Omschrijving;
    int resultaat = mrNone;
    // A grid on a dialog form opens the detail dialog through that form, any other through the
    // main form. With neither, the row is left unchanged.
    if (dialoogOuder) {
        TKolWinstDlg* dialoog = nullptr;
        resultaat = dialoogOuder->DoeModaleDialoog(dialoog, &opdracht);
    } else if (HoofdForm) {
        resultaat = HoofdForm->ModaleDialoog([](QWidget* eigenaar) { return new TKolWinstDlg(eigenaar); },
                                             &opdracht);
        // The page binds its own controls again: the dialog used the binding list while it ran.
        if (form) form->InitVarList();
    } else {
        return;
    }
    // Done for every result and not just mrOk, since the dialog can write its items back on other
    // ways of closing too.
    rij->DetailMode = opdracht.Modus;
    // Comes before the cells are written, so that they show the figures after consolidation.
    rij->RefreshConsolidated();
    VernieuwCellen(*rij);
    const TUsageState gebruik = GebruikVanModus(opdracht.Modus);
    viewport()->update();

    if (resultaat == mrOk) {
        if (dialoogOuder) dialoogOuder->InitGegevens();
        // After OK both cells are treated as if the reader had just left them. The binding list is
        // tested again on each pass, because handling the first cell may change it.
        for (int kolom = 0; kolom < 2 && HuidigeVarList; ++kolom) {
            const int itemNr = ItemNummer(kolom, knop->Line);
            TTransClass* binding = HuidigeVarList->GetTrans(HuidigeVarList->ZoekItemNr(itemNr));
            if (binding && binding->Control.data() == this) ControlVerlaten(itemNr, this);
        }
    }
    // Called after any result, when the row and its cells already hold their new values.
    if (OnAfterSet) OnAfterSet(*this, knop->Line, gebruik, true);
    viewport()->update();
    if (dialoogOuder) dialoogOuder->InitGegevens();
    // Posted and not sent, so the update starts only after this click has been handled. Qt takes
    // ownership of the event and deletes it.
    if (form) QCoreApplication::postEvent(form, new TVensterBericht(WM_UPDATEVERZOEK, 0, 0));
}

} // namespace halvorin
