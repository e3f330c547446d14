// Value limits: ranges, equalities, units, dependence mode and the collection's rules.

#include "ParamTestSupport.h"
#include "params/THARTValueConverter.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Comparisons with NaN are false, so a check that looks for value > max would let it through. The
// tests use it both as a value and as a bound.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A Float item whose limit 1 is the range under test (the default limits stay off).
struct FloatLimitFixture {
    TFreeItem<TFloatParamItem> item;
    TFloatParamMaxMinEqLimitItems* limits() { return item->GetValueLimits(); }
    TFloatParamMaxMinLimitItem* range() { return item->GetMaxMinValueLimit1(); }
    TFloatParamEqualLimitItem* equal() { return item->GetEqualValueLimit(); }
    // The bounds are written before the switches, so a check is not turned on against an old
    // bound. Passing false switches a check off explicitly.
    void SetRange(double min, double max, bool minOn, bool maxOn)
    {
        range()->SetMinValue(min);
        range()->SetMaxValue(max);
        range()->SetMinValueCheckOn(minOn);
        range()->SetMaxValueCheckOn(maxOn);
    }
};

} // namespace

// Both bounds are inclusive: 0 and 10 pass, -0.0001 and 10.0001 do not. With one check off that
// side is open, and with both off even 1e9 passes. NaN is refused as soon as a bound is checked.
TEST(ValueLimits, RangeBoundsAndNaN)
{
    struct Case {
        bool minOn, maxOn;
        double value;
        bool in;
    };
    const Case cases[] = {
        { true, true, 10, true },
        { true, true, 10.0001, false },
        { true, true, -0.0001, false },
        { true, true, 0, true },
        { false, true, -1000, true },
        { false, true, 10.5, false },
        { true, false, 1e9, true },
        { true, false, -1, false },
        { true, true, kNaN, false },
        { false, false, 1e9, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // A new item per row, so the remembered last result cannot come from the row before.
        FloatLimitFixture f;
        f.SetRange(0, 10, c.minOn, c.maxOn);
        EXPECT_EQ(f.limits()->IsValueInLimits(0, c.value), c.in);
        // A limit that is switched off is not asked and keeps its last result.
        if (c.minOn || c.maxOn) {
            EXPECT_EQ(f.range()->GetIsValueCheckOkAtLast(), c.in);
        }
    }
}

// An undefined bound must close the range and not open it. The check has to accept on a true
// comparison such as value <= max, which NaN can't satisfy.
TEST(ValueLimits, NaNBoundRefusesEverything)
{
    FloatLimitFixture f;
    f.SetRange(0, kNaN, false, true);
    EXPECT_FALSE(f.limits()->IsValueInLimits(0, 1));
}

// An equality limit is a range whose two ends are kept the same. Writing the value, either bound
// or either unit code through it has to update the other end too.
TEST(ValueLimits, EqualityLimitMirrorsItsBounds)
{
    FloatLimitFixture f;
    f.equal()->SetEqualValue(5);
    f.equal()->SetLimitCheckOn(true);
    EXPECT_TRUE(f.limits()->IsValueInLimits(0, 5));
    // The comparison is exact: a difference of 0.0000001 is enough to refuse, with no tolerance.
    EXPECT_FALSE(f.limits()->IsValueInLimits(0, 5.0000001));
    // Writing just the minimum moves the maximum to 7 as well; the unit code two lines down
    // travels the other way, from maximum to minimum.
    f.equal()->SetMinValueInFloat(7);
    EXPECT_EQ(f.equal()->GetMaxValueInFloat(), 7);
    f.equal()->SetMaxValueUnitCode(kMetres);
    EXPECT_EQ(f.equal()->GetMinValueUnitCode(), kMetres);
    // LimitCheckOn writes act only on equality limits.
    f.range()->SetLimitCheckOn(true);
    EXPECT_FALSE(f.range()->GetLimitCheckOn());
}

// The enable switch overrides the minimum and maximum switches, which both stay on here. With no
// limit left to ask, 100 passes although the maximum is 10.
TEST(ValueLimits, DisabledLimitTakesNoPart)
{
    FloatLimitFixture f;
    f.SetRange(0, 10, true, true);
    f.range()->SetLimitCheckOnEnabled(false);
    EXPECT_FALSE(f.limits()->IsAnyCheckOn());
    EXPECT_TRUE(f.limits()->IsValueInLimits(0, 100));
}

TEST(ValueLimits, UnitCheckingWithoutConversionRefusesOtherUnits)
{
    FloatLimitFixture f;
    f.SetRange(0, 10, false, true);
    f.range()->SetMaxValueUnitCode(kMetres);
    f.range()->SetCheckUnitCodeOn(true);
    f.range()->SetAutoConvertAtUnitCodeOn(false);
    EXPECT_TRUE(f.limits()->IsValueInLimits(kMetres, 5));
    // 5 is below 10, but the number is not even considered: a foreign unit without conversion is a
    // refusal.
    EXPECT_FALSE(f.limits()->IsValueInLimits(kFeet, 5));
    // Unit checking off: the unit is not looked at.
    f.range()->SetCheckUnitCodeOn(false);
    EXPECT_TRUE(f.limits()->IsValueInLimits(kFeet, 5));
}

// Automatic conversion is not switched on in this test, so it relies on that being a limit's
// default. What is missing at first is the converter, and it is looked up at the owner.
TEST(ValueLimits, UnitConversionNeedsTheOwnersConverter)
{
    FloatLimitFixture f;
    f.SetRange(1, 10, true, true);
    f.range()->SetMaxValueUnitCode(kMetres);
    f.range()->SetMinValueUnitCode(kMetres);
    f.range()->SetCheckUnitCodeOn(true);
    // 20 ft would fit, but without a converter the limit can't tell and refuses. Metres match the
    // bound's unit and need no conversion.
    EXPECT_FALSE(f.limits()->IsValueInLimits(kFeet, 20));
    EXPECT_TRUE(f.limits()->IsValueInLimits(kMetres, 5));

    THARTValueConverter converter(nullptr);
    f.item->SetValueConverterComp(&converter);
    EXPECT_TRUE(f.limits()->IsValueInLimits(kFeet, 20)); // 6.1 m
    EXPECT_FALSE(f.limits()->IsValueInLimits(kFeet, 33)); // 10.06 m
    EXPECT_FALSE(f.limits()->IsValueInLimits(kFeet, 3)); // 0.91 m
    f.item->SetValueConverterComp(nullptr);
}

// The same write in feet to a bound in metres has three outcomes, depending on the two unit
// switches. The return value tells whether the bound was written.
TEST(ValueLimits, BoundsSetInAnotherUnit)
{
    FloatLimitFixture f;
    THARTValueConverter converter(nullptr);
    f.item->SetValueConverterComp(&converter);
    f.range()->SetMaxValueUnitCode(kMetres);
    // Units not checked: taken as given.
    EXPECT_TRUE(f.range()->SetMaxValue(kFeet, 10.0));
    EXPECT_EQ(f.range()->GetMaxValueInFloat(), 10);
    // Checked without conversion: another unit is refused and nothing changes.
    f.range()->SetCheckUnitCodeOn(true);
    f.range()->SetAutoConvertAtUnitCodeOn(false);
    // 20 differs from the stored 10, so a write that slipped through would show in the next line.
    EXPECT_FALSE(f.range()->SetMaxValue(kFeet, 20.0));
    EXPECT_EQ(f.range()->GetMaxValueInFloat(), 10);
    // Checked with conversion: converted into the bound's unit.
    f.range()->SetAutoConvertAtUnitCodeOn(true);
    EXPECT_TRUE(f.range()->SetMaxValue(kFeet, 10.0));
    EXPECT_NEAR(f.range()->GetMaxValueInFloat(), 3.048, 1e-4);
    f.item->SetValueConverterComp(nullptr);
}

// A value is valid when one limit accepts it. Limits are asked in index order, with the equality
// limit at 0 and the ranges at 1 and 2, and each refusal on the way is recorded.
TEST(ValueLimits, TwoRangesRecordTheLastRefusingLimit)
{
    FloatLimitFixture f;
    f.SetRange(0, 10, true, true);
    TFloatParamMaxMinLimitItem* second = f.item->GetMaxMinValueLimit2();
    second->SetMinValue(20.0);
    second->SetMaxValue(30.0);
    second->SetMinValueCheckOn(true);
    second->SetMaxValueCheckOn(true);
    // 15 lies in the gap between 10 and 20, so both ranges refuse it and the later one, index 2,
    // is remembered.
    EXPECT_FALSE(f.limits()->IsValueInLimits(0, 15));
    EXPECT_EQ(f.limits()->GetLastNotInLimitsSelectedLimitItemIndex(), 2);
    EXPECT_EQ(f.limits()->GetLastNotInLimitsSelectedLimitItem(), second);
    EXPECT_TRUE(f.limits()->IsValueInLimits(0, 25));
    // The value is valid, yet the first range refused it before the second accepted, so this index
    // does not mean that the check failed.
    EXPECT_EQ(f.limits()->GetLastNotInLimitsSelectedLimitItemIndex(), 1);
    EXPECT_TRUE(f.limits()->IsValueInLimits(0, 5));
    // The first range accepts 5 at once; the index left by the earlier check is reset to -1.
    EXPECT_EQ(f.limits()->GetLastNotInLimitsSelectedLimitItemIndex(), -1);
}

// Without limits every value passes, but there is also no limit to take a starting value from, so
// the second call reports false.
TEST(ValueLimits, EmptyCollection)
{
    TFloatParamMaxMinEqLimitItems limits(nullptr);
    EXPECT_TRUE(limits.IsValueInLimits(0, 1e300));
    double value = 0;
    uint8_t unit = 0;
    EXPECT_FALSE(limits.GetFirstLimitInOkValue(value, unit));
}

// Limits tied to the values 1 and 2 of a dependence parameter, plus one untied limit.
TEST(ValueLimits, DependenceModePassOrder)
{
    TFreeItem<TFloatParamItem> item;
    TFloatParamMaxMinEqLimitItems* limits = item->GetValueLimits();
    // The default limits are removed so that the three ranges added below have the indexes 0, 1
    // and 2 used in the table.
    limits->DelAllItems();
    auto addRange = [&](double min, double max, bool tied, double tie) {
        // The cast is unchecked and relies on Add creating a range limit in this collection.
        auto* range = static_cast<TFloatParamMaxMinLimitItem*>(limits->Add());
        range->SetMinValue(min);
        range->SetMaxValue(max);
        range->SetMinValueCheckOn(true);
        range->SetMaxValueCheckOn(true);
        range->SetDependenceModeEnabled(tied);
        range->SetDependenceValueInFloat(tie);
        return range;
    };
    addRange(0, 10, true, 1);
    addRange(20, 30, true, 2);
    TFloatParamMaxMinLimitItem* untied = addRange(100, 200, false, -1);
    item->GetDependenceSettings()->GetValueLimitsDependenceSettings()->SetDependenceMode(
        TDependenceValueLimitsMode::dpVLMode_ParamValue);
    // The selection is written by hand. In the running program it comes from the dependence
    // parameter's value.
    limits->SetSelectedDependenceValueInFloat(2);

    struct Case {
        double value;
        bool in;
        int lastRefused;
    };
    const Case cases[] = {
        { 25, true, -1 }, // the limit tied to 2 accepts
        { 5, false, 2 }, // the limit tied to 1 does not take part; the untied one refuses last
        { 150, true, 1 }, // tied limit refuses, the untied fallback accepts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(limits->IsValueInLimits(0, c.value), c.in);
        // For 5 the range at index 0 would accept, but it is tied to 1 and is not asked; index 1
        // refuses, then the untied index 2 does, which leaves 2. For 150 the refusal by index 1
        // stays recorded although index 2 accepts.
        EXPECT_EQ(limits->GetLastNotInLimitsSelectedLimitItemIndex(), c.lastRefused);
    }
    double first = 0;
    uint8_t unit = 0;
    EXPECT_TRUE(limits->GetFirstLimitInOkValue(first, unit));
    // The lower bound of the selected range. Without regard to the selection, the range at index 0
    // would give 0.
    EXPECT_EQ(first, 20);

    // Without mode the same limits apply all at once.
    item->GetDependenceSettings()->GetValueLimitsDependenceSettings()->SetDependenceMode(
        TDependenceValueLimitsMode::dpVLMode_Off);
    // The selected value is still 2, but with the mode off it has no effect and the range 0 to 10
    // accepts 5.
    EXPECT_TRUE(limits->IsValueInLimits(0, 5));

    // In dependence mode with no limit switched on, nothing passes.
    item->GetDependenceSettings()->GetValueLimitsDependenceSettings()->SetDependenceMode(
        TDependenceValueLimitsMode::dpVLMode_ParamValue);
    for (int i = 0; i < limits->Count(); ++i)
        limits->GetItem(i)->SetLimitCheckOnEnabled(false);
    // The opposite of the result without dependence mode, where a collection with no active limit
    // accepts everything.
    EXPECT_FALSE(limits->IsValueInLimits(0, 5));
    (void)untied;
}

// The bounds are not set here, so the test relies on the item's default ones. Each code unit of
// the text is held against them: "Ab1" fails on its third character alone, and "zz" passes, which
// an ordinary comparison with "z" would refuse. An empty text has nothing to refuse.
TEST(ValueLimits, StringLimitsCompareUtf16CodeUnits)
{
    struct Case {
        const char16_t* text;
        bool minOn, maxOn;
        bool in;
    };
    const Case cases[] = {
        { u"Abc", true, true, true },
        { u"Ab1", true, true, false }, // '1' lies below 'A'
        { u"zz", false, true, true },
        { u"", true, true, true },
        { u"A\u00e9", true, true, false }, // U+00E9 lies above 'z'
        { u"\U0001F600", false, true, false }, // a surrogate pair: both units lie above 'z'
        { u"\U0001F600", true, false, true },
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        TFreeItem<TStringParamItem> item;
        TStringParamMaxMinLimitItem* range = item->GetMaxMinValueLimit1();
        range->SetMinValueCheckOn(c.minOn);
        range->SetMaxValueCheckOn(c.maxOn);
        EXPECT_EQ(item->GetValueLimits()->IsValueInLimits(text), c.in);
    }
}

TEST(ValueLimits, StringEqualityIsCaseSensitive)
{
    TFreeItem<TStringParamItem> item;
    TStringParamEqualLimitItem* equal = item->GetEqualValueLimit();
    equal->SetEqualValue(QStringLiteral("Auto"));
    // The equality check is off until it is switched on below, so a differing text passes.
    EXPECT_TRUE(item->GetValueLimits()->IsValueInLimits(QStringLiteral("auto")));
    equal->SetLimitCheckOn(true);
    EXPECT_FALSE(item->GetValueLimits()->IsValueInLimits(QStringLiteral("auto")));
    EXPECT_TRUE(item->GetValueLimits()->IsValueInLimits(QStringLiteral("Auto")));
    QString first;
    EXPECT_TRUE(item->GetValueLimits()->GetFirstLimitInOkValue(first));
    // An equality limit offers its own value as the first acceptable one.
    EXPECT_EQ(first, "Auto");
}

TEST(ValueLimits, IntegerAndByteBounds)
{
    TFreeItem<TIntegerParamItem> integer;
    integer->GetMaxMinValueLimit1()->SetMinValue(-50);
    EXPECT_EQ(integer->GetMaxMinValueLimit1()->GetMinValue(), -50);
    TFreeItem<TByteParamItem> byte;
    byte->GetMaxMinValueLimit1()->SetMaxValue(uint8_t(255));
    EXPECT_EQ(byte->GetMaxMinValueLimit1()->GetMaxValue(), 255);
}

// Dependence values are read and written with a point, whatever decimal separator is set. The
// guard sets a comma for the whole test to prove it.
TEST(ValueLimits, DependenceValueTexts)
{
    TDecimalSeparatorGuard comma(u',');
    TFreeItem<TFloatParamItem> real;
    TFloatParamMaxMinLimitItem* range = real->GetMaxMinValueLimit1();
    range->SetDependenceValueInStr(QStringLiteral("2.5"));
    EXPECT_EQ(range->GetDependenceValueInFloat(), 2.5);
    EXPECT_EQ(range->GetDependenceValueInStr(), "2.5");
    range->SetDependenceValueInStr(QStringLiteral("abc"));
    // Text that is not a number is ignored, and the last good value stays.
    EXPECT_EQ(range->GetDependenceValueInFloat(), 2.5);

    TFreeItem<TStringParamItem> text;
    TStringParamMaxMinLimitItem* textRange = text->GetMaxMinValueLimit1();
    textRange->SetDependenceValueInStr(QStringLiteral("abc"));
    EXPECT_EQ(textRange->GetDependenceValueInStr(), "abc");
    // A string limit keeps its dependence value as text. Read as a number it gives -1, and the
    // numeric write below changes nothing.
    EXPECT_EQ(textRange->GetDependenceValueInFloat(), -1);
    textRange->SetDependenceValueInFloat(7);
    EXPECT_EQ(textRange->GetDependenceValueInFloat(), -1);
}

TEST(ValueLimits, ALimitChangeRechecksTheOwner)
{
    FloatLimitFixture f;
    f.item->SetValue(50);
    // Attached after the value is written, so it records just what the limit changes cause.
    TRecordingLink link(f.item.Item);
    int changes = 0;
    f.limits()->OnChanged = [&](TObject*) { ++changes; };
    f.SetRange(0, 10, true, true);
    EXPECT_FALSE(f.item->GetValueValid());
    // Validity flips once. 50 passes while both checks are off and also when the minimum of 0 is
    // switched on; it is the maximum of 10, switched on last, that refuses it.
    EXPECT_EQ(link.Count("Valid"), 1);
    EXPECT_TRUE(f.limits()->GetModified());
    EXPECT_GT(changes, 0);
}

TEST(ValueLimits, DisplayNames)
{
    FloatLimitFixture f;
    // The number is the limit's index in two digits; a caption is appended after an underscore.
    EXPECT_EQ(f.range()->GetDisplayName(), "LimitItem_01");
    f.range()->SetLimitCaption(QStringLiteral("Low"));
    EXPECT_EQ(f.range()->GetDisplayName(), "LimitItem_01_Low");
}

TEST(ValueLimits, AssignCopiesEveryKindOfLimit)
{
    TFreeItem<TFloatParamItem> source;
    TFloatParamMaxMinEqLimitItems* limits = source->GetValueLimits();
    limits->GetItem(1)->SetMaxValue(9.5);
    limits->GetItem(1)->SetMaxValueCheckOn(true);
    // A string limit goes into a float collection as the fourth entry. The string item is a
    // temporary that ends with this statement, so the added limit must not depend on it
    // afterwards.
    limits->AddFromOtherItem(TFreeItem<TStringParamItem>().Item->GetEqualValueLimit());
    limits->SetSelectedDependenceValueInFloat(3);
    TFloatParamMaxMinEqLimitItems copy(nullptr);
    copy.Assign(limits);
    // Stops the test here if the count is wrong, because the lines below read index 3.
    ASSERT_EQ(copy.Count(), 4);
    EXPECT_EQ(copy.GetItem(1)->GetMaxValue(), 9.5);
    // Read through the base class, since this entry is not a float limit. The class name shows
    // that Assign rebuilt the entry's own type.
    EXPECT_EQ(copy.TBaseMaxMinEqLimitItems::GetItem(3)->ClassName(), "TStringParamEqualLimitItem");
    EXPECT_EQ(copy.GetSelectedDependenceValueInFloat(), 3);
    EXPECT_EQ(copy.GetModified(), limits->GetModified());
}
