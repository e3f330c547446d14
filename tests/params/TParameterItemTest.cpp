#include "OlderParamsTestSupport.h"

#include "platform/Clock.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>

namespace {

// Records what an item's link and events see, in call order.
struct TItemRecorder {
    TParamEventsLink Link;
    QStringList Calls;

    explicit TItemRecorder(TParameterItem* Item)
    {
        Link.SetOnChanged([this](TObject*, int32_t index) { Calls << QStringLiteral("link changed %1").arg(index); });
        Link.SetOnValueChange([this](TObject*, float newValue, float oldValue) {
            Calls << QStringLiteral("link value %1<-%2").arg(newValue).arg(oldValue);
        });
        Link.SetOnValueTooBig([this](TObject*, float maxValue, float value) {
            Calls << QStringLiteral("link too big %1>%2").arg(value).arg(maxValue);
        });
        Link.SetOnValueTooSmall([this](TObject*, float minValue, float value) {
            Calls << QStringLiteral("link too small %1<%2").arg(value).arg(minValue);
        });
        Item->RegisterLink(&Link);
        Item->SetOnItemChanged([this](TObject*, int32_t index) { Calls << QStringLiteral("changed %1").arg(index); });
        Item->SetOnItemValueChange([this](TObject*, float newValue, float oldValue) {
            Calls << QStringLiteral("value %1<-%2").arg(newValue).arg(oldValue);
        });
        Item->SetOnItemValueTooBig([this](TObject*, float maxValue, float value) {
            Calls << QStringLiteral("too big %1>%2").arg(value).arg(maxValue);
        });
        Item->SetOnItemValueTooSmall([this](TObject*, float minValue, float value) {
            Calls << QStringLiteral("too small %1<%2").arg(value).arg(minValue);
        });
    }
};

class TParameterItemTest : public ::testing::Test {
protected:
    TParameterItemTest()
    {
        SetClock(&FClock);
        Item = Items->GetItem(0);
    }
    ~TParameterItemTest() override { SetClock(nullptr); }

    TManualClock FClock { 45000.25 };
    TFormatSettingsGuard FFormat;
    std::unique_ptr<TParameterItems> Items = MakeItems({ 12 });
    TParameterItem* Item;
};

TEST_F(TParameterItemTest, StartsWithTheDefaultsOfInit)
{
    auto fresh = std::make_unique<TParameterItems>(nullptr);
    TParameterItem* item = fresh->Add();
    EXPECT_EQ(item->GetParameterNumberID(), -1);
    EXPECT_EQ(item->GetNumStr(), QString());
    EXPECT_EQ(item->GetDisplayName(), QStringLiteral("Pxx"));
    EXPECT_FALSE(item->GetUsed());
    EXPECT_EQ(item->GetValueInStr(), QStringLiteral("0,000"));
    EXPECT_EQ(item->GetDefaultValueInStr(), QStringLiteral("0,000"));
    EXPECT_EQ(item->GetValueDecimalNum(), 3);
    EXPECT_EQ(item->GetStatusIndex(), -1);
    EXPECT_EQ(item->GetValueType(), TParamValueType::t_pvalue_single);
    EXPECT_EQ(item->GetParamGroup(), TParamItemBesorolasType::pt_Normal);
    EXPECT_EQ(item->GetDigitSegmentedTypeUsedFree().Bits(), 0x0Fu);
    EXPECT_TRUE(item->GetValueUnitDimVisible());
    EXPECT_EQ(item->GetIndexID_SetByUser(), 0);
}

TEST_F(TParameterItemTest, NumberAndNumberText)
{
    EXPECT_EQ(Item->GetNumStr(), QStringLiteral("P12"));
    Item->SetParameterNumberID(5);
    EXPECT_EQ(Item->GetNumStr(), QStringLiteral("P05"));
    EXPECT_EQ(Item->GetDisplayName(), QStringLiteral("P05"));
    Item->SetParameterNumberID(-1);
    EXPECT_EQ(Item->GetNumStr(), QString());

    EXPECT_TRUE(Item->SetNumStr(QStringLiteral("p17")));
    EXPECT_EQ(Item->GetParameterNumberID(), 17);
    EXPECT_EQ(Item->GetNumStr(), QStringLiteral("P17"));
    for (const char* refused : { "X17", "P", "P-1", "P1a", "P+3" }) {
        EXPECT_FALSE(Item->SetNumStr(QString::fromLatin1(refused))) << refused;
        EXPECT_EQ(Item->GetParameterNumberID(), 17) << refused;
    }
    EXPECT_TRUE(Item->SetNumStr(QString()));
    EXPECT_EQ(Item->GetParameterNumberID(), -1);
}

TEST_F(TParameterItemTest, ValueTextFollowsTheKindAndTheProgramNumberFormat)
{
    Item->SetValueType(TParamValueType::t_pvalue_integer);
    Item->SetValue(7);
    EXPECT_EQ(Item->GetValueInStr(), QStringLiteral("0007"));
    Item->SetValue(12345.9f);
    EXPECT_EQ(Item->GetValueInStr(), QStringLiteral("12345"));

    Item->SetValueType(TParamValueType::t_pvalue_single);
    Item->SetValueDecimalNum(2);
    FFormat.Use(u'.', u',');
    Item->SetValue(2468.5678f);
    EXPECT_EQ(Item->GetValueInStr(), QStringLiteral("2,468.57"));
    FFormat.Use(u',', u'.');
    Item->SetValue(1234.5f);
    EXPECT_EQ(Item->GetValueInStr(), QStringLiteral("1.234,50"));

    Item->SetValueDecimalNum(9);
    EXPECT_EQ(Item->GetValueDecimalNum(), 4);
    Item->SetValue(std::nanf(""));
    EXPECT_EQ(Item->GetValueInStr(), QStringLiteral("NAN"));
}

// The value's text is made when it is first read, but always in the form the item had when the value was
// set: what changes afterwards (decimals, kind, separators) shows only with the next value, as when the
// text was made at once.
TEST_F(TParameterItemTest, ValueTextKeepsTheFormOfTheMomentTheValueWasSet)
{
    struct TCase {
        const char* Name;
        std::function<void(TParameterItem*)> After;
        QString Expected;
    };
    const TCase cases[] = {
        { "decimals", [](TParameterItem* item) { item->SetValueDecimalNum(1); }, QStringLiteral("1,234.57") },
        { "separators", [this](TParameterItem*) { FFormat.Use(u',', u'.'); }, QStringLiteral("1,234.57") },
        { "to integer", [](TParameterItem* item) { item->SetValueType(TParamValueType::t_pvalue_integer); },
            QStringLiteral("1,234.57") },
        // A text item's value is its text: the number's text as it was.
        { "to text", [](TParameterItem* item) { item->SetValueType(TParamValueType::t_pvalue_string); },
            QStringLiteral("1,234.57") },
        { "to four characters", [](TParameterItem* item) { item->SetValueType(TParamValueType::t_pvalue_string4); },
            UnpackString4(std::bit_cast<uint32_t>(1234.5678f)) },
    };
    for (const TCase& c : cases) {
        FFormat.Use(u'.', u',');
        TParameterItem* item = Items->AddUsed();
        item->SetValueDecimalNum(2);
        item->SetValue(1234.5678f);
        c.After(item);
        // A copy made before the first read shows the same text.
        TParameterItem* copy = Items->Add();
        copy->Assign(item);
        EXPECT_EQ(item->GetValueInStr(), c.Expected) << c.Name;
        EXPECT_EQ(copy->GetValueInStr(), c.Expected) << c.Name;
    }

    // The next value takes the item's form of then.
    FFormat.Use(u',', u'.');
    Item->SetValueDecimalNum(1);
    Item->SetValue(2.5f);
    FFormat.Use(u'.', u',');
    EXPECT_EQ(Item->GetValueInStr(), QStringLiteral("2,5"));
    Item->SetValue(3.5f);
    EXPECT_EQ(Item->GetValueInStr(), QStringLiteral("3.5"));
    // A refused value keeps the value and makes its text anew (in the form of now).
    Item->SetValueDecimalNum(2);
    Item->SetMaxValueCheck(true);
    EXPECT_FALSE(Item->SetValue(9));
    EXPECT_EQ(Item->GetValueInStr(), QStringLiteral("3.50"));
}

TEST_F(TParameterItemTest, AValueAboveTheMaximumCallsOnlyTheTooBigEventsAndIsRefused)
{
    Item->SetValue(5);
    Item->SetMaxValue(10);
    Item->SetMaxValueCheck(true);
    Item->SetMinValue(0);
    Item->SetMinValueCheck(true);
    TItemRecorder recorder(Item);

    EXPECT_FALSE(Item->SetValue(11));
    EXPECT_EQ(recorder.Calls, QStringList({ "link too big 11>10", "too big 11>10" }));
    EXPECT_EQ(Item->GetValue(), 5.0f);
    EXPECT_FALSE(Item->ThisValueIsPossibleAssignIn(11));

    recorder.Calls.clear();
    EXPECT_FALSE(Item->SetValue(-1));
    EXPECT_EQ(recorder.Calls, QStringList({ "link too small -1<0", "too small -1<0" }));
    EXPECT_TRUE(Item->ThisValueIsPossibleAssignIn(10));
}

TEST_F(TParameterItemTest, AssignmentNotifiesLinksBeforeEventsAndMarksTheValueChanged)
{
    Item->ValueChangeOK();
    TItemRecorder recorder(Item);
    EXPECT_TRUE(Item->SetValue(3));
    EXPECT_EQ(recorder.Calls, QStringList({ "link changed 0", "link value 3<-0", "changed 0", "value 3<-0" }));
    EXPECT_TRUE(Item->GetValueChanged());
    EXPECT_TRUE(Item->GetValueChangedAtLastAssign());
    EXPECT_EQ(Item->GetValueChangedTime(), 45000.25);

    // The same value again: nothing new while the value is marked changed ...
    recorder.Calls.clear();
    EXPECT_TRUE(Item->SetValue(3));
    EXPECT_TRUE(recorder.Calls.isEmpty());
    EXPECT_FALSE(Item->GetValueChangedAtLastAssign());
    // ... but once confirmed, an equal assignment is reported again and marks it changed.
    Item->ValueChangeOK();
    recorder.Calls.clear();
    EXPECT_TRUE(Item->SetValue(3));
    EXPECT_EQ(recorder.Calls.size(), 4);
    EXPECT_TRUE(Item->GetValueChanged());
}

TEST_F(TParameterItemTest, ChangesInsideAnUpdateBracketEndInOneNotification)
{
    TItemRecorder recorder(Item);
    Item->BeginUpdate();
    Item->BeginUpdate();
    Item->SetName(QStringLiteral("Level"));
    Item->SetValue(4);
    Item->SetChecked(true);
    Item->EndUpdate();
    EXPECT_TRUE(recorder.Calls.isEmpty());
    Item->EndUpdate();
    EXPECT_EQ(recorder.Calls, QStringList({ "link changed 0", "link value 4<-0", "changed 0", "value 4<-0" }));
    recorder.Calls.clear();
    Item->EndUpdate();
    EXPECT_TRUE(recorder.Calls.isEmpty());
}

TEST_F(TParameterItemTest, TextItemsRefuseNumbersAndCutTheirText)
{
    Item->SetValueType(TParamValueType::t_pvalue_string);
    EXPECT_FALSE(Item->SetValue(1));
    EXPECT_FALSE(Item->ThisValueIsPossibleAssignIn(1));
    Item->SetValueInStrMaxLength(5);
    Item->SetValueInStr(QStringLiteral("Tank number one"));
    EXPECT_EQ(Item->GetValueInStr(), QStringLiteral("Tank "));
    Item->SetValueInStrMaxLength(0);
    Item->SetValueInStr(QStringLiteral("Tank number one"));
    Item->SetValueInStrMaxLength(4);
    EXPECT_EQ(Item->GetValueInStr(), QStringLiteral("Tank"));
}

TEST_F(TParameterItemTest, FourCharacterTextsArePackedIntoTheBits)
{
    Item->SetValueType(TParamValueType::t_pvalue_string4);
    Item->SetValueInStr(QStringLiteral("AB"));
    EXPECT_EQ(Item->GetValueBits(), 0x00004241u);
    EXPECT_EQ(Item->GetValueInStr(), QStringLiteral("AB"));
    EXPECT_EQ(Item->GetValueInStrMaxLength(), 4);

    Item->SetValueInStr(QStringLiteral("ABCDEF"));
    EXPECT_EQ(Item->GetValueBits(), 0x44434241u);
    EXPECT_EQ(Item->GetValueInStr(), QStringLiteral("ABCD"));

    // Switching a number to four characters shows its bits.
    TParameterItem* other = Items->AddUsed();
    other->SetValue(std::bit_cast<float>(0x5A595857u));
    other->SetValueType(TParamValueType::t_pvalue_string4);
    EXPECT_EQ(other->GetValueInStr(), QStringLiteral("WXYZ"));

    // A number assigned to a four-character item makes it a single item again.
    Item->SetValue(2.5f);
    EXPECT_EQ(Item->GetValueType(), TParamValueType::t_pvalue_single);
}

TEST_F(TParameterItemTest, FourCharacterBitsSurviveConfirmAndResetExactly)
{
    // A signalling-NaN pattern and a denormal: either is lost by any trip through float arithmetic.
    for (const uint32_t bits : { 0x7F800101u, 0x00004241u }) {
        Item->SetValueFromBits(bits);
        EXPECT_EQ(Item->GetValueType(), TParamValueType::t_pvalue_string4);
        Item->ValueChangeOK();
        Item->SetValueInStr(QStringLiteral("ZZZZ"));
        Item->ResetValueToLastOkValue();
        EXPECT_EQ(Item->GetValueBits(), bits);
        EXPECT_FALSE(Item->GetValueChanged());

        TParameterItem* copy = Items->Add();
        copy->Assign(Item);
        EXPECT_EQ(copy->GetValueBits(), bits);
        EXPECT_EQ(copy->GetValueInStr(), Item->GetValueInStr());
    }
}

TEST_F(TParameterItemTest, SettingTheSameBitsOnAFourCharacterItemNotifiesNothing)
{
    Item->SetValueFromBits(0x41424344u);
    TItemRecorder recorder(Item);
    Item->SetValueFromBits(0x41424344u);
    EXPECT_TRUE(recorder.Calls.isEmpty());
    Item->SetValueFromBits(0x41424345u);
    EXPECT_EQ(recorder.Calls.size(), 4);
}

struct TDigitRead {
    float Value;
    uint8_t Attrib;
    int32_t Selector;
    bool Ok;
    int32_t Expected;
};

class TGetValueATDigitTest : public TParameterItemTest, public ::testing::WithParamInterface<TDigitRead> { };

TEST_P(TGetValueATDigitTest, ReadsTheSelectedDigits)
{
    const TDigitRead& row = GetParam();
    Item->SetValue(row.Value);
    Item->SetAttrib(row.Attrib);
    int32_t value = 12345;
    EXPECT_EQ(Item->GetValueATDigit(row.Selector, value), row.Ok);
    EXPECT_EQ(value, row.Expected);
}

INSTANTIATE_TEST_SUITE_P(Selectors, TGetValueATDigitTest,
    ::testing::Values(TDigitRead { 2468, 0, 0, true, 2468 }, TDigitRead { 2468, 0, 1111, true, 2468 },
        TDigitRead { 2468, 0, 1, true, 8 }, TDigitRead { 2468, 0, 2, true, 6 }, TDigitRead { 2468, 0, 3, true, 4 },
        TDigitRead { 2468, 0, 4, true, 2 }, TDigitRead { 2468, 0, 11, true, 68 }, TDigitRead { 2468, 0, 110, true, 46 },
        TDigitRead { 2468, 0, 111, true, 468 }, TDigitRead { 2468, 0, 1100, true, 24 },
        TDigitRead { 2468, 0, 1110, true, 246 }, TDigitRead { 2468, 0, 5, false, -1 },
        TDigitRead { 7, 0, 1100, true, 0 }, TDigitRead { 12468.9f, 0, 1100, true, 24 },
        TDigitRead { 0x1A2B, 17, 1100, true, 0x1A }, TDigitRead { 0x1A2B, 17, 11, true, 0x2B },
        TDigitRead { 0x1A2B, 17, 1, true, 0xB }, TDigitRead { 0x1A2B, 17, 0, true, 0x1A2B },
        TDigitRead { 0x1A2B, 16, 1, true, 9 }, TDigitRead { NAN, 0, 1, false, -1 }));

struct TDigitWrite {
    float Value;
    int32_t DigitValue;
    int32_t Position;
    bool Pair;
    bool Ok;
    float Expected;
};

class TSetValueATDigitTest : public TParameterItemTest, public ::testing::WithParamInterface<TDigitWrite> { };

TEST_P(TSetValueATDigitTest, WritesDigitsOrRefusesWithoutChangingTheValue)
{
    const TDigitWrite& row = GetParam();
    Item->SetValue(row.Value);
    EXPECT_EQ(Item->SetValueATDigit(row.DigitValue, row.Position, row.Pair), row.Ok);
    EXPECT_EQ(Item->GetValue(), row.Expected);
}

INSTANTIATE_TEST_SUITE_P(Positions, TSetValueATDigitTest,
    ::testing::Values(TDigitWrite { 2468, 57, 2, false, true, 2457 }, TDigitWrite { 2468, 5, 3, false, true, 2568 },
        TDigitWrite { 2468, 5, 3, true, true, 2058 }, TDigitWrite { 2468, 0, 4, false, true, 468 },
        TDigitWrite { 2468, 13, 4, false, true, 1368 }, TDigitWrite { 70000, 1, 1, false, true, 4461 },
        // Refused: a two-digit write at the units digit would need a digit right of it.
        TDigitWrite { 2468, 57, 1, false, false, 2468 }, TDigitWrite { 2468, 5, 1, true, false, 2468 },
        // Refused: the result would not fit 16 bits.
        TDigitWrite { 65535, 9, 4, false, false, 65535 }, TDigitWrite { 60000, 99, 4, false, false, 60000 },
        TDigitWrite { 2468, 5, 5, false, false, 2468 }, TDigitWrite { 2468, 5, 0, false, false, 2468 },
        TDigitWrite { 2468, 100, 2, false, false, 2468 }, TDigitWrite { 2468, -1, 2, false, false, 2468 },
        TDigitWrite { -5, 1, 1, false, false, -5 }));

TEST_F(TParameterItemTest, ADigitWrittenIntoAValueNeverGivenLeavesItUnknown)
{
    Item->SetValue(2468);
    Item->SetValueKnown(false); // a definition's default, not the device's value
    for (const int selector : { 1, 3, 11, 1100 }) {
        EXPECT_TRUE(Item->SetValueATDigit(selector, 5.0f)) << selector;
        EXPECT_FALSE(Item->GetValueKnown()) << selector;
    }
    // The whole value typed is known, and a digit written into it afterwards keeps it so.
    EXPECT_TRUE(Item->SetValueATDigit(0, 1234.0f));
    EXPECT_TRUE(Item->GetValueKnown());
    EXPECT_TRUE(Item->SetValueATDigit(2, 7.0f));
    EXPECT_TRUE(Item->GetValueKnown());
    EXPECT_EQ(Item->GetValue(), 1274.0f);
}

// An item the device gave no value for (its read refused or never reached): a digit written into it leaves
// it not read; a whole value given to it is a new value, also one equal to what it held, which was never shown.
TEST_F(TParameterItemTest, AValueGivenToAnItemNotReadIsANewValue)
{
    Item->SetValue(2468);
    Item->ValueChangeOK();
    Item->SetValueKnown(false);
    Item->SetValueNotRead(true);
    EXPECT_TRUE(Item->SetValueATDigit(1, 5.0f));
    EXPECT_TRUE(Item->GetValueNotRead());
    EXPECT_FALSE(Item->GetValueKnown());
    EXPECT_TRUE(Item->SetValue(2465));
    EXPECT_TRUE(Item->GetValueChangedAtLastAssign());
    EXPECT_FALSE(Item->GetValueNotRead());
    EXPECT_TRUE(Item->GetValueKnown());
    EXPECT_TRUE(Item->GetValueChanged());
}

// The digits of an item not read become its value only once every digit of its layout was given (those
// outside the layout 0); until then nothing of the held value counts, and a write of the value it held is
// still news. A read (or a new not-read mark) forgets the digits given.
TEST_F(TParameterItemTest, DigitsGivenToAnItemNotReadMakeAValueOnlyWhenAllAreGiven)
{
    Item->SetValue(2468);
    Item->ValueChangeOK();
    Item->SetValueKnown(false);
    Item->SetValueNotRead(true);
    const uint8_t lowTwo = TParameterItem::SelectorDigits(11);
    EXPECT_EQ(lowTwo, 0b0011);
    EXPECT_EQ(TParameterItem::SelectorDigits(1100), 0b1100);
    EXPECT_EQ(TParameterItem::SelectorDigits(0), 0b1111);
    EXPECT_EQ(TParameterItem::SelectorDigits(3), 0b0100);
    EXPECT_EQ(TParameterItem::SelectorDigits(7), 0);

    EXPECT_FALSE(Item->DigitWriteKeepsValue(1, 8.0f)) << "a digit given to an item not read keeps nothing";
    EXPECT_TRUE(Item->SetValueATDigit(1, 8.0f));
    EXPECT_EQ(Item->GetDigitsGiven(), 0b0001);
    EXPECT_FALSE(Item->TakeGivenDigits(lowTwo)) << "digit 2 was not given";
    EXPECT_TRUE(Item->GetValueNotRead());
    EXPECT_FALSE(Item->GetValueKnown());

    EXPECT_TRUE(Item->SetValueATDigit(2, 6.0f));
    EXPECT_TRUE(Item->TakeGivenDigits(lowTwo));
    EXPECT_EQ(Item->GetValue(), 68.0f) << "the digits no layout names are not the held ones";
    EXPECT_FALSE(Item->GetValueNotRead());
    EXPECT_TRUE(Item->GetValueKnown());
    EXPECT_TRUE(Item->GetValueChangedAtLastAssign());
    EXPECT_EQ(Item->GetDigitsGiven(), 0);
    EXPECT_FALSE(Item->TakeGivenDigits(lowTwo)) << "a value that is known takes nothing";

    // One digit, the one the item held, makes a one-digit item's value: a new value all the same.
    Item->SetValue(1);
    Item->ValueChangeOK();
    Item->SetValueKnown(false);
    Item->SetValueNotRead(true);
    EXPECT_TRUE(Item->SetValueATDigit(1, 1.0f));
    EXPECT_FALSE(Item->TakeGivenDigits(0)) << "no layout is never complete";
    Item->SetValueNotRead(true);
    EXPECT_EQ(Item->GetDigitsGiven(), 0) << "a new not-read mark forgets the digits given";
    EXPECT_TRUE(Item->SetValueATDigit(1, 1.0f));
    EXPECT_TRUE(Item->TakeGivenDigits(TParameterItem::SelectorDigits(1)));
    EXPECT_EQ(Item->GetValue(), 1.0f);
    EXPECT_TRUE(Item->GetValueChangedAtLastAssign());
    EXPECT_TRUE(Item->GetValueChanged());
}

// An item the device gave a value before a read that gave none (refused at a Refresh) keeps that value's
// digits where no page shows one: the digits given replace only their own, and a value the device never gave
// (the list's default, an edit) lends none.
TEST_F(TParameterItemTest, DigitsGivenAfterARefusedReadKeepTheDevicesLastValueElsewhere)
{
    const uint8_t lowTwo = TParameterItem::SelectorDigits(11);
    const struct {
        const char* Name;
        bool DeviceGaveIt; // else an edit not sent held the value
        float Made;
    } cases[] = { { "read before", true, 2486.0f }, { "an edit before", false, 86.0f } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Item->SetValue(2468);
        Item->ValueChangeOK();
        if (!c.DeviceGaveIt)
            Item->SetValueChanged(true);
        // How a read marks a row it got no value for: not read, then not known.
        Item->SetValueNotRead(true);
        Item->SetValueKnown(false);
        EXPECT_TRUE(Item->SetValueATDigit(1, 6.0f));
        EXPECT_TRUE(Item->SetValueATDigit(2, 8.0f));
        EXPECT_TRUE(Item->TakeGivenDigits(lowTwo));
        EXPECT_EQ(Item->GetValue(), c.Made);
        EXPECT_TRUE(Item->GetValueKnown());
    }
}

// An item the device never gave a value (or whose last value was the user's) takes the digits no page asks
// for from the list's default, not 0: a clock given its month alone keeps the default's day.
TEST_F(TParameterItemTest, DigitsGivenToAnItemTheDeviceNeverGaveTakeTheDefaultElsewhere)
{
    Item->SetValueType(TParamValueType::t_pvalue_integer);
    Item->SetDefaultValue(305);
    Item->SetValue(0);
    // How a device object starts a row: not known, not read.
    Item->SetValueKnown(false);
    Item->SetValueNotRead(true);
    EXPECT_TRUE(Item->SetValueATDigit(1100, 12.0f));
    EXPECT_TRUE(Item->TakeGivenDigits(TParameterItem::SelectorDigits(1100)));
    EXPECT_EQ(Item->GetValue(), 1205.0f);
    EXPECT_FALSE(Item->GetValueNotRead());

    // A default whose thousands digit (and any digit above it: the value is a 16-bit quantity) no page asks
    // for keeps it, whichever digits the page gives.
    const struct {
        float Default;
        int32_t Selector;
        float Given;
        float Made;
    } pages[] = { { 2305, 11, 17.0f, 2317.0f }, { 2305, 1, 9.0f, 2309.0f }, { 2305, 3, 4.0f, 2405.0f },
        { 12305, 11, 17.0f, 12317.0f }, { 42305, 1100, 12.0f, 41205.0f } };
    for (const auto& page : pages) {
        SCOPED_TRACE(testing::Message() << page.Default << " at " << page.Selector);
        Item->SetDefaultValue(page.Default);
        Item->SetValue(0);
        Item->SetValueKnown(false);
        Item->SetValueNotRead(true);
        EXPECT_TRUE(Item->SetValueATDigit(page.Selector, page.Given));
        EXPECT_TRUE(Item->TakeGivenDigits(TParameterItem::SelectorDigits(page.Selector)));
        EXPECT_EQ(Item->GetValue(), page.Made);
    }
}

// A copy of an item the device gave no value for holds none either, for the same reason.
TEST_F(TParameterItemTest, ACopyOfANotReadItemKeepsItsReason)
{
    Item->SetValue(2468);
    Item->ValueChangeOK();
    Item->SetValueNotRead(true);
    Item->SetValueKnown(false);
    Item->SetStatus(QStringLiteral("INVALID SELECTION!"));
    TParameterItem* copy = Items->Add();
    copy->Assign(Item);
    EXPECT_TRUE(copy->GetValueNotRead());
    EXPECT_FALSE(copy->GetValueKnown());
    EXPECT_EQ(copy->GetStatus(), QStringLiteral("INVALID SELECTION!"));
    // A digit given to the copy keeps the device's last value in the other digits, as the copied item does.
    EXPECT_TRUE(copy->SetValueATDigit(1, 9.0f));
    EXPECT_TRUE(copy->TakeGivenDigits(TParameterItem::SelectorDigits(1)));
    EXPECT_EQ(copy->GetValue(), 2469.0f);
}

TEST_F(TParameterItemTest, SelectorWritesGoThroughTheSameRules)
{
    Item->SetValue(2468);
    EXPECT_TRUE(Item->SetValueATDigit(11, 57.9f));
    EXPECT_EQ(Item->GetValue(), 2457.0f);
    EXPECT_TRUE(Item->SetValueATDigit(1100, 13.0f));
    EXPECT_EQ(Item->GetValue(), 1357.0f);
    EXPECT_TRUE(Item->SetValueATDigit(3, 9.0f));
    EXPECT_EQ(Item->GetValue(), 1957.0f);
    EXPECT_TRUE(Item->SetValueATDigit(1111, 12.7f));
    EXPECT_EQ(Item->GetValue(), 12.0f);
    EXPECT_TRUE(Item->SetValueATDigit(0, -5.5f));
    EXPECT_EQ(Item->GetValue(), -5.5f);
    EXPECT_FALSE(Item->SetValueATDigit(2, 1.0f)); // negative current value
    Item->SetValue(10);
    EXPECT_FALSE(Item->SetValueATDigit(2, -1.0f));
    EXPECT_FALSE(Item->SetValueATDigit(77, 1.0f));
    EXPECT_EQ(Item->GetValue(), 10.0f);
    EXPECT_TRUE(Item->SetValueATDigit(9999, std::bit_cast<float>(0x00004241u)));
    EXPECT_EQ(Item->GetValueInStr(), QStringLiteral("AB"));
}

// Whether a write would store the value held, as the store itself then finds: a write that keeps the value
// is taken and changes nothing; any other is refused or changes the value.
struct TKeepingWrite {
    float Value;
    int32_t Selector;
    float Written;
    bool Keeps;
};

class TDigitWriteKeepsValueTest : public TParameterItemTest, public ::testing::WithParamInterface<TKeepingWrite> { };

TEST_P(TDigitWriteKeepsValueTest, AnswersAsTheStoreThenFinds)
{
    const TKeepingWrite& row = GetParam();
    Item->SetValue(row.Value);
    const uint32_t before = Item->GetValueBits();
    EXPECT_EQ(Item->DigitWriteKeepsValue(row.Selector, row.Written), row.Keeps);
    const bool stored = Item->SetValueATDigit(row.Selector, row.Written);
    if (row.Keeps) {
        EXPECT_TRUE(stored);
        EXPECT_FALSE(Item->GetValueChangedAtLastAssign());
        EXPECT_EQ(Item->GetValueBits(), before);
    } else {
        EXPECT_TRUE(!stored || Item->GetValueChangedAtLastAssign());
    }
}

INSTANTIATE_TEST_SUITE_P(Selectors, TDigitWriteKeepsValueTest,
    ::testing::Values(TKeepingWrite { 2468, 2, 6, true }, TKeepingWrite { 2468, 2, 7, false },
        TKeepingWrite { 2468, 11, 68, true }, TKeepingWrite { 2468, 1100, 24, true },
        TKeepingWrite { 2468, 1100, 25, false }, TKeepingWrite { 2468, 0, 2468, true },
        TKeepingWrite { 2468.5f, 0, 2468, false }, TKeepingWrite { 2468, 1111, 2468.9f, true },
        // A value past 16 bits: a digit write stores the value modulo 65536, whatever digit it reads.
        TKeepingWrite { 70000, 1, 0, false },
        // Refused writes and a NaN keep nothing.
        TKeepingWrite { 2468, 77, 1, false }, TKeepingWrite { -5, 2, 0, false }, TKeepingWrite { 10, 2, -1, false },
        TKeepingWrite { NAN, 0, NAN, false }));

TEST_F(TParameterItemTest, SecurityByteAndAttributeSetDeriveEachOther)
{
    Item->SetSecurityLevel(0x8F);
    EXPECT_TRUE(Item->GetReadOnlyParameter());
    EXPECT_EQ(Item->GetSecurityLevelAttribute(),
        TParamAttributeType({ TParamAttrTypusok::ptAttrAllUser_ReadOnlyParam,
            TParamAttrTypusok::ptAttrServiceUser_VisibleParamANDEdit, TParamAttrTypusok::ptAttrCalUser_VisibleParam,
            TParamAttrTypusok::ptAttrSuperUser_VisibleParam, TParamAttrTypusok::ptAttrNormalUser_VisibleParam }));
    for (const uint8_t level : { 0x01, 0x02, 0x04, 0x08, 0xFF }) {
        EXPECT_TRUE(Item->IsVisibleMe(level)) << int(level);
        EXPECT_FALSE(Item->IsEditableMe(level)) << int(level);
    }
    EXPECT_EQ(Item->GetParamUserVisibilityLevel(), 0x0F);
    EXPECT_EQ(Item->GetParamUserEditLevel(), 0x01);

    Item->SetReadOnlyParameter(false);
    EXPECT_EQ(Item->GetSecurityLevel(), 0x0F);
    EXPECT_TRUE(Item->IsEditableMe(0x08));
    EXPECT_FALSE(Item->IsEditableMe(0x01));

    Item->SetSecurityLevelAttribute(
        { TParamAttrTypusok::ptAttrNormalUser_EditParam, TParamAttrTypusok::ptAttrNormalUser_VisibleParam });
    EXPECT_EQ(Item->GetSecurityLevel(), 0x11);
    EXPECT_TRUE(Item->IsEditableMe(0x10));
    EXPECT_FALSE(Item->IsVisibleMe(0x02));

    Item->SetSecurityLevel(0);
    EXPECT_TRUE(Item->IsVisibleMe(0x00));
    EXPECT_TRUE(Item->IsEditableMe(0x00));
}

TEST_F(TParameterItemTest, SegmentationFollowsTheTypeTable)
{
    Item->SetDigitSegmentedType(TParamDigitSegmentedType::pdst_digit2Center);
    EXPECT_EQ(Item->GetDigitSegmentedType(), TParamDigitSegmentedType::pdst_single_not_segmented);

    Item->SetValueType(TParamValueType::t_pvalue_integer);
    using D = TParamDigitSegmentedItems;
    const std::pair<TParamDigitSegmentedType, TParamDigitSegmentedSet> rows[] = {
        { TParamDigitSegmentedType::pdst_digit2Center, { D::DigitA, D::DigitD } },
        { TParamDigitSegmentedType::pdst_digit3UpperUSegmented, { D::DigitB, D::DigitC, D::DigitD } },
        { TParamDigitSegmentedType::pdst_digit2Lower2Upper, {} },
        { TParamDigitSegmentedType::pdst_digit4, { D::DigitA, D::DigitB, D::DigitC, D::DigitD } },
    };
    for (const auto& [type, used] : rows) {
        Item->SetDigitSegmentedType(type);
        EXPECT_EQ(Item->GetDigitSegmentedType(), type);
        EXPECT_EQ(Item->GetDigitSegmentedTypeUsedFree(), used);
    }
}

TEST_F(TParameterItemTest, DefaultsConfirmationAndResets)
{
    Item->SetValueType(TParamValueType::t_pvalue_integer);
    Item->SetDefaultValue(42);
    EXPECT_EQ(Item->GetDefaultValueInStr(), QStringLiteral("0042"));
    Item->SetStatus(QStringLiteral("wrong"));
    Item->ResetValueDefault();
    EXPECT_EQ(Item->GetValue(), 42.0f);
    EXPECT_EQ(Item->GetStatus(), QString());

    Item->ValueChangeOK();
    Item->SetValue(43);
    Item->ValueChangeOK();
    EXPECT_EQ(Item->GetLastOkValue(), 43.0f);
    EXPECT_EQ(Item->GetBeforeLastOkValue(), 42.0f);
    Item->SetValue(50);
    Item->SetChecked(true);
    Item->ResetValueToLastOkValue();
    EXPECT_EQ(Item->GetValue(), 43.0f);
    EXPECT_FALSE(Item->GetValueChanged());
    Item->SetValue(51);
    Item->ValueChangeOKAndClearCheckedState();
    EXPECT_FALSE(Item->GetChecked());
    EXPECT_FALSE(Item->GetValueChanged());

    Item->SetValueType(TParamValueType::t_pvalue_string);
    Item->SetDefaultValueInStr(QStringLiteral("tank"));
    Item->ResetValueDefault();
    EXPECT_EQ(Item->GetValueInStr(), QStringLiteral("tank"));
}

TEST_F(TParameterItemTest, HiddenUnitsReadEmptyAndAreNotWritten)
{
    Item->SetValueUnitDim(QStringLiteral("mm"));
    Item->SetValueUnitDimCode(49);
    Item->SetValueUnitDimVisible(false);
    EXPECT_EQ(Item->GetValueUnitDim(), QString());
    EXPECT_EQ(Item->GetValueUnitDimCode(), 0);
    Item->SetValueUnitDim(QStringLiteral("m"));
    Item->SetValueUnitDimVisible(true);
    EXPECT_EQ(Item->GetValueUnitDim(), QStringLiteral("mm"));

    TParameterItem* copy = Items->Add();
    Item->SetValueUnitDimVisible(false);
    copy->Assign(Item);
    EXPECT_FALSE(copy->GetValueUnitDimVisible());
    copy->SetValueUnitDimVisible(true);
    EXPECT_EQ(copy->GetValueUnitDim(), QString());
    EXPECT_EQ(copy->GetValueUnitDimCode(), 0);
}

TEST_F(TParameterItemTest, AssignCopiesTheDefinitionAndRefusesOtherClasses)
{
    Item->SetName(QStringLiteral("Damping"));
    Item->SetValueType(TParamValueType::t_pvalue_integer);
    Item->SetValue(20);
    Item->SetMaxValue(999);
    Item->SetMaxValueCheck(true);
    Item->SetSecurityLevel(0x4F);
    Item->SetParamGroup(TParamItemBesorolasType::pt_Calibrate);
    TParameterItem* copy = Items->Add();
    TItemRecorder recorder(copy);
    copy->Assign(Item);
    EXPECT_EQ(copy->GetParameterNumberID(), 12);
    EXPECT_EQ(copy->GetName(), QStringLiteral("Damping"));
    EXPECT_EQ(copy->GetValue(), 20.0f);
    EXPECT_EQ(copy->GetValueInStr(), QStringLiteral("0020"));
    EXPECT_EQ(copy->GetMaxValue(), 999.0f);
    EXPECT_TRUE(copy->GetMaxValueCheck());
    EXPECT_EQ(copy->GetSecurityLevel(), 0x4F);
    EXPECT_EQ(copy->GetParamGroup(), TParamItemBesorolasType::pt_Calibrate);
    EXPECT_EQ(recorder.Calls.first(), QStringLiteral("link changed 1"));

    TPersistent other;
    EXPECT_THROW(Item->AssignTo(&other), EConvertError);
}

// The limits checked against another parameter and the special-item mark stay with the item they were set on;
// the double value travels with the definition; Init gives every one its default again.
TEST_F(TParameterItemTest, AssignLeavesTheOtherParameterLimitsAndTheSpecialMark)
{
    Item->SetMaxValueCheckOtherParameter(true);
    Item->SetMaxCheckOtherParamID(7);
    Item->SetMinValueCheckOtherParameter(true);
    Item->SetMinCheckOtherParamID(8);
    Item->SetNotVisibleSpecialItem(true);
    Item->SetValueDouble(2.5);
    TParameterItem* copy = Items->Add();
    copy->SetMaxCheckOtherParamID(3);
    copy->Assign(Item);
    EXPECT_FALSE(copy->GetMaxValueCheckOtherParameter());
    EXPECT_EQ(copy->GetMaxCheckOtherParamID(), 3);
    EXPECT_FALSE(copy->GetMinValueCheckOtherParameter());
    EXPECT_EQ(copy->GetMinCheckOtherParamID(), -1);
    EXPECT_FALSE(copy->GetNotVisibleSpecialItem());
    EXPECT_EQ(copy->GetValueDouble(), 2.5);

    Item->Init();
    EXPECT_FALSE(Item->GetMaxValueCheckOtherParameter());
    EXPECT_EQ(Item->GetMaxCheckOtherParamID(), -1);
    EXPECT_FALSE(Item->GetMinValueCheckOtherParameter());
    EXPECT_EQ(Item->GetMinCheckOtherParamID(), -1);
    EXPECT_FALSE(Item->GetNotVisibleSpecialItem());
    EXPECT_EQ(Item->GetValueDouble(), 0.0);
}

} // namespace
