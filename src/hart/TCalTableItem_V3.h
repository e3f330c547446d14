#pragma once
// One row of a calibration table: a source value (the device's raw reading), a target value and up to
// three extra values, each with a valid flag, a unit text and a HART unit code, plus the row's item
// number and learned flag.
//
// The row's ValueOkValid needs the base flag and valid source and target values (and a valid extra value
// when CheckExtraValueValidStateOn). Value setters mark the column valid and step the row state as a value
// change does; unit texts are refused while AutoUnitStrByUnitCodeOn, when the unit-code table decides them.

#include "foundation/TBaseTableItem.h"
#include "hart/CalTableTypes.h"

#include <array>

class TCalTableItem_V3 : public TBaseTableItem {
public:
    // Into another calibration row: item number, learned flag and per column value, valid flag, unit text
    // and code; then the table-row fields.
    void AssignTo(TPersistent* Dest) override;

    int32_t GetItemNumber() const { return FItemNumber; }
    void SetItemNumber(int32_t Value);
    bool GetLearned() const { return FLearnedItem; }
    void SetLearned(bool Value);
    bool GetCheckExtraValueValidStateOn() const { return FCheckExtraValueValidState; }
    void SetCheckExtraValueValidStateOn(bool Value);

    // Column access; the named properties below forward here.
    double GetValue(TCalColumn Column) const { return Col(Column).Value; }
    void SetValue(TCalColumn Column, double Value);
    bool GetValueValid(TCalColumn Column) const { return Col(Column).Valid; }
    void SetValueValid(TCalColumn Column, bool Value);
    QString GetUnitStr(TCalColumn Column) const { return Col(Column).UnitStr; }
    void SetUnitStr(TCalColumn Column, const QString& Value);
    uint8_t GetUnitCode(TCalColumn Column) const { return Col(Column).UnitCode; }
    void SetUnitCode(TCalColumn Column, uint8_t Value);
    // Text and code in one update bracket.
    void SetValueUnit(TCalColumn Column, const QString& UnitStr, uint8_t UnitCode);

    double GetSourceValue() const { return GetValue(TCalColumn::Source); }
    void SetSourceValue(double Value) { SetValue(TCalColumn::Source, Value); }
    double GetTargetValue() const { return GetValue(TCalColumn::Target); }
    void SetTargetValue(double Value) { SetValue(TCalColumn::Target, Value); }
    double GetExtraValue() const { return GetValue(TCalColumn::Extra); }
    void SetExtraValue(double Value) { SetValue(TCalColumn::Extra, Value); }
    double GetExtra2Value() const { return GetValue(TCalColumn::Extra2); }
    void SetExtra2Value(double Value) { SetValue(TCalColumn::Extra2, Value); }
    double GetExtra3Value() const { return GetValue(TCalColumn::Extra3); }
    void SetExtra3Value(double Value) { SetValue(TCalColumn::Extra3, Value); }
    bool GetSourceValueValid() const { return GetValueValid(TCalColumn::Source); }
    bool GetTargetValueValid() const { return GetValueValid(TCalColumn::Target); }
    bool GetExtraValueValid() const { return GetValueValid(TCalColumn::Extra); }
    QString GetSourceUnitStr() const { return GetUnitStr(TCalColumn::Source); }
    QString GetTargetUnitStr() const { return GetUnitStr(TCalColumn::Target); }
    QString GetExtraUnitStr() const { return GetUnitStr(TCalColumn::Extra); }
    uint8_t GetSourceUnitCode() const { return GetUnitCode(TCalColumn::Source); }
    uint8_t GetTargetUnitCode() const { return GetUnitCode(TCalColumn::Target); }
    uint8_t GetExtraUnitCode() const { return GetUnitCode(TCalColumn::Extra); }
    void SetSourceValueUnit(const QString& UnitStr, uint8_t UnitCode)
    {
        SetValueUnit(TCalColumn::Source, UnitStr, UnitCode);
    }
    void SetTargetValueUnit(const QString& UnitStr, uint8_t UnitCode)
    {
        SetValueUnit(TCalColumn::Target, UnitStr, UnitCode);
    }
    void SetExtraValueUnit(const QString& UnitStr, uint8_t UnitCode)
    {
        SetValueUnit(TCalColumn::Extra, UnitStr, UnitCode);
    }
    void SetExtra2ValueUnit(const QString& UnitStr, uint8_t UnitCode)
    {
        SetValueUnit(TCalColumn::Extra2, UnitStr, UnitCode);
    }
    void SetExtra3ValueUnit(const QString& UnitStr, uint8_t UnitCode)
    {
        SetValueUnit(TCalColumn::Extra3, UnitStr, UnitCode);
    }

    bool GetValueOkValid() const override;
    // All five column flags and the base flag, in one bracket.
    void SetValueOkValid(bool Value) override;
    // In one bracket: the base clear, every column 0 and not valid, a value change, not learned.
    void ClearValue() override;

protected:
    void Init() override;
    void ValidChanged() override;
    void AutoUnitChanged(bool Value) override;

private:
    struct TColumnData {
        double Value = 0;
        bool Valid = false;
        QString UnitStr;
        uint8_t UnitCode = 0;
    };
    const TColumnData& Col(TCalColumn Column) const { return FColumns.at(static_cast<size_t>(Column)); }
    TColumnData& Col(TCalColumn Column) { return FColumns.at(static_cast<size_t>(Column)); }
    QString UnitTextOfCode(uint8_t Code) const;

    int32_t FItemNumber = -1;
    bool FLearnedItem = false;
    bool FCheckExtraValueValidState = false;
    std::array<TColumnData, CalColumnCount> FColumns;
};
