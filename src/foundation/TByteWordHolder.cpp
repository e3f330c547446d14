/*
 * Turns byte and bit accesses into reads and writes of the bytes a subclass stores, and gathers
 * the resulting notifications in nested brackets. A bit write becomes a read, a mask and a byte
 * write, so WriteByte does the change detection for both. Reported changes end in DoChanged, which
 * marks FUpdate; the outermost EndUpdate turns that mark into notifications. Every BeginUpdate
 * needs its EndUpdate, or NotifyChanged stays held back.
 */
#include "foundation/TByteWordHolder.h"

#include "platform/UpdateBracket.h"

#include <utility>

void TByteWordHolder::BeginUpdate()
{
    // Only the outermost call gets here, and the hook runs before the depth rises, so
    // IsUpdatingProgress is still false inside DoBeginUpdate.
    if (!FUpdate.Active()) {
        FValueChanged = false;
        DoBeginUpdate();
    }
    FUpdate.Begin();
}

void TByteWordHolder::EndUpdate()
{
    if (!FUpdate.End())
        return;
    // The bracket is already closed, so either call below notifies straight away; a value change
    // wins and brings NotifyChanged with it.
    if (FUpdate.TakeChanged()) {
        const bool value = std::exchange(FValueChanged, false);
        if (value)
            DoValueChanged();
        else
            DoChanged();
        // The notification marks the change once more; the bracket that sent it is over.
        FUpdate.TakeChanged();
        FValueChanged = false;
    }
    DoEndUpdate();
}

void TByteWordHolder::DoChanged()
{
    FUpdate.Mark();
    if (!IsUpdatingProgress())
        NotifyChanged();
}

void TByteWordHolder::DoValueChanged()
{
    // Inside a bracket this flag makes EndUpdate call DoValueChanged again, so NotifyValueChanged
    // comes at the write and once more at the end.
    FValueChanged = true;
    NotifyValueChanged();
    DoChanged();
}

void TByteWordHolder::DoEnabledChanged()
{
    NotifyEnabledChanged();
    DoChanged();
}

void TByteWordHolder::StoreState(bool& Field, bool Value)
{
    // The field is stored before the comparison, so observers already read the new value.
    if (std::exchange(Field, Value) != Value)
        DoChanged();
}

void TByteWordHolder::StoreEnabled(bool Value)
{
    if (std::exchange(FEnabledState, Value) != Value)
        DoEnabledChanged();
}

void TByteWordHolder::CopyStateFlags(const TByteWordHolder& Source)
{
    FValid = Source.FValid;
    FUsedOn = Source.FUsedOn;
    FChangedState = Source.FChangedState;
    FEnabledState = Source.FEnabledState;
    FDownloadedOk = Source.FDownloadedOk;
}

bool TByteWordHolder::ReadBit(uint8_t aByteIndex, uint8_t aBitIndexAtByte, bool& aBitValue, bool Saved) const
{
    uint8_t byte = 0;
    if (aBitIndexAtByte > 7 || !(Saved ? GetSavedByteValue(aByteIndex, byte) : GetByteValue(aByteIndex, byte)))
        return false;
    aBitValue = (byte >> aBitIndexAtByte & 1) != 0;
    return true;
}

bool TByteWordHolder::WriteByte(uint8_t aByteIndex, uint8_t aByteValue, bool Saved)
{
    uint8_t old = 0;
    // An unreadable old byte counts as 0, so a successful write of 0 then reports no value change.
    if (!(Saved ? GetSavedByteValue(aByteIndex, old) : GetByteValue(aByteIndex, old)))
        old = 0;
    TUpdateBracket<TByteWordHolder> bracket(*this);
    const bool ok = Saved ? SetSavedByteValue(aByteIndex, aByteValue) : SetByteValue(aByteIndex, aByteValue);
    if (ok) {
        if (Saved)
            SavedStateHook();
        else
            UpdateStates();
        // The state step above runs even for an equal byte; only this report needs a difference.
        if (old != aByteValue)
            DoValueChanged();
    }
    return ok;
}

bool TByteWordHolder::WriteBit(uint8_t aByteIndex, uint8_t aBitIndexAtByte, bool aBitValue, bool Saved)
{
    uint8_t byte = 0;
    if (aBitIndexAtByte > 7 || !(Saved ? GetSavedByteValue(aByteIndex, byte) : GetByteValue(aByteIndex, byte)))
        return false;
    const auto mask = static_cast<uint8_t>(1u << aBitIndexAtByte);
    // With byte 0x05, setting bit 1 gives 0x07 and clearing bit 2 gives 0x01; the other bits
    // survive.
    return WriteByte(aByteIndex, static_cast<uint8_t>(aBitValue ? byte | mask : byte & ~mask), Saved);
}

bool TByteWordHolder::GetValue(uint8_t aByteIndex, uint8_t aBitIndexAtByte, bool& aBitValue) const
{
    return ReadBit(aByteIndex, aBitIndexAtByte, aBitValue, false);
}

bool TByteWordHolder::GetSavedValue(uint8_t aByteIndex, uint8_t aBitIndexAtByte, bool& aBitValue) const
{
    return ReadBit(aByteIndex, aBitIndexAtByte, aBitValue, true);
}

bool TByteWordHolder::SetValue(uint8_t aByteIndex, uint8_t aByteValue)
{
    return WriteByte(aByteIndex, aByteValue, false);
}

bool TByteWordHolder::SetSavedValue(uint8_t aByteIndex, uint8_t aByteValue)
{
    return WriteByte(aByteIndex, aByteValue, true);
}

bool TByteWordHolder::SetValue(uint8_t aByteIndex, uint8_t aBitIndexAtByte, bool aBitValue)
{
    return WriteBit(aByteIndex, aBitIndexAtByte, aBitValue, false);
}

bool TByteWordHolder::SetSavedValue(uint8_t aByteIndex, uint8_t aBitIndexAtByte, bool aBitValue)
{
    return WriteBit(aByteIndex, aBitIndexAtByte, aBitValue, true);
}

void TByteWordHolder::ChangeWholeWord(void (TByteWordHolder::*Core)())
{
    // Core points to a virtual method, so the call reaches the subclass's override.
    TUpdateBracket<TByteWordHolder> bracket(*this);
    (this->*Core)();
    UpdateStates();
}

void TByteWordHolder::SetValueToDefault()
{
    ChangeWholeWord(&TByteWordHolder::ValueToDefaultCore);
}

void TByteWordHolder::SetValueToSaved()
{
    ChangeWholeWord(&TByteWordHolder::ValueToSavedCore);
}

void TByteWordHolder::SetValueOkSaved()
{
    ChangeWholeWord(&TByteWordHolder::ValueOkSavedCore);
}

void TByteWordHolder::SetValueOkSavedAndDownloadedOk()
{
    // Keeps the bracket inside SetValueOkSaved from being the outermost, so both steps share one
    // closing notification.
    TUpdateBracket<TByteWordHolder> bracket(*this);
    SetValueOkSaved();
    SetAllByteDownloadedOk();
}
