/*
 * Passes changes of nested settings up to the registered links and formats parameter values by
 * item type. A style or hint setter that alters its value fires OnChanged, which the visual
 * settings route to DoChanged; that tells the links first and the base class after them. Copying
 * between settings runs through AssignTo, which writes fields directly and then calls the target's
 * DoChanged. Destruction is announced to the links once, through DoBeforeDestroy.
 */
#include "controls/CompPHSettings.h"

#include "params/TBaseParamItem.h"
#include "params/TByteParamItem.h"
#include "params/TFloatParamItem.h"
#include "params/TIntegerParamItem.h"
#include "params/TRealParamItem.h"
#include "params/TStringParamItem.h"
#include "platform/CheckedConvert.h"
#include "platform/SysUtils.h"

#include <charconv>

namespace {
// A float item holds a device's single. Where the pattern's fixed form cannot hold the number and falls back
// to the exponent form, that form carries the shortest digits that give the same single ("1E30"), not the
// eighteen of the single's double widening ("1,00000001504746622E30").
QString singleItemText(const QString& Pattern, double Value)
{
    const QString text = Format(Pattern, { Value });
    const std::optional<float> single = CheckedSingle(Value);
    if (!single || !text.contains(u'E'))
        return text;
    char buffer[32];
    // Passing the float selects the overload that counts digits against single precision; passing
    // Value would bring the long digits back. The buffer has room for any float in shortest form.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, *single);
    // The short digits are read back as a double, so FloatToStr starts from the number nearest to
    // them and not from the widened single. If parsing failed, the initial value would stand.
    double shortest = *single;
    std::from_chars(buffer, written.ptr, shortest);
    return FloatToStr(shortest);
}
} // namespace

TCompPHSytleProperty::TCompPHSytleProperty(QColor Color)
{
    FFont.Color = Color;
}

void TCompPHSytleProperty::SetFont(const TControlFont& Value)
{
    // Font and colour are compared together, so an equal look stays silent and a change in either
    // one fires OnChanged.
    if (!(FFont == Value)) {
        FFont = Value;
        CallEvent(OnChanged, this);
    }
}

void TCompPHSytleProperty::Assign(TPersistent* Source)
{
    if (auto* style = dynamic_cast<TCompPHSytleProperty*>(Source)) {
        if (style != this)
            SetFont(style->FFont);
        return;
    }
    TPersistent::Assign(Source);
}

TCompPHSettingsStyleSettings::TCompPHSettingsStyleSettings()
    : FValid(ColorToQColor(static_cast<TColor>(0xFF000008)))
    , FNotValid(QColor(255, 0, 0))
{
    // Both looks report through this object's own OnChanged, which is looked up at the time of the
    // call, so an owner may set it later. The lambdas hold this and are valid only while the
    // object stays at its address.
    FValid.OnChanged = [this](TObject*) { CallEvent(OnChanged, this); };
    FNotValid.OnChanged = [this](TObject*) { CallEvent(OnChanged, this); };
}

void TCompPHSettingsStyleSettings::SetValid(TCompPHSytleProperty* Value)
{
    // Only the font and colour are copied; the pointer is not kept, so the caller still owns
    // Value. Null is ignored.
    if (Value && Value != &FValid)
        FValid.Assign(Value);
}

void TCompPHSettingsStyleSettings::SetNotValid(TCompPHSytleProperty* Value)
{
    if (Value && Value != &FNotValid)
        FNotValid.Assign(Value);
}

void TCompPHSettingsStyleSettings::Assign(TPersistent* Source)
{
    if (auto* styles = dynamic_cast<TCompPHSettingsStyleSettings*>(Source)) {
        SetValid(&styles->FValid);
        SetNotValid(&styles->FNotValid);
        return;
    }
    TPersistent::Assign(Source);
}

// The header only declares this template, so its callers belong in this file. Writing an equal
// value fires nothing.
template <class T> void TBaseNotValidHintSettings::Store(T& Field, const T& Value)
{
    if (Field != Value) {
        Field = Value;
        CallEvent(OnChanged, this);
    }
}

void TBaseNotValidHintSettings::SetShowNotValidHint(bool Value)
{
    Store(FShowOnNotValidHint, Value);
}
void TBaseNotValidHintSettings::SetColor(TColor Value)
{
    Store(FColor, Value);
}
void TBaseNotValidHintSettings::SetFont(const QFont& Value)
{
    Store(FFont, Value);
}
void TBaseNotValidHintSettings::SetMaxWidth(int32_t Value)
{
    Store(FMaxWidth, Value);
}
void TBaseNotValidHintSettings::SetAlignTo(TAlignment Value)
{
    Store(FAlignTo, Value);
}
void TBaseNotValidHintSettings::SetShowUnitStrEnabled(bool Value)
{
    Store(FShowUnitStr, Value);
}
void TBaseNotValidHintSettings::SetShowUnitInParamItemUnit(bool Value)
{
    Store(FShowUnitStrInParamItemUnit, Value);
}

void TBaseNotValidHintSettings::Assign(TPersistent* Source)
{
    if (auto* hint = dynamic_cast<TBaseNotValidHintSettings*>(Source)) {
        if (hint == this)
            return;
        // Going through the setters fires OnChanged once for each field that differs, so a
        // listener can run while later fields still hold their old values.
        SetShowNotValidHint(hint->FShowOnNotValidHint);
        SetColor(hint->FColor);
        SetFont(hint->FFont);
        SetMaxWidth(hint->FMaxWidth);
        SetAlignTo(hint->FAlignTo);
        SetShowUnitStrEnabled(hint->FShowUnitStr);
        SetShowUnitInParamItemUnit(hint->FShowUnitStrInParamItemUnit);
        return;
    }
    TPersistent::Assign(Source);
}

TCompPHSettingsBase::TCompPHSettingsBase(TComponent* AOwner)
    : TCompSettingsPBase(AOwner)
{
    SetName(QStringLiteral("CompPHSettings"));
}

TCompPHSettingsBase::~TCompPHSettingsBase()
{
    // A virtual call in a destructor stops at this class, so an override further down is not
    // reached from here. The derived parts are already gone by now, so link handlers can rely only
    // on the base settings, unless DoBeforeDestroy was called earlier.
    DoBeforeDestroy();
}

void TCompPHSettingsBase::DoBeforeDestroy()
{
    if (FDestroyProgressing)
        return;
    // Set before the links run, so a handler that calls back in, or the destructor after an
    // explicit call, does not tell them a second time.
    FDestroyProgressing = true;
    FEventLinks.Fire(&TCompPHSettingsEventLink::GetOnBeforeDestroy, static_cast<TObject*>(this));
}

void TCompPHSettingsBase::DoChanged()
{
    FEventLinks.Fire(&TCompPHSettingsEventLink::GetOnChanged, static_cast<TObject*>(this));
    TCompSettingsPBase::DoChanged();
}

void TCompPHSettingsBase::CopyBaseTo(TCompPHSettingsBase* Dest) const
{
    // Direct writes avoid the DoChanged that each setter would send. The caller sends one itself,
    // after its own level's fields are written too.
    Dest->FSParameterNumberID = FSParameterNumberID;
    Dest->FSParameterID = FSParameterID;
    Dest->FSParameterDigit = FSParameterDigit;
    Dest->FSInitAtLoad = FSInitAtLoad;
    Dest->FCheckUsedState = FCheckUsedState;
    Dest->FCheckEnabledState = FCheckEnabledState;
    Dest->FCheckUserSecurityLevel = FCheckUserSecurityLevel;
    Dest->FCheckVersionCInfo = FCheckVersionCInfo;
}

void TCompPHSettingsBase::AssignTo(TPersistent* Dest)
{
    if (auto* dest = dynamic_cast<TCompPHSettingsBase*>(Dest)) {
        CopyBaseTo(dest);
        // Unlike the setters, this notifies even when no field differed.
        dest->DoChanged();
        return;
    }
    TCompSettingsPBase::AssignTo(Dest);
}

TCompPHSettingsVisualCustom::TCompPHSettingsVisualCustom(TComponent* AOwner)
    : TCompPHSettingsBase(AOwner)
{
    // This completes the chain for nested edits: a new font on a look fires the look, then
    // FStyleSettings, then DoChanged here and so the links.
    FStyleSettings.OnChanged = [this](TObject*) { DoChanged(); };
    FNotValidHintSettings.OnChanged = [this](TObject*) { DoChanged(); };
}

void TCompPHSettingsVisualCustom::SetStyleSettings(TCompPHSettingsStyleSettings* Value)
{
    if (Value && Value != &FStyleSettings)
        FStyleSettings.Assign(Value);
}

void TCompPHSettingsVisualCustom::SetNotValidHintSettings(TNotValidHintSettings* Value)
{
    if (Value && Value != &FNotValidHintSettings)
        FNotValidHintSettings.Assign(Value);
}

// The pattern is a Format pattern ("%0.3f"), applied to the item's own value by its type. A pattern that
// does not fit the value raises inside Format; the input text then stands.
QString TCompPHSettingsVisualCustom::ExecuteCustomFormatFunction(const QString& Input, TBaseParamItem* Item)
{
    if (!Item)
        return Input;
    QString result = Input;
    // A handler takes precedence over the pattern. Since result starts as Input, a handler that
    // leaves Output alone returns the text unchanged. The call stands outside the try, so its
    // exceptions reach the caller.
    if (FOnSCustomFormat) {
        FOnSCustomFormat(this, Item, Input, result);
        return result;
    }
    try {
        if (auto* real = dynamic_cast<TFloatParamItem*>(Item))
            return singleItemText(FSCustomFormatSettings, real->GetValue());
        if (auto* integer = dynamic_cast<TIntegerParamItem*>(Item))
            return Format(FSCustomFormatSettings, { integer->GetValue() });
        // Widened so that Format receives the byte as an ordinary integer. An item that matches
        // none of the four types falls through to Input.
        if (auto* byte = dynamic_cast<TByteParamItem*>(Item))
            return Format(FSCustomFormatSettings, { static_cast<int32_t>(byte->GetValue()) });
        if (auto* text = dynamic_cast<TStringParamItem*>(Item))
            return Format(FSCustomFormatSettings, { text->GetValue() });
    } catch (const Exception&) {
    }
    return Input;
}

// The pointer's static type at the call picks this overload. It consults only FOnRealCustomFormat,
// and the value goes to Format without the shortening of singleItemText.
QString TCompPHSettingsVisualCustom::ExecuteCustomFormatFunction(const QString& Input, TRealParamItem* Item)
{
    if (!Item)
        return Input;
    QString result = Input;
    if (FOnRealCustomFormat) {
        FOnRealCustomFormat(this, Item, Input, result);
        return result;
    }
    try {
        return Format(FSCustomFormatSettings, { Item->GetValue() });
    } catch (const Exception&) {
    }
    return Input;
}

void TCompPHSettingsVisualCustom::AssignTo(TPersistent* Dest)
{
    if (auto* dest = dynamic_cast<TCompPHSettingsVisualCustom*>(Dest)) {
        CopyBaseTo(dest);
        dest->FSCustomFormatModeOn = FSCustomFormatModeOn;
        dest->FSCustomFormatSettings = FSCustomFormatSettings;
        dest->FCheckDecimalState = FCheckDecimalState;
        dest->FOnSCustomFormat = FOnSCustomFormat;
        // The target's own OnChanged wiring is live here, so each difference in looks or hint
        // already triggers its DoChanged. The plain fields are copied first so that those early
        // listeners see them up to date.
        dest->FStyleSettings.Assign(&FStyleSettings);
        dest->FNotValidHintSettings.Assign(&FNotValidHintSettings);
        dest->DoChanged();
        return;
    }
    // Settings of the family that are not visual ones still get the base fields, because the next
    // level casts to the base type.
    TCompPHSettingsBase::AssignTo(Dest);
}

TCompPHSettings::TCompPHSettings(TComponent* AOwner)
    : TCompPHSettingsVisualCustom(AOwner)
{
}

// The mode and both values are written without their setters, so the target reports once and with
// all three in place. Other settings types receive just the base fields.
void TCompPHSEnabledUsedMode::AssignTo(TPersistent* Dest)
{
    if (auto* dest = dynamic_cast<TCompPHSEnabledUsedMode*>(Dest)) {
        CopyBaseTo(dest);
        dest->FUsedMode = FUsedMode;
        dest->FParamOnValue = FParamOnValue;
        dest->FParamOffValue = FParamOffValue;
        dest->DoChanged();
        return;
    }
    TCompPHSettingsBase::AssignTo(Dest);
}
