#pragma once
// Measured values that move, so a trend or measurement window shows a live device: the primary value runs
// a slow triangle ramp or a sine between two values, and the level, the level percentage, the percent of
// range and the loop current follow it (the current as the device's 4 mA and 20 mA settings map the primary
// value, within 3.8 to 20.5 mA). Time counts from the device's creation on a clock a test can set.

#include <cstdint>

namespace hartsim {

class SimDevice;

struct SimMotion {
    enum Kind { None, Ramp, Sine };
    Kind MotionKind = None;
    float Minimum = 0;
    float Maximum = 1;
    double PeriodS = 60;

    // The primary value Seconds after the start: a ramp rises from Minimum to Maximum in half a period and
    // falls back in the other half; a sine starts at the middle. None or an empty range: Minimum.
    double ValueAt(double Seconds) const;
    // Percent of the range (0 to 100) at Seconds.
    double PercentAt(double Seconds) const;
};

// Writes the moving values of Device for the time Ms after its start (nothing for MotionKind None).
void ApplySimMotion(SimDevice& Device, int64_t Ms);

} // namespace hartsim
