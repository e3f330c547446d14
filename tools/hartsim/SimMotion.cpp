#include "SimMotion.h"

#include "SimDevice.h"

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
    if (Device.Dynamic.size() > 1)
        Device.Dynamic[1].Value = value;
    Device.PercentOfRange = percent;
    Device.Maker.LevelPercent = percent;
    if (Device.FixedCurrent == 0.0f)
        Device.LoopCurrent = 4.0f + 16.0f * percent / 100.0f;
}

} // namespace hartsim
