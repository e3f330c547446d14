#pragma once
// The pages of a device table that a batch reads or writes, in the order they go out, with a cursor that
// the batch's steps move from page to page. A page number is normally held once (duplicates ignored).

#include "foundation/BaseTableTypes.h"
#include "foundation/TBaseItems.h"

#include <cstdint>

class TReadWritePageListItem : public TBaseItem {
public:
    void AssignTo(TPersistent* Dest) override;

    int32_t GetPageIndex() const { return FPageIndex; }
    // Stores a changed value and reports it as the item's value change.
    void SetPageIndex(int32_t Value);

protected:
    // Page -1.
    void Init() override;

private:
    int32_t FPageIndex = -1;
};

class TReadWritePageListItems : public TBaseItems {
public:
    explicit TReadWritePageListItems(TPersistent* AOwner);

    TReadWritePageListItem* GetItem(int Index) const
    {
        return dynamic_cast<TReadWritePageListItem*>(TBaseItems::GetItem(Index));
    }
    TReadWritePageListItem* Add();
    TReadWritePageListItem* Insert(int aIndex);
    bool DelItem(int aIndex) { return Delete(aIndex); }
    void DelAllItems();
    TReadWritePageListItem* FirstItem() const { return GetItem(0); }
    TReadWritePageListItem* LastItem() const { return GetItem(Count() - 1); }
    // Move by aStep places, clamped to the first (last) place; nothing for a missing item or a step of 0.
    void MoveItemUp(TReadWritePageListItem* aItem, int aStep);
    void MoveItemDown(TReadWritePageListItem* aItem, int aStep);
    // From another page list: cleared, duplicates mode and cursor copied, a copy of every item the
    // duplicates rule accepts. Anything else goes to the collection's assignment.
    void Assign(TPersistent* Source) override;

    // A new item with the page set and valid; null when the duplicates rule refuses the page (dupError
    // raises EListError instead).
    TReadWritePageListItem* AddNewItem(int32_t aPageIndex);
    TReadWritePageListItem* InsertNewItem(int aIndex, int32_t aPageIndex);
    // False for a missing index.
    bool UpdateItem(int aIndex, int32_t aPageIndex);
    TReadWritePageListItem* FindItemByPageIndex(int32_t aPageIndex) const;
    TReadWritePageListItem* AddFromOtherItem(TReadWritePageListItem* aItem);

    TDuplicates GetDuplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
    // dupAccept, an empty list or a page no item has.
    bool IsPageAccepted(int32_t aPageIndex) const;

    // Cursor: -1 stands before the first item.
    int32_t GetLastSelectedItemIndex() const { return FLastSelectedItemIndex; }
    void SetLastSelectedItemIndex(int32_t Value);
    void InitLastSelectedItem() { SetLastSelectedItemIndex(-1); }
    void ClearAndInitLastSelectedItem();
    TReadWritePageListItem* LastSelectedItem() const;
    // The item after the cursor; null at or past the last item.
    TReadWritePageListItem* GetNextSelectedItem() const;
    // Moves the cursor onto the next item and returns it; null leaves the cursor where it is.
    TReadWritePageListItem* StepNextSelectedItem();
    // The cursor stands on the last item.
    bool IsEndStepNextSelectedItem() const;

private:
    // Refusal of a duplicate: null, or EListError in dupError mode.
    TReadWritePageListItem* RefuseDuplicate() const;
    TReadWritePageListItem* Fill(TReadWritePageListItem* Item, int32_t aPageIndex);

    TDuplicates FDuplicates = TDuplicates::dupIgnore;
    int32_t FLastSelectedItemIndex = -1;
};
