// The rules that tie the model frames together: unit table order, unit propagation by measurement mode,
// the Dx600 pages of a mode and the value of a "text=value" item.

#include "models/common/rules/ModelFrameRules.h"
#include "models/common/rules/ModelWindowRules.h"

#include <gtest/gtest.h>

// Feeds small literal tables and mode numbers to the rule functions and compares what they return,
// with no window or device involved. The tests share no state and can run in any order. Several
// rules tell an empty result from no result at all, and the expected values keep the two apart.
TEST(ModelFrameRulesTest, UnitListsPutEveryMetricListBeforeTheImperialOnes)
{
    const TModelUnitTables tables { { "Metric (EU)", "Imperial (US)" }, { { "m", "cm" }, { "ft", "inch" } },
        { "A", "B" }, { { "a-metric" }, {} }, { { "a-imperial" }, { "b-imperial" } }, { "Level measurement" } };
    const QList<QStringList> calc = CalcSystemAndEngUnitLists(tables);
    ASSERT_EQ(calc.size(), 3);
    // Index 2 is the imperial list, so one list stands ahead of the two unit lists, one per
    // system.
    EXPECT_EQ(calc[2], QStringList({ "ft", "inch" }));
    const QList<QStringList> modes = MeasureModeAndUnitLists(tables);
    // List of mode m in system s: m + 2 * s + 1.
    ASSERT_EQ(modes.size(), 5);
    EXPECT_EQ(modes[0], QStringList({ "A", "B" }));
    EXPECT_EQ(modes[1], QStringList({ "a-metric" }));
    // Mode 1 has no metric units, yet its slot stays as an empty list. Dropping it would move the
    // imperial lists down by one and break the index formula.
    EXPECT_TRUE(modes[2].isEmpty());
    EXPECT_EQ(modes[0 + 2 + 1], QStringList({ "a-imperial" }));
    EXPECT_EQ(modes[1 + 2 + 1], QStringList({ "b-imperial" }));
}

TEST(ModelFrameRulesTest, UnitPropagationByMeasurementMode)
{
    struct Case {
        int Mode;
        // An empty string is a unit set to nothing, while nullopt means the rule names no unit for
        // that field. Mode 2 thus clears the outputs' unit and gives none for either VMT field.
        std::optional<QString> Outputs, VMTIn, VMTOut;
    };
    const Case dx600[] = {
        { 0, "m", "m", std::nullopt },
        { 1, "m", "m", std::nullopt },
        { 2, "", std::nullopt, std::nullopt },
        { 3, "m3", std::nullopt, "m3" },
        { 4, "", std::nullopt, std::nullopt },
        { 5, "m3", std::nullopt, "m3" },
        // No mode (not read, or one the model does not have): no unit for the outputs.
        { -1, "", std::nullopt, std::nullopt },
        { 6, "", std::nullopt, std::nullopt },
    };
    for (const Case& c : dx600) {
        // "m" stands in the engineering unit's place and "m3" in the measurement unit's, so the
        // result shows which one a mode took: modes 0 and 1 the former, 3 and 5 the latter.
        const TUnitPropagation units = ModelUnitPropagation(Dx600ModeUnitSource(c.Mode), "m", "m3");
        EXPECT_EQ(units.OutputsUnit, c.Outputs) << c.Mode;
        EXPECT_EQ(units.VMTInputUnit, c.VMTIn) << c.Mode;
        EXPECT_EQ(units.VMTOutputUnit, c.VMTOut) << c.Mode;
    }
    EXPECT_EQ(K400ModeUnitSource(1), TModeUnitSource::EngineeringUnit);
    EXPECT_EQ(K400ModeUnitSource(3), TModeUnitSource::MeasurementUnit);
    EXPECT_EQ(K400ModeUnitSource(4), std::nullopt);
}

TEST(ModelFrameRulesTest, Dx600PagesOfMode)
{
    for (int mode : { 0, 1, 2 }) {
        EXPECT_FALSE(Dx600PagesOfMode(mode)->TankSilo) << mode;
        EXPECT_FALSE(Dx600PagesOfMode(mode)->Flow) << mode;
    }
    for (int mode : { 3, 4 }) {
        EXPECT_TRUE(Dx600PagesOfMode(mode)->TankSilo) << mode;
        EXPECT_FALSE(Dx600PagesOfMode(mode)->Flow) << mode;
    }
    EXPECT_FALSE(Dx600PagesOfMode(5)->TankSilo);
    EXPECT_TRUE(Dx600PagesOfMode(5)->Flow);
    // No value at all, on either side of the range 0 to 5, which differs from a value with both
    // pages off as modes 0 to 2 give.
    EXPECT_FALSE(Dx600PagesOfMode(-1).has_value());
    EXPECT_FALSE(Dx600PagesOfMode(6).has_value());
}

TEST(ModelFrameRulesTest, CaptionValueOfItem)
{
    EXPECT_EQ(CaptionValueOfItem("Off=0"), 0);
    EXPECT_EQ(
        CaptionValueOfItem("Triangle wave - Simulation between parameter values P86, P87 with cycle time P85=1"), 1);
    // The last equals sign splits the item: the value is 2, not the text "b=2".
    EXPECT_EQ(CaptionValueOfItem("a=b=2"), 2);
    EXPECT_EQ(CaptionValueOfItem(""), -1);
    EXPECT_EQ(CaptionValueOfItem("Off"), -1);
    // A value that is no number gives -1, the same as an empty item or one without an equals sign.
    EXPECT_EQ(CaptionValueOfItem("Off=x"), -1);
}
