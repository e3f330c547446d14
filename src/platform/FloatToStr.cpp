/*
 * Turns a double into text in general, exponent, fixed or thousands-grouped form. FloatToStrF asks
 * FloatToDecimal for rounded digits, sends NaN and infinities to specialText and passes finite
 * records to the formatter of the chosen form. Those formatters do no rounding: they lay out the
 * digits they get, and digitAt supplies the zeros around them. FloatToStr and ScreenFixed are
 * fixed choices of form and precision on top.
 */
#include "platform/FloatDecimal.h"
#include "platform/ScreenFormat.h"
#include "platform/SysUtils.h"

#include <algorithm>

namespace {

// The general form switches to scientific below 0.1 x 10^-4 (that is, for decimal exponents under -5).
constexpr int LowestFixedExponent = -4;

// The words are the same for each form and ignore the format settings. A finite record gives an
// empty string, so callers test Kind first.
QString specialText(const TFloatRec& rec)
{
    switch (rec.Kind) {
    case TFloatRec::TKind::NaN:
        return QStringLiteral("NAN");
    case TFloatRec::TKind::PositiveInfinity:
        return QStringLiteral("INF");
    case TFloatRec::TKind::NegativeInfinity:
        return QStringLiteral("-INF");
    case TFloatRec::TKind::Finite:
        break;
    }
    return QString();
}

QString exponentText(int exponent, int minDigits, bool forceSign)
{
    QString text = QString::number(std::abs(exponent));
    if (text.size() < minDigits)
        text.prepend(QString(minDigits - text.size(), u'0'));
    // The sign goes on after the zero padding and does not count towards minDigits: -7 with three
    // digits gives "-007".
    if (exponent < 0)
        return u'-' + text;
    return forceSign ? u'+' + text : text;
}

// Digit i of the record (0-based from the first significant digit), '0' beyond its end.
QChar digitAt(const TFloatRec& rec, qsizetype i)
{
    return i >= 0 && i < static_cast<qsizetype>(rec.Digits.size()) ? QChar(rec.Digits[i]) : QChar(u'0');
}

// Integer digits of a fixed-form number, grouped by three when a separator is given.
QString integerPart(const TFloatRec& rec, QChar groupSeparator)
{
    if (rec.Exponent <= 0)
        return QStringLiteral("0");
    QString text;
    for (int i = 0; i < rec.Exponent; ++i) {
        // Place of this digit counted from the units digit, which is 1. With Exponent 7 a
        // separator follows places 7 and 4, as in "1,234,567"; the test for more than 1 keeps one
        // from following the units.
        const int fromRight = rec.Exponent - i;
        text += digitAt(rec, i);
        if (!groupSeparator.isNull() && fromRight > 1 && (fromRight - 1) % 3 == 0)
            text += groupSeparator;
    }
    return text;
}

QString formatGeneral(const TFloatRec& rec, int precision, int digits, const TFormatSettings& s)
{
    // Zero has no digits, so it must leave before Digits[0] is read below.
    if (rec.IsZero())
        return QStringLiteral("0");
    QString text = rec.Negative ? QStringLiteral("-") : QString();
    const auto count = static_cast<int>(rec.Digits.size());
    // An integer part longer than the precision would need invented zeros: 1234567 at precision 3
    // has digits "123" and Exponent 7, and becomes "1.23E6".
    if (rec.Exponent > precision || rec.Exponent < LowestFixedExponent) {
        text += QChar(rec.Digits[0]);
        if (count > 1)
            text += s.DecimalSeparator + QString::fromLatin1(rec.Digits.c_str() + 1);
        // The record means 0.ddd but the text shows d.dd, so the written exponent is one lower.
        return text + u'E' + exponentText(rec.Exponent - 1, digits, false);
    }
    text += integerPart(rec, QChar());
    // Only digits the record holds are written, so no trailing zeros appear. For 0.05 (digits "5",
    // Exponent -1) the loop runs from -1 to 0 and writes "05".
    if (count > rec.Exponent) {
        text += s.DecimalSeparator;
        // Negative positions are the zeros between the point and the first significant digit.
        for (int i = rec.Exponent; i < count; ++i)
            text += digitAt(rec, i);
    }
    return text;
}

// Unlike the general form, this pads to precision digits: 2 at precision 3 with three exponent
// digits gives "2.00E+000".
QString formatExponent(const TFloatRec& rec, int precision, int digits, const TFormatSettings& s)
{
    QString text = rec.Negative ? QStringLiteral("-") : QString();
    text += digitAt(rec, 0);
    if (precision > 1) {
        text += s.DecimalSeparator;
        for (int i = 1; i < precision; ++i)
            text += digitAt(rec, i);
    }
    const int exponent = rec.IsZero() ? 0 : rec.Exponent - 1;
    return text + u'E' + exponentText(exponent, digits, true);
}

QString formatFixed(const TFloatRec& rec, int decimals, QChar groupSeparator, const TFormatSettings& s)
{
    QString text = rec.Negative ? QStringLiteral("-") : QString();
    text += integerPart(rec, groupSeparator);
    if (decimals > 0) {
        text += s.DecimalSeparator;
        // Positions before or past the record's digits read as '0', so 1.5 at two decimals gives
        // "1.50".
        for (int i = 0; i < decimals; ++i)
            text += digitAt(rec, rec.Exponent + i);
    }
    return text;
}

} // namespace

QString FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits, const TFormatSettings& Settings)
{
    const int precision = std::clamp(Precision, 1, MaxFloatDigits);
    switch (Format) {
    case TFloatFormat::ffGeneral:
    case TFloatFormat::ffExponent: {
        // 9999 decimals is beyond what any double can use up, so the precision alone limits the
        // digits.
        const TFloatRec rec = FloatToDecimal(Value, precision, 9999);
        if (rec.Kind != TFloatRec::TKind::Finite)
            return specialText(rec);
        const int digits = std::clamp(Digits, 0, 4);
        return Format == TFloatFormat::ffGeneral ? formatGeneral(rec, precision, digits, Settings)
                                                 : formatExponent(rec, precision, digits, Settings);
    }
    case TFloatFormat::ffFixed:
    case TFloatFormat::ffNumber: {
        const int decimals = std::clamp(Digits, 0, MaxFloatDigits);
        // Rounding here uses the full 18 digits and the decimals; the caller's precision just
        // decides whether the integer part is too long below.
        const TFloatRec rec = FloatToDecimal(Value, MaxFloatDigits, decimals);
        if (rec.Kind != TFloatRec::TKind::Finite)
            return specialText(rec);
        // The general form does not come back here, so the recursion is one level deep. With
        // precision 15, 1e15 has Exponent 16 and is written "1E15".
        if (rec.Exponent > precision)
            return FloatToStrF(Value, TFloatFormat::ffGeneral, precision, 0, Settings);
        const QChar group = Format == TFloatFormat::ffNumber ? Settings.ThousandSeparator : QChar();
        return formatFixed(rec, decimals, group, Settings);
    }
    }
    return QString();
}

// Fifteen significant digits hide binary noise, so 0.1 + 0.2 reads "0.3"; doubles that differ only
// beyond them give the same text.
QString FloatToStr(double Value, const TFormatSettings& Settings)
{
    return FloatToStrF(Value, TFloatFormat::ffGeneral, 15, 0, Settings);
}

// Reads the program-wide settings at each call, so the text changes with them and does not suit
// data that must read the same everywhere.
QString ScreenFixed(double Value, int Decimals)
{
    return FloatToStrF(Value, TFloatFormat::ffFixed, 15, Decimals, DefaultFormatSettings());
}
