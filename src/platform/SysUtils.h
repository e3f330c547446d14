#pragma once
// Number and text conversions with the platform layer's own semantics, which differ from printf and
// from QString::number in ways stored files and shown texts depend on: Format's "%f" means two
// decimals and "%x" is upper case, FloatToStr gives 15 significant digits, FormatFloat speaks its own
// mask language and Round rounds half to even. Every function takes the number conventions
// explicitly; the default argument is the program-wide DefaultFormatSettings().
//
// Conversions of bad text raise EConvertError with the platform's message; the Try forms report
// failure instead.

#include "platform/FormatSettings.h"
#include "platform/TObject.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <variant>

// One argument of Format: a signed or unsigned integer, a floating-point number or a text. Integers
// remember whether they came from a type of 32 bits or less, because "%x" and "%u" show a negative
// 32-bit value as its 32-bit pattern (-1 -> FFFFFFFF), as the platform's Integer does.
class TVarRec {
public:
    template <std::signed_integral T>
    TVarRec(T Value)
        : FValue(static_cast<int64_t>(Value))
        , FNarrow(sizeof(T) <= 4)
    {
    }
    template <std::unsigned_integral T>
    TVarRec(T Value)
        : FValue(static_cast<uint64_t>(Value))
        , FNarrow(sizeof(T) <= 4)
    {
    }
    template <std::floating_point T>
    TVarRec(T Value)
        : FValue(static_cast<double>(Value))
    {
    }
    TVarRec(const QString& Value)
        : FValue(Value)
    {
    }
    TVarRec(QStringView Value)
        : FValue(Value.toString())
    {
    }
    TVarRec(QLatin1StringView Value)
        : FValue(QString(Value))
    {
    }
    TVarRec(const char* Value)
        : FValue(QString::fromUtf8(Value))
    {
    }
    TVarRec(QChar Value)
        : FValue(QString(Value))
    {
    }
    // A bool or a plain char is almost always a mistake here; say so at compile time.
    TVarRec(bool) = delete;
    TVarRec(char) = delete;

    bool IsInteger() const { return FValue.index() <= 1; }
    bool IsFloat() const { return std::holds_alternative<double>(FValue); }
    bool IsText() const { return std::holds_alternative<QString>(FValue); }
    bool IsNarrow() const { return FNarrow; }
    bool IsNegative() const { return FValue.index() == 0 && std::get<0>(FValue) < 0; }
    // Integer accessors; only meaningful when IsInteger().
    int64_t AsInt64() const;
    // The value's bit pattern as unsigned: 64 bits, or 32 for a narrow negative value.
    uint64_t AsUnsigned() const;
    double AsFloat() const { return std::get<double>(FValue); }
    const QString& AsText() const { return std::get<QString>(FValue); }

private:
    std::variant<int64_t, uint64_t, double, QString> FValue;
    bool FNarrow = false;
};

// Formats Args into Fmt. A field is "%" [blanks] ["-"] [width | "*"] ["." (precision | "*")] type:
//   d  integer; the precision is the minimum number of digits, zero-filled ("%0.2d", "%.4d");
//   u  integer as unsigned;      x  integer as upper-case hexadecimal, precision as for d;
//   f  fixed, precision = decimals (default 2);   n  as f, with thousands separators;
//   e  scientific "d.ddE+ddd", precision = significant digits (default 15);
//   g  shortest of fixed and scientific, precision = significant digits (default 15);
//   s  text; the precision is the maximum number of characters;   %% a percent sign.
// Width pads with blanks on the left, or on the right with "-"; "0" before the width is just a digit
// of it ("%02d" pads with blanks). Blanks right after "%" are accepted and ignored. Integers go with
// d/u/x, floating-point numbers with e/f/g/n, texts with s; a mismatch, a missing argument or a
// malformed field raises EConvertError naming the format. Surplus arguments are ignored.
QString Format(
    const QString& Fmt, std::initializer_list<TVarRec> Args, const TFormatSettings& Settings = DefaultFormatSettings());

enum class TFloatFormat {
    ffGeneral, // shortest of fixed and scientific; Precision significant digits, trailing zeros dropped
    ffExponent, // "-d.ddd...E+dddd" with Precision digits and at least Digits exponent digits
    ffFixed, // "-ddd.ddd" with Digits decimals
    ffNumber, // as ffFixed, with thousands separators
};

// Floating-point number as text. NaN and the infinities give "NAN", "INF" and "-INF". The general
// form is fixed when the decimal exponent lies in -5 .. Precision - 1, otherwise "1.5E20" / "1E-7" (the
// exponent padded to Digits digits). Fixed forms with more integer digits than Precision fall back to
// the general form.
QString FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits,
    const TFormatSettings& Settings = DefaultFormatSettings());
// The general form with 15 significant digits: 0.1 + 0.2 -> "0.3", 1e20 -> "1E20".
QString FloatToStr(double Value, const TFormatSettings& Settings = DefaultFormatSettings());

// Formats Value by a mask of up to three sections "positive;negative;zero":
//   0 digit, always shown;  # digit, shown when significant;  . decimal point (the settings' separator,
//   written only when a decimal digit follows);  , thousands grouping anywhere in the section;
//   E+0 / E-0 scientific with at least as many exponent digits as zeros;  "..." or '...' literal text.
// The value is rounded to as many decimals as the section has placeholders after the point; integer
// digits beyond the placeholders are all written. A negative value without its own section gets a
// leading "-"; a value that rounds to zero takes the zero section. An empty mask gives FloatToStr.
// Example: "0.###" gives "1.5", "2", "0.25"; "#.###" gives ".25"; "0000." gives "0002".
QString FormatFloat(const QString& Mask, double Value, const TFormatSettings& Settings = DefaultFormatSettings());

// Reads a decimal number: optional blanks, sign, digits with the settings' decimal separator, an
// optional exponent ("1,5E-3" with a "," separator). No thousands separators. The largest double written
// with 15 digits ("1.79769313486232E308", just above it) reads as the largest double. Out-of-range or
// malformed text raises EConvertError "'<text>' is not a valid floating point value".
double StrToFloat(const QString& S, const TFormatSettings& Settings = DefaultFormatSettings());
bool TryStrToFloat(const QString& S, double& Value, const TFormatSettings& Settings = DefaultFormatSettings());
double StrToFloatDef(const QString& S, double Default, const TFormatSettings& Settings = DefaultFormatSettings());

// Reads an integer: optional leading blanks, sign, decimal digits or hexadecimal after "$" or "0x".
// Text outside the type's range or not a number raises EConvertError
// "'<text>' is not a valid integer value".
int32_t StrToInt(const QString& S);
bool TryStrToInt(const QString& S, int32_t& Value);
int32_t StrToIntDef(const QString& S, int32_t Default);
int64_t StrToInt64(const QString& S);
bool TryStrToInt64(const QString& S, int64_t& Value);
int64_t StrToInt64Def(const QString& S, int64_t Default);

QString IntToStr(int64_t Value);
// Upper-case hexadecimal with at least Digits digits; negative values show their two's complement in
// the argument's width (IntToHex(-1, 2) == "FFFFFFFF").
QString IntToHex(int32_t Value, int Digits);
QString IntToHex(uint32_t Value, int Digits);
QString IntToHex(int64_t Value, int Digits);
QString IntToHex(uint64_t Value, int Digits);

// Nearest integer, halves to the even one (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -2.5 -> -2). NaN, infinities
// and values outside the 64-bit range raise EInvalidArgument "Invalid floating point operation".
int64_t Round(double Value);
// Integer part toward zero; the same failures as Round.
int64_t Trunc(double Value);
// Fractional part with the value's sign: Frac(-1.25) == -0.25.
double Frac(double Value);
