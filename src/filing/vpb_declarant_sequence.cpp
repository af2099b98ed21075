#include "filing/vpb_declarant.h"

#include "foundation/float_routines.h"
#include "foundation/str_types.h"
#include "profit/profit_packages.h"
#include "profit/winst_data.h"
#include "returnmodel/return_data.h"
#include "returnmodel/value_names.h"

#include <map>

namespace halvorin {

// ---------------------------------------------------------------------------------------------------------
// Return entries by name.

namespace {

using K = TFeitSoort;
using V = TVoorwaardeSoort;

using TNaamIndex = std::map<std::string, int, std::less<>>;

const TNaamIndex& NamenVan(TWaardeArray array, int size)
{
    static std::map<TWaardeArray, TNaamIndex> cache;
    auto [it, nieuw] = cache.try_emplace(array);
    if (nieuw)
        for (int i = 1; i <= size; ++i) {
            std::string naam = WaardeNaam(array, i);
            if (!naam.empty())
                it->second.emplace(std::move(naam), i);
        }
    return it->second;
}

int Zoek(const TNaamIndex& namen, std::string_view name)
{
    auto it = namen.find(name);
    return it == namen.end() ? 0 : it->second;
}

int Vereist(int index, std::string_view soort, std::string_view name)
{
    if (index == 0)
        throw EHlvFouten("Aangifte: onbekend" + std::string(soort) + " " + std::string(name));
    return index;
}

const TNaamIndex& JaNeeNamen() { return NamenVan(TWaardeArray::JaNee, 200); }
const TNaamIndex& StringNamen() { return NamenVan(TWaardeArray::Strings, 60); }
const TNaamIndex& BiljetNamen() { return NamenVan(TWaardeArray::BiljetArray, 300); }
const TNaamIndex& VpNamen() { return NamenVan(TWaardeArray::VpArray, 500); }
const TNaamIndex& GwwNamen() { return NamenVan(TWaardeArray::GwwArray, 150); }
const TNaamIndex& MemoNamen() { return NamenVan(TWaardeArray::MemoRij, 200); }

} // namespace

int JaNeeIndex(std::string_view name) { return Vereist(Zoek(JaNeeNamen(), name), "e vraag", name); }
int StringIndex(std::string_view name) { return Vereist(Zoek(StringNamen(), name), "e tekst", name); }
int MemoIndex(std::string_view name) { return Vereist(Zoek(MemoNamen(), name), "e toelichting", name); }

long double AmountByName(std::string_view name)
{
    if (int i = Zoek(BiljetNamen(), name))
        return Aangifte().BiljetArray[i];
    if (int i = Zoek(VpNamen(), name))
        return Aangifte().VpArray[i];
    if (int i = Zoek(GwwNamen(), name))
        return Aangifte().GwwArray[i];
    Vereist(0, " bedrag", name);
    return 0;
}

const std::string& JaNeeByName(std::string_view name) { return Aangifte().JaNee[JaNeeIndex(name)]; }

bool IsJaByName(std::string_view name)
{
    const std::string& v = JaNeeByName(name);
    return !v.empty() && (v[0] == 'j' || v[0] == 'J');
}

bool GelijkJByName(std::string_view name) { return JaNeeByName(name) == "j"; }

// ---------------------------------------------------------------------------------------------------------
// Writing the rows.

bool DeclConditie(const TVoorwaarde& v)
{
    switch (v.Soort) {
    case V::Altijd: return true;
    case V::IsJa: return IsJaByName(v.Sleutel);
    case V::GelijkJ: return GelijkJByName(v.Sleutel);
    case V::Positief: return RoundHalfEven(AmountByName(v.Sleutel)) > 0;
    case V::Functie: return v.Functie();
    }
    return false;
}

namespace {

long double RowAmount(const TXBRL_VCust& party, const TDeclFeit& row)
{
    if (row.Bedrag)
        return row.Bedrag(party);
    if (row.WinstRij > 0)
        return party.GetWinst(row.WinstRij, row.WinstSoort);
    return AmountByName(row.Bron);
}

std::string RowText(const TDeclFeit& row)
{
    if (row.Tekst)
        return row.Tekst();
    if (row.Memo)
        return MemoText(MemoIndex(row.Bron));
    if (row.Soort == K::Y)
        return JaNeeByName(row.Bron);
    return Aangifte().Strings[StringIndex(row.Bron)];
}

bool WriteRow(TXBRL_VCust& party, const TDeclFeit& row)
{
    const bool offered = DeclConditie(row.Voorwaarde);
    if (!offered)
        return true;
    const int element = VpbElementByName(row.Element);
    const bool force = row.OokNul || (row.OokNulAls && row.OokNulAls());
    switch (row.Soort) {
    case K::Y: return party.WriteJN(RowText(row), true, row.OnwaarAlsLeeg, element);
    case K::T: return party.WriteText(RowText(row), true, false, element);
    case K::DT: return party.WriteDate(RowText(row), true, element);
    case K::A: return party.WriteAmount(true, element, force, RowAmount(party, row));
    case K::A1: return party.WriteAmountBegin(true, element, force, RowAmount(party, row));
    case K::D1: return party.WriteDecimal1(true, element, force, RowAmount(party, row));
    case K::D2: return party.WriteDecimal2(true, element, force, RowAmount(party, row));
    case K::D2z: return party.WriteDecimal2Padded(true, element, force, RowAmount(party, row));
    case K::Tuple: return row.Tuple(party, element);
    }
    return false;
}

} // namespace

bool WriteDeclFacts(TXBRL_VCust& party, std::span<const TDeclFeit> rows)
{
    for (const TDeclFeit& row : rows)
        if (!WriteRow(party, row))
            return false;
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// The sequence from the message type to the taxable amount.

namespace {

constexpr TDeclFeit Rij(int s, const char* element, K soort, const char* bron, TVoorwaarde v = {}, bool ookNul = false,
                        bool onwaarAlsLeeg = false)
{
    TDeclFeit r;
    r.Sectie = s;
    r.Element = element;
    r.Soort = soort;
    r.Bron = bron;
    r.Voorwaarde = v;
    r.OokNul = ookNul;
    r.OnwaarAlsLeeg = onwaarAlsLeeg;
    return r;
}

constexpr TDeclFeit Memo(int s, const char* element, const char* memo, TVoorwaarde v = {})
{
    TDeclFeit r = Rij(s, element, K::T, memo, v);
    r.Memo = true;
    return r;
}

constexpr TDeclFeit Winst(int s, const char* element, K soort, int rij, int winstSoort, TVoorwaarde v, bool ookNul)
{
    TDeclFeit r = Rij(s, element, soort, nullptr, v, ookNul);
    r.WinstRij = rij;
    r.WinstSoort = winstSoort;
    return r;
}

constexpr TDeclFeit Bedrag(int s, const char* element, K soort, long double (*f)(const TXBRL_VCust&), TVoorwaarde v = {},
                           bool ookNul = false)
{
    TDeclFeit r = Rij(s, element, soort, nullptr, v, ookNul);
    r.Bedrag = f;
    return r;
}

constexpr TDeclFeit Tekst(int s, const char* element, K soort, std::string (*f)(), TVoorwaarde v = {},
                          bool onwaarAlsLeeg = false)
{
    TDeclFeit r = Rij(s, element, soort, nullptr, v, false, onwaarAlsLeeg);
    r.Tekst = f;
    return r;
}

constexpr TDeclFeit Tuple(int s, const char* element, bool (*f)(TXBRL_VCust&, int), TVoorwaarde v = {})
{
    TDeclFeit r = Rij(s, element, K::Tuple, nullptr, v);
    r.Tuple = f;
    return r;
}

constexpr TDeclFeit OokNulAls(TDeclFeit r, bool (*f)())
{
    r.OokNulAls = f;
    return r;
}

constexpr TVoorwaarde Als(bool (*f)()) { return {V::Functie, nullptr, f}; }

// Section 1.
std::string MessageType() { return GelijkJByName("jn_cbiljetkeus") ? "83" : "81"; }
bool TegenbewijsVerbonden() { return GelijkJByName("jn_Tegenbewijs") && GelijkJByName("jn_Artikel10bijverbondenLichaam"); }
bool HeffingBeantwoord()
{
    const std::string& v = JaNeeByName("jn_CompenserendeHeffing");
    return v == "j" || v == "n";
}
std::string KennisHeffing() { return HeffingBeantwoord() ? "j" : "n"; }
bool SchuldHeffingGevraagd() { return TegenbewijsVerbonden() && HeffingBeantwoord(); }

// Section 3.
bool ApvGespecificeerd() { return AmountByName("IncSpecAPV") == 1; }

// Section 4: the holding table, row 0 revenues, 1 costs, 2 balance.
const TModelB& ModelB() { return *Aangifte().Lijsten.ModelB; }
long double ModelBCel(int rij, long double TModelBData::*kolom)
{
    return rij < ModelB().Count() ? ModelB().GetRegel(rij).*kolom : 0;
}
template <int rij, long double TModelBData::*kolom>
long double Cel(const TXBRL_VCust&) { return ModelBCel(rij, kolom); }
std::string Werkzaamheden() { return ModelB().WerkzaamhedenBinnenConcern; }
std::string Verdrag() { return ModelB().BeroepOpVerdrag; }
std::string Aanwezigheid() { return ModelB().VereistenAanwezigheid; }
bool Houdster() { return IsJaByName("jn_Houdster"); }
bool VerdragGevraagd() { return Houdster() && ModelB().WerkzaamhedenBinnenConcern == "j"; }
bool AanwezigheidGevraagd() { return VerdragGevraagd() && ModelB().BeroepOpVerdrag == "j"; }
constexpr TVoorwaarde kHoudster = {V::IsJa, "jn_Houdster"};

// Section 6.
bool SendParticipations(TXBRL_VCust& party, int tuple)
{
    Aangifte().Lijsten.Deelneming->BouwVerzendlijst();
    return WriteParticipationTuples(party, tuple);
}
bool DeelnemingenWeggelaten() { return !Aangifte().Lijsten.Deelneming->Restlijst.empty(); }
std::string OntbrekendeDeelnemingen()
{
    return "Ontbrekende deelnemingen: " + std::to_string(Aangifte().Lijsten.Deelneming->Restlijst.size());
}

// Section 7.
const TBuitControlled& Controlled() { return *Aangifte().Lijsten.BuitControlled; }
long double ControlledSaldo(const TXBRL_VCust&) { return Controlled().TOTSaldoVoordelenControlled; }
long double ControlledBron(const TXBRL_VCust&) { return Controlled().TOTBuitBronControlledInput; }
long double ControlledGestald(const TXBRL_VCust&) { return Controlled().TOTBuitBronControlledGestaldInput; }
bool ControlledTeVerrekenen() { return AmountByName("B_TeVerrrekenenControlledEuro23e2ab") != 0; }
bool ControlledGevuld() { return Controlled().Count() > 0 && !Controlled().IsLeeg(); }

// Section 8.
long double RenteInObjectVrijstelling(const TXBRL_VCust&) { return AmountByName("Vp_Rab_RenteInObjectVrijstelling"); }
bool MinimumKapitaal() { return AmountByName("vp_mkr_RenteGeldleningen") > 0 && GelijkJByName("jn_bentubank"); }
bool MinimumKapitaalGeenCBiljet() { return MinimumKapitaal() && !GelijkJByName("jn_cbiljetkeus"); }
bool MinimumKapitaalCBiljet() { return MinimumKapitaal() && GelijkJByName("jn_cbiljetkeus"); }
constexpr TVoorwaarde kMinimumKapitaal = {V::Functie, nullptr, MinimumKapitaal};
bool GestaldeRenteEenheid()
{
    return RoundHalfEven(AmountByName("vp_rab_verrekenbareGestaldeRente")) > 0 && GelijkJByName("Jn_FiscaleEenheid");
}

// Section 10.
bool Vermogensvergelijking() { return !(GelijkJByName("jn_cbiljetkeus") && JaNeeByName("jn_CBiljetMeesturenJaarstuk") == "n"); }
constexpr TVoorwaarde kVermogen = {V::Functie, nullptr, Vermogensvergelijking};

// Section 12.
long double RestantVerlies(const TXBRL_VCust&) { return Aangifte().VpArray[241]; }
constexpr TVoorwaarde kVerliesDitJaar = {V::Positief, "_VL_Dj1VerliesDitjaar"};
bool CarryBackEenheid() { return GelijkJByName("Jn_FiscaleEenheid") && AmountByName("_verrekendVorigjaar") > 0; }
bool VerliezenEenheid() { return GelijkJByName("Jn_FiscaleEenheid") && Aangifte().VpArray[191] > 0; }
long double Kapitaalsprong(const TXBRL_VCust& party) { return party.WinstMaster().SomDeelnVerschilGevoegd(); }

constexpr TDeclFeit kSequence[] = {
    Tekst(1, "bd-i:TaxReturnMessageType", K::T, MessageType),
    Rij(1, "bd-i:AssetsAndOrLiabilitiesValuationSystemChangeCorporationTaxExists", K::Y, "jn_stelsel"),
    Rij(1, "bd-i:BusinessActivitiesChangeExists", K::Y, "jn_ActGewijz"),
    Rij(1, "bd-i:BusinessActivitiesDescription", K::T, "_Hoofdactiviteit"),
    Rij(1, "bd-i:BusinessAssetsRandomDepreciationNetherlandsCorporationtaxExists", K::Y, "jn_willafsch"),
    Tuple(1, "bd-t:BusinessAssetsRandomDepreciationNetherlandsSpecification", WriteRandomDepreciationTuples),
    Rij(1, "bd-i:CounterEvidenceSchemeLimitationInterestDeductionApplicationExists", K::Y, "jn_Tegenbewijs"),
    Rij(1, "bd-i:DebtsAffiliatedEntitiesOutsideTaxEntity", K::Y, "jn_Artikel10bijverbondenLichaam", {V::GelijkJ, "jn_Tegenbewijs"}),
    Tekst(1, "bd-i:KnowledgeCompensatingLevyInterestReceiver", K::Y, KennisHeffing, Als(TegenbewijsVerbonden)),
    Rij(1, "bd-i:CompensatingLevyInterestDebtReceiver", K::Y, "jn_CompenserendeHeffing", Als(SchuldHeffingGevraagd)),
    Rij(1, "bd-i:DeductableLossCurrencyParticipationAndParticipatingInterestExemption", K::Y, "jn_AftrekValutaverlies"),
    Rij(1, "bd-i:DisposalConversionDepreciatedReceivableExists", K::Y, "jn_vordering"),
    Rij(1, "bd-i:DisposalSharesParticipatingInterestAtShareMergerOrSplitOffOrMergerExists", K::Y, "jn_vervreemding"),
    Rij(1, "bd-i:DivisionShareCapitalChanged", K::Y, "jn_wijzverdeel"),
    Rij(1, "bd-i:EarnOutSchemeExists", K::Y, "jn_earn_outregeling"),
    Rij(1, "bd-i:LegalActionForeignShareholderOrLegalPersonExists", K::Y, "jn_Vergoeding"),
    Rij(1, "bd-i:LegalActionForeignShareholderOrLegalPersonMaterialImmaterialAssetsPaidAmount", K::A, "b_BuitBetald", {TVoorwaardeSoort::IsJa, "jn_Vergoeding"}),
    Rij(2, "bd-i:ProfitDeterminationAndReserveInsurersDecreeApplicationExists", K::Y, "jn_verzek"),
    Winst(2, "bd-i:InsuranceCalamityReserve", K::A, 99, 0, {TVoorwaardeSoort::IsJa, "jn_verzek"}, true),
    Winst(2, "bd-i:InsuranceCalamityReserve", K::A1, 99, 11, {TVoorwaardeSoort::IsJa, "jn_verzek"}, false),
    Winst(2, "bd-i:InsuranceCalamityReserveAddition", K::A, 99, 5, {TVoorwaardeSoort::IsJa, "jn_verzek"}, false),
    Winst(2, "bd-i:InsuranceCalamityReserveWithdrawal", K::A, 99, 6, {TVoorwaardeSoort::IsJa, "jn_verzek"}, false),
    Rij(2, "bd-i:InvestmentInstitutionsDecreeApplicationExists", K::Y, "jn_beleg", {}, false, true),
    Winst(2, "bd-i:InvestmentFundRoundOffReserveFiscal", K::A, 92, 0, {TVoorwaardeSoort::IsJa, "jn_beleg"}, true),
    Winst(2, "bd-i:InvestmentFundRoundOffReserveFiscal", K::A1, 92, 11, {TVoorwaardeSoort::IsJa, "jn_beleg"}, true),
    Winst(2, "bd-i:InvestmentFundRoundOffReserveAddition", K::A, 92, 3, {TVoorwaardeSoort::IsJa, "jn_beleg"}, true),
    Winst(2, "bd-i:InvestmentFundRoundOffReserveWithdrawal", K::A, 92, 4, {TVoorwaardeSoort::IsJa, "jn_beleg"}, true),
    Winst(2, "bd-i:InvestmentFundReInvestmentReserveFiscal", K::A, 91, 0, {TVoorwaardeSoort::IsJa, "jn_beleg"}, true),
    Winst(2, "bd-i:InvestmentFundReInvestmentReserveFiscal", K::A1, 91, 11, {TVoorwaardeSoort::IsJa, "jn_beleg"}, true),
    Winst(2, "bd-i:InvestmentFundReInvestmentReserveAddition", K::A, 91, 3, {TVoorwaardeSoort::IsJa, "jn_beleg"}, true),
    Winst(2, "bd-i:InvestmentFundReInvestmentReserveWithdrawal", K::A, 91, 4, {TVoorwaardeSoort::IsJa, "jn_beleg"}, true),
    Rij(3, "bd-i:BusinessReorganisationOrTransfersLocalFile", K::Y, "jn_RADV"),
    Rij(3, "bd-i:FiscalTransparantEntityBenefit", K::Y, "jn_Transparant"),
    Rij(3, "bd-i:InvestmentDeductionCalculationReinvestementReserveAddition", K::Y, "Jn_InvestHir", {TVoorwaardeSoort::IsJa, "Jn_InvestHir"}),
    Rij(3, "bd-i:InvestmentDeductionCompanyTakeOverLegacy", K::Y, "JN_InvestGerecht", {TVoorwaardeSoort::IsJa, "JN_InvestGerecht"}),
    Rij(3, "bd-i:TrustCapitalCapitalContribution", K::Y, "jn_APVIngebracht"),
    Rij(3, "bd-i:TrustCapitalDirectOrIndirectShareholder", K::Y, "jn_APVAandeelhouder"),
    Rij(3, "bd-i:TrustCapitalOrLegalPersonTransactionPayment", K::Y, "jn_APVTransacties"),
    Tuple(3, "bd-t:TrustCapitalSpecification", WriteTrustCapitalTuples, Als(ApvGespecificeerd)),
    Rij(4, "bd-i:HoldingOrFinancialOrLicenceActivitiesExists", K::Y, "jn_Houdster"),
    Tekst(4, "bd-i:CommercialActivitiesGroupRelatedActivities", K::Y, Werkzaamheden, kHoudster, true),
    Tekst(4, "bd-i:CommercialActivitiesInterestOrRoyaltyGuidelineAppeal", K::Y, Verdrag, Als(VerdragGevraagd), true),
    Tekst(4, "bd-i:CommercialActivitiesRequirementsPresenceNetherlands", K::Y, Aanwezigheid, Als(AanwezigheidGevraagd), true),
    Bedrag(4, "bd-i:LicencingActivitiesCosts", K::A, Cel<1, &TModelBData::Licentie>, kHoudster),
    Bedrag(4, "bd-i:LicencingActivitiesRevenues", K::A, Cel<0, &TModelBData::Licentie>, kHoudster),
    Bedrag(4, "bd-i:HoldingActivitiesCosts", K::A, Cel<1, &TModelBData::Houdster>, kHoudster),
    Bedrag(4, "bd-i:HoldingActivitiesRevenues", K::A, Cel<0, &TModelBData::Houdster>, kHoudster),
    Bedrag(4, "bd-i:FinancingActivitiesCosts", K::A, Cel<1, &TModelBData::Financiering>, kHoudster),
    Bedrag(4, "bd-i:FinancingActivitiesRevenues", K::A, Cel<0, &TModelBData::Financiering>, kHoudster),
    Bedrag(4, "bd-i:ActivitiesOtherCosts", K::A, Cel<1, &TModelBData::Overige>, kHoudster),
    Bedrag(4, "bd-i:OtherActivitiesRevenues", K::A, Cel<0, &TModelBData::Overige>, kHoudster),
    Bedrag(4, "bd-i:BalanceProfitModelB", K::A, Cel<2, &TModelBData::Totaal>, kHoudster, true),
    Bedrag(4, "bd-i:BalanceProfitOnFinancingActivitiesComparisonMethod", K::A, Cel<2, &TModelBData::Financiering>, kHoudster, true),
    Bedrag(4, "bd-i:BalanceProfitOnHoldingActivitiesComparisonMethod", K::A, Cel<2, &TModelBData::Houdster>, kHoudster, true),
    Bedrag(4, "bd-i:BalanceProfitOnLicencingActivitiesComparisonMethod", K::A, Cel<2, &TModelBData::Licentie>, kHoudster, true),
    Bedrag(4, "bd-i:BalanceProfitOnOtherActivitiesComparisonMethod", K::A, Cel<2, &TModelBData::Overige>, kHoudster, true),
    Rij(5, "bd-i:QualificationTaxableProfitExists", K::Y, "jn_Houdsterwinst", {}, false, true),
    Rij(5, "bd-i:RatioEqual", K::D1, "vp_mkr_LeverageRation"),
    Tekst(5, "bd-i:CorporationTaxGeneralDataDescription", K::T, GeneralRemarkText),
    Tuple(5, "bd-t:FunctionalCurrencyOrderSpecification", WriteFunctionalCurrencyTuple),
    Rij(5, "bd-i:FunctionalCurrencySchemeExists", K::Y, "jn_functioneel", {}, false, true),
    Rij(5, "bd-i:HybridMismatchesNonDeductible", K::A, "b_hyb_Aftrek"),
    Rij(5, "bd-i:HybridMismatchesProfitAddition", K::A, "b_hyb_Bijtel"),
    Rij(5, "bd-i:IncomeDoubleConsiderd", K::A, "b_hyb_Dubbel"),
    Rij(5, "bd-i:HybridMismatchesStocksNeutralization", K::A, "b_hyb_saldo"),
    Rij(6, "bd-i:ParticipatingInterestsBenefit", K::A, "b_Deelnem1"),
    Rij(6, "bd-i:ParticipatingInterestsNotQualifiedTaxedBenefitsAmount", K::A, "b_Deelnem2"),
    Rij(6, "bd-i:AdditionConversionPermanentEstablishmentIntoParticipatingInterestTotal", K::A, "b_Deelnem3"),
    Rij(6, "bd-i:LiquidationLossAtShareMergerOrSplitOfOrMergerTotal", K::A, "b_Deelnem4"),
    Rij(6, "bd-i:BenefitNonExemptedAtShareMergerOrSplitOfOrMergerTotal", K::A, "b_Deelnem5"),
    Rij(6, "bd-i:BenefitNonExempted", K::A, "b_deelnemArt13lid17"),
    Rij(6, "bd-i:ParticipatingInterestEngrossmentNotQualifyingTaxedInvestmentAmount", K::A, "b_Deelnem7"),
    Rij(6, "bd-i:ParticipatingInterestExemptionBalance", K::A, "b_SaldoDeelnemingsvrijstelling"),
    Rij(6, "bd-i:ParticipatingInterestNotQualifyingTaxedNegativeBenefitInvestmentAmount", K::A, "b_Deelnem8"),
    Tuple(6, "bd-t:InterestsWithParticipatingInterestSpecification", SendParticipations),
    Tekst(6, "bd-i:ParticipatingInterestCountExceedsNinetynineExplanation", K::T, OntbrekendeDeelnemingen, Als(DeelnemingenWeggelaten)),
    Bedrag(7, "bd-i:BenefitsBalanceMainControlledCompanies", K::A, ControlledSaldo),
    Bedrag(7, "bd-i:BenefitsForeignTaxControlledCompaniesTotal", K::A, ControlledBron),
    Bedrag(7, "bd-i:BenefitsForeignTaxControlledCompaniesTransferredTotalPreviousYear", K::A, ControlledGestald),
    OokNulAls(Rij(7, "bd-i:TaxBenefitsControlledCompaniesCalculatedSettled", K::A, "B_TeVerrrekenenControlledEuro23e2ab"), ControlledTeVerrekenen),
    OokNulAls(Rij(7, "bd-i:TaxBenefitsControlledCompaniesToTransfer", K::A, "b_NietVerrekendControlledEuroLimiet3"), ControlledTeVerrekenen),
    OokNulAls(Rij(7, "bd-i:TaxBenefitsControlledCompaniesSettled", K::A, "B_TeVerrrekenenControlledEuro"), ControlledTeVerrekenen),
    Tuple(7, "bd-t:BenefitsControlledCompaniesSpecification", WriteControlledCompanyTuples, Als(ControlledGevuld)),
    Rij(8, "bd-i:DebtsCostsTotalIncomeStatement", K::A, "Vp_Rab_somkostenschulden"),
    Rij(8, "bd-i:InterestCostsPreviouslyCapitalizedInterest", K::A, "vp_Rab_GeactiveerdeRenteCorrectie"),
    Rij(8, "bd-i:CostsOnDebtsCorrection", K::A, "Vp_Rab_Corrkostenschulden"),
    Rij(8, "bd-i:InterestOnDebtsTotal", K::A, "Vp_rab_saldoKosten"),
    Rij(8, "bd-i:ReceivablesOnRevenuesTotalIncomeStatement", K::A, "Vp_Rab_somopbrengsten"),
    Rij(8, "bd-i:ReceivablesOnRevenuesTotalCorrection", K::A, "Vp_Rab_CorrOpbrengsten"),
    Rij(8, "bd-i:InterestOnReceivablesTotal", K::A, "Vp_rab_saldoOpbrengsten"),
    Rij(8, "bd-i:InterestOnMoneyLoansProductionCostsActivated", K::A, "vp_Rab_GeactiveerdeRenteInitieel"),
    Rij(8, "bd-i:HybridMismatchesInterestNeutralization", K::A, "Vp_Rab_RenteInNeutraliserendeHybride"),
    Bedrag(8, "bd-i:ObjectExemptionInterest", K::A, RenteInObjectVrijstelling),
    Rij(8, "bd-i:InterestBalance", K::A, "Vp_rab_SaldoRenten"),
    Rij(8, "bd-i:ProfitWithoutInterestDeductionLimitation", K::A, "Vp_rab_WinstUItgangspunt"),
    Rij(8, "bd-i:DepreciationsIncomeStatementTotal", K::A, "Vp_Rab_somAfschrijvingen"),
    Rij(8, "bd-i:TangibleAndIntangibleFixedAssetsValuationChanges", K::A, "Vp_rab_Afwaardering"),
    Rij(8, "bd-i:ProfitCorrected", K::A, "Vp_rab_GecorrigeerdeWinst"),
    Rij(8, "bd-i:InterestDeductionSpace", K::A, "vp_rab_HoogsteBEdrag"),
    Rij(8, "bd-i:InterestDeductionLimitation", K::A, "vp_rab_DeelNaVerzendOfStandaard"),
    Rij(8, "bd-i:InterestMinimumCapitalRegimeBankOrInsurer", K::Y, "jn_bentubank", kMinimumKapitaal),
    Rij(8, "bd-i:InterestOnMoneyLoans", K::A, "vp_mkr_RenteGeldleningen", kMinimumKapitaal),
    Rij(8, "bd-i:RatioLeverageOrCapitalBusiness", K::D1, "vp_mkr_LeverageRation", Als(MinimumKapitaalGeenCBiljet)),
    Rij(8, "bd-i:RatioEqual", K::D1, "vp_mkr_LeverageRation", Als(MinimumKapitaalCBiljet)),
    Rij(8, "bd-i:InterestMinimumCapitalRegimeCalculated", K::A, "vp_mkr_RenteUitRation", kMinimumKapitaal),
    Rij(8, "bd-i:InterestNonDeductibleMinimumCapitalRegime", K::A, "vp_mkr_NietAftrekbareRente", kMinimumKapitaal),
    Rij(8, "bd-i:TaxpayerConsiderablePositionChanged", K::Y, "jn_Rab_belangenwijziging"),
    Rij(8, "bd-i:InterestNonDeductiblePeriodBeforeMomentChange", K::A, "vp_rab_DeelVoorBelangenwijzigingVerzend"),
    Rij(8, "bd-i:InterestNonDeductiblePeriodAfterMomentChange", K::A, "vp_rab_DeelNaVerzendOfStandaard"),
    Rij(8, "bd-i:InterestTransferForwardShiftingPreviousYears", K::A, "vp_rab_gestaldeRente"),
    Rij(8, "bd-i:InterestDeductionLimitationConsideredPreviousYears", K::A, "vp_rab_verrekenbareGestaldeRente", {V::Positief, "vp_rab_verrekenbareGestaldeRente"}),
    Tuple(8, "bd-t:InterestToBeSettledPreviousYearsTaxEntitySpecification", WriteCarriedForwardInterestTuples, Als(GestaldeRenteEenheid)),
    Rij(9, "bd-i:ComplianceRequirementsInstitutionsAndVentureCapitalCausingTaxIncreaseAmount", K::A, "b_teBELaf4"),
    Rij(9, "bd-i:ComplianceRequirementsInstitutionsAndVentureCapitalCausingTaxIncreasePercentage", K::D2, "b_percAf4"),
    Rij(9, "bd-i:ComplianceRequirementsInstitutionsAndVentureCapitalTaxAmount", K::A, "b_belaf4"),
    Rij(9, "bd-i:AdvanceLeviesTotal", K::A, "b_voorhef"),
    Rij(9, "bd-i:DividendTaxTotal", K::A, "b_Dividendbel"),
    Rij(9, "bd-i:GamblingtaxTotal", K::A, "b_kansspel"),
    Memo(9, "bd-i:BalanceSheetAssetsDescription", "ToelBalansActiva"),
    Memo(9, "bd-i:BalanceSheetLiabilitiesDescription", "ToelBalansPassiva"),
    Rij(9, "bd-i:BalanceProfitComparisonMethod", K::A, "b_SaldoFW"),
    Rij(10, "bd-i:BusinessCapitalTotalEndFinancialYearForComparisonMethod", K::A, "b_Ondverm_eind", kVermogen, true),
    Rij(10, "bd-i:BusinessCapitalTotalStartFinancialYearForComparisonMethod", K::A, "b_Ondverm_Beg", kVermogen, true),
    Rij(10, "bd-i:CapitalChangesAndWithdrawalsTotal", K::A, "b_terugKap", kVermogen),
    Rij(10, "bd-i:CapitalComparisonDifferenceOfCapitalTotal", K::A, "b_VermVers", kVermogen),
    Memo(10, "bd-i:CapitalComparisonExplanationDescription", "Fiscalewinst", kVermogen),
    Rij(10, "bd-i:CapitalContributionsTotal", K::A, "b_StortKap", kVermogen),
    Rij(10, "bd-i:FinalAssetsAndCapitalWithdrawalsTotal", K::A, "b_vermog_KapOntrek", kVermogen),
    Rij(10, "bd-i:InitialCapitalAndCapitalContributionsTotal", K::A, "b_Saldo1d", kVermogen),
    Rij(11, "bd-i:ExemptedProfitComponentsTotal", K::A, "b_totVrij"),
    Rij(11, "bd-i:ExemptionForIncomeFromForestryActivitiesAgriculturalActivities", K::A, "b_bosb"),
    Rij(11, "bd-i:ProfitExemptionAmountDueToDebtRemission", K::A, "b_kwijtScheld"),
    Rij(11, "bd-i:ProfitSplitOffOrLegalMerger", K::A, "b_winstfusie"),
    Rij(11, "bd-i:ExemptedProfitGovernmentBusiness", K::A, "b_vrijgesteldOverheid"),
    Rij(11, "bd-i:ExemptedProfitComponentsOther", K::A, "b_ovvrij"),
    Rij(11, "bd-i:CostsAndWagesAndPenaltiesNonDeductibleOrSubjectToRestrictedDeductionTotal", K::A, "b_totNAKL"),
    Rij(11, "bd-i:FictitiousPersonnelCostsInstitutionsForGeneralPublicSocialInterestTotal", K::A, "b_Fictieve"),
    Rij(11, "bd-i:ProfitANBIFundRaisingActivities", K::A, "b_AnbiFondswerf"),
    Rij(11, "bd-i:InterestAndRoyaltiesNonDeductiblePaidOrReceivedWithinTheGroupTotal", K::A, "b_Royalty"),
    Rij(11, "bd-i:InterestLoanNonDeductibleTotal", K::A, "b_Rente10a"),
    Rij(11, "bd-i:LoansRelatedArticle10VpbCompensationAndValueChangesAmount", K::A, "b_rente10b"),
    Rij(11, "bd-i:GiftsCulturalBaseCorporationTax", K::A, "b_Culturelegift"),
    Rij(11, "bd-i:GiftsCulturalCentreDeductionIncrease", K::A, "b_verhogingCulturelegift"),
    Rij(11, "bd-i:GiftsDeductionMargin", K::A, "b_RuimteGiften"),
    Rij(11, "bd-i:GiftsDeductibleTotal", K::A, "b_afgiftNIEUW"),
    Rij(11, "bd-i:GiftsOther", K::A, "b_Gewonegift"),
    Rij(12, "bd-i:LossesToBeSetOffThisYearTotal", K::A, "b_VerVerl"),
    Rij(12, "bd-i:LossesToBeSetoffThisYearNotBeingHoldingLosses", K::A, "b_Verrekenbaarverlies"),
    Rij(12, "bd-i:HoldingLossesCorporationTaxActToBeSetoffThisYear", K::A, "b_teverHoudster"),
    Rij(12, "bd-i:LossThisYearInConnectionWithSetoff", K::A, "_VL_Dj1VerliesDitjaar"),
    Rij(12, "bd-i:SetoffLossThisTaxYear", K::A, "_verrekendVorigjaar", kVerliesDitJaar),
    Bedrag(12, "bd-i:RemainderLossThisTaxYear", K::A, RestantVerlies, kVerliesDitJaar),
    Tuple(12, "bd-t:BackwardLossesToBeSettledTaxEntitySpecification", WriteCarryBackTuples, Als(CarryBackEenheid)),
    Tuple(12, "bd-t:LossesToBeSettledTaxEntityThisFinancialYearSpecification", WriteLossesThisYearTuples, Als(VerliezenEenheid)),
    Rij(12, "bd-i:TaxableProfitChangeInterestsCount", K::A, "b_BelWinstVoorsplitsing", {TVoorwaardeSoort::IsJa, "jn_Belangenwijziging"}),
    Rij(12, "bd-i:TaxableProfit", K::A, "b_belwinst", {}, true),
    Rij(12, "bd-i:CorporationTaxTaxableAmount", K::A, "b_TEBelasten", {}, true),
    Bedrag(12, "bd-i:CapitalLeapParentAtTimeOfJoinAllSubsidiariesTotal", K::A, Kapitaalsprong),
};

} // namespace

std::span<const TDeclFeit> DeclarantSequenceFirstHalf() { return kSequence; }

} // namespace halvorin
