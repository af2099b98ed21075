// Consistency of the VPB element table with the facts the party writers write.

#include "filing/xbrl_element_table.h"
#include "filing/xbrl_verifier.h"
#include "foundation/run_time_errors.h"
#include "foundation/str_types.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace halvorin {
namespace {

// Pins the element table to fixed indexes, names, kinds and counts, so that a shifted or dropped
// row shows up here. Rows 1 to 408 are the facts outside any tuple, and rows 409 to 734 hold the
// tuples with their members, tied together by the Parent index. The tests read rows through
// VpbElementRows and VpbElement, and types through VpbDataType. One test looks up names from a
// data file, and the last reads the same rows through a TBedr_Custom object. The tests share no
// state and can run in any order.
TEST(VpbElementTable, RowsAndTopLevelBlock)
{
    const auto rows = VpbElementRows();
    ASSERT_EQ(rows.size(), 734u);
    // The row view counts from 0 but Index and VpbElement count from 1, so the row at offset 0
    // must carry Index 1 and the one at offset 733 Index 734.
    for (std::size_t i = 0; i < rows.size(); ++i)
        ASSERT_EQ(rows[i].Index, i + 1);
    for (int i = 1; i <= 408; ++i) {
        const TXbrlRecord& row = VpbElement(i);
        EXPECT_EQ(row.Parent, 0);
        EXPECT_EQ(row.Level, 1);
        EXPECT_NE(row.DataKind, dkTuple);
        EXPECT_EQ(row.Position, i);
        // Row 1 has no predecessor, and VpbElement(0) throws. The strict comparison also rules out
        // two top-level names that differ only in case; for rows 1 and 2 the order is settled at
        // "accom" against "accou".
        if (i > 1) {
            EXPECT_LT(LoCaseStr(VpbElement(i - 1).Name), LoCaseStr(row.Name)) << row.Name;
        }
    }
    EXPECT_STREQ(VpbElement(1).Name, "bd-i:AccommodationCostsFiscal");
    EXPECT_STREQ(VpbElement(2).Name, "bd-i:AccountsPayableSuppliersTradeCreditors");
    EXPECT_STREQ(VpbElement(408).Name, "bd-i:WorkInProgressFiscal");
    // The valid range is 1 to 734 inclusive; both neighbours must throw instead of returning a
    // row.
    EXPECT_THROW(VpbElement(0), RangeError);
    EXPECT_THROW(VpbElement(735), RangeError);
}

// Checks the tuple heads against a fixed list, then walks all rows from 409 on to check how
// members hang under their tuples. Inserting a row in this part shifts every later index, so the
// list and the parent numbers in it must move along.
TEST(VpbElementTable, TuplesAtTheirIndexes)
{
    struct Tuple {
        int index;
        const char* name;
        int parent;
        // Not always the number of rows under the tuple: 409 states 29 and is followed by rows 410
        // to 438, but 647 states 18 while only six rows lie between it and 654.
        int members;
        const char* cube;
    };
    const Tuple tuples[] = {
        {409, "bd-t:AgriculturalActivitiesSpecification", 0, 29, "AGagBH"},
        {439, "bd-t:BackwardLossesToBeSettledTaxEntitySpecification", 0, 2, "g"},
        {442, "bd-t:BenefitNotNoticedLegalPersonSpecification", 0, 3, "g"},
        {444, "bd-t:AddressAbroadPresentation", 442, 0, ""},
        {445, "bd-t:AddressPresentation", 442, 0, ""},
        {446, "bd-t:BenefitsControlledCompaniesSpecification", 0, 8, "g"},
        {455, "bd-t:BusinessAssetEnvironmentalEnergyInvestmentSpecification", 0, 9, "ag"},
        {465, "bd-t:BusinessAssetsRandomDepreciationNetherlandsSpecification", 0, 3, "eg"},
        {469, "bd-t:CostsWagesNonDeductibleOrLimitedExemptedSpecification", 0, 2, "ag"},
        {472, "bd-t:DoubleTaxationAvoidanceForeignProfitSetoffMethodSpecification", 0, 5, "g"},
        {478, "bd-t:DoubleTaxationAvoidanceSetoffMethodSpecification", 0, 17, "ga"},
        {496, "bd-t:DoubleTaxationAvoidanceSettlementInnovationBoxSpecification", 0, 6, "g"},
        {503, "bd-t:ExecutiveSpecification", 0, 28, "gG"},
        {530, "bd-t:FunctionalCurrencyOrderSpecification", 0, 3, "g"},
        {534, "bd-t:InterestsWithParticipatingInterestSpecification", 0, 51, "g"},
        {583, "bd-t:DividendHiddenFinalParentCompanyAddressOfEstablishmentPresentation", 534, 2, ""},
        {584, "bd-t:InterestToBeSettledPreviousYearsTaxEntitySpecification", 0, 4, "g"},
        {589, "bd-t:LandDisposalSpecification", 0, 6, "ag"},
        {596, "bd-t:LossesToBeSettledTaxEntityThisFinancialYearSpecification", 0, 5, "g"},
        {602, "bd-t:NationalAgriculturalStandardsDeviationSpecification", 0, 2, "ag"},
        {605, "bd-t:NetherlandsDrivenPartsOfCompaniesSpecification", 0, 3, "g"},
        {608, "bd-t:ObjectExemptionForeignBusinessProfitsSpecification", 0, 6, "g"},
        {615, "bd-t:PenaltiesNonDeductibleSpecification", 0, 2, "ag"},
        {618, "bd-t:ProfessionalAssociationForTaxServiceProvidersSpecification", 0, 1, "ag"},
        {620, "bd-t:ProfitDistributionsSubjectToDividendTaxSpecification", 0, 5, "g"},
        {626, "bd-t:ProvisionsOtherSpecification", 0, 4, "EGeg"},
        {631, "bd-t:ReinvestmentReserveSpecification", 0, 5, "EGeg"},
        {637, "bd-t:SeafaringProfitSpecification", 0, 7, "ag"},
        {645, "bd-t:ShareholderBenefitingLegalPersonsSpecification", 0, 3, "gaeXR"},
        {647, "bd-t:AddressPresentation", 645, 18, "aegX"},
        {654, "bd-t:AddressAbroadPresentation", 645, 15, "aegR"},
        {660, "bd-t:ShareholderSpecification", 0, 19, "Gg"},
        {677, "bd-t:ShareholderInformalCapitalFinalParentCompanyAddressOfEstablishmentPresentation", 660, 2, ""},
        {678, "bd-t:SubsidiariesJoiningTaxEntitySpecification", 0, 12, "g"},
        {691, "bd-t:SubsidiariesRemovalTaxEntitySpecification", 0, 21, "g"},
        {712, "bd-t:SubstantialInterestInNetherlandsPartnershipsSpecification", 0, 5, "g"},
        {717, "bd-t:TaxEntityTerminationDissolutionSettlementSubsidiariesSpecification", 0, 3, "g"},
        {720, "bd-t:TransitionalArrangementsExemptedDueToForeignProfitsSpecification", 0, 2, "g"},
        {723, "bd-t:TrustCapitalSpecification", 0, 6, "ag"},
        {730, "bd-t:WarrantyProvisionSpecification", 0, 4, "EGeg"},
    };
    // The list has 40 entries with distinct indexes, so a total of 40 tuple rows means that no
    // tuple in the table escapes the loop below. A new tuple needs both a list entry and a higher
    // total.
    int tupleRows = 0;
    for (const TXbrlRecord& row : VpbElementRows())
        if (row.DataKind == dkTuple)
            ++tupleRows;
    EXPECT_EQ(tupleRows, 40);
    for (const Tuple& t : tuples) {
        SCOPED_TRACE(t.index);
        const TXbrlRecord& row = VpbElement(t.index);
        EXPECT_STREQ(row.Name, t.name);
        EXPECT_EQ(row.DataKind, dkTuple);
        EXPECT_EQ(row.DataType, 0);
        EXPECT_EQ(row.Parent, t.parent);
        EXPECT_EQ(row.MemberCount, t.members);
        EXPECT_STREQ(row.CubeLetters, t.cube);
        // The two address tuples under 442 may occur once. The address tuples 647 and 654 under
        // 645 do repeat, so the name alone does not decide this.
        const bool single = t.index == 444 || t.index == 445;
        EXPECT_EQ(row.MaxOccurrences, single ? 1 : 99);
        EXPECT_EQ(row.Repeatable, single ? 0 : 1);
        // A tuple inside another one sits at level 2: 444 has parent 442, whereas 442 itself has
        // parent 0 and level 1.
        EXPECT_EQ(row.Level, t.parent ? 2 : 1);
    }
    // Every member row lies inside its tuple's block and is numbered by its place.
    std::map<int, int> lastPosition;
    for (int i = 409; i <= 734; ++i) {
        const TXbrlRecord& row = VpbElement(i);
        // Past row 408 a row without a parent must be a tuple head; a plain fact outside any tuple
        // belongs in the alphabetical block.
        ASSERT_TRUE(row.Parent != 0 || row.DataKind == dkTuple) << row.Name;
        if (row.Parent == 0)
            continue;
        EXPECT_LT(row.Parent, i);
        // The map starts each parent at 0, so its first member must have Position 1. Counting per
        // parent keeps the members of a nested tuple from disturbing the numbering of the outer
        // one.
        EXPECT_EQ(row.Position, ++lastPosition[row.Parent]) << row.Name;
        EXPECT_EQ(row.Level, VpbElement(row.Parent).Level + 1) << row.Name;
    }
}

// Collects the always-written rows in table order and compares them with a fixed list, then
// spot-checks rows that differ in type, period and cube letters.
TEST(VpbElementTable, AlwaysWrittenAndTellingRows)
{
    std::vector<std::pair<int, std::string>> always;
    for (const TXbrlRecord& row : VpbElementRows()) {
        EXPECT_EQ(row.MandatoryMember, row.AlwaysWritten);
        if (row.AlwaysWritten)
            always.emplace_back(row.Index, row.Name);
    }
    // Must stop the test on a mismatch, because the loop below indexes the nine-entry names array
    // by the size of this vector.
    ASSERT_EQ(always.size(), 9u);
    const char* names[] = {"bd-t:AddressAbroadPresentation",
                           "bd-t:AddressPresentation",
                           "bd-i:ExchangeRateFinancialYearFunctionalCurrencySchemeAverage",
                           "bd-i:FunctionalCurrencySchemeCurrencyFactor",
                           "bd-i:TaxableAmountBaseForTaxCalculation",
                           "bd-i:ProfessionalAssociationForTaxServiceProvidersName",
                           "bd-t:AddressPresentation",
                           "bd-t:AddressAbroadPresentation",
                           "bd-i:TrustCapitalName"};
    for (std::size_t i = 0; i < always.size(); ++i)
        EXPECT_EQ(always[i].second, names[i]);
    // Both address tuple names occur twice in the list, so only the index tells the pair under 442
    // from the pair under 645, which also stands in the opposite order.
    EXPECT_EQ(always[0].first, 444);
    EXPECT_EQ(always[1].first, 445);
    EXPECT_EQ(always[6].first, 647);
    EXPECT_EQ(always[7].first, 654);

    struct Telling {
        int index;
        const char* name;
        const char* type;
        int kind;
        const char* cube;
        int instant;
        int parent;
    };
    // Letter case follows the period: instant rows such as 11 and 627 have capitals, the others
    // small letters. Tuple 626 carries "EGeg" because it holds both sorts, 627 with "EG" and 630
    // with "eg".
    const Telling telling[] = {
        {11, "bd-i:AssetsTotalAmountFiscal", "monetaryNoDecimals13VItemType", 2, "EFGHIJKL", 1, 0},
        {39, "bd-i:BusinessActivitiesDescription", "anstring70VItemType", 1, "egik", 0, 0},
        {45, "bd-i:BusinessName", "anstring200VItemType", 1, "egik", 0, 0},
        {360, "bd-i:SubsidiaryTaxEntityExists", "booleanItemType", 4, "k", 0, 0},
        {531, "bd-i:ExchangeRateFinancialYearFunctionalCurrencySchemeAverage", "monetary10_8ItemType", 2, "g", 0, 530},
        {626, "bd-t:ProvisionsOtherSpecification", nullptr, 0, "EGeg", 0, 0},
        {627, "bd-i:ProvisionsOtherAllocation", "monetaryNoDecimals13VItemType", 2, "EG", 1, 626},
        {630, "bd-i:ProvisionsOtherDescription", "anstring70VItemType", 1, "eg", 0, 626},
        {634, "bd-i:ReinvestmentReserveDisposedBusinessAssetDepreciationPercentage", "perc3_2ItemType", 7, "eg", 0,
         631},
    };
    for (const Telling& t : telling) {
        SCOPED_TRACE(t.index);
        const TXbrlRecord& row = VpbElement(t.index);
        EXPECT_STREQ(row.Name, t.name);
        // A null type marks the tuple row, which has DataType 0 and so no type record to look up.
        if (t.type)
            EXPECT_STREQ(VpbDataType(row.DataType).TypeName, t.type);
        else
            EXPECT_EQ(row.DataType, 0);
        EXPECT_EQ(row.DataKind, t.kind);
        EXPECT_STREQ(row.CubeLetters, t.cube);
        EXPECT_EQ(row.Instant, t.instant);
        EXPECT_EQ(row.Parent, t.parent);
    }
}

// The expected counts add up to 734 (468 + 96 + 93 + 6 + 14 + 17 + 40), the whole table, so a row
// of any other kind would make one of them fail.
TEST(VpbElementTable, CountsByKindAndTypesAgree)
{
    std::map<int, int> kinds;
    int stockItems = 0;
    for (const TXbrlRecord& row : VpbElementRows()) {
        ++kinds[row.DataKind];
        // Tuple rows have DataType 0 and are skipped; for the rest, the kind stored in the row
        // must repeat the kind of its type.
        if (row.DataType) {
            EXPECT_EQ(VpbDataType(row.DataType).DataKind, row.DataKind) << row.Name;
        }
        // A maximum of two occurrences is reserved for nine members of the agricultural tuple at
        // 409.
        if (row.MaxOccurrences == 2) {
            ++stockItems;
            EXPECT_EQ(row.Parent, 409);
        }
    }
    EXPECT_EQ(kinds[dkMonetary], 468);
    EXPECT_EQ(kinds[dkText], 96);
    EXPECT_EQ(kinds[dkBoolean], 93);
    EXPECT_EQ(kinds[dkInteger], 6);
    EXPECT_EQ(kinds[dkDate], 14);
    EXPECT_EQ(kinds[dkDecimal], 17);
    EXPECT_EQ(kinds[dkTuple], 40);
    EXPECT_EQ(stockItems, 9);
    const TDataTypeRec& anstring70 = VpbDataType(VpbElement(39).DataType);
    EXPECT_EQ(anstring70.MinLength, 1);
    EXPECT_EQ(anstring70.MaxLength, 70);
}

// Every element a writer writes, with the writer's code: A and A-1 amounts, T texts, Y yes/no, DT dates,
// D1/D2/D2z decimals; a tuple member names its tuple.
TEST(VpbElementTable, EveryWrittenNamePresentWithItsWritersKind)
{
    // Each line holds three tab-separated fields: element name, tuple name and writer's code. A
    // "-" as tuple stands for the top level and becomes parent 0.
    std::ifstream file(std::string(TEST_DATA_DIR) + "/vpb_writer_names.txt");
    ASSERT_TRUE(file.good());
    std::string line;
    int count = 0;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string name, tuple, code;
        std::getline(fields, name, '\t');
        std::getline(fields, tuple, '\t');
        std::getline(fields, code, '\t');
        SCOPED_TRACE(line);
        ++count;
        const int parent = tuple == "-" ? 0 : VpbElementIndex(tuple);
        // A lookup that finds nothing gives 0. The loop below then takes the first row with that
        // name under whatever parent, since its condition fails once index is set.
        int index = VpbElementIndex(name, parent);
        // The address members have rows under the shareholder-benefit tuple's address tuples only, and a
        // subsidiary's name under the joining tuple and at the top level.
        for (const TXbrlRecord& row : VpbElementRows())
            if (index == 0 && name == row.Name)
                index = row.Index;
        // Ends the test at the first unknown name, before index 0 reaches VpbElement, which would
        // throw.
        ASSERT_NE(index, 0);
        const int kind = VpbElement(index).DataKind;
        // Amount-written elements of a text type, and the exchange rate written as text into a monetary type.
        const bool textByType = name == "nl-cd:HouseNumberNL" || name == "bd-i:FunctionalCurrencySchemeCurrencyFactor";
        const bool rateAsText = name == "bd-i:ExchangeRateFinancialYearFunctionalCurrencySchemeAverage";
        // The text exception holds only for the two names in textByType: HouseNumberNL with code A
        // passes as dkText, while another amount of that kind fails. Codes not named in this chain
        // end in the last branch and must be decimals.
        if (code == "A" || code == "A-1")
            EXPECT_TRUE(kind == dkMonetary || kind == dkInteger || (textByType && kind == dkText));
        else if (code == "T")
            EXPECT_TRUE(kind == dkText || (rateAsText && kind == dkMonetary));
        else if (code == "Y")
            EXPECT_EQ(kind, dkBoolean);
        else if (code == "DT")
            EXPECT_EQ(kind, dkDate);
        else
            EXPECT_EQ(kind, dkDecimal);
    }
    // Guards against an empty or cut-off data file, with which the loop would pass after checking
    // little or nothing.
    EXPECT_GT(count, 700);
}

// A default-constructed party must already answer from this table, with the same row numbers and
// the same range limits as the free functions.
TEST(VpbElementTable, PartyDataReadsTheTable)
{
    TBedr_Custom party;
    EXPECT_EQ(party.TableKind, 1);
    EXPECT_EQ(party.RowIndex(627), 627);
    EXPECT_EQ(party.ElementName(627), "bd-i:ProvisionsOtherAllocation");
    EXPECT_TRUE(party.IsInstant(627));
    EXPECT_EQ(party.ParentTuple(627), 626);
    // Tuple 626 has its members at 627 to 630, so row 630 is the fourth.
    EXPECT_EQ(party.Position(630), 4);
    EXPECT_EQ(party.CubeLetters(11), "EFGHIJKL");
    EXPECT_EQ(party.MaxOccurrences(409), 99);
    EXPECT_TRUE(party.AlwaysWritten(444));
    TDataTypeRec record;
    party.DataTypeRecord(party.DataTypeIndex(39), record);
    EXPECT_STREQ(record.TypeName, "anstring70VItemType");
    EXPECT_THROW(party.ElementName(735), RangeError);
    // Type index 0, the value tuple rows carry, has no record, so callers must test for it before
    // asking.
    EXPECT_THROW(party.DataTypeRecord(0, record), RangeError);
}

} // namespace
} // namespace halvorin
