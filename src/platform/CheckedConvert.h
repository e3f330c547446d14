#pragma once
// Conversions of numbers that come from outside (a device's reply, a file) into the narrower types the
// program keeps them in. A float-to-integer or double-to-single conversion whose value does not fit is
// undefined behaviour in C++; these answer nothing (or clamp, for the callers whose format says so) instead.

#include <algorithm>
#include <cmath>
#include <concepts>
#include <limits>
#include <optional>

// The whole part of Value (truncated toward zero) as an Int; nullopt for NaN, an infinity or a whole part
// that Int cannot hold.
template <std::integral Int> std::optional<Int> CheckedTrunc(double Value)
{
    if (!std::isfinite(Value))
        return std::nullopt;
    const double whole = std::trunc(Value);
    // The bounds as doubles: the lower one is exact (a power of two or 0), the upper one is the first
    // power of two past the type, so every double below it converts.
    constexpr double lower = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double upperExclusive = static_cast<double>(std::numeric_limits<Int>::max() / 2 + 1) * 2.0;
    if (whole < lower || whole >= upperExclusive)
        return std::nullopt;
    return static_cast<Int>(whole);
}

// Value rounded to the nearest whole number (halves away from zero) as an Int; nullopt as CheckedTrunc.
template <std::integral Int> std::optional<Int> CheckedRound(double Value)
{
    return CheckedTrunc<Int>(std::round(Value));
}

// The whole part of Value clamped into Int's range; NaN gives NaNValue.
template <std::integral Int> Int ClampedTrunc(double Value, Int NaNValue = 0)
{
    if (std::isnan(Value))
        return NaNValue;
    if (const std::optional<Int> whole = CheckedTrunc<Int>(Value))
        return *whole;
    return Value < 0 ? std::numeric_limits<Int>::min() : std::numeric_limits<Int>::max();
}

// Value rounded to the nearest single when it is finite and rounds to one (a text of the largest single
// with 15 digits lies a little above it and still does); nullopt otherwise.
inline std::optional<float> CheckedSingle(double Value)
{
    constexpr double largest = std::numeric_limits<float>::max();
    // Half a unit in the last place above the largest single: from there on a value rounds to infinity.
    constexpr double roundsToInfinity = largest + 0x1p103;
    if (!std::isfinite(Value) || std::fabs(Value) >= roundsToInfinity)
        return std::nullopt;
    return static_cast<float>(std::clamp(Value, -largest, largest));
}

// A value typed or read from a file for a device's single: CheckedSingle, and also nullopt for a value
// other than 0 that a single cannot hold at all but as 0 (1e-46: below the smallest single), which would
// otherwise reach the device as 0 without a word.
inline std::optional<float> CheckedNonZeroSingle(double Value)
{
    const std::optional<float> single = CheckedSingle(Value);
    if (single && *single == 0.0f && Value != 0.0)
        return std::nullopt;
    return single;
}
