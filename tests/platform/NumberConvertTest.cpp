/*
 * Checks the conversions between numbers and text, and the rounding functions, as callers use
 * them. One conversion comes in a form that raises, a Try form that returns false and a Def form
 * that gives a fallback, and the tests hold the three to the same idea of a bad text. Float
 * conversions take their decimal separator from the settings passed in, while the integer ones
 * take none. The tables mark the border between accepted and refused input, including the ends of
 * the 32-bit and 64-bit ranges.
 */
#include "platform/SysUtils.h"

#include "FormatTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(StrToFloatTest, ReadsNumbersWithTheSettingsSeparator)
{
    const TFormatSettings dot = TFormatSettings::Invariant();
    const struct {
        const char* Text;
        double Expected;
    } cases[] = {
        { "1.5", 1.5 },
        { " -2.5e3 ", -2500 },
        { ".5", 0.5 },
        { "5.", 5 },
        { "+3", 3 },
        { "1E-3", 0.001 },
        { "1e-400", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        // A number too small for a double, such as 1e-400, reads as 0 and is no error, while 1e999
        // in the next test is refused.
        EXPECT_DOUBLE_EQ(StrToFloat(QString::fromLatin1(c.Text), dot), c.Expected);
    }
    EXPECT_DOUBLE_EQ(StrToFloat("1,5", commaSettings()), 1.5);
    EXPECT_DOUBLE_EQ(StrToFloat("-0,25E2", commaSettings()), -25);
    // The dot is no fallback when the settings name a comma, so the text is refused and not read
    // as 1.5 or 15.
    EXPECT_THROW(StrToFloat("1.5", commaSettings()), EConvertError);
}

TEST(StrToFloatTest, RefusesMalformedAndOverflowingText)
{
    const TFormatSettings dot = TFormatSettings::Invariant();
    // Grouping blanks and hexadecimal are refused for floats. NAN is refused too, although
    // ParseFloatText reads that same word as a value.
    for (const char* bad : { "", " ", "abc", "1.5x", "1,5", "1e", "--1", "1e999", ".", "1 000", "0x10", "NAN" }) {
        SCOPED_TRACE(bad);
        const QString text = QString::fromLatin1(bad);
        EXPECT_EQ(thrownMessage<EConvertError>([&] { StrToFloat(text, dot); }),
            "'" + text + "' is not a valid floating point value");
        // 42 is a marker: a failed Try call must leave the caller's variable as it was.
        double value = 42;
        EXPECT_FALSE(TryStrToFloat(text, value, dot));
        EXPECT_EQ(value, 42);
        EXPECT_EQ(StrToFloatDef(text, 7, dot), 7);
    }
}

TEST(StrToFloatTest, FloatToStrTextReadsBackToTheSameNumber)
{
    for (const TFormatSettings& s : { TFormatSettings::Invariant(), commaSettings() }) {
        for (double value : { 0.1, -1234.5678, 1.0 / 3, 6.02214076e23, 1.5e-7, 299792458.0 }) {
            const QString text = FloatToStr(value, s);
            SCOPED_TRACE(text.toStdString());
            // The tolerance grows with the value, because the text may drop a double's last
            // digits: for 299792458.0 it allows about 0.000003.
            EXPECT_NEAR(StrToFloat(text, s), value, std::fabs(value) * 1e-14);
        }
    }
}

TEST(StrToIntTest, ReadsDecimalAndHexadecimalWithinRange)
{
    const struct {
        const char* Text;
        int32_t Expected;
    } cases[] = {
        { "42", 42 },
        { " -17", -17 },
        { "+8", 8 },
        { "$FF", 255 },
        { "0x10", 16 },
        { "$ffffffff", -1 },
        { "2147483647", 2147483647 },
        { "-2147483648", std::numeric_limits<int32_t>::min() },
    };
    // Hexadecimal text fills the 32 bits as a pattern, so $ffffffff gives -1, while the decimal
    // text 2147483648 is out of range.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(StrToInt(QString::fromLatin1(c.Text)), c.Expected);
    }
    EXPECT_EQ(StrToInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(StrToInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    // One more than the largest 32-bit integer, so a conversion that went through 32 bits would
    // fail here.
    EXPECT_EQ(StrToInt64("2147483648"), 2147483648LL);
}

TEST(StrToIntTest, RefusesTextThatIsNotAnIntegerOfTheType)
{
    // A blank is taken before the number (" -17" above) but not after it ("12 "). $100000000 needs
    // 33 bits.
    for (const char* bad :
        { "2147483648", "-2147483649", "12 ", "", "1.0", "abc", "-", "$", "0x", "$100000000", "1e3" }) {
        SCOPED_TRACE(bad);
        const QString text = QString::fromLatin1(bad);
        EXPECT_EQ(thrownMessage<EConvertError>([&] { StrToInt(text); }), "'" + text + "' is not a valid integer value");
        int32_t value = 42;
        EXPECT_FALSE(TryStrToInt(text, value));
        EXPECT_EQ(value, 42);
        EXPECT_EQ(StrToIntDef(text, 7), 7);
    }
    EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
    EXPECT_EQ(StrToInt64Def("x", -3), -3);
}

TEST(IntToTextTest, DecimalAndUpperCaseHexadecimal)
{
    EXPECT_EQ(IntToStr(-5), "-5");
    EXPECT_EQ(IntToStr(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    // The second argument is a least width: 255 is padded to 00FF, and 0xABC keeps its three
    // digits with a width of 0.
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    EXPECT_EQ(IntToHex(0xABCu, 0), "ABC");
    // A negative number shows all the bits of its argument's type, so -1 gives 8 digits as an int
    // and 16 as an int64_t, whatever smaller width is asked for.
    EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFF");
    EXPECT_EQ(IntToHex(int64_t(-1), 2), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(IntToHex(uint64_t(0x1234), 8), "00001234");
    EXPECT_EQ(IntToHex(uint8_t(0x0A), 2), "0A");
}

TEST(RoundTest, RoundsHalvesToEvenAndTruncatesTowardZero)
{
    const struct {
        double Value;
        int64_t Rounded;
        int64_t Truncated;
    } cases[] = {
        { 0.5, 0, 0 },
        { 1.5, 2, 1 },
        { 2.5, 2, 2 },
        { -2.5, -2, -2 },
        { -0.5, 0, 0 },
        { 3.5, 4, 3 },
        { 2.4999, 2, 2 },
        { -1.5, -2, -1 },
        { -1.7, -2, -1 },
        { 1e15 + 0.5, 1000000000000000, 1000000000000000 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Adding 0.5 and
        // truncating would give 3 for 2.5. At 1e15 a double can still hold the half exactly, so
        // that row is a true tie as well.
        EXPECT_EQ(Round(c.Value), c.Rounded);
        EXPECT_EQ(Trunc(c.Value), c.Truncated);
    }
    // The fraction keeps the sign of the value, so Trunc and Frac add up to it: -1 and -0.25 make
    // -1.25.
    EXPECT_DOUBLE_EQ(Frac(-1.25), -0.25);
    EXPECT_DOUBLE_EQ(Frac(3.75), 0.75);
}

TEST(RoundTest, ValuesWithoutAnIntegerRaise)
{
    // -9.3e18 lies just below the smallest 64-bit integer, about -9.22e18. Converting such a
    // double to an integer is undefined in C++, so the range has to be checked before the
    // conversion.
    for (double bad :
        { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e30, -9.3e18 }) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(thrownMessage<EInvalidArgument>([&] { Round(bad); }), "Invalid floating point operation");
        EXPECT_THROW(Trunc(bad), EInvalidArgument);
    }
}
