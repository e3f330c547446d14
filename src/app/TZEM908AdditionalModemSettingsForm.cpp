/*
 * Reads and changes a modem's settings over a serial port that the caller lends or that is made
 * here from a port name. While hooked, the port's events drive the dialog: state changes, errors
 * and finished commands arrive in handlers that redraw the views and may close it. Showing the
 * dialog posts a first read, whose result is kept so that a cancel can offer to restore it. Edits
 * go into the port's configuration object and are sent at once or on Apply. Closing goes through
 * done(), which may ask first and then releases the port, so a lent port must be set again before
 * the next use.
 */
#include "app/TZEM908AdditionalModemSettingsForm.h"
#include "ui_TZEM908AdditionalModemSettingsForm.h"

#include "app/TBTModulSetPINCodeForm.h"
#include "app/TZEM908SelectedBTPortForm.h"
#include "devicewindows/TDeviceHozzaferesForm.h"
#include "platform/EventLoop.h"
#include "platform/UserDialogs.h"
#include "platform/WindowMessage.h"
#include "transport/TCommandEComportSettings.h"
#include "transport/TCommunicationPortList.h"
#include "transport/TCommunicationPortListItem.h"
#include "transport/TSLComportSettings.h"
#include "transport/TZEM908CmdEConfigSettings.h"
#include "transport/TZEM908ComPort.h"
#include "transport/TZEM908CommandEngine.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// GetCommunicationMode ties the two together: a port in BT-serial mode with sub-type 2001 is
// reported as link mode 1, whatever mode was selected.
constexpr int ModemFormBLELinkMode = 1;
constexpr int ModemFormBLESubType = 2001;

void ModemFormWarn(const QString& Text)
{
    UserDialogs().MessageDlg(Text, TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
}

// True for Yes alone; the second button, and any other way the question ends, counts as a refusal.
// Callers choose Cancel or No as that second button.
bool ModemFormAskYes(const QString& Text, TMsgDlgBtn Other)
{
    return UserDialogs().MessageDlg(Text, TMsgDlgType::mtConfirmation, { TMsgDlgBtn::mbYes, Other })
        == TModalResult::mrYes;
}

} // namespace

// The controls must exist before RefreshViews, which writes to them through the member pointers
// without checking them.
TZEM908AdditionalModemSettingsForm::TZEM908AdditionalModemSettingsForm(QWidget* AOwner)
    : QDialog(AOwner)
{
    setObjectName(QStringLiteral("ZEM908AdditionalModemSettingsForm"));
    setModal(true);
    setWindowTitle(tr("Modem additional settings..."));
    FFirstReadConfig = std::make_unique<TZEM908CmdEConfigSettings>();
    FWait = new TDeviceHozzaferesForm(this);
    FWait->SetCancelAbortGombVisible(false);
    CreateControls();
    RefreshViews();
}

// The port's handlers capture this dialog, so a port that is still hooked has to be released
// before the members go.
TZEM908AdditionalModemSettingsForm::~TZEM908AdditionalModemSettingsForm()
{
    ReleasePort();
}

void TZEM908AdditionalModemSettingsForm::CreateControls()
{
    // The Ui object is a local: setupUi makes the widgets children of the dialog, so the pointers
    // copied here stay valid after it is gone.
    Ui::TZEM908AdditionalModemSettingsForm ui;
    ui.setupUi(this);
    FVersion = ui.VersionLabel;
    FCommMode = ui.CommModeLabel;
    FModuleLine = ui.BTModuleStateLabel;
    FPages = ui.PageControl;
    FLPRSList = ui.LPRSComboBox;
    FRefreshButton = ui.RefreshButton;
    FResetButton = ui.ResetSettingsButton;
    FBTPage = ui.BTPage;
    FModuleState = ui.BTModuleStateComboBox;
    FNameEdit = ui.BTAdditionalNameEdit;
    FSetNameButton = ui.SetNameButton;
    FChangePINButton = ui.ChangePINCodeButton;
    FSpecialPage = ui.SpecialPage;
    FToBTButton = ui.SwitchToBTSerialButton;
    FToUSBButton = ui.SwitchToUSBSerialButton;
    FSleepButton = ui.SwitchToSleepButton;
    FSendImmediately = ui.SendImmediatelyCheckBox;
    FRevert = ui.RevertCheckBox;
    FOkButton = ui.OkButton;
    FCancelButton = ui.CancelButton;
    FApplyButton = ui.ApplyButton;
    FPanels = { ui.StatusPanel0, ui.StatusPanel1, ui.StatusPanel2, ui.StatusPanel3 };

    // currentIndexChanged and toggled also fire when code sets the value, which is why the slots
    // behind them check FViewUpdate.
    connect(FLPRSList, &QComboBox::currentIndexChanged, this, [this](int i) { LPRSListChanged(i); });
    connect(FModuleState, &QComboBox::currentIndexChanged, this, [this](int i) { ModuleStateChanged(i); });
    // textEdited comes from typing alone, so the clear() in RefreshViews doesn't mark the settings
    // as changed.
    connect(FNameEdit, &QLineEdit::textEdited, this, [this] { FSettingsChanged = true; });
    connect(FNameEdit, &QLineEdit::returnPressed, this, [this] { SetNameClick(); });
    connect(FSetNameButton, &QPushButton::clicked, this, [this] { SetNameClick(); });
    connect(FChangePINButton, &QPushButton::clicked, this, [this] { ChangePINClick(); });
    connect(FRefreshButton, &QPushButton::clicked, this, [this] { RefreshClick(); });
    connect(FResetButton, &QPushButton::clicked, this, [this] { ResetClick(); });
    connect(FToBTButton, &QPushButton::clicked, this, [this] { SwitchToBTClick(); });
    connect(FToUSBButton, &QPushButton::clicked, this, [this] { SwitchToUSBClick(); });
    connect(FSleepButton, &QPushButton::clicked, this, [this] { SleepClick(); });
    connect(FSendImmediately, &QCheckBox::toggled, this, [this](bool on) { SendImmediatelyToggled(on); });
    connect(FRevert, &QCheckBox::toggled, this, [this](bool on) { FRevertEnabled = on; });
    connect(FOkButton, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(FCancelButton, &QPushButton::clicked, this, [this] { CancelClick(); });
    connect(FApplyButton, &QPushButton::clicked, this, [this] { ApplyClick(); });
}

// ---- Properties

int TZEM908AdditionalModemSettingsForm::GetCommunicationMode() const
{
    // The state of the port wins over the selected mode; FSelectedMode is the answer when there is
    // no port or the port is not on such a link.
    if (FPort && FPort->GetCommunicationMode() == TZEM908CommunicationMode::zemCommMode_BTSerialPort
        && FPort->GetDevSubTypeID() == ModemFormBLESubType)
        return ModemFormBLELinkMode;
    return FSelectedMode;
}

// Forces BLE on the port but never takes it back here. RefreshStatusSettingsFromModem and
// SetAndSendLPRSStateFromOut bring the port in line with the selection before they send.
void TZEM908AdditionalModemSettingsForm::SetCommunicationMode(int Value)
{
    FSelectedMode = Value;
    if (FPort && Value == ModemFormBLELinkMode)
        FPort->SetForcedBLEMode(true);
}

QString TZEM908AdditionalModemSettingsForm::GetComPortName() const
{
    return FPort ? FPort->GetPort() : QString();
}

// Works on the port already in use, lent or own, and makes an own one when there is none. An empty
// name, or the one already set, changes nothing.
void TZEM908AdditionalModemSettingsForm::SetComPortName(const QString& Value)
{
    if (Value.isEmpty() || Value == GetComPortName())
        return;
    if (!FPort) {
        FOwnPort = std::make_unique<TZEM908ComPort>(nullptr);
        FPort = FOwnPort.get();
        // The send settings are handed over as a whole set, so one option is changed by reading
        // the set, altering it and writing it back.
        TCommandSendSettings send = FPort->GetCommandSendSettings();
        send.Include(TCommandSendSetting::CmdSendSet_SendImmediately);
        FPort->SetCommandSendSettings(send);
        if (FSelectedMode == ModemFormBLELinkMode)
            FPort->SetForcedBLEMode(true);
    }
    HookPort();
    if (FSelectedMode != ModemFormBLELinkMode)
        ApplySubTypeFromPortList();
    FPort->SetPort(Value);
    RefreshViews();
}

// Takes a lent port, or null to let go of the present one. After done() a lent port has left FPort
// null, so giving the same port again passes the first check and hooks it anew.
void TZEM908AdditionalModemSettingsForm::SetComPortZEM908(TZEM908ComPort* Value)
{
    if (Value == FPort)
        return;
    // The old port is released while it still exists, since ReleasePort may close it. Resetting
    // the own port first would leave FPort and the takeover pointing at a destroyed object.
    ReleasePort();
    if (FOwnPort && FOwnPort.get() != Value)
        FOwnPort.reset();
    FPort = Value;
    if (!FPort) {
        RefreshViews();
        return;
    }
    HookPort();
    if (FSelectedMode == ModemFormBLELinkMode)
        FPort->SetForcedBLEMode(true);
    else
        ApplySubTypeFromPortList();
    // SetBTEntryMoreSettings and SwitchToBTClick look up the Bluetooth port by the name in these
    // settings, so a port that is already on Bluetooth enters its own name there.
    if (FPort->GetCommunicationMode() == TZEM908CommunicationMode::zemCommMode_BTSerialPort && !FPort->IsBLEModulType())
        FPort->GetCommandEngineBTComPortSettings()->SetPort(FPort->GetPort());
    RefreshViews();
}

void TZEM908AdditionalModemSettingsForm::SetCommunicationPortList(TCommunicationPortList* Value)
{
    FPortList = Value;
    ApplySubTypeFromPortList();
}

void TZEM908AdditionalModemSettingsForm::SetEnabledAutoCheckAndSetDevSubTypeID(bool Value)
{
    FAutoSubType = Value;
    ApplySubTypeFromPortList();
}

// Needs the switch, a port and a list, and returns quietly until all three are there. The setters
// of the list and of the switch call it again, so they may come in any order.
void TZEM908AdditionalModemSettingsForm::ApplySubTypeFromPortList()
{
    if (!FAutoSubType || !FPort || !FPortList)
        return;
    const int subType = FPortList->GetSubTypeIDByComportName(FPort->GetPort());
    // -2 from the list leaves the port's sub-type as it is; every other value is passed on.
    if (subType != -2)
        FPort->SetDevSubTypeID(subType);
}

// The mode is remembered even without a hooked port, and HookPort applies it later. Off silences
// the port's log, the original mode puts back the handler found at hooking, and the inner log
// passes messages on with this dialog as the sender.
void TZEM908AdditionalModemSettingsForm::SetLogMsgOnMode(TLogMsgOnType Value)
{
    FLogMode = Value;
    if (!FPort || !FConnected)
        return;
    switch (Value) {
    case TLogMsgOnType::TLogMsg_Off:
        FPortTakeover->Take<TOnLogMsgEvent>(FPort->OnLogMsg, nullptr);
        break;
    case TLogMsgOnType::TLogMsg_OnOriginal:
        FPortTakeover->Take<TOnLogMsgEvent>(FPort->OnLogMsg, FPortTakeover->Saved(FPort->OnLogMsg));
        break;
    case TLogMsgOnType::TLogMsg_OnInnerLog:
        FPortTakeover->Take<TOnLogMsgEvent>(
            FPort->OnLogMsg, [this](TObject*, const QString& Class, const QString& Msg, TLogClassType Type) {
                // Tested for each message, so the owner may set or clear its handler while the
                // inner log is running.
                if (OnLogMsgEvent)
                    OnLogMsgEvent(this, Class, Msg, Type);
            });
        break;
    }
}

// ---- Hooking

void TZEM908AdditionalModemSettingsForm::HookPort()
{
    // FConnected says that the handlers are taken over, not that the port is open. Hooking twice
    // would save the dialog's own handlers as the original ones.
    if (!FPort || FConnected)
        return;
    TZEM908ComPort& port = *FPort;
    FPortTakeover = std::make_unique<TEventTakeover>(port);
    TEventTakeover& events = *FPortTakeover;
    events.Take<TNotifyEvent>(port.OnBeforeOpen, [this](TObject*) { PortBeforeOpen(); });
    events.Take<TOnCommandSendErrorEvent>(
        port.OnCommandEngineError, [this](TObject*, TCommandSendError Error) { PortError(Error); });
    events.Take<TOnCommandEngineStateChangedEvent>(
        port.OnCommandEngineStateChanged, [this](TObject*, TCommandEngineState State) { PortStateChanged(State); });
    events.Take<TOnCommandSuccessfullEvent>(
        port.OnCommandSuccessfull, [this](TObject*, uint16_t CmdNum) { PortCommandSuccessfull(CmdNum); });
    events.Take<TNotifyEvent>(port.OnAfterOpen, [this](TObject*) { PortAfterOpen(); });
    events.Take<TOnCommandListProcessEndEvent>(
        port.OnCommandListProcessEnd, [this](TObject*, bool Successfull) { PortListEnd(Successfull); });
    // The log handler follows the log mode below.
    events.Take<TOnLogMsgEvent>(port.OnLogMsg, port.OnLogMsg);
    // Has to be set before SetLogMsgOnMode, which otherwise stores the mode and returns without
    // touching the port.
    FConnected = true;
    // Remembered for ReleasePort: a port that was open at this point stays open, one that was
    // opened later for the dialog's commands is closed again.
    FPortWasOpen = port.GetConnected();
    SetLogMsgOnMode(FLogMode);
    TCommandSendSettings send = port.GetCommandSendSettings();
    send.Include(TCommandSendSetting::CmdSendSet_OpenPortAutoIfNotOpen);
    port.SetCommandSendSettings(send);
}

void TZEM908AdditionalModemSettingsForm::ReleasePort()
{
    if (!FPort || !FConnected)
        return;
    // Cleared first, so that a second call, such as the destructor's after done(), or one caused
    // by an event during Close, returns at once.
    FConnected = false;
    TZEM908ComPort& port = *FPort;
    // Closed before the takeover is dropped, so events raised by the closing still reach the
    // dialog's handlers.
    if (!FPortWasOpen && port.GetConnected())
        port.Close();
    FPortTakeover.reset();
    // A borrowed port is given back; the dialog keeps only its own.
    if (FPort != FOwnPort.get())
        FPort = nullptr;
}

// ---- Wait window

bool TZEM908AdditionalModemSettingsForm::MayShowWait() const
{
    // With another window of the program active the wait window stays away. It comes up when this
    // dialog is active, when no window of the program is, or when SetAndSendLPRSStateFromOut
    // forces it for a hidden dialog.
    return (isVisible() && isActiveWindow()) || (isVisible() && QApplication::activeWindow() == nullptr)
        || FForcedShowWait;
}

// Disables the dialog so that nothing can be clicked while the port works. Each successful call
// needs a later CloseWait, or the dialog stays locked; repeated calls just replace the text.
void TZEM908AdditionalModemSettingsForm::ShowWait(const QString& Text)
{
    if (!MayShowWait())
        return;
    FWait->SetMessageTitle(QStringLiteral(" "));
    FWait->SetMessageStr(Text);
    FWait->ShowInOwnerFormPoz();
    setEnabled(false);
}

// May be called without a ShowWait before it, since enabling and hiding again change nothing.
// PortStateChanged and done() rely on that.
void TZEM908AdditionalModemSettingsForm::CloseWait()
{
    setEnabled(true);
    FWait->hide();
}

// ---- Views

void TZEM908AdditionalModemSettingsForm::RefreshViews()
{
    // While this is above zero the slots ignore changes. Without it, showing the modem's values
    // would write them back to the port as edits and set FSettingsChanged. As a counter it also
    // holds when one refresh runs inside another.
    ++FViewUpdate;
    FSendImmediately->setChecked(GetSendImmediately());
    FApplyButton->setEnabled(!FSendImmediately->isChecked());
    FVersion->setText(FPort ? FPort->GetFWVersionInStr() : QStringLiteral("-"));
    TModemViewFacts facts;
    if (FPort) {
        const TCommandEngineErrStatus es = FPort->GetErrorAndStatus();
        FPanels[1]->setText(tr("Status: %1").arg(es.Status));
        FPanels[2]->setText(tr("Error: %1").arg(es.Error));
        facts.HasPort = true;
        facts.BluetoothSerialMode = FPort->GetCommunicationMode() == TZEM908CommunicationMode::zemCommMode_BTSerialPort;
        facts.ShouldHaveBluetoothModule = FPort->IsShouldBeBluetoothModule();
        facts.ModulePresent = FPort->IsBluetoothModulPresent();
        // Status goes into the upper 16 bits and the error into the lower: status 18 (0x12) with
        // error 3 gives 0x00120003.
        facts.ErrorAndStatus = (uint32_t(es.Status) << 16) | es.Error;
        const TZEM908CmdEConfigSettings* config = FPort->GetCommandEngine()->GetConfigSettings();
        FCommMode->setText(facts.BluetoothSerialMode ? tr("BT-serial") : tr("USB-serial"));
        FLPRSList->setCurrentIndex(ModemLPRSListIndexOfMode(config->GetLPRSSettings()));
        FModuleLine->setText(facts.ModulePresent ? tr("BT module Ok, present.") : tr("BT module not present."));
        FModuleState->setCurrentIndex(
            config->GetBluetoothModuleMode() == TZEM908BluetoothModulMode::zemBTMode_On ? 1 : 0);
    } else {
        FPanels[1]->clear();
        FPanels[2]->clear();
    }
    // Without a port the facts keep their defaults, so the state of the controls is decided in one
    // place for both cases.
    const TModemViewState view = ModemViewStateOf(facts);
    FPages->setTabVisible(FPages->indexOf(FBTPage), view.BluetoothPagesOffered);
    FPages->setTabVisible(FPages->indexOf(FSpecialPage), view.BluetoothPagesOffered);
    FModuleState->setEnabled(view.ModuleStateEnabled);
    FNameEdit->setEnabled(view.NameEditEnabled);
    if (FPort && view.ClearName)
        FNameEdit->clear();
    FToBTButton->setEnabled(view.SwitchToBTEnabled);
    FToUSBButton->setEnabled(view.SwitchToUSBEnabled);
    FResetButton->setEnabled(view.ResetEnabled);
    FSetNameButton->setEnabled(FNameEdit->isEnabled());
    FChangePINButton->setEnabled(FNameEdit->isEnabled());
    FModuleLine->setVisible(view.BluetoothPagesOffered);
    --FViewUpdate;
}

// ---- Port events

void TZEM908AdditionalModemSettingsForm::PortBeforeOpen()
{
    ShowWait(tr("Open the communication port is in progress..."));
    // The opening follows once this handler returns, so the events are run here to get the wait
    // window painted first.
    ProcessMessages();
}

void TZEM908AdditionalModemSettingsForm::PortAfterOpen()
{
    CloseWait();
}

// Every state but cmest_Idle counts as work, cmest_IdleNextCmd included, so the wait window stays
// up across the commands of one list instead of flickering between them.
void TZEM908AdditionalModemSettingsForm::PortStateChanged(TCommandEngineState State)
{
    FPanels[0]->setText(CommandEngineStateText(State));
    RefreshViews();
    if (State == TCommandEngineState::cmest_Idle) {
        FRefreshingProgress = false;
        CloseWait();
    } else {
        ShowWait(tr("Settings read / write..."));
    }
}

// Also called with csErr_NoErrorCmdSuccessfull, which updates the panel but shows no message.
// Flags and views are brought up to date before the message box, because events go on while it is
// open.
void TZEM908AdditionalModemSettingsForm::PortError(TCommandSendError Error)
{
    FRefreshingProgress = false;
    const QString text = CommandSendErrorText(Error);
    FPanels[3]->setText(text);
    RefreshViews();
    if (Error != TCommandSendError::csErr_NoErrorCmdSuccessfull)
        UserDialogs().MessageDlg(tr("Error: ") + text, TMsgDlgType::mtError, { TMsgDlgBtn::mbOK });
}

void TZEM908AdditionalModemSettingsForm::PortCommandSuccessfull(uint16_t CmdNum)
{
    // In cmest_IdleNextCmd further commands are still to come, so the edits count as unsaved until
    // the last one has gone through.
    if (FPort->GetCommandEngineState() != TCommandEngineState::cmest_IdleNextCmd)
        FSettingsChanged = false;
    FPanels[3]->clear();
    RefreshViews();
    switch (CmdNum) {
    case ZEM908Cmd::GetStatus:
    case ZEM908Cmd::BTGetStatus:
        if (isVisible())
            RefreshViews();
        if (OnSettingsStatusChangedEvent)
            OnSettingsStatusChangedEvent(this);
        break;
    case ZEM908Cmd::SwitchToBTSerialMode:
        // The configuration from the first read belongs to the link just left, so a cancel must
        // not offer to restore it. The list entry is updated before done(), which sets a lent
        // FPort to null.
        FFirstReadValid = false;
        SetBTEntryMoreSettings(true);
        if (isVisible())
            done(QDialog::Accepted);
        break;
    case ZEM908Cmd::TurnOff:
        // Cleared so that done() doesn't ask about unsaved settings on a modem that has just been
        // turned off.
        FSettingsChanged = false;
        if (isVisible())
            done(QDialog::Rejected);
        break;
    case ZEM908Cmd::BTSwitchToUSBSerialMode:
        SwitchedBack();
        break;
    default:
        break;
    }
}

// Finds the list entry by the Bluetooth port name in the command engine's settings. No list, no
// entry, or an entry that is not a Bluetooth modem leaves everything unchanged.
void TZEM908AdditionalModemSettingsForm::SetBTEntryMoreSettings(bool Enabled)
{
    if (!FPortList || !FPort)
        return;
    TCommunicationPortListItem* entry = FPortList->GetComportListItems()->FoundItemByComportNev(
        FPort->GetCommandEngineBTComPortSettings()->GetPort());
    if (entry && entry->GetVtlBTModem())
        entry->SetEnabledMoreModemSettings(Enabled);
}

// Works out which USB port the caller may use next and leaves it in FSwitchedToUsbPortName;
// nothing is opened here. The name must be found before done(), after which a lent FPort is null.
void TZEM908AdditionalModemSettingsForm::SwitchedBack()
{
    FFirstReadValid = false;
    SetBTEntryMoreSettings(false);
    if (FPort->GetCommunicationMode() == TZEM908CommunicationMode::zemCommMode_USBSerialPort && FPortList) {
        TCommunicationPortListItems* items = FPortList->GetComportListItems();
        const QString usbPort = FPort->GetUserComPortSettings()->GetPort();
        const TCommunicationPortListItem* usb = items->FoundItemByComportNev(usbPort);
        const TCommunicationPortListItem* sibling
            = usb ? items->FoundItemByComportNev(usb->GetSiblingComportNev()) : nullptr;
        // Take COM5 as the user's port with COM6 as its sibling. COM6 listed, not a Bluetooth
        // modem and unused gives COM6; COM6 missing from the list gives COM6 too, by name alone;
        // COM6 listed but in use gives the first unused port.
        if (sibling && !sibling->GetVtlBTModem() && !sibling->GetUsed() && !sibling->GetOutUsed())
            FSwitchedToUsbPortName = sibling->GetComportNev();
        else if (usb && !sibling && !usb->GetSiblingComportNev().isEmpty())
            FSwitchedToUsbPortName = usb->GetSiblingComportNev();
        else
            FSwitchedToUsbPortName = FPortList->GetFirstUnUsedComportName();
    }
    if (isVisible())
        done(QDialog::Accepted);
}

// Ends what OkClick, CancelStep or FirstRead began, told apart by the flags they set before
// sending. A failed list closes the dialog if it was the first read; otherwise the flags are
// dropped and the dialog stays open for another try.
void TZEM908AdditionalModemSettingsForm::PortListEnd(bool Successfull)
{
    if (Successfull) {
        // Comes before done(), which would otherwise ask about unsaved changes when a cancel has
        // just restored the old settings.
        FSettingsChanged = false;
        if (FApplyAndExit)
            done(QDialog::Accepted);
        else if (FCancelAndExit)
            done(QDialog::Rejected);
        else if (FFirstRead && FRevertEnabled) {
            // A copy, so later edits to the port's configuration don't reach it. It is made on the
            // first read after showing and not on a Refresh, so it keeps the state from before the
            // user's edits.
            FPort->GetCommandEngine()->GetConfigSettings()->AssignTo(FFirstReadConfig.get());
            FFirstReadName = FPort->GetBluetoothModuleAdditionalName();
            FFirstReadValid = true;
        }
    } else if (FFirstRead) {
        // Reset before the warning, since port events can still arrive while the box is open and
        // would be taken for the end of the same read.
        FApplyAndExit = FCancelAndExit = FRefreshingProgress = FFirstRead = false;
        ModemFormWarn(
            tr("The modem settings read failed!") + QLatin1Char('\n') + tr("Please check the modem and try again!"));
        CloseFormCancelNotDoAnything();
        return;
    }
    FApplyAndExit = FCancelAndExit = FRefreshingProgress = FFirstRead = false;
}

// ---- Reading and sending

void TZEM908AdditionalModemSettingsForm::FirstRead(bool MarkFirstRead)
{
    // Does nothing unless the port is hooked and its engine idle, so a Refresh click during a
    // transfer is dropped, not queued.
    if (!FPort || !FConnected || !FPort->IsCommandEngineIdle())
        return;
    FSwitchedToUsbPortName.clear();
    // True from the first show, false from Refresh: it decides in PortListEnd whether the result
    // is kept for a restore and whether a failure closes the dialog.
    FFirstRead = MarkFirstRead;
    FRefreshingProgress = true;
    FPort->SendReadFwVerAndStatusCmdToModem();
}

bool TZEM908AdditionalModemSettingsForm::WaitWhileBusy()
{
    // Events run during the wait, so the dialog may be closed and the port released meanwhile; a
    // null FPort therefore ends the wait as well. Both callers ignore the result and go on either
    // way.
    return pumpEventsUntil([this] { return !FPort || !FPort->IsDeviceBusy(); }, ModemWaitMs);
}

// Can be used without showing the dialog. When a refresh is running or the device is busy, nothing
// is sent and the answer comes from the values last known; without a port both arguments keep what
// the caller put in.
void TZEM908AdditionalModemSettingsForm::RefreshStatusSettingsFromModem(bool& LoopPowerOn, bool& ResistorOn)
{
    if (FPort && !FRefreshingProgress && !FPort->IsDeviceBusy()) {
        FRefreshingProgress = true;
        // The forced BLE mode is written when either side is BLE: it is switched on for a selected
        // BLE link and off for a BLE module used over another one. Other modems are left alone.
        if (FSelectedMode == ModemFormBLELinkMode || FPort->IsBLEModulType())
            FPort->SetForcedBLEMode(FSelectedMode == ModemFormBLELinkMode);
        FPort->SendReadStatusCmdToModem();
        WaitWhileBusy();
        FRefreshingProgress = false;
        FForcedShowWait = false;
    }
    // Tested again because the wait above may have ended with the port released.
    if (FPort) {
        const TModemLPRSButtons buttons
            = ModemButtonsOfLPRSMode(FPort->GetCommandEngine()->GetConfigSettings()->GetLPRSSettings());
        LoopPowerOn = buttons.LoopPowerOn;
        ResistorOn = buttons.ResistorOn;
    }
}

// Sets the two switches for a caller outside the dialog. A busy device means the request is
// dropped without notice. With the dialog hidden the call returns after the wait; with it visible
// it returns at once and the port's events report the outcome.
void TZEM908AdditionalModemSettingsForm::SetAndSendLPRSStateFromOut(bool LoopPowerOn, bool ResistorOn)
{
    if (!FPort || FPort->IsDeviceBusy())
        return;
    if (FSelectedMode == ModemFormBLELinkMode || FPort->IsBLEModulType())
        FPort->SetForcedBLEMode(FSelectedMode == ModemFormBLELinkMode);
    const bool immediately = GetSendImmediately();
    // Immediate sending is off while the value is set, so that it goes out once, with the full
    // list below, and not a second time by itself. The user's choice is put back before that list
    // is sent.
    SetSendImmediately(false);
    TZEM908CmdEConfigSettings* config = FPort->GetAdditionalConfigSettings();
    config->BeginUpdate();
    config->SetLPRSSettings(ModemLPRSModeOfButtons({ LoopPowerOn, ResistorOn }));
    config->EndUpdate();
    SetSendImmediately(immediately);
    const bool hidden = !isVisible();
    // A hidden dialog fails the visibility tests in MayShowWait, so the wait window has to be
    // forced for this transfer.
    if (hidden)
        FForcedShowWait = true;
    FPort->SendAllSettingsWithBTMASettingsToModem();
    if (hidden) {
        WaitWhileBusy();
        FForcedShowWait = false;
        CloseWait();
    }
}

bool TZEM908AdditionalModemSettingsForm::GetSendImmediately() const
{
    return FPort && FPort->GetCommandSendSettings().Contains(TCommandSendSetting::CmdSendSet_SendImmediately);
}

void TZEM908AdditionalModemSettingsForm::SetSendImmediately(bool On)
{
    if (!FPort)
        return;
    TCommandSendSettings send = FPort->GetCommandSendSettings();
    if (On)
        send.Include(TCommandSendSetting::CmdSendSet_SendImmediately);
    else
        send.Exclude(TCommandSendSetting::CmdSendSet_SendImmediately);
    FPort->SetCommandSendSettings(send);
}

// ---- User actions

void TZEM908AdditionalModemSettingsForm::LPRSListChanged(int Index)
{
    if (FViewUpdate || !FPort)
        return;
    FSettingsChanged = true;
    FPort->GetAdditionalConfigSettings()->SetLPRSSettings(ModemLPRSModeOfListIndex(Index));
}

void TZEM908AdditionalModemSettingsForm::ModuleStateChanged(int Index)
{
    if (FViewUpdate || !FPort)
        return;
    FSettingsChanged = true;
    FPort->GetAdditionalConfigSettings()->SetBluetoothModuleMode(
        Index == 1 ? TZEM908BluetoothModulMode::zemBTMode_On : TZEM908BluetoothModulMode::zemBTMode_Off);
}

void TZEM908AdditionalModemSettingsForm::SendImmediatelyToggled(bool On)
{
    // With immediate sending there is nothing left to apply. The button follows in a view update
    // too, but the port's option is then left alone, as the box was just set from it.
    FApplyButton->setEnabled(!On);
    if (!FViewUpdate)
        SetSendImmediately(On);
}

// Reached from the button and from Return in the name field. The name goes out as its own command,
// without waiting for Apply.
void TZEM908AdditionalModemSettingsForm::SetNameClick()
{
    if (FPort)
        FPort->SendBTModulSetAdditionalNameCmdToModem(FNameEdit->text());
}

void TZEM908AdditionalModemSettingsForm::ChangePINClick()
{
    if (!FPort)
        return;
    TBTModulSetPINCodeForm pin(this);
    if (pin.exec() == QDialog::Accepted)
        FPort->SendBTModuleSetPSWCmdToModem(pin.GetPINCodeInStr());
}

void TZEM908AdditionalModemSettingsForm::ResetClick()
{
    if (FPort)
        FPort->SendResetCmdToModem();
}

void TZEM908AdditionalModemSettingsForm::RefreshClick()
{
    FirstRead(false);
}

void TZEM908AdditionalModemSettingsForm::SwitchToBTClick()
{
    if (!FPort || !FPortList)
        return;
    TCommunicationPortListItems* items = FPortList->GetComportListItems();
    // Each entry is a text, an equals sign and the port name: COM7 with the alias Modem gives
    // "COM7 (Modem)=COM7", and its hint is "COM7 (Modem)".
    const auto entryText = [](const TCommunicationPortListItem& item) {
        return item.GetComportNev() + QStringLiteral(" (") + item.GetAliasName() + QStringLiteral(")=")
            + item.GetComportNev();
    };
    const auto hintText = [](const TCommunicationPortListItem& item) {
        return item.GetComportNev() + QStringLiteral(" (") + item.GetAliasName() + QLatin1Char(')');
    };
    QStringList entries;
    QStringList hints;
    QString preselected = FPort->GetCommandEngineBTComPortSettings()->GetPort();
    bool ask = true;
    const TCommunicationPortListItem* usb = items->FoundItemByComportNev(FPort->GetPort());
    const TCommunicationPortListItem* sibling
        = usb ? items->FoundItemByComportNev(usb->GetSiblingComportNev()) : nullptr;
    // When the list knows the USB port's Bluetooth sibling, that one port is offered and the
    // question is skipped. Otherwise every Bluetooth modem in the list is offered, and the user is
    // first asked whether to choose among them.
    if (usb && usb->GetVtlUSBModem() && sibling && sibling->GetVtlBTModem()) {
        entries << entryText(*sibling);
        hints << hintText(*sibling);
        preselected = sibling->GetComportNev();
        ask = false;
    } else {
        for (int i = 0; i < items->Count(); ++i)
            if (const TCommunicationPortListItem* item = items->GetItem(i); item && item->GetVtlBTModem()) {
                entries << entryText(*item);
                hints << hintText(*item);
            }
    }
    // A BLE module is switched without a port to choose, so an empty list stops the other modules
    // only.
    if (entries.isEmpty()) {
        if (FPort->IsBLEModulType())
            FPort->SendSwitchToBTSerialCommMode();
        else
            ModemFormWarn(tr("Can not find selectable communications port with Bluetooth!") + QLatin1Char('\n')
                + tr("Please check your Bluetooth modem and/or a pair of!"));
        return;
    }
    if (ask
        && !ModemFormAskYes(tr("Automatically it failed to find Bluetooth modem for your USB communication port!")
                + QLatin1Char('\n') + tr("Please check your Bluetooth modem and/or a pair of!") + QLatin1Char('\n')
                + tr("Or you want to choose your existing Bluetooth ports one?") + QStringLiteral("\n\n")
                + tr("Attention!") + QLatin1Char('\n')
                + tr("In this case, \"foreign\" Bluetooth (not part of the modem currently being used) ports can be "
                     "selected!"),
            TMsgDlgBtn::mbCancel))
        return;
    TZEM908SelectedBTPortForm choice(this);
    choice.SetComPortItemsList(entries);
    choice.SetComPortItemsHintsList(hints);
    choice.SetSelectedComPort(preselected);
    if (choice.exec() == QDialog::Accepted)
        FPort->SendSwitchToBTSerialCommModeWithBTPortPTest(choice.GetSelectedComPort());
}

void TZEM908AdditionalModemSettingsForm::SwitchToUSBClick()
{
    if (FPort)
        FPort->SendSwitchToUsbSerialCommMode();
}

// The dialog doesn't close here: PortCommandSuccessfull closes it once the modem has confirmed the
// command.
void TZEM908AdditionalModemSettingsForm::SleepClick()
{
    if (!FPort)
        return;
    if (ModemFormAskYes(tr("Attention!") + QLatin1Char('\n')
                + tr("Are you sure that the modem switches to standby mode? ") + QLatin1Char('\n')
                + tr("If the modem switches to standby (sleep) mode it is referred to as the modem only to wake up "
                     "pressing the buttons found on the side or by reconnecting!"),
            TMsgDlgBtn::mbCancel))
        FPort->SendTurnOffCmdToModem();
}

void TZEM908AdditionalModemSettingsForm::ApplyClick()
{
    if (!FPort)
        return;
    // Applied settings become the accepted ones, so CancelStep no longer offers to go back to the
    // first read.
    FFirstReadValid = false;
    const bool immediately = GetSendImmediately();
    SetSendImmediately(false);
    TZEM908CmdEConfigSettings* config = FPort->GetAdditionalConfigSettings();
    // The two values are set as one update, with immediate sending off, and leave together in the
    // list sent at the end.
    config->BeginUpdate();
    config->SetLPRSSettings(ModemLPRSModeOfListIndex(FLPRSList->currentIndex()));
    config->SetBluetoothModuleMode(FModuleState->currentIndex() == 1 ? TZEM908BluetoothModulMode::zemBTMode_On
                                                                     : TZEM908BluetoothModulMode::zemBTMode_Off);
    config->EndUpdate();
    // An empty field leaves the module's name as it is.
    if (FNameEdit->isEnabled() && !FNameEdit->text().isEmpty())
        FPort->SetBluetoothModuleAdditionalName(FNameEdit->text());
    SetSendImmediately(immediately);
    FPort->SendAllSettingsWithBTMASettingsToModem();
}

void TZEM908AdditionalModemSettingsForm::OkClick()
{
    // With changes pending, OK only starts the sending. PortListEnd closes the dialog when all
    // went through; after a failure the flag is dropped and the dialog stays open with the edits.
    if (FSettingsChanged && FPort) {
        FApplyAndExit = true;
        ApplyClick();
        return;
    }
    FFirstReadValid = false;
    done(QDialog::Accepted);
}

// The Cancel button is taken as consent to lose the edits, so done() doesn't ask about them.
// Escape and the window's close button go straight to CancelStep and keep that question.
void TZEM908AdditionalModemSettingsForm::CancelClick()
{
    FSettingsChanged = false;
    CancelStep();
}

// Cancel after changes were sent offers to put back the configuration read from the modem when the dialog
// opened (FFirstReadConfig): a user who cancels expects the modem as it was, not half of the edits already
// applied.
void TZEM908AdditionalModemSettingsForm::CancelStep()
{
    // Asks only if a first read was kept, restoring is enabled and the modem's configuration now
    // differs from it; otherwise, or on No, the dialog closes without sending anything.
    if (FPort && FFirstReadValid && FRevertEnabled
        && !FFirstReadConfig->IsEqual(FPort->GetCommandEngine()->GetConfigSettings())
        && ModemFormAskYes(
            tr("The modem settings have been changed, restore the original settings?"), TMsgDlgBtn::mbNo)) {
        // The dialog stays open until the old values are sent, and PortListEnd then rejects it.
        // The kept read is used up here, so a further cancel, for instance after a failed restore,
        // goes straight to closing.
        FCancelAndExit = true;
        FFirstReadValid = false;
        const bool immediately = GetSendImmediately();
        SetSendImmediately(false);
        FPort->GetAdditionalConfigSettings()->SetValues(FFirstReadConfig->Values());
        SetSendImmediately(immediately);
        FPort->SendAllSettingsWithBTMASettingsToModem();
        return;
    }
    done(QDialog::Rejected);
}

// Closes after a failed first read, when there is nothing to save: FClosingQuietly makes done()
// skip both of its questions.
void TZEM908AdditionalModemSettingsForm::CloseFormCancelNotDoAnything()
{
    FSettingsChanged = false;
    FClosingQuietly = true;
    done(QDialog::Rejected);
    FClosingQuietly = false;
}

// ---- Dialog plumbing

void TZEM908AdditionalModemSettingsForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FPages->setCurrentIndex(0);
    RefreshViews();
    // Posted rather than called, so the read starts from the event loop once the dialog is up;
    // MayShowWait needs it visible to show the wait window.
    PostWindowMessage(this, FirstShowMessage);
}

bool TZEM908AdditionalModemSettingsForm::event(QEvent* event)
{
    if (event->type() == TWindowMessage::EventType() && static_cast<TWindowMessage*>(event)->Msg == FirstShowMessage) {
        // The dialog may have been closed between the posting and the arrival of the message.
        if (isVisible())
            FirstRead(true);
        return true;
    }
    return QDialog::event(event);
}

void TZEM908AdditionalModemSettingsForm::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers all = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
    // All three of Ctrl, Shift and Alt must be held; other modifiers don't matter. F10 then
    // switches between the inner log and the port's original handler.
    if (event->key() == Qt::Key_F10 && (event->modifiers() & all) == all) {
        SetLogMsgOnMode(FLogMode == TLogMsgOnType::TLogMsg_OnInnerLog ? TLogMsgOnType::TLogMsg_OnOriginal
                                                                      : TLogMsgOnType::TLogMsg_OnInnerLog);
        UserDialogs().ShowMessage(tr("Ok - Communication log Enabled"));
        return;
    }
    // Taken before QDialog sees it, whose own handling of Escape would reject the dialog without
    // the offer to restore the first read.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CancelStep();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TZEM908AdditionalModemSettingsForm::closeEvent(QCloseEvent* event)
{
    // Refused first, because CancelStep may keep the dialog open, either for a restore under way
    // or because the user answered a question with No. When it does close, done() hides the window
    // itself.
    event->ignore();
    CancelStep();
}

// Both questions are for a visible dialog that is being rejected; accepting, a hidden dialog and a
// quiet close pass without them. A refusal returns before anything has changed, so callers can't
// take it for granted that the dialog is closed afterwards.
void TZEM908AdditionalModemSettingsForm::done(int Result)
{
    if (Result != QDialog::Accepted && isVisible() && !FClosingQuietly) {
        if (FPort && FPort->IsDeviceBusy()
            && !ModemFormAskYes(tr("Are you sure abort the current process?"), TMsgDlgBtn::mbNo))
            return;
        if (FSettingsChanged
            && !ModemFormAskYes(tr("The settings changed but not saved!") + QLatin1Char('\n')
                    + tr("Are you sure exit whitout save the changed settings?"),
                TMsgDlgBtn::mbCancel))
            return;
    }
    // Enables the dialog again, or it would still be locked at its next showing when closed in the
    // middle of a transfer.
    CloseWait();
    QDialog::done(Result);
    // Comes last, as the questions above still need the port. From here a lent FPort is null.
    ReleasePort();
}

void TZEM908AdditionalModemSettingsForm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The dialog is modal, so its owner couldn't be used while this window is minimised; the
    // owner's top-level window is minimised along with it. Without a parent nothing more happens.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        if (QWidget* top = parentWidget() ? parentWidget()->window() : nullptr)
            top->showMinimized();
}
