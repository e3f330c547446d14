#pragma once
// The decisions of the maker-family programming window, without any widget: what the end of a batch does
// (by the ended batch's status, error or cancel, whether the read at showing ran and whether the device is
// held in its manual menu), the status panel text, the device-ID check, the table-check message and the
// version texts of the info box.

#include "hart/HARTNetworkTypes.h"

#include <QString>

#include <optional>

// What the window does at the end of a batch, in this order.
struct TVtlBatchEndPlan {
    // "Remote mode locked by manual menu!..." (warning, OK).
    bool ShowRemoteLockedWarning = false;
    bool RefreshPageFrames = false;
    // The window's own marks: the parameter list and the level-to-volume table counted as sent.
    bool ClearParamChanged = false;
    bool ClearVMTChanged = false;
    // With no changed mark left, the changes are cleared (Send disabled).
    bool ReEvaluate = false;
    // The values of the items marked for transfer are confirmed (their checked state cleared).
    bool ConfirmMarkedValues = false;
    // Every value the device holds is confirmed and its checked state cleared; a row that waits to be sent
    // (TParameterTransfer::HoldsDeviceValue false: a value the device never gave) keeps its value, marks and
    // state.
    bool ConfirmHeldValues = false;
    bool ClearTransferMarks = false;
    // A write session failed part-way or was cancelled: the device may have dropped every value it took in
    // it, so each parameter of the session goes back to changed and unsent (value kept, status saying why)
    // and Send offers it again. So does one that went on past writes the device refused: those rows (and
    // only those, the others kept) go back; no confirm of the marked values takes them.
    bool TakeFailedWrite = false;
    // Every changed mark of the window cleared (Send disabled).
    bool ClearChangedMarks = false;
    // The changed state follows the parameter edits still waiting (a read leaves those the user kept).
    bool RecountEdits = false;
    // The read at showing is over.
    bool EndShowTimeRead = false;
    bool CloseWindow = false;
    // The send wrote the unit parameter, and the device has carried every distance it holds into the new
    // unit: the parameters are read back (as "Refresh" reads them, less the unsent edits), so that the
    // window shows the numbers the device holds, not those it held before. Last, after the message.
    bool ReadBackParameters = false;
    // The wParam of the transfer-end message (lParam 3); none: no message.
    std::optional<int> TransferEndWParam;
};

// The inputs of the decision.
struct TVtlBatchEnd {
    TSystemStatus Status = TSystemStatus::sys_stat_IDLE; // the ended batch's
    bool EndError = false;
    bool WritesRefused = false; // a send went on to its end past writes the device refused
    bool ShowTimeRead = false; // the read at showing was running
    bool RemoteLockedByManualMenu = false; // the device's status word, bit 3
    bool AnyParamChecked = false; // an edited parameter still waits (SendVMT keeps the marks then)
    bool UnitSent = false; // the batch carried the unit parameter (the engine's key parameter, P00)
};

// The end of a batch (normal or with error). Only a send that ended well reads back after a unit change: a
// failed or cancelled one leaves the device's unit as it was.
TVtlBatchEndPlan VtlBatchEndPlan(const TVtlBatchEnd& End);
// The end of a batch the user cancelled.
TVtlBatchEndPlan VtlBatchCancelPlan(const TVtlBatchEnd& End);
// The end (or cancel) of a service operation's batch: a totaliser clear, a simulation start, stop or read, a
// background image save or clear. It runs under a settings status but sends none of the user's edits, so
// of FamilyPlan only what marks nothing stays (the warning, the page refresh, the end of the read at
// showing, the close): the user's pending edits stay pending and Send stays enabled. The window marks as
// saved only the parameters the batch itself wrote or read, and a batch that fails or is cancelled while
// writing ends through the failed-write step (TakeFailedWrite), as a Send does.
TVtlBatchEndPlan VtlServiceBatchEndPlan(const TVtlBatchEndPlan& FamilyPlan);

// The lParam of every transfer-end message of this window.
inline constexpr int VtlTransferEndLParam = 3;

// Status panel 2: "User PSW present, " (when one is set) + "Device is locked" / "Device is unlocked",
// "\r\nSimulation is active!" when simulating; the whole text "Remote mode locked by manual menu!" while the
// device is held in its manual menu.
QString VtlDeviceStatusPanelText(
    bool UserPSWPresent, bool Locked, bool SimulationActive, bool RemoteLockedByManualMenu);

// The device ID the "Write" button may send (nearest integer), or none when it is invalid: 0 or less, or
// more than the 24 bits the device keeps.
std::optional<uint32_t> VtlValidDeviceID(double Value);

// The warning for a failed table check (error code, list row); empty for code 255 (nothing filled), which
// has no message.
QString VtlVMTCheckMessage(int ErrorCode, int ErrorRow);

// The info box's version text of a version parameter: the integer part, four digits ("0321").
QString VtlVersionText(double Value);
