// The layout of the pages of "Aangifte": each page as rows of a label and its bound value.

#include "screens/ui/tax_return_form.h"

#include "forms/column_grid.h"
#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "forms/notebook.h"
#include "forms/radio_group.h"
#include "forms/variable_binding.h"
#include "foundation/ui/screen_routines_ui.h"
#include "returnmodel/return_data.h"

#include <QLabel>
#include <QPushButton>

namespace halvorin {

namespace {

// Turns a member pointer into a binding that is resolved at each read. The lambda captures only
// which field is meant and looks up the return and its BuitControlled object when it is called. No
// address is stored, so a binding made while the pages are built still reaches the current object
// after that object has been replaced. BuitControlled must be non-null by the time the binding is
// called.
TBedragRef Controlled(long double TBuitControlled::*veld)
{
    return [veld] { return &(Aangifte().Lijsten.BuitControlled.get()->*veld); };
}

// Draws the euro sign as bold text in a 24 by 24 box at the given position. The parent widget owns
// the label, so the members that keep the result (imEuro, imEuro2) need not delete it.
QLabel* EuroPlaatje(QWidget* ouder, int x, int y)
{
    auto* plaatje = new QLabel(ouder);
    plaatje->setText(QStringLiteral("\u20AC"));
    QFont f = plaatje->font();
    // The size is relative to the label's own font, so the sign grows along with it: a 9 point
    // font gives a 14 point sign.
    f.setPointSize(f.pointSize() + 5);
    f.setBold(true);
    plaatje->setFont(f);
    plaatje->setGeometry(x, y, 24, 24);
    return plaatje;
}

} // namespace

// Builds the summary page. Many rows bind to the same number as the page they summarise, for
// example B(16) on page 1, B(20) on page 2 and B(64) on page 7, so renumbering an amount there has
// to be repeated here. The page has no typed cells and therefore registers no TocFocus.
void TsubFrmAangifte::BouwPagina0()
{
    TPaginaOpbouw o = Opbouw(0);
    o.Tekst("Overzicht aangifte", true);
    o.Calc("Saldo fiscale winst", B(8), "1 Fiscale winst");
    o.Calc("Vrijgestelde winstbestanddelen (zonder deelnemingsvrijstelling)", B(16), "2 Vrijgestelde winstbestanddelen");
    o.Calc("Niet-aftrekbare kosten en lasten", B(20), "3 Niet-aftrekbare kosten en lasten");
    o.Calc("Fictieve personeelskosten en fondswervende activiteiten", B(28), "4 Fictieve personeelskosten");
    o.Calc("Correctie winst uit zeescheepvaart", B(168), "5 Correctie winst uit zeescheepvaart");
    o.Calc("Investeringsregelingen", B(167), "6 Investeringsregelingen");
    o.Calc("Wijzigingen in toelaatbare reserves", B(40), "7 Wijzigingen in toelaatbare reserves");
    o.Calc("Saldo niet aftrekbare rente en royalty's (art 8c Vpb)", B(219),
           "8 Saldo niet aftrekbare rente en royalty's (art 8c Vpb)");
    o.Calc("Niet-aftrekbare renten + hybride mismatches", B(158), "9 Niet-aftrekbare rente en hybride mismatches");
    o.Calc("Innovatiebox", B(200), "10 Innovatiebox");
    o.Calc("Deelnemingsvrijstelling", B(21), "11 Deelnemingsvrijstelling");
    o.Calc("Buitenlandse ondernemingswinsten", B(191),
           "12 Buitenlandse ondernemingswinsten en generieke rentebeperking");
    // Carries the same section caption as the row above, because page 6 treats both subjects under
    // its single heading 12.
    o.Calc("Generieke renteaftrekbeperking", V(328),
           "12 Buitenlandse ondernemingswinsten en generieke rentebeperking");
    o.Calc("Aftrekbare giften", B(60), "13 Aftrekbare giften");
    o.Calc("Verliezen (e.d.)", B(232), "13 Aftrekbare giften");
    o.Calc("Belastbaar bedrag", B(64), "14 Belastbaar bedrag");
    // LaatsteLabel refers to the most recent row only, so it has to be saved before the next row
    // is added. The same holds wherever it is read in the other builders.
    lbBelastbaar0 = o.LaatsteLabel;
    // The escapes are the one-byte Latin-1 code for an accented o, not UTF-8. A hex escape
    // swallows every hex digit that follows it; here the letter r ends it, but a following a to f
    // or digit would need the literal to be split.
    o.Calc("Belasting", B(45), "15 Belastingbedrag v\xF3\xF3r aftrek");
    o.Calc("Belastingverminderingen", B(92), "16 Belastingverminderingen");
    o.Calc("Voorheffingen en voorlopige aanslag", B(100), "17 Voorheffingen");
    // Filed under section 17 because B(57) is the "Te betalen / te ontvangen" amount that closes
    // that section on page 9.
    o.Calc("Belastingbedrag", B(57), "17 Voorheffingen");
    // The currency text and the euro sign sit beside the heading at fixed heights, outside the row
    // flow, so they leave o.Y alone. The text starts 40 pixels before the sign.
    lbValuta = new TNewLabel("", Nb->Pagina(0));
    lbValuta->move(o.WaardeX + 40, 11);
    imEuro = EuroPlaatje(Nb->Pagina(0), o.WaardeX + 80, 6);
    // Each builder opens with Opbouw and closes with Bewaar for the same page number. Bewaar comes
    // last, so it receives o with its rows complete.
    Bewaar(0, o);
}

void TsubFrmAangifte::BouwPagina1()
{
    TPaginaOpbouw o = Opbouw(1);
    o.Tekst("1. Fiscale winst", true);
    // The heading is saved here because SpecKnop on the next line needs it as the label the button
    // belongs to, and the rows below will replace LaatsteLabel.
    TNewLabel* kop = o.LaatsteLabel;
    SpecKnop(1, o.SpecKnop(), kop, 0, 135);
    o.Calc("a. Fiscaal ondernemingsvermogen aan het einde van het boekjaar", B(1),
           "8. Fiscaal ondernemingsvermogen");
    // Row a is calculated, so this is the first cell of section 1 that can be typed in. It is kept
    // for TocFocus at the end of the builder.
    TKolomGrid* b = o.Bedrag("b. Terugbetaling van kapitaal in de loop van het boekjaar en", B(2), valPosExt, 12);
    // Continues the label of the row above on a row of its own, so this entry takes two rows in
    // height.
    o.Vervolg("    wijzigingen in het eigen vermogen tgv tussentijdse voeging/ontvoeging");
    o.Calc("c. Fiscaal ondernemingsvermogen aan het begin van het boekjaar", B(3), "8. Fiscaal ondernemingsvermogen");
    o.Bedrag("d. Stortingen van kapitaal in de loop van het boekjaar en", B(4), valPosExt, 12);
    o.Vervolg("    wijzigingen in het eigen vermogen tgv tussentijdse voeging/ontvoeging");
    o.Calc("(e.)", B(5));
    o.Keuze("Wijkt beginvermogen af van aangifte van vorig jaar?", JN(142));
    lbVorigJaar = o.Tekst("Balansgegevens fiscaal vorig jaar niet in verzending.");
    o.Calc("f. Vermogensverschil", B(6));
    o.Calc("g. Niet-aftrekbare bedragen algemeen", B(7), "14 Totaal niet aftrekbare bedragen");
    o.Calc("h. Saldo fiscale winst", B(276), "Winst- en verliesrekening");
    o.Calc("(Via WV )", G(24));
    o.Calc("Verschil fiscale winst - WV ", G(29));
    // The cell and its label are both kept in members, because o is local and the form has no
    // other named handle on this row once the page is built.
    kgCbiljetWinst = o.Bedrag("Saldo fiscale winst bij C-biljet zonder jaarstukken (zie Vaste gegevens)", B(275));
    lbCbiljetWinst = o.LaatsteLabel;
    o.Tekst("2. Vrijgestelde winstbestanddelen (excl. deelnemingsvrijstelling)", true);
    TKolomGrid* vrij = o.Bedrag("a. Bosbouwvrijstelling/Landbouwvrijstelling", B(11));
    o.Bedrag("b. Kwijtscheldingswinst", B(12));
    o.Bedrag("c. Winst uit afsplitsing of juridische fusie (ogv art. 14a resp. 14b Vpb)", B(13));
    o.Bedrag("d. Vrijgestelde voordelen overheidsondernemingen", B(23));
    o.Bedrag("e. Overige vrijgestelde winstbestanddelen", B(15));
    o.Calc("Totaal vrijgestelde winstbestanddelen (excl. deelnemingsvrijstelling)", B(16));
    // The second argument counts the numbered headings on the page from zero: 0 is section 1 and 1
    // is section 2. Each gets the first typed cell below its heading.
    TocFocus(1, 0, b);
    TocFocus(1, 1, vrij);
    // Marks the same cell that section 2 focuses, the first typed one below the page's second
    // heading.
    SubItemGrens(1, 1, vrij);
    Bewaar(1, o);
}

void TsubFrmAangifte::BouwPagina2()
{
    TPaginaOpbouw o = Opbouw(2);
    o.Tekst("3. Niet-aftrekbare kosten en lasten", true);
    o.Calc("Van aftrek uitgesloten boetes", B(26), "Spec. Van aftrek uitgesloten boetes");
    o.Calc("Overige kosten die niet of gedeeltelijk aftrekbaar zijn ", B(27),
           "Spec. Overige kosten die niet of gedeeltelijk aftrekbaar zijn");
    o.Calc("Totaal niet-aftrekbare kosten en lasten", B(20));
    o.Tekst("4. Fictieve personeelskosten en fondswervende activiteiten", true);
    TKolomGrid* fictief = o.Bedrag("Fictieve personeelskosten instellingen algemeen/sociaal belang ", B(22), valPosExt);
    o.Bedrag("Winst van een Anbi, behaald met kenbaar fondswervende activiteiten ", B(25), valPosExt);
    o.Tekst("5. Correctie winst uit zeescheepvaart", true);
    TKolomGrid* schip = o.Bedrag("Winst uit zeescheepvaart in jaarrekening", B(177));
    o.Calc("Winst uit zeescheepvaart naar tonnage", V(314), "Spec. winst uit zeescheepvaart");
    o.Calc("Verschil winst uit zeescheepvaart in jaarrekening en naar tonnage", B(168));
    o.Tekst("6. Investeringsregelingen", true);
    THlvRadioGroup* test = nullptr;
    {
        // The check box that switches the computation to the typed amounts, as a Nee/Ja choice.
        test = o.Keuze("Gebruik ingevulde bedragen i.p.v. specificaties", JN(138));
    }
    // The two extra columns adjoin: the typed cells are 110 wide and run from WaardeX - 215 to
    // WaardeX - 105, exactly where the specification column starts. Changing the cell width or
    // either offset alone makes them overlap or drift apart.
    const int kolomInvoer = o.WaardeX - 215;
    const int kolomSpec = o.WaardeX - 105;
    o.Tekst("Invoer", false, kolomInvoer);
    // Tekst has moved on to the next row; stepping back puts the second column caption beside the
    // first.
    o.Y -= o.RijHoogte;
    o.Tekst("Via Specificaties:", false, kolomSpec);
    // One entry per row: the typed amount's number, the field name passed with it, the number of
    // the resulting amount, the number of the amount from the specifications and the link target.
    // The first entry shows typed B(178), specification V(322) and result B(161) next to each
    // other. The index fields feed different functions, so swapping two of them still compiles but
    // shows the wrong amounts.
    const struct {
        const char* label;
        int invoer;
        const char* veld;
        int resultaat;
        int lijst;
        const char* doel;
    } regels[] = {
        {"KST-Investeringsaftrek Nederland", 178, "BiljetArray.b_invafNEdtest", 161, 322, "Investeringsaftrek"},
        {"KST-Investeringsaftrek Caribisch deel Nederland", 179, "BiljetArray.b_investAntilTest", 162, 323,
         "Investeringsaftrek"},
        {"Investeringsaftrek voorgaande jaren", 180, "BiljetArray.b_investVorigjaarTest", 163, 335,
         "Investeringsaftrek"},
        {"Desinvesteringsbijtelling", 181, "BiljetArray.b_desinvTest", 166, 320, "Desinvesteringsbijtelling"},
    };
    TKolomGrid* eersteInvest = nullptr;
    for (const auto& r : regels) {
        // Link does not update LaatsteLabel itself, so the result is stored by hand; otherwise it
        // would still refer to an earlier label.
        o.LaatsteLabel = o.Link(r.label, r.doel, o.LabelX, o.Y);
        TKolomGrid* cel = o.CelOp(B(r.invoer), r.veld, kolomInvoer, o.Y, 110);
        if (!eersteInvest)
            eersteInvest = cel;
        // CelOp and CalcOp place a value at explicit coordinates without moving o.Y. That lets
        // three values share the row, and it is why the row height is added by hand afterwards.
        o.CalcOp(V(r.lijst), kolomSpec, o.Y);
        o.CalcOp(B(r.resultaat), o.WaardeX, o.Y);
        o.Y += o.RijHoogte;
    }
    o.Calc("Milieu- en energieinvesteringsaftrek ", B(164), "Investeringsaftrek");
    o.Calc("Saldo investeringsregelingen", B(167));
    // Section 3 has only calculated rows, so its entry 0 borrows the first typed cell below it,
    // which belongs to section 4. Entries 1 to 3 stand for sections 4, 5 and 6, each with its own
    // first input.
    TocFocus(2, 0, fictief);
    TocFocus(2, 1, fictief);
    TocFocus(2, 2, schip);
    TocFocus(2, 3, test);
    SubItemGrens(2, 3, test);
    (void)eersteInvest;
    Bewaar(2, o);
}

void TsubFrmAangifte::BouwPagina3()
{
    TPaginaOpbouw o = Opbouw(3);
    o.Tekst("7. Wijzigingen in toelaatbare reserves", true);
    // Additions and withdrawals get a column each, 130 pixels apart. Both are WaardeBreedte wide,
    // so that width has to stay below 130 for them not to overlap.
    const int xToe = o.WaardeX - 130;
    const int xOnt = o.WaardeX;
    auto* kopToe = new TNewLabel("Toevoeging", o.Pagina());
    kopToe->move(xToe + 40, o.Y + 3);
    auto* kopOnt = new TNewLabel("Onttrekking", o.Pagina());
    kopOnt->move(xOnt + 40, o.Y + 3);
    // The two column captions were created directly and not through o, so the row they occupy has
    // to be added by hand.
    o.Y += o.RijHoogte;
    // kReserveRijen sizes this table and drives the loop below. More captions than that do not
    // compile, but fewer leave null pointers at the end that would be passed to TNewLabel, so the
    // constant and the list must change together.
    static constexpr std::array<const char*, kReserveRijen> kRijen{
        "a. Opwaarderingsreserve", "b. Herbeleggingsreserve beleggingsinstell.",
        "c. Afrondingsreserve beleggingsinstellingen", "d. Kostenegalisatiereserve", "e. Herinvesteringsreserve",
        "f. Belaste compartimenteringsreserve", "g. Bestedingsreserve", "h. Overige reserves"};
    for (int i = 0; i < kReserveRijen; ++i) {
        const auto k = static_cast<std::size_t>(i);
        auto* label = new TNewLabel(kRijen[k], o.Pagina());
        label->move(o.LabelX, o.Y + 3);
        // Walks over the addresses of the two member slots of this row, so that one body creates
        // both labels. Comparing the address with the slot in lbToevoeging selects the column.
        // Automatic sizing is switched off because the labels start empty and need a fixed width
        // for right alignment to line the amounts up.
        for (auto* bedrag : {&lbToevoeging[k], &lbOnttrekking[k]}) {
            *bedrag = new TNewLabel("", o.Pagina());
            (*bedrag)->SetAutoSize(false);
            (*bedrag)->SetAlignment(taRightJustify);
            (*bedrag)->setGeometry(bedrag == &lbToevoeging[k] ? xToe : xOnt, o.Y + 3, o.WaardeBreedte, o.RijHoogte - 6);
        }
        auto* knop = new QPushButton(QStringLiteral("..."), o.Pagina());
        knop->setGeometry(xOnt + o.WaardeBreedte + 8, o.Y, 26, o.RijHoogte - 1);
        // The row number is captured by value, since i changes with each pass. ReserveKnopClick
        // counts from 1, so row a sends 1 and row h sends 8. With this as context object, Qt drops
        // the connection when the form is destroyed.
        connect(knop, &QPushButton::clicked, this, [this, i] { ReserveKnopClick(i + 1); });
        ReserveKnoppen[k] = knop;
        o.Y += o.RijHoogte;
    }
    // Placed first because CalcOp leaves o.Y where it is; the Calc that follows then puts its
    // label and the withdrawals total on the same row.
    o.CalcOp(B(9), xToe, o.Y);
    o.Calc("Totaal toevoegingen / Totaal onttrekkingen", B(10));
    o.Calc("Naar saldo wijziging toelaatbare reserves", B(40));
    Bewaar(3, o);
}

void TsubFrmAangifte::BouwPagina4()
{
    TPaginaOpbouw o = Opbouw(4);
    o.Tekst("8. Saldo niet aftrekbare rente en royalty's (art 8c Vpb)", true);
    o.Bedrag("Saldo niet-aftrekbare rente en royalty's (art 8c Vpb)", B(219));
    o.Calc("Transport", B(41));
    o.Tekst("9. Niet-aftrekbare rente en hybride mismatches", true);
    // Tekst returns the label it creates, so this sub-heading can be handed to SpecKnop without
    // going through LaatsteLabel.
    TNewLabel* kop = o.Tekst("Niet-aftrekbare rente");
    SpecKnop(4, o.SpecKnop(), kop, 147, 183);
    TKolomGrid* rente = o.Bedrag("Rente als bedoeld in artikel 10a Vpb", B(147));
    o.Bedrag("Vergoedingen/waardemutaties als bedoeld in art. 10b Vpb", B(148));
    o.Bedrag("Uitgesloten aftrek hybride mismatches", B(281));
    o.Bedrag("Winstbijtelling hybride mismatches", B(282));
    o.Bedrag("Dubbel in aanmerking genomen inkomen", B(283));
    o.Calc("Neutralisering fiscale voordelen hybride mismatches ", B(284));
    o.Calc("Niet-aftrekbare rente en hybride mismatches", B(155));
    o.Tekst("10. Innovatiebox", true);
    // Link neither stores LaatsteLabel nor advances the row, so both are done by hand here.
    o.LaatsteLabel = o.Link("Specificatie innovatiebox", "Spec. Innovatiebox", o.LabelX, o.Y);
    o.Y += o.RijHoogte;
    o.Calc("Niet in aanmerking te nemen voordeel uit innovatiebox, zoals bedoeld in artikel 12b Vpb", B(174));
    o.Calc("Terugname voordeel innovatiebox achteraf geen recht", B(199));
    o.Calc("Belastbaar bedrag", B(159));
    // The three headings on this page, sections 8, 9 and 10, all lead to the first cell of the
    // interest block. Section 8's own typed cell, B(219), is not used as a target.
    for (int sub = 0; sub <= 2; ++sub)
        TocFocus(4, sub, rente);
    Bewaar(4, o);
}

void TsubFrmAangifte::BouwPagina5()
{
    TPaginaOpbouw o = Opbouw(5);
    TNewLabel* kop = o.Tekst("11. Deelnemingsvrijstelling", true);
    SpecKnop(5, o.SpecKnop(), kop, 47, 111);
    // A "Transport" row is bound to the same number as the closing amount it carries over: B(159)
    // from page 4 here, then B(30) on page 6, B(58) on page 7, B(64) on page 8 and B(45) on page
    // 9. Renumbering a closing amount means changing the page after it as well.
    o.Calc("Transport", B(159));
    o.LaatsteLabel = o.Link("De niet-invulbare bedragen zijn berekend vanuit de specificatie deelnemingen",
                            "Spec. deelnemingen", o.LabelX, o.Y);
    o.Y += o.RijHoogte;
    o.Calc("Positieve en negatieve voordelen uit deelnemingen e.d. min kosten", B(47));
    o.Vervolg("van verwerving en vervreemding");
    o.Calc("Voordeel uit niet-kwalificerende beleggingsdeelnemingen", B(48));
    // The first typed cell on the page; the rows above it are calculated, which is why this one
    // becomes the focus target.
    TKolomGrid* eerste = o.Bedrag("Toevoeging aan de winst als bedoeld in artikel 13c Vpb", B(49), valPosExt);
    o.Calc("Liquidatieverlies als bedoeld in artikel 13d Vpb", B(50));
    o.Bedrag("Niet vrijgesteld voordeel als bedoeld in artikel 13h Vpb", B(51));
    o.Bedrag("Niet vrijgesteld voordeel als bedoeld in artikel 13 lid 17 Vpb", B(52));
    o.Calc("Brutering voordeel uit niet-kwalificerende beleggingsdeelnemingen", B(53));
    o.Bedrag("Toevoeging in de zin van artikel 13aa-6 Vpb", B(54));
    o.Calc("Deelnemingsvrijstelling", B(21));
    o.Calc("Belastbaar bedrag", B(30));
    TocFocus(5, 0, eerste);
    Bewaar(5, o);
}

// Builds a page of calculated amounts and links only, so it registers no focus targets.
void TsubFrmAangifte::BouwPagina6()
{
    TPaginaOpbouw o = Opbouw(6);
    o.Tekst("12. Buitenlandse ondernemingswinsten en generieke rentebeperking", true);
    o.Calc("Transport", B(30));
    o.Tekst("Voordelen uit hoofde van gecontroleerde (buitenlandse) lichamen");
    // The amounts of this block are read from fields of BuitControlled through Controlled instead
    // of by number.
    o.Calc("Positieve voordelen", Controlled(&TBuitControlled::TotControlledWinstPosVoordeel),
           "Voordelen uit hoofde van gecontroleerde lichamen");
    o.Calc("Onverrekende negatieve voordelen uit voorgaand boekjaar",
           Controlled(&TBuitControlled::TOTNegControlledWinstCalcEnSend),
           "Voordelen uit hoofde van gecontroleerde lichamen");
    o.Calc("Saldo", Controlled(&TBuitControlled::TOTSaldoVoordelenControlled));
    o.Calc("Objectvrijstelling voor buitenlandse ondernemingswinsten", B(188),
           "Objectvrijstelling voor buitenlandse ondernemingswinsten");
    o.Calc("Verliesbrutering laagbelaste buitenlandse beleggingsondernemingen ", B(189),
           "Verrekening wegens buitenlandse laagbelaste beleggingsonderneming");
    o.Calc("Saldo voor renteaftrekbeperking", B(31));
    TNewLabel* link = o.Link("Generieke Renteaftrekbeperking", "Generieke renteaftrekbeperking (1/4)", o.LabelX, o.Y);
    // The text starts where the link ends. sizeHint follows from the link's text and font and does
    // not depend on the widget having been laid out yet. Link left o.Y in place, so this Tekst
    // shares its row and then moves on.
    o.Tekst("     (earningsstripping) ", false, o.LabelX + link->sizeHint().width());
    o.Calc("Niet-aftrekbare rente", V(373), "Generieke renteaftrekbeperking (2/4)");
    o.Calc("Niet-aftrekbare rente (voor belangenwijziging)", V(371), "Generieke renteaftrekbeperking (2/4)");
    o.Calc("Niet-aftrekbare rente minimumkapitaalregeling", V(210), "Generieke renteaftrekbeperking (4/4)");
    o.Calc("Aftrek rente voorgaande jaar", V(319), "Generieke renteaftrekbeperking (3/4)");
    o.Calc("Saldo", V(328));
    o.Calc("Belastbaar bedrag", B(58));
    Bewaar(6, o);
}

void TsubFrmAangifte::BouwPagina7()
{
    TPaginaOpbouw o = Opbouw(7);
    o.Tekst("13. Aftrekbare giften", true);
    o.Calc("Transport", B(58));
    TKolomGrid* giften = o.Bedrag("Giften aan culturele instellingen (zie F1-help) ", B(182), valPosExt);
    o.Bedrag("Overige giften ", B(183), valPosExt);
    o.Calc("Berekende aftrekruimte", B(187));
    // Calc has already moved to the next row, so one row height is subtracted to place this second
    // amount on the row just made, 130 pixels left of the value column.
    o.CalcOp(B(186), o.WaardeX - 130, o.Y - o.RijHoogte);
    o.Calc("Berekende verhoging aftrek culturele giften", B(184));
    o.Calc("Aftrekbare giften ", B(60));
    // The C-biljet rows are kept as pairs of value and label, so that both halves of a row can be
    // reached together.
    clCbiljetOnd = o.Calc("Belastbare winst uit in Nederland gedreven onderneming (C-biljet) ", B(259));
    lbCbiljetOnd = o.LaatsteLabel;
    clCbiljetAB = o.Calc("Belastbaar inkomen uit aanmerkelijk belang in Nederlandse vennootschap (C-biljet) ", B(274));
    lbCbiljetAB = o.LaatsteLabel;
    o.Tekst("14. Belastbaar bedrag", true);
    o.Calc("Belastbaar bedrag", B(222));
    THlvRadioGroup* belang = o.Keuze("Is dit boekjaar (JA) of vorig boekjaar (Vorig) de", JN(143), {"Ja", "Vorig", "Nee"});
    // Three choices need more room than the value column, so the group is widened to 230 pixels,
    // from WaardeX - 110 to WaardeX + 120, while its height on the page is kept. ArrangeButtons
    // comes after the resize so that it works with the new width.
    belang->setGeometry(o.WaardeX - 110, belang->y(), 230, o.RijHoogte);
    belang->ArrangeButtons(false);
    o.Vervolg("belangenwijziging van artikel 20a Vpb van toepassing?");
    o.Bedrag("Belastbare winst v\xF3\xF3r tijdstip belangenwijziging ", B(223));
    o.Calc("Belastbare winst na tijdstip belangenwijziging  ", B(224));
    o.Calc("Eliminatie verlies dit boekjaar ", B(225));
    o.Bedrag("Imputatie verlies vorig boekjaar (met belangenwijziging)", B(228));
    // Sits 8 pixels to the right of the value column, on the row of the typed amount just added.
    o.CalcOp(B(226), o.WaardeX + o.WaardeBreedte + 8, o.Y - o.RijHoogte);
    o.Calc("Belastbare winst", B(61));
    o.Calc("Verrekenbaar verlies ", B(227));
    o.Bedrag("Houdsterverliezen", B(170), valPosExt);
    o.Calc("Verliesverrekening", B(63));
    // Shares the row of "Verliesverrekening"; the offset of 130 keeps it clear of that label's
    // text.
    o.Link("(zie Opgaaf/Carry forward)", "3.2 Verliesverrekening Carry forward", o.LabelX + 130, o.Y - o.RijHoogte);
    o.Calc("Belastbaar bedrag", B(64));
    lbBelastbaar7 = o.LaatsteLabel;
    o.Calc("Totaal te verrekenen verliezen", V(192));
    TocFocus(7, 0, giften);
    // Section 14 focuses the first gift cell as well, while SubItemGrens receives the choice that
    // is the first input below heading 14.
    TocFocus(7, 1, giften);
    SubItemGrens(7, 1, belang);
    Bewaar(7, o);
}

void TsubFrmAangifte::BouwPagina8()
{
    TPaginaOpbouw o = Opbouw(8);
    o.Tekst("15. Belastingbedrag v\xF3\xF3r aftrek", true);
    o.Calc("Transport", B(64));
    o.Calc("Belastbaar bedrag", B(65));
    lbBelastbaar8 = o.LaatsteLabel;
    o.Calc("Belastbare grondslag in euro's", B(59));
    imEuro2 = EuroPlaatje(o.Pagina(), o.WaardeX + o.WaardeBreedte + 8, o.Y - o.RijHoogte);
    o.Calc("Dagen in ####", B(101));
    o.Calc("Dagen in ###+", B(102));
    o.Tekst("Belasting naar het normale tarief");
    o.Calc("Bedrag", B(73));
    o.Calc("Belasting", B(74));
    // The rate rows have three columns. A typed percentage is 50 wide and runs from WaardeX - 180
    // to WaardeX - 130; the amount is 110 wide and runs from WaardeX - 120 to WaardeX - 10. That
    // leaves a gap of 10 pixels before each next column.
    const int xPerc = o.WaardeX - 240;
    const int xBedrag = o.WaardeX - 120;
    o.Tekst("Belasting naar een afwijkend tarief");
    // Goes back to the row of the text just written, so the percentage, amount and tax appear
    // beside it; the row height is added again afterwards.
    o.Y -= o.RijHoogte;
    o.CelOp(B(86), "BiljetArray.b_PercAf1", xPerc + 60, o.Y, 50);
    o.CelOp(B(67), "BiljetArray.b_TebelAF1", xBedrag, o.Y, 110);
    o.CalcOp(B(80), o.WaardeX, o.Y);
    o.Y += o.RijHoogte;
    o.Calc("Belasting naar het normale tarief", B(79));
    o.Tekst("Vermeerdering belasting (art. 23a Vpb)");
    o.Vervolg("(i.v.m. afkoop e.d. van pensioen/Vut-verplichting)");
    // The description takes two rows, so two are taken back to line the values up with its first
    // line, and two are added afterwards to continue below the second. Both steps must match the
    // number of text lines: the art. 33a entry has one line and uses one row.
    o.Y -= 2 * o.RijHoogte;
    // The art. 23a and art. 33a percentages are calculated and start at xPerc; the typed ones sit
    // 60 pixels further right.
    o.CalcOp(B(88), xPerc, o.Y);
    TKolomGrid* art23a = o.CelOp(B(69), valPosExt, 11, xBedrag, o.Y, 110);
    o.CalcOp(B(82), o.WaardeX, o.Y);
    o.Y += 2 * o.RijHoogte;
    o.Tekst("Vermeerdering belasting (art. 23b Vpb)");
    o.Vervolg("(in verband met stamrechten)");
    o.Y -= 2 * o.RijHoogte;
    o.CelOp(B(89), "BiljetArray.b_percAf4", xPerc + 60, o.Y, 50);
    o.CelOp(B(70), "BiljetArray.b_teBELaf4", xBedrag, o.Y, 110);
    o.CalcOp(B(83), o.WaardeX, o.Y);
    o.Y += 2 * o.RijHoogte;
    o.Tekst("Vermeerdering belasting (art. 33a Vpb)");
    o.Y -= o.RijHoogte;
    o.CalcOp(B(90), xPerc, o.Y);
    o.CelOp(B(71), valPosExt, 11, xBedrag, o.Y, 110);
    o.CalcOp(B(84), o.WaardeX, o.Y);
    o.Y += o.RijHoogte;
    o.Calc("Belastingbedrag v\xF3\xF3r aftrek elders belast", B(45));
    // The focus target is the art. 23a amount, although the cells of the deviating rate come
    // earlier on the page.
    TocFocus(8, 0, art23a);
    Bewaar(8, o);
}

void TsubFrmAangifte::BouwPagina9()
{
    TPaginaOpbouw o = Opbouw(9);
    // Has to be set before the first row, because each row takes its position from it. The 23 rows
    // of this page then take 460 pixels.
    o.RijHoogte = 20;
    o.Tekst("16. Belastingverminderingen", true);
    o.Calc("Transport", B(45));
    o.Calc("a. Aftrek elders belast", B(93), "Overzicht en overrulen");
    o.Calc("b. Niet verrekenbaar i.v.m. tekort belasting", B(98));
    o.Calc("c. Aftrek elders belast", B(94));
    TKolomGrid* deelneming = o.Bedrag("d. Berekende deelnemingsverrekening dit boekjaar", B(201), valPosExt);
    // Attaches the button to the label of row d itself, not to a heading, so it has to follow that
    // row directly.
    SpecKnop(9, o.SpecKnop(), o.LaatsteLabel, 0, 177);
    o.Calc("e. Voort te wentelen deelnemingsverrekening", B(202));
    o.Calc("f. Verrekenende deelnemingsverrekening", B(203));
    o.Calc("g. Verrekening buitenlandse ondernemingswinsten", B(229),
           "Verrekening wegens buitenlandse laagbelaste beleggingsonderneming");
    o.Calc("h. Over te brengen verrekening buitenlandse winsten", B(230));
    o.Calc("i.  Verrekende belasting buitenlandse ondernemingswinsten", B(231));
    o.Calc("j. Verrekening belasting voordelen gecontr. lichaam", B(212),
           "Voordelen uit hoofde van gecontroleerde lichamen");
    o.Calc("k. Over te brengen naar volgend jaar", B(91));
    o.Calc("l.  Verrekende belasting voordelen gecontroleerd lichaam", B(97));
    o.Calc("m. Totaal  belastingverminderingen ", B(92));
    o.Calc("Belasting na verminderingen", B(95));
    o.Tekst("17. Voorheffingen", true);
    TKolomGrid* kansspel = o.Bedrag("a. Kansspelbelasting die dit boekjaar is ingehouden op prijzen", B(106), valPosExt);
    o.Bedrag("b. Dividendbelasting die is ingehouden op ontvangen dividenden", B(107), valPosExt);
    o.Calc("Totaal voorheffingen", B(108));
    o.Calc("Belastingbedrag", B(110));
    o.Calc("Voorlopige aanslagen (zie volgende pagina)", B(56));
    o.Calc("Te betalen / te ontvangen", B(57));
    TocFocus(9, 0, deelneming);
    TocFocus(9, 1, kansspel);
    SubItemGrens(9, 1, kansspel);
    Bewaar(9, o);
}

void TsubFrmAangifte::BouwPagina10()
{
    TPaginaOpbouw o = Opbouw(10);
    o.Tekst("Voorlopige aanslagen", true);
    o.Tekst("Voor eigen gebruik, maakt geen deel uit van aangifte");
    // The grid is created directly with o's page as parent, so what o does for its own cells is
    // done by hand here: validation, entry in Volgorde, binding and the step to the next row.
    auto* grid = new TKolomGrid(o.Pagina());
    grid->Model().ZetAfmetingen(2, 8, 2, 8);
    grid->Kolom(0).SetValidatie(valTekstMetAcc);
    grid->Kolom(0).SetMaxKars(40);
    grid->Kolom(1).SetValidatie(valExt);
    grid->Kolom(1).SetMaxKars(11);
    grid->NaLaden();
    grid->move(o.LabelX, o.Y);
    o.Volgorde().emplace(grid, 0);
    // Only stores the binding step; it runs when the stored function is called, and Aangifte() is
    // looked up at that moment. Row r couples text 81 + r with amount 240 + r, so row 3 uses 84
    // and 243 and the last row 88 and 247. The count of 8 must equal the number of grid rows set
    // above.
    Koppelingen(10).push_back([grid] {
        for (int r = 0; r < 8; ++r) {
            KoppelKolomGrid(0, r, grid, &Aangifte().ExtraTeksten[81 + r]);
            KoppelKolomGridExtended(1, r, grid, &Aangifte().BiljetArray[240 + r]);
        }
    });
    // The grid is taller than a row, so the position advances by its actual height plus a margin
    // of 8.
    o.Y += grid->height() + 8;
    o.Calc("Totaal voorlopige aanslagen", B(56));
    o.Keuze("Afdruk totaalbedrag voorlopige aanslagen op aangifte? ", JN(146));
    TocFocus(10, 0, grid);
    Bewaar(10, o);
}

void TsubFrmAangifte::BouwPagina11()
{
    TPaginaOpbouw o = Opbouw(11);
    o.Tekst("Winst C-biljet", true);
    // Each entry is a label of one or two lines with the number of its amount; regel2 is null when
    // the label fits on one line. The numbers run from 253 to 258, and the total below, B(259), is
    // the amount that page 7 also shows.
    const struct {
        const char* regel1;
        const char* regel2;
        int index;
    } regels[] = {
        {"Winst uit in Nederland gelegen onroerende zaken die deel uitmaken van de onderneming ", nullptr, 253},
        {"Winst uit rechten op aandelen in de winst van een Nederlandse onderneming ",
         "waarvan de leiding in Nederland is gevestigd ", 254},
        {"Winst uit schuldvorderingen op een in Nederland gevestigde vennootschap waarin de ",
         "gerechtigde een aanmerkelijk belang heeft als bedoeld in artikel 17,3 onderdeel b.", 255},
        {"Winst uit werkzaamheden als bestuurder of commissaris van een Nederlands lichaam", nullptr, 256},
        {"Winst uit werkzaamheden als bedoeld in artikel 17a, onderdeel e en f Vpb in, op of boven",
         "het Noordzeewinningsgebied", 257},
        {"Overige winst uit een in Nederland gedreven onderneming die niet valt onder \xE9\xE9n van de ",
         "voorgaande onderdelen", 258},
    };
    TKolomGrid* eerste = nullptr;
    for (const auto& r : regels) {
        TKolomGrid* cel = o.Bedrag(r.regel1, B(r.index));
        if (!eerste)
            eerste = cel;
        // Only long labels take a second row: two entries use one row and four use two, so the
        // list is ten rows high.
        if (r.regel2)
            o.Vervolg(r.regel2);
    }
    o.Calc("Belastbare winst uit een in Nederland gedreven onderneming ", B(259));
    o.Calc("Dit bedrag moet gelijk zijn aan de winst van 14 - Verschil = ", B(260));
    o.Calc("Winst uit aanmerkelijk belang in Nederlandse onderneming", B(271));
    o.Tekst("Vul in onder Vaste gegevens: Aanmerkelijk belang C-biljet ");
    TocFocus(11, 0, eerste);
    Bewaar(11, o);
}

} // namespace halvorin
