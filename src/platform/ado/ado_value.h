#pragma once

// A value that crosses into or out of a database engine: NULL, an integer, a floating-point number, a system
// text (Windows-1252), a blob of bytes or a date-time (days since 30 December 1899, the fraction is the time).

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace halvorin::ado {

// An error of the database layer or of an engine; the message is a system text.
class AdoError : public std::runtime_error {
public:
    AdoError(std::string source, const std::string& description)
        : std::runtime_error(description), source_(std::move(source)) {}
    const std::string& Source() const { return source_; }

private:
    std::string source_;
};

class Value {
public:
    enum class Kind : std::uint8_t { Null, Integer, Float, Text, Blob, DateTime };

    Value() = default;
    Value(int v) : kind_(Kind::Integer) { ZetGetal(static_cast<std::int64_t>(v)); }
    Value(std::int64_t v) : kind_(Kind::Integer) { ZetGetal(v); }
    Value(long double v) : kind_(Kind::Float) { ZetGetal(v); }
    Value(double v) : kind_(Kind::Float) { ZetGetal(static_cast<long double>(v)); }
    Value(std::string text) : text_(std::move(text)), kind_(Kind::Text) {}
    Value(const char* text) : text_(text), kind_(Kind::Text) {}

    static Value Null() { return {}; }
    static Value Blob(std::string bytes);
    static Value DatumTijd(double days);
    static Value Boolean(bool v) { return Value(v ? 1 : 0); }

    // Makes the value this text, in the value's own buffer when it is large enough: a row buffer read row
    // after row then needs no new memory for its texts.
    void SetText(std::string_view text)
    {
        kind_ = Kind::Text;
        text_.assign(text.data(), text.size());
    }

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }

    // Conversions as a field reads them: NULL gives 0 or an empty text; a text that is not a number gives 0.
    std::int64_t AsInteger() const;
    long double AsFloat() const;
    std::string AsText() const;
    // The bytes of a blob or text.
    const std::string& AsBytes() const { return text_; }
    double AsDateTime() const;
    bool AsBoolean() const { return AsInteger() != 0; }

    bool operator==(const Value& other) const;

private:
    // A value is 48 bytes: the text, then the number in the ten bytes an integer or an extended value needs
    // (its bytes copied, so that the value needs no 16-byte alignment), then the kind. A query's rows are
    // vectors of values, and the memory a long result takes is what it costs to read it.
    std::int64_t Int() const
    {
        std::int64_t v;
        std::memcpy(&v, getal_, sizeof v);
        return v;
    }
    long double Ext() const
    {
        long double v = 0;
        std::memcpy(&v, getal_, kExtBytes);
        return v;
    }
    void ZetGetal(std::int64_t v) { std::memcpy(getal_, &v, sizeof v); }
    void ZetGetal(long double v) { std::memcpy(getal_, &v, kExtBytes); }

    static constexpr std::size_t kExtBytes = 10;
    static_assert(sizeof(long double) >= kExtBytes && sizeof(std::int64_t) <= kExtBytes);
    std::string text_;
    unsigned char getal_[kExtBytes] = {};
    Kind kind_ = Kind::Null;
};

// Date-times as the engines keep them: "YYYY-MM-DD HH:MM:SS", to the nearest second (halves away from zero).
std::string DatumTijdNaarIso(double days);
// Reads "YYYY-MM-DD", "YYYY-MM-DD HH:MM[:SS[.fff]]" (also with "T"); false when it is not such a text.
bool IsoNaarDatumTijd(std::string_view text, double& days);

} // namespace halvorin::ado
