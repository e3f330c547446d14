#pragma once
// One row of a value-name table: a value-name list owned by the row, and the row's ordinal.

#include "foundation/TMyCollectionItem.h"
#include "params/TValueNameList.h"
#include "platform/OwnedObject.h"

class TValueNameListsItem : public TMyCollectionItem {
public:
    TValueNameListsItem();
    ~TValueNameListsItem() override;

    // The row's own list; the object is never replaced.
    TValueNameList* GetValueNameList() const { return FValueNameList.get(); }
    // Copies Value's contents into the row's own list (nothing for the row's own list or null).
    void SetValueNameList(TValueNameList* Value);
    int32_t GetNoIndex() const { return FNoIndex; }
    void SetNoIndex(int32_t Value);

    // "VNLS_Item" and the ordinal.
    QString GetDisplayName() const override;
    // Into another row: its list's contents and the ordinal.
    void AssignTo(TPersistent* Dest) override;

private:
    TOwnedObject<TValueNameList> FValueNameList;
    int32_t FNoIndex = 0;
};
