#pragma once

// The annual accounts ("Jaarstukken") of the active package of the profit component: the balance sheet and
// the profit and loss account part by part, each part a group of rows closed by its total, and the grand
// totals of assets, liabilities and profit. The fiscal form shows commercial value, fiscal adjustment,
// fiscal value and last year's fiscal value and ends with the detail sections (provisions, fixed
// assets, arbitrary depreciation, items outside the consolidation); the commercial form shows the commercial
// values of both years only.
//
// The report counts its own lines (65 a page) so that a part with its heading and total stays on one page.
// TkxEngWinst is the class the print dialog creates; it only has an English title block.

#include "printouts/printout_base.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace halvorin {

class TSaldoData;

// One run of row numbers of a part: a range from Start, or the explicit list Rows.
struct TDuoExt {
    int Start = 0;
    int Count = 0;
    bool IsList = false;
    std::vector<int> Rows;
};

// An amount cell without the value-cell background (cell codes "k3q3c3" while it is written, restored after,
// also when writing it fails).
std::string PlainAmountCell(TCustomRtfReport& report, long double amount);

// The row number text trimmed and padded on the left with blanks to five characters.
std::string PadRowKey(const std::string& number);

class TkxPrtWinst : public TkxRtfReport {
public:
    TkxPrtWinst(std::vector<std::string>* lines, bool toFile);
    ~TkxPrtWinst() override;

    THlvWinstData* WinstData = nullptr;   // set by the caller before Execute (constructed from the slot)
    bool CommercialOnly = false;
    std::map<std::string, TLRowData*> RowList;   // key PadRowKey(number)
    int LabelWidth = 60;
    int LineCount = 0;
    int SideStart = 0;
    int ProfitColumns = -1;
    int LastHeadMode = -1;
    bool FirstPart = true;
    std::string SectionText, SideText, GroupText;
    std::string LastSection, LastSide;
    std::string PeriodHead1, PeriodHead2, YearHead1, YearHead2, AdjustHead, ColumnHead, TotalWord;

    void TitleBlock(const std::string& title) override;
    void Heading(int level, const std::string& text) override;
    bool Execute(bool open, const std::string& name) override;

    virtual void PrintBalanceAndProfit();
    virtual void PrintNotConsolidated();
    virtual void PrintArbitraryDepreciation();
    virtual void PrintFixedAssetTable();

    static TDuoExt SetRange(int start, int count);
    static TDuoExt SetDuo(int start, int count, std::initializer_list<int> rows);
    bool PrintPart(const std::vector<TDuoExt>& parts, int key);
    void PrintPartHeading(int needed, const std::string& caption);
    void WriteCountedLine(const std::string& text);
    std::string PlainAmountField(long double amount);
    std::string SaldoCaption(const TSaldoData& saldo) const;
    static std::pair<std::string, std::string> SplitAtColumn(const std::string& text, int column);
    std::string StripRowCode(const std::string& label) const;
    static std::string TextAfterCode(const std::string& label);
    std::string ActivityText() const;
    bool IsPrintableRow(const TLRowData& row) const;

    // The detail sections.
    void PrintProvisionSpecifications();
    void PrintFixedAssetBlock(int first, int last, int kind);
    bool RangeHasDepreciationDetail(int first, int last) const;
    bool HasArbitraryDepreciation() const;
    bool HasExcludedRows() const;

protected:
    // The column head texts of the title block; English texts when english.
    void BuildHeadTexts(bool english);
    // The member line of the title block in a fiscal unity ("Fiscale eenheid", "Moedermaatschappij: ...").
    void MemberLine(bool english);
    // The row of the active package with this number, nullptr when it has none.
    TLRowData* ListRow(int number) const;
    void GrandTotal(int key);
};

class TkxEngWinst : public TkxPrtWinst {
public:
    using TkxPrtWinst::TkxPrtWinst;
    void TitleBlock(const std::string& title) override;
};

} // namespace halvorin
