// The node window's detection, tag reading, polling, ticks and trend windows (its port: TNodeListFormPort.cpp).

#include "app/TNodeListForm.h"
#include "app/TScanningNetworkForm.h"
#include "app/rules/TNodeNetworkSettingsHolder.h"
#include "devicewindows/TDev_HartGeneric.h"
#include "devicewindows/TDeviceHozzaferesForm.h"
#include "devicewindows/TGenTrendWindow.h"
#include "devicewindows/TGenericMeasWForm.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_Generic.h"
#include "logview/TLogForm.h"
#include "platform/SysUtils.h"
#include "platform/UserDialogs.h"
#include "transport/TComEngine.h"

#include <QAction>
#include <QTreeWidget>

namespace {

// Actions that DeviceSearchingStart switches off for the length of a search.
// Action_StopDeviceDetecting is left out on purpose: DetectClick enables it before the search and
// it has to stay usable until DetectFinishedCommon turns it off.
const char* const nodeDetectDisabledActions[] = { "Action_NodeSettings", "Action_PollingStartStop",
    "Action_LogWindowOnOff", "Action_LoadDeviceSettingsFromFile", "Action_SaveDeviceSettingsToFile",
    "Action_AllMeasWindowOn", "Action_AllMeasWindowClose", "Action_SelectInvertMeasWindow", "Action_TrendWindowOn",
    "Action_TrendWindowExist", "Action_TrendWindowClose", "Action_AllTrendWindowOn", "Action_AllTrendWindowClose",
    "Action_ShowDeviceEchoMapWindow", "Action_CloseEchoMapWindow", "Action_ShowDeviceStatusWindow",
    "Action_DeviceSettings", "Action_DeviceUserCalibration", "Action_DeviceRecording" };

// A free function has no tr() of its own, so the class context is named explicitly and the text is
// looked up with the form's other strings. Translation happens on each call, so it follows the
// language in force at that moment. DetectClick and PollingClick share it.
QString nodeDetectCouldNotOpenText()
{
    return QCoreApplication::translate("TNodeListForm", "Could not open port!\r\nCheck the settings and the port!");
}

} // namespace

// ---- The polling action

void TNodeListForm::UpdatePollingAction(bool Enable)
{
    // A disabled QAction keeps its check mark, so the mark is taken off separately; otherwise a
    // greyed-out action would still look as if polling were on. Enabling leaves the mark alone,
    // because only the polling code knows whether it belongs there.
    QAction* polling = Action(QStringLiteral("Action_PollingStartStop"));
    polling->setEnabled(Enable);
    if (!Enable)
        polling->setChecked(false);
}

// ---- Detection

void TNodeListForm::NodeDetectStart()
{
    // Starts a search on behalf of a caller by triggering the menu action, so it takes the same
    // way as a user's click. Nothing happens without a network, with the action disabled, or while
    // a search or a recording is in progress.
    if (FHartNetworks && ActionEnabled("Action_DeviceDetecting") && !FHartNetworks->DetectingIsProgress()
        && !FHartNetworks->RecordingIsProgress())
        Action(QStringLiteral("Action_DeviceDetecting"))->trigger();
}

void TNodeListForm::NodeDetectStop()
{
    if (ActionEnabled("Action_StopDeviceDetecting"))
        Action(QStringLiteral("Action_StopDeviceDetecting"))->trigger();
}

// Clears what belongs to the old device list, makes sure the port is open and starts one of three
// searches. All takes the full-range address limit and wins over the special search; without it
// the node settings choose between the special search and the normal one.
void TNodeListForm::DetectClick(bool All)
{
    if (!FHartNetworks)
        return;
    // The editor is closed before the rows go, because its stored row indexes would otherwise
    // point into a list that ClearDeviceRows has emptied.
    CancelCellEdit();
    FHartNetworks->HideAllDeviceMeroAblak();
    UpdatePollingAction(false);
    ClearDeviceRows();
    AttachNetworkEvents();
    SetAction("Action_StopDeviceDetecting", true);
    // The connection is tested twice: the first test decides whether to try opening the port, the
    // second looks at the outcome of that try. The search is started only if the second one
    // succeeds.
    if (!EngineConnected())
        OpenPortIfIdle();
    if (!EngineConnected()) {
        UserDialogs().MessageDlg(nodeDetectCouldNotOpenText(), TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
        return;
    }
    const TNodeNetworkSettingsHolder& settings = *FMyNodeNetworkSettings;
    if (All)
        FHartNetworks->Detect(static_cast<uint8_t>(settings.GetAktMaxSAddressByFullRangeSettings()));
    else if (settings.GetSpecialDetectOn())
        FHartNetworks->SpecialDetect(settings.GetMaxRetryCount(), settings.GetOnlyFirstDetect(),
            settings.GetSDStartAddress(), settings.GetSDEndAddress(), false);
    else
        FHartNetworks->Detect(static_cast<uint8_t>(settings.GetAktMaxSAddressBy()));
}

// Prepares the windows for a running search: logs the mode, shows the scanning window and locks
// the node window. DetectFinishedCommon is its counterpart and has to run at every end, or the
// form stays disabled.
void TNodeListForm::DeviceSearchingStart(int Position, bool Special)
{
    if (FLogForm)
        FLogForm->Add_Log(QStringLiteral("SYS"),
            Special ? tr("Detection process started... (Advanced detection mode...)")
                    : tr("Detection process started..."));
    TScanningNetworkForm& scan = *FScanningNetworkForm;
    scan.setWindowTitle(tr("Scanning network...") + QStringLiteral(" (")
        + Format(tr("Node %0.2d[%s]"), { FMyID, FComNev }) + QStringLiteral(")"));
    // The handler captures this and tests FHartNetworks when the button is pressed, not when it is
    // set. DetectFinishedCommon clears it again, so it lives no longer than the search.
    scan.OnAbortNetworkScanning = [this](TObject*) {
        if (FHartNetworks)
            FHartNetworks->DetectCancel();
    };
    scan.UpdateLabelsAndProgressBar(tr("Detecting...  Short address: ") + QString::number(Position), Position, 0);
    scan.show();
    scan.ShowFormCenterOnOwner();
    scan.InitState(FHartNetworks->AktMaxDetectIndex());
    SetFormEnabled(false);
    // DetectFinishedCommon itself gives back only Action_NodeSettings and Action_LogWindowOnOff
    // from this list. The others depend on the devices found and on the selection, so they are not
    // simply switched on again at the end.
    for (const char* name : nodeDetectDisabledActions)
        SetAction(name, false);
    // Disabling does not remove a check mark, so the two trend marks are cleared here; they
    // described a device of the old list.
    Action(QStringLiteral("Action_TrendWindowOn"))->setChecked(false);
    Action(QStringLiteral("Action_TrendWindowExist"))->setChecked(false);
    Action(QStringLiteral("Action_ShowDeviceMarkersWindow"))->setVisible(false);
    Action(QStringLiteral("Action_DeviceRecording"))->setVisible(false);
}

void TNodeListForm::DeviceSearchingProgress(int Position, TFoundTypes Result, const QString& Message)
{
    // A text message is only shown. It carries no search result, so the position and Result are
    // ignored and no row is added.
    if (!Message.isEmpty()) {
        FScanningNetworkForm->UpdateLabels(Message);
        return;
    }
    FScanningNetworkForm->UpdateLabelsAndProgressBar(tr("Detecting...  Short address: ") + QString::number(Position)
            + QStringLiteral(", ") + DetectResultText(Result),
        Position, DetectResultStateCode(Result));
    // Relies on the network having already appended the found device, which makes it the last one:
    // when the third device is found, DeviceCount() is 3 and the row is added for index 2.
    if (Result == TFoundTypes::f_found && FHartNetworks)
        AddDeviceRow(FHartNetworks->DeviceCount() - 1);
}

// What every end of a detection does before its own part.
void TNodeListForm::DetectFinishedCommon(int Count)
{
    SetAction("Action_StopDeviceDetecting", false);
    SetAction("Action_NodeSettings", true);
    // The log action is usable only when there is a log window to switch, so it is not enabled
    // unconditionally like the settings action.
    Action(QStringLiteral("Action_LogWindowOnOff"))->setEnabled(FLogForm != nullptr);
    FScanningNetworkForm->hide();
    FScanningNetworkForm->OnAbortNetworkScanning = nullptr;
    SetFormEnabled(true);
    // The handler is called after the form is enabled again, but before DetectEnded writes its log
    // line and rebuilds the rows. It therefore must not count on the final row list.
    if (OnDeviceDetectEnd)
        OnDeviceDetectEnd(this, FMyID, Count);
}

// Handles a search that ran to its end or was cancelled. Cancelling does not discard anything:
// with Count 3 and Cancelled true the three devices still get their rows and, if switched on,
// their tags are read.
void TNodeListForm::DetectEnded(int Count, bool Cancelled)
{
    DetectFinishedCommon(Count);
    if (FLogForm)
        FLogForm->Add_Log(QStringLiteral("SYS"),
            Format(Cancelled ? tr("Detection aborted by the User, the number of devices found: %d")
                             : tr("Detection process is complete, the number of devices found: %d"),
                { Count }));
    if (Count <= 0) {
        // An empty list alone does not tell a finished search from one that did not run.
        if (!Cancelled) {
            // In the detection's own panel: the engine's messages in panel 0 would overwrite it.
            const QString none = tr("No device found on the network.");
            SetStatusPanel(2, none);
            if (FLogForm)
                FLogForm->Add_Log(QStringLiteral("SYS"), none);
            if (OnSystemLog)
                OnSystemLog(Format(tr("Node [%0.2d]: no device found on the network."), { FMyID }));
        }
        return;
    }
    // The rows that DeviceSearchingProgress added one at a time are built anew here from the final
    // count, before the tag reading that may follow.
    RebuildDeviceRows(Count);
    if (FAutomatikDeviceTagAndMessageOn && FHartNetworks)
        FHartNetworks->GetTagsMessage();
}

void TNodeListForm::DetectError(int Count, const QString& Message, bool Ended)
{
    // Errors that do not end the search are passed over here; the scanning window stays up and the
    // search goes on.
    if (!Ended)
        return;
    // The clean-up comes before the message box, so the scanning window is already hidden when the
    // user has to answer.
    DetectFinishedCommon(Count);
    if (FLogForm)
        FLogForm->Add_Log(
            QStringLiteral("SYS"), Format(tr("Detection process is aborted! Error while searching: %s"), { Message }));
    UserDialogs().MessageDlg(Message, TMsgDlgType::mtError, { TMsgDlgBtn::mbOK });
    SetFormEnabled(true);
}

// ---- The tag reading of all devices

void TNodeListForm::BatchStart(int Count)
{
    // The progress window is a shared member, so everything this run needs is set each time: the
    // abort button, its handler, the titles and the bar. BatchEnd hides it and removes the
    // handler.
    TDeviceHozzaferesForm& progress = *FBatchProgressForm;
    progress.SetCancelAbortGombVisible(true);
    progress.OnAbortDevice = [this](TObject*) {
        if (FHartNetworks)
            FHartNetworks->CancelMultiBatchProgress();
    };
    progress.setWindowTitle(Format(tr("Node [%0.2d]"), { FMyID }));
    progress.SetMessageTitle(tr("Reading the devices \"Tag\" processing..."));
    progress.SetProgressBarState(Count, true);
    progress.Show();
    progress.FormRepozToOwnerFormPoz(this, TFormPozType::fp_Center);
    // The node window stays locked for the whole reading; BatchEnd unlocks it.
    SetFormEnabled(false);
}

void TNodeListForm::BatchProgress(int Device, int Count, int Overall, uint8_t Command)
{
    // Progress for a device that cannot be found is dropped, since the identifier and the command
    // name in the text both come from the device object.
    THART_Generic* engine = FHartNetworks ? FHartNetworks->GetDevice(Device) : nullptr;
    if (!engine)
        return;
    FBatchProgressForm->UpdateForm(Format(tr("Device: %0.2d [%s], %s"),
                                       { Device, TNodeDeviceRows::DeviceIDText(engine->DeviceIdentData()->GetDevID()),
                                           engine->GetCommandNameStr(Command) }),
        Overall, Count);
}

void TNodeListForm::BatchEnd()
{
    FBatchProgressForm->hide();
    FBatchProgressForm->OnAbortDevice = nullptr;
    SetFormEnabled(true);
    FocusDeviceList();
}

// Asks the user how to go on after a failed command and hands the answer back through Mode. Any
// answer not handled below leaves Mode as the caller set it.
void TNodeListForm::BatchError(const QString& Message, int Device, TRetryErrorMode& Mode)
{
    // The message goes into the row's status cell before any box opens, so it can still be read in
    // the list after the box is closed.
    if (FHartNetworks && FHartNetworks->GetDevice(Device))
        SetCell(Device, dlcStatus, Message);
    // In this mode the end is already decided, so the user is only informed and Mode is not
    // changed.
    if (Mode == TRetryErrorMode::rt_errMode_immediately_end_process) {
        UserDialogs().MessageDlg(tr("Error: ") + Message, TMsgDlgType::mtError, { TMsgDlgBtn::mbOK });
        return;
    }
    // A write-protected device gets its own question: OK tries the command again, Ignore ends the
    // reading. There is no button here for moving on to the next device.
    if (FHartNetworks && FHartNetworks->LastErrorCause().IsWriteProtected()) {
        const TModalResult answer
            = UserDialogs().MessageDlg(tr("The device is password protected!\r\nThe given password is wrong, enter the "
                                          "correct password and try again!"),
                TMsgDlgType::mtError, { TMsgDlgBtn::mbOK, TMsgDlgBtn::mbIgnore });
        if (answer == TModalResult::mrOk)
            Mode = TRetryErrorMode::rt_errMode_Retry;
        else if (answer == TModalResult::mrIgnore)
            Mode = TRetryErrorMode::rt_errMode_End;
        return;
    }
    const TModalResult answer = UserDialogs().MessageDlg(
        Message, TMsgDlgType::mtError, { TMsgDlgBtn::mbCancel, TMsgDlgBtn::mbAbort, TMsgDlgBtn::mbRetry });
    // The button names do not map one to one: Cancel ends the whole reading, Abort gives up this
    // device only and goes on with the next, Retry repeats the command.
    if (answer == TModalResult::mrCancel)
        Mode = TRetryErrorMode::rt_errMode_End;
    else if (answer == TModalResult::mrAbort)
        Mode = TRetryErrorMode::rt_errMode_Next;
    else if (answer == TModalResult::mrRetry)
        Mode = TRetryErrorMode::rt_errMode_Retry;
}

// ---- Ticks and measurement windows

QRect TNodeListForm::GetMeasWindowRect() const
{
    // The node window belongs to the application: the box opens over the middle of the main window.
    const QRect app = window()->frameGeometry();
    // The offsets are half the size, 120 of 240 and 130 of 260, which centres the box. With the
    // main window's centre at (960, 540) the box starts at (840, 410).
    return QRect(app.center().x() - 120, app.center().y() - 130, 240, 260);
}

// Tells whether there is still a reason to offer polling: a ticked row, an open measurement window
// or a visible trend window. Without a network only the ticks count.
bool TNodeListForm::AnyWindowOrTick() const
{
    return CheckedRowCount() > 0
        || (FHartNetworks
            && (FHartNetworks->MeasWindowNumbers() > 0 || FHartNetworks->VisibleTrendWindowNumbers() > 0));
}

// Follows a changed tick. With polling stopped, ticking opens no window; PollingClick opens the
// windows of all ticked rows when polling starts. The handler is told in both cases.
void TNodeListForm::SetDeviceMeasWindow(int Index, bool On)
{
    if (FRows.Count() > 0 && Index >= 0 && FHartNetworks) {
        if (!On)
            FHartNetworks->HideDeviceMeroAblak(Index);
        else if (PollingRuns())
            FHartNetworks->ShowDeviceMeroAblak(Index, GetMeasWindowRect());
        if (OnDeviceMeasWinChangeCheckedState)
            OnDeviceMeasWinChangeCheckedState(this, FMyID, Index, On);
    }
    // Evaluated even when the guard above skipped the rest, so the action always matches the
    // present ticks. Removing the last tick with no trend window visible disables and unchecks
    // polling.
    UpdatePollingAction(CheckedRowCount() > 0 || (FHartNetworks && FHartNetworks->VisibleTrendWindowNumbers() > 0));
}

void TNodeListForm::MeasWindowOnOFF(int Index, bool On)
{
    if (FRows.HasRow(Index))
        OnItemChecked(Index, On);
    // The count is read after OnItemChecked, so it includes this change. When the last tick is
    // gone, polling is stopped first and the measurement windows are hidden after it.
    if (CheckedRowCount() == 0 && FHartNetworks) {
        if (PollingRuns())
            FHartNetworks->DevicesPollingStop();
        FHartNetworks->HideAllDeviceMeroAblak();
    }
}

void TNodeListForm::AllMeasWindow(bool On)
{
    // Switching off hides all windows in one call before the ticks are removed row by row.
    // Switching on needs no such step, as each row is handled through OnItemChecked.
    if (!On && FHartNetworks)
        FHartNetworks->HideAllDeviceMeroAblak();
    for (int i = 0; i < FRows.Count(); ++i)
        OnItemChecked(i, On);
}

void TNodeListForm::SelectInvert()
{
    // Polling is stopped before the ticks are turned over, so the set of polled devices does not
    // change under a running cycle. Ticks on, off, on become off, on, off.
    if (PollingRuns())
        FHartNetworks->DevicesPollingStop();
    for (int i = 0; i < FRows.Count(); ++i)
        OnItemChecked(i, !FRows.Row(i).Checked);
}

// ---- Trend windows

void TNodeListForm::SetDeviceTrendWindow(int Index, bool On)
{
    if (FRows.Count() > 0 && Index >= 0 && FHartNetworks) {
        if (On)
            FHartNetworks->ShowDeviceTrendAblak(Index);
        else
            FHartNetworks->CloseDeviceTrendAblak(Index, true);
    }
    // Opening or closing a trend window can add or remove the only reason for polling, so the
    // action is worked out again each time.
    UpdatePollingAction(AnyWindowOrTick());
}

void TNodeListForm::TrendOnOff(bool On)
{
    // Works on the selected row only. The trend actions are refreshed even when nothing could be
    // done, because a click has already flipped the action's check mark and it must match the
    // window again.
    const int row = SelectedRow();
    if (row >= 0 && FRows.RowAcceptsActions(row))
        SetDeviceTrendWindow(row, On);
    UpdateTrendActions();
}

void TNodeListForm::AllTrendWindowOn()
{
    for (int i = 0; i < FRows.Count(); ++i)
        if (FRows.RowAcceptsActions(i))
            SetDeviceTrendWindow(i, true);
    UpdateTrendActions();
}

void TNodeListForm::CloseAllTrendWindow()
{
    if (FHartNetworks)
        FHartNetworks->CloseAllDeviceTrendAblak(true);
    // The windows were closed in one call without SetDeviceTrendWindow, so the polling action has
    // to be brought up to date here.
    UpdatePollingAction(AnyWindowOrTick());
    UpdateTrendActions();
}

// Derives three actions from the selected row. A trend window can exist without being visible:
// then Action_TrendWindowOn is unchecked, Action_TrendWindowExist is checked and closing is still
// offered.
void TNodeListForm::UpdateTrendActions()
{
    QAction* trendOn = Action(QStringLiteral("Action_TrendWindowOn"));
    QAction* exist = Action(QStringLiteral("Action_TrendWindowExist"));
    const int row = SelectedRow();
    if (row < 0 || !FRows.RowAcceptsActions(row)) {
        trendOn->setEnabled(false);
    } else {
        const TNodeDeviceFacts facts = DeviceFacts(row);
        trendOn->setEnabled(true);
        trendOn->setChecked(facts.HasTrendWindow && facts.TrendWindowVisible);
        exist->setChecked(facts.HasTrendWindow);
    }
    // Must come after the branch above, since both lines take over the enabled state just given to
    // trendOn. Without a usable row that state is false, so closing is off too, whatever mark
    // exist still carries.
    exist->setEnabled(trendOn->isEnabled());
    SetAction("Action_TrendWindowClose", trendOn->isEnabled() && exist->isChecked());
}

// ---- Polling

void TNodeListForm::PollingON()
{
    if (ActionEnabled("Action_PollingStartStop"))
        PollingClick();
}

void TNodeListForm::PollingOFF()
{
    PollingON();
}

// One handler for both directions. PollingRuns() decides whether to stop or start, not the
// action's check mark, which the click itself has already changed.
void TNodeListForm::PollingClick()
{
    QAction* polling = Action(QStringLiteral("Action_PollingStartStop"));
    CancelCellEdit();
    if (!FHartNetworks)
        return;
    if (!EngineConnected() && FHartNetworks->GetComEngine())
        FHartNetworks->GetComEngine()->Open(true);
    if (!EngineConnected()) {
        // The click may have set the mark although polling cannot start without a port, so it is
        // taken back before the warning.
        polling->setChecked(false);
        UserDialogs().MessageDlg(nodeDetectCouldNotOpenText(), TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
        return;
    }
    if (PollingRuns()) {
        FHartNetworks->DevicesPollingStop();
        polling->setChecked(false);
        // Detection comes back only if no recording is running. The result is then read from the
        // action, so that the settings and full detection actions follow the same condition.
        SetAction("Action_DeviceDetecting", !RecordingRuns());
        const bool detect = ActionEnabled("Action_DeviceDetecting");
        for (const char* name : { "Action_DeviceSettings", "Action_NodeSettings", "Action_DeviceDetectingAll" })
            SetAction(name, detect);
        if (const int row = SelectedRow(); row >= 0) {
            // The echo map action needs a selected device that has such a window. Closing follows
            // showing, which is why the order of these two lines matters.
            SetAction("Action_ShowDeviceEchoMapWindow", detect && DeviceFacts(row).HasEchoMapWindow);
            SetAction("Action_CloseEchoMapWindow", ActionEnabled("Action_ShowDeviceEchoMapWindow"));
        }
        UpdatePollingToolTips();
        return;
    }
    // Ticks set while polling was stopped opened no windows, so they are opened now, before
    // polling starts.
    for (int i = 0; i < FRows.Count(); ++i)
        if (FRows.Row(i).Checked)
            FHartNetworks->ShowDeviceMeroAblak(i, GetMeasWindowRect());
    const bool started = FHartNetworks->DevicesPollingOn_ATMeasWindowMode();
    // The mark follows the real outcome. If the start fails, the action is unchecked and the other
    // actions stay as they were.
    polling->setChecked(started);
    if (started)
        PollingStartedActions();
}

// Locks what must not be used while the devices are polled. PollingStopped gives most of it back.
void TNodeListForm::PollingStartedActions()
{
    Action(QStringLiteral("Action_PollingStartStop"))->setChecked(true);
    for (const char* name :
        { "Action_DeviceDetecting", "Action_DeviceSettings", "Action_DeviceUserCalibration", "Action_NodeSettings",
            "Action_ShowDeviceEchoMapWindow", "Action_DeviceDetectingAll", "Action_CloseEchoMapWindow" })
        SetAction(name, false);
}

void TNodeListForm::PollingStopped()
{
    Action(QStringLiteral("Action_PollingStartStop"))->setChecked(false);
    // The ticks or windows may have gone while polling was running, so the action may end up
    // disabled here instead of merely unchecked.
    UpdatePollingAction(AnyWindowOrTick());
    SetAction("Action_DeviceDetecting", !RecordingRuns());
    SetAction("Action_DeviceDetectingAll", ActionEnabled("Action_DeviceDetecting"));
    SetAction("Action_DeviceSettings", true);
    SetAction("Action_NodeSettings", true);
    // Calibration is not switched on blindly like the settings above: the network is asked for the
    // selected device, and with no selection the action is left unchanged.
    if (const int row = SelectedRow(); row >= 0 && FHartNetworks)
        SetAction("Action_DeviceUserCalibration", FHartNetworks->DeviceCalibrateIsEnabled(row));
    // Panel 2 holds the text of PollingProgress, which would otherwise stay on after the last
    // cycle.
    SetStatusPanel(2, QString());
    UpdatePollingToolTips();
}

void TNodeListForm::PollingProgress(int Device, int WaitMs, int State)
{
    THART_Generic* engine = FHartNetworks ? FHartNetworks->GetDevice(Device) : nullptr;
    if (TDev_HartGeneric* object = DeviceObject(Device)) {
        // dynamic_cast gives null both for a missing window and for a window of another kind, so
        // such a device is simply passed over.
        if (auto* meas = dynamic_cast<TGenericMeasWForm*>(object->GetDeviceMeasWin()))
            meas->RefreshPollingState(State);
        // The trend takes its sample here: only the end of a device's cycle (12, 13) gives one, and the
        // device object's own refresh after each reply comes before that state is reached.
        if (auto* trend = dynamic_cast<TGenTrendWindow*>(object->GetDeviceTrendWin()))
            trend->UpdateMeasValues(State);
    }
    // Without an engine the tag is empty but the panel is still updated. The wait time is held at
    // 0 or above before the unsigned conversion; -1 would turn into 4294967295 ms.
    SetStatusPanel(2,
        PollingProgressText(State, engine ? engine->GetTag() : QString(), static_cast<uint32_t>(std::max(0, WaitMs))));
}

void TNodeListForm::PollingError(const QString& Message, int Device)
{
    // When nothing was written on send, the row's status text is left as it is. The measurement
    // window below is put into error mode in either case.
    if (!FHartNetworks || !FHartNetworks->LastErrorCause().IsNothingWrittenOnSend())
        SetCell(Device, dlcStatus, Message);
    if (TDev_HartGeneric* object = DeviceObject(Device))
        if (IDeviceMeasWindow* meas = object->GetDeviceMeasWin())
            meas->SetDeviceErrorModeOn(true);
}

// Takes back only the error mode of the measurement window; the message that PollingError wrote
// into the status cell is not cleared here.
void TNodeListForm::PollingNoMoreError(int Device)
{
    if (TDev_HartGeneric* object = DeviceObject(Device))
        if (IDeviceMeasWindow* meas = object->GetDeviceMeasWin())
            meas->SetDeviceErrorModeOn(false);
}

// Two timers share panel 3 and the user's timer has priority. A global tick writes nothing while
// the user timer is active or when the system timer is not. An elapsed timer empties the panel.
void TNodeListForm::PollingMaxTimer(uint32_t Remaining, bool Elapsed, bool Global)
{
    if (!FHartNetworks)
        return;
    if (!Global) {
        if (FHartNetworks->PollingUserMaxTimerActive() && !Elapsed)
            SetStatusPanel(3,
                Format(tr("Polling User Max Timer Active! - Remaining time: %s"),
                    { TBaseHARTNetwork::SecondsToTimeStr(Remaining) }));
        else
            SetStatusPanel(3, QString());
        return;
    }
    if (FHartNetworks->PollingUserMaxTimerActive() || !FHartNetworks->PollingSystemMaxTimerActive())
        return;
    SetStatusPanel(3,
        Elapsed ? QString()
                : Format(tr("Polling Max Timer Active! - Remaining time: %s"),
                    { TBaseHARTNetwork::SecondsToTimeStr(Remaining) }));
}
