// The node window's action states without the window: what a selection, the pop-up menu and the list's
// contents enable, show and tick.

#include "app/rules/NodeWindowRules.h"

#include <gtest/gtest.h>

namespace {

// The state the table gives an action; an action the table leaves out keeps its state (all unset).
TNodeActionState StateOf(const TNodeActionStates& States, const char* Name)
{
    // value() returns a default-built state for a missing key. Its empty optionals equal neither
    // true nor false, so a misspelt action name fails a comparison with a bool instead of passing
    // as false.
    return States.value(QString::fromLatin1(Name));
}

// A device with the settings file, calibration and recording abilities switched on, so that a test
// can turn off just the one it is about. The window facts keep their defaults and are set where
// needed.
TNodeDeviceFacts MakerDevice()
{
    TNodeDeviceFacts device;
    device.MakerEngine = true;
    device.PossibleSaveAndLoad = true;
    device.CanCalibrate = true;
    device.HasRecordingMode = true;
    return device;
}

TEST(NodeWindowRulesTest, SettingsFilesAndCalibrationNeedAnIdleSelectedMakerDevice)
{
    struct Case {
        const char* Name;
        bool Selected;
        bool Polling;
        bool Maker;
        bool SaveAndLoad;
        bool Files;
    };
    // Files is true only when the row is selected, nothing polls, the engine is the maker's and
    // the device can save and load. Each row after the first breaks one of these four conditions,
    // so a failure points at the condition that was lost.
    const Case cases[] = {
        { "selected, idle, maker engine", true, false, true, true, true },
        { "polling", true, true, true, true, false },
        { "deselected", false, false, true, true, false },
        { "another maker's engine", true, false, false, true, false },
        { "device without parameter sets", true, false, true, false, false },
    };
    for (const Case& c : cases) {
        TNodeSelectionInput in;
        in.RowUsable = true;
        in.Selected = c.Selected;
        in.Polling = c.Polling;
        // Polling and an idle network are separate inputs; the cases keep them opposite, so no row
        // describes a network that polls and is idle at once.
        in.NetworkIdle = !c.Polling;
        // The device is built anew for each case, so the two flags overwritten below do not carry
        // over to the next one.
        in.Device = MakerDevice();
        in.Device.MakerEngine = c.Maker;
        in.Device.PossibleSaveAndLoad = c.SaveAndLoad;
        const TNodeActionStates s = NodeSelectionActionStates(in);
        EXPECT_EQ(StateOf(s, "Action_LoadDeviceSettingsFromFile").Enabled, c.Files) << c.Name;
        EXPECT_EQ(StateOf(s, "Action_SaveDeviceSettingsToFile").Enabled, c.Files) << c.Name;
        // Calibration follows the selection and polling alone: in the last two cases the file
        // actions are greyed while calibration stays enabled.
        EXPECT_EQ(StateOf(s, "Action_DeviceUserCalibration").Enabled, c.Selected && !c.Polling) << c.Name;
    }
}

TEST(NodeWindowRulesTest, ARunningRecordingStaysReachableWhateverTheSelection)
{
    TNodeSelectionInput in;
    in.RecordingRuns = true;
    for (bool usable : { false, true })
        for (bool selected : { false, true }) {
            in.RowUsable = usable;
            in.Selected = selected;
            const TNodeActionState recording = StateOf(NodeSelectionActionStates(in), "Action_DeviceRecording");
            // Both an unset state and true pass here; only an explicit false would hide the action
            // and take away the way to a running recording.
            EXPECT_NE(recording.Visible, std::optional<bool>(false)) << usable << selected;
        }
    in.RecordingRuns = false;
    in.RowUsable = true;
    in.Selected = false;
    // With no recording running, a usable row that is not selected hides the action.
    EXPECT_EQ(StateOf(NodeSelectionActionStates(in), "Action_DeviceRecording").Visible, false);
    in.Selected = true;
    in.Device.HasRecordingMode = true;
    // The device can record and its row is selected, so the action shows, but the busy network
    // keeps it greyed.
    in.NetworkIdle = false;
    const TNodeActionState busy = StateOf(NodeSelectionActionStates(in), "Action_DeviceRecording");
    EXPECT_EQ(busy.Visible, true);
    EXPECT_EQ(busy.Enabled, false) << "a new recording waits for the network to be idle";
}

TEST(NodeWindowRulesTest, PopupOfAnUnusableRowOffersNoDeviceWindowsAndTicksNoTrend)
{
    TNodePopupInput in;
    in.ListEnabled = true;
    in.HasRows = true;
    in.Device = MakerDevice();
    // Every fact that could enable an action is set for the first evaluation. The second one
    // changes RowUsable alone, so the differences between the two tables come from that flag.
    in.Device.HasTrendWindow = true;
    in.Device.TrendWindowVisible = true;
    in.Device.HasEchoMapWindow = true;
    in.Device.HasStatusWindow = true;
    in.NetworkIdle = true;
    in.RowUsable = true;
    TNodeActionStates usable = NodePopupActionStates(in);
    EXPECT_EQ(StateOf(usable, "Action_TrendWindowOn").Checked, true);
    EXPECT_EQ(StateOf(usable, "Action_TrendWindowClose").Enabled, true);
    EXPECT_EQ(StateOf(usable, "Action_ShowDeviceStatusWindow").Enabled, true);
    EXPECT_EQ(StateOf(usable, "Action_CloseEchoMapWindow").Enabled, true);

    in.RowUsable = false;
    const TNodeActionStates unusable = NodePopupActionStates(in);
    EXPECT_FALSE(StateOf(unusable, "Action_TrendWindowOn").Checked.has_value()) << "the tick is left as it was";
    // Actions that open, close or tick a device's windows and those that change the device itself
    // must be greyed explicitly; an unset Enabled would leave them as the previous pop-up set
    // them.
    for (const char* name : { "Action_TrendWindowOn", "Action_TrendWindowClose", "Action_TrendWindowExist",
             "Action_ShowDeviceStatusWindow", "Action_ShowDeviceEchoMapWindow", "Action_CloseEchoMapWindow",
             "Action_DeviceSettings", "DeviceSettingMenu", "Action_ClearSelectedDeviceCounters" })
        EXPECT_EQ(StateOf(unusable, name).Enabled, false) << name;
    EXPECT_EQ(StateOf(unusable, "Action_ClearAllDeviceCounters").Enabled, true) << "the list still has rows";
}

TEST(NodeWindowRulesTest, AnEmptiedListDisablesTheListAndRowActions)
{
    const TNodeActionStates empty = NodeListChangeActionStates(false);
    // The names mix actions on the whole list with actions on one row, because an empty list has
    // to grey both kinds.
    for (const char* name : { "Action_AllTrendWindowOn", "Action_AllMeasWindowClose", "Action_SelectInvertMeasWindow",
             "Action_DeviceSettings", "Action_TrendWindowClose", "Action_CloseEchoMapWindow" })
        EXPECT_EQ(StateOf(empty, name).Enabled, false) << name;
    // Rows bring back the list-wide actions only. The row actions stay unset here, so this table
    // does not override what the selection decided.
    const TNodeActionStates filled = NodeListChangeActionStates(true);
    EXPECT_EQ(StateOf(filled, "Action_AllTrendWindowOn").Enabled, true);
    EXPECT_FALSE(StateOf(filled, "Action_DeviceSettings").Enabled.has_value()) << "row actions wait for a selection";
}

} // namespace

// A greyed action that polling stops says so; an enabled one, or one greyed while nothing polls (no row,
// a running detection), shows its hint alone, as does an action polling does not stop.
TEST(NodeWindowRulesTest, AnActionGreyedByPollingSaysWhy)
{
    // The reason follows the plain hint on a line of its own.
    const QString why = QStringLiteral("Remote Programming\nNot available while polling runs: stop Polling first.");
    struct {
        const char* Name;
        bool Enabled;
        bool Polling;
        // True only when three things meet: the action is greyed, polling runs, and polling is
        // what stops this action. The fifth case lacks the first, the sixth the second and the
        // last the third.
        bool SaysWhy;
    } const cases[] = {
        { "Action_DeviceSettings", false, true, true },
        { "Action_ShowDeviceEchoMapWindow", false, true, true },
        { "Action_DeviceUserCalibration", false, true, true },
        { "Action_DeviceDetectingAll", false, true, true },
        { "Action_DeviceSettings", true, true, false },
        { "Action_DeviceSettings", false, false, false },
        { "Action_TrendWindowOn", false, true, false },
    };
    for (const auto& c : cases) {
        const QString tip = NodeActionToolTip(
            QString::fromLatin1(c.Name), QStringLiteral("Remote Programming"), c.Enabled, c.Polling);
        EXPECT_EQ(tip, c.SaysWhy ? why : QStringLiteral("Remote Programming")) << c.Name << c.Enabled << c.Polling;
    }
}
