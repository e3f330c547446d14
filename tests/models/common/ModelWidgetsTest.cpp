// The small shared widgets of the model packages: the simulation settings frame and the table-driven status
// window.

#include "devicewindows/TBitCheckList.h"
#include "models/common/TSzimulaciosSettingsFrame.h"
#include "models/common/TVtlModelDeviceStatusForm.h"
#include "support/Shots.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>

#include <gtest/gtest.h>

// Drives two shared widgets without a device and reads the results back through getters and
// through child widgets found by object name, so those names must stay as they are. The simulation
// frame goes from no mode chosen through on, off and an unknown mode to a round trip of its
// values. The status window is built from a table of texts and colours, then its two bit lists are
// read.
TEST(SimulationFrameTest, ModeChoiceEnablesTheValueEditsAndOffDisablesThem)
{
    TSzimulaciosSettingsFrame frame;
    auto* combo = frame.findChild<QComboBox*>(QStringLiteral("SimModeComboBox"));
    auto* lower = frame.findChild<QDoubleSpinBox*>(QStringLiteral("SimLowerValueSpinEdit"));
    ASSERT_TRUE(combo && lower);
    // Nothing chosen counts as off; all edits start disabled.
    EXPECT_EQ(frame.GetSimMode(), -1);
    EXPECT_FALSE(frame.IsSimModeOn());
    EXPECT_FALSE(lower->isEnabled());

    frame.SetModeItems({ "Off=0", "Triangle wave - Simulation between parameter values P86, P87 with cycle time P85=1",
        "Fix value (P86)=2" });
    frame.SetSimMode(2);
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_TRUE(frame.IsSimModeOn());
    EXPECT_TRUE(lower->isEnabled());
    // Changing the combo box directly, as a user would, has to disable the edits just as
    // SetSimMode does.
    combo->setCurrentIndex(0);
    EXPECT_FALSE(frame.IsSimModeOn());
    EXPECT_FALSE(lower->isEnabled());
    frame.SetSimMode(7); // no such item
    // An unknown mode clears the choice; index 0 from the step before must not stay selected.
    EXPECT_EQ(combo->currentIndex(), -1);

    frame.SetSimCycleTime(120);
    frame.SetSimLowerValue(1.25f);
    frame.SetSimUpperValue(3.5f);
    frame.SetSimParamsUnitsStr("m");
    EXPECT_EQ(frame.GetSimCycleTime(), 120);
    EXPECT_FLOAT_EQ(frame.GetSimLowerValue(), 1.25f);
    EXPECT_FLOAT_EQ(frame.GetSimUpperValue(), 3.5f);
    EXPECT_EQ(frame.GetSimParamsUnitsStr().toStdString(), "m");
    EXPECT_EQ(frame.findChild<QLabel*>(QStringLiteral("SimUpperValueUnitLabel"))->text().toStdString(), "m");
    EXPECT_FALSE(frame.GetOverAllTimeEditVisible());
    frame.SetOverAllTimeEditVisible(true);
    // The frame has not been shown yet, and QWidget::isVisible() is false for children of an
    // unshown window, so the getter cannot rest on that.
    EXPECT_TRUE(frame.GetOverAllTimeEditVisible());
    SaveShotIfAsked(&frame, QStringLiteral("TSzimulaciosSettingsFrame"));
}

TEST(ModelStatusFormTest, TableTextsAndColoursWithEveryStatusBitLime)
{
    TModelStatusTable table {};
    for (size_t bit = 0; bit < 16; ++bit) {
        table.StatusTexts[bit] = "status";
        table.ErrorTexts[bit] = "error";
        // Bits 0 to 7 are red and 8 to 15 yellow; bits 3 and 9 below sample one from each half.
        table.ErrorColors[bit] = bit < 8 ? TWinColor::clRed : TWinColor::clYellow;
    }
    table.ErrorTexts[0] = "No Echo";
    auto* form = NewObject<TVtlModelDeviceStatusForm>(nullptr, 1, 2, table);
    const auto* errors = form->findChild<TBitCheckList*>(QStringLiteral("ErrorCheckListBox"));
    ASSERT_NE(errors, nullptr);
    EXPECT_EQ(errors->item(0)->text().toStdString(), "No Echo");
    EXPECT_EQ(errors->EntryColor(3), TWinColor::clRed);
    EXPECT_EQ(errors->EntryColor(9), TWinColor::clYellow);
    const auto* status = form->findChild<TBitCheckList*>(QStringLiteral("StatusCheckListBox"));
    // The test puts no status colours in the table, yet all 16 status entries must come out lime.
    for (int bit = 0; bit < 16; ++bit)
        EXPECT_EQ(status->EntryColor(bit), TWinColor::clLime) << bit;
    delete form;
}
