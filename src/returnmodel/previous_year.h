#pragma once

// Last year's return carried over into a new return. A second, complete set of the return's values (the
// previous-year set) holds last year's return; `CarryOver` moves the book year on by a year and copies the
// figures that continue (losses, investments, ships, shareholders, participations, records, the foreign
// transition and relief lists) into the open return, dividing amounts by a conversion factor where one is
// given.

#include "profit/profit_conversion_types.h"
#include "returnmodel/document_refusal.h"
#include "returnmodel/return_data.h"

#include <cstdint>
#include <memory>
#include <string>

namespace halvorin {

class THlvWinstData;
class TLWinstPackage;
class TXQ_IOStream;

// The year of the documents that may be read as last year's return.
inline constexpr std::int32_t kVorigJaar = 2021;

// Refuses a document that cannot be last year's: a version above the program's ("Er is een update nodig om de
// gegevens te lezen"), below 1 ("Bestand formaat is niet bekend") or of another year than 2021 ("Fout. Data is
// van het jaar <year> en niet van 2021"). Raises EVorigJaarVersie (an EAangifteGeweigerd) with the message.
class EVorigJaarVersie : public EAangifteGeweigerd {
public:
    using EAangifteGeweigerd::EAangifteGeweigerd;
};
void ControleerVorigJaarVersie(std::int32_t bestandsVersie, std::int32_t programmaVersie);

// The amount when the factor is 0; otherwise the amount divided by the factor, rounded half away from zero to a
// whole number.
long double Omreken(long double bedrag, long double factor);

// A last day of a book year one year on: a 6-character date gets its century first (years below 20 are
// 20yy, others 19yy); 29 February becomes 28 February when the new year has none. A text that is not an
// 8-digit date after that is returned as it is.
std::string DatumJaarVerder(const std::string& datum);
// The day after a date, as "ddmmyyyy"; empty when the text is not a valid date of 6 or 8 digits.
std::string DagNaDatum(const std::string& datum);

// Copies last year's figures into the open return. `langBoekjaar` keeps the open return's book year as
// copied from last year. `vorig` is read only, apart from the country codes that the validity tests of its
// foreign rows put in capitals. Ends with a forced recalculation when `open` is the program's open return.
bool CarryOver(TAangifteData& open, TAangifteData& vorig, bool langBoekjaar, long double factor);

// Clears a previous-year set: every value and text empty (the book year too), new lists, the loss lists
// padded to ten rows, working time and client id -1.
void InitVorigJaar(TAangifteData& set);

// The previous-year set and what fills it. The main window's return stream reads last year's document into
// the set (`TXQ_IOStream::ReadPreviousYearFile`); the conversion object installs the set there.
class TXQConv {
public:
    // `stroom`: the main window's return stream, which reads into this set while the object lives.
    explicit TXQConv(TXQ_IOStream* stroom = nullptr);
    ~TXQConv();
    TXQConv(const TXQConv&) = delete;
    TXQConv& operator=(const TXQConv&) = delete;

    TAangifteData& VorigJaar() { return *vorigJaar_; }

    // Clears the set: all values and records, new lists, the loss lists padded to ten rows, working time and
    // client id -1.
    void InitVorigJaar();
    // The profit-package callback: every row of the package whose item number is 1 to 500 puts its stored
    // value of this year (Value0) into the target's VpArray and of last year (Value1) into its VpVjArray,
    // whatever the display mode. Rows with another item number (or none) are skipped.
    static void KopieerWinstPakketten(const TLWinstPackage& pakket, TAangifteWaarden& doel);
    // The same as the callback that the profit statement calls with itself while it reads last year's
    // section: its consolidated package into the open return.
    static void KopieerWinstPakketten(THlvWinstData& winst);
    // The conversion information handed to the profit statement: one entry.
    static void InitConvInfo(TConvInfo& info);

private:
    std::unique_ptr<TAangifteData> vorigJaar_;
    TXQ_IOStream* stroom_;
};

} // namespace halvorin
