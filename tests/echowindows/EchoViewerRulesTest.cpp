// The echo file viewer's arithmetic: peak search, staircase parameters and line, microvolt values and the
// distance range, including values from a damaged or hand-edited file.

#include "echowindows/rules/EchoViewerRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinite = std::numeric_limits<double>::infinity();

} // namespace

TEST(EchoViewerRules, PeakSearchStaysInsideTheSamples)
{
    const std::vector<uint16_t> curve { 10, 40, 90, 90, 30, 20, 10, 5, 0, 0, 0, 70 };
    struct Case {
        const char* Name;
        std::vector<uint16_t> AD;
        double Distance;
        double OneSample;
        std::optional<int> Expected;
    };
    const Case cases[] = {
        { "first of two equal largest", curve, 0.3, 0.1, 2 },
        { "window reaches five samples on", curve, 1.0, 0.1, 11 },
        { "window starts five samples back", curve, 1.2, 0.1, 11 },
        { "echo before the start", curve, -0.1, 0.1, 2 },
        { "echo beyond the last of three samples", { 5, 9, 7 }, 10.0, 0.1, 1 },
        { "echo beyond the last of many samples", curve, 50.0, 0.1, 11 },
        { "one-sample distance of 0", curve, 0.3, 0.0, std::nullopt },
        { "one-sample distance not a number", curve, 0.3, notANumber, std::nullopt },
        { "distance not a number", curve, notANumber, 0.1, std::nullopt },
        { "distance far out of range", curve, 1e300, 1e-300, std::nullopt },
        { "window of zeros", { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }, 0.5, 0.1, std::nullopt },
        { "no samples", {}, 0.5, 0.1, std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(EchoViewerFindPeakSample(c.AD, c.Distance, c.OneSample), c.Expected) << c.Name;
}

TEST(EchoViewerRules, StaircaseParametersFromTheThresholdDigits)
{
    // A=1, B=2, C=3, D=4.
    const auto stairs = EchoViewerStaircaseOf(1234, 50, 4000, std::nullopt);
    ASSERT_TRUE(stairs);
    // Start: 4000 x 0.875 - 2250 = 1250 (above 900), plus 250 per D: 2250. Step: (C + 1) x 25 high, (A + 1) x 4
    // samples long. Floor: P67 50 + 100 + 50 per B: 250.
    EXPECT_EQ(stairs->Start, 2250);
    EXPECT_EQ(stairs->StepHeight, 100);
    EXPECT_EQ(stairs->StepLength, 8);
    EXPECT_EQ(stairs->Floor, 250);
    EXPECT_FALSE(stairs->Proximity);
    // A low P68 starts at 900.
    EXPECT_EQ(EchoViewerStaircaseOf(1230, 0, 100, std::nullopt)->Start, 900);

    const auto near = EchoViewerStaircaseOf(1234, 50, 4000, 3.0);
    ASSERT_TRUE(near);
    EXPECT_TRUE(near->Proximity);
    // Near the sensor the start is 2250 x 0.875 = 1968.75, cut to 1968.
    EXPECT_EQ(near->Start, 1968);
    EXPECT_FALSE(EchoViewerStaircaseOf(1234, 50, 4000, 2.0)->Proximity);
}

TEST(EchoViewerRules, NoStaircaseFromAnUnusableThresholdOrParameter)
{
    struct Case {
        const char* Name;
        double Threshold, P67, P68;
        std::optional<double> P82;
    };
    const Case cases[] = {
        { "text shorter than four characters", 123, 50, 4000, std::nullopt },
        { "a point among the first four", 12.5, 50, 4000, std::nullopt },
        { "a sign first", -1234, 50, 4000, std::nullopt },
        { "threshold not a number", notANumber, 50, 4000, std::nullopt },
        { "P68 not a number", 1234, 50, notANumber, std::nullopt },
        { "P68 far out of range", 1234, 50, 1e30, std::nullopt },
        { "P67 infinite", 1234, infinite, 4000, std::nullopt },
        { "P82 not a number", 1234, 50, 4000, notANumber },
        { "P82 far out of range", 1234, 50, 4000, -1e40 },
    };
    for (const Case& c : cases)
        EXPECT_FALSE(EchoViewerStaircaseOf(c.Threshold, c.P67, c.P68, c.P82)) << c.Name;
}

TEST(EchoViewerRules, StaircaseStepsDownToItsFloorAndNeverBelow)
{
    std::vector<double> x;
    for (int i = 0; i < 40; ++i)
        x.push_back(i * 0.1);
    const std::vector<uint16_t> noGain(x.size(), 0);
    TEchoViewerStaircase stairs;
    stairs.Start = 1000;
    stairs.StepHeight = 100;
    stairs.StepLength = 4;
    stairs.Floor = 750;
    // Level view: starts at the first sample not before 0.5 m.
    const TEchoViewerStaircaseLine levels
        = EchoViewerStaircaseLineOf(x, noGain, stairs, 0.5, static_cast<int>(x.size()), false, 1.0);
    ASSERT_FALSE(levels.X.empty());
    ASSERT_EQ(levels.Y.size(), levels.X.size());
    EXPECT_EQ(levels.AD, levels.Y) << "the level view draws the A/D levels";
    EXPECT_DOUBLE_EQ(levels.X.front(), 0.5);
    EXPECT_DOUBLE_EQ(levels.Y.front(), 1000);
    double lowest = 1e9;
    int edges = 0;
    for (size_t i = 0; i < levels.X.size(); ++i) {
        lowest = std::min(lowest, levels.Y[i]);
        if (i > 0 && levels.X[i] == levels.X[i - 1])
            ++edges;
    }
    EXPECT_DOUBLE_EQ(lowest, 750);
    EXPECT_GE(edges, 2) << "each step's edge is two points at one distance";
    EXPECT_DOUBLE_EQ(levels.Y.back(), 750);

    // Microvolt view: once a point meets the floor every later point is the floor's value.
    // The floor 750 lies between the level table's points 601 (5 uV) and 997 (10 uV): 5 + 5 x 149 / 396.
    const double floorValue = 5 + 5.0 * 149 / 396;
    std::vector<uint16_t> gains(x.size(), 0);
    gains[12] = 400; // one sample's gain pulls it onto the floor early
    const TEchoViewerStaircaseLine micro
        = EchoViewerStaircaseLineOf(x, gains, stairs, 0.5, static_cast<int>(x.size()), true, 1.0);
    ASSERT_EQ(micro.Y.size(), micro.X.size());
    ASSERT_EQ(micro.AD.size(), micro.X.size());
    bool latched = false;
    for (size_t i = 0; i < micro.X.size(); ++i) {
        if (micro.X[i] >= 1.2 - 1e-9)
            latched = true;
        if (latched) {
            EXPECT_DOUBLE_EQ(micro.Y[i], floorValue) << micro.X[i];
        }
    }
    EXPECT_TRUE(latched);
    // Without gains (none given) the microvolt line is the level table's value of each A/D level.
    const TEchoViewerStaircaseLine plain
        = EchoViewerStaircaseLineOf(x, {}, stairs, 0.5, static_cast<int>(x.size()), true, 1.0);
    ASSERT_EQ(plain.Y.size(), plain.AD.size());
    for (size_t i = 0; i < plain.Y.size(); ++i)
        EXPECT_DOUBLE_EQ(plain.Y[i], EchoViewerMicrovolt(static_cast<uint16_t>(plain.AD[i]), 0, 0, 1.0)) << i;
    // No sample at or beyond the start distance (the last sample does not count): no line.
    EXPECT_TRUE(EchoViewerStaircaseLineOf(x, noGain, stairs, 3.9, 40, false, 1.0).X.empty());
}

// A crafted file's P67 puts the floor at the top of the int range: the microvolt view holds the floor's
// (clamped) value from the first point on, where the level plus the gain once overflowed.
TEST(EchoViewerRules, StaircaseTakesAFloorAtTheEndsOfTheIntRange)
{
    const std::vector<double> x { 0.0, 0.1, 0.2, 0.3, 0.4, 0.5 };
    const std::vector<uint16_t> gains(x.size(), 300);
    // Threshold 1234 and P68 4000: start level 2250; the floor is P67 + 200.
    for (const double p67 : { 2147483447.0, -2147483848.0 }) {
        const std::optional<TEchoViewerStaircase> stairs = EchoViewerStaircaseOf(1234, p67, 4000, std::nullopt);
        ASSERT_TRUE(stairs) << p67;
        const TEchoViewerStaircaseLine line
            = EchoViewerStaircaseLineOf(x, gains, *stairs, 0.0, static_cast<int>(x.size()), true, 1.0);
        ASSERT_FALSE(line.Y.empty()) << p67;
        ASSERT_EQ(stairs->Floor, p67 > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min());
        // The top floor clamps to the largest sample, 65535, beyond the level table's last points 3850
        // (500000 uV) and 4002 (1000000 uV): 500000 + 500000 x 61685 / 152. The bottom floor leaves the start
        // level less the gain, 1950, between 1884 (40 uV) and 1952 (50 uV): 40 + 10 x 66 / 68.
        const double first = p67 > 0 ? 500000 + 30842500000.0 / 152 : 40 + 660.0 / 68;
        EXPECT_DOUBLE_EQ(line.Y.front(), first) << p67;
    }
}

TEST(EchoViewerRules, MicrovoltValueKeepsTheSmallestSampleAsItsFloor)
{
    // 2000 - 300 = 1700 lies between the level table's points 1666 (20 uV) and 1830 (30 uV):
    // 20 + 10 x 34 / 164 = 22.07317... uV.
    EXPECT_NEAR(EchoViewerMicrovolt(2000, 300, 100, 1.0), 22.0731707317, 1e-9);
    // At or below gain plus smallest sample: the smallest sample, 100, between 0 (0 uV) and 382 (1 uV).
    EXPECT_NEAR(EchoViewerMicrovolt(400, 300, 100, 1.0), 100.0 / 382, 1e-12);
    EXPECT_NEAR(EchoViewerMicrovolt(2000, 300, 100, 2.0), 22.0731707317 / 2, 1e-9);
    // A gain from an unusable code number is no gain.
    EXPECT_EQ(EchoViewerDistanceGain(10, notANumber), 0);
    EXPECT_EQ(EchoViewerDistanceGain(10, 1e30), 0);
    EXPECT_EQ(EchoViewerDistanceGain(10, -5.0), 0);
    EXPECT_EQ(EchoViewerDistanceGain(10, std::nullopt), 0);
    EXPECT_EQ(EchoViewerDistanceGain(2000000, 1111.0), EchoViewerDistanceGain(65535, 1111.0));
}

TEST(EchoViewerRules, TheGainsOfAllSamplesAreEachSamplesOwnGain)
{
    const std::vector<uint16_t> gains = EchoViewerDistanceGains(70000, 4100.0);
    ASSERT_EQ(gains.size(), 70000u);
    for (int i : { 0, 1, 37, 400, 1500, 65535, 65536, 69999 })
        EXPECT_EQ(gains[static_cast<size_t>(i)], EchoViewerDistanceGain(i, 4100.0)) << i;
    EXPECT_NE(gains.front(), 0) << "the code curve 41 starts above 0";
    // No gain at all: nothing to look up.
    EXPECT_TRUE(EchoViewerDistanceGains(100, std::nullopt).empty());
    EXPECT_TRUE(EchoViewerDistanceGains(100, notANumber).empty());
    EXPECT_TRUE(EchoViewerDistanceGains(0, 4100.0).empty());
}

TEST(EchoViewerRules, DistanceRangeIsNeverEmptyAndKeepsAPositiveStart)
{
    using R = std::pair<double, double>;
    EXPECT_EQ(EchoViewerDistanceRange(R { 2, 10 }, std::nullopt, false), R(0, 12));
    // The A/D view starts 5 % of the smallest distance below it, whatever its sign.
    EXPECT_EQ(EchoViewerDistanceRange(R { 2, 10 }, std::nullopt, true), R(1.9, 12));
    EXPECT_EQ(EchoViewerDistanceRange(R { -2, 10 }, std::nullopt, true), R(-2.1, 12));
    // Without samples the echo list points drawn; with none the range stays usable.
    EXPECT_EQ(EchoViewerDistanceRange(std::nullopt, 5.0, false), R(0, 6));
    EXPECT_EQ(EchoViewerDistanceRange(std::nullopt, std::nullopt, true), R(0, 1));
    EXPECT_EQ(EchoViewerDistanceRange(R { 0, 0 }, std::nullopt, false), R(0, 1));
}

TEST(EchoViewerRules, DeviceTypeChoosesTheView)
{
    EXPECT_EQ(EchoViewerViewOf(38716), TEchoViewerView::AD);
    EXPECT_EQ(EchoViewerViewOf(38718), TEchoViewerView::AD);
    EXPECT_EQ(EchoViewerViewOf(38669), TEchoViewerView::Microvolt);
    EXPECT_EQ(EchoViewerViewOf(38670), TEchoViewerView::Microvolt);
    EXPECT_EQ(EchoViewerViewOf(-1), TEchoViewerView::None);
    EXPECT_DOUBLE_EQ(EchoViewerRoundDistance(1234.56, 49), 1235);
    EXPECT_DOUBLE_EQ(EchoViewerRoundDistance(1.23456, 45), 1.235);
}
