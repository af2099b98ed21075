/*
 * Prints the investment allowance report as a run of column tables, reading rows and stored totals
 * from the current return. Execute chooses the sections by Selection and calls them through
 * virtual methods; those settle the language and hand it to the Schrijf methods. Each table opens
 * a keep-together block, sets TableRows back to 0, prints its heads and then its rows. VolgendeRij
 * keeps the row count and repeats the heads after a page break. One investment is spread over
 * three tables that list the same rows in the same order, tied together by the number in the first
 * column.
 */
#include "printouts/investment_specification.h"

#include "foundation/date_routines.h"
#include "foundation/float_routines.h"
#include "reports/rtf_text.h"
#include "returnmodel/book_year.h"
#include "returnmodel/fiscal_tables.h"
#include "returnmodel/return_data.h"

#include <cmath>
#include <initializer_list>

namespace halvorin {

namespace {

// The heading of the earlier years' rows under this year's rows.
void VoorgaandeJarenKop(TCustomRtfReport& r, bool engels)
{
    r.WriteEmptyLine();
    r.WriteLine(r.FormatText(engels ? "Investments in preceding years" : "Investeringen voorgaande jaren", "b"));
}

// Texts joined by a separator.
std::string Samen(std::initializer_list<std::string> delen, const std::string& tussen)
{
    std::string uit;
    for (const std::string& d : delen) {
        // The separator goes in front of every text but the first, judged by position as well as
        // by content. An empty first text therefore keeps its cell: "" and "a" joined by "|" give
        // "|a".
        if (!uit.empty() || &d != delen.begin())
            uit += tussen;
        uit += d;
    }
    return uit;
}

// A row with neither a description nor an amount is an unused line of the list. One of the two is
// enough, so a described row with amount 0 still prints. The disinvestment list is filtered by
// this test as well.
bool InvesteringTelt(const TInvBaseRec& r) { return !r.Omschr.empty() || r.InvestBedrag != 0; }
// Without a description the two amounts are judged by their sum: 300 and 0 print the row, 0 and 0
// drop it.
bool VorigJaarTelt(const TInvBaseRec& r) { return !r.Omschr.empty() || r.DitTotaalAftrek + r.VoorAftrek != 0; }

// Earlier years print when there is an allowance of earlier years at all; both languages alike.
bool MetVoorgaandeJaren()
{
    // The three investment tables ask this same question, so the earlier years' part appears in
    // each of them or in none. The two amounts come back in the totals of columns 14 and 13.
    return AangifteBedrag("vp_inv_totAfVorjDj") + AangifteBedrag("vp_StondUitOudJaar") != 0;
}

// The total row (the third) of the investment computation's totals; elements counted from 1.
long double Totaal(int element) { return Aangifte().InvestTotal[3][element]; }

// The date taken into use as "dd-mm-yyyy", a blank when the investment is not in use yet; the amount paid
// counts only then.
std::string DatumIngebruik(const TInvBaseRec& r)
{
    return r.DatumIngebruik.empty() ? std::string(" ") : DatumTekstMetTeken(r.DatumIngebruik, '-');
}
// With Betaald at 5,000, an empty date prints a blank and 5,000; once the date is filled in, the
// row prints that date and 0.
long double BetaaldBedrag(const TInvBaseRec& r) { return r.DatumIngebruik.empty() ? r.Betaald : 0; }

// Runs `doe` (list position, row) for every row of the list that prints.
template <class Lijst, class Telt, class Doe>
void ElkeRij(const Lijst* lijst, Telt telt, Doe doe)
{
    // A return without this list gives no rows, while the caller still writes its heads and its
    // total line.
    if (!lijst)
        return;
    // The position handed on counts the skipped rows too: if rows 0 and 2 print, `doe` gets 0 and
    // 2. The earlier years' rows take their number from it, here 1 and 3, and so carry the same
    // number in each table.
    for (int i = 0; i < lijst->Count(); ++i)
        if (telt(lijst->GetRegel(i)))
            doe(i, lijst->GetRegel(i));
}

} // namespace

TkxPrtSpec1::TkxPrtSpec1(std::vector<std::string>* lines, bool toFile) : TkxRtfReport(lines, toFile)
{
    SpecificatieInstellingen(*this, TSpecKoppen::Kop1);
}

bool TkxPrtSpec1::Execute(bool open, const std::string& name)
{
    // The order of the tests matters: without a document the header is not tried. In both cases no
    // section is written and the base class is not reached.
    if (!Document || !WriteDocumentHeader())
        return false;
    TitleBlock(English ? "Specification investment allowances" : "Specificatie investeringsregelingen");
    // The three tables show different columns of the same investments and so print together or not
    // at all. A Selection outside 0 to 2 gives a document with only its title.
    if (Selection == 0 || Selection == 1) {
        InvestmentTable();
        WriteEmptyLine();
        AllowanceTable();
        WriteEmptyLine();
        CarryForwardTable();
        if (Selection == 0) {
            WriteEmptyLine();
            DisinvestmentTable();
        } else {
            Questions();
        }
    } else if (Selection == 2) {
        DisinvestmentTable();
    }
    WriteDocumentEnd();
    // The qualified name keeps the call from coming back to this override. It runs last, when the
    // text of the document is complete.
    return TCustomRtfReport::Execute(open, name);
}

// To be called just before a row is written. `koppen` is the head printer of the calling table, so
// a continued table gets its own columns back. The template is private and used in this file only,
// which is why its definition can stand here, ahead of its callers.
template <class Koppen>
void TkxPrtSpec1::VolgendeRij(Koppen koppen)
{
    ++TableRows;
    // The count is raised before the test, so the break falls in front of the row that no longer
    // fits and not after the last row of a table. It returns to 0 before that row is written, so
    // the row itself is not counted on its new page.
    if (PageFull(TableRows)) {
        PageBreak();
        TableRows = 0;
        koppen();
    }
    WriteSpacer();
}

namespace {

// A head number on the background of style 2, a marked cell on that of style 3.
std::string KopNummer(const TCustomRtfReport& r, const std::string& nummer)
{
    // The tab stands inside the formatted text and so takes the style along. The number is not
    // escaped, which suits the fixed texts passed here.
    return r.FormatText(nummer + r.Tab1, "R2");
}
std::string Gemarkeerd(const TCustomRtfReport& r, const std::string& tekst)
{
    // This one also gets data of the return, so the text is escaped. That happens before the tab
    // is added, so that escaping leaves the tab alone.
    return r.FormatText(RtfEscape(tekst) + r.Tab1, "R3");
}
std::string KopNummers(const TCustomRtfReport& r, std::initializer_list<const char*> nummers)
{
    std::string uit;
    for (const char* n : nummers) {
        // Testing the built text is enough here, because a head number brings its own tab and
        // `uit` is no longer empty after the first one.
        if (!uit.empty())
            uit += r.Tab1;
        uit += KopNummer(r, n);
    }
    return uit;
}

} // namespace

// ---- Columns 1 to 6 ------------------------------------------------------------------------------------

void TkxPrtSpec1::PrintInvestmentColumns1(bool engels)
{
    StyledLine(0, (engels ? "  Investment allowances" : "  Investeringsaftrek") + Tab8 + Tab1);
    WriteSpacer();
    WriteLine(engels ? "   Detailed sending only of energy/environmental investments"
                     : "   Detailverzending uitsluitend van energie/milieuinvesteringen");
    WriteSpacer();
    WriteLine(FormatText(KopNummers(*this, {"  1", "  2", "  3", "  4", "  5", "  6"}), "b"));
    WriteSpacer();
    if (engels) {
        // The template gives a column two stops, its right edge and the left edge of the next
        // column, so heading texts are two tabs apart: from L4 past R40 to L41 for the
        // description. These heads rely on the section that SchrijfInvesteringen has opened.
        WriteLine(FormatText(Samen({"Nr", "Description per fixed asset", "Date of", "Name enterprise", "Total amount of",
                                    "Your part of"}, Tab2), "s1"));
        WriteLine(FormatText(Samen({"  ", " ", "investment", "", "investment", "the enterprise"}, Tab2), "s1"));
    } else {
        WriteLine(FormatText(Samen({"Nr", "Omschrijving per bedrijfsmiddel", "Datum van", "Naam onderneming",
                                    "Totaal investering", "Uw aandeel"}, Tab2), "s1"));
        WriteLine(FormatText(Samen({"  ", " ", "investeren", " ", " ", "in de"}, Tab2), "s1"));
        // The Dutch heads need a third line for the last column; the blanks keep the five cells
        // before it in place.
        WriteLine(FormatText(Samen({"  ", " ", "  ", " ", " ", "onderneming"}, Tab2), "s1"));
    }
}

void TkxPrtSpec1::SchrijfInvesteringen(bool engels)
{
    const TAangifteData& a = Aangifte();
    auto koppen = [&] { PrintInvestmentColumns1(engels); };
    BeginKeepTogether();
    // The languages differ in column widths but both templates have eleven stops in the same R and
    // L order. That is what lets the rows and totals below use the same tabs for both.
    OpenTabSection(engels ? TabTemplate("R3 L4 R40 L41 R50 L51 R69 L70 R84 L85 R95")
                          : TabTemplate("R3 L4 R24 L25 R34 L35 R72 L73 R86 L87 R95"));
    // The counter is shared by the tables of the report; a count left by the table before would
    // bring the page break forward.
    TableRows = 0;
    koppen();
    ElkeRij(a.Lijsten.InvList.get(), InvesteringTelt, [&](int, const TInvRec& r) {
        VolgendeRij(koppen);
        // The amount is converted to euros and rounded to a whole number before it is compared. In
        // the default rounding mode a half goes to the even neighbour, so 450.5 is judged as 450.
        std::string omschrijving = TextCell(r.Omschr, false);
        // Below the threshold of the energy and environment allowance: marked in the Dutch layout only.
        if (!engels && !BovenInvesteringsdrempel(1, std::nearbyint(OmrekenenNaarEuro(a, r.InvestBedrag)), false))
            omschrijving += "*";
        // The number is the stored Nummer, not the list position. The next two tables repeat it,
        // so a reader can follow one investment across the page blocks.
        WriteLine(Gemarkeerd(*this, std::to_string(r.Nummer)) + Tab1 + omschrijving + Tab1 +
                  TextField(r.DatumInvest) + Tab1 + TextCell(GetOndernemingsnaam(a, r.WelkBedrijf), false) + Tab1 +
                  AmountField(r.InvestBedrag) + Tab1 + PercentField(2, r.AandeelOnderneming));
    });
    if (MetVoorgaandeJaren()) {
        VoorgaandeJarenKop(*this, engels);
        WriteSpacer();
        WriteLine(engels ? "Only total amount in electronic form" : "Alleen totaalbedrag in verzending");
        ElkeRij(a.Lijsten.IVJList.get(), VorigJaarTelt, [&](int i, const TIVJRec& r) {
            VolgendeRij(koppen);
            // Earlier years are numbered by list position plus one. The date and the amount are
            // written as an empty text and 0, which keeps the enterprise name and the share under
            // their own heads.
            WriteLine(Gemarkeerd(*this, std::to_string(i + 1)) + Tab1 + TextCell(r.Omschr, false) + Tab1 +
                      TextField("") + Tab1 + TextCell(GetOndernemingsnaam(a, r.WelkBedrijf), false) + Tab1 +
                      AmountField(0) + Tab1 + PercentField(2, r.AandeelOnderneming));
        });
    }
    // Nine tabs bring the rule to the ninth stop, R84 in English and R86 in Dutch, the right edge
    // of column 5. The total below it starts at the eighth, L70 or L73. A column added to the
    // template moves both.
    WriteLine(Tab3 + Tab6 + TotalRule() + " +");
    WriteLine(Tab2 + FormatText(Tab6 + AmountField(Totaal(21)), "b"));
    CloseTabSection();
    EndKeepTogether();
}

// ---- Columns 7 to 11 -----------------------------------------------------------------------------------

void TkxPrtSpec1::PrintInvestmentColumns2(bool engels)
{
    WriteSpacer();
    // Columns 10 and 11 each hold a percentage and an amount, so their head numbers get extra tabs
    // behind them and are not part of the KopNummers list.
    WriteLine(FormatText(KopNummers(*this, {"  1", "  7", "  8", "  9"}) + Tab1 + KopNummer(*this, " 10") + Tab3 +
                             Tab1 + KopNummer(*this, " 11") + Tab3,
                         "b"));
    WriteSpacer();
    if (engels) {
        WriteLine(FormatText(Samen({"Nr", "Your amount", "Month and year", "Paid in 2021",
                                    "Small scale investment allowance:", "Energy or environmental investment"}, Tab2),
                             "s1"));
        WriteLine(FormatText(Samen({"  ", "of investment", "in use", " ", "percentage and amount",
                                    "allowance: percentage and amount"}, Tab2), "s1"));
    } else {
        WriteLine(FormatText(Samen({"Nr", "Uw investerings-", "Maand en jaar", "Betaald bedrag",
                                    "Kleinschaligheidsinvesterings-", "Energie- of milieuinvesterings-"}, Tab2), "s1"));
        WriteLine(FormatText(Samen({"  ", "bedrag", "ingebruikname", "in 2021", "aftrek: percentage en bedrag",
                                    "aftrek: percentage en bedrag"}, Tab2), "s1"));
    }
}

void TkxPrtSpec1::SchrijfAftrek(bool engels)
{
    const TAangifteData& a = Aangifte();
    auto koppen = [&] { PrintInvestmentColumns2(engels); };
    // In English the amounts that are the company's own carry the first symbol; column 7 keeps the second.
    auto bedrag = [&](long double w) { return engels ? AmountFieldFirstSymbol(w) : AmountField(w); };
    BeginKeepTogether();
    OpenTabSection(TabTemplate("R3 L4 R18 L19 R32 L33 R47 L48 R55 L56 R69 L70 R77 L78 R91"));
    TableRows = 0;
    koppen();
    ElkeRij(a.Lijsten.InvList.get(), InvesteringTelt, [&](int, const TInvRec& r) {
        VolgendeRij(koppen);
        // Both stay 0 for a row without an energy or environment category, so its last two cells
        // are still printed.
        long double percentage = 0;
        long double aftrek = 0;
        bool metGrens = false;
        // Category "4" takes the energy figures, "1", "2" or "3" the environment figures. The test
        // on an empty category is needed because find returns 0 for an empty text, which would
        // count as a match.
        if (r.Milieucategorie == "4") {
            percentage = r.PercEnergieAftrek;
            aftrek = r.EnergieAftrek;
            metGrens = true;
        } else if (!r.Milieucategorie.empty() && std::string_view("123").find(r.Milieucategorie) != std::string_view::npos) {
            percentage = r.PercentMilieuAftrek;
            aftrek = r.MilieuAftrek;
            metGrens = true;
        }
        // With a used amount of 150,000 and a cap of 100,000, a category 4 row gets a second line
        // under column 11 that reads "Max over" and 100,000. That extra line is not counted in
        // TableRows.
        WriteLine(Gemarkeerd(*this, std::to_string(r.Nummer)) + Tab1 + AmountField(r.GebruikInvestbedrag) + Tab1 +
                  Gemarkeerd(*this, DatumIngebruik(r)) + Tab1 + bedrag(BetaaldBedrag(r)) + Tab1 +
                  PercentField(1, r.PercentInvestAftrek) + Tab1 + bedrag(r.InvestAftrek) + Tab1 +
                  PercentField(1, percentage) + Tab1 + bedrag(aftrek));
        // The energy or environment allowance counts only up to the capped base.
        if (metGrens && r.GebruikInvestbedrag > r.MiaEaInvesteringGemaximeerd)
            WriteLine(Tab6 + Tab3 + Tab4 + "Max over" + Tab1 + AmountField(r.MiaEaInvesteringGemaximeerd));
    });
    if (MetVoorgaandeJaren()) {
        VoorgaandeJarenKop(*this, engels);
        ElkeRij(a.Lijsten.IVJList.get(), VorigJaarTelt, [&](int i, const TIVJRec& r) {
            VolgendeRij(koppen);
            // An earlier year fills only the first four cells. Column 7 shows 0 and the allowance
            // columns stay empty; what the investment still brings is shown in the next table.
            WriteLine(Gemarkeerd(*this, std::to_string(i + 1)) + Tab1 + AmountField(0) + Tab1 +
                      Gemarkeerd(*this, DatumIngebruik(r)) + Tab1 + bedrag(BetaaldBedrag(r)));
        });
    }
    // Three tabs reach R18, the right edge of column 7, and four more reach R47, that of column 9.
    // Columns 10 and 11 get no rule here; the next table brings them together as column 12.
    WriteLine(" " + Tab3 + TotalRule() + " +" + Tab2 + " " + Tab2 + TotalRule() + " +");
    // Element 28 is the total under column 7. The total under column 9 is element 27 plus a
    // separate figure of the return for the earlier years.
    WriteLine(" " + Tab2 + FormatText(bedrag(Totaal(28)), "b") + Tab2 + " " + Tab1 +
              FormatText(bedrag(Totaal(27) + AangifteBedrag("vp_rekenbetaaldVJ")), "b"));
    CloseTabSection();
    EndKeepTogether();
}

// ---- Columns 12 to 17 ----------------------------------------------------------------------------------

void TkxPrtSpec1::PrintInvestmentColumns3(bool engels)
{
    WriteSpacer();
    WriteLine(FormatText(KopNummers(*this, {"  1", " 12", " 13", " 14", " 15", " 16", " 17"}), "b"));
    WriteSpacer();
    if (engels) {
        WriteLine(FormatText(Samen({"Nr", "Total of column 10", "Remaining allowance", "Allowance 2021",
                                    "Allowance future", "Carib.part", "Appl.number"}, Tab2), "s1"));
        WriteLine(FormatText(Samen({"  ", "and 11 (amount to)", "2020", " ", "years"}, Tab2), "s1"));
    } else {
        WriteLine(FormatText(Samen({"Nr", "Totaal kolommen 10", "Resterende ", "Aftrek 2021", "Aftrek komende",
                                    "Carib.deel", "Meldingsnr"}, Tab2), "s1"));
        WriteLine(FormatText(Samen({"  ", "en 11 (bedragen)", "aftrek 2020", " ", "jaren"}, Tab2), "s1"));
    }
}

void TkxPrtSpec1::SchrijfVoortzetting(bool engels)
{
    const TAangifteData& a = Aangifte();
    auto koppen = [&] { PrintInvestmentColumns3(engels); };
    auto bedrag = [&](long double w) { return engels ? AmountFieldFirstSymbol(w) : AmountField(w); };
    BeginKeepTogether();
    OpenTabSection(TabTemplate("R3 L4 R18 L19 R33 L34 R47 L48 R61 L62 R75 L76 R84 L85 R98"));
    TableRows = 0;
    koppen();
    ElkeRij(a.Lijsten.InvList.get(), InvesteringTelt, [&](int, const TInvRec& r) {
        VolgendeRij(koppen);
        // This year's rows print VoorAftrek as it stands in column 13, whereas the earlier years'
        // rows below derive that column.
        WriteLine(Gemarkeerd(*this, std::to_string(r.Nummer)) + Tab1 + bedrag(r.TotAftrek) + Tab1 +
                  bedrag(r.VoorAftrek) + Tab1 + bedrag(r.DitTotaalAftrek) + Tab1 + bedrag(r.VolgAftrek) + Tab1 +
                  "   " + CheckBoxText(r.Antillen == "j") + Tab3 + RtfEscape(r.MiaMeldingsNummer));
    });
    if (MetVoorgaandeJaren()) {
        VoorgaandeJarenKop(*this, engels);
        ElkeRij(a.Lijsten.IVJList.get(), VorigJaarTelt, [&](int i, const TIVJRec& r) {
            VolgendeRij(koppen);
            // Column 12 is 0 for an earlier year. Column 13 is the total allowance less
            // VoorAftrek: 1,000 with 400 gives 600. The application number of column 17 is left
            // out.
            WriteLine(Gemarkeerd(*this, std::to_string(i + 1)) + Tab1 + bedrag(0) + Tab1 +
                      bedrag(PositivePartR(static_cast<double>(r.TotAftrek - r.VoorAftrek))) + Tab1 +
                      bedrag(r.DitTotaalAftrek) + Tab1 + bedrag(r.VolgAftrek) + Tab1 + "   " +
                      CheckBoxText(r.Antillen == "j"));
        });
    }
    // The rules stand at the third, fifth, seventh and ninth stops, R18, R33, R47 and R61, which
    // are the right edges of columns 12 to 15.
    WriteLine(Tab3 + TotalRule() + " +" + Tab2 + TotalRule() + " +" + Tab2 + TotalRule() + " +" + Tab2 +
              TotalRule() + " +");
    // Column 12 needs no part for earlier years, since their rows print 0 there. Column 14 adds
    // the earlier years' figure to element 23, and column 15 is the sum of two figures of the
    // return.
    WriteLine(Tab2 + FormatText(bedrag(Totaal(22)), "b") + Tab1 +
              FormatText(bedrag(AangifteBedrag("vp_StondUitOudJaar")), "b") + Tab1 +
              FormatText(bedrag(Totaal(23) + AangifteBedrag("vp_inv_totAfVorjDj")), "b") + Tab1 +
              FormatText(bedrag(AangifteBedrag("vp_inv_afVorVolg") + AangifteBedrag("vp_inv_VolgjaarGewoon")), "b"));
    CloseTabSection();
    EndKeepTogether();
}

// ---- Columns 19 to 24 ----------------------------------------------------------------------------------

namespace {
// Column 22 is one cell in the heads, from L38 to R56. In the rows it is split into year (to R44),
// number (L45 to R49) and percentage (from L50). The other stops must stay equal in both
// templates, or the heads no longer stand above their rows.
const char* const kDesKop = "R3 L4 R24 L25 R37 L38 R56 L57 R68 L69 R78";
const char* const kDesRij = "R3 L4 R24 L25 R37 L38 R44 L45 R49 L50 R56 L57 R68 L69 R78";
} // namespace

void TkxPrtSpec1::PrintDisinvestmentColumns(bool engels)
{
    // Unlike the other heads, these open and close two sections of their own, because the small
    // heads under column 22 need the finer stops.
    OpenTabSection(TabTemplate(kDesKop));
    StyledLine(0, (engels ? "  Disinvestment addition" : "  Desinvesteringsbijtelling") + Tab8 + Tab4 + Tab1);
    WriteSpacer();
    WriteLine(engels ? "  Only total amount in electronic form" : "  Alleen totaalbedrag in verzending");
    WriteSpacer();
    const std::string nummers = KopNummers(*this, {" 19", " 20", " 21", " 22", " 23", " 24"});
    WriteLine(engels ? nummers : FormatText(nummers, "b"));
    WriteSpacer();
    if (engels) {
        WriteLine(FormatText(Samen({"Nr", "Descriptions per fixed assets", "Amount of", "Investment allowance applied",
                                    "Transfer price", "Disinvestment"}, Tab2), "s1"));
        // The third text stands at L25; six tabs further is L69, where column 24 begins.
        WriteLine(FormatText(Samen({" ", " ", "investment"}, Tab2) + Tab4 + Tab2 + "addition:", "s1"));
    } else {
        WriteLine(FormatText(Samen({"Nr", "Omschrijving per bedrijfsmiddel", "Investeringsbedrag", "Toegepaste",
                                    "Overdrachts-", "Desinveste-"}, Tab2), "s1"));
        WriteLine(FormatText(Samen({" ", " ", " ", "investeringsaftrek", "prijs", "ringsbijtelling:"}, Tab2), "s1"));
    }
    CloseTabSection();
    OpenTabSection(TabTemplate(kDesRij));
    // Year and number start at L38 and L45 and the percent sign ends at R56. The Dutch text takes
    // one tab more, so "Bedrag" ends at R78 while "Amount" starts at L69.
    WriteLine(FormatText(engels ? Samen({" ", " ", " ", "Year", "Nr"}, Tab2) + Tab3 + "%" + Tab3 + "Amount"
                                : Samen({" ", " ", " ", "Jaar", "Nr"}, Tab2) + Tab3 + "%" + Tab3 + " " + Tab1 + "Bedrag",
                         "s1"));
    CloseTabSection();
}

void TkxPrtSpec1::SchrijfDesinvesteringen(bool engels)
{
    const TAangifteData& a = Aangifte();
    auto koppen = [&] { PrintDisinvestmentColumns(engels); };
    auto bedrag = [&](long double w) { return engels ? AmountFieldFirstSymbol(w) : AmountField(w); };
    BeginKeepTogether();
    // The heads come before the section of the rows because they close the sections they open.
    koppen();
    OpenTabSection(TabTemplate(kDesRij));
    TableRows = 0;
    ElkeRij(a.Lijsten.DesList.get(), InvesteringTelt, [&](int, const TDesRec& r) {
        VolgendeRij(koppen);
        // Fields shared with the investment rows have another role here: DatumInvest stands under
        // the year, VoorAftrek under the transfer price and DitTotaalAftrek under the
        // disinvestment addition.
        WriteLine(Gemarkeerd(*this, std::to_string(r.Nummer)) + Tab1 + TextCell(r.Omschr, false) + Tab1 +
                  bedrag(r.InvestBedrag) + Tab1 + Gemarkeerd(*this, r.DatumInvest) + Tab1 +
                  Gemarkeerd(*this, std::to_string(r.Volgnummer)) + Tab1 + PercentField(1, r.TotPerc) + Tab1 +
                  bedrag(r.VoorAftrek) + Tab1 + bedrag(r.DitTotaalAftrek));
    });
    // Fifteen tabs reach R78, the last stop, so the rule ends under the amounts of column 24.
    WriteLine(Tab8 + Tab6 + Tab1 + RuleOfLength(9) + " +");
    WriteLine(Tab2 + FormatText(engels ? "Total" : "Totaal", "b") + Tab4 + Tab3 +
              FormatText(engels ? "To Tax Return" : "Naar Aangifte", "i") + Tab4 +
              FormatText(bedrag(AangifteBedrag("vp_des_DesAF")), "b"));
    CloseTabSection();
    EndKeepTogether();
}

// ---- The two questions ---------------------------------------------------------------------------------

void TkxPrtSpec1::SchrijfVragen(bool engels)
{
    // When neither answer is yes, the section opens and closes without a line.
    BeginKeepTogether();
    OpenTabSection(TabTemplate("L67 L71 L78 L82"));
    // A block prints only when its answer is yes, and then always with "Ja" ticked.
    auto blok = [&](const char* key, const char* kop, std::initializer_list<const char*> regels) {
        if (!AangifteJa(key))
            return;
        WriteEmptyLine();
        WriteLine(FormatText(kop, "b"));
        bool eerste = true;
        for (const char* r : regels) {
            // The boxes go behind the first line of the question only; the other lines are its
            // continuation.
            WriteLine(eerste ? r + YesNoPair(true) : std::string(r));
            eerste = false;
        }
    };
    if (engels) {
        blok("Jn_InvestHir", "Disregarding reinvestment reserve / swap jurisprudence ('ruilarresten') ",
             {"Do you take de cost price of an asset, in which is being reinvested,",
              "into consideration for the calculation of the investment allowance,",
              "without deducting the formed reinvestment reserve or without the swap",
              "jurisprudence ('ruilarresten') with respect to the relinquished asset? "});
        blok("JN_InvestGerecht", "Use of exemption commitments beneficiaries inheritance",
             {"Do you invoke the exemption whereby you are eligible for an",
              "investment allowance for commitments entered into between",
              "beneficiaries of an inheritance to which the asset belongs?"});
    } else {
        blok("Jn_InvestHir", "Buiten beschouwing laten van herinvesteringsreserve",
             {"Neemt u voor de berekening van de investeringsaftrek als grondslag de",
              "kostprijs van een bedrijfsmiddel waarin wordt geherinvesteerd, zonder ",
              "dat deze is verminderd met de gevormde herinvesteringsreserve",
              "ter zake van het afgestane bedrijfsmiddel? "});
        blok("JN_InvestGerecht", "Ontheffingsbevoegdheid verplichtingen gerechtigden nalatenschap",
             {"Doet u een beroep op de ontheffing waardoor u in aanmerking komt ",
              "voor investeringsaftrek op verplichtingen aangegaan tussen gerechtigden",
              "tot een nalatenschap waartoe het bedrijfsmiddel behoort?"});
    }
    CloseTabSection();
    EndKeepTogether();
}

// These four keep the Dutch layout whatever the language of the report, although the title in
// Execute does follow English.
void TkxPrtSpec1::InvestmentTable() { SchrijfInvesteringen(false); }
void TkxPrtSpec1::AllowanceTable() { SchrijfAftrek(false); }
void TkxPrtSpec1::CarryForwardTable() { SchrijfVoortzetting(false); }
void TkxPrtSpec1::DisinvestmentTable() { SchrijfDesinvesteringen(false); }
// The Dutch report asks its questions in Dutch, the English one in English.
void TkxPrtSpec1::Questions() { SchrijfVragen(English); }

// The language is asked at each call. Nothing else differs from the base class, so the order of
// the sections, Selection and the row count work the same.
void TkxEngSpec1::InvestmentTable() { SchrijfInvesteringen(!IsDutch()); }
void TkxEngSpec1::AllowanceTable() { SchrijfAftrek(!IsDutch()); }
void TkxEngSpec1::CarryForwardTable() { SchrijfVoortzetting(!IsDutch()); }
void TkxEngSpec1::DisinvestmentTable() { SchrijfDesinvesteringen(!IsDutch()); }
void TkxEngSpec1::Questions() { SchrijfVragen(!IsDutch()); }

} // namespace halvorin
