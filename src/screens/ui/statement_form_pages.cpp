// The layout of the pages of "Opgaaf".

#include "screens/ui/statement_form.h"

#include "forms/column_grid.h"
#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "forms/notebook.h"
#include "forms/radio_group.h"
#include "forms/variable_binding.h"
#include "foundation/ui/screen_routines_ui.h"
#include "returnmodel/return_data.h"

#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

namespace halvorin {

namespace {

constexpr int kVraagX = 24;   // questions are indented behind their letter

// Binds the rows of a loss list to a grid: text columns by their fields, amount columns by theirs. The grid
// takes the list's row count.
template <class Lijst, class Rij>
std::function<void()> KoppelVerliesGrid(TKolomGrid* grid, std::function<Lijst*()> lijst,
                                        std::vector<std::string Rij::*> teksten,
                                        std::vector<long double Rij::*> bedragen, int zichtbaar)
{
    // The closure outlives this call, so it captures by value. It asks for the list each time it
    // runs instead of keeping a pointer from build time, and so follows the return that is present
    // then. The grid receives addresses of fields inside the rows; after rows are added or removed
    // the closure has to run again before the grid is used.
    return [grid, lijst, teksten, bedragen, zichtbaar] {
        Lijst* l = lijst();
        const int aantal = l->Count();
        // Resizes only when the count differs. The visible part is capped: with zichtbaar 10, a
        // list of 14 rows shows 10 and a list of 3 shows 3.
        if (grid->RijCount() != aantal)
            grid->Model().ZetRijen(aantal, std::min(aantal, zichtbaar));
        for (int r = 0; r < aantal; ++r) {
            Rij& rij = l->GetRegel(r);
            // The column number runs on from the text fields into the amounts. A grid bound this
            // way must therefore define its text columns first, in the order of teksten, and its
            // amount columns after them. Three texts and two amounts fill columns 0 to 2 and 3 to
            // 4.
            int k = 0;
            for (auto veld : teksten)
                KoppelKolomGrid(k++, r, grid, &(rij.*veld));
            for (auto veld : bedragen)
                KoppelKolomGridExtended(k++, r, grid, &(rij.*veld));
        }
    };
}

} // namespace

THlvRadioGroup* TsubFrmOpgaaf::Vraag(TPaginaOpbouw& o, int pagina, const std::vector<std::string>& regels,
                                     TTekstRef antwoord, int tekstNummer, const std::vector<std::string>& items)
{
    // The text lines are laid first, then Y goes back to this height so that the answer stands
    // beside the first line. At the end Y takes the lower of two positions, below the last text
    // line or one row below the start, so the next item overlaps neither text nor answer.
    const int boven = o.Y;
    TNewLabel* eerste = nullptr;
    for (const std::string& regel : regels) {
        // A line with a dot as its second character, such as "a. Neemt u", starts at the left
        // margin with its letter; a line such as "vooraf geen" is indented. The length test comes
        // first because an empty line has no second character.
        TNewLabel* label = o.Tekst(regel, false, regel.size() > 1 && regel[1] == '.' ? o.LabelX : kVraagX);
        if (!eerste)
            eerste = label;
    }
    const int onder = o.Y;
    o.Y = boven;
    THlvRadioGroup* groep = nullptr;
    // Question a passes nullptr: it gets its text and explanation button but no radio group, and
    // the method then returns nullptr. Such a result cannot serve as a focus target or be enabled
    // later.
    if (antwoord)
        groep = o.KeuzeOp(std::move(antwoord), items, o.WaardeX, boven);
    // Points back to the first line of the question, whatever the number of lines. BouwPagina3
    // reads it directly after the call to keep the label of a follow-up question.
    o.LaatsteLabel = eerste;
    if (tekstNummer > 0)
        SpecKnop(pagina, o.SpecKnop(o.WaardeX + 140), eerste, 0, tekstNummer);
    o.Y = std::max(onder, boven + o.RijHoogte);
    return groep;
}

TNewLabel* TsubFrmOpgaaf::GetoondAntwoord(TPaginaOpbouw& o, const std::vector<std::string>& regels)
{
    // The answer is placed with move, which leaves o.Y alone. Y therefore ends below the last text
    // line, while the answer stands beside the first.
    const int boven = o.Y;
    for (const std::string& regel : regels)
        o.Tekst(regel, false, regel.size() > 1 && regel[1] == '.' ? o.LabelX : kVraagX);
    // "Nee" is only the starting caption; UpdateTekst replaces it with the answer found in the
    // data. The user cannot change it here, which is why a link to the page where it is entered
    // usually follows.
    auto* antwoord = new TNewLabel("Nee", o.Pagina());
    QFont f = antwoord->font();
    f.setBold(true);
    antwoord->SetFont(f);
    antwoord->move(o.WaardeX + 6, boven + 3);
    return antwoord;
}

void TsubFrmOpgaaf::BouwPagina0()
{
    TPaginaOpbouw o = Opbouw(0);
    o.Tekst("1. Vragen over de aangifte", true);
    Vraag(o, 0, {"a. Neemt u in deze aangifte een standpunt in waarover u", "vooraf geen overeenstemming hebt bereikt?",
                 "Vul dan Spec in:"},
          nullptr, 25);
    lbInnovatie = GetoondAntwoord(o, {"b. Maakt u gebruik van de Innovatiebox?"});
    // The link is placed at a given position and the row step is made by hand afterwards. The same
    // pair returns on the following pages; without the step the next item would land on top of the
    // link.
    o.Link("Specificatie Innovatiebox", "Spec. Innovatiebox", kVraagX, o.Y);
    o.Y += o.RijHoogte;
    lbHoudster = GetoondAntwoord(o, {"c. Hebt u in dit boekjaar binnen concernverband internationale houdster-,",
                                     "licentie- en/of financieringsactiviteiten verricht?"});
    o.Link("Specificeer op Model B", "Houdster-, licentie- en/of financieringsactiviteiten", kVraagX, o.Y);
    o.Y += o.RijHoogte;
    // The first question on this page with a radio group of its own: a has none, and b and c
    // merely show an answer. That is why the table of contents entry puts the focus on d.
    THlvRadioGroup* d = Vraag(o, 0, {"d. Komt u in dit boekjaar in aanmerking voor de toepassing van het Besluit",
                                     "beleggingsinstellingen?"},
                              JN(4), 54);
    o.Link("Specificatie reserve beleggingsinstellingen", "8. Fiscaal ondernemingsvermogen", kVraagX, o.Y);
    o.Y += o.RijHoogte;
    Vraag(o, 0, {"e. Komt u in dit boekjaar in aanmerking voor de toepassing van het Besluit ",
                 "winstbepaling en reserves verzekeraars 2001?"},
          JN(5), 55);
    o.Y += 8;
    o.Tekst("Vul eventuele egalisatiereserve/calamiteitenreserve in onder Overige reserves.");
    o.Tekst("Tekstuele specificaties zijn niet meer verplicht, maar worden indien ingevuld meegezonden  ");
    TocFocus(0, 0, d);
    Bewaar(0, o);
}

void TsubFrmOpgaaf::BouwPagina1()
{
    TPaginaOpbouw o = Opbouw(1);
    o.Tekst("2. Algemene gegevens", true);
    Vraag(o, 1, {"f. Zijn de activiteiten van de onderneming in de loop van dit boekjaar gewijzigd?"}, JN(19), 0);
    Vraag(o, 1, {"g. Hebt u het waarderingsstelsel van activa en/of passiva in dit boekjaar ", "gewijzigd?"}, JN(6), 1);
    Vraag(o, 1, {"h. Heeft er in dit boekjaar willekeurige afschrijving plaatsgevonden van",
                 "bedrijfsmiddelen?"},
          JN(62), 0);
    // Kept because UpdateTekst enables this link only while question h, answer 62, is "j".
    lnkWillekeurig = o.Link("Specificatie willekeurige afschrijvingen invullen", "Spec. willekeurige afschrijvingen",
                            kVraagX, o.Y);
    o.Y += o.RijHoogte;
    Vraag(o, 1, {"i. Is in dit boekjaar een pensioenregeling getroffen of is een bestaande ",
                 "pensioenregeling gewijzigd?"},
          JN(7), 2);
    Vraag(o, 1, {"j. Zijn er in dit boekjaar pensioenaanspraken verminderd, afgekocht", "of prijsgegeven?"}, JN(9), 0);
    Vraag(o, 1, {"k. Hebben buitenlandse gelieerde maatschappijen of personen in ",
                 "dit boekjaar vergoedingen betaald voor activa?"},
          JN(8), 7);
    // The amount belongs to question k: UpdateTekst enables the grid and its label together on
    // answer 8. LaatsteLabel must be read before anything else is added, as the next text would
    // replace it. The label is then shifted right to line up with the indented question text.
    kgBetaald = o.Bedrag("Betaald bedrag voor materi\xEBle of immateri\xEBle activa", B(221));
    lbBetaald = o.LaatsteLabel;
    lbBetaald->move(kVraagX, lbBetaald->y());
    Bewaar(1, o);
}

void TsubFrmOpgaaf::BouwPagina2()
{
    TPaginaOpbouw o = Opbouw(2);
    o.Tekst("2. Algemene gegevens (vervolg)", true);
    Vraag(o, 2, {"l. Is de Regeling aanvullende documentatieverplichtingen (DB/2015/462M) op u", "van toepassing?"},
          JN(68), 0);
    Vraag(o, 2, {"m. Heeft u een belang in een fiscaal transparante maatschap, v.o.f., c.v.", "of soortgelijk lichaam?"},
          JN(66), 0);
    Vraag(o, 2, {"n. Is de verdeling van het aandelenkapitaal over de middellijke of",
                 "onmiddellijke aandeelhouders in dit boekjaar gewijzigd?"},
          JN(61), 164);
    // Question o has neither a radio group nor a shown answer, so it is laid out as plain text
    // with a link to the page concerned.
    o.Tekst("o. Is in dit boekjaar het uiteindelijke belang in de vennootschap in");
    o.Tekst("belangrijke mate gewijzigd?", false, kVraagX);
    o.Link("Zie bijlage renteaftrekbeperking", "Generieke renteaftrekbeperking (2/4)", kVraagX, o.Y);
    o.Y += o.RijHoogte;
    // Shown from answer 143, for which UpdateTekst accepts "v" as well as "j" as yes.
    lbBelangenwijziging =
        GetoondAntwoord(o, {"p. Is in dit boekjaar, of was in het vorige boekjaar, de afzonderlijke berekening",
                            "van artikel 20a Vpb van toepassing?"});
    o.Link("Zie Aangifte", "14 Belastbaar bedrag", kVraagX, o.Y);
    o.Y += o.RijHoogte;
    Bewaar(2, o);
}

void TsubFrmOpgaaf::BouwPagina3()
{
    TPaginaOpbouw o = Opbouw(3);
    o.Tekst("2. Algemene gegevens (vervolg)", true);
    Vraag(o, 3, {"q. Is in  dit boekjaar een afgewaardeerde schuldvordering als bedoeld in art. 13b",
                 "Vpb vervreemd of geheel of gedeeltelijk prijsgegeven?"},
          JN(10), 4);
    Vraag(o, 3, {"r. Heeft in dit boekjaar een vervreemding plaatsgevonden van aandelen waarop",
                 "eerder een afwaardering heeft plaatsgevonden?"},
          JN(11), 23);
    Vraag(o, 3, {"s. Is er in deze aangifte of in eerdere jaren een valutaverlies op een ", "deelneming afgetrokken?"},
          JN(74), 0);
    Vraag(o, 3, {"t. Is in dit boekjaar  bij het verkrijgen of vervreemden van een deelneming",
                 "een earn-outregeling overeengekomen?"},
          JN(86), 24);
    Vraag(o, 3, {"u. Maakt u dit boekjaar gebruik van de tegenbewijsregeling van artikel 10a Vpb?"}, JN(67), 11);
    // Follow-up to question u, enabled only while answer 67 is "j". LaatsteLabel gives the first
    // text line, so that line and the radio group are what UpdateTekst switches.
    rgArt10Verbonden = Vraag(o, 3, {"Bent u art 10a-schulden aangegaan bij een verbonden lichaam (niet",
                                    "zijnde een fiscale eenheid)?"},
                             JN(57), 0);
    lbArt10Verbonden = o.LaatsteLabel;
    // Depends on both answers above it, 67 and 57, and is the one question in this form that
    // replaces the default pair of choices with three.
    rgCompenserend = Vraag(o, 3, {"Heeft er bij de uiteindelijke ontvanger van de rente over deze 10a-schulden",
                                  "een compenserende heffing plaatsgevonden?"},
                           JN(77), 0, {"Ja", "Nee", "Onbekend"});
    lbCompenserend = o.LaatsteLabel;
    o.Tekst("Bent u een bank of verzekeraar en hebt u rente waarop de minimumkapitaal-");
    o.Tekst("regeling van toepassing is?", false, kVraagX);
    o.Link("Zie bijlage renteaftrekbeperking", "Generieke renteaftrekbeperking (4/4)", kVraagX, o.Y);
    o.Y += o.RijHoogte;
    Bewaar(3, o);
}

void TsubFrmOpgaaf::BouwPagina4()
{
    TPaginaOpbouw o = Opbouw(4);
    o.Tekst("2. Algemene gegevens (vervolg)", true);
    Vraag(o, 4, {"v. Is er sprake van een houdstermaatschappij zoals bedoeld in artikel 20 vierde",
                 "lid Vpb?"},
          JN(130), 12);
    // The order of these three is fixed by UpdateTekst, which fills index 0 to 2 from answers 113
    // to 115. Swapping two questions here would show each one the other's answer.
    lbApv[0] = GetoondAntwoord(o, {"w. Heeft de vennootschap vermogen ingebracht in een APV?"});
    lbApv[1] = GetoondAntwoord(o, {"Is een APV direct of indirect aandeelhouder van de vennootschap?"});
    lbApv[2] = GetoondAntwoord(o, {"Vinden betalingen of transacties plaats tussen de vennootschap en een",
                                   "APV?"});
    o.Link("Vul voor beantwoording specificatie APV in", "Spec. Afgezonderd particulier vermogen", kVraagX, o.Y);
    o.Y += o.RijHoogte;
    // This answer and the fiscal-unity answer below come from the profit data of the main form,
    // not from JaNee.
    lbAgrarisch = GetoondAntwoord(o, {"x. Hebt u in dit boekjaar agrarische activiteiten verricht?"});
    o.Link("Specificatie agrarische activiteiten", "Agrarische onderneming", kVraagX, o.Y);
    o.Y += o.RijHoogte;
    lbFiscaleEenheid = GetoondAntwoord(o, {"2. Doet u aangifte voor een fiscale eenheid in de zin van artikel 15 Vpb?"});
    o.Link("Specificatie fiscale eenheid", "Fiscale eenheid", kVraagX, o.Y);
    o.Y += o.RijHoogte;
    Bewaar(4, o);
}

void TsubFrmOpgaaf::BouwPagina5()
{
    TPaginaOpbouw o = Opbouw(5);
    o.Tekst("3.1", true);
    // Tekst moves Y down one row, so stepping back puts the next text on the same line. The column
    // headings are made this way: "Carry back" joins "3.1" on the first line, while "Verrekening"
    // and "Resteert" share the second line with "afwijkend bedrag".
    o.Y -= o.RijHoogte;
    o.Tekst("Carry back", true, 40);
    o.Tekst("V\xF3\xF3r verrekening", false, 220);
    o.Y -= o.RijHoogte;
    o.Tekst("Gebruik", false, 350);
    o.Tekst("afwijkend bedrag", false, 350);
    o.Y -= o.RijHoogte;
    o.Tekst("Verrekening", false, 480);
    o.Y -= o.RijHoogte;
    o.Tekst("Resteert", false, 600);
    o.Tekst("Verlies van 2021");
    o.Y -= o.RijHoogte;
    // One row under the headings: three calculated amounts and, at 330, a cell for the differing
    // amount that the user may type. The page's table of contents entry puts the focus on that
    // cell.
    o.CalcOp(V(181), 200, o.Y);
    TKolomGrid* gebruik = o.CelOp(V(115), valExt, 11, 330, o.Y);
    o.CalcOp(V(214), 440, o.Y);
    o.CalcOp(V(241), 560, o.Y);
    o.Y += o.RijHoogte + 8;
    o.Tekst("Te verrekenen met: ");
    o.Tekst("Bedrag", false, 240);
    o.Y -= o.RijHoogte;
    o.Tekst("Verrekening", false, 480);
    o.Y -= o.RijHoogte;
    o.Tekst("Resteert", false, 600);
    lbVorigJaar = o.Tekst("Belastbaar bedrag 2020");
    o.Vervolg("(niet in verzending)");
    // The label took one row and its continuation a second. Going back two puts the amounts beside
    // "Belastbaar bedrag 2020"; the two rows are added again afterwards, with 8 extra as spacing.
    o.Y -= 2 * o.RijHoogte;
    // Last year's taxable amount is typed here when no return of last year was carried over (the carry-over
    // fills it otherwise); the loss of this year is set off against it.
    o.CelOp(V(184), valExt, 11, 200, o.Y);
    o.CalcOp(V(215), 440, o.Y);
    o.CalcOp(V(244), 560, o.Y);
    o.Y += 2 * o.RijHoogte + 8;
    // The labels collected in this vector are enabled and disabled together with the subsidiaries'
    // grid, on answer 13. A label added to this section has to be pushed as well, or it stays
    // enabled without a fiscal unity.
    lbCarryBackFe.push_back(o.Tekst("Bij fiscale eenheid", true));
    lbCarryBackFe.push_back(o.Tekst("Verrekening van verlies met voorvoegingswinst "));
    kgCarryBackFe = o.LegeGrid(o.LabelX,
                               {{valTekstMetAcc, 30, "Naam dochter (niet in verzending)"},
                                {valTekst, 9, "Fiscaal nr."},
                                {valTekst, 3, "", true},
                                {valExt, 11, "Belastbaar bedrag"},
                                {valExt, 11, "Verrekening"}},
                               10);
    // The fields follow the columns above: three texts in columns 0 to 2, then the taxable amount
    // in 3 and the set-off in 4. A column added or moved in the grid needs the same change here.
    // The final 10 caps the visible rows.
    Koppelingen(5).push_back(KoppelVerliesGrid<TCarryBackList, TCarryBackRec>(
        kgCarryBackFe, [] { return Aangifte().Lijsten.CarryBackList.get(); },
        {&TCarryBackRec::NaamDochter, &TCarryBackRec::FinrDochter, &TCarryBackRec::Vraagteken},
        {&TCarryBackRec::BelastbaarDochter, &TCarryBackRec::VerliesDochter}, 10));
    lbCarryBackFe.push_back(o.Tekst("Totaal / Resteert"));
    o.Y -= o.RijHoogte;
    // Placed at 330, 440 and 560, the x positions used for the first row of this page, so that
    // set-off and remainder line up over the whole page.
    o.CalcOp(V(199), 330, o.Y);
    o.CalcOp(V(185), 440, o.Y);
    o.CalcOp(V(202), 560, o.Y);
    o.Y += o.RijHoogte;
    // The company's own row beside the list.
    TNewLabel* eigen = o.Tekst("Eigen verlies (moeder)");
    lbCarryBackFe.push_back(eigen);
    o.Y -= o.RijHoogte;
    // This row is a separate member of the list and not one of the rows counted by Count, so the
    // grid does not show it. The lambda looks up the field's address when it is called, which
    // keeps it tied to the list present at that moment.
    o.CalcOp([] { return &Aangifte().Lijsten.CarryBackList->EigenRegel.VerliesDochter; }, 440, o.Y);
    o.Y += o.RijHoogte;
    TocFocus(5, 0, gebruik);
    Bewaar(5, o);
}

void TsubFrmOpgaaf::BouwPagina6()
{
    TPaginaOpbouw o = Opbouw(6);
    // Set before the first text, because the manual steps back and forward below use this height.
    // Changing it halfway down would put amounts beside the wrong label.
    o.RijHoogte = 20;
    o.Tekst("3.2 Carry forward", true);
    o.Tekst("Belastbare winst dit boekjaar ");
    o.Y -= o.RijHoogte;
    o.Link("Winst voor verrekening verliezen", "14 Belastbaar bedrag", 260, o.Y);
    o.CalcOp(B(55), o.WaardeX, o.Y);
    o.Y += o.RijHoogte;
    TKolomGrid* ruling = o.Bedrag("Exclusief (i.v.m. eventuele ruling) ", B(32));
    o.Tekst("Boekjaar (verplicht bij fiscale eenheid; let op, geen controle op verdamping)");
    TKolomGrid* moeder = o.LegeGrid(o.LabelX,
                                    {{valDatumEE, 10, "Begin"},
                                     {valDatumEE, 10, "Einde"},
                                     {valExt, 11, "Verlies"},
                                     {valExt, 11, "Verrekening", true},
                                     {valExt, 11, "Resteert", true}},
                                    10, 6);
    // Begin and end date fill columns 0 and 1, the three amounts columns 2 to 4. With nine loss
    // years the grid has nine rows, of which six are visible.
    Koppelingen(6).push_back(KoppelVerliesGrid<TCFMoederList, TCFMoederRec>(
        moeder, [] { return Aangifte().Lijsten.CFMoederList.get(); },
        {&TCFMoederRec::Boekjaarbegin, &TCFMoederRec::boekjaareind},
        {&TCFMoederRec::VerliesDochter, &TCFMoederRec::Verrekening, &TCFMoederRec::Resteert}, 6));
    const int y0 = o.Y;
    // What goes into feCarryForward is hidden without a fiscal unity, where page 5 merely disables
    // its labels. Label and amounts are pushed separately, since each is a widget of its own.
    o.Tekst("Verliezen van de Fiscale eenheid");
    feCarryForward.push_back(o.LaatsteLabel);
    o.Y -= o.RijHoogte;
    feCarryForward.push_back(o.CalcOp(V(188), 320, o.Y));
    feCarryForward.push_back(o.CalcOp(V(189), 440, o.Y));
    feCarryForward.push_back(o.CalcOp(V(190), 560, o.Y));
    o.Y += o.RijHoogte;
    o.Tekst("Verrekening voorvoegingsverliezen dochters  ");
    feCarryForward.push_back(o.LaatsteLabel);
    o.Y -= o.RijHoogte;
    feCarryForward.push_back(o.CalcOp(V(186), 440, o.Y));
    o.Y += o.RijHoogte;
    // Not pushed into feCarryForward, so this total stays visible for a company without a fiscal
    // unity.
    o.Calc("Totaal verrekening", V(191));
    (void)y0;
    o.Tekst("Alleen bij fiscale eenheid: Specificatie verrekening van voorvoegingsverliezen", true);
    // Without a fiscal unity this grid is disabled but remains visible, unlike the widgets in
    // feCarryForward.
    kgDochtersCF = o.LegeGrid(o.LabelX,
                              {{valTekstMetAcc, 24, "Naam dochter (*)"},
                               {valDatumEE, 10, "Begin"},
                               {valDatumEE, 10, "Einde"},
                               {valTekst, 9, "Fiscaal nr."},
                               {valTekst, 3, "", true},
                               {valExt, 11, "Verrekening "},
                               {valExt, 11, "Resteert (*)"}},
                              10, 6);
    // Five texts fill columns 0 to 4, with Vraagteken in the column without a heading, and the two
    // amounts follow in 5 and 6.
    Koppelingen(6).push_back(KoppelVerliesGrid<TCFDochterList, TCFDochterRec>(
        kgDochtersCF, [] { return Aangifte().Lijsten.CFDochterList.get(); },
        {&TCFDochterRec::NaamDochter, &TCFDochterRec::Boekjaarbegin, &TCFDochterRec::boekjaareind,
         &TCFDochterRec::FinrDochter, &TCFDochterRec::Vraagteken},
        {&TCFDochterRec::Verrekening, &TCFDochterRec::Resteert}, 6));
    o.Tekst("Totalen");
    o.Y -= o.RijHoogte;
    // The same value V(186) as beside "Verrekening voorvoegingsverliezen dochters" above, repeated
    // here as the total under the set-off column.
    o.CalcOp(V(186), 440, o.Y);
    o.CalcOp(V(182), 560, o.Y);
    o.Y += o.RijHoogte;
    o.Tekst("* Of eventueel moeder. Namen en resterende bedragen worden niet verzonden.");
    TocFocus(6, 0, ruling);
    Bewaar(6, o);
}

void TsubFrmOpgaaf::BouwPagina7()
{
    TPaginaOpbouw o = Opbouw(7);
    o.Tekst("4 Aan dividendbelasting onderworpen winstuitdelingen", true);
    lvDividend = MaakLijstView(o.Pagina(), {"Nr.", "Datum uitdeling winst", "Datum aangifte divid. belasting",
                                            "Bedrag uitdeling"});
    lvDividend->setGeometry(o.LabelX, o.Y, 560, 300);
    lvDividend->setColumnWidth(0, 60);
    lvDividend->setColumnWidth(1, 160);
    lvDividend->setColumnWidth(2, 200);
    lvDividend->setColumnWidth(3, 120);
    o.Volgorde().emplace(lvDividend, 0);
    // A single click only makes the row current; a double click or Qt's activation, such as Enter
    // on Windows, opens the dialog on it. The handlers receive an item, while the list operations
    // work with row numbers, hence the conversion.
    connect(lvDividend, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { DividendKlik(lvDividend->indexOfTopLevelItem(item)); });
    connect(lvDividend, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { DividendBewerken(lvDividend->indexOfTopLevelItem(item)); });
    connect(lvDividend, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { DividendBewerken(lvDividend->indexOfTopLevelItem(item)); });
    // Bewerken has no method in the table because DividendBewerken takes a row number and does not
    // fit the pointer type. The else branch below gives it the selected row, or -1 without a
    // selection, which it ignores.
    const struct {
        QString tekst;
        void (TsubFrmOpgaaf::*actie)();
    } knoppen[] = {
        {QStringLiteral("Bewerken"), nullptr},
        {QStringLiteral("Toevoegen"), &TsubFrmOpgaaf::DividendToevoegen},
        {QStringLiteral("Invoegen"), &TsubFrmOpgaaf::DividendInvoegen},
        {QStringLiteral("Verwijderen"), &TsubFrmOpgaaf::DividendVerwijderen},
        {QStringLiteral("\u25B2"), &TsubFrmOpgaaf::DividendOmhoog},
        {QStringLiteral("\u25BC"), &TsubFrmOpgaaf::DividendOmlaag},
    };
    // The buttons have their own height counter, since they stand to the right of the list: it is
    // 560 wide and they start at 570. Six buttons at 30 apart take 180, well within the list's
    // height of 300.
    int y = o.Y;
    for (const auto& k : knoppen) {
        // The two arrow captions consist of one character and get the narrow width of 32; the
        // words get 90.
        const bool pijl = k.tekst.size() == 1;
        auto* knop = new QPushButton(k.tekst, o.Pagina());
        knop->setGeometry(o.LabelX + 570, y, pijl ? 32 : 90, 25);
        // A click on a button leaves the keyboard focus where it was, so the user can go on
        // through the list with the arrow keys.
        knop->setFocusPolicy(Qt::NoFocus);
        y += 30;
        if (k.actie) {
            // Copied because the handler runs long after the loop and the local table are gone; a
            // reference to k would then be dangling.
            auto actie = k.actie;
            connect(knop, &QPushButton::clicked, this, [this, actie] { (this->*actie)(); });
        } else {
            connect(knop, &QPushButton::clicked, this, [this] { DividendBewerken(GeselecteerdeRegel()); });
        }
    }
    // Only now does Y pass the list: its height of 300 plus 6 as spacing.
    o.Y += 306;
    o.Tekst("Er worden maximaal 99 regels verzonden");
    o.Calc("Totaal", V(280));
    TocFocus(7, 0, lvDividend);
    Bewaar(7, o);
}

void TsubFrmOpgaaf::BouwPagina8()
{
    TPaginaOpbouw o = Opbouw(8);
    TNewLabel* kop = o.Tekst("Niet-aftrekbare bedragen", true);
    // The inner call on the builder creates the button; the form's own SpecKnop then ties it to
    // the heading and to explanation text 151. Pages 9 and 10 use the same number, so the three
    // buttons share one text.
    SpecKnop(8, o.SpecKnop(), kop, 0, 151);
    // The gap inside the brackets leaves room for the link, which is placed at 150 on the same
    // line. A different wording or font needs another gap or position. The amount at the right is
    // V(280), the total shown under the dividend list on page 7.
    o.Tekst("Saldo bedrag uitdeling (zie                        )");
    o.Y -= o.RijHoogte;
    o.Link("specificatie", "4 Aan dividendbelasting onderworpen winstuitdelingen", 150, o.Y);
    o.CalcOp(V(280), o.WaardeX, o.Y);
    o.Y += o.RijHoogte;
    o.Tekst("5 Winstdelingen door co\xF6peraties", true);
    TKolomGrid* coop = o.Bedrag("Uitdelingen van winst door een co\xF6peratie", V(281));
    o.Vervolg("of een vereniging op co\xF6peratieve grondslag");
    o.Bedrag("Aftrekbaar gedeelte ", V(282));
    o.Calc("Saldo winstuitdelingen door co\xF6peraties", V(283));
    o.Tekst("6 Andere winstuitdelingen", true);
    TKolomGrid* andere = o.Bedrag("Andere, openlijke of vermomde winstuitdelingen inclusief", V(285));
    o.Vervolg("niet-aftrekbare giften");
    o.Y += 8;
    o.Tekst("Tekstspecificaties zijn niet meer nodig, in verzending komen nu alleen nog de eindbedragen. ");
    TocFocus(8, 0, coop);
    TocFocus(8, 1, andere);
    // The cell where sub-item 1 begins. Sub-item 0 needs no boundary, as it runs from the top of
    // the page.
    SubItemGrens(8, 1, andere);
    Bewaar(8, o);
}

void TsubFrmOpgaaf::BouwPagina9()
{
    TPaginaOpbouw o = Opbouw(9);
    TNewLabel* kop = o.Tekst("Niet-aftrekbare bedragen", true);
    SpecKnop(9, o.SpecKnop(), kop, 0, 151);
    o.Tekst("7 Beloningen commissarissen", true);
    TKolomGrid* com = o.Bedrag("Beloningen commissarissen", V(287));
    o.Bedrag("Aftrekbaar gedeelte", V(288));
    o.Calc("Saldo beloningen commissarissen", V(289));
    o.Tekst("8 Tanti\xE8mes", true);
    TKolomGrid* tantieme = o.Bedrag("Tanti\xE8mes van bestuurders en overig personeel", V(291));
    o.Bedrag("Aftrekbaar gedeelte", V(292));
    o.Calc("Saldo tanti\xE8mes", V(293));
    o.Tekst("9 Vergoedingen voor kapitaalverstrekking", true);
    // The pointer comes from the first line of the description; the continuation lines only add
    // text below it. They have to follow directly, before the next amount takes that space.
    TKolomGrid* kapitaal = o.Bedrag("Vergoedingen voor kapitaalverstrekking door ", V(295));
    o.Vervolg("oprichters, aandeelhouders, leden of ");
    o.Vervolg("deelgerechtigden als zodanig");
    o.Bedrag("Aftrekbaar gedeelte", V(296));
    o.Calc("Saldo vergoedingen voor kapitaalverstrekking", V(297));
    TocFocus(9, 0, com);
    TocFocus(9, 1, tantieme);
    TocFocus(9, 2, kapitaal);
    // The two boundaries divide the page in three: cells before tantieme belong to section 7, from
    // there up to kapitaal to section 8, and the rest to section 9. The numbers 1 and 2 match the
    // entries for page 9 in kToc.
    SubItemGrens(9, 1, tantieme);
    SubItemGrens(9, 2, kapitaal);
    Bewaar(9, o);
}

void TsubFrmOpgaaf::BouwPagina10()
{
    TPaginaOpbouw o = Opbouw(10);
    TNewLabel* kop = o.Tekst("Niet-aftrekbare bedragen", true);
    SpecKnop(10, o.SpecKnop(), kop, 0, 151);
    o.Tekst("10 Uitkeringen ingevolge voorschriften", true);
    TKolomGrid* uitkering = o.Bedrag("Uitkeringen ingevolge statutair, reglementair of dergelijk", V(299));
    o.Vervolg("voorschrift, voor zover niet behorend tot de bedrijfskosten");
    o.Tekst("11 Resultaat op tijdelijk ingekochte aandelen", true);
    TKolomGrid* tijdelijk = o.Bedrag("Resultaat op tijdelijk ingekochte eigen aandelen", V(310));
    o.Tekst("12 Kosten aankoop resterende aandelen", true);
    TKolomGrid* kosten = o.Bedrag("Kosten bij de fiscale eenheid in verband met de aankoop van ", V(311));
    o.Vervolg("resterende aandelen in een gevoegde dochtermaatschappij ");
    o.Vervolg("(artikel 10, 2 Besluit fiscale eenheid 2003)");
    // Each section here has a single amount, so the same cell is both the focus target and, for 1
    // and 2, the start of the section.
    TocFocus(10, 0, uitkering);
    TocFocus(10, 1, tijdelijk);
    TocFocus(10, 2, kosten);
    SubItemGrens(10, 1, tijdelijk);
    SubItemGrens(10, 2, kosten);
    Bewaar(10, o);
}

void TsubFrmOpgaaf::BouwPagina11()
{
    TPaginaOpbouw o = Opbouw(11);
    o.Tekst("13 Vennootschapsbelasting en buitenlandse belasting", true);
    TKolomGrid* onttrekking = o.Bedrag("Onttrekking Vpb over dit boekjaar ", V(307));
    o.Bedrag("Correctie op Vpb over dit boekjaar", V(308));
    o.Bedrag("Vennootschapsbelasting over voorgaande jaren", V(304));
    TKolomGrid* buitenland = o.Bedrag("Buitenlandse belasting over dit boekjaar en vorige", V(305));
    o.Vervolg("voorzover hierop een regeling ter voorkoming van ");
    o.Vervolg("dubbele belasting van toepassing is");
    o.Calc("Totaal van 13", V(306));
    o.Tekst("14 Totaal niet aftrekbare bedragen", true);
    // Calculated like the total above it, so section 14 opens without a cell to type in.
    o.Calc("Totaal niet-aftrekbare bedragen", G(39));
    o.Y += 8;
    o.Tekst("Ter vergelijking:");
    o.Calc("Belasting dit jaar bij Aangifte =", B(153));
    o.Calc("Correctie op Vpb dit jaar berekend", V(309));
    // The only amount in this comparison that is entered; the two above it are calculated.
    o.Bedrag("Vorig jaar toegepaste correctie Vpb ", V(329));
    o.Tekst("Lees F1-help voor uitleg ");
    TocFocus(11, 0, onttrekking);
    // Section 14 begins with a calculated total, so its entry uses the last input cell of section
    // 13 as focus target and boundary. Standing on the foreign tax cell therefore already counts
    // as sub-item 1.
    TocFocus(11, 1, buitenland);
    SubItemGrens(11, 1, buitenland);
    Bewaar(11, o);
}

} // namespace halvorin
