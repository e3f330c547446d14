/*
 * Holds one threshold point and decides which writes reach its fields. A guarded setter passes its
 * value and the matching limit pair to StoreGuarded, which drops equal or out-of-range values and
 * otherwise stores and calls Changed; that in turn tells the links unless an update bracket is
 * open. AssignTo and Init write the fields directly, and limits can be altered after a value was
 * stored, so values may come to lie outside their limits. CheckGuardedValues walks the guarded
 * values for this case, serving both the clamping self-check and the fault text.
 */
#include "echo/TThresholdSettingsItem.h"

#include "echo/EchoFloat.h"
#include "echo/TThresholdSettingsItems.h"
#include "echo/ThresholdLimitCheck.h"

#include <QCoreApplication>

#include <type_traits>

// The cast gives null both for a point without a collection and for one held by another kind of
// collection.
TThresholdSettingsItems* TThresholdSettingsItem::GetList() const
{
    return dynamic_cast<TThresholdSettingsItems*>(GetCollection());
}

// Writes the fields directly, so limits left from earlier use cannot refuse a default. The values
// repeat the member initialisers of the class; a changed default has to be altered in both places.
void TThresholdSettingsItem::Init()
{
    TBaseItem::Init();
    FTag = -1;
    FTSItemID = -1;
    FEnabled = false;
    FCaptionName.clear();
    FModified = false;
    FDownloadedOk = false;
    FSelected = false;
    FLockedOn = false;
    FADC_Value = 0;
    FDevADC_Value = 0;
    FADC_OffsetValue = 0;
    FAmplValue = 0;
    FAmplValueUnitCode = 0;
    FAmplValueUnitStr.clear();
    FDistCoarseValue = 0;
    FWidthCoarseValue = 0;
    FDistValue = 0;
    FDistValueUnitCode = 45;
    FDistValueUnitStr = QStringLiteral("m");
    FDistWidthValue = 0;
    FThGroupID = -1;
    FLimits = TLimits {};
}

// ---- notifications ---------------------------------------------------------------------------------------

void TThresholdSettingsItem::Changed(bool AllItems)
{
    // The base class hears of the change even inside a bracket; only the links are held back.
    TBaseItem::Changed(AllItems);
    if (!UpdateInProgress())
        FEventLinkList.Fire(&TThresholdSettingsItemEventLink::GetOnChanged, this);
}

void TThresholdSettingsItem::ValueChanged()
{
    // Unlike Changed, this does not test for an open bracket, so the links hear it during an
    // update too.
    TBaseItem::ValueChanged();
    FEventLinkList.Fire(&TThresholdSettingsItemEventLink::GetOnValueChanged, this);
}

void TThresholdSettingsItem::ValidChanged()
{
    TBaseItem::ValidChanged();
    FEventLinkList.Fire(&TThresholdSettingsItemEventLink::GetOnValidChanged, this);
}

void TThresholdSettingsItem::DoBeginUpdate()
{
    FEventLinkList.Fire(&TThresholdSettingsItemEventLink::GetOnBeginUpdate, this);
}

void TThresholdSettingsItem::DoEndUpdate()
{
    FEventLinkList.Fire(&TThresholdSettingsItemEventLink::GetOnEndUpdate, this);
}

void TThresholdSettingsItem::DoDestroy()
{
    FEventLinkList.Fire(&TThresholdSettingsItemEventLink::GetOnBeforeDestroy, this);
}

// ---- setters ---------------------------------------------------------------------------------------------

void TThresholdSettingsItem::StoreFloat(double& Field, double Value)
{
    // Decimal limits use the same comparison as StoreGuarded. A value that FloatDiffers takes as
    // equal neither replaces the old one nor raises a change.
    if (!FloatDiffers(Field, Value))
        return;
    Field = Value;
    Changed(false);
}

template <class T>
void TThresholdSettingsItem::StoreGuarded(T& Field, T Value, T Max, bool MaxCheckOn, T Min, bool MinCheckOn)
{
    // Decimal types replace this plain comparison with FloatDiffers; integers keep it.
    bool differs = Field != Value;
    if constexpr (std::is_floating_point_v<T>)
        differs = FloatDiffers(Field, Value);
    // The last argument turns clamping off, so a value outside the limits is dropped, not
    // adjusted. With a maximum of 1000 switched on, 1200 leaves the old value in place; with the
    // switch off it is stored.
    if (!differs || !ThresholdLimitCheck(Value, Max, MaxCheckOn, Min, MinCheckOn, false))
        return;
    Field = Value;
    Changed(false);
}

void TThresholdSettingsItem::SetADCValue(uint16_t Value)
{
    // StoreGuarded deduces one type from the field, the value and both bounds, so all four must
    // match. The limit pair of another field with the same type would compile as well, so the
    // names need care here and in the setters below.
    const TLimits& l = FLimits;
    StoreGuarded(
        FADC_Value, Value, l.FMax_ADC_Value, l.FMax_ADC_ValueCheckOn, l.FMin_ADC_Value, l.FMin_ADC_ValueCheckOn);
}

void TThresholdSettingsItem::SetDevADCValue(uint16_t Value)
{
    const TLimits& l = FLimits;
    StoreGuarded(FDevADC_Value, Value, l.FMax_DevADC_Value, l.FMax_DevADC_ValueCheckOn, l.FMin_DevADC_Value,
        l.FMin_DevADC_ValueCheckOn);
}

void TThresholdSettingsItem::SetADCOffset(int32_t Value)
{
    const TLimits& l = FLimits;
    StoreGuarded(FADC_OffsetValue, Value, l.FMax_ADC_OffsetValue, l.FMax_ADC_OffsetValueCheckOn, l.FMin_ADC_OffsetValue,
        l.FMin_ADC_OffsetValueCheckOn);
}

void TThresholdSettingsItem::SetAmplValue(double Value)
{
    const TLimits& l = FLimits;
    StoreGuarded(
        FAmplValue, Value, l.FMax_AmplValue, l.FMax_AmplValueCheckOn, l.FMin_AmplValue, l.FMin_AmplValueCheckOn);
}

void TThresholdSettingsItem::SetDistCoarse(uint16_t Value)
{
    const TLimits& l = FLimits;
    StoreGuarded(FDistCoarseValue, Value, l.FMax_DistCoarseValue, l.FMax_DistCoarseValueCheckOn, l.FMin_DistCoarseValue,
        l.FMin_DistCoarseValueCheckOn);
}

void TThresholdSettingsItem::SetWidthCoarse(uint16_t Value)
{
    const TLimits& l = FLimits;
    StoreGuarded(FWidthCoarseValue, Value, l.FMax_WidthCoarseValue, l.FMax_WidthCoarseValueCheckOn,
        l.FMin_WidthCoarseValue, l.FMin_WidthCoarseValueCheckOn);
}

void TThresholdSettingsItem::SetDistValue(double Value)
{
    const TLimits& l = FLimits;
    StoreGuarded(
        FDistValue, Value, l.FMax_DistValue, l.FMax_DistValueCheckOn, l.FMin_DistValue, l.FMin_DistValueCheckOn);
}

void TThresholdSettingsItem::SetDistWidthValue(double Value)
{
    const TLimits& l = FLimits;
    StoreGuarded(FDistWidthValue, Value, l.FMax_DistWidthValue, l.FMax_DistWidthValueCheckOn, l.FMin_DistWidthValue,
        l.FMin_DistWidthValueCheckOn);
}

void TThresholdSettingsItem::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    // Changed runs first, so its listeners already read the new state. The enabled event that
    // follows is not held back by an open bracket.
    FEnabled = Value;
    Changed(false);
    FEventLinkList.Fire(&TThresholdSettingsItemEventLink::GetOnEnabledStateChanged, this);
}

void TThresholdSettingsItem::SetSelected(bool Value)
{
    if (Value == FSelected)
        return;
    FSelected = Value;
    Changed(false);
    // A point outside a list has nobody to tell about its selection.
    if (TThresholdSettingsItems* list = GetList())
        list->DoSelectedItem(this);
}

// ---- checks and copies -----------------------------------------------------------------------------------

template <class Self, class Check> bool TThresholdSettingsItem::CheckGuardedValues(Self& Point, Check&& check)
{
    // Self is deduced as const or non-const. The self-check therefore gets references it can clamp
    // in place, while LimitFaultText gets read-only ones from the same walk.
    auto& l = Point.FLimits;
    // The && chain fixes the order and stops at the first false answer, so a failing
    // DistCoarseValue leaves the four values after it unvisited. The names go into the fault text.
    return check("ADCValue", Point.FADC_Value, l.FMax_ADC_Value, l.FMax_ADC_ValueCheckOn, l.FMin_ADC_Value,
               l.FMin_ADC_ValueCheckOn)
        && check("DevADCValue", Point.FDevADC_Value, l.FMax_DevADC_Value, l.FMax_DevADC_ValueCheckOn,
            l.FMin_DevADC_Value, l.FMin_DevADC_ValueCheckOn)
        && check("DistCoarseValue", Point.FDistCoarseValue, l.FMax_DistCoarseValue, l.FMax_DistCoarseValueCheckOn,
            l.FMin_DistCoarseValue, l.FMin_DistCoarseValueCheckOn)
        && check("WidthCoarseValue", Point.FWidthCoarseValue, l.FMax_WidthCoarseValue, l.FMax_WidthCoarseValueCheckOn,
            l.FMin_WidthCoarseValue, l.FMin_WidthCoarseValueCheckOn)
        && check("DistValue", Point.FDistValue, l.FMax_DistValue, l.FMax_DistValueCheckOn, l.FMin_DistValue,
            l.FMin_DistValueCheckOn)
        && check("DistWidthValue", Point.FDistWidthValue, l.FMax_DistWidthValue, l.FMax_DistWidthValueCheckOn,
            l.FMin_DistWidthValue, l.FMin_DistWidthValueCheckOn)
        && check("AmplValue", Point.FAmplValue, l.FMax_AmplValue, l.FMax_AmplValueCheckOn, l.FMin_AmplValue,
            l.FMin_AmplValueCheckOn)
        && check("AdcOffset", Point.FADC_OffsetValue, l.FMax_ADC_OffsetValue, l.FMax_ADC_OffsetValueCheckOn,
            l.FMin_ADC_OffsetValue, l.FMin_ADC_OffsetValueCheckOn);
}

bool TThresholdSettingsItem::SelfCheckValidityAndSetValidityTo(bool aSetValidValue, bool aTruncTo)
{
    // Each check clamps in place when asked (and then passes); without clamping the first failure ends the walk.
    const bool ok = CheckGuardedValues(
        *this, [aTruncTo](const char*, auto& Value, auto Max, bool MaxCheckOn, auto Min, bool MinCheckOn) {
            // Value refers to the field itself, so clamping bypasses the setters and raises no
            // event per field. With a checked maximum of 1000, a stored 1200 becomes 1000 and
            // counts as passed.
            return ThresholdLimitCheck(Value, Max, MaxCheckOn, Min, MinCheckOn, aTruncTo);
        });
    // When clamping was asked for, the flag describes the values after clamping, not those found.
    if (aSetValidValue)
        SetValueOkValid(ok);
    // Raised even when every value was already within its limits.
    if (aTruncTo)
        Changed(false);
    return ok;
}

namespace {

// Fifteen significant digits show a double such as 0.1 as "0.1" without its binary rounding tail.
// Integers take the other branch because the format arguments apply to floating-point numbers.
template <class T> QString LimitNumber(T Value)
{
    if constexpr (std::is_floating_point_v<T>)
        return QString::number(Value, 'g', 15);
    else
        return QString::number(Value);
}

// The context name is part of the key under which translations are found, so changing it would
// detach the existing ones.
QString LimitTr(const char* Text)
{
    return QCoreApplication::translate("TThresholdSettingsItem", Text);
}

} // namespace

QString TThresholdSettingsItem::LimitFaultText() const
{
    QString fault;
    CheckGuardedValues(
        *this, [&fault](const char* Name, const auto& Value, auto Max, bool MaxCheckOn, auto Min, bool MinCheckOn) {
            // The check can clamp its argument and so needs something it may modify; the copy
            // keeps the point itself untouched.
            auto checked = Value;
            if (ThresholdLimitCheck(checked, Max, MaxCheckOn, Min, MinCheckOn, false))
                return true;
            // A failed check means at least one switch is on, so the last branch is the case with
            // just the minimum. Limits of 10 and 1000 read "10 to 1000" with both on and "at most
            // 1000" with the maximum alone.
            const QString limits = MaxCheckOn && MinCheckOn
                ? LimitTr("%1 to %2").arg(LimitNumber(Min), LimitNumber(Max))
                : MaxCheckOn ? LimitTr("at most %1").arg(LimitNumber(Max))
                             : LimitTr("at least %1").arg(LimitNumber(Min));
            // The three parts are inserted in one arg call, so a percent sign inside one of them
            // is not taken for a placeholder.
            fault = LimitTr("%1 %2 is outside its limits (%3)")
                        .arg(QString::fromLatin1(Name), LimitNumber(Value), limits);
            // Ends the walk, so the text describes the first fault and is not overwritten by a
            // later one.
            return false;
        });
    return fault;
}

uint16_t TThresholdSettingsItem::GetAdcValueWithOffset() const
{
    // The sum is widened to 64 bits and then cut to its low 16: 65530 with offset 10 gives 4, and
    // 5 with offset -10 gives 65531.
    return static_cast<uint16_t>(static_cast<int64_t>(FADC_Value) + FADC_OffsetValue);
}

uint16_t TThresholdSettingsItem::GetAdcValueWithoutOffset() const
{
    // Widening matters here too, since subtracting the lowest 32-bit offset would overflow an int.
    // A value of 5 with offset 10 gives 65531.
    return static_cast<uint16_t>(static_cast<int64_t>(FADC_Value) - FADC_OffsetValue);
}

void TThresholdSettingsItem::AssignTo(TPersistent* Dest)
{
    if (auto* dest = dynamic_cast<TThresholdSettingsItem*>(Dest)) {
        // The setters would test each value against the target's old limits: a target with a
        // checked maximum of 500 would refuse an 800 that the source allows. Direct writes avoid
        // this and the event per field.
        dest->FTag = FTag;
        dest->FTSItemID = FTSItemID;
        dest->FEnabled = FEnabled;
        dest->FCaptionName = FCaptionName;
        dest->FModified = FModified;
        dest->FDownloadedOk = FDownloadedOk;
        // Copied without DoSelectedItem, so the target's list gets no selection notice from this
        // line.
        dest->FSelected = FSelected;
        dest->FADC_Value = FADC_Value;
        dest->FDevADC_Value = FDevADC_Value;
        dest->FADC_OffsetValue = FADC_OffsetValue;
        dest->FDistCoarseValue = FDistCoarseValue;
        dest->FWidthCoarseValue = FWidthCoarseValue;
        dest->FDistValue = FDistValue;
        dest->FDistValueUnitCode = FDistValueUnitCode;
        dest->FDistValueUnitStr = FDistValueUnitStr;
        dest->FDistWidthValue = FDistWidthValue;
        dest->FThGroupID = FThGroupID;
        dest->FAmplValue = FAmplValue;
        dest->FAmplValueUnitCode = FAmplValueUnitCode;
        dest->FAmplValueUnitStr = FAmplValueUnitStr;
        dest->FLockedOn = FLockedOn;
        dest->FLimits = FLimits;
    }
    // Runs after the fields are copied, so whoever hears the target's change reads a complete
    // point. It is also reached when Dest is another type, which leaves that case to the base
    // class.
    TBaseItem::AssignTo(Dest);
}
