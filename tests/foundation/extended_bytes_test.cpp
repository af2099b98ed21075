/*
 * Checks that long double values keep their exact value through the ten-byte form. The first test
 * sends them through the writer and reader; the second sets the arithmetic conversion against the
 * machine's own bytes, in both directions, and then goes on with random bit patterns. That second
 * test needs a long double with a 64-bit significand and is skipped elsewhere.
 */
#include "foundation/extended_bytes.h"
#include "foundation/hlv_reader.h"
#include "foundation/hlv_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using namespace halvorin;

namespace {

using Limieten = std::numeric_limits<long double>;

// The same value or both NaN, with the sign of zeros compared too.
void VerwachtGelijk(long double verwacht, long double gelezen)
{
    // NaN never equals itself, so it needs its own branch.
    if (std::isnan(verwacht)) {
        EXPECT_TRUE(std::isnan(gelezen));
        return;
    }
    EXPECT_EQ(verwacht, gelezen);
    EXPECT_EQ(std::signbit(verwacht), std::signbit(gelezen));
}

const long double kWaarden[] = {
    0.0L, -0.0L, 1.0L, -2.5L, 0.1L, 1234567.89L, -98765432109.87654321L, 1.0L / 3,
    0x1.fffffffffffffffep+62L,  // every one of the 64 significand bits in use
    Limieten::max(), Limieten::lowest(), Limieten::min(), Limieten::denorm_min(), -Limieten::denorm_min(),
    Limieten::min() / 3, 1e4000L, -1e-4000L, Limieten::infinity(), -Limieten::infinity(), Limieten::quiet_NaN(),
};

} // namespace

TEST(ExtendedBytes, AmountsSurviveTheWriterAndReader)
{
    TMemoryStream stream;
    THlvWriter schrijver(stream);
    for (long double waarde : kWaarden)
        schrijver.WriteFloat(waarde);
    // Each value takes 11 bytes in the stream, one more than the ten of the number itself.
    EXPECT_EQ(static_cast<std::int64_t>(std::size(kWaarden) * 11), stream.Size());
    stream.SetPosition(0);
    THlvReader lezer(stream);
    for (long double waarde : kWaarden) {
        SCOPED_TRACE(static_cast<double>(waarde));
        VerwachtGelijk(waarde, lezer.ReadFloat());
    }
}

TEST(ExtendedBytes, ArithmeticFormMatchesTheMachineFormat)
{
    if (Limieten::digits != 64)
        GTEST_SKIP() << "long double is not the 10-byte format here";
    for (long double waarde : kWaarden) {
        SCOPED_TRACE(static_cast<double>(waarde));
        TExtendedBytes machine{};
        // Copies just the ten bytes of the number; a long double may be padded in memory beyond
        // them.
        std::memcpy(machine.data(), &waarde, machine.size());
        // Many bit patterns are NaN, so its bytes need not match.
        if (!std::isnan(waarde)) {
            EXPECT_EQ(machine, ExtendedNaarBytesRekenkundig(waarde));
        }
        VerwachtGelijk(waarde, BytesNaarExtendedRekenkundig(machine));
    }
    // Random finite bit patterns: taking them apart and putting them together gives the same bytes.
    std::mt19937_64 toeval(20211231);
    for (int i = 0; i < 20000; ++i) {
        TExtendedBytes bytes{};
        // Normal numbers in this format store their leading significand bit, so it is set by hand;
        // the fixed seed above makes a failure repeatable.
        const std::uint64_t significand = toeval() | 0x8000000000000000ull;
        const auto hoog = static_cast<std::uint16_t>(toeval() % 0xFFFF);  // exponent field below 7FFF
        std::memcpy(bytes.data(), &significand, 8);
        bytes[8] = static_cast<std::uint8_t>(hoog);
        bytes[9] = static_cast<std::uint8_t>(hoog >> 8);
        if ((hoog & 0x7FFF) == 0)
            bytes[7] &= 0x7F;  // exponent field 0 holds subnormals, without the leading bit
        const long double waarde = BytesNaarExtended(bytes);
        ASSERT_EQ(bytes, ExtendedNaarBytesRekenkundig(waarde)) << i;
        ASSERT_EQ(waarde, BytesNaarExtendedRekenkundig(bytes)) << i;
    }
}
