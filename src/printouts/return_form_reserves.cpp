// The return form, questions 7 to 13: reserves, non-deductible interest, hybrid mismatches, innovation box,
// participation exemption, foreign business profits and interest deduction limitation, and the gifts or the
// Dutch income of a foreign taxpayer.

#include "printouts/return_form.h"

#include "profit/profit_rows.h"
#include "returnmodel/controlled_entities.h"
#include "returnmodel/return_data.h"

namespace halvorin {

namespace {

// Tab sets of the amount questions. A row must be built with the same set that Open was given,
// because TRegel counts tabs from its own list. From L4 to the symbol stop L78 takes three tabs in
// F but four in G, so a mixed-up set shifts the amount into another column.
constexpr const char* E = "L4 L48 R61 L62 R75 L78 R91 L92 L94";
constexpr const char* F = "L4 L62 R75 L78 R91 L92 L94";
// F plus L76, for rows that put a mark directly after an amount ending at R75.
constexpr const char* G = "L4 L62 R75 L76 L78 R91 L92 L94";

} // namespace

// The calls stand in print order. Each question opens and closes its own tab sections, so none
// depends on a section left open by another.
void TkxPrtAang::SchrijfReservesEnDeelnemingen(bool engels)
{
    Vraag7Tot10(engels);
    Vraag11En12(engels);
    Vraag13(engels);
}

// Questions 7 to 10. Rows give amounts in R75 (question 7 also in R61), and the outcome of a
// question stands in R91 with its mark at L92. Totals are read from the return by their own key
// and not added up here, so the rules and marks are only print.
void TkxPrtAang::Vraag7Tot10(bool engels)
{

    // English needs two title rows, because the column heading comes first on a row of its own;
    // Dutch fits both on one.
    if (engels) {
        TitleRow(1, "", "Taxable amount");
        TitleRow(1, " 7" + Tab1 + "Changes in fiscal reserves", "");
    } else {
        TitleRow(1, " 7" + Tab1 + "Wijzigingen in toelaatbare reserves", "Belastbaar bedrag");
    }
    Open(E);
    Schrijf(Regel(E).Tekst("R61", T(engels, "Toevoeging", "Addition")).Tekst("R75", T(engels, "Onttrekking", "Reduction")));
    // Here rij is the row number looked up in the profit statement. The numbers are not
    // consecutive (93 is followed by 96), so they cannot be derived from the position in the
    // table.
    struct Reserve {
        const char* code;
        const char* nl;
        const char* en;
        int rij;
    };
    static const Reserve reserves[] = {
        {"7a", "Opwaarderingsreserve", "Revaluation reserve", 90},
        {"7b", "Herbeleggingsreserve beleggingsinstellingen", "Reinvestment reserve investment institutions", 91},
        {"7c", "Afrondingsreserve beleggingsinstellingen", "Rounding reserve investment institutions", 92},
        {"7d", "Kostenegalisatiereserve", "Cost equalization reserve", 93},
        {"7e", "Herinvesteringsreserve", "Reinvestment reserve", 96},
        {"7f", "Belaste compartimenteringsreserve ", "Taxed partitioning reserve", 97},
        {"7g", "Bestedingsreserve", "Spending reserve", 98},
        {"7h", "Overige reserves", "Other reserves", 99},
    };
    for (const Reserve& r : reserves) {
        // Both branches fill R61 and then R75. The order matters, as a TRegel can only move to the
        // right.
        TRegel regel = Rij(E, r.code, T(engels, r.nl, r.en));
        // A row that the profit statement lacks prints with empty amounts.
        if (const TLRowData* winstRij = GetWinstRow(r.rij))
            regel.Bedrag("R61", winstRij->ValueToevoeg).Bedrag("R75", winstRij->ValueOnttrek);
        else
            regel.Cel("R61", TextCell("", false)).Cel("R75", TextCell("", false));
        Schrijf(regel);
        // Row 99 gets no spacer because the total rule must follow it directly. The test is on the
        // row number, not the position, so a reserve added after 7h needs this condition changed
        // too.
        if (r.rij != 99)
            WriteSpacer();
    }
    // One rule for each column, placed at the symbol stops L48 and L62, where the R61 and R75
    // amounts begin.
    Schrijf(Regel(E).Streep("L48", " +").Streep("L62", " +"));
    // Three figures on one line: the totals of both columns, and the balance in R91, which carries
    // the plus mark for the taxable amount.
    Schrijf(Rij(E, "7i", T(engels, "Saldo wijziging toelaatbare reserves", "Balance of changes in fiscal reserves"))
                .Bedrag("R61", AangifteBedrag("b_totToe")).Bedrag("R75", AangifteBedrag("b_totONt"))
                .Bedrag("R91", AangifteBedrag("b_SalTO")).Tekst("L92", "+"));
    CloseTabSection();
    EindeVraag(engels);

    TitleRow(1, " 8" + Tab1 + T(engels, "Saldo niet-aftrekbare rente en royalty's",
                                "Balance of non-deductible interest and royalties"), "");
    Open(F);
    Schrijf(Rij(F, "8a", T(engels, "Saldo niet-aftrekbare rente en royalty's (art. 8c Vpb)",
                           "Balance of non-deductible interest and royalties (art. 8c CITA)"))
                .Bedrag("R91", AangifteBedrag("b_Royalty")).Tekst("L92", "+"));
    // Here the closing space is written while the tab section is still open, as in question 10;
    // the other questions close the section first. Swapping the two calls changes the order of the
    // output.
    EindeVraag(engels);
    CloseTabSection();

    TitleRow(1, " 9" + Tab1 + T(engels, "Niet-aftrekbare rente en hybride mismatches",
                                "Non-deductible interest and hybrid mismatches"), "");
    Open(F);
    Schrijf(Rij(F, "9a", T(engels, "Rente als bedoeld in artikel 10a Vpb", "Interest as meant in article 10a CITA"))
                .Bedrag("R75", AangifteBedrag("b_Rente10a")));
    WriteSpacer();
    Schrijf(Rij(F, "9b", T(engels, "Vergoedingen en waardemutaties als bedoeld in artikel 10b Vpb",
                           "Payments and mutations in value as meant in art. 10b CITA"))
                .Bedrag("R75", AangifteBedrag("b_rente10b")));
    Schrijf(Regel(F).Streep("R75", " +"));
    {
        TRegel r = Rij(F, "9c", T(engels, "Totaal niet-aftrekbare rente", "Total of non-deductible interest"));
        // Only the English form has the arrow. It has to be placed before the amount, since L62
        // lies left of R91.
        if (engels)
            r.Pijl("L62");
        Schrijf(r.Bedrag("R91", AangifteBedrag("b_NietAfRente")).Tekst("L92", "+"));
    }
    WriteSpacer();
    CloseTabSection();
    // The remaining rows of question 9 need another tab set: 9f puts its mark at L76, a stop that
    // F does not have.
    Open(G);
    Schrijf(Rij(G, "9d", T(engels, "Uitgesloten aftrek hybride mismatches", "Excluded deduction hybrid mismatches"))
                .Bedrag("R75", AangifteBedrag("b_hyb_Aftrek")));
    WriteSpacer();
    Schrijf(Rij(G, "9e", T(engels, "Winstbijtelling hybride mismatches", "Profit addition hybrid mismatches"))
                .Bedrag("R75", AangifteBedrag("b_hyb_Bijtel")));
    WriteSpacer();
    // The only row of 9d to 9f with a mark of its own: the minus shows that this amount is
    // deducted, while the rule below carries a plus for the others.
    Schrijf(Rij(G, "9f", T(engels, "Dubbel in aanmerking genomen inkomen", "Income twice taken into account"))
                .Bedrag("R75", AangifteBedrag("b_hyb_Dubbel")).Tekst("L76", " -"));
    Schrijf(Regel(G).Streep("R75", " +"));
    Schrijf(Rij(G, "9g", T(engels, "Neutralisering fiscale voordelen hybride mismatches ",
                           "Neutralisation of fiscal advantages hybrid mismatches "))
                .Bedrag("R91", AangifteBedrag("b_hyb_saldo")).Tekst("L92", "+"));
    CloseTabSection();
    EindeVraag(engels);

    TitleRow(1, " 10" + Tab1 + T(engels, "Innovatiebox", "Innovation box"), "");
    Open(F);
    // The mark is the single byte 0x96, an en dash in Windows-1252. A hex escape in C++ takes in
    // every hex digit that follows, so text starting with a digit or a to f cannot simply be
    // appended to this literal.
    Schrijf(Rij(F, "10a", T(engels, "Saldo voordelen innovatiebox", "Balance innovation box"))
                .Bedrag("R91", AangifteBedrag("B_InnovatieboxSaldoNietInAanmerking")).Tekst("L92", "\x96"));
    EindeVraag(engels);
    CloseTabSection();
}

// Questions 11 and 12, both set in G. Question 11 collects its items in R75 and brings one balance
// to R91; question 12 does so only for the controlled companies, and its other items go straight
// to R91.
void TkxPrtAang::Vraag11En12(bool engels)
{
    // Fixes the tab set to G, so every section in which this lambda or posten is used must be
    // opened with G.
    auto rij = [this](const char* code, const std::string& label) { return Rij(G, code, label); };
    // Rows with one amount ending at `stop` and a mark at `teken`, each followed by a spacer except the last
    // when a rule line comes next.
    struct Post {
        const char* code;
        const char* nl;
        const char* en;
        const char* key;
        const char* teken;
    };
    // Writes a run of such rows. With laatsteVoorStreep true the last spacer is dropped: 11g and
    // 11h give two rows and one spacer, after which the rule follows directly. With false the five
    // rows 11b to 11f give five spacers, and the last one separates them from the next bold
    // heading.
    auto posten = [&](std::initializer_list<Post> lijst, const char* stop, const char* tekenStop,
                      bool laatsteVoorStreep) {
        std::size_t n = 0;
        for (const Post& p : lijst) {
            Schrijf(rij(p.code, T(engels, p.nl, p.en)).Bedrag(stop, AangifteBedrag(p.key)).Tekst(tekenStop, p.teken));
            if (++n < lijst.size() || !laatsteVoorStreep)
                WriteSpacer();
        }
    };

    TitleRow(1, " 11" + Tab1 + T(engels, "Deelnemingsvrijstelling",
                                 "Participation exemption and foreign business profits"), "");
    Open(G);
    // The label is too long for one line. The amount goes with the first half, and the second half
    // follows as a plain line without a spacer in between.
    Schrijf(rij("11a", T(engels, "Positieve en negatieve voordelen uit deelnemingen e.d.",
                         "Positive and negative benefits from participations minus acquisition"))
                .Bedrag("R75", AangifteBedrag("b_Deelnem1")).Tekst("L76", "+"));
    WriteLine(Tab1 + T(engels, "min kosten van verwerving en vervreemding", " and disposal expenses"));
    WriteSpacer();
    VetRegel(T(engels, "Niet vrijgestelde voordelen uit deelnemingen opgenomen in de resultatenrekening",
          "Not tax exempt benefits from participations in the profit and loss account"));
    // The marks differ per row: the liquidation loss of 11d is added, the other four are
    // subtracted. They are printed as given here, whatever the sign of the amount.
    posten({{"11b", "Voordeel uit niet-kwalificerende beleggingsdeelnemingen",
             "Benefits obtained from non-qualifying portfolio investment participations", "b_Deelnem2", "\x96"},
            {"11c", "Toevoeging aan de winst zoals bedoeld in artikel 13c Vpb",
             "Additions to profit as meant in article 13c CITA", "b_Deelnem3", "\x96"},
            {"11d", "Liquidatieverlies zoals bedoeld in artikel 13d Vpb",
             "Liquidation loss as meant in article 13d CITA", "b_Deelnem4", "+"},
            {"11e", "Niet-vrijgesteld voordeel zoals bedoeld in artikel 13h Vpb",
             "Profit not qualifying for exemption as meant in article 13h CITA", "b_Deelnem5", "\x96"},
            {"11f", "Niet-vrijgesteld voordeel zoals bedoeld in artikel 13 lid 17 Vpb",
             "Profit not qualifying for exemption as meant in article 13, 17 CITA", "b_deelnemArt13lid17", "\x96"}},
           "R75", "L76", false);
    VetRegel(T(engels, "Extracomptabele belaste bedragen", "Off balance taxable amounts"));
    posten({{"11g", "Brutering voordeel uit niet-kwalificerende beleggingsdeelnemingen",
             "Gross up benefits from non-qualifying portfolio investment participations", "b_Deelnem7", "\x96"},
            {"11h", "Toevoeging in de zin van artikel 13aa, 6 Vpb", "Additions as meant in article 13aa, 6 CITA",
             "b_Deelnem8", "\x96"}},
           "R75", "L76", true);
    Schrijf(Regel(G).Streep("R75", " +"));
    // The balance moves to R91 with a minus mark, as the exempt result is taken out of the taxable
    // amount.
    Schrijf(rij("11i", T(engels, "Saldo deelnemingsvrijstelling", "Balance of participation exemption"))
                .Bedrag("R91", AangifteBedrag("b_SaldoDeelnemingsvrijstelling")).Tekst("L92", "\x96"));
    CloseTabSection();
    EindeVraag(engels);

    // The list may be absent, so every use below tests the pointer. Rows 12a to 12c then print an
    // amount of zero, unlike question 7, where a missing row gives empty cells. The pointer only
    // borrows the list; the return keeps ownership.
    const TBuitControlled* controlled = Aangifte().Lijsten.BuitControlled.get();
    TitleRow(1, " 12" + Tab1 + T(engels, "Buitenlandse ondernemingswinsten en generieke renteaftrekbeperking",
                                 "Foreign business profits and earningsstripping"), "");
    Open(G);
    VetRegel(T(engels, "Gecontroleerde (buitenlandse) lichamen", "Controlled foreign companies"));
    Schrijf(rij("12a", T(engels, "Positieve voordelen uit hoofde van gecontroleerde (buitenlandse) lichamen",
                         "Positive results from controlled foreign companies"))
                .Bedrag("R75", controlled ? controlled->TotControlledWinstPosVoordeel : 0));
    WriteSpacer();
    Schrijf(rij("12b", T(engels, "Onverrekende negatieve voordelen gecontroleerde (buitenlandse) lichamen",
                         "Negative results from controlled foreign companies "))
                .Bedrag("R75", controlled ? controlled->TOTNegControlledWinstCalcEnSend : 0));
    // This line holds both the second half of the 12b label and the rule under the amounts, so no
    // spacer may come between it and the row above.
    Schrijf(Regel(G).Tekst("L4", T(engels, "uit voorgaande boekjaren", "from previous years")).Streep("L62", " -"));
    WriteSpacer();
    Schrijf(rij("12c", T(engels, "Saldo voordelen uit hoofde van gecontroleerde (buitenlandse) lichamen",
                         "Balance of results from controlled foreign companies"))
                .Bedrag("R91", controlled ? controlled->TOTSaldoVoordelenControlled : 0).Tekst("L92", "+"));
    WriteSpacer();
    VetRegel(T(engels, "Buitenlandse ondernemingswinsten", "Foreign business profits"));
    // These amounts stand in R91 at once, each with its own mark, so no rule or balance row
    // follows.
    posten({{"12d", "Objectvrijstelling voor buitenlandse ondernemingswinsten",
             "Object exemption for foreign business profits", "b_objectvrijstelling", "\x96"},
            {"12e", "Verliesbrutering laagbelaste buitenlandse beleggingsondernemingen",
             "Gross up losses of low taxed foreign portfolio business", "b_verliesbrutering", "+"}},
           "R91", "L92", false);
    VetRegel(T(engels, "Generieke renteaftrekbeperking", "Earnings stripping"));
    // True is passed although no rule follows: the question ends here and EindeVraag supplies the
    // space. The four rows thus get three spacers.
    posten({{"12f", "Niet-aftrekbare rente earningsstripping", "Non deductible interest",
             "vp_rab_DeelNaVerzendOfStandaard", "+"},
            {"12g", "Niet-aftrekbare rente earningsstripping periode voor belangenwijziging",
             "Non deductible interest period before change of participation",
             "vp_rab_DeelVoorBelangenwijzigingVerzend", "+"},
            {"12h", "Niet-aftrekbare rente minimumkapitaalregeling", "Non deductible interest minimal capital ruling",
             "vp_mkr_NietAftrekbareRente", "+"},
            {"12i", "Aftrek rente voorgaand jaar (voortwenteling) ",
             "Deduction interest previous year (carry forward non-deductible interest)",
             "vp_rab_verrekenbareGestaldeRente", "-"}},
           "R91", "L92", true);
    CloseTabSection();
    EindeVraag(engels);
}

// Question 13 has two versions that share their number and codes, so 13a is a gift basis in one
// and a business profit in the other. Just one of them is printed.
void TkxPrtAang::Vraag13(bool engels)
{
    // Only the exact text "j" selects the foreign taxpayer version; an empty or any other value
    // prints the gifts.
    if (AangifteTekst("jn_cbiljetkeus") != "j") {
        TitleRow(1, " 13" + Tab1 + T(engels, "Aftrekbare giften", "Deductible charitable donations"), "");
        // E is the only set with an R61 column, which 13c needs.
        Open(E);
        Schrijf(Rij(E, "13a", T(engels, "Grondslag giften aan culturele instellingen",
                                "Basis CIT charitable donations cultural institutions"))
                    .Bedrag("R75", AangifteBedrag("b_Culturelegift")));
        WriteSpacer();
        Schrijf(Rij(E, "13b", T(engels, "Overige giften", "Other charitable donations"))
                    .Bedrag("R75", AangifteBedrag("b_Gewonegift")));
        // The deduction space stands in R61, apart from the gifts and the enhancement in R75,
        // because it is a limit and not an item of the column that the rule below closes.
        Schrijf(Rij(E, "13c", T(engels, "Berekende aftrekruimte", "Calculated deduction space"))
                    .Bedrag("R61", AangifteBedrag("b_RuimteGiften")));
        Schrijf(Rij(E, "13d", T(engels, "Verhoging aftrek giften aan culturele instellingen",
                                "Enhancement charitable donations cultural institutions"))
                    .Bedrag("R75", AangifteBedrag("b_verhogingCulturelegift")));
        Schrijf(Regel(E).Streep("R75", " +"));
        Schrijf(Rij(E, "13e", T(engels, "Aftrekbare giften", "Deductible charitable donations"))
                    .Bedrag("R91", AangifteBedrag("b_afgiftNIEUW")).Tekst("L92", "\x96"));
    } else {
        TitleRow(1, " 13" + Tab1 + T(engels, "Buitenlandse belastingplichtige", "Foreign tax payer"), "");
        // Both incomes and their total stand in R91, so this version has no use for the R61 column
        // of E.
        Open(G);
        Schrijf(Rij(G, "13a", T(engels, "Belastbare winst uit een in Nederland gedreven onderneming",
                                "Taxable profit from a company driven in the Netherlands"))
                    .Bedrag("R91", AangifteBedrag("b_belastbaarNaGiften")));
        WriteSpacer();
        Schrijf(Rij(G, "13b", T(engels, "Belastbaar inkomen uit aanmerkelijk belang in een Nederlandse vennootschap",
                                "Taxable income from a substantial interest in a Dutch company"))
                    .Bedrag("R91", AangifteBedrag("b_CbiljetABwinstCalc")));
        Schrijf(Regel(G).Streep("L78", " +"));
        // The label names the sum, but the figure is read from the return under its own key, like
        // the other totals.
        Schrijf(Rij(G, "13c", T(engels, "Nederlands inkomen: 13a plus 13b", "Dutch income: 13a plus 13b"))
                    .Bedrag("R91", AangifteBedrag("b_BelWinstVoorsplitsing")));
    }
    // Closes the section opened in either branch. No EindeVraag follows, so the last question ends
    // without a trailing space of its own.
    CloseTabSection();
}

} // namespace halvorin
