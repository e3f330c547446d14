/*
 * Keeps the list of raw item pointers in step with the back pointer and position stored in each
 * item. Joining and leaving both go through SetCollection, which calls InsertItem or RemoveItem;
 * freeing an item detaches it, so the clearing loops shrink the list without erasing from it.
 * Update is held back while the update counter is raised, so begin and end calls must pair up, and
 * bulk operations report once at the end.
 */
#include "platform/TCollection.h"

#include <algorithm>

TCollectionItem::~TCollectionItem()
{
    // Does nothing when BeforeDestruction has already detached the item; otherwise the list would
    // keep a pointer to a dead item.
    SetCollection(nullptr);
}

void TCollectionItem::Create(TCollection* Collection)
{
    SetCollection(Collection);
}

void TCollectionItem::BeforeDestruction()
{
    SetCollection(nullptr);
}

void TCollectionItem::SetCollection(TCollection* Value)
{
    // Rejoining the same collection would move the item to the end and give it a new ID.
    if (FCollection == Value)
        return;
    if (FCollection)
        FCollection->RemoveItem(this);
    if (Value)
        Value->InsertItem(this);
}

int TCollectionItem::GetIndex() const
{
    if (!FCollection)
        return -1;
    const auto& items = FCollection->FItems;
    // The stored position counts only if the list really holds this item there; otherwise a search
    // decides.
    if (FIndex >= 0 && static_cast<size_t>(FIndex) < items.size() && items[static_cast<size_t>(FIndex)] == this)
        return FIndex;
    auto it = std::find(items.begin(), items.end(), this);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

void TCollectionItem::SetIndex(int Value)
{
    const int current = GetIndex();
    if (current >= 0 && current != Value) {
        FCollection->MoveItem(current, Value);
        Changed(true);
    }
}

TPersistent* TCollectionItem::GetOwner() const
{
    return FCollection;
}

QString TCollectionItem::GetNamePath() const
{
    if (!FCollection)
        return ClassName();
    return QStringLiteral("%1[%2]").arg(FCollection->GetNamePath()).arg(GetIndex());
}

void TCollectionItem::Changed(bool AllItems)
{
    if (FCollection && !FCollection->FPlatformUpdate.Active())
        FCollection->Update(AllItems ? nullptr : this);
}

TCollection::TCollection(TCollectionItemClass ItemClass)
    : FItemClass(ItemClass)
{
}

TCollection::~TCollection()
{
    // No notifications while the collection goes away: subclasses are already destroyed.
    FDestroying = true;
    // An item's Changed looks at this counter and not at FDestroying, so both have to be set.
    FPlatformUpdate.Begin();
    while (!FItems.empty())
        FreeObject(FItems.back());
}

TCollectionItem* TCollection::Add()
{
    TCollectionItem* item = FItemClass();
    item->Create(this);
    // Runs after the item has joined, so its index and ID are already set.
    Added(item);
    return item;
}

void TCollection::Clear()
{
    if (FItems.empty())
        return;
    BeginUpdate();
    try {
        while (!FItems.empty())
            FreeObject(FItems.back());
    } catch (...) {
        // Without this the counter would stay raised and later changes would go unreported.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TCollection::Delete(int Index)
{
    FreeObject(GetItem(Index));
}

TCollectionItem* TCollection::GetItem(int Index) const
{
    if (Index < 0 || Index >= Count())
        RaiseListError(QStringLiteral("List index out of bounds (%d)"), Index);
    return FItems[static_cast<size_t>(Index)];
}

void TCollection::SetItem(int Index, TCollectionItem* Value)
{
    GetItem(Index)->Assign(Value);
}

TCollectionItem* TCollection::FindItemID(int ID) const
{
    for (TCollectionItem* item : FItems)
        if (item->FID == ID)
            return item;
    return nullptr;
}

void TCollection::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TCollection*>(Source);
    if (!source) {
        TPersistent::Assign(Source);
        return;
    }
    // Clear's own begin and end nest inside this pair, so Update waits for the last copy. IDs are
    // not reused: items 0, 1 and 2 replaced by three copies become 3, 4 and 5.
    BeginUpdate();
    try {
        Clear();
        for (TCollectionItem* item : source->FItems)
            Add()->Assign(item);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TCollection::BeginUpdate()
{
    FPlatformUpdate.Begin();
}

void TCollection::EndUpdate()
{
    // An end without a begin still reports the collection as changed.
    FPlatformUpdate.End();
    Changed();
}

void TCollection::Changed()
{
    if (!FPlatformUpdate.Active() && !FDestroying)
        Update(nullptr);
}

void TCollection::RaiseListError(const QString& Msg, int Data) const
{
    QString text = Msg;
    // With Data 7 the text ends in "(7)".
    text.replace(QLatin1String("%d"), QString::number(Data));
    throw EListError(text);
}

void TCollection::InsertItem(TCollectionItem* Item)
{
    FItems.push_back(Item);
    // Position, collection and ID are set before Notify, so a handler sees a complete member.
    Item->FIndex = Count() - 1;
    Item->FCollection = this;
    Item->FID = FNextID++;
    Notify(Item, TCollectionNotification::cnAdded);
    Changed();
}

void TCollection::RemoveItem(TCollectionItem* Item)
{
    // Sent before the erase, while the item still has its collection and index.
    if (!FDestroying)
        Notify(Item, TCollectionNotification::cnExtracting);
    const int index = Item->GetIndex();
    if (index >= 0) {
        FItems.erase(FItems.begin() + index);
        // Only items behind the gap shift: removing index 1 of four renumbers 1 to 2.
        Renumber(index, Count() - 1);
    }
    Item->FCollection = nullptr;
    Item->FIndex = -1;
    Changed();
}

void TCollection::Renumber(int First, int Last)
{
    for (int i = std::max(First, 0); i <= Last && i < Count(); ++i)
        FItems[static_cast<size_t>(i)]->FIndex = i;
}

void TCollection::MoveItem(int CurIndex, int NewIndex)
{
    TCollectionItem* item = FItems[static_cast<size_t>(CurIndex)];
    FItems.erase(FItems.begin() + CurIndex);
    // Clamped after the erase, so the limit is the end of the shortened list: with five items,
    // moving 1 to 9 gives 4, the last place, and positions 1 to 4 are renumbered.
    NewIndex = std::clamp(NewIndex, 0, Count());
    FItems.insert(FItems.begin() + NewIndex, item);
    Renumber(std::min(CurIndex, NewIndex), std::max(CurIndex, NewIndex));
}
