#pragma once
// Change test of the echo models' floating-point setters: a NaN on either side always counts as a change,
// so a NaN written over a NaN is stored and reported again.

#include <cmath>

inline bool FloatDiffers(double OldValue, double NewValue)
{
    return std::isnan(OldValue) || std::isnan(NewValue) || OldValue != NewValue;
}
