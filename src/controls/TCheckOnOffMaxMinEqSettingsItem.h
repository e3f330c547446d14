#pragma once
// A value test of the parameter check box: an optional range (or, in equality mode, an exact value) on a
// number or a text. An inactive test (no bound switched on) accepts every value and has no first in-limit
// value. Each bound is kept as a number and as text.

#include "foundation/TBaseItem.h"
#include "platform/Events.h"

class TBaseCheckOnOffMaxMinEqSettingsItem : public TBaseItem {
public:
    int32_t GetNoIndex() const { return FNoIndex; }
    bool GetLimitCheckOnEnabled() const { return FLimitCheckOnEnabled; }
    void SetLimitCheckOnEnabled(bool Value);
    bool GetMaxValueCheckOn() const { return FMaxValueCheckOn; }
    void SetMaxValueCheckOn(bool Value);
    bool GetMinValueCheckOn() const { return FMinValueCheckOn; }
    void SetMinValueCheckOn(bool Value);
    bool GetEqModeOn() const { return FEqModeOn; }
    // On when the master switch and at least one bound are on; writing acts only in equality mode.
    bool GetLimitCheckOn() const { return FLimitCheckOnEnabled && (FMaxValueCheckOn || FMinValueCheckOn); }
    void SetLimitCheckOn(bool Value);
    bool GetIsValueCheckOkAtLast() const { return FIsValueCheckOkAtLast; }
    void SetOnChanged(TNotifyEvent Value) { FOnChangedEvent = std::move(Value); }

    void Changed(bool AllItems) override;
    QString GetDisplayName() const override;
    void AssignTo(TPersistent* Dest) override;

protected:
    void Init() override;
    void SetEqModeOn(bool Value) { FEqModeOn = Value; }
    void SetIsValueCheckOkAtLast(bool Value) { FIsValueCheckOkAtLast = Value; }

private:
    int32_t FNoIndex = -1;
    bool FLimitCheckOnEnabled = true;
    bool FIsValueCheckOkAtLast = false;
    bool FMaxValueCheckOn = false;
    bool FMinValueCheckOn = false;
    bool FEqModeOn = false;
    TNotifyEvent FOnChangedEvent;
};

class TNumStrTypeCheckOnOffMaxMinEqSettingsItem : public TBaseCheckOnOffMaxMinEqSettingsItem {
public:
    bool IsValueInLimit(double Value) { return IsNumValueInLimit(Value); }
    bool IsValueInLimit(const QString& Value) { return IsStrValueInLimit(Value); }
    virtual bool IsNumValueInLimit(double Value);
    virtual bool IsStrValueInLimit(const QString& Value);

    double GetMaxValue() const { return FMaxValue; }
    void SetMaxValue(double Value);
    void SetMaxValue(const QString& Value);
    double GetMinValue() const { return FMinValue; }
    void SetMinValue(double Value);
    void SetMinValue(const QString& Value);
    const QString& GetMaxValueStr() const { return FMaxValueInStr; }
    const QString& GetMinValueStr() const { return FMinValueInStr; }

    // The value that satisfies the test: -1 / empty and false for an inactive test.
    double GetFirstLimitInOkValue() const;
    bool GetFirstLimitInOkValue(double& Value) const;
    bool GetFirstLimitInOkValue(QString& Value) const;
    QString GetFirstLimitInOkValueStr() const;

    void AssignTo(TPersistent* Dest) override;

private:
    double FMaxValue = 0;
    QString FMaxValueInStr;
    double FMinValue = 0;
    QString FMinValueInStr;
};

class TCheckOnOffMaxMinEqSettingsItem : public TNumStrTypeCheckOnOffMaxMinEqSettingsItem { };

// A test made without a collection (the check box owns its three); freed with FreeObject.
TCheckOnOffMaxMinEqSettingsItem* NewCheckOnOffSettingsItem();
