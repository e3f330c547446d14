// Assignment, refusal, previous value and re-check of the four typed items.

#include "ParamTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// The same value 11 is tried twice against a maximum of 10, first with refusal on and then with it
// off, to show that a limit by itself marks a value and does not block it.
TEST(TypedParamItem, FloatRefusesOutOfLimitValuesOnlyWhenAsked)
{
    TFreeItem<TFloatParamItem> item;
    TFloatParamMaxMinLimitItem* range = item->GetMaxMinValueLimit1();
    range->SetMaxValue(10.0);
    range->SetMaxValueCheckOn(true);
    range->SetMinValueCheckOn(true);
    item->SetValue(5);
    item->SetDisabledWrongValueAssigment(true);
    // Attached after the setup, so its list starts empty and the refused assignment can be checked
    // by the absence of events.
    TRecordingLink link(item.Item);

    EXPECT_FALSE(item->SetValue(11));
    EXPECT_EQ(item->GetValue(), 5);
    EXPECT_EQ(item->GetValueInStr(), "5");
    EXPECT_TRUE(item->GetValueValid());
    EXPECT_TRUE(link.Events.isEmpty());

    item->SetDisabledWrongValueAssigment(false);
    EXPECT_TRUE(item->SetValue(11));
    EXPECT_EQ(item->GetValue(), 11);
    EXPECT_FALSE(item->GetValueValid());
    // The value goes from valid at 5 to invalid at 11, which is one change of validity and so one
    // event.
    EXPECT_EQ(link.Count("Valid"), 1);
}

TEST(TypedParamItem, AnEqualValueIsNoAssignment)
{
    TFreeItem<TFloatParamItem> item;
    TRecordingLink link(item.Item);
    EXPECT_TRUE(item->SetValue(5));
    // The text changed and the value changed: the links hear the value twice.
    EXPECT_EQ(link.Count("Value"), 2);
    link.Events.clear();
    // The return value tells whether something was assigned, so false here means "already 5" and
    // not a refusal.
    EXPECT_FALSE(item->SetValue(5));
    EXPECT_TRUE(link.Events.isEmpty());
    // NaN never equals: each NaN is a new value.
    EXPECT_TRUE(item->SetValue(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_TRUE(item->SetValue(std::numeric_limits<double>::quiet_NaN()));
}

// Going back stores the value that was left as the new previous one. From 1 and 2 the first call
// gives 1 and remembers 2, so the second call gives 2 again.
TEST(TypedParamItem, SetValueToLastTogglesBetweenTheLastTwoValues)
{
    TFreeItem<TIntegerParamItem> item;
    item->SetValue(1);
    item->SetValue(2);
    item->SetValueToLast();
    EXPECT_EQ(item->GetValue(), 1);
    item->SetValueToLast();
    EXPECT_EQ(item->GetValue(), 2);
}

// Gives the same number to a float, an integer and a byte item and compares how each narrows it.
TEST(TypedParamItem, SetValueAsDoubleByType)
{
    struct Case {
        double given;
        bool floatTaken;
        double floatValue;
        bool integerTaken;
        int32_t integerValue;
        bool byteTaken;
        uint8_t byteValue;
    };
    // Fractions are cut toward zero, so -1.9 becomes -1. A byte keeps the low eight bits: 300
    // gives 300 - 256 = 44, -1 gives 255 and 256 gives 0. An integer refuses 3e10 as out of range,
    // while the byte takes its low bits, which are 0. NaN is taken by the float item alone.
    const Case cases[] = {
        { 300.7, true, 300.7, true, 300, true, 44 },
        { -1.9, true, -1.9, true, -1, true, 255 },
        { 255.99, true, 255.99, true, 255, true, 255 },
        { 256, true, 256, true, 256, true, 0 },
        { 3e10, true, 3e10, false, 0, true, 0 },
        { std::numeric_limits<double>::quiet_NaN(), true, 0, false, 0, false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        // New items for every case, so each starts from 0 and no earlier value affects the result.
        TFreeItem<TFloatParamItem> real;
        TFreeItem<TIntegerParamItem> integer;
        TFreeItem<TByteParamItem> byte;
        EXPECT_EQ(real->SetValueAsDouble(c.given), c.floatTaken);
        // NaN is unequal to itself, so comparing it would fail even after a correct assignment.
        if (!std::isnan(c.given)) {
            EXPECT_EQ(real->GetValue(), c.floatValue);
        }
        EXPECT_EQ(integer->SetValueAsDouble(c.given), c.integerTaken);
        EXPECT_EQ(integer->GetValue(), c.integerValue);
        // A new byte item already holds 0. A number that narrows to 0, such as 256, is therefore
        // an equal value and returns false although it was not refused.
        EXPECT_EQ(byte->SetValueAsDouble(c.given), c.byteTaken && c.byteValue != 0);
        EXPECT_EQ(byte->GetValue(), c.byteValue);
    }
}

TEST(TypedParamItem, StringIsCutToItsMaximumLength)
{
    TFreeItem<TStringParamItem> item;
    TRecordingLink link(item.Item);
    item->SetStrMaxLength(8);
    EXPECT_TRUE(item->SetValue(QStringLiteral("ABCDEFGHIJKL")));
    EXPECT_EQ(item->GetValue(), "ABCDEFGH");
    EXPECT_TRUE(item->GetValueChangedATLastAssignment());
    // The cut text equals the stored one: nothing changes.
    EXPECT_FALSE(item->SetValue(QStringLiteral("ABCDEFGH")));

    link.Events.clear();
    // A shorter limit also applies to the text already stored: it is cut at once and reported as
    // one value change.
    item->SetStrMaxLength(4);
    EXPECT_EQ(item->GetValue(), "ABCD");
    EXPECT_EQ(link.Count("Value"), 1);
    // Zero means no limit, so all twelve characters are kept.
    item->SetStrMaxLength(0);
    EXPECT_TRUE(item->SetValue(QStringLiteral("ABCDEFGHIJKL")));
    EXPECT_EQ(item->GetValue(), "ABCDEFGHIJKL");
}

// The return value and the changed flag answer different questions. "ABCD" differs from the stored
// "ABC", so the call returns true, but after the cut the text is "ABC" again and the flag stays
// false.
TEST(TypedParamItem, StringCutBackToThePreviousTextIsNoChange)
{
    TFreeItem<TStringParamItem> item;
    item->SetStrMaxLength(3);
    item->SetValue(QStringLiteral("ABC"));
    EXPECT_TRUE(item->SetValue(QStringLiteral("ABCD")));
    EXPECT_EQ(item->GetValue(), "ABC");
    EXPECT_FALSE(item->GetValueChangedATLastAssignment());
}

// For a string item the limits apply to single characters, and this call drops those outside them.
// Without limits the text passes whole.
TEST(TypedParamItem, StringSetValueWithCheckKeepsAllowedCharacters)
{
    TFreeItem<TStringParamItem> item;
    EXPECT_TRUE(item->SetValueWithCheck(QStringLiteral("ab1C")));
    EXPECT_EQ(item->GetValue(), "ab1C");

    TStringParamMaxMinLimitItem* range = item->GetMaxMinValueLimit1();
    range->SetMinValue(u'A');
    range->SetMaxValue(u'Z');
    range->SetMaxValueCheckOn(true);
    range->SetMinValueCheckOn(true);
    // Emptied first, so the "C" found afterwards comes from the filtered text.
    item->SetValue(QString());
    EXPECT_TRUE(item->SetValueWithCheck(QStringLiteral("ab1C")));
    // With the range A to Z, the characters a, b and 1 are dropped from "ab1C" and C remains.
    EXPECT_EQ(item->GetValue(), "C");

    item->SetDisabledWrongValueAssigment(true);
    // No character of "xy" lies within A to Z, and with refusal on the call leaves the old text
    // alone.
    EXPECT_FALSE(item->SetValueWithCheck(QStringLiteral("xy")));
    EXPECT_EQ(item->GetValue(), "C");
}

TEST(TypedParamItem, StringDefaultAndSavedTextsAreKeptApart)
{
    TFreeItem<TStringParamItem> item;
    item->SetDefaultValueInStr(QStringLiteral("default"));
    item->SetSavedValueInStr(QStringLiteral("saved"));
    EXPECT_EQ(item->GetSavedValueInStr(), "saved");
    EXPECT_EQ(item->GetDefaultValueInStr(), "default");
    item->ResetValueToDefault();
    EXPECT_EQ(item->GetValue(), "default");
    // The changed state compares with the saved text and not with the default, so a reset to the
    // default counts as a change here.
    EXPECT_TRUE(item->GetValueChanged());
    item->ResetValueToSaved();
    EXPECT_FALSE(item->GetValueChanged());
}

// A number is stored as text with the set number of decimals, so reading it back gives the rounded
// 2.35 and not the 2.345 that was given.
TEST(TypedParamItem, StringTakesANumberByItsFloatMask)
{
    TFreeItem<TStringParamItem> item;
    item->SetDecimalNum(2);
    EXPECT_TRUE(item->SetValueAsDouble(2.345));
    EXPECT_EQ(item->GetValue(), "2.35");
    double back = 0;
    EXPECT_TRUE(item->GetValueAsDouble(back));
    EXPECT_EQ(back, 2.35);
    item->SetValue(QStringLiteral("abc"));
    // A text that is not a number is reported by the return value.
    EXPECT_FALSE(item->GetValueAsDouble(back));
}

TEST(TypedParamItem, DefaultAndSavedTextsParseByType)
{
    TFreeItem<TIntegerParamItem> integer;
    TFreeItem<TByteParamItem> byte;
    integer->SetDefaultValueInStr(QStringLiteral("12.9"));
    EXPECT_EQ(integer->GetDefaultValue(), 12);
    // The fraction of "12.9" is cut, not rounded, and the text form is filled with zeros to four
    // digits.
    EXPECT_EQ(integer->GetDefaultValueInStr(), "0012");
    byte->SetSavedValueInStr(QStringLiteral("258"));
    // The byte item keeps the low eight bits here too: 258 - 256 = 2.
    EXPECT_EQ(byte->GetSavedValue(), 2);
    byte->SetSavedValueInStr(QStringLiteral("x"));
    // A text that does not parse leaves the earlier saved value of 2 in place.
    EXPECT_EQ(byte->GetSavedValue(), 2);
}

// An item counts as changed while its value differs from the saved one. That state ends either by
// saving the current value or by going back to the saved one, and both ways are taken here.
TEST(TypedParamItem, SavedValueDecidesTheChangedState)
{
    TFreeItem<TFloatParamItem> item;
    item->SetValue(3);
    EXPECT_TRUE(item->GetValueChanged());
    item->MarkValueSaved();
    EXPECT_FALSE(item->GetValueChanged());
    EXPECT_EQ(item->GetSavedValue(), 3);
    item->SetValue(4);
    item->ResetValueToSaved();
    EXPECT_EQ(item->GetValue(), 3);
    EXPECT_FALSE(item->GetValueChanged());
}

// When an item converts by unit code, the saved value alone does not settle the state.
// MarkValueSaved leaves the item changed, and it takes the call that also saves unit code 45 to
// clear it.
TEST(TypedParamItem, SavedUnitCodeKeepsAConvertingItemChanged)
{
    TFreeItem<TFloatParamItem> item;
    item->SetAutoValueConvertOnByUnitCode(true);
    item->SetValueUnitCode(45);
    item->SetValue(3);
    item->MarkValueSaved();
    EXPECT_TRUE(item->GetValueChanged());
    item->SetValueOkSavedWithUnit();
    EXPECT_FALSE(item->GetValueChanged());
    EXPECT_EQ(item->GetSavedValueUnitCode(), 45);
}

// Between BeginUpdate and EndUpdate the two assignments are silent. At the end they are reported
// together, with a single "Value" where one assignment outside a bracket sends two.
TEST(TypedParamItem, ValueUpdateBracketSendsOneValueChange)
{
    TFreeItem<TFloatParamItem> item;
    item->GetMaxMinValueLimit1()->SetMaxValueCheckOn(true);
    TRecordingLink link(item.Item);
    item->BeginUpdate();
    item->SetValue(1);
    item->SetValue(2);
    EXPECT_EQ(link.Events, QStringList({ "Begin" }));
    item->EndUpdate();
    EXPECT_EQ(link.Events, QStringList({ "Begin", "Changed", "Value", "Valid", "End" }));
}

// Asks whether a value would be accepted. The limits are inclusive, so -50 passes and 51 does not.
// The text "12.5" is refused for an integer, although a default given as text is cut to a whole
// number.
TEST(TypedParamItem, NewValueIsPossibleAssignInAssignsNothing)
{
    TFreeItem<TIntegerParamItem> item;
    TIntegerParamMaxMinLimitItem* range = item->GetMaxMinValueLimit1();
    range->SetMinValue(-50);
    range->SetMaxValue(50);
    range->SetMinValueCheckOn(true);
    range->SetMaxValueCheckOn(true);
    EXPECT_TRUE(item->NewValueIsPossibleAssignIn(-50));
    EXPECT_FALSE(item->NewValueIsPossibleAssignIn(51.0));
    EXPECT_TRUE(item->NewValueIsPossibleAssignIn(QStringLiteral("12")));
    EXPECT_FALSE(item->NewValueIsPossibleAssignIn(QStringLiteral("12.5")));
    EXPECT_FALSE(item->NewValueIsPossibleAssignIn(QStringLiteral("abc")));
    // The accepted candidates -50 and 12 must not have reached the item, which still holds its
    // initial 0.
    EXPECT_EQ(item->GetValue(), 0);

    TFreeItem<TStringParamItem> text;
    text->GetEqualValueLimit()->SetEqualValue(QStringLiteral("2.5"));
    text->GetEqualValueLimit()->SetLimitCheckOn(true);
    // The number 2.5 is turned into text before the comparison and matches. "2.50" is the same
    // number but another text, so it fails.
    EXPECT_TRUE(text->NewValueIsPossibleAssignIn(2.5));
    EXPECT_FALSE(text->NewValueIsPossibleAssignIn(QStringLiteral("2.50")));
}

TEST(TypedParamItem, FirstLimitOkValueMovesTheValueIntoItsLimits)
{
    TFreeItem<TFloatParamItem> item;
    item->SetValue(50);
    // The saved value 7 lies outside the range 10 to 20, so the two results, 10 from the limits
    // and 7 from the fallback, cannot be confused.
    item->SetSavedValue(7);
    TFloatParamMaxMinLimitItem* range = item->GetMaxMinValueLimit1();
    range->SetMinValue(10.0);
    range->SetMaxValue(20.0);
    range->SetMinValueCheckOn(true);
    range->SetMaxValueCheckOn(true);
    item->SetValueToFirstLimitOkValueWithUnit();
    // The value moves to the minimum, not to the nearest limit: 50 is closer to 20 but becomes 10.
    EXPECT_EQ(item->GetValue(), 10);
    EXPECT_TRUE(item->GetValueValid());
    // No usable limit: the value falls back to the saved one.
    range->SetMinValueCheckOn(false);
    range->SetMaxValueCheckOn(false);
    item->SetValueToFirstLimitOkValueWithUnit();
    EXPECT_EQ(item->GetValue(), 7);
}
