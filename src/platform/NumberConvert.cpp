#include "platform/SysUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr int MaxHexDigits = 64;

[[noreturn]] void invalidFloat(const QString& s)
{
    throw EConvertError(u'\'' + s + QStringLiteral("' is not a valid floating point value"));
}

[[noreturn]] void invalidInteger(const QString& s)
{
    throw EConvertError(u'\'' + s + QStringLiteral("' is not a valid integer value"));
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Copies a run of decimal digits into out; returns how many there were.
int takeDigits(const QString& s, qsizetype& i, std::string& out)
{
    int count = 0;
    for (; i < s.size() && isAsciiDigit(s.at(i)); ++i, ++count)
        out += static_cast<char>(s.at(i).unicode());
    return count;
}

void skipBlanks(const QString& s, qsizetype& i)
{
    while (i < s.size() && s.at(i) == u' ')
        ++i;
}

// Rewrites the platform's number syntax into the neutral form from_chars reads ("-12.5e-3"); empty
// when the text is not a number.
std::string neutralNumber(const QString& s, QChar decimalSeparator)
{
    std::string out;
    qsizetype i = 0;
    skipBlanks(s, i);
    if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-'))
        out += s.at(i++) == u'-' ? "-" : "";
    int digits = takeDigits(s, i, out);
    if (i < s.size() && s.at(i) == decimalSeparator) {
        ++i;
        out += '.';
        digits += takeDigits(s, i, out);
    }
    if (digits == 0)
        return {};
    if (i < s.size() && (s.at(i) == u'E' || s.at(i) == u'e')) {
        ++i;
        out += 'e';
        if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-'))
            out += s.at(i++) == u'-' ? "-" : "";
        if (takeDigits(s, i, out) == 0)
            return {};
    }
    skipBlanks(s, i);
    return i == s.size() ? out : std::string();
}

bool parseNeutral(const std::string& text, double& value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec == std::errc() && result.ptr == end)
        return true;
    if (result.ec != std::errc::result_out_of_range)
        return false;
    // Out of range either way: a value too small for a double reads as zero, one too large is refused,
    // except the largest double as 15 significant digits write it ("1.79769313486232E308" lies just
    // above it), which reads as the largest double again.
    long double wide = 0;
    const auto wideResult = std::from_chars(text.data(), end, wide);
    if (wideResult.ec != std::errc())
        return false;
    constexpr long double roundedMax = 1.797693134862325e308L;
    if (std::fabs(wide) < roundedMax && std::fabs(wide) > std::numeric_limits<double>::max()) {
        value = std::copysign(std::numeric_limits<double>::max(), static_cast<double>(wide));
        return true;
    }
    if (std::fabs(wide) > std::numeric_limits<double>::max())
        return false;
    value = static_cast<double>(wide);
    return true;
}

int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Reads an integer as the platform does: leading blanks, a sign, decimal digits or hexadecimal after
// "$" / "0x". Decimal text must lie within -(maxDecimal + 1) .. maxDecimal; hexadecimal text may use
// the whole unsigned range of the type's width (it is a bit pattern, "$FFFFFFFF" = -1 for 32 bits).
bool parseInteger(const QString& s, uint64_t maxDecimal, uint64_t maxHex, int64_t& value)
{
    qsizetype i = 0;
    skipBlanks(s, i);
    bool negative = false;
    if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-'))
        negative = s.at(i++) == u'-';
    unsigned base = 10;
    if (i < s.size() && s.at(i) == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s.at(i) == u'0' && (s.at(i + 1) == u'x' || s.at(i + 1) == u'X')) {
        base = 16;
        i += 2;
    }
    if (i == s.size())
        return false;
    const uint64_t limit = base == 16 ? maxHex : maxDecimal + (negative ? 1 : 0);
    uint64_t magnitude = 0;
    for (; i < s.size(); ++i) {
        const int digit = digitValue(s.at(i));
        if (digit < 0 || unsigned(digit) >= base || magnitude > (limit - digit) / base)
            return false;
        magnitude = magnitude * base + digit;
    }
    if (base == 16 && maxHex == std::numeric_limits<uint32_t>::max())
        magnitude = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(magnitude)));
    value = static_cast<int64_t>(negative ? uint64_t(0) - magnitude : magnitude);
    return true;
}

QString hexText(uint64_t value, int digits)
{
    QString text = QString::number(value, 16).toUpper();
    const int width = std::clamp(digits, 0, MaxHexDigits);
    if (text.size() < width)
        text.prepend(QString(width - text.size(), u'0'));
    return text;
}

int64_t checkedInteger(double value)
{
    // 2^63 is exact in a double; anything at or beyond it does not fit.
    constexpr double Limit = 9223372036854775808.0;
    if (!std::isfinite(value) || value >= Limit || value < -Limit)
        throw EInvalidArgument(QStringLiteral("Invalid floating point operation"));
    return static_cast<int64_t>(value);
}

} // namespace

bool TryStrToFloat(const QString& S, double& Value, const TFormatSettings& Settings)
{
    const std::string text = neutralNumber(S, Settings.DecimalSeparator);
    double parsed = 0;
    if (text.empty() || !parseNeutral(text, parsed))
        return false;
    Value = parsed;
    return true;
}

double StrToFloat(const QString& S, const TFormatSettings& Settings)
{
    double value = 0;
    if (!TryStrToFloat(S, value, Settings))
        invalidFloat(S);
    return value;
}

double StrToFloatDef(const QString& S, double Default, const TFormatSettings& Settings)
{
    double value = 0;
    return TryStrToFloat(S, value, Settings) ? value : Default;
}

bool TryStrToInt64(const QString& S, int64_t& Value)
{
    int64_t parsed = 0;
    if (!parseInteger(S, std::numeric_limits<int64_t>::max(), std::numeric_limits<uint64_t>::max(), parsed))
        return false;
    Value = parsed;
    return true;
}

bool TryStrToInt(const QString& S, int32_t& Value)
{
    int64_t parsed = 0;
    if (!parseInteger(S, std::numeric_limits<int32_t>::max(), std::numeric_limits<uint32_t>::max(), parsed))
        return false;
    Value = static_cast<int32_t>(parsed);
    return true;
}

int32_t StrToInt(const QString& S)
{
    int32_t value = 0;
    if (!TryStrToInt(S, value))
        invalidInteger(S);
    return value;
}

int32_t StrToIntDef(const QString& S, int32_t Default)
{
    int32_t value = 0;
    return TryStrToInt(S, value) ? value : Default;
}

int64_t StrToInt64(const QString& S)
{
    int64_t value = 0;
    if (!TryStrToInt64(S, value))
        invalidInteger(S);
    return value;
}

int64_t StrToInt64Def(const QString& S, int64_t Default)
{
    int64_t value = 0;
    return TryStrToInt64(S, value) ? value : Default;
}

QString IntToStr(int64_t Value)
{
    return QString::number(Value);
}

QString IntToHex(int32_t Value, int Digits)
{
    return hexText(static_cast<uint32_t>(Value), Digits);
}

QString IntToHex(uint32_t Value, int Digits)
{
    return hexText(Value, Digits);
}

QString IntToHex(int64_t Value, int Digits)
{
    return hexText(static_cast<uint64_t>(Value), Digits);
}

QString IntToHex(uint64_t Value, int Digits)
{
    return hexText(Value, Digits);
}

int64_t Round(double Value)
{
    // nearbyint follows the default rounding mode, round-half-to-even, like the platform's Round.
    return checkedInteger(std::nearbyint(Value));
}

int64_t Trunc(double Value)
{
    return checkedInteger(std::trunc(Value));
}

double Frac(double Value)
{
    double integral = 0;
    return std::modf(Value, &integral);
}
