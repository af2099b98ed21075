#pragma once

// The stored form of an amount: the 10-byte extended-precision format, little-endian: a 64-bit significand
// with an explicit leading bit, then 15 bits of exponent (bias 16383) and the sign bit.
//
// On x86-64 long double is this very format and the bytes are copied as they are. Elsewhere the value is
// taken apart and put together arithmetically; with a long double of fewer than 64 significand bits a read
// value is rounded to the nearest value the type holds (a written value is always exact).

#include <array>
#include <cstdint>

namespace halvorin {

using TExtendedBytes = std::array<std::uint8_t, 10>;

TExtendedBytes ExtendedNaarBytes(long double waarde);
long double BytesNaarExtended(const TExtendedBytes& bytes);

// The arithmetic forms, used where long double is not the 10-byte format (and compared with the copied
// bytes in the tests). A significand that needs more than 64 bits is rounded half to even.
TExtendedBytes ExtendedNaarBytesRekenkundig(long double waarde);
long double BytesNaarExtendedRekenkundig(const TExtendedBytes& bytes);

} // namespace halvorin
