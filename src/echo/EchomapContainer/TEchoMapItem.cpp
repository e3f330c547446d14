/*
 * Implements the echo point's setters, its update bracket and its change reporting. A setter
 * returns early when nothing differs, otherwise stores the value and calls Changed, which marks
 * the update counter, stamps the time and, outside a bracket, tells the holder and then the
 * point's own handler. The position is not stored in the point but asked from the holder, so it
 * reads -1 without one.
 */
#include "echo/EchomapContainer/TEchoMapItem.h"

#include "echo/EchoFloat.h"
#include "echo/TEchoMapHolder.h"
#include "params/HARTUnitCodeTable.h"
#include "platform/Clock.h"
#include "platform/UpdateBracket.h"

namespace EchomapContainer {

void TEchoMapItem::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TEchoMapItem*>(Dest);
    if (!dest) {
        TPersistent::AssignTo(Dest);
        return;
    }
    // The fields are written directly, not through the setters: the unit texts arrive even when
    // Dest derives its texts from codes, and the whole copy ends in one report. Dest keeps its own
    // holder, position and automatic-unit switch.
    dest->FNoIndex = FNoIndex;
    dest->FDistValue = FDistValue;
    dest->FDistUnitStr = FDistUnitStr;
    dest->FDistUnitCode = FDistUnitCode;
    dest->FAmplValue = FAmplValue;
    dest->FAmplUnitStr = FAmplUnitStr;
    dest->FAmplUnitCode = FAmplUnitCode;
    dest->FIndexSPeak = FIndexSPeak;
    dest->FStatus = FStatus;
    dest->FValidValue = FValidValue;
    dest->FSelected = FSelected;
    dest->FLastChangedTimeStamp = FLastChangedTimeStamp;
    dest->Changed(emcAll);
}

TPersistent* TEchoMapItem::GetOwner() const
{
    return FEchoMapHolder;
}

QString TEchoMapItem::GetNamePath() const
{
    if (!FEchoMapHolder)
        return ClassName();
    return QStringLiteral("%1[%2]").arg(FEchoMapHolder->GetNamePath()).arg(GetIndex());
}

int TEchoMapItem::GetIndex() const
{
    return FEchoMapHolder ? FEchoMapHolder->IndexOf(this) : -1;
}

void TEchoMapItem::SetIndex(int Value)
{
    // A move that the holder answers with false is not reported.
    if (FEchoMapHolder && Value != GetIndex() && FEchoMapHolder->MoveItem(this, Value))
        Changed(emcAll);
}

void TEchoMapItem::SetNoIndex(int32_t Value)
{
    if (Value == FNoIndex)
        return;
    FNoIndex = Value;
    Changed(emcNoIndex);
}

void TEchoMapItem::SetIndexSPeak(int32_t Value)
{
    if (Value == FIndexSPeak)
        return;
    FIndexSPeak = Value;
    Changed(emcIndexSPeak);
}

void TEchoMapItem::SetDistValue(float Value)
{
    if (!FloatDiffers(FDistValue, Value))
        return;
    FDistValue = Value;
    // The flag is set directly, so handlers see only the distance change and no separate
    // emcValueValidOk.
    FValidValue = true;
    Changed(emcDistValue);
}

void TEchoMapItem::SetDistUnitStr(const QString& Value)
{
    if (Value == FDistUnitStr || FAutoUnitByUnitCodeOn)
        return;
    FDistUnitStr = Value;
    Changed(emcDistUnit);
}

void TEchoMapItem::SetDistUnitCode(uint8_t Value)
{
    if (Value == FDistUnitCode)
        return;
    FDistUnitCode = Value;
    // Written to the field because SetDistUnitStr ignores texts while the switch is on. An
    // unchanged code has already returned above, so it does not refresh the text.
    if (FAutoUnitByUnitCodeOn)
        FDistUnitStr = HARTUnitCodeToStr(Value);
    Changed(emcDistUnit);
}

void TEchoMapItem::SetAmplValue(float Value)
{
    if (!FloatDiffers(FAmplValue, Value))
        return;
    FAmplValue = Value;
    FValidValue = true;
    Changed(emcAmplValue);
}

void TEchoMapItem::SetAmplUnitStr(const QString& Value)
{
    if (Value == FAmplUnitStr || FAutoUnitByUnitCodeOn)
        return;
    FAmplUnitStr = Value;
    Changed(emcAmplUnit);
}

void TEchoMapItem::SetAmplUnitCode(uint8_t Value)
{
    if (Value == FAmplUnitCode)
        return;
    FAmplUnitCode = Value;
    if (FAutoUnitByUnitCodeOn)
        FAmplUnitStr = HARTUnitCodeToStr(Value);
    Changed(emcAmplUnit);
}

void TEchoMapItem::SetDistUnit(const QString& DistUnitStr, uint8_t DistUnitCode)
{
    // With the automatic switch on, the text call has no effect and a changed code supplies the
    // text; with it off, both arguments are stored as given.
    InUpdate(*this, [&] {
        SetDistUnitStr(DistUnitStr);
        SetDistUnitCode(DistUnitCode);
    });
}

void TEchoMapItem::SetAmplUnit(const QString& AmplUnitStr, uint8_t AmplUnitCode)
{
    InUpdate(*this, [&] {
        SetAmplUnitStr(AmplUnitStr);
        SetAmplUnitCode(AmplUnitCode);
    });
}

void TEchoMapItem::SetStatus(const QString& Value)
{
    if (Value == FStatus)
        return;
    FStatus = Value;
    Changed(emcStatus);
}

void TEchoMapItem::SetSelected(bool Value)
{
    if (Value == FSelected)
        return;
    FSelected = Value;
    Changed(emcSelected);
}

void TEchoMapItem::SetValueValidOk(bool Value)
{
    if (Value == FValidValue)
        return;
    FValidValue = Value;
    Changed(emcValueValidOk);
}

bool TEchoMapItem::IsSelectedPeak() const
{
    // The test for -1 is needed because a point without a holder has position -1, which would
    // otherwise match an unset peak.
    return FIndexSPeak != -1 && FIndexSPeak == GetIndex();
}

void TEchoMapItem::SetSelectedPeak(bool aPeakSelected)
{
    if (aPeakSelected == IsSelectedPeak())
        return;
    // Clearing acts only when the peak names this point. At position 3 with a peak of 5, false
    // changes nothing, while true replaces 5 by 3.
    SetIndexSPeak(aPeakSelected ? GetIndex() : -1);
}

void TEchoMapItem::SetAutoUnitByUnitCodeOn(bool Value)
{
    if (Value == FAutoUnitByUnitCodeOn)
        return;
    // The texts must be set before the switch is stored, since the text setters refuse once it is
    // on. A code of 0 leaves its text alone.
    if (Value) {
        if (FDistUnitCode != 0)
            SetDistUnitStr(HARTUnitCodeToStr(FDistUnitCode));
        if (FAmplUnitCode != 0)
            SetAmplUnitStr(HARTUnitCodeToStr(FAmplUnitCode));
    }
    FAutoUnitByUnitCodeOn = Value;
}

void TEchoMapItem::ResetValues()
{
    // The point's number and its automatic-unit switch are left as they are.
    FDistValue = 0;
    FDistUnitStr.clear();
    FDistUnitCode = 0;
    FAmplValue = 0;
    FAmplUnitStr = QStringLiteral("dB");
    FAmplUnitCode = DefaultAmplUnitCode;
    FIndexSPeak = -1;
    FStatus.clear();
    FSelected = false;
    FValidValue = false;
    Changed(emcAll);
}

void TEchoMapItem::BeginUpdate()
{
    FUpdate.Begin();
}

void TEchoMapItem::EndUpdate()
{
    if (!FUpdate.End())
        return;
    // The bracket is already closed here, so Changed gets past its Active test and notifies. It
    // also marks the counter again, which is why the mark is taken only afterwards.
    if (FUpdate.Changed())
        Changed(emcAll);
    FUpdate.TakeChanged();
}

void TEchoMapItem::Changed(TEchoMapItemChange Kind)
{
    FUpdate.Mark();
    FLastChangedTimeStamp = Now();
    if (FUpdate.Active()) {
        // A selection still reaches the holder's links at once; everything else waits for EndUpdate.
        if (Kind == emcSelected && FEchoMapHolder)
            FEchoMapHolder->NotifyItemSelected(this);
        return;
    }
    if (FEchoMapHolder)
        FEchoMapHolder->ItemChanged(this, Kind);
    // The handler receives the point's position, not the kind of change; the kind goes to the
    // holder only.
    CallEvent(FOnChanged, this, GetIndex());
}

} // namespace EchomapContainer
