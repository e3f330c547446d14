#include "params/TValueNameListsItem.h"

TValueNameListsItem::TValueNameListsItem()
    : FValueNameList(new TValueNameList(this))
{
}

TValueNameListsItem::~TValueNameListsItem()
{
    delete FValueNameList;
}

void TValueNameListsItem::SetValueNameList(TValueNameList* Value)
{
    if (Value && Value != FValueNameList)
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
    dest->FValueNameList->Assign(FValueNameList);
    dest->FNoIndex = FNoIndex;
}
