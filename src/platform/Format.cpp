/*
 * Expands a printf-like format string with a list of typed arguments. TFormatter walks the string
 * once, copying plain text; at each '%' it parses a field, converts the next argument by the
 * field's type letter and pads the result to the width. The read position and the argument index
 * move forward only, so the order of calls decides which argument a field gets. A malformed field,
 * a missing argument or one of the wrong kind throws EConvertError, and no partial text is
 * returned. The TVarRec readers at the end settle how signed and unsigned integers are seen.
 */
#include "platform/SysUtils.h"

#include <algorithm>

namespace {

// Width and precision beyond this are clamped: a runaway "*" argument must not allocate gigabytes.
constexpr int MaxFieldSize = 4096;
// Floating-point precisions the platform accepts.
constexpr int MaxFloatPrecision = 18;

// One parsed "%[-][width][.precision]type" field; Type is held in lower case.
struct TFormatField {
    bool LeftJustify = false;
    int Width = 0;
    int Precision = -1; // -1: none given
    QChar Type;
};

[[noreturn]] void invalidFormat(const QString& fmt)
{
    throw EConvertError(QStringLiteral("Format '") + fmt + QStringLiteral("' invalid or incompatible with argument"));
}

[[noreturn]] void missingArgument(const QString& fmt)
{
    throw EConvertError(QStringLiteral("No argument for format '") + fmt + QStringLiteral("'"));
}

// Keeps references to the format string and settings and a view of the arguments, so it must not
// outlive the call that supplied them. The position and argument index are not reset, so one
// object serves one Run.
class TFormatter {
public:
    TFormatter(const QString& fmt, std::initializer_list<TVarRec> args, const TFormatSettings& settings)
        : FFmt(fmt)
        , FArgs(args)
        , FSettings(settings)
    {
    }

    QString Run()
    {
        QString out;
        out.reserve(FFmt.size() + 16);
        while (FPos < FFmt.size()) {
            const QChar c = FFmt.at(FPos++);
            if (c != u'%') {
                // "%%" stands for one percent sign and takes no argument. A '%' that ends the
                // string goes to ParseField, which throws.
                out += c;
            } else if (FPos < FFmt.size() && FFmt.at(FPos) == u'%') {
                out += u'%';
                ++FPos;
            } else {
                const TFormatField field = ParseField();
                out += Justify(Convert(field), field);
            }
        }
        // Arguments left over at the end are ignored.
        return out;
    }

private:
    const QString& FFmt;
    std::initializer_list<TVarRec> FArgs;
    const TFormatSettings& FSettings;
    qsizetype FPos = 0;
    size_t FNextArg = 0;

    const TVarRec& NextArg()
    {
        if (FNextArg >= FArgs.size())
            missingArgument(FFmt);
        return FArgs.begin()[FNextArg++];
    }

    // A run of digits, or "*" taking the next integer argument; -1 when neither is there.
    int ParseNumber()
    {
        if (FPos < FFmt.size() && FFmt.at(FPos) == u'*') {
            ++FPos;
            const TVarRec& arg = NextArg();
            if (!arg.IsInteger())
                invalidFormat(FFmt);
            // A negative "*" argument becomes 0; it does not turn on left justification.
            return static_cast<int>(std::clamp<int64_t>(arg.AsInt64(), 0, MaxFieldSize));
        }
        int value = -1;
        while (FPos < FFmt.size() && FFmt.at(FPos).isDigit() && FFmt.at(FPos).unicode() < 128) {
            // Clamping after each digit keeps the product small, so a long digit run cannot
            // overflow: "99999" reaches 999, then stays at 4096.
            value = std::min(std::max(value, 0) * 10 + (FFmt.at(FPos).unicode() - '0'), MaxFieldSize);
            ++FPos;
        }
        return value;
    }

    // The order matters: a "*" width takes its argument first, then a "*" precision, and Convert
    // takes the value last.
    TFormatField ParseField()
    {
        TFormatField field;
        while (FPos < FFmt.size() && FFmt.at(FPos) == u' ')
            ++FPos;
        if (FPos < FFmt.size() && FFmt.at(FPos) == u'-') {
            field.LeftJustify = true;
            ++FPos;
        }
        field.Width = std::max(ParseNumber(), 0);
        if (FPos < FFmt.size() && FFmt.at(FPos) == u'.') {
            ++FPos;
            // A point without a number means precision 0, not "none given": "%.f" writes no
            // decimals while "%f" writes two.
            field.Precision = std::max(ParseNumber(), 0);
        }
        if (FPos >= FFmt.size())
            invalidFormat(FFmt);
        // Lower-casing makes "%D" the same as "%d"; "%X" and "%x" both write upper-case digits.
        field.Type = FFmt.at(FPos++).toLower();
        return field;
    }

    QString Convert(const TFormatField& field)
    {
        switch (field.Type.unicode()) {
        case 'd':
        case 'u':
        case 'x':
            return ConvertInteger(field);
        case 'e':
        case 'f':
        case 'g':
        case 'n':
            return ConvertFloat(field);
        case 's':
            return ConvertText(field);
        default:
            invalidFormat(FFmt);
        }
    }

    QString ConvertInteger(const TFormatField& field)
    {
        const TVarRec& arg = NextArg();
        if (!arg.IsInteger())
            invalidFormat(FFmt);
        QString digits;
        bool negative = false;
        if (field.Type == u'x') {
            // AsUnsigned keeps the argument's own size, so a narrow -1 gives "FFFFFFFF" and a
            // 64-bit one sixteen F's.
            digits = QString::number(arg.AsUnsigned(), 16).toUpper();
        } else if (field.Type == u'u') {
            digits = QString::number(arg.AsUnsigned());
        } else if (arg.IsNegative()) {
            negative = true;
            // The magnitude of INT64_MIN does not fit an int64_t; take it as unsigned.
            digits = QString::number(uint64_t(0) - static_cast<uint64_t>(arg.AsInt64()));
        } else {
            // Read as unsigned because a value above INT64_MAX would turn negative through
            // AsInt64.
            digits = QString::number(arg.AsUnsigned());
        }
        // Precision is a minimum digit count, and the minus sign is added after the zeros: -5 with
        // "%.3d" gives "-005".
        if (field.Precision > digits.size())
            digits.prepend(QString(field.Precision - digits.size(), u'0'));
        return negative ? u'-' + digits : digits;
    }

    // For 'e' and 'g' the precision counts significant digits, 15 if none is given, and the
    // exponent has at least three digits. For 'f' and 'n' it counts decimals, two if none is
    // given; numbers with more than 18 integer digits come out in the general form.
    QString ConvertFloat(const TFormatField& field)
    {
        const TVarRec& arg = NextArg();
        if (!arg.IsFloat())
            invalidFormat(FFmt);
        const double value = arg.AsFloat();
        const int precision = field.Precision;
        switch (field.Type.unicode()) {
        case 'e':
            return FloatToStrF(
                value, TFloatFormat::ffExponent, precision < 0 ? 15 : clampPrecision(precision), 3, FSettings);
        case 'g':
            return FloatToStrF(
                value, TFloatFormat::ffGeneral, precision < 0 ? 15 : clampPrecision(precision), 3, FSettings);
        case 'n':
            return FloatToStrF(value, TFloatFormat::ffNumber, MaxFloatPrecision,
                precision < 0 ? 2 : std::min(precision, MaxFloatPrecision), FSettings);
        default:
            return FloatToStrF(value, TFloatFormat::ffFixed, MaxFloatPrecision,
                precision < 0 ? 2 : std::min(precision, MaxFloatPrecision), FSettings);
        }
    }

    static int clampPrecision(int precision) { return std::clamp(precision, 1, MaxFloatPrecision); }

    QString ConvertText(const TFormatField& field)
    {
        const TVarRec& arg = NextArg();
        if (!arg.IsText())
            invalidFormat(FFmt);
        // Precision is a maximum length here, in QChar units: "%.3s" cuts "abcdef" to "abc". The
        // -1 for "none given" must not reach left(), which would then return the whole text
        // anyway.
        if (field.Precision >= 0 && field.Precision < arg.AsText().size())
            return arg.AsText().left(field.Precision);
        return arg.AsText();
    }

    static QString Justify(const QString& text, const TFormatField& field)
    {
        // Width is a minimum: longer text is returned whole.
        if (text.size() >= field.Width)
            return text;
        const QString pad(field.Width - text.size(), u' ');
        return field.LeftJustify ? text + pad : pad + text;
    }
};

} // namespace

// Alternative 0 holds a signed value and alternative 1 an unsigned one; std::get throws for other
// kinds, so callers check IsInteger first.
int64_t TVarRec::AsInt64() const
{
    if (FValue.index() == 0)
        return std::get<0>(FValue);
    return static_cast<int64_t>(std::get<1>(FValue));
}

uint64_t TVarRec::AsUnsigned() const
{
    if (FValue.index() == 1)
        return std::get<1>(FValue);
    const int64_t value = std::get<0>(FValue);
    // A narrow negative value is cut to 32 bits first, otherwise sign extension would fill the
    // upper half: -1 gives 4294967295.
    if (FNarrow && value < 0)
        return static_cast<uint32_t>(value);
    return static_cast<uint64_t>(value);
}

QString Format(const QString& Fmt, std::initializer_list<TVarRec> Args, const TFormatSettings& Settings)
{
    return TFormatter(Fmt, Args, Settings).Run();
}
