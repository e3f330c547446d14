/*
 * Holds the device list's nodes and the collection that owns them. Values enter a node through
 * Fill, which both long add and insert forms share, or through Assign, which ends in AssignTo and
 * copies every field. The two text setters cut their input before storing it, so later searches
 * compare against the cut text. Searches walk the list from index 0 and hand out pointers to nodes
 * the collection still owns.
 */
#include "transport/TFTDI_DeviceNodeItem.h"

ftdiDeviceChipType FTDIChipTypeFromNumber(int aNumber)
{
    // The number is tested before the cast, so a value such as 12 cannot become an enum value
    // without a member.
    if (aNumber == 0 || aNumber == 2 || (aNumber >= 4 && aNumber <= 9))
        return static_cast<ftdiDeviceChipType>(aNumber);
    return ftdiDeviceChipType::ftdiDeviceUnknown;
}

// ---- TFTDI_DeviceNodeItem

void TFTDI_DeviceNodeItem::Init()
{
    TBaseItem::Init();
    FFlags = 0;
    FDeviceType = ftdiDeviceChipType::ftdiDeviceUnknown;
    FID = FLocID = FftDeviceHandle = 0;
    FPID = FVID = 0;
    FSerialNumber.clear();
    FDescription.clear();
    FComportName.clear();
}

void TFTDI_DeviceNodeItem::AssignTo(TPersistent* Dest)
{
    auto* d = dynamic_cast<TFTDI_DeviceNodeItem*>(Dest);
    // A destination of another class goes to the base, which decides how the failure is reported.
    if (!d) {
        TBaseItem::AssignTo(Dest);
        return;
    }
    // The fields are written directly, so the destination reports one change at the end instead of
    // one for each text. The texts need no cutting here because the source node holds them already
    // cut.
    d->FFlags = FFlags;
    d->FDeviceType = FDeviceType;
    d->FID = FID;
    d->FLocID = FLocID;
    d->FPID = FPID;
    d->FVID = FVID;
    d->FSerialNumber = FSerialNumber;
    d->FDescription = FDescription;
    d->FftDeviceHandle = FftDeviceHandle;
    d->FComportName = FComportName;
    d->Changed(false);
}

void TFTDI_DeviceNodeItem::SetSerialNumber(const QString& Value)
{
    // A 20-character serial number is stored as its first 16, so a search for the full 20 does not
    // match this node.
    FSerialNumber = Value.left(MaxSerialNumberLength);
    Changed(false);
}

void TFTDI_DeviceNodeItem::SetDescription(const QString& Value)
{
    FDescription = Value.left(MaxDescriptionLength);
    Changed(false);
}

void TFTDI_DeviceNodeItem::ClearSerialNumDescComportName()
{
    // The ids, location, flags and handle stay; just the type and the three texts are reset.
    FDeviceType = ftdiDeviceChipType::ftdiDeviceUnknown;
    FSerialNumber.clear();
    FDescription.clear();
    FComportName.clear();
    Changed(false);
}

// ---- TFTDI_DeviceNodeItems

TFTDI_DeviceNodeItems::TFTDI_DeviceNodeItems(TPersistent* AOwner)
    : TBaseItems(AOwner, &ItemClassOf<TFTDI_DeviceNodeItem>)
{
}

TFTDI_DeviceNodeItem* TFTDI_DeviceNodeItems::GetItem(int Index) const
{
    // The cast relies on the constructor, which gives the collection this node class for its
    // items.
    return static_cast<TFTDI_DeviceNodeItem*>(TMyCollection::GetItem(Index));
}

void TFTDI_DeviceNodeItems::SetCount(int Value)
{
    // A negative count is taken as 0 and empties the list.
    Value = std::max(Value, 0);
    if (Value == Count())
        return;
    BeginUpdate();
    while (Count() < Value)
        Add();
    while (Count() > Value)
        Delete(Count() - 1);
    EndUpdate();
}

TFTDI_DeviceNodeItem* TFTDI_DeviceNodeItems::AddNewItem()
{
    return static_cast<TFTDI_DeviceNodeItem*>(Add());
}

void TFTDI_DeviceNodeItems::Fill(TFTDI_DeviceNodeItem* aItem, uint32_t aFlags, int aDevType, uint32_t aID,
    uint32_t aLocID, uint16_t aPID, uint16_t aVID, const QString& aSerialNumber, const QString& aDescription,
    uint32_t aDeviceHandle, const QString& aComportName)
{
    // The serial number and description setters each report a change, so both are kept inside one
    // update bracket.
    aItem->BeginUpdate();
    aItem->SetFlags(aFlags);
    aItem->SetDeviceType(FTDIChipTypeFromNumber(aDevType));
    aItem->SetID(aID);
    aItem->SetLocID(aLocID);
    aItem->SetPID(aPID);
    aItem->SetVID(aVID);
    aItem->SetSerialNumber(aSerialNumber);
    aItem->SetDescription(aDescription);
    aItem->SetftDeviceHandle(aDeviceHandle);
    aItem->SetComportName(aComportName);
    aItem->EndUpdate();
}

TFTDI_DeviceNodeItem* TFTDI_DeviceNodeItems::AddNewItem(uint32_t aFlags, int aDevType, uint32_t aID, uint32_t aLocID,
    uint16_t aPID, uint16_t aVID, const QString& aSerialNumber, const QString& aDescription, uint32_t aDeviceHandle,
    const QString& aComportName)
{
    TFTDI_DeviceNodeItem* item = AddNewItem();
    Fill(item, aFlags, aDevType, aID, aLocID, aPID, aVID, aSerialNumber, aDescription, aDeviceHandle, aComportName);
    return item;
}

TFTDI_DeviceNodeItem* TFTDI_DeviceNodeItems::InsertNewItem(int aIndex, uint32_t aFlags, int aDevType, uint32_t aID,
    uint32_t aLocID, uint16_t aPID, uint16_t aVID, const QString& aSerialNumber, const QString& aDescription,
    uint32_t aDeviceHandle, const QString& aComportName)
{
    auto* item = static_cast<TFTDI_DeviceNodeItem*>(Insert(aIndex));
    Fill(item, aFlags, aDevType, aID, aLocID, aPID, aVID, aSerialNumber, aDescription, aDeviceHandle, aComportName);
    return item;
}

bool TFTDI_DeviceNodeItems::AddFromOtherItem(TCollectionItem* aOtherItem)
{
    // The cast gives null for a null pointer as well as for another class, so both return before a
    // node is added.
    auto* other = dynamic_cast<TFTDI_DeviceNodeItem*>(aOtherItem);
    if (!other)
        return false;
    AddNewItem()->Assign(other);
    return true;
}

TFTDI_DeviceNodeItem* TFTDI_DeviceNodeItems::FoundItemBySerialNumber(const QString& aSerialNumber) const
{
    // The comparison is exact and case-sensitive; an empty text finds the first node without a
    // serial number.
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->GetSerialNumber() == aSerialNumber)
            return GetItem(i);
    return nullptr;
}

TFTDI_DeviceNodeItem* TFTDI_DeviceNodeItems::FoundItemByComportName(const QString& aComportName) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->GetComportName() == aComportName)
            return GetItem(i);
    return nullptr;
}
