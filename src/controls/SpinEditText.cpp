/*
 * Converts between the text of a numeric field and its value, and rules on single keys and limits,
 * without any state of its own. Reading goes from the locale's text to a neutral form: sign and
 * exponent are split off, the separators of the mantissa are resolved, and the parts are joined
 * again for an invariant conversion. Any doubt about the separators ends in no number instead of a
 * guess. The key rules are looser than the reader, because they see one character at a time and
 * the text is still being typed.
 */
#include "controls/SpinEditText.h"

#include "platform/SysUtils.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace {
bool isAsciiDigit(QChar C)
{
    return C >= u'0' && C <= u'9';
}

bool isBlank(QChar C)
{
    // Besides the plain space, these are the no-break space and the narrow no-break space, which
    // locales use between groups.
    return C == u' ' || C == QChar(0x00A0) || C == QChar(0x202F);
}

// A blank thousands separator (French, say) stands for every blank, since a pasted text seldom has the
// very one the settings name.
bool isThousandMark(QChar C, QChar Thousand)
{
    // A null Thousand means that no character separates thousands.
    return !Thousand.isNull() && (C == Thousand || (isBlank(Thousand) && isBlank(C)));
}

// An exponent: an optional sign and at least one digit.
bool isExponent(const QString& Text)
{
    const qsizetype start = !Text.isEmpty() && (Text[0] == u'+' || Text[0] == u'-') ? 1 : 0;
    // An empty text or a lone sign must fail here, since all_of is true for an empty range; "1e-"
    // is no number.
    if (Text.size() == start)
        return false;
    return std::all_of(Text.begin() + start, Text.end(), isAsciiDigit);
}

// The power of ten an exponent names, held within a million either way: an exponent beyond the int range
// ("-8888888000") still moves the decimals by more than any text writes out.
qsizetype exponentPower(const QString& Exponent)
{
    constexpr qlonglong Largest = 1000000;
    if (Exponent.isEmpty())
        return 0;
    bool ok = false;
    const qlonglong power = Exponent.toLongLong(&ok);
    if (!ok) // beyond even 64 bits: digits only, as isExponent found
        return Exponent.startsWith(u'-') ? -Largest : Largest;
    // The clamp also keeps the later subtraction from the fraction's length within range.
    return static_cast<qsizetype>(std::clamp(power, -Largest, Largest));
}

// Whole part with thousands marks: a first group of one to three digits, then groups of three.
bool isGrouped(const QStringList& Groups)
{
    // "1 234" splits into "1" and "234" and passes; "1234 567" and "12 34" fail. The list must not
    // be empty, which the caller's initial group ensures.
    if (Groups.first().isEmpty() || Groups.first().size() > 3)
        return false;
    return std::all_of(Groups.begin() + 1, Groups.end(), [](const QString& g) { return g.size() == 3; });
}

// The digits of Mantissa with a point for the decimal separator ("1234.5"), or nothing where its separators
// do not say one number.
std::optional<QString> neutralMantissa(const QString& Mantissa, bool Thousands, const TFormatSettings& Settings)
{
    const QChar decimal = Settings.DecimalSeparator;
    // Where both separators are the same character, it counts as the decimal one and no thousands
    // mark exists.
    const QChar thousand = Settings.ThousandSeparator == decimal ? QChar() : Settings.ThousandSeparator;
    QString whole;
    QString fraction;
    bool afterDecimal = false;
    // Starts with one empty group, so that last() is valid for the first digit and a leading mark
    // leaves an empty first group, which isGrouped refuses.
    QStringList groups { QString() };
    for (QChar c : Mantissa) {
        if (isAsciiDigit(c)) {
            (afterDecimal ? fraction : groups.last()) += c;
        } else if (isThousandMark(c, thousand) && !afterDecimal) {
            groups.append(QString());
        } else if (c == decimal || c == u'.' || c == u',') {
            // What remains of "." and "," is neither separator here: the decimal one, as typed.
            if (afterDecimal || (c != decimal && isThousandMark(c, thousand)))
                return std::nullopt;
            // From here on a thousands mark is no longer accepted, and a second decimal separator
            // ends in no number.
            afterDecimal = true;
        } else {
            return std::nullopt;
        }
    }
    // A lone "." thousands separator in a field that shows none is the decimal separator, as its key is.
    if (groups.size() == 2 && !afterDecimal && !Thousands && thousand == u'.') {
        // With "." for thousands and none shown, "1.234" becomes 1.234, while "1.234.567" has
        // three groups and stays 1234567. Taking the group away leaves one, so the grouping check
        // below is skipped.
        fraction = groups.takeLast();
        afterDecimal = true;
    }
    if (groups.size() > 1 && !isGrouped(groups))
        return std::nullopt;
    whole = groups.join(QString());
    // A digit on either side is enough: ",5" and "5," both pass, a lone separator does not.
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    return afterDecimal ? whole + u'.' + fraction : whole;
}

// Text less whatever stands before and after the number (a unit of a display format).
QString numberPart(const QString& Text)
{
    const auto isNumberChar
        = [](QChar c) { return isAsciiDigit(c) || c == u'-' || c == u'+' || c == u'.' || c == u','; };
    // The start stops at a sign or separator, but the end goes back to a digit, so "about 12,5 kg"
    // gives "12,5". A text without digits comes out empty and reads as no number.
    qsizetype first = 0;
    while (first < Text.size() && !isNumberChar(Text[first]))
        ++first;
    qsizetype last = Text.size();
    while (last > first && !isAsciiDigit(Text[last - 1]))
        --last;
    return Text.mid(first, last - first);
}
} // namespace

std::optional<double> SpinEditReadNumber(
    const QString& Text, TValueType ValueType, bool Thousands, const TFormatSettings& Settings, int* Places)
{
    QString s = Text.trimmed();
    if (ValueType == TValueType::vtHex) {
        int64_t value = 0;
        // The "$" prefix makes the conversion read hexadecimal digits, so "FF" is 255.
        if (s.isEmpty() || !TryStrToInt64(QStringLiteral("$") + s, value))
            return std::nullopt;
        if (Places)
            *Places = 0;
        return static_cast<double>(value);
    }
    QString sign;
    if (!s.isEmpty() && (s[0] == u'+' || s[0] == u'-')) {
        sign = s[0] == u'-' ? QStringLiteral("-") : QString();
        s.remove(0, 1);
    }
    QString exponent;
    // Only floats have an exponent; in an integer field the "e" stays in the mantissa, which then
    // fails.
    const qsizetype e = ValueType == TValueType::vtFloat ? s.indexOf(u'e', 0, Qt::CaseInsensitive) : -1;
    if (e >= 0) {
        exponent = s.mid(e + 1);
        s.truncate(e);
        if (!isExponent(exponent))
            return std::nullopt;
    }
    const std::optional<QString> mantissa = neutralMantissa(s, Thousands, Settings);
    if (!mantissa)
        return std::nullopt;
    if (ValueType == TValueType::vtInteger) {
        int64_t value = 0;
        // A decimal separator is refused even with nothing but zeros behind it. The sign is
        // converted along with the digits because the lowest 64-bit value has no positive
        // counterpart.
        if (mantissa->contains(u'.') || !TryStrToInt64(sign + *mantissa, value))
            return std::nullopt;
        if (Places)
            *Places = 0;
        return static_cast<double>(value);
    }
    double value = 0;
    // With a decimal comma and blank thousands, "-1 234,5e2" arrives here as "-1234.5e2",
    // independent of the screen's settings.
    const QString neutral = sign + *mantissa + (exponent.isEmpty() ? QString() : u'e' + exponent);
    if (!TryStrToFloat(neutral, value, TFormatSettings::Invariant()))
        return std::nullopt;
    // The exponent shifts the written decimals: "1,25e1" has 2 - 1 = 1 place, and "1,5e3" would
    // have -2, which is held at 0.
    if (Places) {
        const qsizetype point = mantissa->indexOf(u'.');
        const qsizetype fraction = point < 0 ? 0 : mantissa->size() - point - 1;
        *Places = static_cast<int>(std::clamp<qsizetype>(fraction - exponentPower(exponent), 0, 1000));
    }
    return value;
}

double SpinEditTextToValue(const QString& Text, TValueType ValueType, const QString& DisplayFormat, bool Thousands,
    double NoNumberValue, const TFormatSettings& Settings)
{
    // Only a formatted float may carry text around its number; elsewhere stray characters make the
    // text unreadable and NoNumberValue is used.
    const bool formatted = ValueType == TValueType::vtFloat && !DisplayFormat.isEmpty();
    const std::optional<double> value
        = SpinEditReadNumber(formatted ? numberPart(Text) : Text, ValueType, Thousands, Settings);
    if (value)
        return *value;
    return ValueType == TValueType::vtFloat ? NoNumberValue : static_cast<double>(Round(NoNumberValue));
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
        // At least one digit is written, so 0 shows as "0"; 255 gives "FF".
        return IntToHex(Round(Value), 1);
    case TValueType::vtInteger:
        return FloatToStrF(Value, notation, 15, 0, Settings);
    }
    return {};
}

QString SpinEditFocusedText(double Value, int Decimal, const TFormatSettings& Settings)
{
    // Decimal 2 makes the mask "0.00"; with 0 or less the point is left out too.
    QString mask = QStringLiteral("0");
    if (Decimal > 0)
        mask += u'.' + QString(Decimal, u'0');
    return FormatFloat(mask, Value, Settings);
}

TSpinEditKey SpinEditMapKey(
    QChar Key, const QString& Text, TValueType ValueType, bool Thousands, const TFormatSettings& Settings)
{
    const QChar decimal = Settings.DecimalSeparator;
    if (Key == u'.' && !(Thousands && Settings.ThousandSeparator == u'.'))
        Key = decimal;
    if (ValueType == TValueType::vtFloat && Key == decimal) {
        // In "12,5" the separator is at 2, so the caret goes to 3. The separator is sought in the
        // text less the selection, so one about to be replaced does not count.
        const qsizetype at = Text.indexOf(decimal);
        if (at >= 0)
            return { Key, static_cast<int>(at) + 1 };
    }
    return { Key };
}

bool SpinEditIsValidChar(QChar Key, const QString& Text, TValueType ValueType, bool Thousands, bool EditorEnabled,
    const TFormatSettings& Settings)
{
    const bool control = Key.unicode() < 0x20 || Key.unicode() == 0x7F;
    // A field closed to typing still lets control characters through, except Backspace, which
    // would change the text.
    if (!EditorEnabled)
        return control && Key != u'\b';
    // Signs are accepted at any position, as an exponent may need one ("1e-3"); a misplaced sign
    // is left for the reader to refuse.
    if (control || Key == u'+' || Key == u'-' || (Key >= u'0' && Key <= u'9'))
        return true;
    const QChar decimal = Settings.DecimalSeparator;
    if (ValueType == TValueType::vtFloat) {
        if (!Text.contains(decimal)) {
            const bool dotIsThousands = Thousands && Settings.ThousandSeparator == u'.';
            if (Key == decimal || (Key == u'.' && !dotIsThousands))
                return true;
        }
        // One exponent mark at most, in either case.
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
    // Both tests look at the original Value, and a limit counts only when its flag is set.
    if (Limits.CheckMinValue && Value < Limits.MinValue)
        result = Limits.MinValue;
    if (Limits.CheckMaxValue && Value > Limits.MaxValue)
        result = Limits.MaxValue;
    return result;
}

double SpinEditCheckValueRange(double Value, bool RaiseOnError, const TSpinEditLimits& Limits)
{
    const double result = SpinEditCheckValue(Value, Limits);
    // A difference from Value shows that a limit was crossed. Without RaiseOnError the moved value
    // is returned silently: 12 with an enforced maximum of 10 gives 10.
    if ((Limits.CheckMinValue || Limits.CheckMaxValue) && RaiseOnError && result != Value)
        throw ERangeError(SpinEditRangeMessage(Limits.MinValue, Limits.MaxValue));
    return result;
}

QString SpinEditRangeMessage(double MinValue, double MaxValue)
{
    QString text = QCoreApplication::translate("TMyBaseSpinEdit", "Value must be between %0:g and %1:g");
    // The numbers go in after translation, so a translated text may reorder the placeholders but
    // must keep them literally.
    text.replace(QLatin1String("%0:g"), Format(QStringLiteral("%g"), { MinValue }));
    text.replace(QLatin1String("%1:g"), Format(QStringLiteral("%g"), { MaxValue }));
    return text;
}
