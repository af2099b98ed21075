/*
 * Turns the typed values of one filing party into XBRL facts in that party's element tree. A write
 * whose condition is false succeeds without doing anything; otherwise the "no value" marker
 * becomes empty or zero, the value is formatted as text, and AddFact hangs it under the active
 * node. Push and Pull move that node, so they must be paired around the facts of a tuple. Elements
 * flagged as always written get a fact even when the value is empty or zero.
 */
#include "filing/xbrl_party.h"

#include "foundation/accents.h"
#include "foundation/float_routines.h"
#include "foundation/str_types.h"

#include <cmath>
#include <cstdint>

namespace halvorin {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The absolute value in ten-thousandths, rounded half to even.
std::int64_t TenThousandths(long double value)
{
    return static_cast<std::int64_t>(RoundHalfEven(std::fabs(value) * 10000.0L));
}

// Digits beyond the requested decimals are cut, not rounded: 1.239 with two decimals gives 1.23.
// Rounding to ten-thousandths first keeps a value stored just below 0.29 from being cut to 0.28.
std::string DecimalText(long double value, int decimals, int minimumWidth)
{
    const std::int64_t units = TenThousandths(value);
    std::string fraction = std::to_string(units % 10000);
    // Restores the leading zeros lost in the number: 1.05 is 10500 units, the remainder 500
    // becomes "0500", and two decimals give "05". At most four decimals are available.
    fraction.insert(0, 4 - fraction.size(), '0');
    std::string text = std::to_string(units / 10000) + "." + fraction.substr(0, static_cast<std::size_t>(decimals));
    if (static_cast<int>(text.size()) < minimumWidth)
        text.insert(0, static_cast<std::size_t>(minimumWidth) - text.size(), '0');
    // The sign comes after the padding, so it does not count towards the width: -5.5 at width 6
    // becomes "-005.50".
    if (value < 0)
        text.insert(0, 1, '-');
    return text;
}

} // namespace

// Works byte by byte on single-byte text. Other control characters, line feed included, match no
// branch and vanish, so a CR LF pair leaves one '|'.
std::string CleanXbrlText(std::string_view text)
{
    const std::string input = Trim(text);
    std::string out;
    out.reserve(input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        const char c = input[i];
        const auto code = static_cast<unsigned char>(c);
        if (c == ' ' && i > 0 && input[i - 1] == ' ')
            continue;
        if (c == '\r') {
            out += '|';
        } else if (c == '<' || c == '>' || c == '&') {
            // Markup characters are removed rather than escaped, so "A&B" becomes "AB".
            continue;
        } else if (code >= 32 && code <= 126) {
            out += c;
        } else if (code == 128) {
            out += 'E';
        } else if (code == 163) {
            out += 'P';
        } else if (code > 127) {
            // Every accented letter keeps its plain letter; other signs are dropped.
            const char plain = RemoveAccent(c);
            if (IsAsciiLetter(plain))
                out += plain;
        }
    }
    return out;
}

std::string XbrlDecimal2Padded(long double value) { return DecimalText(value, 2, 6); }
std::string XbrlDecimal2(long double value) { return DecimalText(value, 2, 0); }
std::string XbrlDecimal1(long double value) { return DecimalText(value, 1, 0); }

// ---------------------------------------------------------------------------------------------------------

TXBRL_Custom::TXBRL_Custom(char cube, std::unique_ptr<TTaxData> data)
    : THolder(data ? std::move(data)
                   : throw EHlvFouten(std::string("TXBRL_Custom.Create: Zie DefineTaxData. Cube is onbekend =[")
                                      + cube + "].")),
      cube_(cube), taxoRoot_(std::make_unique<TTaxoNode>("Root"))
{
    TaxData().CubeLetter = cube;
}

TXBRL_Custom::~TXBRL_Custom() = default;

// Always returns false, which lets callers chain it with || after a step that may fail.
bool TXBRL_Custom::Fail()
{
    WriteFailed();
    return false;
}

bool TXBRL_Custom::IsPreviousYearCube() const
{
    return cube_ == 'B' || cube_ == 'D' || cube_ == 'F' || cube_ == 'H' || cube_ == 'J' || cube_ == 'L'
           || cube_ == 'N';
}

bool TXBRL_Custom::Push(int element, const std::string& value)
{
    return TaxData().Push(element, value) || Fail();
}

bool TXBRL_Custom::Pull(int element)
{
    return TaxData().Pull(element) || Fail();
}

// The list is optional, and an element noted twice appears twice.
void TXBRL_Custom::NoteEmpty(int element)
{
    if (TaxData().EmptyValues)
        TaxData().EmptyValues->emplace_back(TaxData().ElementName(element));
}

// The builder has no parameters until Start has run; until then nothing is reported.
bool TXBRL_Custom::ReportUnfilledWanted() const
{
    return Builder && Builder->Params() && Builder->Params()->ReportUnfilled;
}

void TXBRL_Custom::ReportUnfilled(int element)
{
    if (!ReportUnfilledWanted())
        return;
    // The message must say which element it is about; the name stands in for a missing label.
    std::string_view label = TaxData().ElementLabel(element);
    if (label.empty())
        label = TaxData().ElementName(element);
    TaxData().AddMessage(0, std::string(label) + "is niet ingevuld.");
}

// The unnamed flag has no effect here. The unfilled check looks at the text before cleaning, so
// "<>" is not reported although it cleans to nothing and is written only for an always-written
// element.
bool TXBRL_Custom::WriteText(const std::string& text, bool condition, bool, int element)
{
    if (!condition)
        return true;
    std::string value = text;
    if (value == kXbrlGeenTekst) {
        value.clear();
        NoteEmpty(element);
    }
    if (Trim(value).empty())
        ReportUnfilled(element);
    const std::string cleaned = CleanXbrlText(value);
    const bool always = TaxData().AlwaysWritten(element);
    if (always || !cleaned.empty())
        TaxData().AddFact(element, cleaned, false, false, always);
    return true;
}

// Only lower-case "j" and "n" are accepted, without trimming; "J" or a blank gives an error
// message and false. An empty answer is not reported as unfilled.
bool TXBRL_Custom::WriteJN(const std::string& text, bool condition, bool falseWhenEmpty, int element)
{
    if (!condition)
        return true;
    std::string value = text;
    if (value == kXbrlGeenJaNee) {
        value.clear();
        NoteEmpty(element);
    }
    const bool always = TaxData().AlwaysWritten(element);
    if (value == "j")
        return TaxData().AddFact(element, "true", false, false, always);
    if (value == "n")
        return TaxData().AddFact(element, "false", false, false, always);
    if (value.empty()) {
        if (falseWhenEmpty || always)
            TaxData().AddFact(element, "false", false, false, always);
        return true;
    }
    TaxData().AddMessage(1, "TXbrlBase.WriteJN met waarde = [" + value + "]");
    return Fail();
}

bool TXBRL_Custom::WriteDate(const std::string& ddmmyyyy, bool condition, int element)
{
    if (!condition)
        return true;
    // The marker is compared in its converted form, so the conversion must come first. It raises
    // on malformed lengths, which stops the fill instead of returning false.
    std::string value = MakeXBRLDate(ddmmyyyy);
    if (value == kXbrlGeenDatum) {
        value.clear();
        NoteEmpty(element);
    }
    value = Trim(value);
    if (value.empty())
        ReportUnfilled(element);
    const bool always = TaxData().AlwaysWritten(element);
    if (always || !value.empty())
        TaxData().AddFact(element, value, false, false, always);
    return true;
}

bool TXBRL_Custom::WriteAmountIn(bool condition, int element, bool force, long double amount, bool begin)
{
    if (!condition)
        return true;
    // Rounding precedes both tests, so 0.4 counts as zero: it is reported as unfilled and left out
    // unless forced or always written. Halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
    long double whole = RoundHalfEven(amount);
    if (whole == kXbrlGeenBedrag) {
        whole = 0;
        NoteEmpty(element);
    }
    if (whole == 0)
        ReportUnfilled(element);
    const bool always = TaxData().AlwaysWritten(element);
    if (always || whole != 0 || force)
        TaxData().AddFact(element, std::to_string(static_cast<std::int64_t>(whole)), begin, force, always);
    return true;
}

bool TXBRL_Custom::WriteAmount(bool condition, int element, bool force, long double amount)
{
    return WriteAmountIn(condition, element, force, amount, false);
}

bool TXBRL_Custom::WriteAmountBegin(bool condition, int element, bool force, long double amount)
{
    return WriteAmountIn(condition, element, force, amount, true);
}

// Unlike whole amounts, the value is tested unrounded: 0.001 is not zero, so it is written, as
// "0.00" with two decimals. The format function alone decides decimals and padding.
bool TXBRL_Custom::WriteDecimal(bool condition, int element, bool force, long double value,
                                std::string (*format)(long double))
{
    if (!condition)
        return true;
    if (value == kXbrlGeenBedrag) {
        value = 0;
        NoteEmpty(element);
    }
    if (value == 0)
        ReportUnfilled(element);
    const bool always = TaxData().AlwaysWritten(element);
    if (always || value != 0 || force)
        TaxData().AddFact(element, format(value), false, force, always);
    return true;
}

bool TXBRL_Custom::WriteDecimal2Padded(bool condition, int element, bool force, long double value)
{
    return WriteDecimal(condition, element, force, value, XbrlDecimal2Padded);
}

bool TXBRL_Custom::WriteDecimal2(bool condition, int element, bool force, long double value)
{
    return WriteDecimal(condition, element, force, value, XbrlDecimal2);
}

bool TXBRL_Custom::WriteDecimal1(bool condition, int element, bool force, long double value)
{
    return WriteDecimal(condition, element, force, value, XbrlDecimal1);
}

} // namespace halvorin
