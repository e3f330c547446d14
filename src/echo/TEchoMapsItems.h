#pragma once
// The list of named echo maps (TEchoMapsItem), with lookups by identifier and caption, the pairing of two
// curves as siblings, a count of all samples and a clear of all curves.
//
// Notifications, links in registration order first, then the list's own event, each only when set:
// - a named map changed: OnItemChanged(map), then the change of the list;
// - a named map added: the links' OnItemAdd(map), then the list's own OnItemChanged(map) (the list has no own
//   OnItemAdd), then the change of the list;
// - a named map leaving the list (deleted, cleared, freed): OnItemDel(map) while it is still whole; one
//   removed by Delete is reported once more just before, while it is still in the list;
// - the change of the list: OnChanged, at once outside an update bracket, else once at the end of the
//   outermost bracket, before OnEndUpdate; the outermost BeginUpdate: OnBeginUpdate.
// Freeing the list reports each named map through OnItemDel and nothing else.
//
// Siblings are the curves' own references (TEchoMapItems::SiblingEchoMapItems); the list only sets and clears
// them.

#include "echo/TEchoMapsItem.h"
#include "echo/TEchoMapsItemsEventLinks.h"
#include "foundation/EventLinkList.h"
#include "foundation/TBaseItems.h"

class TEchoMapsItems : public TBaseItems {
public:
    explicit TEchoMapsItems(TPersistent* AOwner);
    ~TEchoMapsItems() override;

    TEchoMapsItem* GetItem(int aIndex) const { return static_cast<TEchoMapsItem*>(TBaseItems::GetItem(aIndex)); }
    // Assigns aValue into the named map at aIndex; nothing for an index outside the list.
    void SetItem(int aIndex, TEchoMapsItem* aValue) { TBaseItems::SetItem(aIndex, aValue); }
    TEchoMapsItem* FirstItem() const { return GetItem(0); }
    TEchoMapsItem* LastItem() const { return GetItem(Count() - 1); }

    TEchoMapsItem* Add() { return static_cast<TEchoMapsItem*>(TBaseItems::Add()); }
    TEchoMapsItem* Insert(int aIndex) { return static_cast<TEchoMapsItem*>(TBaseItems::Insert(aIndex)); }
    // Reports the map through OnItemDel, then deletes it (which reports it again); false out of range.
    bool Delete(int aIndex);
    bool DelItem(int aIndex) { return Delete(aIndex); }
    void DelAllItems();
    // Appends a named map and assigns aOtherItem into it; false for null.
    bool AddFromOtherItem(TEchoMapsItem* aOtherItem);
    // A new named map with the identifier and caption and the value-ok flag on, set in one bracket of the
    // map. Neither checks for an existing identifier or caption.
    TEchoMapsItem* AddNewItem(int32_t aID, const QString& aCaptionName);
    TEchoMapsItem* InsertNewItem(int aIndex, int32_t aID, const QString& aCaptionName);

    // From another TEchoMapsItems, inside one bracket: every map removed, then a copy of each source map in
    // order. Other sources go to the collection's assignment.
    void Assign(TPersistent* Source) override;

    // The first map with that identifier, or with exactly that caption (letter case counts); null if none.
    TEchoMapsItem* FindItemByID(int32_t aID) const;
    TEchoMapsItem* FindItemByCaptionName(const QString& aCaptionName) const;
    // The number of points in the curves of all named maps.
    int CountAllItemsItemCount() const;

    // Pairs the curves of the two maps (each refers to the other); a partner of either that was paired
    // before keeps its own reference. Without the second map, clears the first map's pairing. False (nothing
    // changed) when the first map is missing.
    bool SetItemSibling(int32_t aItemID, int32_t aSiblingItemID);
    bool SetItemSibling(const QString& aItemCaptionName, const QString& aSiblingItemCaptionName);
    // Clears the map's curve's sibling and that sibling's reference; false when the map is missing.
    bool ClearItemSibling(int32_t aItemID);
    bool ClearItemSibling(const QString& aItemCaptionName);
    // Empties every curve, inside one bracket; the named maps stay.
    void ClearAllItemsEchoMap();

    void RegisterLink(TEchoMapsItemsEventLinks* aEventLink) { FEventLinks.Register(aEventLink); }
    void UnRegisterLink(TEchoMapsItemsEventLinks* aEventLink) { FEventLinks.Unregister(aEventLink); }

    const TEchoMapsItemsItemChangedEvent& GetOnItemChanged() const { return FOnItemChanged; }
    void SetOnItemChanged(TEchoMapsItemsItemChangedEvent Value) { FOnItemChanged = std::move(Value); }
    const TEchoMapsItemsItemDelEvent& GetOnItemDel() const { return FOnItemDel; }
    void SetOnItemDel(TEchoMapsItemsItemDelEvent Value) { FOnItemDel = std::move(Value); }
    const TNotifyEvent& GetOnChanged() const { return FOnChanged; }
    void SetOnChanged(TNotifyEvent Value) { FOnChanged = std::move(Value); }
    const TNotifyEvent& GetOnBeginUpdate() const { return FOnBeginUpdate; }
    void SetOnBeginUpdate(TNotifyEvent Value) { FOnBeginUpdate = std::move(Value); }
    const TNotifyEvent& GetOnEndUpdate() const { return FOnEndUpdate; }
    void SetOnEndUpdate(TNotifyEvent Value) { FOnEndUpdate = std::move(Value); }

protected:
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override;
    void Update(TCollectionItem* Item) override;
    void DoBeginUpdate() override;
    void DoEndUpdate() override;
    void DoChanged() override;

private:
    bool Pair(TEchoMapsItem* aItem, TEchoMapsItem* aSiblingItem);
    static bool ClearPairing(TEchoMapsItem* aItem);

    bool FDestroying = false;
    TEventLinkList<TEchoMapsItemsEventLinks> FEventLinks;
    TEchoMapsItemsItemChangedEvent FOnItemChanged;
    TEchoMapsItemsItemDelEvent FOnItemDel;
    TNotifyEvent FOnChanged;
    TNotifyEvent FOnBeginUpdate;
    TNotifyEvent FOnEndUpdate;
};
