// The HZ800 page frames as widgets: P10 coded from the application page's combos, and the outputs page's
// conversion of its values when the unit changes.

#include "models/hz800/TApplication_Frame_HZ800.h"
#include "models/hz800/TOutputsFrame_HZ800.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QList>

#include <gtest/gtest.h>

namespace {

struct TReport {
    int P;
    int Digit;
    double Value;
};

void Pick(QComboBox* Combo, int Index)
{
    Combo->setCurrentIndex(Index);
    emit Combo->activated(Index);
}

class HZ800FramesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        App.OnChangeParamValue = [this](TObject*, int P, int Digit, double Value) {
            Reports.push_back({ P, Digit, Value });
        };
        App.OnChangeEngineeringUnit = [this](TObject*, int Code, const QString& Unit) {
            Units.push_back({ Code, Unit });
        };
        Outputs.OnChangeParamValue = [this](TObject*, int P, int Digit, double Value) {
            Reports.push_back({ P, Digit, Value });
        };
    }
    QComboBox* Combo(QWidget& Frame, const char* Name) { return Frame.findChild<QComboBox*>(QLatin1String(Name)); }

    TApplication_Frame_HZ800 App;
    TOutputsFrame_HZ800 Outputs;
    std::vector<TReport> Reports;
    std::vector<std::pair<int, QString>> Units;
};

TEST_F(HZ800FramesTest, P10ValueSelectsModeSystemAndUnitWithoutReportingAnEdit)
{
    App.SetUnitTable(&HZ800UnitTable(THZ800UnitTableKind::OpModeMERandME_V3));
    EXPECT_EQ(App.GetLepesTav(), 2);
    for (int code : { 0, 1, 2, 3, 4, 5 }) {
        App.SetP10Value(code);
        EXPECT_EQ(App.GetP10Value(), code);
        ASSERT_FALSE(Units.empty());
        EXPECT_EQ(Units.back().first, code);
        EXPECT_EQ(Units.back().second, QLatin1String(HZ800P10Row(code)->Unit));
    }
    EXPECT_TRUE(Reports.empty());
    // A code without a row shows pressure in mBar.
    App.SetP10Value(9);
    EXPECT_EQ(App.GetP10Value(), 0);
    // The older table has no imperial system: psi cannot be shown.
    App.SetUnitTable(&HZ800UnitTable(THZ800UnitTableKind::OpModeMERandME));
    App.SetP10Value(1);
    EXPECT_EQ(App.GetP10Value(), 0);
    EXPECT_FALSE(Combo(App, "CalculationSystem_ComboBox")->isEnabled());
}

TEST_F(HZ800FramesTest, ChoosingAnotherSystemReportsP10AndTheUnit)
{
    App.SetUnitTable(&HZ800UnitTable(THZ800UnitTableKind::OpModeMERandME_V2));
    App.SetP10Value(0);
    Units.clear();
    Pick(Combo(App, "CalculationSystem_ComboBox"), 1);
    EXPECT_EQ(App.GetP10Value(), 1);
    ASSERT_FALSE(Reports.empty());
    EXPECT_EQ(Reports.back().P, 10);
    EXPECT_EQ(Reports.back().Digit, 1);
    EXPECT_EQ(Reports.back().Value, 1);
    ASSERT_FALSE(Units.empty());
    EXPECT_EQ(Units.back(), std::make_pair(1, QStringLiteral("psi")));
    // The operating mode behaves as the system: level, imperial is ftH2O (code 3).
    Reports.clear();
    Pick(Combo(App, "OperatingMode_ComboBox"), 1);
    EXPECT_EQ(App.GetP10Value(), 3);
    EXPECT_EQ(Reports.back().Value, 3);
    EXPECT_EQ(Units.back().second, "ftH2O");
}

TEST_F(HZ800FramesTest, AssignmentsShowInTheShownUnitAndATypedValueGoesBackInTheHeldUnit)
{
    const auto fill = [this](const char* Edit, double Value) {
        for (const TFrameBinding& row : Outputs.Bindings())
            if (QLatin1String(row.ObjectName) == QLatin1String(Edit))
                Outputs.FillBound(row, Value);
    };
    auto* low = Outputs.findChild<QDoubleSpinBox*>("OutputValueFor4mA_SpinEdit");
    auto* high = Outputs.findChild<QDoubleSpinBox*>("OutputValueFor20mA_SpinEdit");
    // The device holds both in millibar; the page shows psi.
    Outputs.SetHeldUnits({ 0, false }, { 0, false });
    Outputs.SetMertekegysegCode(1);
    fill("OutputValueFor4mA_SpinEdit", 100);
    fill("OutputValueFor20mA_SpinEdit", 1000);
    EXPECT_NEAR(low->value(), 1.450, 1e-3);
    EXPECT_NEAR(Outputs.GetOutputValueFor20mA(), 14.503774, 1e-5);

    // A unit change shows the same assignments in the new unit and is no edit.
    Outputs.SetMertekegysegCode(3);
    EXPECT_TRUE(Reports.empty());
    EXPECT_NEAR(Outputs.GetOutputValueFor20mA(), 1000 / 29.89066900004261, 1e-4);

    // Typed in psi, reported in millibar; back in millibar the untouched value is the device's exactly.
    Outputs.SetMertekegysegCode(1);
    high->setValue(9);
    ASSERT_EQ(Reports.size(), 1u);
    EXPECT_EQ(Reports[0].P, 1);
    EXPECT_NEAR(Reports[0].Value, 9 * 68.9475728001037, 1e-9);
    Outputs.SetMertekegysegCode(0);
    EXPECT_EQ(low->value(), 100.0);
    EXPECT_NEAR(high->value(), 620.528, 1e-3);

    // An assignment held in no known unit is shown as it stands.
    Outputs.SetHeldUnits({}, {});
    Outputs.SetMertekegysegCode(1);
    fill("OutputValueFor20mA_SpinEdit", 250);
    EXPECT_EQ(high->value(), 250.0);
}

// An assignment the device gave without a unit is in the unit of P10: the user's change of P10 converts it
// into the new unit and reports it (a 0 stays 0 and is not reported); a unit-named one is left as held.
TEST_F(HZ800FramesTest, TheUsersUnitChangeConvertsOnlyAssignmentsHeldInTheUnitOfP10)
{
    const auto fill = [this](const char* Edit, double Value) {
        for (const TFrameBinding& row : Outputs.Bindings())
            if (QLatin1String(row.ObjectName) == QLatin1String(Edit))
                Outputs.FillBound(row, Value);
    };
    auto* high = Outputs.findChild<QDoubleSpinBox*>("OutputValueFor20mA_SpinEdit");
    struct TCase {
        const char* Name;
        TOutputsFrame_HZ800::THeldUnit Unit;
        double Value;
        bool Reported;
    };
    for (const TCase& c : { TCase { "no unit", { 0, true }, 100, true }, TCase { "no unit, 0", { 0, true }, 0, false },
             TCase { "millibar named", { 0, false }, 100, false } }) {
        SCOPED_TRACE(c.Name);
        Reports.clear();
        Outputs.SetHeldUnits(c.Unit, c.Unit);
        Outputs.SetMertekegysegCode(0);
        fill("OutputValueFor4mA_SpinEdit", c.Value);
        fill("OutputValueFor20mA_SpinEdit", 1000);
        Outputs.SetMertekegysegCode(1);
        Outputs.ConvertAssignmentsInUnitOfP10();
        EXPECT_NEAR(Outputs.GetOutputValueFor4mA(), c.Value * 0.0145037738, 1e-5);
        QList<int> reported;
        for (const auto& report : Reports)
            reported << report.P;
        EXPECT_EQ(reported.contains(0), c.Reported);
        if (c.Reported) {
            EXPECT_NEAR(Reports.front().Value, 1.4503774, 1e-6);
        }
        // A value typed now goes out in the unit it is held in: psi for the converted one.
        Reports.clear();
        high->setValue(15);
        ASSERT_EQ(Reports.size(), 1u);
        EXPECT_NEAR(Reports[0].Value, c.Unit.InUnitOfP10 ? 15 : 15 * 68.9475728001037, 1e-6);
    }
}

// An assignment no read gave shows no number, also after a unit change, and its conversion reports nothing;
// the next fill shows the device's value in the shown unit.
TEST_F(HZ800FramesTest, AnAssignmentNoReadGaveShowsNoNumberInAnyUnit)
{
    auto* low = Outputs.findChild<QDoubleSpinBox*>("OutputValueFor4mA_SpinEdit");
    const TFrameBinding* lowRow = nullptr;
    for (const TFrameBinding& row : Outputs.Bindings())
        if (QLatin1String(row.ObjectName) == QLatin1String("OutputValueFor4mA_SpinEdit"))
            lowRow = &row;
    ASSERT_NE(lowRow, nullptr);
    Outputs.SetHeldUnits({ 0, true }, { 0, true });
    Outputs.SetMertekegysegCode(0);
    Outputs.FillBound(*lowRow, 100);
    Outputs.MarkBoundNotRead(*lowRow, QStringLiteral("Not read"));
    ASSERT_TRUE(low->text().isEmpty());

    Outputs.SetMertekegysegCode(1);
    Outputs.ConvertAssignmentsInUnitOfP10();
    EXPECT_TRUE(low->text().isEmpty()) << low->text().toStdString();
    for (const TReport& report : Reports)
        EXPECT_NE(report.P, lowRow->P) << "the held number went out converted";

    // The next read gives it in millibar.
    Outputs.SetHeldUnits({ 0, false }, { 0, false });
    Outputs.MarkBoundNotRead(*lowRow, QString());
    Outputs.FillBound(*lowRow, 200);
    EXPECT_NEAR(low->value(), 200 * 0.0145037738, 1e-3);
}

TEST_F(HZ800FramesTest, EditsReportP00P01AndTheErrorIndication)
{
    Outputs.findChild<QDoubleSpinBox*>("OutputValueFor20mA_SpinEdit")->setValue(250);
    Pick(Combo(Outputs, "ErrorIndication_Combobox"), 1);
    ASSERT_EQ(Reports.size(), 2u);
    EXPECT_EQ(Reports[0].P, 1);
    EXPECT_EQ(Reports[0].Value, 250);
    EXPECT_EQ(Reports[1].P, 12);
    EXPECT_EQ(Reports[1].Digit, 1);
    EXPECT_EQ(Reports[1].Value, 1);
    Outputs.SetErrorIndicationFieldOn(false);
    EXPECT_FALSE(Outputs.GetErrorIndicationFieldOn());
    Outputs.SetMertekegyseg(QStringLiteral("psi"));
    EXPECT_EQ(Outputs.findChild<QLabel*>("Unit4mALabel")->text(), "psi");
    EXPECT_EQ(Outputs.findChild<QLabel*>("Unit20mALabel")->text(), "psi");
}

} // namespace
