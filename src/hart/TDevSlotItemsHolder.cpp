/*
 * Sets the slots and the extended status of a device and reports both through the one slot
 * collection.
 */
#include "hart/TDevSlotItemsHolder.h"

TCustomDevSlotItemsHolder::TCustomDevSlotItemsHolder(TComponent* AOwner)
    : TMyComponent(AOwner)
    , FItems(std::make_unique<TDevSlotItems>(this))
{
}

void TCustomDevSlotItemsHolder::SetSlotItems(TDevSlotItems* Items)
{
    // The collection object itself stays, so links registered with it remain registered.
    FItems->Assign(Items);
}

void TCustomDevSlotItemsHolder::SetExtendedDeviceStatus(uint8_t Value)
{
    if (FExtendedDeviceStatus == Value)
        return;
    FExtendedDeviceStatus = Value;
    // The status belongs to no single slot, hence the null item.
    FItems->Update(nullptr);
}

void TCustomDevSlotItemsHolder::Assign(TPersistent* Source)
{
    if (auto* other = dynamic_cast<TCustomDevSlotItemsHolder*>(Source)) {
        SetExtendedDeviceStatus(other->FExtendedDeviceStatus);
        SetSlotItems(other->FItems.get());
        return;
    }
    TMyComponent::Assign(Source);
}
