/*
 * Pins down the text that Format, FloatToStr and FloatToStrF produce, and the EConvertError raised
 * when a format and its arguments do not fit. The tables pass Invariant settings explicitly, so
 * their results do not hang on the shared default. One test replaces that default and has to put
 * it back, because later calls without settings would otherwise write a decimal comma.
 */
#include "platform/ScreenFormat.h"
#include "platform/SysUtils.h"

#include "FormatTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Args refers to a backing array that lives as long as the table it is brace-initialised in. A
// case copied out of the table must not be used after the table is gone.
struct TFormatCase {
    const char* Fmt;
    std::initializer_list<TVarRec> Args;
    const char* Expected;
};

} // namespace

TEST(FormatTest, FollowsThePlatformRatherThanPrintf)
{
    // The argument's type decides the width of the hexadecimal pattern: this 64-bit -1 gives
    // sixteen F digits, the plain int -1 gives eight.
    const int64_t minusOne64 = -1;
    // For %e the precision counts significant digits, not decimals: %.3e turns -1234.5 into
    // -1.23E+003. A star takes its number from the arguments before the value itself, so { 4, 7,
    // 3, "x" } means 7 in width 4, then x in width 3. Surplus arguments are ignored.
    const TFormatCase cases[] = {
        { "%d", { 42 }, "42" },
        { "%d", { -7 }, "-7" },
        { "%d", { std::numeric_limits<int64_t>::min() }, "-9223372036854775808" },
        { "%d", { std::numeric_limits<uint64_t>::max() }, "18446744073709551615" },
        // Precision on integers is a minimum digit count; width pads with blanks, a leading 0 is a width digit.
        { "%0.2d", { 5 }, "05" },
        { "%0.2d", { 123 }, "123" },
        { "%.4d", { -5 }, "-0005" },
        { "%5.3d|", { 7 }, "  007|" },
        { "%-5d|", { 7 }, "7    |" },
        { "%02d", { 5 }, " 5" },
        { "%d:%0.2d:%0.2d", { 1, 2, 3 }, "1:02:03" },
        // Hexadecimal is upper case; a negative 32-bit value shows its 32-bit pattern.
        { "%x", { 255 }, "FF" },
        { "%0.2x.%0.2x.%0.6x", { 0x97, 0x0a, 0x1234 }, "97.0A.001234" },
        { "%x", { -1 }, "FFFFFFFF" },
        { "%x", { minusOne64 }, "FFFFFFFFFFFFFFFF" },
        { "%u", { -1 }, "4294967295" },
        { "%u", { 4000000000u }, "4000000000" },
        // %f without precision means two decimals; halves round away from zero.
        { "%f", { 1.0 / 3 }, "0.33" },
        { "%f mA, %f %%", { 12.0, 50.5 }, "12.00 mA, 50.50 %" },
        { "%0.3f", { 2.5 }, "2.500" },
        { "%.0f", { 2.5 }, "3" },
        { "%.2f", { 0.125 }, "0.13" },
        { "%.1f", { 0.35 }, "0.3" }, // 0.35 is 0.34999... in binary
        { "%f", { -0.001 }, "0.00" },
        { "%8.2f|", { 3.14159 }, "    3.14|" },
        { "%-8.1f|", { -3.14159 }, "-3.1    |" },
        { "%e", { 1.5 }, "1.50000000000000E+000" },
        { "%.3e", { -1234.5 }, "-1.23E+003" },
        { "%.3e", { 0.0 }, "0.00E+000" },
        { "%g", { 0.1 + 0.2 }, "0.3" },
        { "%g", { 1e20 }, "1E020" },
        { "%g", { 1.5e-7 }, "1.5E-007" },
        { "%.3g", { 1234.5 }, "1.23E003" },
        { "%n", { 1234567.891 }, "1,234,567.89" },
        { "%.0n", { 1.0 }, "1" },
        { "%.2n", { 1.5 }, "1.50" },
        { "%n", { -999.999 }, "-1,000.00" },
        { "%s", { "abc" }, "abc" },
        { "[%5s]", { "ab" }, "[   ab]" },
        { "[%-5s]", { "ab" }, "[ab   ]" },
        { "%.2s", { "abcdef" }, "ab" },
        { "%s.P%0.2d_", { QStringLiteral("Resource"), 5 }, "Resource.P05_" },
        { "100%%", {}, "100%" },
        { "%*d|%-*s|", { 4, 7, 3, "x" }, "   7|x  |" },
        { "%.*f", { 1, 2.25 }, "2.3" },
        // A blank flag is accepted and ignored.
        { "(% d)", { 5 }, "(5)" },
        { "(P% 0.2d)", { 3 }, "(P03)" },
        { "%d", { 1, 2 }, "1" },
        { "%f", { std::numeric_limits<double>::quiet_NaN() }, "NAN" },
        { "%f", { -std::numeric_limits<double>::infinity() }, "-INF" },
    };
    for (const TFormatCase& c : cases) {
        SCOPED_TRACE(c.Fmt);
        EXPECT_EQ(
            Format(QString::fromUtf8(c.Fmt), c.Args, TFormatSettings::Invariant()), QString::fromUtf8(c.Expected));
    }
}

TEST(FormatTest, UsesTheGivenDecimalAndThousandsSeparators)
{
    const TFormatSettings comma = commaSettings();
    EXPECT_EQ(Format("%0.3f", { 2.5 }, comma), "2,500");
    EXPECT_EQ(Format("%n", { 1234.5 }, comma), "1.234,50");
    EXPECT_EQ(Format("%.2e", { 1.5 }, comma), "1,5E+000");
    EXPECT_EQ(Format("%g", { 0.25 }, comma), "0,25");
    TFormatSettings noGrouping;
    // The other settings keep their initial values, so the decimal point stays and just the
    // grouping goes.
    noGrouping.ThousandSeparator = QChar();
    EXPECT_EQ(Format("%n", { 1234.5 }, noGrouping), "1234.50");
}

TEST(FormatTest, DefaultSettingsServeCallsWithoutExplicitOnes)
{
    // The default outlives this test, so it is saved before the change. The checks in between are
    // EXPECT, which lets a mismatch run on to the restoring call.
    const TFormatSettings saved = DefaultFormatSettings();
    SetDefaultFormatSettings(commaSettings());
    EXPECT_EQ(Format("%0.1f", { 1.5 }), "1,5");
    EXPECT_EQ(FloatToStr(1.5), "1,5");
    EXPECT_EQ(FormatFloat("0.00", 1.5), "1,50");
    EXPECT_DOUBLE_EQ(StrToFloat("1,5"), 1.5);
    // A shown number with fixed decimals, never grouped.
    EXPECT_EQ(ScreenFixed(1234.5, 3), "1234,500");
    // An explicit argument wins over the default.
    EXPECT_EQ(FloatToStr(1.5, TFormatSettings::Invariant()), "1.5");
    SetDefaultFormatSettings(saved);
    EXPECT_EQ(FloatToStr(1.5), "1.5");
}

TEST(FormatTest, MismatchedOrMissingArgumentsRaiseConvertErrors)
{
    // Types are matched strictly, with no conversion between integer, floating-point and text: 1.5
    // is refused by %d just as 5 is by %f. The message quotes the whole format string, not just
    // the failing part.
    EXPECT_EQ(thrownMessage<EConvertError>([] { Format("%d", { 1.5 }); }),
        "Format '%d' invalid or incompatible with argument");
    EXPECT_EQ(thrownMessage<EConvertError>([] { Format("Value %f", { 5 }); }),
        "Format 'Value %f' invalid or incompatible with argument");
    EXPECT_EQ(
        thrownMessage<EConvertError>([] { Format("%s", { 5 }); }), "Format '%s' invalid or incompatible with argument");
    EXPECT_EQ(thrownMessage<EConvertError>([] { Format("%x", { "FF" }); }),
        "Format '%x' invalid or incompatible with argument");
    EXPECT_EQ(thrownMessage<EConvertError>([] { Format("%d and %d", { 1 }); }), "No argument for format '%d and %d'");
    // A star width must be an integer as well; the text "4" is not converted.
    EXPECT_EQ(thrownMessage<EConvertError>([] {
        Format("%*d", { "4", 1 });
    }),
        "Format '%*d' invalid or incompatible with argument");
    // Several of these end before a type letter, and %q has an unknown one. Just the exception
    // type is checked here, not the message.
    for (const char* bad : { "%q", "abc %", "%5", "%1:s", "%.", "%-" }) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Format(QString::fromLatin1(bad), { 1 }), EConvertError);
    }
}

TEST(FormatTest, HugeWidthsAreClampedInsteadOfExhaustingMemory)
{
    // The limit of 4096 characters holds for a width written in the format and for one passed
    // through a star. A negative star width adds no padding.
    EXPECT_EQ(Format("%999999999d", { 1 }).size(), 4096);
    EXPECT_EQ(Format("%*d", { std::numeric_limits<int>::max(), 1 }).size(), 4096);
    EXPECT_EQ(Format("%*d", { -5, 1 }), "1");
}

TEST(FloatToStrTest, GivesFifteenSignificantDigitsInTheGeneralForm)
{
    // Rounding to fifteen digits hides binary noise: 0.1 + 0.2 shows as 0.3. The exponent form
    // starts at 1E15 on the large side, and on the small side between 0.00001, still written out,
    // and 1E-6. Negative zero loses its sign.
    const struct {
        double Value;
        const char* Expected;
    } cases[] = {
        { 0.1 + 0.2, "0.3" },
        { 1.0 / 3, "0.333333333333333" },
        { 2.0 / 3, "0.666666666666667" },
        { 1e20, "1E20" },
        { 1e15, "1E15" },
        { 1e14, "100000000000000" },
        { 123456789012345.0, "123456789012345" },
        { 1234567890123456.0, "1.23456789012346E15" },
        { 100, "100" },
        { -1.5, "-1.5" },
        { 0.0001, "0.0001" },
        { 0.00001, "0.00001" },
        { 0.000001, "1E-6" },
        { -1.5e-7, "-1.5E-7" },
        { 0.0, "0" },
        { -0.0, "0" },
        { std::numeric_limits<double>::quiet_NaN(), "NAN" },
        { std::numeric_limits<double>::infinity(), "INF" },
        { -std::numeric_limits<double>::infinity(), "-INF" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Expected);
        EXPECT_EQ(FloatToStr(c.Value, TFormatSettings::Invariant()), QString::fromLatin1(c.Expected));
    }
    EXPECT_EQ(FloatToStr(12.5, commaSettings()), "12,5");
    EXPECT_EQ(FloatToStr(1.23e-10, commaSettings()), "1,23E-10");
}

TEST(FloatToStrTest, FloatToStrFFormats)
{
    const TFormatSettings s = TFormatSettings::Invariant();
    // The two numbers are the precision in significant digits and a second count whose meaning
    // depends on the format. For ffFixed and ffNumber it is the number of decimals.
    EXPECT_EQ(FloatToStrF(1234.5678, TFloatFormat::ffFixed, 15, 2, s), "1234.57");
    EXPECT_EQ(FloatToStrF(1234.5678, TFloatFormat::ffNumber, 15, 2, s), "1,234.57");
    EXPECT_EQ(FloatToStrF(0.5, TFloatFormat::ffFixed, 15, 0, s), "1");
    // For ffExponent the second count is the minimum number of exponent digits: 2 gives E+03, 0
    // gives E-4 without padding.
    EXPECT_EQ(FloatToStrF(1234.5678, TFloatFormat::ffExponent, 4, 2, s), "1.235E+03");
    EXPECT_EQ(FloatToStrF(0.00012, TFloatFormat::ffExponent, 2, 0, s), "1.2E-4");
    // With precision 4, the four integer digits of 1234.5678 still fit and give 1235, while the
    // five of 12345.678 force an exponent. Rounding comes first: 9.9999 at three digits is 10.0,
    // shown as 10.
    EXPECT_EQ(FloatToStrF(1234.5678, TFloatFormat::ffGeneral, 4, 0, s), "1235");
    EXPECT_EQ(FloatToStrF(12345.678, TFloatFormat::ffGeneral, 4, 0, s), "1.235E4");
    EXPECT_EQ(FloatToStrF(9.9999, TFloatFormat::ffGeneral, 3, 0, s), "10");
    // More integer digits than the precision: the general form takes over.
    EXPECT_EQ(FloatToStrF(12345678.9, TFloatFormat::ffFixed, 7, 2, s), "1.234568E7");
    EXPECT_EQ(FloatToStrF(1234.5678, TFloatFormat::ffNumber, 15, 1, commaSettings()), "1.234,6");
}
