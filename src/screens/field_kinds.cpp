#include "screens/field_kinds.h"

#include <algorithm>

namespace halvorin {

namespace {

using namespace std::string_view_literals;

// Amounts in whole euros take 11 characters unless a field says otherwise; percentages hold their decimals.
const std::vector<TVeldAard> kVelden = {
    // A ship of the tonnage tax.
    {"TModCData.PercDeelname"sv, valPercExt, 2, 6},
    {"TModCData.Tonnage"sv, valPosInt, 0, 9},
    // An innovation-box row.
    {"TInnovData.EigenKostenActivumDitjaar"sv, valPosExt, 0, 11},
    {"TInnovData.VoordeelDJActivumSec"sv, valPosExt, 0, 11},
    {"TInnovData.VoordeelDJActivumSecNa1jan"sv, valPosExt, 0, 11},
    {"TInnovData.EigenKostenActivumVorigJaar"sv, valPosExt, 0, 11},
    {"TInnovData.VlkostenVorigjaar"sv, valPosExt, 0, 11},
    {"TInnovData.VlkostenDitjaar"sv, valPosExt, 0, 11},
    // The transition rule for foreign profit.
    {"TBuitOvergangData.Gestald"sv, valExt, 0, 11},
    // Withholding-tax relief outside the innovation box.
    {"TBuitExInnov.InkomenDividend"sv, valPosExt, 0, 11},
    {"TBuitExInnov.InkomenInterest"sv, valPosExt, 0, 11},
    {"TBuitExInnov.InkomenRoyalty"sv, valPosExt, 0, 11},
    {"TBuitExInnov.InkomenOverige"sv, valPosExt, 0, 11},
    {"TBuitExInnov.BuitBelDividend"sv, valPosExt, 0, 11},
    {"TBuitExInnov.BuitBelInterest"sv, valPosExt, 0, 11},
    {"TBuitExInnov.BuitBelRoyalty"sv, valPosExt, 0, 11},
    {"TBuitExInnov.BuitBelOverige"sv, valPosExt, 0, 11},
    {"TBuitExInnov.PercDividend"sv, valPercExt, 2, 5},
    {"TBuitExInnov.PercInterest"sv, valPercExt, 2, 5},
    {"TBuitExInnov.PercRoyalty"sv, valPercExt, 2, 5},
    {"TBuitExInnov.PercOverige"sv, valPercExt, 2, 5},
    {"TBuitExInnov.Kosten"sv, valExt, 0, 11},
    {"TBuitExInnov.OudeBelast"sv, valExt, 0, 11},
    // Withholding tax on royalties in the innovation box.
    {"TBuitInnov.InkomenRoyalty"sv, valPosExt, 0, 11},
    {"TBuitInnov.BuitBelRoyalty"sv, valPosExt, 0, 11},
    {"TBuitInnov.PercRoyalty"sv, valPercExt, 2, 4},
    {"TBuitInnov.Kosten"sv, valExt, 0, 11},
    {"TBuitInnov.OudeBelast"sv, valExt, 0, 11},
    // A low-taxed investment entity.
    {"TBuitLaagData.WinstEuroOfFV"sv, valExt, 0, 11},
    {"TBuitLaagData.NegLaagbelWinst"sv, valPosExt, 0, 11},
    {"TBuitLaagData.GehevenBelasting"sv, valPosExt, 0, 11},
    {"TBuitLaagData.OudeBronbelast"sv, valExt, 0, 11},
    // A controlled foreign entity.
    {"TBuitControlledData.ControlledWinstInput"sv, valExt, 0, 11},
    {"TBuitControlledData.NegControlledWinstInput"sv, valPosExt, 0, 11},
    {"TBuitControlledData.BuitBronControlledInput"sv, valPosExt, 0, 11},
    {"TBuitControlledData.BuitBronControlledGestaldInput"sv, valPosExt, 0, 11},
    // The object exemption of a country.
    {"TObjVrijData.WinstValuta"sv, valExt, 0, 11},
    {"TObjVrijData.Verliezen"sv, valPosExt, 0, 11},
    {"TObjVrijData.StakingVerlies"sv, valExt, 0, 11},
    {"TObjVrijData.Oudewinst5"sv, valExt, 0, 11},
    // Arbitrary depreciation.
    {"TWillekAfsc.Boekwaarde"sv, valPosExt, 0, 11},
    {"TWillekAfsc.Afgeschreven"sv, valPosExt, 0, 11},
    // A profit distribution subject to dividend tax.
    {"TDivTaxRec.Ingehouden"sv, valPosExt, 0, 11},
    {"TDivTaxRec.Uitgedeeld"sv, valPosExt, 0, 11},
    // A row of the reinvestment reserve: a building's depreciation may be 2,5 %.
    {"THerInvAfsc.BoekWinst"sv, valExt, 0, 11},
    {"THerInvAfsc.AfscPerc"sv, valPercExt, 2, 6},
    {"THerInvAfsc.BoekWaard"sv, valExt, 0, 11},
    // Fines and other non-deductible costs.
    {"TKostenSpec.Waarde"sv, valExt, 0, 11},
    // A shareholder: the nominal values keep cents, so that the share of a very small capital can be worked out.
    {"TAandeelData.NomW_bj"sv, valExt, 2, 14},
    {"TAandeelData.NominaleWaarde"sv, valExt, 2, 14},
    {"TAandeelData.Pref"sv, valExt, 2, 14},
    {"TAandeelData.Prior"sv, valExt, 2, 14},
    {"TAandeelData.Schuld"sv, valExt, 0, 11},
    {"TAandeelData.BetaaldeRente"sv, valPosExt, 0, 11},
    {"TAandeelData.Vordering"sv, valExt, 0, 11},
    {"TAandeelData.OntvangenRente"sv, valPosExt, 0, 11},
    {"TAandeelData.Dividendaandeelhouder"sv, valPosExt, 0, 11},
    // A participation: the holdings keep hundredths of a percent; the amounts are whole euros.
    {"TDeelnemingData.Aandeel"sv, valPercExt, 2, 6},
    {"TDeelnemingData.Nominal"sv, valExt, 0, 12},
    {"TDeelnemingData.Opgeoffer"sv, valExt, 0, 12},
    {"TDeelnemingData.Waardering"sv, valExt, 0, 12},
    {"TDeelnemingData.VoordelenOnbelast"sv, valExt, 0, 12},
    {"TDeelnemingData.Vordering"sv, valExt, 0, 12},
    {"TDeelnemingData.RenteVorderingOntvangen"sv, valPosExt, 0, 12},
    {"TDeelnemingData.Schuld"sv, valExt, 0, 12},
    {"TDeelnemingData.RenteSchuldBetaald"sv, valPosExt, 0, 12},
    {"TDeelnemingData.Liq_Verlies"sv, valExt, 0, 12},
    {"TDeelnemingData.T13a_Waarde"sv, valExt, 0, 11},
    {"TDeelnemingData.T13a_WaardeMutatie"sv, valExt, 0, 11},
    {"TDeelnemingData.Worv_PcAndeel"sv, valPercExt, 2, 6},
    {"TDeelnemingData.Worv_Nominal"sv, valExt, 0, 12},
    {"TDeelnemingData.Worv_Opgeofferd"sv, valExt, 0, 11},
    {"TDeelnemingData.Worv_Kosten"sv, valExt, 0, 11},
    {"TDeelnemingData.Vremd_PcAndeel"sv, valPercExt, 2, 6},
    {"TDeelnemingData.Vremd_Nominal"sv, valExt, 0, 12},
    {"TDeelnemingData.Vremd_Oprengst"sv, valExt, 0, 11},
    {"TDeelnemingData.Vremd_Kosten"sv, valExt, 0, 11},
    {"TDeelnemingData.Laag_Brutering"sv, valExt, 0, 11},
    {"TDeelnemingData.Laag_Kosten"sv, valExt, 0, 11},
    {"TDeelnemingData.Laag_winstbelasting"sv, valExt, 0, 11},
    {"TDeelnemingData.Laag_WinstbelastingVorigJaar"sv, valExt, 0, 11},
    {"TDeelnemingData.OmVangVerkapt"sv, valExt, 0, 11},
    // A director of a foreign taxpayer: amounts in whole euros, the interest rates in hundredths of a percent.
    {"BestuurderEVC.SalarisMetTantieme"sv, valPosExt, 0, 10},
    {"BestuurderEVC.UItbetaaldTantieme"sv, valPosExt, 0, 10},
    {"BestuurderEVC.VastgestelTantieme"sv, valPosExt, 0, 10},
    {"BestuurderEVC.Catalogusprijs"sv, valPosExt, 0, 10},
    {"BestuurderEVC.Autokostenvergoeding"sv, valExt, 0, 10},
    {"BestuurderEVC.Onkostenvergoeding"sv, valExt, 0, 10},
    {"BestuurderEVC.SchuldBestuurder"sv, valPosExt, 0, 10},
    {"BestuurderEVC.RentepercentageSchuld"sv, valPercExt, 2, 7},
    {"BestuurderEVC.RenteSchuld"sv, valExt, 0, 10},
    // The tax computation: tax at a different rate and the increase for annuity rights.
    {"BiljetArray.b_PercAf1"sv, valPercExt, 1, 3},
    {"BiljetArray.b_TebelAF1"sv, valExt, 0, 11},
    {"BiljetArray.b_percAf4"sv, valPercExt, 1, 3},
    {"BiljetArray.b_teBELaf4"sv, valPosExt, 0, 11},
    // The investment deduction: the enterprise's share in a co-operation keeps hundredths of a percent.
    {"VpArray._InvOndernem"sv, valPercExt, 2, 6},
    // An investment of this year.
    {"TInvRec.InvestBedrag"sv, valExt, 0, 11},
    {"TInvRec.Betaald"sv, valExt, 0, 11},
    {"TInvRec.MiaEaMaximaleInvestering"sv, valExt, 0, 11},
    {"TInvRec.WelkBedrijf"sv, valPosInt, 0, 2},
    // A disinvestment: the deduction's percentage keeps one decimal and is at most 100.
    {"TDesRec.Volgnummer"sv, valPosInt, 0, 3},
    {"TDesRec.InvestBedrag"sv, valExt, 0, 11},
    {"TDesRec.InvestAftrek"sv, valExt, 0, 11},
    {"TDesRec.TotPerc"sv, valPercExt, 1, 6},
    {"TDesRec.VoorAftrek"sv, valExt, 0, 11},
    // An investment of an earlier year.
    {"TIVJRec.Betaald"sv, valPosExt, 0, 11},
    {"TIVJRec.WelkBedrijf"sv, valPosInt, 0, 2},
    {"TIVJRec.TotAftrek"sv, valPosExt, 0, 11},
    {"TIVJRec.VoorAftrek"sv, valPosExt, 0, 11},
    // The investment amounts typed in the tax computation itself rather than on the detail pages.
    {"BiljetArray.b_invafNEdtest"sv, valExt, 0, 11},
    {"BiljetArray.b_investAntilTest"sv, valExt, 0, 11},
    {"BiljetArray.b_investVorigjaarTest"sv, valExt, 0, 11},
    {"BiljetArray.b_desinvTest"sv, valExt, 0, 11},
    // The functional currency: the average rate keeps eight decimals.
    {"BiljetArray.b_koersfunctioneelinput"sv, valPosExt, 8, 16},
    {"BiljetArray.b_factorFunctioneelInput"sv, valPosExt, 0, 10},
    // The generic limit on the deduction of interest; the leverage ratio keeps one decimal.
    {"VpArray.vp_Rab_GeactiveerdeRenteCorrectie"sv, valExt, 0, 11},
    {"VpArray.Vp_Rab_Corrkostenschulden"sv, valExt, 0, 11},
    {"VpArray.Vp_Rab_CorrOpbrengsten"sv, valExt, 0, 11},
    {"VpArray.vp_Rab_GeactiveerdeRenteInitieel"sv, valExt, 0, 11},
    {"VpArray.vp_Rab_GeactiveerdeRenteAfschrijvingInitieel"sv, valExt, 0, 11},
    {"VpArray.Vp_Rab_RenteInNeutraliserendeHybride"sv, valExt, 0, 11},
    {"VpArray.Vp_Rab_RenteInObjectVrijstelling"sv, valExt, 0, 11},
    {"VpArray.Vp_rab_Afwaardering"sv, valExt, 0, 11},
    {"VpArray.vp_rab_DeelVoorBelangenwijzigingInput"sv, valExt, 0, 11},
    {"VpArray.vp_rab_DeelnaBelangenwijzigingInput"sv, valExt, 0, 11},
    {"VpArray.vp_Rab_RuimteBijWisseling"sv, valExt, 0, 11},
    {"VpArray.vp_rab_gestaldeRente"sv, valExt, 0, 11},
    {"TCarryForwardFeRabRec.VerrekeningRente"sv, valPosExt, 0, 11},
    {"VpArray.vp_mkr_RenteGeldleningen"sv, valExt, 0, 11},
    {"VpArray.vp_mkr_LeverageRation"sv, valExt, 1, 6},
};

} // namespace

const std::vector<TVeldAard>& VeldSoorten()
{
    return kVelden;
}

const TVeldAard& VeldSoort(std::string_view veld)
{
    const auto it = std::find_if(kVelden.begin(), kVelden.end(), [veld](const TVeldAard& v) { return v.Veld == veld; });
    if (it == kVelden.end())
        throw EOnbekendVeld("Onbekend veld: " + std::string(veld));
    return *it;
}

} // namespace halvorin
