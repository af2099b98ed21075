/*
 * Edits the items of one profit row in a working copy and gives them back when the dialog hides.
 * SetRow fills the copy, InitVarList binds the grids to its items, and CalcPagina cleans up the
 * list, computes the totals and binds again when items came or went. FormShow records the starting
 * state against which FormHide decides whether anything changed; FormHide then copies the items
 * into the row, unless the result is mrIgnore. For a row with ConsState 1 a second, read-only grid
 * shows the members' figures. Modus, taken from and returned in the TDetailOpdracht, carries the
 * choice to use the items.
 */
#include "profit/ui/winst_detail_dialog.h"

#include "forms/column_grid.h"
#include "forms/house_buttons.h"
#include "forms/house_check_box.h"
#include "forms/house_labels.h"
#include "forms/main_window_services.h"
#include "forms/report_engine.h"
#include "foundation/screen_routines.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "foundation/ui/window_messages.h"
#include "profit/profit_rounding.h"
#include "profit/ui/fiscal_unity_dialog.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>

#include <array>

namespace halvorin {

namespace {

// Positions and sizes of the dialog, in pixels of the 9-point form font.
constexpr int kBreedte = 720;
constexpr int kHoogte = 500;
constexpr int kGridLinks = 10;
constexpr int kKopTop = 84;
constexpr int kFETop = 118;
constexpr int kNormaalHoogte = 220;
constexpr int kZichtbaarNormaal = 10;
constexpr int kZichtbaarFE = 5;

// Makes every column a 12-character amount column. Callers that need a description or a j/n column
// change it afterwards, and do so before their call of NaLaden.
TKolomGrid* MaakGrid(QWidget* ouder, int kolommen, int rijen, bool alleenLezen)
{
    auto* grid = new TKolomGrid(ouder);
    grid->Model().ZetFixedRows(0);
    grid->Model().ZetFixedCols(0);
    grid->Model().ZetAfmetingen(kolommen, rijen, kolommen, rijen);
    for (int k = 0; k < kolommen; ++k) {
        TColObject& kolom = grid->Kolom(k);
        kolom.SetValidatie(valExt);
        kolom.SetMaxKars(12);
        kolom.SetReadonly(alleenLezen);
    }
    return grid;
}

void ZetTekstKolom(TKolomGrid* grid, int breedte)
{
    grid->Kolom(0).SetValidatie(valTekstMetAcc);
    grid->Kolom(0).SetMaxKars(static_cast<std::int16_t>(breedte));
}

QLabel* Label(QWidget* ouder, const QString& tekst, int x, int y, int breedte = 110,
              Qt::Alignment uitlijning = Qt::AlignRight)
{
    auto* label = new QLabel(tekst, ouder);
    label->setAlignment(uitlijning | Qt::AlignTop);
    label->setGeometry(x, y, breedte, 32);
    return label;
}

TCalcLabel* SaldoLabel(QWidget* ouder)
{
    auto* label = new TCalcLabel(ouder);
    label->SetHetType(valExt);
    label->SetMaxLength(12);
    return label;
}

// Cuts as well as pads: a description longer than 39 characters would otherwise push the amounts
// behind it out of their columns.
std::string Regel39(const std::string& tekst)
{
    return rapport::LinksUitlijnen(tekst.substr(0, std::min<std::size_t>(tekst.size(), 39)), 39);
}

// Each field follows one space, so after the 39 characters of the description the first field
// starts at position 41, the first of the positions Afdrukken gives for the summation line.
std::string KopRegel(const std::array<const char*, 5>& velden)
{
    std::string regel = Regel39("");
    for (const char* veld : velden) regel += " " + rapport::RechtsUitlijnen(veld, kBedragKolomBreedte);
    return regel;
}

std::int64_t Heel(long double bedrag)
{
    return static_cast<std::int64_t>(profit_rounding::RoundHalfAwayFromZero(bedrag));
}

// Follows the layout of KopRegel but fills only four fields; the caller can append the fifth, the
// exclusion mark.
std::string BedragenRegel(const std::string& omschrijving, long double a, long double b, long double c,
                          long double d)
{
    std::string regel = Regel39(omschrijving);
    for (long double bedrag : {a, b, c, d}) regel += " " + rapport::BedragVeld(Heel(bedrag));
    return regel;
}

} // namespace

TKolWinstDlg::TKolWinstDlg(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setWindowTitle(QStringLiteral("Winstaangiftespecificatie"));
    resize(kBreedte, kHoogte);

    auto* groep = new QGroupBox(this);
    groep_ = groep;
    groep->setGeometry(kGridLinks, 6, kBreedte - 2 * kGridLinks, 40);
    lbTitle = new QLabel(groep);
    lbTitle->setGeometry(8, 10, kBreedte - 120, 22);
    QFont vet = lbTitle->font();
    vet.setBold(true);
    lbTitle->setFont(vet);
    lbValuta = new QLabel(NaarQString(ValutaTeken), groep);
    lbValuta->setGeometry(kBreedte - 60, 10, 30, 22);

    cbUseValue = new THlvCheckBox(QStringLiteral("Gebruik de ingevulde waarden"), this);
    cbUseValue->setGeometry(kGridLinks, 52, 260, 22);
    cbHoldBAPI = new THlvCheckBox(QStringLiteral("De ingevulde specificatie niet sturen"), this);
    cbHoldBAPI->setGeometry(290, 52, 300, 22);

    // kgFE: the members, with their total below it.
    kgFE = MaakGrid(this, 5, 1, true);
    ZetTekstKolom(kgFE, 30);
    kgFE->NaLaden();
    kgFE->move(kGridLinks, kFETop);
    kgChildTotal = MaakGrid(this, 4, 1, true);
    kgChildTotal->NaLaden();
    KGNormaal = MaakGrid(this, 6, 1, false);
    ZetTekstKolom(KGNormaal, 30);
    // The j/n column starts read-only; FormShow opens it only for a row with ConsState 2.
    KGNormaal->Kolom(5).SetValidatie(valJN);
    KGNormaal->Kolom(5).SetReadonly(true);
    KGNormaal->NaLaden();
    // The inserted line's mark is typed in brackets, which descriptions do not take otherwise.
    KGNormaal->Kolom(0).SetSpecStr(ToegestaneTekens[valTekstMetAcc] + "[]");
    KGNormaal->BijInvoegenRegel = [](TKolomGrid&, std::string& tekst) { tekst = "[Nieuwe regel]" + tekst; };
    kgTotalen = MaakGrid(this, 4, 1, true);
    kgTotalen->NaLaden();
    clSaldoFisc1 = SaldoLabel(this);
    clSaldoFisc2 = SaldoLabel(this);

    const int x0 = kGridLinks + KGNormaal->Model().ColWidth(0);
    const int w = KGNormaal->Model().ColWidth(1);
    Label(this, QStringLiteral("Omschrijving"), kGridLinks + 4, kKopTop + 16, 200, Qt::AlignLeft);
    Label(this, QStringLiteral("Commercieel"), x0, kKopTop + 16, w);
    Label(this, QStringLiteral("Fiscaal +/–"), x0 + w, kKopTop + 16, w);
    Label(this, QStringLiteral("Commercieel\nvorig jaar"), x0 + 2 * w, kKopTop, w);
    Label(this, QStringLiteral("Fiscaal +/–\nvorig jaar"), x0 + 3 * w, kKopTop, w);
    ExclLabels.push_back(Label(this, QStringLiteral("Excl. *)\nj/n"), x0 + 4 * w, kKopTop, w));
    ExclLabels.push_back(Label(this, QStringLiteral("*) Regels met Excl. = ja blijven buiten consolidatie"),
                               kGridLinks, kHoogte - 70, 420, Qt::AlignLeft));
    // This label must stay the last of ExclLabels: it is hidden through back(), here and again in
    // FormShow after the whole list has been shown.
    ExclLabels.push_back(Label(this, QStringLiteral("j/n"), x0 + 5 * w, kKopTop + 16, 40, Qt::AlignLeft));
    ExclLabels.back()->hide();
    // PlaatsNormaal positions these by index: 0 is the caption of the members' total, 1 the button
    // that opens the specification. Keep that order when adding to the list.
    FELabels.push_back(Label(this, QStringLiteral("Uit moeder/dochtermijen"), kGridLinks + 4, 0, 200,
                             Qt::AlignLeft));
    sbDropDown = new THlvSpeedButton(this);
    sbDropDown->setText(QStringLiteral("..."));
    sbDropDown->setToolTip(QStringLiteral("Specificatie voor fiscale eenheid"));
    FELabels.push_back(sbDropDown);
    connect(sbDropDown, &QToolButton::clicked, this, [this] { VangUitzondering([this] { ShowCommSpecificatie(); }); });
    totaalLabel_ = Label(this, QStringLiteral("Totaal"), kGridLinks + 4, 0, 200, Qt::AlignLeft);
    saldoLabel_ = Label(this, QStringLiteral("Saldo"), kGridLinks + 4, 0, 200, Qt::AlignLeft);

    OKButton = new THlvBitBtn(this);
    OKButton->setText(QStringLiteral("&Sluiten"));
    OKButton->setToolTip(QStringLiteral("Esc"));
    HlvBitBtn1 = new THlvBitBtn(this);
    HlvBitBtn1->setText(QStringLiteral("&Help"));
    bbAfdukken = new THlvBitBtn(this);
    bbAfdukken->setText(QStringLiteral("&Afdrukken"));
    int knopX = kBreedte - 3 * 100 - kGridLinks;
    for (THlvBitBtn* knop : {bbAfdukken, HlvBitBtn1, OKButton}) {
        knop->setGeometry(knopX, kHoogte - 40, 92, 28);
        knopX += 100;
    }
    // Closing first requires that the current field can be left, so a refused entry keeps the
    // dialog open.
    connect(OKButton, &QPushButton::clicked, this, [this] {
        if (VerlaatVeldOk()) ZetModalResult(mrOk);
    });
    connect(HlvBitBtn1, &QPushButton::clicked, this, [this] { ToonHelp(); });
    connect(bbAfdukken, &QPushButton::clicked, this, [this] { VangUitzondering([this] { Afdrukken(); }); });
    ontwerpTop_ = kFETop;
}

TKolWinstDlg::~TKolWinstDlg() = default;

// Takes a copy of the items, so editing leaves the row's own items alone until FormHide. The row
// itself is only pointed to and must outlive its use here. With a null row the copy holds just the
// blank line that Opschonen adds while eersteKeer_ is set.
void TKolWinstDlg::SetRow(TLRowData* rij)
{
    rij_ = rij;
    werkkopie_.ClearItems();
    if (rij) werkkopie_.CopyItems(*rij);
    eersteKeer_ = true;
    Opschonen();
}

void TKolWinstDlg::ZetTitel(const std::string& titel)
{
    lbTitle->setText(NaarQString(titel));
}

void TKolWinstDlg::Initialiseer(void* parameter)
{
    THlvDlgForm::Initialiseer(parameter);
    auto* opdracht = static_cast<TDetailOpdracht*>(parameter);
    // If SetRow was called beforehand, that row stays and the whole order is ignored here,
    // including its Modus and MaxRegels.
    if (!opdracht || rij_) return;
    // Modus has to be set before SetRow, because the Opschonen call in there reads it to set the
    // check box.
    Modus = opdracht->Modus;
    MaxRegels = opdracht->MaxRegels;
    SetRow(opdracht->Rij);
    ZetTitel(opdracht->Titel);
}

// ---- the form cycle ----

void TKolWinstDlg::Opschonen()
{
    // Brings the working copy to its normal form, the filled items in order with at most one blank
    // line at the end, and then sets the check boxes to match. It can add and delete items, so
    // bindings made earlier may no longer fit; CalcPagina checks for that.
    heeftItems_ = false;
    // Decides whether a blank line for new input belongs at the end. With MaxRegels 5 it appears
    // up to four filled items and not at five; with 0 only the ceiling of 99 items counts. Before
    // the first showing the line is added regardless of these limits.
    const bool blancoErbij = [this] {
        int aantalGevuld = 0;
        for (int i = 0; i < werkkopie_.Count(); ++i) aantalGevuld += werkkopie_.GetItem(i)->IsEmpty() ? 0 : 1;
        return eersteKeer_ || ((MaxRegels == 0 || aantalGevuld < MaxRegels) && aantalGevuld < 99);
    }();
    // Blank items go; a blank last item that would come back at once is kept, so its bindings stay.
    const int laatste = werkkopie_.Count() - 1;
    // Runs from the end, so a deletion does not shift the items still to be visited. For A, blank,
    // B, blank, with a blank line wanted, index 3 stays and index 1 goes, which leaves A, B, blank
    // and nothing to add.
    for (int i = laatste; i >= 0; --i) {
        if (!werkkopie_.GetItem(i)->IsEmpty()) {
            heeftItems_ = true;
            continue;
        }
        if (i == laatste && blancoErbij) continue;
        werkkopie_.DeleteItem(i);
    }
    if (blancoErbij && (werkkopie_.Count() == 0 || !werkkopie_.GetItem(werkkopie_.Count() - 1)->IsEmpty()))
        werkkopie_.AddItem();
    if (heeftItems_) {
        // Changed items, or Modus 2, switch the use of the values on. Otherwise the box keeps its
        // state.
        if (TestItemsGewijzigd() || Modus == 2) cbUseValue->setChecked(true);
        cbHoldBAPI->SetEnabled(true);
        cbUseValue->SetEnabled(true);
    } else {
        cbUseValue->SetEnabled(false);
        cbUseValue->setChecked(false);
        cbHoldBAPI->SetEnabled(false);
        cbHoldBAPI->setChecked(false);
    }
    // Must come after the block above, since it overrides it: with ConsState 1 the values are in
    // use whatever the items are, and neither box can be operated.
    if (rij_ && rij_->ConsState == 1) {
        cbUseValue->setChecked(true);
        cbUseValue->SetEnabled(false);
        cbHoldBAPI->setChecked(false);
        cbHoldBAPI->SetEnabled(false);
    }
}

// Compares by position up to the longer of the two lists, with a blank item in place of one that
// is missing. A row with two items against a copy with those two and a blank third line thus
// compares that third line with a blank one. An item that moved to another position counts as a
// change.
bool TKolWinstDlg::TestItemsGewijzigd() const
{
    if (!rij_) return false;
    const int n = std::max(werkkopie_.Count(), rij_->Count());
    TWinstItem blanco;
    for (int i = 0; i < n; ++i) {
        const TWinstItem* kopie = i < werkkopie_.Count() ? werkkopie_.GetItem(i) : &blanco;
        const TWinstItem* origineel = i < rij_->Count() ? rij_->GetItem(i) : &blanco;
        if (!kopie->SameAs(origineel)) return true;
    }
    return false;
}

void TKolWinstDlg::InitVarList()
{
    THlvDlgForm::InitVarList();
    if (!rij_) return;
    // The list must have its final length before the binding below, because this call can delete
    // items the cells would point at.
    Opschonen();
    lbValuta->setVisible(true);
    lbValuta->setToolTip(QStringLiteral("Bedragen in ") + NaarQString(ValutaTeken));

    leden_.clear();
    rij_->GetMemberList(leden_);
    const int aantalLeden = std::max<int>(1, static_cast<int>(leden_.size()));
    // The extra blank entry gives the grid one line when there are no members. It is added before
    // any address is taken, since the cells point into the vector's elements. Afdrukken recognises
    // the entry by its missing package.
    if (leden_.empty()) leden_.emplace_back();
    kgFE->Model().ZetRijen(aantalLeden, std::min(aantalLeden, kZichtbaarFE));
    for (int i = 0; i < aantalLeden; ++i) {
        TSimpleData& lid = leden_[static_cast<std::size_t>(i)];
        KoppelKolomGrid(0, i, kgFE, &lid.Omsch);
        KoppelKolomGridExtended(1, i, kgFE, &lid.Commerc);
        KoppelKolomGridExtended(2, i, kgFE, &lid.Mutatie);
        KoppelKolomGridExtended(3, i, kgFE, &lid.Comm_VJ);
        KoppelKolomGridExtended(4, i, kgFE, &lid.Muta_VJ);
    }
    KoppelKolomGridExtended(0, 0, kgChildTotal, &ledenTotaal_.Commerc);
    KoppelKolomGridExtended(1, 0, kgChildTotal, &ledenTotaal_.Mutatie);
    KoppelKolomGridExtended(2, 0, kgChildTotal, &ledenTotaal_.CommVJ);
    KoppelKolomGridExtended(3, 0, kgChildTotal, &ledenTotaal_.MutaVJ);

    const int aantal = werkkopie_.Count();
    KGNormaal->Model().ZetRijen(aantal, std::min(aantal, kZichtbaarNormaal));
    // Remembers which items the cells point at, so that CalcPagina can see when the list no longer
    // matches them.
    gebonden_.clear();
    for (int i = 0; i < aantal; ++i) {
        TWinstItem* item = werkkopie_.GetItem(i);
        gebonden_.push_back(item);
        // The dialog's working copy: what it changes goes back into the row through the marking copy.
        for (TTransClass* binding : {KoppelKolomGrid(0, i, KGNormaal, &item->Omsch),
                                     KoppelKolomGridExtended(1, i, KGNormaal, &item->Commerc),
                                     KoppelKolomGridExtended(2, i, KGNormaal, &item->Mutatie),
                                     KoppelKolomGridExtended(3, i, KGNormaal, &item->Comm_VJ),
                                     KoppelKolomGridExtended(4, i, KGNormaal, &item->Muta_VJ),
                                     KoppelKolomGrid(5, i, KGNormaal, &item->Exclude)})
            if (binding)
                binding->Werkkopie = true;
    }
    KoppelKolomGridExtended(0, 0, kgTotalen, &itemTotaal_.Commerc);
    KoppelKolomGridExtended(1, 0, kgTotalen, &itemTotaal_.Mutatie);
    KoppelKolomGridExtended(2, 0, kgTotalen, &itemTotaal_.CommVJ);
    KoppelKolomGridExtended(3, 0, kgTotalen, &itemTotaal_.MutaVJ);
    KoppelCalcLabelExtended(clSaldoFisc1, &SaldoFiscaal);
    KoppelCalcLabelExtended(clSaldoFisc2, &SaldoFiscaalVJ);
    // Unlike the items, this box is bound directly to the field of the row and not to the working
    // copy.
    KoppelCheckBox(cbHoldBAPI, &rij_->HoldBAPI);
    PlaatsNormaal(rij_->ConsState != 1);
}

// Cleans up first, so the sums run over the final list, then rebuilds both totals from zero. The
// totals are members that the grids are bound to, and Afdrukken prints them as this calculation
// left them.
void TKolWinstDlg::CalcPagina()
{
    if (!rij_) return;
    Opschonen();
    itemTotaal_.Clear();
    ledenTotaal_.Clear();
    // For this account type the adjustment cancels the commercial amount: 500 gives -500, so the
    // item adds nothing to the fiscal balance. It must happen before the items are summed, and it
    // overwrites whatever the adjustment columns held.
    if (rij_->RekeningType == TRekeningType::rtResComm) {
        for (int i = 0; i < werkkopie_.Count(); ++i) {
            TWinstItem& item = *werkkopie_.GetItem(i);
            item.Mutatie = -item.Commerc;
            item.Muta_VJ = -item.Comm_VJ;
        }
    }
    werkkopie_.SumIntoSaldo(itemTotaal_);
    if (rij_->ConsState == 1 && WinstData) {
        WinstData->SumMembersIntoSaldo(ledenTotaal_, rij_->GetNr());
        // Unless the fiscal unity is a manual one, the members' amounts count in the total: items
        // of 100 and members of 250 give 350. With a manual one the members' total is only shown
        // beside it.
        if (!WinstData->IsManualFiscaleEenheid()) {
            itemTotaal_.Commerc += ledenTotaal_.Commerc;
            itemTotaal_.Mutatie += ledenTotaal_.Mutatie;
            itemTotaal_.CommVJ += ledenTotaal_.CommVJ;
            itemTotaal_.MutaVJ += ledenTotaal_.MutaVJ;
        }
    }
    // Comes after the members have been added, so the balances include them where they count.
    // Commercial 350 with an adjustment of -50 gives 300.
    SaldoFiscaal = itemTotaal_.Commerc + itemTotaal_.Mutatie;
    SaldoFiscaalVJ = itemTotaal_.CommVJ + itemTotaal_.MutaVJ;
    // Items that came or went since the binding: bind again, so that no binding points at a removed item.
    bool anders = static_cast<int>(gebonden_.size()) != werkkopie_.Count();
    // Comparing the number alone is not enough: when one item goes and another is added the count
    // stays equal while a cell still points at the old one. Hence the items are compared by
    // address.
    for (int i = 0; !anders && i < werkkopie_.Count(); ++i)
        anders = gebonden_[static_cast<std::size_t>(i)] != werkkopie_.GetItem(i);
    if (anders && HuidigeVarList) InitVarList();
}

void TKolWinstDlg::SetHelpContext()
{
    THlvDlgForm::SetHelpContext();
    // Replaces the context set by the base class with the name of the current page in the main
    // window, if there is one.
    if (HoofdForm) HelpContextString = HoofdForm->HuidigePaginaNaam();
}

// Escape closes with mrOk, just like the close button, so FormHide still stores the items; it does
// not cancel the edits.
void TKolWinstDlg::EscapeToets()
{
    if (VerlaatVeldOk()) ZetModalResult(mrOk);
}

// Places everything from top to bottom, each part from the real height of the one above. With
// opFEPlek the item grid takes the spot of the members' grid; otherwise it goes below the members
// and their total. The callers pass true when ConsState is not 1, which is when the members' grid
// is hidden.
void TKolWinstDlg::PlaatsNormaal(bool opFEPlek)
{
    const bool fe = rij_ && rij_->ConsState == 1;
    kgFE->setVisible(fe);
    kgChildTotal->setVisible(fe);
    for (QWidget* w : FELabels) w->setVisible(fe);
    int y = kFETop;
    if (fe) {
        kgFE->SetSizeGridGoed();
        y = kgFE->y() + kgFE->height() + 2;
        kgChildTotal->move(kGridLinks + kgFE->Model().ColWidth(0), y);
        FELabels[0]->move(kGridLinks + 4, y + 2);
        FELabels[1]->setGeometry(kGridLinks + kgFE->Model().ColWidth(0) - 24, y, 20, 20);
        y += kgChildTotal->height() + 2;
    }
    KGNormaal->move(kGridLinks, opFEPlek ? kFETop : y);
    KGNormaal->SetSizeGridGoed();
    // The height is limited only at the upper spot; below the members the grid keeps the size
    // SetSizeGridGoed gave it.
    if (opFEPlek && KGNormaal->height() > kNormaalHoogte) KGNormaal->resize(KGNormaal->width(), kNormaalHoogte);
    const int onder = KGNormaal->y() + KGNormaal->height() + 4;
    const int x0 = kGridLinks + KGNormaal->Model().ColWidth(0);
    kgTotalen->move(x0, onder);
    totaalLabel_->move(kGridLinks + 4, onder + 2);
    const int saldoY = onder + kgTotalen->height() + 8;
    saldoLabel_->move(kGridLinks + 4, saldoY + 2);
    const int w = KGNormaal->Model().ColWidth(1);
    // Each balance stands under the adjustment column of its own year: the second amount column
    // for this year, the fourth for last year.
    clSaldoFisc1->setGeometry(x0 + w, saldoY, w, 20);
    clSaldoFisc2->setGeometry(x0 + 3 * w, saldoY, w, 20);
    // The dialog is as wide as its widest grid; the buttons stay at its lower right.
    int breedte = KGNormaal->x() + KGNormaal->width();
    if (fe) breedte = std::max(breedte, kgFE->x() + kgFE->width());
    breedte = std::max(breedte + kGridLinks, 560);
    resize(breedte, kHoogte);
    // Three steps of 100 plus the margin are reserved at the right. At the minimum width of 560
    // the buttons start at 250, 350 and 450.
    int knopX = breedte - 3 * 100 - kGridLinks;
    for (THlvBitBtn* knop : {bbAfdukken, HlvBitBtn1, OKButton}) {
        knop->setGeometry(knopX, kHoogte - 40, 92, 28);
        knopX += 100;
    }
    groep_->resize(breedte - 2 * kGridLinks, groep_->height());
    lbValuta->move(groep_->width() - 40, lbValuta->y());
}

void TKolWinstDlg::showEvent(QShowEvent* e)
{
    THlvDlgForm::showEvent(e);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored. Running FormShow then would set the check box and the starting state anew in the
    // middle of editing.
    if (!e->spontaneous()) VangUitzondering([this] { FormShow(); });
}

void TKolWinstDlg::FormShow()
{
    if (!rij_) return;
    // From here on Opschonen applies the limits on the number of lines, so the call further down
    // can remove the blank line that SetRow allowed.
    eersteKeer_ = false;
    itemsGewijzigd_ = false;
    // A row that is fiscal only takes no commercial amounts. Columns 1 and 3 stay open, each for
    // its own year, only if an item already has an amount there, so that it can still be altered.
    if (rij_->IsAlleenFiscaal()) {
        bool comm = false, commVJ = false;
        for (int i = 0; i < werkkopie_.Count(); ++i) {
            comm = comm || werkkopie_.GetItem(i)->Commerc != 0;
            commVJ = commVJ || werkkopie_.GetItem(i)->Comm_VJ != 0;
        }
        KGNormaal->SetKolomReadonly(1, !comm);
        KGNormaal->SetKolomReadonly(3, !commVJ);
    }
    Opschonen();
    if (heeftItems_) {
        // Set after Opschonen, which may have switched the box on itself: at the start only Modus
        // decides, and ConsState 1 overrides it below.
        cbUseValue->setChecked(Modus == 2);
        cbHoldBAPI->setChecked(rij_->IsHoldBAPI());
    }
    if (rij_->ConsState == 1) cbUseValue->setChecked(true);
    // The state FormHide compares with, so it has to be taken after the last assignment to the box
    // above.
    gebruikBijTonen_ = cbUseValue->isChecked();
    KGNormaal->Model().ZetRijen(werkkopie_.Count(), std::min(werkkopie_.Count(), kZichtbaarNormaal));
    switch (rij_->ConsState) {
    case 1:
        // For these two account types the adjustments of a row with ConsState 1 cannot be typed;
        // for rtResComm CalcPagina derives them from the commercial amounts.
        if (rij_->RekeningType == TRekeningType::rtWinstRes || rij_->RekeningType == TRekeningType::rtResComm) {
            KGNormaal->SetKolomReadonly(2, true);
            KGNormaal->SetKolomReadonly(4, true);
        }
        for (QWidget* w : ExclLabels) w->hide();
        break;
    case 2:
        for (QWidget* w : ExclLabels) w->show();
        KGNormaal->SetKolomReadonly(5, false);
        break;
    default:
        for (QWidget* w : ExclLabels) w->hide();
        break;
    }
    ExclLabels.back()->hide();
    PlaatsNormaal(rij_->ConsState != 1);
    // Kept so that FormHide can start from the value at opening and set the flag only for a real
    // difference.
    bewaardGewijzigd_ = Gewijzigd;
}

void TKolWinstDlg::hideEvent(QHideEvent* e)
{
    // Runs before the base class handles the event, and only for a hide by the program: minimising
    // the window must not store the items or finish the dialog.
    if (!e->spontaneous()) VangUitzondering([this] { FormHide(); });
    THlvDlgForm::hideEvent(e);
}

void TKolWinstDlg::FormHide()
{
    if (!rij_) return;
    // Drops whatever happened to the flag while the dialog was open. Typing an amount and then
    // typing the old one back therefore leaves it as it was at opening.
    Gewijzigd = bewaardGewijzigd_;
    auto* opdracht = static_cast<TDetailOpdracht*>(Parameter());
    // With this result the working copy is abandoned: the row keeps its items and only Modus is
    // handed back.
    if (ModalResult() == mrIgnore) {
        if (opdracht) opdracht->Modus = Modus;
        return;
    }
    // Must come before CopyItems, after which the row and the copy hold the same items and no
    // difference could be found.
    itemsGewijzigd_ = TestItemsGewijzigd();
    if (itemsGewijzigd_) Gewijzigd = true;
    // A box that is disabled was set by Opschonen and not by the user, so its state does not count
    // as a change.
    if (cbUseValue->isEnabled() && cbUseValue->isChecked() != gebruikBijTonen_) Gewijzigd = true;
    rij_->CopyItems(werkkopie_);
    // Follows the copying, so that the refresh works from the new items.
    rij_->RefreshConsolidated();
    // Modus 2 means the items are used and 1 that they exist but are not used. Without filled
    // items it becomes 0, except for ConsState 1, where the box is always checked and 2 remains.
    Modus = cbUseValue->isChecked() ? 2 : 1;
    if (!heeftItems_ && rij_->ConsState != 1) Modus = 0;
    KGNormaal->move(KGNormaal->x(), ontwerpTop_);
    if (opdracht) {
        opdracht->Modus = Modus;
        opdracht->ItemsGewijzigd = itemsGewijzigd_;
    }
}

// Catches Alt+F7 before the base class gets the key, and on release only; the press goes on as
// usual. keyReleaseEvent handles the same keys when the event reaches the dialog itself.
bool TKolWinstDlg::ToetsVooraf(QKeyEvent* toets)
{
    if (toets->type() == QEvent::KeyRelease && toets->key() == Qt::Key_F7
        && (toets->modifiers() & Qt::AltModifier)) {
        Alt7();
        return true;
    }
    return THlvDlgForm::ToetsVooraf(toets);
}

void TKolWinstDlg::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F7 && (e->modifiers() & Qt::AltModifier)) {
        Alt7();
        return;
    }
    THlvDlgForm::keyReleaseEvent(e);
}

void TKolWinstDlg::Alt7()
{
    // The member number counts from 1: index 0 gives 1, while no profit data gives 0.
    const int lid = WinstData ? WinstData->ActiveSlaveIndex() + 1 : 0;
    if (HoofdForm && HoofdForm->Venster())
        QCoreApplication::postEvent(HoofdForm->Venster(), new TVensterBericht(WM_TOONJAARSTUKOVERZICHT, lid, 0));
    if (VerlaatVeldOk()) ZetModalResult(mrOk);
}

void TKolWinstDlg::ShowCommSpecificatie()
{
    if (!qobject_cast<THlvDlgForm*>(sbDropDown->window())) {
        DebugMelding("Fout by TKolWinstDlg.ShowCommSpecificatie 1");
        return;
    }
    if (!rij_ || !rij_->IsConsolidatedRow()) {
        DebugMelding("Fout by TKolWinstDlg.ShowCommSpecificatie 2");
        return;
    }
    TCommDlg* dialoog = nullptr;
    // The row travels as the start parameter, which TCommDlg::Initialiseer casts back to
    // TLRowData; passing anything else here would break that cast.
    DoeModaleDialoog(dialoog, rij_);
    initzelfstandig();
    update();
}

void TKolWinstDlg::Afdrukken()
{
    if (!rij_) return;
    rapport::OpenOutput();
    std::string titel;
    if (rij_->Package && !rij_->Package->IsMaster()) {
        // The cast relies on a package that is not the master being a TLWinstSlave. A new kind of
        // package would need its own branch here.
        const auto* lid = static_cast<const TLWinstSlave*>(rij_->Package);
        titel = lid->Bedrijfsnaam + "  " + lid->FiscNum;
    } else if (WinstData) {
        titel = WinstData->Bedrijfsnaam + " " + WinstData->FiscNum;
    }
    rapport::SchrijfRegel(titel);
    rapport::SchrijfRegel("");
    rapport::SchrijfRegel(rij_->Omschrijving);
    rapport::SchrijfRegel("");
    const std::array<int, 4> posities = {41, 53, 65, 77};
    const std::array<const char*, 5> kop1 = {"Commerc.", "Fisc. +/-", "Commerc.", "Fiscaal +/-", "Exclude"};
    const std::array<const char*, 5> kop2 = {"dit jaar", "dit jaar", "vorig jaar", "vorig jaar", "   j/n    "};
    // Prints the members only when their grid is on screen and holds real members. The blank entry
    // that InitVarList adds to an empty list has no package and is skipped by this test.
    if (kgFE->isVisible() && !leden_.empty() && leden_.front().Package != nullptr) {
        rapport::SchrijfRegel(KopRegel(kop1));
        rapport::SchrijfRegel(KopRegel(kop2));
        for (const TSimpleData& lid : leden_)
            rapport::SchrijfRegel(BedragenRegel(lid.Omsch, lid.Commerc, lid.Mutatie, lid.Comm_VJ, lid.Muta_VJ));
        rapport::SchrijfSommatieStreep(posities);
        rapport::SchrijfRegel(BedragenRegel("Uit moeder/dochtermijen", ledenTotaal_.Commerc, ledenTotaal_.Mutatie,
                                            ledenTotaal_.CommVJ, ledenTotaal_.MutaVJ));
        rapport::SchrijfRegel("");
    }
    // A row without items still has its blank line, so a count of 1 prints no item block. One
    // filled item and the blank line count 2 and are printed.
    if (werkkopie_.Count() > 1) {
        rapport::SchrijfRegel(KopRegel(kop1));
        rapport::SchrijfRegel(KopRegel(kop2));
        for (int i = 0; i < werkkopie_.Count(); ++i) {
            const TWinstItem& item = *werkkopie_.GetItem(i);
            // Opschonen leaves a blank item only at the end, so the first blank one ends the list.
            if (item.IsEmpty()) break;
            std::string regel = BedragenRegel(item.Omsch, item.Commerc, item.Mutatie, item.Comm_VJ, item.Muta_VJ);
            if (item.IsExcluded()) regel += " " + rapport::RechtsUitlijnen("Ja", kBedragKolomBreedte);
            rapport::SchrijfRegel(regel);
        }
        rapport::SchrijfSommatieStreep(posities);
        rapport::SchrijfRegel(BedragenRegel("Totaal", itemTotaal_.Commerc, itemTotaal_.Mutatie, itemTotaal_.CommVJ,
                                            itemTotaal_.MutaVJ));
    }
    rapport::SchrijfRegel("");
    rapport::SchrijfRegel("");
    // The balances are printed even when both blocks above are left out. They are rounded from the
    // exact sum, so they can differ by one from the sum of the rounded amounts: 0.5 and 0.5 print
    // as 1 and 1, with a balance of 1.
    rapport::SchrijfTekstBedrag("Saldo fiscaal dit jaar", 30, Heel(SaldoFiscaal));
    rapport::SchrijfTekstBedrag("Saldo fiscaal vorig jaar", 30, Heel(SaldoFiscaalVJ));
    rapport::LeegRegelBuffer();
    rapport::SluitOutput();
}

} // namespace halvorin
