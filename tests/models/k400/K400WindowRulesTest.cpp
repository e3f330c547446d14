// The K400 windows' rules without widgets: the frames' binding tables, the generator mode, the echo-loss
// delay, decimals and rate units, the background controls, the firmware thresholds and the unit tables.

#include "models/k400/rules/K400WindowRules.h"
#include "models/k400/rules/K400StatusTable.h"

#include "params/TParameterHolder.h"
#include "params/TParameterItems.h"
#include "platform/OwnedObject.h"

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// The K400 parameter list holding one known value per parameter the frames show. The digit-segmented
// values have a different digit in each place, so a row that reads the wrong digit (or the wrong
// parameter) reads another number.
class K400TablesTest : public ::testing::Test {
protected:
    // Runs before each test on a freshly built fixture. A failed ASSERT in here makes gtest skip
    // the test body, so no test runs on a half-filled parameter list.
    void SetUp() override
    {
        // The load has to report exactly 45 before anything is set; any other result ends the
        // set-up here.
        ASSERT_EQ(Holder->LoadFromResource(QStringLiteral("DevVtlK400_ParameterList")), 45);
        // Parameters 0, 2 and 12 pack several settings into one decimal number, one setting per
        // digit. The fractions (12.5, 16.25, 1.25 and so on) are exact in binary, so they come
        // back from a float without a rounding difference and can be compared as doubles.
        const std::pair<int, float> known[] = {
            { 0, 1020 }, // demo mode, metric, third unit (mm)
            { 1, 3 }, // mass
            { 2, 321 }, // day, third unit, Fahrenheit
            { 4, 17500 },
            { 5, 250 },
            { 8, 12.5f },
            { 10, 1.5f },
            { 11, 16.25f },
            { 12, 12 }, // manual generator, 22 mA on error
            { 20, 57 },
            { 25, 2 },
            { 26, 4.5f },
            { 27, 6.5f },
            { 29, 3.5f },
            { 32, 1.25f },
            { 35, 1 },
            { 37, 60 },
        };
        // SetPValue reports failure with a negative result. The streamed number says which
        // parameter was refused.
        for (const auto& [number, value] : known)
            ASSERT_GE(Items()->SetPValue(number, value), 0) << number;
    }
    // Fetched from Holder at each use, so the fixture keeps no second pointer that would have to
    // follow a reload.
    TParameterItems* Items() const { return Holder->GetParameters(); }
    // What the window fills a row's control with.
    double FillValue(const TFrameBinding& Row) const
    {
        // A number row takes the parameter's whole value, such as 12.5 from parameter 8. The other
        // rows take the one digit that Row.Digit selects: the measurement unit row gets 2 out of
        // 321.
        return FrameBindingFillsNumber(Row) ? Items()->GetPValueATDigitSingle(Row.P)
                                            : Items()->GetPValueATDigitInteger(Row.P, Row.Digit);
    }

    // gtest builds the fixture anew for each test, so the values the report test writes here do
    // not reach the filling test.
    TOwnedObject<TParameterHolder> Holder { new TParameterHolder(nullptr) };
};

// The completeness check in the filling test walks only the frames listed here. A new frame has to
// be added, or its rows go unchecked.
constexpr TK400Frame AllFrames[]
    = { TK400Frame::Application, TK400Frame::Outputs, TK400Frame::Optimisation, TK400Frame::Configuration };

} // namespace

// Checks in both directions: each case has to find its row and show the expected value, then each
// row has to find its case. A binding row added without a case therefore fails the second part.
TEST_F(K400TablesTest, FillingShowsEachControlItsParameterDigit)
{
    using F = TK400Frame;
    // Worked out by hand from the values above.
    const struct {
        // Frame and Control together identify a row. The names are compared with their case, so
        // "TimeMode_Combobox" and "OperatingMode_ComboBox" have to be spelled just as the binding
        // tables spell them. Shown is a double so that digits and fractional values fit one table.
        F Frame;
        const char* Control;
        double Shown;
    } cases[] = {
        { F::Application, "OperatingMode_ComboBox", 1 },
        { F::Application, "CalculationSystem_ComboBox", 0 },
        { F::Application, "EngineeringUnits_ComboBox", 2 },
        { F::Configuration, "MeasurementMode_ComboBox", 3 },
        { F::Configuration, "TemperatureMod_Combobox", 1 },
        { F::Configuration, "MeasurementUnit_Combobox", 2 },
        { F::Configuration, "TimeMode_Combobox", 3 },
        { F::Configuration, "MaximalisMeresiTavolsagSpinEdit", 17500 },
        { F::Configuration, "DeadZone_SpinEdit", 250 },
        { F::Outputs, "FixOutputCurrentValue_SpinEdit", 12.5 },
        { F::Outputs, "OutputValueFor4mA_SpinEdit", 1.5 },
        { F::Outputs, "OutputValueFor20mA_SpinEdit", 16.25 },
        { F::Outputs, "ErrorIndication_Combobox", 2 },
        { F::Outputs, "CurrenGeneratorMode_ComboBox", 1 },
        { F::Optimisation, "Damping_SpinEdit", 57 },
        { F::Optimisation, "EchoException_Combobox", 2 },
        { F::Optimisation, "LevelElevationRate_SpinEdit", 4.5 },
        { F::Optimisation, "LevelDescentRate_SpinEdit", 6.5 },
        { F::Optimisation, "ThresholdValue_SpinEdit", 3.5 },
        { F::Optimisation, "SpecificGravity_SpinEdit", 1.25 },
        { F::Optimisation, "UsingSavedBkGImg_CheckBox", 1 },
        { F::Optimisation, "EchoLossDelayTimeValueSP", 60 },
    };
    // A missing row ends the test, because the next step dereferences it; the trace then names the
    // control. A wrong value is only recorded and the loop goes on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Control);
        const TFrameBinding* row = FindFrameBinding(K400Bindings(c.Frame), QString::fromLatin1(c.Control));
        ASSERT_NE(row, nullptr);
        EXPECT_DOUBLE_EQ(FillValue(*row), c.Shown);
    }
    // Every row of every frame is one of the cases.
    for (const TK400Frame frame : AllFrames)
        for (const TFrameBinding& row : K400Bindings(frame))
            EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases), [&](const auto& c) {
                // The frame is compared as well as the name, so a control name used on another
                // frame does not count as coverage.
                return c.Frame == frame && QLatin1String(c.Control) == QLatin1String(row.ObjectName);
            })) << row.ObjectName;
}

// Compares the whole parameter after a report, which shows both that the right digit changed and
// that its neighbours stayed. Each case writes its own Before value, so cases sharing parameter 0,
// 2 or 12 do not depend on their order.
TEST_F(K400TablesTest, EachControlsReportChangesItsParameterDigit)
{
    using F = TK400Frame;
    // The parameter holds Before; the control reports Reported; the parameter's whole value becomes After.
    const struct {
        // After can be checked by hand: in 1020 a report of 1 to the tens gives 1010, and in 321 a
        // report of 0 to the tens gives 301. Starting the calculation system from 20 with a report
        // of 1 gives 120, which fixes its place at the hundreds; the ones would give 21.
        F Frame;
        const char* Control;
        int Param;
        double Before;
        double Reported;
        double After;
    } cases[] = {
        { F::Application, "OperatingMode_ComboBox", 0, 1020, 0, 20 },
        { F::Application, "CalculationSystem_ComboBox", 0, 20, 1, 120 },
        { F::Application, "EngineeringUnits_ComboBox", 0, 1020, 1, 1010 },
        { F::Outputs, "OutputValueFor4mA_SpinEdit", 10, 1.5, 2.5, 2.5 },
        { F::Outputs, "OutputValueFor20mA_SpinEdit", 11, 16.25, 18, 18 },
        { F::Outputs, "FixOutputCurrentValue_SpinEdit", 8, 12.5, 7.5, 7.5 },
        { F::Outputs, "ErrorIndication_Combobox", 12, 12, 0, 10 },
        { F::Outputs, "CurrenGeneratorMode_ComboBox", 12, 12, 0, 2 },
        { F::Optimisation, "Damping_SpinEdit", 20, 57, 30, 30 },
        { F::Optimisation, "SpecificGravity_SpinEdit", 32, 1.25, 0.75, 0.75 },
        { F::Optimisation, "EchoException_Combobox", 25, 2, 3, 3 },
        { F::Optimisation, "LevelElevationRate_SpinEdit", 26, 4.5, 8, 8 },
        { F::Optimisation, "LevelDescentRate_SpinEdit", 27, 6.5, 9, 9 },
        { F::Optimisation, "ThresholdValue_SpinEdit", 29, 3.5, 4.5, 4.5 },
        { F::Optimisation, "UsingSavedBkGImg_CheckBox", 35, 1, 0, 0 },
        { F::Optimisation, "EchoLossDelayTimeValueSP", 37, 60, 45, 45 },
        { F::Configuration, "MeasurementMode_ComboBox", 1, 3, 1, 1 },
        { F::Configuration, "MeasurementUnit_Combobox", 2, 321, 0, 301 },
        { F::Configuration, "TimeMode_Combobox", 2, 321, 1, 121 },
        { F::Configuration, "TemperatureMod_Combobox", 2, 321, 0, 320 },
        { F::Configuration, "MaximalisMeresiTavolsagSpinEdit", 4, 17500, 12000, 12000 },
        { F::Configuration, "DeadZone_SpinEdit", 5, 250, 300, 300 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Control);
        const TFrameBinding* row = FindFrameBinding(K400Bindings(c.Frame), QString::fromLatin1(c.Control));
        ASSERT_NE(row, nullptr);
        // The report below is written through row->P but read back through c.Param, so the two
        // have to name the same parameter for the After check to mean anything.
        EXPECT_EQ(row->P, c.Param);
        ASSERT_GE(Items()->SetPValue(c.Param, static_cast<float>(c.Before)), 0);
        // As the window's frame handler takes a report.
        EXPECT_TRUE(Items()->SetPValueATDigit(row->P, row->Digit, static_cast<float>(c.Reported)));
        // Reads the complete value rather than the digit just written, so damage to another digit
        // shows up too.
        EXPECT_DOUBLE_EQ(Items()->GetPValueATDigitSingle(c.Param), c.After);
    }
    // A control of another frame reports nothing here.
    EXPECT_EQ(FindFrameBinding(K400Bindings(TK400Frame::Outputs), QStringLiteral("Damping_SpinEdit")), nullptr);
    // The fixed output current fills before the 4 mA and 20 mA values.
    EXPECT_EQ(K400Bindings(TK400Frame::Outputs).front().P, 8);
}

TEST(K400WindowRulesTest, EchoLossDelayIsOnFromTwentySeconds)
{
    // Below 20 the delay counts as off and there is no number to show, hence nullopt instead of 0.
    // The value 20 itself is already on.
    EXPECT_EQ(K400EchoLossShownForValue(15), (TK400EchoLossShown { false, std::nullopt }));
    EXPECT_EQ(K400EchoLossShownForValue(0), (TK400EchoLossShown { false, std::nullopt }));
    EXPECT_EQ(K400EchoLossShownForValue(20), (TK400EchoLossShown { true, 20.0 }));
    EXPECT_EQ(K400EchoLossShownForValue(120.5), (TK400EchoLossShown { true, 120.5 }));
    // The fraction is cut, not rounded: 45.9 reports 45. With the delay off the report is 0
    // whatever the edit holds, and 0 is shown as off again when it is read back.
    EXPECT_EQ(K400EchoLossReportedValue(true, 45.9), 45);
    EXPECT_EQ(K400EchoLossReportedValue(false, 45.9), 0);
    // The edit needs both conditions; either one alone leaves it disabled.
    EXPECT_TRUE(K400EchoLossSpinEnabled(true, true));
    EXPECT_FALSE(K400EchoLossSpinEnabled(false, true));
    EXPECT_FALSE(K400EchoLossSpinEnabled(true, false));
    // 125 is the first value that offers the delay; 124 pins the lower side of that limit.
    EXPECT_FALSE(K400EchoLossDelayEnabled(124));
    EXPECT_TRUE(K400EchoLossDelayEnabled(125));
}

TEST(K400WindowRulesTest, DistanceDecimalsAndRateUnitsFollowTheUnits)
{
    // In the metric units the last decimal is one millimetre: 1 mm, 0.1 cm or 0.001 m.
    EXPECT_EQ(K400DistanceDecimals(QStringLiteral("mm")), 0);
    EXPECT_EQ(K400DistanceDecimals(QStringLiteral("cm")), 1);
    EXPECT_EQ(K400DistanceDecimals(QStringLiteral("m")), 3);
    EXPECT_EQ(K400DistanceDecimals(QStringLiteral("ft")), 3);
    // 0 selects the metric and 1 the imperial unit. An index of -1, which a Qt combo box gives
    // when nothing is selected, yields an empty text instead of a lookup out of range.
    EXPECT_EQ(K400RateUnit(0).toStdString(), "m/h");
    EXPECT_EQ(K400RateUnit(1).toStdString(), "ft/h");
    EXPECT_EQ(K400RateUnit(-1).toStdString(), "");
    // The first imperial engineering unit is "ft".
    EXPECT_EQ(K400UnitTables().EngineeringUnits.at(1).first().toStdString(), "ft");
}

TEST(K400WindowRulesTest, ADistanceShowsWithTheUnitsDecimalsUnlessItHoldsFinerDigits)
{
    // The unit's own decimals are the minimum and three is the maximum. In between, the value
    // decides: 0.25 cm needs two although cm starts at one, while 0.12345 mm stops at three. The
    // single 0.2 is about 0.200000003 as a double and still has to count as one decimal. NaN
    // equals no rounded value, so it falls back to the unit's decimals.
    const struct {
        const char* Unit;
        double Value;
        int Decimals;
    } cases[] = {
        { "mm", 18000, 0 },
        { "mm", 18, 0 },
        { "mm", 0.2, 1 }, // a number the device gave in another unit is not shown rounded
        { "mm", static_cast<float>(0.2), 1 }, // as a single from the line
        { "mm", 0.125, 3 },
        { "mm", 0.12345, 3 }, // never more than the edits' finest
        { "cm", 20, 1 },
        { "cm", 0.25, 2 },
        { "m", 18, 3 },
        { "ft", 0.2, 3 },
        { "mm", std::nan(""), 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(K400DistanceDecimals(QString::fromLatin1(c.Unit), c.Value), c.Decimals) << c.Unit << " " << c.Value;
}

TEST(K400WindowRulesTest, BackgroundControlsByFirmwareAndImageState)
{
    // 119 is the first firmware that can save a background image.
    EXPECT_FALSE(K400BackgroundSavePossible(118));
    EXPECT_TRUE(K400BackgroundSavePossible(119));
    // The image is given as present here, yet both buttons stay off: without firmware support the
    // image state does not matter.
    const TK400BackgroundControls none = K400BackgroundControlsFor(false, true);
    EXPECT_FALSE(none.SaveEnabled);
    EXPECT_FALSE(none.ClearEnabled);
    // With no image there is nothing to clear, but one can still be saved.
    const TK400BackgroundControls absent = K400BackgroundControlsFor(true, false);
    EXPECT_EQ(absent.StateText.toStdString(), "Not Present");
    EXPECT_EQ(absent.StateColor, TWinColor::clBtnFace);
    EXPECT_TRUE(absent.SaveEnabled);
    EXPECT_FALSE(absent.ClearEnabled);
    const TK400BackgroundControls present = K400BackgroundControlsFor(true, true);
    EXPECT_EQ(present.StateText.toStdString(), "Present");
    EXPECT_EQ(present.StateColor, TWinColor::clLime);
    EXPECT_TRUE(present.ClearEnabled);
}

TEST(K400WindowRulesTest, BackgroundBatchOutcome)
{
    // A batch that ends Ok is the only outcome here for which no message is checked.
    EXPECT_TRUE(K400BkgImageBatchOutcome(false, false, true).Ok);
    // The network already told the user about an error end.
    const TK400BkgImageOutcome error = K400BkgImageBatchOutcome(true, false, true);
    // Not Ok with an empty message is a valid result, so a caller has to test the message before
    // showing it.
    EXPECT_FALSE(error.Ok);
    EXPECT_TRUE(error.Message.isEmpty());
    // Only the word is checked, in lower case, so the rest of the wording can change freely.
    EXPECT_TRUE(K400BkgImageBatchOutcome(false, true, false).Message.contains(QStringLiteral("clear")));
}

TEST(K400WindowRulesTest, ModeAndUnitTablesHoldOneListPerModeAndSystem)
{
    const QList<QStringList> table = MeasureModeAndUnitLists(K400UnitTables());
    // With four modes this is 1 + 2 * 4 = 9 lists: the mode names, four metric unit lists, then
    // four imperial ones. It has to hold before the subscripts below, which go up to 7.
    ASSERT_EQ(table.size(), 1 + 2 * K400MeasurementModeCount);
    EXPECT_EQ(table[0].size(), K400MeasurementModeCount);
    // Volume: metric list at 2 + 1, imperial at 2 + 4 + 1.
    EXPECT_EQ(table[3], QStringList({ "m3", "litre" }));
    EXPECT_EQ(table[7], QStringList({ "ft3", "gallon" }));
    EXPECT_EQ(K400UnitTables().OperatingModes, QStringList({ "Normal Mode", "Demo Mode" }));
}

TEST(K400WindowRulesTest, StatusWindowNamesAndColoursTheK400Bits)
{
    const TModelStatusTable& table = K400StatusTable();
    // Error bits 0 to 7 are failures (red), the rest warnings (yellow) but for the unused bit 10.
    const struct {
        // The picked bits sit on both sides of the colour change, 7 and 8, and on the unused bit
        // 10, besides the first and last bit.
        int Bit;
        const char* Text;
        TWinColor Color;
    } errors[] = {
        { 0, "No echo", TWinColor::clRed },
        { 3, "VMT Input error", TWinColor::clRed },
        { 7, "Hardware failure (AC COM. Err.)", TWinColor::clRed },
        { 8, "Signal in F.D.B", TWinColor::clYellow },
        { 9, "Signal in N.D.B", TWinColor::clYellow },
        { 10, "-", TWinColor::clNone },
        { 11, "Temperature sensor error", TWinColor::clYellow },
        { 15, "Calibration error", TWinColor::clYellow },
    };
    for (const auto& e : errors) {
        // The table holds plain C strings, so STREQ compares their characters; EXPECT_EQ would
        // compare the pointers.
        EXPECT_STREQ(table.ErrorTexts.at(e.Bit), e.Text) << e.Bit;
        EXPECT_EQ(table.ErrorColors.at(e.Bit), e.Color) << e.Bit;
    }
    // Only the texts of the status bits are compared here, including the "-" that stands for an
    // unused bit.
    const std::pair<int, const char*> statuses[] = {
        { 0, "Calc. Mode 0" },
        { 5, "Simulation mode is active" },
        { 11, "-" },
        { 12, "Hold" },
        { 15, "BKG image present" },
    };
    for (const auto& [bit, text] : statuses)
        EXPECT_STREQ(table.StatusTexts.at(bit), text) << bit;
}
