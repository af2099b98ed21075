/*
 * Gives the VPB parties their common base: access to the profit data, readers of the open return,
 * and the routines that shape addresses and explanatory texts. A party reaches the profit data
 * through its builder, so it must be attached to a TVpbXBuilder before the profit readers work.
 * ActivatePackage then selects the package that GetWinst and WinstSaldo read. That active package,
 * the open return and the split address record are shared, so a change made for one party is seen
 * by the next.
 */
#include "filing/vpb_party.h"

#include "filing/xbrl_verifier.h"
#include "foundation/float_routines.h"
#include "foundation/str_types.h"
#include "profit/winst_data.h"
#include "returnmodel/annual_account_totals.h"
#include "returnmodel/fiscal_tables.h"
#include "returnmodel/foreign_lists.h"
#include "returnmodel/return_data.h"
#include "returnmodel/withholding_relief.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <vector>

namespace halvorin {

namespace {

// Elements whose amounts stay in euros when the return has a functional currency.
constexpr std::array<const char*, 38> kKeptInEuros = {
    "bd-i:ExchangeRateFinancialYearFunctionalCurrencySchemeAverage",
    "bd-i:TaxationElsewhereProportionalityMethodAbroadTotal",
    "bd-i:TaxableAmountBaseForTaxCalculation",
    "bd-i:TaxAccordingToOrdinaryRate",
    "bd-i:PensionOrEarlyRetirementProvisionCausingTaxIncreaseAmount",
    "bd-i:PensionOrEarlyRetirementProvisionTaxAmount",
    "bd-i:ComplianceRequirementsInstitutionsAndVentureCapitalCausingTaxIncreaseAmount",
    "bd-i:ComplianceRequirementsInstitutionsAndVentureCapitalTaxAmount",
    "bd-i:RightGivingEntitlementToPeriodicPaymentsCausingTaxIncreaseAmount",
    "bd-i:RightGivingEntitlementToPeriodicPaymentsTaxAmount",
    "bd-i:TaxAmountElsewhereTaxedBalance",
    "bd-i:TaxationElsewhereSetoffMethodAbroadTotal",
    "bd-i:ParticipatingInterestSetoffCalculatedAmount",
    "bd-i:ParticipatingInterestSetoffToTransferToNextYear",
    "bd-i:ParticipatingInterestSettled",
    "bd-i:GamblingtaxTotal",
    "bd-i:DividendTaxTotal",
    "bd-i:AdvanceLeviesTotal",
    "bd-i:TaxAmountBalance",
    "bd-i:TaxationElsewhereTotal",
    "bd-i:TaxationElsewhereDeduction",
    "bd-i:TaxReductionsTotal",
    "bd-i:TaxForeignBusinessProfitSettled",
    "bd-i:ForeignBusinessProfitSettledCalculated",
    "bd-i:ExecutiveCarMadeAvailableCarCataloguePrice",
    "bd-i:ExecutiveCarMadeAvailableCarExpensesAllowance",
    "bd-i:ExecutiveDebtEndFinancialYear",
    "bd-i:ExecutiveDebtInterest",
    "bd-i:ExecutiveExpensesAllowancesOther",
    "bd-i:ExecutiveReceivableEndFinancialYear",
    "bd-i:ExecutiveReceivableInterest",
    "bd-i:ExecutiveRoyaltiesFinancialYearSettled",
    "bd-i:ExecutiveRoyaltiesPaidThisFinancialYear",
    "bd-i:ExecutiveSalaryRoyaltiesIncluded",
    "bd-i:ShareholderDirectorLargeShareholderDividendSubjectToDividendTax",
    "bd-i:TaxBenefitsControlledCompaniesCalculatedSettled",
    "bd-i:TaxBenefitsControlledCompaniesToTransfer",
    "bd-i:TaxBenefitsControlledCompaniesSettled",
};

// Row indexes of the euro-kept elements, one flag per row of the element table; looked up once.
const std::vector<bool>& KeptInEurosFlags()
{
    // Filled on the first call and kept for the rest of the run. The extra slot lets a row's Index
    // serve directly as the subscript, with 0 left for no element. The inner loop does not stop at
    // a match, so an element that occurs under several tuples is flagged in each of them. A name
    // without a row in the table sets no flag and raises nothing.
    static const std::vector<bool> flags = [] {
        std::vector<bool> f(VpbElementRows().size() + 1, false);
        for (const char* name : kKeptInEuros)
            for (const TXbrlRecord& row : VpbElementRows())
                if (std::strcmp(row.Name, name) == 0)
                    f[row.Index] = true;
        return f;
    }();
    return flags;
}

std::unique_ptr<TTaxData> DefineVpbTaxData(char cube)
{
    // strchr also finds the terminating zero of the letter list, so a zero character needs its own
    // test to be refused.
    if (std::strchr("EFGHIJKLMN", cube) == nullptr || cube == '\0')
        throw EHlvFouten(std::string("TXBRL_VCust.DefineTaxData: Cube is onbekend =[") + cube + "].");
    return std::make_unique<TBedr_Custom>();
}

// A half goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. The rounded value must fit
// in 64 bits.
std::int64_t WholeHalfEven(long double x) { return static_cast<std::int64_t>(RoundHalfEven(x)); }

} // namespace

int VpbElementByName(std::string_view name, int parent)
{
    // Index 0 means not found. Raising here makes a misspelt name fail at once instead of passing
    // 0 on as an element.
    const int index = VpbElementIndex(name, parent);
    if (index == 0)
        throw EHlvFouten("VpbElementByName: onbekend element " + std::string(name));
    return index;
}

// ---------------------------------------------------------------------------------------------------------

TVpbXBuilder::TVpbXBuilder(const TXbrlBerichtInfo& info) : info_(info) {}

bool TVpbXBuilder::ElementInFunctionalCurrency(int element) const
{
    const std::vector<bool>& kept = KeptInEurosFlags();
    // An index of 0, a negative one or one beyond the table counts as functional currency. Whether
    // the return has such a currency at all is not tested here.
    return !(element > 0 && static_cast<std::size_t>(element) < kept.size() && kept[element]);
}

THlvWinstData& TVpbXBuilder::WinstData() const
{
    // The pointer is not owned and may be null in the message information, so it is tested at each
    // use and callers get a reference.
    if (!info_.WinstData)
        throw EHlvFouten("TVpbXBuilder: geen winstgegevens");
    return *info_.WinstData;
}

// ---------------------------------------------------------------------------------------------------------

TSplitAdres& SplitAdres()
{
    // Each caller gets the same record, so a caller that needs two addresses must copy the first
    // before splitting the second.
    static TSplitAdres adres;
    return adres;
}

// False gives an empty text, not "n".
std::string JText(bool flag) { return flag ? "j" : ""; }

std::string FitText(std::string_view text, bool left, int width)
{
    // The text is cut before it is padded, so a longer text loses its end whichever side is
    // padded. A negative width counts as 0. For example, "land" with left false and width 5
    // becomes "land" and one blank.
    std::string t(text.substr(0, static_cast<std::size_t>(std::max(width, 0))));
    return left ? PadLeftSpaces(t, width) : PadRightSpaces(t, width);
}

std::string FormatAmount13(long double x) { return FormatInt64Width(WholeHalfEven(x), 13); }

std::string NormalisePostcode(const std::string& text) { return NormaliseerPostcode(text); }

void SplitAddress(const std::string& street, const std::string& houseNumber, const std::string& addition,
                  const std::string& countryCode, const std::string& place, const std::string& postcode)
{
    TSplitAdres& a = SplitAdres();
    // Clearing first keeps fields of an earlier address out of this one: after a Dutch address the
    // foreign fields are empty, and the other way round.
    a = TSplitAdres();
    std::string land = UpCaseStr(countryCode.substr(0, std::min<std::size_t>(countryCode.size(), 40)));
    // Both flags are set before the country is looked at, so they hold for foreign addresses too.
    // A foreign postcode that does not fit the Dutch form gives 1 here and 0 below.
    a.HeeftPostcode = postcode.empty() ? 0 : 1;
    a.PostcodeGeldig = NormalisePostcode(postcode).empty() ? 0 : 1;
    // An empty country code counts as Dutch, and "nld" does too because the code was upper-cased.
    if (!land.empty() && land != "NLD") {
        a.Soort = 0;
        a.BuStraat = TrimCut(street, 24);
        a.BuHuisnummer = TrimCut(houseNumber + addition, 9);
        a.BuPostcode = TrimCut(postcode, 9);
        a.BuPlaats = TrimCut(place, 24);
        std::string code = land;
        // A code that fails the check leaves BuLandcode empty; the other foreign fields stay
        // filled.
        if (IsGeldigeLandCode(code, false, false, true))
            a.BuLandcode = code.substr(0, 3);
        return;
    }
    a.Soort = 1;
    a.NlStraat = TrimCut(street, 24);
    const std::string nummer = Trim(houseNumber);
    // Only the part before the first comma or point becomes the number, so "12.50" gives 12;
    // taking the digits of the whole text would give 1250. The text field below is still cut from
    // the full house number.
    std::string cijfers = nummer.substr(0, nummer.find_first_of(",."));
    a.NlHuisnummer = static_cast<std::int32_t>(GeheelGetal64(AlleenCijfers(cijfers)));
    a.NlHuisnummerTekst = TrimCut(nummer, 5);
    a.NlToevoeging = TrimCut(addition, 4);
    a.NlPostcode = TrimCut(NormalisePostcode(postcode), 6);
    a.NlPlaats = TrimCut(place, 24);
}

// ---------------------------------------------------------------------------------------------------------

bool ReturnIsJa(int n)
{
    const std::string& v = Aangifte().JaNee[n];
    // Looks at the first character only, in either case. Code that compares ReturnJaNee with "j"
    // or "b" needs the exact lower-case text.
    return !v.empty() && (v[0] == 'j' || v[0] == 'J');
}

const std::string& ReturnJaNee(int n) { return Aangifte().JaNee[n]; }
const std::string& ReturnString(int n) { return Aangifte().Strings[n]; }
// These three readers round to whole numbers, so an amount of 0.4 reads as 0 and passes the tests
// for zero further down.
std::int64_t BiljetAmount(int n) { return WholeHalfEven(Aangifte().BiljetArray[n]); }
std::int64_t VpAmount(int n) { return WholeHalfEven(Aangifte().VpArray[n]); }
std::int64_t GwwAmount(int n) { return WholeHalfEven(Aangifte().GwwArray[n]); }

std::string MemoText(int n)
{
    std::string text;
    for (int regel = 1; regel <= kMemoRegels; ++regel) {
        // Trimming comes before the cut, so leading blanks do not use up the 70 characters. A
        // trimmed line of 75 characters loses its last 5.
        std::string line = Trim(Aangifte().Memo(0, n, regel)).substr(0, 70);
        if (line.empty())
            continue;
        if (!text.empty())
            text += ' ';
        text += line;
    }
    return text;
}

// VpArray 181, `_VL_Dj1VerliesDitjaar`.
bool HasLossThisYear() { return VpAmount(181) > 0; }

namespace {

constexpr int kJnPrintVerzendEldersBelast = 76;
constexpr int kJnAfzienVerrGezMethode = 73;

} // namespace

std::string OvergangText()
{
    // A zero amount suppresses the text even when the memo has been filled in.
    if (BiljetAmount(216) == 0)
        return {};
    std::string text = MemoText(174);
    if (ReturnJaNee(kJnPrintVerzendEldersBelast) != "b")
        return text;
    // Here "|" ends each line, whereas VerrekeningText separates its lines with CR LF. The column
    // widths of 5 and 13 must match those of the rows below. An empty memo leaves the text
    // starting with "|".
    std::string lines = text + "|" + "Berekening|" + FitText("land", false, 5) + FitText(" door schuiv.", true, 13)
                        + "|";
    const TBuitOvergang& lijst = *Aangifte().Lijsten.BuitOvergang;
    for (int i = 0; i < lijst.Count(); ++i) {
        const TBuitOvergangData& r = lijst.GetRegel(i);
        if (!r.IsGeldig())
            continue;
        lines += FitText(r.LandCode, false, 5) + FormatAmount13(r.Gestald) + "|";
    }
    return lines;
}

// Without the answer "b" the memo is the whole text. With "b" the memo is not used, and the text
// is built from the two lists of foreign tax.
std::string VerrekeningText()
{
    if (BiljetAmount(217) == 0)
        return {};
    if (ReturnJaNee(kJnPrintVerzendEldersBelast) != "b")
        return MemoText(175);
    const TBuitenBelast& lijsten = *Aangifte().Lijsten.BuitenBelast;
    const TBuitVerrekening* beide[] = {&lijsten.BuitExInnov, &lijsten.BuitInnov};
    // One row that is not empty in either list is enough. This is a different test from IsGeldig
    // below, so a row that is filled in but not valid can produce the headings without a line of
    // its own.
    bool gevuld = false;
    for (const TBuitVerrekening* lijst : beide)
        for (int i = 0; i < lijst->Count(); ++i)
            gevuld = gevuld || !lijst->GetRegel(i).IsLeeg();
    if (!gevuld)
        return {};
    std::vector<std::string> lines;
    // Any answer other than "j", an empty one included, selects the joint method.
    if (ReturnJaNee(kJnAfzienVerrGezMethode) != "j") {
        lines.push_back("Berekening (Gezamenlijke methode)");
        // Compares the unrounded amount, so 0.3 already produces the table. At zero or below only
        // the heading line remains.
        if (Aangifte().GwwArray[37] > 0) {
            lines.push_back(FitText("land", false, 13) + FitText("inkomsten", true, 13) + FitText("te verrek.", true, 13)
                            + FitText("resteert", true, 13));
            // The rows of BuitExInnov come first, then those of BuitInnov, under the same four
            // columns of 13 characters.
            for (const TBuitVerrekening* lijst : beide)
                for (int i = 0; i < lijst->Count(); ++i) {
                    const TBuitVerrekeningData& r = lijst->GetRegel(i);
                    if (!r.IsGeldig())
                        continue;
                    // The two tax amounts are added before rounding: 0.5 and 0.5 give 1, whereas
                    // rounding each first would give 0.
                    lines.push_back(FitText(r.LandCode, false, 13) + FormatAmount13(r.SomWinstBuitDitJaar)
                                    + FormatAmount13(r.Belasting + r.OudeBelast) + FormatAmount13(r.Stalling2));
                }
        }
    } else {
        lines.push_back("Berekening: Landenmethode");
    }
    std::string text;
    // CR LF stands only between lines, so a text of one line, such as the country method's
    // heading, has none.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += lines[i];
    }
    return text;
}

// ---------------------------------------------------------------------------------------------------------

TXBRL_VCust::TXBRL_VCust(char cube) : TXBRL_Custom(cube, DefineVpbTaxData(cube)) {}

TVpbXBuilder& TXBRL_VCust::VpbBuilder() const
{
    // The cast gives null both for a party without a builder and for one attached to another kind
    // of builder. The profit readers therefore cannot be used in a party's constructor.
    auto* builder = dynamic_cast<TVpbXBuilder*>(Builder);
    if (!builder)
        throw EHlvFouten("TXBRL_VCust: de partij hoort niet bij een VPB-builder");
    return *builder;
}

THlvWinstData& TXBRL_VCust::WinstData() const { return VpbBuilder().WinstData(); }

TLWinstMaster& TXBRL_VCust::WinstMaster() const { return WinstData().Master(); }

bool TXBRL_VCust::ActivatePackage(int index)
{
    // The profit component is shared by the parties, so activating a package here changes what
    // each of them reads until the next switch.
    THlvWinstData& data = WinstData();
    if (index < 0) {
        data.ActivateMaster();
    } else if (!data.ActivateSlave(index)) {
        return false;
    }
    // WinstSaldo reads the totals, so they have to be calculated anew after each switch. A package
    // that cannot be activated returns before this point.
    data.CalcActivePackSaldos();
    return true;
}

long double TXBRL_VCust::GetWinst(int rowNumber, int kind) const
{
    const THlvWinstData& data = WinstData();
    const TLRowData* row = data.GetRowDataByNr(rowNumber);
    // An unknown row number raises instead of reading as zero, so a wrong number cannot end up as
    // an amount.
    if (!row)
        throw EHlvFouten("TXBRL_VCust.GetWinst: fout index " + std::to_string(rowNumber));
    const bool vj = ReadsPreviousYear();
    const bool comm = data.CommercieelWeergave;
    // Kind 0 follows both the year the party reads and the commercial or fiscal view; kind 1 is
    // commercial in either view, and kind 2 follows the year only. Kinds 3 to 10 ignore both
    // settings. Kind 11 reads the previous year for any party, so in a current-year party it gives
    // what kind 0 gives in a previous-year one.
    switch (kind) {
    case 0:
        return vj ? (comm ? row->GetCommVJ() : row->GetFiscaalVJ()) : (comm ? row->GetCommerc() : row->GetFiscaal());
    case 1: return vj ? row->GetCommVJ() : row->GetCommerc();
    case 2: return vj ? row->GetMutaVJ() : row->GetMutatie();
    case 3: return row->GetToevoeg();
    case 4: return row->GetOnttrek();
    case 5: return row->ValueToevoeg;
    case 6: return row->ValueOnttrek;
    case 7: return row->KostenIn;
    case 8: return row->RestwaardeIn;
    case 9: return row->BodemwaardeIn;
    case 10: return row->GetStandB();
    case 11: return comm ? row->GetCommVJ() : row->GetFiscaalVJ();
    default: throw EHlvFouten("TXBRL_VCust.GetWinst: Foutieve soort");
    }
}

// Takes the text from the master record, not from the package made active.
std::string TXBRL_VCust::LandbouwText() const { return WinstMaster().Landbouw.ArdTekst; }

long double TXBRL_VCust::WinstSaldo(int key, int kind) const
{
    const THlvWinstData& data = WinstData();
    const TSaldoData* total = data.GetSaldo(key);
    if (!total)
        throw EHlvFouten("WinstSaldo. Fout Index:" + std::to_string(key));
    const bool vj = ReadsPreviousYear();
    const bool comm = data.CommercieelWeergave;
    // The kinds mean the same as in GetWinst, but totals have fewer of them: 5, 6, 9, 10 and 11
    // are valid for a row and raise here.
    switch (kind) {
    case 0: return vj ? (comm ? total->CommVJ : total->FiscaalVJ) : (comm ? total->Commerc : total->Fiscaal);
    case 1: return vj ? total->CommVJ : total->Commerc;
    case 2: return vj ? total->MutaVJ : total->Mutatie;
    case 3: return total->Toevoeg;
    case 4: return total->Onttrek;
    case 7: return total->KostenIn;
    case 8: return total->RestwaardeIn;
    default: throw EHlvFouten("WinstSaldo. Fout Soort: " + std::to_string(kind));
    }
}

} // namespace halvorin
