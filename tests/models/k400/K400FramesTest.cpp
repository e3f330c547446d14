// The K400's page frames as widgets on the offscreen platform: what each control reports, what filling
// does without reporting, the generator-mode, echo-loss and background rules on the controls, and the
// decimals of the distance edits.

#include "models/k400/TMeasureConfigFrame_K400.h"
#include "models/k400/TMeasureOptimalizeFrame_K400.h"
#include "models/k400/TOutputsFrame_K400.h"
#include "models/k400/rules/K400WindowRules.h"
#include "platform/OwnedObject.h"
#include "support/Shots.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One call of OnChangeParamValue as plain data. The defaulted equality lets a test compare the
// whole list at once, so a missing, extra or reordered report fails as surely as a wrong value.
struct Report {
    int P;
    int Digit;
    double Value;
    bool operator==(const Report&) const = default;
};

// Records every change a frame reports.
template <class Frame> struct Recorded {
    // The handler captures this, so a Recorded must stay where it was built: a copy or a move
    // would leave the frame reporting into the old object. The frame has no parent to lay it out
    // and therefore takes its own size hint.
    Recorded()
    {
        F->OnChangeParamValue = [this](TObject*, int P, int Digit, double Value) {
            Reports.push_back({ P, Digit, Value });
        };
        F->resize(F->sizeHint());
    }
    // Gives null when the name is missing or belongs to a widget of another class, so check the
    // result before using it. The template keyword is required because the type of F depends on
    // Frame.
    template <class W> W* Child(const char* Name) const { return F->template findChild<W*>(QLatin1String(Name)); }

    TOwnedObject<Frame> F { NewObject<Frame>(nullptr) };
    std::vector<Report> Reports;
};

} // namespace

TEST(K400FramesTest, EachFrameBindsItsTableControls)
{
    Recorded<TOutputsFrame_K400> outputs;
    Recorded<TMeasureOptimalizeFrame_K400> optimisation;
    Recorded<TMeasureConfigFrame_K400> configuration;
    // Base class pointers let one loop check three frame classes, each paired with the key of its
    // own table.
    const std::pair<TPageFrameBase*, TK400Frame> frames[] = { { outputs.F.get(), TK400Frame::Outputs },
        { optimisation.F.get(), TK400Frame::Optimisation }, { configuration.F.get(), TK400Frame::Configuration } };
    for (const auto& [frame, which] : frames) {
        const std::span<const TFrameBinding> table = K400Bindings(which);
        // Equal sizes, together with each table name being found in the frame's bindings below,
        // mean that neither list has an entry the other lacks, as long as the names are unique.
        ASSERT_EQ(frame->Bindings().size(), table.size());
        for (const TFrameBinding& row : table) {
            // The search is for QWidget, so it proves that a control of this name exists but not
            // which class it has.
            EXPECT_NE(frame->findChild<QWidget*>(QLatin1String(row.ObjectName)), nullptr) << row.ObjectName;
            EXPECT_NE(FindFrameBinding(frame->Bindings(), QString::fromLatin1(row.ObjectName)), nullptr);
        }
    }
}

TEST(K400FramesTest, ManualGeneratorModeEnablesOnlyTheFixedCurrent)
{
    Recorded<TOutputsFrame_K400> r;
    auto* fixed = r.Child<QDoubleSpinBox>("FixOutputCurrentValue_SpinEdit");
    auto* at4 = r.Child<QDoubleSpinBox>("OutputValueFor4mA_SpinEdit");
    auto* at20 = r.Child<QDoubleSpinBox>("OutputValueFor20mA_SpinEdit");
    auto* mode = r.Child<QComboBox>("CurrenGeneratorMode_ComboBox");
    ASSERT_TRUE(fixed && at4 && at20 && mode);
    EXPECT_FALSE(fixed->isEnabled());

    // Filling with P12 = 0010 (tens digit 1): the same enables, nothing reported.
    r.F->SetCurrentGeneratorMode_ItemIndex(1);
    EXPECT_TRUE(fixed->isEnabled());
    EXPECT_FALSE(at4->isEnabled());
    EXPECT_FALSE(at20->isEnabled());
    // Filling must stay silent, or values loaded from a device would look like edits by the user.
    EXPECT_TRUE(r.Reports.empty());
    r.F->SetFixOutputCurrent(3.8f);
    EXPECT_TRUE(r.Reports.empty());
    // The value passes between float and double and 3.8 has no exact binary form, hence the
    // tolerant comparison.
    EXPECT_FLOAT_EQ(r.F->GetFixOutputCurrent(), 3.8f);

    // The user picks Automatic, then Manual again.
    mode->setFocus();
    // A key press takes the combo box through its user path, which emits activated;
    // setCurrentIndex would not. Up moves from index 1 to index 0.
    QTest::keyClick(mode, Qt::Key_Up);
    EXPECT_FALSE(fixed->isEnabled());
    EXPECT_TRUE(at4->isEnabled());
    QTest::keyClick(mode, Qt::Key_Down);
    EXPECT_TRUE(fixed->isEnabled());
    EXPECT_FALSE(at20->isEnabled());
    // Digits count from 1 at the units, so digit 2 is the tens digit of P12. The last number is
    // the index picked: 0 for Automatic, then 1 for Manual.
    EXPECT_EQ(r.Reports, (std::vector<Report> { { 12, 2, 0 }, { 12, 2, 1 } }));

    // A typed fixed current is reported as P08.
    r.Reports.clear();
    // Setting the spin box itself emits valueChanged, as typing does, whereas the frame's own
    // setter above stays silent. Digit 0 in the report stands for the whole value.
    fixed->setValue(12.5);
    EXPECT_EQ(r.Reports, (std::vector<Report> { { 8, 0, 12.5 } }));
    // The fixed current stays within 3.8 and 22 mA.
    fixed->setValue(30);
    // QDoubleSpinBox clamps to its range, so 30 ends as 22 and is not refused.
    EXPECT_DOUBLE_EQ(fixed->value(), 22.0);
    SaveShotIfAsked(r.F.get(), QStringLiteral("k400-outputs"));
}

TEST(K400FramesTest, EchoLossDelayBoxFollowsTheValueAndTheFirmware)
{
    Recorded<TMeasureOptimalizeFrame_K400> r;
    auto* box = r.Child<QCheckBox>("EchoLossDelayTime_CheckBox");
    auto* spin = r.Child<QSpinBox>("EchoLossDelayTimeValueSP");
    ASSERT_TRUE(box && spin);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_FALSE(spin->isEnabled());

    // The firmware flag alone enables the check box; the spin edit also needs the box to be
    // checked.
    r.F->SetEnabledEchoLossDelayTime(true);
    // A delay of 15 is filled as off: the box stays unchecked and the getter gives 0, not 15. The
    // next value, 20, is shown as on. The test pins these two values and not the exact limit
    // between them.
    r.F->SetEchoLossDelayTime(15);
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(spin->isEnabled());
    EXPECT_EQ(r.F->GetEchoLossDelayTime(), 0);
    r.F->SetEchoLossDelayTime(20);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(spin->isEnabled());
    EXPECT_EQ(spin->value(), 20);
    EXPECT_EQ(r.F->GetEchoLossDelayTime(), 20);
    EXPECT_TRUE(r.Reports.empty());

    // Unchecking by hand reports 0; checking again reports the spin value.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    EXPECT_FALSE(spin->isEnabled());
    // The click lands 4 pixels from the left edge, on the indicator, because the middle of a wide
    // check box can lie beyond its text, where QCheckBox ignores clicks.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    // The spin edit keeps its 20 while the box is off, so the second click reports 20 again
    // without new input.
    EXPECT_EQ(r.Reports, (std::vector<Report> { { 37, 0, 0 }, { 37, 0, 20 } }));

    // Older firmware: the box is disabled and so is the spin edit, whatever the box says.
    r.F->SetEnabledEchoLossDelayTime(false);
    // The box is still checked from the second click, so this shows that the firmware flag wins
    // over it.
    EXPECT_FALSE(spin->isEnabled());
}

TEST(K400FramesTest, BackgroundControlsShowTheImageState)
{
    Recorded<TMeasureOptimalizeFrame_K400> r;
    auto* save = r.Child<QPushButton>("SaveBkgImgButton");
    auto* clear = r.Child<QPushButton>("ClearBkgImgButton");
    auto* state = r.Child<QLabel>("BkgImageStateLabel");
    ASSERT_TRUE(save && clear && state);
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(state->text().toStdString(), "Not Present");

    int saves = 0;
    r.F->OnSaveBackGroundEchoImg = [&saves](TObject*) { ++saves; };
    // Saving needs just this flag. Clearing also needs an image to be present, so its button stays
    // disabled until SetBackGroundPresent below.
    r.F->SetBackGroundSavePossible(true);
    EXPECT_TRUE(save->isEnabled());
    EXPECT_FALSE(clear->isEnabled());
    // A disabled button ignores clicks, so the save has to be made possible before this line for
    // the count to reach 1.
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(saves, 1);
    r.F->SetBackGroundPresent(true);
    EXPECT_EQ(state->text().toStdString(), "Present");
    EXPECT_EQ(state->palette().color(QPalette::Window), WinColorToQColor(TWinColor::clLime));
    EXPECT_TRUE(clear->isEnabled());

    r.F->SetBackGroundUsedOn(1);
    EXPECT_EQ(r.F->GetBackGroundUsedOn(), 1);
    EXPECT_TRUE(r.Reports.empty());
    r.F->SetCalcSystemType(1);
    EXPECT_EQ(r.Child<QLabel>("ElevationRateUnitLabel")->text().toStdString(), "ft/h");
    r.F->SetEnabledEchoLossDelayTime(true);
    r.F->SetEchoLossDelayTime(30);
    SaveShotIfAsked(r.F.get(), QStringLiteral("k400-optimisation"));
}

TEST(K400FramesTest, DistanceDecimalsFollowTheEngineeringUnit)
{
    Recorded<TMeasureConfigFrame_K400> r;
    auto* maximum = r.Child<QDoubleSpinBox>("MaximalisMeresiTavolsagSpinEdit");
    auto* deadZone = r.Child<QDoubleSpinBox>("DeadZone_SpinEdit");
    ASSERT_TRUE(maximum && deadZone);
    // In the metric units the last decimal is always one millimetre: 1 mm, 0.1 cm or 0.001 m. Feet
    // get three decimals as well.
    const std::pair<const char*, int> cases[] = { { "mm", 0 }, { "cm", 1 }, { "m", 3 }, { "ft", 3 } };
    for (const auto& [unit, decimals] : cases) {
        r.F->SetMertekegyseg(QLatin1String(unit));
        EXPECT_EQ(maximum->decimals(), decimals) << unit;
        EXPECT_EQ(deadZone->decimals(), decimals) << unit;
        EXPECT_EQ(r.Child<QLabel>("P4UnitLabel")->text().toStdString(), unit);
    }
    // QDoubleSpinBox rounds a value to its current decimals, so the unit has to be set before the
    // values. The loop ends on ft with three decimals, which keeps 0.2; with the zero decimals of
    // mm it would become 0.
    r.F->SetP4_Value(18.0f);
    r.F->SetP5_Value(0.2f);
    EXPECT_TRUE(r.Reports.empty());
    deadZone->setValue(0.5);
    EXPECT_EQ(r.Reports, (std::vector<Report> { { 5, 0, 0.5 } }));
    SaveShotIfAsked(r.F.get(), QStringLiteral("k400-configuration"));
}

// The diagram's captions stand at 90 degrees beside the drawing, each whole.
TEST(K400FramesTest, TheDiagramCaptionsStandUpright)
{
    Recorded<TMeasureConfigFrame_K400> r;
    // The sizes checked below are settled once the frame is shown and its pending layout events
    // have run.
    r.F->show();
    QApplication::processEvents();
    for (const char* name :
        { "DiagramP04Label", "DiagramDistanceLabel", "DiagramLevelLabel", "DiagramDeadZoneLabel" }) {
        auto* caption = r.Child<QLabel>(name);
        ASSERT_NE(caption, nullptr) << name;
        // This is the length of the text as if written flat. In an upright caption it runs along
        // the height, so a height below it would cut the text.
        const int textWidth = caption->fontMetrics().horizontalAdvance(caption->text());
        EXPECT_GT(caption->height(), caption->width()) << name;
        EXPECT_GE(caption->height(), textWidth) << name;
    }
    SaveShotIfAsked(r.F.get(), QStringLiteral("k400-configuration-diagram"));
}

TEST(K400FramesTest, ModeUnitsTimeAndTemperatureAreGroupsOfTheirOwn)
{
    Recorded<TMeasureConfigFrame_K400> configuration;
    const struct {
        const char* Combo;
        const char* Group;
    } groups[]
        = { { "MeasurementMode_ComboBox", "Measurement mode" }, { "MeasurementUnit_Combobox", "Engineering units" },
              { "TimeMode_Combobox", "Time" }, { "TemperatureMod_Combobox", "Temperature" } };
    for (const auto& row : groups) {
        auto* combo = configuration.Child<QComboBox>(row.Combo);
        ASSERT_NE(combo, nullptr) << row.Combo;
        // The group box must be the direct parent of the combo box; with another widget between
        // them the cast gives null.
        auto* group = qobject_cast<QGroupBox*>(combo->parentWidget());
        ASSERT_NE(group, nullptr) << row.Combo;
        // An ampersand in a title marks the shortcut letter and is not displayed, so it is removed
        // from the copy before comparing.
        EXPECT_EQ(group->title().remove(u'&').toStdString(), row.Group);
        // findChildren searches at every depth, so a second combo box nested deeper in the group
        // would be counted too.
        EXPECT_EQ(group->findChildren<QComboBox*>().size(), 1) << row.Group;
    }
}
