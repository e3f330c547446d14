#pragma once
// The list of echo-map information parameters (TEchoMapInfoParamItem): lookups and setters by parameter
// number, bulk marks, counts of the used items.
//
// Notifications, links in registration order first, then the list's own event, each only when set:
// - an item changed: OnItemChanged(item), then the change of the list;
// - an item added: the links' OnItemAdd(item), then the list's own OnItemChanged(item);
// - an item leaving the list (deleted, cleared, freed): OnItemDel(item) while it is still whole; one removed
//   by Delete is reported once more just before, while it is still in the list;
// - an item's selection changed: OnItemSelected(item);
// - Enabled changed: OnEnabledStateChanged;
// - the change of the list: OnChanged, at once outside an update bracket, else once at the end of the
//   outermost bracket; the outermost BeginUpdate and EndUpdate: OnBeginUpdate and OnEndUpdate.
// Freeing the list reports each item through OnItemDel and nothing else.

#include "echo/TEchoMapInfoParamEventLinks.h"
#include "echo/TEchoMapInfoParamItem.h"
#include "foundation/BaseTableTypes.h"
#include "foundation/EventLinkList.h"
#include "foundation/TBaseItems.h"
#include "platform/TObject.h"

class TEchoMapInfoParamItems : public TBaseItems {
public:
    explicit TEchoMapInfoParamItems(TPersistent* AOwner);
    ~TEchoMapInfoParamItems() override;

    // The item at aIndex, or null outside the list.
    TEchoMapInfoParamItem* GetItem(int aIndex) const
    {
        return static_cast<TEchoMapInfoParamItem*>(TBaseItems::GetItem(aIndex));
    }
    // Assigns aValue into the item at aIndex; nothing outside the list.
    void SetItem(int aIndex, TEchoMapInfoParamItem* aValue) { TBaseItems::SetItem(aIndex, aValue); }
    TEchoMapInfoParamItem* FirstItem() const { return GetItem(0); }
    TEchoMapInfoParamItem* LastItem() const { return GetItem(Count() - 1); }
    bool MoveItem(int aIndex, int aNewItemPoz) { return MoveIndexTo(aIndex, aNewItemPoz); }
    // Reports the item through OnItemDel, then deletes it (which reports it again); false out of range.
    bool Delete(int aIndex);
    bool DelItem(int aIndex) { return Delete(aIndex); }
    void DelAllItems();
    void DelAllSelectedItems();

    // A new item for the number and digit, set in one bracket of the item (value-ok on); null when an item
    // of the list already has that number and digit.
    TEchoMapInfoParamItem* AddNew(int32_t aParamItemNumberID, TParamDigitSType aParamItemDigit, bool aUsedOn,
        TBaseParamItem* aParamItem, const QString& aCaption, int32_t aGroupID, uint16_t aSecurityLevel);
    TEchoMapInfoParamItem* InsertNew(int aIndex, int32_t aParamItemNumberID, TParamDigitSType aParamItemDigit,
        bool aUsedOn, TBaseParamItem* aParamItem, const QString& aCaption, int32_t aGroupID, uint16_t aSecurityLevel);
    // Appends a copy of an info item; false for anything else or a number and digit already listed.
    bool AddFromOtherItem(TBaseItem* aOtherItem);

    // From another TEchoMapInfoParamItems, in one bracket: every item removed, then a copy of each source
    // item in order. Other sources go to the collection's assignment.
    void Assign(TPersistent* Source) override;

    TEchoMapInfoParamItem* FindItemByParamNumberID(int32_t aParamNumberID) const;
    TEchoMapInfoParamItem* FindItemByParamNumberIDAndDigitType(
        int32_t aParamNumberID, TParamDigitSType aParamDigit) const;

    // Act on the first item with the number; false when there is none.
    bool SetUsedOnState(int32_t aParamItemNumberID, bool aUsedOn);
    bool SetAndChangeCaptionValue(int32_t aParamItemNumberID, const QString& aCaptionValue);
    bool SetValueTo(int32_t aParamNumberID, double aValue);
    bool SetValueTo(int32_t aParamNumberID, const QString& aValue);
    void SetAllUsedOnState(bool aAllUsedOn);

    // Counts of used items: all, checked, marked for reading, marked for writing.
    int GetUsedOnItemCount() const;
    int GetCheckedItemCount() const;
    int GetDwnlUplCheckedItemCount() const;
    int GetSelectedToDownloadItemCount() const;

    // Marks of the used items, each in one bracket of the list. With a group, the items of that group (or
    // all for -1) are marked and the other used items unmarked.
    void CheckedAll(int32_t aGroupID = -1);
    void UnCheckedAll();
    void CheckedInvert();
    void DwnlUplCheckedAll(int32_t aGroupID = -1);
    void DwnlUplUnCheckedAll();
    void DwnlUplCheckedInvert();
    void SetValueValidStateAll(int32_t aGroupID, bool aValidState);
    void SetAllSelectedToDownloadStateTo(int32_t aGroupID, bool aNewSelectedToDownloadState);
    // Selection of every item, used or not.
    void SelectAll();
    void DeSelectAll();
    void SelectInvert();

    bool GetEnabled() const { return FEnabled; }
    virtual void SetEnabled(bool Value);
    TDuplicates GetDuplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }

    void RegisterLink(TEchoMapInfoParamItemsEventLink* aEventLink) { FEventLinks.Register(aEventLink); }
    void UnRegisterLink(TEchoMapInfoParamItemsEventLink* aEventLink) { FEventLinks.Unregister(aEventLink); }

    // Called by an item whose selection changed: OnItemSelected of the links, then the own one.
    virtual void DoSelectedItem(TEchoMapInfoParamItem* Item);
    // Called by an item whose number or digit changed: the owning component binds it again.
    void RebindItem(TEchoMapInfoParamItem* Item);
    // Called by the owning component: OnUserSecurityLevelChanged of every link.
    void FireUserSecurityLevelChanged();

    TNotifyEvent OnEnabledStateChanged;
    TEchoMapInfoParamItemsItemChangedEvent OnItemChanged;
    TEchoMapInfoParamItemsItemChangedEvent OnItemAdd;
    TEchoMapInfoParamItemsItemDelEvent OnItemDel;
    TEchoMapInfoParamItemSelectedEvent OnItemSelected;
    TNotifyEvent OnBeginUpdate;
    TNotifyEvent OnEndUpdate;
    TNotifyEvent OnChanged;

protected:
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override;
    void Update(TCollectionItem* Item) override;
    void DoBeginUpdate() override;
    void DoEndUpdate() override;
    void DoChanged() override;

private:
    template <class Body> void ForUsed(Body&& body);
    template <class Body> void ForAll(Body&& body);

    bool FDestroying = false;
    TEventLinkList<TEchoMapInfoParamItemsEventLink> FEventLinks;
    TDuplicates FDuplicates = TDuplicates::dupIgnore;
    bool FEnabled = true;
};
