/*
 * Adds checked access, nested update brackets and an in-place quicksort to the platform
 * collection. Changes arrive in Update, which marks the bracket counter, drops the sorted flag and
 * calls DoChanged; EndUpdate later turns that mark into one closing DoChanged. Sorting and
 * assigning use the same item operations, so they pass through this path too.
 */
#include "foundation/TMyCollection.h"

TMyCollection::TMyCollection(TCollectionItemClass ItemClass)
    : TCollection(ItemClass)
    , FMyCollectionItemClass(ItemClass)
{
}

TMyCollectionItem* TMyCollection::Add()
{
    TCollectionItem* created = FMyCollectionItemClass();
    auto* item = dynamic_cast<TMyCollectionItem*>(created);
    if (!item) {
        // The object has not joined the collection yet, so it must be freed here before Error
        // raises.
        FreeObject(created);
        Error(QStringLiteral("Item class of %1 does not make collection items").arg(ClassName()), 0);
        return nullptr;
    }
    item->Create(this);
    FIsSorted = false;
    Added(item);
    return item;
}

TMyCollectionItem* TMyCollection::Insert(int Index)
{
    TMyCollectionItem* item = Add();
    if (item)
        item->SetIndex(Index);
    return item;
}

TMyCollectionItem* TMyCollection::GetItem(int Index) const
{
    // LastItem on an empty list arrives here with -1, so the lower bound matters as well.
    if (Index < 0 || Index >= Count())
        return nullptr;
    return dynamic_cast<TMyCollectionItem*>(TCollection::GetItem(Index));
}

void TMyCollection::SetItem(int Index, TCollectionItem* Value)
{
    if (Index >= 0 && Index < Count())
        TCollection::SetItem(Index, Value);
}

bool TMyCollection::Delete(int Index)
{
    if (Index < 0 || Index >= Count())
        return false;
    TCollection::Delete(Index);
    return true;
}

TMyCollectionItem* TMyCollection::FindItemID(int ID) const
{
    return dynamic_cast<TMyCollectionItem*>(TCollection::FindItemID(ID));
}

bool TMyCollection::MoveItemTo(TMyCollectionItem* Item, int NewIndex)
{
    if (!Item || Item->GetCollection() != this || NewIndex < 0 || NewIndex >= Count() || Item->GetIndex() == NewIndex)
        return false;
    Item->SetIndex(NewIndex);
    Changed();
    return true;
}

void TMyCollection::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TMyCollection*>(Source);
    if (!source) {
        TCollection::Assign(Source);
        return;
    }
    BeginUpdate();
    try {
        Clear();
        for (int i = 0; i < source->Count(); ++i) {
            TMyCollectionItem* item = Add();
            item->Assign(source->GetItem(i));
        }
    } catch (...) {
        // Without this the bracket would stay open after a failed copy and subclasses would keep
        // holding back their notifications.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TMyCollection::BeginUpdate()
{
    if (!FUpdate.Active())
        DoBeginUpdate();
    FUpdate.Begin();
}

void TMyCollection::EndUpdate()
{
    if (!FUpdate.End())
        return;
    // The bracket has already ended here, so a DoChanged that returns early while
    // UpdateInProgress() is true now gets through.
    if (FUpdate.Changed())
        DoChanged();
    FUpdate.TakeChanged();
    DoEndUpdate();
}

void TMyCollection::Update(TCollectionItem* Item)
{
    FUpdate.Mark();
    FIsSorted = false;
    DoChanged();
}

void TMyCollection::Sort()
{
    if (Count() > 1)
        QuickSort(0, Count() - 1);
    // Set last, because the exchanges reach Update, which clears the flag.
    FIsSorted = true;
}

void TMyCollection::QuickSort(int L, int R)
{
    // P is an index, not a remembered item: it follows the pivot when the pivot is exchanged.
    int I = L;
    do {
        I = L;
        int J = R;
        int P = (L + R) / 2;
        do {
            while (CompareItems(GetItem(I), GetItem(P)) < 0)
                ++I;
            while (CompareItems(GetItem(J), GetItem(P)) > 0)
                --J;
            if (I <= J) {
                if (I != J)
                    ExchangeItems(I, J);
                // With 3 1 2 5 4 the pivot 2 is at index 2; exchanging 0 and 2 gives 2 1 3 5 4, so
                // P becomes 0.
                if (P == I)
                    P = J;
                else if (P == J)
                    P = I;
                ++I;
                --J;
            }
        } while (I <= J);
        if (L < J)
            QuickSort(L, J);
        // Only the left part recurses; the loop goes on with the right part.
        L = I;
    } while (I < R);
}

void TMyCollection::ExchangeItems(int I, int J)
{
    // The item at I moves to J; the former item at J, now one place lower, moves to I.
    TCollectionItem* first = TCollection::GetItem(I);
    TCollectionItem* second = TCollection::GetItem(J);
    // In A B C D with 0 and 2, this gives B C A D; moving C to 0 then gives C B A D.
    first->SetIndex(J);
    second->SetIndex(I);
}

void TMyCollection::Error(const QString& Msg, int Data)
{
    RaiseListError(Msg, Data);
}
