// The value text of numeric items: masks from decimals, leading and trailing zeros.

#include "ParamTestSupport.h"

#include <gtest/gtest.h>

namespace {

// One row: the counts d, l and t go in that order to ValueFormatMask and FormatValueText, followed
// by the expected mask and the expected texts for 1.5, 2 and 0.25. The texts are written with a
// point, and the comma test swaps it.
struct FormatCase {
    int d, l, t;
    const char* mask;
    const char* onePointFive;
    const char* two;
    const char* quarter;
};

// With 3, 0, 1 the mask is ".0##": one decimal is forced, two are optional and no integer digit is
// required, so 0.25 prints as ".25". A t above d wins, as 3, 0, 4 gives four forced decimals. With
// 0, 4, 0 nothing is left after the point, so 1.5 rounds to "0002" and 0.25 to "0000".
const FormatCase kFormatCases[] = {
    { 3, 0, 0, "0.###", "1.5", "2", "0.25" },
    { 3, 0, 1, ".0##", "1.5", "2.0", ".25" },
    { 2, 1, 2, "0.##", "1.5", "2", "0.25" },
    { 0, 4, 0, "0000.", "0002", "0002", "0000" },
    { 2, 0, 1, ".0#", "1.5", "2.0", ".25" },
    { 3, 0, 4, ".0000", "1.5000", "2.0000", ".2500" },
    { 2, 2, 0, "00.##", "01.5", "02", "00.25" },
    // Nothing asked for: the general format.
    { 0, 0, 0, "", "1.5", "2", "0.25" },
};

} // namespace

TEST(ParamValueFormat, MasksAndTexts)
{
    for (const FormatCase& c : kFormatCases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(TBaseParamItem::ValueFormatMask(c.d, c.l, c.t), c.mask);
        EXPECT_EQ(TBaseParamItem::FormatValueText(1.5, c.d, c.l, c.t), c.onePointFive);
        EXPECT_EQ(TBaseParamItem::FormatValueText(2, c.d, c.l, c.t), c.two);
        EXPECT_EQ(TBaseParamItem::FormatValueText(0.25, c.d, c.l, c.t), c.quarter);
    }
}

TEST(ParamValueFormat, TextsFollowTheProgramsDecimalSeparator)
{
    TDecimalSeparatorGuard comma(u',');
    for (const FormatCase& c : kFormatCases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(TBaseParamItem::FormatValueText(1.5, c.d, c.l, c.t), QString(c.onePointFive).replace(u'.', u','));
        EXPECT_EQ(TBaseParamItem::FormatValueText(2, c.d, c.l, c.t), QString(c.two).replace(u'.', u','));
        EXPECT_EQ(TBaseParamItem::FormatValueText(0.25, c.d, c.l, c.t), QString(c.quarter).replace(u'.', u','));
    }
}

TEST(ParamValueFormat, FloatItemShowsItsValueByItsCounts)
{
    TFreeItem<TFloatParamItem> item;
    item->SetValue(2);
    EXPECT_EQ(item->GetValueInStr(), "2");
    item->SetTrailingZeroNum(1);
    EXPECT_EQ(item->GetValueInStr(), "2.0");
    // Both other counts go back to 0 so that the four leading zeros act alone, as in the "0000."
    // row.
    item->SetDecimalNum(0);
    item->SetTrailingZeroNum(0);
    item->SetLeadingZeroNum(4);
    EXPECT_EQ(item->GetValueInStr(), "0002");
}

TEST(ParamValueFormat, IntegerAndByteTexts)
{
    TFreeItem<TIntegerParamItem> integer;
    TFreeItem<TByteParamItem> byte;
    integer->SetValue(7);
    byte->SetValue(7);
    // An untouched integer item pads to four digits while a byte item does not. The sign is not
    // counted in the padding, so -7 becomes "-0007".
    EXPECT_EQ(integer->GetValueInStr(), "0007");
    EXPECT_EQ(byte->GetValueInStr(), "7");
    integer->SetValue(-7);
    EXPECT_EQ(integer->GetValueInStr(), "-0007");
    // Decimals and trailing zeros do not reach an integer's text.
    integer->SetDecimalNum(2);
    integer->SetTrailingZeroNum(2);
    integer->SetLeadingZeroNum(0);
    EXPECT_EQ(integer->GetValueInStr(), "-7");
}

TEST(ParamValueFormat, TextInputParsesWithTheProgramsSeparator)
{
    TDecimalSeparatorGuard comma(u',');
    TFreeItem<TFloatParamItem> item;
    // Declared after the item, so the link is destroyed before it.
    TRecordingLink link(item.Item);
    item->SetValueInStr(QStringLiteral("1,5"));
    EXPECT_EQ(item->GetValue(), 1.5);
    EXPECT_EQ(item->GetValueInString(), "1,5");
    // A text the format cannot read is ignored without a notification.
    link.Events.clear();
    item->SetValueInStr(QStringLiteral("1.5x"));
    EXPECT_EQ(item->GetValue(), 1.5);
    EXPECT_TRUE(link.Events.isEmpty());
}

TEST(ParamValueFormat, DateTimeModeOnlyForFloatItems)
{
    TFreeItem<TFloatParamItem> real;
    TFreeItem<TIntegerParamItem> integer;
    real->SetValueInDateTimeModeOn(true);
    // The integer item takes the same call without complaint and simply stays out of the mode.
    integer->SetValueInDateTimeModeOn(true);
    EXPECT_TRUE(real->GetValueInDateTimeModeOn());
    EXPECT_FALSE(integer->GetValueInDateTimeModeOn());
}
