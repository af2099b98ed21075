// The last three sections of the foreign results: low-taxed investment entities, controlled foreign entities
// and the object exemption for foreign business profits.

#include "printouts/foreign_results.h"

#include "returnmodel/return_data.h"
#include "returnmodel/return_lists.h"

namespace halvorin {

namespace {

// Valid rows per page in the tables of LowTaxedInvestment and ObjectExemption; skipped rows do not
// count. With 85 valid rows the pages break after rows 40 and 80, and 5 rows remain.
constexpr int kRijenPerPagina = 40;

// True only for exactly "j"; an empty text or any other value means no. The sections use it to add
// a remark or an amount in euro.
bool Functioneel() { return AangifteTekst("jn_functioneel") == "j"; }

} // namespace

// Prints the question about the tax actually levied, a row for each valid entry and the totals.
// The amounts come ready from the return's list; nothing is calculated here.
void TPrtBuitRes::LowTaxedInvestment()
{
    const TBuitLaag* lijst = Aangifte().Lijsten.BuitLaag.get();
    // Without entries the section leaves no trace, not even its title. The test precedes the first
    // write, so no keep-together block or tab section is left open by the early return.
    if (!lijst || lijst->IsLeeg())
        return;
    BeginKeepTogether();
    OpenTabSection(TabTemplate("L0 R5 L6 R18 L19 R31 L32 R44 L45 R57 L58 R70 L71 R83"));
    WriteSpacer();
    WriteLine(FormatText(Translate("Verrekening wegens laagbelaste beleggingsonderneming",
                                   "Credit for low taxed foreign portfolio business"),
                         "b"));
    WriteEmptyLine();
    WriteLine(Translate("Verzoekt u om daadwerkelijk geheven buitenlandse belasting",
                        "Do you request to credit the foreign taxes actually levied") +
              Tab4 + YesNoField(AangifteTekst("jn_VerrBelastingLaAgBelWinst"), false));
    WriteLine(Translate("te verrekenen in de zin van artikel 23d,3 Vpb?", " (article 23d, sub 3 CITA)?"));
    WriteEmptyLine();
    // A lambda, because the heads are written again after each page break.
    auto koppen = [&] {
        if (IsDutch()) {
            WriteLine("land" + Tab7 + "winst in euro's" + Tab2 + "vorige jaren" + Tab2 + "buitenlandse" + Tab2 +
                      "vorige jaren");
            WriteLine("    " + Tab3 + Tab4 + "/funct. valuta" + Tab2 + "neg. bedragen" + Tab2 + "belasting" + Tab2 +
                      "belasting");
        } else {
            WriteLine("country" + Tab6 + "profit in euro" + Tab2 + "neg.amounts" + Tab2 + "foreign" + Tab2 +
                      "tax previous");
            WriteLine("    " + Tab3 + Tab4 + "or currency" + Tab2 + "previous years" + Tab2 + "tax" + Tab2 + "years");
        }
    };
    koppen();
    int opPagina = 0;
    for (int i = 0; i < lijst->Count(); ++i) {
        const TBuitLaagData& r = lijst->GetRegel(i);
        if (!r.IsGeldig())
            continue;
        WriteLine(TextCell(r.LandCode, false) + Tab1 + Tab4 + AmountField(r.WinstEuroOfFV) + Tab1 +
                  AmountField(r.NegLaagbelWinst) + Tab1 + AmountField(r.GehevenBelasting) + Tab1 +
                  AmountField(r.OudeBronbelast));
        WriteSpacer();
        // The test follows the row, so row 40 still stands on the old page and the heads open the
        // next. With exactly 40 valid rows the totals therefore come on a new page, under fresh
        // heads.
        if (++opPagina == kRijenPerPagina) {
            PageBreak();
            koppen();
            opPagina = 0;
        }
    }
    WriteLine(Tab4 + Tab2 + TotalRule() + " +" + Tab1 + TotalRule() + " +" + Tab1 + TotalRule() + " +" + Tab1 +
              TotalRule() + " +");
    // These totals are fields of the list, not sums of the rows above, so another row filter in
    // this loop would leave them unchanged.
    WriteLine(FormatText(Translate("Totaal", "Total"), "b") + Tab6 + AmountField(lijst->TotWinstEuroFuntValLaagBelWinst) +
              Tab1 + AmountField(lijst->TotNEglaagbelWinst) + Tab1 + AmountField(lijst->TotBuitenlLaagBelWinstBelasting) +
              Tab1 + AmountField(lijst->TotVoortwLaagBelWinst));
    if (Functioneel())
        WriteLine(FormatText(Translate("Belasting vorige jaren in Euro's.", "Tax previous years in Euro."), "i"));
    WriteEmptyLine();
    CloseTabSection();
    EndKeepTogether();
}

// Prints a block for each valid entity and, for a longer list, a block of totals. One tab section
// spans them all, while each block is kept together on its own, so that a page can break between
// entities.
void TPrtBuitRes::ControlledEntities()
{
    const TBuitControlled* lijst = Aangifte().Lijsten.BuitControlled.get();
    if (!lijst || lijst->IsLeeg())
        return;
    OpenTabSection(TabTemplate("L0 R40 L41 R53 L54 R66"));
    // The caller chooses the amount's column through the tabs: earlier negative results stand at
    // Tab2, apart from the part that is used, which stands at Tab4 under the results it is
    // deducted from.
    auto rij = [&](const char* nl, const char* en, const std::string& tabs, long double bedrag) {
        WriteLine(Translate(nl, en) + tabs + AmountField(bedrag));
    };
    bool eerste = true;
    // The credited tax summed over the counting entities.
    long double totaal23e2ab = 0;
    for (int i = 0; i < lijst->Count(); ++i) {
        const TBuitControlledData& r = lijst->GetRegel(i);
        if (!r.IsGeldig())
            continue;
        // Added after the validity test, so the sum covers the same entities as the printed
        // blocks.
        totaal23e2ab += r.BuitBronControlledTeVerrekenen23e2ab;
        BeginKeepTogether();
        // The title goes inside the first valid entity's block, which keeps the two together;
        // invalid rows before it leave the flag set.
        if (eerste) {
            WriteSpacer();
            WriteLine(FormatText(Translate("Voordelen uit hoofde van gecontroleerd lichaam ",
                                           "Results from controlled foreign companies"),
                                 "b"));
            eerste = false;
        }
        WriteEmptyLine();
        WriteLine(TextCell(r.NaamLichaam, false) + Tab1 + TextCell(r.LandCode, false));
        rij("Voordelen", "Results", Tab4, r.ControlledWinstInput);
        // The deduction and the balance appear only if there are earlier negative results. Results
        // of 1000 with 400 from earlier, of which 300 is used, print as 1000, 400, 300 and the
        // stored balance of 700.
        if (r.NegControlledWinstInput != 0) {
            rij("Negatieve voordelen vorig jaar", "Negative results previous year", Tab2, r.NegControlledWinstInput);
            rij("Te verrekenen negatieve voordelen vorig jaar", "Negative results previous year to be used", Tab4,
                r.NegControlledWinstCalc);
            WriteLine(Tab4 + TotalRule() + " -");
            rij("Saldo voordelen", "Balance", Tab4, r.SaldoVoordelenControlled);
        }
        WriteSpacer();
        rij("Buitenlandse bronbelasting op voordelen", "Foreign tax on profits", Tab2, r.BuitBronControlledInput);
        if (r.BuitBronControlledGestaldInput != 0) {
            rij("Gestalde buitenlandse belasting over voordeel", "Foreign tax previous year", Tab2,
                r.BuitBronControlledGestaldInput);
            WriteLine(Tab2 + TotalRule() + " +");
            rij("Saldo ", "Balance", Tab2, r.BuitBronControlledTeVerrekenen);
        }
        // The credited tax gets a line only where it differs from the balance: 500 available and
        // 400 credited prints 400, while 500 credited prints nothing more.
        if (r.BuitBronControlledTeVerrekenen != r.BuitBronControlledTeVerrekenen23e2ab) {
            WriteSpacer();
            rij("Te verrekenen", "To be used", Tab4, r.BuitBronControlledTeVerrekenen23e2ab);
        }
        EndKeepTogether();
    }
    // Count() includes the rows skipped above, so this looks at the length of the list and not at
    // the number of blocks printed.
    if (lijst->Count() > 1) {
        BeginKeepTogether();
        WriteEmptyLine();
        WriteLine(Translate("Totaal positieve / negatieve voordelen ", "Total of positive / negative results ") + Tab4 +
                  AmountField(lijst->TotControlledWinstPosVoordeel) + Tab1 +
                  AmountField(lijst->TotControlledWinstNegVoordeel));
        if (lijst->TOTNegControlledWinstCalcEnSend > 0) {
            rij("Totaal negatieve voordelen vorig jaar te verrekenen", "Total of negative results previous year to be used",
                Tab4, lijst->TOTNegControlledWinstCalcEnSend);
            WriteLine(Tab4 + TotalRule() + " -");
            rij("Totaal saldo voordelen", "Total balance of profits", Tab4, lijst->TOTSaldoVoordelenControlled);
        }
        WriteSpacer();
        rij("Totaal buitenlandse bronbelasting op voordelen", "Total foreign tax on profits ", Tab4,
            lijst->TOTBuitBronControlledInput);
        if (lijst->TOTBuitBronControlledGestaldInput > 0) {
            rij("Totaal gestalde buitenlandse belasting", "Total of tax on profits previous year", Tab4,
                lijst->TOTBuitBronControlledGestaldInput);
            WriteLine(Tab4 + TotalRule() + " +");
            rij("Totaal te verrekenen bronbelasting", "Total balance of foreign tax to be used", Tab4,
                lijst->TOTBuitBronControlledTeVerrekenen);
        }
        // The list's total is set against the sum from the loop. If the list holds 700 and the
        // entities were credited 400 and 200, the two differ and 600 is printed as the maximised
        // amount.
        if (lijst->TOTBuitBronControlledTeVerrekenen != totaal23e2ab) {
            WriteSpacer();
            rij("Gemaximeerde bronbelasting", "Maximised foreign tax", Tab4, totaal23e2ab);
        }
        // The euro amount is read from the return, not converted here. Its key is plain text, so
        // the compiler will not notice a changed letter.
        if (Functioneel()) {
            WriteSpacer();
            rij("Bronbelasting in Euro's.", "Tax in Euro.", Tab4, AangifteBedrag("B_TeVerrrekenenControlledEuro23e2ab"));
        }
        EndKeepTogether();
    }
    CloseTabSection();
}

// Prints five amounts for each valid entry and no totals. The early return, the row count and the
// repeated heads work as in LowTaxedInvestment.
void TPrtBuitRes::ObjectExemption()
{
    const TObjVrij* lijst = Aangifte().Lijsten.ObjVrij.get();
    if (!lijst || lijst->IsLeeg())
        return;
    BeginKeepTogether();
    OpenTabSection(TabTemplate("L0 R6 L8 R22 L24 R38 L40 R54 L56 R70 L72 R86"));
    WriteLine(FormatText(Translate("Objectvrijstelling voor buitenlandse ondernemingswinsten",
                                   "Object exemption for foreign business profits"),
                         "b"));
    WriteEmptyLine();
    auto koppen = [&] {
        if (IsDutch()) {
            WriteLine("land" + Tab3 + "winst in euro" + Tab2 + "in te halen" + Tab2 + "stakings-" + Tab2 + "object-" +
                      Tab2 + "cumulatief");
            WriteLine(Tab1 + Tab2 + "of valuta" + Tab2 + "verliezen" + Tab2 + "verlies" + Tab2 + "vrijstelling" + Tab2 +
                      "buit. winst");
        } else {
            WriteLine("country" + Tab3 + "profit in euro" + Tab2 + "losses to" + Tab2 + "discontinuation" + Tab2 +
                      "object" + Tab2 + "cumulative");
            WriteLine(Tab1 + Tab2 + "or currency" + Tab2 + "be recaptured" + Tab2 + "loss" + Tab2 + "exemption" + Tab2 +
                      "foreign profit");
        }
    };
    koppen();
    int opPagina = 0;
    for (int i = 0; i < lijst->Count(); ++i) {
        const TObjVrijData& r = lijst->GetRegel(i);
        if (!r.IsGeldig())
            continue;
        WriteLine(TextCell(r.LandCode, false) + Tab1 + AmountField(r.WinstValuta) + Tab1 + AmountField(r.Verliezen) +
                  Tab1 + AmountField(r.StakingVerlies) + Tab1 + AmountField(r.Vrijstelling) + Tab1 +
                  AmountField(r.CumulatiefWinst));
        WriteSpacer();
        // The page breaks first, so that the heads open the new page.
        if (++opPagina == kRijenPerPagina) {
            PageBreak();
            koppen();
            opPagina = 0;
        }
    }
    WriteEmptyLine();
    WriteEmptyLine();
    CloseTabSection();
    EndKeepTogether();
}

} // namespace halvorin
