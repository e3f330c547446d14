// The modem operations of the command channel: each checks its precondition, then has the command engine
// build its frame (which starts the transaction) or builds a command list.

#include "transport/TCustomComportZEM908.h"

#include "transport/TSimpleCmdItems.h"
#include "transport/TZEM908BTModulAdditionalSettings.h"
#include "transport/TZEM908CmdEConfigSettings.h"
#include "transport/TZEM908CommandEngine.h"

namespace {

// Command numbers of the list steps.
constexpr uint16_t CmdCompleteConfig = 0; // the whole-configuration step of a list
// In the lists below each number is paired with a lambda that calls the matching engine method, so
// a new step needs both to name the same command.
constexpr uint16_t CmdGetStatus = 1;
constexpr uint16_t CmdReadFWVersion = 2;
constexpr uint16_t CmdSetBTModuleName = 9;
constexpr uint16_t CmdGetBTModuleName = 13;
constexpr uint16_t CmdGetBTModuleType = 15;

} // namespace

void TCustomComportZEM908::SendCmd(int aCmdNum, int aCmdParam0)
{
    if (RefuseWhileBusy())
        return;
    FCommandEngine->SendCmd(aCmdNum, aCmdParam0);
}

void TCustomComportZEM908::SendResetCmdToModem()
{
    // Tested before the busy check, so over Bluetooth the caller gets this error even while
    // another command is running.
    if (FCommandEngine->GetSendCommandThroughBluetooth()) {
        ReportCommandSendError(TCommandSendError::csErr_ThisCmdNotImplementedThisCommMode);
        return;
    }
    if (RefuseWhileBusy())
        return;
    FCommandEngine->SendCMDResetDevice();
}

void TCustomComportZEM908::SendReadFwVersionCmdToModem()
{
    if (RefuseWhileBusy())
        return;
    FCommandEngine->SendCMDReadFWVersion();
}

void TCustomComportZEM908::SendReadStatusCmdToModem()
{
    if (RefuseWhileBusy())
        return;
    FCommandEngine->SendCMDGetStatus();
}

void TCustomComportZEM908::SendAllAdditionalConfigSettingsToModem()
{
    if (RefuseWhileBusy())
        return;
    // Sends the settings object as it stands; unlike ChangeConfigAndSend, this method does not go
    // through GetAdditionalConfigSettings first.
    FCommandEngine->SendCompleteConfigSettings(FAdditionalConfigSettings.get());
}

// --- One field of the configuration, then the whole configuration. ---

void TCustomComportZEM908::ChangeConfigAndSend(const std::function<void(TZEM908CmdEConfigSettings&)>& Change)
{
    // A busy engine ends the call before Change runs, so a dropped request leaves the settings
    // object unaltered. No error is reported on this path.
    if (!IsCommandEngineIdle())
        return;
    // Reading the settings first takes the modem's reported configuration, so only this field changes.
    Change(*GetAdditionalConfigSettings());
    // With SendImmediately the change itself has sent the configuration (and an unchanged field sends
    // nothing).
    if (!FCommandSendSettings.Contains(TCommandSendSetting::CmdSendSet_SendImmediately))
        SendAllAdditionalConfigSettingsToModem();
}

void TCustomComportZEM908::SendRSOnCmdToModem()
{
    // Loop power and RS share one setting, so choosing RSOnlyOn replaces whatever combination was
    // set before. The lambda runs inside ChangeConfigAndSend, before that returns.
    ChangeConfigAndSend([](auto& s) { s.SetLPRSSettings(TZEM908LPRSMode::zemLPRSMode_RSOnlyOn); });
}

void TCustomComportZEM908::SendRSOffCmdToModem()
{
    ChangeConfigAndSend([](auto& s) { s.SetLPRSSettings(TZEM908LPRSMode::zemLPRSMode_RSOnlyOff); });
}

void TCustomComportZEM908::SendLPAndRSOnCmdToModem()
{
    ChangeConfigAndSend([](auto& s) { s.SetLPRSSettings(TZEM908LPRSMode::zemLPRSMode_LoopPowerOnRSOn); });
}

void TCustomComportZEM908::SendLPAndRSOffCmdToModem()
{
    ChangeConfigAndSend([](auto& s) { s.SetLPRSSettings(TZEM908LPRSMode::zemLPRSMode_LoopPowerOffRSOff); });
}

void TCustomComportZEM908::SendLPOffCmdToModem()
{
    ChangeConfigAndSend([](auto& s) {
        // The new value depends on the present one: LoopPowerOnRSOn becomes RSOnlyOn, which keeps
        // RS on, and any other value becomes LoopPowerOffRSOff.
        s.SetLPRSSettings(s.GetLPRSSettings() == TZEM908LPRSMode::zemLPRSMode_LoopPowerOnRSOn
                ? TZEM908LPRSMode::zemLPRSMode_RSOnlyOn
                : TZEM908LPRSMode::zemLPRSMode_LoopPowerOffRSOff);
    });
}

void TCustomComportZEM908::SendOperatingModeHARTCmdToModem()
{
    ChangeConfigAndSend([](auto& s) { s.SetOperatingMode(TZEM908ModemMode::zemMMode_HART); });
}

void TCustomComportZEM908::SendOperatingModeServIntfCmdToModem()
{
    ChangeConfigAndSend([](auto& s) { s.SetOperatingMode(TZEM908ModemMode::zemMMode_ServiceIntf); });
}

void TCustomComportZEM908::SendSetServiceIntfBaudCmdToModem(TZEM908SerIntfBaud aServIntfBaud)
{
    ChangeConfigAndSend([aServIntfBaud](auto& s) { s.SetServiceInterfaceBaudSettings(aServIntfBaud); });
}

void TCustomComportZEM908::SendBTModulOnCmdToModem()
{
    ChangeConfigAndSend([](auto& s) { s.SetBluetoothModuleMode(TZEM908BluetoothModulMode::zemBTMode_On); });
}

void TCustomComportZEM908::SendBTModulOffCmdToModem()
{
    ChangeConfigAndSend([](auto& s) { s.SetBluetoothModuleMode(TZEM908BluetoothModulMode::zemBTMode_Off); });
}

// --- AT commands to the Bluetooth module. ---

bool TCustomComportZEM908::BTModuleCommandAllowed()
{
    // A busy engine gives false without a report; the errors below are for a command that would
    // not work on a free channel either.
    if (!IsCommandEngineIdle())
        return false;
    if (IsBluetoothModulPresent() && !GetSendCommandThroughBluetooth())
        return true;
    // Over Bluetooth the mode error is chosen even if no module is reported present;
    // csErr_NotCompatibleDevice is left for the other links when the module is missing.
    ReportCommandSendError(GetSendCommandThroughBluetooth() ? TCommandSendError::csErr_ThisCmdNotImplementedThisCommMode
                                                            : TCommandSendError::csErr_NotCompatibleDevice);
    return false;
}

void TCustomComportZEM908::SendBTModulSetAdditionalNameCmdToModem(const QString& aName)
{
    // The five module commands are guarded alike: BTModuleCommandAllowed has already reported what
    // stands in the way, so a false needs no further handling here.
    if (BTModuleCommandAllowed())
        FCommandEngine->SendCMDSetBTModuleName(aName);
}

void TCustomComportZEM908::SendBTModuleSetPSWCmdToModem(const QString& aPin)
{
    if (BTModuleCommandAllowed())
        FCommandEngine->SendCMDSetBTModulePSW(aPin);
}

void TCustomComportZEM908::SendBTModulGetAdditionalNameCmdToModem()
{
    if (BTModuleCommandAllowed())
        FCommandEngine->SendCMDGetBTModuleName();
}

void TCustomComportZEM908::SendBTModulGetPSWCmdToModem()
{
    if (BTModuleCommandAllowed())
        FCommandEngine->SendCMDGetBTModulePSW();
}

void TCustomComportZEM908::SendBTModuleGetModulTypeCmdToModem()
{
    if (BTModuleCommandAllowed())
        FCommandEngine->SendCMDGetBTModuleType();
}

void TCustomComportZEM908::SendTurnOffCmdToModem()
{
    if (IsCommandEngineIdle())
        FCommandEngine->SendCMDModemTurnOff();
}

void TCustomComportZEM908::SendSwitchToBTSerialCommMode()
{
    // Checked ahead of the busy state, so a modem without the module is logged and reported as
    // incompatible even during another command.
    if (!IsBluetoothModulPresent()) {
        NotifyLogMsg(QStringLiteral("Err"),
            QStringLiteral("Device type is not compatible OR Bluetooth module not present!"),
            TLogClassType::LogClass_None);
        ReportCommandSendError(TCommandSendError::csErr_NotCompatibleDevice);
        return;
    }
    if (RefuseWhileBusy())
        return;
    FCommandEngine->SendCMDSwitchToBTSerialCommMode();
}

// --- Command lists. ---

void TCustomComportZEM908::SendReadFwVerAndStatusCmdToModem()
{
    if (RefuseWhileBusy())
        return;
    // Both list operations refill the same FSimpleCmdItemsList, so the busy check must come before
    // Clear, and Clear before the first step, or steps of the previous list would stay in front of
    // the new ones.
    TSimpleCmdItems& list = *FSimpleCmdItemsList;
    list.Clear();
    // The steps capture this and no local variable, since the list outlives this method and may
    // call them after it has returned.
    list.AddNewCmdItem(CmdReadFWVersion, -1, [this] { return FCommandEngine->SendCMDReadFWVersion(); });
    list.AddNewCmdItem(CmdGetStatus, -1, [this] { return FCommandEngine->SendCMDGetStatus(); });
    // The module's name and type only from a newer module; the two optional steps count as answered.
    list.AddNewControlItem(0, [this] { return NewBTModuleStep(); });
    // Each of the two optional steps has its own control item directly in front of it; keep the
    // pairs together when steps are moved or added.
    list.AddNewCmdItem(CmdGetBTModuleName, -1, [this] { return FCommandEngine->SendCMDGetBTModuleName(); })
        ->SetErrorCode(0);
    list.AddNewControlItem(0, [this] { return NewBTModuleStep(); });
    list.AddNewCmdItem(CmdGetBTModuleType, -1, [this] { return FCommandEngine->SendCMDGetBTModuleType(); })
        ->SetErrorCode(0);
    if (!StartCmdList())
        ReportCommandSendError(TCommandSendError::csErr_SendDataNotSuccessfull);
}

void TCustomComportZEM908::SendAllSettingsWithBTMASettingsToModem()
{
    if (RefuseWhileBusy())
        return;
    TSimpleCmdItems& list = *FSimpleCmdItemsList;
    list.Clear();
    list.AddNewCmdItem(CmdCompleteConfig, -1,
        [this] { return FCommandEngine->SendCompleteConfigSettings(FAdditionalConfigSettings.get()); });
    // Whether the name step is added is settled now, while the list is built. The presence test
    // comes first in the condition, so module is not dereferenced when there is no Bluetooth
    // module.
    const TZEM908BTModulAdditionalSettings* module = FCommandEngine->GetBTModulAdditionalSettings();
    if (IsBluetoothModulPresent() && module->IsChanged()
        && GetCommunicationMode() == TZEM908CommunicationMode::zemCommMode_USBSerialPort)
        list.AddNewCmdItem(CmdSetBTModuleName, -1, [this] {
            // The name is fetched when the step runs, not when it is added, so an edit made in
            // between is what gets sent.
            return FCommandEngine->SendCMDSetBTModuleName(
                FCommandEngine->GetBTModulAdditionalSettings()->GetBTModulAdditionalName());
        });
    StartCmdList();
}
