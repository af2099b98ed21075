#pragma once

// Marking a client's year as sent: the filing medium and the sent date on the client-year record, and for the
// corporate income tax the assessment the program computed ("CALC"), linked to the return record, so that the
// assessment the tax authority sends later can be compared with it. Each marking is one transaction of the
// data module: a missing client-year record or a database error leaves everything as it was.

#include <cstdint>
#include <string>

namespace halvorin {

// The computed assessment of the open return.
struct TCalcRecord {
    std::string Omschrijving;  // up to 22 characters; empty
    std::string AanslagCode;   // up to 4 characters: "CALC"
    std::string EuroKeus;      // one character: the return's currency choice
    long double BelastbaarBedrag = 0;
    long double Belasting = 0;
    std::string Datum;         // "ddmmyyyy"
};

// The computed assessment of the open return, dated datum ("ddmmyyyy").
void VulCalcRecord(const std::string& datum, TCalcRecord& rec);

// Corporate income tax: the client-year record of the year (HlvUitExtraJaar for a long book year) gets the
// sent date (empty clears it) and the medium, and the computed assessment (kind 200) is stored or updated.
// berekend is the amount the caller computed (the provisional assessments of the return); it is kept as the
// assessment's paid amount. Raises EIDnotFound "Klant met ID = ... en jaar = ... niet gevonden" when the
// client-year record is missing.
void ZetAangifteVerzonden(std::int32_t klantID, std::int32_t jaar, bool langBoekjaar, std::int64_t berekend,
                          const TCalcRecord& calc, const std::string& medium, const std::string& datum);

// The sent date and medium alone, for tax kinds 1 and 4 (other kinds do nothing).
void ZetVerzondenDatumMedium(std::int32_t klantID, std::int32_t jaar, const std::string& datum,
                             std::int32_t belastingMiddel, const std::string& medium);

// A whole-euro amount of an assessment: the value + 0.01 truncated, only strictly between -2147483647 and
// 2147483647; 0 outside that range (the exact value then lives only in the money column).
std::int32_t AanslagGeheelBedrag(long double waarde);

} // namespace halvorin
