/*
 * Supplies the starting state, change reporting, display name and copying of a version limit. The
 * class has no field for the version numbers themselves, only the flags, caption and ordinal
 * around them. The setters here call LimitChanged after a real change, while Init and AssignTo
 * write the fields directly and skip it.
 */
#include "params/TBaseVersionLimitMaxMinEqItem.h"

#include "platform/SysUtils.h"

void TBaseVersionLimitMaxMinEqItem::Create(TCollection* Collection)
{
    TBaseItem::Create(Collection);
    // Read after joining, because an index exists only inside a collection. It is a stored number:
    // the third item gets 2, and nothing here recomputes it after a move.
    FNoIndex = GetIndex();
}

// FNoIndex and FEqModeOn are left as they are.
void TBaseVersionLimitMaxMinEqItem::Init()
{
    TBaseItem::Init();
    FLimitCaption.clear();
    FLimitCheckOnEnabled = true;
    FIsValueCheckOkAtLast = false;
    FMaxValueCheckOn = false;
    FMinValueCheckOn = false;
    FVisibleOnUseable = true;
    FEditableOn = true;
}

void TBaseVersionLimitMaxMinEqItem::SetNoIndex(int32_t Value)
{
    if (Value == FNoIndex)
        return;
    FNoIndex = Value;
    LimitChanged();
}

void TBaseVersionLimitMaxMinEqItem::SetLimitCaption(const QString& Value)
{
    if (Value == FLimitCaption)
        return;
    FLimitCaption = Value;
    LimitChanged();
}

void TBaseVersionLimitMaxMinEqItem::SetLimitCheckOnEnabled(bool Value)
{
    if (Value == FLimitCheckOnEnabled)
        return;
    FLimitCheckOnEnabled = Value;
    LimitChanged();
}

void TBaseVersionLimitMaxMinEqItem::SetLimitCheckOn(bool Value)
{
    // The bounds of a range limit are switched separately, so the call does nothing there. On an
    // exact limit with only the maximum on, true switches both on and reports one change.
    if (!FEqModeOn || (FMaxValueCheckOn == Value && FMinValueCheckOn == Value))
        return;
    FMaxValueCheckOn = Value;
    FMinValueCheckOn = Value;
    LimitChanged();
}

void TBaseVersionLimitMaxMinEqItem::SetMaxValueCheckOn(bool Value)
{
    if (Value == FMaxValueCheckOn)
        return;
    FMaxValueCheckOn = Value;
    LimitChanged();
}

void TBaseVersionLimitMaxMinEqItem::SetMinValueCheckOn(bool Value)
{
    if (Value == FMinValueCheckOn)
        return;
    FMinValueCheckOn = Value;
    LimitChanged();
}

void TBaseVersionLimitMaxMinEqItem::SetUseable(bool Value)
{
    if (Value == FVisibleOnUseable)
        return;
    FVisibleOnUseable = Value;
    LimitChanged();
}

void TBaseVersionLimitMaxMinEqItem::SetEditable(bool Value)
{
    if (Value == FEditableOn)
        return;
    FEditableOn = Value;
    LimitChanged();
}

QString TBaseVersionLimitMaxMinEqItem::GetDisplayName() const
{
    // Ordinal 3 gives VerLItem_03, and with the caption Test it gives VerLItem_03_Test.
    if (FLimitCaption.isEmpty())
        return Format(QStringLiteral("VerLItem_%0.2d"), { FNoIndex });
    return Format(QStringLiteral("VerLItem_%0.2d_%s"), { FNoIndex, FLimitCaption });
}

void TBaseVersionLimitMaxMinEqItem::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TBaseVersionLimitMaxMinEqItem*>(Dest);
    if (!dest) {
        TBaseItem::AssignTo(Dest);
        return;
    }
    dest->FLimitCaption = FLimitCaption;
    dest->FLimitCheckOnEnabled = FLimitCheckOnEnabled;
    dest->FEqModeOn = FEqModeOn;
    dest->FIsValueCheckOkAtLast = FIsValueCheckOkAtLast;
    dest->FMaxValueCheckOn = FMaxValueCheckOn;
    dest->FMinValueCheckOn = FMinValueCheckOn;
    // The copy takes over the source's ordinal, even if it stands at another position.
    dest->FNoIndex = FNoIndex;
    dest->FVisibleOnUseable = FVisibleOnUseable;
    dest->FEditableOn = FEditableOn;
    TBaseItem::AssignTo(Dest);
}
