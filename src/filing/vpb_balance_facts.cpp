// The balance-sheet and profit facts every VPB party writes from the profit statement of its package:
// this period's balance sheet and profit and loss account, the opening balance sheet in the begin contexts,
// and the tuples of the other-provision, warranty-provision and reinvestment-reserve detail lists. The
// declarant writes fiscal values, the parent and the subsidiaries the commercial values of their packages.

#include "filing/vpb_party.h"

#include "profit/winst_data.h"

#include <algorithm>
#include <vector>

namespace halvorin {

namespace {

// Which parties write a fact: all, only the declarant (fiscal mode), only while the master package is active.
enum TAanbod : std::uint8_t { aAltijd, aFiscaal, aMaster };
// When a fact is written at 0: never, always, or when the value (kind 0) of its row or total is not 0.
enum TForceer : std::uint8_t { fNee, fJa, fAlsWaarde };

// One fact: element name; source ('R' profit row, 'T' total, 'M' total minus row 40, 'P' total plus row 40,
// 'V' VAT debt field 0..2, 'W' retained profits); row number or total key; kind read; offer; force.
struct TBalansFeit {
    // An element may stand in both tables, as bd-i:GoodwillFiscal does: the method that walks the
    // table decides whether it becomes this period's fact or the opening one.
    const char* Element;
    // A letter the writing switch does not know is no error there: its amount stays 0. 'V' is
    // handled only in WriteFiscalBalanceAndResult.
    char Bron;
    // For 'R' this goes to GetWinst, for 'T', 'M' and 'P' to WinstSaldo, so row 4 and total 1001
    // are looked up in different ways. For 'W' it is not read, because RetainedProfits picks its
    // own rows.
    int Nummer;
    int Soort;
    // Tested only in WriteFiscalBalanceAndResult. The opening balance goes through its whole table
    // for any party.
    TAanbod Aanbod;
    // A conditional force lets a 0 through when the asset itself is there: with row 9 at 50000 and
    // a residual value of 0, the residual value is still written as 0; with row 9 at 0 as well it
    // is left out. It works for 'R' and 'T' only, as the other sources leave the deciding value at
    // 0.
    TForceer Forceer;
};

// Written from top to bottom by WriteFiscalBalanceAndResult. Kind 7 feeds the purchase-cost and
// nominal elements, 8 the residual values and 9 the soil values. These rows are for the declarant
// only and are forced by the kind 0 value of the same row or total, so their source and number
// must match those of the main fact. Only the asset total is forced unconditionally.
constexpr TBalansFeit kBalansEnResultaat[] = {
    {"bd-i:AssetsTotalAmountFiscal", 'T', 1063, 0, aAltijd, fJa},
    {"bd-i:IntangibleFixedAssetsTotalFiscal", 'T', 1001, 0, aAltijd, fNee},
    {"bd-i:GoodwillFiscal", 'R', 4, 0, aAltijd, fNee},
    {"bd-i:GoodwillPurchaseCostsFiscal", 'R', 4, 7, aFiscaal, fAlsWaarde},
    {"bd-i:IntangibleFixedAssetsOtherFiscal", 'T', 2011, 0, aAltijd, fNee},
    {"bd-i:IntangibleFixedAssetsOtherPurchaseOrProductionCostsFiscal", 'T', 2011, 7, aFiscaal, fAlsWaarde},
    {"bd-i:TangibleFixedAssetsFiscalTotal", 'T', 1002, 0, aAltijd, fNee},
    {"bd-i:BuildingsAndLandFiscal", 'T', 2012, 0, aAltijd, fNee},
    {"bd-i:MachinesAndInstallationsFiscal", 'R', 9, 0, aAltijd, fNee},
    {"bd-i:MachineryPurchaseCostsFiscal", 'R', 9, 7, aFiscaal, fAlsWaarde},
    {"bd-i:MachineryResidualValueFiscal", 'R', 9, 8, aFiscaal, fAlsWaarde},
    {"bd-i:FixedAssetsOtherFiscal", 'T', 2014, 0, aAltijd, fNee},
    {"bd-i:FixedAssetsOtherPurchaseCostsFiscal", 'T', 2014, 7, aFiscaal, fAlsWaarde},
    {"bd-i:FixedAssetsOtherResidualValueFiscal", 'T', 2014, 8, aFiscaal, fAlsWaarde},
    {"bd-i:EnvironmentalBusinessAssetsFiscal", 'R', 442, 0, aFiscaal, fNee},
    {"bd-i:EnvironmentalBusinessAssetsPurchaseCostsFiscal", 'R', 442, 7, aFiscaal, fAlsWaarde},
    {"bd-i:EnvironmentalBusinessAssetsResidualValueFiscal", 'R', 442, 8, aFiscaal, fAlsWaarde},
    {"bd-i:BuildingsOwnUseFiscal", 'R', 444, 0, aFiscaal, fNee},
    {"bd-i:BuildingsOwnUsePurchaseCostsFiscal", 'R', 444, 7, aFiscaal, fAlsWaarde},
    {"bd-i:BuildingsOwnUseResidualValueFiscal", 'R', 444, 8, aFiscaal, fAlsWaarde},
    {"bd-i:BuildingsOwnUseSoilValueFiscal", 'R', 444, 9, aFiscaal, fAlsWaarde},
    {"bd-i:BuildingsWithoutDepreciationFiscal", 'R', 446, 0, aFiscaal, fNee},
    {"bd-i:BuildingsPurchaseCostsWithoutDepreciationFiscal", 'R', 446, 7, aFiscaal, fAlsWaarde},
    {"bd-i:CompanyBuildingsFiscal", 'R', 445, 0, aFiscaal, fAlsWaarde},
    {"bd-i:CompanyBuildingPurchaseOrProductionCostsFiscal", 'R', 445, 7, aFiscaal, fAlsWaarde},
    {"bd-i:CompanyBuildingResidualValueFiscal", 'R', 445, 8, aFiscaal, fAlsWaarde},
    {"bd-i:CompanyBuildingSoilValueFiscal", 'R', 445, 9, aFiscaal, fAlsWaarde},
    {"bd-i:CompanySitesFiscal", 'R', 8, 0, aFiscaal, fNee},
    {"bd-i:CompanySitesPurchaseCostsFiscal", 'R', 8, 7, aFiscaal, fAlsWaarde},
    {"bd-i:CompanySitesResidualValueFiscal", 'R', 8, 8, aFiscaal, fAlsWaarde},
    {"bd-i:TangibleFixedAssetsOtherDepreciation", 'T', 2023, 0, aAltijd, fNee},
    {"bd-i:FinancialFixedAssetsTotalFiscal", 'T', 1003, 0, aAltijd, fNee},
    {"bd-i:ParticipatingInterests", 'T', 2015, 0, aAltijd, fNee},
    {"bd-i:LongTermReceivablesGroupCompaniesFiscal", 'R', 16, 0, aAltijd, fNee},
    {"bd-i:LongTermReceivablesGroupCompaniesNominal", 'R', 16, 7, aFiscaal, fAlsWaarde},
    {"bd-i:LongTermReceivablesParticipatingInterestCompaniesFiscal", 'R', 18, 0, aAltijd, fNee},
    {"bd-i:LongTermReceivablesParticipatingInterestCompaniesNominal", 'R', 18, 7, aFiscaal, fAlsWaarde},
    {"bd-i:FinancialFixedAssetsOtherFiscal", 'T', 2016, 0, aAltijd, fNee},
    {"bd-i:FinancialFixedAssetsOtherTaxNominalFiscal", 'T', 2016, 7, aFiscaal, fAlsWaarde},
    {"bd-i:StockTotalFiscal", 'T', 1004, 0, aAltijd, fNee},
    {"bd-i:StockExcludingWorkInProgress", 'T', 2017, 0, aAltijd, fNee},
    {"bd-i:WorkInProgressFiscal", 'R', 22, 0, aAltijd, fNee},
    {"bd-i:PaymentsCharitiesFiscal", 'R', 173, 0, aAltijd, fNee},
    {"bd-i:ReceivablesTotalFiscal", 'T', 1005, 0, aAltijd, fNee},
    {"bd-i:TradeAccountsReceivableFiscal", 'R', 26, 0, aAltijd, fNee},
    {"bd-i:ValueAddedTaxReceivablesFiscal", 'R', 25, 0, aAltijd, fNee},
    {"bd-i:ShortTermReceivablesGroupCompaniesFiscal", 'R', 27, 0, aAltijd, fNee},
    {"bd-i:ShortTermReceivablesGroupCompaniesNominal", 'R', 27, 7, aFiscaal, fAlsWaarde},
    {"bd-i:ShortTermReceivablesParticipatingInterestCompaniesFiscal", 'R', 28, 0, aAltijd, fNee},
    {"bd-i:ShortTermReceivablesParticipatingInterestCompaniesNominal", 'R', 28, 7, aFiscaal, fAlsWaarde},
    {"bd-i:ReceivablesOtherFiscal", 'T', 2019, 0, aAltijd, fNee},
    {"bd-i:SecuritiesFiscal", 'R', 33, 0, aAltijd, fNee},
    {"bd-i:LiquidAssetsTotalFiscal", 'T', 1007, 0, aAltijd, fNee},
    {"bd-i:LiabilitiesTotalFiscal", 'T', 1064, 0, aAltijd, fNee},
    {"bd-i:EquityCapitalBusinessAssetsTotalFiscal", 'T', 1021, 0, aAltijd, fNee},
    {"bd-i:PaidCalledUpCapitalFiscal", 'R', 36, 0, aAltijd, fNee},
    {"bd-i:InformalCapitalFiscal", 'R', 37, 0, aAltijd, fNee},
    {"bd-i:SharePremiumFiscal", 'R', 38, 0, aAltijd, fNee},
    {"bd-i:RetainedProfitsFiscal", 'W', 39, 0, aAltijd, fNee},
    {"bd-i:EqualizationReserveCostsFiscal", 'R', 93, 0, aAltijd, fNee},
    {"bd-i:ReinvestmentReserveFiscal", 'R', 96, 0, aAltijd, fNee},
    {"bd-i:TaxReservesOtherFiscal", 'T', 2026, 0, aAltijd, fNee},
    {"bd-i:ProvisionsTotalFiscal", 'M', 1022, 0, aAltijd, fNee},
    {"bd-i:WarrantyProvisionFiscal", 'R', 41, 0, aAltijd, fNee},
    {"bd-i:ProvisionAnnuityPensionAndRightOfStanding", 'T', 2018, 0, aAltijd, fNee},
    {"bd-i:OldAgeObligation", 'R', 40, 0, aAltijd, fNee},
    {"bd-i:ProvisionsOtherFiscal", 'T', 2027, 0, aAltijd, fNee},
    {"bd-i:LongTermDebtsTotal", 'P', 1023, 0, aAltijd, fNee},
    {"bd-i:ConvertibleLoansFiscal", 'R', 49, 0, aAltijd, fNee},
    {"bd-i:BondsFiscal", 'R', 50, 0, aAltijd, fNee},
    {"bd-i:LongTermDebtsGroupCompanies", 'R', 62, 0, aAltijd, fNee},
    {"bd-i:LongTermDebtsParticipatingInterestCompanies", 'R', 63, 0, aAltijd, fNee},
    {"bd-i:PayablesCreditInstitutionFiscal", 'R', 51, 0, aAltijd, fNee},
    {"bd-i:LongTermDebtsOther", 'R', 64, 0, aAltijd, fNee},
    {"bd-i:ShortTermDebtsTotal", 'T', 1024, 0, aAltijd, fNee},
    {"bd-i:AccountsPayableSuppliersTradeCreditors", 'R', 52, 0, aAltijd, fNee},
    {"bd-i:TradeReceivablesNominal", 'R', 26, 7, aFiscaal, fAlsWaarde},
    {"bd-i:ValueAddedTaxPayablesFiscal", 'R', 59, 0, aAltijd, fNee},
    {"bd-i:ValueAddedTaxPayableOrReceivablePartPrecedingPreviousFinancialyear", 'V', 0, 0, aFiscaal, fNee},
    {"bd-i:ValueAddedTaxPayableOrReceivablePartPreviousFinancialyear", 'V', 1, 0, aFiscaal, fNee},
    {"bd-i:ValueAddedTaxPayableOrReceivablePartThisFinancialyear", 'V', 2, 0, aFiscaal, fNee},
    {"bd-i:WageTaxDebt", 'T', 2020, 0, aAltijd, fNee},
    {"bd-i:ShortTermDebtsGroupCompanies", 'R', 53, 0, aAltijd, fNee},
    {"bd-i:ShortTermDebtsParticipatingInterestCompanies", 'R', 55, 0, aAltijd, fNee},
    {"bd-i:ShortTermDebtsOther", 'T', 2021, 0, aAltijd, fNee},
    {"bd-i:BalanceProfitCalculationForTaxPurposesFiscal", 'T', 1065, 0, aAltijd, fNee},
    {"bd-i:NormalBusinessActivitiesBusinessResultTotalFiscal", 'T', 1066, 0, aAltijd, fNee},
    {"bd-i:BusinessRevenuesFiscalTotal", 'T', 1041, 0, aAltijd, fNee},
    {"bd-i:TurnoverNetFiscal", 'R', 121, 0, aAltijd, fNee},
    {"bd-i:StockAndWorkInProgressChangeFiscal", 'R', 122, 0, aAltijd, fNee},
    {"bd-i:CapitalizedProductionOwnBusinessFiscal", 'R', 123, 0, aAltijd, fNee},
    {"bd-i:RevenuesOtherFiscal", 'T', 2028, 0, aAltijd, fNee},
    {"bd-i:BusinessExpenditureFiscalTotal", 'T', 1069, 0, aAltijd, fNee},
    {"bd-i:RawAncillaryMaterialsPurchasePriceSalesFiscal", 'R', 137, 0, aAltijd, fNee},
    {"bd-i:OutsourcedWorkCostsAndOtherExternalCostsFiscal", 'R', 138, 0, aAltijd, fNee},
    {"bd-i:WagesSalariesFiscal", 'R', 139, 0, aAltijd, fNee},
    {"bd-i:SocialSecurityCostsFiscal", 'R', 140, 0, aAltijd, fNee},
    {"bd-i:PensionCostsFiscal", 'R', 141, 0, aAltijd, fNee},
    {"bd-i:PersonnelCostsOtherFiscal", 'R', 142, 0, aAltijd, fNee},
    {"bd-i:BenefitsAndWageSubsidiesReceivedFiscal", 'R', 143, 0, aAltijd, fNee},
    {"bd-i:GoodwillDepreciationFiscal", 'R', 144, 0, aAltijd, fNee},
    {"bd-i:IntangibleFixedAssetsOtherDepreciation", 'R', 145, 0, aAltijd, fNee},
    {"bd-i:BuildingsLandDepreciationFiscal", 'T', 2022, 0, aAltijd, fNee},
    {"bd-i:MachineryDepreciationFiscal", 'R', 147, 0, aAltijd, fNee},
    {"bd-i:TangibleAndIntangibleFixedAssetsOtherValuationChangeAmount", 'T', 1045, 0, aAltijd, fNee},
    {"bd-i:CurrentAssetsSpecialValuationDecreaseAmount", 'T', 1046, 0, aAltijd, fNee},
    {"bd-i:CarAndTransportCostsFiscal", 'R', 152, 0, aAltijd, fNee},
    {"bd-i:AccommodationCostsFiscal", 'R', 153, 0, aAltijd, fNee},
    {"bd-i:MaintenanceOtherTangibleFixedAssetsFiscal", 'R', 154, 0, aAltijd, fNee},
    {"bd-i:SalesCostsFiscal", 'R', 155, 0, aAltijd, fNee},
    {"bd-i:CostOtherFiscal", 'R', 165, 0, aAltijd, fNee},
    {"bd-i:EnvironmentalBusinessAssetsDepreciation", 'R', 451, 0, aFiscaal, fNee},
    {"bd-i:CompanyBuildingsDepreciationFiscal", 'R', 454, 0, aFiscaal, fNee},
    {"bd-i:BuildingsOwnUseDepreciationFiscal", 'R', 453, 0, aFiscaal, fNee},
    {"bd-i:CompanySitesEtcDepreciationSpecificationAmountFiscal", 'R', 146, 0, aFiscaal, fNee},
    {"bd-i:BusinessFinanciaResultFiscalTotal", 'T', 1048, 0, aAltijd, fNee},
    {"bd-i:RevenuesOnReceivablesGroupCompanies", 'R', 124, 0, aAltijd, fNee},
    {"bd-i:RevenuesOnReceivablesParticipatingInterestCompanies", 'R', 126, 0, aAltijd, fNee},
    {"bd-i:RevenuesOtherReceivablesFiscal", 'R', 128, 0, aAltijd, fNee},
    {"bd-i:RevenuesBankCreditsFiscal", 'R', 127, 0, aAltijd, fNee},
    {"bd-i:DividendExceptParticipatingInterestDividendFiscal", 'R', 131, 0, aAltijd, fNee},
    {"bd-i:ProfitDueToDebtRemission", 'R', 120, 0, aAltijd, fNee},
    {"bd-i:ReceivablesValuationChangeAmount", 'T', 2024, 0, aAltijd, fNee},
    {"bd-i:StockValuationChangeAmount", 'T', 2025, 0, aAltijd, fNee},
    {"bd-i:CostsOnReceivablesGroupCompanies", 'R', 156, 0, aAltijd, fNee},
    {"bd-i:CostsOnReceivablesParticipatingInterestCompanies", 'R', 157, 0, aAltijd, fNee},
    {"bd-i:InterestExpenditureEtcCostsDebtsFiscal", 'R', 158, 0, aAltijd, fNee},
    {"bd-i:ParticipatingInterestResultTotalFiscal", 'T', 1049, 0, aAltijd, fNee},
    {"bd-i:ExtraordinaryBusinessResultsFiscal", 'T', 1052, 0, aAltijd, fNee},
    {"bd-i:BenefitsOrLossesRemovalSubsidiaryTerminationTaxEntityFiscal", 'R', 167, 0, aAltijd, fNee},
    {"bd-i:AssetsBookProfitsFiscal", 'R', 166, 0, aAltijd, fNee},
    {"bd-i:AssetsBookLossFiscal", 'R', 172, 0, aAltijd, fNee},
    {"bd-i:ExtraordinaryIncomeBusinessOtherFiscal", 'R', 168, 0, aAltijd, fNee},
    {"bd-i:ReinvestmentReservesWriteDownFiscal", 'R', 171, 0, aAltijd, fNee},
    {"bd-i:ExtraordinaryExpenditureBusinessOtherFiscal", 'R', 174, 0, aAltijd, fNee},
    {"bd-i:CompartmentReserveTaxed", 'R', 97, 0, aMaster, fNee},
    {"bd-i:CompartmentReserveTaxedAddition", 'R', 97, 3, aMaster, fNee},
    {"bd-i:CompartmentReserveTaxedWithdrawal", 'R', 97, 4, aMaster, fNee},
};
// Written by WriteOpeningBalance, which uses only the element, source, number and kind. Offer and
// force are the same in each row here, and changing them has no effect. The sources and numbers
// equal those of the table above, because the previous year is selected by the mode the guard sets
// and not by other rows or keys.
constexpr TBalansFeit kBeginBalans[] = {
    {"bd-i:IntangibleFixedAssetsTotalFiscal", 'T', 1001, 0, aAltijd, fNee},
    {"bd-i:GoodwillFiscal", 'R', 4, 0, aAltijd, fNee},
    {"bd-i:IntangibleFixedAssetsOtherFiscal", 'T', 2011, 0, aAltijd, fNee},
    {"bd-i:TangibleFixedAssetsFiscalTotal", 'T', 1002, 0, aAltijd, fNee},
    {"bd-i:BuildingsAndLandFiscal", 'T', 2012, 0, aAltijd, fNee},
    {"bd-i:MachinesAndInstallationsFiscal", 'R', 9, 0, aAltijd, fNee},
    {"bd-i:FixedAssetsOtherFiscal", 'T', 2014, 0, aAltijd, fNee},
    {"bd-i:FinancialFixedAssetsTotalFiscal", 'T', 1003, 0, aAltijd, fNee},
    {"bd-i:ParticipatingInterests", 'T', 2015, 0, aAltijd, fNee},
    {"bd-i:LongTermReceivablesGroupCompaniesFiscal", 'R', 16, 0, aAltijd, fNee},
    {"bd-i:LongTermReceivablesParticipatingInterestCompaniesFiscal", 'R', 18, 0, aAltijd, fNee},
    {"bd-i:FinancialFixedAssetsOtherFiscal", 'T', 2016, 0, aAltijd, fNee},
    {"bd-i:ReceivablesTotalFiscal", 'T', 1005, 0, aAltijd, fNee},
    {"bd-i:TradeAccountsReceivableFiscal", 'R', 26, 0, aAltijd, fNee},
    {"bd-i:ValueAddedTaxReceivablesFiscal", 'R', 25, 0, aAltijd, fNee},
    {"bd-i:ShortTermReceivablesGroupCompaniesFiscal", 'R', 27, 0, aAltijd, fNee},
    {"bd-i:ShortTermReceivablesParticipatingInterestCompaniesFiscal", 'R', 28, 0, aAltijd, fNee},
    {"bd-i:ReceivablesOtherFiscal", 'T', 2019, 0, aAltijd, fNee},
    {"bd-i:PaidCalledUpCapitalFiscal", 'R', 36, 0, aAltijd, fNee},
    {"bd-i:InformalCapitalFiscal", 'R', 37, 0, aAltijd, fNee},
    {"bd-i:SharePremiumFiscal", 'R', 38, 0, aAltijd, fNee},
    {"bd-i:RetainedProfitsFiscal", 'W', 39, 0, aAltijd, fNee},
    {"bd-i:EqualizationReserveCostsFiscal", 'R', 93, 0, aAltijd, fNee},
    {"bd-i:ReinvestmentReserveFiscal", 'R', 96, 0, aAltijd, fNee},
    {"bd-i:ProvisionsTotalFiscal", 'M', 1022, 0, aAltijd, fNee},
    {"bd-i:WarrantyProvisionFiscal", 'R', 41, 0, aAltijd, fNee},
    {"bd-i:OldAgeObligation", 'R', 40, 0, aAltijd, fNee},
    {"bd-i:ProvisionAnnuityPensionAndRightOfStanding", 'T', 2018, 0, aAltijd, fNee},
    {"bd-i:ProvisionsOtherFiscal", 'T', 2027, 0, aAltijd, fNee},
    {"bd-i:ShortTermDebtsTotal", 'T', 1024, 0, aAltijd, fNee},
    {"bd-i:AccountsPayableSuppliersTradeCreditors", 'R', 52, 0, aAltijd, fNee},
    {"bd-i:ValueAddedTaxPayablesFiscal", 'R', 59, 0, aAltijd, fNee},
    {"bd-i:WageTaxDebt", 'T', 2020, 0, aAltijd, fNee},
    {"bd-i:ShortTermDebtsGroupCompanies", 'R', 53, 0, aAltijd, fNee},
    {"bd-i:ShortTermDebtsParticipatingInterestCompanies", 'R', 55, 0, aAltijd, fNee},
    {"bd-i:ShortTermDebtsOther", 'T', 2021, 0, aAltijd, fNee},
    {"bd-i:AssetsTotalAmountFiscal", 'T', 1063, 0, aAltijd, fNee},
    {"bd-i:BondsFiscal", 'R', 50, 0, aAltijd, fNee},
    {"bd-i:ConvertibleLoansFiscal", 'R', 49, 0, aAltijd, fNee},
    {"bd-i:LiabilitiesTotalFiscal", 'T', 1064, 0, aAltijd, fNee},
    {"bd-i:EquityCapitalBusinessAssetsTotalFiscal", 'T', 1021, 0, aAltijd, fNee},
    {"bd-i:LiquidAssetsTotalFiscal", 'T', 1007, 0, aAltijd, fNee},
    {"bd-i:LongTermDebtsTotal", 'P', 1023, 0, aAltijd, fNee},
    {"bd-i:LongTermDebtsGroupCompanies", 'R', 62, 0, aAltijd, fNee},
    {"bd-i:LongTermDebtsOther", 'R', 64, 0, aAltijd, fNee},
    {"bd-i:LongTermDebtsParticipatingInterestCompanies", 'R', 63, 0, aAltijd, fNee},
    {"bd-i:PayablesCreditInstitutionFiscal", 'R', 51, 0, aAltijd, fNee},
    {"bd-i:SecuritiesFiscal", 'R', 33, 0, aAltijd, fNee},
    {"bd-i:StockExcludingWorkInProgress", 'T', 2017, 0, aAltijd, fNee},
    {"bd-i:StockTotalFiscal", 'T', 1004, 0, aAltijd, fNee},
    {"bd-i:TaxReservesOtherFiscal", 'T', 2026, 0, aAltijd, fNee},
    {"bd-i:WorkInProgressFiscal", 'R', 22, 0, aAltijd, fNee},
    {"bd-i:CompartmentReserveTaxed", 'R', 97, 0, aAltijd, fNee},
};

// This row is moved from the provisions to the long-term debts: 'M' takes it out of the one total
// and 'P' adds it to the other. With totals of 100 and 200 and this row at 30, the facts are 70
// and 230, so their sum stays 300. Both sides must use the same row.
constexpr int kRijOudedagsverplichting = 40;
constexpr int kRijWinstreserves = 39;
// This row and the next count towards the retained profits only while a slave package is active;
// see RetainedProfits.
constexpr int kRijHerwaarderingsreserve = 116;
constexpr int kRijWettelijkeReserve = 117;
constexpr int kRijGarantievoorziening = 41;
// This row and the next share one tuple type, so their items end up in one list of other
// provisions.
constexpr int kRijMilieuvoorziening = 45;
constexpr int kRijOverigeVoorzieningen = 46;

// The element indexes of a fact table, looked up once by name.
template <std::size_t N>
const std::vector<int>& ElementIndexes(const TBalansFeit (&table)[N])
{
    // The cache belongs to the template instance, which is chosen by the table's length N and not
    // by the table itself. The two tables must therefore differ in length, as they do; with equal
    // lengths the second one asked for would get the indexes of the first.
    static const std::vector<int> indexes = [&table] {
        std::vector<int> v;
        // Position i in the result belongs to row i of the table; the writing loops rely on that
        // to pair element and fact.
        for (const TBalansFeit& f : table)
            v.push_back(VpbElementByName(f.Element));
        return v;
    }();
    return indexes;
}

// Sets the profit component's commercial-values flag and the party's previous-year mode for one operation
// and restores both, also when an exception passes.
class TWeergaveGuard {
public:
    // The initialiser list saves both old values before the body changes anything. The profit data
    // and the mode are held by reference, so both must outlive the guard.
    TWeergaveGuard(THlvWinstData& data, bool commercieel, std::uint8_t& vorigJaar, bool vorigJaarAan)
        : data_(data), oudCommercieel_(data.CommercieelWeergave), vorigJaar_(vorigJaar), oudVorigJaar_(vorigJaar)
    {
        data.CommercieelWeergave = commercieel;
        // Without vorigJaarAan the mode is left as it was, not cleared, so
        // WriteFiscalBalanceAndResult keeps whatever mode is on when it is called.
        if (vorigJaarAan)
            vorigJaar = 1;
    }
    ~TWeergaveGuard()
    {
        data_.CommercieelWeergave = oudCommercieel_;
        vorigJaar_ = oudVorigJaar_;
    }
    TWeergaveGuard(const TWeergaveGuard&) = delete;
    TWeergaveGuard& operator=(const TWeergaveGuard&) = delete;

private:
    THlvWinstData& data_;
    bool oudCommercieel_;
    std::uint8_t& vorigJaar_;
    std::uint8_t oudVorigJaar_;
};

// The answer with this number decides whether the opening balance is written at all; see
// WriteOpeningBalance.
constexpr int kJnVorigJaarsturen = 142;

} // namespace

// Gives the element names in table order, with each row included whatever its offer or force, so a
// party may write fewer facts than are named here. The names of the detail tuples and their
// members are not added. The pointers refer to string literals and stay valid for the whole run.
std::vector<const char*> VpbBalanceFactNames(bool openingBalance)
{
    std::vector<const char*> names;
    if (openingBalance)
        for (const TBalansFeit& f : kBeginBalans) names.push_back(f.Element);
    else
        for (const TBalansFeit& f : kBalansEnResultaat) names.push_back(f.Element);
    return names;
}

// With a slave package active the reserves stand in three rows, read with kind 1, and the fact is
// their sum: 100 in row 39, 20 in row 116 and 5 in row 117 give 125. Otherwise row 39 alone is
// taken, with kind 0.
long double TXBRL_VCust::RetainedProfits(bool) const
{
    if (WinstData().IsSlaveActive())
        return GetWinst(kRijWinstreserves, 1) + GetWinst(kRijHerwaarderingsreserve, 1)
               + GetWinst(kRijWettelijkeReserve, 1);
    return GetWinst(kRijWinstreserves, 0);
}

namespace {

// The value of one fact and the value that decides a conditional force.
struct TFeitWaarde {
    long double Bedrag = 0;
    long double Waarde = 0;
};

} // namespace

// Writes this period's facts in three steps: the table, the provision tuples for the declarant,
// and the reinvestment rows while the master package is active. The first write that fails ends
// the method with false; later steps are not tried, and the guard still puts the commercial flag
// back.
bool TXBRL_VCust::WriteFiscalBalanceAndResult(bool fiscal)
{
    THlvWinstData& data = WinstData();
    // The flag must be in place before the first amount is read, so that a party that is not
    // fiscal gets commercial values.
    TWeergaveGuard guard(data, !fiscal, PreviousYearMode, false);
    const std::vector<int>& elements = ElementIndexes(kBalansEnResultaat);
    const bool master = !data.IsSlaveActive();
    for (std::size_t i = 0; i < std::size(kBalansEnResultaat); ++i) {
        const TBalansFeit& f = kBalansEnResultaat[i];
        if ((f.Aanbod == aFiscaal && !fiscal) || (f.Aanbod == aMaster && !master))
            continue;
        long double bedrag = 0;
        long double waarde = 0;
        switch (f.Bron) {
        case 'R':
            bedrag = GetWinst(f.Nummer, f.Soort);
            // The deciding value is kind 0 of the same row, also when the amount itself is kind 7,
            // 8 or 9. It is fetched only where the force asks for it.
            waarde = f.Forceer == fAlsWaarde ? GetWinst(f.Nummer, 0) : 0;
            break;
        case 'T':
            bedrag = WinstSaldo(f.Nummer, f.Soort);
            waarde = f.Forceer == fAlsWaarde ? WinstSaldo(f.Nummer, 0) : 0;
            break;
        case 'M': bedrag = WinstSaldo(f.Nummer, 0) - GetWinst(kRijOudedagsverplichting, 0); break;
        case 'P': bedrag = WinstSaldo(f.Nummer, 0) + GetWinst(kRijOudedagsverplichting, 0); break;
        case 'W': bedrag = RetainedProfits(false); break;
        case 'V': {
            const TBtwSchuldSpec& btw = data.GetBTWSpec();
            // The VAT debt is split by financial year: 0 gives the older years, 1 the previous one
            // and any other number the current one.
            bedrag = f.Nummer == 0 ? btw.OBOudereBoekjaren : f.Nummer == 1 ? btw.OBBoekjaarMinus1 : btw.OBBoekjaar;
            break;
        }
        default: break;
        }
        const bool force = f.Forceer == fJa || (f.Forceer == fAlsWaarde && waarde != 0);
        if (!WriteAmount(true, elements[i], force, bedrag))
            return false;
    }
    // The provision tuples take their amounts from the fiscal getters of the rows, so they belong
    // only to a party that writes fiscal values.
    if (fiscal && (!WriteOtherProvisions() || !WriteWarrantyProvisions()))
        return false;
    if (master) {
        const int tuple = VpbElementByName("bd-t:ReinvestmentReserveSpecification");
        const THerInvList& rows = data.GetWHerInv();
        for (int n = 0; n < rows.Count(); ++n)
            if (!WriteReinvestmentRow(n, tuple))
                return false;
    }
    return true;
}

bool TXBRL_VCust::WriteOpeningBalance(bool fiscal)
{
    // When the return does not ask for the previous year's figures this is no failure: true lets
    // the caller go on.
    if (!ReturnIsJa(kJnVorigJaarsturen))
        return true;
    // The commercial flag and the previous-year mode hold for the whole loop, RetainedProfits
    // included. They are set only after the early return above, and go back to their old state on
    // success, on a failed write and on an exception.
    TWeergaveGuard guard(WinstData(), !fiscal, PreviousYearMode, true);
    const std::vector<int>& elements = ElementIndexes(kBeginBalans);
    for (std::size_t i = 0; i < std::size(kBeginBalans); ++i) {
        const TBalansFeit& f = kBeginBalans[i];
        long double bedrag = 0;
        switch (f.Bron) {
        case 'R': bedrag = GetWinst(f.Nummer, f.Soort); break;
        case 'T': bedrag = WinstSaldo(f.Nummer, f.Soort); break;
        case 'M': bedrag = WinstSaldo(f.Nummer, 0) - GetWinst(kRijOudedagsverplichting, 0); break;
        case 'P': bedrag = WinstSaldo(f.Nummer, 0) + GetWinst(kRijOudedagsverplichting, 0); break;
        case 'W': bedrag = RetainedProfits(true); break;
        default: break;
        }
        // No row is forced here, so an opening amount of 0 is left out, even for the asset total,
        // which the table for this period does force.
        if (!WriteAmountBegin(true, elements[i], false, bedrag))
            return false;
    }
    return true;
}

namespace {

// The names of a provision detail tuple and its four members.
struct TVoorzieningTuple {
    // The two constants below fill these by position, and all are plain strings, so a swapped pair
    // would compile and put an amount under the wrong element.
    const char* Tuple;
    const char* Toevoeging;
    const char* Bedrag;
    const char* Omschrijving;
    const char* Onttrekking;
};

constexpr TVoorzieningTuple kOverigeVoorziening = {
    "bd-t:ProvisionsOtherSpecification", "bd-i:ProvisionsOtherAllocation", "bd-i:ProvisionsOtherAmount",
    "bd-i:ProvisionsOtherDescription", "bd-i:ProvisionsOtherWithdrawal"};
constexpr TVoorzieningTuple kGarantievoorziening = {
    "bd-t:WarrantyProvisionSpecification", "bd-i:WarrantyProvisionAllocationAmount",
    "bd-i:WarrantyProvisionFiscalAmount", "bd-i:WarrantyProvisionDescription", "bd-i:WarrantyProvisionWithdrawal"};

} // namespace

// For each row number given, writes one tuple per member of a fiscal unity that has an amount
// there, then one per filled item of the package itself. The array is only read. With numbered
// set, a description starts with the position in the list and a dot. False means that a write
// failed; a row number that is not found throws instead.
bool TXBRL_VCust::WriteProvisionTuples(int rowNumbers[], int rowCount, const char* tupleName,
                                       const char* allocationName, const char* amountName,
                                       const char* descriptionName, const char* withdrawalName, bool numbered)
{
    THlvWinstData& data = WinstData();
    const int tuple = VpbElementByName(tupleName);
    const int allocation = VpbElementByName(allocationName, tuple);
    const int amount = VpbElementByName(amountName, tuple);
    const int description = VpbElementByName(descriptionName, tuple);
    const int withdrawal = VpbElementByName(withdrawalName, tuple);
    // Opens the tuple, writes its four members and closes it. The chain stops at the first
    // failure, before Pull, so a caller that gets false must give up at once and write nothing
    // more.
    auto writeTuple = [&](bool offered, long double toe, long double bedrag, const std::string& omschrijving,
                          long double af) {
        return Push(tuple) && WriteAmount(offered, allocation, false, toe) && WriteAmount(offered, amount, false, bedrag)
               && WriteText(omschrijving, offered, false, description) && WriteAmount(offered, withdrawal, false, af)
               && Pull(tuple);
    };
    for (int r = 0; r < rowCount; ++r) {
        const int number = rowNumbers[r];
        // The members' rows, for a fiscal unity whose consolidation the program makes.
        if (data.IsFiscaleEenheid() && !data.IsSlaveActive() && !data.IsManualFiscaleEenheid()) {
            for (int i = 0; i < data.SlaveCount(); ++i) {
                TLWinstSlave* member = data.GetSlave(i);
                // An empty slot or a company that is not in the unity at year end is passed over.
                // Its position still counts, so numbered descriptions keep the index in the member
                // list.
                if (!member || !member->IsMemberAtYearEnd())
                    continue;
                const TLRowData* row = member->GetRowDataByNr(number);
                // The row numbers are constants of this file, so a missing row is an error in the
                // program or the package and not a failed write.
                if (!row)
                    throw EHlvFouten("TXBRL_VCust.GetWinst: fout index " + std::to_string(number));
                const long double t = row->GetFiscaalExcl();
                if (t == 0)
                    continue;
                const long double l = row->GetFiscaalVJExcl();
                const std::string omschrijving =
                    (numbered ? std::to_string(i) + ". Dochter " : std::string("Dochter ")) + member->Bedrijfsnaam;
                // For a member the movement is derived from two amounts, and at most one side is
                // filled: from l = 100 to t = 80 gives allocation 0 and withdrawal 20, from 100 to
                // 120 gives 20 and 0. Equal amounts give 0 for both.
                if (!writeTuple(true, std::max(t - l, 0.0L), t, omschrijving, std::max(l - t, 0.0L)))
                    return false;
            }
        }
        // The package's own items follow in any case, so a fiscal unity can have tuples of its
        // members and of its own under one element.
        const TLRowData* row = data.GetRowDataByNr(number);
        if (!row)
            throw EHlvFouten("TXBRL_VCust.GetWinst: fout index " + std::to_string(number));
        // Decided by the row's total and not per item: with items of 50 and -50 the total is 0 and
        // both are passed on as not offered.
        const bool offered = row->GetFiscaalExcl() != 0;
        for (int i = 0; i < row->Count(); ++i) {
            const TWinstItem& item = *row->GetItem(i);
            if (item.IsEmpty())
                continue;
            // The number is the position in the row, so a skipped empty item leaves a gap: if item
            // 1 is empty, the numbers run 0, 2. Each row starts again at 0.
            const std::string omschrijving = numbered ? std::to_string(i) + ". " + item.Omsch : item.Omsch;
            // Unlike a member, an item brings its own addition and withdrawal, so nothing is
            // derived from a difference here.
            if (!writeTuple(offered, item.GetToename(), item.GetFiscaalExcl(), omschrijving, item.GetAfname()))
                return false;
        }
    }
    return true;
}

bool TXBRL_VCust::WriteOtherProvisions()
{
    int rows[] = {kRijMilieuvoorziening, kRijOverigeVoorzieningen};
    const TVoorzieningTuple& t = kOverigeVoorziening;
    return WriteProvisionTuples(rows, 2, t.Tuple, t.Toevoeging, t.Bedrag, t.Omschrijving, t.Onttrekking, false);
}

bool TXBRL_VCust::WriteWarrantyProvisions()
{
    int rows[] = {kRijGarantievoorziening};
    const TVoorzieningTuple& t = kGarantievoorziening;
    // Numbered, so the first warranty item is described as "0. " and its text; the other
    // provisions carry their text as it is.
    return WriteProvisionTuples(rows, 1, t.Tuple, t.Toevoeging, t.Bedrag, t.Omschrijving, t.Onttrekking, true);
}

bool TXBRL_VCust::WriteReinvestmentRow(int rowIndex, int tupleElement)
{
    const THerInvAfsc* row = WinstData().GetWHerInv().GetAfsc(rowIndex);
    // An absent or invalid row counts as done: true lets the loop in WriteFiscalBalanceAndResult
    // go on with the next row, where false would end the whole method.
    if (!row || !row->IsValid())
        return true;
    const int t = tupleElement;
    // Each part runs only if the one before it succeeded, and the tuple is closed last. The
    // lookups take the tuple index as second argument, so the caller must pass the index of the
    // reinvestment tuple. The percentage goes through WriteDecimal2 instead of WriteAmount, and
    // the year is written as text.
    return Push(t)
           && WriteAmount(true, VpbElementByName("bd-i:ReinvestmentReserveDisposedBusinessAssetBookValueAtTransferTime", t),
                          false, row->BoekWaard)
           && WriteDecimal2(true, VpbElementByName("bd-i:ReinvestmentReserveDisposedBusinessAssetDepreciationPercentage", t),
                            false, row->AfscPerc)
           && WriteText(row->Omsch, true, false,
                        VpbElementByName("bd-i:ReinvestmentReserveDisposedBusinessAssetDescription", t))
           && WriteAmount(true, VpbElementByName("bd-i:ReinvestmentReserveDisposedBusinessAssetBookProfit", t), false,
                          row->BoekWinst)
           && WriteText(row->JaarVreemd, true, false,
                        VpbElementByName("bd-i:ReinvestmentReserveDisposedBusinessAssetYear", t))
           && Pull(t);
}

} // namespace halvorin
