// Unit texts and unit codes of an item, with and without conversion of its value.

#include "ParamTestSupport.h"
#include "params/THARTUnitCodeTableComp.h"
#include "params/THARTValueConverter.h"

#include <gtest/gtest.h>

namespace {

// A float item of 10 m whose unit-code changes may convert its value.
struct ConvertingItem {
    // Declared before the item, so it is destroyed after it. The destructor detaches it first all
    // the same, so the item never refers to a dead converter.
    THARTValueConverter converter { nullptr };
    TFreeItem<TFloatParamItem> item;
    ConvertingItem()
    {
        // Code and value go in before the converter and the automatic conversion are switched on,
        // so the item starts as a plain 10 m with nothing converted.
        item->SetValueUnitCode(kMetres);
        item->SetValue(10);
        item->SetValueConverterComp(&converter);
        item->SetAutoValueConvertOnByUnitCode(true);
    }
    ~ConvertingItem() { item->SetValueConverterComp(nullptr); }
};

} // namespace

TEST(ParamItemUnit, UnitCodeChangeConvertsTheValue)
{
    ConvertingItem f;
    TRecordingLink link(f.item.Item);
    f.item->SetValueUnitCode(kFeet);
    // 10 m / 0.3048 is about 32.808 ft. The value changes along with the code, yet the link sees a
    // single unit notification.
    EXPECT_NEAR(f.item->GetValue(), 32.8083, 1e-3);
    EXPECT_EQ(f.item->GetValueUnitCode(), kFeet);
    EXPECT_EQ(link.Count("Unit"), 1);
}

TEST(ParamItemUnit, NoConversionInsideAnUpdateOrWhenNotAllowed)
{
    {
        ConvertingItem f;
        // A code changed between BeginUpdate and EndUpdate only relabels the value: the number
        // stays 10, and EndUpdate does not catch up on the conversion.
        f.item->BeginUpdate();
        f.item->SetValueUnitCode(kFeet);
        f.item->EndUpdate();
        EXPECT_EQ(f.item->GetValue(), 10);
    }
    {
        ConvertingItem f;
        f.item->SetAutoValueConvertEnabledByUnitCode(false);
        f.item->SetValueUnitCode(kFeet);
        EXPECT_EQ(f.item->GetValue(), 10);
    }
    {
        ConvertingItem f;
        f.item->SetValueConverterComp(nullptr);
        f.item->SetValueUnitCode(kFeet);
        EXPECT_EQ(f.item->GetValue(), 10);
        EXPECT_EQ(f.item->GetValueUnitCode(), kFeet);
    }
    {
        // Another unit class: no conversion, the code still changes.
        ConvertingItem f;
        f.item->SetValueUnitCode(32);
        EXPECT_EQ(f.item->GetValue(), 10);
        EXPECT_EQ(f.item->GetValueUnitCode(), 32);
    }
}

TEST(ParamItemUnit, ConvertedValueIsCheckedAgainstItsLimits)
{
    ConvertingItem f;
    TFloatParamMaxMinLimitItem* range = f.item->GetMaxMinValueLimit1();
    range->SetMaxValue(20.0);
    range->SetMaxValueCheckOn(true);
    EXPECT_TRUE(f.item->GetValueValid());
    // The bound stays at 20 while the value goes from 10 to about 32.8, so an item that was valid
    // fails its maximum check.
    f.item->SetValueUnitCode(kFeet);
    EXPECT_FALSE(f.item->GetValueValid());
}

TEST(ParamItemUnit, UnitTextsFollowCodesThroughTheTable)
{
    THARTUnitCodeTableComp units(nullptr);
    TFreeItem<TFloatParamItem> item;
    item->SetUnitCodeTableComp(&units);
    item->SetValueUnitCode(kMetres);
    item->SetValueUnit(QStringLiteral("metre"));
    TRecordingLink link(item.Item);
    // Switching this on replaces the hand-set text at once by the table's text for the current
    // code. From then on the code decides, so the "yards" set below does not show.
    item->SetAutoValueUnitByValueUnitCodeOn(true);
    EXPECT_EQ(item->GetValueUnit(), "m");
    EXPECT_EQ(link.Count("Unit"), 1);
    item->SetValueUnit(QStringLiteral("yards"));
    EXPECT_EQ(item->GetValueUnit(), "m");
    item->SetValueUnitCode(kFeet);
    EXPECT_EQ(item->GetValueUnit(), "ft");
    item->SetSavedValueUnitCode(kMetres);
    EXPECT_EQ(item->GetSavedValueUnit(), "m");
    item->SetValueUnitVisible(false);
    EXPECT_EQ(item->GetValueUnit(), "");
    EXPECT_EQ(item->GetValueUnitForced(), "ft");
}

TEST(ParamItemUnit, FreedUnitTableIsNoLongerAsked)
{
    TFreeItem<TFloatParamItem> item;
    {
        // The table dies at the end of this block while the item still uses it. The item must drop
        // its pointer by then; a later code change finds no table and leaves the last text, "m",
        // in place.
        THARTUnitCodeTableComp units(nullptr);
        item->SetUnitCodeTableComp(&units);
        item->SetAutoValueUnitByValueUnitCodeOn(true);
        item->SetValueUnitCode(kMetres);
        EXPECT_EQ(item->GetValueUnit(), "m");
    }
    EXPECT_EQ(item->GetUnitCodeTableComp(), nullptr);
    item->SetValueUnitCode(kFeet);
    EXPECT_EQ(item->GetValueUnit(), "m");
}

TEST(ParamItemUnit, WithUnitOperationsMoveValueAndUnitTogether)
{
    TFreeItem<TIntegerParamItem> item;
    item->SetDefaultValue(5);
    item->SetDefaultValueUnit(QStringLiteral("mm"));
    item->SetDefaultValueUnitCode(49);
    item->SetValueToDefaultWithUnit();
    EXPECT_EQ(item->GetValue(), 5);
    EXPECT_EQ(item->GetValueUnit(), "mm");
    EXPECT_EQ(item->GetValueUnitCode(), 49);
    EXPECT_TRUE(item->GetValueChanged());
    item->SetValueOkSavedWithUnit();
    EXPECT_FALSE(item->GetValueChanged());
    EXPECT_EQ(item->GetSavedValueUnit(), "mm");
    // Value and unit code both move away from the saved pair (5, code 49), so the restore below
    // has to bring back both.
    item->SetValue(9);
    item->SetValueUnitCode(48);
    item->SetValueToSavedWithUnit();
    EXPECT_EQ(item->GetValue(), 5);
    EXPECT_EQ(item->GetValueUnitCode(), 49);
}
