/*
 * Holds the measuring window as plain fields and turns writes into change notifications. Setters
 * go through Store or StoreFloat, which drop a write that changes nothing and otherwise call
 * MarkChanged. MarkChanged and EndUpdate share FUpdate, which keeps a pending change while a
 * bracket is open, so BeginUpdate needs a matching EndUpdate.
 */
#include "echo/TEchoMapWinInfo.h"

#include "echo/EchoFloat.h"

void TEchoMapWinInfo::BeginUpdate()
{
    FUpdate.Begin();
}

void TEchoMapWinInfo::EndUpdate()
{
    // The mark is taken only once End reports the outermost bracket closed; an inner EndUpdate
    // leaves it pending.
    if (FUpdate.End() && FUpdate.TakeChanged())
        CallEvent(TNotifyEvent(FOnChanged), this);
}

void TEchoMapWinInfo::MarkChanged()
{
    FUpdate.Mark();
    if (!UpdateInProgress()) {
        // Taking the mark first keeps a later empty bracket from firing again for this change.
        FUpdate.TakeChanged();
        CallEvent(TNotifyEvent(FOnChanged), this);
    }
}

template <class T> void TEchoMapWinInfo::Store(T& Field, T Value)
{
    if (Field == Value)
        return;
    Field = Value;
    MarkChanged();
}

void TEchoMapWinInfo::StoreFloat(double& Field, double Value)
{
    if (!FloatDiffers(Field, Value))
        return;
    Field = Value;
    MarkChanged();
}

void TEchoMapWinInfo::SetValueOkValid(bool Value)
{
    Store(FValueOkValid, Value);
}

void TEchoMapWinInfo::SetUplDwlChecked(bool Value)
{
    Store(FUplDwlChecked, Value);
}

void TEchoMapWinInfo::SetStartPozIndex(int32_t Value)
{
    Store(FStartPozIndex, Value);
}

void TEchoMapWinInfo::SetWidthItemCount(int32_t Value)
{
    Store(FWidthItemCount, Value);
}

void TEchoMapWinInfo::SetStartPozDist(double Value)
{
    StoreFloat(FStartPozDist, Value);
}

void TEchoMapWinInfo::SetWidthInDist(double Value)
{
    StoreFloat(FWidthInDist, Value);
}

void TEchoMapWinInfo::SetDistUnitCode(uint8_t Value)
{
    Store(FDistUnitCode, Value);
}

void TEchoMapWinInfo::SetHeight(double Value)
{
    StoreFloat(FHeight, Value);
}

void TEchoMapWinInfo::SetHeightUnitCode(uint8_t Value)
{
    Store(FHeightUnitCode, Value);
}

void TEchoMapWinInfo::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TEchoMapWinInfo*>(Dest);
    if (!dest) {
        TPersistent::AssignTo(Dest);
        return;
    }
    // Writing the fields directly avoids one event per setter. The target's owner and handler stay
    // its own.
    dest->FUplDwlChecked = FUplDwlChecked;
    dest->FValueOkValid = FValueOkValid;
    dest->FStartPozIndex = FStartPozIndex;
    dest->FWidthItemCount = FWidthItemCount;
    dest->FStartPozDist = FStartPozDist;
    dest->FWidthInDist = FWidthInDist;
    dest->FDistUnitCode = FDistUnitCode;
    dest->FHeight = FHeight;
    dest->FHeightUnitCode = FHeightUnitCode;
    dest->MarkChanged();
}
