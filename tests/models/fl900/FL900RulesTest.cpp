// The FL900's decisions without widgets: the block's status texts, the status window's colours, the
// measurement window's texts, the version texts, the outputs' enable rule and the binding tags.

#include "models/fl900/engine/THART_VtlFLxxxMeasBlock.h"
#include "models/fl900/rules/FL900StatusTable.h"
#include "models/fl900/rules/FL900WindowRules.h"

#include <gtest/gtest.h>

#include <cmath>

// The lowest set bit alone decides: 0x0003 (bits 0 and 1) reads the same as 0x0001, and 0x1800
// (bits 11 and 12) gives the text of bit 11. The long text joins the short one and its explanation
// with an arrow. With no bit set the long text is "Ok" and the short one is empty.
TEST(FL900BlockTextTest, TheLowestSetErrorBitNamesTheStatus)
{
    const struct {
        uint16_t Error;
        const char* Long;
        const char* Short;
    } cases[] = {
        { 0x0000, "Ok", "" },
        { 0x0001, "Err2 -> Probe error", "Err2" },
        { 0x0003, "Err2 -> Probe error", "Err2" },
        { 0x0C00, "", "" }, // bit 10 has no text and hides bit 11
        { 0x1800, "Temp. Error -> Temperature sensor error", "Temp. Error" },
        { 0x8000, "Calibration error -> Sensor calibration error", "Calibration error" },
        { 0x0040,
            "Err15 -> Linearization table error: The measured level is greater than the highest level of the "
            "table\u2019s input side",
            "Err15" },
    };
    // One block serves all rows, so SetES has to replace the previous word completely. If bits
    // were merged, 0x0C00 would still read as Err2 because of the 0x0003 set just before it.
    THART_VtlFL900MeasBlock block;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Error);
        block.SetES(c.Error);
        // The linearization text holds an apostrophe outside ASCII, so the expected strings are
        // decoded as UTF-8; a Latin-1 conversion would turn it into several wrong characters.
        EXPECT_EQ(block.GetStatusStateInStr(), QString::fromUtf8(c.Long));
        EXPECT_EQ(block.GetShortStatusStateInStr(), QString::fromUtf8(c.Short));
    }
}

TEST(FL900StatusWindowRulesTest, ErrorsRedWarningsYellowAndBitTenWithoutColour)
{
    for (int bit = 0; bit < 16; ++bit) {
        SCOPED_TRACE(bit);
        // Bit 10 needs its own branch, or it would fall through to yellow. The rest splits into
        // red for bits 0 to 7 and 15, and yellow for 8, 9 and 11 to 14.
        const TWinColor expected = bit == 10 ? TWinColor::clNone
            : (bit <= 7 || bit == 15)        ? TWinColor::clRed
                                             : TWinColor::clYellow;
        EXPECT_EQ(FL900StatusTable().ErrorColors[static_cast<size_t>(bit)], expected);
    }
    EXPECT_STREQ(FL900StatusTable().ErrorTexts[0], "No input signal");
    // The window's table fills the place of bit 10 with a dash, whereas the block's status text
    // for the same bit is empty.
    EXPECT_STREQ(FL900StatusTable().ErrorTexts[10], "-");
    EXPECT_STREQ(FL900StatusTable().StatusTexts[15], "Com mode3 is active");
}

// The bar takes the rounded range, but the two flags follow the unrounded value: 100.6 gives bar
// 101 with the over flag, and -0.2 gives bar 0 with the less flag. Exactly 0 and exactly 100 set
// neither. The bar position may therefore exceed 100. NaN compares false with everything and must
// not reach an integer conversion, so it gives bar 0 and no flag.
TEST(FLxxxMeasTextsTest, TemperatureAndSensorRangeTakeTheLevelRowAndTheBar)
{
    const struct {
        float Range;
        int Bar;
        bool Over;
        bool Less;
    } cases[] = {
        { 42.4f, 42, false, false },
        { 100.0f, 100, false, false },
        { 100.6f, 101, true, false },
        { -0.2f, 0, false, true },
        { 0.0f, 0, false, false },
        { std::nanf(""), 0, false, false },
    };
    THART_VtlFL900MeasBlock block;
    block.SetPVUnitANDUnitCode(QStringLiteral("m"), 45);
    block.SetPV(1.5f);
    block.SetCurrent(12.0f);
    block.SetTempValue(21.5f);
    block.SetTempUnitANDUnitCode(QStringLiteral("°C"), 32);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Range);
        block.SetSensPRange(c.Range);
        // The temperature, its unit and the sensor range are handed over beside the block, in this
        // order; the PV, current and status come from the block itself.
        const THARTVtlGenericMeasTexts texts
            = FLxxxMeasTexts(block, { block.TempValue(), block.TempUnit(), block.SensPRange() }, TDateTime(0.5));
        EXPECT_EQ(texts.LevelBarPosition, c.Bar);
        EXPECT_EQ(texts.Over100On, c.Over);
        EXPECT_EQ(texts.Less0On, c.Less);
    }
    // A fractional range shows the difference between the texts and the bar: the texts keep two
    // decimals, "42.50%", where the bar position is a whole number.
    block.SetSensPRange(42.5f);
    const THARTVtlGenericMeasTexts texts
        = FLxxxMeasTexts(block, { block.TempValue(), block.TempUnit(), block.SensPRange() }, TDateTime(0.5));
    // A TDateTime counts days, so 0.5 is half a day and prints as noon.
    EXPECT_EQ(texts.LastUpdate, "12:00:00");
    EXPECT_EQ(texts.PV, "1.500 m");
    EXPECT_EQ(texts.Current, "12.00 mA");
    // The level row holds the temperature with four decimals and the range with two, parted by a
    // semicolon. The range appears again as the text of the bar.
    EXPECT_EQ(texts.Level, QStringLiteral("21.5000 °C; 42.50%"));
    EXPECT_EQ(texts.LevelBarText, "42.50%");
    EXPECT_TRUE(texts.Totalisers.isEmpty());
    EXPECT_TRUE(texts.RelayPresent);
    // No error word was set on this block, so the status is that of a zero word.
    EXPECT_EQ(texts.Status, "Ok");
}

// P96 and P97 each keep the other's part; only the parts known are shown, so a part sent as no number, or
// not read yet, leaves no blank, no empty brackets and no bracket of the other's behind.
TEST(FL900VersionTextTest, P96AndP97EachKeepTheOthersPartAndShowOnlyThePartsKnown)
{
    const double nan = std::nan("");
    const struct {
        const char* Name;
        QString Before;
        int Param;
        // A missing value and a NaN are separate inputs with the same effect: the parameter's own
        // part is removed and the other part stays.
        std::optional<double> Value;
        QString After;
    } cases[] = {
        { "P96 first", QString(), 96, 2107, QStringLiteral("(0.7)") },
        { "then P97", QStringLiteral("(0.7)"), 97, 3185, QStringLiteral("3:1.85 (0.7)") },
        { "P96 again", QStringLiteral("3:1.85 (0.7)"), 96, 2107, QStringLiteral("3:1.85 (0.7)") },
        { "P96 rounded", QStringLiteral("3:1.85 (0.7)"), 96, 2203.6, QStringLiteral("3:1.85 (0.4)") },
        { "P97 first", QString(), 97, 3185, QStringLiteral("3:1.85") },
        { "then P96", QStringLiteral("3:1.85"), 96, 2107, QStringLiteral("3:1.85 (0.7)") },
        { "P97 of two digits", QString(), 97, 12, QStringLiteral("0:0.12") },
        { "P96 alone with a blank before its bracket", QStringLiteral(" (0.7)"), 97, 3185,
            QStringLiteral("3:1.85 (0.7)") },
        { "P96 as NaN after both", QStringLiteral("3:1.85 (0.7)"), 96, nan, QStringLiteral("3:1.85") },
        { "P96 as none after both", QStringLiteral("3:1.85 (0.7)"), 96, std::nullopt, QStringLiteral("3:1.85") },
        { "P97 as NaN after both", QStringLiteral("3:1.85 (0.7)"), 97, nan, QStringLiteral("(0.7)") },
        { "P97 as none after P96", QStringLiteral("(0.7)"), 97, std::nullopt, QStringLiteral("(0.7)") },
        { "neither", QString(), 97, nan, QString() },
        { "both gone", QStringLiteral("(0.7)"), 96, nan, QString() },
        { "another parameter", QStringLiteral("x"), 95, 3185, QStringLiteral("x") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each row passes the text before and expects the text after, so the function has to find
        // both parts in the old text by itself. P97 splits into thousands, hundreds and the last
        // two digits: 3185 becomes 3:1.85 and 12 becomes 0:0.12. P96 is rounded first, so 2203.6
        // counts as 2204 and shows (0.4), not (0.3). Another parameter, such as 95, returns the
        // text untouched.
        EXPECT_EQ(FL900SoftwareVersionAfter(c.Param, c.Value, c.Before).toStdString(), c.After.toStdString());
    }
    // The hardware version drops the fraction instead of rounding it, and pads to four digits:
    // 10.9 gives 0010, not 0011.
    EXPECT_EQ(FL900HardwareVersionText(10.9), "0010");
}

// A tag is 1000000 + parameter x 10000 + a decimal mask with a single 1 at the digit's place.
// Parameter 12 with digit 2 gives 1000000 + 120000 + 10 = 1120010. Digit 0 adds nothing, so
// parameter 10 without a digit is 1100000.
TEST(FL900BindingTagTest, TagsCarryParameterAndDigitBothWays)
{
    const struct {
        TFL900Binding Binding;
        int Tag;
    } cases[] = {
        { { 12, 1 }, 1120001 },
        { { 12, 2 }, 1120010 },
        { { 0, 3 }, 1000100 },
        { { 10, 0 }, 1100000 },
        { { 47, 1 }, 1470001 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Tag);
        EXPECT_EQ(FL900BindingTag(c.Binding), c.Tag);
        EXPECT_EQ(FL900BindingOfTag(c.Tag), c.Binding);
    }
    // Refused tags: 0 and 999999 lie below the base of 1000000, the mask 0002 holds a 2, the mask
    // 0011 holds two ones, and 3000000 would mean parameter 200.
    for (int tag : { 0, 999999, 1120002, 1120011, 3000000 })
        EXPECT_EQ(FL900BindingOfTag(tag), std::nullopt) << tag;
}

TEST(FL900ItemTablesTest, ImperialVolumeUnitsFollowTheMetricListsOfEveryMode)
{
    const std::vector<QStringList> lists = FL900MeasureModeAndUnitLists();
    // The size is asserted first, because the indexes below are computed from the mode count and
    // would read past the end of a shorter vector.
    ASSERT_EQ(lists.size(), 1u + 2u * FL900MeasureModeCount);
    EXPECT_EQ(lists[0], QStringList({ "Distance", "Level", "Volume", "Mass" }));
    // Mode + modes x system + 1.
    EXPECT_EQ(lists[2 + FL900MeasureModeCount * 1 + 1], QStringList({ "ft3", "gallon" }));
    EXPECT_EQ(lists[2 + FL900MeasureModeCount * 0 + 1], QStringList({ "m3", "litre" }));
    // List 0 names the modes, so the unit lists start at 1. Mode 0 in system 0 is distance, which
    // offers just the fixed placeholder text instead of units to choose.
    EXPECT_EQ(lists[1], QStringList({ FL900EmptyFixText }));
    EXPECT_EQ(FL900CalcSystemAndUnitLists()[2], QStringList({ "ft", "inch" }));
}
