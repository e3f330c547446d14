#include "platform/NumberText.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

// Significant digits of the general float form.
constexpr int GeneralPrecision = 15;

std::optional<int64_t> ParseDigits(QStringView Digits, int Base)
{
    if (Digits.isEmpty() || Digits.size() > 16)
        return std::nullopt;
    bool ok = false;
    const qlonglong value = Digits.toLongLong(&ok, Base);
    // toLongLong accepts a sign of its own; the sign was taken off already, so a second one is refused.
    if (!ok || Digits.front() == u'+' || Digits.front() == u'-')
        return std::nullopt;
    return value;
}

} // namespace

std::optional<int32_t> ParseIntegerText(const QString& Text)
{
    QStringView text = QStringView(Text).trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    std::optional<int64_t> magnitude;
    bool hexadecimal = true;
    if (text.startsWith(u'$'))
        magnitude = ParseDigits(text.mid(1), 16);
    else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        magnitude = ParseDigits(text.mid(2), 16);
    else {
        magnitude = ParseDigits(text, 10);
        hexadecimal = false;
    }
    if (!magnitude)
        return std::nullopt;
    // Hexadecimal texts cover the 32 bits as they stand: "$FFFFFFFF" is -1, as colour values are stored.
    if (hexadecimal && !negative && *magnitude <= 0xFFFFFFFF)
        return static_cast<int32_t>(static_cast<uint32_t>(*magnitude));
    const int64_t value = negative ? -*magnitude : *magnitude;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<double> ParseFloatText(const QString& Text, QChar DecimalSeparator)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    QString text = Text.trimmed();
    if (DecimalSeparator != u'.') {
        if (text.contains(u'.'))
            return std::nullopt;
        text.replace(DecimalSeparator, u'.');
    }
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString GeneralFloatText(double Value, QChar DecimalSeparator)
{
    if (std::isnan(Value))
        return QStringLiteral("NAN");
    if (std::isinf(Value))
        return Value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (Value == 0)
        return QStringLiteral("0");

    // "d.ddddddddddddddde[+-]x": the rounded significant digits and the decimal exponent.
    const QString scientific = QString::number(std::fabs(Value), 'e', GeneralPrecision - 1);
    const qsizetype e = scientific.indexOf(u'e');
    QString digits = scientific.left(e).remove(u'.');
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);
    const int exponent = scientific.mid(e + 1).toInt();
    const QString sign = Value < 0 ? QStringLiteral("-") : QString();

    if (exponent >= GeneralPrecision || exponent < -5) {
        QString mantissa = digits.left(1);
        if (digits.size() > 1)
            mantissa += DecimalSeparator + digits.mid(1);
        return sign + mantissa + u'E' + QString::number(exponent);
    }
    if (exponent < 0)
        return sign + u'0' + DecimalSeparator + QString(-exponent - 1, u'0') + digits;
    const int integerDigits = exponent + 1;
    if (digits.size() <= integerDigits)
        return sign + digits + QString(integerDigits - digits.size(), u'0');
    return sign + digits.left(integerDigits) + DecimalSeparator + digits.mid(integerDigits);
}
