#pragma once
// Converts a value between two HART unit codes of one unit class (metres to feet, bar to psi, degrees
// Celsius to kelvin ...), with optional rounding and a text form. Pairs the built-in rules do not cover
// can be supplied through OnCustomValueConvert (which then decides every conversion) and
// OnManufacturerSpecificValueConvert (codes of manufacturer-specific units).

#include "params/TBaseValueConverter.h"

#include <QString>

class THARTValueConverter : public TBaseValueConverter {
public:
    explicit THARTValueConverter(TComponent* AOwner = nullptr);

    // Converts aOValue from aOValueUnitCode to aNewUnitCode into aNewConvertedValue; false when there
    // is no unit table or no conversion for the pair (equal codes convert to the value itself). A
    // successful result is rounded half away from zero: to DecimalNum decimals when RoundOn is set,
    // DecimalNum is not -1 and aDecimalNum is -2; otherwise to aDecimalNum decimals when it is 0 or
    // more; otherwise not at all.
    virtual bool ConvertValueByUnitCode(double aOValue, uint16_t aOValueUnitCode, uint16_t aNewUnitCode,
        double& aNewConvertedValue, int32_t aDecimalNum);
    // The same with aDecimalNum -2 (the converter's own rounding settings).
    virtual bool ConvertValueByUnitCode(
        double aOValue, uint16_t aOValueUnitCode, uint16_t aNewUnitCode, double& aNewConvertedValue);
    // The converted value as text in the screen's number format: fixed notation with DecimalNum
    // (aDecimalNum -2) or aDecimalNum decimals, Precision significant digits without fixed decimals when
    // that number is -1, scientific when the integer part has more digits than Precision. The input
    // value's text when the conversion fails.
    virtual bool ConvertValueByUnitCode(double aOValue, uint16_t aOValueUnitCode, uint16_t aNewUnitCode,
        QString& aNewConvertedValueInStr, int32_t aDecimalNum);
    // The converted value, or aOValue when the conversion fails.
    double ConvertValueByUnitCode(double aOValue, uint16_t aOValueUnitCode, uint16_t aNewUnitCode);
    // The text form of the conversion (the input value's text when it fails).
    QString ConvertValueByUnitCode(
        double aOValue, uint16_t aOValueUnitCode, uint16_t aNewUnitCode, int32_t aDecimalNum);

    // The output of the last conversion before rounding.
    double GetLastConvertedRAWValue() const { return FLastConvertedRAWValue; }

    // Half away from zero to aDecimals decimals (0 or more).
    static double RoundToDecimals(double aValue, int32_t aDecimals);

protected:
    TCustomUnitCodeTableComp* CreateDefaultUnitCodeTable() override;

private:
    bool ConvertByRules(double aOValue, uint16_t aOValueUnitCode, uint16_t aNewUnitCode, double& aNewConvertedValue);
    bool ConvertManufacturerSpecific(
        double aOValue, uint16_t aOValueUnitCode, uint16_t aNewUnitCode, double& aNewConvertedValue);

    double FLastConvertedRAWValue = 0.0;
};

// The converter of the maker's device engines; it behaves exactly as THARTValueConverter.
class TVtlHARTValueConverter : public THARTValueConverter {
public:
    using THARTValueConverter::THARTValueConverter;
};
