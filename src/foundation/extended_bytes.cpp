/*
 * Converts between long double and the ten bytes of the x87 extended format, lowest byte first.
 * Where long double already has that layout the bytes are copied; elsewhere the two arithmetic
 * routines split or rebuild the number from sign, exponent field and significand. Both roads are
 * chosen at compile time.
 */
#include "foundation/extended_bytes.h"

#include "foundation/float_routines.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace halvorin {

namespace {

// True when long double is the x87 extended format itself, stored little-endian.
constexpr bool kLongDoubleIsExtended = std::numeric_limits<long double>::digits == 64 &&
                                       std::numeric_limits<long double>::max_exponent == 16384 &&
                                       std::endian::native == std::endian::little;

constexpr int kBias = 16383;
// The format stores the leading 1 of a normal number explicitly, so infinity carries this bit too.
constexpr std::uint64_t kLeidendeBit = 0x8000000000000000ull;

TExtendedBytes Samenstellen(bool negatief, int exponentVeld, std::uint64_t significand)
{
    TExtendedBytes bytes{};
    for (int i = 0; i < 8; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(significand >> (8 * i));
    const unsigned teken = negatief ? 0x8000u : 0u;
    const unsigned hoog = teken | static_cast<unsigned>(exponentVeld & 0x7FFF);
    bytes[8] = static_cast<std::uint8_t>(hoog);
    bytes[9] = static_cast<std::uint8_t>(hoog >> 8);
    return bytes;
}

} // namespace

// NaN, infinity and zero leave first, because the scaling below needs a finite nonzero value. A
// NaN keeps its sign but not its payload.
TExtendedBytes ExtendedNaarBytesRekenkundig(long double waarde)
{
    const bool negatief = std::signbit(waarde);
    if (std::isnan(waarde))
        return Samenstellen(negatief, 0x7FFF, 0xC000000000000000ull);
    if (std::isinf(waarde))
        return Samenstellen(negatief, 0x7FFF, kLeidendeBit);
    if (waarde == 0)
        return Samenstellen(negatief, 0, 0);

    int e = 0;
    const long double m = std::frexp(std::fabs(waarde), &e);  // |waarde| = m * 2^e, m in [0.5, 1)
    // For 1.0, frexp gives m = 0.5 and e = 1, so the field is 16383 and the significand 2^63.
    int exponentVeld = e - 1 + kBias;
    long double schaal;
    if (exponentVeld >= 1) {
        schaal = RoundHalfEven(std::ldexp(m, 64));  // in [2^63, 2^64]
    } else {
        // Below the smallest normal value: exponent field 0, the significand counts units of 2^-16445.
        schaal = RoundHalfEven(std::ldexp(m, e + 16445));
        exponentVeld = 0;
    }
    // 2^64 does not fit in the 64-bit significand, so it is halved and the exponent raised by one,
    // which keeps the value.
    if (schaal >= 0x1p64L) {  // rounding carried into a new leading bit
        schaal = 0x1p63L;
        ++exponentVeld;
    } else if (exponentVeld == 0 && schaal >= 0x1p63L) {
        exponentVeld = 1;  // a subnormal rounded up to the smallest normal value
    }
    // Tested after rounding, since the carry above can also push the exponent out of range; such
    // values become infinity.
    if (exponentVeld >= 0x7FFF)
        return Samenstellen(negatief, 0x7FFF, kLeidendeBit);
    return Samenstellen(negatief, exponentVeld, static_cast<std::uint64_t>(schaal));
}

long double BytesNaarExtendedRekenkundig(const TExtendedBytes& bytes)
{
    std::uint64_t significand = 0;
    for (int i = 0; i < 8; ++i)
        significand |= static_cast<std::uint64_t>(bytes[static_cast<std::size_t>(i)]) << (8 * i);
    const unsigned hoog = bytes[8] | (static_cast<unsigned>(bytes[9]) << 8);
    const bool negatief = (hoog & 0x8000u) != 0;
    const int exponentVeld = static_cast<int>(hoog & 0x7FFFu);

    long double waarde;
    if (exponentVeld == 0x7FFF) {
        // The shift drops the leading bit, so only the fraction bits separate infinity from NaN.
        waarde = (significand << 1) == 0 ? std::numeric_limits<long double>::infinity()
                                         : std::numeric_limits<long double>::quiet_NaN();
    } else {
        // The significand is an integer in units of 2^(exponent - 63); exponent field 0 means -16382.
        const int exponent = (exponentVeld == 0 ? 1 : exponentVeld) - kBias - 63;
        // For 1.0 this is 2^63 times 2^-63. A long double with fewer than 64 digits rounds the
        // significand here.
        waarde = std::ldexp(static_cast<long double>(significand), exponent);
    }
    // The sign goes on last, so negative zero survives.
    return negatief ? -waarde : waarde;
}

TExtendedBytes ExtendedNaarBytes(long double waarde)
{
    if constexpr (kLongDoubleIsExtended) {
        TExtendedBytes bytes;
        // Copies ten bytes only; a long double may take more room in memory, and the rest is
        // padding.
        std::memcpy(bytes.data(), &waarde, bytes.size());
        return bytes;
    } else {
        return ExtendedNaarBytesRekenkundig(waarde);
    }
}

long double BytesNaarExtended(const TExtendedBytes& bytes)
{
    if constexpr (kLongDoubleIsExtended) {
        long double waarde = 0;
        std::memcpy(&waarde, bytes.data(), bytes.size());
        return waarde;
    } else {
        return BytesNaarExtendedRekenkundig(bytes);
    }
}

} // namespace halvorin
