#pragma once
// One row of a level-to-volume table: an input value (level or distance) with its unit, the output value
// (volume or another quantity) with its unit, a status text for the editor, a value-valid flag, a selection
// mark and change time stamps.
//
// A row belongs to at most one table (TVMTHolder), which makes, owns and frees it (Add, Insert, DelItem and
// the like, with their add, insert and delete notifications). Every change goes to the table
// and then to the row's OnChanged; inside the row's update bracket only selection changes reach the table,
// and the outermost EndUpdate reports vmcAll once when anything changed.
//
// In automatic unit mode the unit texts follow the unit codes (the HART unit-code texts).

#include "params/VMTContainerTypes.h"
#include "platform/TDateTime.h"
#include "platform/TObject.h"
#include "platform/TUpdateCount.h"

#include <QString>

class TVMTHolder;

class TVMTItem : public TPersistent {
public:
    // A row of no table (NoIndex -1); the table makes its own rows.
    TVMTItem() = default;
    TVMTItem(const TVMTItem&) = delete;
    TVMTItem& operator=(const TVMTItem&) = delete;

    // Onto another row: number, values, unit texts and codes, status, valid and selected flags and both
    // time stamps, then vmcAll on Dest. Anything else raises EConvertError.
    void AssignTo(TPersistent* Dest) override;
    TPersistent* GetOwner() const override;
    // "<holder name path>[index]", or the class name without a holder.
    QString GetNamePath() const override;

    TVMTHolder* GetVMTHolder() const { return FVMTHolder; }
    // Position in the table, -1 without one; writing moves the row.
    int GetIndex() const;
    void SetIndex(int Value);
    // "VMT_Item_%0.2d" of the index, "VMT_Item_xx" without a table.
    QString GetDisplayName() const;

    int32_t GetNoIndex() const { return FNoIndex; }
    void SetNoIndex(int32_t Value);
    float GetInputValue() const { return FInputValue; }
    // A changed value (NaN counts as changed) also marks the row valid.
    void SetInputValue(float Value);
    float GetOutputValue() const { return FOutputValue; }
    void SetOutputValue(float Value);

    const QString& GetInputDimStr() const { return FInputDimStr; }
    // Ignored in automatic unit mode.
    void SetInputDimStr(const QString& Value);
    uint8_t GetInputDimCode() const { return FInputDimCode; }
    void SetInputDimCode(uint8_t Value);
    const QString& GetOutputDimStr() const { return FOutputDimStr; }
    void SetOutputDimStr(const QString& Value);
    uint8_t GetOutputDimCode() const { return FOutputDimCode; }
    void SetOutputDimCode(uint8_t Value);
    // Text and code together: the text is the code's text in automatic unit mode.
    void SetInputDimUnit(const QString& Text, uint8_t Code);
    void SetInputDimUnit(const QString& Text) { SetInputDimStr(Text); }
    void SetInputDimUnit(uint8_t Code) { SetInputDimCode(Code); }
    void SetOutputDimUnit(const QString& Text, uint8_t Code);
    void SetOutputDimUnit(const QString& Text) { SetOutputDimStr(Text); }
    void SetOutputDimUnit(uint8_t Code) { SetOutputDimCode(Code); }

    const QString& GetStatus() const { return FStatus; }
    void SetStatus(const QString& Value);
    bool GetValueOkValid() const { return FValueOkValid; }
    void SetValueOkValid(bool Value);
    bool GetSelected() const { return FSelected; }
    void SetSelected(bool Value);
    TDateTime GetLastChangedTime() const { return FLastChangedTimeStamp; }
    TDateTime GetLastValueChangedTime() const { return FLastValueChangedTimeStamp; }

    bool GetAutoUnitByUnitCodeOn() const { return FAutoUnitByUnitCodeOn; }
    // Switching on first sets the unit texts from their codes (each only when its code is not 0).
    void SetAutoUnitByUnitCodeOn(bool Value);

    // Values 0, unit texts empty, codes 0, status empty, not valid; reports vmcAll.
    void ClearValues();

    void BeginUpdate();
    void EndUpdate();
    bool UpdateInProgress() const { return FUpdate.Active(); }
    void SetOnChanged(TVMTDataChangedEvent Value) { FOnChanged = std::move(Value); }

private:
    friend class TVMTHolder;
    void Notify(TVMTItemChangedList WhichChanged);

    TVMTHolder* FVMTHolder = nullptr;
    TUpdateCount FUpdate;
    TVMTDataChangedEvent FOnChanged;
    int32_t FNoIndex = -1;
    float FInputValue = 0;
    QString FInputDimStr;
    uint8_t FInputDimCode = 0;
    float FOutputValue = 0;
    QString FOutputDimStr;
    uint8_t FOutputDimCode = 0;
    QString FStatus;
    bool FValueOkValid = false;
    bool FSelected = false;
    TDateTime FLastChangedTimeStamp = 0;
    TDateTime FLastValueChangedTimeStamp = 0;
    bool FAutoUnitByUnitCodeOn = false;
};
