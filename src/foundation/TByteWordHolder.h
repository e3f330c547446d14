#pragma once
// A component that holds a word of up to 32 bits as a current and a saved copy (and a default), read and
// written byte by byte or bit by bit: byte n is bits 8n to 8n + 7, byte 0 the least significant. The
// device's error-mask and feature-flag holders share this access, the update bracket and the state marks;
// each keeps its words and tells its own observers (the Notify hooks).
//
// Notification: DoChanged marks a change and, outside a bracket, calls NotifyChanged; DoValueChanged calls
// NotifyValueChanged at once (also inside a bracket) and then DoChanged; DoEnabledChanged likewise with
// NotifyEnabledChanged. The outermost EndUpdate sends one value change (or change) when anything changed,
// then DoEndUpdate.
//
// A write goes through one bracket of the holder: the byte is stored, the state step follows (UpdateStates
// for the current word, SavedStateHook for the saved one), and a value change is reported when the byte
// (bit) really changed.

#include "foundation/TMyBaseComponent.h"
#include "platform/TUpdateCount.h"

#include <cstdint>

class TByteWordHolder : public TMyComponent {
public:
    using TMyComponent::TMyComponent;

    void BeginUpdate();
    void EndUpdate();
    bool IsUpdatingProgress() const { return FUpdate.Active(); }

    bool GetValid() const { return FValid; }
    // The value differs from the saved copy.
    bool GetValueChanged() const { return FChangedState; }
    bool GetUsedOn() const { return FUsedOn; }
    void SetUsedOn(bool Value) { StoreState(FUsedOn, Value); }
    bool GetEnabled() const { return FEnabledState; }
    virtual void SetEnabled(bool Value) { StoreEnabled(Value); }
    bool GetDownloadedOk() const { return FDownloadedOk; }
    void SetDownloadedOk(bool Value) { StoreState(FDownloadedOk, Value); }

    // A byte or one bit (0 to 7) of it; false for a byte the word does not have or a bit above 7.
    bool GetValue(uint8_t aByteIndex, uint8_t& aByteValue) const { return GetByteValue(aByteIndex, aByteValue); }
    bool GetValue(uint8_t aByteIndex, uint8_t aBitIndexAtByte, bool& aBitValue) const;
    bool GetSavedValue(uint8_t aByteIndex, uint8_t& aByteValue) const
    {
        return GetSavedByteValue(aByteIndex, aByteValue);
    }
    bool GetSavedValue(uint8_t aByteIndex, uint8_t aBitIndexAtByte, bool& aBitValue) const;
    // False when nothing could be written.
    bool SetValue(uint8_t aByteIndex, uint8_t aByteValue);
    bool SetValue(uint8_t aByteIndex, uint8_t aBitIndexAtByte, bool aBitValue);
    bool SetSavedValue(uint8_t aByteIndex, uint8_t aByteValue);
    bool SetSavedValue(uint8_t aByteIndex, uint8_t aBitIndexAtByte, bool aBitValue);
    // Each inside one bracket, then the states follow.
    void SetValueToDefault();
    void SetValueToSaved();
    // The value becomes the saved copy and no item stays modified.
    void SetValueOkSaved();
    // SetValueOkSaved and every part marked confirmed by the device.
    void SetValueOkSavedAndDownloadedOk();

    // ---- What the subclass keeps ----
    virtual bool SetByteValue(uint8_t aByteIndex, uint8_t aByteValue) = 0;
    virtual bool GetByteValue(uint8_t aByteIndex, uint8_t& aByteValue) const = 0;
    virtual bool SetSavedByteValue(uint8_t aByteIndex, uint8_t aByteValue) = 0;
    virtual bool GetSavedByteValue(uint8_t aByteIndex, uint8_t& aByteValue) const = 0;
    virtual void SetAllByteDownloadedOk() = 0;

protected:
    virtual void DoBeginUpdate() = 0;
    virtual void DoEndUpdate() = 0;
    virtual void NotifyChanged() = 0;
    virtual void NotifyValueChanged() = 0;
    virtual void NotifyEnabledChanged() = 0;
    virtual void DoChanged();
    virtual void DoValueChanged();
    virtual void DoEnabledChanged();

    // The stored Enabled, past any guard of the published writer.
    void StoreEnabled(bool Value);
    void SetValidState(bool Value) { StoreState(FValid, Value); }
    void SetChangedState(bool Value) { StoreState(FChangedState, Value); }
    // The five state marks of Source, without a notification.
    void CopyStateFlags(const TByteWordHolder& Source);

    virtual void ValueToSavedCore() = 0;
    virtual void ValueToDefaultCore() = 0;
    virtual void ValueOkSavedCore() = 0;
    // After a write of the current word: Valid on; ValueChanged = the value differs from the saved copy.
    virtual bool UpdateStates() = 0;
    // After a write of the saved word.
    virtual bool SavedStateHook() { return true; }

private:
    // The update bracket: its depth and what changed inside it.
    TUpdateCount FUpdate;
    bool FValueChanged = false;

    void StoreState(bool& Field, bool Value);
    bool ReadBit(uint8_t aByteIndex, uint8_t aBitIndexAtByte, bool& aBitValue, bool Saved) const;
    bool WriteByte(uint8_t aByteIndex, uint8_t aByteValue, bool Saved);
    bool WriteBit(uint8_t aByteIndex, uint8_t aBitIndexAtByte, bool aBitValue, bool Saved);
    // Core, then the states, inside one bracket.
    void ChangeWholeWord(void (TByteWordHolder::*Core)());

    // The state marks, copied together by CopyStateFlags.
    bool FValid = false;
    bool FUsedOn = false;
    bool FChangedState = false;
    bool FEnabledState = false;
    bool FDownloadedOk = false;
};
