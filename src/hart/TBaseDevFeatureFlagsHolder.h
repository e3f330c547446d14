#pragma once
// A device's 32-bit word of feature flags with its default and saved copies: byte n is bits 8n to 8n + 7,
// byte 0 the least significant. The base class tells the links (the byte and bit access, the update
// bracket and the state marks come from TByteWordHolder); a subclass keeps the words and the items that
// describe them.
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

    void RegisterLink(TBaseDevFeatureFlagsEventLink* Link) { FEventLinks.Register(Link); }
    void UnRegisterLink(TBaseDevFeatureFlagsEventLink* Link) { FEventLinks.Unregister(Link); }

    virtual void SetSelectedByteModifyState(uint8_t aByteIndex, bool aModified) = 0;
    virtual bool IsSelectedByteModified(uint8_t aByteIndex) const = 0;
    virtual bool IsAnyByteModified() const = 0;
    virtual void SetSelectedByteDownloadedOk(uint8_t aByteIndex, bool aDownloadedOk) = 0;
    virtual bool IsSelectedByteDownloadedOk(uint8_t aByteIndex) const = 0;
    virtual bool IsAllByteDownlowdedOk() const = 0;

protected:
    void DoBeginUpdate() override;
    void DoEndUpdate() override;
    void NotifyChanged() override;
    void NotifyValueChanged() override;
    void NotifyEnabledChanged() override;
    virtual void Init() = 0;

private:
    TEventLinkList<TBaseDevFeatureFlagsEventLink> FEventLinks;
};
