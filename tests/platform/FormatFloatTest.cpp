/*
 * Checks FormatFloat against tables that pair a mask and a number with the exact text expected.
 * One test runs three fixed numbers through a range of masks, the next gives each mask a number of
 * its own, and the last swaps the separators that the settings supply. The masks stay written with
 * a point and a comma whatever the settings say.
 */
#include "platform/SysUtils.h"

#include "FormatTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

TEST(FormatFloatTest, MasksGiveThePlatformTextsForOneAndAHalfTwoAndAQuarter)
{
    // An empty mask gives the general form. A mask without decimal places rounds 1.5 up to 2 and
    // 0.25 down to 0; that zero is padded by 0000. and shown as no text at all by #.
    const struct {
        const char* Mask;
        const char* OneAndAHalf;
        const char* Two;
        const char* Quarter;
    } cases[] = {
        { "0.###", "1.5", "2", "0.25" },
        { "#.###", "1.5", "2", ".25" },
        { "0000.", "0002", "0002", "0000" },
        { "0.00", "1.50", "2.00", "0.25" },
        { "#,##0.00", "1.50", "2.00", "0.25" },
        { "0.0#", "1.5", "2.0", "0.25" },
        { "0", "2", "2", "0" },
        { "#", "2", "2", "" },
        { "", "1.5", "2", "0.25" },
    };
    const TFormatSettings s = TFormatSettings::Invariant();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Mask);
        const QString mask = QString::fromLatin1(c.Mask);
        EXPECT_EQ(FormatFloat(mask, 1.5, s), QString::fromLatin1(c.OneAndAHalf));
        EXPECT_EQ(FormatFloat(mask, 2, s), QString::fromLatin1(c.Two));
        EXPECT_EQ(FormatFloat(mask, 0.25, s), QString::fromLatin1(c.Quarter));
    }
}

TEST(FormatFloatTest, PlaceholdersGroupingLiteralsAndExponents)
{
    // The rounded value picks the section: -0.001 at two decimals becomes 0 and takes the third
    // one. Integer placeholders set the digits before the exponent, so 00.0E+00 turns 1234 into
    // 12.3E+02.
    const struct {
        const char* Mask;
        double Value;
        const char* Expected;
    } cases[] = {
        { "#,##0.00", 1234567.891, "1,234,567.89" },
        { "#,#.#", 1234567, "1,234,567" },
        { "0,0.0", 1234567, "1,234,567.0" },
        { "0,000", 5, "0,005" },
        { "000.000", 12.3456, "012.346" },
        { "###.###", 12.3456, "12.346" },
        { "0", 2.5, "3" },
        { "0.00", 0.125, "0.13" },
        { ".00", 12.5, "12.50" },
        { "0.00", -1.5, "-1.50" },
        { "0.00;(0.00)", -1.5, "(1.50)" },
        { "0.00;;\"zero\"", 0, "zero" },
        { "0.00;(0.00);\"zero\"", -0.001, "zero" },
        // A negative value that rounds to zero loses its sign.
        { "0.00", -0.001, "0.00" },
        { "0.00E+00", 1234567, "1.23E+06" },
        { "0.00E+0", 1234567, "1.23E+6" },
        { "0.0E-00", 0.000123, "1.2E-04" },
        { "0.0E-0", 1234, "1.2E3" },
        { "00.0E+00", 1234, "12.3E+02" },
        { "0.00E+00", 0, "0.00E+00" },
        { "\"Value: \"0.0 'kg'", 2.25, "Value: 2.3 kg" },
        { "0.0 \"a;b\"", 1, "1.0 a;b" },
        { "#.# Ex", 1.25, "1.3 Ex" },
        { "0.0", 1e20, "1E20" },
        { "0.00", std::numeric_limits<double>::quiet_NaN(), "NAN" },
    };
    const TFormatSettings s = TFormatSettings::Invariant();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Mask);
        EXPECT_EQ(FormatFloat(QString::fromLatin1(c.Mask), c.Value, s), QString::fromLatin1(c.Expected));
    }
}

TEST(FormatFloatTest, WritesTheSettingsSeparators)
{
    const TFormatSettings comma = commaSettings();
    EXPECT_EQ(FormatFloat("#,##0.00", 1234567.891, comma), "1.234.567,89");
    EXPECT_EQ(FormatFloat("0.###", 0.25, comma), "0,25");
    EXPECT_EQ(FormatFloat("0.00E+00", 1234567, comma), "1,23E+06");
    TFormatSettings noGrouping = comma;
    // A null separator switches grouping off even though the mask asks for it.
    noGrouping.ThousandSeparator = QChar();
    EXPECT_EQ(FormatFloat("#,##0.00", 1234567.891, noGrouping), "1234567,89");
}
