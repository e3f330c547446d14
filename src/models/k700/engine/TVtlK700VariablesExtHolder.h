#pragma once
// Every value of the K700's last extended variable block (command 141): the four variables with their
// units, level and distance, both totalisers as millilitre counts and in the totaliser unit, sensor
// temperature, loop current, the polled parameters and the raw error, status and warning words.
//
// Create with NewObject so that Init sets the defaults. The engine is the only writer and fills the holder
// inside one update; the end of that update stamps LastUpdateTime after the observers were told, so a
// listener on OnEndUpdate (the measurement block) copies a complete reply.

#include "foundation/TBasePropertyHolderToSubCommandEngine.h"
#include "foundation/WeakRef.h"
#include "hart/HARTTypes.h"
#include "platform/TDateTime.h"

#include <QString>

#include <cmath>
#include <cstdint>

// The values of one reply; the holder compares and copies them as a whole.
struct TVtlK700VariablesExtValues {
    THART_ERRSTAT ErrorAndStatusBits;
    uint16_t WarningBits = 0;
    uint8_t PVValueUnitCode = 45;
    double PVValue = 0;
    QString PVValueUnitStr;
    uint8_t SVValueUnitCode = 0;
    double SVValue = 0;
    QString SVValueUnitStr;
    uint8_t LevDistValueUnitCode = 45;
    QString LevDistValueUnitStr;
    double LevelValue = 0;
    double DistValue = 0;
    uint8_t TOTUnitCode = 0;
    QString TOTUnitStr;
    uint64_t TOT1Int64MiliLiter = 0;
    uint64_t TOT2Int64MiliLiter = 0;
    double TOT1 = 0;
    double TOT2 = 0;
    uint8_t SensorTempValueUnitCode = 32;
    double SensorTempValue = 0;
    QString SensorTempValueUnitStr;
    double OutputCurrentValue = 0;
    uint8_t OutputCurrentValueUnitCode = 39;
    QString OutputCurrentValueUnitStr;
    uint8_t SensorPercentRange = 0;
    uint8_t OutputPercentRange = 0;
    uint32_t P01ValuePVMode = 0;
    double P72Value_SelectedPeakAmplIndB = 0;
    double P76Value = 0;
    uint8_t P75UnitCode = 0;
    double P75Value_LevelChangeSpeed = 0;
    uint8_t P02CValue_TimeDimension = 0;
    uint32_t P30Value_TVQVMode = 0;
    uint8_t TVUnitCode = 0;
    double TVValue = 0;
    uint8_t QVUnitCode = 0;
    double QVValue = 0;
};

// Weakly referable, so a measurement block fed from it notices when it is freed first.
class TVtlK700VariablesExtHolder : public TBasePropertyHolderToSubCommandEngine, public TWeakReferable {
public:
    using TBasePropertyHolderToSubCommandEngine::TBasePropertyHolderToSubCommandEngine;

    const TVtlK700VariablesExtValues& Values() const { return FValues; }
    TDateTime LastUpdateTime() const { return FLastUpdateTime; }

    THART_ERRSTAT ErrorAndStatusBits() const { return FValues.ErrorAndStatusBits; }
    uint16_t WarningBits() const { return FValues.WarningBits; }
    uint8_t PVValueUnitCode() const { return FValues.PVValueUnitCode; }
    double PVValue() const { return FValues.PVValue; }
    const QString& PVValueUnitStr() const { return FValues.PVValueUnitStr; }
    uint8_t SVValueUnitCode() const { return FValues.SVValueUnitCode; }
    double SVValue() const { return FValues.SVValue; }
    const QString& SVValueUnitStr() const { return FValues.SVValueUnitStr; }
    uint8_t LevDistValueUnitCode() const { return FValues.LevDistValueUnitCode; }
    const QString& LevDistValueUnitStr() const { return FValues.LevDistValueUnitStr; }
    double LevelValue() const { return FValues.LevelValue; }
    double DistValue() const { return FValues.DistValue; }
    uint8_t TOTUnitCode() const { return FValues.TOTUnitCode; }
    const QString& TOTUnitStr() const { return FValues.TOTUnitStr; }
    uint64_t TOT1Int64MiliLiter() const { return FValues.TOT1Int64MiliLiter; }
    uint64_t TOT2Int64MiliLiter() const { return FValues.TOT2Int64MiliLiter; }
    double TOT1() const { return FValues.TOT1; }
    double TOT2() const { return FValues.TOT2; }
    uint8_t SensorTempValueUnitCode() const { return FValues.SensorTempValueUnitCode; }
    double SensorTempValue() const { return FValues.SensorTempValue; }
    const QString& SensorTempValueUnitStr() const { return FValues.SensorTempValueUnitStr; }
    double OutputCurrentValue() const { return FValues.OutputCurrentValue; }
    uint8_t OutputCurrentValueUnitCode() const { return FValues.OutputCurrentValueUnitCode; }
    const QString& OutputCurrentValueUnitStr() const { return FValues.OutputCurrentValueUnitStr; }
    uint8_t SensorPercentRange() const { return FValues.SensorPercentRange; }
    uint8_t OutputPercentRange() const { return FValues.OutputPercentRange; }
    uint32_t P01ValuePVMode() const { return FValues.P01ValuePVMode; }
    double P72Value_SelectedPeakAmplIndB() const { return FValues.P72Value_SelectedPeakAmplIndB; }
    double P76Value() const { return FValues.P76Value; }
    uint8_t P75UnitCode() const { return FValues.P75UnitCode; }
    double P75Value_LevelChangeSpeed() const { return FValues.P75Value_LevelChangeSpeed; }
    uint8_t P02CValue_TimeDimension() const { return FValues.P02CValue_TimeDimension; }
    uint32_t P30Value_TVQVMode() const { return FValues.P30Value_TVQVMode; }
    uint8_t TVUnitCode() const { return FValues.TVUnitCode; }
    double TVValue() const { return FValues.TVValue; }
    uint8_t QVUnitCode() const { return FValues.QVUnitCode; }
    double QVValue() const { return FValues.QVValue; }

    // Each setter stores and notifies only on a real change (two NaNs are no change).
    void SetErrorAndStatusBits(THART_ERRSTAT Value) { Store(FValues.ErrorAndStatusBits, Value); }
    void SetWarningBits(uint16_t Value) { Store(FValues.WarningBits, Value); }
    void SetPVValueUnitCode(uint8_t Value) { Store(FValues.PVValueUnitCode, Value); }
    void SetPVValue(double Value) { Store(FValues.PVValue, Value); }
    void SetPVValueUnitStr(const QString& Value) { Store(FValues.PVValueUnitStr, Value); }
    void SetSVValueUnitCode(uint8_t Value) { Store(FValues.SVValueUnitCode, Value); }
    void SetSVValue(double Value) { Store(FValues.SVValue, Value); }
    void SetSVValueUnitStr(const QString& Value) { Store(FValues.SVValueUnitStr, Value); }
    void SetLevDistValueUnitCode(uint8_t Value) { Store(FValues.LevDistValueUnitCode, Value); }
    void SetLevDistValueUnitStr(const QString& Value) { Store(FValues.LevDistValueUnitStr, Value); }
    void SetLevelValue(double Value) { Store(FValues.LevelValue, Value); }
    void SetDistValue(double Value) { Store(FValues.DistValue, Value); }
    void SetTOTUnitCode(uint8_t Value) { Store(FValues.TOTUnitCode, Value); }
    void SetTOTUnitStr(const QString& Value) { Store(FValues.TOTUnitStr, Value); }
    void SetTOT1Int64MiliLiter(uint64_t Value) { Store(FValues.TOT1Int64MiliLiter, Value); }
    void SetTOT2Int64MiliLiter(uint64_t Value) { Store(FValues.TOT2Int64MiliLiter, Value); }
    void SetTOT1(double Value) { Store(FValues.TOT1, Value); }
    void SetTOT2(double Value) { Store(FValues.TOT2, Value); }
    void SetSensorTempValueUnitCode(uint8_t Value) { Store(FValues.SensorTempValueUnitCode, Value); }
    void SetSensorTempValue(double Value) { Store(FValues.SensorTempValue, Value); }
    void SetSensorTempValueUnitStr(const QString& Value) { Store(FValues.SensorTempValueUnitStr, Value); }
    void SetOutputCurrentValue(double Value) { Store(FValues.OutputCurrentValue, Value); }
    void SetOutputCurrentValueUnitCode(uint8_t Value) { Store(FValues.OutputCurrentValueUnitCode, Value); }
    void SetOutputCurrentValueUnitStr(const QString& Value) { Store(FValues.OutputCurrentValueUnitStr, Value); }
    void SetSensorPercentRange(uint8_t Value) { Store(FValues.SensorPercentRange, Value); }
    void SetOutputPercentRange(uint8_t Value) { Store(FValues.OutputPercentRange, Value); }
    void SetP01ValuePVMode(uint32_t Value) { Store(FValues.P01ValuePVMode, Value); }
    void SetP72Value_SelectedPeakAmplIndB(double Value) { Store(FValues.P72Value_SelectedPeakAmplIndB, Value); }
    void SetP76Value(double Value) { Store(FValues.P76Value, Value); }
    void SetP75UnitCode(uint8_t Value) { Store(FValues.P75UnitCode, Value); }
    void SetP75Value_LevelChangeSpeed(double Value) { Store(FValues.P75Value_LevelChangeSpeed, Value); }
    void SetP02CValue_TimeDimension(uint8_t Value) { Store(FValues.P02CValue_TimeDimension, Value); }
    void SetP30Value_TVQVMode(uint32_t Value) { Store(FValues.P30Value_TVQVMode, Value); }
    void SetTVUnitCode(uint8_t Value) { Store(FValues.TVUnitCode, Value); }
    void SetTVValue(double Value) { Store(FValues.TVValue, Value); }
    void SetQVUnitCode(uint8_t Value) { Store(FValues.QVUnitCode, Value); }
    void SetQVValue(double Value) { Store(FValues.QVValue, Value); }

    // Status word bit 14: the device reports its value as settled.
    bool IsValueStableValid() const { return (FValues.ErrorAndStatusBits.status & 0x4000) != 0; }
    // Error word bit 0.
    bool IsNoEcho() const { return (FValues.ErrorAndStatusBits.error & 0x0001) != 0; }

    // Into another holder of this class: every value but the update time, then its change. Anything else
    // raises the assign error.
    void AssignTo(TPersistent* Dest) override;

protected:
    // Default units: m for PV and level/distance, degC for the temperature, mA for the current, with the
    // HART unit texts.
    void Init() override;
    // The observers first, then the time stamp.
    void DoEndUpdate() override;

private:
    using TBasePropertyHolderToSubCommandEngine::Store;
    void Store(double& Field, double Value)
    {
        if (Field == Value || (std::isnan(Field) && std::isnan(Value)))
            return;
        Field = Value;
        Changed();
    }

    TVtlK700VariablesExtValues FValues;
    TDateTime FLastUpdateTime = 0;
};
