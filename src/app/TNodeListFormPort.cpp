// The node window's port: opening and closing it (with the port-opening window), "Connect" and
// "Disconnect", and the port's loss, which leaves the window in its port-error state until it is connected
// again.

#include "app/TNodeListForm.h"

#include "app/TScanningNetworkForm.h"
#include "devicewindows/TDeviceHozzaferesForm.h"
#include "foundation/TEventTakeover.h"
#include "hart/TBaseHARTNetwork.h"
#include "platform/EventLoop.h"
#include "platform/UserDialogs.h"
#include "transport/TComEngine.h"

#include <QAction>
#include <QTreeWidget>

namespace {

// Disabled while the modem is in error.
const char* const nodeFormModemErrorActions[]
    = { "Action_DeviceDetecting", "Action_DeviceDetectingAll", "Action_PollingStartStop", "Action_DeviceSettings",
          "Action_DeviceUserCalibration", "Action_TrendWindowOn", "Action_TrendWindowClose", "Action_AllTrendWindowOn",
          "Action_AllTrendWindowClose", "Action_ShowDeviceEchoMapWindow" };

} // namespace

// ---- Opening and closing

void TNodeListForm::OpenPortIfIdle()
{
    if (!FHartNetworks || !FHartNetworks->GetComEngine() || PollingRuns() || EngineConnected())
        return;
    FHartNetworks->GetComEngine()->Open(true);
}

void TNodeListForm::ClosePort()
{
    if (PollingRuns()) {
        UserDialogs().MessageDlg(tr("You can not disconnect because the polling is progressing now!"),
            TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
        return;
    }
    if (FHartNetworks && FHartNetworks->GetComEngine())
        FHartNetworks->GetComEngine()->Close();
    SetAction("Action_Connect", true);
    UpdatePollingAction(false);
}

void TNodeListForm::StartConnecting()
{
    FPortOpeningForm->SetMessageTitle(QStringLiteral(" "));
    FPortOpeningForm->SetMessageStr(tr("Open the communication port is in progress..."));
    FPortOpeningForm->SetCancelAbortGombVisible(false);
    FPortOpeningForm->Show();
    FPortOpeningForm->FormRepozToOwnerFormPoz(this, TFormPozType::fp_Center);
    SetFormEnabled(false);
}

void TNodeListForm::ConnectingEnd(bool Success)
{
    if (Success) {
        SetAction("Action_Connect", false);
        SetAction("Action_Disconnect", true);
    }
    FPortOpeningForm->hide();
    SetFormEnabled(true);
    FocusDeviceList();
}

// ---- Connect and Disconnect

bool TNodeListForm::TryConnectToCommunicationPort()
{
    SetEnableDisableFormAtModemError(true);
    OpenPortIfIdle();
    return EngineConnected();
}

void TNodeListForm::DisconnectFromCommunicationPort()
{
    if (!FHartNetworks)
        return;
    if (PollingRuns() || FHartNetworks->GetSystemStatus() != TSystemStatus::sys_stat_IDLE) {
        UserDialogs().MessageDlg(tr("You can not disconnect because the polling is progressing now!"),
            TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
        return;
    }
    ClosePort();
}

// ---- The lost port

// The network's own handling runs as well: it ends at once whatever runs on the port, a single-device batch
// included (a write session's end says what the device may hold and that its cancel is owed), so that no
// window waits for a reply that cannot come.
void TNodeListForm::EngineTerminatedError(TObject* Sender, const QString& ErrorStr, int ErrorCode)
{
    TComEngine* engine = FHartNetworks ? FHartNetworks->GetComEngine() : nullptr;
    const TComEngineTerminatedErrorEvent network
        = FEngineTakeover && engine ? FEngineTakeover->Saved(engine->OnComEngineTerminatedError) : nullptr;
    if (ErrorCode != -1) {
        if (network)
            network(Sender, ErrorStr, ErrorCode);
        return;
    }
    SetStatusPanel(0, QString());
    SetStatusPanel(1, QString());
    SetStatusPanel(2, QString());
    // The engine keeps the loss with the system's reason ("... no longer exists! (Input/output error)").
    const QString lost
        = engine && !engine->GetPortErrorText().isEmpty() ? engine->GetPortErrorText() : ComPortLostText();
    UserDialogs().ShowMessage(lost + QStringLiteral("\r\n") + tr("Check the Modem and / or the communication port!"));
    if (network)
        network(Sender, lost, ErrorCode);
    if (FHartNetworks)
        FHartNetworks->TerminatedInProgressProcess();
    FScanningNetworkForm->hide();
    FBatchProgressForm->hide();
    SetFormEnabled(true);
    SetEnableDisableFormAtModemError(false);
    ProcessMessages();
}

void TNodeListForm::SetModemErrorActionsDisabled()
{
    for (const char* name : nodeFormModemErrorActions)
        Action(QString::fromLatin1(name))->setEnabled(false);
}

void TNodeListForm::SetEnableDisableFormAtModemError(bool Enabled)
{
    if (!Enabled) {
        if (FHartNetworks) {
            FHartNetworks->TerminatedInProgressProcess();
            FHartNetworks->HideAllDeviceMeroAblak();
            FHartNetworks->CloseAllDeviceTrendAblak(false);
        }
        for (int i = 0; i < FRows.Count(); ++i)
            FRows.SetChecked(i, false);
        SetModemErrorActionsDisabled();
        FErrorModem = true;
        FDeviceListView->setEnabled(false);
        PaintAllRows();
        if (FHartNetworks && FHartNetworks->GetComEngine())
            FHartNetworks->GetComEngine()->Close();
        for (const char* name : { "Action_NodeSettings", "Action_Connect", "Action_Disconnect" })
            Action(QString::fromLatin1(name))->setEnabled(true);
        return;
    }
    if (!FErrorModem)
        return;
    FErrorModem = false;
    for (int i = 0; i < FRows.Count(); ++i)
        FRows.SetRowStatusText(i, QString());
    for (const char* name :
        { "Action_DeviceDetecting", "Action_DeviceDetectingAll", "Action_NodeSettings", "Action_DeviceSettings" })
        Action(QString::fromLatin1(name))->setEnabled(true);
    FDeviceListView->setEnabled(true);
    PaintAllRows();
    // The actions that follow the list and the selected row were switched off with the port; without this
    // they would stay off until the user happened to select another row.
    ListContentChanged();
    if (const int row = SelectedRow(); row >= 0)
        SelectionChanged(row, true);
    UpdatePollingAction(AnyWindowOrTick());
}
