/*
 * Holds the check options of a table and tells a single listener about changes. The setters all go
 * through Store, which stays silent when the value is equal.
 */
#include "foundation/TBaseTableAutoTableCheckSettings.h"

template <class T> void TBaseTableAutoTableCheckSettings::Store(T& Field, T Value)
{
    if (Field == Value)
        return;
    Field = Value;
    // Calls a copy of the event, so a handler may replace OnChanged while it runs.
    CallEvent(TNotifyEvent(FOnChanged), this);
}

void TBaseTableAutoTableCheckSettings::SetMode(TBaseTableAutoTableCheckMode Value)
{
    Store(FMode, Value);
}

void TBaseTableAutoTableCheckSettings::SetSelectFirstWrongItem(bool Value)
{
    Store(FSelectFirstWrongItemOn, Value);
}

void TBaseTableAutoTableCheckSettings::SetEmptyTableIsValid(bool Value)
{
    Store(FEmptyTableIsValid, Value);
}

void TBaseTableAutoTableCheckSettings::SetCheckTableSize(bool Value)
{
    Store(FCheckTableSize, Value);
}

void TBaseTableAutoTableCheckSettings::SetUsedSavedTableItems(bool Value)
{
    Store(FUsedSavedTableItems, Value);
}

void TBaseTableAutoTableCheckSettings::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TBaseTableAutoTableCheckSettings*>(Dest);
    if (!dest) {
        TPersistent::AssignTo(Dest);
        return;
    }
    // Writing the fields directly avoids one notice per setting. The target keeps its own
    // OnChanged handler, which is called once at the end, even when no setting differed.
    dest->FMode = FMode;
    dest->FSelectFirstWrongItemOn = FSelectFirstWrongItemOn;
    dest->FEmptyTableIsValid = FEmptyTableIsValid;
    dest->FCheckTableSize = FCheckTableSize;
    dest->FUsedSavedTableItems = FUsedSavedTableItems;
    CallEvent(TNotifyEvent(dest->FOnChanged), dest);
}
