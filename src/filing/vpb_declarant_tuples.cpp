/*
 * Writes the repeating and optional parts of a tax return as XBRL tuples: the rows of the return's
 * lists, the records of fixed binary tables and the profit data of the packages. The writers share
 * one shape: open the tuple with Push, write its facts joined by &&, close it with Pull. The first
 * step that reports false ends the chain, so nothing after it is written, the tuple is not closed
 * here and false goes up to the caller. A row or section that does not apply is skipped and counts
 * as success. TTupleFacts ties fact names to the element rows of one tuple, and the address writer
 * nests its own tuple inside the one that is open. Subsidiary and agriculture data also depend on
 * which profit package is active, so those writers switch it and put it back.
 */
#include "filing/vpb_declarant.h"

#include "foundation/float_routines.h"
#include "foundation/str_types.h"
#include "foundation/extended_bytes.h"
#include "profit/landbouw.h"
#include "profit/profit_packages.h"
#include "profit/winst_data.h"
#include "profit/willek_list.h"
#include "returnmodel/investment_lists.h"
#include "returnmodel/return_data.h"
#include "returnmodel/shareholders.h"
#include "returnmodel/return_records.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <cstring>

namespace halvorin {

namespace {

// Looks at the first character only, so "j", "J" and "Ja" all count and an empty answer is no.
// Many conditions below compare with exactly "j" instead, where "J" fails; the two tests cannot be
// swapped without changing which rows are sent.
bool IsJa(const std::string& v) { return !v.empty() && (v[0] == 'j' || v[0] == 'J'); }

// The address tuples whose members the element table lists (index 0 foreign, 1 Dutch); every address tuple
// is written with these rows, wherever it lies.
int AddressTupleIndex(bool dutch)
{
    // Filled on the first call and kept for the rest of the run. The street element of each kind
    // stands for its whole tuple: the Parent of that row is the address tuple. The scan does not
    // stop at a hit, so with several matching rows the last one decides.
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
    // Zero doubles as the mark for "street row not found". Raising here keeps the address facts
    // from being looked up and pushed under row 0.
    const int index = tuples[dutch ? 1 : 0];
    if (index == 0)
        throw EHlvFouten("VpbElementByName: onbekend element adres");
    return index;
}

// The memos of the two remark texts, each with its title.
struct TMemoTitel {
    // Memo is the key that MemoIndex turns into a row number, Titel the literal text placed before
    // the memo's contents.
    const char* Memo;
    const char* Titel;
};

// The order of the entries is the order of the pieces in the remark text, because RemarkText walks
// the table from front to back.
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

// A table of its own because these memos feed the separate fiscal-unity remark; moving an entry to
// the other table moves its text to the other remark.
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
    // Each marked memo adds its title, a colon, its trimmed lines and a closing "; ". The lines
    // are joined with nothing between them and the last separator stays: two lines "ab" and "cd"
    // under "Earn-out regeling" give "Earn-out regeling: abcd; ". Without a marked memo the result
    // is empty.
    std::string text;
    for (const TMemoTitel& m : memos) {
        const int rij = MemoIndex(m.Memo);
        if (Aangifte().MemoRegelAantal(0, rij) <= 0)
            continue;
        text += m.Titel;
        text += ": ";
        // Memo lines are numbered from 1 up to and including kMemoRegels.
        for (int regel = 1; regel <= kMemoRegels; ++regel)
            text += Trim(Aangifte().Memo(0, rij, regel));
        text += "; ";
    }
    return text;
}

// The exchange rate with eight decimals and a decimal point, at least two digits before the point.
std::string ExchangeRateText(long double rate)
{
    // A rate that is not a number gives an empty text, tested before the formatting so that no
    // "nan" ends up in the fact.
    if (std::isnan(rate))
        return {};
    std::string text = FloatToStrFixedSep(rate, 8, '.');
    // Only a single digit before the point needs the extra zero: 1.25 is formatted as 1.25000000
    // and becomes 01.25000000, while 12.5 gives 12.50000000 and stays as it is.
    if (text.size() > 1 && text[1] == '.')
        text.insert(0, "0");
    return text;
}

// The street is passed apart from the person because callers sometimes put a row number behind it,
// while the other address parts come from the person unchanged. The shareholder writer passes its
// TAPersoonGegevens rows here too, so that type has to remain usable as a TPersoonGegevens.
bool WritePersonAddress(TXBRL_VCust& party, const TPersoonGegevens& p, const std::string& street)
{
    return WriteAddressTuple(party, street, p.Huisnummer, p.Huisnummertoevoeging, p.Postcode, p.Plaats,
                             p.Land);
}

} // namespace

// Ties a name or street to the row it belongs to, as "X" with 3 gives "X (3)". The persons and
// final parents of one participation or shareholder get the same number, which is how they can be
// matched to each other.
std::string NumberedName(const std::string& name, int n) { return name + " (" + std::to_string(n) + ")"; }

std::string GeneralRemarkText() { return RemarkText(kAlgemeen); }
std::string FiscalUnityRemarkText() { return RemarkText(kFiscaleEenheid); }

// The lookup is made within this object's tuple, so one element name can lead to different rows
// under different tuples. A name that has to resolve outside the tuple needs VpbElementByName
// without a tuple, as SubsidiaryName does.
int TTupleFacts::Element(const char* name) const { return VpbElementByName(name, tuple_); }

// These short helpers return the result of the party's writer unchanged, which lets the callers
// join them with &&. A false condition is passed on to the writer and does not end the chain by
// itself.
bool TTupleFacts::T(const char* name, const std::string& text, bool condition)
{
    return party_.WriteText(text, condition, false, Element(name));
}

bool TTupleFacts::Y(const char* name, const std::string& answer, bool falseWhenEmpty, bool condition)
{
    // The last two flags change places here: callers give falseWhenEmpty before condition, WriteJN
    // takes condition first. Both are bool, so the compiler would not notice a mix-up.
    return party_.WriteJN(answer, condition, falseWhenEmpty, Element(name));
}

bool TTupleFacts::A(const char* name, long double amount, bool alsoZero, bool condition)
{
    // Callers give the amount, then alsoZero, then condition, while the party takes the condition
    // first and the amount last. The decimal helpers below reorder their arguments in the same
    // way.
    return party_.WriteAmount(condition, Element(name), alsoZero, amount);
}

bool TTupleFacts::D2(const char* name, long double value, bool alsoZero, bool condition)
{
    return party_.WriteDecimal2(condition, Element(name), alsoZero, value);
}

bool TTupleFacts::D2z(const char* name, long double value, bool alsoZero, bool condition)
{
    // Differs from D2 only in the padded writer it calls; which of the two is used is chosen per
    // element at the call.
    return party_.WriteDecimal2Padded(condition, Element(name), alsoZero, value);
}

bool TTupleFacts::DT(const char* name, const std::string& ddmmyyyy, bool condition)
{
    return party_.WriteDate(ddmmyyyy, condition, Element(name));
}

bool WriteAddressTuple(TXBRL_VCust& party, const std::string& street, const std::string& houseNumber,
                       const std::string& addition, const std::string& postcode, const std::string& place,
                       const std::string& countryCode)
{
    // The split result is shared state: SplitAdres() takes no arguments and hands back what the
    // last SplitAddress call left. The facts must therefore be written before another address is
    // split. Mind the order as well: country, place, postcode here, against postcode, place,
    // country in this function's own parameters, all of them strings.
    SplitAddress(street, houseNumber, addition, countryCode, place, postcode);
    const TSplitAdres& a = SplitAdres();
    // Soort 1 selects the Dutch tuple and every other value the foreign one. The same test picks
    // the facts below, so the tuple and the element names must change together.
    TTupleFacts f(party, AddressTupleIndex(a.Soort == 1));
    const int t = f.Tuple();
    // The house letter gets the constant kXbrlGeenTekst and no part of the split address; the
    // addition goes to its own element.
    if (a.Soort == 1)
        return party.Push(t) && f.T("nl-cd:HouseLetterNL", kXbrlGeenTekst) && f.T("nl-cd:HouseNumberAddition", a.NlToevoeging)
               && f.A("nl-cd:HouseNumberNL", a.NlHuisnummer) && f.T("nl-cd:PlaceOfResidenceNL", a.NlPlaats)
               && f.T("nl-cd:PostalCodeNL", a.NlPostcode) && f.T("nl-cd:StreetNameNL", a.NlStraat) && party.Pull(t);
    // In the foreign form only the country code carries a condition and is held back when empty;
    // the other parts are handed to the writer as they are.
    return party.Push(t) && f.T("bd-i:StreetNameAbroad", a.BuStraat) && f.T("bd-i:HouseNumberAbroad", a.BuHuisnummer)
           && f.T("bd-i:PostalCodeAbroad", a.BuPostcode) && f.T("bd-i:PlaceOfResidenceAbroad", a.BuPlaats)
           && f.T("nl-cd:CountryCodeISO", a.BuLandcode, !a.BuLandcode.empty()) && party.Pull(t);
}

namespace {

// Both filters are function templates, so a call names the row type, as in Geldig<TDivTaxRec>, to
// get a function that can be passed to WriteListTuples.
bool Alle(const auto&) { return true; }
bool Geldig(const auto& row) { return row.IsGeldig(); }

// The arbitrary-depreciation list is the profit component's list, read through its own accessor.
struct TWillekRijen {
    // Gives the list the Count and GetRegel interface under which it is handed to WriteListTuples.
    // It holds a reference and copies nothing, so the list must outlive the adapter, and GetRegel
    // dereferences the pointer it gets, so an index has to have a row.
    const TWillekList& Lijst;
    int Count() const { return Lijst.Count(); }
    const TWillekAfsc& GetRegel(int i) const { return *Lijst.GetAfsc(i); }
};

} // namespace

// 1. Arbitrary depreciation of the master package: filled rows only.
bool WriteRandomDepreciationTuples(TXBRL_VCust& party, int t)
{
    // The first function decides whether a row is sent, the second writes the facts of one row
    // through an f already bound to tuple t. The other list writers are built in the same way and
    // differ in list, filter and facts.
    return WriteListTuples(party, t, TWillekRijen{party.WinstData().GetWilAfsch()},
                           [](const TWillekAfsc& r) { return r.IsFilled(); },
                           [](TTupleFacts& f, const TWillekAfsc& r) {
                               return f.A("bd-i:BusinessAssetsRandomDepreciationNetherlandsAmount", r.Afgeschreven)
                                      && f.A("bd-i:BusinessAssetsRandomDepreciationNetherlandsBookValue", r.Boekwaarde)
                                      && f.T("bd-i:BusinessAssetsRandomDepreciationNetherlandsDescription", r.Omsch);
                           });
}

// 2. Separated private assets: every row.
bool WriteTrustCapitalTuples(TXBRL_VCust& party, int t)
{
    return WriteListTuples(party, t, *Aangifte().Lijsten.Apv, Alle<TApvData>, [](TTupleFacts& f, const TApvData& r) {
        // The description of activities and the taxation answer depend on the row being a business
        // with exactly "j". The answer itself is written without that condition, so a row with "n"
        // still shows why the other two are absent.
        const bool onderneming = r.IsOnderneming == "j";
        return f.T("bd-i:TrustCapitalName", r.NaamApv) && f.T("bd-i:TrustCapitalLegalForm", r.RechtsvormApv)
               && f.T("bd-i:TrustCapitalCountry", r.Landcode) && f.Y("bd-i:TrustCapitalOwnBusiness", r.IsOnderneming)
               && f.T("bd-i:TrustCapitalBusinessActivitiesDescription", r.activiteitenond, onderneming)
               && f.Y("bd-i:TrustCapitalSubjectToTaxation", r.MoestWinstbelastingBetalen, false, onderneming);
    });
}

// 3. Functional currency: once, when the return uses one.
bool WriteFunctionalCurrencyTuple(TXBRL_VCust& party, int t)
{
    // Returning true before Push means that a return without a functional currency opens no tuple
    // and is not seen as a failure.
    if (!IsJaByName("jn_functioneel"))
        return true;
    TTupleFacts f(party, t);
    // The rate goes out as text because ExchangeRateText fixes its eight decimals and leading
    // zero; the other two values go through the amount writer.
    return party.Push(t)
           && f.T("bd-i:ExchangeRateFinancialYearFunctionalCurrencySchemeAverage",
                  ExchangeRateText(AmountByName("b_koersfunctioneelinput")))
           && f.A("bd-i:FunctionalCurrencySchemeCurrencyFactor", AmountByName("b_factorFunctioneelInput"))
           && f.A("bd-i:TaxableAmountBaseForTaxCalculation", AmountByName("b_PosTeBelasten_guldens")) && party.Pull(t);
}

// 4. One participation of the send list, then the persons of a hidden distribution beside it.
bool WriteParticipationTuple(TXBRL_VCust& party, int t, const TDeelnemingData& r, int number)
{
    // A row that fails its own test writes nothing and reports success, so the loop over the send
    // list goes on to the next participation.
    if (!r.IsGeldig())
        return true;
    TTupleFacts f(party, t);
    // The fiscal number and the address exclude each other. With a number, its digits go out
    // padded to nine, so 12345678 becomes 012345678, and the "metFinum ||" in the chain passes
    // over the address. A number of blanks only counts as absent and the address is written.
    const bool metFinum = !Trim(r.Finum).empty();
    const bool gevoegd = IsJa(r.IsGevoegd);
    const bool verworven = IsJa(r.IsVerworven);
    // A disposal also reaches into the acquisition block: for an interest both acquired and
    // disposed of, the gross benefits of the acquisition are sent as 0 in place of Worv_bruto. The
    // zero is passed with alsoZero set, and the benefits of the disposal have their own element.
    const bool vervreemd = IsJa(r.IsVervreemd);
    const bool liquidatie = IsJa(r.IsLiquideerd);
    const bool t13a = r.IsToepasing13a == "j";
    const bool laag = r.IsLaagbelaste == "j";
    // The European answers count only within a low-taxed participation. If IsLaagbelaste is "n"
    // while Laag_IsEU still holds "j", laagEu is false and the facts on engrossment and on
    // different setoff are held back, together with their amounts.
    const bool laagEu = laag && r.Laag_IsEU == "j";
    const bool verkapt = r.IsVerkapt_dividend == "j";
    // This is a tuple nested in t, not a fact. It is pushed around the address of the final
    // parent, so three tuples are open while that address is written: t, this one and the address
    // tuple.
    const int moeder = f.Element("bd-t:DividendHiddenFinalParentCompanyAddressOfEstablishmentPresentation");
    const bool ok =
        party.Push(t) && f.T("bd-i:ParticipatingInterestName", r.Naam)
        && f.T("bd-i:ParticipatingInterestIdentificationNumber", LeadingZeros(AlleenCijfers(r.Finum), 9), metFinum)
        && (metFinum
            || WriteAddressTuple(party, r.Adres, r.Huisnummer, r.HuisnummerToevoeging, r.Postcode, r.Plaats, r.Land))
        && f.D2("bd-i:ParticipatingInterestPercentageInterest", r.Aandeel, true)
        && f.A("bd-i:ParticipatingInterestSacrificedAmount", r.Opgeoffer, true)
        && f.A("bd-i:SheetValuationParticipatingInterestBalance", r.Waardering, true)
        && f.A("bd-i:ParticipatingInterestBenefits", r.Voordelen, true)
        && f.A("bd-i:InterestParticipatingInterestNominalValue", r.Nominal)
        && f.A("bd-i:ParticipatingInterestReceivableAmount", r.Vordering)
        && f.A("bd-i:InterestReceivedFromParticipatingInterest", r.RenteVorderingOntvangen)
        && f.A("bd-i:ParticipatingInterestPayableAmount", r.Schuld, true)
        && f.A("bd-i:InterestPaidToParticipatingInterest", r.RenteSchuldBetaald)
        && f.Y("bd-i:ParticipatingInterestJoiningOrRemovalTaxEntityExists", r.IsGevoegd, true)
        && f.DT("bd-i:TaxEntityJoiningDate", r.DatumVoeging, gevoegd)
        && f.DT("bd-i:TaxEntityRemovalDate", r.DatumOntvoeging, gevoegd)
        && f.Y("bd-i:ParticipatingInterestObtainmentEnlargementExists", r.IsVerworven, true)
        && f.Y("bd-i:ParticipatingInterestObtainedAffiliatedPerson", r.Worv_IsVanPersoon, false, verworven)
        && f.A("bd-i:ParticipatingInterestObtainmentEnlargementNominalValue", r.Worv_Nominal, true, verworven)
        && f.D2("bd-i:ParticipatingInterestObtainmentEnlargementPercentage", r.Worv_PcAndeel, false, verworven)
        && f.A("bd-i:ParticipatingInterestObtainmentEnlargementSacrificedAmount", r.Worv_Opgeofferd, true, verworven)
        && f.A("bd-i:ParticipatingInterestObtainedGrossBenefits", vervreemd ? 0 : r.Worv_bruto, true, verworven)
        && f.A("bd-i:ParticipatingInterestObtainmentEnlargementCosts", r.Worv_Kosten, true, verworven)
        && f.Y("bd-i:ParticipatingInterestAlienationDiminutionExists", r.IsVervreemd, true)
        && f.Y("bd-i:ParticipatingInterestAlienationAffiliatedPerson", r.Vremd_IsVanPersoon, false, vervreemd)
        && f.A("bd-i:ParticipatingInterestAlienationDiminutionNominalValue", r.Vremd_Nominal, false, vervreemd)
        && f.D2("bd-i:ParticipatingInterestAlienationDiminutionPercentage", r.Vremd_PcAndeel, true, vervreemd)
        && f.A("bd-i:ParticipatingInterestAlienationDiminutionRevenue", r.Vremd_Oprengst, false, vervreemd)
        && f.A("bd-i:ParticipatingInterestAlienationCosts", r.Vremd_Kosten, true, vervreemd)
        && f.A("bd-i:ParticipatingInterestAlienationGrossBenefits", r.Vremd_bruto, true, vervreemd)
        && f.Y("bd-i:ParticipatingInterestLiquidationExists", r.IsLiquideerd, true)
        && f.A("bd-i:ParticipatingInterestLiquidationLoss", r.Liq_Verlies, false, liquidatie)
        && f.DT("bd-i:InterestsWithParticipatingInterestSettlementDate", r.Liq_Datum, liquidatie)
        && f.Y("bd-i:ParticipatingInterestApplicationValuationInstructionArticle13aApplied", r.IsToepasing13a, true)
        && f.A("bd-i:ParticipatingInterestEconomicValue", r.T13a_Waarde, true, t13a)
        && f.Y("bd-i:ParticipatingInterestPercentageFallenBelowTwentyFivePercent", r.T13a_IsGedald, true, t13a)
        && f.A("bd-i:ParticipatingInterestValueAtTimeOfShareChangeToBelowTwentyFivePercent", r.T13a_WaardeMutatie,
               r.T13a_IsGedald == "j", t13a)
        && f.Y("bd-i:ParticipatingInterestQualificationAsNotQualified", r.IsLaagbelaste, true)
        && f.A("bd-i:ParticipatingInterestEngrossmentBenefit", r.Laag_Brutering, true, laag)
        && f.A("bd-i:ParticipatingInterestCostsConsideredInDeterminationOfProfits", r.Laag_Kosten, true, laag)
        && f.Y("bd-i:ParticipatingInterestEuropeanUnitProfitPaymentPartBenefit", r.Laag_IsEU, true, laag)
        && f.Y("bd-i:ParticipatingInterestEngrossmentAndSetoffWithEffectiveTaxExists", r.Laag_IsBrutering, true, laagEu)
        && f.A("bd-i:ParticipatingInterestProfitTaxOnProfitShareCharged", r.Laag_winstbelasting, true,
               laagEu && r.Laag_IsBrutering == "j")
        && f.Y("bd-i:ParticipatingInterestDifferentSetoffWithAlreadyTaxedBenefitExists", r.Laag_IsAfwijk, true, laagEu)
        && f.A("bd-i:ParticipatingInterestProfitTaxChargeOnBenefitTaxedPreviousYear", r.Laag_WinstbelastingVorigJaar,
               true, laagEu && r.Laag_IsAfwijk == "j")
        && f.Y("bd-i:ParticipatingInterestHiddenDividendReceived", r.IsVerkapt_dividend, true)
        && f.A("bd-i:DividendHidden", r.OmVangVerkapt, true, verkapt)
        && f.T("bd-i:DividendHiddenFinalParentCompanyName", r.MoederMij.Naam, verkapt)
        && (!verkapt
            || (party.Push(moeder)
                && WritePersonAddress(party, r.MoederMij, NumberedName(r.MoederMij.Adres, number))
                && party.Pull(moeder)))
        && f.T("bd-i:DividendHiddenOpinionDescription",
               r.RedenVerkapteUitkering1 + " " + r.RedenVerkapteUitkering2 + " " + r.RedenVerkapteUitkering3, verkapt)
        && f.Y("bd-i:ParticipatingInterestBenefitNotNoticedDirectly", r.HeeftVoordeelLatenOntgaan, false, verkapt)
        && party.Pull(t);
    // The chain has either written and closed the whole tuple or stopped halfway; in the second
    // case no persons may follow.
    if (!ok)
        return false;
    // Persons are sent only for a hidden distribution whose direct-benefit question was answered
    // with exactly "n". An empty answer writes none.
    if (!(verkapt && r.HeeftVoordeelLatenOntgaan == "n"))
        return true;
    // Looked up without a parent tuple because these tuples stand beside the participation: t has
    // been pulled by now, and each person gets a Push and Pull of its own.
    TTupleFacts p(party, VpbElementByName("bd-t:BenefitNotNoticedLegalPersonSpecification"));
    for (const TPersoonGegevens* persoon : {&r.Persoon1, &r.Persoon2, &r.Persoon3}) {
        // Each of the three persons is judged by name alone and apart from the others, so a blank
        // first person does not keep the third from being sent.
        if (Trim(persoon->Naam).empty())
            continue;
        // The name carries the number that also stands behind the final parent's street; the
        // person's own street stays without it.
        if (!(party.Push(p.Tuple()) && p.T("bd-i:BenefitNotNoticedLegalPersonName", NumberedName(persoon->Naam, number))
              && WritePersonAddress(party, *persoon, persoon->Adres) && party.Pull(p.Tuple())))
            return false;
    }
    return true;
}

bool WriteParticipationTuples(TXBRL_VCust& party, int t)
{
    // The index in the send list, counted from 0, serves as the participation's number. Entries
    // without a Regel and rows that turn out invalid use up an index too, so the numbers sent can
    // have gaps but still follow the positions in the list.
    const std::vector<TDeelnemingVermelding>& lijst = Aangifte().Lijsten.Deelneming->Verzendlijst;
    for (std::size_t i = 0; i < lijst.size(); ++i)
        if (lijst[i].Regel && !WriteParticipationTuple(party, t, *lijst[i].Regel, static_cast<int>(i)))
            return false;
    return true;
}

// 5. Controlled foreign companies: every row.
bool WriteControlledCompanyTuples(TXBRL_VCust& party, int t)
{
    return WriteListTuples(
        party, t, *Aangifte().Lijsten.BuitControlled, Alle<TBuitControlledData>,
        [](TTupleFacts& f, const TBuitControlledData& r) {
            return f.T("bd-i:BenefitsControlledCompaniesCompanyName", r.NaamLichaam)
                   && f.T("bd-i:BenefitsControlledCompaniesCompanyCountry", r.LandCode)
                   && f.A("bd-i:BenefitsControlledCompaniesCompanyBenefits", r.ControlledWinstInput)
                   && f.A("bd-i:BenefitsControlledCompaniesCompanyNegativeBenefitsPreviousYear", r.NegControlledWinstCalc)
                   && f.A("bd-i:BenefitsControlledCompaniesBenefitsBalanceControlledForeignCompany",
                          r.SaldoVoordelenControlled)
                   && f.A("bd-i:BenefitsControlledCompaniesForeignTaxBenefitsControlledCompany", r.BuitBronControlledInput)
                   && f.A("bd-i:BenefitsControlledCompaniesForeignTaxTransferredPreviousYear",
                          r.BuitBronControlledGestaldInput)
                   && f.A("bd-i:BenefitsControlledCompaniesForeignTaxToBeSettledThisFinancialYear",
                          r.BuitBronControlledTeVerrekenen23e2ab);
        });
}

// 6. Carried-forward interest of the fiscal-unity members: rows with interest to set off. The interest
// computation keeps no exclusion mark on the rows, so the amount alone decides.
bool WriteCarriedForwardInterestTuples(TXBRL_VCust& party, int t)
{
    // The filter asks for an amount other than 0, so a negative amount passes as well. The fiscal
    // number and the dates play no part in the choice.
    return WriteListTuples(
        party, t, *Aangifte().Lijsten.CarryForwardFeRabList,
        [](const TCarryForwardFeRabRec& r) { return r.VerrekeningRente != 0; },
        [](TTupleFacts& f, const TCarryForwardFeRabRec& r) {
            return f.T("bd-i:InterestToBeSettledPreviousYearsTaxEntityCompanyIdentificationNumberInterestPlaced",
                       r.FinrDochter)
                   && f.A("bd-i:InterestToBeSettledPreviousYearsTaxEntityInterestCompanyToBeSettledThisFinancialYear",
                          r.VerrekeningRente)
                   && f.DT("bd-i:InterestToBeSettledPreviousYearsTaxEntityInterestCompanyToBeSettledThisFinancialYearStartDate",
                           r.BeginBoekjaar)
                   && f.DT("bd-i:InterestToBeSettledPreviousYearsTaxEntityInterestCompanyToBeSettledThisFinancialYearEndDate",
                           r.EindeBoekjaar);
        });
}

namespace {

// A row whose fiscal number failed its check sends no number.
bool CarryBackFacts(TTupleFacts& f, const TCarryBackRec& r)
{
    // The check affects the number alone: the loss of such a row is still written, in a tuple
    // without an identification number. The same function serves the company's own entry and the
    // list rows.
    return f.T("bd-i:BackwardLossesToBeSettledTaxEntityCompanyIdentificationNumber", r.FinrDochter, r.FoutFinummer == 0)
           && f.A("bd-i:BackwardLossesToBeSettledTaxEntityLossToBeSettledPreviousFinancialYear", r.VerliesDochter);
}

// Takes loose values because the parent's and the subsidiaries' rows are different types with
// different sources for the fiscal number. The end date comes before the begin date; both are
// strings, so an exchange would compile and send the year reversed.
bool LossThisYearFacts(TTupleFacts& f, long double verrekening, const std::string& finum, bool metFinum,
                       const std::string& eind, const std::string& begin)
{
    // The last fact, the subsidiary identifier, gets the constant kXbrlGeenBedrag for every row,
    // so no value from the row is behind it.
    return f.A("bd-i:LossesToBeSettledTaxEntityThisFinancialYearCompany", verrekening)
           && f.T("bd-i:LossesToBeSettledTaxEntityThisFinancialYearCompanyIdentificationNumber", finum, metFinum)
           && f.DT("bd-i:LossesToBeSettledTaxEntityThisFinancialYearEnd", eind)
           && f.DT("bd-i:LossesToBeSettledTaxEntityThisFinancialYearStart", begin)
           && f.A("bd-i:LossesToBeSetteldTaxEntityThisFinancialSubsidiaryIdentifier", kXbrlGeenBedrag);
}

} // namespace

// 7. Carry-back: the company's own entry, then the rows with a loss carried back.
bool WriteCarryBackTuples(TXBRL_VCust& party, int t)
{
    const TCarryBackList& lijst = *Aangifte().Lijsten.CarryBackList;
    TTupleFacts f(party, t);
    // The own entry goes through no filter: its tuple is opened even if the row would fail the
    // IsGeldig test that the list rows have to pass. The && makes it come first, and the list is
    // not started if it fails.
    return party.Push(t) && CarryBackFacts(f, lijst.EigenRegel) && party.Pull(t)
           && WriteListTuples(party, t, lijst, Geldig<TCarryBackRec>, CarryBackFacts);
}

// 8. Losses of earlier years set off this year: the company's own years, then the subsidiaries' rows.
bool WriteLossesThisYearTuples(TXBRL_VCust& party, int t)
{
    // The company's own years always carry the number from GetFinummer(), whereas a subsidiary's
    // number is held back when FoutFinummer is not 0. The second list starts only after the first
    // has been written in full.
    return WriteListTuples(party, t, *Aangifte().Lijsten.CFMoederList, Geldig<TCFMoederRec>,
                           [](TTupleFacts& f, const TCFMoederRec& r) {
                               return LossThisYearFacts(f, r.Verrekening, r.GetFinummer(), true, r.boekjaareind,
                                                        r.Boekjaarbegin);
                           })
           && WriteListTuples(party, t, *Aangifte().Lijsten.CFDochterList, Geldig<TCFDochterRec>,
                              [](TTupleFacts& f, const TCFDochterRec& r) {
                                  return LossThisYearFacts(f, r.Verrekening, r.FinrDochter, r.FoutFinummer == 0,
                                                           r.boekjaareind, r.Boekjaarbegin);
                              });
}

// 9. Non-deductible costs: every row; a row without values leaves an empty tuple that the writer prunes.
bool WriteNonDeductibleCostTuples(TXBRL_VCust& party, int t)
{
    // Uses the same row type, TKostenSpec, as the penalties further down; only the list and the
    // element names keep the two apart.
    return WriteListTuples(party, t, *Aangifte().Lijsten.NietAfLijst, Alle<TKostenSpec>,
                           [](TTupleFacts& f, const TKostenSpec& r) {
                               return f.T("bd-i:CostsAndWagesNonDeductibleOrLimitedExemptedDescription", r.Omsch)
                                      && f.A("bd-i:CostsAndWagesNonDeductibleOrLimitedExemptedAmount", r.Waarde);
                           });
}

// 10. Object exemption for foreign business profits: valid rows.
bool WriteObjectExemptionTuples(TXBRL_VCust& party, int t)
{
    // The two profit amounts are passed with alsoZero set, so a zero is offered for writing there;
    // the losses and the exemption follow the default of A.
    return WriteListTuples(party, t, *Aangifte().Lijsten.ObjVrij, Geldig<TObjVrijData>,
                           [](TTupleFacts& f, const TObjVrijData& r) {
                               return f.T("bd-i:CountryForeignCompany", r.LandCode)
                                      && f.A("bd-i:ForeignBusinessProfitBalanceCumulative", r.CumulatiefWinst, true)
                                      && f.A("bd-i:ForeignBusinessProfitEuroFunctionalCurrency", r.WinstValuta, true)
                                      && f.A("bd-i:LossBefore1January2012ToOvertake", r.Verliezen)
                                      && f.A("bd-i:LossCessationForeignCompany", r.StakingVerlies)
                                      && f.A("bd-i:ObjectExemptionForeignBusinessProfitPerCountry", r.Vrijstelling);
                           });
}

// 11. Transitional arrangement for foreign profits: valid rows.
bool WriteTransitionalArrangementTuples(TXBRL_VCust& party, int t)
{
    return WriteListTuples(party, t, *Aangifte().Lijsten.BuitOvergang, Geldig<TBuitOvergangData>,
                           [](TTupleFacts& f, const TBuitOvergangData& r) {
                               return f.T("bd-i:TransitionalArrangementsExemptedDueToForeignProfitsCountryCode", r.LandCode)
                                      && f.A("bd-i:TransitionalArrangementsExemptedDueToForeignProfitsDeferredProfit",
                                             r.Gestald);
                           });
}

// 12 and 13. The relief lists: valid rows; the treaty percentages unless the row switched the check off.
bool WriteDoubleTaxationReliefTuples(TXBRL_VCust& party, int t, bool innovatie)
{
    // One object holds both relief lists. The flag picks the list and the family of element names
    // together, so a call writes one of the two and a full return needs two calls.
    const TBuitenBelast& beide = *Aangifte().Lijsten.BuitenBelast;
    if (innovatie)
        return WriteListTuples(
            party, t, beide.BuitInnov, Geldig<TBuitVerrekeningData>, [](TTupleFacts& f, const TBuitVerrekeningData& r) {
                // This form reports royalties as its only kind of income, so a row has one treaty
                // percentage here against four in the general form below.
                return f.T("bd-i:DoubleTaxationAvoidanceSettlementInnovationBoxCountryCode", r.LandCode)
                       && f.A("bd-i:DoubleTaxationAvoidanceSettlementInnovationBoxRoyaltiesForwardShiftingForeignTaxPreviousYears",
                              r.OudeBelast)
                       && f.A("bd-i:DoubleTaxationAvoidanceSettlementInnovationBoxGrossRoyalties", r.InkomenRoyalty)
                       && f.A("bd-i:DoubleTaxationAvoidanceSettlementInnovationBoxRoyaltiesDeductibleCosts", r.Kosten)
                       && f.A("bd-i:DoubleTaxationAvoidanceSettlementInnovationBoxForeignTax", r.Belasting)
                       && f.D2z("bd-i:DoubleTaxationAvoidanceSettlementInnovationBoxRoyaltiesRatePercentage", r.PercRoyalty,
                                false, r.GebruikLandenCheck != "n");
            });
    return WriteListTuples(
        party, t, beide.BuitExInnov, Geldig<TBuitVerrekeningData>, [](TTupleFacts& f, const TBuitVerrekeningData& r) {
            // Only an exact "n" drops the treaty percentages; an empty answer leaves them in. The
            // condition covers the four percentages and nothing else, so the income and tax
            // amounts of such a row are still sent.
            const bool landen = r.GebruikLandenCheck != "n";
            return f.A("bd-i:DoubleTaxationAvoidanceSetoffMethodCarryForwardAmount", r.OudeBelast)
                   && f.T("bd-i:DoubleTaxationAvoidanceSetoffMethodCountry", r.LandCode)
                   && f.A("bd-i:DoubleTaxationAvoidanceSetoffMethodDeductibleCosts", r.Kosten)
                   && f.A("bd-i:DoubleTaxationAvoidanceSetoffMethodGrossDividend", r.InkomenDividend)
                   && f.A("bd-i:DoubleTaxationAvoidanceSetoffMethodGrossInterest", r.InkomenInterest)
                   && f.A("bd-i:DoubleTaxationAvoidanceSetoffMethodGrossRoyalties", r.InkomenRoyalty)
                   && f.A("bd-i:DoubleTaxationAvoidanceSetoffMethodOtherGrossAmounts", r.InkomenOverige)
                   && f.A("bd-i:DoubleTaxationAvoidanceSetoffMethodForeignTaxThisFinancialYear", r.Belasting)
                   && f.A("bd-i:DoubleTaxationAvoidanceSetoffMethodGrossDividendForeignTax", r.VerrekenbaarBelOVerDividend)
                   && f.A("bd-i:DoubleTaxationAvoidanceSetoffMethodGrossInterestForeignTax", r.VerrekenbaarBelOVerInterest)
                   && f.A("bd-i:DoubleTaxationAvoidanceSetoffMethodGrossRoyaltiesForeignTax", r.VerrekenbaarBelOVerRoyalty)
                   && f.A("bd-i:DoubleTaxationAvoidanceSetoffMethodGrossRevenuesOtherForeignTax", r.VerrekenbaarBelOVerOvBruto)
                   && f.A("bd-i:DoubleTaxationAvoidanceSetoffMethodIdentifier", kXbrlGeenBedrag)
                   && f.D2z("bd-i:DoubleTaxationAvoidanceSetoffMethodGrossDividendTaxConventionRatePercentage",
                            r.PercDividend, false, landen)
                   && f.D2z("bd-i:DoubleTaxationAvoidanceSetoffMethodGrossInterestTaxConventionRatePercentage",
                            r.PercInterest, false, landen)
                   && f.D2z("bd-i:DoubleTaxationAvoidanceSetoffMethodGrossRoyaltiesTaxConventionRatePercentage",
                            r.PercRoyalty, false, landen)
                   && f.D2z("bd-i:DoubleTaxationAvoidanceSetoffMethodGrossRevenuesOtherTaxConventionRatePercentage",
                            r.PercOverige, false, landen);
        });
}

// 14. Low-taxed investment companies: valid rows.
bool WriteLowTaxedInvestmentTuples(TXBRL_VCust& party, int t)
{
    return WriteListTuples(
        party, t, *Aangifte().Lijsten.BuitLaag, Geldig<TBuitLaagData>, [](TTupleFacts& f, const TBuitLaagData& r) {
            return f.T("bd-i:DoubleTaxationAvoidanceForeignProfitSetoffMethodCountryIncorporationLowTaxedInvestmentCompanies",
                       r.LandCode)
                   && f.A("bd-i:DoubleTaxationAvoidanceForeignProfitSetoffMethodLowTaxedInvestmentCompaniesEuroFunctionalCurrency",
                          r.WinstEuroOfFV)
                   && f.A("bd-i:DoubleTaxationAvoidanceForeignProfitSetoffMethodActualLeviedForeignTaxCountry",
                          r.GehevenBelasting)
                   && f.A("bd-i:DoubleTaxationAvoidanceForeignProfitSetoffMethodForwardShiftingForeignResultsNegativeNotSettledPerCountry",
                          r.NegLaagbelWinst)
                   && f.A("bd-i:DoubleTaxationAvoidanceForeignProfitSetoffMethodForwardShiftingForeignTaxPreviousYears",
                          r.OudeBronbelast);
        });
}

// ---------------------------------------------------------------------------------------------------------
// The tuples of the second half.

namespace {

// Returns a reference into the party's profit data, not a copy, so it must not be kept beyond the
// life of that data.
const TLandbouw& MasterLandbouw(const TXBRL_VCust& party) { return party.WinstData().GetLandbouw(); }

} // namespace

// 16. Deviations from the national agricultural standards: rows with an amount or a description.
bool WriteAgricultureDeviationTuples(TXBRL_VCust& party, int t)
{
    const TLandbouw& landbouw = MasterLandbouw(party);
    // Without a yes on jnAGR the rows are ignored even if the list still holds some from an
    // earlier entry, and the call succeeds without opening a tuple.
    if (!IsJa(landbouw.jnAGR))
        return true;
    TTupleFacts f(party, t);
    for (int i = 0; i < landbouw.ALTList.Count(); ++i) {
        const TOmschBedrag& r = *landbouw.ALTList.GetRij(i);
        // A row is dropped only when both parts are missing: amount 0 with description "x" is
        // sent, and so is amount 25 without a description, while amount 0 with blanks is not.
        if (r.Bedrag == 0 && Trim(r.Omsch).empty())
            continue;
        if (!(party.Push(t) && f.A("bd-i:NationalAgriculturalStandardsDeviationAmount", r.Bedrag)
              && f.T("bd-i:NationalAgriculturalStandardsDeviationDescription", r.Omsch) && party.Pull(t)))
            return false;
    }
    return true;
}

// 18. Land disposed of: while the land-disposal answer is set, the parcels marked to be sent.
bool WriteLandDisposalTuples(TXBRL_VCust& party, int t)
{
    const TLandbouw& landbouw = MasterLandbouw(party);
    if (!landbouw.jnAVG)
        return true;
    TTupleFacts f(party, t);
    for (int i = 0; i < landbouw.AVGList.Count(); ++i) {
        const TKadasRec& r = *landbouw.AVGList.GetPerceel(i);
        // The mark must be exactly "j". Unmarked parcels stay in the list and are passed over
        // without an effect on the rest.
        if (r.Verzend != "j")
            continue;
        if (!(party.Push(t) && f.DT("bd-i:LandDisposalDate", r.DatumKoop) && f.T("bd-i:LandRegistryDetailsArea", r.Maat)
              && f.T("bd-i:LandRegistryDetailsMunicipality", r.Perceel)
              && f.T("bd-i:LandRegistryDetailsSectionNumber", r.Sectie)
              && f.A("bd-i:ParcelDisposedSalesPrice", r.VervremPrijs) && f.A("bd-i:SectionSoldBookValue", r.BoekVremd)
              && party.Pull(t)))
            return false;
    }
    return true;
}

// 19. Penalties: every row.
bool WritePenaltyTuples(TXBRL_VCust& party, int t)
{
    return WriteListTuples(party, t, *Aangifte().Lijsten.BoeteLijst, Alle<TKostenSpec>,
                           [](TTupleFacts& f, const TKostenSpec& r) {
                               return f.T("bd-i:PenaltiesNonDeductibleDescription", r.Omsch)
                                      && f.A("bd-i:PenaltiesNonDeductibleTotal", r.Waarde);
                           });
}

// 20. Profit distributions subject to dividend tax: filled rows.
bool WriteDividendTaxTuples(TXBRL_VCust& party, int t)
{
    // The last fact is an identifier that gets the constant kXbrlGeenBedrag in each tuple, so no
    // field of the row feeds it.
    return WriteListTuples(party, t, *Aangifte().Lijsten.DivTaxList, Geldig<TDivTaxRec>,
                           [](TTupleFacts& f, const TDivTaxRec& r) {
                               return f.DT("bd-i:DividendTaxReturnDate", r.DatumAangifte)
                                      && f.A("bd-i:DividendTaxWithheldAmount", r.Ingehouden)
                                      && f.A("bd-i:ProfitDistributionAmount", r.Uitgedeeld)
                                      && f.DT("bd-i:ProfitDistributionSubjectToDividendDate", r.DatumUitdel)
                                      && f.A("bd-i:ProfitDistributionSubjectToDividendIdentifier", kXbrlGeenBedrag);
                           });
}

// Counts the days in a period of nine characters: day and month of the start, one separator, day
// and month of the end. "0103-3112" gives 306, since 1 March is day 59 and 31 December day 364
// counted from 0, and both ends count. A wrong length or an impossible date gives 0.
int ExploitationDays(const std::string& periode)
{
    if (periode.size() != 9)
        return 0;
    auto dag = [&](std::size_t at) -> int {
        const std::string dd = periode.substr(at, 2), mm = periode.substr(at + 2, 2);
        // Tested before std::stoi, which would raise on letters and accept a sign or leading
        // blanks. The separator at position 4 is never looked at, so any character will do there.
        if (dd.find_first_not_of("0123456789") != std::string::npos || mm.find_first_not_of("0123456789") != std::string::npos)
            return -1;
        // The period has no year, so 2021 is filled in, a year of 365 days. As a result 29
        // February is not a valid date here and makes the whole period count as 0 days. ok() also
        // turns down month 00, month 13 and 31 April.
        const std::chrono::year_month_day d{std::chrono::year{2021}, std::chrono::month(std::stoi(mm)),
                                            std::chrono::day(std::stoi(dd))};
        if (!d.ok())
            return -1;
        // 1 January gives 0, which is why a bad date is marked with -1 and the test below is for
        // less than 0.
        return static_cast<int>((std::chrono::sys_days(d) - std::chrono::sys_days(std::chrono::year{2021} / 1 / 1)).count());
    };
    const int begin = dag(0), eind = dag(5);
    if (begin < 0 || eind < 0)
        return 0;
    // The 1 added makes the last day count, so "0101-0101" is one day and "0101-3112" is 365. A
    // period that runs past the turn of the year ends before it begins: "3112-0101" gives 0 - 364
    // + 1 = -363 and is raised to 0.
    return std::clamp(eind - begin + 1, 0, 365);
}

// Divides the rate by 100 and writes it with two decimals and a comma: 912 becomes 9,12. The text
// is cut at six characters, so 999,99 is the largest that fits whole; 123456 gives 1234,56 and
// leaves as 1234,5.
std::string ShipRateText(long double tarief)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%4.2Lf", tarief / 100);
    std::string text = Trim(buffer);
    std::replace(text.begin(), text.end(), '.', ',');
    return text.substr(0, 6);
}

// 21. Ships of the tonnage tax: a row with a name, a tonnage or a share.
bool WriteShipTuples(TXBRL_VCust& party, int t)
{
    // Any one of the three is enough, so a ship with a tonnage but no name yet is still sent,
    // while a row holding only a rate or a period is not.
    return WriteListTuples(
        party, t, *Aangifte().Lijsten.ModelC,
        [](const TModCData& r) { return !Trim(r.NaamSchip).empty() || r.Tonnage != 0 || r.PercDeelname != 0; },
        [](TTupleFacts& f, const TModCData& r) {
            // The rate is sent as formatted text and the days as an amount. A period that cannot
            // be read yields 0 days and does not stop the row.
            return f.T("bd-i:ShipName", r.NaamSchip) && f.A("bd-i:NetTonnageShip", r.Tonnage)
                   && f.T("bd-i:ProfitRatePerShipPerDay", ShipRateText(r.Tarief))
                   && f.A("bd-i:SeafaringProfitShipTonnage", r.Winst)
                   && f.A("bd-i:ShipExploitationDaysCount", ExploitationDays(r.Periode))
                   && f.D2z("bd-i:ShipParticipatingInterestPercentage", r.PercDeelname)
                   && f.T("bd-i:TravelFlagCountry", r.Landcode);
        });
}

// 27. The professional association of the office.
bool WriteProfessionalAssociationTuple(TXBRL_VCust& party, int t)
{
    TTupleFacts f(party, t);
    // The name comes from the message data of the builder, not from the return. There is no test
    // around it, so the tuple is opened and closed on each call.
    return party.Push(t)
           && f.T("bd-i:ProfessionalAssociationForTaxServiceProvidersName",
                  party.VpbBuilder().BerichtInfo().Beroepsvereniging)
           && party.Pull(t);
}

namespace {

// Reads one amount stored in extended format inside a raw record. The record size is a template
// parameter because the tables have records of different types. The offset must leave room for a
// whole TExtendedBytes before the end of the record, since the copy itself does not check this.
template <std::size_t N>
long double RecordAmount(const std::array<std::uint8_t, N>& record, std::size_t offset)
{
    TExtendedBytes bytes;
    std::copy_n(record.begin() + static_cast<std::ptrdiff_t>(offset), bytes.size(), bytes.begin());
    return BytesNaarExtended(bytes);
}

// A tuple for every record of a non-resident table; an unused record (`used` false) is closed at once, empty.
template <typename Tabel, typename Used, typename Facts>
bool WriteTableTuples(TXBRL_VCust& party, int t, const Tabel& tabel, int aantal, Used used, Facts facts)
{
    TTupleFacts f(party, t);
    // The tables are addressed from 1 up to and including aantal. An unused record only skips its
    // facts, as "!used || facts" is then already true; Push and Pull still run, so the number of
    // tuples opened is always aantal.
    for (int i = 1; i <= aantal; ++i)
        if (!(party.Push(t) && (!used(tabel[i]) || facts(f, tabel[i])) && party.Pull(t)))
            return false;
    return true;
}

} // namespace

// 28. The Dutch business parts of the non-resident return.
bool WriteDutchBusinessPartTuples(TXBRL_VCust& party, int t)
{
    namespace o = ondrecord;
    // A record counts as used when its company name is not empty. The constants of ondrecord are
    // positions in the record and the number after each is the length limit for the text, so both
    // must match the record layout. The party is captured because the address goes to a tuple of
    // its own.
    return WriteTableTuples(
        party, t, Aangifte().OndRecords, kAantalOndRecords,
        [](const TOndRecord& r) { return !LeesRecordTekst(r, o::NaamOnd, 70).empty(); },
        [&party](TTupleFacts& f, const TOndRecord& r) {
            return f.T("bd-i:NetherlandsDrivenCompanyName", LeesRecordTekst(r, o::NaamOnd, 70))
                   && f.T("bd-i:NetherlandsDrivenCompanyActualActivitiesDescription",
                          LeesRecordTekst(r, o::ActiviteitenOND, 70))
                   && WriteAddressTuple(party, LeesRecordTekst(r, o::Adresond, 40), LeesRecordTekst(r, o::Huisnummerond, 10),
                                        LeesRecordTekst(r, o::Toevoegingond, 10), LeesRecordTekst(r, o::PostcodeOnd, 10),
                                        LeesRecordTekst(r, o::PlaatsOnd, 40), "");
        });
}

// 29. The substantial interests in Dutch companies of the non-resident return.
bool WriteSubstantialInterestTuples(TXBRL_VCust& party, int t)
{
    namespace a = abrecord;
    // Has the same set-up as the business parts above, with the company name deciding whether the
    // record is used. The nominal value and the number are read from the record bytes by
    // RecordAmount.
    return WriteTableTuples(
        party, t, Aangifte().ABRecords, kAantalABRecords,
        [](const TABRecord& r) { return !LeesRecordTekst(r, a::NaamVennootschap, 70).empty(); },
        [&party](TTupleFacts& f, const TABRecord& r) {
            return f.T("bd-i:SubstantialInterestInNetherlandsPartnershipName", LeesRecordTekst(r, a::NaamVennootschap, 70))
                   && f.A("bd-i:SubstantialInterestInNetherlandsPartnershipNominalValueOfShares",
                          RecordAmount(r, a::NominaleWaardeAB))
                   && f.A("bd-i:SubstantialInterestInNetherlandsPartnershipNumberOfProfitProofs", RecordAmount(r, a::AantalAB))
                   && f.T("bd-i:SubstantialInterestInNetherlandsPartnershipTypeOfShares", LeesRecordTekst(r, a::SoortAB, 70))
                   && WriteAddressTuple(party, LeesRecordTekst(r, a::AdresAB, 40), LeesRecordTekst(r, a::HuisnummerAB, 10),
                                        LeesRecordTekst(r, a::ToevoegingAB, 10), LeesRecordTekst(r, a::PostcodeAB, 10),
                                        LeesRecordTekst(r, a::PlaatsAB, 40), "");
        });
}

// 30. The executives of the non-resident return.
bool WriteExecutiveTuples(TXBRL_VCust& party, int t)
{
    namespace b = bestuurder;
    // The surname alone decides: a record with only initials or a salary yields an empty tuple.
    return WriteTableTuples(
        party, t, Aangifte().Bestuurders, kAantalBestuurders,
        [](const TBestuurderRecord& r) { return !LeesRecordTekst(r, b::AchterNaam, 40).empty(); },
        [&party](TTupleFacts& f, const TBestuurderRecord& r) {
            // Shorthands that read from the current record by reference; they are called only
            // while its facts are being written.
            auto tekst = [&r](std::size_t at, std::size_t cap) { return LeesRecordTekst(r, at, cap); };
            auto bedrag = [&r](std::size_t at) { return RecordAmount(r, at); };
            // The record is not asked for a yes or no; the car answer is derived. A brand, a model
            // or a price other than 0 makes it "j" and opens the other car facts. With none of
            // them "n" is sent, so the question always gets an answer.
            const bool auto_ = !tekst(b::MerkAuto, 40).empty() || !tekst(b::ModelAuto, 40).empty()
                               || bedrag(b::Catalogusprijs) != 0;
            // These four amounts serve both as value and as condition. At 0 neither the "j"
            // indication nor the amount is sent, and no "n" takes its place, unlike the car
            // answer. The interest percentages and interest amounts further down are written
            // without regard to these conditions.
            const long double autokosten = bedrag(b::Autokostenvergoeding), onkosten = bedrag(b::Onkostenvergoeding),
                              schuld = bedrag(b::SchuldBestuurder), vordering = bedrag(b::VorderingBestuurder);
            return f.T("bd-i:ExecutiveInitials", tekst(b::Voorletter, 10))
                   && f.T("bd-i:ExecutivePrefix", tekst(b::Tussenvoegsel, 10))
                   && f.T("bd-i:ExecutiveSurname", tekst(b::AchterNaam, 40))
                   && f.DT("bd-i:ExecutiveDateOfBirth", tekst(b::gebdat, 10))
                   && f.T("bd-i:ExecutiveIdentificationNumber", tekst(b::Sofi, 10))
                   && WriteAddressTuple(party, tekst(b::Adres, 40), tekst(b::huisnummer, 10), tekst(b::Toevoeging, 10),
                                        tekst(b::postcode, 40), tekst(b::woonplaats, 40), tekst(b::woonland, 10))
                   && f.A("bd-i:ExecutiveSalaryRoyaltiesIncluded", bedrag(b::SalarisMetTantieme))
                   && f.A("bd-i:ExecutiveRoyaltiesPaidThisFinancialYear", bedrag(b::UItbetaaldTantieme))
                   && f.DT("bd-i:ExecutiveRoyaltiesPaymentDate", tekst(b::Datumuitbetaling, 10))
                   && f.A("bd-i:ExecutiveRoyaltiesFinancialYearSettled", bedrag(b::VastgestelTantieme))
                   && f.Y("bd-i:ExecutiveCarMadeAvailable", auto_ ? "j" : "n")
                   && f.T("bd-i:ExecutiveCarMadeAvailableCarBrand", tekst(b::MerkAuto, 40), auto_)
                   && f.T("bd-i:ExecutiveCarMadeAvailableCarType", tekst(b::ModelAuto, 40), auto_)
                   && f.A("bd-i:ExecutiveCarMadeAvailableCarCataloguePrice", bedrag(b::Catalogusprijs), false, auto_)
                   && f.T("bd-i:ExecutiveCarMadeAvailableCarConstructionYear", tekst(b::Bouwjaar, 10), auto_)
                   && f.Y("bd-i:ExecutiveCarMadeAvailableCarExpensesAllowanceProvided", "j", false, autokosten != 0)
                   && f.A("bd-i:ExecutiveCarMadeAvailableCarExpensesAllowance", autokosten, false, autokosten != 0)
                   && f.Y("bd-i:ExecutiveExpensesAllowancesOtherProvided", "j", false, onkosten != 0)
                   && f.A("bd-i:ExecutiveExpensesAllowancesOther", onkosten, false, onkosten != 0)
                   && f.Y("bd-i:ExecutiveDebtToTaxpayerIndication", "j", false, schuld != 0)
                   && f.A("bd-i:ExecutiveDebtEndFinancialYear", schuld, false, schuld != 0)
                   && f.D2z("bd-i:ExecutiveDebtInterestPercentage", bedrag(b::RentepercentageSchuld))
                   && f.A("bd-i:ExecutiveDebtInterest", bedrag(b::RenteSchuld))
                   && f.Y("bd-i:ExecutiveReceivableToTaxpayerIndication", "j", false, vordering != 0)
                   && f.A("bd-i:ExecutiveReceivableEndFinancialYear", vordering, false, vordering != 0)
                   && f.D2z("bd-i:ExecutiveReceivableInterestPercentage", bedrag(b::RentepercentageVordering))
                   && f.A("bd-i:ExecutiveReceivableInterest", bedrag(b::RenteVordering));
        });
}

namespace {

// Activates another package for the length of a writer and the holder's own package again afterwards, also
// when a write fails or raises.
class TPakketWissel {
public:
    // Remembers the active package when it is constructed, with -1 for no subsidiary active, so it
    // has to be created before the first ActivatePackage of the writer. Made later, it would bring
    // back the wrong package.
    explicit TPakketWissel(TXBRL_VCust& party)
        : party_(party), holder_(party.WinstData().IsSlaveActive() ? party.WinstData().ActiveSlaveIndex() : -1)
    {
    }
    // Runs on every way out of the scope, including an early return false and an exception. The
    // result of the activation is not passed on, so the writer's own return value says nothing
    // about the switch back.
    ~TPakketWissel() { party_.ActivatePackage(holder_); }
    // Copying is ruled out because each copy would activate the remembered package again at the
    // end of its own life, possibly in the middle of a writer.
    TPakketWissel(const TPakketWissel&) = delete;
    TPakketWissel& operator=(const TPakketWissel&) = delete;

private:
    TXBRL_VCust& party_;
    // The index to go back to; -1 is the value that WriteAgricultureTuple also uses to activate
    // the master package.
    int holder_;
};

// One tuple per subsidiary package (the members after the parent) that `keep` accepts, with that package
// active while its facts are written.
template <typename Keep, typename Facts>
bool WriteSubsidiaryTuples(TXBRL_VCust& party, int t, Keep keep, Facts facts)
{
    // Must stay ahead of the loop: it records the holder's package before ActivatePackage changes
    // it.
    TPakketWissel wissel(party);
    TTupleFacts f(party, t);
    THlvWinstData& data = party.WinstData();
    // Index 0 is the parent and is passed over: a SlaveCount of 3 means that packages 1 and 2 are
    // looked at. GetSlave and ActivatePackage use the same index.
    for (int i = 1; i < data.SlaveCount(); ++i) {
        const TLWinstSlave& s = *data.GetSlave(i);
        // Tested before the activation, so a subsidiary that does not qualify causes no switch of
        // package. The reference s is taken before the switch and read after it, so activating a
        // package must leave the subsidiary objects where they are.
        if (!keep(s))
            continue;
        if (!(party.ActivatePackage(i) && party.Push(t) && facts(f, s) && party.Pull(t)))
            return false;
    }
    return true;
}

// The removal and dissolution tuples name the subsidiary with the element's top-level row (the joining tuple
// has a member row of its own).
bool SubsidiaryName(TXBRL_VCust& party, const TLWinstSlave& s)
{
    return party.WriteText(s.Bedrijfsnaam, true, false, VpbElementByName("bd-i:SubsidiaryName"));
}

} // namespace

// 23. Subsidiaries joining the fiscal unity (also those that joined and left in the year).
bool WriteSubsidiaryJoiningTuples(TXBRL_VCust& party, int t)
{
    // A subsidiary that joined and left within the year passes this filter and the one for
    // removals, so it gets a tuple of both kinds.
    return WriteSubsidiaryTuples(
        party, t, [](const TLWinstSlave& s) { return IsJa(s.WasGevoegd) || IsJa(s.WasVoegOntvoeg); },
        [](TTupleFacts& f, const TLWinstSlave& s) {
            // The last two amounts are computed here: one side's debt less the receivable the
            // other side holds for it, but never below 0. With WaardSchuldMa 100 and WaardVordDo
            // 80 the result is 20; with 80 and 100 it is 0, passed with alsoZero set like the
            // other amounts.
            return f.A("bd-i:BalanceSheetOtherCompanyReceivableValuation", s.WaardVordMa, true)
                   && f.A("bd-i:BalanceSheetSubsidiaryReceivableValuation", s.WaardVordDo, true)
                   && f.A("bd-i:CapitalLeapParentTimeOfJoin", s.VerschilDeelnFiscVermDo, true)
                   && f.A("bd-i:DebtValuationBalanceSheetOtherCompany", s.WaardSchuldMa, true)
                   && f.A("bd-i:DebtValuationBalanceSheetSubsidiary", s.WaardSchuldDo, true)
                   && f.A("bd-i:EquityCapitalFiscalSubsidiary", s.FiscVermDo, true)
                   && f.T("bd-i:SubsidiaryName", s.Bedrijfsnaam)
                   && f.A("bd-i:ParticipatingInterestSubsidiaryBalanceSheetParentCompanyValuation", s.WaardDeelnDo, true)
                   && f.A("bd-i:ParticipatingInterestSubsidiaryCommercialValue", s.DeelnDo, true)
                   && f.A("bd-i:RevaluationSubsidiaryInPreviousTaxreturnParent", s.VerschilDeelnDo, true)
                   && f.A("bd-i:TaxedDebtExpirationOtherCompany", std::max(s.WaardSchuldMa - s.WaardVordDo, 0.0L), true)
                   && f.A("bd-i:TaxedDebtExpirationSubsidiary", std::max(s.WaardSchuldDo - s.WaardVordMa, 0.0L), true);
        });
}

// 24. Subsidiaries leaving the fiscal unity (also those that joined and left in the year).
bool WriteSubsidiaryRemovalTuples(TXBRL_VCust& party, int t)
{
    return WriteSubsidiaryTuples(
        party, t, [](const TLWinstSlave& s) { return IsJa(s.WasOntvoegd) || IsJa(s.WasVoegOntvoeg); },
        [&party](TTupleFacts& f, const TLWinstSlave& s) {
            // The answers form a chain of conditions: possession and non-possession hang on the
            // article itself, forming a reserve on non-possession, its use on the forming, and the
            // replacement amounts on the use. A yes further down has no effect once an answer
            // above it is not yes, so old entries are not sent.
            const bool art15ai = IsJa(s.ToepArt15ai);
            // Within this branch one of two values is sent: the commercial value when VermBestOntv
            // is not 0, otherwise the counter-evidence valuation. The book value and the
            // transferred profit follow in both cases. This flag and vorm come from separate
            // answers and can both be true.
            const bool bezit = art15ai && IsJa(s.Art15aiBezitOvern);
            const bool vorm = art15ai && IsJa(s.Art15aiNietBezitOvern);
            const bool aanw = vorm && IsJa(s.VormHerinvRes);
            const bool vervanging = aanw && IsJa(s.AanwHerinvRes);
            return SubsidiaryName(party, s)
                   && f.A("bd-i:SubsidiaryRemovedSacrificedAmount", s.OntvDoMaOpgBedrag, true)
                   && f.A("bd-i:MutualReceivableOccasionRemovingSubsidiaryTaxEntityValuation", s.WaardVordOntvDo, true)
                   && f.A("bd-i:MutualDebtOccasionRemovingSubsidiaryTaxEntityValuation", s.WaardSchuldOntvDo, true)
                   && f.A("bd-i:MutualReceivableOtherCompanyValuation", s.WaardOndVordMa, true)
                   && f.A("bd-i:MutualDebtOtherCompanyValuation", s.WaardOndSchuldMa, true)
                   && f.Y("bd-i:ReinvestmentReserveOccasionRemovingSubsidiaryTaxEntityExists", s.HerinvResBalansOntvDoMa)
                   && f.Y("bd-i:ReinvestmentReserveReplacementIntentionOccasionRemovingSubsidiaryTaxEntityExists",
                          s.VervVoornOntvDoMa)
                   && f.Y("bd-i:ApplicationArticle15aiExists", s.ToepArt15ai, true)
                   && f.Y("bd-i:CapitalComponentOwnedNewOwnerArticle15aiExists", s.Art15aiBezitOvern, true, art15ai)
                   && f.A("bd-i:CapitalComponentOccasionRemovalSubsidiaryTaxEntityCommercialValue", s.VermBestOntv, false,
                          bezit && s.VermBestOntv != 0)
                   && f.A("bd-i:CapitalComponentAtUseCounterEvidenceValuation", s.WaardVermBestTegenb, true,
                          bezit && s.VermBestOntv == 0)
                   && f.A("bd-i:CapitalComponentOccasionRemovalSubsidiaryBookValue", s.BoekwaardeVermBestOntv, true, bezit)
                   && f.A("bd-i:TaxEntityProfitTransferCapitalComponent", s.WinstFEOverdr, true, bezit)
                   && f.Y("bd-i:CapitalComponentNotOwnedNewOwnerArticle15aiExists", s.Art15aiNietBezitOvern, true, art15ai)
                   && f.Y("bd-i:ReinvestmentReserveBuildUpByNewOwnerExists", s.VormHerinvRes, false, vorm)
                   && f.Y("bd-i:ReinvestmentReserveUsageByNewOwnerExists", s.AanwHerinvRes, true, aanw)
                   && f.A("bd-i:ReplacingBusinessAssetsOccasionRemovalSubsidiaryTaxEntityCommercialValue",
                          s.VervBedrijfsmidOntv, true, vervanging)
                   && f.A("bd-i:ReplacingBusinessAssetsOccasionRemovalSubsidiaryBookValue", s.BoekwaardeVervBedrijfsmidOntv,
                          true, vervanging)
                   && f.A("bd-i:ProfitRevaluationReplacingBusinessAssetsOccasionRemovalSubsidiaryTaxEntity",
                          s.WinstFEHerwVervBedrijfsmid, true, vervanging)
                   && f.A("bd-i:ProfitTaxEntityDueToFormingReinvestmentReserveNewOwner", s.WinstFEVrijvHerinvRes, true,
                          vervanging);
        });
}

// 25. Subsidiaries that ended by dissolution and settlement.
bool WriteSubsidiaryDissolvedTuples(TXBRL_VCust& party, int t)
{
    // Dissolution is an answer of its own and is not derived from the removal answers, so this
    // filter works independently of the two writers above.
    return WriteSubsidiaryTuples(
        party, t, [](const TLWinstSlave& s) { return IsJa(s.WasOntbonden); },
        [&party](TTupleFacts& f, const TLWinstSlave& s) {
            return SubsidiaryName(party, s)
                   && f.DT("bd-i:SettlementDateSubsidiariesTerminationFromTaxentityByDissolutionAndSettlement",
                           s.DatumVereffOntbDoMa)
                   && f.A("bd-i:SettlementSubsidiaryUnpaidDebts", s.OnbSchuldVereffDoMa, true);
        });
}

namespace {

// The agriculture amounts: element, previous year (start of the period), profit row and kind, and the row
// whose value (kind 0) not being 0 makes the amount be written also when 0.
struct TLandbouwBedrag {
    // Looked up in the agriculture tuple, so a name added to the table needs an element row under
    // that tuple.
    const char* Element;
    // Chooses the writer: true goes through WriteAmountBegin and depends on the previous-year
    // answer, false through WriteAmount and is always offered.
    bool VorigJaar;
    // Together with Soort this is the address of the value, passed to GetWinst of the active
    // package.
    int Rij;
    int Soort;
    // A 0 here means no such row. It is ignored for previous-year entries, which are written with
    // the zero flag off.
    int OokNulRij;
};

// An element can occur twice, once for the year and once for the start of the period; in this
// table the start-of-period entries all use kind 11. The entries of kind 7 and 8 name their own
// row as OokNulRij, which ties a cost or residual value to the balance it belongs to.
constexpr TLandbouwBedrag kLandbouwBedragen[] = {
    {"bd-i:AgrarianNatureManagementSubsidyFiscal", false, 435, 0, 0},
    {"bd-i:AgriculturalAssetsOtherFiscal", false, 422, 0, 0},
    {"bd-i:AgriculturalAssetsOtherFiscal", true, 422, 11, 0},
    {"bd-i:AgriculturalAssetsOtherPurchaseOrProductionCostsFiscalAmount", false, 422, 7, 422},
    {"bd-i:AgriculturalAssetsOtherResidualValueFiscal", false, 422, 8, 422},
    {"bd-i:AgriculturalStockOtherFiscal", false, 427, 0, 0},
    {"bd-i:AgriculturalStockOtherFiscal", true, 427, 11, 0},
    {"bd-i:AnimalsFiscal", false, 420, 0, 0},
    {"bd-i:AnimalsFiscal", true, 420, 11, 0},
    {"bd-i:AnimalsPurchaseOrProductionCostsFiscalAmount", false, 420, 7, 420},
    {"bd-i:AnimalsResidualValueFiscal", false, 420, 8, 420},
    {"bd-i:CartageFiscal", false, 437, 0, 0},
    {"bd-i:FieldEquipmentFiscal", false, 426, 0, 0},
    {"bd-i:FieldEquipmentFiscal", true, 426, 11, 0},
    {"bd-i:FlowerBulbsFiscal", false, 424, 0, 0},
    {"bd-i:FlowerBulbsFiscal", true, 424, 11, 0},
    {"bd-i:MushroomsFiscal", false, 425, 0, 0},
    {"bd-i:MushroomsFiscal", true, 425, 11, 0},
    {"bd-i:PlantsAndSeedsAndStandsFiscal", false, 421, 0, 0},
    {"bd-i:PlantsAndSeedsAndStandsFiscal", true, 421, 11, 0},
    {"bd-i:PlantsAndSeedsAndStandsResidualValueFiscal", false, 421, 8, 421},
    {"bd-i:PlantsSeedsAndStandsPurchaseOrProductionCostsFiscalAmount", false, 421, 7, 421},
    {"bd-i:ProductionRightsDepreciationFiscal", false, 430, 0, 0},
    {"bd-i:ProductionRightsFiscal", false, 440, 0, 0},
    {"bd-i:ProductionRightsFiscal", true, 440, 11, 0},
    {"bd-i:ProductionRightsPurchaseOrProductionCostsFiscal", false, 440, 7, 440},
    {"bd-i:StockAnimalsFiscal", false, 423, 0, 0},
    {"bd-i:StockAnimalsFiscal", true, 423, 11, 0},
    {"bd-i:WorkThirdPartiesFiscal", false, 436, 0, 0},
};

} // namespace

// 15. The agriculture data of the master package, once, with the master package active meanwhile.
bool WriteAgricultureTuple(TXBRL_VCust& party, int t)
{
    // Created first so that it notes the holder's package before the master is activated; if that
    // activation fails, the early return still passes through its destructor.
    TPakketWissel wissel(party);
    if (!party.ActivatePackage(-1))
        return false;
    // Fetched after the switch, because the amounts further down are read through GetWinst and
    // must come from the same package as these answers.
    const TLandbouw& l = MasterLandbouw(party);
    if (!IsJa(l.jnAGR))
        return true;
    TTupleFacts f(party, t);
    // This field is a plain bool, unlike the text answers around it. To pass through Y it is
    // turned into "j" or an empty text with falseWhenEmpty set, as is jnALT.
    const bool avg = l.jnAVG;
    // The demolition question belongs to a sale to a farmer, so it needs both a land disposal and
    // that answer; a leftover IsVervreemdAanBoer without a disposal does not open it.
    const bool boer = avg && l.IsVervreemdAanBoer == "j";
    if (!(party.Push(t) && f.T("bd-i:AgriculturalActivitiesBusinessName", l.NaamOnderneming)
          && f.T("bd-i:AgriculturalEnterpriseType", l.ArdTekst)
          && f.Y("bd-i:NationalAgriculturalStandardsDeviationExists", l.jnALT ? "j" : "", true)
          && f.Y("bd-i:SoilBelgiumOrGemanyExists", l.IsInBelgieDuits)
          && f.Y("bd-i:DisposalLandInConnectionWithAgriculturalActivitiesExists", avg ? "j" : "", true)
          && f.Y("bd-i:DisposalPropertiesExists", l.jnVervreemdOnrZaken, avg)
          && f.Y("bd-i:DisposalPropertiesFiscalReserveWriteOffExists", l.jnVervreemdOnrZakenAfbFiscRes,
                 avg || l.jnVervreemdOnrZaken == "j")
          && f.Y("bd-i:DisposalLandToFarmerExists", l.IsVervreemdAanBoer, true, avg)
          && f.Y("bd-i:DemolitionInConnectionWithPurchaseOrDisposalLandToFarmerExists", l.IsStallGesloop, true, boer)))
        return false;
    // Read once before the loop, since the one answer governs all start-of-period amounts in the
    // table.
    const bool vorigJaar = GelijkJByName("jn_VorigJaarsturen");
    for (const TLandbouwBedrag& b : kLandbouwBedragen) {
        const long double waarde = party.GetWinst(b.Rij, b.Soort);
        // Keeps a true zero apart from an absent item. If row 420 holds 500 and its kind 7 value
        // is 0, the zero cost is written; if the row itself is 0 too, the zero flag stays off.
        const bool ookNul = b.OokNulRij != 0 && party.GetWinst(b.OokNulRij, 0) != 0;
        const bool ok = b.VorigJaar ? party.WriteAmountBegin(vorigJaar, f.Element(b.Element), false, waarde)
                                    : party.WriteAmount(true, f.Element(b.Element), ookNul, waarde);
        if (!ok)
            return false;
    }
    // Reached only after all amounts were written; a failure in the loop returns earlier and
    // leaves the tuple open, as a broken && chain does elsewhere.
    return party.Pull(t);
}

// 17. Environmental and energy investments: the rows that pass their own test.
bool WriteEnvironmentalInvestmentTuples(TXBRL_VCust& party, int t)
{
    return WriteListTuples(party, t, *Aangifte().Lijsten.InvList, Geldig<TInvRec>, [](TTupleFacts& f, const TInvRec& r) {
        // Two facts depend on other fields. The maximum is sent only when it really limits the
        // investment: with 120 used and a maximum of 100 it is, with 100 and 100 it is not. The
        // amount paid this year is sent only while there is no date of first use.
        return f.A("bd-i:BusinessAssetEnvironmentalEnergyInvestmentAllowancePerInvestmentAmount", r.EnergieMilieuAftrek())
               && f.A("bd-i:BusinessAssetEnvironmentalEnergyInvestmentAllowanceThisFinancialYear", r.DitEnergieMilieuAftrek())
               && f.T("bd-i:BusinessAssetEnvironmentalEnergyInvestmentDescription", r.Omschr)
               && f.A("bd-i:BusinessAssetInvestmentAmount", r.GebruikInvestbedrag)
               && f.A("bd-i:BusinessAssetMaximumInvestmentAmount", r.MiaEaMaximaleInvestering, false,
                      r.GebruikInvestbedrag > r.MiaEaMaximaleInvestering)
               && f.DT("bd-i:BusinessAssetEnvironmentalEnergyInvestmentInitialStartingDate", r.DatumIngebruik)
               && f.T("bd-i:BusinessAssetEnvironmentalEnergyInvestmentNotificationNumber", r.MiaMeldingsNummer)
               && f.A("bd-i:BusinessAssetEnvironmentalEnergyInvestmentPaidThisFinancialYear", r.Betaald, false,
                      r.DatumIngebruik.empty())
               && f.D2("bd-i:BusinessAssetEnvironmentalEnergyInvestmentPercentage", r.MiaEiaPercentage);
    });
}

// 22. Shareholders that are filled and valid, each followed (with informal capital and no direct benefit) by
// the persons that benefited. The final parent's street and the persons' names carry the shareholder's
// number among the shareholders sent.
bool WriteShareholderTuples(TXBRL_VCust& party, int t)
{
    const TAandeelList& lijst = *Aangifte().Lijsten.AandeelList;
    TTupleFacts f(party, t);
    // Neither this nested tuple nor the persons' tuple depends on a shareholder, so both are
    // looked up once, ahead of the loop.
    const int moeder = f.Element("bd-t:ShareholderInformalCapitalFinalParentCompanyAddressOfEstablishmentPresentation");
    TTupleFacts p(party, VpbElementByName("bd-t:ShareholderBenefitingLegalPersonsSpecification"));
    // Counts only what is sent and starts at 1: if the second of three rows is skipped, the first
    // and third become 1 and 2. The increment has to stay after the filter for this to hold.
    int number = 0;
    for (int i = 0; i < lijst.Count(); ++i) {
        const TAandeelData& r = lijst.GetRegel(i);
        if (!r.IsIngevuld() || !r.IsGeldig())
            continue;
        ++number;
        // A fiscal number takes the place of the address, and it also suppresses the final
        // parent's name and address, even with informal capital. The persons below do not look at
        // it.
        const bool bsn = !r.FiscNumAandeelhouder.empty();
        const bool informeel = r.IsInformeel == "j";
        // The row is kept from the shareholder's side and the elements speak from the taxpayer's:
        // Schuld feeds the taxpayer's claim and Vordering the taxpayer's debt, and the received
        // and paid interest cross in the same way. A cooperative is sent with a percentage of 0,
        // whatever Perc holds.
        const bool ok =
            party.Push(t) && f.T("bd-i:ShareholderDirectorLargeShareholderIdentificationNumber", r.FiscNumAandeelhouder, bsn)
            && (bsn || WriteAddressTuple(party, r.StraatNaam, r.HuisNum, r.ToevNum, r.Postcode, r.Woonplaats, r.Landcode))
            && f.D2("bd-i:ShareholderIssuedCapitalPercentage", r.IsCooperatie == "j" ? 0 : r.Perc, true)
            && f.A("bd-i:ShareholderInterestPaid", r.OntvangenRente) && f.A("bd-i:ShareholderInterestReceived", r.BetaaldeRente)
            && f.T("bd-i:ShareholderName", r.Naam) && f.A("bd-i:ShareholderOrdinarySharesNominalValue", r.NominaleWaarde, true)
            && f.A("bd-i:ShareholderPrefenceSharesNominalValue", r.Pref)
            && f.A("bd-i:ShareholderPrioritySharesNominalValue", r.Prior)
            && f.A("bd-i:ShareholderClaimTaxpayerOnShareholder", r.Schuld)
            && f.A("bd-i:ShareholderTaxpayerDebtToShareholder", r.Vordering)
            && f.A("bd-i:ShareholderDirectorLargeShareholderDividendSubjectToDividendTax", r.Dividendaandeelhouder)
            && f.Y("bd-i:ShareholderInformalCapitalThroughOrByThisShareholder", r.IsInformeel)
            && f.A("bd-i:ShareholderInformalCapitalSizeThroughOrByThisShareholder", r.OmVangInformeelKapitaal, true, informeel)
            && f.T("bd-i:ShareholderInformalCapitalFinalParentCompanyName", r.MoederMij.Naam, informeel && !bsn)
            && (!(informeel && !bsn)
                || (party.Push(moeder) && WritePersonAddress(party, r.MoederMij, NumberedName(r.MoederMij.Adres, number))
                    && party.Pull(moeder)))
            && f.T("bd-i:ShareholderInformalCapitalOpinionDescription",
                   Trim(r.RedenInformeelKapitaal1 + " " + r.RedenInformeelKapitaal2 + " " + r.RedenInformeelKapitaal3),
                   informeel)
            && f.Y("bd-i:ShareholderDirectShareholderBenefiting", r.HeeftVoordeelvanAandeelhouder, false, informeel)
            && party.Pull(t);
        if (!ok)
            return false;
        // Only an exact "n" leads to persons. This moves on to the next shareholder and does not
        // return, because the loop over all shareholders is in this same function.
        if (!(informeel && r.HeeftVoordeelvanAandeelhouder == "n"))
            continue;
        // Goes over pointers, so the three persons are not copied. They are written after the
        // shareholder's tuple was closed and stand beside it, linked by the number behind the
        // name.
        for (const TAPersoonGegevens* persoon : {&r.Persoon1, &r.Persoon2, &r.Persoon3}) {
            if (Trim(persoon->Naam).empty())
                continue;
            if (!(party.Push(p.Tuple())
                  && p.T("bd-i:ShareholderBenefitingLegalPersonsCompanyName", NumberedName(persoon->Naam, number))
                  && WritePersonAddress(party, *persoon, persoon->Adres) && party.Pull(p.Tuple())))
                return false;
        }
    }
    return true;
}

} // namespace halvorin
