/*
 * Binds a check box to a parameter item, with one value test each for checked, unchecked and
 * grayed. RefreshFromParameterItem runs the item's value through CheckBoxStateForValue to find the
 * state to show. A click runs through nextCheckState, Click and WriteToParameterItem, which stores
 * the first accepted value of the test belonging to the new state. The binding's event lock keeps
 * the two directions apart, and FLastBeforeState holds the last settled state, to which a refused
 * write returns.
 */
#include "controls/TMyPHCheckBoxCustom.h"

#include "params/TBaseParamItem.h"
#include "params/TByteParamItem.h"
#include "params/TFloatParamItem.h"
#include "params/TIntegerParamItem.h"
#include "params/TStringParamItem.h"

#include <cmath>

// Only tests that are switched on take part, and the order matters: a value accepted by both the
// checked and the unchecked test shows as checked.
Qt::CheckState CheckBoxStateForValue(
    const TCheckBoxTests& Tests, const std::function<bool(TNumStrTypeCheckOnOffMaxMinEqSettingsItem*)>& Accepts)
{
    const bool c = Tests.Checked->GetLimitCheckOn();
    const bool u = Tests.UnChecked->GetLimitCheckOn();
    const bool g = Tests.Grayed->GetLimitCheckOn();
    const Qt::CheckState fallback = Tests.WrongNotValidValueGrayed ? Qt::PartiallyChecked : Qt::Unchecked;
    const auto grayedOr = [&](Qt::CheckState other) {
        // The grayed test counts only with AllowGrayed; otherwise the given state stands.
        return Tests.AllowGrayed && g && Accepts(Tests.Grayed) ? Qt::PartiallyChecked : other;
    };
    // With checked accepting 1 and unchecked accepting 0, a value of 5 goes to the grayed test
    // and, if that does not take it, to the fallback.
    if (c && u) {
        if (Accepts(Tests.Checked))
            return Qt::Checked;
        if (Accepts(Tests.UnChecked))
            return Qt::Unchecked;
        return grayedOr(fallback);
    }
    // A single test splits all values in two: if checked alone is on and accepts 1, both 0 and 5
    // show as unchecked. Grayed and the fallback play no part.
    if (c)
        return Accepts(Tests.Checked) ? Qt::Checked : Qt::Unchecked;
    if (u)
        return Accepts(Tests.UnChecked) ? Qt::Unchecked : Qt::Checked;
    return grayedOr(fallback);
}

TMyPHCheckBoxCustom::TMyPHCheckBoxCustom(QWidget* Parent)
    : TParamBoundControl<TMyBaseCheckBox>(Parent)
    , FCheckedValueSettings(NewCheckOnOffSettingsItem())
    , FUnCheckedValueSettings(NewCheckOnOffSettingsItem())
    , FGrayedValueSettings(NewCheckOnOffSettingsItem())
{
    FBinding = std::make_unique<TParamBinding>(this, [this] { RefreshFromParameterItem(); });
    // A change to a test's limits can change the state for the same value, so each test sets off a
    // refresh.
    for (auto* test : { FCheckedValueSettings.get(), FUnCheckedValueSettings.get(), FGrayedValueSettings.get() })
        test->SetOnChanged([this](TObject*) { RefreshFromParameterItem(); });
    FLastBeforeState = checkState();
    connect(this, &QCheckBox::clicked, this, &TMyPHCheckBoxCustom::Click);
}

TMyPHCheckBoxCustom::~TMyPHCheckBoxCustom()
{
    // The binding goes first. RefreshFromParameterItem tests the pointer, so a call from a test
    // during the rest of the teardown returns at once.
    FBinding.reset();
    FCheckedValueSettings.reset();
    FUnCheckedValueSettings.reset();
    FGrayedValueSettings.reset();
}

namespace {
void checkBoxCopyTest(TCheckOnOffMaxMinEqSettingsItem* Own, TCheckOnOffMaxMinEqSettingsItem* Value)
{
    // Copies the contents, so the box keeps its own test object; null and the object itself are
    // ignored.
    if (Value && Value != Own)
        Own->Assign(Value);
}
} // namespace

void TMyPHCheckBoxCustom::SetParameterCheckedValueSettings(TCheckOnOffMaxMinEqSettingsItem* Value)
{
    checkBoxCopyTest(FCheckedValueSettings.get(), Value);
}

void TMyPHCheckBoxCustom::SetParameterUnCheckedValueSettings(TCheckOnOffMaxMinEqSettingsItem* Value)
{
    checkBoxCopyTest(FUnCheckedValueSettings.get(), Value);
}

void TMyPHCheckBoxCustom::SetParamterGrayedValueSettings(TCheckOnOffMaxMinEqSettingsItem* Value)
{
    checkBoxCopyTest(FGrayedValueSettings.get(), Value);
}

void TMyPHCheckBoxCustom::SetWrongNotValidValueGrayed(bool Value)
{
    if (FWrongNotValidValueGrayed != Value) {
        FWrongNotValidValueGrayed = Value;
        RefreshFromParameterItem();
        update();
    }
}

void TMyPHCheckBoxCustom::SetAllowGrayed(bool Value)
{
    FAllowGrayed = Value;
    setTristate(Value);
}

bool TMyPHCheckBoxCustom::ItemRefusesClicks() const
{
    // FBinding is null early in construction and during teardown. A box without an item takes
    // clicks.
    const TBaseParamItem* item = FBinding ? FBinding->GetParameterItem() : nullptr;
    return item && item->IsReadOnly();
}

// Qt makes a box tristate when it is set to partially checked, and shows a grayed box only while it is
// tristate; otherwise the box is what AllowGrayed says. Clicks go through nextCheckState, which reaches
// grayed only with AllowGrayed, whatever Qt's flag.
void TMyPHCheckBoxCustom::SetStateQuiet(Qt::CheckState Value)
{
    setCheckState(Value);
    // Set after the state, because setCheckState turns the flag on for a grayed box; this also
    // turns it off again on leaving grayed.
    setTristate(FAllowGrayed || Value == Qt::PartiallyChecked);
}

void TMyPHCheckBoxCustom::SetState(Qt::CheckState Value)
{
    // Changes the box alone: the parameter is written on clicked, which a state set from code does
    // not emit.
    if (!ItemRefusesClicks())
        SetStateQuiet(Value);
}

void TMyPHCheckBoxCustom::nextCheckState()
{
    if (ItemRefusesClicks())
        return;
    // With AllowGrayed the round is unchecked, grayed, checked, unchecked. Without it, a box that
    // a refresh left grayed goes to checked.
    switch (checkState()) {
    case Qt::Unchecked:
        SetStateQuiet(FAllowGrayed ? Qt::PartiallyChecked : Qt::Checked);
        break;
    case Qt::Checked:
        SetStateQuiet(Qt::Unchecked);
        break;
    case Qt::PartiallyChecked:
        SetStateQuiet(Qt::Checked);
        break;
    }
}

void TMyPHCheckBoxCustom::Click()
{
    // The item is written first, so the handler finds the new value.
    WriteToParameterItem();
    CallEvent(FOnClick, this);
}

TCheckBoxTests TMyPHCheckBoxCustom::Tests() const
{
    // The pointers are borrowed from the box and hold only as long as it does.
    return { FCheckedValueSettings.get(), FUnCheckedValueSettings.get(), FGrayedValueSettings.get(), FAllowGrayed,
        FWrongNotValidValueGrayed };
}

void TMyPHCheckBoxCustom::Loaded()
{
    TMyBaseCheckBox::Loaded();
    FBinding->Loaded();
}

void TMyPHCheckBoxCustom::RefreshFromParameterItem()
{
    // The lock test ignores notices that come while this box is itself writing or refreshing.
    if (!FBinding || !FBinding->GetParameterHolder() || FBinding->GetEventLocked() || !FBinding->GetParameterItem())
        return;
    FBinding->RunRefresh(nullptr, [this](TBaseParamItem* item) {
        // A value the device never gave is neither on nor off, and nothing is written for it.
        if (item->GetValueNotRead()) {
            SetStateQuiet(Qt::PartiallyChecked);
            return;
        }
        const auto* text = dynamic_cast<const TStringParamItem*>(item);
        double number = 0;
        item->GetValueAsDouble(number);
        const Qt::CheckState state
            = CheckBoxStateForValue(Tests(), [&](TNumStrTypeCheckOnOffMaxMinEqSettingsItem* test) {
                  // String items are tested by their text, the others by their number.
                  return text ? test->IsValueInLimit(text->GetValue()) : test->IsValueInLimit(number);
              });
        SetStateQuiet(state);
        const bool c = FCheckedValueSettings->GetLimitCheckOn();
        const bool u = FUnCheckedValueSettings->GetLimitCheckOn();
        // True when the box falls back to a state whose test did not accept the value. With
        // checked taking 1, unchecked taking 0, no grayed match and WrongNotValidValueGrayed off,
        // a change to 5 turns a checked box unchecked, and the write below then stores 0 in the
        // item.
        const bool correct = state != FLastBeforeState && (c || u)
            && ((c && !FCheckedValueSettings->GetIsValueCheckOkAtLast() && state == Qt::Checked)
                || (u && !FUnCheckedValueSettings->GetIsValueCheckOkAtLast() && state == Qt::Unchecked));
        if (correct) {
            // Lifted for the nested write, which sets and clears the lock itself, and set again
            // for the rest of the refresh.
            FBinding->SetEventLocked(false);
            WriteToParameterItem();
            FBinding->SetEventLocked(true);
        }
    });
    // Also reached after an unread value, so grayed then counts as the last state.
    FLastBeforeState = checkState();
}

void TMyPHCheckBoxCustom::WriteToParameterItem()
{
    TBaseParamItem* item = FBinding->BeginWrite();
    if (!item)
        return;
    // Held until the end, so a refresh set off by the new value does not disturb the box halfway.
    // Each way out below has to clear it.
    FBinding->SetEventLocked(true);
    Qt::CheckState state = checkState();
    TNumStrTypeCheckOnOffMaxMinEqSettingsItem* test
        = state == Qt::Checked ? FCheckedValueSettings.get() : FUnCheckedValueSettings.get();
    if (state == Qt::PartiallyChecked) {
        // Grayed has a value to write only with AllowGrayed and its test switched on; otherwise
        // the box drops to unchecked and uses that test.
        if (FAllowGrayed && FGrayedValueSettings->GetLimitCheckOn())
            test = FGrayedValueSettings.get();
        else {
            state = Qt::Unchecked;
            SetStateQuiet(state);
        }
    }
    const bool grayed = state == Qt::PartiallyChecked;
    // A test that is off supplies no value: the box changes but the item keeps what it had, unless
    // the check below turns writing on.
    bool write = grayed || test->GetLimitCheckOn();
    // An item that refuses wrong values is asked before anything is stored.
    if (item->GetDisabledWrongValueAssigment()) {
        const bool possible = dynamic_cast<TStringParamItem*>(item)
            ? item->NewValueIsPossibleAssignIn(test->GetFirstLimitInOkValueStr())
            : item->NewValueIsPossibleAssignIn(test->GetFirstLimitInOkValue());
        if (!possible) {
            FBinding->Refuse(false);
            // Puts back the state from before the click; FLastBeforeState stays as it was.
            SetStateQuiet(FLastBeforeState);
            FBinding->SetEventLocked(false);
            return;
        }
        FBinding->Accept();
        // The item has agreed to the value, so it is written even when the test is off.
        write = true;
    }
    if (write)
        FBinding->WriteValue([&] {
            const double target = test->GetFirstLimitInOkValue();
            // Grayed stores the whole part alone, so 2.7 becomes 2, while checked and unchecked
            // store 2.7 itself. The integer and byte casts also cut the fraction and need a target
            // within the range of their type.
            if (auto* real = dynamic_cast<TFloatParamItem*>(item))
                real->SetValue(grayed ? std::trunc(target) : target);
            else if (auto* integer = dynamic_cast<TIntegerParamItem*>(item))
                integer->SetValue(static_cast<int32_t>(target));
            else if (auto* byte = dynamic_cast<TByteParamItem*>(item))
                byte->SetValue(static_cast<uint8_t>(target));
            else if (auto* text = dynamic_cast<TStringParamItem*>(item))
                text->SetValue(test->GetFirstLimitInOkValueStr());
        });
    FLastBeforeState = state;
    FBinding->SetEventLocked(false);
}

void TMyPHCheckBoxCustom::FocusSet()
{
    // The hint belongs to the focus: shown here, hidden in FocusKilled.
    FBinding->ShowNotValidParamHint();
}

void TMyPHCheckBoxCustom::FocusKilled()
{
    FBinding->HideNotValidParamHint();
}
