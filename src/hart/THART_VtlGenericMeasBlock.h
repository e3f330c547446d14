#pragma once
// The measurement block of the maker's devices: besides the generic values the level, level percent,
// distance, two totalisers (as doubles and as 64-bit integers), the 4-byte error/status word and the
// relay state. PV and SV count as valid only when the error word reports no measurement error and the
// device did not send them as NaN.

#include "hart/HARTTypes.h"
#include "hart/THART_GenericMeasBlock.h"

class THART_VtlGenericMeasBlock : public THART_GenericMeasBlock {
public:
    THART_VtlGenericMeasBlock();

    void ClearValues() override;
    void SetPV(float Value) override;
    void SetPVValidStateNonNAN(bool Valid) override;
    void SetSV(float Value) override;
    void SetSVValidStateNonNAN(bool Valid) override;

    // "Distance", "Level", ... by the mode bits (status word AND 7).
    QString GetModeStateInStr() const override;
    QString GetShortModeStateInStr() const override;
    // "Error: 0, Status: 17".
    QString GetStatusStateInStr() const override;
    QString GetShortStatusStateInStr() const override;

    virtual void SetLEVUnitCode(uint8_t Value);
    virtual void SetDISTUnitCode(uint8_t Value);
    virtual void SetTOTUnitCode(uint8_t Value);
    virtual void SetTOTUInt64UnitCode(uint8_t Value);
    // False when bit 0 of the error word is set.
    virtual bool IsMeasValueOk() const;
    virtual bool IsMeasValueOk2() const;
    // Bit 7 of the status word.
    virtual bool GetRelayState() const;
    virtual QString GetRelayStateInStr() const;
    virtual bool GetRelayPresent() const { return FRelayPresent; }

    // The error word is the low half, the status word the high half.
    void SetES(uint32_t Value);
    // A changed level is also set as SV while EnabledSetLevValueToSVValue is on; so are its unit and code.
    void SetLEV(float Value);
    void SetLEVUnitANDUnitCode(const QString& Unit, uint8_t Code);
    void SetLEVPercent(float Value);
    void SetLEVPercentUnit(const QString& Value);
    void SetDIST(float Value);
    void SetDISTUnitANDUnitCode(const QString& Unit, uint8_t Code);
    void SetTOT1(double Value);
    void SetTOT2(double Value);
    void SetTOTUnitANDUnitCode(const QString& Unit, uint8_t Code);
    // Stores the integer totaliser and, when asked, also its value as TOT1 or TOT2.
    void SetTOT1UInt64(bool aCopyValueToNormalTOT, uint64_t Value);
    void SetTOT2UInt64(bool aCopyValueToNormalTOT, uint64_t Value);
    void SetTOTUInt64UnitANDUnitCode(const QString& aUnit, uint8_t aUnitCode, bool aCopyToNormalTOT);
    void SetEnabledSetLevValueToSVValue(bool Value) { FEnabledSetLevValueToSVValue = Value; }
    void SetRelayPresentState(bool Value);
    uint8_t GetModeState() const { return Fes.status & 7; }

    bool GetPV_Valid() const { return FPVValid && FPVUserValidNotNAN; }
    bool GetSV_Valid() const { return FSVValid && FSVUserValidNotNAN; }
    bool PV_UserValidNotNAN() const { return FPVUserValidNotNAN; }
    bool SV_UserValidNotNAN() const { return FSVUserValidNotNAN; }
    THART_ERRSTAT es() const { return Fes; }
    float GetLEV() const { return FLEV; }
    QString GetLEVunit() const { return FLEVUnit; }
    uint8_t GetLEVUnitCode() const { return FLEVUnitCode; }
    float GetLEVpercent() const { return FLEVPercent; }
    QString GetLEVpercentUnit() const { return FLEVPercentUnit; }
    float GetDist() const { return FDIST; }
    QString GetDistUnit() const { return FDISTUnit; }
    double GetTOT1() const { return FTOT1; }
    double GetTOT2() const { return FTOT2; }
    uint64_t GetTOT1UInt64() const { return FTOT1UInt64; }
    uint64_t GetTOT2UInt64() const { return FTOT2UInt64; }
    QString GetTOTunit() const { return FTOTUnit; }
    uint8_t GetTOTUnitCode() const { return FTOTUnitCode; }
    QString GetTOTUInt64unit() const { return FTOTUInt64Unit; }
    uint8_t GetTOTUInt64UnitCode() const { return FTOTUInt64UnitCode; }
    bool EnabledSetLevValueToSVValue() const { return FEnabledSetLevValueToSVValue; }

protected:
    void StoreDouble(double& Field, double Value);
    void StoreUInt64(uint64_t& Field, uint64_t Value);

    bool FPVValid = false;
    bool FPVUserValidNotNAN = true;
    bool FSVValid = false;
    bool FSVUserValidNotNAN = true;
    THART_ERRSTAT Fes;
    float FLEV = 0;
    QString FLEVUnit;
    uint8_t FLEVUnitCode = 0;
    float FLEVPercent = 0;
    QString FLEVPercentUnit;
    float FDIST = 0;
    QString FDISTUnit;
    uint8_t FDISTUnitCode = 0;
    double FTOT1 = 0;
    double FTOT2 = 0;
    QString FTOTUnit;
    uint8_t FTOTUnitCode = 0;
    uint64_t FTOT1UInt64 = 0;
    uint64_t FTOT2UInt64 = 0;
    QString FTOTUInt64Unit;
    uint8_t FTOTUInt64UnitCode = 0;
    bool FRelayPresent = false;
    bool FEnabledSetLevValueToSVValue = true;

private:
    void ClearOwnValues();
};
