/*
 * Prints short specifications of the return as separate documents that share one frame.
 * TkxLijstRapport::Execute writes the document header, the title in the chosen language and the
 * document end, and calls the virtual ListSection in between for the part that differs. The table
 * sections take their rows and totals from the lists of Aangifte(), while the notes come from a
 * callback that ZetAfdrukNotities has to install before printing. A section that finds nothing to
 * list returns at once, which leaves a document with only its title.
 */
#include "printouts/simple_lists.h"
#include "foundation/service_slots.h"

#include "profit/willek_list.h"
#include "reports/rtf_text.h"
#include "returnmodel/cost_and_dividend_lists.h"
#include "returnmodel/return_data.h"

namespace halvorin {

namespace {

HLV_INGANG(TNotitiesBron, NotitiesBron);

} // namespace

// Replaces the whole source, so a second call drops the first one. The source is looked up when
// the notes are printed, and with an empty function that printout has a title but no notes.
void ZetAfdrukNotities(TNotitiesBron bron)
{
    NotitiesBron() = std::move(bron);
}

// Both titles are stored because Translate picks one only when Execute runs, not at construction.
TkxLijstRapport::TkxLijstRapport(std::vector<std::string>* lines, bool toFile, std::string dutchTitle,
                                 std::string englishTitle)
    : TkxRtfReport(lines, toFile), dutchTitle_(std::move(dutchTitle)), englishTitle_(std::move(englishTitle))
{
    SpecificatieInstellingen(*this, TSpecKoppen::Kop1EnKop2);
}

bool TkxLijstRapport::Execute(bool open, const std::string& name)
{
    // The section methods write without checking, so a missing document or a failed header has to
    // end the run here, before the title.
    if (!Document || !WriteDocumentHeader())
        return false;
    TitleBlock(Translate(dutchTitle_, englishTitle_));
    WriteEmptyLine();
    ListSection();
    WriteDocumentEnd();
    return TCustomRtfReport::Execute(open, name);
}

void TkxLijstRapport::SubHeading(const std::string& dutch, const std::string& english, const char* codes)
{
    WriteEmptyLine();
    WriteLine(FormatText(Translate(dutch, english), codes));
    WriteEmptyLine();
}

TPrtWillAfsch::TPrtWillAfsch(std::vector<std::string>* lines, bool toFile)
    : TkxLijstRapport(lines, toFile, "Willekeurige afschrijvingen", "Specification random depreciation")
{
}

void TPrtWillAfsch::ListSection()
{
    const TWillekList& lijst = *Aangifte().Lijsten.WillekList;
    // Returning before the keep-together block and the tab section are opened leaves nothing to
    // close.
    if (!lijst.HasFilledRows())
        return;
    BeginKeepTogether();
    OpenTabSection(TabTemplate("L1 R50 L51 R66 L67 R81 L82 R89 L90 R95"));
    // Tabs count stops from the start of the line: Tab1 reaches L1, three more reach the fourth
    // stop, R66, and two more the sixth, R81. The stops after R81 stay unused in this table.
    WriteLine(Tab1 + FormatText(Translate("Omschrijving" + Tab3 + "Boekwaarde" + Tab2 + "Afschrijving",
                                          "Descriptions" + Tab3 + "Book value" + Tab2 + "Depreciation"),
                                "b"));
    for (int i = 0; i < lijst.Count(); ++i) {
        const TWillekAfsc& rij = *lijst.GetAfsc(i);
        // An empty row is skipped and does not end the loop, so filled rows behind it still print.
        if (rij.IsEmpty())
            continue;
        WriteLine(Tab1 + TextCell(English ? rij.EngOmsch : rij.Omsch, false) + Tab1 + AmountField(rij.Boekwaarde) +
                  Tab1 + AmountField(rij.Afgeschreven));
        WriteSpacer();
    }
    // The rules stand on R66 and R81, the same stops as the two amount heads.
    WriteLine(Tab4 + TotalRule() + " +" + Tab2 + TotalRule() + " +");
    // Both totals are kept by the list and are not added up in the loop, so they must be up to
    // date before printing.
    WriteLine(Tab1 + FormatText(Translate("Totaal", "Total"), "b") + Tab2 + AmountField(lijst.TotaalBoekwaarde) +
              Tab1 + AmountField(lijst.TotaalAfgeschreven));
    WriteSpacer();
    CloseTabSection();
    EndKeepTogether();
}

// The titles are chosen from the parameter because the base class is constructed before boetes_
// has a value.
TPrtKostenLijst::TPrtKostenLijst(std::vector<std::string>* lines, bool toFile, bool boetes)
    : TkxLijstRapport(lines, toFile, boetes ? "Van aftrek uitgesloten boetes" : "Overige niet aftrekbare kosten",
                      boetes ? "Non-deductible fines" : "Non-deductible other expenses"),
      boetes_(boetes)
{
}

void TPrtKostenLijst::ListSection()
{
    const TAangifteData& a = Aangifte();
    // Both branches are cast to the shared base class so that the conditional gives one reference
    // type and binds to the list itself.
    const TKostenLijstCust& lijst = boetes_ ? static_cast<const TKostenLijstCust&>(*a.Lijsten.BoeteLijst)
                                            : static_cast<const TKostenLijstCust&>(*a.Lijsten.NietAfLijst);
    if (lijst.IsLeeg())
        return;
    if (boetes_)
        SubHeading("Specificatie van aftrek uitgesloten boetes", "Specification of non-deductible fines");
    else
        SubHeading("Specificatie overige kosten die niet of gedeeltelijk aftrekbaar zijn",
                   "Specification other expenses that are not or partially deductible");
    BeginKeepTogether();
    OpenTabSection(TabTemplate("L1 R57 L58 R73"));
    WriteLine(Tab1 + FormatText(Translate("Omschrijving" + Tab3 + "Bedrag", "Descriptions" + Tab3 + "Amount"), "b"));
    for (int i = 0; i < lijst.Count(); ++i) {
        const TKostenSpec& rij = lijst.GetRegel(i);
        if (rij.IsLeeg())
            continue;
        WriteLine(Tab1 + TextCell(English ? rij.EngOmsch : rij.Omsch, false) + Tab1 + AmountField(rij.Waarde));
        WriteSpacer();
    }
    // Tab4 is the last of the four stops, R73, where the amounts are printed.
    WriteLine(Tab4 + TotalRule() + " +");
    WriteLine(Tab1 + FormatText(Translate("Totaal", "Total"), "b") + Tab2 + AmountField(lijst.TotaalWaarde));
    WriteSpacer();
    CloseTabSection();
    EndKeepTogether();
}

TPrtDevTax::TPrtDevTax(std::vector<std::string>* lines, bool toFile)
    : TkxLijstRapport(lines, toFile, "Winstuitdelingen", "Distributions of profits")
{
}

void TPrtDevTax::ListSection()
{
    const TDivTaxList& lijst = *Aangifte().Lijsten.DivTaxList;
    if (lijst.IsLeeg())
        return;
    SubHeading("Aan dividendbelasting onderworpen winstuitdelingen",
               "Distributions of profits, subject to dividend withholding tax", "ub");
    BeginKeepTogether();
    OpenTabSection(TabTemplate("L1 R19 L20 R37 L38 R54 L55 R70"));
    if (English) {
        WriteLine(FormatText(Tab1 + "Date of" + Tab2 + "Date of dividend" + Tab3 + "Amount of" + Tab2 + "Amount of", "s1"));
        WriteLine(FormatText(Tab1 + "distribution" + Tab2 + "tax return" + Tab3 + "dividend tax" + Tab2 + "distribution",
                             "s1"));
    } else {
        WriteLine(FormatText(Tab1 + "Datum uitdeling" + Tab2 + "Datum aangifte" + Tab3 + "Bedrag ingehouden" + Tab2 +
                                 "Bedrag uitdeling",
                             "s1"));
        WriteLine(FormatText(Tab1 + "winst" + Tab2 + "dividendbelasting" + Tab3 + "dividendbelasting", "s1"));
    }
    WriteSpacer();
    for (int i = 0; i < lijst.Count(); ++i) {
        const TDivTaxRec& rij = lijst.GetRegel(i);
        // Validity is tested per row, after the heads are written, so a list that passes IsLeeg
        // without a valid row still prints its heads and total.
        if (!rij.IsGeldig())
            continue;
        WriteLine(Tab1 + TextField(rij.DatumUitdel) + Tab1 + TextField(rij.DatumAangifte) + Tab1 +
                  AmountField(rij.Ingehouden) + Tab1 + AmountField(rij.Uitgedeeld));
        WriteSpacer();
    }
    // Tab8 is the last stop, R70, so only the distributed amounts get a rule and a total; the
    // withheld tax has none.
    WriteLine(Tab8 + TotalRule() + " +");
    // The total is the return's own figure, also when it differs from the sum of the rows shown.
    WriteLine(Tab7 + AmountField(AangifteBedrag("_WinstDel")));
    CloseTabSection();
    EndKeepTogether();
}

TPrtNotities::TPrtNotities(std::vector<std::string>* lines, bool toFile)
    : TkxLijstRapport(lines, toFile, "Notities", "Annotation")
{
}

void TPrtNotities::ListSection()
{
    if (!NotitiesBron())
        return;
    // The source drives the output by calling this function with a title and its lines. It
    // captures this, so the source may use it only during the call and must not keep it.
    NotitiesBron()([this](const std::string& titel, const std::vector<std::string>& regels) {
        // Titles and lines are plain text, and an unescaped brace or backslash in them would be
        // read as RTF. Escaping comes before FormatText so that the formatting codes it adds stay
        // intact.
        WriteLine(FormatText(RtfEscape(titel), "ub"));
        for (const std::string& regel : regels)
            WriteLine(RtfEscape(regel));
        WriteEmptyLine();
    });
}

} // namespace halvorin
