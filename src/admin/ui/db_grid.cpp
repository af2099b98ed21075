/*
 * A table view that shows the rows of a THlvRijenSet through a column list of its own, with its
 * own drawing of cells and titles. kolommen_ is the truth for order and width: changes are made
 * there first and KolommenGewijzigd or PasBreedtesToe then brings the model and header into line,
 * while a drag by the user is written back to it. The current row of the view also moves the
 * position in the set. Sorting is only recorded and drawn here; owners follow clicks through the
 * On... callbacks, which may be left unset.
 */
#include "admin/ui/db_grid.h"

#include "admin/db_grid_titles.h"
#include "admin/ui/column_settings_dialog.h"
#include "admin/ui/db_grid_model.h"
#include "database/field_operations.h"
#include "database/queries.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "foundation/ini_file.h"
#include "foundation/later_calls.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QRect>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <set>

namespace halvorin {

namespace {

// A date-time field as the program's lists show it: "dd-mm-yyyy", with "hh:nn" after it when the value has a
// time of day; empty for no date.
std::string DatumTijdWeergave(double waarde)
{
    double dag = 0;
    // The whole part of the value is the day and the fraction the time: 45000.5 is shown with its
    // time, 45000.0 as a date only. A time of exactly midnight therefore can't be told from no
    // time.
    const bool metTijd = std::modf(waarde, &dag) != 0;
    return DatumTijdOpmaak(metTijd ? "dd-mm-yyyy hh:nn" : "dd-mm-yyyy", waarde);
}

Qt::Alignment Uitlijning(TUitlijning u)
{
    switch (u) {
    case TUitlijning::Rechts: return Qt::AlignRight;
    case TUitlijning::Midden: return Qt::AlignHCenter;
    case TUitlijning::Links: break;
    }
    return Qt::AlignLeft;
}

} // namespace

THlvDbGrid::THlvDbGrid(QWidget* ouder) : QTableView(ouder)
{
    // The model, header and delegate work on this grid through a reference. The header is
    // installed before the model so that the view connects the model to this header.
    model_ = new THlvDbGridModel(*this);
    kop_ = new THlvDbGridKop(*this);
    setHorizontalHeader(kop_);
    setModel(model_);
    setItemDelegate(new THlvDbGridDelegate(*this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Scrolling per row makes the value of the vertical scroll bar a row number, which
    // ZetSchermRij depends on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    // Tab then leaves the grid for the next control instead of walking through the cells.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    // WerkHoogtesBij measures TitleFont, so it must have its value first.
    TitleFont = font();
    WerkHoogtesBij();

    connect(kop_, &QHeaderView::sectionClicked, this, [this](int kolom) { TitleClick(kolom); });
    // Records a width dragged by the user. breedtesZetten_ is set while PasBreedtesToe itself
    // sizes the sections, as those signals would write into the list that is being applied.
    connect(kop_, &QHeaderView::sectionResized, this, [this](int kolom, int, int breedte) {
        if (!breedtesZetten_ && kolom >= 0 && kolom < KolomAantal())
            kolommen_[static_cast<std::size_t>(kolom)].Breedte = breedte;
    });
    // A title dragged to another place moves the column in the grid's own list; the view's order stays the
    // list's order.
    connect(kop_, &QHeaderView::sectionMoved, this, [this](int, int van, int naar) {
        // Put off until the header has finished its own move. Dragging column 1 to place 3 first
        // moves the section back from 3 to 1, with signals blocked so that this handler isn't
        // called again, and then moves the entry in kolommen_ from 1 to 3.
        Straks(this, [this, van, naar] {
            {
                const QSignalBlocker blokkeer(kop_);
                kop_->moveSection(naar, van);
            }
            VerplaatsKolom(van, naar);
        });
    });
}

THlvDbGrid::~THlvDbGrid() = default;

QColor THlvDbGrid::Q(TColor kleur)
{
    return NaarQColor(kleur);
}

// ---- Rows.

void THlvDbGrid::ZetDataSet(THlvRijenSet* set)
{
    // The grid only keeps the pointer and doesn't delete the set. Null is allowed and gives an
    // empty grid, since each use checks set_ and Active().
    set_ = set;
    DataVernieuwd();
}

// To be called when the rows in the set have changed. Columns are derived from the fields only
// while the list is empty, so columns once made remain when a set with other fields follows.
void THlvDbGrid::DataVernieuwd()
{
    if (kolommen_.empty() && set_ && set_->Active()) {
        // Without columns of its own the grid shows every field of the rows.
        for (const ado::ResultColumn& veld : set_->Rijen()->Fields())
            kolommen_.push_back({veld.name, veld.name, 80});
        BewaarBeginIndeling();
    }
    model_->Vernieuw();
    PasBreedtesToe();
    WerkHoogtesBij();
}

int THlvDbGrid::RijAantal() const
{
    return model_->rowCount();
}

int THlvDbGrid::HuidigeRij() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

// Makes a row current in the column that was current, and scrolls it into view. A row out of range
// is ignored. Marks are kept only on request and with multiple selection on; otherwise this row
// becomes the only selected one.
void THlvDbGrid::ZetHuidigeRij(int rij, bool behoudMarkeringen)
{
    if (rij < 0 || rij >= RijAantal() || KolomAantal() == 0)
        return;
    const int kolom = std::max(0, currentIndex().column());
    const QModelIndex index = model_->index(rij, kolom);
    const bool behoud = behoudMarkeringen && multiSelect_;
    selectionModel()->setCurrentIndex(index, behoud ? QItemSelectionModel::NoUpdate
                                                    : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // With no row marked the current row is marked, so that it always belongs to the selection.
    if (behoud && !selectionModel()->hasSelection())
        selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    scrollTo(index);
}

// Keeps the position in the set equal to the current row, so code that reads the current record
// gets the row the user sees as current.
void THlvDbGrid::currentChanged(const QModelIndex& huidig, const QModelIndex& vorig)
{
    QTableView::currentChanged(huidig, vorig);
    if (set_ && set_->Active() && huidig.isValid())
        set_->Rijen()->MoveTo(static_cast<std::size_t>(huidig.row()));
}

// Null means no active set, an unknown field name or a row out of range. The result points into
// the rows themselves, so it must not be kept across a refresh.
const ado::Value* THlvDbGrid::Veld(int rij, const std::string& naam) const
{
    if (!set_ || !set_->Active() || rij < 0)
        return nullptr;
    const ado::QueryResult& r = set_->Rijen()->Result();
    const int kolom = r.ColumnIndex(naam);
    if (kolom < 0 || rij >= static_cast<int>(r.rows.size()))
        return nullptr;
    return &r.rows[static_cast<std::size_t>(rij)][static_cast<std::size_t>(kolom)];
}

// Gives the text as drawn, which is also what the width calculation measures. A column without a
// matching field, or a row out of range, gives an empty text.
std::string THlvDbGrid::CelTekst(int rij, int kolom) const
{
    const int veld = model_->VeldIndex(kolom);
    if (veld < 0 || !set_ || !set_->Active())
        return {};
    const ado::QueryResult& r = set_->Rijen()->Result();
    if (rij < 0 || rij >= static_cast<int>(r.rows.size()))
        return {};
    const auto& rijWaarden = r.rows[static_cast<std::size_t>(rij)];
    const ado::Value& w = rijWaarden[static_cast<std::size_t>(veld)];
    if (w.kind() == ado::Value::Kind::DateTime)
        return DatumTijdWeergave(w.AsDateTime());
    // A name of an accent pair shows as typed when the query selected its twin.
    if (const int tweeling = model_->TweelingIndex(kolom); tweeling >= 0)
        return TekstMetAccenten(w.AsText(), rijWaarden[static_cast<std::size_t>(tweeling)].AsText());
    return w.AsText();
}

void THlvDbGrid::ZetMultiSelect(bool aan)
{
    multiSelect_ = aan;
    setSelectionMode(aan ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

std::vector<int> THlvDbGrid::GeselecteerdeRijen() const
{
    std::vector<int> rijen;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        rijen.push_back(i.row());
    // selectedRows() promises no order, so the rows are sorted for callers that go through them
    // from top to bottom.
    std::sort(rijen.begin(), rijen.end());
    return rijen;
}

bool THlvDbGrid::IsRijGeselecteerd(int rij) const
{
    return selectionModel()->isRowSelected(rij, {});
}

int THlvDbGrid::BovensteRij() const
{
    // rowAt gives -1 when there is no row at the top, as in an empty grid; that becomes 0.
    return std::max(0, rowAt(0));
}

int THlvDbGrid::ZichtbareRijen() const
{
    // Counts whole rows only: a viewport of 200 pixels with rows of 18 gives 11. The result is at
    // least 1, so callers can use it as a step.
    const int hoogte = verticalHeader()->defaultSectionSize();
    return hoogte > 0 ? std::max(1, viewport()->height() / hoogte) : 1;
}

void THlvDbGrid::ZetSchermRij(int rij, int schermRij)
{
    // schermRij counts from 1. To put row 10 on the third line the top row becomes 10 - (3 - 1) =
    // 8; near the start of the list the outcome is held at 0.
    verticalScrollBar()->setValue(std::max(0, rij - (schermRij - 1)));
}

// ---- Columns.

void THlvDbGrid::ZetKolomLijst(std::vector<TGridKolom> kolommen)
{
    kolommen_ = std::move(kolommen);
    KolommenGewijzigd();
}

// The step after every change to kolommen_. The current row and the marks are noted before the
// model is refreshed and set again afterwards: first the current row, which clears the selection,
// then each marked row is added. Without a current row the marks are not put back.
void THlvDbGrid::KolommenGewijzigd()
{
    const int rij = HuidigeRij();
    const std::vector<int> gemarkeerd = GeselecteerdeRijen();
    model_->Vernieuw();
    PasBreedtesToe();
    WerkHoogtesBij();
    if (rij >= 0) {
        ZetHuidigeRij(rij);
        for (int r : gemarkeerd)
            selectionModel()->select(model_->index(r, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    kop_->viewport()->update();
}

void THlvDbGrid::PasBreedtesToe()
{
    // Tells the sectionResized handler that these sizes come from the list and not from the user.
    breedtesZetten_ = true;
    for (int i = 0; i < KolomAantal() && i < kop_->count(); ++i)
        kop_->resizeSection(i, kolommen_[static_cast<std::size_t>(i)].Breedte);
    breedtesZetten_ = false;
    ToonHorizontaleBalk();
}

// Row and title heights follow the fonts, with rows of at least 18 pixels. A font height of 16
// gives rows of 20 and a title of 22, but once the title font reaches kTweeRegelsVanaf the title
// gets at least 2 * 16 + 8 = 40, for two lines.
void THlvDbGrid::WerkHoogtesBij()
{
    const QFontMetrics gridMaat(font());
    verticalHeader()->setDefaultSectionSize(std::max(gridMaat.height() + 4, 18));
    const QFontMetrics titelMaat(TitleFont);
    int hoogte = titelMaat.height() + 6;
    if (TitleFont.pointSize() >= kTweeRegelsVanaf)
        hoogte = std::max(hoogte, 2 * gridMaat.height() + 8);
    kop_->setFixedHeight(hoogte);
}

int THlvDbGrid::KolomIndex(const std::string& veldNaam) const
{
    for (int i = 0; i < KolomAantal(); ++i)
        if (kolommen_[static_cast<std::size_t>(i)].VeldNaam == veldNaam)
            return i;
    return -1;
}

void THlvDbGrid::ZetKolomBreedte(int kolom, int breedte)
{
    if (kolom < 0 || kolom >= KolomAantal())
        return;
    kolommen_[static_cast<std::size_t>(kolom)].Breedte = std::max(0, breedte);
    PasBreedtesToe();
}

int THlvDbGrid::KolomBreedte(int kolom) const
{
    return kolom >= 0 && kolom < KolomAantal() ? kolommen_[static_cast<std::size_t>(kolom)].Breedte : 0;
}

void THlvDbGrid::VerplaatsKolom(int van, int naar)
{
    // The member hides the free function of the same name, hence the explicit namespace here and
    // in the methods below.
    halvorin::VerplaatsKolom(kolommen_, van, naar);
    KolommenGewijzigd();
}

void THlvDbGrid::ZetKolomIndeling(const std::string& namen, const std::string& breedten)
{
    // The layout may be applied in part. That is reported, and the grid is refreshed all the same,
    // because kolommen_ can have changed.
    const TIndelingResultaat r = halvorin::ZetKolomIndeling(kolommen_, namen, breedten);
    if (!r.Volledig)
        FoutMelding("Kolomindeling van " + objectName().toStdString() + " niet geheel toegepast: " + r.Fout, true);
    KolommenGewijzigd();
}

void THlvDbGrid::GetKolomIndeling(std::string& namen, std::string& breedten) const
{
    const TKolomIndeling i = halvorin::GetKolomIndeling(kolommen_);
    namen = i.Namen;
    breedten = i.Breedten;
}

void THlvDbGrid::LeesKolomInstellingen(const std::string& sectie, TIniFile& ini)
{
    const std::string namen = ini.ReadString(sectie, "KolomNamen", "");
    const std::string breedten = ini.ReadString(sectie, "KolomBreedten", "");
    // Names and widths belong together, so a section missing one of them leaves the current layout
    // alone.
    if (!namen.empty() && !breedten.empty())
        ZetKolomIndeling(namen, breedten);
}

void THlvDbGrid::BewaarKolomInstellingen(const std::string& sectie, TIniFile& ini)
{
    std::string namen;
    std::string breedten;
    GetKolomIndeling(namen, breedten);
    ini.WriteString(sectie, "KolomNamen", namen);
    ini.WriteString(sectie, "KolomBreedten", breedten);
}

void THlvDbGrid::BewaarBeginIndeling()
{
    // Remembers the layout as it is now, for HerstelBeginIndeling. Columns set through
    // ZetKolomLijst are not remembered by themselves; the owner has to call this once they are in
    // place.
    beginIndeling_ = halvorin::GetKolomIndeling(kolommen_);
}

bool THlvDbGrid::HeeftBeginIndeling() const
{
    return !Trim(beginIndeling_.Namen).empty() && !Trim(beginIndeling_.Breedten).empty();
}

void THlvDbGrid::HerstelBeginIndeling()
{
    ZetKolomIndeling(beginIndeling_.Namen, beginIndeling_.Breedten);
}

std::string THlvDbGrid::KolomTitel(int kolom) const
{
    return kolom >= 0 && kolom < KolomAantal() ? halvorin::KolomTitel(kolommen_[static_cast<std::size_t>(kolom)])
                                               : std::string();
}

std::string THlvDbGrid::KolomOmschrijving(int kolom) const
{
    return kolom >= 0 && kolom < KolomAantal()
               ? halvorin::KolomOmschrijving(kolommen_[static_cast<std::size_t>(kolom)])
               : std::string();
}

int THlvDbGrid::MinimaleKolomBreedte(int kolom) const
{
    const QFontMetrics maat(font());
    return halvorin::MinimaleKolomBreedte(KolomTitel(kolom), [&](const std::string& s) {
        return maat.horizontalAdvance(NaarQString(s));
    });
}

// Widens columns whose text is cut, using free room first and then the surplus of wider columns.
// With 300 pixels, A at 100 needing 150 and B at 180 needing 120, vrij is 20, tekort 50 and over
// 60. So genomen is 30: B shrinks to 150 and A grows to 150.
void THlvDbGrid::GeefVrijeRuimteAanAfgekapteKolommen()
{
    // A cell's text stands 2 pixels inside each of its edges (TekenCel), with a pixel to spare.
    constexpr int kMarge = 5;
    // The rows read so far, as many as a user could look through.
    const int rijen = std::min(RijAantal(), 1000);
    const QFontMetrics maat(font());
    // What each shown column needs (its longest text, at least what its title needs), what the cut ones lack
    // and what the others have beyond their need.
    std::vector<int> nodig(kolommen_.size(), 0);
    int bezet = 0, tekort = 0, over = 0;
    for (int k = 0; k < KolomAantal(); ++k) {
        const int breedte = KolomBreedte(k);
        bezet += breedte;
        // A column of width 0 or without a field keeps 0 in nodig, which makes the second loop
        // skip it. Its width has already been counted as occupied.
        if (breedte <= 0 || model_->VeldIndex(k) < 0)
            continue;
        int n = MinimaleKolomBreedte(k);
        for (int rij = 0; rij < rijen; ++rij)
            n = std::max(n, maat.horizontalAdvance(NaarQString(CelTekst(rij, k))) + kMarge);
        nodig[static_cast<std::size_t>(k)] = n;
        tekort += std::max(0, n - breedte);
        over += std::max(0, breedte - n);
    }
    const int vrij = std::max(0, viewport()->width() - bezet);
    // Leaves every width alone when nothing is cut or there is nothing to hand out. Past this
    // point tekort is above 0, so it can be divided by.
    if (tekort <= 0 || vrij + over <= 0)
        return;
    // The room beside the columns first; then what the wider columns can give up, never below their need.
    const int genomen = std::min(over, std::max(0, tekort - vrij));
    const int ruimte = vrij + genomen;
    for (int k = 0; k < KolomAantal(); ++k) {
        TGridKolom& kolom = kolommen_[static_cast<std::size_t>(k)];
        const int n = nodig[static_cast<std::size_t>(k)];
        if (n <= 0)
            continue;
        // Each column gives in proportion to its own surplus. The division rounds down, so none
        // ends below its need; genomen above 0 implies over above 0. When the room falls short it
        // is shared by need: a column lacking 100 of a total of 100 gets 40 if ruimte is 40. The
        // products are 64-bit so that they can't overflow.
        if (kolom.Breedte > n && genomen > 0)
            kolom.Breedte -= static_cast<int>(static_cast<long long>(kolom.Breedte - n) * genomen / over);
        else if (kolom.Breedte < n)
            kolom.Breedte += tekort <= ruimte
                                 ? n - kolom.Breedte
                                 : static_cast<int>(static_cast<long long>(n - kolom.Breedte) * ruimte / tekort);
    }
    PasBreedtesToe();
}

void THlvDbGrid::ZetKolommen()
{
    TfrmZetKolommen dialoog(*this, window());
    dialoog.exec();
}

// ---- Sorting.

void THlvDbGrid::ZetSortering(const std::string& kolom, int richting)
{
    // The field name starts as the column name and OnSetVeldNaam may replace it, for a column that
    // has to be sorted on another field. Both names are recorded. The rows are not reordered here;
    // the repaint is for the triangle in the title and the colour of the sorted column.
    std::string tekst = kolom;
    DoSetVeldNaam(tekst);
    halvorin::ZetSortering(sortering_, kolom, tekst, richting);
    kop_->viewport()->update();
    viewport()->update();
}

void THlvDbGrid::DoSetVeldNaam(std::string& veldNaam)
{
    if (OnSetVeldNaam)
        OnSetVeldNaam(this, veldNaam);
}

void THlvDbGrid::TitleClick(int kolom)
{
    if (OnTitleClick)
        OnTitleClick(kolom);
}

// ---- Drawing.

void THlvDbGrid::TextColoring(int kolom, bool geselecteerd, QFont& font, QColor& kleur)
{
    // In the other styles the colour passed in stays as it is. The callback comes last, so what it
    // sets in font or colour wins.
    if (GridStyle == gsUsePropertys)
        kleur = Q(geselecteerd ? SelectedTextColor : TekstKleur);
    if (OnTextColoring)
        OnTextColoring(kolom, geselecteerd, font, kleur);
}

void THlvDbGrid::TekenCel(QPainter& painter, const QStyleOptionViewItem& optie, int rij, int kolom)
{
    // With multiple selection the selection model is asked for the whole row; otherwise the state
    // handed to the delegate is enough.
    const bool geselecteerd = multiSelect_ ? IsRijGeselecteerd(rij) : (optie.state & QStyle::State_Selected);
    QFont f = font();
    QColor tekst = Q(geselecteerd ? SelectedTextColor : TekstKleur);
    TextColoring(kolom, geselecteerd, f, tekst);
    QColor achter;
    if (GridStyle == gsUsePropertys) {
        // The selection goes before the sorted column, and that before the alternating rows. Rows
        // are counted from 1 for the colours, so row 0 gets OddRowColor.
        if (geselecteerd)
            achter = Q(SelectedColor);
        else if (!sortering_.SorteerKolom.empty() && kolom < KolomAantal() &&
                 kolommen_[static_cast<std::size_t>(kolom)].VeldNaam == sortering_.SorteerKolom)
            achter = Q(SortedColumnColor);
        else
            achter = Q((rij + 1) % 2 == 1 ? OddRowColor : EvenRowColor);
    } else {
        achter = Q(geselecteerd ? SelectedColor : Color);
    }
    painter.fillRect(optie.rect, achter);
    // A column without a field still gets its background, so that the row colour runs on without a
    // gap.
    if (model_->VeldIndex(kolom) < 0)
        return;
    painter.setClipRect(optie.rect);
    painter.setFont(f);
    painter.setPen(tekst);
    // A text wider than its column ends in an ellipsis, so that a cut name shows that it goes on.
    const QRect vak = optie.rect.adjusted(2, 0, -2, 0);
    painter.drawText(vak,
                     static_cast<int>(Uitlijning(kolommen_[static_cast<std::size_t>(kolom)].Uitlijning) |
                                      Qt::AlignVCenter),
                     QFontMetrics(f).elidedText(NaarQString(CelTekst(rij, kolom)), Qt::ElideRight, vak.width()));
}

bool THlvDbGrid::TitelIngedrukt(int kolom) const
{
    return kop_->MuisOmlaag() && kop_->KolomOnderMuis() == kolom;
}

// Returns the title in one or two lines, each shortened to the column width. Only the last line is
// told that the column is sorted, as the triangle stands at the bottom of the title. The size of
// TitleFont decides on the split, but the measuring is done at the size of the grid font, in which
// DrawHeader also draws.
std::vector<std::string> THlvDbGrid::TitelRegels(int kolom) const
{
    if (kolom < 0 || kolom >= KolomAantal())
        return {};
    const TGridKolom& k = kolommen_[static_cast<std::size_t>(kolom)];
    const bool gesorteerd = !sortering_.SorteerKolom.empty() && k.VeldNaam == sortering_.SorteerKolom;
    QFont titel = TitleFont;
    // pointSize() is -1 for a font set in pixels, and setPointSize doesn't accept that; 9 takes
    // its place.
    titel.setPointSize(font().pointSize() > 0 ? font().pointSize() : 9);
    const QFontMetrics maat(titel);
    const TTekstMeter meet = [&](const std::string& s) { return maat.horizontalAdvance(NaarQString(s)); };
    const TTitelRegels regels = SplitsTitel(k.Titel.empty() ? k.VeldNaam : k.Titel, TitleFont.pointSize());
    if (!regels.TweeRegels)
        return {KortTitelIn(regels.Eerste, k.Breedte, gesorteerd, meet)};
    return {KortTitelIn(regels.Eerste, k.Breedte, false, meet), KortTitelIn(regels.Tweede, k.Breedte, gesorteerd, meet)};
}

void THlvDbGrid::DrawHeader(QPainter& painter, const QRect& rect, int kolom)
{
    if (kolom < 0 || kolom >= KolomAantal())
        return;
    // The custom style leaves the title wholly to the callback; without one nothing is drawn here.
    if (HeaderStyle == hsCustom) {
        if (OnDrawHeader)
            OnDrawHeader(kolom, painter, rect.adjusted(1, 1, -1, -1));
        return;
    }
    const TGridKolom& k = kolommen_[static_cast<std::size_t>(kolom)];
    const bool ingedrukt = TitelIngedrukt(kolom);
    const bool gesorteerd = !sortering_.SorteerKolom.empty() && k.VeldNaam == sortering_.SorteerKolom;
    const TColor vast = VanQColor(Q(FixedColor));
    const QColor licht = Q(TitelLicht(vast));
    const QColor donker = Q(TitelDonker(vast));
    painter.fillRect(rect, Q(vast));
    QRect r = rect.adjusted(1, 1, -1, -1);
    if (HeaderStyle == hsButtons) {
        // Light on the left and top edges with dark on the right and bottom makes the title look
        // raised. While it is pressed the two change places and it looks sunken.
        painter.setPen(ingedrukt ? donker : licht);
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.drawLine(r.topLeft(), r.topRight());
        painter.setPen(ingedrukt ? licht : donker);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    } else {
        painter.setPen(Q(TitleFontColor));
        painter.drawRect(QRect(QPoint(r.left() - 2, r.top() - 2), QPoint(r.right() + 1, r.bottom() + 1)));
        if (ingedrukt) {
            painter.setPen(Qt::white);
            painter.drawRect(QRect(QPoint(r.left() - 1, r.top() - 1), r.bottomRight()));
        }
    }
    QFont titel = TitleFont;
    titel.setPointSize(font().pointSize() > 0 ? font().pointSize() : 9);
    painter.setFont(titel);
    painter.setPen(Q(TitleFontColor));
    const QFontMetrics maat(titel);
    const std::vector<std::string> regels = TitelRegels(kolom);
    painter.setClipRect(rect);
    for (std::size_t i = 0; i < regels.size(); ++i) {
        const QString tekst = NaarQString(regels[i]);
        // The first line starts 2 pixels from the top, the second one text height lower. The
        // ascent is added when drawing because drawText takes the baseline at a point, not the
        // top.
        const int y = i == 0 ? 2 : maat.boundingRect(QStringLiteral("Wg")).height() + 2;
        const int x = TitelX(k.TitelUitlijning, r.left(), r.right(), maat.horizontalAdvance(tekst), gesorteerd);
        painter.drawText(QPoint(x, r.top() + y + maat.ascent()), tekst);
    }
    // Any other direction leaves the title without a triangle, although room was kept for it and
    // the column still has its sorted colour.
    if (gesorteerd && (sortering_.SorteerRichting == 1 || sortering_.SorteerRichting == 2)) {
        for (const TDriehoekLijn& l : SorteerDriehoek(r.right(), r.bottom(), sortering_.SorteerRichting)) {
            painter.setPen(l.licht ? licht : donker);
            painter.drawLine(l.x1, l.y1, l.x2, l.y2);
        }
    }
}

// ---- Input.

void THlvDbGrid::keyPressEvent(QKeyEvent* toets)
{
    shift_ = toets->modifiers();
    QTableView::keyPressEvent(toets);
    // The keypad flag is masked out and the rest must be exactly Ctrl, so Ctrl+Shift+K doesn't
    // open the column settings.
    if (toets->key() == Qt::Key_K && (toets->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier)
        ZetKolommen();
}

// Left empty on purpose of behaviour: typing a letter doesn't make the view jump to a row starting
// with it.
void THlvDbGrid::keyboardSearch(const QString&)
{
}

void THlvDbGrid::wheelEvent(QWheelEvent* wiel)
{
    // Accepted before any check, so that a surrounding scroll area doesn't scroll when the grid
    // itself has nothing to do.
    wiel->accept();
    if (!set_ || !set_->Active() || RijAantal() == 0)
        return;
    const int stap = wiel->angleDelta().y();
    if (stap == 0)
        return;
    const bool behoud = multiSelect_ && (wiel->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
    const int rij = HuidigeRij();
    // The wheel moves the current row by one per event, however large the turn, instead of
    // scrolling the view. Without a current row rij is -1, and both directions end at row 0
    // through the clamp.
    const int nieuw = std::clamp(stap < 0 ? rij + 1 : rij - 1, 0, RijAantal() - 1);
    ZetHuidigeRij(nieuw, behoud);
}

void THlvDbGrid::mouseDoubleClickEvent(QMouseEvent* muis)
{
    QTableView::mouseDoubleClickEvent(muis);
    if (OnDblClick)
        OnDblClick();
}

void THlvDbGrid::resizeEvent(QResizeEvent* gebeurtenis)
{
    QTableView::resizeEvent(gebeurtenis);
    ToonHorizontaleBalk();
}

void THlvDbGrid::ToonHorizontaleBalk()
{
    // Acts only when the first column has width 0; in every other grid the scroll bar policy is
    // left as it was set.
    if (kolommen_.empty() || kolommen_.front().Breedte != 0)
        return;
    int som = 0;
    for (const TGridKolom& k : kolommen_)
        som += k.Breedte;
    // The width of the vertical scroll bar is taken off whether it shows or not. With a grid of
    // 500 and a bar of 17, columns totalling 400 stay under 483 and the horizontal bar is switched
    // off.
    const int ruimte = width() - verticalScrollBar()->sizeHint().width();
    setHorizontalScrollBarPolicy(som < ruimte ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

// ---- Colour scheme.

void ZetSchemaKleuren(THlvDbGrid& grid, TColor venster, TColor tekst, TColor vast, TColor selectie,
                      TColor selectieTekst)
{
    const TColor v = VanQColor(NaarQColor(venster));
    grid.FixedColor = vast;
    grid.Color = venster;
    grid.OddRowColor = venster;
    // The shades for even rows and the sorted column are derived from the window colour: lighter
    // on a dark background (20 and 33), darker on a light one (-10 and -20), so that they stand
    // out in both.
    const bool donker = IsDonkereKleur(v);
    grid.EvenRowColor = VerschuifKleur(v, donker ? 20 : -10);
    grid.SortedColumnColor = VerschuifKleur(v, donker ? 33 : -20);
    grid.TitleFontColor = tekst;
    grid.TekstKleur = tekst;
    grid.SelectedColor = selectie;
    grid.SelectedTextColor = selectieTekst;
    grid.viewport()->update();
    grid.horizontalHeader()->viewport()->update();
}

bool ZetKleurEnFontDbGrid(QWidget* control)
{
    // The cast gives null for another kind of widget and for a null pointer, so a caller can offer
    // any control and learn from the result whether it was a grid.
    auto* grid = qobject_cast<THlvDbGrid*>(control);
    if (!grid)
        return false;
    ZetSchemaKleuren(*grid, KleurInvoer, KleurTekst, KleurVast, KleurSelectie, KleurSelectieTekst);
    return true;
}

} // namespace halvorin
