/*
 * Swaps the locale's decimal separator for the one in the format settings, then leaves the parsing
 * to TryStrToFloat.
 */
#include "app/rules/VariantStrToDouble.h"

#include "platform/SysUtils.h"

#include <QLocale>

uint32_t VariantStrToDouble(
    const QString& Text, QChar LocaleDecimalSeparator, const TFormatSettings& Settings, double& Value)
{
    QString text = Text;
    // With ',' as the locale's separator and '.' in Settings, "3,5" is parsed as "3.5".
    if (LocaleDecimalSeparator != Settings.DecimalSeparator)
        text.replace(LocaleDecimalSeparator, Settings.DecimalSeparator);
    double parsed = 0;
    if (!TryStrToFloat(text, parsed, Settings))
        return VariantStrToDoubleInvalidArg;
    Value = parsed;
    return VariantStrToDoubleOk;
}

uint32_t VariantStrToDouble(const QString& Text, const TFormatSettings& Settings, double& Value)
{
    const QString separator = QLocale::system().decimalPoint();
    // An empty separator text has no first character to take, so '.' stands in.
    return VariantStrToDouble(Text, separator.isEmpty() ? QChar(u'.') : separator.at(0), Settings, Value);
}
