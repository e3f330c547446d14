/*
 * Checks that text is read with the decimal separator passed beside it, and that empty or
 * non-numeric text gives an invalid-argument result.
 */
#include "app/rules/VariantStrToDouble.h"

#include <gtest/gtest.h>

namespace {

TEST(VariantStrToDouble, ReadsTheLocaleSeparatorWithTheProgramsSettings)
{
    TFormatSettings point;
    point.DecimalSeparator = u'.';
    struct Case {
        const char* Text;
        QChar Locale;
        uint32_t Result;
        double Value;
    };
    const Case cases[] = {
        { "1,5", u',', VariantStrToDoubleOk, 1.5 },
        { "2.25", u'.', VariantStrToDoubleOk, 2.25 },
        { "-0,125", u',', VariantStrToDoubleOk, -0.125 },
        { "", u',', VariantStrToDoubleInvalidArg, 0 },
        { "abc", u',', VariantStrToDoubleInvalidArg, 0 },
    };
    for (const Case& c : cases) {
        // Starts at 0, so the refused cases pass whether the call leaves it alone or writes 0.
        double value = 0;
        EXPECT_EQ(VariantStrToDouble(QString::fromLatin1(c.Text), c.Locale, point, value), c.Result) << c.Text;
        EXPECT_DOUBLE_EQ(value, c.Value) << c.Text;
    }
}

} // namespace
