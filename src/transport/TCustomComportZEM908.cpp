/*
 * Lets a modem's command channel and the user's own traffic share one serial port. While a command
 * owns the line, the command settings can replace the user's, and received bytes and faults go to
 * the command side; the return to idle applies the user's settings again.
 * FActiveSavedOldComPortSettings and FCommandModeActiveProgress mark that ownership, and the name,
 * settings, receive and fault paths test them before they act. FUserComPortSettingsChanging stops
 * a copy between port and user settings from starting the opposite copy. What the modem last
 * reported is read from the command engine.
 */
#include "transport/TCustomComportZEM908.h"

#include "foundation/TMyTimer.h"
#include "platform/EventLoop.h"
#include "transport/TBLELink.h"
#include "transport/TCommandEComportSettings.h"
#include "transport/TSLComportSettings.h"
#include "transport/TSimpleCmdItems.h"
#include "transport/TZEM908BTModulAdditionalSettings.h"
#include "transport/TZEM908BluetoothBLSettings.h"
#include "transport/TZEM908CmdEConfigSettings.h"
#include "transport/TZEM908CommandEngine.h"

namespace {

// SetDevSubTypeID turns these two values into a communication mode: 2000 selects the Bluetooth
// serial mode outright, 2001 only while commands already go through Bluetooth.
constexpr int DevSubTypeBTSerialModem = 2000;
constexpr int DevSubTypeBLEModem = 2001;
// Firmware 7.1 (in decimal 71) and later carries the BLE radio module.
constexpr int FirstBLEFirmwareInDec = 71;
// Commands after which the modem drops the line itself (switch to Bluetooth serial mode).
constexpr int CmdSwitchToBTSerialMode = 8;
constexpr int CmdSwitchToBTSerialModeThroughBT = 108;
// The longest the DTR settling wait serves the event loop should the timer never tick.
constexpr int DTRSettlingLimit = 1000;

// A stopped timer: Threaded ones restart one interval after each event, the others tick plainly.
std::unique_ptr<TMyTimer> MakeTimer(int Interval, bool Threaded, std::function<void()> Tick)
{
    // Made without an owner, so the returned pointer alone holds it. It is disabled before the
    // interval and the handler are set, so it cannot tick half configured.
    auto timer = std::make_unique<TMyTimer>(nullptr);
    timer->SetEnabled(false);
    timer->SetThreaded(Threaded);
    timer->SetInterval(static_cast<uint32_t>(Interval));
    timer->SetOnTimer([Tick = std::move(Tick)](TObject*) { Tick(); });
    return timer;
}

// The command channel's line settings: the given rate and parity, 8 data bits, one stop bit, received
// characters as the only event, no handshake, DTR left low and RTS raised only while sending.
void SetupCommandSettings(TCommandEComportSettings& Settings, TBaudRate BaudRate, TParityBits Parity)
{
    Settings.BeginUpdate();
    Settings.SetBaudRate(BaudRate);
    Settings.SetDataBits(TDataBits::dbEight);
    Settings.SetStopBits(TStopBits::sbOneStopBit);
    Settings.GetParity()->SetBits(Parity);
    Settings.SetEvents({ TComEvent::evRxChar });
    TComFlowControl* flow = Settings.GetFlowControl();
    flow->SetOutCTSFlow(false);
    flow->SetOutDSRFlow(false);
    flow->SetXonXoffIn(false);
    flow->SetXonXoffOut(false);
    flow->SetControlDTR(TDTRFlowControl::dtrDisable);
    // Once these settings are on the port, the base Write sees rtsToggle and brackets each frame
    // with the RTS toggle.
    flow->SetControlRTS(TRTSFlowControl::rtsToggle);
    Settings.EndUpdate();
}

} // namespace

// The timers are made first because ResetCommandChannel, the last step, stops one of them. The
// handlers capture this port, so the destructor has to detach them before the objects they use are
// gone.
TCustomComportZEM908::TCustomComportZEM908(TComponent* AOwner)
    : TCustomComPort(AOwner)
{
    FCommandTimeOutTimer = MakeTimer(DefaultCommandTimeOutTime, true, [this] { CommandTimerTick(); });
    // The tick only switches the timer off; that is the signal WaitDTRSettling waits for.
    FDTRTimer = MakeTimer(DTRSettlingTime, true, [this] { FDTRTimer->SetEnabled(false); });
    FFlashingTimer = MakeTimer(DefaultFlashingInterval, false, [this] { FlashingStep(); });

    FCommandEngine = std::make_unique<TZEM908CommandEngine>(this);
    FCommandEngine->OnOutgoingFrameAssembledComplete
        = [this](TObject*, const QByteArray& Frame) { CommandFrameAssembled(Frame); };
    FCommandEngine->OnChanged = [this](TObject*) { CommandEngineChanged(); };
    FCommandEngine->OnLogMsg = [this](TObject*, const QString& LogClassName, const QString& LogMsg,
                                   TLogClassType LogClassType) { NotifyLogMsg(LogClassName, LogMsg, LogClassType); };

    FCommandEngineComPortSettings = std::make_unique<TCommandEComportSettings>(this);
    // Two command sets with different framing: 38400 baud without parity for the direct line, 1200
    // baud with odd parity for commands through Bluetooth. ApplyCommandComPortSettings picks one
    // of them for each command.
    SetupCommandSettings(*FCommandEngineComPortSettings, TBaudRate::br38400, TParityBits::prNone);
    FCommandEngineBTComPortSettings = std::make_unique<TCommandEComportSettings>(this);
    SetupCommandSettings(*FCommandEngineBTComPortSettings, TBaudRate::br1200, TParityBits::prOdd);

    FUserComPortSettings = std::make_unique<TSLComportSettings>(this);
    FUserComPortSettings->OnChanged = [this](TObject*) { UserSettingsChanged(); };

    FAdditionalConfigSettings.reset(NewObject<TZEM908CmdEConfigSettings>());
    // A change of this set is sent at once only while CmdSendSet_SendImmediately is on; otherwise
    // this handler does nothing.
    FAdditionalConfigSettings->SetOnChanged([this](TObject*) {
        if (FCommandSendSettings.Contains(TCommandSendSetting::CmdSendSet_SendImmediately))
            SendAllAdditionalConfigSettingsToModem();
    });
    FSimpleCmdItemsList = std::make_unique<TSimpleCmdItems>(this);
    SetupBLE();
    ResetCommandChannel();
}

TCustomComportZEM908::~TCustomComportZEM908()
{
    Destroying();
    // No notification may reach a user while the port tears down.
    StopNotifications();
    // The BLE link goes first: none of its events may reach a port that tears down.
    FBLELink.reset();
    // The temporary port's handlers point at this port.
    if (FTempZEMPort) {
        FTempZEMPort->StopNotifications();
        FTempZEMPort.reset();
    }
    // The port's own events are emptied before the timers and the engine are stopped, so whatever
    // those steps still set off finds no user handler here.
    OnRxChar = nullptr;
    OnBeforeOpen = OnAfterOpen = OnBeforeClose = OnAfterClose = nullptr;
    OnOpenedSuccesfull = nullptr;
    OnException = nullptr;
    OnCommandEngineError = nullptr;
    OnCommandEngineStateChanged = nullptr;
    OnCommandSuccessfull = nullptr;
    OnLogMsg = nullptr;
    OnCommandListStartProcess = nullptr;
    OnCommandListProcessing = nullptr;
    OnCommandListProcessEnd = nullptr;
    OnModemTurnedOffSuccessfull = nullptr;
    OnFindBTModemEnd = nullptr;
    OnSerialCommModeChange = nullptr;
    FFlashingTimer->SetEnabled(false);
    FFlashingEnabled = false;
    // The handler goes before the timer is stopped, so a last tick has nothing to call.
    FCommandTimeOutTimer->SetOnTimer(nullptr);
    FCommandTimeOutTimer->SetEnabled(false);
    FDTRTimer->SetEnabled(false);
    FAdditionalConfigSettings->SetOnChanged(nullptr);
    FUserComPortSettings->OnChanged = nullptr;
    FCommandEngine->OnOutgoingFrameAssembledComplete = nullptr;
    FCommandEngine->OnChanged = nullptr;
    FCommandEngine->OnLogMsg = nullptr;
    // Released explicitly after its callbacks are cut. The getters that test FCommandEngine for
    // null answer with their defaults from here on.
    FCommandEngine.reset();
}

// Brings the command bookkeeping back to its defaults. The state is written straight to the field,
// not through SetCommandEngineState, so no state change is notified and the user's settings are
// not restored; a caller that holds the line has to hand it back separately.
void TCustomComportZEM908::ResetCommandChannel()
{
    FCommandTimeOutTimer->SetEnabled(false);
    FInTransaction = false;
    FMaxRetryCount = DefaultCommandMaxRetryCount;
    FRetryCount = 0;
    FTempZEMMaxRetryCount = 2;
    FTempZEMRetryCount = 0;
    FGapTime = DefaultCommandGapTime;
    FTimeOutTime = DefaultCommandTimeOutTime;
    FCommandEngineState = TCommandEngineState::cmest_Idle;
    FSimpleCmdListProcessing = false;
    FSimpleCmdCmdIndex = -1;
    FCmdRxBuffer.fill(0);
    FCmdTxbuffer.fill(0);
    FCmdRxCount = 0;
    FCmdTxCount = 0;
    FLastCmdSendByteCount = 0;
    FLastCommandSendErrorState = TCommandSendError::csErr_NoErrorCmdSuccessfull;
    FBTPortNameAtSwitchToBTSerialCommMode.clear();
}

// --- Settings sets ---

void TCustomComportZEM908::SetCommandEngineComPortSettings(TCommandEComportSettings* Value)
{
    // A null set is ignored here and in the sibling setters, whereas the base setters such as
    // SetParity pass it on to Assign. Assigning the port's own set to itself is skipped as well.
    if (Value && Value != FCommandEngineComPortSettings.get())
        FCommandEngineComPortSettings->Assign(Value);
}

void TCustomComportZEM908::SetCommandEngineBTComPortSettings(TCommandEComportSettings* Value)
{
    if (Value && Value != FCommandEngineBTComPortSettings.get())
        FCommandEngineBTComPortSettings->Assign(Value);
}

void TCustomComportZEM908::SetUserComPortSettings(TSLComportSettings* Value)
{
    if (Value && Value != FUserComPortSettings.get())
        FUserComPortSettings->Assign(Value);
}

// More than a plain getter: while the serial port or the BLE link is connected, each call first
// overwrites the stored set with the engine's values. Several values edited through repeated calls
// therefore need an update bracket on the set, since the refresh is skipped while IsUpdating is
// true.
TZEM908CmdEConfigSettings* TCustomComportZEM908::GetAdditionalConfigSettings()
{
    if ((GetConnected() || BLELinkConnected()) && FCommandEngine && !FAdditionalConfigSettings->IsUpdating())
        FCommandEngine->GetConfigSettings()->AssignTo(FAdditionalConfigSettings.get());
    return FAdditionalConfigSettings.get();
}

void TCustomComportZEM908::SetAdditionalConfigSettings(TZEM908CmdEConfigSettings* Value)
{
    if (Value && Value != FAdditionalConfigSettings.get())
        FAdditionalConfigSettings->Assign(Value);
}

void TCustomComportZEM908::SetCommandGapTime(int Value)
{
    // Zero and negative times are dropped without a report and the earlier value stays;
    // SetCommandTimeoutTime does the same.
    if (Value > 0)
        FGapTime = Value;
}

void TCustomComportZEM908::SetCommandTimeoutTime(int Value)
{
    if (Value > 0)
        FTimeOutTime = Value;
}

// A negative limit would never be reached and retry for ever, so only 0 to 10 are taken.
void TCustomComportZEM908::SetCommandMaxRetryCount(int Value)
{
    if (Value >= 0 && Value <= MaxCommandMaxRetryCount)
        FMaxRetryCount = Value;
}

// The user settings and the port stay in step: a change of the set reaches the port unless a command owns
// the line, the command settings are applied, or the change is the port's own copy coming back.
void TCustomComportZEM908::UserSettingsChanged()
{
    if (FUserComPortSettingsChanging)
        return;
    // Only the fact of a change is noted while a command owns the line. RestoreUserComPortSettings
    // later applies the whole set, so several held changes reach the port as one.
    if (FCommandModeActiveProgress || FActiveSavedOldComPortSettings) {
        FUserComPortSettingsHeld = true;
        return;
    }
    // ApplyToComport changes the port's settings, which can run ApplyDCB. With the flag up,
    // ApplyDCB does not load a half-applied port back into the user set.
    FUserComPortSettingsChanging = true;
    FUserComPortSettings->ApplyToComport(this);
    FUserComPortSettingsChanging = false;
}

// Tells whether a change made directly on the port may be copied into the user set. It may not
// while the line carries command settings, while commands go through Bluetooth, or while a copy
// between the two is already running.
bool TCustomComportZEM908::UserSettingsFollowPort() const
{
    return FUserComPortSettings && !FCommandModeActiveProgress && !GetSendCommandThroughBluetooth()
        && !FActiveSavedOldComPortSettings && !FUserComPortSettingsChanging;
}

void TCustomComportZEM908::ReloadUserSettingsFromPort()
{
    // Loading changes the set, and its OnChanged leads to UserSettingsChanged; the flag makes that
    // return at once instead of writing the same values to the port again.
    FUserComPortSettingsChanging = true;
    FUserComPortSettings->LoadFromComport(this);
    FUserComPortSettingsChanging = false;
}

// Copies a change made on the port into the user set before the driver gets it. For example,
// SetBaudRate(br57600) on an idle port stores the rate and calls this through SettingsChanged; the
// user set takes over 57600, then the base puts it on the device. The base also calls this while
// the port is closed, so the set follows there too.
bool TCustomComportZEM908::ApplyDCB()
{
    if (UserSettingsFollowPort())
        ReloadUserSettingsFromPort();
    return TCustomComPort::ApplyDCB();
}

bool TCustomComportZEM908::ApplyBuffer()
{
    // A buffer change has its own pending bit and can arrive without ApplyDCB, so the buffer sizes
    // are copied here on their own.
    if (UserSettingsFollowPort()) {
        FUserComPortSettingsChanging = true;
        FUserComPortSettings->SetBuffer(GetBuffer());
        FUserComPortSettingsChanging = false;
    }
    return TCustomComPort::ApplyBuffer();
}

void TCustomComportZEM908::ApplyCommandComPortSettings()
{
    const bool throughBT = GetSendCommandThroughBluetooth();
    // The user's settings stay on the line if the direct set asks for it and, for commands through
    // Bluetooth, the Bluetooth set does too. With the direct set at true and the Bluetooth set at
    // false, a direct command keeps the user's settings, while one through Bluetooth gets the
    // Bluetooth set.
    const bool keepUser = FCommandEngineComPortSettings->GetUseUserComportSettings()
        && (FCommandEngineBTComPortSettings->GetUseUserComportSettings() || !throughBT);
    if (FActiveSavedOldComPortSettings || keepUser)
        return;
    // The flag has to be up before the settings go onto the port: ApplyDCB and SetPort run during
    // the apply and would otherwise store the command's rate and port name as the user's.
    FActiveSavedOldComPortSettings = true;
    TCommandEComportSettings& settings = throughBT ? *FCommandEngineBTComPortSettings : *FCommandEngineComPortSettings;
    settings.ApplyToComport(this);
}

// Gives the line back to the user's settings. Commands through Bluetooth keep the port name they used.
void TCustomComportZEM908::RestoreUserComPortSettings()
{
    // Runs if command settings were applied or if a user change was held back meanwhile; otherwise
    // the port already has the user's settings.
    if (FActiveSavedOldComPortSettings || FUserComPortSettingsHeld) {
        FActiveSavedOldComPortSettings = false;
        FUserComPortSettingsHeld = false;
        const bool keepName = GetSendCommandThroughBluetooth();
        const bool autoApply = FUserComPortSettings->GetPortAutoApplyOn();
        // With auto-apply off, ApplyToComport leaves the port name alone; the user's own choice is
        // put back right after.
        if (keepName)
            FUserComPortSettings->SetPortAutoApplyOn(false);
        FUserComPortSettingsChanging = true;
        FUserComPortSettings->ApplyToComport(this);
        FUserComPortSettingsChanging = false;
        FUserComPortSettings->SetPortAutoApplyOn(autoApply);
    }
    // Cleared outside the block because a command that kept the user's settings ends here too,
    // with nothing to restore. It is cleared last, so a fault raised while a command's settings
    // are being replaced still goes to CommandException.
    FCommandModeActiveProgress = false;
}

void TCustomComportZEM908::SetCommandEngineState(TCommandEngineState Value)
{
    if (FCommandEngineState == Value)
        return;
    // The new state is stored and, on idle, the user's settings are back on the line before anyone
    // is told. A listener that hears of idle can therefore use the port or start the next command.
    FCommandEngineState = Value;
    if (Value == TCommandEngineState::cmest_Idle)
        RestoreUserComPortSettings();
    NotifyCommandEngineStateChanged(Value);
}

void TCustomComportZEM908::ReportCommandSendError(TCommandSendError Value)
{
    // Success is recorded as well, which clears the last error, but only real errors are notified.
    FLastCommandSendErrorState = Value;
    if (Value != TCommandSendError::csErr_NoErrorCmdSuccessfull)
        NotifyCommandEngineError(Value);
}

// --- Port name ---

void TCustomComportZEM908::SetPort(const QString& Value)
{
    // This is the engine's flag alone, while GetSendCommandThroughBluetooth below is also true in
    // Bluetooth serial mode. In that mode with the flag off, a new name goes to the direct command
    // set but not to the user set.
    const bool throughBT = FCommandEngine && FCommandEngine->GetSendCommandThroughBluetooth();
    // A name set while a command owns the line is the command's own, so none of the stored sets
    // takes it over.
    const bool lineOwned = FActiveSavedOldComPortSettings || FCommandModeActiveProgress;
    if (!throughBT && !lineOwned) {
        FCommandEngineComPortSettings->SetPort(Value);
        if (!GetSendCommandThroughBluetooth() && !FUserComPortSettingsChanging) {
            FUserComPortSettingsChanging = true;
            FUserComPortSettings->SetPort(Value);
            FUserComPortSettingsChanging = false;
        }
    }
    if (GetCommunicationMode() == TZEM908CommunicationMode::zemCommMode_BTSerialPort && !lineOwned) {
        if (IsBLEModulType())
            SetBLEDeviceIdentifier(Value);
        else
            FCommandEngineBTComPortSettings->SetPort(Value);
    }
    // The base stores the name and may reopen the port, and DoAfterOpen can then start a command;
    // hence the sets get the name first. The base returns early for an unchanged name, but the
    // sets have been brought into line by then.
    TCustomComPort::SetPort(Value);
}

// --- Serial component steps ---

void TCustomComportZEM908::DoRxChar(int Count)
{
    if (IsBLEModulType() && FCommandEngine->GetSendCommandThroughBluetooth()
        && GetCommunicationMode() == TZEM908CommunicationMode::zemCommMode_BTSerialPort) {
        // Commands go over BLE; what comes in on the serial line belongs to no one. Taking it out keeps it
        // from turning up later as the start of a HART reply.
        Read(Count);
        return;
    }
    // During a command the user's OnRxChar stays silent, so the modem's reply is not handed out as
    // user data.
    if (FCommandModeActiveProgress) {
        CommandRxChar(Count);
        return;
    }
    TCustomComPort::DoRxChar(Count);
}

void TCustomComportZEM908::DoAfterOpen()
{
    // A successful open counts as a running modem and ends a shutdown state left by
    // GetModemTurnedOffSuccesfull.
    SetPowerState(TZEM908PowerState::ZEMPwState_Normal);
    if (!FDTRChangeDisabled)
        SetDTRLevel(false);
    // A port the command channel opens for its own command serves that command first: a list started here
    // would write its frame into the middle of that transaction.
    if (GetConnected() && !FSimpleCmdListProcessing && IsCommandEngineIdle() && !FImTryOpenPortProgress) {
        // At most one of the two is started here. With both options on, only the version and
        // status are read, because the settings branch is reached only when the first option is
        // off.
        if (FCommandSendSettings.Contains(TCommandSendSetting::CmdSendSet_ReadFWVerAndStatusAfterOpen))
            SendReadFwVerAndStatusCmdToModem();
        else if (FCommandSendSettings.Contains(TCommandSendSetting::CmdSendSet_SendSettingsAfterOpen))
            SendAllAdditionalConfigSettingsToModem();
    }
    NotifyConn(true);
    TCustomComPort::DoAfterOpen();
}

void TCustomComportZEM908::DoBeforeClose()
{
    // However the port comes to be closed, it no longer counts as one the command channel opened.
    FImOpenedThePort = false;
    const int lastCmd = GetLastReceivedCMD();
    // After a switch command the modem has left the line, and a purge there could fail and be
    // reported as a fault. With -1, the value without an engine, neither number matches.
    const bool modemDropsLine = lastCmd == CmdSwitchToBTSerialMode || lastCmd == CmdSwitchToBTSerialModeThroughBT;
    const bool blePath = IsBLEModulType() && GetSendCommandThroughBluetooth();
    // Drops the remains of an unfinished command so they do not reach the next user of the line.
    // It has to happen before the close, since ClearBuffer does nothing on a closed port.
    if (FCommandModeActiveProgress && !modemDropsLine && !blePath)
        ClearBuffer(true, true);
    TCustomComPort::DoBeforeClose();
}

void TCustomComportZEM908::DoAfterClose()
{
    NotifyConn(false);
    TCustomComPort::DoAfterClose();
}

void TCustomComportZEM908::DoException(
    TComExceptions TComException, const QString& ComportMessage, int WinError, const QString& WinMessage)
{
    // Noted apart from the routing below, because ImTryOpenPort has to learn of a fault whichever
    // handler receives it. During a command the fault goes to CommandException and the base does
    // not raise OnException.
    if (FImTryOpenPortProgress)
        FErrorAtImTryOpenPort = true;
    if (FCommandModeActiveProgress)
        CommandException(TComException, ComportMessage, WinError, WinMessage);
    else
        TCustomComPort::DoException(TComException, ComportMessage, WinError, WinMessage);
}

bool TCustomComportZEM908::SetDTRLevel(bool Level)
{
    return SetDTR(Level);
}

// Opens the port for a command and reports a failure as a command error. A port that is already
// open is accepted as it is. FImTryOpenPortProgress keeps DoAfterOpen from starting its own
// command in front of the waiting one.
bool TCustomComportZEM908::ImTryOpenPort()
{
    if (GetConnected())
        return true;
    FImTryOpenPortProgress = true;
    FErrorAtImTryOpenPort = false;
    const bool opened = Open();
    // Open can succeed although a fault was raised on the way, for instance by a step in
    // DoAfterOpen. Such a port is closed again and counts as not opened.
    const bool fault = FErrorAtImTryOpenPort || !opened;
    FImTryOpenPortProgress = false;
    FErrorAtImTryOpenPort = false;
    if (fault) {
        if (opened)
            Close();
        // Reported after the close and with both flags down, so a listener finds the port in its
        // final state and may try again.
        ReportCommandSendError(TCommandSendError::csErr_ImTryOpenPortButErrorAtOpen);
        return false;
    }
    return GetConnected();
}

// Waits without blocking the event loop. Received data, timers and user actions are served
// meanwhile, so a caller must check afterwards whether the port is still open.
void TCustomComportZEM908::WaitDTRSettling()
{
    FDTRTimer->SetEnabled(true);
    pumpEventsUntil([this] { return !FDTRTimer->GetEnabled(); }, DTRSettlingLimit);
    // Needed when the limit of 1000 ended the wait: the timer is then still enabled and would tick
    // later.
    FDTRTimer->SetEnabled(false);
}

// --- What the modem reported ---

TCommandEngineErrStatus TCustomComportZEM908::GetErrorAndStatus() const
{
    // The getters of this section take their answer from the engine and fall back to an empty
    // value, USB mode or -1 without one, so they can still be called after the destructor has
    // released it.
    return FCommandEngine ? FCommandEngine->GetErrorAndStatus() : TCommandEngineErrStatus {};
}

QString TCustomComportZEM908::GetFWVersionInStr() const
{
    return FWVersionText(GetFWVersion());
}

TZEM908FWVersion TCustomComportZEM908::GetFWVersion() const
{
    return FCommandEngine ? FCommandEngine->GetFWVersion() : TZEM908FWVersion {};
}

TZEM908CommunicationMode TCustomComportZEM908::GetCommunicationMode() const
{
    return FCommandEngine ? FCommandEngine->GetCommunicationMode()
                          : TZEM908CommunicationMode::zemCommMode_USBSerialPort;
}

int TCustomComportZEM908::GetLastReceivedCMD() const
{
    return FCommandEngine ? FCommandEngine->GetLastReceivedCmdNum() : -1;
}

bool TCustomComportZEM908::GetSendCommandThroughBluetooth() const
{
    // Two separate grounds give true, so in Bluetooth serial mode this stays true even after
    // SetSendCommandThroughBluetooth(false).
    return FCommandEngine
        && (FCommandEngine->GetSendCommandThroughBluetooth()
            || FCommandEngine->GetCommunicationMode() == TZEM908CommunicationMode::zemCommMode_BTSerialPort);
}

void TCustomComportZEM908::SetSendCommandThroughBluetooth(bool Value)
{
    if (FCommandEngine)
        FCommandEngine->SetSendCommandThroughBluetooth(Value);
}

// Asking has a side effect: a confirmed turn-off moves the power state to shutdown and notifies
// the links. Repeated calls do not notify again while that state lasts.
bool TCustomComportZEM908::GetModemTurnedOffSuccesfull()
{
    const bool turnedOff = FCommandEngine && FCommandEngine->GetModemTurnOffSuccesfulled();
    if (turnedOff)
        SetPowerState(TZEM908PowerState::ZEMPwState_PwShoutdown);
    return turnedOff;
}

bool TCustomComportZEM908::GetModeBTFindSuccessfull() const
{
    return FCommandEngine && FCommandEngine->GetFindModemBTSuccessed();
}

TZEM908BTModulAdditionalSettings* TCustomComportZEM908::GetBTModulAdditionalConfigSettings() const
{
    return FCommandEngine ? FCommandEngine->GetBTModulAdditionalSettings() : nullptr;
}

void TCustomComportZEM908::SetBTModulAdditionalConfigSettings(TZEM908BTModulAdditionalSettings* Value)
{
    TZEM908BTModulAdditionalSettings* own = GetBTModulAdditionalConfigSettings();
    if (Value && own && Value != own)
        own->Assign(Value);
}

QString TCustomComportZEM908::GetBluetoothModuleName() const
{
    const TZEM908BTModulAdditionalSettings* settings = GetBTModulAdditionalConfigSettings();
    // The name is given only for the subtypes that IsShouldBeBluetoothModule accepts; the
    // additional name below is returned without that test.
    return settings && IsShouldBeBluetoothModule() ? settings->BTModulName() : QString();
}

QString TCustomComportZEM908::GetBluetoothModuleAdditionalName() const
{
    const TZEM908BTModulAdditionalSettings* settings = GetBTModulAdditionalConfigSettings();
    return settings ? settings->GetBTModulAdditionalName() : QString();
}

void TCustomComportZEM908::SetBluetoothModuleAdditionalName(const QString& Value)
{
    if (TZEM908BTModulAdditionalSettings* settings = GetBTModulAdditionalConfigSettings())
        settings->SetBTModulAdditionalName(Value);
}

// --- Identity ---

void TCustomComportZEM908::SetDevDescription(const QString& Value)
{
    if (FDevDescription != Value)
        FDevDescription = Value;
}

void TCustomComportZEM908::SetDevSerialNumber(const QString& Value)
{
    if (FDevSerialNumber != Value)
        FDevSerialNumber = Value;
}

void TCustomComportZEM908::SetDevSubTypeID(int Value)
{
    if (FDevSubTypeID == Value)
        return;
    const int previous = FDevSubTypeID;
    FDevSubTypeID = Value;
    if (!FCommandEngine)
        return;
    // Read before any mode change below, because the mode is part of the answer. Going from 2000
    // to 2001, the old Bluetooth serial mode makes this true and the mode is kept; going from 2000
    // to 2, it is replaced by USB.
    const bool throughBT = GetSendCommandThroughBluetooth();
    // A modem on its Bluetooth serial port is commanded over that port (its AT commands, "AT+SU" back to
    // USB among them).
    if (Value == DevSubTypeBTSerialModem)
        FCommandEngine->SetCommunicationModeState(TZEM908CommunicationMode::zemCommMode_BTSerialPort);
    else if (Value == DevSubTypeBLEModem) {
        if (throughBT)
            FCommandEngine->SetCommunicationMode(TZEM908CommunicationMode::zemCommMode_BTSerialPort);
    } else if (previous == DevSubTypeBTSerialModem) {
        // The same port object taken from a modem on its Bluetooth serial port to one on USB (the port
        // list's modem tests do so) leaves the Bluetooth serial link behind.
        FCommandEngine->SetCommunicationModeState(TZEM908CommunicationMode::zemCommMode_USBSerialPort);
    } else if (!throughBT)
        FCommandEngine->SetCommunicationMode(TZEM908CommunicationMode::zemCommMode_USBSerialPort);
}

bool TCustomComportZEM908::IsShouldBeBluetoothModule() const
{
    return FDevSubTypeID == 2 || FDevSubTypeID == 4 || FDevSubTypeID == DevSubTypeBTSerialModem
        || FDevSubTypeID == DevSubTypeBLEModem;
}

bool TCustomComportZEM908::IsServiceProgIntfImplemented() const
{
    return FDevSubTypeID == 3 || FDevSubTypeID == 4;
}

bool TCustomComportZEM908::IsBluetoothModulPresent() const
{
    // Bit 0 of the status set means no module: 0x02 reads as present, 0x03 as absent. The version
    // test comes first because a clear bit proves nothing before the modem has reported.
    return FCommandEngine && FCommandEngine->GetFWVersion().MajorVer != 0
        && (FCommandEngine->GetErrorAndStatus().Status & 0x01) == 0;
}

bool TCustomComportZEM908::IsBLEModulType() const
{
    // The answer can turn to true later, when the firmware version arrives: 7.1 gives 71, which
    // meets the limit. Code that branches on it should ask each time instead of keeping the
    // result.
    return FDevSubTypeID == DevSubTypeBLEModem || GetFWVersion().InDec() >= FirstBLEFirmwareInDec;
}

bool TCustomComportZEM908::IsBLEModulNewCmdType() const
{
    return FCommandEngine && FCommandEngine->IsBLEModulNewCmdType();
}

bool TCustomComportZEM908::IsBLModulOn() const
{
    // Uses the stored copy as it is, without the refresh from the engine that
    // GetAdditionalConfigSettings makes.
    return FAdditionalConfigSettings->GetBluetoothModuleMode() == TZEM908BluetoothModulMode::zemBTMode_On;
}

bool TCustomComportZEM908::IsDeviceBusy() const
{
    // The list flag is tested too because the engine may be idle between two commands of a running
    // list.
    return FSimpleCmdListProcessing || FCommandEngineState != TCommandEngineState::cmest_Idle;
}

// Sets the user's rate to the one stored for the service interface. For 460800 the table gives
// brCustom with 460800 as the custom rate; for 57600 it gives br57600 and the custom rate is left
// as it was. Without a match nothing changes and the result is false.
bool TCustomComportZEM908::ChangeUserPortBaudToServiceIntfBaud()
{
    struct TBaudMapping {
        TZEM908SerIntfBaud Baud;
        TBaudRate Rate;
        int32_t Custom;
    };
    static constexpr TBaudMapping Mappings[] = {
        { TZEM908SerIntfBaud::zemServIntfBaudRate38400, TBaudRate::br38400, 0 },
        { TZEM908SerIntfBaud::zemServIntfBaudRate57600, TBaudRate::br57600, 0 },
        { TZEM908SerIntfBaud::zemServIntfBaudRate115200, TBaudRate::br115200, 0 },
        { TZEM908SerIntfBaud::zemServIntfBaudRate230400, TBaudRate::brCustom, 230400 },
        { TZEM908SerIntfBaud::zemServIntfBaudRate460800, TBaudRate::brCustom, 460800 },
        { TZEM908SerIntfBaud::zemServIntfBaudRate921600, TBaudRate::brCustom, 921600 },
    };
    const TZEM908SerIntfBaud baud = FAdditionalConfigSettings->GetServiceInterfaceBaudSettings();
    for (const TBaudMapping& mapping : Mappings) {
        if (mapping.Baud != baud)
            continue;
        // Both values belong to one change of the set. It reaches the port through
        // UserSettingsChanged, so it is held back while a command owns the line.
        FUserComPortSettings->BeginUpdate();
        FUserComPortSettings->SetBaudRate(mapping.Rate);
        if (mapping.Rate == TBaudRate::brCustom)
            FUserComPortSettings->SetCustomBaudRate(mapping.Custom);
        FUserComPortSettings->EndUpdate();
        return true;
    }
    return false;
}

// --- Power state and notifications ---

void TCustomComportZEM908::SetPowerState(TZEM908PowerState Value)
{
    if (FPowerState == Value)
        return;
    // Stored before the notification, so a listener that asks for the state already gets the new
    // one.
    FPowerState = Value;
    NotifyPowerStateChanged(Value);
}

// Raises on the links the event that getter selects, with this port as sender. The catch covers
// the links alone: the CallEvent that follows in most Notify methods stands outside it, so an
// exception from the port's own handler reaches the caller.
template <class Getter, class... Args> void TCustomComportZEM908::FireLinks(Getter getter, Args... args)
{
    try {
        FEventLinkList.Fire(getter, static_cast<TObject*>(this), args...);
    } catch (...) {
        // A link's fault stays with the link: the port's own event and its caller go on.
    }
}

void TCustomComportZEM908::NotifyCommandEngineError(TCommandSendError Error)
{
    FireLinks(&TZEM908EventLink::GetOnCommandEngineError, Error);
    CallEvent(OnCommandEngineError, this, Error);
}

void TCustomComportZEM908::NotifyCommandEngineStateChanged(TCommandEngineState State)
{
    FireLinks(&TZEM908EventLink::GetOnCommandEngineStateChanged, State);
    CallEvent(OnCommandEngineStateChanged, this, State);
}

void TCustomComportZEM908::NotifyCommandSuccessfull(uint16_t CmdNum)
{
    // The last error is cleared before anyone is called, so a listener that asks for it already
    // sees success.
    FLastCommandSendErrorState = TCommandSendError::csErr_NoErrorCmdSuccessfull;
    FireLinks(&TZEM908EventLink::GetOnCommandSuccessfull, CmdNum);
    CallEvent(OnCommandSuccessfull, this, CmdNum);
}

void TCustomComportZEM908::NotifyModemTurnedOffSuccessfull()
{
    FireLinks(&TZEM908EventLink::GetOnModemTurnedOffSuccessfull);
    CallEvent(OnModemTurnedOffSuccessfull, this);
}

void TCustomComportZEM908::NotifyFindBTModemEnd(bool FoundBTSuccessfull, const QString& PortName)
{
    FireLinks(&TZEM908EventLink::GetOnFindBTModemEnd, FoundBTSuccessfull, PortName);
    CallEvent(OnFindBTModemEnd, this, FoundBTSuccessfull, PortName);
}

void TCustomComportZEM908::NotifySerialCommModeChange(bool SwitchToCommModeSuccesfull, const QString& PortName)
{
    FireLinks(&TZEM908EventLink::GetOnSerialCommModeChange, SwitchToCommModeSuccesfull, PortName);
    CallEvent(OnSerialCommModeChange, this, SwitchToCommModeSuccesfull, PortName);
}

void TCustomComportZEM908::NotifyLogMsg(const QString& LogClassName, const QString& LogMsg, TLogClassType LogClassType)
{
    FireLinks(&TZEM908EventLink::GetOnLogMsg, LogClassName, LogMsg, LogClassType);
    CallEvent(OnLogMsg, this, LogClassName, LogMsg, LogClassType);
}

void TCustomComportZEM908::NotifyCommandListStartProcess(int CmdListProgressCount)
{
    FireLinks(&TZEM908EventLink::GetOnCommandListStartProcess, CmdListProgressCount);
    CallEvent(OnCommandListStartProcess, this, CmdListProgressCount);
}

void TCustomComportZEM908::NotifyCommandListProcessing(int ProgressPosition)
{
    FireLinks(&TZEM908EventLink::GetOnCommandListProcessing, ProgressPosition);
    CallEvent(OnCommandListProcessing, this, ProgressPosition);
}

void TCustomComportZEM908::NotifyCommandListProcessEnd(bool SuccessfullEnd)
{
    FireLinks(&TZEM908EventLink::GetOnCommandListProcessEnd, SuccessfullEnd);
    CallEvent(OnCommandListProcessEnd, this, SuccessfullEnd);
}

void TCustomComportZEM908::NotifyConn(bool OnOff)
{
    // Goes to the links only, as does the power state below; users of the port itself learn of
    // opening and closing from OnAfterOpen and OnAfterClose.
    FireLinks(&TZEM908EventLink::GetOnConn, OnOff);
}

void TCustomComportZEM908::NotifyPowerStateChanged(TZEM908PowerState PowerState)
{
    FireLinks(&TZEM908EventLink::GetOnPowerStateChanged, PowerState);
}
