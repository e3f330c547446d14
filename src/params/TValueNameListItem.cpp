/*
 * Holds one entry's fields; a setter given the value already stored returns before Changed, so
 * writing the same data again notifies nobody.
 */
#include "params/TValueNameListItem.h"

void TValueNameListItem::SetCaption(const QString& Value)
{
    if (Value == FCaption)
        return;
    FCaption = Value;
    Changed(false);
}

void TValueNameListItem::SetValue(double Value)
{
    if (Value == FValue)
        return;
    FValue = Value;
    Changed(false);
}

void TValueNameListItem::SetCode(int32_t Value)
{
    if (Value == FCode)
        return;
    FCode = Value;
    Changed(false);
}

void TValueNameListItem::SetNoIndex(int32_t Value)
{
    if (Value == FNoIndex)
        return;
    FNoIndex = Value;
    Changed(false);
}

QString TValueNameListItem::GetDisplayName() const
{
    return QStringLiteral("VNItem_%1").arg(FNoIndex);
}

void TValueNameListItem::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TValueNameListItem*>(Dest);
    if (!dest) {
        TMyCollectionItem::AssignTo(Dest);
        return;
    }
    // Written straight to the fields, since going through the setters would call Changed for each
    // differing field of the copy.
    dest->FCaption = FCaption;
    dest->FValue = FValue;
    dest->FCode = FCode;
    dest->FSpecTag = FSpecTag;
    dest->FNoIndex = FNoIndex;
}
