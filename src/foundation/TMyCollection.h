#pragma once
// Ordered item list with nested update brackets that end in exactly one change notification, safe index
// access, moving and sorting.
//
// Notification discipline: every insertion, deletion, move and item change reaches Update, which marks
// the collection changed and calls DoChanged, also inside a bracket. A subclass's DoChanged returns at
// once while UpdateInProgress() is true and otherwise notifies its observers; the outermost EndUpdate
// calls DoChanged once more when anything changed. So observers see one notification per outermost
// bracket that saw a change, and one per change outside brackets. DoEndUpdate runs at the end of every
// outermost bracket.

#include "foundation/TMyCollectionItem.h"
#include "platform/TUpdateCount.h"
#include "platform/UpdateBracket.h"

#include <QString>

class TMyCollection : public TCollection {
public:
    // ItemClass must create TMyCollectionItem objects (ItemClassOf<T> with T derived from it).
    explicit TMyCollection(TCollectionItemClass ItemClass);

    TCollectionItemClass GetItemClass() const { return FMyCollectionItemClass; }

    // Creates an item through the item class, lets it join this collection (at the end) and returns it.
    // Raises EListError when the item class does not make TMyCollectionItem objects.
    TMyCollectionItem* Add();
    // Add, then move the new item to Index (an index outside the list puts it at the nearest end).
    TMyCollectionItem* Insert(int Index);

    // The item at Index, or null for an index outside the list (never raises).
    TMyCollectionItem* GetItem(int Index) const;
    // Assigns Value to the item at Index; nothing for an index outside the list.
    void SetItem(int Index, TCollectionItem* Value);
    // Deletes the item at Index; false for an index outside the list.
    bool Delete(int Index);
    TMyCollectionItem* FindItemID(int ID) const;
    TMyCollectionItem* FirstItem() const { return GetItem(0); }
    TMyCollectionItem* LastItem() const { return GetItem(Count() - 1); }

    // Moves Item to NewIndex and notifies the change. False (and no notification) when Item is null or
    // not in this list, NewIndex is outside the list, or the item already sits there.
    bool MoveItemTo(TMyCollectionItem* Item, int NewIndex);
    bool MoveIndexTo(int Index, int NewIndex) { return MoveItemTo(GetItem(Index), NewIndex); }

    // From another TMyCollection: in one bracket, clear and add a copy of each source item in order.
    // Any other source goes to the platform's assignment.
    void Assign(TPersistent* Source) override;

    void BeginUpdate() override;
    void EndUpdate() override;
    bool UpdateInProgress() const { return FUpdate.Active(); }
    void Update(TCollectionItem* Item) override;

    // Sorts by CompareItems (quicksort, not stable) and marks the list sorted until the next change.
    void Sort();
    bool IsLastStateSorted() const { return FIsSorted; }

protected:
    virtual void DoBeginUpdate() { }
    virtual void DoEndUpdate() { }
    virtual void DoChanged() { }
    // Order of two items for Sort: negative, 0 or positive. The base keeps any order (0).
    virtual int CompareItems(TMyCollectionItem* Item1, TMyCollectionItem* Item2) { return 0; }
    // Raises EListError with Msg, its "%d" replaced by Data.
    virtual void Error(const QString& Msg, int Data);

    // The rule every list with a largest item count sizes itself by. Ignored for a negative Value, the
    // current count, and a Value that MaxCount forbids (negative: no limit; 0: every Value; positive: the
    // largest count). Inside one bracket, DeleteLast runs once per item too many (a deletion the list
    // refuses is passed over), then AddOne runs until the count is reached or it answers false. One change
    // of the list follows when the count moved.
    template <class DeleteLast, class AddOne>
    void ResizeTo(int32_t Value, int32_t MaxCount, DeleteLast&& deleteLast, AddOne&& addOne)
    {
        const int before = Count();
        if (Value < 0 || Value == before || MaxCount == 0 || (MaxCount > 0 && Value > MaxCount))
            return;
        {
            TUpdateBracket<TMyCollection> bracket(*this);
            for (int n = before - Value; n > 0; --n)
                deleteLast();
            while (Count() < Value && addOne()) { }
        }
        if (Count() != before)
            Changed();
    }

private:
    void QuickSort(int L, int R);
    void ExchangeItems(int I, int J);

    TUpdateCount FUpdate;
    TCollectionItemClass FMyCollectionItemClass;
    bool FIsSorted = false;
};
