#pragma once

// The declarant's facts as a table: one row per fact in writing order, with the element, the fact kind, where
// the value comes from, when the fact is offered, and the flags "also 0" and "false if empty". Rows whose
// value needs more than a lookup name a function of their own; tuple rows call the tuple writers, which write
// one tuple per list row. The first failing write ends the run with false.

#include "filing/vpb_party.h"

#include <span>
#include <string>

namespace halvorin {

class TDeelnemingData;
class TPersoonGegevens;

// Fact kinds: yes/no, text, amount at the end or the start of the period, decimals with one or two places,
// two places padded to six characters, date from "ddmmyyyy", and a tuple.
enum class TFeitSoort : std::uint8_t { Y, T, A, A1, D1, D2, D2z, DT, Tuple };

// When a fact is offered: always; when an answer's first character is "j" or "J"; when an answer is exactly
// "j"; when an amount (rounded) is above 0; or when a function of the row says so.
enum class TVoorwaardeSoort : std::uint8_t { Altijd, IsJa, GelijkJ, Positief, Functie };

struct TDeclFeit;
class TXBRL_VCust;

struct TVoorwaarde {
    TVoorwaardeSoort Soort = TVoorwaardeSoort::Altijd;
    const char* Sleutel = nullptr;  // the answer or amount tested
    bool (*Functie)() = nullptr;
};

// A row of the declarant's sequence. The value is the return entry named `Bron` (an answer for Y, a text or,
// with `Memo`, a memo for T, an amount for the others), or profit row `WinstRij` of kind `WinstSoort`, or what
// the row's function gives (`Bedrag`, `Tekst`). A tuple row names its tuple writer. An amount is also written
// when 0 with `OokNul`, or when `OokNulAls` says so; an empty answer is written as false with `OnwaarAlsLeeg`.
struct TDeclFeit {
    int Sectie = 0;
    const char* Element = nullptr;
    TFeitSoort Soort = TFeitSoort::A;
    const char* Bron = nullptr;
    int WinstRij = 0;
    int WinstSoort = 0;
    TVoorwaarde Voorwaarde;
    bool OokNul = false;
    bool OnwaarAlsLeeg = false;
    bool Memo = false;
    long double (*Bedrag)(const TXBRL_VCust& party) = nullptr;
    std::string (*Tekst)() = nullptr;
    bool (*Tuple)(TXBRL_VCust& party, int tuple) = nullptr;
    bool (*OokNulAls)() = nullptr;
};

// Writes the rows in order; stops at the first failing write.
bool WriteDeclFacts(TXBRL_VCust& party, std::span<const TDeclFeit> rows);
// Whether the row's condition holds for the open return.
bool DeclConditie(const TVoorwaarde& voorwaarde);

// The declarant's sequence from the message type to the taxable amount.
std::span<const TDeclFeit> DeclarantSequenceFirstHalf();
// The rest, from the non-deductible costs to the non-resident return. The annual accounts are written by the
// frame between the rows of section 23 and those of section 25.
std::span<const TDeclFeit> DeclarantSequenceSecondHalf();
// The party whose rows are being written (set by WriteDeclFacts for the row functions).
const TXBRL_VCust& LopendePartij();

// The software identification sent with every return. The supplier code and the vendor account number are
// registrations with the tax authority; they stay empty (and are not written) until they are known.
inline constexpr const char* kSoftwarePakketNaam = "Kelvra2022";
inline constexpr const char* kSoftwareLeveranciersCode = "";
inline constexpr const char* kSoftwareLeveranciersNummer = "";


// Return entries by name: the index of a named answer, text, amount of the three amount arrays, or memo; an
// unknown name raises. Amount names are looked up in the form, computation and check arrays in that order.
int JaNeeIndex(std::string_view name);
int StringIndex(std::string_view name);
int MemoIndex(std::string_view name);
long double AmountByName(std::string_view name);
const std::string& JaNeeByName(std::string_view name);
bool IsJaByName(std::string_view name);
bool GelijkJByName(std::string_view name);

// ---------------------------------------------------------------------------------------------------------
// Rules shared by the tuple writers.

// Writes the address tuple of an address split by SplitAddress, inside the open tuple: Dutch when the country
// code is empty or "NLD", else foreign.
bool WriteAddressTuple(TXBRL_VCust& party, const std::string& street, const std::string& houseNumber,
                       const std::string& addition, const std::string& postcode, const std::string& place,
                       const std::string& countryCode);
// The members of one tuple written by their names, each writer as the party's with the tuple as parent.
class TTupleFacts {
public:
    TTupleFacts(TXBRL_VCust& party, int tuple) : party_(party), tuple_(tuple) {}
    int Tuple() const { return tuple_; }
    int Element(const char* name) const;
    bool T(const char* name, const std::string& text, bool condition = true);
    bool Y(const char* name, const std::string& answer, bool falseWhenEmpty = false, bool condition = true);
    bool A(const char* name, long double amount, bool alsoZero = false, bool condition = true);
    bool D2(const char* name, long double value, bool alsoZero = false, bool condition = true);
    bool D2z(const char* name, long double value, bool alsoZero = false, bool condition = true);
    bool DT(const char* name, const std::string& ddmmyyyy, bool condition = true);

private:
    TXBRL_VCust& party_;
    int tuple_;
};

// One tuple per row of a list that `keep` accepts, its members written by `facts(f, row)`; stops at the
// first failing write.
template <typename Lijst, typename Keep, typename Facts>
bool WriteListTuples(TXBRL_VCust& party, int tuple, const Lijst& lijst, Keep keep, Facts facts)
{
    TTupleFacts f(party, tuple);
    for (int i = 0; i < lijst.Count(); ++i) {
        const auto& row = lijst.GetRegel(i);
        if (keep(row) && !(party.Push(tuple) && facts(f, row) && party.Pull(tuple)))
            return false;
    }
    return true;
}

// A name or street followed by " (n)".
std::string NumberedName(const std::string& name, int n);

// The two remark texts built from the return's memos: for each memo marked as filled, its title, ": ", its
// lines each trimmed and joined without separator, and "; ".
std::string GeneralRemarkText();
std::string FiscalUnityRemarkText();

// Tuple writers. A row that the tuple's rule skips writes nothing and succeeds.
bool WriteRandomDepreciationTuples(TXBRL_VCust& party, int tuple);
bool WriteTrustCapitalTuples(TXBRL_VCust& party, int tuple);
bool WriteFunctionalCurrencyTuple(TXBRL_VCust& party, int tuple);
// The participation of send-list entry `number`, followed by its related persons.
bool WriteParticipationTuple(TXBRL_VCust& party, int tuple, const TDeelnemingData& row, int number);
bool WriteParticipationTuples(TXBRL_VCust& party, int tuple);
bool WriteControlledCompanyTuples(TXBRL_VCust& party, int tuple);
bool WriteCarriedForwardInterestTuples(TXBRL_VCust& party, int tuple);
bool WriteCarryBackTuples(TXBRL_VCust& party, int tuple);
bool WriteLossesThisYearTuples(TXBRL_VCust& party, int tuple);
bool WriteNonDeductibleCostTuples(TXBRL_VCust& party, int tuple);
bool WriteObjectExemptionTuples(TXBRL_VCust& party, int tuple);
bool WriteTransitionalArrangementTuples(TXBRL_VCust& party, int tuple);
// The relief lists: outside the innovation box when `innovatie` is false, else the innovation box.
bool WriteDoubleTaxationReliefTuples(TXBRL_VCust& party, int tuple, bool innovatie);
bool WriteLowTaxedInvestmentTuples(TXBRL_VCust& party, int tuple);
// The agriculture tuple activates the master package and the holder's package again afterwards.
bool WriteAgricultureTuple(TXBRL_VCust& party, int tuple);
bool WriteAgricultureDeviationTuples(TXBRL_VCust& party, int tuple);
bool WriteEnvironmentalInvestmentTuples(TXBRL_VCust& party, int tuple);
bool WriteLandDisposalTuples(TXBRL_VCust& party, int tuple);
bool WritePenaltyTuples(TXBRL_VCust& party, int tuple);
bool WriteDividendTaxTuples(TXBRL_VCust& party, int tuple);
bool WriteShipTuples(TXBRL_VCust& party, int tuple);
bool WriteShareholderTuples(TXBRL_VCust& party, int tuple);
bool WriteProfessionalAssociationTuple(TXBRL_VCust& party, int tuple);
bool WriteDutchBusinessPartTuples(TXBRL_VCust& party, int tuple);
bool WriteSubstantialInterestTuples(TXBRL_VCust& party, int tuple);
bool WriteExecutiveTuples(TXBRL_VCust& party, int tuple);
// The subsidiary tuples activate each subsidiary's package in turn and the holder's package again afterwards.
bool WriteSubsidiaryJoiningTuples(TXBRL_VCust& party, int tuple);
bool WriteSubsidiaryRemovalTuples(TXBRL_VCust& party, int tuple);
bool WriteSubsidiaryDissolvedTuples(TXBRL_VCust& party, int tuple);
// The exploitation days of a ship's period "ddmm-ddmm" in 2021: end minus start plus 1, from 0 to 365; a
// text of another length, or a date that does not exist, gives 0.
int ExploitationDays(const std::string& periode);
// The ship's rate per day: the rate divided by 100 with two decimals and a decimal comma, at most 6 characters.
std::string ShipRateText(long double tarief);

} // namespace halvorin
