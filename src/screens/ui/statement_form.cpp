/*
 * Recalculates and repaints the statement pages of a corporate tax return and edits the list of
 * profit distributions on page 7. The constructor builds the twelve pages; from then on PaginaNr
 * selects the calculation in CalcPagina and the captions and enabled states in UpdateTekst, which
 * come mainly from the JaNee answers. The list operations share one state, the current row kept
 * through HuidigeRegelVan: they set it before the redraw and before the specification dialog
 * opens. Deleting and the two arrow moves leave the last row in place.
 */
#include "screens/ui/statement_form.h"

#include "forms/column_grid.h"
#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "forms/notebook.h"
#include "forms/radio_group.h"
#include "foundation/date_display.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "profit/winst_data.h"
#include "returnmodel/annual_account_totals.h"
#include "returnmodel/recalculation_driver.h"
#include "returnmodel/return_data.h"
#include "returnmodel/specification_list.h"
#include "returnmodel/statement_indicators.h"
#include "returnmodel/taxable_amount.h"
#include "screens/ui/list_row_dialog.h"

#include <QApplication>
#include <QTreeWidget>

#include <algorithm>

namespace halvorin {

namespace {

// Indexed by page number, so the order must stay in step with BouwPagina0 to BouwPagina11 and with
// the case labels in CalcPagina and UpdateTekst. A row too few still compiles and leaves an empty
// entry at the end.
constexpr std::array<TTabelPagina, TsubFrmOpgaaf::kPaginas> kPaginaInfo{{
    {"_OverAang", "Algemene_gegevens", "Algemene_gegevens"},
    {"Algemeen", "Algemene_gegevens", "Algemene_gegevens"},
    {"_AlgGeg 2", "Algemene_gegevens", "Algemene_gegevens"},
    {"_AlgGeg 3", "Algemene_gegevens", "Algemene_gegevens"},
    {"_AlgGeg 4", "Algemene_gegevens", "Algemene_gegevens"},
    {"Verliezen", "Verliesverrekening", "Verliesverrekening"},
    {"CarryForward", "Verliesverrekening", "Verliesverrekening"},
    {"Niet-aftrekbaar", "Niet_aftrekbare_bedragen", "Niet_aftrekbare_bedragen 1"},
    {"_Niet-aftrekbaar 1", "Niet_aftrekbare_bedragen", "Niet_aftrekbare_bedragen 1"},
    {"_Niet-aftrekbaar 2", "Niet_aftrekbare_bedragen", "Niet_aftrekbare_bedragen 2"},
    {"_Niet-aftrekbaar 3", "Niet_aftrekbare_bedragen", "Niet_aftrekbare_bedragen 3"},
    {"_Niet-aftrekbaar 4", "Opgaaf_Niet_aftrekbare_vennoot", "Niet_aftrekbare_bedragen 3"},
}};

// Page, sub-item, title. Pages 0 to 7 have one entry each and pages 8 to 11 have 2, 3, 3 and 2,
// which makes 18. The sub-item numbers must equal those the page builders pass to TocFocus and
// SubItemGrens.
constexpr std::array<TTabelToc, 18> kToc{{
    {0, 0, "1. Vragen over aangifte"},
    {1, 0, "2.1 Algemene gegevens"},
    {2, 0, "2.2 Algemene gegevens"},
    {3, 0, "2.3 Algemene gegevens"},
    {4, 0, "2.4 Algemene gegevens"},
    {5, 0, "3.1 Verliesverrekening Carry back"},
    {6, 0, "3.2 Verliesverrekening Carry forward"},
    {7, 0, "4 Aan dividendbelasting onderworpen winstuitdelingen"},
    {8, 0, "5 Winstdelingen door co\xF6peraties"},
    {8, 1, "6 Andere winstuitdelingen"},
    {9, 0, "7 Beloningen commissarissen"},
    {9, 1, "8 Tanti\xE8mes"},
    {9, 2, "9 Vergoedingen voor kapitaalverstrekking"},
    {10, 0, "10 Uitkeringen ingevolge voorschriften"},
    {10, 1, "11 Resultaat op tijdelijk ingekochte aandelen"},
    {10, 2, "12 Kosten aankoop resterende aandelen"},
    {11, 0, "13 Vennootschapsbelasting en buitenlandse belasting"},
    {11, 1, "14 Totaal niet aftrekbare bedragen"},
}};

std::string JaNeeTekst(bool ja) { return ja ? "Ja" : "Nee"; }

TDivTaxList& DivLijst() { return *Aangifte().Lijsten.DivTaxList; }

} // namespace

TsubFrmOpgaaf::TsubFrmOpgaaf(QWidget* ouder)
    : TTabelPaginaForm(ouder, kPaginaInfo, kToc, {"Foute InitVarList bij Opgaaf", "Foute HelpContextString bij Opgaaf"})
{
    // UpdateTekst and the list operations use the widget pointers without a null test, so the
    // builders have to run before either is called.
    BouwPagina0();
    BouwPagina1();
    BouwPagina2();
    BouwPagina3();
    BouwPagina4();
    BouwPagina5();
    BouwPagina6();
    BouwPagina7();
    BouwPagina8();
    BouwPagina9();
    BouwPagina10();
    BouwPagina11();
}

TsubFrmOpgaaf::~TsubFrmOpgaaf() = default;

void TsubFrmOpgaaf::VoorKoppelen()
{
    // The rows of page 7 live in a tree widget for which BouwPagina7 registers no row binding, so
    // they are filled here.
    if (PaginaNr == 7)
        BouwDividendLijst();
}

void TsubFrmOpgaaf::CalcPagina()
{
    // The base step runs first, even for an invalid page or without a return. Page 4 has no case
    // and gets nothing more; page 11 goes through the complete Herbereken.
    TTabelPaginaForm::CalcPagina();
    if (!GeldigePagina()) {
        DebugMelding("Foute CalcPagina bij Opgaaf");
        return;
    }
    if (!AangifteAangemaakt())
        return;
    TAangifteData& a = Aangifte();
    switch (PaginaNr) {
    case 0: case 1: case 5: case 6:
        BerekenBelastbaarBedrag(a);
        break;
    case 2: case 3:
        BerekenOpgaaf(a);
        break;
    case 7: case 8: case 9: case 10:
        BerekenNietAftrekbareBedragen(a);
        break;
    case 11:
        Herbereken();
        break;
    default:
        break;
    }
}

// The sub-items of page 8 follow its table of contents: the co-operative section is sub-item 0, from the cell
// of the other distributions on it is sub-item 1.

// The base's repaint of the explanation buttons is left out: their marks are set when InitVarList registers
// them.
void TsubFrmOpgaaf::UpdateTekst()
{
    THlvSubForm::UpdateTekst();
    if (!AangifteAangemaakt() || PaginaNr < 0 || PaginaNr >= kPaginas)
        return;
    const TAangifteData& a = Aangifte();
    // Only "j" counts as yes: an unanswered question shows "Nee", just like a denied one.
    const auto ja = [&a](int i) { return a.JaNee[i] == "j"; };
    THlvWinstData* winst = WinstDataVanHoofdForm();
    switch (PaginaNr) {
    case 0:
        lbInnovatie->SetCaption(JaNeeTekst(ja(132)));
        lbHoudster->SetCaption(JaNeeTekst(ja(2)));
        break;
    case 1:
        lnkWillekeurig->setEnabled(ja(62));
        kgBetaald->setEnabled(ja(8));
        lbBetaald->setEnabled(ja(8));
        break;
    case 2:
        lbBelangenwijziging->SetCaption(JaNeeTekst(a.JaNee[143] == "j" || a.JaNee[143] == "v"));
        break;
    case 3: {
        // The second follow-up needs both answers. With 67 denied it is disabled even if 57 still
        // holds "j" from earlier.
        const bool verbonden = ja(67);
        const bool compenserend = verbonden && ja(57);
        lbArt10Verbonden->setEnabled(verbonden);
        rgArt10Verbonden->setEnabled(verbonden);
        lbCompenserend->setEnabled(compenserend);
        rgCompenserend->setEnabled(compenserend);
        break;
    }
    case 4:
        for (int i = 0; i < 3; ++i)
            lbApv[static_cast<std::size_t>(i)]->SetCaption(JaNeeTekst(ja(113 + i)));
        // Without profit data both answers read "Nee".
        lbAgrarisch->SetCaption(JaNeeTekst(winst && winst->HasLandbouw()));
        lbFiscaleEenheid->SetCaption(JaNeeTekst(winst && winst->IsFiscaleEenheid()));
        break;
    case 5: {
        const bool fe = ja(13);
        kgCarryBackFe->setEnabled(fe);
        for (TNewLabel* label : lbCarryBackFe)
            label->setEnabled(fe);
        break;
    }
    case 6: {
        const bool fe = ja(13);
        kgDochtersCF->setEnabled(fe);
        for (QWidget* w : feCarryForward)
            w->setVisible(fe);
        break;
    }
    default:
        break;
    }
}

// ---- the dividend list ----

void TsubFrmOpgaaf::BouwDividendLijst()
{
    TDivTaxList& lijst = DivLijst();
    // Clearing can leave no rows at all; the new row then gives ToonDividendLijst the minimum of
    // one it needs.
    lijst.VerwijderLegeRegels();
    if (lijst.Count() == 0)
        lijst.NieuweRegel();
    ToonDividendLijst();
}

void TsubFrmOpgaaf::ToonDividendLijst()
{
    const TDivTaxList& lijst = DivLijst();
    const int aantal = lijst.Count();
    ListViewInkorten(lvDividend, aantal);
    while (lvDividend->topLevelItemCount() < aantal)
        lvDividend->addTopLevelItem(new QTreeWidgetItem());
    for (int i = 0; i < aantal; ++i) {
        const TDivTaxRec& rij = lijst.GetRegel(i);
        QTreeWidgetItem* item = lvDividend->topLevelItem(i);
        // A filled but invalid row is marked: the third shows "3 ?". An empty row gets no mark.
        std::string nummer = std::to_string(i + 1);
        if (!rij.IsLeeg() && !rij.IsGeldig())
            nummer += " ?";
        item->setText(0, NaarQString(nummer));
        item->setText(1, NaarQString(DatumOpScherm(rij.DatumUitdel)));
        item->setText(2, NaarQString(DatumOpScherm(rij.DatumAangifte)));
        item->setText(3, NaarQString(TrimSpatiesLinks(BedragTekst(rij.Uitgedeeld))));
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The reference writes the corrected index back to the list: index 6 with 4 rows becomes 3. At
    // least one row is required, since clamp needs an upper bound that is not below 0.
    int& index = HuidigeRegelVan(DivLijst());
    index = std::clamp(index, 0, aantal - 1);
    QTreeWidgetItem* gekozen = lvDividend->topLevelItem(index);
    lvDividend->setCurrentItem(gekozen);
    lvDividend->setFocus();
    lvDividend->scrollToItem(gekozen, QAbstractItemView::PositionAtCenter);
}

int TsubFrmOpgaaf::GeselecteerdeRegel() const
{
    const QList<QTreeWidgetItem*> gekozen = lvDividend->selectedItems();
    return gekozen.isEmpty() ? -1 : lvDividend->indexOfTopLevelItem(gekozen.front());
}

void TsubFrmOpgaaf::DividendKlik(int regel)
{
    if (regel >= 0 && regel < DivLijst().Count())
        HuidigeRegelVan(DivLijst()) = regel;
}

void TsubFrmOpgaaf::OpenDividendDialoog() { OpenSpecificatieDialoog(TSpOthersDlg::spDividTax, this); }

void TsubFrmOpgaaf::DividendBewerken(int regel)
{
    if (regel < 0)
        return;
    // The dialog is passed no row number, so the current row must be set before it opens.
    DividendKlik(regel);
    OpenDividendDialoog();
}

void TsubFrmOpgaaf::DividendToevoegen()
{
    BouwDividendLijst();
    HuidigeRegelVan(DivLijst()) = DivLijst().Count() - 1;
    // BouwDividendLijst has already drawn the old current row; this second pass selects the last
    // one.
    ToonDividendLijst();
    OpenDividendDialoog();
}

// Without a selected line there is no place to insert at: nothing happens and no row moves.
void TsubFrmOpgaaf::DividendInvoegen()
{
    // Read before BouwDividendLijst, whose redraw sets the tree's current item itself.
    const int gekozen = GeselecteerdeRegel();
    if (gekozen < 0)
        return;
    BouwDividendLijst();
    TDivTaxList& lijst = DivLijst();
    lijst.Move(lijst.Count() - 1, gekozen);
    // The row taken from the end now stands at the chosen place, and the dialog must open on that
    // one.
    HuidigeRegelVan(lijst) = gekozen;
    ToonDividendLijst();
    OpenDividendDialoog();
}

// The last row is the list's free row: it is never deleted, and no question is asked for it.
void TsubFrmOpgaaf::DividendVerwijderen()
{
    const int gekozen = GeselecteerdeRegel();
    TDivTaxList& lijst = DivLijst();
    if (gekozen < 0 || gekozen >= lijst.Count() - 1)
        return;
    const QTreeWidgetItem* item = lvDividend->topLevelItem(gekozen);
    const std::string vraag = "Verwijderen " + VanQString(item->text(0)) + " " + VanQString(item->text(1)) + " " +
                              VanQString(item->text(2)) + ". Doorgaan?";
    if (MessageDialog(vraag, mtConfirmation, mbOKAnnuleren, 0) != mrOk)
        return;
    lijst.Delete(gekozen);
    // The row above becomes current: after deleting index 3 that is 2, after deleting index 0 it
    // stays 0.
    HuidigeRegelVan(lijst) = std::max(gekozen - 1, 0);
    Herbereken();
    HerInit(false);
}

void TsubFrmOpgaaf::DividendOmhoog()
{
    const int gekozen = GeselecteerdeRegel();
    TDivTaxList& lijst = DivLijst();
    if (gekozen < 1 || gekozen >= lijst.Count() - 1)
        return;
    // A swap changes the order and no amounts, so Herbereken is not called as it is after a
    // deletion. The current index moves along with the row.
    lijst.Exchange(gekozen, gekozen - 1);
    HuidigeRegelVan(lijst) = gekozen - 1;
    HerInit(false);
}

// Down only while a line follows that is not the free last row; without a selection nothing moves.
void TsubFrmOpgaaf::DividendOmlaag()
{
    const int gekozen = GeselecteerdeRegel();
    TDivTaxList& lijst = DivLijst();
    // With five rows, index 2 can still go down, but index 3 cannot, because 3 + 1 is the last
    // row.
    if (gekozen < 0 || gekozen + 1 >= lijst.Count() - 1)
        return;
    lijst.Exchange(gekozen, gekozen + 1);
    HuidigeRegelVan(lijst) = gekozen + 1;
    HerInit(false);
}

THlvSubForm* MaakOpgaafForm(QWidget* ouder) { return new TsubFrmOpgaaf(ouder); }

} // namespace halvorin
