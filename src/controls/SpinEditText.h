#pragma once
// Text rules of the spin edit, as pure functions over the number conventions: the clean-up of typed or
// pasted text, its conversion to a value, the value's text, the accepted characters and the limit check.

#include "platform/FormatSettings.h"
#include "platform/TObject.h"

#include <QString>

enum class TValueType { vtInteger, vtFloat, vtHex };

LEVRA_EXCEPTION(ERangeError, Exception)

// Cuts the blanks at both ends, drops thousands separators (when they differ from the decimal one), turns
// "." and "," that are not separators into the decimal separator, keeps only signs, digits and the
// separators; "" becomes "0" and a lone "-" becomes "-0".
QString SpinEditCleanText(const QString& Text, const TFormatSettings& Settings);

// The value Text stands for. Text that does not convert reads as MinValue (rounded for the whole-number
// kinds).
double SpinEditTextToValue(const QString& Text, TValueType ValueType, const QString& DisplayFormat, double MinValue,
    const TFormatSettings& Settings);

// The text of Value: by DisplayFormat (a FormatFloat mask) for floats that have one, else fixed notation
// with Decimal digits (number notation with Thousands); hexadecimal for vtHex; no decimals for vtInteger.
QString SpinEditValueToText(double Value, TValueType ValueType, const QString& DisplayFormat, bool Thousands,
    int Decimal, const TFormatSettings& Settings);

// The editing text of a formatted float field: "0" followed by "." and Decimal zeros.
QString SpinEditFocusedText(double Value, int Decimal, const TFormatSettings& Settings);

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
