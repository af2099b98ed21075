/*
 * Shows the savings calculation as five one-cell grids, one holding the result and four the input.
 * The grids are bound to the shared SpaarWaarden; CalcPagina computes the quantity in teBerekenen_
 * from it and puts the values back on screen. A click on a button or a label goes through
 * KiesTeBerekenen, which swaps the result row, restacks the rows and recalculates. Gewijzigd is
 * kept out of this: CalcPagina restores it after a calculation, and the show and hide events do so
 * for the whole visit.
 */
#include "shell/ui/savings_calculator.h"

#include "forms/column_grid.h"
#include "forms/column_grid_builder.h"
#include "forms/hlv_form.h"
#include "forms/house_labels.h"
#include "forms/main_window.h"
#include "forms/variable_binding.h"
#include "foundation/screen_routines.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <QFont>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

namespace halvorin {

namespace {

// Positions in pixels: labels at x 12, grids at x 190 (3 pixels above their label), buttons at x 340.
constexpr int kLabelX = 12, kGridX = 190, kKnopX = 340;
constexpr int kEersteTop = 12, kStap = 18, kResultaatTop = 114;
constexpr int kGridBreedte = 130, kGridHoogte = 18;

// One row of the calculator. The table's order must follow TSpaarGrootheid, because the
// constructor casts its loop index to that type and the other methods index Grids, Labels and
// Knoppen with it.
struct TRijOpzet {
    const char* Label;
    const char* Grid;
    const char* Knop;
    const char* KnopTekst;
    TvalType Soort;
    int Decimalen;
    int MaxKars;
};
// In the calculator's numbering: 0 starting capital, 1 final capital, 2 deposit, 3 interest, 4 duration.
const TRijOpzet kRijen[5] = {
    {"Beginkapitaal", "kgBeginkapitaal", "spbbeginkapitaal", "beginkapitaal", valInt, 0, 0},
    {"Eindkapitaal", "kgEindkapitaal", "spbEindkapitaal", "eindkapitaal", valInt, 0, 0},
    {"Spaarbedrag per maand", "kgSpaarbedrag", "spbSpaarbedrag", "spaarbedrag", valInt, 0, 5},
    {"Effectieve rente per jaar", "kgRente", "spbRente", "rente", valExt, 1, 2},
    {"Looptijd maanden", "kgLooptijd", "spbLooptijd", "looptijd", valPosInt, 0, 3},
};
// The order in which the other rows are stacked from the top.
constexpr TSpaarGrootheid kStapelVolgorde[5] = {sgBeginkapitaal, sgSpaarbedrag, sgRente, sgLooptijd,
                                                sgEindkapitaal};

// Whether the grid shows a zero as "0" (on) or leaves the cell empty (off); the column's DisplayNul flag
// blanks a zero.
// The one column fills the grid's fixed width, so no loose piece of grid lines stands right of the cell.
void VulBreedte(TKolomGrid* grid)
{
    THlvGridModel& m = grid->Model();
    // Reads the current width, so the grid's size must be set first. With a frame of 1 and a grid
    // line of 1, a width of 130 gives a column of 127.
    m.ZetColWidth(0, grid->width() - 2 * grid->frameWidth() - m.GridLineWidth());
}

void ToonNul(TKolomGrid* grid, bool aan)
{
    grid->SetKolomDisplayNul(0, !aan);
}

} // namespace

TSpaarWaarden& SpaarWaarden()
{
    // Static, because InitVarList binds the addresses of its fields and they must outlive the
    // dialog. The values entered are therefore still there when the calculator opens again.
    static TSpaarWaarden waarden;
    return waarden;
}

TfrmSparen::TfrmSparen(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("frmSparen"));
    setWindowTitle(QStringLiteral("Corvane Spaarcalculator"));
    setFixedSize(470, 250);
    for (int i = 0; i < 5; ++i) {
        const TRijOpzet& r = kRijen[i];
        auto* label = new TNewLabel(r.Label, this);
        label->setObjectName(QString::fromLatin1(r.Grid).replace(0, 2, QStringLiteral("lb")));
        label->installEventFilter(this);
        label->setCursor(Qt::PointingHandCursor);
        Labels[static_cast<std::size_t>(i)] = label;
        TKolomGrid* grid = MaakKolomGrid(this, r.Grid, {{r.Soort, "", r.Decimalen, false, 10}}, 1, 1, false);
        ToonNul(grid, true);
        if (r.MaxKars > 0)
            grid->Kolom(0).SetMaxIntikLengte(static_cast<std::int16_t>(r.MaxKars));
        grid->setFixedSize(kGridBreedte, std::max(kGridHoogte, grid->height()));
        VulBreedte(grid);
        Grids[static_cast<std::size_t>(i)] = grid;
        auto* knop = new QToolButton(this);
        knop->setObjectName(QLatin1String(r.Knop));
        knop->setText(QString::fromLatin1(r.KnopTekst));
        knop->setCheckable(true);
        // The connection below is on clicked, which setChecked does not emit, so KiesTeBerekenen
        // can check a button without being called again.
        knop->setAutoExclusive(true);
        knop->setGeometry(kKnopX, kEersteTop + i * 22, 100, 20);
        Knoppen[static_cast<std::size_t>(i)] = knop;
        connect(knop, &QToolButton::clicked, this,
                [this, i] { KiesTeBerekenen(static_cast<TSpaarGrootheid>(i)); });
    }
    auto* lbInflatie = new TNewLabel("Inflatie (per jaar)", this);
    lbInflatie->move(kLabelX, 150);
    kgInflatie = MaakKolomGrid(this, "kgInflatie", {{valExt, "", 1, false, 10}}, 1, 1, false);
    ToonNul(kgInflatie, true);
    kgInflatie->Kolom(0).SetMaxIntikLengte(2);
    // Copies the size the loop gave the first grid, so it has to come after the loop.
    kgInflatie->setFixedSize(Grids[0]->size());
    VulBreedte(kgInflatie);
    kgInflatie->move(kGridX, 147);
    lbEindKapCorr = new TNewLabel("Eindkapitaal, gecorrigeerd", this);
    lbEindKapCorr->move(kLabelX, 176);
    clEindKapCorr = new TCalcLabel(this);
    clEindKapCorr->setObjectName(QStringLiteral("clEindKapCorr"));
    clEindKapCorr->setGeometry(kGridX, 173, kGridBreedte, kGridHoogte);
    lbNietBerekenbaar = new TNewLabel("kan niet worden berekend ", this);
    lbNietBerekenbaar->setObjectName(QStringLiteral("lbNietBerekenbaar"));
    lbNietBerekenbaar->move(kLabelX, 204);
    lbNietBerekenbaar->hide();
    auto* uitleg = new QLabel(QStringLiteral("Klik op het\nitem dat u \nwilt berekenen  \u2190"), this);
    QFont klein = uitleg->font();
    klein.setPointSize(8);
    uitleg->setFont(klein);
    uitleg->setGeometry(kKnopX, kEersteTop + 5 * 22 + 4, 110, 45);
    // Comes last, since it uses the rows and, through CalcPagina, the labels made above.
    // teBerekenen_ is already sgEindkapitaal, so the old and the new row are the same here: it is
    // reset and then marked.
    KiesTeBerekenen(sgEindkapitaal);
}

TfrmSparen::~TfrmSparen() = default;

void TfrmSparen::SetHelpContext()
{
    HelpContextString = "Spaarcalculator";
}

void TfrmSparen::InitVarList()
{
    THlvDlgForm::InitVarList();
    TSpaarWaarden& w = SpaarWaarden();
    KoppelKolomGridInteger(0, 0, Grids[sgBeginkapitaal], &w.Beginkapitaal);
    KoppelKolomGridInteger(0, 0, Grids[sgSpaarbedrag], &w.Spaarbedrag);
    KoppelKolomGridExtended(0, 0, Grids[sgRente], &w.Rente);
    KoppelKolomGridInteger(0, 0, Grids[sgLooptijd], &w.Looptijd);
    KoppelKolomGridInteger(0, 0, Grids[sgEindkapitaal], &w.Eindkapitaal);
    KoppelKolomGridExtended(0, 0, kgInflatie, &w.Inflatie);
    KoppelCalcLabelInteger(clEindKapCorr, &w.EindKapCorr);
}

void TfrmSparen::CalcPagina()
{
    if (rekent_)
        return;
    rekent_ = true;
    // Put back at the end, so that showing a computed value does not count as a change; rekent_
    // meanwhile turns away a nested call.
    const bool gewijzigd = Gewijzigd;
    const auto i = static_cast<std::size_t>(teBerekenen_);
    if (teBerekenen_ == sgSpaarbedrag || teBerekenen_ == sgRente) {
        ToonNul(Grids[i], false);
        Labels[i]->setEnabled(false);
    }
    if (teBerekenen_ == sgRente)
        lbNietBerekenbaar->hide();
    uitkomst_ = BerekenSparen(SpaarWaarden(), teBerekenen_);
    // With zero display off, a zero left in a result that cannot be computed shows as a blank cell
    // and not as an answer of 0.
    ToonNul(Grids[i], uitkomst_.Berekenbaar);
    Labels[i]->setEnabled(uitkomst_.Berekenbaar);
    lbNietBerekenbaar->setVisible(!uitkomst_.Berekenbaar);
    lbEindKapCorr->setVisible(uitkomst_.CorrectieBerekenbaar);
    AllesNaarScherm();
    Gewijzigd = gewijzigd;
    rekent_ = false;
}

void TfrmSparen::KiesTeBerekenen(TSpaarGrootheid grootheid)
{
    // Confirms the cells while teBerekenen_ still names the old quantity, before a grid changes
    // between input and result.
    for (TKolomGrid* g : Grids)
        g->BevestigCel();
    const auto vorige = static_cast<std::size_t>(teBerekenen_);
    QFont normaal = Labels[vorige]->font();
    normaal.setBold(false);
    Labels[vorige]->setFont(normaal);
    Labels[vorige]->adjustSize();
    Grids[vorige]->SetKolomReadonly(0, false);
    ToonNul(Grids[vorige], true);
    Labels[vorige]->setEnabled(true);

    teBerekenen_ = grootheid;
    const auto i = static_cast<std::size_t>(grootheid);
    Knoppen[i]->setChecked(true);
    Grids[i]->SetKolomReadonly(0, true);
    QFont vet = Labels[i]->font();
    vet.setBold(true);
    Labels[i]->setFont(vet);
    Labels[i]->adjustSize();
    PlaatsRijen();
    // A hidden window, as during construction, gets no focus step. Otherwise the focus goes to the
    // starting capital, or to the deposit when the starting capital is the read-only result.
    if (isVisible())
        (grootheid == sgBeginkapitaal ? Grids[sgSpaarbedrag] : Grids[sgBeginkapitaal])->setFocus();
    CalcPagina();
}

void TfrmSparen::PlaatsRijen()
{
    int top = kEersteTop;
    for (TSpaarGrootheid g : kStapelVolgorde) {
        const auto i = static_cast<std::size_t>(g);
        // With the interest as result, starting capital, deposit, duration and final capital stand
        // at 12, 30, 48 and 66 and the interest at 114. There is no gap, because top moves only
        // for input rows.
        const int rijTop = g == teBerekenen_ ? kResultaatTop : top;
        if (g != teBerekenen_)
            top += kStap;
        Labels[i]->move(kLabelX, rijTop);
        Grids[i]->move(kGridX, rijTop - 3);
    }
}

bool TfrmSparen::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    // The labels work as a second set of buttons: the index of the label that was clicked is the
    // quantity.
    if (IsKlikLoslaten(object, gebeurtenis))
        for (std::size_t i = 0; i < Labels.size(); ++i)
            if (object == Labels[i]) {
                KiesTeBerekenen(static_cast<TSpaarGrootheid>(i));
                return true;
            }
    return THlvDlgForm::eventFilter(object, gebeurtenis);
}

void TfrmSparen::showEvent(QShowEvent* gebeurtenis)
{
    // A spontaneous show comes from the window system, for example after minimising, and must not
    // overwrite the value saved when the dialog opened.
    if (!gebeurtenis->spontaneous())
        bewaardGewijzigd_ = Gewijzigd;
    THlvDlgForm::showEvent(gebeurtenis);
}

void TfrmSparen::hideEvent(QHideEvent* gebeurtenis)
{
    THlvDlgForm::hideEvent(gebeurtenis);
    // The calculator changes no return: the return's own flag comes back as it was.
    if (!gebeurtenis->spontaneous())
        Gewijzigd = bewaardGewijzigd_;
}

void ToonSpaarcalculator(THlvHoofdForm& hoofd)
{
    TfrmSparen* dialoog = nullptr;
    hoofd.DoeModaleDialoog(dialoog);
}

} // namespace halvorin
