#include "forms/grid_model.h"

#include "forms/variable_binding.h"
#include "foundation/float_routines.h"
#include "foundation/screen_routines.h"

#include <algorithm>
#include <cstdlib>

namespace halvorin {

namespace {

// The largest number of entries of a size or tab-stop list, as the platform's grid allows.
constexpr long long MaxExtents = 134217725;

const char* const IndexBuitenBereik = "Grid index out of range";
const char* const TeVeelVerwijderd = "Too many rows or columns deleted";
const char* const GridTeGroot = "Grid too large for operation";

// Resizes a size list that is in use; new entries take the default. An empty list stays empty (all
// entries are the default then).
template <typename T>
void PasLijstAan(std::vector<T>& lijst, int nieuweGrootte, T standaard)
{
    if (!lijst.empty())
        lijst.resize(static_cast<std::size_t>(nieuweGrootte), standaard);
}

template <typename T>
void VerplaatsInLijst(std::vector<T>& lijst, int van, int naar)
{
    if (lijst.empty() || van == naar)
        return;
    const T waarde = lijst[static_cast<std::size_t>(van)];
    lijst.erase(lijst.begin() + van);
    lijst.insert(lijst.begin() + naar, waarde);
}

// Where a cell index goes when the column or row at van moves to naar.
int MoveAdjust(int positie, int van, int naar)
{
    if (positie == van)
        return naar;
    if (van < naar && positie > van && positie <= naar)
        return positie - 1;
    if (van > naar && positie >= naar && positie < van)
        return positie + 1;
    return positie;
}

} // namespace

// ---- hooks: the base decisions ----

bool THlvGridHaken::VerlaatGrid(int richting)
{
    return Model->VerlaatGridBasis(richting);
}

void THlvGridHaken::StuurNaarCel(int dataKolom, int dataRij)
{
    Model->NaarCel(dataKolom, dataRij);
}

// ---- model ----

THlvGridModel::THlvGridModel()
{
    standaardHaken_.Model = this;
    Initialize();
}

void THlvGridModel::ZetHaken(THlvGridHaken* haken)
{
    haken_ = haken ? haken : &standaardHaken_;
    haken_->Model = this;
}

void THlvGridModel::ZetCountsZonderCheck(int colCount, int rowCount)
{
    if (colCount < 0 || rowCount < 0)
        throw EInvalidGridOperation(TeVeelVerwijderd);
    if (colCount > MaxExtents || rowCount > MaxExtents)
        throw EInvalidGridOperation(GridTeGroot);
    PasLijstAan(colWidths_, colCount, defaultColWidth_);
    PasLijstAan(tabStops_, colCount, char(1));
    PasLijstAan(rowHeights_, rowCount, defaultRowHeight_);
    colCount_ = colCount;
    rowCount_ = rowCount;
    BeperkCursor();
}

void THlvGridModel::ChangeSize(int nieuweColCount, int nieuweRowCount)
{
    haken_->PasKolommenAan();
    const int oudeCols = colCount_;
    const int oudeRows = rowCount_;
    try {
        ZetCountsZonderCheck(nieuweColCount, nieuweRowCount);
    } catch (...) {
        ZetCountsZonderCheck(oudeCols, oudeRows);
        haken_->AfmetingenGewijzigd();
        throw;
    }
    haken_->AfmetingenGewijzigd();
}

void THlvGridModel::BeperkCursor()
{
    // Keeps the current cell, the anchor and the top-left inside the grid after its counts changed.
    const auto beperk = [this](TGridCoord c) {
        c.X = std::max(std::min(c.X, colCount_ - 1), std::min(fixedCols_, colCount_ - 1));
        c.Y = std::max(std::min(c.Y, rowCount_ - 1), std::min(fixedRows_, rowCount_ - 1));
        c.X = std::max(c.X, 0);
        c.Y = std::max(c.Y, 0);
        return c;
    };
    const TGridCoord oud = current_;
    current_ = beperk(current_);
    anchor_ = beperk(anchor_);
    topLeft_ = beperk(topLeft_);
    if (!(oud == current_))
        haken_->CelVerplaatst(oud, current_);
}

void THlvGridModel::ZetKolomCount(int n)
{
    if (n == colCount_)
        return;
    if (n < 1)
        n = 1;
    if (fixedCols_ >= n)
        fixedCols_ = n - 1;
    ChangeSize(n, rowCount_);
    shownCols_ = n;
    if (HeeftOptie(goRowSelect)) {
        anchor_.X = colCount_ - 1;
        haken_->Herteken();
    }
}

void THlvGridModel::ZetKolomCountShow(int n)
{
    if (n == shownCols_)
        return;
    shownCols_ = std::min(n, colCount_);   // 0 and negative values stay, as they always did
    haken_->AfmetingenGewijzigd();
}

void THlvGridModel::ZetRowCount(int n)
{
    if (n == rowCount_)
        return;
    if (fixedRows_ >= n)
        fixedRows_ = std::max(n - 1, 0);
    n = std::max(n, 1);
    ChangeSize(colCount_, n);
    shownRows_ = n;
}

void THlvGridModel::ZetShownRowCount(int n)
{
    if (n == shownRows_)
        return;
    shownRows_ = std::max(std::min(n, rowCount_), 1);
    haken_->AfmetingenGewijzigd();
}

void THlvGridModel::ZetRijCount(int n)
{
    ZetRowCount(n + fixedRows_);
}

void THlvGridModel::ZetRijCountShow(int n)
{
    ZetShownRowCount(n + fixedRows_);
}

void THlvGridModel::ZetFixedCols(int n)
{
    n = std::max(n, 0);
    if (n == fixedCols_)
        return;
    fixedCols_ = n;
    Initialize();
}

void THlvGridModel::ZetFixedRows(int n)
{
    n = std::max(n, 0);
    if (n == fixedRows_)
        return;
    const int rijen = RijCount();
    const int getoond = RijCountShow();
    fixedRows_ = n;
    ZetRijCount(rijen);
    ZetRijCountShow(getoond);
    Initialize();
}

void THlvGridModel::ZetAfmetingen(int kolomCount, int rijCount, int kolomCountShow, int rijCountShow)
{
    if (kolomCount < 1)
        throw EInvalidGridOperation("Aantal kolommen moet minstens 1 zijn");
    if (kolomCount <= fixedCols_)
        throw EInvalidGridOperation("Aantal fixed kolommen moet kleiner zijn dan het aantal kolommen");
    if (rijCount + fixedRows_ < 1)
        throw EInvalidGridOperation("Aantal rijen moet minstens 1 zijn");
    if (rijCount + fixedRows_ <= fixedRows_)
        throw EInvalidGridOperation("Aantal fixed rijen moet kleiner zijn dan het aantal rijen");
    ChangeSize(kolomCount, rijCount + fixedRows_);
    shownCols_ = (kolomCountShow > kolomCount || kolomCountShow < 1) ? kolomCount : kolomCountShow;
    shownRows_ = ((rijCountShow > rijCount || rijCountShow < 1) ? rijCount : rijCountShow) + fixedRows_;
    if (HeeftOptie(goRowSelect))
        anchor_.X = colCount_ - 1;
    haken_->AfmetingenGewijzigd();
}

void THlvGridModel::ZetRijen(int rijCount, int rijCountShow)
{
    ZetRijCount(std::max(rijCount, 1));
    ZetRijCountShow(std::max(rijCountShow, 1));
}

void THlvGridModel::MoveColumn(int van, int naar)
{
    if (van < 0 || naar < 0 || van >= colCount_ || naar >= colCount_)
        throw EInvalidGridOperation(IndexBuitenBereik);
    if (van == naar)
        return;
    VerplaatsInLijst(colWidths_, van, naar);
    VerplaatsInLijst(tabStops_, van, naar);
    current_.X = MoveAdjust(current_.X, van, naar);
    anchor_.X = MoveAdjust(anchor_.X, van, naar);
    haken_->AfmetingenGewijzigd();
}

void THlvGridModel::MoveRow(int van, int naar)
{
    if (van < 0 || naar < 0 || van >= rowCount_ || naar >= rowCount_)
        throw EInvalidGridOperation(IndexBuitenBereik);
    if (van == naar)
        return;
    VerplaatsInLijst(rowHeights_, van, naar);
    current_.Y = MoveAdjust(current_.Y, van, naar);
    anchor_.Y = MoveAdjust(anchor_.Y, van, naar);
    haken_->AfmetingenGewijzigd();
}

void THlvGridModel::DeleteColumn(int kolom)
{
    MoveColumn(kolom, colCount_ - 1);
    ZetKolomCount(colCount_ - 1);
}

void THlvGridModel::DeleteRow(int rij)
{
    MoveRow(rij, rowCount_ - 1);
    ZetRowCount(rowCount_ - 1);
}

// ---- sizes ----

void THlvGridModel::ZetDefaultColWidth(int w)
{
    colWidths_.clear();
    defaultColWidth_ = w;
    haken_->AfmetingenGewijzigd();
}

void THlvGridModel::ZetDefaultRowHeight(int h)
{
    rowHeights_.clear();
    defaultRowHeight_ = h;
    haken_->AfmetingenGewijzigd();
}

int THlvGridModel::ColWidth(int kolom) const
{
    if (colWidths_.empty() || kolom < 0 || kolom >= colCount_)
        return defaultColWidth_;
    return colWidths_[static_cast<std::size_t>(kolom)];
}

int THlvGridModel::RowHeight(int rij) const
{
    if (rowHeights_.empty() || rij < 0 || rij >= rowCount_)
        return defaultRowHeight_;
    return rowHeights_[static_cast<std::size_t>(rij)];
}

void THlvGridModel::ZetColWidth(int kolom, int breedte)
{
    if (kolom < 0 || kolom >= colCount_)
        throw EInvalidGridOperation(IndexBuitenBereik);
    if (colWidths_.empty())
        colWidths_.assign(static_cast<std::size_t>(colCount_), defaultColWidth_);
    colWidths_[static_cast<std::size_t>(kolom)] = breedte;
    haken_->AfmetingenGewijzigd();
}

void THlvGridModel::ZetRowHeight(int rij, int hoogte)
{
    if (rij < 0 || rij >= rowCount_)
        throw EInvalidGridOperation(IndexBuitenBereik);
    if (rowHeights_.empty())
        rowHeights_.assign(static_cast<std::size_t>(rowCount_), defaultRowHeight_);
    rowHeights_[static_cast<std::size_t>(rij)] = hoogte;
    haken_->AfmetingenGewijzigd();
}

bool THlvGridModel::TabStop(int kolom) const
{
    if (tabStops_.empty() || kolom < 0 || kolom >= colCount_)
        return true;
    return tabStops_[static_cast<std::size_t>(kolom)] != 0;
}

void THlvGridModel::ZetTabStop(int kolom, bool waarde)
{
    if (kolom < 0 || kolom >= colCount_)
        throw EInvalidGridOperation(IndexBuitenBereik);
    if (tabStops_.empty())
        tabStops_.assign(static_cast<std::size_t>(colCount_), char(1));
    tabStops_[static_cast<std::size_t>(kolom)] = waarde ? 1 : 0;
}

void THlvGridModel::ZetGridLineWidth(int w)
{
    gridLineWidth_ = std::max(w, 0);
    haken_->AfmetingenGewijzigd();
}

int THlvGridModel::EffectieveLijnBreedteKolom() const
{
    return HeeftOptie(goVertLine) ? gridLineWidth_ : 0;
}

int THlvGridModel::EffectieveLijnBreedteRij() const
{
    return HeeftOptie(goHorzLine) ? gridLineWidth_ : 0;
}

void THlvGridModel::ZetClientGrootte(int breedte, int hoogte)
{
    clientBreedte_ = std::max(breedte, 0);
    clientHoogte_ = std::max(hoogte, 0);
}

void THlvGridModel::ZetOptions(TGridOptions opties)
{
    if (opties == options_)
        return;
    options_ = opties;
    if (HeeftOptie(goRowSelect))
        anchor_.X = colCount_ - 1;
    haken_->AfmetingenGewijzigd();
}

// ---- visible cells ----

namespace {

// The last cell from `eerste` on whose far edge, after the fixed cells, still lies inside the client size.
template <typename Maat>
int LaatsteVolZichtbaar(int count, int fixed, int eerste, int client, int lijn, Maat maat)
{
    int positie = 0;
    for (int i = 0; i < fixed && i < count; ++i)
        positie += maat(i) + lijn;
    int laatste = eerste;
    for (int i = eerste; i < count; ++i) {
        positie += maat(i) + lijn;
        if (positie > client)
            break;
        laatste = i;
    }
    return laatste;
}

} // namespace

int THlvGridModel::LaatsteVolZichtbareKolom() const
{
    return LaatsteVolZichtbaar(colCount_, fixedCols_, topLeft_.X, clientBreedte_, EffectieveLijnBreedteKolom(),
                               [this](int c) { return ColWidth(c); });
}

int THlvGridModel::LaatsteVolZichtbareRij() const
{
    return LaatsteVolZichtbaar(rowCount_, fixedRows_, topLeft_.Y, clientHoogte_, EffectieveLijnBreedteRij(),
                               [this](int r) { return RowHeight(r); });
}

TGridCoord THlvGridModel::MaxTopLeft() const
{
    // Walk back from the last cell while the cells still fit beside the fixed ones.
    const auto grootste = [](int count, int fixed, int client, int lijn, auto maat) {
        int ruimte = client;
        for (int i = 0; i < fixed && i < count; ++i)
            ruimte -= maat(i) + lijn;
        int eerste = count - 1;
        int som = maat(count - 1) + lijn;
        while (eerste > fixed && som + maat(eerste - 1) + lijn <= ruimte) {
            --eerste;
            som += maat(eerste) + lijn;
        }
        return std::max(eerste, fixed);
    };
    return {grootste(colCount_, fixedCols_, clientBreedte_, EffectieveLijnBreedteKolom(),
                     [this](int c) { return ColWidth(c); }),
            grootste(rowCount_, fixedRows_, clientHoogte_, EffectieveLijnBreedteRij(),
                     [this](int r) { return RowHeight(r); })};
}

void THlvGridModel::MoveTopLeft(int kolom, int rij)
{
    const TGridCoord max = MaxTopLeft();
    kolom = std::max(std::min(kolom, max.X), fixedCols_);
    rij = std::max(std::min(rij, max.Y), fixedRows_);
    const TGridCoord oud = topLeft_;
    if (oud == TGridCoord{kolom, rij})
        return;
    topLeft_ = {kolom, rij};
    haken_->TopLeftVerplaatst(oud);
}

void THlvGridModel::ZetTopRow(int rij)
{
    MoveTopLeft(topLeft_.X, rij);
}

void THlvGridModel::ZetLeftCol(int kolom)
{
    MoveTopLeft(kolom, topLeft_.Y);
}

void THlvGridModel::ClampInView(TGridCoord cel)
{
    // Without a client area (no window yet) nothing scrolls.
    if (clientBreedte_ <= 0 || clientHoogte_ <= 0)
        return;
    TGridCoord nieuw = topLeft_;
    if (cel.X >= fixedCols_) {
        if (cel.X < topLeft_.X) {
            nieuw.X = cel.X;
        } else if (cel.X > LaatsteVolZichtbareKolom()) {
            // The cell becomes the last fully visible one.
            int ruimte = clientBreedte_;
            const int lijn = EffectieveLijnBreedteKolom();
            for (int c = 0; c < fixedCols_; ++c)
                ruimte -= ColWidth(c) + lijn;
            int links = cel.X;
            int som = ColWidth(cel.X) + lijn;
            while (links > fixedCols_ && som + ColWidth(links - 1) + lijn <= ruimte)
                som += ColWidth(--links) + lijn;
            nieuw.X = links;
        }
    }
    if (cel.Y >= fixedRows_) {
        if (cel.Y < topLeft_.Y) {
            nieuw.Y = cel.Y;
        } else if (cel.Y > LaatsteVolZichtbareRij()) {
            int ruimte = clientHoogte_;
            const int lijn = EffectieveLijnBreedteRij();
            for (int r = 0; r < fixedRows_; ++r)
                ruimte -= RowHeight(r) + lijn;
            int boven = cel.Y;
            int som = RowHeight(cel.Y) + lijn;
            while (boven > fixedRows_ && som + RowHeight(boven - 1) + lijn <= ruimte)
                som += RowHeight(--boven) + lijn;
            nieuw.Y = boven;
        }
    }
    if (!(nieuw == topLeft_))
        MoveTopLeft(nieuw.X, nieuw.Y);
}

// ---- cursor ----

void THlvGridModel::Initialize()
{
    const TGridCoord oud = current_;
    const TGridCoord eerste{std::min(fixedCols_, colCount_ - 1), std::min(fixedRows_, rowCount_ - 1)};
    topLeft_ = eerste;
    current_ = eerste;
    anchor_ = eerste;
    if (HeeftOptie(goRowSelect))
        anchor_.X = colCount_ - 1;
    haken_->CelVerplaatst(oud, current_);
    haken_->AfmetingenGewijzigd();
}

TGridRect THlvGridModel::Selection() const
{
    return {std::min(anchor_.X, current_.X), std::min(anchor_.Y, current_.Y), std::max(anchor_.X, current_.X),
            std::max(anchor_.Y, current_.Y)};
}

void THlvGridModel::MoveCurrent(int kolom, int rij, bool verplaatsAnker, bool toon)
{
    if (kolom < 0 || rij < 0 || kolom >= colCount_ || rij >= rowCount_)
        throw EInvalidGridOperation(IndexBuitenBereik);
    if (!haken_->SelectCell(kolom, rij))
        return;
    const TGridCoord oud = current_;
    current_ = {kolom, rij};
    if (verplaatsAnker || !HeeftOptie(goRangeSelect)) {
        anchor_ = current_;
        if (HeeftOptie(goRowSelect))
            anchor_.X = colCount_ - 1;
    }
    if (HeeftOptie(goRowSelect))
        current_.X = std::max(fixedCols_, std::min(current_.X, colCount_ - 1));
    if (toon)
        ClampInView(current_);
    haken_->CelVerplaatst(oud, current_);
}

void THlvGridModel::FocusCell(int kolom, int rij, bool verplaatsAnker)
{
    MoveCurrent(kolom, rij, verplaatsAnker, true);
    haken_->Click();
}

void THlvGridModel::ZetCol(int kolom)
{
    if (kolom == current_.X)
        return;
    if (!actief_ || TabStop(kolom) || allesAlleenLezen_) {
        FocusCell(kolom, current_.Y, true);
        return;
    }
    TGridCoord cel{kolom, current_.Y};
    if (ZoekVolgendeCel(RichtingVooruit, cel))
        FocusCell(cel.X, current_.Y, true);
}

void THlvGridModel::ZetRow(int rij)
{
    if (rij == current_.Y)
        return;
    FocusCell(current_.X, std::min(rij, rowCount_ - 1), true);
}

void THlvGridModel::NaarCel(int dataKolom, int dataRij)
{
    ZetCol(std::max(dataKolom, fixedCols_));
    ZetRow(GridRij(dataRij));
}

// ---- keys ----

bool THlvGridModel::ZoekVolgendeCel(int richting, TGridCoord& cel)
{
    // A hand-over whose return to the first data cell searches again does not hand over a second time:
    // a grid without any tab stop would otherwise recurse without end.
    const auto verlaat = [this](int r) {
        if (verlatend_)
            return true;
        verlatend_ = true;
        struct Herstel {
            bool& vlag;
            ~Herstel() { vlag = false; }
        } herstel{verlatend_};
        return haken_->VerlaatGrid(r);
    };
    if (richting == RichtingVooruit) {
        const TGridCoord laatste{colCount_ - 1, rowCount_ - 1};
        if (cel.Y >= rowCount_)
            cel.X = colCount_;
        for (;;) {
            ++cel.X;
            if (cel.X >= colCount_) {
                cel.X = fixedCols_;
                ++cel.Y;
                if (cel.Y >= rowCount_) {
                    if (verlaat(RichtingVooruit))
                        return false;
                    cel = laatste;
                    break;
                }
            }
            if (TabStop(cel.X) || cel == laatste)
                break;
        }
        if (TabStop(cel.X))
            return true;
        if (cel == laatste && verlaat(RichtingVooruit))
            return false;
        return true;
    }
    if (richting == RichtingAchteruit) {
        const TGridCoord eerste{fixedCols_, fixedRows_};
        if (cel.Y < fixedRows_)
            cel.X = fixedCols_;
        for (;;) {
            --cel.X;
            if (cel.X < fixedCols_) {
                cel.X = colCount_ - 1;
                --cel.Y;
                if (cel.Y < fixedRows_) {
                    if (verlaat(RichtingAchteruit))
                        return false;
                    cel = eerste;
                    break;
                }
            }
            if (TabStop(cel.X) || cel == eerste)
                break;
        }
        if (TabStop(cel.X))
            return true;
        if (cel == eerste && verlaat(RichtingAchteruit))
            return false;
        return true;
    }
    return true;
}

bool THlvGridModel::VerlaatGridBasis(int richting)
{
    if (haken_->VerlaatCel(-1, -1) != 0) {
        TabRichting = 0;
        return true;
    }
    haken_->StuurNaarCel(0, 0);
    haken_->GeefFocusDoor(richting);
    TabRichting = static_cast<std::uint8_t>(richting);
    return true;
}

void THlvGridModel::KeyDown(int toets, Qt::KeyboardModifiers modifiers)
{
    OnthoudVorigeCel();
    bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    if (toets == Qt::Key_Backtab) {
        toets = Qt::Key_Tab;
        shift = true;
    }
    TGridCoord nieuw = current_;
    TGridCoord nieuwTopLeft = topLeft_;
    const int pagina = std::max(LaatsteVolZichtbareKolom() - topLeft_.X, 1);
    const bool rijSelectie = HeeftOptie(goRowSelect);
    bool neer = false;

    if (toets == Qt::Key_Tab || toets == Qt::Key_Return || toets == Qt::Key_Enter) {
        if (!alt && !ZoekVolgendeCel(shift ? RichtingAchteruit : RichtingVooruit, nieuw))
            return;
    } else if (ctrl) {
        switch (toets) {
        case Qt::Key_End: nieuw = {colCount_ - 1, rowCount_ - 1}; break;
        case Qt::Key_Home: nieuw = {fixedCols_, fixedRows_}; break;
        case Qt::Key_Left:
            if (!rijSelectie) {
                nieuw.X -= pagina;
                nieuwTopLeft.X -= pagina;
            }
            break;
        case Qt::Key_Right:
            if (!rijSelectie) {
                nieuw.X += pagina;
                nieuwTopLeft.X += pagina;
            }
            break;
        case Qt::Key_Up: --nieuwTopLeft.Y; break;
        case Qt::Key_Down: ++nieuwTopLeft.Y; break;
        default: break;
        }
    } else if (shift && (toets == Qt::Key_Up || toets == Qt::Key_Down)) {
        haken_->MeerdereCellenToets();
        return;
    } else {
        switch (toets) {
        case Qt::Key_End:
            if (rijSelectie)
                nieuw.Y = rowCount_ - 1;
            else
                nieuw.X = colCount_ - 1;
            break;
        case Qt::Key_Home:
            if (rijSelectie)
                nieuw.Y = fixedRows_;
            else
                nieuw.X = fixedCols_;
            break;
        case Qt::Key_Left:
            if (rijSelectie)
                --nieuw.Y;
            else if (doorgaandeCursor_ || current_.X > fixedCols_)
                --nieuw.X;
            break;
        case Qt::Key_Right:
            if (rijSelectie)
                ++nieuw.Y;
            else if (doorgaandeCursor_ || current_.X < colCount_ - 1)
                ++nieuw.X;
            break;
        case Qt::Key_Up: --nieuw.Y; break;
        case Qt::Key_Down:
            ++nieuw.Y;
            neer = true;
            break;
        case Qt::Key_Delete: haken_->BewaarOngedaan(); return;
        default: break;   // Page Up, Page Down, F2 and the rest move nothing
        }
    }

    // Run-on past the grid's edges and over columns without a tab stop.
    if (!(nieuw == current_)) {
        if (nieuw.X < fixedCols_ || nieuw.Y < fixedRows_) {
            if (!ZoekVolgendeCel(RichtingAchteruit, nieuw))
                return;
        }
        if (nieuw.X >= colCount_ || nieuw.Y >= rowCount_) {
            if (!ZoekVolgendeCel(RichtingVooruit, nieuw))
                return;
        }
        if (!TabStop(nieuw.X)) {
            const bool terug = toets == Qt::Key_Left || toets == Qt::Key_Up;
            if (!ZoekVolgendeCel(terug ? RichtingAchteruit : RichtingVooruit, nieuw))
                return;
        }
    }

    if (!(nieuwTopLeft == topLeft_)) {
        const TGridCoord max = MaxTopLeft();
        nieuwTopLeft.X = std::max(std::min(nieuwTopLeft.X, max.X), fixedCols_);
        nieuwTopLeft.Y = std::max(std::min(nieuwTopLeft.Y, max.Y), fixedRows_);
        if (!(nieuwTopLeft == topLeft_))
            MoveTopLeft(nieuwTopLeft.X, nieuwTopLeft.Y);
    }

    nieuw.X = std::max(std::min(nieuw.X, colCount_ - 1), std::min(fixedCols_, colCount_ - 1));
    nieuw.Y = std::max(std::min(nieuw.Y, rowCount_ - 1), std::min(fixedRows_, rowCount_ - 1));
    if (!(nieuw == current_)) {
        haken_->VerlaatCel(nieuw.X, nieuw.Y);
        if (neer && nieuw.Y >= rowCount_)
            nieuw.Y = rowCount_ - 1;
        nieuw.X = std::min(nieuw.X, colCount_ - 1);
        FocusCell(nieuw.X, nieuw.Y, !shift);
    }
}

// ---- screen fitting ----

int THlvGridModel::PasAanScherm(int pixelsPerInch, int vScrollBarBreedte, int hScrollBarHoogte)
{
    if (pixelsPerInch == 96)
        return -1;
    int nieuweHoogte = -1;
    if (fitKolommen_) {
        fitKolommen_ = false;
        std::vector<int> breedtes(static_cast<std::size_t>(colCount_));
        for (int c = 0; c < colCount_; ++c)
            breedtes[static_cast<std::size_t>(c)] = ColWidth(c);
        PasKolommenAanClient(breedtes, fixedCols_, shownCols_, EffectieveLijnBreedteKolom(), clientBreedte_,
                             shownRows_ < rowCount_ ? vScrollBarBreedte : 0);
        colWidths_ = std::move(breedtes);
    }
    if (fitRijen_) {
        fitRijen_ = false;
        std::vector<int> hoogtes(static_cast<std::size_t>(rowCount_));
        for (int r = 0; r < rowCount_; ++r)
            hoogtes[static_cast<std::size_t>(r)] = RowHeight(r);
        const int lijn = EffectieveLijnBreedteRij();
        const TAsPassing rijen = PasRijenAanClient(hoogtes, fixedRows_, shownRows_, lijn, clientHoogte_);
        rowHeights_ = std::move(hoogtes);
        const int extent = rijen.grens + lijn + (shownCols_ < colCount_ ? hScrollBarHoogte : 0);
        nieuweHoogte = extent + lijn;
    }
    haken_->AfmetingenGewijzigd();
    return nieuweHoogte;
}

namespace {

int Grens(const std::vector<int>& maten, int tot, int lijn)
{
    int som = 0;
    for (int i = 0; i < tot && i < static_cast<int>(maten.size()); ++i)
        som += maten[static_cast<std::size_t>(i)] + lijn;
    return som;
}

long double Factor(int client, int totaal)
{
    return totaal == 0 ? 1.0L : static_cast<long double>(client) / totaal;
}

} // namespace

TAsPassing PasKolommenAanClient(std::vector<int>& maten, int fixed, int shown, int lijn, int client,
                                int scrollBar)
{
    const int aantal = static_cast<int>(maten.size());
    shown = std::max(std::min(shown, aantal), 0);
    const int totaal = Grens(maten, std::max(fixed, shown), lijn) + scrollBar;
    const long double factor = Factor(client, totaal);
    for (int& m : maten)
        m = TruncTolerant(factor * m);
    int rest = client - Grens(maten, std::max(fixed, shown), lijn) - scrollBar;
    if (std::abs(rest) > 2 && shown > 2) {
        const int stap = rest > 0 ? 1 : -1;
        maten[static_cast<std::size_t>(shown - 2)] += stap;
        maten[static_cast<std::size_t>(shown - 3)] += stap;
        rest -= 2 * stap;
    }
    if (shown > 0)
        maten[static_cast<std::size_t>(shown - 1)] += rest;
    return {Grens(maten, std::max(fixed, shown), lijn), shown - 1};
}

TAsPassing PasRijenAanClient(std::vector<int>& maten, int fixed, int shown, int lijn, int client)
{
    const int aantal = static_cast<int>(maten.size());
    shown = std::max(std::min(shown, aantal), 0);
    const long double factor = Factor(client, Grens(maten, std::max(fixed, shown), lijn));
    for (int& m : maten)
        m = RoundHalfUp(factor * m);
    return {Grens(maten, std::max(fixed, shown), lijn), shown - 1};
}

int GeschaaldeRijHoogte(int defaultRowHeight, int m, int d)
{
    return MulDiv(defaultRowHeight + 1, m, d) - 1;
}

std::string THlvGridModel::ChangeScale(int m, int d)
{
    if (m == d)
        return {};
    const int hoogte = GeschaaldeRijHoogte(defaultRowHeight_, m, d);
    ZetDefaultRowHeight(hoogte);
    return hoogte == 15 ? "MS Sans Serif" : "Courier New";
}

} // namespace halvorin
