// The enabled-state dependences: the rule per mode and their AND/OR pair.

#include "ParamTestSupport.h"
#include "params/TValueNameLists.h"

#include <gtest/gtest.h>

namespace {

using M = TDependenceEnabledMode;

// An owner (ID 1) with value names 1 and 2, and two dependence parameters (IDs 2 and 3).
struct EnabledFixture : TParamFixture {
    // The members are initialised in declaration order, giving IDs 1 to 4. The text parameter has
    // ID 3 and the second number parameter ID 4, and the tests bind dependences by these IDs.
    TFloatParamItem* owner = Float(1);
    TFloatParamItem* first = Float(2);
    TStringParamItem* text = String(3);
    TFloatParamItem* second = Float(4);
    EnabledFixture()
    {
        // The SelfVNLTable modes look up the dependence parameter's value in this list of the
        // owner: 2 is listed and 3 is not.
        TValueNameList* list = owner->GetValueNameListsTable()->Add()->GetValueNameList();
        list->Add()->SetValue(1);
        list->Add()->SetValue(2);
    }
    TParamItemEnabledDependenceSettings* primary() const
    {
        return owner->GetDependenceSettings()->GetEnabledDependenceSettings();
    }
    TParamItemSecondaryEnabledDependenceSettings* secondaryOne() const
    {
        return owner->GetDependenceSettings()->GetSecondaryEnabledDependenceSettings();
    }
};

// One row of the rule table: the mode, whether the dependence parameter's own enabled state
// counts, that state, its value, and the state expected of the owner. In Normal mode the owner
// follows the state even with the flag off. In OnValue mode with the flag off, a disabled
// parameter at value 2 still enables the owner.
struct RuleCase {
    M mode;
    bool useDependenceEnabled;
    bool dependenceEnabled;
    // Compared with on value 2 and off value 5. OnOffValue takes the closed range between them: 2
    // and 5 enable, 1.9 and 5.1 do not.
    double value;
    // With the flag set, a disabled dependence parameter forces the owner off in the modes up to
    // OnValueSelfVNLTable. OffValueSelfVNLTable goes the other way: value 2 is listed and would
    // disable the owner, but with the parameter disabled the owner is enabled.
    bool enabled;
};

// On value 2 and off value 5 in every row.
const RuleCase kRuleCases[] = {
    { M::dpeMode_Normal, false, true, 0, true },
    { M::dpeMode_Normal, false, false, 0, false },
    { M::dpeMode_OnValue, false, true, 2, true },
    { M::dpeMode_OnValue, false, true, 3, false },
    { M::dpeMode_OnValue, false, false, 2, true },
    { M::dpeMode_OnValue, true, false, 2, false },
    { M::dpeMode_OffValue, false, true, 5, false },
    { M::dpeMode_OffValue, false, true, 3, true },
    { M::dpeMode_OffValue, true, false, 3, false },
    { M::dpeMode_OnOffValue, false, true, 2, true },
    { M::dpeMode_OnOffValue, false, true, 5, true },
    { M::dpeMode_OnOffValue, false, true, 1.9, false },
    { M::dpeMode_OnOffValue, false, true, 5.1, false },
    { M::dpeMode_OnOffValue, true, false, 3, false },
    { M::dpeMode_OnValueSelfVNLTable, false, true, 2, true },
    { M::dpeMode_OnValueSelfVNLTable, false, true, 3, false },
    { M::dpeMode_OnValueSelfVNLTable, true, false, 2, false },
    { M::dpeMode_OffValueSelfVNLTable, false, true, 2, false },
    { M::dpeMode_OffValueSelfVNLTable, false, true, 3, true },
    { M::dpeMode_OffValueSelfVNLTable, true, true, 2, false },
    { M::dpeMode_OffValueSelfVNLTable, true, false, 2, true },
    { M::dpeMode_OffValueSelfVNLTable, true, false, 3, true },
};

} // namespace

TEST(EnabledDependence, RulePerMode)
{
    for (const RuleCase& c : kRuleCases) {
        SCOPED_TRACE(QStringLiteral("mode %1 U %2 D %3 v %4")
                         .arg(int(c.mode))
                         .arg(c.useDependenceEnabled)
                         .arg(c.dependenceEnabled)
                         .arg(c.value)
                         .toStdString());
        EnabledFixture f;
        f.primary()->SetDependenceMode(c.mode);
        f.primary()->SetDependenceOnValue(2);
        f.primary()->SetDependenceOffValue(5);
        f.primary()->SetUseAndDependenceParamEnabledState(c.useDependenceEnabled);
        f.primary()->SetDependenceParamItemID(2);
        ASSERT_TRUE(f.primary()->IsActive());
        // The owner starts in the opposite state, so a rule that does nothing cannot pass by
        // chance.
        f.owner->SetEnabled(!c.enabled);
        f.first->SetEnabled(c.dependenceEnabled);
        f.first->SetValue(c.value);
        f.owner->RefreshDependenceParamsValues();
        EXPECT_EQ(f.owner->GetEnabled(), c.enabled);
        // The computed answer must agree with the state that was applied to the owner.
        EXPECT_EQ(f.primary()->ComputeEnabledState(), c.enabled);
    }
}

TEST(EnabledDependence, EventsOfTheDependenceParameterApplyIt)
{
    EnabledFixture f;
    f.primary()->SetDependenceMode(M::dpeMode_OnValue);
    f.primary()->SetDependenceOnValue(3);
    f.primary()->SetDependenceParamItemID(2);
    // No refresh is called in this test: the value and enabled-state changes alone must reach the
    // owner.
    f.first->SetValue(3);
    EXPECT_TRUE(f.owner->GetEnabled());
    f.first->SetValue(2);
    EXPECT_FALSE(f.owner->GetEnabled());
    // With the dependence parameter's state required, disabling it disables the owner too.
    f.primary()->SetUseAndDependenceParamEnabledState(true);
    // The value goes back to 3 first, so that the next change of the owner can only come from the
    // disabled state and not from a missed value.
    f.first->SetValue(3);
    EXPECT_TRUE(f.owner->GetEnabled());
    f.first->SetEnabled(false);
    EXPECT_FALSE(f.owner->GetEnabled());
    // Another item's events are not heard.
    f.owner->SetEnabled(true);
    // The dependence is bound to ID 2, and this item has ID 4. The first parameter is still
    // disabled and its state is required, so a recalculation set off by these events would turn
    // the owner off and fail the check.
    f.second->SetValue(2);
    f.second->SetEnabled(false);
    EXPECT_TRUE(f.owner->GetEnabled());
}

TEST(EnabledDependence, UnknownIdentifierLeavesTheSettingInactive)
{
    EnabledFixture f;
    f.primary()->SetDependenceMode(M::dpeMode_Normal);
    // No item of the fixture has ID 99, so the setting finds no parameter and neither a refresh
    // nor an event changes the owner.
    f.primary()->SetDependenceParamItemID(99);
    EXPECT_FALSE(f.primary()->IsActive());
    EXPECT_EQ(f.primary()->GetDependenceParamItem(), nullptr);
    f.owner->RefreshDependenceParamsValues();
    EXPECT_TRUE(f.owner->GetEnabled());
    f.first->SetEnabled(false);
    EXPECT_TRUE(f.owner->GetEnabled());
}

TEST(EnabledDependence, StringDependenceNeverEnablesInValueModes)
{
    EnabledFixture f;
    f.primary()->SetDependenceMode(M::dpeMode_OffValue);
    f.primary()->SetDependenceOffValue(5);
    f.primary()->SetDependenceParamItemID(3);
    // A number 1 would differ from off value 5 and enable the owner. The text "1" is not read as
    // that number, so the owner stays disabled.
    f.text->SetValue(QStringLiteral("1"));
    EXPECT_FALSE(f.owner->GetEnabled());
}

TEST(EnabledDependence, PrimaryAndSecondaryCombineByTheCalculationMode)
{
    struct Case {
        TSecDepEnabledCalcMode calc;
        bool firstEnabled;
        double secondValue;
        bool enabled;
    };
    using C = TSecDepEnabledCalcMode;
    // The full truth table for both operators. The primary side is true when the first parameter
    // is enabled, the secondary side when the second parameter's value is 1.
    const Case cases[] = {
        { C::sdepCalMode_LogicAND, true, 1, true },
        { C::sdepCalMode_LogicAND, true, 0, false },
        { C::sdepCalMode_LogicAND, false, 1, false },
        { C::sdepCalMode_LogicAND, false, 0, false },
        { C::sdepCalMode_LogicOR, true, 1, true },
        { C::sdepCalMode_LogicOR, true, 0, true },
        { C::sdepCalMode_LogicOR, false, 1, true },
        { C::sdepCalMode_LogicOR, false, 0, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("calc %1 D %2 v %3").arg(int(c.calc)).arg(c.firstEnabled).arg(c.secondValue).toStdString());
        EnabledFixture f;
        f.primary()->SetDependenceMode(M::dpeMode_Normal);
        // The operator that joins the two dependences is held by the primary settings, not by the
        // secondary ones.
        f.primary()->SetSecDepEnabledCalcMode(c.calc);
        f.primary()->SetDependenceParamItemID(2);
        f.secondaryOne()->SetDependenceMode(M::dpeMode_OnValue);
        f.secondaryOne()->SetDependenceOnValue(1);
        f.secondaryOne()->SetDependenceParamItemID(4);
        f.second->SetValue(c.secondValue);
        f.first->SetEnabled(c.firstEnabled);
        f.owner->RefreshDependenceParamsValues();
        EXPECT_EQ(f.owner->GetEnabled(), c.enabled);
        // Events of either dependence parameter come to the same answer.
        f.owner->SetEnabled(!c.enabled);
        // The value moves away and back, 1 to 11 to 1 or 0 to 10 to 0, so the last call is a real
        // change. Neither 10 nor 11 is the on value, so the owner must be worked out again after
        // the return.
        f.second->SetValue(c.secondValue + 10);
        f.second->SetValue(c.secondValue);
        EXPECT_EQ(f.owner->GetEnabled(), c.enabled);
    }
}

TEST(EnabledDependence, SuspendedSettingsIgnoreEvents)
{
    EnabledFixture f;
    f.primary()->SetDependenceMode(M::dpeMode_Normal);
    f.primary()->SetDependenceParamItemID(2);
    // While suspended, the change of the first parameter passes the owner by. The refresh after
    // the suspension ends is what applies it.
    f.owner->GetDependenceSettings()->SetTemporaryDisabled(true);
    f.first->SetEnabled(false);
    EXPECT_TRUE(f.owner->GetEnabled());
    f.owner->GetDependenceSettings()->SetTemporaryDisabled(false);
    f.owner->RefreshDependenceParamsValues();
    EXPECT_FALSE(f.owner->GetEnabled());
}

TEST(EnabledDependence, FreedDependenceParameterReadsAsNone)
{
    EnabledFixture f;
    f.primary()->SetDependenceMode(M::dpeMode_Normal);
    f.primary()->SetDependenceParamItemID(2);
    ASSERT_EQ(f.primary()->GetDependenceParamItem(), f.first);
    // Delete takes the item's position, not its ID. After this call f.first is no longer used, and
    // the test reads only what the settings report.
    f.Items->Delete(f.first->GetIndex());
    EXPECT_EQ(f.primary()->GetDependenceParamItem(), nullptr);
    EXPECT_FALSE(f.primary()->IsActive());
    f.owner->RefreshDependenceParamsValues();
    // The ID is kept although the item reads as null, so the setting still records which parameter
    // it was bound to.
    EXPECT_EQ(f.primary()->GetDependenceParamItemID(), 2);
}
