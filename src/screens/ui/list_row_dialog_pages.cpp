// The layout of the fourteen pages of the row dialog: per page the current row's fields.

#include "screens/ui/list_row_dialog.h"

#include "forms/column_grid.h"
#include "forms/house_labels.h"
#include "forms/notebook.h"
#include "forms/variable_binding.h"
#include "profit/winst_data.h"
#include "profit/herinv_list.h"
#include "profit/willek_list.h"
#include "returnmodel/return_data.h"

namespace halvorin {

namespace {

// Labels beside the data rows of a grid with one heading row.
void RijLabels(TPaginaOpbouw& o, TKolomGrid* grid, const std::vector<std::string>& teksten, int x)
{
    // One row more than there are labels, for the heading. With three labels and a grid 100 high,
    // a row is 25 high and the labels land 28, 53 and 78 below the top of the grid. The division
    // drops any remainder and takes the heading to be as high as a data row.
    const int rijen = static_cast<int>(teksten.size()) + 1;
    const int hoogte = grid->height() / rijen;
    for (std::size_t r = 0; r < teksten.size(); ++r) {
        auto* label = new TNewLabel(teksten[r], o.Pagina());
        label->move(x, grid->y() + hoogte * static_cast<int>(r + 1) + 3);
    }
}

// Makes a red warning to the right of a cell, hidden until UpdateTekst finds the row's country
// code wrong. The position is read once, so the cell must already stand in its final place. A page
// that uses this also needs its own case in UpdateTekst, or the label stays hidden.
TNewLabel* FoutLabel(TPaginaOpbouw& o, const std::string& tekst, QWidget* naast)
{
    auto* label = new TNewLabel(tekst, o.Pagina());
    label->SetFontKleur(RGBKleur(255, 0, 0));
    label->move(naast->x() + naast->width() + 8, naast->y() + 3);
    label->hide();
    return label;
}

} // namespace

// Builds the controls of all pages once; no row is read here. Veld returns a getter that finds the
// current row when a binding runs, so the same controls serve whichever row is current. The
// builder places its rows from top to bottom, so the order of the calls is the order on the
// screen. The row type given to Veld must be that of the page's list, as the getter casts without
// a check.
void TSpOthersDlg::BouwPaginas()
{
    // Page 0: a ship of the tonnage tax.
    {
        TPaginaOpbouw o = Opbouw(spModelC);
        o.TekstCel("Naam schip", Veld(spModelC, &TModCData::NaamSchip), 35);
        // After the getter come the length in characters and the width of the cell in pixels; the
        // last argument is the kind of input accepted.
        o.TekstCel("Landcode", Veld(spModelC, &TModCData::Landcode), 3, 50, valTekst);
        o.TekstCel("Periode", Veld(spModelC, &TModCData::Periode), 9, 110, valPeriode);
        o.Bedrag("Aandeel", Veld(spModelC, &TModCData::PercDeelname), "TModCData.PercDeelname");
        o.Keuze("Nieuw of 5 jaar buiten EU?", Veld(spModelC, &TModCData::Indic));
        o.IntCel("Netto-tonnage schip", Veld(spModelC, &TModCData::Tonnage), "TModCData.Tonnage");
        o.Calc("Tarief", Veld(spModelC, &TModCData::Tarief));
        o.Calc("Winst", Veld(spModelC, &TModCData::Winst));
        // The number of days is bound as an integer, through KoppelCalcLabelInteger, so its
        // caption, value and binding are put together by hand instead of with Calc.
        auto* dagenLabel = new TNewLabel("Dagen", o.Pagina());
        dagenLabel->move(o.LabelX, o.Y + 3);
        auto* dagen = new TCalcLabel(o.Pagina());
        dagen->SetHetType(valInt);
        dagen->SetAutoSize(false);
        dagen->setGeometry(o.WaardeX, o.Y + 2, o.WaardeBreedte, o.RijHoogte - 4);
        auto ref = Veld(spModelC, &TModCData::AantalDagen);
        // Joins the bindings of the page, so that InitVarList ties the label to the new row after
        // a step. The getter is copied into the binding because it has to outlive this block.
        koppelingen_[spModelC].push_back([dagen, ref] { KoppelCalcLabelInteger(dagen, ref()); });
        // Controls placed by hand do not move the builder on; without this a row added below would
        // be drawn over this one.
        o.Y += o.RijHoogte;
    }
    // Page 1: an innovation-box row.
    {
        TPaginaOpbouw o = Opbouw(spOctrooiBox);
        // These long cells may reach past the standard width of 640; the constructor measures them
        // afterwards and widens the dialog.
        o.TekstCel("Omschrijving", Veld(spOctrooiBox, &TInnovData::Omsch), 64, 380);
        o.TekstCel("In het Engels", Veld(spOctrooiBox, &TInnovData::OmschEN), 64, 380);
        o.Bedrag("Eigen voortbrengingskosten dit boekjaar", Veld(spOctrooiBox, &TInnovData::EigenKostenActivumDitjaar),
                 "TInnovData.EigenKostenActivumDitjaar");
        o.Bedrag("Voordelen dit boekjaar ", Veld(spOctrooiBox, &TInnovData::VoordeelDJActivumSec),
                 "TInnovData.VoordeelDJActivumSec");
        o.Bedrag("Voordelen dit boekjaar na 31-12-####", Veld(spOctrooiBox, &TInnovData::VoordeelDJActivumSecNa1jan),
                 "TInnovData.VoordeelDJActivumSecNa1jan");
        o.Calc("In aanmerking te nemen voordelen", Veld(spOctrooiBox, &TInnovData::KwalVoordeelTotaal));
        // One column with three rows. The first field names the kind for the whole column, so the
        // other two amounts are shown and entered in the same way.
        TKolomGrid* vl = o.Grid(o.WaardeX, {TPaginaOpbouw::KolomVan("TInnovData.EigenKostenActivumVorigJaar", "Bedrag")},
                                {{Veld(spOctrooiBox, &TInnovData::EigenKostenActivumVorigJaar)},
                                 {Veld(spOctrooiBox, &TInnovData::VlkostenVorigjaar)},
                                 {Veld(spOctrooiBox, &TInnovData::VlkostenDitjaar)}});
        // The texts are separate labels that know nothing of the grid's fields, so their order
        // must follow that of the rows above.
        RijLabels(o, vl,
                  {"Eigen voortbrengingskosten vorige boekjaren", "Voortbrengingskosten verbonden lichaam vorige boekjaren",
                   "Voortbrengingskosten verbonden lichamen dit boekjaar"},
                  o.LabelX);
        // This answer is not reached through Veld, so it does not change with the row: stepping to
        // another row shows the same answer.
        o.Keuze("Tijdsevenredige berekening voordeel bij gebroken boekjaar? ", JN(148));
    }
    // Page 2: a row of the transition rule for foreign profit.
    {
        TPaginaOpbouw o = Opbouw(spBuitVrij);
        TKolomGrid* land = o.TekstCel("Landcode", Veld(spBuitVrij, &TBuitOvergangData::LandCode), 3, 50, valTekst);
        lbLandFout[spBuitVrij] = FoutLabel(o, "Foute landcode", land);
        o.Bedrag("Doorgeschoven winst", Veld(spBuitVrij, &TBuitOvergangData::Gestald), "TBuitOvergangData.Gestald");
    }
    // Pages 3 and 4 hold the same row type and share one layout; the flag chooses the innovation
    // box variant, with a single row of royalties.
    BouwVerrekening(spBuitVerdrag, false);
    BouwVerrekening(spBuitBesluit, true);
    // Page 5: a low-taxed investment entity.
    {
        TPaginaOpbouw o = Opbouw(spBuitPassive);
        TKolomGrid* land = o.TekstCel("Landcode", Veld(spBuitPassive, &TBuitLaagData::LandCode), 3, 50, valTekst);
        lbLandFout[spBuitPassive] = FoutLabel(o, "Fout landcode", land);
        // Kept in a member because UpdateTekst shows it only when question 70 is answered with
        // "j".
        lbInEuro5 = o.Tekst("In Euro's ", false, o.WaardeX);
        o.Bedrag("Winst", Veld(spBuitPassive, &TBuitLaagData::WinstEuroOfFV), "TBuitLaagData.WinstEuroOfFV");
        // The accented letters are written as single Latin-1 bytes. The escape stops at the r
        // because that is no hexadecimal digit; a letter from a to f in that place would be read
        // as part of it.
        o.Bedrag("Voortwenteling negatieve resultaten van v\xF3\xF3r 2012",
                 Veld(spBuitPassive, &TBuitLaagData::NegLaagbelWinst), "TBuitLaagData.NegLaagbelWinst");
        o.Bedrag("Daadwerkelijk geheven buitenlandse belasting *", Veld(spBuitPassive, &TBuitLaagData::GehevenBelasting),
                 "TBuitLaagData.GehevenBelasting");
        o.Bedrag("Voortgewentelde buitenlandse belasting (art 23d, lid 5) ",
                 Veld(spBuitPassive, &TBuitLaagData::OudeBronbelast), "TBuitLaagData.OudeBronbelast");
    }
    // Page 6: a controlled foreign entity.
    {
        TPaginaOpbouw o = Opbouw(spBuitControlled);
        o.TekstCel("Naam gecontroleerd lichaam", Veld(spBuitControlled, &TBuitControlledData::NaamLichaam), 40, 300);
        o.TekstCel("Landcode", Veld(spBuitControlled, &TBuitControlledData::LandCode), 3, 50, valTekst);
        lbInEuro6 = o.Tekst("In Euro's ", false, o.WaardeX);
        o.Bedrag("Voordelen (pos/neg)", Veld(spBuitControlled, &TBuitControlledData::ControlledWinstInput),
                 "TBuitControlledData.ControlledWinstInput");
        o.Bedrag("Negatief voordeel voorgaand jaar", Veld(spBuitControlled, &TBuitControlledData::NegControlledWinstInput),
                 "TBuitControlledData.NegControlledWinstInput");
        // The amount entered and the amount computed are separate fields of the row, so the entry
        // above stays visible beside the figure derived from it.
        o.Calc("Negatief voordeel voorgaand jaar (verrekenbaar) ",
               Veld(spBuitControlled, &TBuitControlledData::NegControlledWinstCalc));
        o.Calc("Saldo voordelen", Veld(spBuitControlled, &TBuitControlledData::SaldoVoordelenControlled));
        o.Bedrag("Buitenlandse bronbelasting op voordelen",
                 Veld(spBuitControlled, &TBuitControlledData::BuitBronControlledInput),
                 "TBuitControlledData.BuitBronControlledInput");
        o.Bedrag("In voorafgaande jaren nog niet verrekende belasting",
                 Veld(spBuitControlled, &TBuitControlledData::BuitBronControlledGestaldInput),
                 "TBuitControlledData.BuitBronControlledGestaldInput");
        o.Calc("Totaal te verrekenen", Veld(spBuitControlled, &TBuitControlledData::BuitBronControlledTeVerrekenen));
        o.Calc("Verrekenbaar i.v.m. belastingdruk in NLD op voordelen",
               Veld(spBuitControlled, &TBuitControlledData::BuitBronControlledTeVerrekenen23e2ab));
    }
    // Page 7: the object exemption of a country.
    {
        TPaginaOpbouw o = Opbouw(spObjVrij);
        TKolomGrid* land = o.TekstCel("Landcode", Veld(spObjVrij, &TObjVrijData::LandCode), 3, 50, valTekst);
        lbLandFout[spObjVrij] = FoutLabel(o, "Foute landcode", land);
        o.Bedrag("Winst in Euro of functionele valuta", Veld(spObjVrij, &TObjVrijData::WinstValuta),
                 "TObjVrijData.WinstValuta");
        o.Bedrag("In te halen verliezen uit jaren voor 1 januari 2012", Veld(spObjVrij, &TObjVrijData::Verliezen),
                 "TObjVrijData.Verliezen");
        o.Bedrag("Stakingsverlies", Veld(spObjVrij, &TObjVrijData::StakingVerlies), "TObjVrijData.StakingVerlies");
        // Calc rows only display a field of the row; the figure changes when CalcPagina
        // recalculates the return, not by typing here.
        o.Calc("Objectvrijstelling per land", Veld(spObjVrij, &TObjVrijData::Vrijstelling));
        o.Bedrag("Winsten voorgaande jaren vanaf 2011", Veld(spObjVrij, &TObjVrijData::Oudewinst5), "TObjVrijData.Oudewinst5");
        o.Calc("Cumulatief saldo buitenlandse ondernemingswinsten", Veld(spObjVrij, &TObjVrijData::CumulatiefWinst));
    }
    // Page 8: arbitrary depreciation.
    {
        TPaginaOpbouw o = Opbouw(spWillAf);
        o.TekstCel("Omschrijving", Veld(spWillAf, &TWillekAfsc::Omsch), 45, 320);
        o.TekstCel("Description", Veld(spWillAf, &TWillekAfsc::EngOmsch), 45, 320);
        o.Bedrag("Boekwaarde", Veld(spWillAf, &TWillekAfsc::Boekwaarde), "TWillekAfsc.Boekwaarde");
        o.Bedrag("Afschrijving", Veld(spWillAf, &TWillekAfsc::Afgeschreven), "TWillekAfsc.Afgeschreven");
    }
    // Page 9: a profit distribution subject to dividend tax.
    {
        TPaginaOpbouw o = Opbouw(spDividTax);
        o.TekstCel("Datum uitdeling winst", Veld(spDividTax, &TDivTaxRec::DatumUitdel), 10, 110, valDatumEE);
        o.TekstCel("Datum aangifte dividendbelasting", Veld(spDividTax, &TDivTaxRec::DatumAangifte), 10, 110,
                   valDatumEE);
        o.Bedrag("Bedrag ingehouden dividendbelasting", Veld(spDividTax, &TDivTaxRec::Ingehouden), "TDivTaxRec.Ingehouden");
        o.Bedrag("Bedrag uitdeling", Veld(spDividTax, &TDivTaxRec::Uitgedeeld), "TDivTaxRec.Uitgedeeld");
    }
    // Page 10: a row of the reinvestment reserve of the active profit package.
    {
        // The rows come from the profit data of the main form, not from the lists of the return,
        // so this page follows whichever profit data the main form supplies.
        TPaginaOpbouw o = Opbouw(spHIR);
        o.TekstCel("Omschrijving (verplicht) ", Veld(spHIR, &THerInvAfsc::Omsch), 60, 320);
        o.TekstCel("Descriptions (Engels)", Veld(spHIR, &THerInvAfsc::EngOmsch), 60, 320);
        o.TekstCel("Jaar vervreemding", Veld(spHIR, &THerInvAfsc::JaarVreemd), 4, 60, valJaarStr);
        o.Bedrag("Restant boekwinst", Veld(spHIR, &THerInvAfsc::BoekWinst), "THerInvAfsc.BoekWinst");
        o.Bedrag("Percent afschrijvingen", Veld(spHIR, &THerInvAfsc::AfscPerc), "THerInvAfsc.AfscPerc");
        o.Bedrag("Boekwaarde", Veld(spHIR, &THerInvAfsc::BoekWaard), "THerInvAfsc.BoekWaard");
        // The totals belong to the list and not to a row, hence a getter of its own instead of
        // Veld. It needs the profit data to be there: InitVarList runs the bindings only after the
        // list's index was found, which for this page requires that data. CalcPagina refreshes
        // both totals through CalcTotalen.
        o.Calc("Totaal restant boekwinst", [] {
            THlvWinstData* winst = WinstDataVanHoofdForm();
            return &winst->GetWHerInv().TotaalBoekWinst;
        });
        o.Calc("Totaal boekwaarde", [] {
            THlvWinstData* winst = WinstDataVanHoofdForm();
            return &winst->GetWHerInv().TotaalBoekWaard;
        });
    }
    // Pages 11 and 12: fines and other non-deductible costs.
    for (int p : {static_cast<int>(spBoetes), static_cast<int>(spNietAfKosten)}) {
        TPaginaOpbouw o = Opbouw(p);
        o.TekstCel("Omschrijving", Veld(p, &TKostenSpec::Omsch), 50, 340);
        o.TekstCel("Descriptions (Engels)", Veld(p, &TKostenSpec::EngOmsch), 50, 340);
        o.Bedrag("Waarde", Veld(p, &TKostenSpec::Waarde), "TKostenSpec.Waarde");
        // Captures p by value, because the getter runs long after the loop has ended.
        o.Calc("Totale waarde", [p] {
            TAangifteLijsten& l = Aangifte().Lijsten;
            return p == spBoetes ? &l.BoeteLijst->TotaalWaarde : &l.NietAfLijst->TotaalWaarde;
        });
    }
    // Page 13: separated private assets.
    {
        TPaginaOpbouw o = Opbouw(spAPV);
        // The column settings hold for the rows that follow until they are changed again. Text
        // cells start at 300 and are 320 wide, ending at 620; the long questions push their
        // answers to 480, ending at 600. Both stay within the 640 of the dialog. Each page has its
        // own builder, so the settings do not carry over.
        o.WaardeX = 300;
        o.WaardeBreedte = 320;
        o.TekstCel("Naam APV", Veld(spAPV, &TApvData::NaamApv), 50, 320);
        o.TekstCel("Rechtsvorm", Veld(spAPV, &TApvData::RechtsvormApv), 35, 240);
        o.TekstCel("Rechtsvorm (Engels)", Veld(spAPV, &TApvData::RechtsvormEngAPV), 35, 240);
        TKolomGrid* land = o.TekstCel("Vestigingsland", Veld(spAPV, &TApvData::Landcode), 3, 50, valTekst);
        // Puts the short cell at the left edge of the text column, so that the mark placed next to
        // it below has a known position.
        land->move(o.WaardeX, land->y());
        auto* landFout = new TCalcLabel(o.Pagina());
        landFout->SetHetType(valTekst);
        landFout->SetAutoSize(false);
        // The cell is 50 wide and starts at WaardeX, so 56 leaves a gap of 6 before the mark.
        landFout->setGeometry(o.WaardeX + 56, land->y() + 2, 20, o.RijHoogte - 4);
        // Here the mark is a field of the row that is shown through a binding. That is why this
        // page has no entry in lbLandFout and no country check in UpdateTekst.
        auto landRef = Veld(spAPV, &TApvData::LandFout);
        koppelingen_[spAPV].push_back([landFout, landRef] { KoppelCalcLabel(landFout, landRef()); });
        o.WaardeBreedte = 120;
        o.WaardeX = 480;
        o.Keuze("Heeft de vennootschap vermogen ingebracht in het APV? ", Veld(spAPV, &TApvData::IsVermogenIngebracht));
        o.Keuze("Is APV direct of indirect aandeelhouder van de vennootschap? ", Veld(spAPV, &TApvData::IsAandeelhouder));
        o.Keuze("Vinden betalingen of transacties plaats tussen APV en de vennootschap?",
                Veld(spAPV, &TApvData::HeeftTransacties));
        o.Keuze("Was het APV een onderneming?", Veld(spAPV, &TApvData::IsOnderneming));
        o.WaardeX = 300;
        o.WaardeBreedte = 320;
        o.TekstCel("Activiteiten onderneming", Veld(spAPV, &TApvData::activiteitenond), 50, 320);
        // LaatsteLabel is the caption of the row just added, so it has to be picked up before the
        // next row is built. UpdateTekst greys this caption unless IsOnderneming is "j".
        lbApvActiviteiten = o.LaatsteLabel;
        o.TekstCel("Activiteiten onderneming (Engels)", Veld(spAPV, &TApvData::ActiviteitenEngOnd), 50, 320);
        o.WaardeBreedte = 120;
        o.WaardeX = 480;
        o.Keuze("Moet deze onderneming winstbelasting betalen?", Veld(spAPV, &TApvData::MoestWinstbelastingBetalen));
        // Greyed together with the caption of the activities, on the same answer.
        lbApvWinstbelasting = o.LaatsteLabel;
        // Starts without text; UpdateTekst fills it with the message of the current row.
        lbApvMelding = o.Tekst("");
        lbApvMelding->SetFontKleur(RGBKleur(255, 0, 0));
    }
}

// Pages 3 and 4: the withholding-tax relief of a country, outside and inside the innovation box.
void TSpOthersDlg::BouwVerrekening(int pagina, bool innovatie)
{
    using R = TBuitVerrekeningData;
    // Both variants work on TBuitVerrekeningData, so the getters are the same. What differs is the
    // number of grid rows, the captions, the totals under the grid and the prefix of the names
    // that give the kind of a field.
    TPaginaOpbouw o = Opbouw(pagina);
    if (!innovatie)
        o.Tekst("Exclusief royalty's in innovatiebox");
    TKolomGrid* land = o.TekstCel("Landcode", Veld(pagina, &R::LandCode), 3, 50, valTekst);
    // Lines the cell up with the left edge of the grid further down. This must come before
    // FoutLabel, which takes its position from the cell.
    land->move(o.LabelX + 120, land->y());
    lbLandFout[static_cast<std::size_t>(pagina)] = FoutLabel(o, "Foute landcode", land);
    o.Keuze(innovatie ? "Gebruik en verzend ingevulde verdragpercentage?"
                      : "Gebruik en verzend ingevulde verdragspercentages?",
            Veld(pagina, &R::GebruikLandenCheck), {"Ja", "Nee"});
    if (!innovatie)
        o.Tekst("Kies Nee bij geen verdrag of bijzondere situatie (F1-help)");
    // Stands above the third column, the percentages: the grid starts at LabelX + 120 and two
    // columns of 95 come before it, which makes 310 from LabelX.
    TNewLabel* perc = o.Tekst("perc. verdrag", false, o.LabelX + 120 + 2 * 95);
    // The fields of a column share their kind: the first row's names it.
    const std::string lijst = innovatie ? "TBuitInnov." : "TBuitExInnov.";
    // Completes names such as "TBuitExInnov.InkomenDividend" or "TBuitInnov.InkomenRoyalty". The
    // innovation box has royalties only, so there the royalty fields stand for the column.
    const std::string eerste = innovatie ? "Royalty" : "Dividend";
    const std::vector<TPaginaOpbouw::TKolom> kolommen{
        TPaginaOpbouw::KolomVan(lijst + "Inkomen" + eerste, "Opbrengst"),
        TPaginaOpbouw::KolomVan(lijst + "BuitBel" + eerste, "Buitenlandse bel."),
        TPaginaOpbouw::KolomVan(lijst + "Perc" + eerste, "% in verdrag "),
        {valExt, 11, "Te verrekenen ", true},
    };
    // The outer list holds the rows and the inner ones the cells, in the order of kolommen:
    // income, foreign tax, treaty percentage and the amount that can be set off.
    std::vector<std::vector<TBedragRef>> refs;
    std::vector<std::string> rijen;
    if (innovatie) {
        refs.push_back({Veld(pagina, &R::InkomenRoyalty), Veld(pagina, &R::BuitBelRoyalty), Veld(pagina, &R::PercRoyalty),
                        Veld(pagina, &R::VerrekenbaarBelOVerRoyalty)});
        rijen = {"Royalty's"};
    } else {
        // Four rows of four getters. The order must match the captions in rijen below, since the
        // two are joined only by position.
        refs = {
            {Veld(pagina, &R::InkomenDividend), Veld(pagina, &R::BuitBelDividend), Veld(pagina, &R::PercDividend),
             Veld(pagina, &R::VerrekenbaarBelOVerDividend)},
            {Veld(pagina, &R::InkomenInterest), Veld(pagina, &R::BuitBelInterest), Veld(pagina, &R::PercInterest),
             Veld(pagina, &R::VerrekenbaarBelOVerInterest)},
            {Veld(pagina, &R::InkomenRoyalty), Veld(pagina, &R::BuitBelRoyalty), Veld(pagina, &R::PercRoyalty),
             Veld(pagina, &R::VerrekenbaarBelOVerRoyalty)},
            {Veld(pagina, &R::InkomenOverige), Veld(pagina, &R::BuitBelOverige), Veld(pagina, &R::PercOverige),
             Veld(pagina, &R::VerrekenbaarBelOVerOvBruto)},
        };
        rijen = {"Dividend", "Interest", "Royalty's", "Overige bedragen"};
    }
    TKolomGrid* grid = o.Grid(o.LabelX + 120, kolommen, refs);
    RijLabels(o, grid, rijen, o.LabelX);
    // Both pages exist at the same time, so each keeps its own caption and grid; UpdateTekst picks
    // the caption by page.
    if (innovatie) {
        lbPercVerdrag4 = perc;
        kgPerc4 = grid;
    } else {
        lbPercVerdrag3 = perc;
        kgPerc3 = grid;
        // Column totals under the grid.
        o.CalcOp(Veld(pagina, &R::TotaleWinst), o.LabelX + 120, o.Y);
        // A column is a quarter of the grid's width: for a grid of 380 the totals start at 0, 95
        // and 285 from its left edge. The percentage column, at 190, is passed over as it has no
        // total.
        o.CalcOp(Veld(pagina, &R::BuitBelIngetikt), o.LabelX + 120 + grid->width() / 4, o.Y);
        o.CalcOp(Veld(pagina, &R::BuitBelVerrekenbaar), o.LabelX + 120 + 3 * grid->width() / 4, o.Y);
        // CalcOp places a figure without moving the builder on, which lets the three totals share
        // one line; the step to the next line is made here.
        o.Y += o.RijHoogte;
    }
    // The kind is looked up under the prefix of the list, so a new amount needs a name under both
    // prefixes when it is on both pages.
    o.Bedrag("Aftrekbare kosten", Veld(pagina, &R::Kosten), lijst + "Kosten");
    o.Calc(innovatie ? "Netto winst" : "Netto inkomen", Veld(pagina, &R::SomWinstBuitDitJaar));
    // The tax lost through the treaty percentage is shown outside the innovation box only.
    if (!innovatie) {
        o.Calc("Niet in Nederland te verrekenen i.v.m. % in verdrag ", Veld(pagina, &R::BuitBelNietVerrekenbaar));
    }
    o.Calc(innovatie ? "Te verrekenen dit jaar " : "Te verrekenen dit jaar", Veld(pagina, &R::Belasting));
    o.Bedrag("Voorgaande jaren", Veld(pagina, &R::OudeBelast), lijst + "OudeBelast");
    o.Calc("Te verrekenen totaal", Veld(pagina, &R::TotaleBelast));
    o.Calc(innovatie ? "Te stallen na maximering op tarief innovatiebox en belasting"
                     : "Te stallen na maximering op hoogste NLD-tarief en restant belasting",
           Veld(pagina, &R::Stalling2));
}

} // namespace halvorin
