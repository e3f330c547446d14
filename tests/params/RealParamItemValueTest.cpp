// A device parameter's value spread over its items, and the value dependence's device-parameter modes.

#include "ParamTestSupport.h"
#include "params/TRealParamItem.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// A device parameter of the given type over free-standing byte items in the given filled.
struct SegmentedFixture {
    // Slots that are not listed stay null, which is how a test builds a parameter with gaps. The
    // members have their initial values before this body runs, so the parameter already exists
    // here.
    explicit SegmentedFixture(TRParamType type, std::initializer_list<int> filled)
    {
        parameter->Create(nullptr, 7, type);
        for (int slot : filled) {
            // NewParamItem makes an item of the class passed to it, and that class is what makes
            // the downcast correct.
            digits[slot] = static_cast<TByteParamItem*>(NewParamItem(ParamItemClassOf<TByteParamItem>, nullptr, slot));
            parameter->SetParamSegment(slot, digits[slot]);
        }
    }
    ~SegmentedFixture()
    {
        // The parameter goes first, while the items it refers to still exist.
        FreeObject(parameter);
        for (TByteParamItem* digit : digits)
            FreeObject(digit);
    }
    // A byte value cannot be negative, so -1 clearly marks an empty slot.
    int digit(int slot) const { return digits[slot] ? digits[slot]->GetValue() : -1; }
    TRealParamItem* parameter = new TRealParamItem();
    std::array<TByteParamItem*, 4> digits {};
};

} // namespace

TEST(RealParamItemValue, SpreadsOverTheDigitSlots)
{
    struct Case {
        TRParamType type;
        std::initializer_list<int> filled;
        double value;
        std::array<int, 4> digits;
        double readBack;
        const char* text;
    };
    using T = TRParamType;
    // Slot 0 holds the lowest digits. In the plain type 4321 becomes 1, 2, 3, 4, and the top slot
    // takes all that is left, so 23456 ends in 23. The DC_BA type splits into pairs, 1205 giving 5
    // and 12, and D_C_BA into 76, 8 and 9 for 9876. A missing slot loses its digit and reads back
    // as zero, so 4321 becomes 4021. The plain type shows that gap as an underscore, while D_C_BA
    // writes 9076 with a zero.
    const Case cases[] = {
        { T::ptype_Segmented, { 0, 1, 2, 3 }, 4321, { 1, 2, 3, 4 }, 4321, "4321" },
        { T::ptype_Segmented, { 0, 1, 3 }, 4321, { 1, 2, -1, 4 }, 4021, "4_21" },
        { T::ptype_Segmented, { 0, 1, 2, 3 }, 23456, { 6, 5, 4, 23 }, 23456, "23456" },
        { T::ptype_Segmented_DC_BA, { 0, 2 }, 1205, { 5, -1, 12, -1 }, 1205, "1205" },
        { T::ptype_Segmented_DC_BA, { 0, 2 }, 5, { 5, -1, 0, -1 }, 5, "5" },
        { T::ptype_Segmented_D_C_BA, { 0, 2, 3 }, 9876, { 76, -1, 8, 9 }, 9876, "9876" },
        { T::ptype_Segmented_D_C_BA, { 0, 2, 3 }, 9005, { 5, -1, 0, 9 }, 9005, "9005" },
        { T::ptype_Segmented_D_C_BA, { 0, 3 }, 9876, { 76, -1, -1, 9 }, 9076, "9076" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        SegmentedFixture f(c.type, c.filled);
        f.parameter->SetValue(c.value);
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_EQ(f.digit(slot), c.digits[slot]) << "slot " << slot;
        EXPECT_EQ(f.parameter->GetValue(), c.readBack);
        EXPECT_EQ(f.parameter->GetValueInStr(), c.text);
        EXPECT_FALSE(f.parameter->GetValueChangeingProgress());
        // The text reads back to the same value on a parameter of the same shape.
        SegmentedFixture back(c.type, c.filled);
        // Uses a fresh parameter, so the value can come only from the text and not from digits
        // already set.
        back.parameter->SetValueInStr(QString::fromLatin1(c.text));
        EXPECT_EQ(back.parameter->GetValue(), c.readBack);
    }
}

TEST(RealParamItemValue, TextWithGapsReadsThemAsZero)
{
    SegmentedFixture f(TRParamType::ptype_Segmented, { 0, 1, 2, 3 });
    // All four slots are filled here, so the underscore really writes a zero into slot 2: 4000 + 0
    // + 20 + 1.
    f.parameter->SetValueInStr(QStringLiteral("4_21"));
    EXPECT_EQ(f.parameter->GetValue(), 4021);
    // Text that is not a number is ignored, and the previous value stays.
    f.parameter->SetValueInStr(QStringLiteral("x"));
    EXPECT_EQ(f.parameter->GetValue(), 4021);
}

TEST(RealParamItemValue, LinksHearTheDigitsOnceTheParameterHasSpreadItsValue)
{
    SegmentedFixture f(TRParamType::ptype_Segmented, { 0, 1 });
    TByteParamItem* digit = f.digits[0];
    // The limit makes the digit 1 of the value 21 too small, so the listener has something to
    // correct.
    digit->GetMaxMinValueLimit1()->SetMinValue(uint8_t(5));
    digit->GetMaxMinValueLimit1()->SetMinValueCheckOn(true);
    bool sawProgress = false;
    TParamItemEventLink link(nullptr);
    // Records whether the parameter was still spreading its value at the time of the notice, then
    // changes the digit from inside it. A notice sent midway would let this correction collide
    // with the spreading.
    link.SetOnValueChanged([&](TObject*) {
        sawProgress = f.parameter->GetValueChangeingProgress();
        digit->SetValueToFirstLimitOkValueWithUnit();
    });
    digit->RegisterLink(&link);
    f.parameter->SetValue(21);
    // The digits notify when the parameter's bracket closes, so a digit may then move into its limits.
    EXPECT_FALSE(sawProgress);
    // The 1 written by the parameter was raised to the minimum of 5, and the parameter did not
    // overwrite it afterwards.
    EXPECT_EQ(digit->GetValue(), 5);
    // The link is destroyed before the fixture frees the digit, so it has to be taken off the
    // digit first.
    digit->UnRegisterLink(&link);
}

TEST(RealParamItemValue, ValueDependenceFromTheDeviceParameter)
{
    SegmentedFixture source(TRParamType::ptype_Segmented, { 0, 1 });
    source.parameter->SetValue(42);
    TParamFixture f;
    TIntegerParamItem* owner = f.Integer(1);
    TByteParamItem* dependence = f.Byte(2);
    // Item 2 only leads to the device parameter: the value comes from there and not from the byte
    // item itself.
    dependence->SetMyRealParamItem(source.parameter);
    TParamItemValueGetDependenceSettings* value = owner->GetDependenceSettings()->GetValueGetDependenceSettings();
    value->SetDependenceMode(TDependenceValueMode::dpVMode_OnAlways);
    value->SetWhichValueUseSettings(TDependenceValueWhichValueSettings::dpVWhichValueSet_RealParamValue);
    // The dependence names its source by item ID, here the byte item created with ID 2.
    value->SetDependenceParamItemID(2);
    owner->RefreshDependenceParamsValues();
    EXPECT_EQ(owner->GetValue(), 42);

    SegmentedFixture target(TRParamType::ptype_Segmented, { 0, 1 });
    owner->SetMyRealParamItem(target.parameter);
    // In this mode the value goes from the source's device parameter to the owner's, so the owner
    // needs one of its own, assigned just above.
    value->SetWhichValueUseSettings(TDependenceValueWhichValueSettings::dpVWhichValueSet_RealToReal);
    source.parameter->SetValue(57);
    owner->RefreshDependenceParamsValues();
    EXPECT_EQ(target.parameter->GetValue(), 57);
    // The target is destroyed before the collection and the source after it, so both links are cut
    // while everything still exists.
    owner->SetMyRealParamItem(nullptr);
    dependence->SetMyRealParamItem(nullptr);
}
