#pragma once
// One flag bit of the feature-flags word: bit BitIndex of byte ByteIndex, shown as TrueStrValue or
// FalseStrValue.

#include "hart/TFeatureFlagsItemBase.h"

class TFeatureBitsItem : public TFeatureFlagsItemBase {
public:
    // Into another bit item: every published field, then its change.
    void AssignTo(TPersistent* Dest) override;

    uint8_t GetBitIndex() const { return FBitIndex; }
    void SetBitIndex(uint8_t Value) { Store(FBitIndex, Value); }
    uint8_t GetByteBitID() const { return static_cast<uint8_t>(8 * GetByteIndex() + FBitIndex); }
    const QString& GetTrueStrValue() const { return FTrueValueStr; }
    void SetTrueStrValue(const QString& Value) { Store(FTrueValueStr, Value); }
    const QString& GetFalseStrValue() const { return FFalseValueStr; }
    void SetFalseStrValue(const QString& Value) { Store(FFalseValueStr, Value); }

    // The bit of the holder's word; false without a holder or when it cannot be read.
    bool GetValue() const;
    // A different value is written through the holder; then the item is modified and not confirmed.
    void SetValue(bool aValue);
    bool GetSavedValue() const;
    void SetSavedValue(bool aValue);
    QString GetValueInStr() const { return GetValue() ? FTrueValueStr : FFalseValueStr; }
    // Takes exactly the true or the false text; anything else is ignored.
    void SetValueInStr(const QString& Value);
    QString GetSavedValueInStr() const { return GetSavedValue() ? FTrueValueStr : FFalseValueStr; }
    void SetSavedValueInStr(const QString& Value);

protected:
    void Init() override;

private:
    uint8_t FBitIndex = 0;
    QString FTrueValueStr;
    QString FFalseValueStr;
};
