#pragma once

// The filing party with its typed fact writers: text, yes/no, date, whole amounts for the end or the start of
// the period, decimals with one or two places, and tuples opened and closed around their members. A caller
// without a value passes a no-value marker; the writer notes the element's name in the builder's list of
// empty values and treats the value as empty or 0. Every writer returns success; a false condition writes
// nothing and succeeds.

#include "filing/xbrl_instance.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace halvorin {

// No-value markers.
inline constexpr const char* kXbrlGeenDatum = "1700-01-01";
inline constexpr long double kXbrlGeenBedrag = 2147483644.0L;
inline constexpr const char* kXbrlGeenJaNee = "{E9BD7FE1-FEC7-4897-85DC-D48BD86CB807}";
inline constexpr const char* kXbrlGeenTekst = "{552FF267-C5EF-429D-BB9F-C1583B7EB793}";

// The text of a text fact: trimmed; a blank right after a blank of the input dropped; a carriage return as
// "|"; "<", ">" and "&" dropped; printable ASCII kept; the euro and pound signs as "E" and "P"; an accented
// letter as its plain letter; everything else dropped. The result never needs XML escaping.
std::string CleanXbrlText(std::string_view text);

// The texts of the decimal writers: the absolute value rounded half to even at four decimals, the decimals
// then cut (not rounded) to two or one; the padded form has at least six characters ("005.00").
std::string XbrlDecimal2Padded(long double value);
std::string XbrlDecimal2(long double value);
std::string XbrlDecimal1(long double value);

// A node of the taxonomy tree a party keeps; no writer reads it.
class TTaxoNode : public TObject {
public:
    explicit TTaxoNode(std::string name) : Name(std::move(name)) {}
    std::vector<std::unique_ptr<TTaxoNode>> Children;
    std::uint16_t Number16 = 0;
    std::int32_t Number = 0;
    std::string Name;
    std::string Text2;
};

// The party base: a holder with its cube letter and the typed writers over its party data.
class TXBRL_Custom : public THolder {
public:
    // The party data comes from the derived party's DefineTaxData; none raises "TXBRL_Custom.Create: Zie
    // DefineTaxData. Cube is onbekend =[<letter>]."
    TXBRL_Custom(char cube, std::unique_ptr<TTaxData> data);
    ~TXBRL_Custom() override;

    bool Push(int element, const std::string& value = std::string());
    bool Pull(int element);
    bool WriteText(const std::string& text, bool condition, bool force, int element);
    bool WriteJN(const std::string& text, bool condition, bool falseWhenEmpty, int element);
    bool WriteDate(const std::string& ddmmyyyy, bool condition, int element);
    bool WriteAmount(bool condition, int element, bool force, long double amount);
    bool WriteAmountBegin(bool condition, int element, bool force, long double amount);
    bool WriteDecimal2Padded(bool condition, int element, bool force, long double value);
    bool WriteDecimal2(bool condition, int element, bool force, long double value);
    bool WriteDecimal1(bool condition, int element, bool force, long double value);

    // Cube letters of the parties that write the start of the period.
    bool IsPreviousYearCube() const;
    char Cube() const { return cube_; }

protected:
    // Called by every writer that fails; does nothing here.
    virtual void WriteFailed() {}

private:
    bool Fail();
    bool WriteAmountIn(bool condition, int element, bool force, long double amount, bool begin);
    bool WriteDecimal(bool condition, int element, bool force, long double value, std::string (*format)(long double));
    void NoteEmpty(int element);
    void ReportUnfilled(int element);
    bool ReportUnfilledWanted() const;

    char cube_;
    std::unique_ptr<TTaxoNode> taxoRoot_;
};

} // namespace halvorin
