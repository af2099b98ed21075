/*
 * Prints the computation of the interest deduction limitation as a series of numbered blocks.
 * Computation writes them in order, each framed by BlokBegin and BlokEinde, with Rij for the
 * amounts and Streep for the rules between them. Blocks 1 to 3 are always printed; 4 to 6 depend
 * on amounts and answers in the return, and keep their fixed numbers when an earlier one is left
 * out. The rules, plus signs and minus signs only show how the figures relate: every result is
 * read from its own field, so a wrong total has to be traced to where that field is filled.
 */
#include "printouts/interest_limitation_specification.h"

#include "foundation/date_routines.h"
#include "foundation/fiscal_numbers.h"
#include "reports/rtf_text.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_lists.h"

namespace halvorin {

namespace {

// Shared by all blocks except the fifth. Rows written with two tabs put their amount in a column
// to the left of rows written with four, which separates partial amounts from results.
const char* const kKolommen = "L0 R55 L56 R68 L69 R81 L82 R94";

// Shorthand for reading an amount by its key. Each call asks the return again, and nothing is kept
// between calls.
long double B(std::string_view key) { return AangifteBedrag(key); }

} // namespace

TPrtGenRab::TPrtGenRab(std::vector<std::string>* lines, bool toFile) : TkxRtfReport(lines, toFile)
{
    SpecificatieInstellingen(*this, TSpecKoppen::Kop1EnKop2);
}

bool TPrtGenRab::Execute(bool open, const std::string& name)
{
    if (!Document || !WriteDocumentHeader())
        return false;
    TitleBlock(Translate("Generieke renteaftrekbeperking", "Earningsstripping"));
    WriteEmptyLine();
    Computation();
    WriteDocumentEnd();
    return TCustomRtfReport::Execute(open, name);
}

// Opens the tab section first and the keep-together block inside it. Each call needs a matching
// BlokEinde, also within the conditional blocks; otherwise the next block would start inside this
// one.
void TPrtGenRab::BlokBegin(const char* dutch, const char* english, const char* tabs)
{
    OpenTabSection(TabTemplate(tabs));
    BeginKeepTogether();
    WriteLine(FormatText(Translate(dutch, english), "b"));
    WriteSpacer();
}

// Closes in the reverse order of BlokBegin.
void TPrtGenRab::BlokEinde()
{
    EndKeepTogether();
    CloseTabSection();
}

// Writes label, tabs and amount. The aftrek flag only adds the "-/-" mark behind the amount and
// does not change its sign. Passing false for spacer lets a rule or a second label line follow
// without a gap.
void TPrtGenRab::Rij(const char* dutch, const char* english, const std::string& tabs, long double bedrag, bool aftrek,
                     bool spacer)
{
    WriteLine(Translate(dutch, english) + tabs + AmountField(bedrag) + (aftrek ? Tab1 + " -/-" : std::string()));
    if (spacer)
        WriteSpacer();
}

// The sign is plain text behind the rule, passed with its own leading space.
void TPrtGenRab::Streep(const std::string& tabs, const char* teken)
{
    WriteLine(tabs + TotalRule() + teken);
}

void TPrtGenRab::Computation()
{
    // Block 1: the interest balance.
    BlokBegin("1 Bepalen saldo rente", "1 Establish interest balance", kKolommen);
    Rij("Som van de kosten van schulden volgens de winst- en verliesrekening",
        "Sum of costs of debts in the profit and loss account", Tab2, B("Vp_Rab_somkostenschulden"));
    Rij("Als kosten in aanmerking genomen rente die voorheen geactiveerd was",
        "As costs of debts allocated previously activated interest", Tab2, B("vp_Rab_GeactiveerdeRenteCorrectie"));
    Rij("Correctie op de kosten van schulden", "Correction of costs of debt", Tab2, B("Vp_Rab_Corrkostenschulden"),
        false, false);
    Streep(Tab2, " -");
    // Result of the cost rows above, moved to the right-hand column by four tabs. The income rows
    // below follow the same pattern.
    Rij("Som van de rente(kosten) van schulden", "Sum of the interest (costs) of debts", Tab4, B("Vp_rab_saldoKosten"));
    Rij("Som van de opbrengsten van vorderingen volgens de winst- en verliesrekening",
        "Sum of income from receivables in the profit and loss account", Tab2, B("Vp_Rab_somopbrengsten"));
    Rij("Correctie op de opbrengsten van vorderingen", "Correction on income from receivables", Tab2,
        B("Vp_Rab_CorrOpbrengsten"), false, false);
    Streep(Tab2, " -");
    // Marked as a deduction from the costs. With costs of 900 and income of 200 the lines read 900
    // and 200 -/-, while the balance at the end of the block shows whatever its own field holds.
    Rij("Som van de renteopbrengsten van vorderingen", "Sum of interest income from receivables", Tab4,
        B("Vp_rab_saldoOpbrengsten"), true);
    Rij("Geactiveerde rente art. 15b lid 6-d", "Activated interest (art 15b.6-d)", Tab4,
        B("vp_Rab_GeactiveerdeRenteInitieel"));
    Rij("Rente als bedoeld in art. 10a", "Interest as meant in art. 10a", Tab4, B("Vp_Rab_RenteAlsBedoeldIn10a"), true);
    Rij("Vergoedingen en waardemutaties als bedoeld in art. 10b", "Compensations and value changes as meant in art. 10b",
        Tab4, B("Vp_Rab_vergoedingen10b"), true);
    Rij("Rente in neutralisering hybride mismatch", "Interest in neutralising hybrid mismatch", Tab4,
        B("Vp_Rab_RenteInNeutraliserendeHybride"));
    Rij("Rente in objectvrijstelling", "Interest in exemption for foreign business profits", Tab4,
        B("Vp_Rab_RenteInObjectVrijstelling"), false, false);
    Streep(Tab4, " +");
    // The same key is read again in blocks 2 and 3, so the three balance lines agree.
    Rij("Saldo aan rente", "Balance of interest", Tab4, B("Vp_rab_SaldoRenten"), false, false);
    BlokEinde();

    // Block 2: the corrected profit.
    WriteEmptyLine();
    BlokBegin("2 Bepalen gecorrigeerde winst", "2 Establish corrected profit", kKolommen);
    // Two hex escapes stand side by side in the Dutch label. The second ends at the r, which is
    // not a hex digit.
    Rij("Winst als uitgangspunt v\xF3\xF3r toepassing renteaftrekbeperking",
        "Profit pre calculation of interest deduction limitation", Tab4, B("Vp_rab_WinstUItgangspunt"));
    Rij("Som van de afschrijvingen", "Total of depreciations", Tab4, B("Vp_Rab_somAfschrijvingen"));
    // The spacer is held back here because the label runs on to the next line; it is written after
    // that second line instead.
    Rij("Afwaarderingen naar lagere bedrijfswaarde van bedrijfsmiddelen",
        "Revaluation assets to lower going concern value", Tab4, B("Vp_rab_Afwaardering"), false, false);
    // The rest of the row's label, on a line of its own so that the label is whole.
    WriteLine(Translate("en verminderd met terugnamen van afwaarderingen", "with resumation of depreciations"));
    WriteSpacer();
    Rij("Saldo aan rente", "Balance of interest", Tab4, B("Vp_rab_SaldoRenten"));
    Rij("Als kosten in aanmerking genomen rente die voorheen geactiveerd was",
        "As costs of debts allocated previously activated interest", Tab4, B("vp_Rab_GeactiveerdeRenteCorrectie"));
    // The capitalised interest listed in block 1 returns here marked as a deduction, just before
    // the corrected profit.
    Rij("Geactiveerde rente art. 15b lid 6 onderdeel d", "Activated interest (art 15b.6 part d)", Tab4,
        B("vp_Rab_GeactiveerdeRenteInitieel"), true);
    Streep(Tab4, " +");
    Rij("Gecorrigeerde winst voor de toepassing van art. 15b", "Corrected profit for application of art. 15b", Tab4,
        B("Vp_rab_GecorrigeerdeWinst"));
    BlokEinde();

    // Block 3: the non-deductible interest.
    WriteEmptyLine();
    BlokBegin("3 Berekening niet-aftrekbare rente", "3 Calculation of non-deductible interest", kKolommen);
    Rij("Saldo aan rente", "Balance of interest", Tab4, B("Vp_rab_SaldoRenten"));
    // This row and the fixed amount are the two candidates and stand in the left-hand column. The
    // greater of them is read from a separate field for the row below; no comparison is made here.
    Rij("30% van de gecorrigeerde winst", "30% of the corrected profit", Tab2, B("Vp_rab_GecorrigeerdeWinstA30Procent"));
    Rij("Het vaste bedrag", "Fixed amount", Tab2, B("Vp_rab_WettelijkBedragFV"));
    Rij("Hoogste van de twee (ruimte aftrek)", "Maximum of both (threshold)", Tab4, B("vp_rab_HoogsteBEdrag"), false,
        false);
    // Anything but "j", so also an empty answer, gives one row for the whole year. With "j" the
    // outcome is split into a part before and a part after the change. The key
    // vp_rab_DeelNaVerzendOfStandaard serves both cases: it is the full amount in the first and
    // the later part in the second.
    if (AangifteTekst("jn_Rab_belangenwijziging") != "j") {
        Streep(Tab4, " -");
        Rij("Niet-aftrekbare rente", "Non deductible interest", Tab4, B("vp_rab_DeelNaVerzendOfStandaard"), false, false);
    } else {
        WriteSpacer();
        Rij("Niet-aftrekbare rente periode voor belangenwijziging", "Non deductible interest pre change of participation",
            Tab4, B("vp_rab_DeelVoorBelangenwijzigingVerzend"));
        Rij("Niet-aftrekbare rente periode na belangenwijziging", "Non deductible interest after change of participation",
            Tab4, B("vp_rab_DeelNaVerzendOfStandaard"), false, false);
    }
    BlokEinde();

    // Block 4: interest of earlier years.
    if (B("vp_rab_gestaldeRente") > 0) {
        // Reached only with a positive amount brought forward; at zero the whole block, heading
        // included, is left out.
        WriteEmptyLine();
        BlokBegin("4 Berekening aftrek rente voorgaande jaren", "4 Calculation of deduction of interest previous years ",
                  kKolommen);
        Rij("Voortgewentelde niet-aftrekbare rente uit voorgaande jaren ", "Non deductible interest from previous years",
            Tab2, B("vp_rab_gestaldeRente"));
        Rij("In aanmerking te nemen rente uit voorgaande jaren ", "Applicable interest from previous years", Tab4,
            B("vp_rab_verrekenbareGestaldeRente"), false, false);
        BlokEinde();
    }

    // Block 5: the members of the fiscal unity whose earlier interest is set off.
    if (B("vp_rab_verrekenbareGestaldeRente") > 0 && AangifteTekst("Jn_FiscaleEenheid") == "j") {
        // Needs both an amount to set off and a fiscal unity. The test does not look at whether
        // block 4 was printed.
        WriteEmptyLine();
        // Has its own tab stops, since it is a table of names, numbers, dates and an amount rather
        // than labels with amounts.
        BlokBegin("5 Samenstelling te verrekenen rente voorgaande jaren fiscale eenheid",
                  "5 Interest previous years fiscal unity", "L28 R40 L41 R54 L55 R68 L69 R81");
        WriteLine(FormatText(Translate("Naam onderneming", "Company") + Tab1 + "RSIN" + Tab2 +
                                 Translate("Boekjaar ", "Book year ") + Tab5 + Translate("Verrekening", "Completion"),
                             "s1"));
        // If the list is missing, the block still shows its heading and column heads.
        if (const TCarryForwardFeRabList* lijst = Aangifte().Lijsten.CarryForwardFeRabList.get()) {
            for (int i = 0; i < lijst->Count(); ++i) {
                const TCarryForwardFeRabRec& r = lijst->GetRegel(i);
                // Only members with a positive set-off are shown: of the amounts 0, 250 and -10,
                // just the row with 250 appears.
                if (r.VerrekeningRente <= 0)
                    continue;
                // The company name is escaped for RTF directly, while the fiscal number and the
                // two dates are first turned into text and then passed through TextCell.
                WriteLine(RtfEscape(r.NaamDochter) + Tab1 + TextCell(FiscaalNummerOpmaak(r.FinrDochter), false) + Tab1 +
                          TextCell(DatumTekstMetTeken(r.BeginBoekjaar, '-'), false) + Tab1 +
                          TextCell(DatumTekstMetTeken(r.EindeBoekjaar, '-'), false) + Tab1 +
                          AmountField(r.VerrekeningRente));
            }
        }
        BlokEinde();
    }

    // Block 6: the minimum capital rule of banks.
    if (B("vp_mkr_RenteGeldleningen") > 0 && AangifteTekst("jn_bentubank") == "j") {
        // Printed only for a bank that also has a positive amount of interest on loans.
        WriteEmptyLine();
        BlokBegin("6 Minimumkapitaalregeling", "6 Minimal capital regime", kKolommen);
        Rij("Renten ter zake van geldleningen", "Interest on debts", Tab4, B("vp_mkr_RenteGeldleningen"));
        // The answer changes only the label; the percentage comes from the same field in both
        // cases.
        const bool gelijkwaardig = AangifteTekst("jn_cbiljetkeus") == "j";
        WriteLine((gelijkwaardig ? Translate("Gelijkwaardige ratio", "Equal value ratio")
                                 : Translate("Leverage of eigen vermogen ratio", "Leverage ratio")) +
                  Tab2 + PercentField(2, B("vp_mkr_LeverageRation")));
        Rij("Rente", "Interest on debts", Tab4, B("vp_mkr_RenteUitRation"));
        // The outcome of block 3 is repeated so that it can be set against the interest from the
        // ratio.
        Rij("Niet-aftrekbare rente earningstripping", "Non deductible interest earningsstripping", Tab4,
            B("vp_rab_DeelNaVerzendOfStandaard"), false, false);
        // Block 3 decides on the split by the yes/no answer, but this row depends on the amount
        // itself being positive. Its own spacer is needed because the row before it was written
        // without one.
        if (B("vp_rab_DeelVoorBelangenwijzigingVerzend") > 0) {
            WriteSpacer();
            Rij("Niet-aftrekbare rente earningstripping periode voor belangenwijziging",
                "Non deductible interest pre change of participation", Tab4,
                B("vp_rab_DeelVoorBelangenwijzigingVerzend"), false, false);
        }
        Streep(Tab4, " -");
        Rij("Niet-aftrekbare rente minimumkapitaalregeling ", "Non deductible interest minimal capital regime", Tab4,
            B("vp_mkr_NietAftrekbareRente"), false, false);
        BlokEinde();
    }
}

} // namespace halvorin
