/*
 * Reads and writes one bit through the feature-flags holder; the item itself stores the bit's
 * position and its two texts, not its value. The current and the saved value take parallel paths,
 * but only a write of the current value alters the downloaded and modified marks. The text setters
 * translate to a bool and then use the bool setters.
 */
#include "hart/TFeatureBitsItem.h"

#include "hart/TBaseDevFeatureFlagsHolder.h"

void TFeatureBitsItem::Init()
{
    TFeatureFlagsItemBase::Init();
    FBitIndex = 0;
    FTrueValueStr = QStringLiteral("true");
    FFalseValueStr = QStringLiteral("false");
}

void TFeatureBitsItem::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TFeatureBitsItem*>(Dest);
    // A destination of another kind is left to the base class.
    if (!dest) {
        TFeatureFlagsItemBase::AssignTo(Dest);
        return;
    }
    CopyBaseFieldsTo(*dest);
    dest->FBitIndex = FBitIndex;
    dest->FTrueValueStr = FTrueValueStr;
    dest->FFalseValueStr = FFalseValueStr;
    dest->Changed(false);
}

bool TFeatureBitsItem::GetValue() const
{
    bool bit = false;
    const TBaseDevFeatureFlagsHolder* holder = GetFeatureFlagsHolderObj();
    // The bit counts only if the holder's read succeeded, so a failed read gives false.
    return holder && holder->GetValue(GetByteIndex(), FBitIndex, bit) && bit;
}

bool TFeatureBitsItem::GetSavedValue() const
{
    bool bit = false;
    const TBaseDevFeatureFlagsHolder* holder = GetFeatureFlagsHolderObj();
    return holder && holder->GetSavedValue(GetByteIndex(), FBitIndex, bit) && bit;
}

void TFeatureBitsItem::SetValue(bool aValue)
{
    TBaseDevFeatureFlagsHolder* holder = GetFeatureFlagsHolderObj();
    // An unreadable bit compares as false, so setting false on it ends here.
    if (aValue == GetValue() || !holder)
        return;
    BeginUpdate();
    SetDownloadedOk(false);
    // Modified is set only after the holder has accepted the write.
    if (holder->SetValue(GetByteIndex(), FBitIndex, aValue)) {
        SetModified(true);
        ValueChanged();
    }
    EndUpdate();
}

void TFeatureBitsItem::SetSavedValue(bool aValue)
{
    TBaseDevFeatureFlagsHolder* holder = GetFeatureFlagsHolderObj();
    if (aValue == GetSavedValue() || !holder)
        return;
    if (holder->SetSavedValue(GetByteIndex(), FBitIndex, aValue))
        Changed(false);
}

void TFeatureBitsItem::SetValueInStr(const QString& Value)
{
    // The comparison is exact, including case; if both texts are the same, the true branch wins.
    if (Value == FTrueValueStr)
        SetValue(true);
    else if (Value == FFalseValueStr)
        SetValue(false);
}

void TFeatureBitsItem::SetSavedValueInStr(const QString& Value)
{
    if (Value == FTrueValueStr)
        SetSavedValue(true);
    else if (Value == FFalseValueStr)
        SetSavedValue(false);
}
