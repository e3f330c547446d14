#pragma once
// A device's 32-bit word of feature flags with its default and saved copies: byte n is bits 8n to 8n + 7,
// byte 0 the least significant. The base class gives the update bracket, the links and the byte and bit
// access; a subclass keeps the words and the items that describe them.
//
// Notification: DoChanged marks a change and, outside a bracket, calls every link's OnChanged;
// DoValueChanged calls the links' OnValueChanged at once (also inside a bracket) and then DoChanged. The
// outermost EndUpdate sends one value change (or change) when anything changed, then OnEndUpdate.
//
// Make it with NewObject<T>(owner): AfterConstruction runs the subclass's Init.

#include "foundation/EventLinkList.h"
#include "foundation/TMyBaseComponent.h"
#include "hart/FeatureFlagsEventLinks.h"

#include <cstdint>

class TBaseDevFeatureFlagsHolder : public TMyComponent {
public:
    explicit TBaseDevFeatureFlagsHolder(TComponent* AOwner);
    void AfterConstruction() override;

    void BeginUpdate();
    void EndUpdate();
    bool IsUpdatingProgress() const { return FUpdateCount > 0; }
    void RegisterLink(TBaseDevFeatureFlagsEventLink* Link) { FEventLinks.Register(Link); }
    void UnRegisterLink(TBaseDevFeatureFlagsEventLink* Link) { FEventLinks.Unregister(Link); }

    bool GetValid() const { return FValid; }
    bool GetValueChanged() const { return FChangedState; }
    bool GetUsedOn() const { return FUsedOn; }
    void SetUsedOn(bool Value);
    bool GetEnabled() const { return FEnabledState; }
    void SetEnabled(bool Value);
    bool GetDownloadedOk() const { return FDownloadedOk; }
    void SetDownloadedOk(bool Value);

    // A byte (0 to 3) or one bit (0 to 7) of it; false outside those ranges.
    bool GetValue(uint8_t aByteIndex, uint8_t& aByteValue) const { return GetByteValue(aByteIndex, aByteValue); }
    bool GetValue(uint8_t aByteIndex, uint8_t aBitIndexAtByte, bool& aBitValue) const
    {
        return ReadBit(aByteIndex, aBitIndexAtByte, aBitValue, false);
    }
    bool GetSavedValue(uint8_t aByteIndex, uint8_t& aByteValue) const
    {
        return GetSavedByteValue(aByteIndex, aByteValue);
    }
    bool GetSavedValue(uint8_t aByteIndex, uint8_t aBitIndexAtByte, bool& aBitValue) const
    {
        return ReadBit(aByteIndex, aBitIndexAtByte, aBitValue, true);
    }
    // Writes a byte or a bit of the word inside one bracket; the state follows, and a value change is
    // reported when the byte (bit) really changed. False when nothing could be written.
    bool SetValue(uint8_t aByteIndex, uint8_t aByteValue);
    bool SetValue(uint8_t aByteIndex, uint8_t aBitIndexAtByte, bool aBitValue);
    bool SetSavedValue(uint8_t aByteIndex, uint8_t aByteValue);
    bool SetSavedValue(uint8_t aByteIndex, uint8_t aBitIndexAtByte, bool aBitValue);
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
    virtual void SetSelectedByteModifyState(uint8_t aByteIndex, bool aModified) = 0;
    virtual bool IsSelectedByteModified(uint8_t aByteIndex) const = 0;
    virtual bool IsAnyByteModified() const = 0;
    virtual void SetSelectedByteDownloadedOk(uint8_t aByteIndex, bool aDownloadedOk) = 0;
    virtual bool IsSelectedByteDownloadedOk(uint8_t aByteIndex) const = 0;
    virtual void SetAllByteDownloadedOk() = 0;
    virtual bool IsAllByteDownlowdedOk() const = 0;

protected:
    virtual void DoBeginUpdate();
    virtual void DoEndUpdate();
    virtual void DoChanged();
    virtual void DoValueChanged();
    virtual void DoEnabledChanged();
    virtual void Init() = 0;
    virtual void ValueToSavedCore() = 0;
    virtual void ValueToDefaultCore() = 0;
    virtual void ValueOkSavedCore() = 0;
    // Valid on; ValueChanged = the value differs from the saved copy.
    virtual bool UpdateStates() = 0;
    virtual bool SavedStateHook() { return true; }

    void SetValidState(bool Value);
    void SetChangedState(bool Value);
    void CopyStateFlags(const TBaseDevFeatureFlagsHolder& Source);

private:
    bool ReadBit(uint8_t aByteIndex, uint8_t aBitIndexAtByte, bool& aBitValue, bool Saved) const;
    bool WriteByte(uint8_t aByteIndex, uint8_t aByteValue, bool Saved);
    bool WriteBit(uint8_t aByteIndex, uint8_t aBitIndexAtByte, bool aBitValue, bool Saved);

    bool FAnyChanged = false;
    bool FValueChanged = false;
    int32_t FUpdateCount = 0;
    TEventLinkList<TBaseDevFeatureFlagsEventLink> FEventLinks;
    bool FValid = false;
    bool FUsedOn = false;
    bool FChangedState = false;
    bool FEnabledState = false;
    bool FDownloadedOk = false;
};
