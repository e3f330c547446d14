#include "controls/SpinEditText.h"

#include "platform/SysUtils.h"

#include <QCoreApplication>

QString SpinEditCleanText(const QString& Text, const TFormatSettings& Settings)
{
    const QChar decimal = Settings.DecimalSeparator;
    const QChar thousand = Settings.ThousandSeparator;
    QString s = Text.trimmed();
    if (!thousand.isNull() && thousand != decimal)
        s.remove(thousand);
    if (decimal != u'.' && thousand != u'.')
        s.replace(u'.', decimal);
    if (decimal != u',' && thousand != u',')
        s.replace(u',', decimal);
    QString kept;
    for (QChar c : s)
        if (c == u'+' || c == u'-' || c.isDigit() || c == decimal || (!thousand.isNull() && c == thousand))
            kept += c;
    if (kept.isEmpty())
        return QStringLiteral("0");
    if (kept == QLatin1String("-"))
        return QStringLiteral("-0");
    return kept;
}

double SpinEditTextToValue(const QString& Text, TValueType ValueType, const QString& DisplayFormat, double MinValue,
    const TFormatSettings& Settings)
{
    const auto roundedMin = [MinValue] { return static_cast<double>(Round(MinValue)); };
    QString withoutThousands = Text;
    if (!Settings.ThousandSeparator.isNull())
        withoutThousands.remove(Settings.ThousandSeparator);
    switch (ValueType) {
    case TValueType::vtFloat: {
        double value = 0;
        const QString source = DisplayFormat.isEmpty() ? withoutThousands : SpinEditCleanText(Text, Settings);
        return TryStrToFloat(source, value, Settings) ? value : MinValue;
    }
    case TValueType::vtHex: {
        int64_t value = 0;
        return TryStrToInt64(QStringLiteral("$") + Text.trimmed(), value) ? static_cast<double>(value) : roundedMin();
    }
    case TValueType::vtInteger: {
        int64_t value = 0;
        return TryStrToInt64(withoutThousands.trimmed(), value) ? static_cast<double>(value) : roundedMin();
    }
    }
    return MinValue;
}

QString SpinEditValueToText(double Value, TValueType ValueType, const QString& DisplayFormat, bool Thousands,
    int Decimal, const TFormatSettings& Settings)
{
    const TFloatFormat notation = Thousands ? TFloatFormat::ffNumber : TFloatFormat::ffFixed;
    switch (ValueType) {
    case TValueType::vtFloat:
        if (!DisplayFormat.isEmpty())
            return FormatFloat(DisplayFormat, Value, Settings);
        return FloatToStrF(Value, notation, 15, Decimal, Settings);
    case TValueType::vtHex:
        return IntToHex(Round(Value), 1);
    case TValueType::vtInteger:
        return FloatToStrF(Value, notation, 15, 0, Settings);
    }
    return {};
}

QString SpinEditFocusedText(double Value, int Decimal, const TFormatSettings& Settings)
{
    QString mask = QStringLiteral("0");
    if (Decimal > 0)
        mask += u'.' + QString(Decimal, u'0');
    return FormatFloat(mask, Value, Settings);
}

bool SpinEditIsValidChar(QChar Key, const QString& Text, TValueType ValueType, bool Thousands, bool EditorEnabled,
    const TFormatSettings& Settings)
{
    const bool control = Key.unicode() < 0x20 || Key.unicode() == 0x7F;
    if (!EditorEnabled)
        return control && Key != u'\b';
    if (control || Key == u'+' || Key == u'-' || (Key >= u'0' && Key <= u'9'))
        return true;
    const QChar decimal = Settings.DecimalSeparator;
    if (ValueType == TValueType::vtFloat) {
        if (!Text.contains(decimal)) {
            const bool dotIsThousands = Thousands && Settings.ThousandSeparator == u'.';
            if (Key == decimal || (Key == u'.' && !dotIsThousands))
                return true;
        }
        if ((Key == u'E' || Key == u'e') && !Text.toUpper().contains(u'E'))
            return true;
    }
    if (ValueType == TValueType::vtHex)
        return (Key >= u'A' && Key <= u'F') || (Key >= u'a' && Key <= u'f');
    return false;
}

double SpinEditCheckValue(double Value, const TSpinEditLimits& Limits)
{
    double result = Value;
    if (Limits.CheckMinValue && Value < Limits.MinValue)
        result = Limits.MinValue;
    if (Limits.CheckMaxValue && Value > Limits.MaxValue)
        result = Limits.MaxValue;
    return result;
}

double SpinEditCheckValueRange(double Value, bool RaiseOnError, const TSpinEditLimits& Limits)
{
    const double result = SpinEditCheckValue(Value, Limits);
    if ((Limits.CheckMinValue || Limits.CheckMaxValue) && RaiseOnError && result != Value)
        throw ERangeError(SpinEditRangeMessage(Limits.MinValue, Limits.MaxValue));
    return result;
}

QString SpinEditRangeMessage(double MinValue, double MaxValue)
{
    QString text = QCoreApplication::translate("TMyBaseSpinEdit", "Value must be between %0:g and %1:g");
    text.replace(QLatin1String("%0:g"), Format(QStringLiteral("%g"), { MinValue }));
    text.replace(QLatin1String("%1:g"), Format(QStringLiteral("%g"), { MaxValue }));
    return text;
}
