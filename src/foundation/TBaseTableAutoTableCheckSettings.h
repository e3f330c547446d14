#pragma once
// When and how a device table checks itself after a change.

#include "foundation/BaseTableTypes.h"
#include "platform/TObject.h"

class TBaseTableAutoTableCheckSettings : public TPersistent {
public:
    // Into another such object: the five settings, then its OnChanged. Other targets raise EConvertError.
    void AssignTo(TPersistent* Dest) override;

    const TNotifyEvent& GetOnChanged() const { return FOnChanged; }
    void SetOnChanged(TNotifyEvent Value) { FOnChanged = std::move(Value); }

    // Each setter stores a changed value and then calls OnChanged.
    TBaseTableAutoTableCheckMode GetMode() const { return FMode; }
    void SetMode(TBaseTableAutoTableCheckMode Value);
    bool GetSelectFirstWrongItem() const { return FSelectFirstWrongItemOn; }
    void SetSelectFirstWrongItem(bool Value);
    bool GetEmptyTableIsValid() const { return FEmptyTableIsValid; }
    void SetEmptyTableIsValid(bool Value);
    bool GetCheckTableSize() const { return FCheckTableSize; }
    void SetCheckTableSize(bool Value);
    bool GetUsedSavedTableItems() const { return FUsedSavedTableItems; }
    void SetUsedSavedTableItems(bool Value);

private:
    template <class T> void Store(T& Field, T Value);

    TNotifyEvent FOnChanged;
    TBaseTableAutoTableCheckMode FMode = TBaseTableAutoTableCheckMode::tacMode_CheckOff;
    bool FSelectFirstWrongItemOn = false;
    bool FEmptyTableIsValid = false;
    bool FCheckTableSize = false;
    bool FUsedSavedTableItems = true;
};
