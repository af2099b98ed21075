/*
 * Prints the innovation box part of the return as one RTF document. Execute sets up the frame and
 * Specification fills it in a single tab section: the asset rows, the questions, then one of two
 * computations, chosen by the answer to the fixed-regime question. That answer is used again near
 * the end to decide whether a closing balance is shown. The amounts come from the asset list, from
 * keyed fields and from two fixed places in BiljetArray, and are printed without further
 * calculation.
 */
#include "printouts/innovation_box_specification.h"

#include "foundation/str_types.h"
#include "reports/rtf_text.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_lists.h"

namespace halvorin {

namespace {

// Rows of the asset list on one page; after a longer list the page breaks before the questions.
constexpr int kRijenPerPagina = 40;
// The test is "greater than": 20 printed rows keep the questions on the same page, 21 move them to
// the next.
constexpr int kLangeLijst = 20;

} // namespace

TPrtInnovatiebox::TPrtInnovatiebox(std::vector<std::string>* lines, bool toFile) : TkxRtfReport(lines, toFile)
{
    SpecificatieInstellingen(*this, TSpecKoppen::Kop1EnKop2);
}

// When the innovation box does not apply, Specification returns at once and the document still
// gets its header, title and end.
bool TPrtInnovatiebox::Execute(bool open, const std::string& name)
{
    if (!Document || !WriteDocumentHeader())
        return false;
    TitleBlock(Translate("Specificatie innovatiebox", "Specification innovation box"));
    WriteEmptyLine();
    Specification();
    WriteDocumentEnd();
    return TCustomRtfReport::Execute(open, name);
}

void TPrtInnovatiebox::Specification()
{
    // Leaves before OpenTabSection, so this early return has no section to close.
    if (AangifteTekst("jn_InnovatieBox") != "j")
        return;
    const TAangifteData& a = Aangifte();
    auto jaNee = [&](const char* key) { return YesNoField(AangifteTekst(key), false); };
    OpenTabSection(TabTemplate("L2 L62 R76 L79 R93"));
    WriteLine(FormatText(Translate("Specificatie innovatiebox", "Specification innovation box"), "b"));
    // Kept in a variable because the same heads are written again on each further page of the
    // list.
    const std::string kop =
        Tab1 + Translate("Omschrijving activum waarbij is gekozen voor toepassing van de innovatiebox",
                         "Discription of activum for which the innovation box has been applied") +
        Tab2 + Translate("Kosten dit boekjaar", "Cost this book year") + Tab2 + Translate("Voordelen", "Benefits");
    WriteLine(kop);
    int geprint = 0;
    int opPagina = 0;
    if (const TInnovatiebox* lijst = a.Lijsten.Innovatiebox.get()) {
        for (int i = 0; i < lijst->Count(); ++i) {
            const TInnovData& r = lijst->GetRegel(i);
            // Empty rows are passed over before the page test, so they count neither towards a
            // page nor towards the length of the list.
            if (r.IsLeeg())
                continue;
            // A long list goes on with its column heads on a new page.
            if (opPagina == kRijenPerPagina) {
                // The test runs before a row is written, so the break comes with the 41st printed
                // row. A list of exactly 40 rows does not leave a page with heads and nothing
                // under them.
                PageBreak();
                WriteLine(kop);
                WriteEmptyLine();
                opPagina = 0;
            }
            // The number is the place in the list, not a count of printed rows: if the second
            // entry is empty, the output goes from 1 to 3. The description is free text and is
            // escaped because backslashes and braces are control characters in RTF.
            WriteLine(Tab1 + std::to_string(i + 1) + ". " + RtfEscape(IsDutch() ? r.Omsch : r.OmschEN) + Tab1 +
                      AmountField(r.EigenKostenActivumDitjaar) + Tab1 + AmountField(r.KwalVoordeelTotaal));
            WriteSpacer();
            ++geprint;
            ++opPagina;
        }
    }
    // Looks at all rows printed, not at those on the current page. With 45 rows the list breaks
    // after 40, puts 5 on the second page, and the questions still start on a third.
    if (geprint > kLangeLijst)
        PageBreak();
    WriteEmptyLine();
    WriteEmptyLine();
    WriteLine(Tab1 + Translate("Heeft de vennootschap met de inspecteur afgesloten vaststellingsovereenkomst ",
                               "Heeft de vennootschap met de inspecteur afgesloten vaststellingsovereenkomst"));
    WriteLine(Tab1 + "met betrekking tot de innovatiebox die dit jaar geldig is?" + Tab1 +
              jaNee("jn_InnovatieboxVaststellingsovereenkomst"));
    WriteEmptyLine();
    WriteLine(Tab1 + Translate("Wilt u in dit boekjaar gebruik maken van de forfaitaire regeling",
                               "Do you wish to apply the fixed regulation for establishing"));
    WriteLine(Tab1 + Translate("om het saldo van de voordelen in de innovatiebox te bepalen?",
                               "the balance of benefits in the innovation box this book year?") +
              Tab1 + jaNee("Jn_InnovatieBoxforfaitVerzend"));
    WriteEmptyLine();
    // Used in both branches below. Together with the index 195 further on, this requires
    // BiljetArray to hold at least 196 entries.
    const long double voordelen = a.BiljetArray[194];
    const bool forfait = IsJa(AangifteTekst("Jn_InnovatieBoxforfaitVerzend"));
    // Replaces a missing list, so the threshold rows and the last test can read box without a null
    // check.
    static const TInnovatiebox leeg;
    const TInnovatiebox& box = a.Lijsten.Innovatiebox ? *a.Lijsten.Innovatiebox : leeg;
    if (forfait) {
        // Only the income line depends on this answer; the benefits line after it is printed
        // either way.
        if (!IsJa(AangifteTekst("Jn_InnovatieBoxSamenwerkingsverband"))) {
            WriteLine(Tab1 + Translate("Inkomen waarop het forfait van toepassing is",
                                       "Income on which the fixed regulation applies") +
                      Tab1 + AmountField(AangifteBedrag("b_InkomenVoorInnovatieForfait")));
            WriteEmptyLine();
        }
        WriteLine(Tab1 + Translate("In het boekjaar genoten voordelen via forfait", "Benefits received this book year") +
                  Tab1 + AmountField(voordelen));
    } else {
        const std::string drempel = Translate("Box drempel", "Box threshold");
        WriteLine(FormatText(drempel, "b"));
        WriteLine(Tab1 + Tab2 + drempel);
        // Writes one threshold row. The last call passes false for spacer so that the total rule
        // follows directly under its amount.
        auto rij = [&](const char* nl, const char* en, long double bedrag, bool spacer) {
            WriteLine(Tab1 + Translate(nl, en) + Tab1 + AmountField(bedrag));
            if (spacer)
                WriteSpacer();
        };
        rij("Saldo drempel vorig boekjaar", "Amount threshold last book year", box.SaldoDrempelVB, true);
        rij("Voortbrengingskosten in dit boekjaar", "Manufacturing costs in this book year", box.TotVoortbr, true);
        rij("Exploitatieverliezen in dit boekjaar", "Exploitation losses current book year", box.ExplVerliezen, true);
        // The (-/-) is part of the label only; the amount is printed with the sign it has in the
        // array.
        rij("Voordelen genoten in periode van octrooi-aanvraag (-/-)",
            "Benefits derived in the period of filing a patent application  (-/-)", a.BiljetArray[195], true);
        rij("Overgenomen drempel bij voeging en/of overgedragen drempel bij ontvoeging",
            "Acquired threshold at inclusion and/or transferred threshold at exclusion from fiscal unity",
            box.OvergDrempelVoegOntv, false);
        WriteLine(Tab1 + Tab2 + TotalRule() + " +");
        // The subtotal is read from the list object, not added up from the five rows above.
        WriteLine(Tab1 + Translate("Subtotaal: In te lopen voortbrengingskosten in dit boekjaar",
                                   "Subtotal: manufacturing costs to be recaptured this book year") +
                  Tab3 + AmountField(box.SaldoDrempelVoorVerrekening));
        WriteLine(Tab1 + Tab4 + TotalRule() + " -");
        WriteLine(Tab1 + Translate("In het boekjaar genoten voordelen boven de drempel",
                                   "Benefits received this book year that exceed the threshold") +
                  Tab3 + AmountField(voordelen));
        WriteEmptyLine();
    }
    WriteSpacer();
    WriteLine(Tab1 + Translate("Niet in aanmerking te nemen voordeel innovatiebox (art 12b Vpb)",
                               "Tax exempt benefit on basis of innovation box (article 12b CITA)") +
              Tab3 + AmountField(AangifteBedrag("B_InnovatieboxNietInAanmerking")));
    // The balance carried forward belongs to the threshold computation, so the fixed regime leaves
    // it out.
    if (!forfait) {
        WriteEmptyLine();
        WriteLine(Tab1 + Translate("Saldo in te lopen voortbrengingskosten aan het einde van dit boekjaar",
                                   "Balance of manufacturing costs per end of this book year to be recaptured") +
                  Tab1 + AmountField(box.SaldoDrempelEB));
    }
    // Zero or a negative amount drops both lines, the earlier benefit and the amount taken back.
    if (box.EerderGeclaimdVoordeel > 0) {
        WriteEmptyLine();
        WriteLine(Tab1 + "Voordelen waarvan de aanvraag voor octrooi/kwekersrecht niet wordt toegewezen" + Tab1 +
                  AmountField(box.EerderGeclaimdVoordeel));
        WriteSpacer();
        WriteLine(Tab1 + "Terugname voordeel voordeel in verband hiermee" + Tab3 +
                  AmountField(AangifteBedrag("B_InnovatieboxWeerInInAanmerking")));
    }
    CloseTabSection();
}

} // namespace halvorin
