#pragma once
// What a bit item and a digit item of the feature flags share: use and enable marks, the byte of the word
// they live in, a caption, whether the user changed them and whether the device confirmed them, the
// holder whose word they describe, and their links.
//
// Notifications reach the links: OnBeforeDestroy when the item goes, OnChanged outside update brackets,
// OnValueChanged on a value change, OnValidChanged, OnBeginUpdate and OnEndUpdate; Enabled also calls
// OnEnabledStateChanged.

#include "foundation/EventLinkList.h"
#include "foundation/TBaseItem.h"
#include "hart/FeatureFlagsEventLinks.h"

#include <QString>

#include <cstdint>

class TBaseDevFeatureFlagsHolder;

class TFeatureFlagsItemBase : public TBaseItem {
public:
    void Changed(bool AllItems) override;

    bool GetUsedOn() const { return FUsedOn; }
    void SetUsedOn(bool Value) { Store(FUsedOn, Value); }
    bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    uint8_t GetByteIndex() const { return FByteIndex; }
    void SetByteIndex(uint8_t Value) { Store(FByteIndex, Value); }
    const QString& GetCaptionName() const { return FCaptionName; }
    void SetCaptionName(const QString& Value) { Store(FCaptionName, Value); }
    bool GetModified() const { return FModified; }
    void SetModified(bool Value) { Store(FModified, Value); }
    bool GetDownloadedOk() const { return FDownloadedOk; }
    void SetDownloadedOk(bool Value) { Store(FDownloadedOk, Value); }

    // The holder whose word the item describes (set by the collection of a holder), or null.
    TBaseDevFeatureFlagsHolder* GetFeatureFlagsHolderObj() const { return FFeatureFlagsHolderObj; }
    void SetFeatureFlagsHolderObj(TBaseDevFeatureFlagsHolder* Value) { FFeatureFlagsHolderObj = Value; }

    void RegisterLink(TBaseItemEventLink* Link) { FEventLinkList.Register(Link); }
    void UnRegisterLink(TBaseItemEventLink* Link) { FEventLinkList.Unregister(Link); }

protected:
    void Init() override;
    void DoDestroy() override;
    void ValueChanged() override;
    void ValidChanged() override;
    void DoBeginUpdate() override;
    void DoEndUpdate() override;
    // The fields of the base part, copied into another item of the same kind.
    void CopyBaseFieldsTo(TFeatureFlagsItemBase& Dest) const;

private:
    bool FUsedOn = true;
    bool FEnabled = true;
    uint8_t FByteIndex = 0;
    QString FCaptionName;
    bool FModified = false;
    bool FDownloadedOk = false;
    TBaseDevFeatureFlagsHolder* FFeatureFlagsHolderObj = nullptr;
    TEventLinkList<TBaseItemEventLink> FEventLinkList;
};
