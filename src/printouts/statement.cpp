// The statement classes: construction, the order of the sections in both documents, the rows that the
// balance-sheet and profit sections share, and the tests that decide the short form's supplementary pages.
// The questions are in statement_questions.cpp, sections 2 and 3 in statement_fiscal_unity.cpp, the
// non-deductible amounts and the list of specifications in statement_amounts.cpp.

#include "printouts/statement.h"

#include "foundation/str_types.h"
#include "profit/winst_data.h"
#include "returnmodel/return_data.h"

namespace halvorin {

// Lays out the statement and the fiscal balance sheet with the profit computation by calling
// virtual sections in a fixed order, so a derived class can replace a section without touching
// that order. The constructor takes WinstData once, so the profit component must be in place
// before the printout is created. Rij and Totaal look up figures in it and give nullptr when there
// are none, and the shared row methods then write nothing. The Has... tests use the same lookups
// to decide whether the short form gets its supplementary pages.
TkxPrtOpg::TkxPrtOpg(std::vector<std::string>* lines, bool toFile) : TkxRtfReport(lines, toFile)
{
    TabMode = 1;
    HeaderOnFirst = false;
    WinstData = AfdrukWinstData();
}

bool TkxPrtOpg::Execute(bool open, const std::string& name)
{
    if (!Document || !WriteDocumentHeader())
        return false;
    TitleBlock(English ? "Statement" : "Opgaaf");
    GeneralQuestions();
    PageBreak();
    FurtherQuestions();
    PageBreak();
    // The non-deductible amounts and the list of specifications follow each other without a page
    // break.
    NonDeductibleAmounts();
    SpecificationList();
    WriteDocumentEnd();
    return TCustomRtfReport::Execute(open, name);
}

bool TkxPrtOpgJaarstuk::Execute(bool open, const std::string& name)
{
    if (!Document || !WriteDocumentHeader())
        return false;
    TitleBlock(English ? "Fiscal balance sheet\nComputation of fiscal profit"
                       : "Fiscale vermogensopstelling\nWinstberekening");
    // Uitgebreid chooses between two complete sets of sections; the supplementary specifications
    // belong to the short form only.
    if (Uitgebreid) {
        ExtendedFixedAssets();
        PageBreak();
        ExtendedCurrentAssets();
        PageBreak();
        ExtendedEquityAndLiabilities();
        PageBreak();
        ExtendedProfitComputation();
        PageBreak();
        ExtendedProfitComputationContinued();
    } else {
        WriteEmptyLine();
        WriteEmptyLine();
        ActivitiesAndAssets();
        PageBreak();
        EquityAndLiabilities();
        PageBreak();
        ProfitComputation();
        PageBreak();
        ProfitComputationContinued();
        // The page break is inside the test, so no blank page follows when there is nothing to
        // add. One positive test is enough to call all six sections.
        if (HasSupplementarySpecifications()) {
            PageBreak();
            DepreciationSpecification();
            ReinvestmentReserveSpecification();
            ProvisionsSpecification();
            VatSpecification();
            AgricultureQuestions();
            AgricultureFigures();
        }
    }
    WriteDocumentEnd();
    return TCustomRtfReport::Execute(open, name);
}

void TkxPrtOpg::GeneralQuestions()
{
    SchrijfAlgemeneVragen(false);
}

void TkxPrtOpg::FurtherQuestions()
{
    SchrijfVerdereVragen(false);
}

void TkxPrtOpg::SpecificationList()
{
    SchrijfSpecificaties(false);
}

void TkxPrtOpg::NonDeductibleAmounts()
{
    SchrijfNietAftrekbaar(false);
}

TLRowData* TkxPrtOpg::Rij(int number) const
{
    // The component finds its rows by a text id, so row 41 is looked up as "41".
    return WinstData ? WinstData->GetRowDataByID(std::to_string(number)) : nullptr;
}

TSaldoData* TkxPrtOpg::Totaal(int key) const
{
    return WinstData ? WinstData->GetSaldo(key) : nullptr;
}

void TkxPrtOpg::ProfitRowTwoYears(int number, const std::string& dutch, bool noSpacer, const std::string& english)
{
    const TLRowData* rij = Rij(number);
    if (!rij)
        return;
    WriteLine((English ? english : dutch) + Tab2 + AmountField(rij->GetFiscaal()) + Tab1 +
              AmountField(rij->GetFiscaalVJ()));
    // Callers suppress the spacer where the next line has to follow directly.
    if (!noSpacer)
        WriteSpacer();
}

void TkxPrtOpg::TwoYearTotal(int key, const std::string& dutch, bool withRule, const std::string& english)
{
    const TSaldoData* totaal = Totaal(key);
    if (!totaal)
        return;
    if (withRule)
        WriteLine(Tab4 + TotalRule() + " +" + Tab1 + TotalRule() + " +");
    WriteLine((English ? english : dutch) + Tab2 + AmountField(totaal->Fiscaal) + Tab1 +
              AmountField(totaal->FiscaalVJ));
}

void TkxPrtOpg::SectionHeading(const std::string& text)
{
    OpenTabSection(TabTemplate("L0 R100"));
    // The closing tab carries the heading's formatting through to R100, the full width.
    WriteLine(FormatText(" " + text + Tab1, Heading2Codes));
    WriteSpacer();
    CloseTabSection();
}

void TkxPrtOpg::YearColumnHeads(const std::string& dutch, const std::string& english)
{
    // SectionHeading closes its own tab section, so the two-year stops can be opened next; the
    // caller has to close those after its last row.
    SectionHeading(English ? english : dutch);
    OpenTabSection(TabTemplate("L4 R73 L75 R87 L88 R100 L101"));
    // Tab4 reaches the fourth stop, R87, and Tab2 the sixth, R100.
    WriteLine(FormatText(Tab4 + Translate("Dit jaar", "This year") + Tab2 + Translate("Vorig jaar", "Previous year"),
                         "s1"));
}

bool TkxPrtOpg::HasProvisionFigures() const
{
    const TLRowData* rij = Rij(41);
    const TSaldoData* totaal = Totaal(2027);
    // The test is on the sum of this year's two figures, and an absent one counts as 0: a row of
    // 300 without a total gives 300, so true.
    return (rij ? rij->GetFiscaal() : 0) + (totaal ? totaal->Fiscaal : 0) != 0;
}

bool TkxPrtOpg::HasSupplementarySpecifications() const
{
    if (IsJa(AangifteTekst("jn_HerInv")))
        return true;
    if (HasProvisionFigures())
        return true;
    // Last year counts here too: 0 this year and 250 last year is enough for the supplementary
    // pages.
    if (const TSaldoData* materieel = Totaal(1002); materieel && materieel->Fiscaal + materieel->FiscaalVJ != 0)
        return true;
    // The tests above cope with a missing profit component through Rij and Totaal, but Master()
    // needs a real one.
    if (!WinstData)
        return false;
    const TLWinstMaster& moeder = WinstData->Master();
    return moeder.Landbouw.jnAGR == "j" || !moeder.BtwSpec.IsEmpty();
}

bool TkxPrtOpg::FiscalUnityAnswer(int index) const
{
    if (!WinstData || !WinstData->IsFiscaleEenheid())
        return false;
    // Only the exact text "j" is a yes. The index is used as given, so it must lie within JaNee.
    return Aangifte().JaNee[index] == "j";
}

char TkxPrtOpg::NextLetter(char& letter)
{
    // The step comes before the result: a letter holding 'a' becomes 'b' and 'b' is returned, so a
    // caller that wants 'a' first must start one character earlier.
    return ++letter;
}

} // namespace halvorin
