#pragma once
// The device-variable slots of one device, one item per requested slot.

#include "foundation/EventLinkList.h"
#include "foundation/TBaseItems.h"
#include "hart/TDevSlotItem.h"
#include "hart/TDevSlotItemsEventLinks.h"

class TDevSlotItems : public TBaseItems {
public:
    TDevSlotItems(TPersistent* AOwner, TCollectionItemClass ItemClass = ItemClassOf<TDevSlotItem>);

    TDevSlotItem* GetItem(int Index) const { return dynamic_cast<TDevSlotItem*>(TBaseItems::GetItem(Index)); }
    TDevSlotItem* Add() { return dynamic_cast<TDevSlotItem*>(TBaseItems::Add()); }
    TDevSlotItem* Insert(int Index) { return dynamic_cast<TDevSlotItem*>(TBaseItems::Insert(Index)); }
    TDevSlotItem* FirstItem() const { return GetItem(0); }
    TDevSlotItem* LastItem() const { return GetItem(Count() - 1); }
    // Adds a copy of Other at the end; false for no item.
    bool AddFromOtherItem(TDevSlotItem* Other);

    int ItemsSize() const { return Count(); }
    // Deletes from the end or adds at the end, inside one update, until there are n slots; a negative n
    // or the present size does nothing.
    void SetItemsSize(int n);

    // A link is held once; the collection never frees a link.
    void RegisterLink(TDevSlotItemsEventLinks* Link) { FEventLinks.Register(Link); }
    void UnRegisterLink(TDevSlotItemsEventLinks* Link) { FEventLinks.Unregister(Link); }

    void Update(TCollectionItem* Item) override;

protected:
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override;
    void DoBeginUpdate() override;
    void DoEndUpdate() override;
    void DoChanged() override;

private:
    TEventLinkList<TDevSlotItemsEventLinks> FEventLinks;
};
