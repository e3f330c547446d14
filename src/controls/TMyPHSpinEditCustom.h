#pragma once
// Numeric field bound to one parameter item: it shows the item's value with the item's decimals (the unit
// after it while unfocused), checks typed values against the item's limits when the item asks for it, and
// writes accepted values back: at every change, or on leaving and Enter when ImmediatelyRefreshFromEdit
// is off (and then only when the user changed the text).

#include "controls/TMyBaseSpinEdit.h"
#include "controls/TParamBinding.h"

class TMyPHSpinEditCustom : public TMyCustomSpinEdit {
    Q_OBJECT
public:
    explicit TMyPHSpinEditCustom(QWidget* Parent = nullptr);
    ~TMyPHSpinEditCustom() override;

    TParamBinding& Binding() { return *FBinding; }
    TParameterHolderV3* GetParameterHolder() const { return FBinding->GetParameterHolder(); }
    void SetParameterHolder(TParameterHolderV3* Value) { FBinding->SetParameterHolder(Value); }
    TBaseParamItem* GetParameterItem() const { return FBinding->GetParameterItem(); }
    void SetParameterItem(TBaseParamItem* Value) { FBinding->SetParameterItem(Value); }
    void UpdateParameterItem() { FBinding->UpdateParameterItem(); }
    bool GetEventLocked() const { return FBinding->GetEventLocked(); }
    void SetEventLocked(bool Value) { FBinding->SetEventLocked(Value); }
    bool GetAssigmentValueWrong() const { return FBinding->GetAssigmentValueWrong(); }
    void SetAssigmentValueWrong(bool Value) { FBinding->SetAssigmentValueWrong(Value); }
    TCompPHSettings* GetCPHSettings() const { return FBinding->GetCPHSettings(); }
    void SetCPHSettings(TCompPHSettings* Value) { FBinding->SetCPHSettings(Value); }
    void SetUseExternalCPHSettings(bool Value) { FBinding->SetUseExternalCPHSettings(Value); }

    // The text without the item's unit.
    QString GetText() const override;
    double CheckValue(double NewValue) override;
    double CheckValueRange(bool RaiseOnError, double NewValue) override;
    void Loaded() override;

    virtual void RefreshFromParameterItem();
    void WriteToParameterItem();

protected:
    void Change() override;
    void keyPressEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void MouseEnter(QWidget* Control) override;
    void MouseLeave(QWidget* Control) override;

    uint8_t FDecimalNumOrig = 2;

private:
    void ShowItemValue(TBaseParamItem* Item);
    bool WriteImmediately() const;

    std::unique_ptr<TParamBinding> FBinding;
};

// The value part of the composite spin-edit row: it uses the row's settings by reference.
class TValueSpinEdit : public TMyPHSpinEditCustom {
    Q_OBJECT
public:
    explicit TValueSpinEdit(QWidget* Parent = nullptr);
    uint8_t GetDecimal() const { return TMyPHSpinEditCustom::GetDecimal(); }
    // Sets the shown decimals only when the settings do not take them from the item.
    void SetDecimal(uint8_t Value);
};
