#pragma once
// A device's 32-bit word of feature flags with its default and saved copies: byte n is bits 8n to 8n + 7,
// byte 0 the least significant. The base class gives the update bracket and the links (the byte and bit
// access come from TByteWordHolder); a subclass keeps the words and the items that describe them.
//
// Notification: DoChanged marks a change and, outside a bracket, calls every link's OnChanged;
// DoValueChanged calls the links' OnValueChanged at once (also inside a bracket) and then DoChanged. The
// outermost EndUpdate sends one value change (or change) when anything changed, then OnEndUpdate.
//
// Make it with NewObject<T>(owner): AfterConstruction runs the subclass's Init.

#include "foundation/EventLinkList.h"
#include "foundation/TByteWordHolder.h"
#include "hart/FeatureFlagsEventLinks.h"

#include <cstdint>

class TBaseDevFeatureFlagsHolder : public TByteWordHolder {
public:
    explicit TBaseDevFeatureFlagsHolder(TComponent* AOwner);
    void AfterConstruction() override;

    void BeginUpdate() override;
    void EndUpdate() override;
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

    virtual void SetSelectedByteModifyState(uint8_t aByteIndex, bool aModified) = 0;
    virtual bool IsSelectedByteModified(uint8_t aByteIndex) const = 0;
    virtual bool IsAnyByteModified() const = 0;
    virtual void SetSelectedByteDownloadedOk(uint8_t aByteIndex, bool aDownloadedOk) = 0;
    virtual bool IsSelectedByteDownloadedOk(uint8_t aByteIndex) const = 0;
    virtual bool IsAllByteDownlowdedOk() const = 0;

protected:
    virtual void DoBeginUpdate();
    virtual void DoEndUpdate();
    virtual void DoChanged();
    void DoValueChanged() override;
    virtual void DoEnabledChanged();
    virtual void Init() = 0;

    void SetValidState(bool Value);
    void SetChangedState(bool Value);
    void CopyStateFlags(const TBaseDevFeatureFlagsHolder& Source);

private:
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
