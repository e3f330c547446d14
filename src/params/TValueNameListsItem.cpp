/*
 * Gives a row one list, created with the row as its owner; later changes copy contents into it, so
 * pointers from GetValueNameList last as long as the row.
 */
#include "params/TValueNameListsItem.h"

TValueNameListsItem::TValueNameListsItem()
    : FValueNameList(new TValueNameList(this))
{
}

TValueNameListsItem::~TValueNameListsItem()
{
    FValueNameList.reset();
}

void TValueNameListsItem::SetValueNameList(TValueNameList* Value)
{
    if (Value && Value != FValueNameList.get())
        FValueNameList->Assign(Value);
}

void TValueNameListsItem::SetNoIndex(int32_t Value)
{
    if (Value == FNoIndex)
        return;
    FNoIndex = Value;
    Changed(false);
}

QString TValueNameListsItem::GetDisplayName() const
{
    return QStringLiteral("VNLS_Item%1").arg(FNoIndex);
}

void TValueNameListsItem::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TValueNameListsItem*>(Dest);
    if (!dest) {
        TMyCollectionItem::AssignTo(Dest);
        return;
    }
    // Both rows keep separate lists. The ordinal bypasses SetNoIndex and its Changed call.
    dest->FValueNameList->Assign(FValueNameList.get());
    dest->FNoIndex = FNoIndex;
}
