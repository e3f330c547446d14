#pragma once
// A numeric value limit: a maximum and a minimum kept as Double (an equality limit keeps its value in
// both), each with its unit code. A value given in another unit is refused, or converted into the
// bound's unit through the value converter of the parameter item that owns the limits.

#include "params/TBaseMaxMinEqLimitItem.h"

class TNumTypeMaxMinLimitItem : public TBaseMaxMinEqLimitItem {
public:
    // Is aValue, given in aValueUnitCode, inside this limit? True when the limit is not switched on.
    // Records the answer as the last check result.
    virtual bool IsValueInLimit(uint8_t aValueUnitCode, double aValue);
    virtual bool IsValueInLimit(uint8_t aValueUnitCode, int32_t aValue);
    virtual bool IsValueInLimit(uint8_t aValueUnitCode, uint8_t aValue);
    // A value inside this limit: the equal value, else the minimum of a range, else the one bound tested;
    // false when no bound is tested. The bound's unit code is given only when unit checking is on.
    virtual bool GetFirstLimitInValue(double& aOkValue, uint8_t& aOkValueUnitCode);
    virtual bool GetFirstLimitInValue(int32_t& aOkValue, uint8_t& aOkValueUnitCode);
    virtual bool GetFirstLimitInValue(uint8_t& aOkValue, uint8_t& aOkValueUnitCode);

    double GetMaxValueInFloat() const { return FMaxValue; }
    void SetMaxValueInFloat(double Value);
    double GetMinValueInFloat() const { return FMinValue; }
    void SetMinValueInFloat(double Value);

    // Sets a bound from a value given in aValueUnitCode: with unit checking and no conversion the unit
    // must be the bound's; with conversion the value is converted into the bound's unit; without unit
    // checking it is taken as it is. False (and nothing changes) when refused or not convertible.
    bool SetMaxValue(uint8_t aValueUnitCode, double aValue);
    bool SetMaxValue(uint8_t aValueUnitCode, int32_t aValue) { return SetMaxValue(aValueUnitCode, double(aValue)); }
    bool SetMinValue(uint8_t aValueUnitCode, double aValue);
    bool SetMinValue(uint8_t aValueUnitCode, int32_t aValue) { return SetMinValue(aValueUnitCode, double(aValue)); }

    // Sets both unit codes; only on an equality limit.
    void SetEqualValueUnitCode(uint8_t Value);
    uint8_t GetEqualValueUnitCode() const { return GetMaxValueUnitCode(); }

    void AssignTo(TPersistent* Dest) override;

protected:
    void Init() override;
    // aValue in aFromUnit converted to aToUnit; equal units pass unchanged. False without a converter.
    bool ConvertUnit(double aValue, uint8_t aFromUnit, uint8_t aToUnit, double& aResult) const;

private:
    bool TakeBoundValue(uint8_t aValueUnitCode, double aValue, uint8_t aBoundUnit, double& aResult) const;

    double FMaxValue = 0;
    double FMinValue = 0;
};
