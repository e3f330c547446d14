#pragma once
// Owner of a device's variable slots (commands 9 and 33) and of the extended device status of command 9.

#include "foundation/TMyBaseComponent.h"
#include "hart/TDevSlotItems.h"

#include <memory>

class TCustomDevSlotItemsHolder : public TMyComponent {
public:
    explicit TCustomDevSlotItemsHolder(TComponent* AOwner);

    TDevSlotItems* SlotItems() const { return FItems.get(); }
    // Assigns Items into the holder's own collection.
    void SetSlotItems(TDevSlotItems* Items);
    uint8_t ExtendedDeviceStatus() const { return FExtendedDeviceStatus; }
    // Stores a new value and raises the collection's change.
    void SetExtendedDeviceStatus(uint8_t Value);

    // From another slot holder: the extended device status and the slots.
    void Assign(TPersistent* Source) override;
    void RegisterLink(TDevSlotItemsEventLinks* Link) { FItems->RegisterLink(Link); }
    void UnRegisterLink(TDevSlotItemsEventLinks* Link) { FItems->UnRegisterLink(Link); }

protected:
    uint8_t FExtendedDeviceStatus = 0;
    std::unique_ptr<TDevSlotItems> FItems;
};

class TDevSlotItemsHolder : public TCustomDevSlotItemsHolder {
public:
    using TCustomDevSlotItemsHolder::TCustomDevSlotItemsHolder;
};
