// The rules the model windows share: version texts, the hardware groups of P98, the level bar and the
// echo-map get button.

#include "models/common/rules/ModelWindowRules.h"

#include "models/common/rules/EditionModels.h"
#include "support/MarkingTranslator.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Checks free functions that turn raw device numbers into what the windows show: version texts,
// hardware groups, a bar position, a button action, colours and a cycle time range. Most tests
// walk a table of inputs and expected results, with no window or device involved. NaN and values
// far outside the integer range are fed in on purpose, since the results must stay defined for
// them. Two tests also change process-wide state, the default locale and the translator.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// Finite, but too large for any integer type; converting it to one without a range check is
// undefined behaviour in C++.
constexpr double Huge = 1e300;

struct VersionCase {
    const char* Name;
    QString (*Text)(double);
    double Value;
    const char* Expected;
};

} // namespace

TEST(ModelWindowRulesTest, VersionTexts)
{
    // The formats differ in how they treat the number. The family text cuts 321.9 to 0321, while
    // the DR600 software text rounds 122.6 to 123 and shows 0:1.23. That text also drops the last
    // of five digits, so 12345 gives 1:2.34, where K400 keeps all of them: 10203 gives 1:02.03.
    // DR600 hardware folds the two leading digits of five into one hex digit, so 10203 starts with
    // a and 15000 with f.
    const VersionCase cases[] = {
        { "family", FamilyVersionText, 321.9, "0321" },
        { "family", FamilyVersionText, 12345, "12345" },
        { "DR600 software", DR600SoftwareVersionText, 123, "0:1.23" },
        { "DR600 software rounds", DR600SoftwareVersionText, 122.6, "0:1.23" },
        { "DR600 software keeps 24 bits", DR600SoftwareVersionText, 0x1000000 + 236, "0:2.36" },
        { "DR600 software five digits", DR600SoftwareVersionText, 12345, "1:2.34" },
        { "DR600 hardware four digits", DR600HardwareVersionText, 1203, "1203" },
        { "DR600 hardware five digits", DR600HardwareVersionText, 10203, "a203" },
        { "DR600 hardware 15 in front", DR600HardwareVersionText, 15000, "f000" },
        { "K400 software", K400SoftwareVersionText, 10203, "1:02.03" },
        { "K400 software", K400SoftwareVersionText, 123, "0:1.23" },
        { "HZ800 software", HZ800SoftwareVersionText, 2.1, "2.10" },
        { "not a number", FamilyVersionText, NaN, "0000" },
        { "huge", FamilyVersionText, Huge, "0000" },
        { "not a number", DR600SoftwareVersionText, NaN, "0:0.00" },
        { "huge", DR600HardwareVersionText, -Huge, "0000" },
        { "not a number", HZ800SoftwareVersionText, NaN, "0.00" },
    };
    for (const VersionCase& c : cases)
        EXPECT_EQ(c.Text(c.Value).toStdString(), c.Expected) << c.Name << " " << c.Value;
}

TEST(ModelWindowRulesTest, VersionTextsUsePointWhateverTheUsersSeparator)
{
    // A default-constructed QLocale copies the current default. It is put back at the end because
    // the default is process-wide and would leak into later tests.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(HZ800SoftwareVersionText(2.1).toStdString(), "2.10");
    EXPECT_EQ(DR600SoftwareVersionText(123).toStdString(), "0:1.23");
    QLocale::setDefault(before);
}

TEST(ModelWindowRulesTest, P98TensDigitShowsRelayAndLoggerGroups)
{
    // Digit 1 sets the first flag, 2 the second and 3 both. The digit -1 has every bit set, so a
    // bare bit test would wrongly turn both groups on; digits outside 0 to 3 must give none.
    const struct {
        int Digit;
        THardwareGroups Groups;
    } cases[] = { { 0, { false, false } }, { 1, { true, false } }, { 2, { false, true } }, { 3, { true, true } },
        { 4, { false, false } }, { -1, { false, false } } };
    for (const auto& c : cases)
        EXPECT_EQ(HardwareGroupsOfP98TensDigit(c.Digit), c.Groups) << c.Digit;
}

TEST(ModelWindowRulesTest, LevelBarIsClampedAndShowsZeroForNotANumber)
{
    EXPECT_EQ(LevelBarPosition(37.5), 38);
    EXPECT_EQ(LevelBarPosition(-12), 0);
    EXPECT_EQ(LevelBarPosition(250), 100);
    EXPECT_EQ(LevelBarPosition(NaN), 0);
    EXPECT_EQ(LevelBarPosition(Huge), 100);
    EXPECT_EQ(LevelBarPosition(-Huge), 0);
    EXPECT_EQ(LevelBarPosition(std::numeric_limits<double>::infinity()), 100);
    // With a range of 10 to 20 NaN gives 10: the fallback is the lower limit, not a fixed zero.
    EXPECT_EQ(LevelBarPosition(NaN, 10, 20), 10);
}

TEST(ModelWindowRulesTest, EchoMapGetButtonModes)
{
    EXPECT_EQ(EchoMapGetActionOfMode(0), TEchoMapGetAction::Stop);
    EXPECT_EQ(EchoMapGetActionOfMode(1), TEchoMapGetAction::ReadOnce);
    EXPECT_EQ(EchoMapGetActionOfMode(2), TEchoMapGetAction::AutoRepeat);
    EXPECT_EQ(EchoMapGetActionOfMode(101), TEchoMapGetAction::None);
}

TEST(ModelWindowRulesTest, EveryStatusBitIsLime)
{
    for (TWinColor color : ModelStatusBitColors())
        EXPECT_EQ(color, TWinColor::clLime);
}

TEST(ModelWindowRulesTest, SimulationCycleTimeTakesTheParametersRange)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        bool MinCheck;
        double Min;
        bool MaxCheck;
        double Max;
        TSimCycleTimeRange Expected;
    } cases[] = {
        { true, 0, false, 0, { 0, 65535 } }, // the DR600's P85: no maximum of its own
        { true, 5, true, 3600, { 5, 3600 } }, { false, 7, false, 9, { 0, 65535 } }, // unchecked limits do not count
        { true, -10, true, 1e9, { 0, 65535 } }, // cut to what the command carries
        { true, nan, true, nan, { 0, 65535 } },
        { true, 500, true, 100, { 0, 65535 } }, // crossed limits: the field's range
    };
    // Each limit counts only when its check flag is set and it is a number; -10 and 1e9 are cut to
    // 0 and 65535.
    for (const auto& c : cases)
        EXPECT_EQ(SimCycleTimeRange(c.MinCheck, c.Min, c.MaxCheck, c.Max), c.Expected) << c.Min << ".." << c.Max;
}

TEST(ModelWindowRulesTest, TheEditionsTextsAreTheUsersLanguage)
{
    EXPECT_EQ(EditionDeviceTabCaption(QStringLiteral("PYL-8")), QStringLiteral("Device (PYL-8)"));
    // The same call now returns a marked text, so the caption must be looked up on each call and
    // not kept from the first.
    const TMarkingTranslator marking;
    EXPECT_EQ(EditionDeviceTabCaption(QStringLiteral("PYL-8")), QStringLiteral("[EditionModels] Device (PYL-8)"));
}
