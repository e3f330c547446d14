#pragma once
// Value types of the modem port: the command transaction's states and results, the command send options,
// the modem's power state, and the port's notification signatures.

#include "platform/Events.h"

#include <QString>

#include <cstdint>
#include <functional>

class TObject;

// State of a modem command transaction. While it is cmest_Idle the user's (HART) line settings are in
// force.
enum class TCommandEngineState : uint8_t {
    cmest_Idle,
    cmest_Tx,
    cmest_Wait,
    cmest_Rx,
    cmest_Ready,
    cmest_TimeOut,
    cmest_Failed,
    cmest_IdleNextCmd,
    cmset_WaitBTFound,
    cmest_WaitSwitchToBTSerialCommMode,
    cmest_WaitConnectTo,
};

// Result of a modem operation, reported through OnCommandEngineError.
enum class TCommandSendError : uint8_t {
    csErr_NoErrorCmdSuccessfull,
    csErr_DevicePortNotOpen,
    csErr_DeviceBusy,
    csErr_NoAnswerTimeOut,
    csErr_UnknowCommand,
    csErr_CommandLengthError,
    csErr_CommandChecksumError,
    csErr_IllegalCommandError,
    csErr_IllegalBaudError,
    csErr_NoDataFrameToSend,
    csErr_SendDataNotSuccessfull,
    csErr_FrameError,
    csErr_CommandSlaveError,
    csErr_NotCompatibleDevice,
    csErr_DevAnsweredErrorSeeErrorCode,
    csErr_ThisCmdNotImplementedThisCommMode,
    csErr_UnknownError,
    csErr_ImTryOpenPortButErrorAtOpen,
};

// The display texts ("Idle", "Device Busy", ...).
QString CommandEngineStateText(TCommandEngineState State);
QString CommandSendErrorText(TCommandSendError Error);

enum class TCommandSendSetting : uint8_t {
    CmdSendSet_SendImmediately,
    CmdSendSet_SendSettingsAfterOpen,
    CmdSendSet_OpenPortAutoIfNotOpen,
    CmdSendSet_ClosePortAutoAfterSendFinish,
    CmdSendSet_BTClosePortAutoAfterSendFinish,
    CmdSendSet_ReadFWVerAndStatusAfterOpen,
};
using TCommandSendSettings = TSet<TCommandSendSetting>;

// What the temporary second modem port is doing (the Bluetooth serial port search and the mode switch).
// Setting TZEMst_FreePortAndIdle frees the temporary port and leaves TZEMst_Idle.
enum class TTempZEMPortState : uint8_t {
    TZEMst_Idle,
    TZEMst_Wait,
    TZEMst_Rx,
    TZEMst_Ready,
    TZEMst_TimeOut,
    TZEMst_Failed,
    TZEMst_FreePortAndIdle,
};

enum class TZEM908PowerState : uint8_t { ZEMPwState_Normal, ZEMPwState_Suspended, ZEMPwState_PwShoutdown };

using TOnCommandSendErrorEvent = std::function<void(TObject* Sender, TCommandSendError CommandSendError)>;
using TOnCommandEngineStateChangedEvent = std::function<void(TObject* Sender, TCommandEngineState CommandEngineState)>;
using TOnCommandSuccessfullEvent = std::function<void(TObject* Sender, uint16_t CmdNum)>;
using TOnCommandListStartProcessEvent = std::function<void(TObject* Sender, int CmdListProgressCount)>;
using TOnCommandListProcessingEvent = std::function<void(TObject* Sender, int ProgressPosition)>;
using TOnCommandListProcessEndEvent = std::function<void(TObject* Sender, bool SuccessfullEnd)>;
using TOnFindBTModemEndEvent = std::function<void(TObject* Sender, bool FoundBTSuccessfull, const QString& PortName)>;
using TOnSwitchToSerialCommModeEvent
    = std::function<void(TObject* Sender, bool SwitchToCommModeSuccesfull, const QString& PortName)>;
using TOnPowerStateChangedEvent = std::function<void(TObject* Sender, TZEM908PowerState PowerState)>;
using TOnConnEvent = std::function<void(TObject* Sender, bool OnOff)>;
