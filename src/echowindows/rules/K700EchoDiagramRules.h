#pragma once
// The K700 echo diagram window's decisions without any widget: which threshold actions are enabled, the
// bottom axis increment, the labels of echo and threshold points and the texts of the distance marks.

#include <QString>

#include <cstdint>

class TThresholdMapItem;

// The threshold actions' enabled states. Apply needs Refresh enabled (the device reachable and idle),
// Auto Refresh off (a write between two repeated reads would end the repetition) and editing on; Reset,
// Read and both settings-file actions follow Apply; the two add-mask actions also need a store that can
// take another mask point.
struct TK700ThresholdActionStates {
    bool Apply = false;
    bool Reset = false;
    bool Read = false;
    bool LoadFile = false;
    bool SaveFile = false;
    bool AddMaskPoint = false;
    bool AddMask = false;
    // Why Apply (and the actions that follow it) is off; empty while it is on.
    QString Reason;
};
// Polling: Refresh is off because the network polls (the reason then names polling).
TK700ThresholdActionStates K700ThresholdActionStatesOf(
    bool RefreshEnabled, bool AutoRefreshOn, bool EditingOn, bool HasStore, bool CanAddMaskPoint, bool Polling = false);
// The diagram's Refresh: enabled when the owner lets it read and Auto Refresh is off. While Auto Refresh
// runs it stays greyed throughout (the repeated reads refresh the diagram; following each read's busy and
// idle turns would make it flicker); a greyed Refresh's tooltip says why.
struct TK700RefreshActionState {
    bool Enabled = false;
    QString ToolTip;
};
TK700RefreshActionState K700RefreshActionStateOf(bool RefreshEnabled, bool AutoRefreshOn, bool Polling);

// The add-mask actions on their own (switching editing, adding a point): without the Refresh condition.
bool K700AddMaskActionsEnabled(bool EditingOn, bool HasStore, bool CanAddMaskPoint);

// Reading the threshold settings from the device drops the user's edits that are not applied yet: with
// edits held the user is asked this first (Yes reads, No keeps the edits); without, nothing is asked.
QString K700DiscardThresholdEditsQuestion(bool EditsHeld);
// Closing a window with threshold edits held asks this (Yes sends them, No closes and keeps them held,
// Cancel keeps the window); without edits, nothing is asked.
QString K700UnsentThresholdEditsQuestion(bool EditsHeld);

// Millimetres (unit code 49) are drawn in whole units with increment 1, every other unit to 3 decimals.
constexpr uint8_t K700MillimetreUnitCode = 49;
double K700BottomAxisIncrement(uint8_t DistUnitCode);

// A point's two-line label "distance unit" / "amplitude unit"; the selected echo gets a third line
// "Selected peak".
QString K700PointLabel(double Distance, const QString& DistUnit, double Amplitude, const QString& AmplUnit,
    uint8_t DistUnitCode, bool SelectedPeak = false);
QString K700ThresholdPointLabel(const TThresholdMapItem& Item);

// The marks on the second bottom axis. Status: what became of a value the device did not keep (the
// parameter's status, as its row says it); the mark then says it on a last line.
QString K700ZeroLevelMarkText(int ParamNumber, double Value, const QString& Unit, const QString& Status = {});
QString K700DeadZoneMarkText(int ParamNumber, double Value, const QString& Unit, const QString& Status = {});
