/*
 * Holds the state of each listed port and answers questions about the list by walking it from the
 * first entry. A refresh uses the deletion marks: bulk setters mark entries, the port scan unmarks
 * those found again, and a sweep deletes what is still marked. The visibility filters and the
 * free-port searches are tied together, because IsFree demands a visible entry, so a filter also
 * limits which ports the searches can return. The port name is the key: AddNewItem refuses a
 * second entry with the same name, and siblings are linked by name, not by pointer.
 */
#include "transport/TCommunicationPortListItem.h"

// ---- TCommunicationPortListItem

void TCommunicationPortListItem::AssignTo(TPersistent* Dest)
{
    // The fields are copied one by one, so a field added to the class must be added here too, or
    // copies silently keep their old value for it.
    auto* d = dynamic_cast<TCommunicationPortListItem*>(Dest);
    if (!d) {
        TMyCollectionItem::AssignTo(Dest);
        return;
    }
    d->FCaption = FCaption;
    d->FComportNev = FComportNev;
    d->FAliasName = FAliasName;
    d->FDisabled = FDisabled;
    d->FUsed = FUsed;
    d->FOutUsed = FOutUsed;
    d->FToBeDeleted = FToBeDeleted;
    d->FNewAddItem = FNewAddItem;
    d->FUsbVtlModem = FUsbVtlModem;
    d->FBTVtlModem = FBTVtlModem;
    d->FBLEVtlModem = FBLEVtlModem;
    d->FVtlSpecInterface = FVtlSpecInterface;
    d->FVtlSpecInterfaceType = FVtlSpecInterfaceType;
    d->FBLEIdentifier = FBLEIdentifier;
    d->FBLEPaired = FBLEPaired;
    d->FBLEName = FBLEName;
    d->FSiblingComportNev = FSiblingComportNev;
    d->FDisabledDTRChanged = FDisabledDTRChanged;
    d->FHasMoreModemSettings = FHasMoreModemSettings;
    d->FEnabledMoreModemSettings = FEnabledMoreModemSettings;
    d->FBluetoothModem = FBluetoothModem;
    d->FBLEBluetoothModem = FBLEBluetoothModem;
    d->FTypeID = FTypeID;
    d->FSubTypeID = FSubTypeID;
    d->FGoupID = FGoupID;
    d->FDescriptionAndCaptionName = FDescriptionAndCaptionName;
    d->FVisible = FVisible;
    d->FTestRefreshCompleted = FTestRefreshCompleted;
    d->FRealComport = FRealComport;
    d->FShortCaption = FShortCaption;
    d->FAccessDenied = FAccessDenied;
    d->FStableName = FStableName;
}

TCommunicationPortListItem* TCommunicationPortListItem::SiblingItem() const
{
    // Gives null both for an entry without a collection and for one held by some other kind of
    // collection.
    auto* items = dynamic_cast<TCommunicationPortListItems*>(GetCollection());
    if (!items || FSiblingComportNev.isEmpty())
        return nullptr;
    // Looked up anew at each call, so deleting the sibling leaves no dangling pointer behind, only
    // a name that is no longer found.
    return items->FoundItemByComportNev(FSiblingComportNev);
}

bool TCommunicationPortListItem::IsVtlCompatible() const
{
    // BluetoothModem and RealComport do not count: they come from the device name alone and say
    // nothing about the maker of the modem.
    return FUsbVtlModem || FBTVtlModem || FBLEVtlModem || FVtlSpecInterface;
}

// ---- TCommunicationPortListItems

TCommunicationPortListItems::TCommunicationPortListItems(TPersistent* AOwner)
    : TMyOwnedCollection(AOwner, &ItemClassOf<TCommunicationPortListItem>)
{
}

TCommunicationPortListItem* TCommunicationPortListItems::GetItem(int Index) const
{
    // The unchecked cast relies on the item class given to the base constructor, which makes the
    // collection hold entries of this type.
    return static_cast<TCommunicationPortListItem*>(TMyCollection::GetItem(Index));
}

TCommunicationPortListItem* TCommunicationPortListItems::Add()
{
    return static_cast<TCommunicationPortListItem*>(TMyCollection::Add());
}

TCommunicationPortListItem* TCommunicationPortListItems::Insert(int Index)
{
    return static_cast<TCommunicationPortListItem*>(TMyCollection::Insert(Index));
}

TCommunicationPortListItem* TCommunicationPortListItems::AddNewItem(
    const QString& aComportNev, const QString& aCaptionStr, const QString& aShortCaptionStr)
{
    // The duplicate test is case-sensitive, so names that differ only in case count as two ports.
    if (aComportNev.isEmpty() || aCaptionStr.isEmpty() || FoundItemByComportNev(aComportNev))
        return nullptr;
    TCommunicationPortListItem* item = Add();
    item->SetComportNev(aComportNev);
    // The mark may stand anywhere in the device name. For port "ttyS0", the device name
    // "\Device\Serial0" gives "ttyS0 [serial port]" and sets RealComport, while
    // "\Device\BthModem3" gives "ttyS0 [\Device\BthModem3]" and sets BluetoothModem below.
    if (aCaptionStr.contains(QLatin1String(SerialDeviceMark))) {
        item->SetCaption(aComportNev + " [serial port]");
        item->SetRealComport(true);
    } else {
        item->SetCaption(aComportNev + " [" + aCaptionStr + "]");
    }
    if (aCaptionStr.contains(QLatin1String(BluetoothDeviceMark)))
        item->SetBluetoothModem(true);
    item->SetShortCaption(aShortCaptionStr);
    return item;
}

void TCommunicationPortListItems::SetAllItemTorlendoState(bool aValue)
{
    ForEachInUpdate([aValue](TCommunicationPortListItem& item) { item.SetToBeDeleted(aValue); });
}

void TCommunicationPortListItems::SetAllItemTestRefreshCompletedState(bool aValue)
{
    ForEachInUpdate([aValue](TCommunicationPortListItem& item) { item.SetTestRefreshCompleted(aValue); });
}

void TCommunicationPortListItems::SetAllBLEItemTorlendoState(bool aSetTorlendoValue)
{
    ForEachInUpdate([aSetTorlendoValue](TCommunicationPortListItem& item) {
        // Other entries keep the mark they have, so Bluetooth LE devices can be refreshed without
        // putting the serial ports up for deletion.
        if (item.GetVtlBLEModem())
            item.SetToBeDeleted(aSetTorlendoValue);
    });
}

void TCommunicationPortListItems::SetAllItemNewAddState(bool aValue)
{
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->SetItemIsNew(aValue);
}

void TCommunicationPortListItems::DeleteWhere(const std::function<bool(const TCommunicationPortListItem&)>& Pred)
{
    BeginUpdate();
    // Runs backwards because a deletion moves the later entries down by one. Going forwards,
    // deleting index 1 would move the entry at 2 into its place, and the loop would step over it.
    for (int i = Count() - 1; i >= 0; --i)
        if (Pred(*GetItem(i)))
            Delete(i);
    EndUpdate();
}

void TCommunicationPortListItems::DelAllTorlendoItem()
{
    DeleteWhere([](const TCommunicationPortListItem& item) { return item.GetToBeDeleted(); });
}

void TCommunicationPortListItems::DelAllBLEItem()
{
    DeleteWhere([](const TCommunicationPortListItem& item) { return item.GetVtlBLEModem(); });
}

bool TCommunicationPortListItems::DelItemByComportNev(const QString& aComportNev)
{
    TCommunicationPortListItem* item = FoundItemByComportNev(aComportNev);
    // False when no entry has this name; otherwise the result of the deletion.
    return item && Delete(item->GetIndex());
}

void TCommunicationPortListItems::SetVisibleWhere(
    int aGroupID, const std::function<bool(const TCommunicationPortListItem&)>& Pred)
{
    ForEachInUpdate([&](TCommunicationPortListItem& item) {
        // Every entry gets a new visibility, so each filter replaces the previous one and does not
        // narrow it. With group 1000 asked for, an entry of group 2000 is hidden whatever Pred
        // would say.
        const bool inGroup = aGroupID == -1 || item.GetGroupID() == aGroupID;
        item.SetVisible(inGroup && Pred(item));
    });
}

void TCommunicationPortListItems::SetAllItemVisibleState(bool aValue, int aGroupID)
{
    // With aValue false every entry ends up hidden, inside the group and outside it.
    SetVisibleWhere(aGroupID, [aValue](const TCommunicationPortListItem&) { return aValue; });
}

void TCommunicationPortListItems::SetVisibleOnOnlyVtlCompatible(int aGroupID)
{
    SetVisibleWhere(aGroupID, [](const TCommunicationPortListItem& item) { return item.IsVtlCompatible(); });
}

void TCommunicationPortListItems::SetVisibleOnOnlyCompatible(int aGroupID)
{
    // Real serial ports pass this filter and the one for incompatible entries alike, since any
    // modem may be attached to them; the two filters therefore overlap and are not opposites.
    SetVisibleWhere(aGroupID,
        [](const TCommunicationPortListItem& item) { return item.IsVtlCompatible() || item.GetRealComport(); });
}

void TCommunicationPortListItems::SetVisibleOnOnlyNotCompatible(int aGroupID)
{
    SetVisibleWhere(aGroupID,
        [](const TCommunicationPortListItem& item) { return !item.IsVtlCompatible() || item.GetRealComport(); });
}

TCommunicationPortListItem* TCommunicationPortListItems::GetFirstUnUsedModemItem() const
{
    // No modem flag is tested: the first free entry of any kind is returned.
    return FindFirst([](const TCommunicationPortListItem& item) { return item.IsFree(); });
}

TCommunicationPortListItem* TCommunicationPortListItems::GetFirstUnUsedVantrelModemItem() const
{
    // Two passes give the order of preference: a free USB modem far down the list still wins over
    // a Bluetooth serial modem at its top. Special interfaces are not considered in either pass.
    TCommunicationPortListItem* direct = FindFirst([](const TCommunicationPortListItem& item) {
        return item.IsFree() && (item.GetVtlUSBModem() || item.GetVtlBLEModem());
    });
    return direct ? direct : GetFirstUnUsedVantrelBTModemItem();
}

TCommunicationPortListItem* TCommunicationPortListItems::GetFirstUnUsedVantrelBTModemItem() const
{
    return FindFirst([](const TCommunicationPortListItem& item) { return item.IsFree() && item.GetVtlBTModem(); });
}

TCommunicationPortListItem* TCommunicationPortListItems::GetFirstUnUsedVantrelBLEModemItem() const
{
    return FindFirst([](const TCommunicationPortListItem& item) { return item.IsFree() && item.GetVtlBLEModem(); });
}

TCommunicationPortListItem* TCommunicationPortListItems::GetFirstUnUsedVantrelSpecInterfaceItem() const
{
    return FindFirst(
        [](const TCommunicationPortListItem& item) { return item.IsFree() && item.GetVtlSpecInterface(); });
}

TCommunicationPortListItem* TCommunicationPortListItems::GetFirstUnUsedModemItemBySubTypeID(int aSubTypeID) const
{
    return FindFirst([aSubTypeID](const TCommunicationPortListItem& item) {
        // Entries start with sub type -1, so asking for -1 can return a port on which no modem was
        // recognised.
        return item.IsFree() && item.GetSubTypeID() == aSubTypeID;
    });
}

TCommunicationPortListItem* TCommunicationPortListItems::FoundItemByComportNev(const QString& aComportNev) const
{
    return FindFirst([&](const TCommunicationPortListItem& item) { return item.GetComportNev() == aComportNev; });
}

TCommunicationPortListItem* TCommunicationPortListItems::FoundItemBySiblingComportNev(const QString& aComportNev) const
{
    // Entries without a sibling hold an empty name, so without this check an empty argument would
    // return the first unpaired entry.
    if (aComportNev.isEmpty())
        return nullptr;
    return FindFirst(
        [&](const TCommunicationPortListItem& item) { return item.GetSiblingComportNev() == aComportNev; });
}

TCommunicationPortListItem* TCommunicationPortListItems::FoundUsedItemByComportNev(const QString& aComportNev) const
{
    return FindFirst(
        [&](const TCommunicationPortListItem& item) { return item.GetComportNev() == aComportNev && item.GetUsed(); });
}

TCommunicationPortListItem* TCommunicationPortListItems::FoundItemByBLEIdentifier(const QString& aIDValue) const
{
    // Meant for a non-empty identifier: entries start with an empty one, so an empty argument
    // would match the first entry that has none.
    return FindFirst([&](const TCommunicationPortListItem& item) { return item.GetBLEIdentifier() == aIDValue; });
}

TCommunicationPortListItem* TCommunicationPortListItems::FoundItemByBLEName(const QString& aBLEName) const
{
    return FindFirst([&](const TCommunicationPortListItem& item) { return item.GetBLEName() == aBLEName; });
}

int TCommunicationPortListItems::BLEPairedCount() const
{
    int count = 0;
    for (int i = 0; i < Count(); ++i)
        count += GetItem(i)->GetBLEPaired() ? 1 : 0;
    return count;
}

int TCommunicationPortListItems::CompareItems(TMyCollectionItem* Item1, TMyCollectionItem* Item2)
{
    // Names are compared as text, not by number, so "ttyUSB10" sorts before "ttyUSB2".
    return QString::compare(static_cast<TCommunicationPortListItem*>(Item1)->GetComportNev(),
        static_cast<TCommunicationPortListItem*>(Item2)->GetComportNev(), Qt::CaseInsensitive);
}
