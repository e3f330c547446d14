/*
 * Does the echo viewer's arithmetic: gain per sample, conversion of AD levels to microvolts, the
 * peak near a distance, the threshold staircase and the axis range. Parameter values arrive as
 * doubles and pass a checked truncation before they are used as integers. The staircase is built
 * in two stages: EchoViewerStaircaseOf decodes the threshold into start, step and floor, and
 * EchoViewerStaircaseLineOf lays these along the samples. With LineMode on, the second stage
 * subtracts the gains and converts with the same level table as the sample curve, so both share
 * one scale.
 */
#include "echowindows/rules/EchoViewerRules.h"

#include "hart/EchoSampleArithmetic.h"

#include <algorithm>
#include <cmath>
#include <limits>

std::optional<int64_t> EchoViewerCheckedTrunc(double Value, int64_t Min, int64_t Max)
{
    // Must come first: NaN would pass both range comparisons below, and converting it to an
    // integer is undefined.
    if (!std::isfinite(Value))
        return std::nullopt;
    const double truncated = std::trunc(Value);
    // The range applies to the truncated value, so 65535.9 still fits a maximum of 65535 and -0.5
    // fits a minimum of 0.
    if (truncated < static_cast<double>(Min) || truncated > static_cast<double>(Max))
        return std::nullopt;
    return static_cast<int64_t>(truncated);
}

uint16_t EchoViewerDistanceGain(int Index, std::optional<double> P98)
{
    if (!P98)
        return 0;
    const std::optional<int64_t> code = EchoViewerCheckedTrunc(*P98, 0, std::numeric_limits<uint16_t>::max());
    if (!code)
        return 0;
    // The code curves end long before the 16-bit sample position; later samples keep the last position.
    const auto position = static_cast<uint16_t>(std::clamp(Index, 0, int(std::numeric_limits<uint16_t>::max())));
    return LookupCodeCurveValue(position, false, static_cast<float>(*code));
}

std::vector<uint16_t> EchoViewerDistanceGains(int Count, std::optional<double> P98)
{
    constexpr int positions = std::numeric_limits<uint16_t>::max() + 1;
    std::vector<uint16_t> gains;
    if (Count <= 0 || !P98)
        return gains;
    gains.resize(static_cast<size_t>(Count));
    bool any = false;
    for (int i = 0; i < Count && i < positions; ++i) {
        gains[static_cast<size_t>(i)] = EchoViewerDistanceGain(i, P98);
        any = any || gains[static_cast<size_t>(i)] != 0;
    }
    // Samples beyond the last 16-bit position keep its gain.
    if (Count > positions)
        std::fill(gains.begin() + positions, gains.end(), gains[positions - 1]);
    // A curve of zeros alone is returned empty, just as without P98, so an empty vector is the one
    // sign for no gain.
    if (!any)
        gains.clear();
    return gains;
}

namespace {

// The level table's value of every 16-bit level, worked out once: a recording of a million samples looks
// up one per sample and more for its staircase.
double microvoltOfLevel(uint16_t Level)
{
    // Built on the first call and then kept; C++ runs this initialisation once even if several
    // threads arrive together. With 65536 entries every uint16_t is a valid index.
    static const std::vector<double> table = [] {
        std::vector<double> values(std::numeric_limits<uint16_t>::max() + 1);
        // The counter is wider than 16 bits on purpose: a uint16_t would wrap from 65535 to 0 and
        // the loop would not end.
        for (size_t level = 0; level < values.size(); ++level)
            values[level] = InterpolateByTableIndex(static_cast<uint16_t>(level), 0);
        return values;
    }();
    return table[Level];
}

} // namespace

double EchoViewerMicrovolt(uint16_t AD, uint16_t Gain, uint16_t MinAD, double Divider)
{
    // Takes the gain off but does not go below MinAD. With Gain 1000 and MinAD 500, AD 5000 gives
    // 4000, while AD 1400 gives 500. The result stays within 0 to 65535, so the cast below loses
    // nothing.
    const int reduced = int(AD) > int(Gain) + int(MinAD) ? int(AD) - int(Gain) : int(MinAD);
    return microvoltOfLevel(static_cast<uint16_t>(reduced)) / Divider;
}

std::optional<int> EchoViewerFindPeakSample(const std::vector<uint16_t>& AD, double Distance, double OneSampleDistance)
{
    const int n = static_cast<int>(AD.size());
    if (n == 0 || !std::isfinite(OneSampleDistance) || !(OneSampleDistance > 0))
        return std::nullopt;
    // The margin of 10 keeps the centre plus or minus 5 inside the int range.
    constexpr int64_t reach = std::numeric_limits<int32_t>::max() - 10;
    const std::optional<int64_t> centre = EchoViewerCheckedTrunc(Distance / OneSampleDistance, -reach, reach);
    if (!centre)
        return std::nullopt;
    const int c = static_cast<int>(*centre);
    // The window holds ten samples, five before the centre and four after it: centre 100 searches
    // 95 to 104. It is clipped at the start of the data, and a centre of -5 or less finds nothing.
    int start = std::max(c - 5, 0);
    // A window wholly past the data moves to the last five samples: with 50 samples and centre 200
    // it searches 45 to 49.
    if (start > n - 1)
        start = std::max(n - 5, 0);
    std::optional<int> winner;
    uint16_t best = 0;
    // Only a strictly greater level replaces the best, so the first of equal peaks wins and a
    // window of zeros has no winner.
    for (int i = start; i < c + 5 && i < n; ++i)
        if (AD[static_cast<size_t>(i)] > best) {
            best = AD[static_cast<size_t>(i)];
            winner = i;
        }
    return winner;
}

QString EchoViewerThresholdText(double ThresholdValue)
{
    // This format adds no trailing zeros or padding, so 1234 gives exactly "1234"; the staircase
    // reads its digits from this text.
    return QString::number(ThresholdValue, 'g', 15);
}

std::optional<TEchoViewerStaircase> EchoViewerStaircaseOf(
    double ThresholdValue, double P67, double P68, std::optional<double> P82)
{
    const QString text = EchoViewerThresholdText(ThresholdValue);
    // The threshold serves as four separate digits, not as a quantity. 123 is too short, "12.5"
    // fails on its point, and of 12345 only the first four count.
    if (text.size() < 4)
        return std::nullopt;
    std::array<int, 4> digit {};
    for (int i = 0; i < 4; ++i) {
        if (!text.at(i).isDigit() || text.at(i).digitValue() < 0)
            return std::nullopt;
        digit[static_cast<size_t>(i)] = text.at(i).digitValue();
    }
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t highest = std::numeric_limits<int32_t>::max();
    // For threshold 1234 with P68 4000 and P67 500, level is 3500 - 2250 = 1250 and floor is 500 +
    // 100 + 100 = 700. A value outside the 32-bit range means no staircase at all.
    const std::optional<int64_t> level = EchoViewerCheckedTrunc(P68 * 0.875 - 2250, lowest, highest);
    const std::optional<int64_t> floor = EchoViewerCheckedTrunc(P67 + 100 + 50.0 * digit[1], lowest, highest);
    const std::optional<int64_t> proximity
        = P82 ? EchoViewerCheckedTrunc(*P82, lowest, highest) : std::optional<int64_t>(0);
    if (!level || !floor || !proximity)
        return std::nullopt;
    // The minimum of 900 applies before the last digit's share is added: 1250 + 250 * 4 gives a
    // start of 2250 in the example.
    TEchoViewerStaircase stairs;
    // The device computes the start level in 16 bits.
    stairs.Start = static_cast<uint16_t>(std::max<int64_t>(900, *level) + 250 * digit[3]);
    // An odd P82 turns this on. A negative odd number has remainder -1, hence the test against 0
    // rather than for 1.
    stairs.Proximity = (*proximity % 2) != 0;
    // Scales the start to seven eighths, rounded towards zero: 2250 becomes 1968.
    if (stairs.Proximity)
        stairs.Start = static_cast<int>(std::trunc(stairs.Start * 0.875));
    // Threshold 1234 gives steps of (3 + 1) * 25 = 100 in height and (1 + 1) * 4 = 8 samples in
    // length. Adding 1 keeps both above zero for any digit, and the line builder divides by the
    // length.
    stairs.StepHeight = (digit[2] + 1) * 25;
    stairs.StepLength = (digit[0] + 1) * 4;
    stairs.Floor = static_cast<int>(*floor);
    return stairs;
}

TEchoViewerStaircaseLine EchoViewerStaircaseLineOf(const std::vector<double>& X, const std::vector<uint16_t>& Gains,
    const TEchoViewerStaircase& Stairs, double StartDistance, int CurvePoints, bool LineMode, double Divider)
{
    TEchoViewerStaircaseLine result;
    const int n = static_cast<int>(X.size());
    int k = -1;
    // Looks for the first sample at or beyond the start distance. The last sample is left out, so
    // a line that could begin only there stays empty.
    for (int i = 0; i + 1 < n; ++i)
        if (!(X[static_cast<size_t>(i)] < StartDistance)) {
            k = i;
            break;
        }
    if (k < 0)
        return result;
    // One point per sample and one more at each step's edge, at most one edge per step length.
    const size_t points
        = static_cast<size_t>(n - k) + static_cast<size_t>((n - k) / std::max(Stairs.StepLength, 1)) + 2;
    result.X.reserve(points);
    result.Y.reserve(points);
    result.AD.reserve(points);
    const int floor = Stairs.Floor;
    bool latched = false;
    // The latch makes this depend on call order: samples must come in rising order. Once the level
    // less the gain no longer exceeds the floor, the line stays on the floor, even if a later gain
    // is smaller.
    const auto value = [&](int i, int Level) {
        if (!LineMode)
            return double(Level);
        // The floor comes from a file and may lie anywhere in the int range: the sums are taken in 64 bits.
        const int64_t gain = i < static_cast<int>(Gains.size()) ? Gains[static_cast<size_t>(i)] : 0;
        int64_t w = floor;
        if (Level > gain + floor && !latched)
            w = Level - gain;
        else
            latched = true;
        // The clamp has to precede the cast, which would otherwise wrap a negative or oversized
        // level into a wrong table position.
        return microvoltOfLevel(static_cast<uint16_t>(std::clamp<int64_t>(w, 0, 65535))) / Divider;
    };
    // Fills the three lists together so that they keep equal length. Adding the same sample twice
    // with different levels draws a vertical edge.
    const auto add = [&](int i, int Level) {
        result.X.push_back(X[static_cast<size_t>(i)]);
        result.Y.push_back(value(i, Level));
        result.AD.push_back(double(Level));
    };
    int level = Stairs.Start;
    int pending = Stairs.Start;
    for (int i = k; i < n; ++i) {
        add(i, level);
        // The first sample keeps the start level, and on the floor there is nothing left to step
        // down.
        if (level > floor && i > k) {
            // Counts whole steps since the first sample. With start 2250, height 100 and length 8,
            // sample k + 7 still has 2250, but the level pending for k + 8 is 2150.
            level = Stairs.Start - ((i - k) / Stairs.StepLength) * Stairs.StepHeight;
            if (level < floor) {
                level = floor;
                pending = floor;
            } else if (i + 1 < CurvePoints - 1) {
                // The next step's level, held at the floor like the level itself.
                pending = std::max(floor, Stairs.Start - ((i - k + 1) / Stairs.StepLength) * Stairs.StepHeight);
            }
            // The drop is drawn at the last sample of a step: k + 7 gets a second point at 2150,
            // and the next sample goes on from there.
            if (pending != level) {
                add(i, pending);
                level = pending;
            }
        }
    }
    return result;
}

std::pair<double, double> EchoViewerDistanceRange(
    std::optional<std::pair<double, double>> Samples, std::optional<double> EchoListMax, bool ADView)
{
    double low = 0;
    double high = 1;
    // Samples take precedence; the echo list's maximum counts only when there are none.
    if (Samples) {
        const auto [minimum, maximum] = *Samples;
        // Taking 5 % of the absolute value moves the lower end outwards for either sign: 2 gives
        // 1.9, -2 gives -2.1.
        low = ADView ? minimum - 0.05 * std::fabs(minimum) : 0;
        high = 1.2 * maximum;
    } else if (EchoListMax) {
        high = 1.2 * *EchoListMax;
    }
    if (!std::isfinite(low))
        low = 0;
    // Follows the repair of the lower end because it builds on it. A maximum of 0 outside the AD
    // view gives 0 to 1.
    if (!std::isfinite(high) || !(high > low))
        high = low + 1;
    return { low, high };
}

double EchoViewerRoundDistance(double Distance, uint8_t UnitCode)
{
    // Code 49 rounds to whole numbers, other codes to three decimals: 1.23456 becomes 1.235.
    // Halves round away from zero.
    return UnitCode == 49 ? std::round(Distance) : std::round(Distance * 1000) / 1000;
}

TEchoViewerView EchoViewerViewOf(int32_t DevTypeID)
{
    // Tested on its own because any id not listed below gets the microvolt view.
    if (DevTypeID == -1)
        return TEchoViewerView::None;
    return DevTypeID == 38716 || DevTypeID == 38718 ? TEchoViewerView::AD : TEchoViewerView::Microvolt;
}
