#include "foundation/hlv_writer.h"

#include "foundation/extended_bytes.h"
#include "foundation/float_routines.h"
#include "foundation/house_base.h"
#include "foundation/str_types.h"
#include "foundation/text_encoding.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace halvorin {

namespace {

bool HeeftHogeBytes(const std::string& tekst)
{
    for (const char c : tekst)
        if (static_cast<unsigned char>(c) >= 128)
            return true;
    return false;
}

// True when rounding the value to the nearest 64-bit integer (halves to even) gives the value back exactly,
// that is, when it is a whole number within the 64-bit range.
bool IsGeheelGetal(long double waarde, std::int64_t& geheel)
{
    if (!std::isfinite(waarde) || waarde < -0x1p63L || waarde >= 0x1p63L || std::trunc(waarde) != waarde)
        return false;
    geheel = static_cast<std::int64_t>(waarde);
    return true;
}

} // namespace

THlvWriter::THlvWriter(TStream& stream, std::int32_t /*bufferGrootte*/) : stream_(stream) {}

void THlvWriter::Write(const void* data, std::size_t aantal)
{
    if (aantal > 0 && stream_.Write(data, aantal) != aantal)
        throw EStreamError("Stream write error");
}

void THlvWriter::SchrijfTag(TValueType tag)
{
    const std::uint8_t byte = tag;
    Write(&byte, 1);
}

void THlvWriter::SchrijfLengte(std::size_t lengte)
{
    if (lengte > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw EStreamError("Stream write error");
    const auto w = static_cast<std::uint32_t>(lengte);
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8),
                                   static_cast<std::uint8_t>(w >> 16), static_cast<std::uint8_t>(w >> 24)};
    Write(bytes, 4);
}

void THlvWriter::WriteInteger(std::int32_t waarde)
{
    const auto w = static_cast<std::uint32_t>(waarde);
    if (waarde >= -128 && waarde <= 127) {
        const std::uint8_t bytes[2] = {vaInt8, static_cast<std::uint8_t>(w)};
        Write(bytes, 2);
    } else if (waarde >= -32768 && waarde <= 32767) {
        const std::uint8_t bytes[3] = {vaInt16, static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8)};
        Write(bytes, 3);
    } else {
        const std::uint8_t bytes[5] = {vaInt32, static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8),
                                       static_cast<std::uint8_t>(w >> 16), static_cast<std::uint8_t>(w >> 24)};
        Write(bytes, 5);
    }
}

void THlvWriter::WriteInt64(std::int64_t waarde)
{
    if (waarde >= std::numeric_limits<std::int32_t>::min() && waarde <= std::numeric_limits<std::int32_t>::max()) {
        WriteInteger(static_cast<std::int32_t>(waarde));
        return;
    }
    std::uint8_t bytes[9];
    bytes[0] = vaInt64;
    const auto w = static_cast<std::uint64_t>(waarde);
    for (int i = 0; i < 8; ++i)
        bytes[1 + i] = static_cast<std::uint8_t>(w >> (8 * i));
    Write(bytes, sizeof bytes);
}

void THlvWriter::WriteFloat(long double waarde)
{
    std::uint8_t bytes[11];
    bytes[0] = vaExtended;
    const TExtendedBytes extended = ExtendedNaarBytes(waarde);
    for (std::size_t i = 0; i < extended.size(); ++i)
        bytes[1 + i] = extended[i];
    Write(bytes, sizeof bytes);
}

void THlvWriter::WriteBoolean(bool waarde)
{
    SchrijfTag(waarde ? vaTrue : vaFalse);
}

void THlvWriter::WriteString(const std::string& tekst)
{
    if (HeeftHogeBytes(tekst)) {
        const std::string utf8 = Cp1252ToUtf8(tekst);
        SchrijfTag(vaUTF8String);
        SchrijfLengte(utf8.size());
        Write(utf8.data(), utf8.size());
    } else if (tekst.size() <= 255) {
        const std::uint8_t kop[2] = {vaString, static_cast<std::uint8_t>(tekst.size())};
        Write(kop, 2);
        Write(tekst.data(), tekst.size());
    } else {
        SchrijfTag(vaLString);
        SchrijfLengte(tekst.size());
        Write(tekst.data(), tekst.size());
    }
}

void THlvWriter::WriteChar(char teken)
{
    WriteString(std::string(1, teken));
}

void THlvWriter::WriteListBegin()
{
    SchrijfTag(vaList);
}

void THlvWriter::WriteListEnd()
{
    SchrijfTag(vaNull);
}

// Element mode

bool THlvWriter::ElementUitvoer() const
{
    return XmlModus && BlockTeller <= 0 && OnXml;
}

void THlvWriter::Stuur(const std::string& waarde, const std::string& naam, TXmlWriteMode soort)
{
    if (ElementUitvoer())
        OnXml(waarde, naam, soort);
}

void THlvWriter::StartGroepXML(const std::string& naam)
{
    if (XmlModus)
        Stuur("", naam, xwStartGroep);
}

void THlvWriter::EindGroepXML(const std::string& naam)
{
    if (XmlModus)
        Stuur("", naam, xwEindGroep);
}

void THlvWriter::WriteBooleanXML(bool waarde, const std::string& naam)
{
    if (!XmlModus)
        WriteBoolean(waarde);
    else
        Stuur(waarde ? "true" : "false", naam, xwWaarde);
}

void THlvWriter::WriteIntegerXML(std::int32_t waarde, const std::string& naam, bool onderdrukken)
{
    if (!XmlModus)
        WriteInteger(waarde);
    else if (waarde != 0 && !onderdrukken)
        Stuur(std::to_string(waarde), naam, xwWaarde);
}

void THlvWriter::WriteFloatXML(const std::string& naam, long double waarde)
{
    if (!XmlModus) {
        WriteFloat(waarde);
        return;
    }
    if (waarde == 0 || !ElementUitvoer())
        return;
    std::int64_t geheel = 0;
    Stuur(IsGeheelGetal(waarde, geheel) ? std::to_string(geheel) : FloatXmlTekst(waarde), naam, xwWaarde);
}

void THlvWriter::WriteJaNeeXML(const std::string& waarde, const std::string& naam)
{
    if (!XmlModus) {
        WriteString(waarde.substr(0, 1));
        return;
    }
    const std::string tekst = Trim(waarde);
    if (tekst.empty() || tekst == std::string(1, '\0'))
        return;
    if (tekst == "j")
        Stuur("true", naam, xwWaarde);
    else if (tekst == "n")
        Stuur("false", naam, xwWaarde);
    else
        Stuur(tekst, naam, xwWaarde);
}

void THlvWriter::WriteStringXML(const std::string& tekst, const std::string& naam)
{
    if (!XmlModus)
        WriteString(tekst);
    else if (!tekst.empty() && tekst != std::string(1, '\0'))
        Stuur(tekst, naam, xwWaarde);
}

void THlvWriter::BlockXML(bool aan)
{
    if (!XmlModus)
        return;
    if (aan) {
        ++BlockTeller;
        return;
    }
    --BlockTeller;
    if (BlockTeller < 0)
        throw EHlvFouten("THlvWriter.BlockXML is meer daan een keer opgeroepen.");
}

std::string FloatXmlTekst(long double waarde)
{
    if (std::isnan(waarde))
        return "NAN";
    if (std::isinf(waarde))
        return waarde < 0 ? "-INF" : "INF";

    constexpr int kDecimalen = 8;
    constexpr int kCijfers = 12;
    // The decimal expansion with far more digits than are kept, so the rounding below sees the value
    // itself: "d.ddd...e+XX".
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%.60Le", std::fabs(waarde));
    std::string cijfers;
    const char* p = buffer;
    for (; *p != 'e' && *p != '\0'; ++p)
        if (*p >= '0' && *p <= '9')
            cijfers += *p;
    int exponent = *p == 'e' ? std::atoi(p + 1) : 0;  // waarde = d.ddd * 10^exponent

    // Keep twelve significant digits (all digits before the point when there are more) and no digit
    // beyond the eighth decimal; round half away from zero at that place.
    const int significant = std::max(kCijfers, exponent + 1);
    const int houden = std::min(significant, exponent + 1 + kDecimalen);
    std::string gehouden;
    if (houden > 0) {
        gehouden = cijfers.substr(0, static_cast<std::size_t>(houden));
        const bool omhoog = static_cast<std::size_t>(houden) < cijfers.size() &&
                            cijfers[static_cast<std::size_t>(houden)] >= '5';
        if (omhoog) {
            int i = houden - 1;
            for (; i >= 0 && gehouden[static_cast<std::size_t>(i)] == '9'; --i)
                gehouden[static_cast<std::size_t>(i)] = '0';
            if (i >= 0) {
                ++gehouden[static_cast<std::size_t>(i)];
            } else {
                gehouden.insert(gehouden.begin(), '1');
                ++exponent;
            }
        }
    } else if (houden == 0 && !cijfers.empty() && cijfers[0] >= '5') {
        // Rounds up to one unit of the last decimal shown.
        gehouden = "1";
        ++exponent;
    } else {
        gehouden.clear();
    }

    // Place the kept digits: the first one has weight 10^exponent.
    std::string geheelDeel;
    std::string decimalen(kDecimalen, '0');
    for (std::size_t i = 0; i < gehouden.size(); ++i) {
        const int gewicht = exponent - static_cast<int>(i);
        if (gewicht >= 0)
            geheelDeel += gehouden[i];
        else if (-gewicht <= kDecimalen)
            decimalen[static_cast<std::size_t>(-gewicht - 1)] = gehouden[i];
    }
    if (geheelDeel.empty())
        geheelDeel.push_back('0');

    const bool nietNul = geheelDeel.find_first_not_of('0') != std::string::npos ||
                         decimalen.find_first_not_of('0') != std::string::npos;
    std::string tekst;
    if (waarde < 0 && nietNul)
        tekst += '-';
    tekst += geheelDeel;
    tekst += '.';
    tekst += decimalen;
    tekst = GroupThousands(tekst);
    return tekst;
}

} // namespace halvorin
