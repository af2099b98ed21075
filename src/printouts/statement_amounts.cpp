// The last page of the statement: the non-deductible amounts 4 to 14 with their total, and the lettered
// list of specifications with a check box each. Every amount is the return's own value; nothing is summed.

#include "printouts/statement.h"

#include "profit/winst_data.h"
#include "returnmodel/return_data.h"

namespace halvorin {

namespace {

// The tab templates of the amounts: A the dividend table, B a sub-amount and a total column, C one amount
// column, D the total of block 14.
const char* const kSjabloonA = "L4 L22 R35 L36 R49 L50 R63 L64 R77 L78 R91 L92";
// In templates B and C the tabs written by the rows count stops, so the two must be read together
// with the lines that use them. With B the first tab goes to 4, the second to 64, and two more
// pass 77 and reach 78; with C the second tab goes straight to 78. The main amount therefore
// starts at 78 in both.
const char* const kSjabloonB = "L4 L64 R77 L78 R91 L92";
const char* const kSjabloonC = "L4 L78 R91 L92";
// D has no stop at 64, so block 14 needs two tabs behind its text, past 77 to 78, to put its
// amount in the same column as the blocks above.
const char* const kSjabloonD = "L4 R77 L78 R91 L92";

// One of the amounts 5 to 12 as the loop in SchrijfNietAftrekbaar prints it. The order of the
// table is the order on paper.
struct TBedragRij {
    const char* Code;
    // The key under which bedrag looks up the amount in the return; it does not follow from Code,
    // as rows 11 and 12 show.
    const char* Sleutel;
    bool Totaal;  // the amount in the total column behind the arrow (template B), else alone (template C)
    // Both languages need at least one line, because the loop prints front() beside the amount.
    // The numbers of lines may differ: row 6 has one Dutch and two English lines, row 9 the
    // reverse. Accented letters are single-byte hex escapes; such an escape swallows a following
    // digit or letter a to f, so a text that continues that way has to be split into two literals.
    std::vector<const char*> Nl;
    std::vector<const char*> En;
};

// clang-format off
const TBedragRij kRijen5Tot12[] = {
    {"5", "_29", true,
     {"Niet-aftrekbaar deel van winstuitdelingen door een co\xF6peratie", "of een vereniging op co\xF6peratieve grondslag"},
     {"Non-deductible part of distributions of profit by a cooperative", "or an association on a cooperative basis"}},
    {"6", "_30", false,
     {"Andere, openlijke of vermomde winstuitdelingen inclusief niet-aftrekbare giften"},
     {"Other, open or hidden distributions of profits", "(including non-deductible charitable donations)"}},
    {"7", "_31", true,
     {"Niet-aftrekbaar deel beloningen aan commissarissen"},
     {"Non-deductible part of remuneration for supervisory directors"}},
    {"8", "_32", true,
     {"Niet-aftrekbaar deel tanti\xE8mes van bestuurders en overig personeel"},
     {"Non-deductible part of bonuses to managing directors and other staff"}},
    {"9", "_33", true,
     {"Niet-aftrekbaar deel vergoedingen voor kapitaalverstrekking",
      "door oprichters, aandeelhouders, leden of deelgerechtigden als zodanig"},
     {"Non-deductible part of compensation for capital contribution"}},
    {"10", "_34", false,
     {"Uitkeringen ingevolge statutair, reglementair of dergelijk voorschrift, voor zover niet",
      "behorend tot de bedrijfskosten"},
     {"Distributions pursuant to the articles of association, by-laws or similar provisions,",
      "to the extent not being part of the business expenses"}},
    {"11", "_TijdAandeel", false,
     {"Resultaat op tijdelijk ingekochte eigen aandelen"},
     {"Result on temporarily repurchased shares"}},
    {"12", "_AandeelKost", false,
     {"Kosten bij de fiscale eenheid in verband met de aankoop van resterende aandelen",
      "in een gevoegde dochtermaatschappij"},
     {"Cost incurred by the fiscal unity with respect to the acquisition of the remaining shares",
      "in a subsidiary in the fiscal unity"}},
};
// clang-format on

} // namespace

// Prints the blocks 4, 5 to 12, 13 and 14 in that order, with a tab section of its own for each
// block, and for each row of 5 to 12, because their stops differ. A section has to be closed
// before the next template is opened.
void TkxPrtOpg::SchrijfNietAftrekbaar(bool engels)
{
    // Stands in front of a total and leads from the sub-amount column to the total column.
    const std::string pijl = "         " + ArrowText(1);
    // The rule drawn under a column of sub-amounts, with the plus sign behind it.
    const std::string streep = TotalRule() + " +";
    // Looks up a key in the return and formats the amount. The dividend rows do not use it, since
    // their amounts come from the records of the list.
    auto bedrag = [this](const char* sleutel) { return AmountField(AangifteBedrag(sleutel)); };

    TitleRow(1, engels ? " Non-deductible amounts" : " Niet-aftrekbare bedragen", "");
    OpenTabSection(TabTemplate(kSjabloonA));
    if (engels) {
        WriteLine("4" + Tab1 + "Distributions of profits, subject to dividend withholding tax");
    } else {
        WriteLine("4" + Tab1 + "Aan dividendbelasting onderworpen winstuitdelingen");
        WriteSpacer();
    }
    // The list is dereferenced before its rows are counted, so it must exist for a return without
    // distributions too.
    const TDivTaxList& dividend = *Aangifte().Lijsten.DivTaxList;
    // Three filled rows still fit the table; from the fourth on just the total is printed. The
    // test counts filled rows, whereas the loop below walks through Count() rows, so empty rows in
    // between do not push the return into the short form.
    if (dividend.AantalIngevuld() > 3) {
        // Too many distributions for the table: the specification lists them, the statement their total.
        if (engels)
            WriteLine(" " + Tab1 + "Total amount of distribution (see specifications)" + Tab6 + bedrag("_WinstDel"));
        else
            WriteLine("4" + Tab1 + "Saldo bedrag uitdeling (zie specificatie)" + Tab8 + bedrag("_WinstDel"));
        WriteEmptyLine();
    } else {
        if (engels) {
            WriteLine(Tab2 + FormatText("Date of" + Tab2 + "Date of dividend" + Tab3 + "Amount of" + Tab2 + "Amount of",
                                        "s1"));
            WriteLine(FormatText(Tab2 + "distribution" + Tab2 + "tax return" + Tab3 + "dividend tax" + Tab2 +
                                     "distribution",
                                 "s1"));
        } else {
            WriteLine(" " + Tab2 +
                      FormatText("Datum uitdeling" + Tab2 + "Datum aangifte" + Tab3 + "Bedrag ingehouden" + Tab2 +
                                     "Bedrag uitdeling",
                                 "s1"));
            WriteLine(FormatText(Tab2 + "winst" + Tab2 + "dividendbelasting" + Tab3 + "dividendbelasting", "s1"));
        }
        // Every row but the first is preceded by a spacer, also a row that is not filled and prints nothing.
        for (int i = 0; i < dividend.Count(); ++i) {
            const TDivTaxRec& r = dividend.GetRegel(i);
            if (i > 0)
                WriteSpacer();
            // The check comes after the spacer, so a skipped row still takes up height. The total
            // below is the return's own value and does not change when a row is skipped.
            if (r.IsLeeg() || !r.IsGeldig())
                continue;
            WriteLine(Tab2 + TextField(r.DatumUitdel) + Tab1 + TextField(r.DatumAangifte) + Tab1 +
                      AmountField(r.Ingehouden) + Tab1 + AmountField(r.Uitgedeeld));
        }
        // Eight tabs pass 4, 22, 35, 36, 49, 50 and 63 and stop at 64, so the rule stands under
        // the column of distributed amounts. On the next line two more tabs behind the arrow, past
        // 77, bring the total to 78.
        WriteLine(Tab8 + streep);
        WriteLine(Tab8 + pijl + Tab2 + bedrag("_WinstDel") + Tab1);
    }
    CloseTabSection();
    WriteEmptyLine();

    for (const TBedragRij& rij : kRijen5Tot12) {
        const std::vector<const char*>& regels = engels ? rij.En : rij.Nl;
        OpenTabSection(TabTemplate(rij.Totaal ? kSjabloonB : kSjabloonC));
        // For a row with Totaal the arrow stands at 64 and two tabs follow it; without Totaal the
        // amount comes directly after the tab to 78. The template chosen above and this choice
        // must stay in step, or the amount lands in another column.
        WriteLine(rij.Code + Tab1 + regels.front() + Tab1 + (rij.Totaal ? pijl + Tab2 : std::string()) +
                  bedrag(rij.Sleutel) + Tab1);
        for (std::size_t i = 1; i < regels.size(); ++i) {
            // The English row 5 has a spacer between its two lines.
            if (engels && std::string(rij.Code) == "5")
                WriteSpacer();
            // Further lines carry no code or amount and start at stop 4, under the first line.
            WriteLine(Tab1 + regels[i]);
        }
        CloseTabSection();
        WriteEmptyLine();
    }

    TitleRow(1, " 13" + Tab1 + (engels ? " Corporate income tax and foreign tax"
                                       : "Vennootschapsbelasting en buitenlandse belasting"),
             "");
    // Block 13 uses both columns of template B: 13a to 13c put their amounts at 64, and 13d puts
    // the total at 78 behind the arrow.
    OpenTabSection(TabTemplate(kSjabloonB));
    WriteLine("13a" + Tab1 + (engels ? "Corporate income tax of this book year" : "Vennootschapsbelasting over dit boekjaar") +
              Tab1 + bedrag("_35a") + Tab3);
    WriteSpacer();
    WriteLine("13b" + Tab1 +
              (engels ? "Corporate income tax of previous years" : "Vennootschapsbelasting over voorgaande jaren") +
              Tab1 + bedrag("_35b") + Tab3);
    WriteSpacer();
    // The text of 13c is split over two lines: the amount stands beside the first, and the second
    // carries the rule that closes the sub-amounts.
    WriteLine("13c" + Tab1 +
              (engels ? "Foreign tax of this book year and previous book year as far a"
                      : "Buitenlandse belasting over dit boekjaar en vorige voorzover hierop ") +
              Tab1 + bedrag("_35c") + Tab3);
    WriteLine(Tab1 +
              (engels ? "double taxation relief applies"
                      : "een regeling ter voorkoming van dubbele belasting van toepassing is") +
              Tab1 + streep);
    WriteLine("13d" + Tab1 +
              (engels ? "Total corporate income tax and foreign tax"
                      : "Totaal vennootschapsbelasting en buitenlandse belasting") +
              Tab1 + pijl + Tab2 + bedrag("_35") + Tab1);
    // Four tabs pass 4, 64 and 77 and reach 78, which draws this rule under the total of 13d.
    WriteLine(Tab4 + streep);
    CloseTabSection();
    WriteEmptyLine();

    TitleRow(1, " 14" + Tab1 + (engels ? " Total non-deductible amounts" : "Totaal niet-aftrekbare bedragen"), "");
    OpenTabSection(TabTemplate(kSjabloonD));
    if (engels) {
        WriteLine("14" + Tab1 + "Total non-deductible amounts" + Tab2 + bedrag("_TotNietaf") + Tab1);
        WriteEmptyLine();
        CloseTabSection();
    } else {
        WriteLine("14" + Tab1 + "Totaal niet-aftrekbare bedragen " + Tab1 + Tab1 + bedrag("_TotNietaf") + Tab1);
        WriteLine("  " + Tab1);
        CloseTabSection();
    }
}

// Builds the whole table first and then prints the rows that apply, with a letter, a box and a
// text for each. The ticks come from different sources: answers, an amount that is not zero, or
// the contents of a list.
void TkxPrtOpg::SchrijfSpecificaties(bool engels)
{
    const TAangifteData& a = Aangifte();
    // Without WinstData the return counts as no fiscal unity. The row on changes in the fiscal
    // unity tests this flag before it calls HasVoegingen; the table is filled in completely even
    // when that row is not printed, so the test also protects against a null WinstData.
    const bool eenheid = WinstData && WinstData->IsFiscaleEenheid();
    const struct {
        const char* Nl;
        const char* En;
        bool Gedrukt;
        bool Aangevinkt;
    } rijen[] = {
        {"Specificatie investeringsregelingen (energie en milieu)",
         "Specification investment allowances (energy and environment)", true, AangifteJa("jn_spINv")},
        {"Specificatie deelnemingen", "Specification participations", true, !a.Lijsten.Deelneming->IsLeeg()},
        {"Specificatie aandeelhouders", "Specification shareholders", true, AangifteJa("jn_spAandeel")},
        {"Specificatie buitenlandse resultaten en berekening voorkoming dubbele belasting",
         "Specification foreign results and double taxation relief", true, AangifteBedrag("INgSpec4") != 0},
        {"Specificatie innovatiebox", "Specification innovation box", true, AangifteJa("jn_InnovatieBox")},
        {"Specificatie houdster-, licentie-, financierings- en overige activiteiten",
         "Specification holding, licensing, financing and other activities ", true,
         a.Lijsten.ModelB->IsVanToepassing(AangifteTekst("Jn_modelBGeldtmaarIsLeeg"))},
        {"Specificatie winst uit zeescheepvaart naar tonnage", "Specification sea-shipping profits ", true,
         AangifteJa("jn_spModelC")},
        {"Specificatie wijzigingen in de fiscale eenheid", "Specification changes in fiscal unity", eenheid,
         eenheid && WinstData->HasVoegingen()},
        {"Specificatie willekeurige afschrijvingen", "Specification random depreciation", true,
         a.Lijsten.WillekList->HasFilledRows()},
    };
    Heading(1, (engels ? "  " : " ") + Tab1 + (engels ? "Specifications" : "Specificaties"));
    OpenTabSection(TabTemplate(engels ? "L4 L7 R90 L92" : "L4 L7 R91 L93"));
    // Starts one before 'a', because NextLetter moves on before the letter is printed.
    char letter = 'a' - 1;
    for (const auto& rij : rijen) {
        // A row left out takes no letter: without a fiscal unity the row on random depreciation
        // gets the letter that the fiscal-unity row would have had.
        if (!rij.Gedrukt)
            continue;
        WriteLine(std::string(1, NextLetter(letter)) + Tab1 + CheckBoxText(rij.Aangevinkt) + Tab1 +
                  (engels ? rij.En : rij.Nl));
        // The extra English spacer below finds its row by address, so rij has to remain a
        // reference and the index 6 has to move along when a row is inserted before it.
        WriteSpacer();
        // The English sea-shipping row is followed by two spacers.
        if (engels && &rij == &rijen[6])
            WriteSpacer();
    }
    CloseTabSection();
}

} // namespace halvorin
