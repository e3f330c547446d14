// The K400 windows' rules without widgets: the fill and edit tables, the generator mode, the echo-loss
// delay, decimals and rate units, the background controls, the firmware thresholds and the unit tables.

#include "models/k400/K400WindowRules.h"

#include "params/TParameterHolder.h"
#include "params/TParameterItems.h"
#include "platform/OwnedObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>

namespace {

// The K400 parameter list holding one known value per parameter the window fills. The digit-segmented
// values have a different digit in each place, so a row that reads the wrong digit (or the wrong
// parameter) reads another number.
class K400TablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(Holder->LoadFromResource(QStringLiteral("DevVtlK400_ParameterList")), 45);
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
            { 40, 23 },
            { 41, 1100 },
            { 42, 1200 },
            { 43, 1300 },
            { 44, 1400 },
            { 45, 1500 },
            { 47, 1 },
        };
        for (const auto& [number, value] : known)
            ASSERT_GE(Items()->SetPValue(number, value), 0) << number;
    }
    TParameterItems* Items() const { return Holder->GetParameters(); }
    // What the window sets a row's property to: a choice reads its digit, a number the whole value.
    double FillValue(const TK400FillRow& Row) const
    {
        return Row.Number ? Items()->GetPValueATDigitSingle(Row.Param)
                          : Items()->GetPValueATDigitInteger(Row.Param, Row.Selector);
    }

    TOwnedObject<TParameterHolder> Holder { new TParameterHolder(nullptr) };
};

} // namespace

TEST_F(K400TablesTest, FillingShowsEachFramePropertyFromItsParameterDigit)
{
    using F = TK400Frame;
    using P = TK400FrameProperty;
    // Worked out by hand from the values above.
    const struct {
        P Property;
        F Frame;
        double Shown;
    } cases[] = {
        { P::OperatingMode, F::Application, 1 },
        { P::CalculationSystem, F::Application, 0 },
        { P::EngineeringUnit, F::Application, 2 },
        { P::MeasurementMode, F::Configuration, 3 },
        { P::TemperatureMode, F::Configuration, 1 },
        { P::MeasureUnit, F::Configuration, 2 },
        { P::TimeMode, F::Configuration, 3 },
        { P::MaximumDistance, F::Configuration, 17500 },
        { P::DeadZone, F::Configuration, 250 },
        { P::FixOutputCurrent, F::Outputs, 12.5 },
        { P::OutputValueFor4mA, F::Outputs, 1.5 },
        { P::OutputValueFor20mA, F::Outputs, 16.25 },
        { P::ErrorIndication, F::Outputs, 2 },
        { P::CurrentGeneratorMode, F::Outputs, 1 },
        { P::DampingTime, F::Optimisation, 57 },
        { P::EchoSelection, F::Optimisation, 2 },
        { P::LevelElevationRate, F::Optimisation, 4.5 },
        { P::LevelDescentRate, F::Optimisation, 6.5 },
        { P::ThresholdValue, F::Optimisation, 3.5 },
        { P::SpecificGravity, F::Optimisation, 1.25 },
        { P::BackGroundUsedOn, F::Optimisation, 1 },
        { P::TankShape, F::Tank, 3 },
        { P::TankShapeB, F::Tank, 2 },
        { P::TankSize41, F::Tank, 1100 },
        { P::TankSize42, F::Tank, 1200 },
        { P::TankSize43, F::Tank, 1300 },
        { P::TankSize44, F::Tank, 1400 },
        { P::TankSize45, F::Tank, 1500 },
        { P::Linearisation, F::Linearisation, 1 },
    };
    std::set<P> filled;
    for (const TK400FillRow& row : K400FillTable()) {
        SCOPED_TRACE(testing::Message() << "P" << row.Param << " selector " << row.Selector);
        EXPECT_TRUE(filled.insert(row.Property).second) << "filled twice";
        const auto* c = std::find_if(
            std::begin(cases), std::end(cases), [&](const auto& Case) { return Case.Property == row.Property; });
        ASSERT_NE(c, std::end(cases)) << "a property the window does not fill";
        EXPECT_EQ(row.Frame, c->Frame);
        EXPECT_DOUBLE_EQ(FillValue(row), c->Shown);
    }
    for (const auto& c : cases)
        EXPECT_TRUE(filled.contains(c.Property)) << static_cast<int>(c.Property) << " is never filled";
}

TEST_F(K400TablesTest, EachControlsReportChangesItsParameterDigit)
{
    using F = TK400Frame;
    using V = TK400EditValue;
    // The parameter holds Before; the control reports Reported; the parameter's whole value becomes After.
    const struct {
        F Frame;
        const char* Control;
        V Kind;
        int Param;
        double Before;
        double Reported;
        double After;
    } cases[] = {
        { F::Application, "OperatingMode_ComboBox", V::ItemIndex, 0, 1020, 0, 20 },
        { F::Application, "CalculationSystem_ComboBox", V::ItemIndex, 0, 20, 1, 120 },
        { F::Application, "EngineeringUnits_ComboBox", V::ItemIndex, 0, 1020, 1, 1010 },
        { F::Outputs, "OutputValueFor4mA_SpinEdit", V::Value, 10, 1.5, 2.5, 2.5 },
        { F::Outputs, "OutputValueFor20mA_SpinEdit", V::Value, 11, 16.25, 18, 18 },
        { F::Outputs, "FixOutputCurrentValue_SpinEdit", V::Value, 8, 12.5, 7.5, 7.5 },
        { F::Outputs, "ErrorIndication_Combobox", V::ItemIndex, 12, 12, 0, 10 },
        { F::Outputs, "CurrenGeneratorMode_ComboBox", V::ItemIndex, 12, 12, 0, 2 },
        { F::Optimisation, "Damping_SpinEdit", V::Value, 20, 57, 30, 30 },
        { F::Optimisation, "SpecificGravity_SpinEdit", V::Value, 32, 1.25, 0.75, 0.75 },
        { F::Optimisation, "EchoException_Combobox", V::ItemIndex, 25, 2, 3, 3 },
        { F::Optimisation, "LevelElevationRate_SpinEdit", V::Value, 26, 4.5, 8, 8 },
        { F::Optimisation, "LevelDescentRate_SpinEdit", V::Value, 27, 6.5, 9, 9 },
        { F::Optimisation, "ThresholdValue_SpinEdit", V::Value, 29, 3.5, 4.5, 4.5 },
        { F::Optimisation, "UsingSavedBkGImg_CheckBox", V::Checked, 35, 1, 0, 0 },
        { F::Optimisation, "EchoLossDelayTimeValueSP", V::EchoLossDelay, 37, 60, 45, 45 },
        { F::Optimisation, "EchoLossDelayTime_CheckBox", V::EchoLossDelay, 37, 60, 0, 0 },
        { F::Configuration, "MeasurementMode_ComboBox", V::ItemIndex, 1, 3, 1, 1 },
        { F::Configuration, "MeasurementUnit_Combobox", V::ItemIndex, 2, 321, 0, 301 },
        { F::Configuration, "TimeMode_Combobox", V::ItemIndex, 2, 321, 1, 121 },
        { F::Configuration, "TemperatureMod_Combobox", V::ItemIndex, 2, 321, 0, 320 },
        { F::Configuration, "MaximalisMeresiTavolsagSpinEdit", V::Value, 4, 17500, 12000, 12000 },
        { F::Configuration, "DeadZone_SpinEdit", V::Value, 5, 250, 300, 300 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Control);
        const TK400EditRow* row = K400EditRowOf(c.Frame, QLatin1String(c.Control));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Value, c.Kind);
        EXPECT_EQ(row->Param, c.Param);
        ASSERT_GE(Items()->SetPValue(c.Param, static_cast<float>(c.Before)), 0);
        // As the window's frame handler takes a report.
        EXPECT_TRUE(Items()->SetPValueATDigit(row->Param, row->Selector, static_cast<float>(c.Reported)));
        EXPECT_DOUBLE_EQ(Items()->GetPValueATDigitSingle(c.Param), c.After);
    }
    // Every row is one of the cases.
    for (const TK400EditRow& row : K400EditTable())
        EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases), [&](const auto& c) {
            return c.Frame == row.Frame && QLatin1String(c.Control) == row.Control;
        })) << row.Control;
    // A control of another frame reports nothing here.
    EXPECT_EQ(K400EditRowOf(TK400Frame::Outputs, QStringLiteral("Damping_SpinEdit")), nullptr);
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

TEST(K400WindowRulesTest, StatusWindowNamesAndColoursTheK400Bits)
{
    const TModelStatusTable& table = K400StatusTable();
    // Error bits 0 to 7 are failures (red), the rest warnings (yellow) but for the unused bit 10.
    const struct {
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
        EXPECT_STREQ(table.ErrorTexts.at(e.Bit), e.Text) << e.Bit;
        EXPECT_EQ(table.ErrorColors.at(e.Bit), e.Color) << e.Bit;
    }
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
