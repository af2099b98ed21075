// The short fiscal balance sheet and profit computation ("Vermogensopstelling"): the activity of the
// enterprise and the assets, the equity and liabilities, and the profit computation on two pages with the
// amount carried over ("Transport") at the foot of the first and the head of the second. Several lines show
// a total of the profit statement where the extended form shows its rows. The report itself changes the
// sign of the received wage subsidies (row 143), the interest expenses (rows 156 to 158) and the total of the
// extraordinary expenses (1051); every other amount prints as the profit statement holds it.

#include "printouts/statement.h"

#include "profit/winst_data.h"
#include "returnmodel/return_data.h"

namespace halvorin {

namespace {

// The source of a row, and whether a spacer follows it.
constexpr bool kTotaal = true;
// Makes KorteRij look the number up with Rij instead of Totaal. The same number means something
// else in each lookup, so this constant has to fit the number beside it.
constexpr bool kRij = false;
constexpr bool kGeenSpacer = true;
// False because the parameter it fills is noSpacer. It stands next to isTotal, also a bool, so the
// compiler accepts a swap: kTotaal and kSpacer turned round would look up 2012 as a row and drop
// its spacer.
constexpr bool kSpacer = false;

} // namespace

// Leaves the section open, so the caller ends it with CloseTabSection. The three pairs of an L and
// an R stop match the three amounts that KorteRij can write on a line.
void TkxPrtOpg::OpenWideTable()
{
    OpenTabSection(TabTemplate("L61 R74 L75 R87 L88 R100"));
}

// The same layout as the wide table with every stop 14 lower, for example 61 to 47 and 100 to 86.
// Rows and totals can therefore be written by the same methods in either table and simply land
// further left.
void TkxPrtOpg::OpenNarrowTable()
{
    OpenTabSection(TabTemplate("L47 R60 L61 R73 L74 R86"));
}

// Writes into the tab section the caller has open. It does not look at the rows, so the heading is
// printed even when KorteRij and KortTotaal find nothing for the group.
void TkxPrtOpg::GroupHeading(const std::string& dutch, const std::string& english)
{
    WriteLine(FormatText(English ? english : dutch, "b"));
    WriteSpacer();
}

// Writes one line for the row methods below, which choose the language and fix the number of
// columns and the sign. The isTotal flag decides whether source is a key for Totaal or a row
// number for Rij; after that both kinds follow the same path.
void TkxPrtOpg::KorteRij(int kolommen, int source, const std::string& label, bool isTotal, bool noSpacer,
                         bool negatief)
{
    long double ditJaar = 0, vorigJaar = 0, kosten = 0;
    if (isTotal) {
        const TSaldoData* totaal = Totaal(source);
        // Returns before anything is written, so an absent total leaves neither a label nor a
        // spacer. The row branch does the same.
        if (!totaal)
            return;
        ditJaar = totaal->Fiscaal;
        vorigJaar = totaal->FiscaalVJ;
        kosten = totaal->KostenIn;
    } else {
        const TLRowData* rij = Rij(source);
        if (!rij)
            return;
        ditJaar = rij->GetFiscaal();
        vorigJaar = rij->GetFiscaalVJ();
        kosten = rij->GetKostenIn();
    }
    // Turns the sign of this year's amount alone; vorigJaar and kosten keep theirs. That is enough
    // for the callers that pass true, since they print one column, but a negated line with two or
    // three columns would mix signs.
    if (negatief)
        ditJaar = -ditJaar;
    std::string regel = label + Tab1;
    // With one or two columns, Tab2 skips the place of the cost amount, so this year's amount
    // stands in the same column in all three forms. A value other than 1 or 2 gives the
    // three-column line.
    switch (kolommen) {
    case 1: regel += Tab2 + AmountField(ditJaar); break;
    case 2: regel += Tab2 + AmountField(ditJaar) + Tab1 + AmountField(vorigJaar); break;
    default: regel += AmountField(kosten) + Tab1 + AmountField(ditJaar) + Tab1 + AmountField(vorigJaar); break;
    }
    WriteLine(regel);
    if (!noSpacer)
        WriteSpacer();
}

// Counterpart of KorteRij for the closing line of a group, without a spacer after it. The lookup
// comes before the rule, so a missing total does not leave a loose rule behind.
void TkxPrtOpg::KortTotaal(int kolommen, int key, const std::string& label, bool withRule, bool negatief)
{
    const TSaldoData* totaal = Totaal(key);
    if (!totaal)
        return;
    if (kolommen == 1) {
        if (withRule)
            WriteLine(Tab4 + TotalRule() + " +");
        // Tab5 puts the total one amount column to the right of the one-column rows, while the
        // rule above, set with Tab4, stays under those rows. The rows thus form an inner column
        // and their totals an outer one that can be added up in turn.
        WriteLine(label + Tab5 + AmountField(negatief ? -totaal->Fiscaal : totaal->Fiscaal));
    } else {
        // In this branch negatief has no effect; TwoColumnTotal passes false. Tab3 equals the Tab1
        // and Tab2 of a two-column row, so here the totals stand directly under the amounts they
        // close.
        if (withRule)
            WriteLine(Tab4 + TotalRule() + " +" + Tab1 + TotalRule() + " +");
        WriteLine(label + Tab3 + AmountField(totaal->Fiscaal) + Tab1 + AmountField(totaal->FiscaalVJ));
    }
}

void TkxPrtOpg::OneColumnRow(int source, const std::string& dutch, bool isTotal, bool noSpacer,
                             const std::string& english)
{
    KorteRij(1, source, English ? english : dutch, isTotal, noSpacer, false);
}

// Used for rows that are held as positive amounts but lower the total of their group. An amount of
// 100 reaches AmountField as -100, and the stored row stays as it was.
void TkxPrtOpg::OneColumnRowNegated(int source, const std::string& dutch, bool isTotal, bool noSpacer,
                                    const std::string& english)
{
    KorteRij(1, source, English ? english : dutch, isTotal, noSpacer, true);
}

void TkxPrtOpg::TwoColumnRow(int source, const std::string& dutch, bool isTotal, bool noSpacer,
                             const std::string& english)
{
    KorteRij(2, source, English ? english : dutch, isTotal, noSpacer, false);
}

// The one row form that shows KostenIn, as the first of its three amounts. KortTotaal has no place
// for that amount, so the cost column runs without totals.
void TkxPrtOpg::ThreeColumnRow(int source, const std::string& dutch, bool isTotal, bool noSpacer,
                               const std::string& english)
{
    KorteRij(3, source, English ? english : dutch, isTotal, noSpacer, false);
}

void TkxPrtOpg::OneColumnTotal(int key, const std::string& dutch, bool withRule, const std::string& english)
{
    KortTotaal(1, key, English ? english : dutch, withRule, false);
}

// Changes the sign on paper only: a later line that fetches the same key still gets the stored
// amount.
void TkxPrtOpg::OneColumnTotalNegated(int key, const std::string& dutch, bool withRule, const std::string& english)
{
    KortTotaal(1, key, English ? english : dutch, withRule, true);
}

void TkxPrtOpg::TwoColumnTotal(int key, const std::string& dutch, bool withRule, const std::string& english)
{
    KortTotaal(2, key, English ? english : dutch, withRule, false);
}

// Opens and closes a tab section of its own, so call it while no table is open and open the table
// afterwards. The empty line is written before the section closes.
void TkxPrtOpg::SectieTitel(const std::string& dutch, const std::string& english, bool legeRegel)
{
    OpenTabSection(TabTemplate("L0 R100"));
    WriteLine(FormatText(Translate(dutch, english) + Tab1, Heading1Codes));
    if (legeRegel)
        WriteEmptyLine();
    CloseTabSection();
}

// Prints the activity, a note on the opening book values and the assets side. The first section
// holds running text and the title on two stops, and it has to be closed before the table with its
// amount columns opens.
void TkxPrtOpg::ActivitiesAndAssets()
{
    OpenTabSection(TabTemplate("L0 R54 R100"));
    WriteLine(T("Activiteiten van de onderneming", "Activities of the enterprise"));
    WriteSpacer();
    WriteLine(TextCell(AangifteTekst("_Hoofdactiviteit"), false));
    WriteEmptyLine();
    // The answer chooses the wording of the note and nothing else: the column with the opening
    // book values is printed in the table below in both cases. The texts are written per language
    // because the English one takes two lines and the Dutch one a single line.
    if (AangifteJa("jn_VorigJaarsturen")) {
        if (English) {
            WriteLine("The column Book value start of book year is also included in the electronic tax return");
            WriteLine("because there is difference to last year's return.");
        } else {
            WriteLine("De kolom Boekwaarde begin boekjaar wordt ook verzonden daar deze afwijkt van de aangifte van "
                      "vorig jaar.");
        }
    } else {
        if (English) {
            WriteLine("The column Book value start of book year is not included in the electronic tax return");
            WriteLine("as there is no difference with last year's return.");
        } else {
            WriteLine("De kolom Boekwaarde begin boekjaar wordt niet verzonden daar deze niet afwijkt van de aangifte "
                      "van vorig jaar.");
        }
    }
    WriteEmptyLine();
    // The title is written here and not through SectieTitel, because the section is still open and
    // SectieTitel would open another one inside it.
    WriteLine(FormatText(Translate("Fiscale vermogensopstelling: activa", " Fiscal balance sheet: assets") + Tab1,
                         Heading1Codes));
    CloseTabSection();

    OpenWideTable();
    // The heads take two lines, so each part has to stand above its own continuation in the next
    // call. The order is that of a three-column row: cost, end of the year, start of the year.
    WriteLine(FormatText(Tab2 + T("Kosten aanschaf/", "Costs of acquisition/") + Tab2 + T("Boekwaarde", "Book value") +
                             Tab2 + T("Boekwaarde", "Book value"),
                         "s1"));
    WriteLine(FormatText(Tab2 + T("voortbrenging", "production") + Tab2 + T("einde boekjaar", "end book year") + Tab2 +
                             T("begin boekjaar", "start book year"),
                         "s1"));
    GroupHeading("Immateri\xEBle vaste activa", "Intangible fixed assets");
    ThreeColumnRow(4, "Goodwill", kRij, kSpacer, "Goodwill");
    ThreeColumnRow(2011, "Overige immateri\xEBle vaste activa ", kTotaal, kGeenSpacer, "Other intangible fixed assets");
    TwoColumnTotal(1001, "Totaal immateri\xEBle vaste activa", true, "Total intangible fixed assets");
    WriteEmptyLine();

    GroupHeading("Materi\xEBle vaste activa", "Tangible fixed assets");
    ThreeColumnRow(2012, "Gebouwen en terreinen ", kTotaal, kSpacer, "Buildings and land");
    ThreeColumnRow(9, "Machines en installaties", kRij, kSpacer, "Machinery and equipment");
    ThreeColumnRow(2014, "Andere vaste bedrijfsmiddelen ", kTotaal, kGeenSpacer, "Other tangible fixed assets");
    TwoColumnTotal(1002, "Totaal materi\xEBle vaste activa", true, "Total tangible fixed assets");
    // Gives the first amount column a new head from here on. The rows below still print KostenIn
    // there, which now reads as nominal value instead of cost of acquisition.
    WriteLine(FormatText(Tab2 + Translate("Nominale waarde", "Nominal value"), "s1"));

    GroupHeading("Financi\xEBle vaste activa", "Financial fixed assets");
    // Printed with two columns amid rows with three, which leaves the place under the nominal
    // value empty for this line.
    TwoColumnRow(2015, "Deelnemingen", kTotaal, kSpacer, "Participations");
    ThreeColumnRow(16, "Langlopende vorderingen op groepsmaatschappijen", kRij, kSpacer, "Long term group receivables");
    ThreeColumnRow(18, "Langlopende vorderingen op participanten en deelnemingen", kRij, kSpacer,
                   "Long term receivables on participants and participations");
    ThreeColumnRow(2016, "Overige financi\xEBle vaste activa", kTotaal, kGeenSpacer, "Other financial fixed assets");
    TwoColumnTotal(1003, "Totaal financi\xEBle vaste activa", true, "Total financial fixed assets");
    WriteEmptyLine();

    GroupHeading("Voorraden", "Stocks");
    TwoColumnRow(22, "Onderhanden werk", kRij, kGeenSpacer, "Work in progress");
    TwoColumnRow(2017, "Voorraden", kTotaal, kSpacer, "Stocks");
    TwoColumnTotal(1004, "Totaal voorraden", true, "Total stocks");
    WriteEmptyLine();

    GroupHeading("Vorderingen", "Receivables");
    TwoColumnRow(25, "Vordering omzetbelasting", kRij, kSpacer, "Value added tax receivables");
    ThreeColumnRow(26, "Vorderingen op handelsdebiteuren", kRij, kSpacer, "Receivables trade debtors");
    ThreeColumnRow(27, "Kortlopende vorderingen op groepsmaatschappijen", kRij, kSpacer, "Short term group receivables");
    ThreeColumnRow(28, "Kortlopende vorderingen op participanten en deelnemingen", kRij, kSpacer,
                   "Short term receivables on participants and participations");
    TwoColumnRow(2019, "Overige vorderingen", kTotaal, kGeenSpacer, "Other receivables");
    TwoColumnTotal(1005, "Totaal vorderingen", true, "Total receivables");
    WriteEmptyLine();

    // Securities are a single row and not a group, so the bold label takes the place of a heading
    // and no total follows. The number 33 is a row number, whereas the similar line for
    // liquidities below fetches a total by key.
    TwoColumnRow(33, FormatText("Effecten", "b"), kRij, kSpacer, FormatText("Securities", "b"));
    WriteEmptyLine();
    TwoColumnTotal(1007, FormatText("Liquide middelen", "b"), false, FormatText("Liquidities", "b"));
    WriteEmptyLine();
    // Printed from its own key, just as 1064 closes the liabilities. Neither method compares the
    // two, so a balance sheet that does not balance is printed without notice.
    TwoColumnTotal(1063, FormatText("Totaal activa", "b"), false, FormatText("Total assets", "b"));
    CloseTabSection();
}

// Uses two-column lines throughout, because equity and debts have no cost amount. Since the table
// has the same stops as that of the assets, the book values of both sides stand in the same
// columns.
void TkxPrtOpg::EquityAndLiabilities()
{
    SectieTitel("Fiscale vermogensopstelling: passiva", " Fiscal balance sheet: equity/liabilities", true);
    OpenWideTable();
    // The doubled Tab2 passes over the first amount column, which stays empty on this side, and
    // sets the heads above the second and third.
    WriteLine(FormatText(Tab2 + Tab2 + T("Boekwaarde", "Book value") + Tab2 + T("Boekwaarde", "Book value"), "s1"));
    WriteLine(FormatText(Tab2 + Tab2 + T("einde boekjaar", "end book year") + Tab2 + T("begin boekjaar", "start book year"),
                         "s1"));

    GroupHeading("Ondernemingsvermogen", "Fiscal equity");
    TwoColumnRow(36, "Gestort en opgevraagd kapitaal", kRij, kSpacer, "Issued and paid-up share capital");
    TwoColumnRow(37, "Informeel kapitaal", kRij, kSpacer, "Informal capital");
    TwoColumnRow(38, "Agio ", kRij, kSpacer, "Share premium");
    TwoColumnRow(39, "Winstreserves", kRij, kSpacer, "Retained earnings");
    TwoColumnRow(93, "Egalisatiereserve", kRij, kSpacer, "Cost equalization reserve");
    TwoColumnRow(96, "Herinvesteringsreserve", kRij, kSpacer, "Reinvestment reserve");
    TwoColumnRow(97, "Belaste compartimenteringsreserve", kRij, kSpacer, "Taxable partitioning reserve");
    TwoColumnRow(2026, "Overige fiscale reserves", kTotaal, kGeenSpacer, "Other fiscal reserves");
    TwoColumnTotal(1021, "Fiscaal ondernemingsvermogen", true, "Total fiscal equity");
    WriteEmptyLine();

    GroupHeading("Voorzieningen", "Provisions");
    TwoColumnRow(41, "Garantievoorziening", kRij, kSpacer, "Guarantee provision");
    TwoColumnRow(2018, "Voorzieningen voor lijfrente, pensioen en stamrechten", kTotaal, kSpacer,
                 "Provisions for life annuity, pension etc.");
    TwoColumnRow(40, "Oudedagsverplichting", kRij, kSpacer, "Elderly provision");
    TwoColumnRow(2027, "Overige voorzieningen", kTotaal, kGeenSpacer, "Other provisions");
    TwoColumnTotal(1022, "Totaal voorzieningen", true, "Total provisions");
    WriteEmptyLine();

    GroupHeading("Langlopende schulden", "Long term debts");
    TwoColumnRow(49, "Converteerbare leningen", kRij, kSpacer, "Convertible loans");
    TwoColumnRow(50, "Obligaties", kRij, kSpacer, "Bonds");
    TwoColumnRow(62, "Langlopende schulden aan groepsmaatschappijen", kRij, kSpacer, "Long term group debts");
    TwoColumnRow(63, "Langlopende schulden aan participanten en deelnemingen", kRij, kSpacer,
                 "Long term debts to participants and participations");
    TwoColumnRow(51, "Schulden aan kredietinstellingen", kRij, kSpacer, "Debts to credit institutions");
    TwoColumnRow(64, "Overige langlopende schulden", kRij, kGeenSpacer, "Other long term debts");
    TwoColumnTotal(1023, "Totaal langlopende schulden", true, "Total long term debts");
    WriteEmptyLine();

    GroupHeading("Kortlopende schulden", "Short term debts");
    TwoColumnRow(52, "Schulden aan leveranciers en handelskredieten", kRij, kSpacer, "Debts to suppliers and trade debts");
    TwoColumnRow(59, "Omzetbelasting", kRij, kSpacer, "Value added tax payables");
    TwoColumnRow(2020, "Loonheffingen", kTotaal, kSpacer, "Wage tax and social security premiums");
    TwoColumnRow(53, "Kortlopende schulden aan groepsmaatschappijen", kRij, kSpacer, "Short term group debts");
    TwoColumnRow(55, "Kortlopende schulden aan participanten en deelnemingen", kRij, kSpacer,
                 "Short term debts to participants and participations");
    TwoColumnRow(2021, "Overige kortlopende schulden", kTotaal, kGeenSpacer, "Other short term debts");
    TwoColumnTotal(1024, "Totaal kortlopende schulden", true, "Total short term debts");
    WriteEmptyLine();

    TwoColumnTotal(1064, FormatText("Totaal passiva", "b"), false, FormatText("Total equity/liabilities", "b"));
    CloseTabSection();
}

// Goes through three tables: a wide one for the income, a narrow one for the groups of costs and a
// wide one again for their sum. Each has to be closed before the next opens. This way the total of
// each cost group stands left of the column in which income, operating costs and the carried
// amount line up.
void TkxPrtOpg::ProfitComputation()
{
    SectieTitel("Fiscale winstberekening", "Computation of fiscal profit", true);
    OpenWideTable();
    WriteLine(FormatText(Tab2 + Tab2 + Translate("Dit boekjaar", "This book year"), "s1"));
    GroupHeading("Opbrengsten", "Operating income");
    OneColumnRow(121, "Netto-omzet", kRij, kSpacer, "Net turnover");
    OneColumnRow(122, "Wijziging in voorraden gereed product en onderhanden werk", kRij, kSpacer,
                 "Changes in finished goods and work in progress");
    OneColumnRow(123, "Geactiveerde productie voor het eigen bedrijf", kRij, kSpacer, "Own production capitalized");
    OneColumnRow(2028, "Overige opbrengsten", kTotaal, kGeenSpacer, "Other operating income");
    OneColumnTotal(1041, "Totaal opbrengsten", true, "Total operating income");
    WriteEmptyLine();
    CloseTabSection();
    // From here the totals end at stop 86 instead of 100, which keeps the separate cost totals out
    // of the column of the main amounts.
    OpenNarrowTable();

    GroupHeading("Kosten van grond- en hulpstoffen, uitbesteed werk e.d.",
                 "Expenses of raw and accessory materials, contracted work etc.");
    OneColumnRow(137, "Kosten van grond- en hulpstoffen, inkoopprijs van de verkopen", kRij, kSpacer,
                 "Expenses of raw and accessory materials, aquisition cost of sales");
    OneColumnRow(138, "Kosten uitbesteed werk en andere externe kosten", kRij, kGeenSpacer,
                 "Contracted work and other external expenses");
    OneColumnTotal(1042, "Totaal kosten", true, "Total expenses");
    WriteEmptyLine();

    GroupHeading("Personeelskosten", "Staff expenses");
    OneColumnRow(139, "Lonen en salarissen", kRij, kSpacer, "Wages and salaries");
    OneColumnRow(140, "Sociale lasten", kRij, kSpacer, "Social security premiums");
    OneColumnRow(141, "Pensioenlasten", kRij, kSpacer, "Pension charges");
    OneColumnRow(142, "Overige personeelskosten", kRij, kSpacer, "Other staff expenses");
    // Negated so that the group can be read as one sum under a plus rule, without the subtotal of
    // the extended form. Wages of 1000 and subsidies of 100 print as 1000 and -100, which fits a
    // total of 900.
    OneColumnRowNegated(143, "Ontvangen loon subsidies", kRij, kGeenSpacer, "Benefits and subsidies received");
    OneColumnTotal(1043, "Totaal personeelskosten", true, "Total staff expenses");
    WriteEmptyLine();

    GroupHeading("Afschrijvingen", "Depreciations");
    OneColumnRow(144, "Goodwill, concessies, vergunningen en intellectueel eigendom", kRij, kSpacer,
                 "Goodwill, concessions, licences and intellectual property rights");
    OneColumnRow(145, "Overige immateri\xEBle vaste activa", kRij, kSpacer, "Other intangible fixed assets");
    OneColumnRow(2022, "Gebouwen en terreinen", kTotaal, kSpacer, "Buildings and land");
    OneColumnRow(147, "Machines en installaties", kRij, kSpacer, "Machinery and equipment");
    OneColumnRow(2023, "Andere vaste bedrijfsmiddelen", kTotaal, kGeenSpacer, "Other fixed assets");
    OneColumnTotal(1044, "Totaal afschrijvingen", true, "Total depreciations");
    WriteEmptyLine();

    // Here the total is the whole group: it gets a bold label and no rule, as no rows stand above
    // it. The extended form prints an increase and a decrease for this key.
    OneColumnTotal(1045, FormatText("Overige waardeveranderingen (im)materi\xEBle vaste activa", "b"), false,
                   FormatText("Other changes in value of (in)tangible fixed assets", "b"));
    WriteEmptyLine();
    OneColumnTotal(1046, FormatText("Bijzondere waarderingsvermindering van vlottende activa", "b"), false,
                   FormatText("Extraordinary decreases in value of current assets", "b"));
    WriteEmptyLine();

    GroupHeading("Overige bedrijfskosten", "Other operating expenses");
    OneColumnRow(152, "Autokosten en transportkosten", kRij, kSpacer, "Expenses on cars and transportation");
    OneColumnRow(153, "Huisvestingskosten", kRij, kSpacer, "Accommodation expenses");
    OneColumnRow(154, "Onderhoud overige materi\xEBle vaste activa", kRij, kSpacer, "Maintenance of other tangible fixed assets");
    OneColumnRow(155, "Verkoopkosten", kRij, kSpacer, "Sales expenses");
    OneColumnRow(165, "Andere kosten", kRij, kGeenSpacer, "Other expenses");
    OneColumnTotal(1047, "Totaal overige bedrijfskosten", true, "Total other operating expenses");

    // Tab6 sets this rule under the column of the totals, where KortTotaal uses Tab4 for the rule
    // under the rows. It closes the cost totals of the narrow table, so it has to be written
    // before that table is closed.
    WriteLine(Tab6 + TotalRule() + " +");
    CloseTabSection();
    OpenWideTable();
    OneColumnTotal(1069, FormatText("Bedrijfslasten", "b"), false, FormatText("Operating costs", "b"));
    // The minus sign tells the reader that the operating costs go off the operating income at the
    // top of the page. With income of 1000 and costs of 700 the amount carried over would read
    // 300; it is fetched under key 1070 and not worked out here.
    WriteLine(Tab6 + TotalRule() + " -");
    // The amount carried over to the next page.
    OneColumnTotal(1070, "Transport", false, "Transport");
    CloseTabSection();
}

// Has to follow ProfitComputation, as it starts from the amount at the foot of that page. Both
// pages fetch key 1070, so they show the same amount as long as the totals do not change between
// the two calls.
void TkxPrtOpg::ProfitComputationContinued()
{
    SectieTitel("Fiscale winstberekening", "Computation of fiscal profit", true);
    OpenWideTable();
    // The amount carried over from the previous page.
    OneColumnTotal(1070, "Transport", false, "Transport");
    WriteLine(FormatText(Tab2 + Tab2 + Translate("Dit boekjaar", "This book year"), "s1"));

    GroupHeading("Financi\xEBle baten en lasten", "Financial income and expenses");
    OneColumnRow(124, "Opbrengst van vorderingen op groepsmaatschappijen", kRij, kSpacer, "Income from group receivables");
    OneColumnRow(126, "Opbrengst van vorderingen op participanten en deelnemingen", kRij, kSpacer,
                 "Income from receivables on participants and participations");
    OneColumnRow(128, "Opbrengst van overige vorderingen", kRij, kSpacer, "Income from other receivables");
    OneColumnRow(127, "Opbrengsten van banktegoeden", kRij, kSpacer, "Income from bank balances");
    OneColumnRow(131, "Ontvangen dividend (niet van deelnemingen)", kRij, kSpacer, "Dividend received (not from participations)");
    OneColumnRow(120, "Kwijtscheldingswinst", kRij, kSpacer, "Income from waiver of debt");
    // A single line for the change in value, where the extended form lists an increase and a
    // decrease. The sign is not touched, so the line prints the total as it is held.
    OneColumnRow(2024, "Waardeverandering van vorderingen", kTotaal, kSpacer, "Change in value of receivables");
    OneColumnRow(2025, "Waardeverandering van effecten", kTotaal, kSpacer, "Change in value of securities");
    // The three interest rows get their minus sign from this call, while the extended form marks
    // them with (-/-) in the Dutch label. That lets them be added to the income rows above under
    // the plus rule of total 1048.
    OneColumnRowNegated(156, "Kosten van schulden aan groepsmaatschappijen", kRij, kSpacer, "Expenses on group debts");
    OneColumnRowNegated(157, "Kosten van schulden aan participanten en deelnemingen ", kRij, kSpacer,
                        "Expenses of debts to participants and participations");
    OneColumnRowNegated(158, "Kosten van schulden, andere rentelasten e.d.", kRij, kGeenSpacer,
                        "Expenses of debts, other interest charges and similar expenses");
    OneColumnTotal(1048, "Totaal financi\xEBle baten en lasten", true, "Total financial income and expenses ");

    // Closes the outer column, in which the carried amount and total 1048 stand, so 1066 reads as
    // their sum: 300 carried over and -50 of financial result give 250.
    WriteLine(Tab6 + TotalRule() + " +");
    OneColumnTotal(1066, FormatText("Resultaat uit gewone bedrijfsuitoefening", "b"), false,
                   FormatText("Operating result", "b"));
    WriteEmptyLine();
    OneColumnTotal(1049, FormatText("Resultaat uit deelnemingen", "b"), false, FormatText("Result from participations", "b"));
    WriteEmptyLine();

    GroupHeading("Buitengewone baten", "Extraordinary income");
    OneColumnRow(167, "Voordelen ontvoeging dochtermaatschappij/be\xEBindiging fiscale eenheid", kRij, kSpacer,
                 "Profit at exclusion of a subsidiary from or termination of the fiscal unity");
    OneColumnRow(166, "Boekwinst op activa", kRij, kSpacer, "Gain on assets");
    OneColumnRow(168, "Overige buitengewone baten", kRij, kGeenSpacer, "Other extraordinary income");
    // Extraordinary income gets a total of its own here, apart from the expenses below, where the
    // extended form shows the combined total 1052.
    OneColumnTotal(1050, "Totaal buitengewone baten ", true, "Total extraordinary income");
    WriteEmptyLine();

    GroupHeading("Buitengewone lasten", "Extraordinary expenses");
    OneColumnRow(171, "Afboeking herinvesteringsreserve op gekochte activa", kRij, kSpacer,
                 "Amortization reinvestment reserve on assets purchased");
    OneColumnRow(172, "Boekverlies op activa", kRij, kSpacer, "Loss on assets");
    OneColumnRow(173, "Uitkeringen aan algemeen nut beogende instellingen", kRij, kSpacer, "Payments to non-profit organizations");
    OneColumnRow(174, "Overige buitengewone lasten", kRij, kGeenSpacer, "Other extraordinary expenses");
    // The four rows above print with the sign they are held in, and the minus first appears in
    // this total. Expenses of 300 and 200 with a stored total of 500 thus end as -500 in the outer
    // column, ready to be added under the plus rule that follows.
    OneColumnTotalNegated(1051, "Totaal buitengewone lasten", true, "Total extraordinary expenses");

    WriteLine(Tab6 + TotalRule() + " +");
    // Fetches the same key 1065 that ends the extended computation, so the two forms close on the
    // same stored amount.
    OneColumnTotal(1065, FormatText("Saldo fiscale winstberekening", "b"), false, FormatText("Balance fiscal profit", "b"));
    CloseTabSection();
}

} // namespace halvorin
