#pragma once
// A component that holds a word of up to 32 bits as a current and a saved copy (and a default), read and
// written byte by byte or bit by bit: byte n is bits 8n to 8n + 7, byte 0 the least significant. The
// device's error-mask and feature-flag holders share this access; each keeps its words, its update
// bracket and its notifications.
//
// A write goes through one bracket of the holder: the byte is stored, the state step follows (UpdateStates
// for the current word, SavedStateHook for the saved one), and a value change is reported when the byte
// (bit) really changed.

#include "foundation/TMyBaseComponent.h"

#include <cstdint>

class TByteWordHolder : public TMyComponent {
public:
    using TMyComponent::TMyComponent;

    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;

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
    virtual void DoValueChanged() = 0;
    virtual void ValueToSavedCore() = 0;
    virtual void ValueToDefaultCore() = 0;
    virtual void ValueOkSavedCore() = 0;
    // After a write of the current word: Valid on; ValueChanged = the value differs from the saved copy.
    virtual bool UpdateStates() = 0;
    // After a write of the saved word.
    virtual bool SavedStateHook() { return true; }

private:
    bool ReadBit(uint8_t aByteIndex, uint8_t aBitIndexAtByte, bool& aBitValue, bool Saved) const;
    bool WriteByte(uint8_t aByteIndex, uint8_t aByteValue, bool Saved);
    bool WriteBit(uint8_t aByteIndex, uint8_t aBitIndexAtByte, bool aBitValue, bool Saved);
    // Core, then the states, inside one bracket.
    void ChangeWholeWord(void (TByteWordHolder::*Core)());
};
