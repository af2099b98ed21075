/*
 * Writes and reads items of a type, a size and data on top of the memory stream. A reader calls
 * ReadHeader once to start; after that ReadData and ReadString each take the current item and
 * fetch the next header. ItemSoort and ItemGrootte therefore describe the item still to be read,
 * and must be looked at before reading it.
 */
#include "foundation/typed_stream.h"

#include "foundation/error_routine.h"

#include <algorithm>
#include <exception>
#include <new>

namespace halvorin {

namespace {

// Shifting out the bytes gives little-endian on any machine: 3 is stored as 03 00 00 00.
void SchrijfInt32(std::uint8_t* doel, std::int32_t waarde)
{
    const auto w = static_cast<std::uint32_t>(waarde);
    for (int i = 0; i < 4; ++i)
        doel[i] = static_cast<std::uint8_t>(w >> (8 * i));
}

std::int32_t LeesInt32(const std::uint8_t* bron)
{
    std::uint32_t w = 0;
    for (int i = 0; i < 4; ++i)
        w |= static_cast<std::uint32_t>(bron[i]) << (8 * i);
    return static_cast<std::int32_t>(w);
}

// Reports a failure of the underlying stream through the error routine.
void MeldStreamFout(const std::exception& fout)
{
    FoutMelding(fout.what());
}

} // namespace

bool THlvIOStream::WriteItem(const void* data, std::int32_t grootte, std::int32_t soort)
{
    ItemSoort = soort;
    ItemGrootte = grootte;
    try {
        std::uint8_t kop[8];
        SchrijfInt32(kop, soort);
        SchrijfInt32(kop + 4, grootte);
        if (Write(kop, sizeof kop) != sizeof kop)
            return false;
        if (grootte > 0) {
            const auto n = static_cast<std::size_t>(grootte);
            return Write(data, n) == n;
        }
        return true;
    } catch (const std::exception& fout) {
        MeldStreamFout(fout);
        return false;
    }
}

bool THlvIOStream::WriteString(const std::string& tekst)
{
    // The zero byte has to fit in the signed 32-bit size as well, so the longest text is
    // 0x7FFFFFFE characters.
    if (tekst.size() >= 0x7FFFFFFF) {
        MeldStreamFout(EStreamError("Stream write error"));
        return false;
    }
    return WriteItem(tekst.c_str(), static_cast<std::int32_t>(tekst.size() + 1), TekstSoort);
}

bool THlvIOStream::ReadHeader()
{
    // Cleared first, so that every failing way out leaves no trace of the previous item.
    ItemGrootte = 0;
    ItemSoort = 0;
    if (EindeBereikt)
        return false;
    try {
        std::uint8_t kop[8];
        if (Read(kop, sizeof kop) == sizeof kop) {
            ItemSoort = LeesInt32(kop);
            ItemGrootte = LeesInt32(kop + 4);
            return true;
        }
    } catch (const std::exception& fout) {
        MeldStreamFout(fout);
    }
    EindeBereikt = true;
    return false;
}

bool THlvIOStream::ReadData(std::vector<std::uint8_t>& data)
{
    data.clear();
    bool gelukt = false;
    if (ItemGrootte > 0) {
        try {
            // Never more than the stream still holds: a damaged size cannot make us allocate past it.
            const auto gevraagd = static_cast<std::int64_t>(ItemGrootte);
            // With a stated size of 1000 and 12 bytes left, 12 are read and the result is false.
            data.resize(static_cast<std::size_t>(std::min(gevraagd, Rest())));
            const std::size_t gelezen = Read(data.data(), data.size());
            data.resize(gelezen);
            gelukt = static_cast<std::int64_t>(gelezen) == gevraagd;
        } catch (const std::exception& fout) {
            MeldStreamFout(fout);
        }
        if (!gelukt)
            EindeBereikt = true;
    }
    // From here on the fields belong to the next item. After a short read EindeBereikt is set, so
    // this only clears them.
    ReadHeader();
    return gelukt;
}

bool THlvIOStream::ReadString(std::string& tekst)
{
    // Tested before anything is read, so the item is still current when the exception is raised.
    if (ItemSoort != TekstSoort)
        throw EStreamError("Datatype in ReadString is geen string");
    std::vector<std::uint8_t> data;
    const bool gelukt = ReadData(data);
    // The whole item has been consumed, whatever follows the first zero byte. Without a zero byte
    // all the data is taken, and a short item still yields the characters that arrived.
    const auto nul = std::find(data.begin(), data.end(), std::uint8_t{0});
    tekst.assign(data.begin(), nul);
    return gelukt;
}

} // namespace halvorin
