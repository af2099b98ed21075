// The row pages of the annual accounts.

#include "screens/ui/annual_accounts_detail.h"

#include "forms/column_grid.h"
#include "forms/house_check_box.h"
#include "forms/house_labels.h"
#include "forms/notebook.h"
#include "forms/variable_binding.h"
#include "returnmodel/return_data.h"
#include "screens/ui/return_screen_parts.h"

#include <QCheckBox>
#include <QStyle>

#include <algorithm>
#include <functional>
#include <utility>

namespace halvorin {

namespace {

constexpr int kMaxItems = 99;
constexpr int kGridY = 80;

using TKolom = TPaginaOpbouw::TKolom;

std::vector<TKolom> ItemKolommen(bool exclude)
{
    std::vector<TKolom> k{{valTekst, 32, "Omschrijving"}, {valExt, 11, "Commercieel"}, {valExt, 11, "Fiscaal +/\x96"},
                          {valExt, 11, "Commercieel"}, {valExt, 11, "Fiscaal +/\x96"}};
    if (exclude)
        k.push_back({valJN, 1, "Excl. *)"});
    return k;
}

std::vector<TKolom> ReserveKolommen()
{
    return {{valTekst, 32, "Omschrijving"}, {valPosExt, 11, "Stand begin"}, {valPosExt, 11, "Toevoeging"},
            {valPosExt, 11, "Onttrekking"}};
}

std::vector<TKolom> AlleenLezen(std::vector<TKolom> kolommen, bool kop)
{
    for (TKolom& k : kolommen) {
        k.AlleenLezen = true;
        if (!kop)
            k.Kop.clear();
    }
    return kolommen;
}

// An item grid: a paste that runs past its last line asks the page for one more line, as typing on the last
// line gets one.
class TItemGrid : public TKolomGrid {
public:
    TItemGrid(QWidget* pagina, std::function<void(TKolomGrid&)> regelErbij)
        : TKolomGrid(pagina), regelErbij_(std::move(regelErbij))
    {
    }
    void RegelTekort() override { regelErbij_(*this); }

private:
    std::function<void(TKolomGrid&)> regelErbij_;
};

TKolomGrid* Grid(QWidget* pagina, int y, const std::vector<TKolom>& kolommen, int rijen, int zichtbaar, bool kop,
                 TKolomGrid* eigen = nullptr)
{
    TKoppelingen geen;
    TPaginaOpbouw o(pagina, geen);
    o.Y = y;
    TKolomGrid* grid = o.LegeGrid(10, kolommen, rijen, zichtbaar, eigen);
    if (!kop)
        grid->Model().ZetFixedRows(0);
    return grid;
}

TNewLabel* Tekst(const char* tekst, QWidget* pagina, int x, int y, TLabelOpmaak opmaak = loNormaal)
{
    auto* label = new TNewLabel(tekst, pagina);
    label->SetLabelOpmaak(opmaak);
    label->move(x, y);
    return label;
}

// The caption of the totals line, made once per page and moved with the totals every time the page is laid out:
// the grid above it may have another height than at the first layout.
void VasteTekst(QWidget* pagina, const char* naam, const char* tekst, int y)
{
    auto* label = pagina->findChild<TNewLabel*>(QLatin1String(naam));
    if (!label) {
        label = Tekst(tekst, pagina, 12, y);
        label->setObjectName(QLatin1String(naam));
    }
    label->move(12, y);
    label->show();
}

TCalcLabel* Bedrag(QWidget* pagina)
{
    auto* calc = new TCalcLabel(pagina);
    calc->SetHetType(valExt);
    calc->SetAutoSize(false);
    calc->resize(110, 16);
    return calc;
}

int Onder(QWidget* w) { return w->y() + w->height(); }

// The members' lines a consolidated page shows at once.
constexpr int kLedenZichtbaar = 5;
// The lines each kind's item grid shows at once (the page is laid out for them; more lines scroll).
constexpr int kItemsZichtbaar[5] = {12, 6, 12, 12, 5};

// The left edge of a grid's column on its page.
int KolomLinks(TKolomGrid* grid, int kolom) { return grid->x() + grid->CellRect(kolom, 0).left(); }

} // namespace

TJaarstukDetail::TJaarstukDetail(QObject* eigenaar, THlvNb* nb) : QObject(eigenaar), nb_(nb)
{
    // The item grids of the five kinds, with the member lists of the consolidated views.
    const std::vector<TKolom> kolommen[5] = {ItemKolommen(false), ItemKolommen(false), ItemKolommen(true),
                                             ReserveKolommen(), ReserveKolommen()};
    const char* namen[5] = {"kgSingle", "kgFEDetail", "kgDoughterDetail", "kgReserve", "kgReserveCons"};
    for (int i = 0; i < 5; ++i) {
        auto* eigen = new TItemGrid(nb->Pagina(i), [this](TKolomGrid& grid) { RegelErbij(grid); });
        TKolomGrid* grid = Grid(nb->Pagina(i), kGridY, kolommen[i], kMaxItems, kItemsZichtbaar[i], true, eigen);
        grid->setObjectName(QString::fromLatin1(namen[i]));
        ItemGrid[static_cast<std::size_t>(i)] = grid;
    }
    // "vorig jaar" over the last year's columns; placed when the page is shown.
    for (int soort : {0, 1, 2})
        for (int k : {3, 4})
            vorigJaar_.push_back({Tekst("vorig jaar", nb->Pagina(soort), 10, kGridY - 14, loKolomKop), k});

    QWidget* fe = nb->Pagina(1);
    Tekst("Uit moeder/dochtermijen", fe, 10, Onder(ItemGrid[1]) + 6, loKolomKop);
    kgOthers = Grid(fe, Onder(ItemGrid[1]) + 24, AlleenLezen(ItemKolommen(false), false), kLedenZichtbaar,
                    kLedenZichtbaar, false);
    kgOthers->setObjectName(QStringLiteral("kgOthers"));
    kgOthersTotal = Grid(fe, Onder(kgOthers) + 2, AlleenLezen(ItemKolommen(false), false), 1, 1, false);
    QWidget* feReserve = nb->Pagina(4);
    Tekst("Uit moeder/dochtermijen", feReserve, 10, Onder(ItemGrid[4]) + 6, loKolomKop);
    kgReserveOthers = Grid(feReserve, Onder(ItemGrid[4]) + 24, AlleenLezen(ReserveKolommen(), false), kLedenZichtbaar,
                           kLedenZichtbaar, false);
    kgReserveOthers->setObjectName(QStringLiteral("kgReserveOthers"));
    kgReserveOthersTotal = Grid(feReserve, Onder(kgReserveOthers) + 2, AlleenLezen(ReserveKolommen(), false), 1, 1, false);

    // The shared controls move onto the page shown.
    kgSingleTotal = Grid(nb->Pagina(0), 0, AlleenLezen(ItemKolommen(false), false), 1, 1, false);
    kgReserveTotal = Grid(nb->Pagina(3), 0, AlleenLezen(ReserveKolommen(), false), 1, 1, false);
    lbTitelDetail = Tekst("", nb->Pagina(0), 10, 42, loSubKop);
    lbDetailTotal1 = Bedrag(nb->Pagina(0));
    lbDetailTotal2 = Bedrag(nb->Pagina(0));
    clEindeTotal = Bedrag(nb->Pagina(3));
    cbHoldBapi = new THlvCheckBox(QStringLiteral("De ingevulde specificatie niet sturen"), nb->Pagina(0));
    cbHoldBapi->resize(300, 20);
    lbCorrectieVPB = Tekst("Correctie VPB", nb->Pagina(0), 10, 0);
    clCorrectieVPB = Bedrag(nb->Pagina(0));
    lbRestantBoekwinst = Tekst("Restant boekwinst (spec.)", nb->Pagina(3), 10, 0);
    // Both notes link to the page where their amount is entered.
    lbCorrectieVPB->setObjectName(QStringLiteral("lbCorrectieVPB"));
    lbRestantBoekwinst->setObjectName(QStringLiteral("lbRestantBoekwinstHIR"));
    for (auto [label, doel] : {std::pair{lbCorrectieVPB, "8. Fiscaal ondernemingsvermogen"},
                               std::pair{lbRestantBoekwinst, "Spec. herinvesteringsreserve"}}) {
        label->SetHyperlink(doel);
        label->SetLabelOpmaak(loHtml);
        label->setCursor(Qt::PointingHandCursor);
        label->OnHyperlinkClick = [](const std::string& pagina) { GaNaarTocTekst(pagina); };
    }
    clRestantBoekwinstHIR = Bedrag(nb->Pagina(3));

    Tekst("In verzending alleen totaalbedrag fiscaal (= Commercieel +/-  Fiscaal) ", nb->Pagina(0), 10, 470, loInfo);
    QWidget* dochter = nb->Pagina(2);
    vorigJaar_.push_back({Tekst("j/n", dochter, 10, kGridY - 14, loKolomKop), 5});
    Tekst("*) Regels met Excl. = ja blijven buiten consolidatie  ", dochter, 10, 452, loInfo);
    Tekst("In verzending bij moeder/dochters alleen totaalbedrag commercieel  ", dochter, 10, 470, loInfo);
}

int TJaarstukDetail::DetailSoort(const THlvWinstData& data, int pakketIndex, const TLRowData& rij)
{
    const bool fe = data.IsFiscaleEenheid();
    if (rij.RekeningType == TRekeningType::rtReserves)
        return fe && pakketIndex < 0 ? 4 : 3;
    if (!fe)
        return 0;
    return pakketIndex < 0 ? 1 : 2;
}

void TJaarstukDetail::ZetItemGridHoogte(TKolomGrid* grid)
{
    // A grid shows no more rows than it has, and sizes itself to the rows it shows: a row of two lines would
    // shrink the grid and pull everything under it up, differently after each change of font or scheme. The
    // grid keeps the room of its design lines instead; the lines beyond them scroll.
    const int zichtbaar = kItemsZichtbaar[static_cast<std::size_t>(std::clamp(soort_, 0, 4))];
    THlvGridModel& model = grid->Model();
    model.ZetRijCountShow(zichtbaar);
    grid->SetSizeGridGoed();
    const int ontbreekt = model.FixedRows() + zichtbaar - model.ShownRowCount();
    if (ontbreekt > 0)
        grid->resize(grid->width(),
                     grid->height() + ontbreekt * (model.DefaultRowHeight() + model.EffectieveLijnBreedteRij()));
}

void TJaarstukDetail::Herschik()
{
    if (rij_ && nb_->currentWidget() == nb_->Pagina(soort_))
        PlaatsGedeeld(nb_->Pagina(soort_));
}

void TJaarstukDetail::PlaatsGedeeld(QWidget* pagina)
{
    TKolomGrid* grid = ItemGrid[static_cast<std::size_t>(soort_)];
    ZetItemGridHoogte(grid);
    for (const auto& [label, kolom] : vorigJaar_)
        if (label->parentWidget() == pagina)
            label->move(KolomLinks(grid, kolom) + 4, label->y());
    lbTitelDetail->setParent(pagina);
    lbTitelDetail->show();
    const bool reserve = soort_ >= 3;
    int y = Onder(soort_ == 1 ? kgOthersTotal : soort_ == 4 ? kgReserveOthersTotal : grid) + 10;
    TKolomGrid* totaal = reserve ? kgReserveTotal : kgSingleTotal;
    totaal->setParent(pagina);
    totaal->move(10, y);
    totaal->show();
    y = Onder(totaal) + 6;
    if (reserve) {
        clEindeTotal->setParent(pagina);
        clEindeTotal->move(KolomLinks(totaal, 3), y);
        clEindeTotal->show();
        VasteTekst(pagina, "lbEinde", "Stand einde boekjaar", y);
    } else {
        for (TCalcLabel* l : {lbDetailTotal1, lbDetailTotal2}) {
            l->setParent(pagina);
            l->show();
        }
        lbDetailTotal1->move(KolomLinks(totaal, 2), y);
        lbDetailTotal2->move(KolomLinks(totaal, 4), y);
        VasteTekst(pagina, "lbSaldo", "Saldo", y);
        cbHoldBapi->setParent(pagina);
        cbHoldBapi->move(10, y + 24);
        cbHoldBapi->show();
    }
    // The correction on corporate tax and the remaining book profit, hidden unless their row asks.
    const int extraY = y + 50;
    lbCorrectieVPB->setParent(pagina);
    clCorrectieVPB->setParent(pagina);
    lbRestantBoekwinst->setParent(pagina);
    clRestantBoekwinstHIR->setParent(pagina);
    lbCorrectieVPB->move(10, extraY);
    clCorrectieVPB->move(KolomLinks(totaal, 1), extraY);
    lbRestantBoekwinst->move(10, extraY);
    clRestantBoekwinstHIR->move(KolomLinks(totaal, 1), extraY);
    const int nr = rij_ ? rij_->GetNr() : 0;
    const bool correctie = soort_ <= 1 && ((nr == 56 && correctie_ > 0) || (nr == 31 && correctie_ < 0));
    correctieZichtbaar_ = correctie;
    lbCorrectieVPB->setVisible(correctie);
    clCorrectieVPB->setVisible(correctie);
    const bool restant = (soort_ == 4 || (soort_ == 3 && pakketIndex_ < 0)) && nr == 96;
    lbRestantBoekwinst->setVisible(restant);
    clRestantBoekwinstHIR->setVisible(restant);
}

int TJaarstukDetail::InitDetail(int rijNr, int pakketIndex, const std::string& titel)
{
    if (bezig_ && rij_) {
        // Binding anew after the calculation: the working items stay as they are.
        PlaatsGedeeld(nb_->Pagina(soort_));
        Koppel();
        return soort_;
    }
    THlvWinstData* data = WinstDataVanHoofdForm();
    if (!data)
        return -1;
    TLRowData* rij = data->GiveRowData(pakketIndex, rijNr);
    if (!rij)
        return -1;
    soort_ = DetailSoort(*data, pakketIndex, *rij);
    lbTitelDetail->SetCaption(titel);
    if (herlaad_ || rij != rij_) {
        items_.CopyItems(*rij);
        rij_ = rij;
        pakketIndex_ = pakketIndex;
        herlaad_ = false;
        gewijzigd_ = false;
        actief_ = true;
        Ververs();
        // The grid shows this row's lines, however many the row shown before (another member's) had.
        ItemGrid[static_cast<std::size_t>(soort_)]->Model().ZetRijCount(items_.Count());
    }
    actief_ = true;
    leden_.clear();
    if (soort_ == 1 || soort_ == 4)
        rij->GetMemberList(leden_);
    const long double vpb = AangifteAangemaakt() ? Aangifte().VpArray[308] : 0;
    correctie_ = vpb;
    const THerInvList& hir = data->GetWHerInv();
    restant_ = hir.TotaalBoekWinst - hir.TotaalAfgeschreven;
    Totalen();
    PlaatsGedeeld(nb_->Pagina(soort_));
    Koppel();
    return soort_;
}

void TJaarstukDetail::RegelErbij(TKolomGrid& grid)
{
    // The new line's cells need their bindings before a value can go into its item; the bindings are numbered
    // by position, so the form binds the page anew as after the calculation, and shows what it bound (a binding
    // takes a value from its control only once it has shown its variable there). The lines pasted so far are
    // in their items already.
    if (!actief_ || !rij_ || !OpnieuwKoppelen || &grid != ItemGrid[static_cast<std::size_t>(soort_)]
        || items_.Count() >= kMaxItems)
        return;
    items_.AddItem();
    gewijzigd_ = true;
    grid.Model().ZetRijCount(items_.Count());
    OpnieuwKoppelen();
    AllesNaarScherm();
}

// Drops the blank items, keeps one empty line at the end (up to the maximum) and writes the items back.
bool TJaarstukDetail::Ververs()
{
    // Only the last line may stay blank: then the lines are the same and their bindings hold.
    const int aantal = items_.Count();
    const bool zelfde = aantal > 0 && items_.GetItem(aantal - 1)->IsEmpty() &&
                        [&] {
                            for (int i = 0; i + 1 < aantal; ++i)
                                if (items_.GetItem(i)->IsEmpty())
                                    return false;
                            return true;
                        }();
    if (zelfde && aantal <= kMaxItems) {
        SchrijfDetailTerug();
        return false;
    }
    for (int i = items_.Count() - 1; i >= 0; --i)
        if (items_.GetItem(i)->IsEmpty())
            items_.DeleteItem(i);
    if (items_.Count() < kMaxItems)
        items_.AddItem();
    ItemGrid[static_cast<std::size_t>(soort_)]->Model().ZetRijCount(items_.Count());
    SchrijfDetailTerug();
    return true;
}

void TJaarstukDetail::Totalen()
{
    items_.SumIntoSaldo(totaal_);
    ledenTotaal_.Clear();
    THlvWinstData* data = WinstDataVanHoofdForm();
    if (data && rij_ && rij_->ConsState == 1) {
        data->SumMembersIntoSaldo(ledenTotaal_, rij_->GetNr());
        if (!data->IsManualFiscaleEenheid())
            for (long double TSaldoData::*veld : {&TSaldoData::Commerc, &TSaldoData::Mutatie, &TSaldoData::CommVJ,
                                                  &TSaldoData::MutaVJ, &TSaldoData::Toevoeg, &TSaldoData::Onttrek,
                                                  &TSaldoData::StandB})
                totaal_.*veld += ledenTotaal_.*veld;
    }
    fiscaal_ = totaal_.Commerc + totaal_.Mutatie;
    fiscaalVJ_ = totaal_.CommVJ + totaal_.MutaVJ;
    einde_ = totaal_.StandB + totaal_.Toevoeg - totaal_.Onttrek;
}

void TJaarstukDetail::BerekenDetailTotalen()
{
    if (!actief_ || bezig_ || !rij_)
        return;
    bezig_ = true;
    // A row with commercial values only: the adjustment cancels the commercial value. Done before the
    // items go back into the row, so the row never holds a stale adjustment.
    if (rij_->RekeningType == TRekeningType::rtResComm)
        for (int i = 0; i < items_.Count(); ++i) {
            TWinstItem& item = *items_.GetItem(i);
            item.Mutatie = -item.Commerc;
            item.Muta_VJ = -item.Comm_VJ;
        }
    gewijzigd_ = true;
    const bool regels = Ververs();
    Totalen();
    // The lines changed: the page binds anew. Otherwise the bindings still point at the same items.
    if (regels) {
        if (OpnieuwKoppelen)
            OpnieuwKoppelen();
        else
            Koppel();
    }
    bezig_ = false;
}

void TJaarstukDetail::SchrijfDetailTerug()
{
    if (!actief_ || !gewijzigd_ || !rij_)
        return;
    rij_->CopyItems(items_);
    rij_->UpdateCache();
    // Copying the items marked the row and its package: the next recalculation recomputes only those.
    WinstGemarkeerdGewijzigd();
    gewijzigd_ = false;
}

void TJaarstukDetail::Vergeet()
{
    // The working items stay (the page's cells are bound to them until it is bound again); without their row
    // they are never written anywhere, and the next binding takes them afresh from the row it binds.
    rij_ = nullptr;
    pakketIndex_ = -1;
    actief_ = false;
    gewijzigd_ = false;
    bezig_ = false;
    herlaad_ = true;
}

void TJaarstukDetail::Koppel()
{
    TKolomGrid* grid = ItemGrid[static_cast<std::size_t>(soort_)];
    const int nr = rij_ ? rij_->GetNr() : 0;
    if (soort_ <= 2) {
        const bool mutatieVast = nr == 39 || nr == 116 || nr == 117;
        const bool commVast = rij_ && rij_->IsAlleenFiscaal();
        grid->SetKolomReadonly(1, commVast);
        grid->SetKolomReadonly(3, commVast);
        grid->SetKolomReadonly(2, mutatieVast);
        grid->SetKolomReadonly(4, mutatieVast);
    }
    // The items are the page's working copy, written back into the row with its marks (SchrijfDetailTerug).
    const auto kopie = [](TTransClass* binding) {
        if (binding)
            binding->Werkkopie = true;
    };
    for (int i = 0; i < items_.Count(); ++i) {
        TWinstItem* item = items_.GetItem(i);
        kopie(KoppelKolomGrid(0, i, grid, &item->Omsch));
        if (soort_ <= 2) {
            kopie(KoppelKolomGridExtended(1, i, grid, &item->Commerc));
            kopie(KoppelKolomGridExtended(2, i, grid, &item->Mutatie));
            kopie(KoppelKolomGridExtended(3, i, grid, &item->Comm_VJ));
            kopie(KoppelKolomGridExtended(4, i, grid, &item->Muta_VJ));
            if (soort_ == 2)
                kopie(KoppelKolomGrid(5, i, grid, &item->Exclude));
        } else {
            kopie(KoppelKolomGridExtended(1, i, grid, &item->StandB));
            kopie(KoppelKolomGridExtended(2, i, grid, &item->Toevoeg));
            kopie(KoppelKolomGridExtended(3, i, grid, &item->Onttrek));
        }
    }
    // The members' lines and their sums, read-only.
    TKolomGrid* leden = soort_ == 1 ? kgOthers : soort_ == 4 ? kgReserveOthers : nullptr;
    TKolomGrid* ledenTotaal = soort_ == 1 ? kgOthersTotal : kgReserveOthersTotal;
    if (leden) {
        leden->Model().ZetRijCount(std::max<int>(1, static_cast<int>(leden_.size())));
        // The list shows five members' lines; a larger fiscal unity scrolls, so that every member's line, whose
        // amount is in the total below, can be seen. The scroll bar widens the list by its own width.
        leden->Model().ZetRijCountShow(kLedenZichtbaar);
        const bool scrollen = static_cast<int>(leden_.size()) > kLedenZichtbaar;
        if (scrollen != (leden->ScrollBars() == TScrollStyle::ssVertical)) {
            const int balk = leden->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, leden);
            leden->ZetScrollBars(scrollen ? TScrollStyle::ssVertical : TScrollStyle::ssNone);
            leden->resize(leden->width() + (scrollen ? balk : -balk), leden->height());
        }
        for (std::size_t i = 0; i < leden_.size(); ++i) {
            TSimpleData& lid = leden_[i];
            const int r = static_cast<int>(i);
            KoppelKolomGrid(0, r, leden, &lid.Omsch);
            if (soort_ == 1) {
                KoppelKolomGridExtended(1, r, leden, &lid.Commerc);
                KoppelKolomGridExtended(2, r, leden, &lid.Mutatie);
                KoppelKolomGridExtended(3, r, leden, &lid.Comm_VJ);
                KoppelKolomGridExtended(4, r, leden, &lid.Muta_VJ);
            } else {
                KoppelKolomGridExtended(1, r, leden, &lid.StandB);
                KoppelKolomGridExtended(2, r, leden, &lid.Toevoeg);
                KoppelKolomGridExtended(3, r, leden, &lid.Onttrek);
            }
        }
        KoppelKolomGrid(0, 0, ledenTotaal, &totaalTekst_);
        if (soort_ == 1) {
            KoppelKolomGridExtended(1, 0, ledenTotaal, &ledenTotaal_.Commerc);
            KoppelKolomGridExtended(2, 0, ledenTotaal, &ledenTotaal_.Mutatie);
            KoppelKolomGridExtended(3, 0, ledenTotaal, &ledenTotaal_.CommVJ);
            KoppelKolomGridExtended(4, 0, ledenTotaal, &ledenTotaal_.MutaVJ);
        } else {
            KoppelKolomGridExtended(1, 0, ledenTotaal, &ledenTotaal_.StandB);
            KoppelKolomGridExtended(2, 0, ledenTotaal, &ledenTotaal_.Toevoeg);
            KoppelKolomGridExtended(3, 0, ledenTotaal, &ledenTotaal_.Onttrek);
        }
    }
    if (soort_ <= 2) {
        KoppelKolomGrid(0, 0, kgSingleTotal, &totaalTekst_);
        KoppelKolomGridExtended(1, 0, kgSingleTotal, &totaal_.Commerc);
        KoppelKolomGridExtended(2, 0, kgSingleTotal, &totaal_.Mutatie);
        KoppelKolomGridExtended(3, 0, kgSingleTotal, &totaal_.CommVJ);
        KoppelKolomGridExtended(4, 0, kgSingleTotal, &totaal_.MutaVJ);
        KoppelCalcLabelExtended(lbDetailTotal1, &fiscaal_);
        KoppelCalcLabelExtended(lbDetailTotal2, &fiscaalVJ_);
        if (rij_)
            KoppelCheckBox(cbHoldBapi, &rij_->HoldBAPI);
        if (correctieZichtbaar_) {
            toonCorrectie_ = correctie_ < 0 ? -correctie_ : correctie_;
            KoppelCalcLabelExtended(clCorrectieVPB, &toonCorrectie_);
        }
    } else {
        KoppelKolomGrid(0, 0, kgReserveTotal, &totaalTekst_);
        KoppelKolomGridExtended(1, 0, kgReserveTotal, &totaal_.StandB);
        KoppelKolomGridExtended(2, 0, kgReserveTotal, &totaal_.Toevoeg);
        KoppelKolomGridExtended(3, 0, kgReserveTotal, &totaal_.Onttrek);
        KoppelCalcLabelExtended(clEindeTotal, &einde_);
        KoppelCalcLabelExtended(clRestantBoekwinstHIR, &restant_);
    }
}

} // namespace halvorin
