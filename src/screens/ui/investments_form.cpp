/*
 * Shows the investment part of the return on four pages: co-operations and special questions on
 * page 0, and on pages 1 to 3 a list box for investment lists 0 to 2 with calculated totals. A
 * list box line is translated to a list row through rijen_, which VulLijstBox refills together
 * with the texts, while onthouden_ keeps the chosen line across refills. Editing goes through
 * OpenRijDialoog, which makes sure the row exists and opens the dialog on it. The calculations
 * write into the return, and the labels read their amounts from there or from the form's copied
 * percentages.
 */
#include "screens/ui/investments_form.h"

#include "forms/column_grid.h"
#include "forms/house_labels.h"
#include "forms/notebook.h"
#include "forms/variable_binding.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "returnmodel/investment_deductions.h"
#include "returnmodel/investment_lists.h"
#include "returnmodel/return_data.h"
#include "screens/investment_texts.h"
#include "screens/ui/investment_dialog.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace halvorin {

namespace {

// Entry n describes page n, so the order must match the pages built in the constructor.
constexpr std::array<TTabelPagina, TsubFrmInvest::kPaginas> kPaginaInfo{{
    {"Ondernemingen", "Investeringsaftrek", "Investeringsaftrek 1"},
    {"Investeringen", "Investeringsaftrek", "Investeringsaftrek 2"},
    {"Desinvest.", "Investeringsaftrek", "Investeringsaftrek 3"},
    {"Inv. vorige jaren", "Investeringsaftrek", "Investeringsaftrek 4"},
}};

// The first number is the page, and the second matches the index given to TocFocus. The first
// title is repeated literally by the link at the bottom of page 1, so the two texts must change
// together.
constexpr std::array<TTabelToc, TsubFrmInvest::kPaginas> kToc{{
    {0, 0, "Onderneming en bijzonderheden"},
    {1, 0, "Investeringsaftrek"},
    {2, 0, "Desinvesteringsbijtelling"},
    {3, 0, "Investeringen uit voorgaande jaren"},
}};

// The two constants form one sentence split over two lines; page 0 adds a pointer to the help
// after the second.
constexpr const char* kNotitie1 =
    "Alleen de specificatie van milieu- en energieinvesteringen is verplicht. De overige bedragen";
constexpr const char* kNotitie2 = "kunnen desgewenst als totalen ingevuld worden in Aangifte/Investeringsregelingen.";

// The fixed numbers of the co-operation grid's first column.
std::array<std::string, 9>& OndernemingsNummers()
{
    static std::array<std::string, 9> nummers{"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    return nummers;
}

// InvestTotal counts from 1 in both directions: rows 1 the Netherlands, 2 the Caribbean part, 3 both.
TBedragRef IT(int rij, int index)
{
    // Looks the return up at each call, so labels can be built before a return exists and follow
    // it when it is replaced.
    return [rij, index] { return &Aangifte().InvestTotal[rij][index]; };
}

} // namespace

// Page 1 has no separate list call here because BouwPagina1 makes its own before adding the totals
// table.
TsubFrmInvest::TsubFrmInvest(QWidget* ouder)
    : TTabelPaginaForm(ouder, kPaginaInfo, kToc,
                       {"TsubFrmInvest.InitVarList PaginaNr not defined ",
                        "TsubFrmInvest.SetHelpContext PaginaNr not defined "})
{
    setObjectName(QStringLiteral("subFrmInvest"));
    BouwPagina0();
    BouwPagina1();
    BouwLijstPagina(2, 8);
    BouwLijstPagina(3, 8);
}

TsubFrmInvest::~TsubFrmInvest() = default;

void TsubFrmInvest::BouwPagina0()
{
    TPaginaOpbouw o = Opbouw(0);
    o.Tekst("Samenwerkingsverbanden", true);
    o.Tekst("Alleen in te vullen indien wordt deelgenomen in andere ondernemingen. ");
    kgOndernemingen = o.LegeGrid(40,
                                 {{valTekstMetAcc, 40, "Naam samenwerkingsverband (onderneming)"},
                                  TPaginaOpbouw::KolomVan("VpArray._InvOndernem", "Aandeel in %")},
                                 9);
    TKolomGrid* grid = kgOndernemingen;
    // Row r binds the name to ExtraTeksten[63 + r] and the share to VpArray[230 + r], so the ninth
    // row uses 71 and 238. BuildArray scans the same range of names.
    Koppelingen(0).push_back([grid] {
        TAangifteData& a = Aangifte();
        for (int r = 0; r < 9; ++r) {
            KoppelKolomGrid(0, r, grid, &a.ExtraTeksten[63 + r]);
            KoppelKolomGridExtended(1, r, grid, &a.VpArray[230 + r]);
        }
    });
    // The fixed numbers 1 to 9 before the grid's rows, under the heading "Nr".
    const int rijHoogte = (grid->height() - 2) / 10;
    // The grid's inner height is divided by ten: the heading and nine rows. At a height of 212 a
    // row takes 21, which puts number 9 at 189 + 3 below the top of the grid.
    for (int r = 0; r <= 9; ++r) {
        auto* nummer = new TNewLabel(r == 0 ? std::string("Nr") : OndernemingsNummers()[static_cast<std::size_t>(r - 1)],
                                     o.Pagina());
        nummer->move(12, grid->y() + r * rijHoogte + 3);
    }
    o.Y += 6;
    // The questions that follow are long, so their answers start further to the right.
    o.WaardeX = 600;
    o.Keuze("Bij kostprijs bedrijfsmiddel HIR buiten beschouwing gelaten? ", JN(63), {"Ja", "Nee"});
    o.Keuze("Doet u beroep op ontheffingsbevoegdheid verplichtingen gerechtigden nalatenschap?", JN(65),
            {"Ja", "Nee"});
    o.Keuze("Berekening drempel desinvesteringen overslaan? ", JN(82), {"Ja", "Nee"});
    o.Y += 8;
    o.Tekst(kNotitie1);
    o.Tekst(std::string(kNotitie2) + " Zie ook de F1-help.");
    Bewaar(0, o);
}

// Builds the parts that pages 1 to 3 share: the list box and its edit button. Double-click, button
// and Enter all end in Bewerken with the page number.
void TsubFrmInvest::BouwLijstPagina(int pagina, int y)
{
    QWidget* blad = Nb->Pagina(pagina);
    auto* kop = new TNewLabel("Selecteer bedrijfsmiddel", blad);
    kop->move(8, y + 3);
    auto* box = new QListWidget(blad);
    box->setGeometry(8, y + 24, 360, 150);
    box->setToolTip(QStringLiteral("Selecteer in onderstane lijst een bedrijfsmiddel om te bewerken.\n"
                                   "Kies voor een nieuw bedrijfsmiddel een leeg vakje."));
    QFont vast = box->font();
    vast.setFamily(QStringLiteral("Liberation Mono"));
    vast.setStyleHint(QFont::Monospace);
    box->setFont(vast);
    box->installEventFilter(this);
    auto* bewerken = new QPushButton(QStringLiteral("Bewerken"), blad);
    bewerken->setGeometry(380, y + 24, 90, 25);
    // Page 1 belongs to list 0, so the arrays per list are indexed by page minus one throughout
    // the form.
    const std::size_t i = static_cast<std::size_t>(pagina - 1);
    lijstBoxen_[i] = box;
    connect(box, &QListWidget::itemDoubleClicked, this, [this, pagina] { Bewerken(pagina); });
    connect(bewerken, &QPushButton::clicked, this, [this, pagina] { Bewerken(pagina); });
    TocFocus(pagina, 0, box);
    // Page 1 is finished by BouwPagina1, which places a larger table in this spot.
    if (pagina == 1)
        return;
    TPaginaOpbouw o = Opbouw(pagina);
    // The box ends at y + 174, so the totals start 10 pixels below it; with y 8 that is 192, the
    // value BouwPagina1 uses as well.
    o.Y = y + 184;
    o.WaardeX = 250;
    if (pagina == 2) {
        o.Calc("Totale overdrachtsprijs", V(333));
        o.Calc("Desinvesteringsbijtelling", V(320));
    } else {
        o.Calc("Totale aftrek dit boekjaar", V(335));
        o.Calc("Aftrek volgend boekjaar", V(336));
    }
    o.Y += 8;
    o.Tekst(kNotitie1);
    o.Tekst(kNotitie2);
    Bewaar(pagina, o);
}

void TsubFrmInvest::BouwPagina1()
{
    BouwLijstPagina(1, 8);
    TPaginaOpbouw o = Opbouw(1);
    o.Y = 192;
    o.WaardeBreedte = 110;
    constexpr std::array<int, 4> kolomX{220, 340, 460, 580};
    const std::array<std::pair<const char*, const char*>, 4> koppen{{
        {"Totaal ", "investeringen "},
        {"Percentage ", "aftrek "},
        {"Totale aftrek ", "dit jaar "},
        {"Totale aftrek ", ""},
    }};
    QWidget* blad = o.Pagina();
    for (std::size_t k = 0; k < koppen.size(); ++k) {
        for (int regel = 0; regel < 2; ++regel) {
            auto* kop = new TNewLabel(regel == 0 ? koppen[k].first : koppen[k].second, blad);
            // Aligns the heading on the right edge of its column: a text 60 wide in the column at
            // 220 starts at 270 and ends at 330, where the 110 wide amount ends too.
            kop->move(kolomX[k] + o.WaardeBreedte - kop->width(), o.Y + regel * 14);
        }
    }
    o.Y += 30;
    // Per block the entries of InvestTotal: total investments, deduction this year and total deduction of the
    // three kinds; the percentages (small-scale and energy only) are the form's own copies.
    const std::array<std::array<int, 3>, 3> entries{{{4, 7, 6}, {9, 11, 10}, {13, 15, 14}}};
    const std::array<const char*, 3> soorten{"Kleinsch.inv.aftrek", "Energie-aftrek", "Milieu-aftrek"};
    // land counts from 0 but InvestTotal from 1, hence land + 1 in the calls to IT.
    for (int land = 0; land < 2; ++land) {
        o.Tekst(land == 0 ? "In Nederland:" : "In de Nederlandse Antillen of Aruba:", true);
        for (std::size_t s = 0; s < soorten.size(); ++s) {
            auto* label = new TNewLabel(soorten[s], blad);
            label->move(o.LabelX + 12, o.Y + 3);
            o.CalcOp(IT(land + 1, entries[s][0]), kolomX[0], o.Y);
            if (s < 2) {
                // The slots run per country: Netherlands 0 and 1, Caribbean part 2 and 3.
                // CalcPagina fills them in this order. The label keeps the address, which stays
                // valid because the array is a member of the form.
                long double* perc = &Percentages[static_cast<std::size_t>(land * 2 + static_cast<int>(s))];
                TCalcLabel* p = o.CalcOp([perc] { return perc; }, kolomX[1], o.Y);
                p->SetDecimalen(1);
            }
            o.CalcOp(IT(land + 1, entries[s][1]), kolomX[2], o.Y);
            o.CalcOp(IT(land + 1, entries[s][2]), kolomX[3], o.Y);
            o.Y += o.RijHoogte - 2;
        }
        o.Y += 4;
    }
    auto* totaal = new TNewLabel("Totale aftrek", blad);
    QFont vet = totaal->font();
    vet.setBold(true);
    totaal->SetFont(vet);
    totaal->move(o.LabelX, o.Y + 3);
    // Entry 23 is the deduction this year and 22 the total, so the indexes descend from left to
    // right.
    clTotaleAftrek[0] = o.CalcOp(IT(3, 23), kolomX[2], o.Y);
    clTotaleAftrek[1] = o.CalcOp(IT(3, 22), kolomX[3], o.Y);
    o.Y += o.RijHoogte + 8;
    o.Link("Zie ook Bijzonderheden", "Onderneming en bijzonderheden", o.LabelX, o.Y);
    Bewaar(1, o);
}

// Page 0 has no list box and gives nullptr, as does a number out of range.
QListWidget* TsubFrmInvest::LijstBox(int pagina) const
{
    return pagina >= 1 && pagina <= 3 ? lijstBoxen_[static_cast<std::size_t>(pagina - 1)] : nullptr;
}

int TsubFrmInvest::RijVanRegel(int pagina, int regel) const
{
    if (pagina < 1 || pagina > 3)
        return -1;
    const std::vector<int>& rijen = rijen_[static_cast<std::size_t>(pagina - 1)];
    if (rijen.empty())
        return regel;
    return rijen[static_cast<std::size_t>(std::clamp(regel, 0, static_cast<int>(rijen.size()) - 1))];
}

// Texts and row numbers come from the same result and are replaced together, so a line keeps
// pointing at its own row. Also restores the remembered selection.
void TsubFrmInvest::VulLijstBox(int pagina)
{
    QListWidget* box = LijstBox(pagina);
    if (!box || !AangifteAangemaakt())
        return;
    const auto i = static_cast<std::size_t>(pagina - 1);
    const TInvesteringsRegels regels = InvesteringsRegels(InvesteringsRijen(pagina - 1));
    box->clear();
    for (const std::string& tekst : regels.Teksten)
        box->addItem(NaarQString(tekst));
    rijen_[i] = regels.Rijen;
    onthouden_[i] = std::clamp(onthouden_[i], 0, box->count() - 1);
    box->setCurrentRow(onthouden_[i]);
}

void TsubFrmInvest::VoorKoppelen()
{
    if (PaginaNr >= 1 && PaginaNr <= 3)
        VulLijstBox(PaginaNr);
}

// Refilling also selects the line opened last, since OpenRijDialoog stored it in onthouden_. Gives
// nullptr on page 0.
QListWidget* TsubFrmInvest::KlaarLijst()
{
    // The dialog may have filled a new row: the lines follow the lists before a neighbour is chosen.
    QListWidget* box = LijstBox(PaginaNr);
    if (box)
        VulLijstBox(PaginaNr);
    return box;
}

// Remembers the line before opening, so later refills select it again. The dialog receives both
// line and row: it steps by the first and edits the second.
void TsubFrmInvest::OpenRijDialoog(int regel)
{
    if (PaginaNr < 1 || PaginaNr > 3)
        return;
    const int lijst = PaginaNr - 1;
    onthouden_[static_cast<std::size_t>(lijst)] = regel;
    const int rij = RijVanRegel(PaginaNr, regel);
    // An empty line can stand for a row that is not in the list yet, so it is appended before the
    // dialog asks for it.
    ZorgVoorInvesteringsRij(lijst, rij);
    OpenInvesteringsDialoog(lijst, regel, rij, this);
}

// Refuses a page other than the current one, because OpenRijDialoog derives the list from PaginaNr
// and would open a row of the wrong list.
void TsubFrmInvest::Bewerken(int pagina)
{
    QListWidget* box = LijstBox(pagina);
    if (!box || pagina != PaginaNr) {
        DebugMelding(objectName().toStdString() + ": BoxDblClick. Sender is unknown");
        return;
    }
    const int regel = box->currentRow();
    if (regel < 0)
        return;
    OpenRijDialoog(regel);
}

// Stores the selection when a list box loses the focus, and lets that event continue to the base
// class. Enter acts on release and is consumed here; a missing selection, row -1, does not
// overwrite the remembered line.
bool TsubFrmInvest::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    for (std::size_t i = 0; i < lijstBoxen_.size(); ++i) {
        QListWidget* box = lijstBoxen_[i];
        if (object != box)
            continue;
        if (gebeurtenis->type() == QEvent::FocusOut && box->currentRow() >= 0)
            onthouden_[i] = box->currentRow();
        if (gebeurtenis->type() == QEvent::KeyRelease) {
            const int toets = static_cast<QKeyEvent*>(gebeurtenis)->key();
            if (toets == Qt::Key_Return || toets == Qt::Key_Enter) {
                Bewerken(static_cast<int>(i) + 1);
                return true;
            }
        }
    }
    return TTabelPaginaForm::eventFilter(object, gebeurtenis);
}

void TsubFrmInvest::CalcPagina()
{
    TTabelPaginaForm::CalcPagina();
    if (!AangifteAangemaakt())
        return;
    TAangifteData& a = Aangifte();
    switch (PaginaNr) {
    case 1:
        BerekenInvesteringsaftrek(a);
        // Copied after the calculation, in the slot order that BouwPagina1 gave the percentage
        // labels; other pages leave the copies as they were.
        Percentages = {a.InvestTotal[1][1], a.InvestTotal[1][2], a.InvestTotal[2][1], a.InvestTotal[2][2]};
        break;
    case 2: BerekenDesinvesteringsbijtelling(a); break;
    case 3: BerekenInvesteringenVJ(a); break;
    default: break;
    }
}

// Works on the whole form whichever page is shown: the three list calculations first, then
// BerekenInvesteringen.
void TsubFrmInvest::CalcForm()
{
    if (!AangifteAangemaakt())
        return;
    TAangifteData& a = Aangifte();
    BerekenInvesteringsaftrek(a);
    BerekenDesinvesteringsbijtelling(a);
    BerekenInvesteringenVJ(a);
    BerekenInvesteringen(a);
}

// Marks the contents entries that hold data. These count from 1, so page 0 is entry 1 and list 0
// is entry 2.
void TsubFrmInvest::BuildArray()
{
    if (!AangifteAangemaakt())
        return;
    const TAangifteData& a = Aangifte();
    bool bijzonderheden = !a.JaNee[63].empty() || !a.JaNee[65].empty();
    // Covers the nine co-operation names; one made up of spaces counts as empty.
    for (int i = 63; i <= 71; ++i)
        bijzonderheden = bijzonderheden || !Trim(a.ExtraTeksten[i]).empty();
    if (bijzonderheden)
        MarkeerIngevuld(1);
    for (int lijst = 0; lijst < 3; ++lijst) {
        bool gevuld = false;
        // The number of rows says too little, because opening an empty line already appends one; a
        // row must have content to count. The loop stops at the first that does.
        for (int i = 0; i < InvesteringsAantal(lijst) && !gevuld; ++i)
            gevuld = !InvesteringsRij(lijst, i)->IsLeeg();
        if (gevuld)
            MarkeerIngevuld(lijst + 2);
    }
}

// The parent given here becomes the form's Qt parent and so takes care of deleting it.
THlvSubForm* MaakInvesteringenForm(QWidget* ouder) { return new TsubFrmInvest(ouder); }

} // namespace halvorin
