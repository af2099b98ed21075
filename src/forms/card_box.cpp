/*
 * Shows cards from the owner's store as grid rows, with lines and total labels placed underneath.
 * When the cursor leaves the last row forward, TDsGrid asks the box for room, NieuweKaart claims a
 * free card, and VoegKaartToe gives it a row and binds its fields to the cells. The list getoond_
 * holds pointers into the owner's vector and the bindings receive addresses of card fields, so
 * that vector must not reallocate while cards are shown.
 */
#include "forms/card_box.h"

#include "forms/scheme_colours.h"
#include "forms/variable_binding.h"
#include "foundation/user_interaction.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace halvorin {

namespace {

// The order of the integers in the columns, outside mode 3.
constexpr int kPositieVolgorde[18] = {4, 5, 6, 7, 8, 1, 2, 3, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};

} // namespace

TDsGrid::TDsGrid(TDoos& doos, QWidget* ouder) : TKolomGrid(ouder), doos_(doos)
{
    setObjectName(QStringLiteral("DsGrid"));
}

void TDsGrid::SetSizeGridGoed()
{
    TKolomGrid::SetSizeGridGoed();
    doos_.Indeling();
}

bool TDsGrid::VerlaatGrid(int richting)
{
    if (richting == RichtingVooruit && Model().Row() >= RijCount() - 1 && doos_.HeeftRuimte()) {
        TKaart* kaart = doos_.NieuweKaart();
        doos_.VoegKaartToe(kaart);
        if (kaart)
            StuurNaarCel(0, RijCount() - 1);
        // Runs without a new card too: the step counts as handled and the cursor stays in the
        // grid.
        setFocus();
        return true;
    }
    return TKolomGrid::VerlaatGrid(richting);
}

void TDsGrid::keyPressEvent(QKeyEvent* e)
{
    // Returning without the base class leaves the event accepted, so Qt does not offer it to the
    // parent widget either.
    if (e->key() == Qt::Key_F1 && e->modifiers().testFlag(Qt::ShiftModifier)) {
        if (Piep)
            Piep();
        return;
    }
    TKolomGrid::keyPressEvent(e);
}

TDsCalc::TDsCalc(QWidget* ouder) : TCalcLabel(ouder)
{
    hide();
    SetLabelOpmaak(loGetal);
    PasOpmaakToe(loGetal, 9, FontNaam(font()));
}

TDsLijn::TDsLijn(QWidget* ouder) : THlvLijn(ouder)
{
    hide();
}

TDoos::TDoos(QWidget* ouder) : QFrame(ouder), grid_(new TDsGrid(*this, this))
{
    setFrameShape(QFrame::NoFrame);
    // Without fixed rows, grid row n holds card n of getoond_.
    grid_->Model().ZetFixedRows(0);
    grid_->move(leftMargin_, topMargin_);
    // Other methods index nineteen entries of both lists without a check, so they are filled here,
    // before the box is laid out.
    for (int n = 0; n < 19; ++n) {
        auto* calc = new TDsCalc(this);
        calc->setObjectName(QStringLiteral("DsCalc%1").arg(n));
        calcs_.push_back(calc);
        auto* lijn = new TDsLijn(this);
        lijn->setObjectName(QStringLiteral("DsLijn%1").arg(n));
        lijnen_.push_back(lijn);
    }
}

void TDoos::ZetAlleenLezen(bool waarde)
{
    grid_->ZetAlleenLezen(waarde);
}

void TDoos::SetTekstKleur(TColor kleur)
{
    const int grootte = grid_->font().pointSize();
    for (int n = 0; n < 19; ++n) {
        lijnen_[static_cast<std::size_t>(n)]->SetColor(kleur);
        calcs_[static_cast<std::size_t>(n)]->PasOpmaakToe(loGetal, grootte, FontNaam(grid_->font()));
    }
    tekstKleur_ = kleur;
}

void TDoos::SetTopMargin(int waarde)
{
    if (waarde == topMargin_)
        return;
    // Only the grid moves here; the box size, lines and labels follow at the next Indeling.
    topMargin_ = waarde;
    grid_->move(grid_->x(), waarde + grid_->Model().GridLineWidth());
}

void TDoos::SetLeftMargin(int waarde)
{
    if (waarde == leftMargin_)
        return;
    leftMargin_ = waarde;
    grid_->move(waarde + grid_->Model().GridLineWidth(), grid_->y());
}

void TDoos::SetMaxRijCount(int waarde)
{
    // Takes effect when the next card is added or HeeftRuimte is asked; the grid is not resized
    // here.
    maxRijCount_ = waarde;
}

void TDoos::Indeling()
{
    // With a top margin of 24, the grid at y 24 and 80 high, and rows of 20, the box becomes 164
    // high. The lines then start at 105 and, if 1 high, the labels at 107. Horizontal positions
    // are left alone.
    const int rijHoogte = grid_->Model().RowHeight(0);
    resize(grid_->width() + 2 * leftMargin_, topMargin_ + grid_->height() + 3 * rijHoogte);
    const int g = grid_->y() + grid_->height();
    for (int n = 0; n < 19; ++n) {
        TDsLijn* lijn = lijnen_[static_cast<std::size_t>(n)];
        lijn->move(lijn->x(), g + 1);
        TDsCalc* calc = calcs_[static_cast<std::size_t>(n)];
        calc->move(calc->x(), g + lijn->LijnHoogte() + 2);
    }
}

void TDoos::Reset()
{
    huidigeKaart_ = -1;
    for (int n = 0; n < 19; ++n) {
        calcs_[static_cast<std::size_t>(n)]->hide();
        calcs_[static_cast<std::size_t>(n)]->OntkoppelGrid();
        lijnen_[static_cast<std::size_t>(n)]->hide();
        lijnen_[static_cast<std::size_t>(n)]->OntkoppelGrid();
    }
    // Only the pointers go: the cards keep their state in the store, and the next card added takes
    // row 0 again.
    getoond_.clear();
    if (HuidigeVarList)
        HuidigeVarList->Reset();
}

TKaart* TDoos::NieuweKaart()
{
    if (kaarten_ && teller_) {
        const int einde = std::min(kMaxKaarten, static_cast<int>(kaarten_->size()));
        // The counter also moves past cards in use and is not turned back here, so a card freed
        // behind it is not found again until the owner lowers it. With counter 3, card 3 in use
        // and card 4 free, card 4 is returned and the counter becomes 5.
        while (*teller_ < einde) {
            TKaart& kaart = (*kaarten_)[static_cast<std::size_t>(*teller_)];
            ++*teller_;
            if (kaart.Staat != 0)
                continue;
            // The whole record is wiped before the kind is filled in; the code and flag lie
            // outside it and are set separately.
            kaart.Gegevens = TKaartGegevens{};
            kaart.Staat = 2;
            kaart.Gegevens.Soort = Config.Soort.substr(0, 7);
            kaart.Code = Config.Code;
            kaart.Vlag = false;
            return &kaart;
        }
    }
    MessageDialog("De kaartenbak is vol. Er kunnen geen nieuwe kaarten meer toegevoegd worden.", mtWarning,
                  mbOKAlleen, 0);
    return nullptr;
}

void TDoos::VoegKaartToe(TKaart* kaart)
{
    if (!kaart) {
        MessageDialog("Kaartenbak is vol...", mtWarning, mbOKAlleen, 0);
        return;
    }
    const int getoond = static_cast<int>(getoond_.size());
    // Existing rows are used up first. With a maximum of 4, the fifth row makes the grid size
    // itself again if its scroll bar is not yet visible, which also runs Indeling.
    if (getoond >= grid_->RijCount()) {
        grid_->Model().ZetRowCount(grid_->RijCount() + 1);
        grid_->Model().ZetShownRowCount(maxRijCount_);
        if (grid_->RijCount() > maxRijCount_ && !grid_->verticalScrollBar()->isVisible())
            grid_->SetSizeGridGoed();
    }
    getoond_.push_back(kaart);
    KoppelKaart(kaart->Gegevens, getoond);
}

// The column number rises only for fields that are shown, so no gaps appear. With the second text
// and positions 1 and 4 on, the columns are name, text, integer 4, integer 1; in mode 3 integer 1
// comes before 4.
void TDoos::KoppelKaart(TKaartGegevens& gegevens, int rij)
{
    if (!HuidigeVarList)
        return;
    int kolom = 0;
    const auto Toon = [](TTransClass* binding) {
        if (binding)
            VarNaarScherm(*binding);
    };
    Toon(KoppelKolomGrid(kolom++, rij, grid_, &gegevens.Naam));
    for (int t = 0; t < 3; ++t)
        if (Config.Teksten[static_cast<std::size_t>(t)])
            Toon(KoppelKolomGrid(kolom++, rij, grid_, &gegevens.Teksten[static_cast<std::size_t>(t)]));
    for (int i = 1; i <= 18; ++i) {
        const int p = Config.Modus == 3 ? i : kPositieVolgorde[i - 1];
        if (Config.Posities[static_cast<std::size_t>(p)])
            Toon(KoppelKolomGridInteger(kolom++, rij, grid_, &gegevens.Getallen[static_cast<std::size_t>(p)]));
    }
    if (Config.Teken)
        Toon(KoppelKolomGrid(kolom++, rij, grid_, &gegevens.Teken));
}

bool TDoos::HeeftRuimte() const
{
    const int c = static_cast<int>(getoond_.size());
    // With a maximum of 4, two cards give -1 and there is room. Three cards give 0, so one of
    // those three must be in state 1; with six, only the last three count. NieuweKaart sets state
    // 2, so a fresh card makes no room by itself.
    const int a = c - maxRijCount_ + 1;
    if (a < 0)
        return true;
    for (int i = a; i < c; ++i)
        if (getoond_[static_cast<std::size_t>(i)]->Staat == 1)
            return true;
    return false;
}

void TDoos::ZetFocus()
{
    // After Reset the current card is -1, which lands on row 0.
    grid_->StuurNaarCel(0, huidigeKaart_ + 1);
    grid_->setFocus();
}

void TDoos::PasThemaToe(const TThema& t)
{
    SetTekstKleur(KleurTekst);
    SetAchtergrondKleur(KleurAchtergrond);
    PasGridThemaToe(*grid_, t);
}

} // namespace halvorin
