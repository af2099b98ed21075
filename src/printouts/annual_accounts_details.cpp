// The detail sections at the end of the fiscal annual accounts: the provisions with items, the
// fixed-asset table of the rows with depreciation detail, the arbitrary depreciation and the items that a
// member keeps out of the consolidation. Each section prints nothing when it has nothing to show.

#include "printouts/annual_accounts.h"

#include "printouts/profit_print_helpers.h"

#include "foundation/str_types.h"
#include "profit/willek_list.h"
#include "profit/winst_data.h"
#include "reports/rtf_text.h"

#include <cctype>

namespace halvorin {

namespace {

// Writes four detail tables, each from its own source: provision rows are walked by index in the
// active package, fixed-asset rows are fetched by number from WinstData, arbitrary depreciation
// comes from the list that WinstData holds, and excluded items come from RowList, which must be
// filled beforehand. The last three first scan their source and open a tab section only when
// something qualifies. Each tab section is closed by the method that opened it, and the amounts go
// through PlainAmountField.
struct TBlok {
    int Eerste, Laatste, Soort;
};

// The blocks print in this order with both bounds included, so rows 442 to 446 come between rows 6
// and 8 and share the heads of kind 1. Row 7 is in no block and does not appear in this table.
constexpr TBlok kBlokken[] = {{1, 6, 1},   {442, 446, 1}, {8, 13, 1},  {14, 20, 2},
                              {21, 24, 3}, {25, 32, 4},   {33, 33, 5}, {34, 35, 4}};

} // namespace

void TkxPrtWinst::PrintProvisionSpecifications()
{
    if (!WinstData)
        return;
    BeginKeepTogether();
    OpenTabSection(TabTemplate("L46 R59 L60 R73 L74 R87 L88 R101"));
    const TLWinstPackage* pakket = WinstData->GetActivePackage();
    // The section heading waits for the first row that qualifies; after that each row adds only
    // its own caption and column heads.
    bool eerste = true;
    for (int i = 0; i < pakket->Count(); ++i) {
        const TLRowData* rij = pakket->GetRowData(i);
        const std::string nummer = Trim(rij->VarIdx);
        // VarIdx is compared as trimmed text, so a number padded with blanks still matches.
        // Besides having one of the three numbers, a row needs values and at least one item.
        if (rij->HasNoValues() || (nummer != "41" && nummer != "45" && nummer != "46") || rij->Count() == 0)
            continue;
        if (eerste) {
            WriteEmptyLine();
            WriteLine(FormatText(Translate("Specificaties op voorzieningen", "Specifications of provisions"), "ub"));
            WriteEmptyLine();
            eerste = false;
        }
        WriteLine(FormatText(RtfEscape(TextAfterCode(Trim(English ? rij->EngOmschrijving : rij->Omschrijving))), "b"));
        WriteLine(Translate("Omschrijving", "Descriptions") + Tab2 + Translate("Dotatie", "Dotation") + Tab2 +
                  Translate("Onttrekking", "Withdrawal") + Tab2 + Translate("Fiscaal dit jaar", "Fiscal this year"));
        for (int j = 0; j < rij->Count(); ++j) {
            const TWinstItem* item = rij->GetItem(j);
            if (item->IsEmpty())
                continue;
            WriteLine(RtfEscape(Trim(item->Omsch)) + Tab1 + PlainAmountField(item->GetToename()) + Tab1 +
                      PlainAmountField(item->GetAfname()) + Tab1 + PlainAmountField(item->GetFiscaal()));
        }
        WriteEmptyLine();
    }
    CloseTabSection();
    EndKeepTogether();
}

bool TkxPrtWinst::RangeHasDepreciationDetail(int first, int last) const
{
    if (!WinstData)
        return false;
    // A number without a row gives a null pointer and is passed over, so a range may have gaps.
    for (int n = first; n <= last; ++n)
        if (const TLRowData* rij = WinstData->GetRowDataByNr(n); rij && rij->HasAfschrijvingDetail())
            return true;
    return false;
}

void TkxPrtWinst::PrintFixedAssetTable()
{
    for (const TBlok& b : kBlokken)
        PrintFixedAssetBlock(b.Eerste, b.Laatste, b.Soort);
}

void TkxPrtWinst::PrintFixedAssetBlock(int first, int last, int kind)
{
    // This test also answers false when WinstData is null, and the row loop below depends on that
    // because it uses the pointer unchecked.
    if (!RangeHasDepreciationDetail(first, last))
        return;
    WriteEmptyLine();
    BeginKeepTogether();
    OpenTabSection(TabTemplate("L1 L68 R81 L82 R90 L91 R101"));
    std::string kop1, kop2;
    // The kind chooses the heads, split over two lines. Kind 5 (row 33) falls to the default,
    // which leaves kop1 empty, so that block gets a single head line.
    switch (kind) {
    case 1: kop1 = Tab3 + Translate("kosten aanschaf/", "acquisition"); kop2 = Tab3 + Translate("voortbrenging", "cost"); break;
    case 2:
        kop1 = Tab3 + Translate("opgeofferd bedr/", "offered price/");
        kop2 = Tab3 + Translate("nominale waarde", "nominal value");
        break;
    case 3:
        kop1 = English ? Tab3 + "cost" + Tab2 + "valuation" : Tab3 + Tab2 + "waard.";
        kop2 = English ? Tab3 + "price" + Tab2 + "system" : Tab3 + "kostprijs" + Tab2 + "systeem";
        break;
    case 4:
        kop1 = Tab3 + Translate("nominale waarde", "nominal value at");
        kop2 = Tab3 + Translate("einde boekjaar", "end of book year");
        break;
    default: kop2 = Tab3 + Translate("kostprijs", "cost price"); break;
    }
    if (!kop1.empty())
        WriteLine(kop1);
    if (!kop2.empty())
        WriteLine(kop2);
    for (int n = first; n <= last; ++n) {
        const TLRowData* rij = WinstData->GetRowDataByNr(n);
        // The range test only proves that some row has detail, so each row is tested again: with
        // detail on row 9 alone, block 8 to 13 prints one line.
        if (!rij || !rij->HasAfschrijvingDetail())
            continue;
        std::string regel = Tab1 + RtfEscape(TextAfterCode(Trim(English ? rij->EngOmschrijving : rij->Omschrijving))) +
                            Tab1 + PlainAmountField(rij->GetKostenIn());
        // Kind 3 (rows 21 to 24) is the one block with a second data column, matching the extra
        // head set for it above.
        if (kind == 3)
            regel += Tab2 + RtfEscape(Hoofdletters(rij->AfschSystem));
        WriteLine(regel);
        WriteSpacer();
    }
    CloseTabSection();
    EndKeepTogether();
}

bool TkxPrtWinst::HasArbitraryDepreciation() const
{
    if (!WinstData)
        return false;
    const TWillekList& lijst = WinstData->GetWilAfsch();
    for (int i = 0; i < lijst.Count(); ++i)
        if (!lijst.GetAfsc(i)->IsEmpty())
            return true;
    return false;
}

void TkxPrtWinst::PrintArbitraryDepreciation()
{
    if (!HasArbitraryDepreciation())
        return;
    WriteEmptyLine();
    const TWillekList& lijst = WinstData->GetWilAfsch();
    BeginKeepTogether();
    OpenTabSection(TabTemplate("L1 R56 L57 R72 L73 R87 L88 R95"));
    WriteLine(Tab1 + FormatText(Translate("Omschrijving", "Descriptions") + Tab3 + Translate("Boekwaarde", "Book value") +
                                    Tab2 + Translate("Afschrijving", "Depreciation"),
                                "b"));
    for (int i = 0; i < lijst.Count(); ++i) {
        const TWillekAfsc* rij = lijst.GetAfsc(i);
        if (rij->IsEmpty())
            continue;
        WriteLine(Tab1 + TextCell(English ? rij->EngOmsch : rij->Omsch, false) + Tab1 +
                  PlainAmountField(rij->Boekwaarde) + Tab1 + PlainAmountField(rij->Afgeschreven));
        WriteSpacer();
    }
    WriteLine(Tab4 + TotalRule() + " +" + Tab2 + TotalRule() + " +");
    // The totals are read from the list itself and not summed in the loop, so they must be up to
    // date before printing.
    WriteLine(Tab1 + FormatText(Translate("Totaal", "Total"), "b") + Tab2 + PlainAmountField(lijst.TotaalBoekwaarde) +
              Tab1 + PlainAmountField(lijst.TotaalAfgeschreven));
    CloseTabSection();
    EndKeepTogether();
}

bool TkxPrtWinst::HasExcludedRows() const
{
    // The scan goes over RowList and not over WinstData, so an empty map means no section. The
    // pointers in the map are used unchecked and must not be null.
    for (const auto& [sleutel, rij] : RowList)
        if (rij->HasExcludedItems())
            return true;
    return false;
}

void TkxPrtWinst::PrintNotConsolidated()
{
    if (!HasExcludedRows())
        return;
    WriteEmptyLine();
    WriteEmptyLine();
    WriteLine(FormatText(Translate("Niet in de consolidatie opgenomen", "Not included in the consolidation"), "ub"));
    WriteEmptyLine();
    OpenTabSection(TabTemplate("L46 R59 L60 R73 L74 R87 L88 R101"));
    const std::string comm = Translate("Commercieel", "Commercial");
    const std::string mut = Translate("Mutatie", "Mutation");
    WriteLine(Tab2 + comm + Tab2 + mut + Tab2 + comm + Tab2 + mut);
    const std::string dit = Translate("dit jaar", "this year");
    const std::string vorig = Translate("vorig jaar", "last year");
    WriteLine(Tab2 + dit + Tab2 + dit + Tab2 + vorig + Tab2 + vorig);
    // The map sorts by its padded text key, which gives numeric order: "    9" comes before "
    // 10", whereas unpadded "10" would come before "9".
    for (const auto& [sleutel, rij] : RowList) {
        if (!rij->HasExcludedItems())
            continue;
        WriteLine(FormatText(RtfEscape(TextAfterCode(Trim(English ? rij->EngOmschrijving : rij->Omschrijving))), "b"));
        for (int j = 0; j < rij->Count(); ++j) {
            const TWinstItem* item = rij->GetItem(j);
            if (item->Exclude != "j")
                continue;
            const std::string omsch = RtfEscape(item->Omsch);
            // One amount other than zero, negative ones included, is enough to print all four
            // columns: 0, 0, 500, 0 gives a full line. With four zeros only the description is
            // written.
            if (item->Commerc != 0 || item->Mutatie != 0 || item->Comm_VJ != 0 || item->Muta_VJ != 0)
                WriteLine(omsch + Tab1 + PlainAmountField(item->Commerc) + Tab1 + PlainAmountField(item->Mutatie) +
                          Tab1 + PlainAmountField(item->Comm_VJ) + Tab1 + PlainAmountField(item->Muta_VJ));
            else
                WriteLine(omsch);
        }
        WriteEmptyLine();
    }
    CloseTabSection();
}

} // namespace halvorin
