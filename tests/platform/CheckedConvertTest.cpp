/*
 * Checks conversions from double to narrower number types at the edges of those types. The checked
 * forms drop or round the fraction first and give an empty optional if the result does not fit,
 * while the clamped form gives the nearest limit and takes a fallback for NaN. In a build with
 * cast checks, a death test shows that a plain cast out of range ends the process.
 */
#include "platform/CheckedConvert.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

} // namespace

TEST(CheckedConvertTest, TruncRefusesWhatTheTypeCannotHold)
{
    EXPECT_EQ(CheckedTrunc<int32_t>(3185.9), 3185);
    EXPECT_EQ(CheckedTrunc<int32_t>(-2.7), -2);
    EXPECT_EQ(CheckedTrunc<int32_t>(2147483647.5), 2147483647);
    // The limit applies to the whole part: -2147483648.9 truncates to -2147483648, which fits,
    // although the raw double is below the type's minimum.
    EXPECT_EQ(CheckedTrunc<int32_t>(-2147483648.9), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(CheckedTrunc<int32_t>(2147483648.0), std::nullopt);
    EXPECT_EQ(CheckedTrunc<int32_t>(-2147483649.0), std::nullopt);
    EXPECT_EQ(CheckedTrunc<int32_t>(3.4e38), std::nullopt);
    EXPECT_EQ(CheckedTrunc<uint8_t>(255.9), 255);
    EXPECT_EQ(CheckedTrunc<uint8_t>(256.0), std::nullopt);
    EXPECT_EQ(CheckedTrunc<uint8_t>(-0.5), 0) << "the whole part of -0.5 is 0";
    EXPECT_EQ(CheckedTrunc<uint8_t>(-1.0), std::nullopt);
    EXPECT_EQ(CheckedTrunc<uint64_t>(18446744073709549568.0), 18446744073709549568ull);
    EXPECT_EQ(CheckedTrunc<uint64_t>(18446744073709551616.0), std::nullopt);
    // This is 2^63, one above the int64_t maximum. That maximum itself rounds to 2^63 as a double,
    // so a test of value <= max would let it through.
    EXPECT_EQ(CheckedTrunc<int64_t>(9223372036854775808.0), std::nullopt);
    for (const double bad : { NaN, Inf, -Inf }) {
        EXPECT_EQ(CheckedTrunc<int32_t>(bad), std::nullopt);
        EXPECT_EQ(CheckedTrunc<uint64_t>(bad), std::nullopt);
    }
}

TEST(CheckedConvertTest, RoundAndClamp)
{
    EXPECT_EQ(CheckedRound<int32_t>(2.5), 3);
    EXPECT_EQ(CheckedRound<int32_t>(-2.5), -3);
    EXPECT_EQ(CheckedRound<int32_t>(2147483647.4), 2147483647);
    EXPECT_EQ(CheckedRound<int32_t>(2147483647.5), std::nullopt);
    EXPECT_EQ(ClampedTrunc<int32_t>(1e300), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(ClampedTrunc<int32_t>(-Inf), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(ClampedTrunc<int32_t>(NaN, -1), -1);
    EXPECT_EQ(ClampedTrunc<uint16_t>(70000.0), 65535);
    EXPECT_EQ(ClampedTrunc<uint16_t>(12.9), 12);
}

TEST(CheckedConvertTest, SingleTakesOnlyFiniteValuesItCanHold)
{
    EXPECT_EQ(CheckedSingle(1.5), 1.5f);
    EXPECT_EQ(CheckedSingle(-3.0e38), -3.0e38f);
    // The decimal lies slightly above the float maximum and rounds back to it, so a plain
    // comparison with max() would refuse it.
    EXPECT_EQ(CheckedSingle(3.40282346638529e38), std::numeric_limits<float>::max()) << "the largest, in 15 digits";
    EXPECT_EQ(CheckedSingle(3.5e38), std::nullopt);
    EXPECT_EQ(CheckedSingle(-1e300), std::nullopt);
    for (const double bad : { NaN, Inf, -Inf })
        EXPECT_EQ(CheckedSingle(bad), std::nullopt);
}

#ifdef LEVRA_FLOAT_CAST_CHECKED
// The checked build stops at a conversion the target type cannot hold, so a reader that converts an outside
// number without the helpers above fails its tests instead of going on with whatever the compiler made of it.
TEST(CheckedConvertDeathTest, AnUncheckedConversionStopsTheCheckedBuild)
{
    // volatile keeps the compiler from working out the cast in advance, so the check happens at
    // run time.
    volatile double outside = 3.0e10;
    EXPECT_DEATH(
        {
            volatile int32_t converted = static_cast<int32_t>(outside);
            (void)converted;
        },
        "outside the range");
}
#endif
