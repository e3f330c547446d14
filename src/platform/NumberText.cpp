#include "platform/NumberText.h"

#include "platform/SysUtils.h"

#include <cmath>
#include <limits>

namespace {

TFormatSettings MakeWithDecimalSeparator(QChar DecimalSeparator)
{
    TFormatSettings settings = TFormatSettings::Invariant();
    settings.DecimalSeparator = DecimalSeparator;
    // A thousand separator equal to the decimal one would make "1,5" ambiguous.
    settings.ThousandSeparator = DecimalSeparator == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    return settings;
}

// A settings record carries its month and day names, so making one for every number read or written was
// most of a large table's load: one is kept per thread and made again only when the separator changes.
const TFormatSettings& WithDecimalSeparator(QChar DecimalSeparator)
{
    thread_local TFormatSettings settings = MakeWithDecimalSeparator(QLatin1Char('.'));
    if (settings.DecimalSeparator != DecimalSeparator)
        settings = MakeWithDecimalSeparator(DecimalSeparator);
    return settings;
}

} // namespace

std::optional<int32_t> ParseIntegerText(const QString& Text)
{
    int32_t value = 0;
    if (!TryStrToInt(Text.trimmed(), value))
        return std::nullopt;
    return value;
}

std::optional<double> ParseFloatText(const QString& Text, QChar DecimalSeparator)
{
    // What GeneralFloatText writes for the values a device reports as invalid (NaN) or infinite.
    const QString trimmed = Text.trimmed();
    if (trimmed == QLatin1String("NAN"))
        return std::numeric_limits<double>::quiet_NaN();
    if (trimmed == QLatin1String("INF") || trimmed == QLatin1String("+INF"))
        return std::numeric_limits<double>::infinity();
    if (trimmed == QLatin1String("-INF"))
        return -std::numeric_limits<double>::infinity();
    double value = 0;
    if (!TryStrToFloat(Text.trimmed(), value, WithDecimalSeparator(DecimalSeparator)))
        return std::nullopt;
    return value;
}

QString GeneralFloatText(double Value, QChar DecimalSeparator)
{
    if (std::isnan(Value))
        return QStringLiteral("NAN");
    if (std::isinf(Value))
        return Value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    return FloatToStr(Value, WithDecimalSeparator(DecimalSeparator));
}
