/*
 * Implements a bit that keeps no value of its own: each read and write looks up the row of its
 * parameter number in the weakly held word table and passes the byte and bit index on to it. A
 * write also moves the DownloadedOk and Modified marks. The overrides at the end forward the base
 * item's callbacks to the registered links.
 */
#include "hart/TParameterNBitsItem.h"

#include "hart/TParameterNBitsItems.h"
#include "hart/TParameterNItems.h"
#include "platform/UpdateBracket.h"

void TParameterNBitsItem::Init()
{
    TBaseItem::Init();
    FUsedOn = true;
    FEnabled = true;
    // -1 lies outside the range GetValue and SetValue accept, so a new item reads false until it
    // gets a parameter number.
    FParamNum = -1;
    FByteIndex = 0;
    FBitIndex = 0;
    FCaptionName.clear();
    FTrueValueStr = QStringLiteral("true");
    FFalseValueStr = QStringLiteral("false");
    FChecked = false;
    FModified = false;
    FDownloadedOk = false;
}

TParameterNBitsItems* TParameterNBitsItem::GetBits() const
{
    return dynamic_cast<TParameterNBitsItems*>(GetCollection());
}

void TParameterNBitsItem::SetParameterNItemsObj(TParameterNItems* Value)
{
    FParameterNItemsObj.Reset(Value);
}

bool TParameterNBitsItem::GetValue() const
{
    TParameterNItems* table = FParameterNItemsObj.Get();
    // Rows are keyed by uint8_t, so the range is checked before the cast; otherwise 256 would wrap
    // to 0 and reach the word of parameter 0.
    if (!table || FParamNum < 0 || FParamNum > 255)
        return false;
    TParameterNItem* row = table->GetItemByParameterNum(static_cast<uint8_t>(FParamNum));
    bool bit = false;
    // A missing row, a byte index above 1 or a bit index above 7 all read as false.
    return row && row->GetValue(FByteIndex, FBitIndex, bit) && bit;
}

void TParameterNBitsItem::SetValue(bool Value)
{
    TParameterNItems* table = FParameterNItemsObj.Get();
    // An unreadable bit counts as false, so clearing it ends here, while setting it goes on and
    // finds out at the row.
    if (Value == GetValue() || !table || FParamNum < 0 || FParamNum > 255)
        return;
    TParameterNItem* row = table->GetItemByParameterNum(static_cast<uint8_t>(FParamNum));
    TUpdateBracket<TParameterNBitsItem> bracket(this);
    // Drops the mark before the write and even if the row then refuses it; Modified follows only a
    // successful write.
    SetDownloadedOk(false);
    if (row && row->SetValue(FByteIndex, FBitIndex, Value)) {
        SetModified(true);
        ValueChanged();
    }
}

void TParameterNBitsItem::SetValueInStr(const QString& Value)
{
    if (Value == FTrueValueStr)
        SetValue(true);
    else if (Value == FFalseValueStr)
        SetValue(false);
}

int32_t TParameterNBitsItem::GetByteBitID() const
{
    const TParameterNBitsItems* bits = GetBits();
    // With width 16, parameter 3, byte 1, bit 2 gives 16 * 3 + 8 + 2 = 58. Without a collection
    // the parameter number drops out of the sum.
    return (bits ? bits->GetOneParamBitWidth() : 0) * FParamNum + FByteIndex * 8 + FBitIndex;
}

void TParameterNBitsItem::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    // Changed stays silent towards the links during an update, but the enabled event below is
    // fired even then.
    Changed(false);
    FEventLinkList.Fire(&TParameterNBitsItemEventLink::GetOnEnabledStateChanged, static_cast<TObject*>(this));
}

void TParameterNBitsItem::Changed(bool AllItems)
{
    TBaseItem::Changed(AllItems);
    if (!UpdateInProgress())
        FEventLinkList.Fire(&TParameterNBitsItemEventLink::GetOnChanged, static_cast<TObject*>(this));
}

void TParameterNBitsItem::ValueChanged()
{
    TBaseItem::ValueChanged();
    FEventLinkList.Fire(&TParameterNBitsItemEventLink::GetOnValueChanged, static_cast<TObject*>(this));
}

void TParameterNBitsItem::ValidChanged()
{
    TBaseItem::ValidChanged();
    FEventLinkList.Fire(&TParameterNBitsItemEventLink::GetOnValidChanged, static_cast<TObject*>(this));
}

void TParameterNBitsItem::DoBeginUpdate()
{
    FEventLinkList.Fire(&TParameterNBitsItemEventLink::GetOnBeginUpdate, static_cast<TObject*>(this));
}

void TParameterNBitsItem::DoEndUpdate()
{
    FEventLinkList.Fire(&TParameterNBitsItemEventLink::GetOnEndUpdate, static_cast<TObject*>(this));
}

void TParameterNBitsItem::DoDestroy()
{
    FEventLinkList.Fire(&TParameterNBitsItemEventLink::GetOnBeforeDestroy, static_cast<TObject*>(this));
}

void TParameterNBitsItem::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TParameterNBitsItem*>(Dest);
    if (!dest) {
        TBaseItem::AssignTo(Dest);
        return;
    }
    // The fields are written directly, not through the setters, and the base call comes last, so
    // the change is reported once all of them are copied.
    dest->FUsedOn = FUsedOn;
    dest->FEnabled = FEnabled;
    dest->FParamNum = FParamNum;
    dest->FByteIndex = FByteIndex;
    dest->FBitIndex = FBitIndex;
    dest->FCaptionName = FCaptionName;
    dest->FTrueValueStr = FTrueValueStr;
    dest->FFalseValueStr = FFalseValueStr;
    dest->FChecked = FChecked;
    dest->FModified = FModified;
    dest->FDownloadedOk = FDownloadedOk;
    TBaseItem::AssignTo(Dest);
}
