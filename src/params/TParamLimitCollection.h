#pragma once
// What a parameter item's value limits and version limits have in common: the owning item, the modified
// flag, the OnChanged event once per update bracket, and the rule that every added, removed or changed
// limit marks the collection modified and tells the owning item (each kind tells it something else).

#include "foundation/TMyOwnedCollection.h"
#include "platform/Events.h"

class TBaseParamItem;

class TParamLimitCollection : public TMyOwnedCollection {
public:
    // The owning parameter item is AOwner when that is one.
    TParamLimitCollection(TPersistent* AOwner, TCollectionItemClass ItemClass);

    // Deletes every limit, front first, in one update bracket.
    void DelAllItems();

    bool GetModified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }
    TBaseParamItem* GetOwnerParamItem() const { return FOwnerParamItem; }

    TNotifyEvent OnChanged;

protected:
    // What the owning item is told after a limit was added, removed or changed.
    virtual void TellOwnerLimitsChanged(TBaseParamItem& aOwner) = 0;
    // Appends a copy of aItem, one of a collection of the same kind.
    virtual void AddCopyOfLimit(TCollectionItem* aItem) = 0;
    // Takes what the collection keeps beside its limits from aSource (nothing by default).
    virtual void AssignLimitStateFrom(const TParamLimitCollection& aSource) { }

    // In one bracket: copies of aSource's limits, then its other state and its modified flag.
    void AssignLimitsFrom(const TParamLimitCollection& aSource);

    void Notify(TCollectionItem* Item, TCollectionNotification Action) override;
    void Update(TCollectionItem* Item) override;
    void DoChanged() override;

private:
    void LimitsChanged();

    bool FModified = false;
    TBaseParamItem* FOwnerParamItem = nullptr;
};
