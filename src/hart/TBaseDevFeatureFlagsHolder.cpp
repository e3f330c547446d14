#include "hart/TBaseDevFeatureFlagsHolder.h"

TBaseDevFeatureFlagsHolder::TBaseDevFeatureFlagsHolder(TComponent* AOwner)
    : TMyComponent(AOwner)
{
}

void TBaseDevFeatureFlagsHolder::AfterConstruction()
{
    TMyComponent::AfterConstruction();
    Init();
}

void TBaseDevFeatureFlagsHolder::BeginUpdate()
{
    if (FUpdateCount == 0) {
        FAnyChanged = false;
        FValueChanged = false;
        DoBeginUpdate();
    }
    ++FUpdateCount;
}

void TBaseDevFeatureFlagsHolder::EndUpdate()
{
    if (FUpdateCount < 1)
        return;
    --FUpdateCount;
    if (FUpdateCount != 0)
        return;
    if (FAnyChanged) {
        if (FValueChanged)
            DoValueChanged();
        else
            DoChanged();
        FAnyChanged = false;
        FValueChanged = false;
    }
    DoEndUpdate();
}

void TBaseDevFeatureFlagsHolder::DoBeginUpdate()
{
    FEventLinks.Fire(&TBaseDevFeatureFlagsEventLink::GetOnBeginUpdate, this);
}

void TBaseDevFeatureFlagsHolder::DoEndUpdate()
{
    FEventLinks.Fire(&TBaseDevFeatureFlagsEventLink::GetOnEndUpdate, this);
}

void TBaseDevFeatureFlagsHolder::DoChanged()
{
    FAnyChanged = true;
    if (!IsUpdatingProgress())
        FEventLinks.Fire(&TBaseDevFeatureFlagsEventLink::GetOnChanged, this);
}

void TBaseDevFeatureFlagsHolder::DoValueChanged()
{
    FValueChanged = true;
    FEventLinks.Fire(&TBaseDevFeatureFlagsEventLink::GetOnValueChanged, this);
    DoChanged();
}

void TBaseDevFeatureFlagsHolder::DoEnabledChanged()
{
    FEventLinks.Fire(&TBaseDevFeatureFlagsEventLink::GetOnEnabledChanged, this);
    DoChanged();
}

void TBaseDevFeatureFlagsHolder::SetUsedOn(bool Value)
{
    if (Value == FUsedOn)
        return;
    FUsedOn = Value;
    DoChanged();
}

void TBaseDevFeatureFlagsHolder::SetEnabled(bool Value)
{
    if (Value == FEnabledState)
        return;
    FEnabledState = Value;
    DoEnabledChanged();
}

void TBaseDevFeatureFlagsHolder::SetDownloadedOk(bool Value)
{
    if (Value == FDownloadedOk)
        return;
    FDownloadedOk = Value;
    DoChanged();
}

void TBaseDevFeatureFlagsHolder::SetValidState(bool Value)
{
    if (Value == FValid)
        return;
    FValid = Value;
    DoChanged();
}

void TBaseDevFeatureFlagsHolder::SetChangedState(bool Value)
{
    if (Value == FChangedState)
        return;
    FChangedState = Value;
    DoChanged();
}

void TBaseDevFeatureFlagsHolder::CopyStateFlags(const TBaseDevFeatureFlagsHolder& Source)
{
    FValid = Source.FValid;
    FUsedOn = Source.FUsedOn;
    FChangedState = Source.FChangedState;
    FEnabledState = Source.FEnabledState;
    FDownloadedOk = Source.FDownloadedOk;
}

bool TBaseDevFeatureFlagsHolder::ReadBit(uint8_t aByteIndex, uint8_t aBitIndexAtByte, bool& aBitValue, bool Saved) const
{
    uint8_t byte = 0;
    if (aBitIndexAtByte > 7 || !(Saved ? GetSavedByteValue(aByteIndex, byte) : GetByteValue(aByteIndex, byte)))
        return false;
    aBitValue = (byte >> aBitIndexAtByte & 1) != 0;
    return true;
}

bool TBaseDevFeatureFlagsHolder::WriteByte(uint8_t aByteIndex, uint8_t aByteValue, bool Saved)
{
    uint8_t old = 0;
    if (!(Saved ? GetSavedByteValue(aByteIndex, old) : GetByteValue(aByteIndex, old)))
        old = 0;
    BeginUpdate();
    const bool ok = Saved ? SetSavedByteValue(aByteIndex, aByteValue) : SetByteValue(aByteIndex, aByteValue);
    if (ok) {
        if (Saved)
            SavedStateHook();
        else
            UpdateStates();
        if (old != aByteValue)
            DoValueChanged();
    }
    EndUpdate();
    return ok;
}

bool TBaseDevFeatureFlagsHolder::SetValue(uint8_t aByteIndex, uint8_t aByteValue)
{
    return WriteByte(aByteIndex, aByteValue, false);
}

bool TBaseDevFeatureFlagsHolder::SetSavedValue(uint8_t aByteIndex, uint8_t aByteValue)
{
    return WriteByte(aByteIndex, aByteValue, true);
}

bool TBaseDevFeatureFlagsHolder::WriteBit(uint8_t aByteIndex, uint8_t aBitIndexAtByte, bool aBitValue, bool Saved)
{
    uint8_t byte = 0;
    if (aBitIndexAtByte > 7 || !(Saved ? GetSavedByteValue(aByteIndex, byte) : GetByteValue(aByteIndex, byte)))
        return false;
    const auto mask = static_cast<uint8_t>(1u << aBitIndexAtByte);
    return WriteByte(aByteIndex, static_cast<uint8_t>(aBitValue ? byte | mask : byte & ~mask), Saved);
}

bool TBaseDevFeatureFlagsHolder::SetValue(uint8_t aByteIndex, uint8_t aBitIndexAtByte, bool aBitValue)
{
    return WriteBit(aByteIndex, aBitIndexAtByte, aBitValue, false);
}

bool TBaseDevFeatureFlagsHolder::SetSavedValue(uint8_t aByteIndex, uint8_t aBitIndexAtByte, bool aBitValue)
{
    return WriteBit(aByteIndex, aBitIndexAtByte, aBitValue, true);
}

void TBaseDevFeatureFlagsHolder::SetValueToDefault()
{
    BeginUpdate();
    ValueToDefaultCore();
    UpdateStates();
    EndUpdate();
}

void TBaseDevFeatureFlagsHolder::SetValueToSaved()
{
    BeginUpdate();
    ValueToSavedCore();
    UpdateStates();
    EndUpdate();
}

void TBaseDevFeatureFlagsHolder::SetValueOkSaved()
{
    BeginUpdate();
    ValueOkSavedCore();
    UpdateStates();
    EndUpdate();
}

void TBaseDevFeatureFlagsHolder::SetValueOkSavedAndDownloadedOk()
{
    BeginUpdate();
    SetValueOkSaved();
    SetAllByteDownloadedOk();
    EndUpdate();
}
