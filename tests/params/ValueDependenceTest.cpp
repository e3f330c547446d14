// Limit-bound, value, unit, value-name list and value-limits dependences.

#include "ParamTestSupport.h"
#include "params/ParamModelRoutines.h"
#include "params/THARTUnitCodeTableComp.h"
#include "params/THARTValueConverter.h"
#include "params/TValueNameLists.h"

#include <gtest/gtest.h>

namespace {

using O = TDependenceMaxMinEqOffsetValueMode;

// Shortcut to the settings object that holds an item's dependences; each test below switches on
// the ones it needs through it.
TBaseParamItemDependenceSettings* Deps(TBaseParamItem* item)
{
    return item->GetDependenceSettings();
}

} // namespace

// One row per offset mode. The bound receives the dependence parameter's own number, in feet,
// although the owner is in metres: mode Off expects 12.5 and not 3.81. What varies is how the
// offset is brought into feet before it is added.
TEST(LimitBoundDependence, MaximumFollowsTheDependenceValueInEachOffsetMode)
{
    // offsetUnit matters in the mode that carries its own unit code, and converter says whether
    // the owner gets one. An offset of 1 m becomes 3.28083 ft, so the maximum is 15.78083; without
    // a converter the bare 1 is added and gives 13.5. The last mode reaches the same two results
    // with unit 0, because it takes the offset's unit from the owner.
    struct Case {
        O mode;
        double offset;
        uint8_t offsetUnit;
        bool converter;
        double expected;
    };
    // The dependence parameter holds 12.5 in feet; the owner's unit is metres.
    const Case cases[] = {
        { O::dpeMMEqOffsetVMode_Off, 3, kMetres, true, 12.5 },
        { O::dpeMMEqOffsetVMode_OnWithoutUnitCode, 2, kMetres, true, 14.5 },
        { O::dpeMMEqOffsetVMode_OnWithSelfUnitCode, 1, kFeet, true, 13.5 },
        { O::dpeMMEqOffsetVMode_OnWithSelfUnitCode, 1, kMetres, true, 12.5 + 3.28083 },
        { O::dpeMMEqOffsetVMode_OnWithSelfUnitCode, 1, kMetres, false, 13.5 },
        // An offset unit the converter cannot move into feet counts as no offset.
        { O::dpeMMEqOffsetVMode_OnWithSelfUnitCode, 1, 32, true, 12.5 },
        { O::dpeMMEqOffsetVMode_SelfParamItemUnitCode, 1, 0, true, 12.5 + 3.28083 },
        { O::dpeMMEqOffsetVMode_SelfParamItemUnitCode, 1, 0, false, 13.5 },
    };
    // Each row builds its own fixture, so no mode, offset or bound carries over from the row
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("mode %1 unit %2 converter %3")
                         .arg(int(c.mode))
                         .arg(c.offsetUnit)
                         .arg(c.converter)
                         .toStdString());
        TParamFixture f;
        THARTValueConverter converter(nullptr);
        TFloatParamItem* owner = f.Float(1);
        TFloatParamItem* dependence = f.Float(2);
        owner->SetValueUnitCode(kMetres);
        if (c.converter)
            owner->SetValueConverterComp(&converter);
        dependence->SetValueUnitCode(kFeet);
        TParamItemMaxDependenceSettings* max = Deps(owner)->GetMaxValueDependenceSettings();
        max->SetOffsetValueMode(c.mode);
        max->SetOffsetValue(c.offset);
        max->SetOffsetValueUnitCode(c.offsetUnit);
        // The dependence is complete before the value is written, so the write of 12.5 below is
        // what moves the owner's maximum.
        max->SetDependenceOn(true);
        max->SetDependenceParamItemID(2);
        dependence->SetValue(12.5);
        EXPECT_NEAR(owner->GetMaxMinValueLimit1()->GetMaxValue(), c.expected, 1e-4);
        // The converter is declared after the fixture and is therefore destroyed first; the owner
        // has to let go of it while it still exists. Other tests that lend a local converter end
        // the same way.
        owner->SetValueConverterComp(nullptr);
    }
}

// The bound is computed from integer and byte sources as well as from floats, and the source's
// type shapes the result.
TEST(LimitBoundDependence, WholeNumberDependenceParameters)
{
    TParamFixture f;
    TFloatParamItem* owner = f.Float(1);
    TIntegerParamItem* integer = f.Integer(2);
    TByteParamItem* byte = f.Byte(3);
    TParamItemMaxDependenceSettings* max = Deps(owner)->GetMaxValueDependenceSettings();
    max->SetOffsetValueMode(O::dpeMMEqOffsetVMode_OnWithoutUnitCode);
    max->SetOffsetValue(2.9);
    max->SetDependenceOn(true);
    max->SetDependenceParamItemID(2);
    integer->SetValue(7);
    // 7 with an offset of 2.9 gives 9: the fraction is dropped, where rounding 9.9 would give 10.
    EXPECT_EQ(owner->GetMaxMinValueLimit1()->GetMaxValue(), 9);
    // A byte's sum does not wrap.
    max->SetOffsetValue(10);
    // The same settings are pointed at another item, so from here the byte drives the maximum and
    // the integer no longer matters.
    max->SetDependenceParamItemID(3);
    byte->SetValue(250);
    // 250 + 10 has to be formed in a type wider than the byte itself; in eight bits it would come
    // out as 4.
    EXPECT_EQ(owner->GetMaxMinValueLimit1()->GetMaxValue(), 260);
}

// A float source feeds an integer owner through two dependences at once, a minimum and an
// equality, which write to different limits of the same item.
TEST(LimitBoundDependence, MinimumEqualAndWhichLimit)
{
    TParamFixture f;
    TIntegerParamItem* owner = f.Integer(1);
    TFloatParamItem* dependence = f.Float(2);
    TParamItemMinDependenceSettings* min = Deps(owner)->GetMinValueDependenceSettings();
    min->SetWhichLimitItem(2);
    // 0 and -1 are ignored and the earlier 2 stays. Index 0 is the equality limit, so a minimum
    // dependence must not be able to select it.
    min->SetWhichLimitItem(0);
    min->SetWhichLimitItem(-1);
    EXPECT_EQ(min->GetWhichLimitItem(), 2);
    min->SetDependenceOn(true);
    min->SetDependenceParamItemID(2);
    TParamItemEqDependenceSettings* eq = Deps(owner)->GetEqValueDependenceSettings();
    eq->SetDependenceOn(true);
    eq->SetDependenceParamItemID(2);
    dependence->SetValue(4.7);
    // 4.7 is cut to 4 for the integer owner. It lands in limit 2, the one selected above, while
    // limit 1 keeps its 0.
    EXPECT_EQ(owner->GetMaxMinValueLimit2()->GetMinValue(), 4);
    EXPECT_EQ(owner->GetMaxMinValueLimit1()->GetMinValue(), 0);
    EXPECT_EQ(owner->GetEqualValueLimit()->GetEqualValue(), 4);
    // The equality limit keeps its minimum equal to its value, so the write of 4 shows up here
    // too.
    EXPECT_EQ(owner->GetEqualValueLimit()->GetMinValue(), 4);
    // Range limits only by index: the equality limit is not a maximum dependence's target.
    EXPECT_FALSE(SetMaxLimitFromDependence(dependence, owner, 0));
    // Index 7 has no limit behind it; the routine answers false instead of reaching past the
    // collection.
    EXPECT_FALSE(SetMaxLimitFromDependence(dependence, owner, 7));
}

// The owner's value is written once and stays 50. Its validity changes only because the dependence
// moves the maximum, so a moved bound has to trigger a new check by itself.
TEST(LimitBoundDependence, MovedBoundRechecksTheOwner)
{
    TParamFixture f;
    TFloatParamItem* owner = f.Float(1);
    TFloatParamItem* dependence = f.Float(2);
    // Without this switch the maximum would not be asked, and 50 would stay valid whatever bound
    // arrives.
    owner->GetMaxMinValueLimit1()->SetMaxValueCheckOn(true);
    owner->GetMaxMinValueLimit1()->SetMaxValue(100.0);
    owner->SetValue(50);
    TParamItemMaxDependenceSettings* max = Deps(owner)->GetMaxValueDependenceSettings();
    max->SetDependenceOn(true);
    max->SetDependenceParamItemID(2);
    dependence->SetValue(40);
    // The maximum is now 40, so 50 is refused. The next write lifts it to 60 and the same 50
    // passes again.
    EXPECT_FALSE(owner->GetValueValid());
    dependence->SetValue(60);
    EXPECT_TRUE(owner->GetValueValid());
}

// The routine is called directly here, with the source first, then the owner and the limit index,
// because its return value tells whether the bound was written. The test itself switches no
// dependence on.
TEST(LimitBoundDependence, LimitCheckingUnitsRefusesOrConverts)
{
    TParamFixture f;
    THARTValueConverter converter(nullptr);
    TFloatParamItem* owner = f.Float(1);
    TFloatParamItem* dependence = f.Float(2);
    owner->SetValueConverterComp(&converter);
    dependence->SetValueUnitCode(kFeet);
    TFloatParamMaxMinLimitItem* range = owner->GetMaxMinValueLimit1();
    range->SetMaxValueUnitCode(kMetres);
    // With unit checking on, the bound's metres count: a source in feet is either converted or
    // refused, and its number is not taken over as it stands.
    range->SetCheckUnitCodeOn(true);
    range->SetAutoConvertAtUnitCodeOn(false);
    dependence->SetValue(10);
    EXPECT_FALSE(SetMaxLimitFromDependence(dependence, owner, 1));
    // A refusal leaves the bound as it was, at 0, so a caller that ignores the false result still
    // has the old limit.
    EXPECT_EQ(range->GetMaxValue(), 0);
    range->SetAutoConvertAtUnitCodeOn(true);
    EXPECT_TRUE(SetMaxLimitFromDependence(dependence, owner, 1));
    // 10 ft times 0.3048 gives 3.048 m, stored in the bound's unit.
    EXPECT_NEAR(range->GetMaxValue(), 3.048, 1e-4);
    owner->SetValueConverterComp(nullptr);
}

// One float source feeds an integer and a string. Each owner receives the value in its own type,
// and the integer also takes over the unit code.
TEST(ValueDependence, CopiesTheValueByTheOwnersType)
{
    TParamFixture f;
    TIntegerParamItem* owner = f.Integer(1);
    TFloatParamItem* dependence = f.Float(2);
    TParamItemValueGetDependenceSettings* value = Deps(owner)->GetValueGetDependenceSettings();
    value->SetDependenceMode(TDependenceValueMode::dpVMode_OnAlways);
    value->SetDependenceParamItemID(2);
    TRecordingLink link(owner);
    dependence->SetValueUnitCode(kMetres);
    dependence->SetValue(12.9);
    // 12.9 becomes 12, cut and not rounded to 13.
    EXPECT_EQ(owner->GetValue(), 12);
    EXPECT_EQ(owner->GetValueUnitCode(), kMetres);
    // A lower bound, because the test fixes that the change is reported but not how many
    // notifications it takes.
    EXPECT_GE(link.Count("Value"), 1);

    TStringParamItem* text = f.String(3);
    TParamItemValueGetDependenceSettings* textValue = Deps(text)->GetValueGetDependenceSettings();
    textValue->SetDependenceMode(TDependenceValueMode::dpVMode_OnAlways);
    textValue->SetDependenceParamItemID(2);
    dependence->SetValue(3.25);
    // The string owner gets the number as text with a point as decimal separator and no padding
    // zeros.
    EXPECT_EQ(text->GetValue(), "3.25");
}

// The mode ties copying to the enabled state of the source, not to that of the owner.
TEST(ValueDependence, OnlyWhileTheDependenceParameterIsEnabled)
{
    TParamFixture f;
    TFloatParamItem* owner = f.Float(1);
    TFloatParamItem* dependence = f.Float(2);
    TParamItemValueGetDependenceSettings* value = Deps(owner)->GetValueGetDependenceSettings();
    value->SetDependenceMode(TDependenceValueMode::dpVMode_OnlyDepParamEnabled);
    value->SetDependenceParamItemID(2);
    dependence->SetEnabled(false);
    dependence->SetValue(4);
    EXPECT_EQ(owner->GetValue(), 0);
    // Enabling the source has to deliver the value that was held back. No new SetValue follows, so
    // the owner's 4 can only come from this change of state.
    dependence->SetEnabled(true);
    EXPECT_EQ(owner->GetValue(), 4);
}

// Item 1 follows item 2 and item 2 follows item 1. Writing one writes the other, which would write
// back; the cycle has to be broken inside the copying.
TEST(ValueDependence, TwoParametersCopyingEachOtherDoNotRecurse)
{
    TParamFixture f;
    TFloatParamItem* a = f.Float(1);
    TFloatParamItem* b = f.Float(2);
    for (auto [owner, id] : { std::pair<TFloatParamItem*, int> { a, 2 }, { b, 1 } }) {
        TParamItemValueGetDependenceSettings* value = Deps(owner)->GetValueGetDependenceSettings();
        value->SetDependenceMode(TDependenceValueMode::dpVMode_OnAlways);
        value->SetDependenceParamItemID(id);
    }
    // The recorders are attached after the wiring, so they count what the write of 5 causes and
    // not what the setup caused.
    TRecordingLink linkA(a), linkB(b);
    a->SetValue(5);
    EXPECT_EQ(b->GetValue(), 5);
    EXPECT_EQ(a->GetValue(), 5);
    // 20 is a generous ceiling against a runaway loop, not an expected count.
    EXPECT_LT(linkA.Count("Value") + linkB.Count("Value"), 20);
    // The temporary disabling has to be lifted again on both sides by the time SetValue returns.
    EXPECT_FALSE(Deps(a)->GetValueGetDependenceSettings()->GetTemporaryDisabled());
    EXPECT_FALSE(Deps(b)->GetValueGetDependenceSettings()->GetTemporaryDisabled());
}

// With plain copies the ring could end because both values become equal. Here that cannot happen:
// a = 1 gives b = 2, which would give a = 3, and so on. The end must therefore come from a guard
// against re-entry and not from comparing values.
TEST(ValueDependence, MutualConversionsThatNeverAgreeStillEnd)
{
    TParamFixture f;
    TFloatParamItem* a = f.Float(1);
    TFloatParamItem* b = f.Float(2);
    int calls = 0;
    for (auto [owner, id] : { std::pair<TFloatParamItem*, int> { a, 2 }, { b, 1 } }) {
        TParamItemValueGetDependenceSettings* value = Deps(owner)->GetValueGetDependenceSettings();
        value->SetDependenceMode(TDependenceValueMode::dpVMode_OnAlways);
        // The custom function below takes part only because it is enabled here.
        value->SetMyConvertFunctionEnabled(true);
        value->SetDependenceParamItemID(id);
        // Each copy adds one: the two values never settle by themselves.
        owner->SetMySpecValueConvertFunction(
            [&calls](TBaseParamItem* self, TBaseParamItem* other, TDependenceValueWhichValueSettings) {
                // self is the item that receives the value and other the one it follows, so each
                // run leaves self one above other.
                ++calls;
                double value = 0;
                other->GetValueAsDouble(value);
                self->SetValueAsDouble(value + 1);
                return true;
            });
    }
    a->SetValue(1);
    EXPECT_LT(calls, 20);
    // More than 1 proves that the conversion ran, since a plain copy of a would give exactly 1.
    // The exact end value is left open.
    EXPECT_GT(b->GetValue(), 1);
}

// The owner takes its unit from another item, and its value must move with it: 10 m has to read as
// 32.8083 ft, not as 10 ft.
TEST(UnitDependence, TheOwnersValueIsConvertedInsideTheUpdate)
{
    TParamFixture f;
    THARTValueConverter converter(nullptr);
    THARTUnitCodeTableComp units(nullptr);
    TFloatParamItem* owner = f.Float(1);
    TFloatParamItem* dependence = f.Float(2);
    // Unit and value are set before the converter and automatic conversion are attached, so 10
    // goes in as metres and nothing converts it during setup.
    owner->SetValueUnitCode(kMetres);
    owner->SetValue(10);
    owner->SetValueConverterComp(&converter);
    owner->SetAutoValueConvertOnByUnitCode(true);
    // The source needs the unit table to turn its unit code into a text; that text is the "ft" the
    // owner shows later.
    dependence->SetUnitCodeTableComp(&units);
    dependence->SetAutoValueUnitByValueUnitCodeOn(true);
    dependence->SetValueUnitCode(kMetres);
    TParamItemUnitDependenceSettings* unit = Deps(owner)->GetUnitDependenceSettings();
    unit->SetDependenceMode(TDependenceUnitMode::dpuMode_OtherParamUnit);
    unit->SetDependenceParamItemID(2);
    // Attached last, so the Begin and End counts below belong to the single unit change that
    // follows.
    TRecordingLink link(owner);

    dependence->SetValueUnitCode(kFeet);
    EXPECT_EQ(owner->GetValueUnitCode(), kFeet);
    EXPECT_EQ(owner->GetValueUnit(), "ft");
    EXPECT_NEAR(owner->GetValue(), 32.8083, 1e-3);
    // The flag reads true after the update although the value has been converted; it does not hold
    // back the conversion that comes with the unit dependence.
    EXPECT_TRUE(owner->GetDisabledAutoValueConvertAtUpdateInProgress());
    // Unit code, unit text and value change within one Begin/End pair, so a listener is not handed
    // several separate updates.
    EXPECT_EQ(link.Count("Begin"), 1);
    EXPECT_EQ(link.Count("End"), 1);
    owner->SetValueConverterComp(nullptr);
}

// The selector's value picks an entry in the selector's own list; the entry's caption becomes the
// owner's unit text and its code the unit code. No unit table is involved.
TEST(UnitDependence, UnitFromAValueNameEntry)
{
    TParamFixture f;
    TFloatParamItem* owner = f.Float(1);
    TByteParamItem* selector = f.Byte(2);
    TValueNameList* names = selector->GetValueNameListsTable()->Add()->GetValueNameList();
    TValueNameListItem* metres = names->Add();
    metres->SetValue(0);
    metres->SetCaption(QStringLiteral("m"));
    metres->SetCode(kMetres);
    TValueNameListItem* feet = names->Add();
    feet->SetValue(1);
    feet->SetCaption(QStringLiteral("ft"));
    feet->SetCode(kFeet);
    TParamItemUnitDependenceSettings* unit = Deps(owner)->GetUnitDependenceSettings();
    unit->SetDependenceMode(TDependenceUnitMode::dpuMode_OtherParamValueAndNameListTable);
    unit->SetDependenceParamItemID(2);
    selector->SetValue(1);
    EXPECT_EQ(owner->GetValueUnit(), "ft");
    EXPECT_EQ(owner->GetValueUnitCode(), kFeet);
}

// The unit is found in two steps. The selector's value 3 is looked up in the owner's list and
// gives item ID 7; that item's value 1 is then looked up in its own list and gives "bar".
TEST(UnitDependence, UnitFromAnItemNamedByTheOwnersList)
{
    TParamFixture f;
    TFloatParamItem* owner = f.Float(1);
    TByteParamItem* selector = f.Byte(2);
    TByteParamItem* unitSource = f.Byte(7);
    // The owner's list maps selector value 3 to the item with ID 7.
    TValueNameListItem* route = owner->GetValueNameListsTable()->Add()->GetValueNameList()->Add();
    route->SetValue(3);
    route->SetCode(7);
    TValueNameList* units = unitSource->GetValueNameListsTable()->Add()->GetValueNameList();
    TValueNameListItem* bar = units->Add();
    bar->SetValue(1);
    bar->SetCaption(QStringLiteral("bar"));
    // This 7 is a unit code and is unrelated to the item ID 7 used for the route.
    bar->SetCode(7);
    TValueNameListItem* psi = units->Add();
    psi->SetValue(2);
    psi->SetCaption(QStringLiteral("psi"));
    psi->SetCode(6);
    // The unit source already holds a value when the route is resolved, so the selector's write
    // alone is enough to find "bar".
    unitSource->SetValue(1);
    TParamItemUnitDependenceSettings* unit = Deps(owner)->GetUnitDependenceSettings();
    unit->SetDependenceMode(TDependenceUnitMode::dpuMode_OtherParamValueAndSelfVNLTableATParamID);
    unit->SetDependenceParamItemID(2);
    selector->SetValue(3);
    EXPECT_EQ(owner->GetValueUnit(), "bar");
    // The item found through the list is remembered. It is not the item configured as the
    // dependence, which is the selector with ID 2.
    EXPECT_EQ(unit->GetAnyOtherParamItem(), unitSource);
    // A change of the item named by the list reaches the owner too.
    unitSource->SetValue(2);
    EXPECT_EQ(owner->GetValueUnit(), "psi");
    EXPECT_EQ(owner->GetValueUnitCode(), 6);
    // Deleting the remembered item has to clear the reference. Otherwise the settings would keep
    // pointing at an item that is no longer in the collection.
    f.Items->Delete(unitSource->GetIndex());
    EXPECT_EQ(unit->GetAnyOtherParamItem(), nullptr);
}

// The dependence value is used as a list index, and a change of list also sets the owner's value
// anew within its limits.
TEST(ValueNameListDependence, SelectsTheOwnersListAndMovesItsValue)
{
    TParamFixture f;
    TFloatParamItem* owner = f.Float(1);
    TFloatParamItem* dependence = f.Float(2);
    // Three lists, so that index 2 exists.
    for (int i = 0; i < 3; ++i)
        owner->GetValueNameListsTable()->Add();
    owner->GetMaxMinValueLimit1()->SetMinValue(4.0);
    owner->GetMaxMinValueLimit1()->SetMinValueCheckOn(true);
    TParamItemValueNameListTablesDependenceSettings* vnl = Deps(owner)->GetValueNameTableDependenceSettings();
    vnl->SetDependenceOn(true);
    vnl->SetDependenceParamItemID(2);
    dependence->SetValue(2.7);
    // 2.7 is cut to index 2; rounding would give 3, which is past the last list.
    EXPECT_EQ(owner->GetSelectedValueNameListIndex(), 2);
    // The owner still held 0, below its minimum; the change of list moves it to 4, the lowest
    // value the limit accepts.
    EXPECT_EQ(owner->GetValue(), 4);

    TParamItemValueNameListTablesSecondaryDependenceSettings* group
        = Deps(owner)->GetValueNameTableSecondaryDependenceSettings();
    group->SetDependenceOn(true);
    group->SetDependenceParamItemID(2);
    // The first dependence is still on and follows the same source, so 5 also reaches the list
    // index, where just three lists exist. The test checks the group alone.
    dependence->SetValue(5);
    EXPECT_EQ(owner->GetSelectedValueNameListGroupIndex(), 5);
}

// Two items whose lists follow each other hand a change round once, not without end (where the round
// leaves them is the ring's own affair).
TEST(ValueNameListDependence, ItemsFollowingEachOtherStopAfterOneRound)
{
    TParamFixture f;
    TFloatParamItem* first = f.Float(1);
    TFloatParamItem* second = f.Float(2);
    for (TFloatParamItem* item : { first, second }) {
        for (int i = 0; i < 3; ++i)
            item->GetValueNameListsTable()->Add();
        TParamItemValueNameListTablesDependenceSettings* vnl = Deps(item)->GetValueNameTableDependenceSettings();
        vnl->SetDependenceOn(true);
        // Each item is given the other one's ID, which closes the ring.
        vnl->SetDependenceParamItemID(item == first ? 2 : 1);
    }
    second->SetValue(2);
    first->SetValue(1);
    for (TFloatParamItem* item : { first, second }) {
        // The end position is left open on purpose; it must merely be a valid index into the three
        // lists, 0 to 2.
        EXPECT_GE(item->GetSelectedValueNameListIndex(), 0);
        EXPECT_LE(item->GetSelectedValueNameListIndex(), 2);
    }
}

// The source's value chooses which limits apply. Value 1 selects the maximum of 10, which refuses
// 50, and value 2 selects the maximum of 100, which accepts it. The owner's value is not written
// in between.
TEST(ValueLimitsDependence, PublishesTheDependenceValue)
{
    TParamFixture f;
    TFloatParamItem* owner = f.Float(1);
    TIntegerParamItem* dependence = f.Integer(2);
    TFloatParamMaxMinLimitItem* tied = owner->GetMaxMinValueLimit1();
    tied->SetMaxValue(10.0);
    tied->SetMaxValueCheckOn(true);
    tied->SetDependenceModeEnabled(true);
    // The limit takes part while the selected value equals this number; the second range is tied
    // to 2 in the same way.
    tied->SetDependenceValueInFloat(1);
    TFloatParamMaxMinLimitItem* other = owner->GetMaxMinValueLimit2();
    other->SetMaxValue(100.0);
    other->SetMaxValueCheckOn(true);
    other->SetDependenceModeEnabled(true);
    other->SetDependenceValueInFloat(2);
    owner->SetValue(50);
    TParamItemValueLimitsDependenceSettings* limits = Deps(owner)->GetValueLimitsDependenceSettings();
    limits->SetDependenceMode(TDependenceValueLimitsMode::dpVLMode_ParamValue);
    limits->SetDependenceParamItemID(2);
    dependence->SetValue(1);
    EXPECT_EQ(owner->GetValueLimits()->GetSelectedDependenceValueInFloat(), 1);
    EXPECT_FALSE(owner->GetValueValid());
    dependence->SetValue(2);
    EXPECT_TRUE(owner->GetValueValid());
}
