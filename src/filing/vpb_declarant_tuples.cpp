#include "filing/vpb_declarant.h"

#include "foundation/float_routines.h"
#include "foundation/str_types.h"
#include "profit/profit_packages.h"
#include "profit/winst_data.h"
#include "profit/willek_list.h"
#include "returnmodel/return_data.h"

#include <array>
#include <cmath>
#include <cstring>

namespace halvorin {

namespace {

int El(const char* name, int parent) { return VpbElementByName(name, parent); }

bool IsJa(const std::string& v) { return !v.empty() && (v[0] == 'j' || v[0] == 'J'); }

// The address tuples whose members the element table lists (index 0 foreign, 1 Dutch); every address tuple
// is written with these rows, wherever it lies.
int AddressTupleIndex(bool dutch)
{
    static const std::array<int, 2> tuples = [] {
        std::array<int, 2> found{0, 0};
        for (const TXbrlRecord& row : VpbElementRows()) {
            if (std::strcmp(row.Name, "nl-cd:StreetNameNL") == 0)
                found[1] = row.Parent;
            if (std::strcmp(row.Name, "bd-i:StreetNameAbroad") == 0)
                found[0] = row.Parent;
        }
        return found;
    }();
    const int index = tuples[dutch ? 1 : 0];
    if (index == 0)
        throw EHlvFouten("VpbElementByName: onbekend element adres");
    return index;
}

// The memos of the two remark texts, each with its title.
struct TMemoTitel {
    const char* Memo;
    const char* Titel;
};

constexpr TMemoTitel kAlgemeen[] = {
    {"Beleg", "Toepassing besluit beleggingsinstellingen"},
    {"Verzekering", "Besluit winstbepaling en reserves verzekeraars"},
    {"Stelsel", "Wijziging waardering stelsel activa/passiva"},
    {"Pensioen", "Pensioen- en vutregeling"},
    {"Vordering", "Schuldvordering vervreemd art. 13b, omzetten art. 13ba Vpb"},
    {"Vervreemding", "Vervreemding van aandelen met fiscale claim"},
    {"WijzVerdeel", "Verdeling aandelenkapitaal"},
    {"Earn_outRegeling", "Earn-out regeling"},
    {"Tegenbewijs", "Tegenbewijsregeling art. 10a,1 of 10a,3 Vpb"},
    {"Houdsterwinst", "Houdstermaatschappij"},
    {"Vergoeding", "Vergoedingen buitenlandse gelieerde maatschappijen e.d."},
};

constexpr TMemoTitel kFiscaleEenheid[] = {
    {"Art15vpb_4", "Verliezen na ontvoeging voor dochter, 15af,3 Vpb"},
    {"Art15vpb_6", "Verliezen in stand houden bij gesplitste dochtermaatschappij 17 Besluit"},
    {"Art15vpb_7", "Verliezen meegeven aan dochter, art 17,3 Besluit"},
    {"Art15vpb_8", "FE in stand laten in zin van art 18 Besluit"},
    {"Art15vpb_9", "Verliezen dochter meegeven aan verkr.rechtspersoon art 18,3 Besluit"},
    {"Art15vpb_10", "Uitdelingstekorten meegeven aan ontvoegde dochter art 26,2 Besluit"},
};

// A memo counts as filled when the return keeps a line count for it: the count is what the entry screen
// marks, so a memo of blank lines that was marked still adds its title.
std::string RemarkText(std::span<const TMemoTitel> memos)
{
    std::string text;
    for (const TMemoTitel& m : memos) {
        const int rij = MemoIndex(m.Memo);
        if (Aangifte().MemoRegelAantal(0, rij) <= 0)
            continue;
        text += m.Titel;
        text += ": ";
        for (int regel = 1; regel <= kMemoRegels; ++regel)
            text += Trim(Aangifte().Memo(0, rij, regel));
        text += "; ";
    }
    return text;
}

// The exchange rate with eight decimals and a decimal point, at least two digits before the point.
std::string ExchangeRateText(long double rate)
{
    if (std::isnan(rate))
        return {};
    std::string text = FloatToStrFixedSep(rate, 8, '.');
    if (text.size() > 1 && text[1] == '.')
        text.insert(0, "0");
    return text;
}

bool WritePersonAddress(TXBRL_VCust& party, const TPersoonGegevens& p, const std::string& street)
{
    return WriteAddressTuple(party, street, p.Huisnummer, p.Huisnummertoevoeging, p.Postcode, p.Plaats,
                             p.Land);
}

} // namespace

std::string NumberedName(const std::string& name, int n) { return name + " (" + std::to_string(n) + ")"; }

std::string GeneralRemarkText() { return RemarkText(kAlgemeen); }
std::string FiscalUnityRemarkText() { return RemarkText(kFiscaleEenheid); }

bool WriteAddressTuple(TXBRL_VCust& party, const std::string& street, const std::string& houseNumber,
                       const std::string& addition, const std::string& postcode, const std::string& place,
                       const std::string& countryCode)
{
    SplitAddress(street, houseNumber, addition, countryCode, place, postcode);
    const TSplitAdres& a = SplitAdres();
    const int t = AddressTupleIndex(a.Soort == 1);
    if (a.Soort == 1)
        return party.Push(t) && party.WriteText(kXbrlGeenTekst, true, false, El("nl-cd:HouseLetterNL", t))
               && party.WriteText(a.NlToevoeging, true, false, El("nl-cd:HouseNumberAddition", t))
               && party.WriteAmount(true, El("nl-cd:HouseNumberNL", t), false, a.NlHuisnummer)
               && party.WriteText(a.NlPlaats, true, false, El("nl-cd:PlaceOfResidenceNL", t))
               && party.WriteText(a.NlPostcode, true, false, El("nl-cd:PostalCodeNL", t))
               && party.WriteText(a.NlStraat, true, false, El("nl-cd:StreetNameNL", t)) && party.Pull(t);
    return party.Push(t) && party.WriteText(a.BuStraat, true, false, El("bd-i:StreetNameAbroad", t))
           && party.WriteText(a.BuHuisnummer, true, false, El("bd-i:HouseNumberAbroad", t))
           && party.WriteText(a.BuPostcode, true, false, El("bd-i:PostalCodeAbroad", t))
           && party.WriteText(a.BuPlaats, true, false, El("bd-i:PlaceOfResidenceAbroad", t))
           && party.WriteText(a.BuLandcode, !a.BuLandcode.empty(), false, El("nl-cd:CountryCodeISO", t))
           && party.Pull(t);
}

// 1. Arbitrary depreciation of the master package: filled rows only.
bool WriteRandomDepreciationTuples(TXBRL_VCust& party, int t)
{
    TWillekList& lijst = party.WinstData().GetWilAfsch();
    for (int i = 0; i < lijst.Count(); ++i) {
        const TWillekAfsc* r = lijst.GetAfsc(i);
        if (!r || !r->IsFilled())
            continue;
        if (!(party.Push(t)
              && party.WriteAmount(true, El("bd-i:BusinessAssetsRandomDepreciationNetherlandsAmount", t), false,
                                   r->Afgeschreven)
              && party.WriteAmount(true, El("bd-i:BusinessAssetsRandomDepreciationNetherlandsBookValue", t), false,
                                   r->Boekwaarde)
              && party.WriteText(r->Omsch, true, false, El("bd-i:BusinessAssetsRandomDepreciationNetherlandsDescription", t))
              && party.Pull(t)))
            return false;
    }
    return true;
}

// 2. Separated private assets: every row.
bool WriteTrustCapitalTuples(TXBRL_VCust& party, int t)
{
    const TApv& lijst = *Aangifte().Lijsten.Apv;
    for (int i = 0; i < lijst.Count(); ++i) {
        const TApvData& r = lijst.GetRegel(i);
        const bool onderneming = r.IsOnderneming == "j";
        if (!(party.Push(t) && party.WriteText(r.NaamApv, true, false, El("bd-i:TrustCapitalName", t))
              && party.WriteText(r.RechtsvormApv, true, false, El("bd-i:TrustCapitalLegalForm", t))
              && party.WriteText(r.Landcode, true, false, El("bd-i:TrustCapitalCountry", t))
              && party.WriteJN(r.IsOnderneming, true, false, El("bd-i:TrustCapitalOwnBusiness", t))
              && party.WriteText(r.activiteitenond, onderneming, false,
                                 El("bd-i:TrustCapitalBusinessActivitiesDescription", t))
              && party.WriteJN(r.MoestWinstbelastingBetalen, onderneming, false,
                               El("bd-i:TrustCapitalSubjectToTaxation", t))
              && party.Pull(t)))
            return false;
    }
    return true;
}

// 3. Functional currency: once, when the return uses one.
bool WriteFunctionalCurrencyTuple(TXBRL_VCust& party, int t)
{
    if (!IsJaByName("jn_functioneel"))
        return true;
    return party.Push(t)
           && party.WriteText(ExchangeRateText(AmountByName("b_koersfunctioneelinput")), true, false,
                              El("bd-i:ExchangeRateFinancialYearFunctionalCurrencySchemeAverage", t))
           && party.WriteAmount(true, El("bd-i:FunctionalCurrencySchemeCurrencyFactor", t), false,
                                AmountByName("b_factorFunctioneelInput"))
           && party.WriteAmount(true, El("bd-i:TaxableAmountBaseForTaxCalculation", t), false,
                                AmountByName("b_PosTeBelasten_guldens"))
           && party.Pull(t);
}

// 4. One participation of the send list, then the persons of a hidden distribution beside it.
bool WriteParticipationTuple(TXBRL_VCust& party, int t, const TDeelnemingData& r, int number)
{
    if (!r.IsGeldig())
        return true;
    auto A = [&](const char* name, long double value, bool ookNul = false, bool cond = true) {
        return party.WriteAmount(cond, El(name, t), ookNul, value);
    };
    auto Y = [&](const char* name, const std::string& value, bool onwaarAlsLeeg, bool cond = true) {
        return party.WriteJN(value, cond, onwaarAlsLeeg, El(name, t));
    };
    auto D2 = [&](const char* name, long double value, bool ookNul, bool cond = true) {
        return party.WriteDecimal2(cond, El(name, t), ookNul, value);
    };
    auto DT = [&](const char* name, const std::string& value, bool cond) {
        return party.WriteDate(value, cond, El(name, t));
    };
    const bool metFinum = !Trim(r.Finum).empty();
    const bool gevoegd = IsJa(r.IsGevoegd);
    const bool verworven = IsJa(r.IsVerworven);
    const bool vervreemd = IsJa(r.IsVervreemd);
    const bool liquidatie = IsJa(r.IsLiquideerd);
    const bool t13a = r.IsToepasing13a == "j";
    const bool laag = r.IsLaagbelaste == "j";
    const bool laagEu = laag && r.Laag_IsEU == "j";
    const bool verkapt = r.IsVerkapt_dividend == "j";
    const int moederTuple = El("bd-t:DividendHiddenFinalParentCompanyAddressOfEstablishmentPresentation", t);
    const bool ok =
        party.Push(t) && party.WriteText(r.Naam, true, false, El("bd-i:ParticipatingInterestName", t))
        && party.WriteText(LeadingZeros(AlleenCijfers(r.Finum), 9), metFinum, false,
                           El("bd-i:ParticipatingInterestIdentificationNumber", t))
        && (metFinum
            || WriteAddressTuple(party, r.Adres, r.Huisnummer, r.HuisnummerToevoeging, r.Postcode, r.Plaats, r.Land))
        && D2("bd-i:ParticipatingInterestPercentageInterest", r.Aandeel, true)
        && A("bd-i:ParticipatingInterestSacrificedAmount", r.Opgeoffer, true)
        && A("bd-i:SheetValuationParticipatingInterestBalance", r.Waardering, true)
        && A("bd-i:ParticipatingInterestBenefits", r.Voordelen, true)
        && A("bd-i:InterestParticipatingInterestNominalValue", r.Nominal)
        && A("bd-i:ParticipatingInterestReceivableAmount", r.Vordering)
        && A("bd-i:InterestReceivedFromParticipatingInterest", r.RenteVorderingOntvangen)
        && A("bd-i:ParticipatingInterestPayableAmount", r.Schuld, true)
        && A("bd-i:InterestPaidToParticipatingInterest", r.RenteSchuldBetaald)
        && Y("bd-i:ParticipatingInterestJoiningOrRemovalTaxEntityExists", r.IsGevoegd, true)
        && DT("bd-i:TaxEntityJoiningDate", r.DatumVoeging, gevoegd)
        && DT("bd-i:TaxEntityRemovalDate", r.DatumOntvoeging, gevoegd)
        && Y("bd-i:ParticipatingInterestObtainmentEnlargementExists", r.IsVerworven, true)
        && Y("bd-i:ParticipatingInterestObtainedAffiliatedPerson", r.Worv_IsVanPersoon, false, verworven)
        && A("bd-i:ParticipatingInterestObtainmentEnlargementNominalValue", r.Worv_Nominal, true, verworven)
        && D2("bd-i:ParticipatingInterestObtainmentEnlargementPercentage", r.Worv_PcAndeel, false, verworven)
        && A("bd-i:ParticipatingInterestObtainmentEnlargementSacrificedAmount", r.Worv_Opgeofferd, true, verworven)
        && A("bd-i:ParticipatingInterestObtainedGrossBenefits", vervreemd ? 0 : r.Worv_bruto, true, verworven)
        && A("bd-i:ParticipatingInterestObtainmentEnlargementCosts", r.Worv_Kosten, true, verworven)
        && Y("bd-i:ParticipatingInterestAlienationDiminutionExists", r.IsVervreemd, true)
        && Y("bd-i:ParticipatingInterestAlienationAffiliatedPerson", r.Vremd_IsVanPersoon, false, vervreemd)
        && A("bd-i:ParticipatingInterestAlienationDiminutionNominalValue", r.Vremd_Nominal, false, vervreemd)
        && D2("bd-i:ParticipatingInterestAlienationDiminutionPercentage", r.Vremd_PcAndeel, true, vervreemd)
        && A("bd-i:ParticipatingInterestAlienationDiminutionRevenue", r.Vremd_Oprengst, false, vervreemd)
        && A("bd-i:ParticipatingInterestAlienationCosts", r.Vremd_Kosten, true, vervreemd)
        && A("bd-i:ParticipatingInterestAlienationGrossBenefits", r.Vremd_bruto, true, vervreemd)
        && Y("bd-i:ParticipatingInterestLiquidationExists", r.IsLiquideerd, true)
        && A("bd-i:ParticipatingInterestLiquidationLoss", r.Liq_Verlies, false, liquidatie)
        && DT("bd-i:InterestsWithParticipatingInterestSettlementDate", r.Liq_Datum, liquidatie)
        && Y("bd-i:ParticipatingInterestApplicationValuationInstructionArticle13aApplied", r.IsToepasing13a, true)
        && A("bd-i:ParticipatingInterestEconomicValue", r.T13a_Waarde, true, t13a)
        && Y("bd-i:ParticipatingInterestPercentageFallenBelowTwentyFivePercent", r.T13a_IsGedald, true, t13a)
        && A("bd-i:ParticipatingInterestValueAtTimeOfShareChangeToBelowTwentyFivePercent", r.T13a_WaardeMutatie,
             r.T13a_IsGedald == "j", t13a)
        && Y("bd-i:ParticipatingInterestQualificationAsNotQualified", r.IsLaagbelaste, true)
        && A("bd-i:ParticipatingInterestEngrossmentBenefit", r.Laag_Brutering, true, laag)
        && A("bd-i:ParticipatingInterestCostsConsideredInDeterminationOfProfits", r.Laag_Kosten, true, laag)
        && Y("bd-i:ParticipatingInterestEuropeanUnitProfitPaymentPartBenefit", r.Laag_IsEU, true, laag)
        && Y("bd-i:ParticipatingInterestEngrossmentAndSetoffWithEffectiveTaxExists", r.Laag_IsBrutering, true, laagEu)
        && A("bd-i:ParticipatingInterestProfitTaxOnProfitShareCharged", r.Laag_winstbelasting, true,
             laagEu && r.Laag_IsBrutering == "j")
        && Y("bd-i:ParticipatingInterestDifferentSetoffWithAlreadyTaxedBenefitExists", r.Laag_IsAfwijk, true, laagEu)
        && A("bd-i:ParticipatingInterestProfitTaxChargeOnBenefitTaxedPreviousYear", r.Laag_WinstbelastingVorigJaar,
             true, laagEu && r.Laag_IsAfwijk == "j")
        && Y("bd-i:ParticipatingInterestHiddenDividendReceived", r.IsVerkapt_dividend, true)
        && A("bd-i:DividendHidden", r.OmVangVerkapt, true, verkapt)
        && party.WriteText(r.MoederMij.Naam, verkapt, false, El("bd-i:DividendHiddenFinalParentCompanyName", t))
        && (!verkapt
            || (party.Push(moederTuple)
                && WritePersonAddress(party, r.MoederMij, NumberedName(r.MoederMij.Adres, number))
                && party.Pull(moederTuple)))
        && party.WriteText(r.RedenVerkapteUitkering1 + " " + r.RedenVerkapteUitkering2 + " " + r.RedenVerkapteUitkering3,
                           verkapt, false, El("bd-i:DividendHiddenOpinionDescription", t))
        && Y("bd-i:ParticipatingInterestBenefitNotNoticedDirectly", r.HeeftVoordeelLatenOntgaan, false, verkapt)
        && party.Pull(t);
    if (!ok)
        return false;
    if (!(verkapt && r.HeeftVoordeelLatenOntgaan == "n"))
        return true;
    const int p = El("bd-t:BenefitNotNoticedLegalPersonSpecification", 0);
    for (const TPersoonGegevens* persoon : {&r.Persoon1, &r.Persoon2, &r.Persoon3}) {
        if (Trim(persoon->Naam).empty())
            continue;
        if (!(party.Push(p)
              && party.WriteText(NumberedName(persoon->Naam, number), true, false,
                                 El("bd-i:BenefitNotNoticedLegalPersonName", p))
              && WritePersonAddress(party, *persoon, persoon->Adres) && party.Pull(p)))
            return false;
    }
    return true;
}

bool WriteParticipationTuples(TXBRL_VCust& party, int t)
{
    const std::vector<TDeelnemingVermelding>& lijst = Aangifte().Lijsten.Deelneming->Verzendlijst;
    for (std::size_t i = 0; i < lijst.size(); ++i)
        if (lijst[i].Regel && !WriteParticipationTuple(party, t, *lijst[i].Regel, static_cast<int>(i)))
            return false;
    return true;
}

// 5. Controlled foreign companies: every row.
bool WriteControlledCompanyTuples(TXBRL_VCust& party, int t)
{
    const TBuitControlled& lijst = *Aangifte().Lijsten.BuitControlled;
    for (int i = 0; i < lijst.Count(); ++i) {
        const TBuitControlledData& r = lijst.GetRegel(i);
        auto A = [&](const char* name, long double v) { return party.WriteAmount(true, El(name, t), false, v); };
        if (!(party.Push(t) && party.WriteText(r.NaamLichaam, true, false, El("bd-i:BenefitsControlledCompaniesCompanyName", t))
              && party.WriteText(r.LandCode, true, false, El("bd-i:BenefitsControlledCompaniesCompanyCountry", t))
              && A("bd-i:BenefitsControlledCompaniesCompanyBenefits", r.ControlledWinstInput)
              && A("bd-i:BenefitsControlledCompaniesCompanyNegativeBenefitsPreviousYear", r.NegControlledWinstCalc)
              && A("bd-i:BenefitsControlledCompaniesBenefitsBalanceControlledForeignCompany", r.SaldoVoordelenControlled)
              && A("bd-i:BenefitsControlledCompaniesForeignTaxBenefitsControlledCompany", r.BuitBronControlledInput)
              && A("bd-i:BenefitsControlledCompaniesForeignTaxTransferredPreviousYear", r.BuitBronControlledGestaldInput)
              && A("bd-i:BenefitsControlledCompaniesForeignTaxToBeSettledThisFinancialYear",
                   r.BuitBronControlledTeVerrekenen23e2ab)
              && party.Pull(t)))
            return false;
    }
    return true;
}

// 6. Carried-forward interest of the fiscal-unity members: rows with interest to set off. The interest
// computation keeps no exclusion mark on the rows here, so the amount alone decides.
bool WriteCarriedForwardInterestTuples(TXBRL_VCust& party, int t)
{
    const TCarryForwardFeRabList& lijst = *Aangifte().Lijsten.CarryForwardFeRabList;
    for (int i = 0; i < lijst.Count(); ++i) {
        const TCarryForwardFeRabRec& r = lijst.GetRegel(i);
        if (r.VerrekeningRente == 0)
            continue;
        if (!(party.Push(t)
              && party.WriteText(r.FinrDochter, true, false,
                                 El("bd-i:InterestToBeSettledPreviousYearsTaxEntityCompanyIdentificationNumberInterestPlaced", t))
              && party.WriteAmount(true, El("bd-i:InterestToBeSettledPreviousYearsTaxEntityInterestCompanyToBeSettledThisFinancialYear", t),
                                   false, r.VerrekeningRente)
              && party.WriteDate(r.BeginBoekjaar, true,
                                 El("bd-i:InterestToBeSettledPreviousYearsTaxEntityInterestCompanyToBeSettledThisFinancialYearStartDate", t))
              && party.WriteDate(r.EindeBoekjaar, true,
                                 El("bd-i:InterestToBeSettledPreviousYearsTaxEntityInterestCompanyToBeSettledThisFinancialYearEndDate", t))
              && party.Pull(t)))
            return false;
    }
    return true;
}

// 7. Carry-back: the company's own entry, then the rows with a loss carried back. A row whose fiscal number
// failed its check sends no number.
bool WriteCarryBackTuples(TXBRL_VCust& party, int t)
{
    const TCarryBackList& lijst = *Aangifte().Lijsten.CarryBackList;
    auto write = [&](const TCarryBackRec& r) {
        return party.Push(t)
               && party.WriteText(r.FinrDochter, r.FoutFinummer == 0, false,
                                  El("bd-i:BackwardLossesToBeSettledTaxEntityCompanyIdentificationNumber", t))
               && party.WriteAmount(true, El("bd-i:BackwardLossesToBeSettledTaxEntityLossToBeSettledPreviousFinancialYear", t),
                                    false, r.VerliesDochter)
               && party.Pull(t);
    };
    if (!write(lijst.EigenRegel))
        return false;
    for (int i = 0; i < lijst.Count(); ++i)
        if (lijst.GetRegel(i).IsGeldig() && !write(lijst.GetRegel(i)))
            return false;
    return true;
}

// 8. Losses of earlier years set off this year: the company's own years, then the subsidiaries' rows.
bool WriteLossesThisYearTuples(TXBRL_VCust& party, int t)
{
    auto write = [&](long double verrekening, const std::string& finum, bool metFinum, const std::string& eind,
                     const std::string& begin) {
        return party.Push(t)
               && party.WriteAmount(true, El("bd-i:LossesToBeSettledTaxEntityThisFinancialYearCompany", t), false,
                                    verrekening)
               && party.WriteText(finum, metFinum, false,
                                  El("bd-i:LossesToBeSettledTaxEntityThisFinancialYearCompanyIdentificationNumber", t))
               && party.WriteDate(eind, true, El("bd-i:LossesToBeSettledTaxEntityThisFinancialYearEnd", t))
               && party.WriteDate(begin, true, El("bd-i:LossesToBeSettledTaxEntityThisFinancialYearStart", t))
               && party.WriteAmount(true, El("bd-i:LossesToBeSetteldTaxEntityThisFinancialSubsidiaryIdentifier", t),
                                    false, kXbrlGeenBedrag)
               && party.Pull(t);
    };
    const TCFMoederList& moeder = *Aangifte().Lijsten.CFMoederList;
    for (int i = 0; i < moeder.Count(); ++i) {
        const TCFMoederRec& r = moeder.GetRegel(i);
        if (r.IsGeldig() && !write(r.Verrekening, r.GetFinummer(), true, r.boekjaareind, r.Boekjaarbegin))
            return false;
    }
    const TCFDochterList& dochter = *Aangifte().Lijsten.CFDochterList;
    for (int i = 0; i < dochter.Count(); ++i) {
        const TCFDochterRec& r = dochter.GetRegel(i);
        if (r.IsGeldig() && !write(r.Verrekening, r.FinrDochter, r.FoutFinummer == 0, r.boekjaareind, r.Boekjaarbegin))
            return false;
    }
    return true;
}

// 9. Non-deductible costs: every row; a row without values leaves an empty tuple that the writer prunes.
bool WriteNonDeductibleCostTuples(TXBRL_VCust& party, int t)
{
    const TNietAfLijst& lijst = *Aangifte().Lijsten.NietAfLijst;
    for (int i = 0; i < lijst.Count(); ++i) {
        const TKostenSpec& r = lijst.GetRegel(i);
        if (!(party.Push(t)
              && party.WriteText(r.Omsch, true, false, El("bd-i:CostsAndWagesNonDeductibleOrLimitedExemptedDescription", t))
              && party.WriteAmount(true, El("bd-i:CostsAndWagesNonDeductibleOrLimitedExemptedAmount", t), false, r.Waarde)
              && party.Pull(t)))
            return false;
    }
    return true;
}

// 10. Object exemption for foreign business profits: valid rows.
bool WriteObjectExemptionTuples(TXBRL_VCust& party, int t)
{
    const TObjVrij& lijst = *Aangifte().Lijsten.ObjVrij;
    for (int i = 0; i < lijst.Count(); ++i) {
        const TObjVrijData& r = lijst.GetRegel(i);
        if (!r.IsGeldig())
            continue;
        auto A = [&](const char* name, long double v, bool ookNul) { return party.WriteAmount(true, El(name, t), ookNul, v); };
        if (!(party.Push(t) && party.WriteText(r.LandCode, true, false, El("bd-i:CountryForeignCompany", t))
              && A("bd-i:ForeignBusinessProfitBalanceCumulative", r.CumulatiefWinst, true)
              && A("bd-i:ForeignBusinessProfitEuroFunctionalCurrency", r.WinstValuta, true)
              && A("bd-i:LossBefore1January2012ToOvertake", r.Verliezen, false)
              && A("bd-i:LossCessationForeignCompany", r.StakingVerlies, false)
              && A("bd-i:ObjectExemptionForeignBusinessProfitPerCountry", r.Vrijstelling, false) && party.Pull(t)))
            return false;
    }
    return true;
}

// 11. Transitional arrangement for foreign profits: valid rows.
bool WriteTransitionalArrangementTuples(TXBRL_VCust& party, int t)
{
    const TBuitOvergang& lijst = *Aangifte().Lijsten.BuitOvergang;
    for (int i = 0; i < lijst.Count(); ++i) {
        const TBuitOvergangData& r = lijst.GetRegel(i);
        if (!r.IsGeldig())
            continue;
        if (!(party.Push(t)
              && party.WriteText(r.LandCode, true, false,
                                 El("bd-i:TransitionalArrangementsExemptedDueToForeignProfitsCountryCode", t))
              && party.WriteAmount(true, El("bd-i:TransitionalArrangementsExemptedDueToForeignProfitsDeferredProfit", t),
                                   false, r.Gestald)
              && party.Pull(t)))
            return false;
    }
    return true;
}

// 12 and 13. The relief lists: valid rows; the treaty percentages unless the row switched the check off.
bool WriteDoubleTaxationReliefTuples(TXBRL_VCust& party, int t, bool innovatie)
{
    const TBuitenBelast& beide = *Aangifte().Lijsten.BuitenBelast;
    const TBuitVerrekening& lijst = innovatie ? static_cast<const TBuitVerrekening&>(beide.BuitInnov) : beide.BuitExInnov;
    for (int i = 0; i < lijst.Count(); ++i) {
        const TBuitVerrekeningData& r = lijst.GetRegel(i);
        if (!r.IsGeldig())
            continue;
        const bool landen = r.GebruikLandenCheck != "n";
        auto A = [&](const char* name, long double v) { return party.WriteAmount(true, El(name, t), false, v); };
        auto P = [&](const char* name, long double v) { return party.WriteDecimal2Padded(landen, El(name, t), false, v); };
        bool ok;
        if (innovatie)
            ok = party.Push(t)
                 && party.WriteText(r.LandCode, true, false,
                                    El("bd-i:DoubleTaxationAvoidanceSettlementInnovationBoxCountryCode", t))
                 && A("bd-i:DoubleTaxationAvoidanceSettlementInnovationBoxRoyaltiesForwardShiftingForeignTaxPreviousYears",
                      r.OudeBelast)
                 && A("bd-i:DoubleTaxationAvoidanceSettlementInnovationBoxGrossRoyalties", r.InkomenRoyalty)
                 && A("bd-i:DoubleTaxationAvoidanceSettlementInnovationBoxRoyaltiesDeductibleCosts", r.Kosten)
                 && A("bd-i:DoubleTaxationAvoidanceSettlementInnovationBoxForeignTax", r.Belasting)
                 && P("bd-i:DoubleTaxationAvoidanceSettlementInnovationBoxRoyaltiesRatePercentage", r.PercRoyalty)
                 && party.Pull(t);
        else
            ok = party.Push(t) && A("bd-i:DoubleTaxationAvoidanceSetoffMethodCarryForwardAmount", r.OudeBelast)
                 && party.WriteText(r.LandCode, true, false, El("bd-i:DoubleTaxationAvoidanceSetoffMethodCountry", t))
                 && A("bd-i:DoubleTaxationAvoidanceSetoffMethodDeductibleCosts", r.Kosten)
                 && A("bd-i:DoubleTaxationAvoidanceSetoffMethodGrossDividend", r.InkomenDividend)
                 && A("bd-i:DoubleTaxationAvoidanceSetoffMethodGrossInterest", r.InkomenInterest)
                 && A("bd-i:DoubleTaxationAvoidanceSetoffMethodGrossRoyalties", r.InkomenRoyalty)
                 && A("bd-i:DoubleTaxationAvoidanceSetoffMethodOtherGrossAmounts", r.InkomenOverige)
                 && A("bd-i:DoubleTaxationAvoidanceSetoffMethodForeignTaxThisFinancialYear", r.Belasting)
                 && A("bd-i:DoubleTaxationAvoidanceSetoffMethodGrossDividendForeignTax", r.VerrekenbaarBelOVerDividend)
                 && A("bd-i:DoubleTaxationAvoidanceSetoffMethodGrossInterestForeignTax", r.VerrekenbaarBelOVerInterest)
                 && A("bd-i:DoubleTaxationAvoidanceSetoffMethodGrossRoyaltiesForeignTax", r.VerrekenbaarBelOVerRoyalty)
                 && A("bd-i:DoubleTaxationAvoidanceSetoffMethodGrossRevenuesOtherForeignTax", r.VerrekenbaarBelOVerOvBruto)
                 && A("bd-i:DoubleTaxationAvoidanceSetoffMethodIdentifier", kXbrlGeenBedrag)
                 && P("bd-i:DoubleTaxationAvoidanceSetoffMethodGrossDividendTaxConventionRatePercentage", r.PercDividend)
                 && P("bd-i:DoubleTaxationAvoidanceSetoffMethodGrossInterestTaxConventionRatePercentage", r.PercInterest)
                 && P("bd-i:DoubleTaxationAvoidanceSetoffMethodGrossRoyaltiesTaxConventionRatePercentage", r.PercRoyalty)
                 && P("bd-i:DoubleTaxationAvoidanceSetoffMethodGrossRevenuesOtherTaxConventionRatePercentage", r.PercOverige)
                 && party.Pull(t);
        if (!ok)
            return false;
    }
    return true;
}

// 14. Low-taxed investment companies: valid rows.
bool WriteLowTaxedInvestmentTuples(TXBRL_VCust& party, int t)
{
    const TBuitLaag& lijst = *Aangifte().Lijsten.BuitLaag;
    for (int i = 0; i < lijst.Count(); ++i) {
        const TBuitLaagData& r = lijst.GetRegel(i);
        if (!r.IsGeldig())
            continue;
        auto A = [&](const char* name, long double v) { return party.WriteAmount(true, El(name, t), false, v); };
        if (!(party.Push(t)
              && party.WriteText(r.LandCode, true, false,
                                 El("bd-i:DoubleTaxationAvoidanceForeignProfitSetoffMethodCountryIncorporationLowTaxedInvestmentCompanies", t))
              && A("bd-i:DoubleTaxationAvoidanceForeignProfitSetoffMethodLowTaxedInvestmentCompaniesEuroFunctionalCurrency",
                   r.WinstEuroOfFV)
              && A("bd-i:DoubleTaxationAvoidanceForeignProfitSetoffMethodActualLeviedForeignTaxCountry", r.GehevenBelasting)
              && A("bd-i:DoubleTaxationAvoidanceForeignProfitSetoffMethodForwardShiftingForeignResultsNegativeNotSettledPerCountry",
                   r.NegLaagbelWinst)
              && A("bd-i:DoubleTaxationAvoidanceForeignProfitSetoffMethodForwardShiftingForeignTaxPreviousYears",
                   r.OudeBronbelast)
              && party.Pull(t)))
            return false;
    }
    return true;
}

} // namespace halvorin
