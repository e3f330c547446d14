#pragma once
// Internal to the platform's number formatting: a double as decimal digits, rounded as stored files
// and shown texts expect (see MaxFloatDigits).

#include <string>

struct TFloatRec {
    enum class TKind { Finite, NaN, PositiveInfinity, NegativeInfinity };
    TKind Kind = TKind::Finite;
    bool Negative = false;
    // The value is 0.Digits x 10^Exponent; no trailing zeros; empty for zero (then Negative is false).
    std::string Digits;
    int Exponent = 0;

    bool IsZero() const { return Kind == TKind::Finite && Digits.empty(); }
};

// The platform reads 18 significant digits of the value's exact binary expansion and rounds those
// half away from zero, so 0.125 at two decimals gives 0.13 (printf's exact-tie rule would give 0.12).
constexpr int MaxFloatDigits = 18;

// Decimal digits of Value rounded to at most Precision significant digits (1..18) and at most Decimals
// digits after the decimal point (pass a large number for "no limit").
TFloatRec FloatToDecimal(double Value, int Precision, int Decimals);
