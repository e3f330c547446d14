#pragma once
// The node window's decisions without the widget: which actions a selection, the pop-up menu and the
// list's contents enable or show, and the texts of the detection and polling progress.

#include "hart/HARTNetworkTypes.h"

#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>

// What the selected row's device object and the network say about it.
struct TNodeDeviceFacts {
    bool HasTrendWindow = false;
    bool TrendWindowVisible = false;
    bool HasMarkersWindow = false;
    bool HasRecordingMode = false;
    bool HasEchoMapWindow = false;
    bool HasStatusWindow = false;
    bool CanCalibrate = false;
    bool PossibleSaveAndLoad = false;
    // The device's engine is the maker's generic engine (parameter sets can be read and written).
    bool MakerEngine = false;
};

struct TNodeActionState {
    std::optional<bool> Enabled;
    std::optional<bool> Visible;
    std::optional<bool> Checked;
};
// Keyed by action object name; actions not named keep their state.
using TNodeActionStates = QMap<QString, TNodeActionState>;

struct TNodeSelectionInput {
    bool RowUsable = false; // the row's state is 1 or 3
    bool Selected = false; // the row became selected (false: deselected)
    bool Polling = false;
    bool RecordingRuns = false;
    bool NetworkIdle = false;
    TNodeDeviceFacts Device;
};
// A row became selected or deselected.
TNodeActionStates NodeSelectionActionStates(const TNodeSelectionInput& In);

struct TNodePopupInput {
    bool ListEnabled = false;
    bool HasRows = false;
    bool RowUsable = false; // a row is selected and its state is 1 or 3
    bool Polling = false;
    bool RecordingRuns = false;
    bool NetworkIdle = false;
    bool LogWindowOn = false;
    TNodeDeviceFacts Device;
};
// The device list's pop-up menu opens. "DeviceSettingMenu" names the "Device Setting" sub-menu.
TNodeActionStates NodePopupActionStates(const TNodePopupInput& In);

// The actions that act on the selected row only: with no row selected they do nothing, so they are never
// enabled then.
bool NodeActionActsOnSelectedRow(const QString& Name);

// The tooltip of node-window action Name: its own Hint, except while polling runs and greys one of the
// actions that polling stops (Detect, Detect All, Node Settings, Device Settings, Calibration, Echo
// Diagram, Echo Diagram Close): then the hint and why it is greyed.
QString NodeActionToolTip(const QString& Name, const QString& Hint, bool Enabled, bool Polling);
// The actions NodeActionToolTip gives a reason for.
bool NodeActionStoppedByPolling(const QString& Name);

// The list's rows were added or cleared.
TNodeActionStates NodeListChangeActionStates(bool HasRows);

// "h:mm.ss,t" of a wait in milliseconds.
QString FormatMilliseconds(uint32_t t);
// The text after "Detecting...  Short address: n, " and the scanning window's cell state of a result.
QString DetectResultText(TFoundTypes Result);
int DetectResultStateCode(TFoundTypes Result);
// Status panel 2 while polling: empty for states without a text.
QString PollingProgressText(int State, const QString& Tag, uint32_t WaitMs);
