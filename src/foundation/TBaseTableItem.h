#pragma once
// One row of a device table: a row number shown to the user, a row state, selection and check marks, a
// status text and the unit-code table its unit texts come from. Subclasses add the row values; after a
// value change they call ValueChanged and StepItemState.
//
// Rows are made by their table (Add, Insert, SetTableSize); see TBaseItem for construction (Init runs
// before the row joins the table) and freeing. Every change reaches the table as TBaseItem's do; outside
// an update bracket the row then fires its own OnChanged with its index.

#include "foundation/BaseTableTypes.h"
#include "foundation/TBaseItem.h"
#include "foundation/TCustomUnitCodeTableComp.h"
#include "foundation/WeakRef.h"

class TBaseTableItems;

class TBaseTableItem : public TBaseItem {
public:
    void Create(TCollection* Collection) override;
    // Into another row: row number, state, status, selection, check mark, auto-unit flag and the three
    // state flags, then what TBaseItem copies (value-valid flag, time stamps) and one change.
    void AssignTo(TPersistent* Dest) override;
    void Changed(bool AllItems) override;

    // The table the row belongs to, or null.
    TBaseTableItems* GetTable() const;

    const TTableItemChangedEvent& GetOnChanged() const { return FOnChanged; }
    void SetOnChanged(TTableItemChangedEvent Value) { FOnChanged = std::move(Value); }

    int32_t GetNoIndex() const { return FNoIndex; }
    // Values below -1 are refused (the row keeps its number).
    void SetNoIndex(int32_t Value);
    bool GetSelected() const { return FSelected; }
    // A change also tells the table (OnItemSelected), after the row's own change notification.
    void SetSelected(bool Value);
    bool GetChecked() const { return FChecked; }
    void SetChecked(bool Value);
    const QString& GetStatus() const { return FStatus; }
    void SetStatus(const QString& Value);
    bool GetAutoUnitStrByUnitCodeOn() const { return FAutoUnitByUnitCodeOn; }
    void SetAutoUnitStrByUnitCodeOn(bool Value);
    // The unit-code table (not owned; null once it has been freed).
    TCustomUnitCodeTableComp* GetUnitCodeToUnitStrConverter() const { return FUnitCodeToUnitStrConverter.Get(); }
    void SetUnitCodeToUnitStrConverter(TCustomUnitCodeTableComp* Value);

    // The row state itself (GetItemState gives its picture index).
    TBaseTableItemItemState ItemState() const { return FItemState; }

    // In one bracket: no valid value, empty status, state BTItemS_UnInitialized.
    virtual void ClearValue();
    // After a value change: UnInitialized becomes NewItemValueChanged; NewItemValueChanged,
    // ItemValueDownloadedOk and ItemValueWrong become ItemValueChanged when the row holds a valid value.
    virtual void StepItemState();
    virtual bool IsDownloadedOkState() const;
    // State ItemValueDownloadedOk with a valid value (ItemDownloaded, ItemOkAndDownloaded).
    virtual bool GetItemDownloaded() const;
    virtual bool GetValueValidState() const { return FValueValidState; }
    virtual bool GetValueChangedState() const { return FValueChangedState; }
    virtual bool GetValueInsecureState() const { return FValueInsecureState; }
    // Copies the value-valid flag into the valid state (a change notifies) and returns it.
    virtual bool RefreshValueValidState();
    // Hooks for subclasses that keep a saved copy of their value; false in the base.
    virtual bool SetValueToSaved() { return false; }
    virtual bool SetValueOkSaved() { return false; }
    // Picture index of the state: UnInitialized 0, NewItemValueChanged 1, ItemValueChanged 2,
    // ItemValueDownloadedOk 3, ItemValueOk 4, ItemValueWrong 5, NotDefined -1.
    virtual int32_t GetItemState() const;
    // Unless the row already has the state: in one bracket, a valid value and that state.
    virtual void SetItemOk();
    virtual void SetItemValueWrong();
    virtual void SetItemOkDownloaded();

protected:
    void Init() override;
    virtual void SelectedChanged();
    // Called with the new value before the auto-unit flag changes; empty in the base.
    virtual void AutoUnitChanged(bool Value) { }
    // Called after the unit-code table changed; empty in the base.
    virtual void UnitConverterChanged() { }
    // Stores a new state; notifies only a real change.
    void SetItemStateValue(TBaseTableItemItemState Value);
    void SetStateInBracket(TBaseTableItemItemState Value);

    bool FValueValidState = false;
    bool FValueChangedState = false;
    bool FValueInsecureState = false;

private:
    TTableItemChangedEvent FOnChanged;
    TBaseTableItemItemState FItemState = TBaseTableItemItemState::BTItemS_UnInitialized;
    int32_t FNoIndex = -1;
    bool FSelected = false;
    bool FChecked = false;
    QString FStatus;
    bool FAutoUnitByUnitCodeOn = false;
    TWeakRef<TCustomUnitCodeTableComp> FUnitCodeToUnitStrConverter;
};
