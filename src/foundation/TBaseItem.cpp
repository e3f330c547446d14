/*
 * Implements the item's life cycle and its change reporting. The value and valid reports both
 * funnel into Changed, which stamps the time and either informs the collection or leaves a mark
 * for the outermost EndUpdate to deliver.
 */
#include "foundation/TBaseItem.h"

#include "platform/Clock.h"

void TBaseItem::Create(TCollection* Collection)
{
    Init();
    TMyCollectionItem::Create(Collection);
    // Drops whatever Init or joining the collection recorded, so the item starts with no pending
    // change.
    FUpdate.Reset();
    FValueChanged = false;
    FValidChanged = false;
}

void TBaseItem::BeforeDestruction()
{
    DoDestroy();
    TMyCollectionItem::BeforeDestruction();
}

void TBaseItem::Init()
{
    FValueOkValid = false;
    FLastChangedTimeStamp = 0;
    FLastValueChangedTimeStamp = 0;
}

void TBaseItem::SetValueOkValid(bool Value)
{
    if (Value == FValueOkValid)
        return;
    FValueOkValid = Value;
    ValidChanged();
}

void TBaseItem::Changed(bool AllItems)
{
    FUpdate.Mark();
    FLastChangedTimeStamp = Now();
    if (!UpdateInProgress())
        TMyCollectionItem::Changed(AllItems);
}

void TBaseItem::ValueChanged()
{
    FValueChanged = true;
    // Stamp the value time before the change goes out, so observers that copy both stamps (a table's
    // LastValuesChanged) see this change and not the one before.
    FLastValueChangedTimeStamp = Now();
    Changed(false);
    // Changed reads the clock again, so the value time is set to that reading and both stamps end
    // equal.
    FLastValueChangedTimeStamp = FLastChangedTimeStamp;
}

void TBaseItem::ValidChanged()
{
    FValidChanged = true;
    Changed(false);
}

void TBaseItem::BeginUpdate()
{
    // Only the outermost bracket clears the flags; a nested one must keep what the outer one has
    // already recorded.
    if (!FUpdate.Active()) {
        FValueChanged = false;
        FValidChanged = false;
        DoBeginUpdate();
    }
    FUpdate.Begin();
}

void TBaseItem::EndUpdate()
{
    if (!FUpdate.End())
        return;
    if (FUpdate.TakeChanged()) {
        if (FValueChanged)
            ValueChanged();
        else
            Changed(false);
        // The report just sent went through Changed, which marks the bracket again; taking that
        // mark here keeps it from counting as a new change.
        FUpdate.TakeChanged();
        FValueChanged = false;
        FValidChanged = false;
    }
    DoEndUpdate();
}

void TBaseItem::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TBaseItem*>(Dest);
    if (!dest) {
        TMyCollectionItem::AssignTo(Dest);
        return;
    }
    dest->FValueOkValid = FValueOkValid;
    dest->FLastChangedTimeStamp = FLastChangedTimeStamp;
    dest->FLastValueChangedTimeStamp = FLastValueChangedTimeStamp;
    // The fields were stored directly, so the target reports one plain change, without
    // ValidChanged or ValueChanged.
    dest->Changed(false);
}

QString TBaseItem::GetDisplayName() const
{
    const int index = GetIndex();
    if (index < 0)
        return QStringLiteral("Item_xx");
    return QStringLiteral("Item_%1").arg(index, 2, 10, QLatin1Char('0'));
}
