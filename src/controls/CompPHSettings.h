#pragma once
// The binding settings of the parameter-bound controls: which item (parameter number and digit segment),
// which checks decide visibility and enabling, how units and values are shown, when user input is written
// back, and the look of valid and not valid values and of the not-valid hint.
//
// Every property writer stores a changed value and calls DoChanged, which tells the registered links
// first and then the settings' own OnChanged. Destroying settings first tells the links
// (OnBeforeDestroy), so controls that reference them let go.

#include "controls/ControlColors.h"
#include "foundation/EventLinkList.h"
#include "foundation/TBaseEventLink.h"
#include "params/ParamItemTypes.h"
#include "params/TCompSettingsPBase.h"

#include <QColor>
#include <QFont>

#include <functional>

class TBaseParamItem;
class TRealParamItem;

enum class TParamDimUnitMode { pdum_ShowUnitOff, pdum_ShowUnitAuto, pdum_ShowUnitOn, pdum_ShowOnlyUnitOn };
enum class TCompPHEnabledUsedMode {
    tcpeUMode_Off,
    tcpeUMode_UsedEnabledState,
    tcpeUMode_UsedUsedState,
    tcpeUMode_UsedParamOnOffValueState
};
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

class TCompPHSettingsBase;
class TCompPHSettingsVisualCustom;

// Observer of settings: OnBeforeDestroy when they go, OnChanged on every change.
class TCompPHSettingsEventLink : public TBaseEventLink {
public:
    explicit TCompPHSettingsEventLink(TPersistent* AOwner = nullptr)
        : TBaseEventLink(AOwner)
    {
    }
    using TBaseEventLink::GetOnBeforeDestroy;
    using TBaseEventLink::GetOnChanged;
    using TBaseEventLink::SetOnBeforeDestroy;
    using TBaseEventLink::SetOnChanged;
};

// A font with its colour (the platform's font carries its colour).
struct TControlFont {
    QFont Font;
    QColor Color;
    bool operator==(const TControlFont&) const = default;
};

// One look: its font. OnChanged fires on a change.
class TCompPHSytleProperty : public TPersistent {
public:
    explicit TCompPHSytleProperty(QColor Color);
    const TControlFont& GetFont() const { return FFont; }
    void SetFont(const TControlFont& Value);
    void Assign(TPersistent* Source) override;
    TNotifyEvent OnChanged;

private:
    TControlFont FFont;
};

// The looks of valid (window text) and not valid (red) values.
class TCompPHSettingsStyleSettings : public TPersistent {
public:
    TCompPHSettingsStyleSettings();
    TCompPHSytleProperty* GetValid() { return &FValid; }
    void SetValid(TCompPHSytleProperty* Value);
    TCompPHSytleProperty* GetNotValid() { return &FNotValid; }
    void SetNotValid(TCompPHSytleProperty* Value);
    void Assign(TPersistent* Source) override;
    TNotifyEvent OnChanged;

private:
    TCompPHSytleProperty FValid;
    TCompPHSytleProperty FNotValid;
};

class TBaseNotValidHintSettings : public TPersistent {
public:
    bool GetShowNotValidHint() const { return FShowOnNotValidHint; }
    void SetShowNotValidHint(bool Value);
    TColor GetColor() const { return FColor; }
    void SetColor(TColor Value);
    const QFont& GetFont() const { return FFont; }
    void SetFont(const QFont& Value);
    int32_t GetMaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int32_t Value);
    TAlignment GetAlignTo() const { return FAlignTo; }
    void SetAlignTo(TAlignment Value);
    bool GetShowUnitStrEnabled() const { return FShowUnitStr; }
    void SetShowUnitStrEnabled(bool Value);
    bool GetShowUnitInParamItemUnit() const { return FShowUnitStrInParamItemUnit; }
    void SetShowUnitInParamItemUnit(bool Value);
    void Assign(TPersistent* Source) override;
    TNotifyEvent OnChanged;

private:
    template <class T> void Store(T& Field, const T& Value);

    bool FShowOnNotValidHint = false;
    TColor FColor = 8454143;
    QFont FFont;
    int32_t FMaxWidth = 200;
    TAlignment FAlignTo = TAlignment::taRightJustify;
    bool FShowUnitStr = true;
    bool FShowUnitStrInParamItemUnit = true;
};

class TNotValidHintSettings : public TBaseNotValidHintSettings { };

class TCompPHSettingsBase : public TCompSettingsPBase {
public:
    explicit TCompPHSettingsBase(TComponent* AOwner = nullptr);
    ~TCompPHSettingsBase() override;

    int32_t GetParameterNumberID() const { return FSParameterNumberID; }
    void SetParameterNumberID(int32_t Value) { Store(FSParameterNumberID, Value); }
    int32_t GetParameterItemID() const { return FSParameterID; }
    void SetParameterItemID(int32_t Value) { Store(FSParameterID, Value); }
    TParamDigitSType GetParameterDigit() const { return FSParameterDigit; }
    void SetParameterDigit(TParamDigitSType Value) { Store(FSParameterDigit, Value); }
    bool GetInitAtLoad() const { return FSInitAtLoad; }
    void SetInitAtLoad(bool Value) { Store(FSInitAtLoad, Value); }
    TParamDimUnitMode GetDimUnitShowMode() const { return FSParamDimUnitMode; }
    void SetDimUnitShowMode(TParamDimUnitMode Value) { Store(FSParamDimUnitMode, Value); }
    bool GetCheckUsedState() const { return FCheckUsedState; }
    void SetCheckUsedState(bool Value) { Store(FCheckUsedState, Value); }
    bool GetCheckEnabledState() const { return FCheckEnabledState; }
    void SetCheckEnabledState(bool Value) { Store(FCheckEnabledState, Value); }
    bool GetCheckUserSecurityLevel() const { return FCheckUserSecurityLevel; }
    void SetCheckUserSecurityLevel(bool Value) { Store(FCheckUserSecurityLevel, Value); }
    bool GetCheckVersionCInfo() const { return FCheckVersionCInfo; }
    void SetCheckVersionCInfo(bool Value) { Store(FCheckVersionCInfo, Value); }

    void RegisterLink(TCompPHSettingsEventLink* Link) { FEventLinks.Register(Link); }
    void UnRegisterLink(TCompPHSettingsEventLink* Link) { FEventLinks.Unregister(Link); }

    // Into other settings of the family: the binding and the four checks, then the target's DoChanged.
    void AssignTo(TPersistent* Dest) override;
    // Tells the links once that these settings go.
    virtual void DoBeforeDestroy();
    void DoChanged() override;

protected:
    template <class T> void Store(T& Field, const T& Value)
    {
        if (Field != Value) {
            Field = Value;
            DoChanged();
        }
    }
    // Copies this level's fields into Dest without notifying.
    void CopyBaseTo(TCompPHSettingsBase* Dest) const;

private:
    int32_t FSParameterNumberID = -1;
    int32_t FSParameterID = -1;
    TParamDigitSType FSParameterDigit = TParamDigitSType::pdst_NotSegmented;
    bool FSInitAtLoad = false;
    TParamDimUnitMode FSParamDimUnitMode = TParamDimUnitMode::pdum_ShowUnitAuto;
    bool FCheckUsedState = true;
    bool FCheckEnabledState = true;
    bool FCheckUserSecurityLevel = true;
    bool FCheckVersionCInfo = true;
    TEventLinkList<TCompPHSettingsEventLink> FEventLinks;
    bool FDestroyProgressing = false;
};

// Formats Input for Item; the result comes back in Output.
using TCustomFormatFunction = std::function<void(
    TCompPHSettingsVisualCustom* Settings, TBaseParamItem* Item, const QString& Input, QString& Output)>;
using TRealCustomFormatFunction = std::function<void(
    TCompPHSettingsVisualCustom* Settings, TRealParamItem* Item, const QString& Input, QString& Output)>;

class TCompPHSettingsVisualCustom : public TCompPHSettingsBase {
public:
    explicit TCompPHSettingsVisualCustom(TComponent* AOwner = nullptr);

    bool GetCustomFormatModeOn() const { return FSCustomFormatModeOn; }
    void SetCustomFormatModeOn(bool Value) { Store(FSCustomFormatModeOn, Value); }
    QString GetCustomFormatSettings() const { return FSCustomFormatSettings; }
    void SetCustomFormatSettings(const QString& Value) { Store(FSCustomFormatSettings, Value); }
    void SetOnCustomFormat(TCustomFormatFunction Value) { FOnSCustomFormat = std::move(Value); }
    void SetOnRealCustomFormat(TRealCustomFormatFunction Value) { FOnRealCustomFormat = std::move(Value); }
    bool GetCheckDecimalState() const { return FCheckDecimalState; }
    void SetCheckDecimalState(bool Value) { Store(FCheckDecimalState, Value); }
    bool GetImmediatelyRefreshFromEdit() const { return FImmediatelyRefreshFromEdit; }
    void SetImmediatelyRefreshFromEdit(bool Value) { Store(FImmediatelyRefreshFromEdit, Value); }
    TCompPHSettingsStyleSettings* GetStyleSettings() { return &FStyleSettings; }
    void SetStyleSettings(TCompPHSettingsStyleSettings* Value);
    TNotValidHintSettings* GetNotValidHintSettings() { return &FNotValidHintSettings; }
    void SetNotValidHintSettings(TNotValidHintSettings* Value);

    bool IsCustomFormatFunctionPresent() const { return FOnSCustomFormat || FOnRealCustomFormat; }
    // Input formatted for Item: by OnCustomFormat when set, else by CustomFormatSettings (a Format
    // pattern) applied to the item's value by its type; without an item, or when the pattern does not fit
    // the value, Input comes back.
    QString ExecuteCustomFormatFunction(const QString& Input, TBaseParamItem* Item);
    QString ExecuteCustomFormatFunction(const QString& Input, TRealParamItem* Item);

    void AssignTo(TPersistent* Dest) override;

private:
    bool FSCustomFormatModeOn = false;
    QString FSCustomFormatSettings = QStringLiteral("%0.3f");
    TCustomFormatFunction FOnSCustomFormat;
    TRealCustomFormatFunction FOnRealCustomFormat;
    bool FCheckDecimalState = true;
    bool FImmediatelyRefreshFromEdit = true;
    TCompPHSettingsStyleSettings FStyleSettings;
    TNotValidHintSettings FNotValidHintSettings;
};

class TCompPHSettings : public TCompPHSettingsVisualCustom {
public:
    explicit TCompPHSettings(TComponent* AOwner = nullptr);
};

class TCompPHSettingsNonVisualCustom : public TCompPHSettingsBase {
public:
    using TCompPHSettingsBase::TCompPHSettingsBase;
};

// Enabling of a whole error-mask holder from another parameter (evaluated by the holder).
class TCompPHSEnabledUsedMode : public TCompPHSettingsNonVisualCustom {
public:
    using TCompPHSettingsNonVisualCustom::TCompPHSettingsNonVisualCustom;
    TCompPHEnabledUsedMode GetUsedMode() const { return FUsedMode; }
    void SetUsedMode(TCompPHEnabledUsedMode Value) { Store(FUsedMode, Value); }
    QString GetParamOnValue() const { return FParamOnValue; }
    void SetParamOnValue(const QString& Value) { Store(FParamOnValue, Value); }
    QString GetParamOffValue() const { return FParamOffValue; }
    void SetParamOffValue(const QString& Value) { Store(FParamOffValue, Value); }
    void AssignTo(TPersistent* Dest) override;

private:
    TCompPHEnabledUsedMode FUsedMode = TCompPHEnabledUsedMode::tcpeUMode_Off;
    QString FParamOnValue;
    QString FParamOffValue;
};
