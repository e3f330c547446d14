// The FL900's page frames driven as a user drives them: what each change reports, what the current
// generator mode enables, the units the measurement configuration offers, the bindings each control
// carries, and that filling a frame reports nothing.

#include "models/fl900/TMeasureConfigFrame_FLx00.h"
#include "models/fl900/TMeasureOptimalizeFrame_FL900.h"
#include "models/fl900/TOutputsFrame_FLx00.h"
#include "models/fl900/rules/FL900WindowRules.h"

#include "controls/TStringHolder.h"
#include "support/Shots.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace {

using TReport = std::tuple<int, int, double>;

// Records each report as parameter number, digit and value, in the order they arrive. Spin edits
// report digit 0 and combos the decimal digit they set: { 12, 2, 1 } means that digit two of P12
// became 1. The callback holds this object's address, so a recorder must stay where it is once
// bound.
struct TReports {
    QList<TReport> List;
    void Bind(TPageFrameBase& Frame)
    {
        Frame.OnChangeParamValue = [this](TObject*, int P, int Digit, double Value) {
            List << TReport { P, Digit, Value };
        };
    }
};

// Frames come from NewObject, so the smart pointer must release them through FreeObject and not
// with delete.
struct FreeFrame {
    void operator()(TObject* Object) const { FreeObject(Object); }
};
template <class T> using TFrame = std::unique_ptr<T, FreeFrame>;

// A function that returns a value cannot use gtest's fatal asserts, so a missing child is reported
// with its name and comes back as null. Code that needs to stop there has to assert on the result
// itself. Asking for QWidget finds a control of whatever kind by its name.
template <class T> T* Child(QWidget& Frame, const char* Name)
{
    auto* child = Frame.findChild<T*>(QString::fromLatin1(Name));
    EXPECT_NE(child, nullptr) << Name;
    return child;
}

// QComboBox emits activated for a user's choice but not for setCurrentIndex, so the signal is sent
// by hand after the index is set. Without it, handlers bound to activated would not run.
void Pick(QComboBox* Combo, int Index)
{
    Combo->setCurrentIndex(Index);
    emit Combo->activated(Index);
}

// Adds the lists in the order the rules give them, so that a list's place in the table stays its
// place in the rules. The caller owns the table and has to hold it while the frame works with its
// bare pointer.
std::unique_ptr<TMultiStringHolder> MeasureModeTable()
{
    auto table = std::make_unique<TMultiStringHolder>();
    for (const QStringList& list : FL900MeasureModeAndUnitLists())
        table->AddStrings(list);
    return table;
}

} // namespace

TEST(FL900OutputsFrameTest, ManualEnablesOnlyTheFixedCurrentAndReportsP12DigitTwo)
{
    // Made without a parent, so the smart pointer is the frame's sole owner.
    TFrame<TOutputsFrame_FL900> frame(NewObject<TOutputsFrame_FL900>(nullptr));
    TReports reports;
    reports.Bind(*frame);
    auto* fixed = Child<QDoubleSpinBox>(*frame, "FixOutputCurrent_SpinEdit");
    auto* low = Child<QDoubleSpinBox>(*frame, "OutputValueFor4mA_SpinEdit");
    auto* high = Child<QDoubleSpinBox>(*frame, "OutputValueFor20mA_SpinEdit");
    // The fixed current is locked from the start, before a mode has been set.
    EXPECT_FALSE(fixed->isEnabled());

    // Index 1 is the manual mode: the two range edits lock and the fixed current opens. Exactly
    // one report may result, so switching the edits on and off must not report anything itself.
    Pick(Child<QComboBox>(*frame, "CurrentGeneratorMode_Combobox"), 1);
    EXPECT_FALSE(low->isEnabled());
    EXPECT_FALSE(high->isEnabled());
    EXPECT_TRUE(fixed->isEnabled());
    EXPECT_EQ(reports.List, (QList<TReport> { { 12, 2, 1 } }));
    SaveShotIfAsked(frame.get(), QStringLiteral("TOutputsFrame_FL900-manual"));

    Pick(Child<QComboBox>(*frame, "CurrentGeneratorMode_Combobox"), 0);
    EXPECT_TRUE(low->isEnabled());
    EXPECT_TRUE(high->isEnabled());
    EXPECT_FALSE(fixed->isEnabled());

    // Drops the reports of both picks, so that the check at the end covers the setter calls alone.
    reports.List.clear();
    // The setter must switch the edits just as a user's choice does, but without a report; filling
    // from the holder depends on both.
    frame->SetCurrentGeneratorMode_ItemIndex(1);
    EXPECT_TRUE(fixed->isEnabled());
    frame->SetCurrentGeneratorMode_ItemIndex(-1); // nothing from the holder: the edits stay as they were
    EXPECT_TRUE(fixed->isEnabled());
    EXPECT_TRUE(reports.List.isEmpty());
}

TEST(FL900OutputsFrameTest, UserChangesReportTheirParametersAndFillingReportsNothing)
{
    TFrame<TOutputsFrame_FL900> frame(NewObject<TOutputsFrame_FL900>(nullptr));
    TReports reports;
    reports.Bind(*frame);
    // Fills every value first with something other than what is entered below. A spin box signals
    // only a real change, so entering an equal value would report nothing.
    frame->SetOutputValueFor4mA(1.5f);
    frame->SetOutputValueFor20mA(9.5f);
    frame->SetErrorIndication_ItemIndex(2);
    frame->SetFixOutputCurrent(12.3f);
    frame->SetMertekegyseg(QStringLiteral("cm"));
    EXPECT_TRUE(reports.List.isEmpty());
    EXPECT_EQ(Child<QLabel>(*frame, "Unit4mALabel")->text(), "cm");
    EXPECT_EQ(Child<QLabel>(*frame, "Unit20mALabel")->text(), "cm");

    Child<QDoubleSpinBox>(*frame, "OutputValueFor4mA_SpinEdit")->setValue(2);
    Child<QDoubleSpinBox>(*frame, "OutputValueFor20mA_SpinEdit")->setValue(8);
    Pick(Child<QComboBox>(*frame, "ErrorIndication_Combobox"), 1);
    // Goes through the setter to open the fixed current without a report, which is why { 12, 2, 1
    // } is absent from the expected list.
    frame->SetCurrentGeneratorMode_ItemIndex(1);
    Child<QDoubleSpinBox>(*frame, "FixOutputCurrent_SpinEdit")->setValue(4.5);
    EXPECT_EQ(reports.List, (QList<TReport> { { 10, 0, 2 }, { 11, 0, 8 }, { 12, 1, 1 }, { 8, 0, 4.5 } }));
    EXPECT_FLOAT_EQ(frame->GetOutputValueFor4mA(), 2);
    EXPECT_FLOAT_EQ(frame->GetOutputValueFor20mA(), 8);
    EXPECT_EQ(frame->GetErrorIndication_ItemIndex(), 1);
    EXPECT_DOUBLE_EQ(Child<QDoubleSpinBox>(*frame, "FixOutputCurrent_SpinEdit")->maximum(), 22.0);
}

TEST(FL900OutputsFrameTest, TheFamilyFrameHasNoGeneratorMode)
{
    TFrame<TOutputsFrame_FLx00> frame(NewObject<TOutputsFrame_FLx00>(nullptr));
    // The family frame has the control too, but hidden. isHidden is asked because isVisible would
    // be false for each child of a frame that has not been shown.
    EXPECT_TRUE(Child<QComboBox>(*frame, "CurrentGeneratorMode_Combobox")->isHidden());
}

TEST(FL900FramesTest, EveryBoundControlCarriesItsBindingAsItsTag)
{
    TFrame<TOutputsFrame_FL900> outputs(NewObject<TOutputsFrame_FL900>(nullptr));
    TFrame<TMeasureOptimalizeFrame_FL900> optimise(NewObject<TMeasureOptimalizeFrame_FL900>(nullptr));
    TFrame<TMeasureConfigFrame_FLx00> config(NewObject<TMeasureConfigFrame_FLx00>(nullptr));
    // Holds the expected parameter and digit for each control. P12 and P2 are each shared by two
    // combos, which differ only in the digit, so a wrong digit would overwrite the neighbour's
    // setting.
    const struct {
        QWidget* Frame;
        const char* Control;
        TFL900Binding Binding;
    } cases[] = {
        { outputs.get(), "OutputValueFor4mA_SpinEdit", { 10, 0 } },
        { outputs.get(), "OutputValueFor20mA_SpinEdit", { 11, 0 } },
        { outputs.get(), "ErrorIndication_Combobox", { 12, 1 } },
        { outputs.get(), "CurrentGeneratorMode_Combobox", { 12, 2 } },
        { outputs.get(), "FixOutputCurrent_SpinEdit", { 8, 0 } },
        { optimise.get(), "DampingTime_SpinEdit", { 20, 0 } },
        { optimise.get(), "SpecificGravity_SpinEdit", { 32, 0 } },
        { config.get(), "MeasurementMode_ComboBox", { 1, 1 } },
        { config.get(), "MeasurementUnit_Combobox", { 2, 2 } },
        { config.get(), "TemperatureMod_Combobox", { 2, 1 } },
        { config.get(), "Rounding_Combobox", { 3, 1 } },
        { config.get(), "LevelOffset_SpinEdit", { 4, 0 } },
        { config.get(), "DistanceOffset_SpinEdit", { 5, 0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Control);
        QWidget* control = Child<QWidget>(*c.Frame, c.Control);
        ASSERT_NE(control, nullptr);
        // Compares after decoding, which would still pass if the coding of tags changed along with
        // its decoding. The two raw numbers after the loop pin the coding itself.
        EXPECT_EQ(FL900BindingOfTag(control->property("Tag").toInt()), c.Binding);
    }
    // Both tags carry parameter 12, and the digit appears as its place value: digit one ends in 01
    // and digit two in 10.
    EXPECT_EQ(Child<QWidget>(*outputs, "ErrorIndication_Combobox")->property("Tag").toInt(), 1120001);
    EXPECT_EQ(Child<QWidget>(*outputs, "CurrentGeneratorMode_Combobox")->property("Tag").toInt(), 1120010);
}

TEST(FL900OptimalizeFrameTest, DampingAndSpecificGravityReportTheirParameters)
{
    TFrame<TMeasureOptimalizeFrame_FL900> frame(NewObject<TMeasureOptimalizeFrame_FL900>(nullptr));
    TReports reports;
    reports.Bind(*frame);
    EXPECT_EQ(Child<QLabel>(*frame, "SpecificGravityUnitLabel")->text(), "kg/dm3");
    frame->SetDampingTime(30);
    frame->SetSpecificGravity(1.1f);
    EXPECT_TRUE(reports.List.isEmpty());
    EXPECT_EQ(Child<QSpinBox>(*frame, "DampingTime_SpinEdit")->value(), 30);
    Child<QSpinBox>(*frame, "DampingTime_SpinEdit")->setValue(45);
    Child<QDoubleSpinBox>(*frame, "SpecificGravity_SpinEdit")->setValue(0.85);
    // The tuples compare doubles exactly, so the report must carry the edit's own double. A value
    // that had passed through float would fail, as 0.85f widened to double is not 0.85. The getter
    // below is compared with float tolerance.
    EXPECT_EQ(reports.List, (QList<TReport> { { 20, 0, 45 }, { 32, 0, 0.85 } }));
    EXPECT_EQ(frame->GetDampingTime(), 45);
    EXPECT_FLOAT_EQ(frame->GetSpecificGravity(), 0.85f);
    EXPECT_EQ(Child<QSpinBox>(*frame, "DampingTime_SpinEdit")->maximum(), 999);
    SaveShotIfAsked(frame.get(), QStringLiteral("TMeasureOptimalizeFrame_FL900"));
}

TEST(FL900MeasureConfigFrameTest, ChoosingVolumeReportsItsUnitThenTheModeAndTellsTheWindow)
{
    TFrame<TMeasureConfigFrame_FLx00> frame(NewObject<TMeasureConfigFrame_FLx00>(nullptr));
    // The mode cannot be chosen while the frame has no table of modes and units.
    EXPECT_FALSE(Child<QComboBox>(*frame, "MeasurementMode_ComboBox")->isEnabled());
    const auto table = MeasureModeTable();
    frame->SetMeresModNum(FL900MeasureModeCount);
    frame->SetMeresiModAndMeasureUnitItemsTable(table.get());
    QList<int> modes;
    // Bound before the filling on purpose. Setting mode 1 from code must reach the window through
    // this callback, although it reports no parameter change.
    frame->OnMeasureModeIndexChange = [&modes](TObject*, int Mode) { modes << Mode; };
    TReports reports;
    reports.Bind(*frame);
    // Type 0 gives the metric units and type 1, set further down, the imperial ones.
    frame->SetMertekEgysegRendszerType(0);
    frame->SetMertekegyseg(QStringLiteral("m"));
    frame->SetMeasurementModeIndex(1);
    frame->SetTemperatureMode_ItemIndex(1);
    frame->SetP4_Value(0.5f);
    EXPECT_TRUE(reports.List.isEmpty());
    EXPECT_EQ(modes, QList<int>({ 1 }));
    auto* unit = Child<QComboBox>(*frame, "MeasurementUnit_Combobox");
    EXPECT_EQ(unit->currentText(), "m");
    // In mode 1 the unit is shown but cannot be chosen here; m came from SetMertekegyseg.
    EXPECT_FALSE(unit->isEnabled());

    Pick(Child<QComboBox>(*frame, "MeasurementMode_ComboBox"), 2);
    EXPECT_EQ(unit->currentText(), "m3");
    EXPECT_EQ(frame->GetVolumeMassMertekegyseg(), "m3");
    // The unit is reported before the mode: digit two of P2 becomes 0, which is m3, and then digit
    // one of P1 becomes 2. The test fixes that order.
    EXPECT_EQ(reports.List, (QList<TReport> { { 2, 2, 0 }, { 1, 1, 2 } }));
    EXPECT_EQ(modes, QList<int>({ 1, 2 }));

    reports.List.clear();
    // Swaps the unit list in volume mode without a report of its own, so the list checked below
    // begins with the pick of gallon, index 1.
    frame->SetMertekEgysegRendszerType(1);
    QStringList imperial;
    for (int i = 0; i < unit->count(); ++i)
        imperial << unit->itemText(i);
    EXPECT_EQ(imperial, QStringList({ "ft3", "gallon" }));
    Pick(unit, 1);
    Pick(Child<QComboBox>(*frame, "TemperatureMod_Combobox"), 0);
    Child<QDoubleSpinBox>(*frame, "LevelOffset_SpinEdit")->setValue(1.25);
    Child<QDoubleSpinBox>(*frame, "DistanceOffset_SpinEdit")->setValue(0.75);
    EXPECT_EQ(reports.List, (QList<TReport> { { 2, 2, 1 }, { 2, 1, 0 }, { 4, 0, 1.25 }, { 5, 0, 0.75 } }));
    // Rounding is hidden in this frame and yet keeps its binding to P3, as the table of bindings
    // above requires.
    EXPECT_TRUE(Child<QComboBox>(*frame, "Rounding_Combobox")->isHidden());
    SaveShotIfAsked(frame.get(), QStringLiteral("TMeasureConfigFrame_FLx00"));
}
