#pragma once
// Parameter rows: a caption-value-unit row bound as one to a parameter item. The row owns the binding
// settings and the holder; its value part (a spin edit or a combo box) references them, looks up the same
// item and does the editing and the write-back. The row shows the item's caption on request, the state
// icon (not valid, changed, insecure, valid), the unit, applies the visibility and enabling rules to the
// whole row, and shows the not-valid hints beside itself, answering message 3011 from its value part.

#include "controls/TMyBaseControlForDTM.h"
#include "controls/TMyPHSpinEditCustom.h"
#include "controls/TPHCustomComboBox.h"
#include "controls/TParamBoundControl.h"

class TMyBaseControlWithPHForDTM : public TParamBoundControl<TMyBaseControlForDTM> {
    Q_OBJECT
public:
    explicit TMyBaseControlWithPHForDTM(QWidget* Parent = nullptr);
    ~TMyBaseControlWithPHForDTM() override;

    void Loaded() override;
    void RefreshFromParameterItem() override;

protected:
    bool event(QEvent* Event) override;
    void DoEnter() override;
    void DoExit() override;
    bool HintFollowsFocus() const override { return HasFocusWithin(); }
    // The state icon for Item.
    void ShowStateIcon(TBaseParamItem* Item);

private:
    void CPHSettingsChanged();
};

class TMyPHSpinEditForDTMCustom : public TMyBaseControlWithPHForDTM {
    Q_OBJECT
public:
    explicit TMyPHSpinEditForDTMCustom(QWidget* Parent = nullptr);
    TValueSpinEdit* GetValueSpinEdit() const { return FValueSpinEdit; }
    void RefreshValueObject() override;

private:
    // The value part: a spin edit owned by the row.
    TValueSpinEdit* CreateValueObject();

    TValueSpinEdit* FValueSpinEdit;
};

class TMyPHSpinEditForDTM : public TMyPHSpinEditForDTMCustom {
    Q_OBJECT
public:
    using TMyPHSpinEditForDTMCustom::TMyPHSpinEditForDTMCustom;
};

class TMyPHComboBoxForDTMCustom : public TMyBaseControlWithPHForDTM {
    Q_OBJECT
public:
    explicit TMyPHComboBoxForDTMCustom(QWidget* Parent = nullptr);
    TValueComboBox* GetValueComboBox() const { return FValueComboBox; }
    void RefreshValueObject() override;

private:
    // The value part: a combo box owned by the row.
    TValueComboBox* CreateValueObject();
    void ValueEnabledChanged();

    TValueComboBox* FValueComboBox;
};

class TMyPHComboBoxForDTM : public TMyPHComboBoxForDTMCustom {
    Q_OBJECT
public:
    using TMyPHComboBoxForDTMCustom::TMyPHComboBoxForDTMCustom;
};
