/*
 * Converts values between unit codes, with one numeric overload doing the work for all the others.
 * That overload gets a result from the custom event or from ConvertByRules, stores it unrounded in
 * FLastConvertedRAWValue and only then rounds. ConvertByRules compares the unit classes of both
 * codes and picks a built-in rule or the manufacturer event. The text overload reads the stored
 * raw value straight after its own conversion, because the next conversion overwrites it.
 */
#include "params/THARTValueConverter.h"

#include "params/HARTConversionRules.h"
#include "params/THARTUnitCodeTableComp.h"
#include "platform/SysUtils.h"

#include <cmath>

namespace {

using C = THARTValueUnitClassType;

constexpr int32_t ConverterDecimals = -2; // "use the converter's own DecimalNum"

// The converted value as the screen shows it: Precision significant digits with Decimals decimals, or
// without a fixed number of decimals when Decimals is below 0 (the converter's "no fixed decimals").
QString ValueText(double Value, int Precision, int Decimals)
{
    if (Decimals < 0)
        return FloatToStrF(Value, TFloatFormat::ffGeneral, Precision, 0);
    return FloatToStrF(Value, TFloatFormat::ffFixed, Precision, Decimals);
}

} // namespace

THARTValueConverter::THARTValueConverter(TComponent* AOwner)
    : TBaseValueConverter(AOwner)
{
    // Called from this constructor because a virtual call made while the base is being constructed
    // would not reach the CreateDefaultUnitCodeTable below.
    MakeDefaultUnitCodeTable();
}

TCustomUnitCodeTableComp* THARTValueConverter::CreateDefaultUnitCodeTable()
{
    return new THARTUnitCodeTableComp(this);
}

double THARTValueConverter::RoundToDecimals(double aValue, int32_t aDecimals)
{
    // p is the size of one step in the last decimal kept. For 1.25 and one decimal p is 0.1,
    // scaled is 12.5, adding 0.5 and truncating gives 13, and the result is 1.3; -1.25 gives -1.3
    // through the other branch.
    const double p = std::pow(10.0, -aDecimals);
    const double scaled = aValue / p;
    // Too large to carry that many decimals: the value already has no more to give.
    if (!std::isfinite(scaled))
        return aValue;
    return aValue >= 0 ? p * std::trunc(scaled + 0.5) : p * std::trunc(scaled - 0.5);
}

bool THARTValueConverter::ConvertManufacturerSpecific(
    double aOValue, uint16_t aOValueUnitCode, uint16_t aNewUnitCode, double& aNewConvertedValue)
{
    // Stays false without a handler, and a handler has to set it to true for its value to count.
    bool success = false;
    if (OnManufacturerSpecificValueConvert)
        OnManufacturerSpecificValueConvert(this, aOValue, aOValueUnitCode, aNewUnitCode, aNewConvertedValue, success);
    return success;
}

bool THARTValueConverter::ConvertByRules(
    double aOValue, uint16_t aOValueUnitCode, uint16_t aNewUnitCode, double& aNewConvertedValue)
{
    if (!GetUnitCodeTable())
        return false;
    // Tested before the classes are looked up, so equal codes succeed even when the table cannot
    // place them.
    if (aOValueUnitCode == aNewUnitCode) {
        aNewConvertedValue = aOValue;
        return true;
    }
    const auto fromClass = static_cast<C>(GetUnitCodeTable()->GetUnitClassTypeByUnitCode(aOValueUnitCode));
    const auto toClass = static_cast<C>(GetUnitCodeTable()->GetUnitClassTypeByUnitCode(aNewUnitCode));
    // Equal classes alone do not make a pair convertible: two codes unknown to the table share a
    // class as well.
    if (fromClass == toClass) {
        if (HARTUnitClassHasConversionRules(fromClass))
            return ApplyHARTConversionRule(fromClass, aOValueUnitCode, aNewUnitCode, aOValue, aNewConvertedValue);
        if (fromClass == C::hvucType_ManufacturerSpecific)
            return ConvertManufacturerSpecific(aOValue, aOValueUnitCode, aNewUnitCode, aNewConvertedValue);
        return false;
    }
    // With a manufacturer-specific unit on just one side no built-in rule can apply, so the event
    // is asked.
    if (fromClass == C::hvucType_ManufacturerSpecific || toClass == C::hvucType_ManufacturerSpecific)
        return ConvertManufacturerSpecific(aOValue, aOValueUnitCode, aNewUnitCode, aNewConvertedValue);
    return false;
}

bool THARTValueConverter::ConvertValueByUnitCode(
    double aOValue, uint16_t aOValueUnitCode, uint16_t aNewUnitCode, double& aNewConvertedValue, int32_t aDecimalNum)
{
    bool success = false;
    // A custom handler replaces ConvertByRules entirely, including its need for a unit table and
    // its manufacturer event.
    if (OnCustomValueConvert)
        OnCustomValueConvert(this, aOValue, aOValueUnitCode, aNewUnitCode, aNewConvertedValue, success);
    else
        success = ConvertByRules(aOValue, aOValueUnitCode, aNewUnitCode, aNewConvertedValue);
    // Stored before the success check, so after a failure it holds whatever the output variable
    // contains at that point.
    FLastConvertedRAWValue = aNewConvertedValue;
    if (!success)
        return false;
    // With rounding on, DecimalNum 2 and a raw value of 3.28084, aDecimalNum -2 gives 3.28, 1
    // gives 3.3 and -1 leaves the value as it is.
    if (FRoundModeOn && FDecimalNum != -1 && aDecimalNum == ConverterDecimals)
        aNewConvertedValue = RoundToDecimals(aNewConvertedValue, FDecimalNum);
    else if (aDecimalNum >= 0)
        aNewConvertedValue = RoundToDecimals(aNewConvertedValue, aDecimalNum);
    return true;
}

bool THARTValueConverter::ConvertValueByUnitCode(
    double aOValue, uint16_t aOValueUnitCode, uint16_t aNewUnitCode, double& aNewConvertedValue)
{
    return ConvertValueByUnitCode(aOValue, aOValueUnitCode, aNewUnitCode, aNewConvertedValue, ConverterDecimals);
}

bool THARTValueConverter::ConvertValueByUnitCode(double aOValue, uint16_t aOValueUnitCode, uint16_t aNewUnitCode,
    QString& aNewConvertedValueInStr, int32_t aDecimalNum)
{
    double converted = aOValue;
    const bool success = ConvertValueByUnitCode(aOValue, aOValueUnitCode, aNewUnitCode, converted);
    double shown = aOValue;
    // An explicit number of decimals starts from the raw value to avoid rounding twice: 1.2346
    // with DecimalNum 2 and three decimals requested shows 1.235, where the rounded 1.23 would
    // show 1.230.
    if (success)
        shown = aDecimalNum == ConverterDecimals ? converted : FLastConvertedRAWValue;
    const int32_t decimals = aDecimalNum == ConverterDecimals ? FDecimalNum : aDecimalNum;
    aNewConvertedValueInStr = ValueText(shown, FPrecision, decimals);
    return success;
}

double THARTValueConverter::ConvertValueByUnitCode(double aOValue, uint16_t aOValueUnitCode, uint16_t aNewUnitCode)
{
    double converted = aOValue;
    // Returns aOValue itself on failure, since a handler may have changed converted before
    // reporting no success.
    return ConvertValueByUnitCode(aOValue, aOValueUnitCode, aNewUnitCode, converted) ? converted : aOValue;
}

QString THARTValueConverter::ConvertValueByUnitCode(
    double aOValue, uint16_t aOValueUnitCode, uint16_t aNewUnitCode, int32_t aDecimalNum)
{
    QString text;
    // The result can be ignored because the text is filled in either case.
    ConvertValueByUnitCode(aOValue, aOValueUnitCode, aNewUnitCode, text, aDecimalNum);
    return text;
}
