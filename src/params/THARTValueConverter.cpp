#include "params/THARTValueConverter.h"

#include "params/HARTConversionRules.h"
#include "params/THARTUnitCodeTableComp.h"

#include <algorithm>
#include <cmath>

namespace {

using C = THARTValueUnitClassType;

constexpr int32_t ConverterDecimals = -2; // "use the converter's own DecimalNum"
constexpr int MaxFixedDecimals = 18;

// Decimal digits of a value rounded to a number of significant digits: Digits holds no trailing zeros
// (at least one digit), IntDigits says how many of them stand before the decimal point (may be 0 or less).
struct TDecimalDigits {
    QString Digits;
    int IntDigits = 1;
};

TDecimalDigits SignificantDigits(double Value, int Precision)
{
    const QString text = QString::number(std::fabs(Value), 'e', Precision - 1);
    const int ePos = static_cast<int>(text.indexOf(QLatin1Char('e')));
    TDecimalDigits result;
    result.Digits = text.left(ePos).remove(QLatin1Char('.'));
    result.IntDigits = text.mid(ePos + 1).toInt() + 1;
    while (result.Digits.size() > 1 && result.Digits.endsWith(QLatin1Char('0')))
        result.Digits.chop(1);
    if (result.Digits == QLatin1String("0"))
        result.IntDigits = 1;
    return result;
}

// Rounds the digit string half away from zero so that Decimals digits follow the decimal point.
void RoundDigits(TDecimalDigits& Number, int Decimals)
{
    const int keep = Number.IntDigits + Decimals;
    if (keep >= Number.Digits.size())
        return;
    if (keep < 0) {
        Number.Digits.clear();
        return;
    }
    const bool up = Number.Digits.at(keep) >= QLatin1Char('5');
    Number.Digits.truncate(keep);
    if (!up)
        return;
    int i = static_cast<int>(Number.Digits.size()) - 1;
    while (i >= 0 && Number.Digits.at(i) == QLatin1Char('9'))
        Number.Digits[i--] = QLatin1Char('0');
    if (i >= 0) {
        Number.Digits[i] = QChar(Number.Digits.at(i).unicode() + 1);
    } else {
        Number.Digits.prepend(QLatin1Char('1'));
        ++Number.IntDigits;
    }
}

QChar DigitAt(const TDecimalDigits& Number, int Position)
{
    return Position >= 0 && Position < Number.Digits.size() ? Number.Digits.at(Position) : QLatin1Char('0');
}

QString ScientificText(const TDecimalDigits& Number)
{
    QString mantissa = Number.Digits.left(1);
    if (Number.Digits.size() > 1)
        mantissa += QLatin1Char('.') + Number.Digits.mid(1);
    return mantissa + QLatin1Char('E') + QString::number(Number.IntDigits - 1);
}

QString FixedText(const TDecimalDigits& Number, int Decimals)
{
    QString text;
    if (Number.IntDigits <= 0)
        text = QStringLiteral("0");
    for (int i = 0; i < Number.IntDigits; ++i)
        text += DigitAt(Number, i);
    if (Decimals > 0) {
        text += QLatin1Char('.');
        for (int i = 0; i < Decimals; ++i)
            text += DigitAt(Number, Number.IntDigits + i);
    }
    return text;
}

// Fixed notation with Precision significant digits and Decimals decimals; a value with more integer
// digits than Precision is shown in scientific notation, and Decimals below 0 shows the significant
// digits without a fixed number of decimals. Digits are rounded half away from zero.
QString FormatFloatFixed(double Value, int Precision, int Decimals)
{
    if (std::isnan(Value))
        return QStringLiteral("NAN");
    if (std::isinf(Value))
        return Value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    TDecimalDigits number = SignificantDigits(Value, std::clamp(Precision, 1, 15));
    QString text;
    if (number.IntDigits > std::max(Precision, 1)) {
        text = ScientificText(number);
    } else if (Decimals < 0) {
        const int decimals = std::max(0, static_cast<int>(number.Digits.size()) - number.IntDigits);
        text = FixedText(number, decimals);
    } else {
        Decimals = std::min(Decimals, MaxFixedDecimals);
        RoundDigits(number, Decimals);
        text = FixedText(number, Decimals);
    }
    // No sign on a value that shows as zero.
    const bool showsZero = std::all_of(
        text.cbegin(), text.cend(), [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('.'); });
    return std::signbit(Value) && !showsZero ? QLatin1Char('-') + text : text;
}

} // namespace

THARTValueConverter::THARTValueConverter(TComponent* AOwner)
    : TBaseValueConverter(AOwner)
{
    MakeDefaultUnitCodeTable();
}

TCustomUnitCodeTableComp* THARTValueConverter::CreateDefaultUnitCodeTable()
{
    return new THARTUnitCodeTableComp(this);
}

double THARTValueConverter::RoundToDecimals(double aValue, int32_t aDecimals)
{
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
    bool success = false;
    if (OnManufacturerSpecificValueConvert)
        OnManufacturerSpecificValueConvert(this, aOValue, aOValueUnitCode, aNewUnitCode, aNewConvertedValue, success);
    return success;
}

bool THARTValueConverter::ConvertByRules(
    double aOValue, uint16_t aOValueUnitCode, uint16_t aNewUnitCode, double& aNewConvertedValue)
{
    if (!FMyUnitCodeTable)
        return false;
    if (aOValueUnitCode == aNewUnitCode) {
        aNewConvertedValue = aOValue;
        return true;
    }
    const auto fromClass = static_cast<C>(FMyUnitCodeTable->GetUnitClassTypeByUnitCode(aOValueUnitCode));
    const auto toClass = static_cast<C>(FMyUnitCodeTable->GetUnitClassTypeByUnitCode(aNewUnitCode));
    if (fromClass == toClass) {
        if (HARTUnitClassHasConversionRules(fromClass))
            return ApplyHARTConversionRule(fromClass, aOValueUnitCode, aNewUnitCode, aOValue, aNewConvertedValue);
        if (fromClass == C::hvucType_ManufacturerSpecific)
            return ConvertManufacturerSpecific(aOValue, aOValueUnitCode, aNewUnitCode, aNewConvertedValue);
        return false;
    }
    if (fromClass == C::hvucType_ManufacturerSpecific || toClass == C::hvucType_ManufacturerSpecific)
        return ConvertManufacturerSpecific(aOValue, aOValueUnitCode, aNewUnitCode, aNewConvertedValue);
    return false;
}

bool THARTValueConverter::ConvertValueByUnitCode(
    double aOValue, uint16_t aOValueUnitCode, uint16_t aNewUnitCode, double& aNewConvertedValue, int32_t aDecimalNum)
{
    bool success = false;
    if (OnCustomValueConvert)
        OnCustomValueConvert(this, aOValue, aOValueUnitCode, aNewUnitCode, aNewConvertedValue, success);
    else
        success = ConvertByRules(aOValue, aOValueUnitCode, aNewUnitCode, aNewConvertedValue);
    FLastConvertedRAWValue = aNewConvertedValue;
    if (!success)
        return false;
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
    if (success)
        shown = aDecimalNum == ConverterDecimals ? converted : FLastConvertedRAWValue;
    const int32_t decimals = aDecimalNum == ConverterDecimals ? FDecimalNum : aDecimalNum;
    aNewConvertedValueInStr = FormatFloatFixed(shown, FPrecision, decimals);
    return success;
}

double THARTValueConverter::ConvertValueByUnitCode(double aOValue, uint16_t aOValueUnitCode, uint16_t aNewUnitCode)
{
    double converted = aOValue;
    return ConvertValueByUnitCode(aOValue, aOValueUnitCode, aNewUnitCode, converted) ? converted : aOValue;
}

QString THARTValueConverter::ConvertValueByUnitCode(
    double aOValue, uint16_t aOValueUnitCode, uint16_t aNewUnitCode, int32_t aDecimalNum)
{
    QString text;
    ConvertValueByUnitCode(aOValue, aOValueUnitCode, aNewUnitCode, text, aDecimalNum);
    return text;
}
