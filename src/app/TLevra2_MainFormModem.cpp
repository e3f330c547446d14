// The main window's part in the add-network dialog's modem buttons: the modem settings dialog, the
// loop-power/resistor send and read, and giving a borrowed modem port back when the dialog closes.

#include "app/TAddNetworkForm.h"
#include "app/TLevra2_MainForm.h"
#include "app/TNodeListForm.h"
#include "app/TOneNetworksNodeItem.h"
#include "app/TZEM908AdditionalModemSettingsForm.h"
#include "logview/TLogForm.h"
#include "transport/TComEngine.h"
#include "transport/TZEM908CmdEConfigSettings.h"
#include "transport/TZEM908ComPort.h"
#include "transport/TZEM908CommandEngine.h"

namespace {

// Lends the port of an already open network to one reused modem settings dialog, on behalf of the
// add-network dialog. The three entry points (settings, send, status read) first check that the
// call comes from that dialog with a port name. They then set the modem dialog up, do their work
// and detach its logging again. Results travel back through the return value and reference
// parameters, while button states are pushed whenever the modem dialog reports a change. The
// borrowed port stays with the modem dialog between calls and is taken back only when the
// add-network dialog closes.
constexpr int MainFormModemBLELinkMode = 1;

} // namespace

TOneNetworksNodeItem* TLevra2_MainForm::ModemNetwork() const
{
    // A dialog set up for a new network carries node ID -1, which matches no open network, so
    // callers must expect null.
    return FAddNetworkForm ? FindNetworkByNodeID(FAddNetworkForm->GetNodeID()) : nullptr;
}

void TLevra2_MainForm::PrepareModemDialog(const QString& PortName, TCommunicationMode Mode)
{
    // Built once and then kept, so the status handler is attached only here. The log handler and
    // the settings below are renewed on each use.
    if (!FModemMoreSettings) {
        FModemMoreSettings = std::make_unique<TZEM908AdditionalModemSettingsForm>(this);
        FModemMoreSettings->OnSettingsStatusChangedEvent = [this](TObject*) { ModemSettingsStatusChanged(); };
    }
    TZEM908AdditionalModemSettingsForm& dialog = *FModemMoreSettings;
    dialog.OnLogMsgEvent = [this](TObject*, const QString& Class, const QString& Msg, TLogClassType Type) {
        // The network is looked up again for each message instead of being captured, so a message
        // without a matching network or log window is dropped.
        if (TOneNetworksNodeItem* item = ModemNetwork(); item && item->LogForm)
            item->LogForm->Add_Log(Class, Msg, Type);
    };
    dialog.SetEnabledAutoCheckAndSetDevSubTypeID(true);
    dialog.SetCommunicationMode(static_cast<int>(Mode));
    dialog.SetCommunicationPortList(FCommunicationPortsList.get());
    // Without an open network the dialog keeps the port it already has, which is null after the
    // add-network dialog has closed.
    if (TOneNetworksNodeItem* item = ModemNetwork(); item && item->Engine)
        dialog.SetComPortZEM908(item->Engine->GetComPort());
    dialog.SetComPortName(PortName);
}

void TLevra2_MainForm::EndModemDialogUse()
{
    // Needs the modem dialog to exist. Both the handler and the log mode are reset, so the next
    // use starts without logging until it is prepared again.
    FModemMoreSettings->OnLogMsgEvent = nullptr;
    FModemMoreSettings->SetLogMsgOnMode(TLogMsgOnType::TLogMsg_Off);
}

void TLevra2_MainForm::ModemSettingsStatusChanged()
{
    // Runs as a callback and directly after the modem dialog closes, so either dialog or the port
    // may be absent. A hidden add-network dialog is not updated either.
    if (!FModemMoreSettings || !FModemMoreSettings->GetComPortZEM908() || !FAddNetworkForm
        || !FAddNetworkForm->isVisible())
        return;
    const TZEM908LPRSMode mode
        = FModemMoreSettings->GetComPortZEM908()->GetCommandEngine()->GetConfigSettings()->GetLPRSSettings();
    // Three outcomes: loop power with resistor gives (true, true), resistor alone gives (false,
    // true), and any other mode gives (false, false).
    if (mode == TZEM908LPRSMode::zemLPRSMode_LoopPowerOnRSOn)
        FAddNetworkForm->UpadateRSLPButtonsStates(true, true);
    else
        FAddNetworkForm->UpadateRSLPButtonsStates(false, mode == TZEM908LPRSMode::zemLPRSMode_RSOnlyOn);
}

// Returns -1 when refused or cancelled, 0 when accepted with the chosen port, and 2 when the
// dialog switched to a USB serial port. PortName is written only in the two accepted cases.
int TLevra2_MainForm::MoreModemSettingsClick(TObject* Sender, QString& PortName, TCommunicationMode Mode)
{
    if (!FAddNetworkForm || Sender != FAddNetworkForm.get() || PortName.isEmpty())
        return -1;
    int result = -1;
    PrepareModemDialog(PortName, Mode);
    TZEM908AdditionalModemSettingsForm& dialog = *FModemMoreSettings;
    if (dialog.exec() == QDialog::Accepted) {
        if (!dialog.GetSwitchedToUsbSerialPortName().isEmpty()) {
            PortName = dialog.GetSwitchedToUsbSerialPortName();
            result = 2;
        } else {
            PortName = dialog.GetComPortName();
            result = 0;
        }
    }
    // Done even after a cancel, since the modem's mode may have changed while the dialog was open.
    ModemSettingsStatusChanged();
    if (TZEM908ComPort* port = dialog.GetComPortZEM908()) {
        // The BLE link is closed only when the add-network dialog is no longer showing. While it
        // shows, the link stays up and the mode chosen here is stored in its settings, followed by
        // a refresh to display it.
        if (port->IsBLEModulType() && dialog.GetCommunicationMode() == MainFormModemBLELinkMode
            && !FAddNetworkForm->isVisible())
            port->CloseForcedBLEConnection(false);
        if (port->IsBLEModulType() && FAddNetworkForm->isVisible()) {
            FAddNetworkForm->GetNetworkSettings()->SetSelectedCommunicationMode(
                static_cast<TCommunicationMode>(dialog.GetCommunicationMode()));
            FAddNetworkForm->RefreshNetworkSettings();
        }
    }
    EndModemDialogUse();
    return result;
}

bool TLevra2_MainForm::MoreModemSettingsSendCmd(
    TObject* Sender, const QString& PortName, TCommunicationMode Mode, bool LoopPowerOn, bool ResistorOn)
{
    if (!FAddNetworkForm || Sender != FAddNetworkForm.get() || PortName.isEmpty())
        return false;
    PrepareModemDialog(PortName, Mode);
    TZEM908AdditionalModemSettingsForm& dialog = *FModemMoreSettings;
    TZEM908ComPort* port = dialog.GetComPortZEM908();
    bool done = false;
    if (port && !port->IsDeviceBusy()) {
        // Only a command list that ran to its end counts: a busy port, a refused command or a silent modem
        // leaves the add-network dialog's buttons as they were.
        bool listEnded = false;
        bool listOk = false;
        auto previous = port->OnCommandListProcessEnd;
        // The handler refers to local variables, so it may stay installed only during the send
        // below. It passes the result on to the previous handler, whose owner still gets its
        // notification.
        port->OnCommandListProcessEnd = [&, previous](TObject* Sender, bool Successfull) {
            listEnded = true;
            listOk = Successfull;
            if (previous)
                previous(Sender, Successfull);
        };
        dialog.SetAndSendLPRSStateFromOut(LoopPowerOn, ResistorOn);
        // The earlier handler goes back only if one is still set; a handler that was cleared
        // during the send stays cleared.
        if (port->OnCommandListProcessEnd)
            port->OnCommandListProcessEnd = previous;
        done = listEnded && listOk;
    }
    EndModemDialogUse();
    if (port && port->IsBLEModulType() && !FAddNetworkForm->isVisible())
        port->CloseForcedBLEConnection(true);
    return done;
}

bool TLevra2_MainForm::MoreModemSettingsRefreshStatus(
    TObject* Sender, const QString& PortName, TCommunicationMode Mode, bool& LoopPowerOn, bool& ResistorOn)
{
    // The running flag turns away a nested call while a read is in progress, which would otherwise
    // hook the port's handler a second time.
    if (!FAddNetworkForm || Sender != FAddNetworkForm.get() || PortName.isEmpty() || FModemStatusReadRunning)
        return false;
    FModemStatusReadRunning = true;
    bool done = false;
    // When the modem dialog is already refreshing, no second read is started. The buttons are
    // taken from the settings the port's engine holds at that moment.
    if (FModemMoreSettings && FModemMoreSettings->GetRefreshingProgress()) {
        if (TZEM908ComPort* port = FModemMoreSettings->GetComPortZEM908()) {
            const TModemLPRSButtons buttons
                = ModemButtonsOfLPRSMode(port->GetCommandEngine()->GetConfigSettings()->GetLPRSSettings());
            LoopPowerOn = buttons.LoopPowerOn;
            ResistorOn = buttons.ResistorOn;
            done = true;
        }
    } else {
        PrepareModemDialog(PortName, Mode);
        TZEM908ComPort* port = FModemMoreSettings->GetComPortZEM908();
        if (port && !port->IsDeviceBusy()) {
            bool succeeded = false;
            auto previous = port->OnCommandSuccessfull;
            port->OnCommandSuccessfull = [&, previous](TObject* Sender, uint16_t CmdNum) {
                // One success of either command is enough, and the flag is never lowered again by
                // later commands of the same read.
                succeeded = succeeded || CmdNum == 1 || CmdNum == 101;
                if (previous)
                    previous(Sender, CmdNum);
            };
            FModemMoreSettings->RefreshStatusSettingsFromModem(LoopPowerOn, ResistorOn);
            // Must be restored before returning, because the temporary handler refers to a local
            // variable of this call.
            port->OnCommandSuccessfull = previous;
            done = succeeded;
        }
    }
    EndModemDialogUse();
    FModemStatusReadRunning = false;
    return done;
}

void TLevra2_MainForm::AddNetworkFormClosed()
{
    if (!FModemMoreSettings || !FModemMoreSettings->GetComPortZEM908())
        return;
    TZEM908ComPort* port = FModemMoreSettings->GetComPortZEM908();
    if (FModemMoreSettings->GetCommunicationMode() == MainFormModemBLELinkMode && port->IsBLEModulType())
        port->CloseForcedBLEConnection(false);
    // The modem dialog outlives this use, so it must not keep a port that belongs to a network's
    // engine, which is destroyed when the network is freed.
    FModemMoreSettings->SetComPortZEM908(nullptr);
}
