#pragma once
// The range check of a threshold settings point's guarded values, with inclusive bounds:
// - both switches on: accepted when Min <= value <= Max; otherwise the bound is Max when the value lies
//   above Max (or is NaN), else Min;
// - only the Max switch on: accepted when value <= Max, bound Max (a NaN fails);
// - only the Min switch on: accepted when value >= Min, bound Min (a NaN fails);
// - neither switch on: always accepted.
// With Clamp a failing value is replaced by its bound and counts as accepted.

#include <cmath>
#include <type_traits>

template <class T> bool ThresholdLimitCheck(T& Value, T Max, bool MaxCheckOn, T Min, bool MinCheckOn, bool Clamp)
{
    bool isNaN = false;
    if constexpr (std::is_floating_point_v<T>)
        isNaN = std::isnan(Value);
    const bool aboveMax = isNaN || Value > Max;
    const bool belowMin = isNaN || Value < Min;
    bool accepted = true;
    T bound = Value;
    if (MaxCheckOn && MinCheckOn) {
        accepted = !aboveMax && !belowMin;
        bound = aboveMax ? Max : Min;
    } else if (MaxCheckOn) {
        accepted = !aboveMax;
        bound = Max;
    } else if (MinCheckOn) {
        accepted = !belowMin;
        bound = Min;
    }
    if (accepted)
        return true;
    if (!Clamp)
        return false;
    Value = bound;
    return true;
}
