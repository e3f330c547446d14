#pragma once
// The HZ800's measurement block: the maker's block plus the sensor temperature, which the block also keeps
// as its secondary value (the HZ800 has no level), and the HZ800's operating-mode and error texts.

#include "hart/THART_VtlGenericMeasBlock.h"

class THART_VtlHZ800MeasBlock : public THART_VtlGenericMeasBlock {
public:
    THART_VtlHZ800MeasBlock() = default;

    // "Pressure", "Level", "Temperature" by the status word's mode (0 to 2); empty otherwise.
    QString GetModeStateInStr() const override;
    QString GetShortModeStateInStr() const override;
    // "Ok" without an error, else the short text of the lowest set error bit.
    QString GetStatusStateInStr() const override;
    // The text of the lowest set error bit; empty without an error and for a bit without text (4 to 11, 15),
    // whatever higher bits are set.
    QString GetShortStatusStateInStr() const override;
    // The base values, then the temperature, its unit code and unit text.
    void ClearValues() override;

    float GetSensorTemp() const { return FTempSensorValue; }
    // "°C" for unit code 32, "°F" for 33, the stored unit text otherwise.
    QString GetSensorTempUnit() const;
    // A temperature's unit as the windows write it: "°C" for unit code 32, "°F" for 33, else Text.
    static QString TemperatureUnitText(uint8_t Code, const QString& Text);
    uint8_t GetSensorTempUnitCode() const { return FTempSensorValueUnitCode; }
    // Each setter also sets the secondary value's counterpart; a real change notifies once.
    void SetSensorTemp(float Value);
    void SetSensorTempUnitCode(uint8_t Value);
    void SetSensorTempUnitStr(const QString& Value);

private:
    float FTempSensorValue = 0;
    uint8_t FTempSensorValueUnitCode = 0;
    QString FTempSensorValueUnitStr;
};
