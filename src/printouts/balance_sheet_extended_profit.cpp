// The extended fiscal profit computation ("Jaarstuk uitgebreid"), its last two pages: every group a two-year
// table of profit rows with its total. The staff subtotal is the return's stored value, not a sum of rows.

#include "printouts/statement.h"

#include "profit/winst_data.h"
#include "returnmodel/return_data.h"

namespace halvorin {

namespace {

// The groups that open through the groep lambda use this tab template, four of them on the first
// page. The groups that begin with YearColumnHeads do not receive it from here, so after a change
// of these stops compare the amount columns of both kinds of group.
const char* const kWinstTabel = "L4 R73 L75 R87 L88 R100 L101";

// Row number, Dutch label, English label, written without the spacer that otherwise follows.
using TWinstRij = std::tuple<int, const char*, const char*, bool>;

} // namespace

// Prints the rows in the order of the list, so that order is the print order; the row numbers are
// not sorted and need not ascend. The flag and the English label change places on the way, because
// the tuple ends with the flag while ProfitRowTwoYears takes the flag before the English text.
void TkxPrtOpg::SchrijfWinstRijen(const std::vector<TWinstRij>& rijen)
{
    for (const auto& [rij, nl, en, geenSpacer] : rijen)
        ProfitRowTwoYears(rij, nl, geenSpacer, en);
}

// Draws a rule under both amount columns, each closed by a dash instead of the plus sign used
// under the staff rows. The byte \x96 is the en dash in Windows-1252, the encoding in which \xEB
// is an e with diaeresis.
void TkxPrtOpg::MinStreep()
{
    WriteLine(Tab4 + TotalRule() + " \x96" + Tab1 + TotalRule() + " \x96");
}

// Writes the main heading once and then six groups, each in a tab section that is closed before
// the next one opens. No amount is added up here: rows and totals are looked up by number, so a
// row added to a list does not change the total printed under it.
void TkxPrtOpg::ExtendedProfitComputation()
{
    // Leaves the tab section open for the rows, so each call needs a CloseTabSection after the
    // total of the group. The heading is written before the section opens and the year heads after
    // it, because only the latter have to stand on the column stops.
    auto groep = [this](const std::string& kop) {
        SectionHeading(kop);
        OpenTabSection(TabTemplate(kWinstTabel));
        WriteLine(FormatText(Tab4 + Translate("Dit jaar", "This year") + Tab2 + Translate("Vorig jaar", "Previous year"),
                             "s1"));
    };
    const bool agrarisch = AgrarischeOnderneming();

    Heading(0, T("Fiscale winstberekening", "Computation of fiscal profit"));
    groep(T(" Opbrengsten", " Operating income"));
    std::vector<TWinstRij> opbrengsten = {
        {121, "Netto-omzet", "Net turnover", false},
        {122, "Wijziging in voorraden gereed product en onderhanden werk", "Changes in finished goods, work in progress",
         false},
        {123, "Geactiveerde productie voor het eigen bedrijf", "Own production capitalized", false},
    };
    // These rows belong between the fixed rows and row 136, so they are pushed before it. The list
    // ends up with four rows for an ordinary enterprise and seven for an agricultural one (3 + 3 +
    // 1).
    if (agrarisch) {
        opbrengsten.push_back({435, "Subsidie natuurbeheer", "Nature", false});
        opbrengsten.push_back({436, "Werk voor derden", "Work for third parties", false});
        opbrengsten.push_back({437, "Voergeld", "Feed    ", false});
    }
    // Pushed last in either case, because it carries the flag that drops the spacer before the
    // rule of the total. A row added after it would have to take over that flag.
    opbrengsten.push_back({136, "Overige opbrengsten", "Other operating income", true});
    SchrijfWinstRijen(opbrengsten);
    TwoYearTotal(1041, "Totaal opbrengsten", true, "Total operating income");
    CloseTabSection();
    WriteEmptyLine();

    groep(T(" Kosten van grond- en hulpstoffen, uitbesteed werk e.d.",
            " Expenses of raw and accessory materials, external expenses etc."));
    SchrijfWinstRijen({{137, "Kosten van grond- en hulpstoffen, inkoopprijs van de verkopen",
                        "Expenses of raw and accessory materials, aquisition cost of sales", false},
                       {138, "Kosten uitbesteed werk en andere externe kosten",
                        "External expenses including contracted work", false}});
    TwoYearTotal(1042, "Totaal kosten", true, "Total operating expenses");
    CloseTabSection();
    WriteEmptyLine();

    groep(T(" Personeelskosten", "Staff expenses"));
    SchrijfWinstRijen({{139, "Lonen en salarissen", "Wages and salaries", false},
                       {140, "Sociale lasten", "Social security premiums", false},
                       {141, "Pensioenlasten", "Pension charges", false},
                       {142, "Overige personeelskosten", "Other staff expenses", true}});
    // Row 142 drops its spacer, so this rule lies right under it. It is written by hand because
    // the subtotal does not go through TwoYearTotal.
    WriteLine(Tab4 + TotalRule() + " +" + Tab1 + TotalRule() + " +");
    // The subtotal as the return stores it, also when it differs from the rows above.
    const TAangifteData& a = Aangifte();
    // Slot 16 is read from two arrays, GwwArray for this year and GwwVjArray for the previous
    // year, so both indexes have to change together. The total 1043 below is fetched by its own
    // key and is not derived from this line.
    WriteLine(T("Subtotaal", "Subtotal") + Tab2 + AmountField(a.GwwArray[16]) + Tab1 + AmountField(a.GwwVjArray[16]));
    WriteSpacer();
    // The subsidies follow the subtotal because the layout takes them off it: with a subtotal of
    // 1000 and subsidies of 100, a total of 900 fits the dash rule. The call asks for no change of
    // sign, whereas the short form negates row 143.
    SchrijfWinstRijen({{143, "Ontvangen loon subsidies ", "Less: benefits and subsidies received", true}});
    MinStreep();
    TwoYearTotal(1043, "Totaal personeelskosten", false, "Total staff expenses");
    CloseTabSection();
    WriteEmptyLine();

    groep(T(" Afschrijvingen", " Depreciation"));
    // Position in the list decides the place on paper, which is why rows 451, 453 and 454 can
    // stand between 145 and 146. Nine rows are fixed; with row 150, and row 430 for an
    // agricultural enterprise, the list grows to ten or eleven.
    std::vector<TWinstRij> afschrijvingen = {
        {144, "Goodwill, concessies, vergunningen en intellectuele eigendommen",
         "Goodwill, concessions, licences and intellectual property rights", false},
        {145, "Overige immateri\xEBle vaste activa", "Other intangible fixed assets", false},
        {451, "Willekeurige afschrijving op bedrijfsgebouwen volgens de milieu-lijst",
         "Depreciation of buildings on the green asset list\x92 (article 3.31 paragraph 1 PITA)", false},
        {453, "Afschrijving op bedrijfsgebouwen die in eigen gebruik zijn", "Buildings in own use that are depreciated",
         false},
        {454, "Afschrijving op bedrijfsgebouwen", "Buildings that are depreciated", false},
        {146, "Bedrijfsterreinen", "Land           ", false},
        {147, "Machines en installaties", "Machinery and equipment", false},
        {148, "Inventaris", "Inventory", false},
        {149, "Auto's en overige transportmiddelen", "Cars and other means of transport", false},
    };
    if (agrarisch)
        afschrijvingen.push_back({430, "Productierechten", "Production rights", false});
    afschrijvingen.push_back({150, "Overige afschrijvingen", "Other depreciations", true});
    SchrijfWinstRijen(afschrijvingen);
    TwoYearTotal(1044, "Totaal afschrijvingen", true, "Total depreciation");
    CloseTabSection();
    WriteEmptyLine();

    // No groep call opens this group, yet it ends with CloseTabSection, so YearColumnHeads has to
    // leave a tab section open. In the literals a hex escape takes in every hex digit that follows
    // it: \xEB ends before the l here, but would swallow a letter from a to f.
    YearColumnHeads(" Overige waardeveranderingen (im)materi\xEBle vaste activa",
                    " Other changes in value of intangible and tangible fixed assets");
    SchrijfWinstRijen({{133, "Waarderingsvermeerdering (im)materi\xEBle vaste activa",
                        "Increase in value of (in)tangible fixed assets", false},
                       {160, "Waarderingsvermindering (im)materi\xEBle vaste activa",
                        "Decrease in value of (in)tangible fixed assets", true}});
    // Takes the place of the plus rule, because the second row is a decrease that counts against
    // the increase above it. The total therefore gets false for its own rule; true would ask for a
    // second one.
    MinStreep();
    TwoYearTotal(1045, "Totaal (-/-)", false, "Total (-/-)");
    CloseTabSection();
    WriteEmptyLine();

    YearColumnHeads(" Bijzondere waardeveranderingen vlottende activa",
                    " Extraordinary change in value of current assets");
    SchrijfWinstRijen({{134, "Bijzondere waarderingsvermeerdering van vlottende activa",
                        "Extraordinary increases in value of current assets", false},
                       {161, "Bijzondere waarderingsvermindering van vlottende activa",
                        "Extraordinary decreases in value of current assets", true}});
    MinStreep();
    TwoYearTotal(1046, "Totaal (-/-)", false, "Total (-/-)");
    CloseTabSection();
}

// Continues the statement without a main heading, so it has to print after
// ExtendedProfitComputation. None of its lists depends on AgrarischeOnderneming, and its closing
// balance comes back to total 1041 of the page before.
void TkxPrtOpg::ExtendedProfitComputationContinued()
{
    YearColumnHeads(" Overige bedrijfskosten", " Other operating expenses");
    SchrijfWinstRijen({{152, "Autokosten en transportkosten", "Expenses on cars and other transport", false},
                       {153, "Huisvestingskosten", "Accommodation expenses", false},
                       {154, "Onderhoud overige materi\xEBle vaste activa", "Maintenance of other tangible fixed assets",
                        false},
                       {155, "Verkoopkosten", "Expenses on sales", false},
                       {165, "Andere kosten", "Other expenses", true}});
    TwoYearTotal(1047, "Totaal overige bedrijfskosten", true, "Total other operating expenses");
    CloseTabSection();
    WriteEmptyLine();

    YearColumnHeads(" Financi\xEBle baten en lasten", " Financial income and expenses");
    // Income and expenses share this group, and the Dutch label marks a deduction with (-/-). The
    // numbers run out of order, 128 before 127 and 120 after 131, so sorting the list would
    // rearrange the page.
    SchrijfWinstRijen({
        {124, "Opbrengst van vorderingen op groepsmaatschappijen", "Income from group receivables", false},
        {126, "Opbrengst van vorderingen op participanten en deelnemingen",
         "Income from receivables on participants and participations", false},
        {128, "Opbrengst van overige vorderingen", "Income from other receivables", false},
        {127, "Opbrengsten van banktegoeden", "Income from interest on bank balances", false},
        {131, "Ontvangen dividend", "Dividend received", false},
        {120, "Kwijtscheldingswinst", "Income from waver of debt", false},
        {132, "Waarderingsvermeerdering van vorderingen", "Increase in value of receivables", false},
        {159, "Waarderingsvermindering van vorderingen (-/-)", "Decrease in value of receivables", false},
        {135, "Waarderingsvermeerdering van effecten", "Increases in value of securities", false},
        {162, "Waarderingsvermindering van effecten (-/-)", "Decrease in value of securities", false},
        {156, "Kosten van schulden aan groepsmaatschappijen (-/-)", "Expenses of debts to group entities", false},
        {157, "Kosten van schulden aan participanten en deelnemingen (-/-)",
         "Expenses of debts to shareholders and participations", false},
        {158, "Kosten van schulden, andere rentelasten e.d. (-/-)",
         "Expenses of debts, other interest charges and similar expenses", true},
    });
    TwoYearTotal(1048, "Totaal financi\xEBle baten en lasten", true, "Total financial income and expenses ");
    CloseTabSection();
    WriteEmptyLine();

    YearColumnHeads(" Resultaat uit deelnemingen", " Result from participations");
    // The fourth row keeps its spacer as well, so in this group a spacer separates the last row
    // from total 1049.
    SchrijfWinstRijen({
        {129, "Positieve resultaten uit deelnemingen binnenland", "Positive result from domestic participations", false},
        {163, "Negatieve resultaten uit deelnemingen binnenland (-/-)", "Negative result from domestic participations",
         false},
        {130, "Positieve resultaten uit deelnemingen buitenland", "Positive result from foreign participations", false},
        {164, "Negatieve resultaten uit deelnemingen buitenland (-/-)", "Negative result from foreign participations",
         false},
    });
    TwoYearTotal(1049, "Totaal resultaat uit deelnemingen", true, "Total result from participations");
    CloseTabSection();
    WriteEmptyLine();

    YearColumnHeads(" Buitengewone resultaten", " Extraordinary results");
    // Three income rows and four expense rows lead to the single total 1052. The short form splits
    // the same seven rows over the totals 1050 and 1051.
    SchrijfWinstRijen({
        {167, "Voordelen ontvoeging dochtermaatschappij/be\xEBindiging fiscale eenheid",
         "Profit at exclusion of a subsidiary from or termination of the fiscal", false},
        {166, "Boekwinst op activa", "Book profit on assets", false},
        {168, "Overige buitengewone baten", "Other extraordinary income", false},
        {171, "Afboeking herinvesteringsreserve op gekochte activa (-/-)",
         "Amortization reinvestment reserve on assets purchased", false},
        {172, "Boekverlies op activa (-/)", "Loss on assets", false},
        {173, "Uitkeringen aan algemeen nut beogende instellingen (-/-)", "Payments to non-profit organizations", false},
        {174, "Overige buitengewone lasten (-/-)", "Other extraordinary expenses", true},
    });
    TwoYearTotal(1052, "Totaal buitengewone resultaten ", true, "Total extraordinary results");
    CloseTabSection();
    WriteEmptyLine();

    // The balance: only totals, each followed by a spacer except the one before the net profit.
    YearColumnHeads(" Saldo fiscale winstberekening", " Net fiscal profit");
    const std::tuple<int, const char*, const char*, bool, bool> saldo[] = {
        {1041, "Bedrijfsopbrengsten", "Operating income", false, true},
        {1069, "Bedrijfslasten (-/-)", "Operating costs", false, true},
        {1048, "Financi\xEBle baten en lasten", "Financial income and expenses", false, true},
        {1066, "Resultaat uit gewone bedrijfsuitoefening", "Operating result", true, true},
        {1049, "Resultaat uit deelnemingen", "Result from participations", false, true},
        {1052, "Buitengewone resultaten", "Extraordinary results", false, false},
        {1065, "Saldo fiscale winstberekening", "Net fiscal profit", true, true},
    };
    for (const auto& [key, nl, en, streep, spacer] : saldo) {
        TwoYearTotal(key, nl, streep, en);
        // Totaal gives a null pointer for a key without a total, and then the spacer is left out
        // too, so absent totals leave no growing gap.
        if (spacer && Totaal(key))
            WriteSpacer();
    }
    CloseTabSection();
}

} // namespace halvorin
