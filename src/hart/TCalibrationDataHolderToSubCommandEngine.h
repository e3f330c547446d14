#pragma once
// Loop-current calibration values and the calibration points of a device (sub-commands 5 to 8 and 11 to
// 14, 41 to 44). The points live in a calibration table the holder owns; the point count is that table's
// row count.

#include "hart/TCalTableHolder_V3.h"
#include "hart/TSubCommandFieldsHolder.h"

struct TCalibrationDataFields {
    uint16_t FCurrentLoopPWMValue_4mA = 0;
    uint16_t FCurrentLoopPWMValue_20mA = 0;
    uint16_t FForcedLoopCurrentPWMValue = 0;
    uint8_t FForcedLoopCurrentPWMStatus = 0;
    uint8_t FCalibrationPointNumber = 0;
};

class TCalibrationDataHolderToSubCommandEngine
    : public TSubCommandFieldsHolder<TCalibrationDataHolderToSubCommandEngine, TCalibrationDataFields> {
public:
    explicit TCalibrationDataHolderToSubCommandEngine(TComponent* AOwner);
    ~TCalibrationDataHolderToSubCommandEngine() override;

    uint16_t GetCurrentLoopPWMValue4mA() const { return FFields.FCurrentLoopPWMValue_4mA; }
    void SetCurrentLoopPWMValue4mA(uint16_t Value) { Store(&TCalibrationDataFields::FCurrentLoopPWMValue_4mA, Value); }
    uint16_t GetCurrentLoopPWMValue20mA() const { return FFields.FCurrentLoopPWMValue_20mA; }
    void SetCurrentLoopPWMValue20mA(uint16_t Value)
    {
        Store(&TCalibrationDataFields::FCurrentLoopPWMValue_20mA, Value);
    }
    uint16_t GetForcedLoopCurrentPWMValue() const { return FFields.FForcedLoopCurrentPWMValue; }
    void SetForcedLoopCurrentPWMValue(uint16_t Value)
    {
        Store(&TCalibrationDataFields::FForcedLoopCurrentPWMValue, Value);
    }
    uint8_t GetForcedLoopCurrentPWMStatus() const { return FFields.FForcedLoopCurrentPWMStatus; }
    void SetForcedLoopCurrentPWMStatus(uint8_t Value)
    {
        Store(&TCalibrationDataFields::FForcedLoopCurrentPWMStatus, Value);
    }

    // The points table's row count (the stored number without a table).
    uint8_t GetCalibrationPointNumber() const;
    // Stores a differing number, resizes the points table to it (within the table's limits) and reports
    // one change.
    void SetCalibrationPointNumber(uint8_t Value);

    TCalTableHolder_V3* GetCalibrationPointsTable() const { return FCalibrationPointsTable; }
    // Copies the given table's contents into the owned one and reports a change.
    void SetCalibrationPointsTable(TCalTableHolder_V3* Value);

    // Called by Assign after the values were copied: the points table follows.
    void AssignedFrom(TCalibrationDataHolderToSubCommandEngine& Source);

protected:
    // Clears the values and deletes every calibration point.
    void Init() override;

private:
    TCalTableHolder_V3* FCalibrationPointsTable = nullptr;
};
