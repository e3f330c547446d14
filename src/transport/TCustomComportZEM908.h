#pragma once
// The serial port of the HART modem ZEM908. One object with three users:
// - the transport engine's HART line: to the engine an ordinary serial port running the user's (HART)
//   line settings, every received byte going to OnRxChar;
// - the modem's command channel: a modem command takes the line over with its own line settings, collects
//   the reply itself and gives the line back; while it owns the line (CommandModeActive) received bytes go
//   to the command channel and never to OnRxChar, and port faults go to the command channel as well;
// - for modems with a Bluetooth LE radio module, the BLE path of modem commands.
//
// The user settings and the port stay in step in both directions, except while a command owns the line:
// whenever the command state returns to cmest_Idle the user settings are back in force.
//
// Notifications go to every registered TZEM908EventLink in registration order, then to the port's own
// event of the same kind. All of it runs on the main thread.

#include "foundation/EventLinkList.h"
#include "transport/CommandEngineTypes.h"
#include "transport/TCustomComPort.h"
#include "transport/TZEM908EventLink.h"
#include "transport/ZEM908PortTypes.h"
#include "transport/ZEM908Types.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class TBLELink;
class TMyTimer;
class TZEM908BluetoothBLSettings;
enum class TBLEConnectFailure;
class TCommandEComportSettings;
class TSimpleCmdItem;
class TSimpleCmdItems;
class TSLComportSettings;
class TZEM908BTModulAdditionalSettings;
class TZEM908CmdEConfigSettings;
class TZEM908CommandEngine;

class TCustomComportZEM908 : public TCustomComPort {
public:
    // Command-channel timing defaults.
    static constexpr int DefaultCommandGapTime = 220;
    static constexpr int DefaultCommandTimeOutTime = 220;
    static constexpr int DefaultCommandMaxRetryCount = 3;
    static constexpr int MaxCommandMaxRetryCount = 10;
    static constexpr int DTRSettlingTime = 15;
    static constexpr int DefaultFlashingInterval = 500;
    static constexpr int CommandBufferSize = 128;

    explicit TCustomComportZEM908(TComponent* AOwner);
    ~TCustomComportZEM908() override;

    // --- Line settings sets. Writing copies the given set into the port's own. ---
    TCommandEComportSettings* GetCommandEngineComPortSettings() const { return FCommandEngineComPortSettings.get(); }
    void SetCommandEngineComPortSettings(TCommandEComportSettings* Value);
    TCommandEComportSettings* GetCommandEngineBTComPortSettings() const
    {
        return FCommandEngineBTComPortSettings.get();
    }
    void SetCommandEngineBTComPortSettings(TCommandEComportSettings* Value);
    // The user's (HART) line settings; a change reaches the port unless a command owns the line.
    TSLComportSettings* GetUserComPortSettings() const { return FUserComPortSettings.get(); }
    void SetUserComPortSettings(TSLComportSettings* Value);
    // The configuration the user wants the modem to have. Reading first copies the modem's reported
    // configuration into it while the port is connected and the set is not inside an update bracket.
    TZEM908CmdEConfigSettings* GetAdditionalConfigSettings();
    void SetAdditionalConfigSettings(TZEM908CmdEConfigSettings* Value);

    // --- Command-channel options. Values out of range are ignored. ---
    int GetCommandGapTime() const { return FGapTime; }
    void SetCommandGapTime(int Value); // above 0
    int GetCommandTimeoutTime() const { return FTimeOutTime; }
    void SetCommandTimeoutTime(int Value); // above 0
    int GetCommandMaxRetryCount() const { return FMaxRetryCount; }
    void SetCommandMaxRetryCount(int Value); // 0 to 10
    TCommandSendSettings GetCommandSendSettings() const { return FCommandSendSettings; }
    void SetCommandSendSettings(TCommandSendSettings Value) { FCommandSendSettings = Value; }

    // --- What the modem reported (through the command engine). ---
    TZEM908CommandEngine* GetCommandEngine() const { return FCommandEngine.get(); }
    TCommandEngineErrStatus GetErrorAndStatus() const;
    // "??" while the firmware version is unknown, else "major.minor".
    QString GetFWVersionInStr() const;
    TZEM908FWVersion GetFWVersion() const;
    TZEM908CommunicationMode GetCommunicationMode() const;
    TCommandEngineState GetCommandEngineState() const { return FCommandEngineState; }
    TCommandSendError GetLastCommandSendError() const { return FLastCommandSendErrorState; }
    int GetLastReceivedCMD() const;
    // The engine sends through Bluetooth, or its mode is the Bluetooth serial mode. Writing sets the
    // engine's Bluetooth flag only.
    bool GetSendCommandThroughBluetooth() const;
    void SetSendCommandThroughBluetooth(bool Value);
    // The modem confirmed a turn-off; reading true also records the power state ZEMPwState_PwShoutdown.
    bool GetModemTurnedOffSuccesfull();
    bool GetModeBTFindSuccessfull() const;
    TZEM908PowerState GetModemPowerState() const { return FPowerState; }
    TZEM908BTModulAdditionalSettings* GetBTModulAdditionalConfigSettings() const;
    void SetBTModulAdditionalConfigSettings(TZEM908BTModulAdditionalSettings* Value);
    // The module's name when the modem should carry a Bluetooth module, else empty.
    QString GetBluetoothModuleName() const;
    QString GetBluetoothModuleAdditionalName() const;
    void SetBluetoothModuleAdditionalName(const QString& Value);

    // --- The Bluetooth LE command path of a BLE-type modem (TCustomComportZEM908BLE.cpp). ---
    // Writing copies the given settings into the port's own.
    TZEM908BluetoothBLSettings* GetBluetoothBLSettings() const { return FBluetoothBLSettings.get(); }
    void SetBluetoothBLSettings(TZEM908BluetoothBLSettings* Value);
    // The link of this path (its component, selection and discovery state); owned.
    TBLELink* GetBLELink() const { return FBLELink.get(); }
    // true: a BLE-type modem (sub-type 2001) commanded over Bluetooth LE; false: back to USB serial mode
    // (the sub-type stays).
    void SetForcedBLEMode(bool aEnabled);
    // Closes the BLE link; with aWaitDisconnect until the module reports itself disconnected (at most
    // 3000 ms), serving the event loop meanwhile.
    void CloseForcedBLEConnection(bool aWaitDisconnect);

    // --- Identity set by the port list. ---
    const QString& GetDevDescription() const { return FDevDescription; }
    void SetDevDescription(const QString& Value);
    const QString& GetDevSerialNumber() const { return FDevSerialNumber; }
    void SetDevSerialNumber(const QString& Value);
    int GetDevSubTypeID() const { return FDevSubTypeID; }
    // On a change: 2000 puts the engine into Bluetooth serial mode, 2001 does so only while commands go
    // through Bluetooth, any other value puts it into USB serial mode unless they do.
    void SetDevSubTypeID(int Value);

    // Leave DTR alone after opening.
    bool GetDTRChangeDisabled() const { return FDTRChangeDisabled; }
    void SetDTRChangeDisabled(bool Value) { FDTRChangeDisabled = Value; }
    bool GetFlashingDTREnabled() const { return FFlashingEnabled; }

    virtual bool IsShouldBeBluetoothModule() const; // sub-types 2, 4, 2000, 2001
    bool IsServiceProgIntfImplemented() const; // sub-types 3, 4
    bool IsBluetoothModulPresent() const;
    bool IsBLEModulType() const;
    bool IsBLEModulNewCmdType() const;
    bool IsBLModulOn() const;
    bool IsCommandEngineIdle() const { return FCommandEngineState == TCommandEngineState::cmest_Idle; }
    // A command list runs or a command transaction is under way.
    bool IsDeviceBusy() const;
    // Sets the user baud rate to the modem's service-interface baud inside one update bracket; false for
    // a baud the modem does not have.
    bool ChangeUserPortBaudToServiceIntfBaud();

    // DTR flashing: aFlashingCount flashes (an on and an off half-period each, aFlashingDelayTimeInMSec
    // apart), -1 endless, 0 stops. Only while the line is idle and connected (a closed port is opened
    // first when CmdSendSet_OpenPortAutoIfNotOpen is set). The forms with a port name switch the port to
    // it first and return to the previous name when flashing stops.
    void FlashingDTR(int aFlashingCount, int aFlashingDelayTimeInMSec);
    void FlashingDTR(const QString& aPortName, int aFlashingCount, int aFlashingDelayTimeInMSec);
    void FlashingDTROn(int aFlashingDelayTimeInMSec) { FlashingDTR(-1, aFlashingDelayTimeInMSec); }
    void FlashingDTROn(const QString& aPortName, int aFlashingDelayTimeInMSec)
    {
        FlashingDTR(aPortName, -1, aFlashingDelayTimeInMSec);
    }
    void FlashingDTROff() { FlashingDTR(0, 0); }

    // Adds a link that is not yet registered / removes a registered one. Links are not owned; a link freed
    // without being unregistered drops out.
    void RegisterEventLink(TZEM908EventLink* Link) { FEventLinkList.Register(Link); }
    void UnRegisterEventLink(TZEM908EventLink* Link) { FEventLinkList.Unregister(Link); }

    // Stores the name in the user's and the command channel's settings (as the current serial mode asks)
    // and then on the port.
    void SetPort(const QString& Value) override;

    // --- Modem operations of the command channel (TCustomComportZEM908Operations.cpp). ---
    // One command transaction runs at a time. An operation asked while a command or a command list runs
    // is refused with csErr_DeviceBusy (those that need an idle command state do nothing instead), and
    // the running command goes on untouched. Results come through OnCommandSuccessfull,
    // OnCommandEngineError and the list notifications; nothing is raised.
    // The engine's command aCmdNum with its value aCmdParam0 (negative: the current setting).
    void SendCmd(int aCmdNum, int aCmdParam0);
    // Not through Bluetooth (csErr_ThisCmdNotImplementedThisCommMode).
    void SendResetCmdToModem();
    void SendReadFwVersionCmdToModem();
    void SendReadStatusCmdToModem();
    // Sends the whole configuration of AdditionalConfigSettings.
    void SendAllAdditionalConfigSettingsToModem();
    // Each sets one field of AdditionalConfigSettings and sends the whole configuration (with
    // CmdSendSet_SendImmediately the change itself sends it, so an unchanged field sends nothing).
    void SendRSOnCmdToModem();
    void SendRSOffCmdToModem();
    void SendLPAndRSOnCmdToModem();
    void SendLPAndRSOffCmdToModem();
    // Loop power off; the RS interface stays on when loop power and RS were both on.
    void SendLPOffCmdToModem();
    void SendOperatingModeHARTCmdToModem();
    void SendOperatingModeServIntfCmdToModem();
    void SendSetServiceIntfBaudCmdToModem(TZEM908SerIntfBaud aServIntfBaud);
    void SendBTModulOnCmdToModem();
    void SendBTModulOffCmdToModem();
    // AT commands to the Bluetooth module: only with the module present and in USB serial mode
    // (csErr_ThisCmdNotImplementedThisCommMode in Bluetooth mode, else csErr_NotCompatibleDevice).
    void SendBTModulSetAdditionalNameCmdToModem(const QString& aName);
    void SendBTModuleSetPSWCmdToModem(const QString& aPin);
    void SendBTModulGetAdditionalNameCmdToModem();
    void SendBTModulGetPSWCmdToModem();
    void SendBTModuleGetModulTypeCmdToModem();
    void SendTurnOffCmdToModem();
    // Needs the Bluetooth module (csErr_NotCompatibleDevice).
    void SendSwitchToBTSerialCommMode();
    // --- Bluetooth serial port search and serial mode switch (TCustomComportZEM908BTSearch.cpp). ---
    // Asks the modem, over USB, whether aBTPortName is its own Bluetooth serial port: the module is
    // switched on when needed, "AT+FB" makes the module greet ("HI") on its Bluetooth port, which a
    // temporary second port listens on, and a module this search switched on is switched off again. False
    // at once in Bluetooth serial mode or on a BLE-type modem (csErr_NotCompatibleDevice), or while busy
    // (csErr_DeviceBusy); else whether the search started. The result comes through OnFindBTModemEnd and
    // GetModeBTFindSuccessfull.
    bool SendFindBTModulCmdToModem(const QString& aBTPortName);
    // Switches the modem from USB to Bluetooth serial mode and this port to aBTPortName, commanding the
    // modem through a temporary port on the USB name. Does nothing in Bluetooth mode, without a name or
    // on a BLE-type modem. The outcome comes through OnSerialCommModeChange.
    void SendSwitchToBTSerialCommModeWithBTPortPTest(const QString& aBTPortName);
    // In Bluetooth serial mode: asks the modem to return to USB serial mode ("AT+SU"), then notifies
    // OnSerialCommModeChange(true, the user settings' port name). Nothing in USB mode.
    void SendSwitchToUsbSerialCommMode();
    TTempZEMPortState GetTempZEMPortState() const { return FTempZEMPortState; }
    // The temporary port of a search or a switch while it exists (not owned by the caller).
    TCustomComportZEM908* GetTempZEMPort() const { return FTempZEMPort.get(); }

    // The command lists: firmware version, status and (on a newer module) the module's name and type; the
    // whole configuration and, when changed, the module's name.
    void SendReadFwVerAndStatusCmdToModem();
    void SendAllSettingsWithBTMASettingsToModem();
    // The steps of the command list that runs or ran last.
    TSimpleCmdItems* GetSimpleCmdItemsList() const { return FSimpleCmdItemsList.get(); }

    TOnCommandSendErrorEvent OnCommandEngineError;
    TOnCommandEngineStateChangedEvent OnCommandEngineStateChanged;
    TOnCommandSuccessfullEvent OnCommandSuccessfull;
    TOnLogMsgEvent OnLogMsg;
    TOnCommandListStartProcessEvent OnCommandListStartProcess;
    TOnCommandListProcessingEvent OnCommandListProcessing;
    TOnCommandListProcessEndEvent OnCommandListProcessEnd;
    TNotifyEvent OnModemTurnedOffSuccessfull;
    TOnFindBTModemEndEvent OnFindBTModemEnd;
    TOnSwitchToSerialCommModeEvent OnSerialCommModeChange;

protected:
    // --- Serial component steps taken over. ---
    // Received bytes go to the command channel while a command owns the line, are dropped on the BLE
    // command path, and otherwise reach OnRxChar.
    void DoRxChar(int Count) override;
    void DoAfterOpen() override;
    void DoBeforeClose() override;
    void DoAfterClose() override;
    // While no command owns the line the fault goes unchanged to OnException (the transport engine's
    // handler); otherwise the command channel handles it. A fault during the command channel's own open
    // is recorded for it in both cases.
    void DoException(
        TComExceptions TComException, const QString& ComportMessage, int WinError, const QString& WinMessage) override;
    // Reload the user settings from the port before the line settings reach the driver (unless a command
    // owns the line), so that settings made directly on the port stay in the user set.
    bool ApplyDCB() override;
    bool ApplyBuffer() override;

    // The one place DTR is set on this port.
    virtual bool SetDTRLevel(bool Level);

    // --- Command-channel hooks (TCustomComportZEM908Command.cpp). ---
    // The command engine assembled a frame: starts a command transaction.
    void CommandFrameAssembled(const QByteArray& Frame);
    // The command engine processed a reply that changed its data.
    void CommandEngineChanged();
    // Bytes that arrived while a command owns the line.
    void CommandRxChar(int Count);
    // A port fault while a command owns the line.
    void CommandException(
        TComExceptions TComException, const QString& ComportMessage, int WinError, const QString& WinMessage);
    // The command time-out timer ticked.
    void CommandTimerTick();
    // The BLE command path's device identifier (the port name of a BLE-type modem in Bluetooth mode).
    void SetBLEDeviceIdentifier(const QString& Value);
    // The BLE command path's link is up.
    bool BLELinkConnected() const;

    // --- Shared by the command channel. ---
    bool GetCommandModeActive() const { return FCommandModeActiveProgress; }
    void SetCommandModeActive(bool Value) { FCommandModeActiveProgress = Value; }
    bool CommandSettingsApplied() const { return FActiveSavedOldComPortSettings; }
    // Puts the command line settings onto the port (Bluetooth set when commands go through Bluetooth),
    // unless they are already applied or the user settings are to stay in force.
    void ApplyCommandComPortSettings();
    // Stores a changed state and notifies it; cmest_Idle first gives the line back to the user settings.
    void SetCommandEngineState(TCommandEngineState Value);
    // Records and notifies a result (csErr_NoErrorCmdSuccessfull is stored only).
    void ReportCommandSendError(TCommandSendError Value);
    // Stores a changed power state and notifies every link.
    void SetPowerState(TZEM908PowerState Value);
    // Opens a closed port for the command channel; true when it is open and no fault came up meanwhile
    // (a fault closes the port again and reports csErr_ImTryOpenPortButErrorAtOpen).
    bool ImTryOpenPort();
    // Waits one DTR settling time, serving the event loop meanwhile.
    void WaitDTRSettling();
    // Threaded timer whose tick (CommandTimerTick) drives the command transaction.
    TMyTimer& CommandTimeOutTimer() const { return *FCommandTimeOutTimer; }

    // Notification fan-out: links first, then the port's own event.
    void NotifyCommandEngineError(TCommandSendError Error);
    void NotifyCommandEngineStateChanged(TCommandEngineState State);
    void NotifyCommandSuccessfull(uint16_t CmdNum);
    void NotifyModemTurnedOffSuccessfull();
    void NotifyFindBTModemEnd(bool FoundBTSuccessfull, const QString& PortName);
    void NotifySerialCommModeChange(bool SwitchToCommModeSuccesfull, const QString& PortName);
    void NotifyLogMsg(const QString& LogClassName, const QString& LogMsg, TLogClassType LogClassType);
    void NotifyCommandListStartProcess(int CmdListProgressCount);
    void NotifyCommandListProcessing(int ProgressPosition);
    void NotifyCommandListProcessEnd(bool SuccessfullEnd);
    void NotifyConn(bool OnOff);
    void NotifyPowerStateChanged(TZEM908PowerState PowerState);

    // Command-channel state (the transaction itself lives in the command channel).
    TCommandEngineState FCommandEngineState = TCommandEngineState::cmest_Idle;
    TCommandSendError FLastCommandSendErrorState = TCommandSendError::csErr_NoErrorCmdSuccessfull;
    bool FImTryOpenPortProgress = false;
    bool FErrorAtImTryOpenPort = false;
    bool FImOpenedThePort = false;
    int FGapTime = DefaultCommandGapTime;
    int FTimeOutTime = DefaultCommandTimeOutTime;
    int FMaxRetryCount = DefaultCommandMaxRetryCount;
    int FRetryCount = 0;
    int FTempZEMMaxRetryCount = 2;
    int FTempZEMRetryCount = 0;
    std::array<uint8_t, CommandBufferSize> FCmdRxBuffer {};
    std::array<uint8_t, CommandBufferSize> FCmdTxbuffer {};
    uint16_t FCmdRxCount = 0;
    uint16_t FCmdTxCount = 0;
    bool FInTransaction = false;
    int FLastCmdSendByteCount = 0;
    bool FSimpleCmdListProcessing = false;
    int FSimpleCmdCmdIndex = -1;
    QString FBTPortNameAtSwitchToBTSerialCommMode;
    // The temporary second port and its receive state (search and switch).
    QString FTempUsbSerPortName;
    std::unique_ptr<TCustomComportZEM908> FTempZEMPort;
    TTempZEMPortState FTempZEMPortState = TTempZEMPortState::TZEMst_Idle;
    bool FTempZEMBOpenedPort = false;
    std::array<uint8_t, CommandBufferSize> FTempZEMPortRxBuffer {};
    int FTempZEMPortRxCount = 0;
    int FTempZEMPortMinNeedRxCount = 2;
    bool FTempZEMFindBTPortProgressing = false;
    bool FTempZEMBeforeBTOnState = false;

private:
    // Calls the event Getter returns on every registered link that has it set. A handler that raises ends
    // the walk for the remaining links; the fault goes no further.
    template <class Getter, class... Args> void FireLinks(Getter getter, Args... args);
    void ResetCommandChannel();
    void UserSettingsChanged();
    bool UserSettingsFollowPort() const;
    void ReloadUserSettingsFromPort();
    void RestoreUserComPortSettings();

    // --- Command transaction (TCustomComportZEM908Command.cpp). ---
    bool RefuseWhileBusy();
    void StartCommandTransaction();
    bool IsBLECommandPath() const;
    // Writes the command frame (steps of a first send and of a retry alike); ClassWord logs it.
    void WriteCommandFrame(const QString& ClassWord, bool Retry);
    void CommandWriteFailed(int Written);
    void CommandPortNotOpen();
    // (Re)starts the command timer with the time the state needs, or stops it.
    void ArmCommandTimer();
    int CommandTimerInterval() const;
    void CommandTimedOut();
    void CommandReplyComplete();
    void CommandReplyProcessed();
    void CommandReplyRefused();
    void AutoClosePort();
    void LogCommand(const QString& ClassWord, const QString& Text);
    QByteArray CommandReply() const;

    // --- Bluetooth LE command path (TCustomComportZEM908BLE.cpp). ---
    void SetupBLE();
    // Writes the command frame on the BLE path, connecting first when the link is not ready and
    // EnabledAutoReConnect allows it.
    void WriteCommandFrameBLE(const QString& ClassWord, bool Retry);
    void WriteReadyCommandFrameBLE(const QString& ClassWord, bool Retry);
    void ConnectBLE(bool Wait);
    void BLEConnectFailed(TBLEConnectFailure Stage);
    void BLEConnectResult(bool Connected);
    void SendWaitingCommandFrameBLE();
    void BLENotConnected();
    void BLECommandData(const QByteArray& Bytes);
    void AutoCloseBLE();
    int BLECommandTimerInterval() const;

    // --- Search and switch (TCustomComportZEM908BTSearch.cpp). ---
    void SetTempZEMPortState(TTempZEMPortState Value);
    TCustomComportZEM908& EnsureTempZEMPort();
    void FreeTempZEMPort();
    void LogTempPortException(const QString& ComportMessage, int WinError, const QString& WinMessage);
    // The query step of the search: opens the temporary port on the port under test and sends "AT+FB".
    bool RunFindBTModulStep();
    void SetupTempPortForSearch(TCustomComportZEM908& Temp);
    bool FindBTModulStepFailed(bool OpenFailed);
    void TempZEMPortRxChar(int Count);
    // The modem answered "OK" to "AT+FB": wait for the greeting on the temporary port.
    void FindBTModulAccepted();
    void WaitBTFoundTick();
    // The search step could not go on: inside the list the list steps on, else it ends with Error.
    bool StepOnAfterTempFailure(TCommandSendError Error);
    bool ModuleSwitchedOnBySearch() const;
    // The query step of the switch: reopens this port on the Bluetooth name and commands the modem through
    // the temporary port on the USB name.
    bool RunSwitchToBTSerialStep();
    void SetupTempPortForSwitch(TCustomComportZEM908& Temp);
    void RestoreUsbPort();
    void SwitchToBTSerialTick();
    // The modem confirmed a switch of its serial mode (command 8 or 108): the link it left ends and the
    // line settings of the new mode are put on the port.
    void SerialModeSwitchReplied(int Command);

    // --- Operations (TCustomComportZEM908Operations.cpp). ---
    // In the idle command state: Change one field of AdditionalConfigSettings, then send the whole
    // configuration unless the change itself has sent it.
    void ChangeConfigAndSend(const std::function<void(TZEM908CmdEConfigSettings&)>& Change);
    // An AT command to the Bluetooth module may go out; the refusal is reported.
    bool BTModuleCommandAllowed();

    // --- Command lists (TCustomComportZEM908CmdList.cpp). ---
    bool StartCmdList();
    bool RunCmdListStep(int Index);
    bool StepOnCmdList(int Skip);
    void FinishCmdList();
    bool CmdListRunToEnd() const;
    TSimpleCmdItem* CurrentCmdListItem() const;
    // Whether a newer Bluetooth module is there to be asked for its name and type (0), or not (1).
    int NewBTModuleStep() const;

    void FlashingStep();
    void StopFlashing();
    bool FlashingAllowed() const;

    std::unique_ptr<TZEM908CommandEngine> FCommandEngine;
    std::unique_ptr<TMyTimer> FCommandTimeOutTimer;
    bool FCommandModeActiveProgress = false;
    std::unique_ptr<TCommandEComportSettings> FCommandEngineComPortSettings;
    std::unique_ptr<TCommandEComportSettings> FCommandEngineBTComPortSettings;
    std::unique_ptr<TSLComportSettings> FUserComPortSettings;
    bool FUserComPortSettingsChanging = false;
    // The user settings changed while a command owned the line; they are applied when it gives it back.
    bool FUserComPortSettingsHeld = false;
    TEventLinkList<TZEM908EventLink> FEventLinkList;
    QString FDevSerialNumber;
    QString FDevDescription;
    int FDevSubTypeID = 0;
    TCommandSendSettings FCommandSendSettings;
    std::unique_ptr<TMyTimer> FDTRTimer;
    int FFlashingCount = -1;
    bool FFlashingStateOn = false;
    bool FFlashingEnabled = false;
    std::unique_ptr<TMyTimer> FFlashingTimer;
    bool FFlashingImOpenThePort = false;
    QString FFlashingPortName;
    bool FDTRChangeDisabled = false;
    TZEM908PowerState FPowerState = TZEM908PowerState::ZEMPwState_Normal;
    bool FActiveSavedOldComPortSettings = false;
    std::unique_ptr<TZEM908CmdEConfigSettings> FAdditionalConfigSettings;
    std::unique_ptr<TSimpleCmdItems> FSimpleCmdItemsList;
    std::unique_ptr<TZEM908BluetoothBLSettings> FBluetoothBLSettings;
    // Declared after the settings, which it asks for what it needs.
    std::unique_ptr<TBLELink> FBLELink;
    // A command frame waits for the BLE link to come up.
    bool FBLESendDataBytesAfterConnectOn = false;
    bool FBLConnectClosingProgress = false;
    // A port fault of a command is being handled: faults that giving the line back raises on the failed
    // port belong to the same episode.
    bool FCommandFaultHandling = false;
};
