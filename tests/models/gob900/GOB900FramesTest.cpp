// The GOB900's page frames: what a user's change reports, the silence of values set from code, the
// current generator mode's enable rule and the offset's unit label.

#include "support/Shots.h"

#include "controls/TStringHolder.h"
#include "models/gob900/TMeasureConfigFrame_GOB900.h"
#include "models/gob900/TMeasureOptimalizeFrame_GOB900.h"
#include "models/gob900/TOutputsFrame_GOB900.h"
#include "platform/OwnedObject.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <tuple>

namespace {

using TReport = std::tuple<int, int, double>;

// Holds a frame and notes each parameter change it reports as parameter, digit and value. The
// callback keeps a pointer to this object, so the object has to stay where it was built.
template <class T> struct TFrameUnderTest {
    TFrameUnderTest()
        : Frame(NewObject<T>(nullptr))
    {
        Frame->OnChangeParamValue = [this](TObject*, int P, int Digit, double Value) {
            Reports << TReport { P, Digit, Value };
        };
    }
    template <class C> C* Child(const char* Name) const
    {
        // The template keyword is required because the type of Frame depends on T.
        auto* child = Frame->template findChild<C*>(QString::fromLatin1(Name));
        // The check is non-fatal because a fatal one can stand only in a function returning void.
        // It names the child that was not found.
        EXPECT_NE(child, nullptr) << Name;
        return child;
    }
    TOwnedObject<T> Frame;
    QList<TReport> Reports;
};

// Qt sends activated for a user's choice but not for setCurrentIndex, so the signal is emitted by
// hand. The index is set first, so that a handler reading the box sees the new choice.
void Pick(QComboBox* Combo, int Index)
{
    Combo->setCurrentIndex(Index);
    emit Combo->activated(Index);
}

} // namespace

TEST(GOB900OutputsFrameTest, ManualOpensOnlyTheFixedCurrentAndReportsDigit2)
{
    TFrameUnderTest<TOutputsFrame_GOB900> t;
    auto* at4 = t.Child<QDoubleSpinBox>("OutputValueFor4mA_SpinEdit");
    auto* at20 = t.Child<QDoubleSpinBox>("OutputValueFor20mA_SpinEdit");
    auto* fixed = t.Child<QDoubleSpinBox>("FixOutputCurrent_SpinEdit");
    auto* mode = t.Child<QComboBox>("CurrentGeneratorMode_Combobox");
    EXPECT_FALSE(fixed->isEnabled());
    EXPECT_DOUBLE_EQ(fixed->maximum(), 22.0);
    EXPECT_DOUBLE_EQ(fixed->singleStep(), 0.1);

    Pick(mode, 1);
    EXPECT_FALSE(at4->isEnabled());
    EXPECT_FALSE(at20->isEnabled());
    EXPECT_TRUE(fixed->isEnabled());
    // The mode is digit 2 of parameter 12, and the reported value is the index of the entry.
    // Changing the enabled state of the three edits reports nothing.
    EXPECT_EQ(t.Reports, QList<TReport>({ { 12, 2, 1.0 } }));

    // Filled from the device: the same rule, nothing reported.
    t.Reports.clear();
    t.Frame->SetCurrentGeneratorMode_ItemIndex(0);
    EXPECT_TRUE(at4->isEnabled());
    EXPECT_FALSE(fixed->isEnabled());
    // A Qt spin box signals each change of its value, even one made from code, so the frame's
    // setters have to hold back the report themselves.
    t.Frame->SetOutputValueFor4mA(4.5f);
    t.Frame->SetOutputValueFor20mA(19.25f);
    t.Frame->SetErrorIndication_ItemIndex(2);
    t.Frame->SetFixOutputCurrent(12.0f);
    t.Frame->SetMertekegyseg(QStringLiteral("cm"));
    EXPECT_TRUE(t.Reports.isEmpty());
    EXPECT_EQ(t.Child<QLabel>("Unit4mALabel")->text(), QStringLiteral("cm"));
    EXPECT_EQ(t.Child<QLabel>("Unit20mALabel")->text(), QStringLiteral("cm"));
    // A mode the rule does not know leaves the edits as they are.
    t.Frame->SetCurrentGeneratorMode_ItemIndex(-1);
    EXPECT_TRUE(at4->isEnabled());
    EXPECT_FALSE(fixed->isEnabled());

    // The user's changes, each with its parameter and digit.
    at4->setValue(1.5);
    at20->setValue(9.5);
    Pick(t.Child<QComboBox>("ErrorIndication_Combobox"), 1);
    // The edit is disabled at this point, but that blocks just the user's input; setValue on the
    // widget still signals the change and stands in for the user here.
    fixed->setValue(7.5);
    // The reports come in the order of the changes. The error indication shares parameter 12 with
    // the generator mode and differs from it by digit 1.
    EXPECT_EQ(t.Reports, QList<TReport>({ { 10, 0, 1.5 }, { 11, 0, 9.5 }, { 12, 1, 1.0 }, { 8, 0, 7.5 } }));
    EXPECT_FLOAT_EQ(t.Frame->GetOutputValueFor4mA(), 1.5f);
    EXPECT_EQ(t.Frame->GetErrorIndication_ItemIndex(), 1);
    SaveShotIfAsked(t.Frame.get(), QStringLiteral("TOutputsFrame_GOB900"));
}

TEST(GOB900MeasureConfigFrameTest, ModeUnitAndOffsetWithTheUnitLabel)
{
    TMultiStringHolder table;
    table.AddStrings({ QStringLiteral("Distance"), QStringLiteral("Level") });
    // The table needs one list of modes and a unit list for each mode in each system: 1 + 2 x 2 =
    // 5 lists.
    for (int list = 0; list < 4; ++list)
        table.AddStrings({ QStringLiteral("$EMPTY_FIX_TEXT$") });
    // The frame is made after the table, so it is destroyed first and does not outlive the table
    // it was given by pointer.
    TFrameUnderTest<TMeasureConfigFrame_GOB900> t;
    QList<int> modes;
    t.Frame->OnMeasureModeIndexChange = [&](TObject*, int Mode) { modes << Mode; };
    t.Frame->SetMeresModNum(2);
    t.Frame->SetMeresiModAndMeasureUnitItemsTable(&table);
    auto* mode = t.Child<QComboBox>("MeasurementMode_ComboBox");
    auto* unit = t.Child<QComboBox>("MeasurementUnit_Combobox");
    ASSERT_EQ(mode->count(), 2);

    t.Frame->SetMertekegyseg(QStringLiteral("cm"));
    EXPECT_EQ(t.Child<QLabel>("LevelOffsetUnitLabel")->text(), QStringLiteral("cm"));
    // Distance and level have no unit of their own: the engineering unit, not to be chosen.
    EXPECT_EQ(unit->currentText(), QStringLiteral("cm"));
    EXPECT_FALSE(unit->isEnabled());

    // Filling the frame may already have called the callbacks, so both lists are emptied before
    // the part that is checked.
    modes.clear();
    t.Reports.clear();
    t.Frame->SetMeasurementModeIndex(1);
    t.Frame->SetP4_Value(0.25f);
    // A mode set from code still calls the mode callback, so that its listeners can follow, but it
    // is not reported as a parameter change.
    EXPECT_EQ(modes, QList<int>({ 1 }));
    EXPECT_TRUE(t.Reports.isEmpty());
    EXPECT_FLOAT_EQ(t.Frame->GetP4_Value(), 0.25f);

    Pick(mode, 0);
    // Only the last report is compared, so other reports before it would not fail the test. The
    // mode is digit 1 of parameter 1.
    EXPECT_EQ(t.Reports.last(), TReport(1, 1, 0.0));
    EXPECT_EQ(t.Frame->GetMeasurementModeIndex(), 0);
    t.Reports.clear();
    t.Child<QDoubleSpinBox>("LevelOffset_SpinEdit")->setValue(1.125);
    // 1.125 arrives unrounded, which needs an edit with at least three decimals.
    EXPECT_EQ(t.Reports, QList<TReport>({ { 4, 0, 1.125 } }));
    SaveShotIfAsked(t.Frame.get(), QStringLiteral("TMeasureConfigFrame_GOB900"));
}

TEST(GOB900MeasureOptimalizeFrameTest, OnlyTheDampingInWholeSecondsUpTo99)
{
    TFrameUnderTest<TMeasureOptimalizeFrame_GOB900> t;
    auto* damping = t.Child<QSpinBox>("DampingTime_SpinEdit");
    EXPECT_EQ(damping->maximum(), 99);
    t.Frame->SetDampingTime(12);
    // This frame takes a specific gravity without reporting it, and the damping keeps its 12.
    t.Frame->SetSpecificGravity(1.5f);
    EXPECT_EQ(damping->value(), 12);
    EXPECT_TRUE(t.Reports.isEmpty());
    damping->setValue(30);
    // The whole seconds of the integer edit are reported as a double, under parameter 20 with
    // digit 0 for the whole value.
    EXPECT_EQ(t.Reports, QList<TReport>({ { 20, 0, 30.0 } }));
    EXPECT_EQ(t.Frame->GetDampingTime(), 30);
    SaveShotIfAsked(t.Frame.get(), QStringLiteral("TMeasureOptimalizeFrame_GOB900"));
}
