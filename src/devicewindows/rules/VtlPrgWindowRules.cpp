#include "devicewindows/rules/VtlPrgWindowRules.h"

#include "platform/SysUtils.h"

#include <QCoreApplication>

#include <cmath>

namespace {

QString VtlRulesTr(const char* Text)
{
    return QCoreApplication::translate("THARTVtlGenericPrgWForm", Text);
}

// The 24 bits of a HART device ID.
constexpr double VtlRulesMaxDeviceID = 16777215;

} // namespace

TVtlBatchEndPlan VtlBatchEndPlan(const TVtlBatchEnd& End)
{
    using S = TSystemStatus;
    TVtlBatchEndPlan plan;
    if (End.EndError) {
        // No parameter of a failed write session may look written unless the device kept it: the rows take
        // the session's outcome, parameter by parameter.
        plan.TakeFailedWrite = End.Status == S::sys_stat_SendParams || End.Status == S::sys_stat_SendSettings;
        if (End.Status == S::sys_stat_GETParams) {
            plan.RefreshPageFrames = true;
            plan.ClearTransferMarks = true;
            plan.RecountEdits = true;
            plan.TransferEndWParam = 0;
        }
        if (End.ShowTimeRead) {
            // The pages show what the read gave, and a row it did not give as not read, as the list does.
            plan.RefreshPageFrames = true;
            plan.ClearTransferMarks = true;
            plan.EndShowTimeRead = true;
            // A device held in its manual menu cannot be programmed: the window goes.
            if (End.RemoteLockedByManualMenu) {
                plan.ClearChangedMarks = true;
                plan.CloseWindow = true;
            }
        }
        return plan;
    }
    switch (End.Status) {
    case S::sys_stat_GetDevSTATUS:
        if (End.RemoteLockedByManualMenu) {
            plan.ShowRemoteLockedWarning = true;
            if (End.ShowTimeRead) {
                plan.ClearChangedMarks = true;
                plan.CloseWindow = true;
            }
        }
        plan.EndShowTimeRead = true;
        break;
    case S::sys_stat_GETParams:
        plan.RefreshPageFrames = true;
        plan.ConfirmMarkedValues = true;
        plan.ClearTransferMarks = true;
        plan.RecountEdits = true;
        plan.TransferEndWParam = 2;
        break;
    case S::sys_stat_SendParams:
        plan.ClearParamChanged = true;
        plan.ReEvaluate = true;
        plan.TakeFailedWrite = End.WritesRefused;
        plan.ConfirmMarkedValues = true;
        plan.ClearTransferMarks = true;
        plan.TransferEndWParam = 2;
        plan.ReadBackParameters = End.UnitSent;
        break;
    case S::sys_stat_GETVMT:
        // The table now holds the device's rows.
        plan.ClearVMTChanged = true;
        plan.ReEvaluate = true;
        break;
    case S::sys_stat_SendVMT:
        plan.ClearVMTChanged = true;
        plan.ClearChangedMarks = !End.AnyParamChecked;
        plan.ReEvaluate = true;
        break;
    case S::sys_stat_SendSettings:
        plan.ClearParamChanged = true;
        plan.ClearVMTChanged = true;
        plan.ReEvaluate = true;
        plan.TakeFailedWrite = End.WritesRefused;
        plan.ConfirmMarkedValues = true;
        plan.ClearTransferMarks = true;
        plan.TransferEndWParam = 2;
        plan.ReadBackParameters = End.UnitSent;
        break;
    case S::sys_stat_ReadSettings:
        plan.RefreshPageFrames = true;
        plan.ClearTransferMarks = true;
        plan.ConfirmHeldValues = true;
        plan.ClearChangedMarks = true;
        plan.RecountEdits = true;
        plan.EndShowTimeRead = true;
        plan.TransferEndWParam = 1;
        break;
    default:
        break;
    }
    return plan;
}

TVtlBatchEndPlan VtlBatchCancelPlan(const TVtlBatchEnd& End)
{
    TVtlBatchEndPlan plan;
    // A cancelled send is cancelled in the device too (its remote mode left without keeping).
    plan.TakeFailedWrite
        = End.Status == TSystemStatus::sys_stat_SendParams || End.Status == TSystemStatus::sys_stat_SendSettings;
    if (End.Status == TSystemStatus::sys_stat_GETParams) {
        plan.RefreshPageFrames = true;
        plan.ClearTransferMarks = true;
        plan.RecountEdits = true;
        if (!End.ShowTimeRead)
            plan.TransferEndWParam = 0;
    }
    if (End.ShowTimeRead) {
        // What the device answered so far counts as its own and the window starts clean of it, on every page.
        // A row that waits to be sent and was not read (a set declined before, a value left unsent) is not
        // the device's: it stays changed and ticked, and Send offers it. A row the read never reached is not
        // read.
        plan.RefreshPageFrames = true;
        plan.ClearTransferMarks = true;
        plan.ConfirmHeldValues = true;
        plan.TransferEndWParam = 1;
        plan.ClearChangedMarks = true;
        plan.RecountEdits = true;
        plan.EndShowTimeRead = true;
    }
    return plan;
}

TVtlBatchEndPlan VtlServiceBatchEndPlan(const TVtlBatchEndPlan& FamilyPlan)
{
    TVtlBatchEndPlan plan;
    plan.ShowRemoteLockedWarning = FamilyPlan.ShowRemoteLockedWarning;
    plan.RefreshPageFrames = FamilyPlan.RefreshPageFrames;
    plan.EndShowTimeRead = FamilyPlan.EndShowTimeRead;
    plan.CloseWindow = FamilyPlan.CloseWindow;
    // A service batch that writes parameters and fails is a failed write session like any other: what it
    // wrote may be dropped with the session, and the failing row says why.
    plan.TakeFailedWrite = FamilyPlan.TakeFailedWrite;
    return plan;
}

QString VtlDeviceStatusPanelText(bool UserPSWPresent, bool Locked, bool SimulationActive, bool RemoteLockedByManualMenu)
{
    if (RemoteLockedByManualMenu)
        return VtlRulesTr("Remote mode locked by manual menu!");
    QString text = UserPSWPresent ? VtlRulesTr("User PSW present, ") : QString();
    text += Locked ? VtlRulesTr("Device is locked") : VtlRulesTr("Device is unlocked");
    if (SimulationActive)
        text += QStringLiteral("\r\n") + VtlRulesTr("Simulation is active!");
    return text;
}

std::optional<uint32_t> VtlValidDeviceID(double Value)
{
    const double id = std::round(Value);
    if (!(id > 0) || id > VtlRulesMaxDeviceID)
        return std::nullopt;
    return static_cast<uint32_t>(id);
}

QString VtlVMTCheckMessage(int ErrorCode, int ErrorRow)
{
    // 255: nothing filled; -255: no table; neither has a message.
    if (ErrorCode == 255 || ErrorCode == -255 || ErrorCode == 0)
        return {};
    if (ErrorCode == -1)
        return VtlRulesTr("The table contains values of only 0.0 items! \r\n Please check the values");
    return Format(
        VtlRulesTr("The table values are not strictly monotone increasing! [%d/%d] \r\nPlease check your values!"),
        { ErrorRow, ErrorCode });
}

QString VtlVersionText(double Value)
{
    return Format(QStringLiteral("%0.4d"), { static_cast<int>(std::trunc(Value)) });
}
