// The modem port's command channel: how a modem command takes the line over, runs its transaction and
// gives the line back.
//
// A transaction: the engine assembles a frame; the port puts the command line settings on, raises DTR,
// waits for it to settle, writes the frame, waits again, drops DTR and waits for the first reply byte
// (cmest_Wait, the command's time-out). Each reply chunk re-arms the gap (cmest_Rx); when the line falls
// silent for one gap the reply is processed (cmest_Ready) and the state returns to cmest_Idle, which gives
// the line back to the user's settings. Silence is retried up to CommandMaxRetryCount times, so a command
// is written at most that many times plus one. Inside a command list the state rests in
// cmest_IdleNextCmd between steps and the line stays with the command channel.

#include "transport/TCustomComportZEM908.h"

#include "foundation/TMyTimer.h"
#include "platform/LogSink.h"
#include "platform/SysUtils.h"
#include "transport/TSimpleCmdItems.h"
#include "transport/TZEM908CmdEConfigSettings.h"
#include "transport/TZEM908CommandEngine.h"

#include <algorithm>
#include <optional>

namespace {

using S = TCommandEngineState;

// Command time-outs of the commands that wait for the Bluetooth module.
constexpr int BTModuleCmdTimeOut = 2500; // 9, 10, 13, 15: module name, PIN, name query, type query
constexpr int BTSearchCmdTimeOut = 1000; // 11, 111: Bluetooth search and its greeting
constexpr int SwitchToBTSerialModeWait = 500;

// Commands after which the modem drops the line itself: switching the serial mode, turning off.
bool ModemDropsLineAfter(int CmdNum)
{
    return CmdNum == 8 || CmdNum == 108 || CmdNum == 12 || CmdNum == 112;
}

bool IsTurnOff(int CmdNum)
{
    return CmdNum == 12 || CmdNum == 112;
}

const QString ErrClass = QStringLiteral("Err");

} // namespace

QByteArray TCustomComportZEM908::CommandReply() const
{
    return QByteArray(reinterpret_cast<const char*>(FCmdRxBuffer.data()), FCmdRxCount);
}

void TCustomComportZEM908::LogCommand(const QString& ClassWord, const QString& Text)
{
    NotifyLogMsg(ClassWord, Text, TLogClassType::LogClass_None);
}

// An operation while a command or a list runs. Refused before the engine builds anything: a frame built
// now would take the place of the running command's and the running command's reply would be read as
// the new command's.
bool TCustomComportZEM908::RefuseWhileBusy()
{
    if (!IsDeviceBusy() && !FInTransaction)
        return false;
    LogCommand(ErrClass, QStringLiteral("Device is busy!"));
    ReportCommandSendError(TCommandSendError::csErr_DeviceBusy);
    return true;
}

// The engine assembled a frame: it becomes the command frame and its transaction starts.
void TCustomComportZEM908::CommandFrameAssembled(const QByteArray& Frame)
{
    if (FInTransaction || (FCommandEngineState != S::cmest_Idle && FCommandEngineState != S::cmest_IdleNextCmd)) {
        LogCommand(ErrClass, QStringLiteral("Device is busy!"));
        ReportCommandSendError(TCommandSendError::csErr_DeviceBusy);
        return;
    }
    if (Frame.size() > CommandBufferSize) {
        LogCommand(ErrClass,
            QStringLiteral("The CmdTxBuffer is too small for the frame! (%1/%2)")
                .arg(Frame.size())
                .arg(CommandBufferSize));
        ReportCommandSendError(TCommandSendError::csErr_NoDataFrameToSend);
        FinishCmdList();
        return;
    }
    FCmdTxbuffer.fill(0);
    std::copy(Frame.begin(), Frame.end(), FCmdTxbuffer.begin());
    FCmdTxCount = static_cast<uint16_t>(Frame.size());
    if (FCmdTxCount > 0)
        FCommandModeActiveProgress = true;
    StartCommandTransaction();
}

void TCustomComportZEM908::StartCommandTransaction()
{
    if (FCommandEngineState != S::cmest_Idle && FCommandEngineState != S::cmest_IdleNextCmd) {
        LogCommand(ErrClass, QStringLiteral("Device is busy!"));
        ReportCommandSendError(TCommandSendError::csErr_DeviceBusy);
        return;
    }
    FlashingDTROff();
    if (FCmdTxCount == 0) {
        LogCommand(ErrClass, QStringLiteral("The CmdTxBuffer Count=0!"));
        ReportCommandSendError(TCommandSendError::csErr_NoDataFrameToSend);
        FinishCmdList();
        return;
    }
    CommandTimeOutTimer().SetEnabled(false);
    FCmdRxBuffer.fill(0);
    FCmdRxCount = 0;
    WriteCommandFrame(QStringLiteral("STX"), false);
}

bool TCustomComportZEM908::IsBLECommandPath() const
{
    return IsBLEModulType() && FCommandEngine->GetSendCommandThroughBluetooth()
        && GetCommunicationMode() == TZEM908CommunicationMode::zemCommMode_BTSerialPort;
}

void TCustomComportZEM908::WriteCommandFrame(const QString& ClassWord, bool Retry)
{
    // The BLE path of a BLE-type modem is a link of its own.
    if (IsBLECommandPath()) {
        WriteCommandFrameBLE(ClassWord, Retry);
        return;
    }
    if (!GetConnected() && FCommandSendSettings.Contains(TCommandSendSetting::CmdSendSet_OpenPortAutoIfNotOpen)) {
        ApplyCommandComPortSettings();
        FImOpenedThePort = ImTryOpenPort();
    }
    if (!GetConnected()) {
        CommandPortNotOpen();
        return;
    }
    ClearBuffer(true, false);
    SetCommandEngineState(S::cmest_Tx);
    if (!Retry)
        FRetryCount = 0;
    FInTransaction = true;
    const QByteArray frame(reinterpret_cast<const char*>(FCmdTxbuffer.data()), FCmdTxCount);
    LogCommand(ClassWord, HexDump(frame));
    ApplyCommandComPortSettings();
    SetDTRLevel(true);
    WaitDTRSettling();
    FLastCmdSendByteCount = Write(frame);
    if (FLastCmdSendByteCount <= 0) {
        CommandWriteFailed(FLastCmdSendByteCount);
        return;
    }
    if (FLastCmdSendByteCount != FCmdTxCount)
        LogCommand(QStringLiteral("WARNING"),
            QStringLiteral("The number of bytes be sent does not match the number of bytes sent!")
                + Format(QStringLiteral(" (%d/%d)"), { FLastCmdSendByteCount, FCmdTxCount }));
    CommandTimeOutTimer().SetEnabled(false);
    SetCommandEngineState(S::cmest_Wait);
    WaitDTRSettling();
    SetDTRLevel(false);
    ArmCommandTimer();
    FInTransaction = false;
}

void TCustomComportZEM908::CommandWriteFailed(int Written)
{
    FInTransaction = false;
    CommandTimeOutTimer().SetEnabled(false);
    LogCommand(ErrClass,
        QStringLiteral("Failed to send bytes of data! Send byte: ")
            + Format(QStringLiteral("%d/%d"), { std::max(Written, 0), FCmdTxCount }));
    SetCommandEngineState(S::cmest_Failed);
    SetCommandEngineState(S::cmest_Idle);
    ReportCommandSendError(TCommandSendError::csErr_SendDataNotSuccessfull);
    FinishCmdList();
    AutoClosePort();
}

void TCustomComportZEM908::CommandPortNotOpen()
{
    SetCommandEngineState(S::cmest_Failed);
    FInTransaction = false;
    LogCommand(ErrClass, QStringLiteral("No Port for send - Not open!"));
    SetCommandEngineState(S::cmest_Idle);
    ReportCommandSendError(TCommandSendError::csErr_DevicePortNotOpen);
    FinishCmdList();
    AutoClosePort();
}

int TCustomComportZEM908::CommandTimerInterval() const
{
    if (IsBLECommandPath())
        if (const int interval = BLECommandTimerInterval(); interval > 0)
            return interval;
    switch (FCommandEngineState) {
    case S::cmest_Wait:
    case S::cmset_WaitBTFound:
        switch (FCommandEngine->GetLastTransmittedCmdNum()) {
        case ZEM908Cmd::SetBTModuleName:
        case ZEM908Cmd::SetBTModulePIN:
        case ZEM908Cmd::GetBTModuleName:
        case ZEM908Cmd::GetBTModuleType:
            return BTModuleCmdTimeOut;
        case ZEM908Cmd::FindBTModem:
        case ZEM908Cmd::BTSearchGreeting:
            return BTSearchCmdTimeOut;
        default:
            return FTimeOutTime;
        }
    case S::cmest_Rx:
        return FGapTime;
    case S::cmest_WaitSwitchToBTSerialCommMode:
        return SwitchToBTSerialModeWait;
    default:
        return 0;
    }
}

void TCustomComportZEM908::ArmCommandTimer()
{
    TMyTimer& timer = CommandTimeOutTimer();
    timer.SetEnabled(false);
    const int interval = CommandTimerInterval();
    if (interval <= 0)
        return;
    timer.SetInterval(static_cast<uint32_t>(interval));
    timer.SetEnabled(true);
}

// Bytes that reach the port while a command owns the line are the command's; they never reach OnRxChar.
// The reply buffer holds CommandBufferSize bytes: a longer reply keeps its first bytes and the rest is
// dropped. Bytes outside a reply (a late answer to an earlier transmission) are dropped too, so none is
// left in the port for the HART line.
void TCustomComportZEM908::CommandRxChar(int Count)
{
    const QByteArray chunk = Read(Count);
    if (FCommandEngineState == S::cmest_Wait)
        SetCommandEngineState(S::cmest_Rx);
    if (FCommandEngineState != S::cmest_Rx)
        return;
    const int room = CommandBufferSize - FCmdRxCount;
    const int taken = std::min(room, static_cast<int>(chunk.size()));
    std::copy(chunk.begin(), chunk.begin() + taken, FCmdRxBuffer.begin() + FCmdRxCount);
    FCmdRxCount = static_cast<uint16_t>(FCmdRxCount + taken);
    if (taken < chunk.size() && room > 0)
        LogCommand(QStringLiteral("WARNING"),
            QStringLiteral("Command reply longer than %1 bytes; the rest is dropped.").arg(CommandBufferSize));
    ArmCommandTimer();
}

void TCustomComportZEM908::CommandTimerTick()
{
    CommandTimeOutTimer().SetEnabled(false);
    // A reply may begin while the write step still waits for DTR to settle (a busy machine stretches that
    // wait). Ending it there would run the reply's handling -- the next list step, the automatic close --
    // inside the write step; it ends once the write step is done, which arms the timer again.
    if (FInTransaction && FCommandEngineState == S::cmest_Rx)
        return;
    switch (FCommandEngineState) {
    case S::cmest_Wait:
        CommandTimedOut();
        break;
    case S::cmest_Rx:
        CommandReplyComplete();
        break;
    case S::cmset_WaitBTFound:
        WaitBTFoundTick();
        break;
    case S::cmest_WaitSwitchToBTSerialCommMode:
        SwitchToBTSerialTick();
        break;
    default:
        SetCommandEngineState(S::cmest_Idle);
        FinishCmdList();
        AutoClosePort();
        break;
    }
}

// No byte came within the time-out: write the frame again, or give up.
void TCustomComportZEM908::CommandTimedOut()
{
    SetCommandEngineState(S::cmest_TimeOut);
    if (FRetryCount < FMaxRetryCount) {
        SetCommandEngineState(S::cmest_Tx);
        ++FRetryCount;
        FInTransaction = true;
        FCmdRxBuffer.fill(0);
        FCmdRxCount = 0;
        WriteCommandFrame(QStringLiteral("RETRY"), true);
        return;
    }
    SetCommandEngineState(S::cmest_Failed);
    FInTransaction = false;
    LogCommand(ErrClass, QStringLiteral("No answer!"));
    if (FSimpleCmdListProcessing) {
        // The unanswered step keeps its error code (-1), so the list cannot end as successful.
        SetCommandEngineState(S::cmest_IdleNextCmd);
        if (!StepOnCmdList(1))
            FinishCmdList();
    } else {
        SetCommandEngineState(S::cmest_Idle);
        ReportCommandSendError(TCommandSendError::csErr_NoAnswerTimeOut);
        FinishCmdList();
    }
    AutoClosePort();
}

// The line fell silent for one gap: the reply is complete.
void TCustomComportZEM908::CommandReplyComplete()
{
    SetCommandEngineState(S::cmest_Ready);
    const QByteArray reply = CommandReply();
    LogCommand(QStringLiteral("ACK"), HexDump(reply));
    const bool processed = FCommandEngine->ExecuteProcessRecivedData(reply);
    if (FSimpleCmdListProcessing)
        if (TSimpleCmdItem* item = CurrentCmdListItem())
            item->SetErrorCode(FCommandEngine->GetErrorAndStatus().Error);
    // The greeting of the Bluetooth search ends the temporary port's part, found or not.
    if (GetLastReceivedCMD() == 111)
        SetTempZEMPortState(TTempZEMPortState::TZEMst_FreePortAndIdle);
    if (processed)
        CommandReplyProcessed();
    else
        CommandReplyRefused();
    // "AT+FB" was confirmed: the command goes on waiting for the greeting.
    if (FCommandEngineState == S::cmset_WaitBTFound)
        return;
    if (!FSimpleCmdListProcessing)
        SetCommandEngineState(S::cmest_Idle);
    AutoClosePort();
}

void TCustomComportZEM908::CommandReplyProcessed()
{
    const int command = GetLastReceivedCMD();
    if (command == 11 && FTempZEMFindBTPortProgressing && FCommandEngine->GetErrorAndStatus().Error == 0) {
        FindBTModulAccepted();
        return;
    }
    // A greeting other than "HI" only means not found: the search list goes on to switch the module off
    // and report the result.
    const bool searchGreeting = command == 111 && FSimpleCmdListProcessing;
    if (FCommandEngine->GetErrorAndStatus().Error != 0 && !searchGreeting) {
        ReportCommandSendError(TCommandSendError::csErr_DevAnsweredErrorSeeErrorCode);
        FinishCmdList();
        return;
    }
    if (command == 8 || command == 108)
        SerialModeSwitchReplied(command);
    if (IsTurnOff(GetLastReceivedCMD())) {
        // The modem switches itself off: the line goes with it.
        Close();
        if (FCommandEngine->GetModemTurnOffSuccesfulled()) {
            SetPowerState(TZEM908PowerState::ZEMPwState_PwShoutdown);
            NotifyModemTurnedOffSuccessfull();
        }
    }
    if (!FSimpleCmdListProcessing)
        return;
    SetCommandEngineState(S::cmest_IdleNextCmd);
    if (!StepOnCmdList(1))
        FinishCmdList();
}

void TCustomComportZEM908::CommandReplyRefused()
{
    std::optional<TCommandSendError> error = TCommandSendError::csErr_UnknownError;
    switch (FCommandEngine->GetLastCommError()) {
    case TCommandEngineCommError::SCmErr_WRONGCMD:
        error = TCommandSendError::csErr_IllegalCommandError;
        break;
    case TCommandEngineCommError::SCmErr_UNKOWNCMD:
        error = TCommandSendError::csErr_UnknowCommand;
        break;
    case TCommandEngineCommError::SCmErr_SLAVEERROR:
        error = TCommandSendError::csErr_CommandSlaveError;
        break;
    case TCommandEngineCommError::SCmErr_FRAMEERROR:
        switch (FCommandEngine->GetLastFrameError()) {
        case TCommandEngineFrameError::scfErr_CRC:
            error = TCommandSendError::csErr_CommandChecksumError;
            break;
        case TCommandEngineFrameError::scfErr_Length:
            error = TCommandSendError::csErr_CommandLengthError;
            break;
        case TCommandEngineFrameError::scfErr_None:
            error = TCommandSendError::csErr_UnknownError;
            break;
        case TCommandEngineFrameError::scfErr_NoFrame:
        case TCommandEngineFrameError::scfErr_InvalidFrame:
        case TCommandEngineFrameError::scfErr_UnknownFrameError:
            error = TCommandSendError::csErr_FrameError;
            break;
        default:
            error.reset();
            break;
        }
        break;
    default:
        break;
    }
    if (error)
        ReportCommandSendError(*error);
    FinishCmdList();
}

// A processed reply that changed the engine's data and carries no error word is a successful command.
void TCustomComportZEM908::CommandEngineChanged()
{
    if (FCommandEngine->GetErrorAndStatus().Error == 0)
        NotifyCommandSuccessfull(static_cast<uint16_t>(GetLastReceivedCMD()));
}

// A port fault while a command owns the line ends the command and its list. After switching the serial
// mode or turning off, the modem is expected to drop the line: no error then.
void TCustomComportZEM908::CommandException(
    TComExceptions, const QString& ComportMessage, int WinError, const QString& WinMessage)
{
    if (FCommandFaultHandling)
        return;
    FCommandFaultHandling = true;
    CommandTimeOutTimer().SetEnabled(false);
    // A fault of this port ends a running Bluetooth search as not found, with no port named.
    if (FTempZEMFindBTPortProgressing) {
        FCommandEngine->ClearFindModemBTSuccessedState();
        FTempUsbSerPortName.clear();
    }
    FInTransaction = false;
    if (ModemDropsLineAfter(GetLastReceivedCMD())) {
        FActiveSavedOldComPortSettings = false;
        SetCommandEngineState(S::cmest_Idle);
    } else {
        SetCommandEngineState(S::cmest_Failed);
        LogCommand(ErrClass,
            Format(QStringLiteral("Exception Error: ComportMsg: %s, WinErrorCode: %d, WinMsg: %s"),
                { ComportMessage, WinError, WinMessage }));
        SetCommandEngineState(S::cmest_Idle);
        // A fault during the command channel's own open is reported by that open.
        if (!FImTryOpenPortProgress)
            ReportCommandSendError(TCommandSendError::csErr_UnknownError);
    }
    FinishCmdList();
    FCommandFaultHandling = false;
}

// Closes a port the command channel opened itself once its command (or list) is done, when the settings
// of the current serial mode ask for it.
void TCustomComportZEM908::AutoClosePort()
{
    if (IsBLECommandPath()) {
        AutoCloseBLE();
        return;
    }
    const bool usbMode = GetCommunicationMode() == TZEM908CommunicationMode::zemCommMode_USBSerialPort;
    const bool wanted = usbMode
        ? FCommandSendSettings.Contains(TCommandSendSetting::CmdSendSet_ClosePortAutoAfterSendFinish)
        : FCommandSendSettings.Contains(TCommandSendSetting::CmdSendSet_BTClosePortAutoAfterSendFinish);
    if (wanted && FImOpenedThePort && GetConnected() && !FInTransaction
        && (!FSimpleCmdListProcessing || CmdListRunToEnd()))
        Close();
}
