/*
 * Turns plain facts about the selection, the device and the network into action states and
 * progress texts. The state functions fill a sparse map: an action left out, or a field left unset
 * in its entry, tells the caller to keep what it has, so leaving something out is as deliberate as
 * setting it to false. Selection and pop-up menu share one helper for the trend and echo actions
 * that follow from others. Nothing is remembered between calls, so the caller passes the full
 * facts each time.
 */
#include "app/rules/NodeWindowRules.h"

#include "platform/SysUtils.h"

#include <QCoreApplication>

namespace {

QString nodeRulesTr(const char* Text)
{
    return QCoreApplication::translate("TNodeListForm", Text);
}

// Trend On's tick, Trend Window Exist and Trend Close, and Echo Diagram Close, from Trend On's and Echo
// Diagram's enabled states.
void nodeRulesTrendAndEchoFollowers(TNodeActionStates& States, const TNodeDeviceFacts& Device, bool TrendOn, bool Echo)
{
    // The tick needs both facts, so a visible flag without a trend window does not set it.
    States[QStringLiteral("Action_TrendWindowOn")].Checked = Device.HasTrendWindow && Device.TrendWindowVisible;
    States[QStringLiteral("Action_TrendWindowExist")].Checked = Device.HasTrendWindow;
    States[QStringLiteral("Action_TrendWindowExist")].Enabled = TrendOn;
    States[QStringLiteral("Action_TrendWindowClose")].Enabled = TrendOn && Device.HasTrendWindow;
    States[QStringLiteral("Action_CloseEchoMapWindow")].Enabled = Echo;
}

} // namespace

TNodeActionStates NodeSelectionActionStates(const TNodeSelectionInput& In)
{
    TNodeActionStates s;
    if (!In.RowUsable) {
        for (const char* name : { "Action_DeviceSettings", "Action_TrendWindowOn", "Action_TrendWindowClose",
                 "Action_TrendWindowExist", "Action_LoadDeviceSettingsFromFile", "Action_SaveDeviceSettingsToFile",
                 "Action_ShowDeviceEchoMapWindow", "Action_CloseEchoMapWindow" })
            s[QString::fromLatin1(name)].Enabled = false;
        s[QStringLiteral("Action_ShowDeviceMarkersWindow")].Visible = false;
        // While a recording runs its action is left out of the map, so moving to an unusable row
        // does not hide it.
        if (!In.RecordingRuns)
            s[QStringLiteral("Action_DeviceRecording")].Visible = false;
        return s;
    }
    // Polling blocks the settings, and through them calibration and the settings files, but not
    // the trend and echo actions below.
    const bool settings = In.Selected && !In.Polling;
    s[QStringLiteral("Action_DeviceSettings")].Enabled = settings;
    s[QStringLiteral("Action_DeviceUserCalibration")].Enabled = settings && In.Device.CanCalibrate;
    const bool trendOn = In.Selected;
    const bool echo = In.Selected && In.Device.HasEchoMapWindow;
    s[QStringLiteral("Action_TrendWindowOn")].Enabled = trendOn;
    s[QStringLiteral("Action_ShowDeviceMarkersWindow")].Visible = In.Selected && In.Device.HasMarkersWindow;
    // A running recording outweighs the other conditions: with RecordingRuns set, the action is
    // visible and enabled even for a device without a recording mode on a busy network. On
    // deselection it is hidden only when no recording runs; otherwise it keeps its state.
    if (In.Selected) {
        s[QStringLiteral("Action_DeviceRecording")].Visible = In.Device.HasRecordingMode || In.RecordingRuns;
        s[QStringLiteral("Action_DeviceRecording")].Enabled = In.NetworkIdle || In.RecordingRuns;
    } else if (!In.RecordingRuns) {
        s[QStringLiteral("Action_DeviceRecording")].Visible = false;
    }
    s[QStringLiteral("Action_ShowDeviceEchoMapWindow")].Enabled = echo;
    nodeRulesTrendAndEchoFollowers(s, In.Device, trendOn, echo);
    // Loading and saving need everything the settings need, and also the maker's engine and a
    // device that supports both.
    const bool files = settings && In.Device.MakerEngine && In.Device.PossibleSaveAndLoad;
    s[QStringLiteral("Action_LoadDeviceSettingsFromFile")].Enabled = files;
    s[QStringLiteral("Action_SaveDeviceSettingsToFile")].Enabled = files;
    return s;
}

TNodeActionStates NodePopupActionStates(const TNodePopupInput& In)
{
    TNodeActionStates s;
    // The row counts only when the list is enabled and has rows; most device actions below build
    // on this.
    const bool usable = In.ListEnabled && In.HasRows && In.RowUsable;
    const bool settings = usable && !In.Polling;
    s[QStringLiteral("Action_DeviceSettings")].Enabled = settings;
    s[QStringLiteral("DeviceSettingMenu")].Enabled = settings;
    // Depends on polling alone, so it stays enabled with no usable row.
    s[QStringLiteral("Action_SelectInvertMeasWindow")].Enabled = !In.Polling;
    s[QStringLiteral("Action_TrendWindowOn")].Enabled = usable;
    s[QStringLiteral("Action_ShowDeviceStatusWindow")].Enabled = usable && In.Device.HasStatusWindow;
    const bool echo = usable && In.Device.HasEchoMapWindow;
    s[QStringLiteral("Action_ShowDeviceEchoMapWindow")].Enabled = echo;
    // Without a usable row the passed facts describe no valid device, so all-false facts replace
    // them before the helper reads them.
    TNodeDeviceFacts device = usable ? In.Device : TNodeDeviceFacts {};
    nodeRulesTrendAndEchoFollowers(s, device, usable, echo);
    // The helper has just set this tick to false. Resetting it leaves the shown tick untouched,
    // while the entry's Enabled stays false.
    if (!usable)
        s[QStringLiteral("Action_TrendWindowOn")].Checked.reset();
    s[QStringLiteral("Action_DeviceRecording")].Enabled = In.NetworkIdle || In.RecordingRuns;
    s[QStringLiteral("Action_LogWindowOnOff")].Checked = In.LogWindowOn;
    s[QStringLiteral("Action_ClearSelectedDeviceCounters")].Enabled = settings;
    // Unlike clearing one device's counters, this needs rows in the list but no usable selected
    // row.
    s[QStringLiteral("Action_ClearAllDeviceCounters")].Enabled = In.HasRows && !In.Polling;
    return s;
}

bool NodeActionStoppedByPolling(const QString& Name)
{
    for (const char* name :
        { "Action_DeviceDetecting", "Action_DeviceDetectingAll", "Action_NodeSettings", "Action_DeviceSettings",
            "Action_DeviceUserCalibration", "Action_ShowDeviceEchoMapWindow", "Action_CloseEchoMapWindow" })
        if (Name == QLatin1String(name))
            return true;
    return false;
}

QString NodeActionToolTip(const QString& Name, const QString& Hint, bool Enabled, bool Polling)
{
    if (Enabled || !Polling || !NodeActionStoppedByPolling(Name))
        return Hint;
    return Hint + QStringLiteral("\n") + nodeRulesTr("Not available while polling runs: stop Polling first.");
}

TNodeActionStates NodeListChangeActionStates(bool HasRows)
{
    TNodeActionStates s;
    for (const char* name : { "Action_AllTrendWindowOn", "Action_AllTrendWindowClose", "Action_AllMeasWindowOn",
             "Action_AllMeasWindowClose", "Action_SelectInvertMeasWindow" })
        s[QString::fromLatin1(name)].Enabled = HasRows;
    // These are only ever disabled here. New rows do not enable them, because that depends on the
    // selected row and is decided by NodeSelectionActionStates.
    if (!HasRows)
        for (const char* name : { "Action_DeviceSettings", "Action_TrendWindowOn", "Action_TrendWindowClose",
                 "Action_ShowDeviceEchoMapWindow", "Action_CloseEchoMapWindow" })
            s[QString::fromLatin1(name)].Enabled = false;
    return s;
}

QString FormatMilliseconds(uint32_t t)
{
    // Each part is cut down, not rounded, and what is left below a tenth of a second is dropped:
    // 3725400 ms gives 1 hour, 2 minutes, 5 seconds and 4 tenths, "1:02.05,4". Hours are not
    // wrapped at 24.
    return Format(QStringLiteral("%d:%0.2d.%0.2d,%d"),
        { static_cast<int>(t / 3600000), static_cast<int>((t / 60000) % 60), static_cast<int>((t / 1000) % 60),
            static_cast<int>((t / 100) % 10) });
}

QString DetectResultText(TFoundTypes Result)
{
    switch (Result) {
    case TFoundTypes::f_found:
        return nodeRulesTr("Device found");
    case TFoundTypes::f_notfound:
        return nodeRulesTr("Device Not found");
    case TFoundTypes::f_notfound_searching_next:
        return nodeRulesTr("not found, go to next");
    case TFoundTypes::f_found_searching_next:
        return nodeRulesTr("found, go to next");
    case TFoundTypes::f_found_but_not_supported:
        return nodeRulesTr("Device found, not supported");
    // Results without a text of their own, f_searching among them, give an empty string.
    default:
        return {};
    }
}

int DetectResultStateCode(TFoundTypes Result)
{
    switch (Result) {
    case TFoundTypes::f_searching:
        return 0;
    case TFoundTypes::f_found:
    case TFoundTypes::f_found_searching_next:
        return 2;
    // Takes in the not-found results and also f_found_but_not_supported, which therefore shares
    // code 1 with them although its text says the device was found.
    default:
        return 1;
    }
}

QString PollingProgressText(int State, const QString& Tag, uint32_t WaitMs)
{
    // States 0 to 2 show their own number and ignore WaitMs; 9 to 11 show the wait instead. Any
    // other state, such as 3, gives an empty text.
    switch (State) {
    case 0:
    case 1:
    case 2:
        return Format(nodeRulesTr("Polling progress...  %s, %d"), { Tag, State });
    case 9:
        return Format(nodeRulesTr("Polling progress...  %s, wait next cmd (%s)"), { Tag, FormatMilliseconds(WaitMs) });
    case 10:
        return Format(
            nodeRulesTr("Polling progress...  %s, wait next device (%s)"), { Tag, FormatMilliseconds(WaitMs) });
    case 11:
        return Format(
            nodeRulesTr("Polling progress...  %s, wait next cycle time (%s)"), { Tag, FormatMilliseconds(WaitMs) });
    default:
        return {};
    }
}

bool NodeActionActsOnSelectedRow(const QString& Name)
{
    // Names are compared exactly, case included, and a name not in this table is reported as not
    // tied to the selected row.
    static const char* const names[]
        = { "Action_DeviceSettings", "Action_DeviceUserCalibration", "Action_TrendWindowOn", "Action_TrendWindowClose",
              "Action_ShowDeviceEchoMapWindow", "Action_CloseEchoMapWindow", "Action_ShowDeviceStatusWindow",
              "Action_SaveDeviceSettingsToFile", "Action_LoadDeviceSettingsFromFile" };
    for (const char* name : names)
        if (Name == QLatin1String(name))
            return true;
    return false;
}
