#pragma once
// One entry of a value-name list: the value of an enumerated parameter, its display name and a secondary
// code.

#include "foundation/TMyCollectionItem.h"

#include <QString>

#include <cstdint>

class TValueNameListItem : public TMyCollectionItem {
public:
    // Setters store only a differing value (NaN counts as different) and then report the entry as
    // changed to its list.
    const QString& GetCaption() const { return FCaption; }
    void SetCaption(const QString& Value);
    double GetValue() const { return FValue; }
    void SetValue(double Value);
    int32_t GetCode() const { return FCode; }
    void SetCode(int32_t Value);
    int32_t GetNoIndex() const { return FNoIndex; }
    void SetNoIndex(int32_t Value);
    // A scratch mark for users of the list; stored without notification and never written to files.
    bool GetSpecTag() const { return FSpecTag; }
    void SetSpecTag(bool Value) { FSpecTag = Value; }

    // "VNItem_" and the ordinal.
    QString GetDisplayName() const override;
    // Into another entry: every field, without notification.
    void AssignTo(TPersistent* Dest) override;

private:
    QString FCaption;
    double FValue = 0;
    int32_t FCode = 0;
    bool FSpecTag = false;
    int32_t FNoIndex = 0;
};
