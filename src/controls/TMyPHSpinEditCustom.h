#pragma once
// Numeric field bound to one parameter item: it shows the item's value with the item's decimals (the unit
// after it while unfocused), checks typed values against the item's limits when the item asks for it, and
// writes accepted values back: at every change, or on leaving and Enter when ImmediatelyRefreshFromEdit
// is off (and then only when the user changed the text).

#include "controls/TMyBaseSpinEdit.h"
#include "controls/TParamBoundControl.h"

class TMyPHSpinEditCustom : public TParamBoundControl<TMyCustomSpinEdit> {
    Q_OBJECT
public:
    explicit TMyPHSpinEditCustom(QWidget* Parent = nullptr);
    ~TMyPHSpinEditCustom() override;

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
    // Leaving shows the item's value again (RefreshFromParameterItem): the field's own held value is not
    // written back, as it would be into the item.
    void PutBackHeldValue() override { }

    uint8_t FDecimalNumOrig = 2;

private:
    void ShowItemValue(TBaseParamItem* Item);
    bool WriteImmediately() const;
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
