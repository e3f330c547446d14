#pragma once
// Check box bound to one parameter item. Three value tests (checked, unchecked, grayed) decide which state
// the item's value shows; a click writes the first in-limit value of the new state's test into the item.
// The box never reaches the grayed state by clicks unless AllowGrayed is on; a read-only item ignores
// clicks.

#include "controls/TCheckOnOffMaxMinEqSettingsItem.h"
#include "controls/TMyCustomCheckBoxEx.h"
#include "controls/TParamBoundControl.h"
#include "platform/OwnedObject.h"

// The state the tests give for a number (or, for text items, a text) value.
struct TCheckBoxTests {
    TNumStrTypeCheckOnOffMaxMinEqSettingsItem* Checked;
    TNumStrTypeCheckOnOffMaxMinEqSettingsItem* UnChecked;
    TNumStrTypeCheckOnOffMaxMinEqSettingsItem* Grayed;
    bool AllowGrayed;
    bool WrongNotValidValueGrayed;
};
Qt::CheckState CheckBoxStateForValue(
    const TCheckBoxTests& Tests, const std::function<bool(TNumStrTypeCheckOnOffMaxMinEqSettingsItem*)>& Accepts);

class TMyPHCheckBoxCustom : public TParamBoundControl<TMyBaseCheckBox> {
    Q_OBJECT
public:
    explicit TMyPHCheckBoxCustom(QWidget* Parent = nullptr);
    ~TMyPHCheckBoxCustom() override;

    TCheckOnOffMaxMinEqSettingsItem* GetParameterCheckedValueSettings() const { return FCheckedValueSettings.get(); }
    void SetParameterCheckedValueSettings(TCheckOnOffMaxMinEqSettingsItem* Value);
    TCheckOnOffMaxMinEqSettingsItem* GetParameterUnCheckedValueSettings() const
    {
        return FUnCheckedValueSettings.get();
    }
    void SetParameterUnCheckedValueSettings(TCheckOnOffMaxMinEqSettingsItem* Value);
    TCheckOnOffMaxMinEqSettingsItem* GetParamterGrayedValueSettings() const { return FGrayedValueSettings.get(); }
    void SetParamterGrayedValueSettings(TCheckOnOffMaxMinEqSettingsItem* Value);
    bool GetWrongNotValidValueGrayed() const { return FWrongNotValidValueGrayed; }
    void SetWrongNotValidValueGrayed(bool Value);
    bool GetAllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool Value);

    bool GetIsChecked() const { return isChecked(); }
    Qt::CheckState GetIsState() const { return checkState(); }
    // Sets the state; nothing for a bound read-only item. The tristate flag stays what AllowGrayed says.
    void SetState(Qt::CheckState Value);
    void SetChecked(bool Value) { SetState(Value ? Qt::Checked : Qt::Unchecked); }

    void Loaded() override;
    void RefreshFromParameterItem();
    void WriteToParameterItem();
    void SetOnClick(TNotifyEvent Value) { FOnClick = std::move(Value); }

protected:
    // Toggle: unchecked to checked (grayed with AllowGrayed), checked to unchecked, grayed to checked.
    void nextCheckState() override;
    void FocusSet() override;
    void FocusKilled() override;

private:
    void Click();
    bool ItemRefusesClicks() const;
    void SetStateQuiet(Qt::CheckState Value);
    TCheckBoxTests Tests() const;
    void WriteTarget(TBaseParamItem* Item, Qt::CheckState State);

    TOwnedObject<TCheckOnOffMaxMinEqSettingsItem> FCheckedValueSettings;
    TOwnedObject<TCheckOnOffMaxMinEqSettingsItem> FUnCheckedValueSettings;
    TOwnedObject<TCheckOnOffMaxMinEqSettingsItem> FGrayedValueSettings;
    bool FWrongNotValidValueGrayed = true;
    bool FAllowGrayed = false;
    Qt::CheckState FLastBeforeState = Qt::Unchecked;
    TNotifyEvent FOnClick;
};

class TMyPHCheckBox : public TMyPHCheckBoxCustom {
    Q_OBJECT
public:
    using TMyPHCheckBoxCustom::TMyPHCheckBoxCustom;
};
