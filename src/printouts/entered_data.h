#pragma once

// What the user entered in the profit specification ("Ingevoerde gegevens"): the rows of a package with their
// value items, the members' figures of a consolidated row and what each member row passes on to the fiscal
// unity; for a fiscal unity also the list of subsidiaries, the consolidated rows, the rows of every member
// and the excluded items. The same class prints the overview of the main totals ("Overzicht").
//
// The entered data are Dutch in both report languages; only the overview follows the report language.
// The sections share a line counter (60 lines) so that a row with many items starts a new page with the
// column heads again.

#include "printouts/printout_base.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace halvorin {

class TSimpleData;
enum class TRekeningType : std::uint8_t;

class TkxPrtWinstAnsl : public TkxRtfReport {
public:
    TkxPrtWinstAnsl(THlvWinstData* winstData, bool toFile, std::vector<std::string>* lines);
    ~TkxPrtWinstAnsl() override;

    THlvWinstData* WinstData;
    std::vector<TSimpleData> MemberList;

    bool Execute(bool open, const std::string& name) override;
    int PrintEnteredData(int index);
    void PrintMemberHeading(bool show, int index, int& counter);
    void PrintEnteredRows(int& counter);
    void PrintEnteredReserves(int& counter);
    void PrintSubsidiaries();
    void PrintConsolidation();
    bool PrintExclusions();
    bool PrintExclusionGroup(const std::string& title, std::initializer_list<TRekeningType> kinds);
    int PrintOverview(int index);
    void PrintOverviewBody(int index);
    static std::string CountText(int n);

    std::string PlainAmountField(long double amount);

protected:
    void TitleLines();
    void ColumnHeads();
    std::string SixAmounts(long double a1, long double a2, long double a3, long double a4, long double a5,
                           long double a6);
    std::string RuleLine();
    std::string RowCaption(const TLRowData& row) const;
    // "Fiscale eenheid", "Moedermaatschappij:  <name> (<number>)", ... for the member with this index.
    std::string MemberCaption(int index, bool english) const;
};

class TkxEngWinstAnsl : public TkxPrtWinstAnsl {
public:
    using TkxPrtWinstAnsl::TkxPrtWinstAnsl;
};

} // namespace halvorin
