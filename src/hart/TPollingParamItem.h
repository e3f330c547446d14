#pragma once
// One device parameter (a P-number of the parameter table) read along with the measured values while a
// device is polled: whether to read it, the value and unit last read, its caption and group.

#include "foundation/TBaseItem.h"

#include <QString>

#include <cstdint>
#include <functional>

// (Sender, the item's index).
using TPollingItemChangedEvent = std::function<void(TObject* Sender, int ItemIndexID)>;

class TPollingParamItem : public TBaseItem {
public:
    // Into another TPollingParamItem: every field, then the base fields (which raise its change).
    void AssignTo(TPersistent* Dest) override;
    void Changed(bool AllItems) override;

    bool GetSelected() const { return FSelected; }
    bool GetChecked() const { return FChecked; }
    bool GetUplDwnl() const { return FUplDwnlChecked; }
    // The value came from a read (or was given with AddNewItem / UpdateItem).
    bool GetValidValue() const { return FValueValid; }
    int32_t GetNumberID() const { return FParameterNumberID; }
    double GetValue() const { return FValue; }
    int32_t GetValueUnitCode() const { return FValueUnitCode; }
    QString GetValueUnitStr() const { return FValueUnitStr; }
    QString GetCaptionName() const { return FParamCaptionName; }
    int32_t GetGroupID() const { return FGroupID; }

    // Each stores a value only when it differs and then raises the item's change (a value change for
    // Value); SetSelected then also tells the list, which reports the selection.
    void SetSelected(bool Value);
    void SetChecked(bool Value);
    void SetUplDwnl(bool Value);
    void SetValidValue(bool Value);
    void SetNumberID(int32_t Value);
    void SetValue(double Value);
    void SetValueUnitCode(int32_t Value);
    void SetValueUnitStr(const QString& Value);
    void SetCaptionName(const QString& Value);
    void SetGroupID(int32_t Value);

    // Raised on every change outside an update, with the item's index.
    TPollingItemChangedEvent OnChanged;

protected:
    // Checked; not selected, not for upload and download, no value; parameter number and group -1.
    void Init() override;

private:
    template <class T> bool Store(T& Field, const T& Value);

    bool FSelected = false;
    bool FChecked = true;
    bool FUplDwnlChecked = false;
    bool FValueValid = false;
    int32_t FParameterNumberID = -1;
    double FValue = 0;
    int32_t FValueUnitCode = 0;
    QString FValueUnitStr;
    QString FParamCaptionName;
    int32_t FGroupID = -1;
};
