#pragma once
// Text rules of the spin edit, as pure functions over the number conventions: the clean-up of typed or
// pasted text, its conversion to a value, the value's text, the accepted characters and the limit check.

#include "platform/FormatSettings.h"
#include "platform/TObject.h"

#include <QString>

#include <optional>

enum class TValueType { vtInteger, vtFloat, vtHex };

LEVRA_EXCEPTION(ERangeError, Exception)

// The number Text says in a field of ValueType that shows thousands separators or not, read as the field
// reads what is typed or pasted into it, or nothing when it says none. Blanks at both ends are cut; a "." or
// "," that is neither separator is the decimal separator; a "." thousands separator alone in a field that
// shows none is the decimal separator too, as the "." key makes it; thousands separators count only between
// groups of three digits before the decimal separator; a float may carry an exponent ("1e3"). A text with no
// digit, with two decimal separators, with misplaced thousands separators or with anything else in it says
// no number: it is never read as another one.
// Places, where given, receives how many decimal places the text writes out (2 for "2,45" and "245e-2").
std::optional<double> SpinEditReadNumber(
    const QString& Text, TValueType ValueType, bool Thousands, const TFormatSettings& Settings, int* Places = nullptr);

// The value Text stands for (SpinEditReadNumber; with a display format, the text around the number, such as a
// unit, is cut first). Text that says no number reads as NoNumberValue (rounded for the whole-number kinds).
double SpinEditTextToValue(const QString& Text, TValueType ValueType, const QString& DisplayFormat, bool Thousands,
    double NoNumberValue, const TFormatSettings& Settings);

// The text of Value: by DisplayFormat (a FormatFloat mask) for floats that have one, else fixed notation
// with Decimal digits (number notation with Thousands); hexadecimal for vtHex; no decimals for vtInteger.
QString SpinEditValueToText(double Value, TValueType ValueType, const QString& DisplayFormat, bool Thousands,
    int Decimal, const TFormatSettings& Settings);

// The editing text of a formatted float field: "0" followed by "." and Decimal zeros.
QString SpinEditFocusedText(double Value, int Decimal, const TFormatSettings& Settings);

// What a typed character becomes in a field holding Text (the text less any selection the key replaces):
// the "." key is the decimal separator unless the field shows "." as its thousands separator; the decimal
// separator typed into a float field that has one already inserts nothing, the caret goes right behind that
// one instead (CaretTo).
struct TSpinEditKey {
    QChar Character;
    int CaretTo = -1;
};
TSpinEditKey SpinEditMapKey(
    QChar Key, const QString& Text, TValueType ValueType, bool Thousands, const TFormatSettings& Settings);

// Whether Key may be typed into a field holding Text.
bool SpinEditIsValidChar(QChar Key, const QString& Text, TValueType ValueType, bool Thousands, bool EditorEnabled,
    const TFormatSettings& Settings);

struct TSpinEditLimits {
    double MinValue = 0;
    double MaxValue = 0;
    bool CheckMinValue = false;
    bool CheckMaxValue = false;
};

// Value inside the enforced limits.
double SpinEditCheckValue(double Value, const TSpinEditLimits& Limits);
// As SpinEditCheckValue; with RaiseOnError, a value that had to be moved raises ERangeError
// "Value must be between <min> and <max>".
double SpinEditCheckValueRange(double Value, bool RaiseOnError, const TSpinEditLimits& Limits);
// The range message for the limits.
QString SpinEditRangeMessage(double MinValue, double MaxValue);
