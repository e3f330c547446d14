#pragma once
// The K400's measurement block: besides the maker's values the warning bits and the base value of the
// extended variable read (command 141), the sensor temperature, the sensor percent of range (command 128)
// and the two percent bytes of command 141. The status texts name the lowest error bit; an error-free
// device in the hold state reads "Ok-Hold".

#include "hart/THART_VtlGenericMeasBlock.h"

class THART_VtlK400MeasBlock : public THART_VtlGenericMeasBlock {
public:
    // The maker's values, then every K400 field (numbers 0, codes 0, texts empty).
    void ClearValues() override;
    // "Ok" (with "-Hold" while status bit 12 is set) without an error; else the short text, " -> " and the
    // long text of the lowest error bit; empty for a bit without text.
    QString GetStatusStateInStr() const override;
    // Empty without an error or for a bit without text; else the short text of the lowest error bit.
    QString GetShortStatusStateInStr() const override;

    // Each setter stores and notifies only when the value changed; the unit codes are stored silently.
    void SetWarningBits(uint16_t Value);
    void SetBaseValue(float Value);
    void SetBaseUnitANDUnitCode(const QString& Unit, uint8_t Code);
    void SetSensorTemperature(float Value);
    void SetSensorTemperatureUnitANDUnitCode(const QString& Unit, uint8_t Code);
    void SetSensorPercentRange(float Value);
    void SetSensorPercentRangeExt(uint8_t Value);
    void SetOutputPercentRangeExt(uint8_t Value);
    // Level and distance share one unit: both texts and both codes, one notification when either text
    // differs. The SV follows the level's unit as it follows the level.
    void SetLEVDISTUnitANDUnitCode(const QString& Unit, uint8_t Code);

    uint16_t WarningBits() const { return FWarningBits; }
    float BaseValue() const { return FBaseValue; }
    QString BaseUnit() const { return FBaseUnit; }
    uint8_t BaseUnitCode() const { return FBaseUnitCode; }
    float SensorTemperature() const { return FSensorTemp; }
    // "°C" for code 32, "°F" for code 33, else the stored text.
    QString SensorTemperatureUnit() const;
    uint8_t SensorTemperatureUnitCode() const { return FSensorTempUnitCode; }
    float SensorPercentRange() const { return FSensorPercentRange; }
    uint8_t SensorPercentRangeExt() const { return FSensorPercentRangeExt; }
    uint8_t OutputPercentRangeExt() const { return FOutputPercentRangeExt; }
    float OutputCurrent() const { return GetCurrent(); }
    QString LEVDistUnit() const { return GetLEVunit(); }
    // True while status bit 12 (hold) is set.
    bool IsHoldState() const { return (Fes.status >> 12 & 1) != 0; }

private:
    void ClearK400Values();

    uint16_t FWarningBits = 0;
    float FBaseValue = 0;
    QString FBaseUnit;
    uint8_t FBaseUnitCode = 0;
    float FSensorTemp = 0;
    QString FSensorTempUnit;
    uint8_t FSensorTempUnitCode = 0;
    float FSensorPercentRange = 0;
    uint8_t FSensorPercentRangeExt = 0;
    uint8_t FOutputPercentRangeExt = 0;
};
