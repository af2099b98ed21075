#include "foundation/hlv_reader.h"

#include "foundation/extended_bytes.h"
#include "foundation/kept_characters.h"
#include "foundation/text_encoding.h"

#include <bit>
#include <cstring>
#include <vector>

namespace halvorin {

namespace {

// Windows-1252 text of UTF-16 code units: a character the code page cannot hold keeps its plain form
// (Cp1252Vorm), else "?", as a lone surrogate does; the count of such characters is added to vervangen.
std::string Utf16NaarCp1252(const std::vector<std::uint16_t>& eenheden, std::size_t& vervangen)
{
    std::string tekst;
    tekst.reserve(eenheden.size());
    for (std::size_t i = 0; i < eenheden.size(); ++i) {
        char32_t teken = eenheden[i];
        if (teken >= 0xD800 && teken <= 0xDBFF && i + 1 < eenheden.size() && eenheden[i + 1] >= 0xDC00 &&
            eenheden[i + 1] <= 0xDFFF) {
            teken = 0x10000 + ((teken - 0xD800) << 10) + (eenheden[i + 1] - 0xDC00U);
            ++i;
        } else if (teken >= 0xD800 && teken <= 0xDFFF) {
            teken = 0xFFFD;
        }
        const char byte = Cp1252FromCodePoint(teken);
        if (byte != '?' || teken == U'?') {
            tekst += byte;
        } else {
            tekst += Cp1252Vorm(teken);
            ++vervangen;
        }
    }
    return tekst;
}

} // namespace

THlvReader::THlvReader(TStream& stream, std::int32_t /*bufferGrootte*/) : stream_(stream) {}

void THlvReader::WaardeFout()
{
    throw EReadError("Invalid property value");
}

void THlvReader::LeesFout()
{
    throw EReadError("Stream read error");
}

void THlvReader::Read(void* data, std::size_t aantal)
{
    if (aantal == 0)
        return;
    if (static_cast<std::uint64_t>(stream_.Rest()) < aantal || stream_.Read(data, aantal) != aantal)
        LeesFout();
}

void THlvReader::SkipBytes(std::int64_t aantal)
{
    if (aantal < 0 || aantal > stream_.Rest())
        LeesFout();
    stream_.SetPosition(stream_.Position() + aantal);
}

std::uint64_t THlvReader::LeesGetal(int bytes)
{
    std::uint8_t buffer[8];
    Read(buffer, static_cast<std::size_t>(bytes));
    std::uint64_t waarde = 0;
    for (int i = 0; i < bytes; ++i)
        waarde |= static_cast<std::uint64_t>(buffer[i]) << (8 * i);
    return waarde;
}

std::int32_t THlvReader::LeesLengte()
{
    const auto lengte = static_cast<std::int32_t>(static_cast<std::uint32_t>(LeesGetal(4)));
    if (lengte < 0 || lengte > stream_.Rest())
        LeesFout();
    return lengte;
}

TValueType THlvReader::ReadValue()
{
    std::uint8_t tag = 0;
    Read(&tag, 1);
    return static_cast<TValueType>(tag);
}

TValueType THlvReader::NextValue()
{
    const TValueType tag = ReadValue();
    stream_.SetPosition(stream_.Position() - 1);
    return tag;
}

std::int64_t THlvReader::LeesGeheel(std::uint8_t tag)
{
    switch (tag) {
    case vaInt8: return static_cast<std::int8_t>(LeesGetal(1));
    case vaInt16: return static_cast<std::int16_t>(LeesGetal(2));
    case vaInt32: return static_cast<std::int32_t>(LeesGetal(4));
    case vaInt64: return static_cast<std::int64_t>(LeesGetal(8));
    default: WaardeFout();
    }
}

std::int32_t THlvReader::ReadInteger()
{
    const TValueType tag = NextValue();
    if (tag != vaInt8 && tag != vaInt16 && tag != vaInt32)
        WaardeFout();
    ReadValue();
    return static_cast<std::int32_t>(LeesGeheel(tag));
}

std::int64_t THlvReader::ReadInt64()
{
    if (NextValue() != vaInt64)
        return ReadInteger();
    ReadValue();
    return LeesGeheel(vaInt64);
}

long double THlvReader::ReadFloat()
{
    const TValueType tag = NextValue();
    if (tag == vaExtended) {
        ReadValue();
        TExtendedBytes bytes;
        Read(bytes.data(), bytes.size());
        return BytesNaarExtended(bytes);
    }
    if (tag == vaDouble) {
        ReadValue();
        return static_cast<long double>(std::bit_cast<double>(LeesGetal(8)));
    }
    return static_cast<long double>(ReadInt64());
}

bool THlvReader::ReadBoolean()
{
    const TValueType tag = NextValue();
    if (tag != vaTrue && tag != vaFalse)
        WaardeFout();
    ReadValue();
    return tag == vaTrue;
}

std::string THlvReader::ReadString()
{
    const TValueType tag = NextValue();
    if (tag != vaString && tag != vaLString && tag != vaUTF8String && tag != vaWString)
        WaardeFout();
    ReadValue();
    if (tag == vaWString) {
        const auto aantal = static_cast<std::int32_t>(static_cast<std::uint32_t>(LeesGetal(4)));
        if (aantal < 0 || static_cast<std::int64_t>(aantal) * 2 > stream_.Rest())
            LeesFout();
        std::vector<std::uint16_t> eenheden(static_cast<std::size_t>(aantal));
        for (auto& eenheid : eenheden)
            eenheid = static_cast<std::uint16_t>(LeesGetal(2));
        std::size_t vervangen = 0;
        std::string tekst = Utf16NaarCp1252(eenheden, vervangen);
        if (vervangen > 0)
            TVervangenTeksten::Meld(tekst);
        return tekst;
    }
    const std::int32_t lengte = tag == vaString ? static_cast<std::int32_t>(LeesGetal(1)) : LeesLengte();
    std::string tekst(static_cast<std::size_t>(lengte), '\0');
    Read(tekst.data(), tekst.size());
    if (tag != vaUTF8String)
        return tekst;
    std::size_t vervangen = 0;
    std::string omgezet = Utf8ToCp1252Geteld(tekst, vervangen);
    if (vervangen > 0)
        TVervangenTeksten::Meld(omgezet);
    return omgezet;
}

char THlvReader::ReadChar()
{
    const std::int64_t begin = Position();
    const std::string tekst = ReadString();
    if (tekst.size() > 1) {
        SetPosition(begin);
        WaardeFout();
    }
    return tekst.empty() ? '\0' : tekst[0];
}

void THlvReader::ReadListBegin()
{
    if (ReadValue() != vaList) {
        SetPosition(Position() - 1);
        SkipValue();
        WaardeFout();
    }
}

void THlvReader::ReadListEnd()
{
    if (ReadValue() != vaNull) {
        SetPosition(Position() - 1);
        SkipValue();
        WaardeFout();
    }
}

bool THlvReader::EndOfList()
{
    return NextValue() == vaNull;
}

void THlvReader::SlaDataOver(std::uint8_t tag)
{
    switch (tag) {
    case vaNull:
    case vaFalse:
    case vaTrue: return;
    case vaInt8: SkipBytes(1); return;
    case vaInt16: SkipBytes(2); return;
    case vaInt32: SkipBytes(4); return;
    case vaExtended: SkipBytes(10); return;
    case vaInt64:
    case vaDouble: SkipBytes(8); return;
    case vaString: SkipBytes(static_cast<std::int64_t>(LeesGetal(1))); return;
    case vaLString:
    case vaUTF8String: SkipBytes(LeesLengte()); return;
    case vaWString: {
        const auto aantal = static_cast<std::int32_t>(static_cast<std::uint32_t>(LeesGetal(4)));
        if (aantal < 0)
            LeesFout();
        SkipBytes(static_cast<std::int64_t>(aantal) * 2);
        return;
    }
    default: WaardeFout();
    }
}

void THlvReader::SkipValue()
{
    // Lists may nest: count the open ones instead of recursing, so deep nesting in a damaged file cannot
    // exhaust the call stack.
    std::int64_t open = 0;
    do {
        const TValueType tag = ReadValue();
        if (tag == vaList)
            ++open;
        else if (tag == vaNull && open > 0)
            --open;
        else
            SlaDataOver(tag);
    } while (open > 0);
}

} // namespace halvorin
