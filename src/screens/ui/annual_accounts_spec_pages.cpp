// The specification pages of the annual accounts: the reinvestment-reserve list, the VAT debt and the four
// agriculture pages. Their values belong to the active profit package, the VAT page's answer to the return.

#include "forms/column_grid.h"
#include "forms/column_grid_builder.h"
#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "forms/notebook.h"
#include "forms/radio_group.h"
#include "forms/variable_binding.h"
#include "foundation/screen_routines.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "profit/winst_data.h"
#include "returnmodel/recalculation_driver.h"
#include "returnmodel/return_data.h"
#include "screens/ui/annual_accounts_extras.h"
#include "screens/ui/annual_accounts_form.h"
#include "screens/ui/list_row_dialog.h"
#include "screens/ui/return_page_form.h"

#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

namespace halvorin {

namespace {

// The result can be null when there is no profit data, so the callers here test the pointer before
// they use it.
THlvWinstData* Winst() { return WinstDataVanHoofdForm(); }
// Gives a pointer into the profit data, not a copy: edits through it change the stored list, and
// the caller must not delete it. Null means there is no profit data, and the handlers below then
// do nothing.
THerInvList* Hir()
{
    THlvWinstData* winst = Winst();
    return winst ? &winst->GetWHerInv() : nullptr;
}

// Turns a field selector into a getter that looks up the active package at the moment it is
// called, not when the page is built. One getter therefore keeps serving after the user switches
// package. Callers should not hold on to the returned address across such a switch.
template <class T>
std::function<T*()> VanPakket(std::function<T*(TLWinstPackage&)> veld)
{
    return [veld]() -> T* {
        // Stands in when there is no profit data, so that the getter still returns a usable
        // address. There is one per type T, shared by the getters of that type; its content
        // belongs to no package.
        static T reserve{};
        THlvWinstData* winst = Winst();
        return winst ? veld(*winst->GetActivePackage()) : &reserve;
    };
}
// The member pointer names the field and the package is filled in at call time:
// Landbouw(&TLandbouw::NaamOnderneming)() yields the address of that text in the package then
// active.
TTekstRef Landbouw(std::string TLandbouw::*veld)
{
    return VanPakket<std::string>([veld](TLWinstPackage& p) { return &(p.Landbouw.*veld); });
}
// The same late lookup as for the agriculture texts, but for the long double amounts in BtwSpec.
TBedragRef Btw(long double TBtwSchuldSpec::*veld)
{
    return VanPakket<long double>([veld](TLWinstPackage& p) { return &(p.BtwSpec.*veld); });
}

const std::vector<std::string> kNeeJa{"Nee", "Ja"};

} // namespace

// ---- "Spec. herinvesteringsreserve" ----

void TJaarstukExtra::BouwHir(QWidget* pagina)
{
    TPaginaOpbouw o(pagina, spec_[0], 400);
    o.Tekst("Specificatie herinvesteringsreserve", true);
    lvHIR = MaakLijstView(pagina, {"Nr.", "Omschrijving", "Restant boekwinst", "Boekwaarde"});
    lvHIR->setObjectName(QStringLiteral("lvHIR"));
    lvHIR->setGeometry(o.LabelX, o.Y, 460, 220);
    lvHIR->setColumnWidth(0, 50);
    lvHIR->setColumnWidth(1, 170);
    lvHIR->setColumnWidth(2, 115);
    connect(lvHIR, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // A click stores the row in the list data itself, because ToonHir selects from that stored
        // index when it refills the view.
        if (THerInvList* lijst = Hir())
            HuidigeRegelVan(*lijst) = lvHIR->indexOfTopLevelItem(item);
    });
    connect(lvHIR, &QTreeWidget::itemDoubleClicked, this, [this] { HirBewerken(); });
    connect(lvHIR, &QTreeWidget::itemActivated, this, [this] { HirBewerken(); });
    const int knopX = lvHIR->x() + lvHIR->width() + 10;
    int y = o.Y;
    // Places the buttons in a column to the right of the list. y is captured by reference, so each
    // call moves the next button 28 down: 24 of height plus a gap of 4. The third button thus
    // stands 56 below the first.
    auto knop = [&](const QString& tekst, auto actie) {
        auto* k = new QPushButton(tekst, pagina);
        k->setGeometry(knopX, y, 96, 24);
        y += 28;
        connect(k, &QPushButton::clicked, this, actie);
        return k;
    };
    sbBewerken = knop(QStringLiteral("Bewerken"), [this] { HirBewerken(); });
    sbToevoegen = knop(QStringLiteral("Toevoegen"), [this] { HirToevoegen(); });
    sbInvoegen = knop(QStringLiteral("Invoegen"), [this] { HirInvoegen(); });
    sbVerwijderen = knop(QStringLiteral("Verwijderen"), [this] { HirVerwijderen(); });
    sbNaarBoven = knop(QStringLiteral("\u25B2"), [this] { HirVerplaats(true); });
    sbNaarBeneden = knop(QStringLiteral("\u25BC"), [this] { HirVerplaats(false); });
    // The list and buttons were placed by hand, so the builder's position must be moved past the
    // list (220 + 6) before it writes the next text.
    o.Y += lvHIR->height() + 6;
    o.Tekst("Regels met ? zijn nog niet compleet ingevuld en worden niet verzonden");
    o.Tekst("Restant boekwinst moet gelijk zijn aan reserve op balans ");
    lbHerInvWinst = new TNewLabel("", pagina);
    lbHerInvBoek = new TNewLabel("", pagina);
    // The totals stand under their columns: the first two columns take 50 + 170 = 220, so the
    // third starts at 220 and the fourth at 335. The offsets 230 and 345 are both 10 further in.
    // ToonHir fills in the captions.
    lbHerInvWinst->move(o.LabelX + 230, o.Y);
    lbHerInvBoek->move(o.LabelX + 345, o.Y);
    o.Y += o.RijHoogte;
    lbHerInvLid = o.Tekst("Kies eerst Fiscale Eenheid voor het invullen van deze specificatie.");
    lbHerInvLid->SetLabelOpmaak(loAttentie);
}

// Rebuilds the view from the list data. The clean-up of empty rows comes before the totals and the
// count, so that lines, totals and row indexes all describe the same state of the list.
void TJaarstukExtra::ToonHir()
{
    THerInvList* lijst = Hir();
    if (!lijst)
        return;
    lijst->VerwijderLegeRijen();
    lijst->CalcTotalen();
    const int aantal = lijst->Count();
    ListViewInkorten(lvHIR, aantal);
    // Adds items for the rows that have none yet; existing items stay and get new texts below,
    // which is why every column is written again for each row.
    while (lvHIR->topLevelItemCount() < aantal)
        lvHIR->addTopLevelItem(new QTreeWidgetItem());
    for (int i = 0; i < aantal; ++i) {
        const THerInvAfsc& rij = *lijst->GetAfsc(i);
        QTreeWidgetItem* item = lvHIR->topLevelItem(i);
        std::string nummer = std::to_string(i + 1);
        // A row that is filled in but not valid gets a question mark, for example "3 ?". An empty
        // row, such as the free last one, stays unmarked.
        if (!rij.IsEmpty() && !rij.IsValid())
            nummer += " ?";
        item->setText(0, NaarQString(nummer));
        item->setText(1, NaarQString(rij.Omsch));
        item->setText(2, NaarQString(TrimSpatiesLinks(BedragTekst(rij.BoekWinst))));
        item->setText(3, NaarQString(TrimSpatiesLinks(BedragTekst(rij.BoekWaard))));
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
    lbHerInvWinst->SetCaption(TrimSpatiesLinks(BedragTekst(lijst->TotaalBoekWinst)));
    lbHerInvBoek->SetCaption(TrimSpatiesLinks(BedragTekst(lijst->TotaalBoekWaard)));
    // A reference into the list data, so the corrected index is stored as well. With 4 rows an
    // index of 5 becomes 3. The inner max keeps the upper bound at 0 for an empty list, since
    // std::clamp may not be given an upper bound below the lower one; topLevelItem(0) is then null
    // and nothing is selected.
    int& index = HuidigeRegelVan(*lijst);
    index = std::clamp(index, 0, std::max(aantal - 1, 0));
    if (QTreeWidgetItem* gekozen = lvHIR->topLevelItem(index)) {
        lvHIR->setCurrentItem(gekozen);
        lvHIR->setFocus();
        lvHIR->scrollToItem(gekozen, QAbstractItemView::PositionAtCenter);
    }
}

// Reads the selection in the view, not the index remembered in the list data, and gives -1 when
// nothing is selected. The handlers must test for that before using it as a row number.
int TJaarstukExtra::HirGekozen() const
{
    const QList<QTreeWidgetItem*> gekozen = lvHIR->selectedItems();
    return gekozen.isEmpty() ? -1 : lvHIR->indexOfTopLevelItem(gekozen.front());
}

void TJaarstukExtra::HirBewerken()
{
    THerInvList* lijst = Hir();
    const int gekozen = HirGekozen();
    if (!lijst || gekozen < 0)
        return;
    // The dialog call below carries no row number, so the chosen row has to be stored as the
    // list's current row first.
    HuidigeRegelVan(*lijst) = gekozen;
    OpenSpecificatieDialoog(TSpOthersDlg::spHIR, form_);
}

void TJaarstukExtra::HirToevoegen()
{
    THerInvList* lijst = Hir();
    if (!lijst)
        return;
    form_->HerInit(false);
    // Adding means editing the free last row; no row is created here. Count() is read after
    // HerInit, so the index fits the list as it stands then: with 4 rows it is 3. For an empty
    // list it would be -1, which ToonHir raises to 0.
    HuidigeRegelVan(*lijst) = lijst->Count() - 1;
    ToonHir();
    OpenSpecificatieDialoog(TSpOthersDlg::spHIR, form_);
}

// Without a selected line there is no place to insert at: nothing moves.
void TJaarstukExtra::HirInvoegen()
{
    THerInvList* lijst = Hir();
    const int gekozen = HirGekozen();
    if (!lijst || gekozen < 0)
        return;
    form_->HerInit(false);
    // The free last row is taken to the selected position instead of a new one being made: with 4
    // rows and row 1 selected this is Move(3, 1). The selection was read before HerInit, so the
    // position is the one the user pointed at.
    lijst->Move(lijst->Count() - 1, gekozen);
    HuidigeRegelVan(*lijst) = gekozen;
    ToonHir();
    OpenSpecificatieDialoog(TSpOthersDlg::spHIR, form_);
}

// The last row is the list's free row: it is never deleted, and no question is asked for it.
void TJaarstukExtra::HirVerwijderen()
{
    THerInvList* lijst = Hir();
    const int gekozen = HirGekozen();
    if (!lijst || gekozen < 0 || gekozen >= lijst->Count() - 1)
        return;
    const QTreeWidgetItem* item = lvHIR->topLevelItem(gekozen);
    // The question is put together from the texts in the view, so the user reads the line exactly
    // as it is shown, including a question mark behind the number.
    const std::string vraag = "Verwijderen " + VanQString(item->text(0)) + " " + VanQString(item->text(1)) + " " +
                              VanQString(item->text(2)) + ". Doorgaan?";
    if (MessageDialog(vraag, mtConfirmation, mbOKAnnuleren, 0) != mrOk)
        return;
    lijst->Delete(gekozen);
    // The row above the deleted one becomes current; after deleting the first row the index stays
    // 0 instead of becoming -1.
    HuidigeRegelVan(*lijst) = std::max(gekozen - 1, 0);
    // The deleted row takes its amounts with it, so the recalculation runs before the form is set
    // up again.
    Herbereken();
    form_->HerInit(false);
}

// Swaps the selected row with its neighbour and lets the current index follow it, so that the same
// row can be moved on with a further click.
void TJaarstukExtra::HirVerplaats(bool omhoog)
{
    THerInvList* lijst = Hir();
    const int gekozen = HirGekozen();
    if (!lijst || gekozen < 0)
        return;
    // With 5 rows, row 4 is the free one. Row 2 may go down to 3, but row 3 may not, as its
    // neighbour would be 4; row 0 upward gives -1 and is refused as well.
    const int buur = omhoog ? gekozen - 1 : gekozen + 1;
    // Neither the first row upward nor into or out of the free last row.
    if (buur < 0 || gekozen >= lijst->Count() - 1 || buur >= lijst->Count() - 1)
        return;
    lijst->Exchange(gekozen, buur);
    HuidigeRegelVan(*lijst) = buur;
    form_->HerInit(false);
}

// ---- "Spec. schuld omzetbelasting" ----

void TJaarstukExtra::BouwBtw(QWidget* pagina)
{
    TPaginaOpbouw o(pagina, spec_[1], 460);
    o.Tekst("Specificatie schuld omzetbelasting", true);
    clSchuldEindjaar =
        o.Calc("Schuld omzetbelasting per einde boekjaar", Btw(&TBtwSchuldSpec::Schuld), "11. Kortlopende schulden");
    // LaatsteLabel is the label of the line just built, so it must be read before the builder
    // makes another one.
    o.LaatsteLabel->setObjectName(QStringLiteral("lbSchuldOB"));
    clVorderingEndJaar =
        o.Calc("Vordering omzetbelasting per einde boekjaar", Btw(&TBtwSchuldSpec::Vordering), "5. Vorderingen");
    o.LaatsteLabel->setObjectName(QStringLiteral("lbVorderingOB"));
    o.Y += 8;
    // The two labels and the two-row grid are placed by hand from this one starting point,
    // whatever the builder did to its own position meanwhile.
    const int y0 = o.Y;
    kgBTWDiff = o.LegeGrid(o.WaardeX, {{valExt, 11, "", false}}, 2);
    kgBTWDiff->Model().ZetFixedRows(0);
    kgBTWDiff->NaLaden();
    kgBTWDiff->move(o.WaardeX, y0);
    // The distance between two grid rows includes the grid line. With a row height of 20 and a
    // line of 1 it is 21: the second label then stands at y0 + 23 and the page goes on at y0 + 50.
    const int rij = kgBTWDiff->Model().DefaultRowHeight() + kgBTWDiff->Model().GridLineWidth();
    (new TNewLabel("Schuld of vordering (-/-) betrekking hebbend op vorig boekjaar", pagina))->move(o.LabelX, y0 + 2);
    (new TNewLabel("Schuld of vordering (-/-) betrekking hebbend op oudere boekjaren", pagina))
        ->move(o.LabelX, y0 + 2 + rij);
    o.Y = y0 + 2 * rij + 8;
    // A binding step for this page: each run takes the addresses from the package then active. The
    // cells point straight into that package, so the step has to run again after a switch.
    spec_[1].push_back([this] {
        TBedragRef vorig = Btw(&TBtwSchuldSpec::OBBoekjaarMinus1), ouder = Btw(&TBtwSchuldSpec::OBOudereBoekjaren);
        KoppelKolomGridExtended(0, 0, kgBTWDiff, vorig());
        KoppelKolomGridExtended(0, 1, kgBTWDiff, ouder());
    });
    clBTWDitJaar =
        o.Calc("Schuld of vordering (-/-) betrekking hebbend op dit boekjaar", Btw(&TBtwSchuldSpec::OBBoekjaar));
    o.Y += 8;
    ErgSpecOBGezien = o.Keuze("Specificatie gezien? ", JN(28), kNeeJa);
    lbSpecOBGezien = o.LaatsteLabel;
    lbBtwLid = o.Tekst("Kies eerst Fiscale Eenheid voor het invullen van deze cijfers.");
    lbBtwLid->SetLabelOpmaak(loAttentie);
}

// ---- agriculture ----

void TJaarstukExtra::BouwAgrarisch(THlvNb* nb)
{
    {
        // Each agriculture page has its own block with its own builder and its own list of binding
        // steps: notebook pages 35 to 38 go with spec_[2] to spec_[5]. A step added to the wrong
        // list would be run for another page.
        TPaginaOpbouw o(nb->Pagina(35), spec_[2], 330);
        o.Tekst("Agrarische onderneming", true);
        ErgBoer2 = o.Keuze("Is er sprake van een agrarische onderneming?", Landbouw(&TLandbouw::jnAGR), kNeeJa);
        kgAgrNaamOndr = o.TekstCel("Naam onderneming", Landbouw(&TLandbouw::NaamOnderneming), 79, 260);
        lbNaamInvullen = new TNewLabel("Naam onderneming invullen", o.Pagina());
        lbNaamInvullen->SetLabelOpmaak(loAttentie);
        lbNaamInvullen->move(kgAgrNaamOndr->x(), o.Y);
        // The warning label was made outside the builder, so its line has to be skipped by hand or
        // the next cell would cover it.
        o.Y += o.RijHoogte;
        KgSrtAgra = o.TekstCel("Soort onderneming", Landbouw(&TLandbouw::ArdOnder1), 1, 20, valTekst);
        // The second choice stands beside the first on the same line, so it is built as a separate
        // one-cell grid, with its own binding step and a place computed from the first cell.
        kgsrtagrb = MaakKolomGrid(o.Pagina(), "kgsrtagrb", {{valTekst, "", 0, false, 1}}, 1, 1, false);
        spec_[2].push_back([this] { KoppelKolomGrid(0, 0, kgsrtagrb, Landbouw(&TLandbouw::ArdOnder2)()); });
        kgsrtagrb->move(KgSrtAgra->x() + KgSrtAgra->width() + 8, KgSrtAgra->y());
        (new TNewLabel("Vul in 1..7 (maximaal twee keuzes) ", o.Pagina()))
            ->move(kgsrtagrb->x() + kgsrtagrb->width() + 10, kgsrtagrb->y() + 3);
        NLsoortOnderneming = o.Tekst("");
        for (const char* soort : {"1=akkerbouw ", "2=bloembollen en knollenkwekerij", "3=groentekwekerij",
                                  "4=pluimvee en gevogeltefokkerij", "5=rundvee en kleinveefokkerij",
                                  "6=varkensfokkerij", "7=overig"})
            o.Tekst(soort, false, 40);
    }
    {
        TPaginaOpbouw o(nb->Pagina(36), spec_[3], 430);
        o.Tekst("Verklaring agrarische onderneming", true);
        o.Keuze("Ligt de onderneming (deels) in Belgi\xEB of Duitsland?", Landbouw(&TLandbouw::IsInBelgieDuits), kNeeJa);
        o.Keuze("Zijn onroerende zaken vervreemd?", Landbouw(&TLandbouw::jnVervreemdOnrZaken), kNeeJa);
        o.Keuze("Is daarbij een fiscale reserve afgeboekt?", Landbouw(&TLandbouw::jnVervreemdOnrZakenAfbFiscRes),
                kNeeJa);
        // The text is Latin-1, where byte EB is an e with diaeresis. A hex escape runs on until
        // the first character that is not a hex digit; the r ends it here, but a letter a to f
        // would be swallowed.
        o.Keuze("Is grond vervreemd aan een agrari\xEBr?", Landbouw(&TLandbouw::IsVervreemdAanBoer), kNeeJa);
        o.Keuze("Zijn stallen gesloopt?", Landbouw(&TLandbouw::IsStallGesloop), kNeeJa);
        o.Y += 8;
        o.Link("Afwijking landbouwnormen toegepast", "Afwijking landbouwnormen toegepast", o.LabelX, o.Y);
        lbAgriAfwijkJN = new TNewLabel("Nee", o.Pagina());
        lbAgriAfwijkJN->move(o.WaardeX, o.Y + 3);
        o.Y += o.RijHoogte;
        o.Link("Vervreemding van grond", "Vervreemding van grond", o.LabelX, o.Y);
        lbAgriVervreemdJN = new TNewLabel("Nee", o.Pagina());
        lbAgriVervreemdJN->move(o.WaardeX, o.Y + 3);
        o.Y += o.RijHoogte + 8;
        o.Tekst("Specificatie ondergrond");
        elSpecOndergrond = o.LaatsteLabel;
        ebSpecOndergrond = o.SpecKnop();
    }
    {
        TPaginaOpbouw o(nb->Pagina(37), spec_[4], 460);
        o.Tekst("Afwijking landbouwnormen toegepast", true);
        kgALT = o.LegeGrid(o.LabelX, {{valTekst, 70, "Omschrijving", false}, {valExt, 11, "Bedrag", false}},
                           TOmschBedragList::MaxRijen, 12);
        spec_[4].push_back([this] {
            THlvWinstData* winst = Winst();
            if (!winst)
                return;
            TOmschBedragList& lijst = winst->GetActivePackage()->Landbouw.ALTList;
            // The list is filled up to its maximum first, so that GetRij gives a row for each grid
            // line below. The loop ends because NieuweRij raises Count().
            while (lijst.Count() < TOmschBedragList::MaxRijen)
                lijst.NieuweRij();
            for (int r = 0; r < TOmschBedragList::MaxRijen; ++r) {
                TOmschBedrag& rij = *lijst.GetRij(r);
                KoppelKolomGrid(0, r, kgALT, &rij.Omsch);
                KoppelKolomGridExtended(1, r, kgALT, &rij.Bedrag);
            }
        });
        clTotaalALL = o.Calc("Totaal", VanPakket<long double>([](TLWinstPackage& p) { return &p.Landbouw.ALTList.Totaal; }));
        // Under the amount column.
        clTotaalALL->move(kgALT->x() + kgALT->width() - clTotaalALL->width() - 18, clTotaalALL->y());
    }
    {
        TPaginaOpbouw o(nb->Pagina(38), spec_[5], 300);
        o.Tekst("Vervreemding van grond", true);
        (new TNewLabel("Perceel", o.Pagina()))->move(o.LabelX, o.Y + 3);
        clPerceelNr = new TNewLabel("1", o.Pagina());
        clPerceelNr->move(o.LabelX + 70, o.Y + 3);
        sbVorigPerceel = new QPushButton(QStringLiteral("<"), o.Pagina());
        sbVolgendPerceel = new QPushButton(QStringLiteral(">"), o.Pagina());
        sbVorigPerceel->setGeometry(o.LabelX + 100, o.Y, 28, 22);
        sbVolgendPerceel->setGeometry(o.LabelX + 132, o.Y, 28, 22);
        // Both buttons share one handler; despite its name it also goes forward, and the argument
        // gives the direction.
        connect(sbVorigPerceel, &QPushButton::clicked, this, [this] { sbVorigPerceelClick(false); });
        connect(sbVolgendPerceel, &QPushButton::clicked, this, [this] { sbVorigPerceelClick(true); });
        (new TNewLabel("U kunt maximaal 99 percelen invoeren ", o.Pagina()))->move(o.LabelX + 180, o.Y + 3);
        o.Y += o.RijHoogte + 6;
        // Looks up the parcel on show at each call, so it follows both the package and perceelNr_.
        // Missing rows are added on the way: with perceelNr_ 3 and one row present, two are added
        // and GetPerceel(2) is returned. Merely paging on therefore lengthens the list.
        auto perceel = [this]() -> TKadasRec* {
            THlvWinstData* winst = Winst();
            if (!winst)
                return nullptr;
            TAVGList& lijst = winst->GetActivePackage()->Landbouw.AVGList;
            while (lijst.Count() < perceelNr_)
                lijst.NieuweRij();
            return lijst.GetPerceel(perceelNr_ - 1);
        };
        const int y0 = o.Y;
        for (const char* label : {"Aanduiding perceel", "Sectie en nummer", "Kadastrale maat"})
            o.Tekst(label);
        KgJaarstukGrond1 = o.LegeGrid(o.WaardeX, {{valTekst, 40, "", false}}, 3);
        KgJaarstukGrond1->Model().ZetFixedRows(0);
        KgJaarstukGrond1->NaLaden();
        KgJaarstukGrond1->move(o.WaardeX, y0);
        // The labels and the grid share the same three lines, so the position is set from y0
        // instead of adding the grid's height to that of the labels.
        o.Y = y0 + 3 * o.RijHoogte + 4;
        KgJaarstukGrond2 = o.TekstCel("Datum vervreemding", [perceel] {
            static std::string leeg;
            TKadasRec* p = perceel();
            return p ? &p->DatumKoop : &leeg;
        }, 8, 110, valDatumEE);
        const int y3 = o.Y;
        o.Tekst("Vervreemdingsprijs");
        o.Tekst("Boekwaarde (bij vervreemding)");
        KgjaarstukGrond3 = o.LegeGrid(o.WaardeX, {{valExt, 11, "", false}}, 2);
        KgjaarstukGrond3->Model().ZetFixedRows(0);
        KgjaarstukGrond3->NaLaden();
        KgjaarstukGrond3->move(o.WaardeX, y3);
        o.Y = y3 + 2 * o.RijHoogte + 8;
        // perceel is captured by value because this step outlives the function that builds the
        // page. The parcel is looked up once per run, so all five cells belong to the same row.
        spec_[5].push_back([this, perceel] {
            TKadasRec* p = perceel();
            if (!p)
                return;
            KoppelKolomGrid(0, 0, KgJaarstukGrond1, &p->Perceel);
            KoppelKolomGrid(0, 1, KgJaarstukGrond1, &p->Sectie);
            KoppelKolomGrid(0, 2, KgJaarstukGrond1, &p->Maat);
            KoppelKolomGridExtended(0, 0, KgjaarstukGrond3, &p->VervremPrijs);
            KoppelKolomGridExtended(0, 1, KgjaarstukGrond3, &p->BoekVremd);
        });
        (new TNewLabel("In verzending", o.Pagina()))->move(o.LabelX, o.Y + 3);
        NlDoetmee = new TNewLabel("Nee", o.Pagina());
        NlDoetmee->move(o.WaardeX, o.Y + 3);
        o.Y += o.RijHoogte;
        o.Tekst("Gegevens worden alleen verzonden als alle relevante velden zijn ingevuld.");
    }
}

void TJaarstukExtra::sbVorigPerceelClick(bool volgende)
{
    // Parcel numbers count from 1, while the list counts from 0. At 1 the back button and at 99
    // the forward button leave the number as it is, in line with the maximum named on the page.
    perceelNr_ = std::clamp(perceelNr_ + (volgende ? 1 : -1), 1, 99);
    form_->VerlaatActiefControl();
    // Comes last, so that the page is set up again with the new parcel number and after the active
    // control has been left.
    form_->HerInit(false);
}

} // namespace halvorin
