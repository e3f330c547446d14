#pragma once
// Base of the holders whose rows are kept in table order and handed out as plain pointers (the
// level-to-volume table, the echo map): it owns the rows, keeps their order and the size limit, runs the
// update bracket and sends the row and table notifications to the registered links (in registration
// order) and then to its own events.
//
// Rows are made and freed only here; the pointers callers get observe and stay valid until the row is
// deleted. A deleted row leaves the table and is reported (delete notification with its former index)
// while it is still whole, then freed. While an update bracket is open, add, insert, delete and row-change
// notifications and OnChanged are held back, and the outermost EndUpdate reports one OnChanged.
//
// Out-of-range indices and missing rows are ignored (null, no action); adding to a full table gives null.
//
// Row needs Assign, GetNoIndex, GetSelected/SetSelected and SetAutoUnitByUnitCodeOn; Link the link getters
// of the notifications (GetOnItemAdd ... GetOnEnabledStateChanged). The holder subclass places a row
// (RowJoined / RowLeft, as it is the row's friend) and says what a row's value is.

#include "foundation/EventLinkList.h"
#include "platform/Events.h"
#include "platform/OwnedObject.h"
#include "platform/TComponent.h"
#include "platform/TDateTime.h"
#include "platform/TUpdateCount.h"
#include "platform/UpdateBracket.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

template <class Row, class Link> class TRowTableHolder : public TComponent {
public:
    using TRowEvent = std::function<void(TObject* Sender, int32_t Index, Row* Item)>;
    using TRowDelEvent = std::function<void(TObject* Sender, int32_t Index)>;
    using TProgressEvent = std::function<void(TObject* Sender, int32_t TotalSize, int32_t ProgressPoz)>;
    using TCompleteEvent = std::function<void(TObject* Sender, int32_t LoadedSavedNum)>;
    // Which end DelAllItems (and the holder's destruction) deletes from; it decides the indices the delete
    // notifications carry.
    enum class TDeleteOrder { FromFront, FromBack };

    // A new row at the end, numbered by the row count and in the table's unit mode; null when full.
    Row* Add()
    {
        if (TableIsFull())
            return nullptr;
        return JoinNewRow(false);
    }
    // A new row moved to Index (when Index is below the row count); insert notification instead of add.
    Row* Insert(int Index)
    {
        if (TableIsFull())
            return nullptr;
        Row* row = JoinNewRow(true);
        if (Index >= 0 && Index < GetTableSize())
            MoveItem(row, Index);
        NotifyItemAdded(row, true);
        return row;
    }

    void DelItem(int Index) { DeleteRow(GetItem(Index)); }
    // Deletes every row, then reports the table changed.
    void DelAllItems()
    {
        DeleteAllRows();
        TableChanged();
    }
    void DelAllSelectedItems()
    {
        ForEachRow([this](Row* row) {
            if (row->GetSelected())
                DeleteRow(row);
        });
    }
    // Deletes the rows that hold no value.
    void DelEmptyItems()
    {
        ForEachRow([this](Row* row) {
            if (!RowHoldsValue(row))
                DeleteRow(row);
        });
    }
    void ClearAllSelectedItemsValue()
    {
        InUpdate(*this, [&] {
            ForEachRow([this](Row* row) {
                if (row->GetSelected())
                    ClearRowValue(row);
            });
        });
    }
    void ClearAllItemsValue()
    {
        InUpdate(*this, [&] { ForEachRow([this](Row* row) { ClearRowValue(row); }); });
    }
    // Moves Item towards the front / the end by the steps, stopping at the ends; a real move reports
    // OnChanged. The overloads taking a number use FoundItem.
    void MoveItemUp(Row* Item, int Steps)
    {
        const int index = IndexOf(Item);
        if (index >= 0 && Steps > 0 && MoveItem(Item, std::max(0, index - Steps)))
            TableChanged();
    }
    void MoveItemDown(Row* Item, int Steps)
    {
        const int index = IndexOf(Item);
        if (index >= 0 && Steps > 0 && MoveItem(Item, std::min(GetTableSize() - 1, index + Steps)))
            TableChanged();
    }
    void MoveItemUp(int32_t NoIndex, int Steps) { MoveItemUp(FoundItem(NoIndex), Steps); }
    void MoveItemDown(int32_t NoIndex, int Steps) { MoveItemDown(FoundItem(NoIndex), Steps); }
    // The first row with that number, or null.
    Row* FoundItem(int32_t NoIndex) const
    {
        for (const auto& row : FItems)
            if (row->GetNoIndex() == NoIndex)
                return row.get();
        return nullptr;
    }
    void SelectAll()
    {
        InUpdate(*this, [&] { ForEachRow([](Row* row) { row->SetSelected(true); }); });
    }
    void DeSelectAll()
    {
        InUpdate(*this, [&] { ForEachRow([](Row* row) { row->SetSelected(false); }); });
    }
    void SelectInvert()
    {
        InUpdate(*this, [&] { ForEachRow([](Row* row) { row->SetSelected(!row->GetSelected()); }); });
    }

    Row* GetItem(int Index) const
    {
        if (Index < 0 || Index >= GetTableSize())
            return nullptr;
        return FItems[static_cast<size_t>(Index)].get();
    }
    // Assigns Value into the row at Index; nothing outside the table.
    void SetItem(int Index, Row* Value)
    {
        if (Row* row = GetItem(Index))
            row->Assign(Value);
    }
    // Constant time for the first and the last row; others are found in the place index (see FPlaces).
    int IndexOf(const Row* Item) const
    {
        if (!Item || FItems.empty())
            return -1;
        if (FItems.back().get() == Item)
            return GetTableSize() - 1;
        if (FItems.front().get() == Item)
            return 0;
        FPlacesAsked = true;
        if (!FPlacesValid)
            RebuildPlaces();
        const auto it = FPlaces.find(Item);
        return it == FPlaces.end() ? -1 : static_cast<int>(it->second - FFrontPlace);
    }
    Row* GetFirstItem() const { return GetItem(0); }
    Row* GetLastItem() const { return GetItem(GetTableSize() - 1); }
    int ValidItemCount() const
    {
        return static_cast<int>(
            std::count_if(FItems.begin(), FItems.end(), [this](const auto& row) { return RowHoldsValue(row.get()); }));
    }

    int GetTableSize() const { return static_cast<int>(FItems.size()); }
    // Deletes rows from the end or adds rows at the end in one bracket; ignored for a negative or unchanged
    // size and for one the maximum does not allow.
    void SetTableSize(int Value)
    {
        if (Value == GetTableSize() || Value < 0)
            return;
        if (FTableMaxSize >= 0 && (FTableMaxSize == 0 || FTableMaxSize < Value))
            return;
        const int before = GetTableSize();
        InUpdate(*this, [&] {
            while (GetTableSize() > Value)
                DeleteRow(GetLastItem());
            while (GetTableSize() < Value && Add())
                ;
            if (GetTableSize() != before)
                TableChanged();
        });
    }
    int GetTableMaxSize() const { return FTableMaxSize; }
    // Negative: unlimited; 0: always full; n: at most n rows (a larger table is cut to n).
    void SetTableMaxSize(int Value)
    {
        FTableMaxSize = Value;
        if (Value > 0 && Value < GetTableSize())
            SetTableSize(Value);
    }
    bool TableIsFull() const
    {
        if (FTableMaxSize < 0)
            return false;
        return !(FTableMaxSize > 0 && GetTableSize() < FTableMaxSize);
    }
    bool TableIsEmpty() const { return FItems.empty(); }
    bool UpdateInProgress() const { return FUpdate.Active(); }

    bool GetEnabled() const { return FEnabled; }
    // A change goes to every link's OnEnabledStateChanged.
    void SetEnabled(bool Value)
    {
        if (Value == FEnabled)
            return;
        FEnabled = Value;
        FEventLinks.Fire(&Link::GetOnEnabledStateChanged, static_cast<TObject*>(this));
    }
    bool GetAutoUnitDimByUnitCode() const { return FAutoUnitByUnitCodeOn; }
    // A change switches every row in one bracket.
    void SetAutoUnitDimByUnitCode(bool Value)
    {
        if (Value == FAutoUnitByUnitCodeOn)
            return;
        FAutoUnitByUnitCodeOn = Value;
        InUpdate(*this, [&] { ForEachRow([&](Row* row) { row->SetAutoUnitByUnitCodeOn(Value); }); });
    }
    // Whether the table was read from the device; set by the engines, no notification.
    bool GetValid() const { return FValid; }
    void SetValidState(bool Value) { FValid = Value; }
    TDateTime GetLastChanged() const { return FChangedTimeStamp; }

    void RegisterLink(Link* Item) { FEventLinks.Register(Item); }
    void UnRegisterLink(Link* Item) { FEventLinks.Unregister(Item); }
    void BeginUpdate()
    {
        if (!FUpdate.Begin())
            return;
        FPlacesAsked = false;
        UpdateOpened();
        FEventLinks.Fire(&Link::GetOnBeginUpdate, static_cast<TObject*>(this));
        CallEvent(FOnBeginUpdate, this);
    }
    void EndUpdate()
    {
        if (!FUpdate.End())
            return;
        UpdateClosed(FUpdate.TakeChanged());
        FUpdate.TakeChanged();
        FEventLinks.Fire(&Link::GetOnEndUpdate, static_cast<TObject*>(this));
        CallEvent(FOnEndUpdate, this);
    }

    void SetOnItemChanged(TRowEvent Value) { FOnItemChanged = std::move(Value); }
    void SetOnItemAdd(TRowEvent Value) { FOnItemAdd = std::move(Value); }
    void SetOnItemInsert(TRowEvent Value) { FOnItemInsert = std::move(Value); }
    void SetOnItemDel(TRowDelEvent Value) { FOnItemDel = std::move(Value); }
    void SetOnChanged(TNotifyEvent Value) { FOnChanged = std::move(Value); }
    void SetOnBeginUpdate(TNotifyEvent Value) { FOnBeginUpdate = std::move(Value); }
    void SetOnEndUpdate(TNotifyEvent Value) { FOnEndUpdate = std::move(Value); }
    void SetOnSaveStart(TNotifyEvent Value) { FOnSaveStart = std::move(Value); }
    void SetOnSaveProgress(TProgressEvent Value) { FOnSaveProgress = std::move(Value); }
    void SetOnSaveComplete(TCompleteEvent Value) { FOnSaveComplete = std::move(Value); }
    void SetOnLoadStart(TNotifyEvent Value) { FOnLoadStart = std::move(Value); }
    void SetOnLoadProgress(TProgressEvent Value) { FOnLoadProgress = std::move(Value); }
    void SetOnLoadComplete(TCompleteEvent Value) { FOnLoadComplete = std::move(Value); }

protected:
    TRowTableHolder(TComponent* AOwner, TDeleteOrder Order)
        : TComponent(AOwner)
        , FDeleteOrder(Order)
    {
    }

    // --- The subclass's part ---
    // A row has joined at the end (Index = row count - 1): point it at the holder, number and unit mode.
    virtual void RowJoined(Row* Item) = 0;
    // A row has left the table: it no longer points at the holder.
    virtual void RowLeft(Row* Item) = 0;
    // The row holds a value (its valid flag).
    virtual bool RowHoldsValue(const Row* Item) const = 0;
    virtual void ClearRowValue(Row* Item) = 0;
    // The outermost bracket opens, before the begin notifications.
    virtual void UpdateOpened() { }
    // The outermost bracket closes, before the end notifications; RowsChanged when rows or the table
    // changed inside it.
    virtual void UpdateClosed(bool RowsChanged)
    {
        if (RowsChanged)
            TableChanged();
    }

    // --- Services for the subclass and its rows ---
    // Takes Item out of the table, reports it (unless deletions are muted) and frees it.
    void DeleteRow(Row* Item)
    {
        const int index = IndexOf(Item);
        if (index < 0)
            return;
        TOwnedObject<Row> leaving = std::move(FItems[static_cast<size_t>(index)]);
        FPlaces.erase(Item);
        if (index == 0) {
            FItems.pop_front();
            ++FFrontPlace;
        } else if (index == GetTableSize() - 1) {
            FItems.pop_back();
        } else {
            FItems.erase(FItems.begin() + index);
            RenumberFrom(index, GetTableSize() - 1);
        }
        RowLeft(Item);
        if (FDeletesMuted)
            return;
        FUpdate.Mark();
        if (UpdateInProgress())
            return;
        TObject* sender = this;
        FEventLinks.Fire(&Link::GetOnItemDel, sender, static_cast<int32_t>(index));
        CallEvent(FOnItemDel, sender, static_cast<int32_t>(index));
    }
    // Moves the rows of Other from index First on, in their order, to the end of this table, each reported
    // as added (outside a bracket) after PlaceRow(row) has pointed it at this holder. Other reports
    // nothing: it is a working copy whose rows are taken over instead of copied.
    template <class Place> void TakeRowsFrom(TRowTableHolder& Other, int First, Place&& PlaceRow)
    {
        std::vector<TOwnedObject<Row>> taken;
        while (Other.GetTableSize() > std::max(First, 0)) {
            Other.FPlaces.erase(Other.FItems.back().get());
            taken.push_back(std::move(Other.FItems.back()));
            Other.FItems.pop_back();
        }
        for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
            FItems.push_back(std::move(*it));
            Row* row = FItems.back().get();
            PlaceJoinedRow(row);
            PlaceRow(row);
            NotifyItemAdded(row, false);
        }
    }
    // Deletes every row from the holder's end, without OnChanged.
    void DeleteAllRows()
    {
        while (!FItems.empty())
            DeleteRow(FDeleteOrder == TDeleteOrder::FromFront ? GetFirstItem() : GetLastItem());
    }
    // Deletions send nothing from now on (a holder that goes away silently).
    void MuteDeletes() { FDeletesMuted = true; }
    // Moves Item to NewIndex (clamped to the table); true when it moved.
    bool MoveItem(Row* Item, int NewIndex)
    {
        const int current = IndexOf(Item);
        if (current < 0)
            return false;
        NewIndex = std::clamp(NewIndex, 0, GetTableSize() - 1);
        if (NewIndex == current)
            return false;
        TOwnedObject<Row> moving = std::move(FItems[static_cast<size_t>(current)]);
        FItems.erase(FItems.begin() + current);
        FItems.insert(FItems.begin() + NewIndex, std::move(moving));
        RenumberFrom(std::min(current, NewIndex), std::max(current, NewIndex));
        return true;
    }
    // The tail of a row's change: marks the table changed and, outside a bracket, reports the row.
    void NotifyItemChanged(Row* Item)
    {
        FUpdate.Mark();
        if (UpdateInProgress())
            return;
        TObject* sender = this;
        const int32_t index = IndexOf(Item);
        FEventLinks.Fire(&Link::GetOnItemChanged, sender, index, Item);
        CallEvent(FOnItemChanged, sender, index, Item);
    }
    void NotifyItemSelected(Row* Item)
    {
        FEventLinks.Fire(&Link::GetOnItemSelected, static_cast<TObject*>(this), Item);
    }
    void TableChanged()
    {
        FUpdate.Mark();
        if (UpdateInProgress())
            return;
        FEventLinks.Fire(&Link::GetOnChanged, static_cast<TObject*>(this));
        CallEvent(FOnChanged, this);
    }
    // Visits a copy of the row list: a visit may delete the row it visits.
    template <class Visit> void ForEachRow(Visit&& visit)
    {
        std::vector<Row*> rows;
        rows.reserve(FItems.size());
        for (const auto& row : FItems)
            rows.push_back(row.get());
        for (Row* row : rows)
            visit(row);
    }

    TEventLinkList<Link> FEventLinks;
    int32_t FTableMaxSize = -1;
    TDateTime FChangedTimeStamp = 0;
    bool FValid = false;
    bool FAutoUnitByUnitCodeOn = false;
    TNotifyEvent FOnSaveStart;
    TProgressEvent FOnSaveProgress;
    TCompleteEvent FOnSaveComplete;
    TNotifyEvent FOnLoadStart;
    TProgressEvent FOnLoadProgress;
    TCompleteEvent FOnLoadComplete;

private:
    Row* JoinNewRow(bool Inserting)
    {
        FItems.push_back(MakeOwnedObject<Row>());
        Row* row = FItems.back().get();
        PlaceJoinedRow(row);
        RowJoined(row);
        if (!Inserting)
            NotifyItemAdded(row, false);
        return row;
    }
    void NotifyItemAdded(Row* Item, bool Inserted)
    {
        FUpdate.Mark();
        if (UpdateInProgress())
            return;
        const int32_t index = IndexOf(Item);
        TObject* sender = this;
        if (Inserted) {
            FEventLinks.Fire(&Link::GetOnItemInsert, sender, index, Item);
            CallEvent(FOnItemInsert, sender, index, Item);
        } else {
            FEventLinks.Fire(&Link::GetOnItemAdd, sender, index, Item);
            CallEvent(FOnItemAdd, sender, index, Item);
        }
    }

    // Sets the places of the rows at First..Last from their indices.
    void RenumberFrom(int First, int Last)
    {
        if (!FPlacesValid)
            return;
        for (int i = First; i <= Last; ++i)
            FPlaces[FItems[static_cast<size_t>(i)].get()] = FFrontPlace + i;
    }
    // A row joined at the end. Inside a bracket where nobody has asked for a row's place yet (a file being
    // loaded), the index is dropped instead of grown: a load of many rows then makes no index entry, and
    // the index is made once when a place is next asked for.
    void PlaceJoinedRow(const Row* Item)
    {
        if (UpdateInProgress() && !FPlacesAsked) {
            if (FPlacesValid) {
                FPlaces = {};
                FPlacesValid = false;
            }
            return;
        }
        if (FPlacesValid)
            FPlaces[Item] = FFrontPlace + GetTableSize() - 1;
    }
    void RebuildPlaces() const
    {
        FPlaces.clear();
        FPlaces.reserve(FItems.size());
        for (size_t i = 0; i < FItems.size(); ++i)
            FPlaces[FItems[i].get()] = FFrontPlace + static_cast<int64_t>(i);
        FPlacesValid = true;
    }

    // A double-ended queue: a table cleared from the front (the level-to-volume table's order) takes each
    // row off in constant time.
    std::deque<TOwnedObject<Row>> FItems;
    // Each row's place: its index plus FFrontPlace, which counts the rows taken off the front, so that taking
    // a row off either end leaves every other row's place as it is. Rows taken from or put into the middle
    // renumber the rows behind them, as the queue moves them anyway.
    // The index is made anew from the rows when it is not valid (see PlaceJoinedRow).
    mutable std::unordered_map<const Row*, int64_t> FPlaces;
    mutable bool FPlacesValid = true;
    // A row's place was asked for since the outermost bracket opened.
    mutable bool FPlacesAsked = false;
    int64_t FFrontPlace = 0;
    TUpdateCount FUpdate;
    bool FEnabled = true;
    bool FDeletesMuted = false;
    const TDeleteOrder FDeleteOrder;
    TRowEvent FOnItemChanged;
    TRowEvent FOnItemAdd;
    TRowEvent FOnItemInsert;
    TRowDelEvent FOnItemDel;
    TNotifyEvent FOnChanged;
    TNotifyEvent FOnBeginUpdate;
    TNotifyEvent FOnEndUpdate;
};
