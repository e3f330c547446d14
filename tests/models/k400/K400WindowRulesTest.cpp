// The K400 windows' rules without widgets: the frames' binding tables, the generator mode, the echo-loss
// delay, decimals and rate units, the background controls, the firmware thresholds and the unit tables.

#include "models/k400/K400WindowRules.h"

#include <gtest/gtest.h>

TEST(K400WindowRulesTest, BindingTablesGiveEachControlsParameterDigit)
{
    const struct {
        TK400Frame Frame;
        const char* Control;
        int P;
        int Digit;
        TBindingKind Kind;
    } cases[] = {
        { TK400Frame::Outputs, "CurrenGeneratorMode_ComboBox", 12, 2, TBindingKind::Choice },
        { TK400Frame::Outputs, "FixOutputCurrentValue_SpinEdit", 8, 0, TBindingKind::Number },
        { TK400Frame::Optimisation, "Damping_SpinEdit", 20, 0, TBindingKind::Whole },
        { TK400Frame::Optimisation, "UsingSavedBkGImg_CheckBox", 35, 1, TBindingKind::Checked },
        { TK400Frame::Optimisation, "EchoLossDelayTimeValueSP", 37, 0, TBindingKind::Whole },
        { TK400Frame::Configuration, "TemperatureMod_Combobox", 2, 1, TBindingKind::Choice },
        { TK400Frame::Application, "OperatingMode_ComboBox", 0, 4, TBindingKind::Choice },
        { TK400Frame::Application, "EngineeringUnits_ComboBox", 0, 2, TBindingKind::Choice },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Control);
        const TFrameBinding* row = FindFrameBinding(K400Bindings(c.Frame), QString::fromLatin1(c.Control));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->P, c.P);
        EXPECT_EQ(row->Digit, c.Digit);
        EXPECT_EQ(row->Kind, c.Kind);
    }
    EXPECT_EQ(FindFrameBinding(K400Bindings(TK400Frame::Outputs), QStringLiteral("Damping_SpinEdit")), nullptr);
    // The fixed output current fills before the 4 mA and 20 mA values.
    EXPECT_EQ(K400Bindings(TK400Frame::Outputs).front().P, 8);
}

TEST(K400WindowRulesTest, EchoLossDelayIsOnFromTwentySeconds)
{
    EXPECT_EQ(K400EchoLossShownForValue(15), (TK400EchoLossShown { false, std::nullopt }));
    EXPECT_EQ(K400EchoLossShownForValue(0), (TK400EchoLossShown { false, std::nullopt }));
    EXPECT_EQ(K400EchoLossShownForValue(20), (TK400EchoLossShown { true, 20.0 }));
    EXPECT_EQ(K400EchoLossShownForValue(120.5), (TK400EchoLossShown { true, 120.5 }));
    EXPECT_EQ(K400EchoLossReportedValue(true, 45.9), 45);
    EXPECT_EQ(K400EchoLossReportedValue(false, 45.9), 0);
    EXPECT_TRUE(K400EchoLossSpinEnabled(true, true));
    EXPECT_FALSE(K400EchoLossSpinEnabled(false, true));
    EXPECT_FALSE(K400EchoLossSpinEnabled(true, false));
    EXPECT_FALSE(K400EchoLossDelayEnabled(124));
    EXPECT_TRUE(K400EchoLossDelayEnabled(125));
}

TEST(K400WindowRulesTest, DistanceDecimalsAndRateUnitsFollowTheUnits)
{
    EXPECT_EQ(K400DistanceDecimals(QStringLiteral("mm")), 0);
    EXPECT_EQ(K400DistanceDecimals(QStringLiteral("cm")), 1);
    EXPECT_EQ(K400DistanceDecimals(QStringLiteral("m")), 3);
    EXPECT_EQ(K400DistanceDecimals(QStringLiteral("ft")), 3);
    EXPECT_EQ(K400RateUnit(0).toStdString(), "m/h");
    EXPECT_EQ(K400RateUnit(1).toStdString(), "ft/h");
    // The first imperial engineering unit is "ft".
    EXPECT_EQ(K400UnitTables().EngineeringUnits.at(1).first().toStdString(), "ft");
}

TEST(K400WindowRulesTest, ADistanceKeepsItsLengthInAnotherUnit)
{
    const struct {
        double Value;
        const char* From;
        const char* To;
        double Expected;
    } cases[] = {
        { 0.2, "m", "mm", 200 },
        { 200, "mm", "cm", 20 },
        { 18, "m", "m", 18 },
        { 1, "ft", "inch", 12 },
        { 0.3048, "m", "ft", 1 },
        { 5, "m", "", 5 }, // no unit yet: the value stays
        { 5, "m3", "m", 5 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(
            K400DistanceInUnit(c.Value, QString::fromLatin1(c.From), QString::fromLatin1(c.To)), c.Expected, 1e-6)
            << c.From << " -> " << c.To;
}

TEST(K400WindowRulesTest, BackgroundControlsByFirmwareAndImageState)
{
    EXPECT_FALSE(K400BackgroundSavePossible(118));
    EXPECT_TRUE(K400BackgroundSavePossible(119));
    const TK400BackgroundControls none = K400BackgroundControlsFor(false, true);
    EXPECT_FALSE(none.SaveEnabled);
    EXPECT_FALSE(none.ClearEnabled);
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
    EXPECT_TRUE(K400BkgImageBatchOutcome(false, false, true).Ok);
    // The network already told the user about an error end.
    const TK400BkgImageOutcome error = K400BkgImageBatchOutcome(true, false, true);
    EXPECT_FALSE(error.Ok);
    EXPECT_TRUE(error.Message.isEmpty());
    EXPECT_TRUE(K400BkgImageBatchOutcome(false, true, false).Message.contains(QStringLiteral("clear")));
}

TEST(K400WindowRulesTest, ModeAndUnitTablesHoldOneListPerModeAndSystem)
{
    const QList<QStringList> table = MeasureModeAndUnitLists(K400UnitTables());
    ASSERT_EQ(table.size(), 1 + 2 * K400MeasurementModeCount);
    EXPECT_EQ(table[0].size(), K400MeasurementModeCount);
    // Volume: metric list at 2 + 1, imperial at 2 + 4 + 1.
    EXPECT_EQ(table[3], QStringList({ "m3", "litre" }));
    EXPECT_EQ(table[7], QStringList({ "ft3", "gallon" }));
    EXPECT_EQ(K400UnitTables().OperatingModes, QStringList({ "Normal Mode", "Demo Mode" }));
}

TEST(K400WindowRulesTest, StatusWindowColours)
{
    const TModelStatusTable& table = K400StatusTable();
    EXPECT_EQ(table.ErrorColors[7], TWinColor::clRed);
    EXPECT_EQ(table.ErrorColors[8], TWinColor::clYellow);
    EXPECT_EQ(table.ErrorColors[10], TWinColor::clNone);
    EXPECT_EQ(table.ErrorColors[11], TWinColor::clYellow);
    EXPECT_STREQ(table.StatusTexts[15], "BKG image present");
    EXPECT_STREQ(table.ErrorTexts[0], "No echo");
}
