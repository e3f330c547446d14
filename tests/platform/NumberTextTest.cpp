/*
 * Fixes the number texts that files and the screen carry. GeneralFloatText writes a double with
 * the separator it is given; ParseFloatText and ParseIntegerText read text into an optional, which
 * is empty when the text is refused. The tests go from exact spellings to writing and reading
 * back, and then to the limits of what the parsers accept. The last part joins texts from several
 * formatting functions into one string and compares it under different process locales.
 */
#include "platform/NumberText.h"
#include "platform/SysUtils.h"
#include "support/LocaleFileTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct TFloatCase {
    double Value;
    const char* Text;
};

// Plain notation ends where the integer part would need a sixteenth digit and below 0.00001:
// 123456789012345 stays plain and 1e15 becomes 1E15, 0.00001 stays plain and 0.000001 becomes
// 1E-6. The exponent has no plus sign and no padding zeros. The sum 0.1 + 0.2 is slightly above
// 0.3 as a double, and rounding to fifteen digits hides that.
TEST(NumberTextTest, GeneralFloatTextUsesFifteenDigitsAndSwitchesToExponentAtTheLimits)
{
    const TFloatCase cases[] = {
        { 0.0, "0" },
        { 1.5, "1.5" },
        { -2.25, "-2.25" },
        { 100.0, "100" },
        { 1.0 / 3.0, "0.333333333333333" },
        { 123456789012345.0, "123456789012345" },
        { 1e15, "1E15" },
        { 1e20, "1E20" },
        { -1.25e20, "-1.25E20" },
        { 0.00001, "0.00001" },
        { 0.000001, "1E-6" },
        { 1.5e-7, "1.5E-7" },
        { 0.1 + 0.2, "0.3" },
    };
    for (const TFloatCase& c : cases)
        EXPECT_EQ(GeneralFloatText(c.Value, u'.'), QString::fromLatin1(c.Text)) << c.Value;
    EXPECT_EQ(GeneralFloatText(2.5, u','), QStringLiteral("2,5"));
    EXPECT_EQ(GeneralFloatText(1.5e-7, u','), QStringLiteral("1,5E-7"));
    // NaN and the infinities are written as upper-case words, and ParseFloatText accepts them in
    // that spelling.
    EXPECT_EQ(GeneralFloatText(std::numeric_limits<double>::quiet_NaN(), u'.'), QStringLiteral("NAN"));
    EXPECT_EQ(GeneralFloatText(-std::numeric_limits<double>::infinity(), u'.'), QStringLiteral("-INF"));
}

TEST(NumberTextTest, GeneralFloatTextReadsBackToTheSameValue)
{
    for (const double value : { 1.0 / 3.0, -2.5e-9, 6.02214076e23, 1234.5678, 0.1 })
        for (const QChar separator : { QChar(u'.'), QChar(u',') }) {
            const auto back = ParseFloatText(GeneralFloatText(value, separator), separator);
            // Stops the test here, because reading an empty optional in the next check would be
            // undefined.
            ASSERT_TRUE(back.has_value()) << value;
            // Fifteen digits do not identify every double, so equality would be too strict: 1/3 is
            // written as 0.333333333333333, about 3.3e-16 too low, and the tolerance allows
            // 3.3e-15.
            EXPECT_NEAR(*back, value, std::fabs(value) * 1e-14);
        }
}

// Devices report NaN for a value they cannot give, and a file must carry it: whatever the writer writes
// (the infinities, and the largest double, whose 15 digits round above it) reads back as that value.
TEST(NumberTextTest, ExtremeValuesReadBackAsWritten)
{
    constexpr double max = std::numeric_limits<double>::max();
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (const double value : { inf, -inf, max, -max, 1.0, std::numeric_limits<double>::min(),
             static_cast<double>(std::numeric_limits<float>::max()) })
        for (const QChar separator : { QChar(u'.'), QChar(u',') }) {
            const QString text = GeneralFloatText(value, separator);
            const auto back = ParseFloatText(text, separator);
            ASSERT_TRUE(back.has_value()) << text.toStdString();
            // Equality is tried first for the infinities: infinity minus infinity is NaN, and a
            // comparison with NaN is false, so the tolerance alone would fail them.
            EXPECT_TRUE(*back == value || std::fabs(*back - value) <= std::fabs(value) * 1e-14) << text.toStdString();
            EXPECT_EQ(std::signbit(*back), std::signbit(value)) << text.toStdString();
        }
    // The largest double is about 1.7976931348623157E308, and fifteen digits round it up to a
    // number no double can hold. An ordinary conversion would overflow on this text, so the parser
    // has to bring it back to the largest double.
    EXPECT_EQ(GeneralFloatText(max, u'.'), QStringLiteral("1.79769313486232E308"));
    EXPECT_EQ(ParseFloatText(QStringLiteral("-1.79769313486232E308"), u'.'), -max);
    // NaN is tested apart from the loop because it is not equal even to itself.
    const auto nan = ParseFloatText(GeneralFloatText(std::numeric_limits<double>::quiet_NaN(), u','), u',');
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
    EXPECT_EQ(ParseFloatText(QStringLiteral(" INF "), u'.'), inf);
    // Beyond what rounding the largest double can give, a number is still too large.
    EXPECT_FALSE(ParseFloatText(QStringLiteral("1.7976931348624E308"), u'.').has_value());
}

TEST(NumberTextTest, ParseFloatTextTakesOnlyTheGivenSeparator)
{
    EXPECT_EQ(ParseFloatText(QStringLiteral(" 1.5 "), u'.'), 1.5);
    EXPECT_EQ(ParseFloatText(QStringLiteral("1,5"), u','), 1.5);
    EXPECT_EQ(ParseFloatText(QStringLiteral("-1,5E3"), u','), -1500.0);
    EXPECT_EQ(ParseFloatText(QStringLiteral(".5"), u'.'), 0.5);
    EXPECT_EQ(ParseFloatText(QStringLiteral("7"), u','), 7.0);
    // With a comma as separator the dot is a foreign character, and a second comma is refused. The
    // words inf and nan count only in upper case.
    for (const char* bad : { "", "1.5", "1,5,5", "abc", "1e", "--1", "inf", "nan", "1 5" })
        EXPECT_FALSE(ParseFloatText(QString::fromLatin1(bad), u',').has_value()) << bad;
    EXPECT_FALSE(ParseFloatText(QStringLiteral("1,5"), u'.').has_value());
    // Overflow gives an empty result and not infinity; infinity comes only from its own word.
    EXPECT_FALSE(ParseFloatText(QStringLiteral("1e999"), u'.').has_value());
}

TEST(NumberTextTest, ParseIntegerTextTakesDecimalAndHexadecimalWithinThirtyTwoBits)
{
    EXPECT_EQ(ParseIntegerText(QStringLiteral("42")), 42);
    EXPECT_EQ(ParseIntegerText(QStringLiteral(" -7 ")), -7);
    EXPECT_EQ(ParseIntegerText(QStringLiteral("+7")), 7);
    EXPECT_EQ(ParseIntegerText(QStringLiteral("$1F")), 31);
    EXPECT_EQ(ParseIntegerText(QStringLiteral("0x1f")), 31);
    // The sign stands before the prefix, so -$10 is -16, while $-1 below is refused.
    EXPECT_EQ(ParseIntegerText(QStringLiteral("-$10")), -16);
    EXPECT_EQ(ParseIntegerText(QStringLiteral("$FFFFFFFF")), -1);
    // Eight hexadecimal digits are taken as a bit pattern. With the top bit set the result is
    // negative: 0xFF000012 less 2 to the power of 32 is -16777198.
    EXPECT_EQ(ParseIntegerText(QStringLiteral("0xFF000012")), static_cast<int32_t>(0xFF000012u));
    EXPECT_EQ(ParseIntegerText(QStringLiteral("-2147483648")), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(ParseIntegerText(QStringLiteral("2147483647")), std::numeric_limits<int32_t>::max());
    // The text of twenty nines does not fit in 64 bits either, so gathering digits in a wider
    // integer is not enough to detect overflow.
    for (const char* bad : { "", "2147483648", "-2147483649", "1.0", "abc", "$", "0x", "--1", "+-1", "$-1", "12a",
             "99999999999999999999", "$100000000" })
        EXPECT_FALSE(ParseIntegerText(QString::fromLatin1(bad)).has_value()) << bad;
}

} // namespace

namespace {

class NumberTextUnderAnyLocaleTest : public TLocaleFileTest { };

// Every way the platform writes a number, as files and the screen take them.
QStringList NumberTexts()
{
    const TFormatSettings invariant = TFormatSettings::Invariant();
    // The values all have a fraction, so each text contains a decimal separator that a wrong
    // locale could change. The separators and settings are passed explicitly, which leaves the
    // process locale as the only thing that varies.
    return { GeneralFloatText(2.4, u'.'), GeneralFloatText(-1234.5678, u','), GeneralFloatText(1.5e-7, u'.'),
        FloatToStr(0.1 + 0.2, invariant), FloatToStrF(7.8, TFloatFormat::ffExponent, 6, 2, invariant),
        FloatToStrF(12345.678, TFloatFormat::ffNumber, 15, 2, invariant),
        Format(QStringLiteral("%f %.3f %e %g %n"), { 5.1, 0.125, 6.02e23, 2.5e-9, 1234567.5 }, invariant),
        FormatFloat(QStringLiteral("0.###"), 7.8125, invariant),
        FormatFloat(QStringLiteral("#,##0.00"), 9876.5, invariant) };
}

} // namespace

// The C library's printf writes the locale's decimal point, two bytes in some; the platform's number texts
// are the same whatever the process locale.
TEST_P(NumberTextUnderAnyLocaleTest, NumberTextsAreTheSameUnderAnyLocale)
{
    const QString inC = ExpectSameText([] { return NumberTexts().join(u'|'); });
    // Equal texts under all locales could still be equally wrong, so the start of the string is
    // checked against a known number.
    EXPECT_TRUE(inC.startsWith(QStringLiteral("2.4|"))) << inC.toStdString();
}

// A TEST_P body runs only through an instantiation; this one makes a test for each entry of
// FileTestLocales.
INSTANTIATE_TEST_SUITE_P(Locales, NumberTextUnderAnyLocaleTest, ::testing::ValuesIn(FileTestLocales), LocaleTestName);
