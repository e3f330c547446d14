/*
 * Keeps the identifier, caption and curve of one named map and reports differing values through
 * Changed(false). The curve is created with the map and later emptied or copied into, not
 * replaced, so a pointer from GetEchoMap holds as long as the map lives.
 */
#include "echo/TEchoMapsItem.h"

#include "platform/UpdateBracket.h"

TEchoMapsItem::TEchoMapsItem()
    : FEchoMapItems(std::make_unique<TEchoMapItems>(this))
{
}

TEchoMapsItem::~TEchoMapsItem() = default;

void TEchoMapsItem::Init()
{
    TBaseItem::Init();
    FEItemID = -1;
    FCaptionName.clear();
    if (FEchoMapItems)
        FEchoMapItems->DelAllItems();
}

void TEchoMapsItem::SetEItemID(int32_t Value)
{
    if (Value == FEItemID)
        return;
    FEItemID = Value;
    Changed(false);
}

void TEchoMapsItem::SetCaptionName(const QString& Value)
{
    if (Value == FCaptionName)
        return;
    FCaptionName = Value;
    Changed(false);
}

void TEchoMapsItem::SetEchoMap(TEchoMapItems* Value)
{
    if (Value == FEchoMapItems.get())
        return;
    FEchoMapItems->Assign(Value);
    Changed(false);
}

void TEchoMapsItem::SetValueOkValid(bool Value)
{
    InUpdate(*this, [&] { TBaseItem::SetValueOkValid(Value); });
}

void TEchoMapsItem::AssignTo(TPersistent* Dest)
{
    if (auto* dest = dynamic_cast<TEchoMapsItem*>(Dest)) {
        // These bypass the setters, so they report nothing themselves; the base AssignTo below
        // reports the change and therefore runs last.
        dest->FEItemID = FEItemID;
        dest->FCaptionName = FCaptionName;
        dest->FEchoMapItems->Assign(FEchoMapItems.get());
    }
    TBaseItem::AssignTo(Dest);
}
