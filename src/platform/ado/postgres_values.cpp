/*
 * Turns the text-form cells of a libpq result into the layer's values. The column's type id is
 * first mapped to a kind, and that kind picks the parser, so a type id outside the mapping is read
 * as text. One reader builds a new value for a cell; the row-buffer reader handles only non-null
 * text itself and passes the rest to the first.
 */
#include "platform/ado/postgres_values.h"

#include "foundation/text_encoding.h"
#include "foundation/text_escaping.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

namespace halvorin::ado {

namespace {

// Type ids of the server's built-in types.
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700,
              kFloat8 = 701, kNumeric = 1700, kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184;

// Takes both text forms the server has for bytea. In the hex form the six characters \x4142 give
// the two bytes 0x41 and 0x42; anything without the \x prefix is left to libpq's escape decoder.
std::string DecodeBytea(const char* text, int length)
{
    if (length >= 2 && text[0] == '\\' && text[1] == 'x') {
        std::string out;
        out.reserve(static_cast<std::size_t>(length - 2) / 2);
        // Testing i + 1 keeps the pair inside the cell: a last digit without a partner is dropped.
        for (int i = 2; i + 1 < length; i += 2)
            out += static_cast<char>(HexCijfer(text[i]) * 16 + HexCijfer(text[i + 1]));
        return out;
    }
    std::size_t n = 0;
    // The buffer is libpq's own allocation, so it is copied first and then released with
    // PQfreemem. The length comes from n because the bytes may contain zeros.
    unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &n);
    std::string out(reinterpret_cast<const char*>(raw), n);
    PQfreemem(raw);
    return out;
}

} // namespace

ColumnType PgKolomSoort(Oid oid)
{
    switch (oid) {
    case kBool: return ColumnType::Boolean;
    case kPgBytea: return ColumnType::Blob;
    case kInt8:
    case kInt2:
    case kInt4:
    case kOid: return ColumnType::Integer;
    case kFloat4:
    case kFloat8:
    case kNumeric: return ColumnType::Float;
    case kDate:
    case kTimestamp:
    case kTimestampTz: return ColumnType::DateTime;
    default: return ColumnType::Text;
    }
}

Value PgLeesWaarde(const PGresult* r, int row, int col, Oid type)
{
    // Must come before the value is read: libpq gives an empty string for a null cell, which would
    // otherwise pass for an empty text or a zero.
    if (PQgetisnull(r, row, col))
        return Value::Null();
    const char* text = PQgetvalue(r, row, col);
    const int length = PQgetlength(r, row, col);
    switch (PgKolomSoort(type)) {
    case ColumnType::Boolean: return Value(text[0] == 't' ? 1 : 0);
    case ColumnType::Blob: return Value::Blob(DecodeBytea(text, length));
    case ColumnType::Integer: return Value(static_cast<std::int64_t>(std::strtoll(text, nullptr, 10)));
    case ColumnType::Float: return Value(std::strtold(text, nullptr));
    case ColumnType::DateTime: {
        double days = 0;
        // When the date conversion reports failure the cell is kept as text, so a DateTime column
        // can also yield text values.
        if (IsoNaarDatumTijd(std::string_view(text, static_cast<std::size_t>(length)), days))
            return Value::DatumTijd(days);
        return Value(Utf8ToCp1252(std::string_view(text, static_cast<std::size_t>(length))));
    }
    default: return Value(Utf8ToCp1252(std::string_view(text, static_cast<std::size_t>(length))));
    }
}

void PgLeesWaardeIn(const PGresult* r, int row, int col, Oid type, Value& v)
{
    if (PgKolomSoort(type) != ColumnType::Text || PQgetisnull(r, row, col)) {
        v = PgLeesWaarde(r, row, col, type);
        return;
    }
    const std::string_view text(PQgetvalue(r, row, col), static_cast<std::size_t>(PQgetlength(r, row, col)));
    // A single byte of 0x80 or above sends the whole cell through the conversion; an empty text
    // passes the test and is set directly.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        v.SetText(text);
    else
        v.SetText(Utf8ToCp1252(text));
}

} // namespace halvorin::ado
