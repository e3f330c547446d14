#include "SimMotion.h"

#include "SimDevice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hartsim {

double SimMotion::PercentAt(double Seconds) const
{
    if (MotionKind == None || !(PeriodS > 0))
        return 0;
    const double phase = std::fmod(Seconds / PeriodS, 1.0);
    if (MotionKind == Ramp)
        return 100.0 * (phase < 0.5 ? 2 * phase : 2 * (1 - phase));
    return 50.0 + 50.0 * std::sin(2 * std::numbers::pi * phase);
}

double SimMotion::ValueAt(double Seconds) const
{
    if (!(Maximum > Minimum))
        return Minimum;
    return Minimum + (Maximum - Minimum) * PercentAt(Seconds) / 100.0;
}

namespace {

// A loop current stays between the saturation limits of a 4-20 mA output.
constexpr float LowestCurrent = 3.8f;
constexpr float HighestCurrent = 20.5f;

// The percent of the 4-20 mA range at Value: of the device's 4 mA and 20 mA settings when it has them,
// else MotionPercent.
float PercentOfCurrentRange(const SimDevice& Device, float Value, float MotionPercent)
{
    if (!Device.CurrentRangeParams)
        return MotionPercent;
    const auto [at4, at20] = *Device.CurrentRangeParams;
    const double low = Device.Maker.Params.at(static_cast<size_t>(at4)).Value;
    const double high = Device.Maker.Params.at(static_cast<size_t>(at20)).Value;
    if (low == high)
        return MotionPercent;
    const double percent = 100.0 * (Value - low) / (high - low);
    const double lowest = 100.0 * (LowestCurrent - 4.0) / 16.0;
    const double highest = 100.0 * (HighestCurrent - 4.0) / 16.0;
    return static_cast<float>(std::clamp(percent, lowest, highest));
}

} // namespace

void ApplySimMotion(SimDevice& Device, int64_t Ms)
{
    const SimMotion& motion = Device.Motion;
    if (motion.MotionKind == SimMotion::None)
        return;
    const double seconds = static_cast<double>(Ms) / 1000.0;
    const auto value = static_cast<float>(motion.ValueAt(seconds));
    const auto percent = static_cast<float>(motion.Maximum > motion.Minimum ? motion.PercentAt(seconds) : 0.0);
    if (Device.Dynamic.isEmpty())
        Device.Dynamic.append(SimVariable {});
    Device.Dynamic[0].Value = value;
    // The level follows the primary value where the device reports it apart.
    if (Device.Dynamic.size() > 1 && Device.SecondFollowsPrimary)
        Device.Dynamic[1].Value = value;
    Device.PercentOfRange = PercentOfCurrentRange(Device, value, percent);
    Device.Maker.LevelPercent = percent;
    if (Device.FixedCurrent == 0.0f)
        Device.LoopCurrent = 4.0f + 16.0f * Device.PercentOfRange / 100.0f;
    if (Device.OnMotion)
        Device.OnMotion(Device);
}

} // namespace hartsim
