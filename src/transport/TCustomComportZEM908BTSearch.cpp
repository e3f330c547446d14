// The modem port's Bluetooth serial port search and its switch between USB and Bluetooth serial mode.
//
// Both use a temporary second modem port next to this one: the search commands the modem over this (USB)
// port and listens for the module's greeting on the Bluetooth serial port under test; the switch moves
// this port to the Bluetooth name and commands the modem through the temporary port on the USB name.
// Both run as command lists, so a module the search switched on is switched off again whatever happened
// in between.

#include "transport/TCustomComportZEM908.h"

#include "foundation/TMyTimer.h"
#include "platform/SysUtils.h"
#include "transport/TCommandEComportSettings.h"
#include "transport/TSLComportSettings.h"
#include "transport/TSimpleCmdItems.h"
#include "transport/TZEM908CmdEConfigSettings.h"
#include "transport/TZEM908ComPort.h"
#include "transport/TZEM908CommandEngine.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <memory>

namespace {

using S = TCommandEngineState;
using T = TTempZEMPortState;

constexpr uint16_t CmdModuleOnOff = 0; // the configuration step that switches the module
constexpr uint16_t CmdGetStatus = 1;
constexpr uint16_t CmdReadFWVersion = 2;
constexpr uint16_t CmdFindBTModem = 11;
constexpr uint16_t CmdSwitchToBTSerialModeByUsb = 8;
constexpr uint16_t CmdSwitchToUsbSerialMode = 108;

constexpr int ControlNext = 0;
constexpr int ControlSkipOne = 1;
constexpr int ControlStop = -1;

// The greeting is already in when "AT+FB" is confirmed: a short wait for the rest of it.
constexpr int GreetingRestWait = 600;
// Time for the greeting after the modem confirmed "AT+FB".
constexpr int GreetingWait = 1000;
// The greeting, copied into the reply buffer, is processed after this pause.
constexpr int GreetingProcessDelay = 100;
constexpr int SwitchToBTSerialModeWait = 500;

const QString ErrClass = QStringLiteral("Err");

// The module's mode as the modem last reported it.
bool ModuleReportedOn(const TZEM908CommandEngine& Engine)
{
    return Engine.GetConfigSettings()->GetBluetoothModuleMode() == TZEM908BluetoothModulMode::zemBTMode_On;
}
const QString TempPortWord = QStringLiteral("\"Temporary\"");

} // namespace

// --- The temporary port ---

void TCustomComportZEM908::SetTempZEMPortState(TTempZEMPortState Value)
{
    if (Value == T::TZEMst_FreePortAndIdle) {
        FreeTempZEMPort();
        Value = T::TZEMst_Idle;
    }
    FTempZEMPortState = Value;
}

// The temporary port may be in its own call stack (a handler of its events ends the switch), so it is
// silenced and closed now and deleted once control is back in the event loop.
void TCustomComportZEM908::FreeTempZEMPort()
{
    if (!FTempZEMPort)
        return;
    // The handle travels with the deferred deletion, so the port is freed even when the event loop never
    // runs it (the pending call is dropped with the application).
    const auto handle = std::make_shared<std::unique_ptr<TCustomComportZEM908>>(std::move(FTempZEMPort));
    TCustomComportZEM908* temp = handle->get();
    temp->OnRxChar = nullptr;
    temp->OnException = nullptr;
    temp->OnCommandEngineError = nullptr;
    temp->OnCommandEngineStateChanged = nullptr;
    temp->OnCommandSuccessfull = nullptr;
    temp->OnLogMsg = nullptr;
    temp->FlashingDTROff();
    temp->CommandTimeOutTimer().SetEnabled(false);
    if (temp->GetConnected())
        temp->Close();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [handle] { handle->reset(); }, Qt::QueuedConnection);
}

TCustomComportZEM908& TCustomComportZEM908::EnsureTempZEMPort()
{
    if (!FTempZEMPort)
        FTempZEMPort = std::make_unique<TZEM908ComPort>(nullptr);
    return *FTempZEMPort;
}

void TCustomComportZEM908::LogTempPortException(const QString& ComportMessage, int WinError, const QString& WinMessage)
{
    LogCommand(ErrClass,
        QStringLiteral("Error ") + TempPortWord
            + Format(QStringLiteral(" port. Exception Error: ComportMsg: %s, WinErrorCode: %d, WinMsg: %s"),
                { ComportMessage, WinError, WinMessage }));
}

// --- The search ---

bool TCustomComportZEM908::SendFindBTModulCmdToModem(const QString& aBTPortName)
{
    if (IsBLEModulType()) {
        ReportCommandSendError(TCommandSendError::csErr_NotCompatibleDevice);
        return false;
    }
    if (GetCommunicationMode() == TZEM908CommunicationMode::zemCommMode_BTSerialPort)
        return false;
    if (IsDeviceBusy() || FInTransaction || FTempZEMPortState != T::TZEMst_Idle) {
        LogCommand(ErrClass, QStringLiteral("Device is busy!"));
        ReportCommandSendError(TCommandSendError::csErr_DeviceBusy);
        return false;
    }
    FTempUsbSerPortName = aBTPortName;
    FTempZEMRetryCount = 0;
    TSimpleCmdItems& list = *FSimpleCmdItemsList;
    list.Clear();
    list.AddNewCmdItem(CmdGetStatus, -1, [this] { return FCommandEngine->SendCMDGetStatus(); });
    list.AddNewCmdItem(CmdReadFWVersion, -1, [this] { return FCommandEngine->SendCMDReadFWVersion(); });
    list.AddNewControlItem(0, [this] { return IsBluetoothModulPresent() ? ControlNext : ControlStop; });
    list.AddNewControlItem(0, [this] {
        FTempZEMBeforeBTOnState = !ModuleReportedOn(*FCommandEngine);
        return FTempZEMBeforeBTOnState ? ControlNext : ControlSkipOne;
    });
    list.AddNewCmdItem(CmdModuleOnOff, -1, [this] { return FCommandEngine->SendCMDSetBTModulOn(); });
    list.AddNewCmdItem(CmdFindBTModem, -1, [this] { return RunFindBTModulStep(); });
    list.AddNewControlItem(0, [this] { return ModuleSwitchedOnBySearch() ? ControlNext : ControlSkipOne; });
    list.AddNewCmdItem(CmdModuleOnOff, -1, [this] { return FCommandEngine->SendCmdSetBTModulOff(); });
    // Reached when the list is abandoned: the module goes off again only when this search switched it on.
    list.AddNewEndItem(
        CmdModuleOnOff, -1, [this] { return FCommandEngine->SendCmdSetBTModulOff(); },
        [this] { return ModuleSwitchedOnBySearch() ? ControlNext : ControlSkipOne; }, nullptr);
    list.AddNewEndItem(0, -1, nullptr, nullptr, [this] {
        NotifyFindBTModemEnd(FCommandEngine->GetFindModemBTSuccessed(), FTempUsbSerPortName);
        SetTempZEMPortState(T::TZEMst_FreePortAndIdle);
        FTempZEMFindBTPortProgressing = false;
        return 0;
    });
    return StartCmdList();
}

// Switching the module off needs a line: on a vanished port the end step skips it.
bool TCustomComportZEM908::ModuleSwitchedOnBySearch() const
{
    return FTempZEMBeforeBTOnState && ModuleReportedOn(*FCommandEngine) && GetConnected();
}

bool TCustomComportZEM908::RunFindBTModulStep()
{
    FTempZEMBOpenedPort = false;
    FCommandEngine->ClearFindModemBTSuccessedState();
    TCustomComportZEM908& temp = EnsureTempZEMPort();
    const QString underTest
        = FTempUsbSerPortName.isEmpty() ? FCommandEngineBTComPortSettings->GetPort() : FTempUsbSerPortName;
    if (temp.GetConnected() && temp.GetPort() == underTest)
        temp.Close();
    if (!FTempZEMFindBTPortProgressing) {
        FTempZEMFindBTPortProgressing = true;
        SetupTempPortForSearch(temp);
    }
    temp.TCustomComPort::SetPort(FTempUsbSerPortName);
    FTempZEMPortRxCount = 0;
    FTempZEMPortMinNeedRxCount = 2;
    FTempZEMPortRxBuffer.fill(0);
    // This port's users hear the temporary port's opening as an opening of this port's modem.
    if (!temp.GetConnected()) {
        DoBeforeOpen();
        temp.Open();
        DoOpenedSuccesfull(temp.GetConnected());
    }
    if (!temp.GetConnected())
        return FindBTModulStepFailed(true);
    SetTempZEMPortState(T::TZEMst_Wait);
    if (!FCommandEngine->SendCMDFindBTModem())
        return FindBTModulStepFailed(false);
    return true;
}

void TCustomComportZEM908::SetupTempPortForSearch(TCustomComportZEM908& Temp)
{
    Temp.SetCommandSendSettings({});
    Temp.GetUserComPortSettings()->Assign(FCommandEngineBTComPortSettings.get());
    Temp.SetSendCommandThroughBluetooth(false);
    Temp.OnCommandEngineError = nullptr;
    Temp.OnCommandEngineStateChanged = nullptr;
    Temp.OnCommandSuccessfull = nullptr;
    Temp.OnLogMsg = [this](TObject*, const QString& Class, const QString& Msg, TLogClassType Type) {
        NotifyLogMsg(Class, Msg, Type);
    };
    Temp.OnRxChar = [this](TObject*, int Count) { TempZEMPortRxChar(Count); };
    Temp.OnException = [this](TObject*, TComExceptions, const QString& ComportMessage, int WinError,
                           const QString& WinMessage) { LogTempPortException(ComportMessage, WinError, WinMessage); };
}

bool TCustomComportZEM908::FindBTModulStepFailed(bool OpenFailed)
{
    SetTempZEMPortState(T::TZEMst_Failed);
    if (OpenFailed) {
        LogCommand(ErrClass, TempPortWord + QStringLiteral(" port open error. (") + FTempUsbSerPortName + ')');
        return StepOnAfterTempFailure(TCommandSendError::csErr_DevicePortNotOpen);
    }
    SetTempZEMPortState(T::TZEMst_Idle);
    ReportCommandSendError(TCommandSendError::csErr_SendDataNotSuccessfull);
    SetCommandEngineState(S::cmest_Idle);
    return false;
}

bool TCustomComportZEM908::StepOnAfterTempFailure(TCommandSendError Error)
{
    SetTempZEMPortState(T::TZEMst_Idle);
    if (FSimpleCmdListProcessing) {
        SetCommandEngineState(S::cmest_IdleNextCmd);
        return StepOnCmdList(1);
    }
    SetCommandEngineState(S::cmest_Idle);
    ReportCommandSendError(Error);
    return false;
}

// The greeting is two bytes; the buffer keeps at most its own size of whatever arrives.
void TCustomComportZEM908::TempZEMPortRxChar(int Count)
{
    if (!FTempZEMPort)
        return;
    const QByteArray chunk = FTempZEMPort->Read(Count);
    if (!FTempZEMFindBTPortProgressing)
        return;
    if (FTempZEMPortState == T::TZEMst_Wait)
        SetTempZEMPortState(T::TZEMst_Rx);
    if (FTempZEMPortState != T::TZEMst_Rx)
        return;
    const int taken = std::min<int>(CommandBufferSize - FTempZEMPortRxCount, chunk.size());
    std::copy(chunk.begin(), chunk.begin() + taken, FTempZEMPortRxBuffer.begin() + FTempZEMPortRxCount);
    FTempZEMPortRxCount += taken;
}

void TCustomComportZEM908::FindBTModulAccepted()
{
    int wait = GreetingWait;
    if (FTempZEMPortRxCount >= FTempZEMPortMinNeedRxCount && FTempZEMPortState == T::TZEMst_Rx) {
        SetTempZEMPortState(T::TZEMst_Ready);
        wait = GreetingRestWait;
    }
    SetCommandEngineState(S::cmset_WaitBTFound);
    CommandTimeOutTimer().SetInterval(static_cast<uint32_t>(wait));
    CommandTimeOutTimer().SetEnabled(true);
}

void TCustomComportZEM908::WaitBTFoundTick()
{
    switch (FTempZEMPortState) {
    case T::TZEMst_Wait:
        SetTempZEMPortState(T::TZEMst_TimeOut);
        if (FTempZEMRetryCount < FTempZEMMaxRetryCount && FTempZEMFindBTPortProgressing) {
            ++FTempZEMRetryCount;
            SetCommandEngineState(S::cmest_IdleNextCmd);
            if (!RunFindBTModulStep())
                FinishCmdList();
            return;
        }
        SetTempZEMPortState(T::TZEMst_Failed);
        LogCommand(ErrClass, QStringLiteral("No answer @ BT!"));
        if (FTempZEMPortRxCount > 0)
            LogCommand(QStringLiteral("ACK"),
                QStringLiteral("Received@Timeout: ")
                    + HexDump(
                        QByteArray(reinterpret_cast<const char*>(FTempZEMPortRxBuffer.data()), FTempZEMPortRxCount)));
        if (!StepOnAfterTempFailure(TCommandSendError::csErr_NoAnswerTimeOut))
            FinishCmdList();
        return;
    case T::TZEMst_Rx:
    case T::TZEMst_Ready:
        SetTempZEMPortState(T::TZEMst_Ready);
        FCmdRxBuffer.fill(0);
        std::copy(
            FTempZEMPortRxBuffer.begin(), FTempZEMPortRxBuffer.begin() + FTempZEMPortRxCount, FCmdRxBuffer.begin());
        FCmdRxCount = static_cast<uint16_t>(FTempZEMPortRxCount);
        SetCommandEngineState(S::cmest_Rx);
        CommandTimeOutTimer().SetInterval(GreetingProcessDelay);
        CommandTimeOutTimer().SetEnabled(true);
        return;
    default:
        LogCommand(ErrClass, QStringLiteral("Invalid state @ CmdEngineState=\"cmset_WaitBTFound\"!"));
        SetTempZEMPortState(T::TZEMst_FreePortAndIdle);
        SetCommandEngineState(S::cmest_Idle);
        ReportCommandSendError(TCommandSendError::csErr_UnknownError);
        FinishCmdList();
        return;
    }
}

// --- The switch to Bluetooth serial mode ---

void TCustomComportZEM908::SendSwitchToBTSerialCommModeWithBTPortPTest(const QString& aBTPortName)
{
    if (GetCommunicationMode() == TZEM908CommunicationMode::zemCommMode_BTSerialPort || aBTPortName.isEmpty()
        || IsBLEModulType())
        return;
    if (IsDeviceBusy() || FInTransaction || FTempZEMPortState != T::TZEMst_Idle) {
        LogCommand(ErrClass, QStringLiteral("Device is busy!"));
        ReportCommandSendError(TCommandSendError::csErr_DeviceBusy);
        return;
    }
    FBTPortNameAtSwitchToBTSerialCommMode = aBTPortName;
    TSimpleCmdItems& list = *FSimpleCmdItemsList;
    list.Clear();
    list.AddNewCmdItem(CmdGetStatus, -1, [this] { return FCommandEngine->SendCMDGetStatus(); });
    list.AddNewCmdItem(CmdReadFWVersion, -1, [this] { return FCommandEngine->SendCMDReadFWVersion(); });
    list.AddNewControlItem(0, [this] {
        if (IsBluetoothModulPresent())
            return ControlNext;
        LogCommand(ErrClass, QStringLiteral("Device type is not compatible OR Bluetooth module not present!"));
        ReportCommandSendError(TCommandSendError::csErr_NotCompatibleDevice);
        return ControlStop;
    });
    list.AddNewControlItem(0, [this] { return ModuleReportedOn(*FCommandEngine) ? ControlSkipOne : ControlNext; });
    list.AddNewCmdItem(CmdModuleOnOff, -1, [this] { return FCommandEngine->SendCMDSetBTModulOn(); });
    list.AddNewCmdItem(CmdModuleOnOff, -1, [this] { return RunSwitchToBTSerialStep(); });
    list.AddNewEndItem(0, -1, nullptr, nullptr, [this] {
        NotifySerialCommModeChange(GetCommunicationMode() == TZEM908CommunicationMode::zemCommMode_BTSerialPort,
            FBTPortNameAtSwitchToBTSerialCommMode);
        SetTempZEMPortState(T::TZEMst_FreePortAndIdle);
        return 0;
    });
    if (!StartCmdList()) {
        FBTPortNameAtSwitchToBTSerialCommMode.clear();
        ReportCommandSendError(TCommandSendError::csErr_SendDataNotSuccessfull);
    }
}

// Back to the USB name, reopened when it was open before the switch began.
void TCustomComportZEM908::RestoreUsbPort()
{
    if (GetConnected())
        Close();
    TCustomComPort::SetPort(FTempUsbSerPortName);
    if (FTempZEMBOpenedPort)
        Open();
}

bool TCustomComportZEM908::RunSwitchToBTSerialStep()
{
    const QString btName = FBTPortNameAtSwitchToBTSerialCommMode;
    SetCommandModeActive(true);
    FTempUsbSerPortName = GetPort();
    FCommandEngineBTComPortSettings->SetPort(btName);
    FTempZEMBOpenedPort = GetConnected();
    if (GetConnected() && GetPort() != btName)
        Close();
    TCustomComPort::SetPort(btName);
    if (!GetConnected() && !ImTryOpenPort()) {
        RestoreUsbPort();
        return false;
    }
    SetCommandEngineState(S::cmest_IdleNextCmd);
    SetTempZEMPortState(T::TZEMst_Idle);
    TCustomComportZEM908& temp = EnsureTempZEMPort();
    if (temp.GetConnected() && temp.GetPort() == FTempUsbSerPortName)
        temp.Close();
    SetupTempPortForSwitch(temp);
    SetCommandEngineState(S::cmest_WaitSwitchToBTSerialCommMode);
    CommandTimeOutTimer().SetInterval(SwitchToBTSerialModeWait);
    CommandTimeOutTimer().SetEnabled(true);
    if (temp.GetCommandEngine()->SendCMDSwitchToBTSerialCommMode())
        return true;
    CommandTimeOutTimer().SetEnabled(false);
    SetCommandEngineState(S::cmest_IdleNextCmd);
    ReportCommandSendError(TCommandSendError::csErr_SendDataNotSuccessfull);
    if (FTempZEMPort && FTempZEMPort->GetConnected())
        FTempZEMPort->Close();
    RestoreUsbPort();
    return false;
}

void TCustomComportZEM908::SetupTempPortForSwitch(TCustomComportZEM908& Temp)
{
    Temp.SetCommandSendSettings(
        { TCommandSendSetting::CmdSendSet_SendImmediately, TCommandSendSetting::CmdSendSet_OpenPortAutoIfNotOpen });
    Temp.SetCommandEngineComPortSettings(FCommandEngineComPortSettings.get());
    TCommandEComportSettings* bt = Temp.GetCommandEngineBTComPortSettings();
    bt->SetPort(FBTPortNameAtSwitchToBTSerialCommMode);
    bt->SetUseUserComportSettings(true);
    Temp.SetDevSubTypeID(2);
    Temp.SetSendCommandThroughBluetooth(false);
    Temp.TCustomComPort::SetPort(FTempUsbSerPortName);
    Temp.GetCommandEngineComPortSettings()->SetPort(FTempUsbSerPortName);
    Temp.OnCommandEngineError = [this](TObject*, TCommandSendError Error) {
        RestoreUsbPort();
        if (FCommandEngineState == S::cmest_WaitSwitchToBTSerialCommMode)
            CommandTimeOutTimer().SetEnabled(false);
        SetCommandEngineState(S::cmest_Idle);
        ReportCommandSendError(Error);
        FinishCmdList();
    };
    Temp.OnCommandEngineStateChanged = [this](TObject*, TCommandEngineState State) {
        if (State != S::cmest_Idle || FCommandEngineState == S::cmest_WaitSwitchToBTSerialCommMode)
            NotifyCommandEngineStateChanged(State);
        else
            SetCommandEngineState(S::cmest_Idle);
    };
    Temp.OnCommandSuccessfull = [this](TObject*, uint16_t CmdNum) {
        TCustomComportZEM908* temp = FTempZEMPort.get();
        if (CmdNum == 8 && temp && temp->GetCommunicationMode() == TZEM908CommunicationMode::zemCommMode_BTSerialPort
            && temp->GetErrorAndStatus().Error == 0) {
            FCommandEngine->SetCommunicationMode(TZEM908CommunicationMode::zemCommMode_BTSerialPort);
            NotifyCommandSuccessfull(8);
        }
    };
    Temp.OnLogMsg = [this](TObject*, const QString& Class, const QString& Msg, TLogClassType Type) {
        NotifyLogMsg(Class, Msg, Type);
    };
    Temp.OnRxChar = nullptr;
    Temp.OnException = [this](TObject*, TComExceptions, const QString& ComportMessage, int WinError,
                           const QString& WinMessage) { LogTempPortException(ComportMessage, WinError, WinMessage); };
}

void TCustomComportZEM908::SwitchToBTSerialTick()
{
    SetCommandEngineState(S::cmest_Ready);
    LogCommand(QStringLiteral("ACK"), QStringLiteral("Wait \"SwitchToBTCommMode\" timer elapsed, step next cmd..."));
    if (FSimpleCmdListProcessing) {
        SetCommandEngineState(S::cmest_IdleNextCmd);
        if (!StepOnCmdList(1))
            FinishCmdList();
    } else {
        SetCommandEngineState(S::cmest_Idle);
    }
    AutoClosePort();
}

// --- The switch back to USB serial mode ---

void TCustomComportZEM908::SendSwitchToUsbSerialCommMode()
{
    if (RefuseWhileBusy())
        return;
    if (GetCommunicationMode() != TZEM908CommunicationMode::zemCommMode_BTSerialPort)
        return;
    TSimpleCmdItems& list = *FSimpleCmdItemsList;
    list.Clear();
    list.AddNewCmdItem(
        CmdSwitchToUsbSerialMode, -1, [this] { return FCommandEngine->SendCMDSwitchToUsbSerialCommMode(); });
    list.AddNewEndItem(0, -1, nullptr, nullptr, [this] {
        NotifySerialCommModeChange(GetCommunicationMode() == TZEM908CommunicationMode::zemCommMode_USBSerialPort,
            FUserComPortSettings->GetPort());
        return 0;
    });
    if (!StartCmdList())
        ReportCommandSendError(TCommandSendError::csErr_SendDataNotSuccessfull);
}

// --- The modem confirmed a serial mode switch ---

// After "AT+SU" the Bluetooth serial link (or the Bluetooth LE link of a BLE-type modem) carries nothing
// more, so it is closed; after command 8 the USB link carries no HART any more, which the port's users
// hear as its end. Either way the new mode's line settings go onto the port now, and the applied-settings
// mark is cleared so that the idle state does not put back the settings of the mode that was left.
void TCustomComportZEM908::SerialModeSwitchReplied(int Command)
{
    if (GetCommunicationMode() == TZEM908CommunicationMode::zemCommMode_USBSerialPort) {
        if (Command == CmdSwitchToUsbSerialMode) {
            if (IsBLEModulType())
                CloseForcedBLEConnection(true);
            else if (GetConnected())
                Close();
        }
        if (!FCommandEngineComPortSettings->GetUseUserComportSettings()) {
            FUserComPortSettingsChanging = true;
            FUserComPortSettings->ApplyToComport(this);
            FUserComPortSettingsChanging = false;
        }
    } else {
        if (Command == CmdSwitchToBTSerialModeByUsb) {
            DoBeforeClose();
            DoAfterClose();
        }
        if (!FCommandEngineBTComPortSettings->GetUseUserComportSettings() && !IsBLEModulType())
            FCommandEngineBTComPortSettings->ApplyToComport(this);
    }
    FActiveSavedOldComPortSettings = false;
    FUserComPortSettingsHeld = false;
    // Commands follow the modem: over the Bluetooth serial link (or the radio) only while it is in that
    // mode, else "AT+SU" could never be sent after command 8, nor a USB command after "AT+SU".
    FCommandEngine->SetSendCommandThroughBluetooth(
        GetCommunicationMode() == TZEM908CommunicationMode::zemCommMode_BTSerialPort);
}
