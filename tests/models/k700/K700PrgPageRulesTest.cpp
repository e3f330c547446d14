// The K700 programming window's simulation group and echo map page decisions: the simulation modes, the
// values the group's fields take and what each Get code asks the engine for.

#include "models/k700/rules/K700PrgPageRules.h"
#include "models/common/rules/ModelWindowRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Checks the simulation mode list, the narrowing of simulation values to whole numbers and the
// plan made from a Get code and the edit mode. The functions are called directly with plain
// values, so no engine or window is needed.
TEST(K700PrgPageRules, TheFiveSimulationModesCarryTheirDeviceValues)
{
    const QStringList items = K700SimulationModeItems();
    // Stops the test on a wrong count, since first() and last() need a list that is not empty.
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items.first().toStdString(), "Off=0");
    EXPECT_EQ(items.last().toStdString(),
        "Square signal - Simulation between parameter values P86, P87 with cycle time P85=4");
    // Takes the text after the last equals sign, so "P85=4" gives 4, and requires it to match the
    // row's index.
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i].section(QLatin1Char('='), -1).toInt(), i) << items[i].toStdString();
}

TEST(K700PrgPageRules, SimulationValuesAreTruncatedAndNeverCastOutOfRange)
{
    // Casting a double that int cannot hold is undefined in C++, so NaN, infinity and 1e12 must
    // give 0.
    const struct {
        double Value;
        int Whole;
    } wholes[] = {
        { 60.9, 60 },
        { -2.7, -2 },
        { std::nan(""), 0 },
        { std::numeric_limits<double>::infinity(), 0 },
        { 1e12, 0 },
        { -1e12, 0 },
    };
    for (const auto& c : wholes)
        EXPECT_EQ(SimulationWholeValue(c.Value), c.Whole) << c.Value;
    EXPECT_EQ(K700SimulationWordValue(30), 30);
    EXPECT_EQ(K700SimulationWordValue(-1), 0);
    // Too large a word value is clamped to the 16-bit limit, not zeroed as above.
    EXPECT_EQ(K700SimulationWordValue(70000), 65535);
}

TEST(K700PrgPageRules, EachGetCodeAsksForItsReadAndTheSweepFollowsTheEditMode)
{
    using A = TK700EchoGetPlan::TAction;
    // OffAnalyze is expected only for codes 1 and 2 in the edit mode; the list-only code 101
    // leaves it false even there.
    const struct {
        int Code;
        bool EditMode;
        A Action;
        bool ListOnly;
        bool ReadAllInfo;
        bool OffAnalyze;
        bool StopSweepAtEnd;
    } cases[] = {
        { 0, true, A::Stop, false, false, false, true },
        { 1, false, A::ReadOnce, false, true, false, true },
        { 1, true, A::ReadOnce, false, true, true, true },
        { 2, false, A::AutoRepeat, false, false, false, true },
        // Repeating in the edit mode keeps the device sweeping as the user set it.
        { 2, true, A::AutoRepeat, false, false, true, false },
        { 101, true, A::ReadOnce, true, false, false, true },
        { 102, false, A::AutoRepeat, true, false, false, true },
    };
    for (const auto& c : cases) {
        const auto plan = K700EchoGetPlanOf(c.Code, c.EditMode);
        // Must come before plan is dereferenced, because an empty optional has no value to read.
        ASSERT_TRUE(plan.has_value()) << c.Code;
        EXPECT_EQ(plan->Action, c.Action) << c.Code;
        EXPECT_EQ(plan->ListOnly, c.ListOnly) << c.Code;
        EXPECT_EQ(plan->ReadAllEchoInfoParams, c.ReadAllInfo) << c.Code;
        EXPECT_EQ(plan->StartWithOffAnalyze, c.OffAnalyze) << c.Code << " " << c.EditMode;
        EXPECT_EQ(plan->StopSweepAtEnd, c.StopSweepAtEnd) << c.Code << " " << c.EditMode;
    }
    // Neighbours of the known codes must give no plan at all.
    for (int other : { -1, 3, 100, 103 })
        EXPECT_FALSE(K700EchoGetPlanOf(other, false).has_value()) << other;
}
