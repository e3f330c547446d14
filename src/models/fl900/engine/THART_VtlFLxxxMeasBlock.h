#pragma once
// The measurement block of the FLxxx float-type transmitters: besides the maker's values the temperature
// with its unit and the sensor range in percent, which commands 128 and 129 carry in place of the level.
// Each setter notifies on its own when the value differs from the stored one.

#include "hart/THART_VtlGenericMeasBlock.h"

class THART_VtlFLxxxMeasBlock : public THART_VtlGenericMeasBlock {
public:
    // The maker's values, then temperature, its unit and code and the sensor range to zero and empty.
    void ClearValues() override;

    float TempValue() const { return FTempValue; }
    QString TempUnit() const { return FTempUnit; }
    uint8_t TempUnitCode() const { return FTempUnitCode; }
    float SensPRange() const { return FSensPRange; }
    // The device sent a number as the temperature (a NaN it sends reads as 0 in TempValue).
    bool TempValidNotNAN() const { return FTempValidNotNAN; }

    void SetTempValue(float Value);
    void SetSensPRange(float Value);
    void SetTempUnitANDUnitCode(const QString& Unit, uint8_t Code);
    void SetTempValidStateNonNAN(bool Valid);

private:
    QString FTempUnit;
    uint8_t FTempUnitCode = 0;
    float FTempValue = 0;
    float FSensPRange = 0;
    bool FTempValidNotNAN = true;
};

// The FL900's block: it has a relay, and its status texts name the lowest error bit of the error word.
class THART_VtlFL900MeasBlock : public THART_VtlFLxxxMeasBlock {
public:
    THART_VtlFL900MeasBlock() { SetRelayPresentState(true); }

    // "Ok" without an error; else the short text, " -> " and the long text of the lowest set bit; empty
    // when that bit is 10, which has no text.
    QString GetStatusStateInStr() const override;
    // "" without an error; else the short text of the lowest set bit ("Err2", "Temp. Error", ...).
    QString GetShortStatusStateInStr() const override;
};
