/*
 * Lets the user pick a network's link mode, port, timing and address range, working on FSettings,
 * the dialog's own holder. The controls write user changes into it through their signals;
 * RefreshAllNetworkSettingsFromOut loads the controls from it. StartRefresh asks the port list for
 * a new scan, whose end comes back through FPortListLink to PortListUpdateEnded, where
 * FRefreshMode decides which port to select. OkClick checks the port and marks a listed one as
 * used, and done copies the settings to the defaults when asked.
 */
#include "app/TAddNetworkForm.h"
#include "ui_TAddNetworkForm.h"

#include "app/TModBusSettingsForm.h"

#include "platform/SysUtils.h"
#include "platform/UserDialogs.h"
#include "platform/WindowMessage.h"
#include "transport/PortEnumerator.h"
#include "transport/TCommPortListEventLink.h"
#include "transport/TCommunicationPortList.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

constexpr uint32_t addNetworkAfterShowMessage = 10935;

// Gives the group number by which FillPortList has the port items filtered for a mode. The gateway
// mode would fall to -1 here, but FillPortList handles it before asking.
int addNetworkGroupOfMode(TCommunicationMode Mode)
{
    switch (Mode) {
    case TCommunicationMode::tComMode_SerialUsb:
        return 1000;
    case TCommunicationMode::tComMode_Bluetooth:
        return 2000;
    case TCommunicationMode::tComMode_ZEM901OrvixConnect:
        return 6000;
    default:
        return -1;
    }
}

} // namespace

// Works out both buttons after a click on the resistor button. Loop power comes out on only
// together with the resistor. Example: with both on, a click releases the resistor button while
// loop power is still down, which gives the resistor alone; the next click finds both up and gives
// both off; the one after gives the resistor alone again.
TLPRSButtons AddNetworkRSClick(TLPRSButtons Before, bool ResistorNowDown, bool LoopPowerDown)
{
    TLPRSButtons after;
    const bool bothBefore = Before.LoopPower && Before.Resistor;
    if ((bothBefore && !ResistorNowDown && LoopPowerDown) || (ResistorNowDown && !LoopPowerDown)) {
        after.Resistor = true;
        after.LoopPower = false;
    } else if (LoopPowerDown) {
        after.Resistor = true;
        after.LoopPower = true;
    } else {
        after.Resistor = false;
        after.LoopPower = false;
    }
    return after;
}

TAddNetworkForm::TAddNetworkForm(QWidget* AOwner)
    : QDialog(AOwner)
    , FSettings(NewObject<TNodeNetworkSettingsHolder>(nullptr))
    , FPortListLink(std::make_unique<TCommPortListEventLink>(nullptr))
{
    setObjectName(QStringLiteral("AddNetworkForm"));
    FPortListLink->FOnStartUpdateCommList = [this](TObject*) { PortListUpdateStarted(); };
    FPortListLink->FOnEndUpdateCommList = [this](TObject*) { PortListUpdateEnded(); };
    FPortListLink->FOnDevicesPortArrived = [this](TObject*, const QString&) { DevicePortArrived(); };
    FPortListLink->FOnDevicesPortRemove = [this](TObject*, const QString&) { DevicePortRemoved(); };
    CreateControls();
    RetranslateUi();
    FSpecialGroup->hide();
    SetMoreMode(false);
    RefreshAllNetworkSettingsFromOut();
}

TAddNetworkForm::~TAddNetworkForm()
{
    // Takes FPortListLink off the port list before the member is destroyed; its callbacks hold
    // this dialog's address.
    SetCommunicationPortList(nullptr);
}

void TAddNetworkForm::CreateControls()
{
    FUi = std::make_unique<Ui::TAddNetworkForm>();
    FUi->setupUi(this);
    FModeList = FUi->CommModeComboBox;
    // Only the serial/USB modem and Bluetooth LE are chosen here; the Modbus gateway and the Orvix link are
    // not offered as modes (the gateway's settings stay editable behind their own button).
    FModeList->addItem(QString(), 0);
    // The item data is cast to TCommunicationMode on a choice and searched for when settings are
    // loaded, so it has to match the enum's values. RetranslateUi sets the texts by index, which
    // fixes the order.
    FModeList->addItem(QString(), 1);
    FPortList = FUi->ComPortComboBox;
    FRefreshButton = FUi->RefreshComPortListButton;
    FTimeOut = FUi->TimeOutSpinEdit;
    FModemButton = FUi->MoreModemSettingsButton;
    FModBusButton = FUi->MoreModBusSettingsButton;
    FOrvixButton = FUi->MoreOrvixSettingsButton;
    FMorePanel = FUi->MorePanel;
    FCycle = FUi->CycleTimeSpinEdit;
    FFullRange = FUi->FullAddressRangeCheckBox;
    FSpecialGroup = FUi->SpecialDetectGroupBox;
    FStartAddress = FUi->StartAddressSpinEdit;
    FEndAddress = FUi->EndAddressSpinEdit;
    FRetryCount = FUi->MaxRetryCountSpinEdit;
    FOnlyFirst = FUi->OnlyFirstDetectCheckBox;
    FSaveAsDefault = FUi->SaveAsDefaultCheckBox;
    FClearDefaults = FUi->ClearDefaultSettingsButton;
    FAutoRefresh = FUi->AutoRefreshComportListCheckBox;
    FOnlyCompatible = FUi->ShowOnlyCompatibleCheckBox;
    FMoreButton = FUi->MoreLessButton;
    FLPButton = FUi->LPOnOffButton;
    FRSButton = FUi->RSOnOffButton;
    FOkButton = FUi->OKButton;
    FCancelButton = FUi->CancelButton;

    connect(FModeList, &QComboBox::activated, this, [this](int) {
        const int value = FModeList->currentData().toInt();
        if (value != -1)
            FSettings->SetSelectedCommunicationMode(static_cast<TCommunicationMode>(value));
        FillPortList();
    });
    connect(FPortList, &QComboBox::activated, this, [this](int index) {
        if (index < 0)
            return;
        FSettings->SetSelectedComPort(FPortList->itemData(index).toString());
        UpdateModemButtons();
    });
    // The time-out box edits the holder's CycleTime and the cycle box its GapTime.
    // RefreshAllNetworkSettingsFromOut reads them back in the same pairing, so the two places have
    // to change together.
    connect(FTimeOut, &QSpinBox::valueChanged, this, [this](int value) {
        if (value > 0 && !FFilling)
            FSettings->SetCycleTime(value);
    });
    connect(FCycle, &QSpinBox::valueChanged, this, [this](int value) {
        if (value > 0 && !FFilling)
            FSettings->SetGapTime(value);
    });
    connect(FRetryCount, &QSpinBox::valueChanged, this, [this](int value) {
        if (value >= 0 && !FFilling)
            FSettings->SetMaxRetryCount(static_cast<uint8_t>(value));
    });
    connect(FStartAddress, &QSpinBox::valueChanged, this, [this](int value) {
        if (FFilling)
            return;
        FSettings->SetSDStartAddress(static_cast<uint8_t>(value));
        // Raising the minimum lifts a smaller end address with it, and the end box's own signal
        // then stores the new value: with a range of 3 to 5, a start of 8 gives 8 to 8.
        FEndAddress->setMinimum(value);
    });
    connect(FEndAddress, &QSpinBox::valueChanged, this, [this](int value) {
        if (!FFilling)
            FSettings->SetSDEndAddress(static_cast<uint8_t>(value));
    });
    connect(FSpecialGroup, &QGroupBox::toggled, this, [this](bool on) {
        if (!FFilling)
            FSettings->SetSpecialDetectOn(on);
    });
    connect(FOnlyFirst, &QCheckBox::toggled, this, [this](bool on) {
        if (!FFilling)
            FSettings->SetOnlyFirstDetect(on);
    });
    connect(FFullRange, &QCheckBox::toggled, this, [this](bool on) {
        if (!FFilling)
            FSettings->SetFullAddressRangeOn(on);
    });
    connect(FAutoRefresh, &QCheckBox::toggled, this, [this](bool on) {
        if (!FFilling)
            FSettings->SetAutoRefreshComportList(on);
    });
    connect(FOnlyCompatible, &QCheckBox::toggled, this, [this](bool on) {
        if (FFilling)
            return;
        FSettings->SetShowOnlyCompatible(on);
        FillPortList();
    });
    connect(
        FRefreshButton, &QPushButton::clicked, this, [this] { StartRefresh(TStartRefreshMode::tSRefM_ManualRefresh); });
    connect(FClearDefaults, &QPushButton::clicked, this, [this] {
        if (!FDefaultNetworkSettings)
            return;
        FDefaultNetworkSettings->Init(TCommunicationMode::tComMode_SerialUsb);
        FDefaultNetworkSettings->SetChangedSettings(true);
        RefreshNetworkSettings();
    });
    connect(FMoreButton, &QPushButton::clicked, this, [this] { SetMoreMode(!FSettings->GetMoreModeOn()); });
    connect(FLPButton, &QPushButton::clicked, this, [this](bool down) { LPClicked(down); });
    connect(FRSButton, &QPushButton::clicked, this, [this](bool down) { RSClicked(down); });
    connect(FModemButton, &QPushButton::clicked, this, [this] { MoreModemSettingsClick(); });
    connect(FModBusButton, &QPushButton::clicked, this, [this] {
        TModBusSettingsForm dialog(this, FSettings->GetModBusSettings());
        dialog.exec();
    });
    connect(FOkButton, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(FCancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void TAddNetworkForm::RetranslateUi()
{
    // This puts the designed texts back, so the title, the mode names and the more/less caption,
    // which the code chooses, have to be set after it.
    FUi->retranslateUi(this);
    SetNodeID(FNodeID);
    FModeList->setItemText(0, tr("Serial / USB"));
    FModeList->setItemText(1, tr("Bluetooth"));
    FMoreButton->setText(FSettings->GetMoreModeOn() ? tr("<< Less") : tr("More >>"));
}

void TAddNetworkForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}

void TAddNetworkForm::SetNodeID(int Value)
{
    FNodeID = Value;
    setWindowTitle(
        Value < 0 ? tr("Add networks...") : tr("Node settings") + Format(QStringLiteral(" [Node %0.2d]"), { Value }));
}

void TAddNetworkForm::SetSpecialDetectModeEnabledAndVisible(bool Value)
{
    FSpecialDetectEnabled = Value;
    FSpecialGroup->setVisible(Value && FSettings->GetMoreModeOn());
}

void TAddNetworkForm::SetNetworkSettings(TNodeNetworkSettingsHolder* Value)
{
    if (Value)
        FSettings->Assign(Value);
    RefreshAllNetworkSettingsFromOut();
}

void TAddNetworkForm::RefreshNetworkSettings()
{
    // The remembered port belonged to the settings being replaced. Once it is forgotten, OkClick
    // treats a port marked used as taken instead of accepting it as the dialog's own.
    FEntryPort.clear();
    if (FDefaultNetworkSettings)
        FSettings->Assign(FDefaultNetworkSettings);
    else
        FSettings->Init(TCommunicationMode::tComMode_SerialUsb);
    RefreshAllNetworkSettingsFromOut();
}

void TAddNetworkForm::RefreshAllNetworkSettingsFromOut()
{
    // FFilling is a counter, so fills may nest. While it is above 0 the change handlers leave
    // FSettings alone, which half-loaded or clamped values would otherwise overwrite.
    ++FFilling;
    const TNodeNetworkSettingsHolder& s = *FSettings;
    // A mode that is not in the list gives -1 and shows the first entry; the mode kept in
    // FSettings stays as it is.
    FModeList->setCurrentIndex(std::max(0, FModeList->findData(static_cast<int>(s.GetSelectedCommunicationMode()))));
    FTimeOut->setValue(s.GetCycleTime());
    FCycle->setValue(s.GetGapTime());
    FSpecialGroup->setChecked(s.GetSpecialDetectOn());
    FFullRange->setChecked(s.GetFullAddressRangeOn());
    FStartAddress->setMaximum(s.GetMaxPossibleSAddress());
    FEndAddress->setMaximum(s.GetMaxPossibleSAddress());
    FStartAddress->setValue(s.GetSDStartAddress());
    // An earlier start address may have raised this minimum: left at 8, it would show a loaded end
    // address of 5 as 8 while FSettings still holds 5.
    FEndAddress->setMinimum(0);
    FEndAddress->setValue(s.GetSDEndAddress());
    FRetryCount->setValue(s.GetMaxRetryCount());
    FOnlyFirst->setChecked(s.GetOnlyFirstDetect());
    FAutoRefresh->setChecked(s.GetAutoRefreshComportList());
    FOnlyCompatible->setChecked(s.GetShowOnlyCompatible());
    --FFilling;
    SetMoreMode(s.GetMoreModeOn());
}

void TAddNetworkForm::SetMoreMode(bool On)
{
    FSettings->SetMoreModeOn(On);
    FMoreButton->setText(On ? tr("<< Less") : tr("More >>"));
    FMorePanel->setVisible(On);
    FSpecialGroup->setVisible(On && FSpecialDetectEnabled);
    adjustSize();
}

// ---- Port list

void TAddNetworkForm::SetCommunicationPortList(TCommunicationPortList* Value)
{
    if (FCommunicationPortList)
        FCommunicationPortList->UnRegisterEventLink(FPortListLink.get());
    FCommunicationPortList = Value;
    if (FCommunicationPortList)
        FCommunicationPortList->RegisterEventLink(FPortListLink.get());
}

// Rebuilds the port box for the current mode. The filter calls set visibility on the list's own
// items, and UpdateModemButtons reads it back through GetVisible, so the buttons follow the filter
// used here.
void TAddNetworkForm::FillPortList()
{
    ++FFilling;
    FPortList->clear();
    if (FCommunicationPortList) {
        TCommunicationPortListItems* items = FCommunicationPortList->GetComportListItems();
        const TCommunicationMode mode = FSettings->GetSelectedCommunicationMode();
        const bool compatible = FSettings->GetShowOnlyCompatible();
        if (mode == TCommunicationMode::tComMode_ModBusOverPNode) {
            if (compatible)
                items->SetVisibleOnOnlyCompatible(5000);
            else
                items->SetVisibleOnOnlyNotCompatible(-1);
        } else if (compatible) {
            items->SetVisibleOnOnlyCompatible(addNetworkGroupOfMode(mode));
        } else {
            items->SetVisibleOnAll(addNetworkGroupOfMode(mode));
        }
        for (int i = 0; i < items->Count(); ++i) {
            const TCommunicationPortListItem* item = items->GetItem(i);
            if (!item || item->GetDisabled() || !item->GetVisible())
                continue;
            const QString caption
                = FSettings->GetUsedAndVisibleShortCaption() ? item->GetShortCaption() : item->GetCaption();
            // The port name goes along as item data, because captions are for reading and the
            // selection is looked up by port name; it also stands in for an empty caption.
            FPortList->addItem(caption.isEmpty() ? item->GetComportNev() : caption, item->GetComportNev());
            FPortList->setItemData(FPortList->count() - 1, item->GetAliasName(), Qt::ToolTipRole);
        }
    }
    --FFilling;
    SetSelectedComPort(FSettings->GetSelectedComPort());
}

QString TAddNetworkForm::GetSelectedComPort() const
{
    return FSettings->GetSelectedComPort();
}

// Stores the port, then shows it. A name missing from the list is written into the edit field, so
// a typed path or a vanished port stays readable; an empty Value clears the field.
void TAddNetworkForm::SetSelectedComPort(const QString& Value)
{
    FSettings->SetSelectedComPort(Value);
    ++FFilling;
    const int index = FPortList->findData(Value);
    FPortList->setCurrentIndex(index);
    if (index < 0)
        FPortList->setEditText(Value);
    --FFilling;
    UpdateModemButtons();
}

TCommunicationPortListItem* TAddNetworkForm::GetSelectedComPortListItem() const
{
    if (!FCommunicationPortList)
        return nullptr;
    return FCommunicationPortList->GetComportListItems()->FoundItemByComportNev(FSettings->GetSelectedComPort());
}

// Starts a refresh unless one of the dialog's own is running. FSelfRefresh and FRefreshMode are
// set before the list is called, because PortListUpdateEnded reads the mode and then resets both.
// In between, closing is refused and port arrivals and removals are ignored.
void TAddNetworkForm::StartRefresh(TStartRefreshMode Mode)
{
    if (!FCommunicationPortList || FSelfRefresh)
        return;
    FSelfRefresh = true;
    FRefreshMode = Mode;
    const bool bluetooth = FSettings->GetSelectedCommunicationMode() == TCommunicationMode::tComMode_Bluetooth;
    TCommunicationPortList& list = *FCommunicationPortList;
    switch (Mode) {
    case TStartRefreshMode::tSRefM_Idle:
        FSelfRefresh = false;
        return;
    case TStartRefreshMode::tSRefM_ManualRefresh:
        if (bluetooth)
            list.RefreshBLEDevices(false);
        else
            list.RefreshComportListAndUSBModemToListWithThread(true, true, true, true, false);
        break;
    case TStartRefreshMode::tSRefM_ManualRefreshDevArrived:
    case TStartRefreshMode::tSRefM_ManualRefreshDevRemoved:
        list.RefreshComportListAndUSBModemToListWithThread(true, true, true, false, false);
        break;
    case TStartRefreshMode::tSRefM_AutoRefreshDevArrived:
    case TStartRefreshMode::tSRefM_AutoRefreshDevRemoved:
        list.RefreshComportListAndUSBModemToListWithThread(true, true, false, false, false);
        break;
    case TStartRefreshMode::tSRefM_FirstShow:
        // A first show in Bluetooth mode starts no scan: the items already known are listed, and
        // the two fields are reset here because no end of an update will do it.
        if (bluetooth) {
            FSelfRefresh = false;
            FRefreshMode = TStartRefreshMode::tSRefM_Idle;
            FillPortList();
            SelectPortAsOnFirstShow();
            return;
        }
        list.RefreshComportListAndUSBModemToListWithThread(false, true, true, false, false);
        break;
    }
}

// The link hears the port list, not StartRefresh, so this can also come from a refresh begun
// elsewhere. An inactive dialog stays enabled; PortListUpdateEnded unlocks it in either case.
void TAddNetworkForm::PortListUpdateStarted()
{
    FRefreshButton->setChecked(true);
    FRefreshButton->setEnabled(false);
    if (isActiveWindow())
        setEnabled(false);
}

// Chooses a port by the reason for the refresh. The box is refilled first, which also selects the
// stored port again. With the mode idle, as for a refresh the dialog did not start, that selection
// stands.
void TAddNetworkForm::PortListUpdateEnded()
{
    FillPortList();
    setEnabled(true);
    FRefreshButton->setEnabled(true);
    FRefreshButton->setChecked(false);
    const QString current = FSettings->GetSelectedComPort();
    TCommunicationPortListItems* items
        = FCommunicationPortList ? FCommunicationPortList->GetComportListItems() : nullptr;
    const TCommunicationPortListItem* entry = items ? items->FoundItemByComportNev(current) : nullptr;
    switch (FRefreshMode) {
    case TStartRefreshMode::tSRefM_ManualRefresh: {
        const QString modem = FCommunicationPortList->GetFirstUnUsedVantrelModemComportName();
        if (!modem.isEmpty() && FCommunicationPortList->GetAutoSelectVantrelModem()
            && (!entry || !(entry->GetVtlUSBModem() || entry->GetVtlBTModem())))
            SetSelectedComPort(modem);
        break;
    }
    case TStartRefreshMode::tSRefM_ManualRefreshDevArrived:
    case TStartRefreshMode::tSRefM_AutoRefreshDevArrived:
        if (!entry || (!entry->GetVtlUSBModem() && !entry->GetVtlBTModem() && !entry->GetUsed()))
            SetSelectedComPort(FCommunicationPortList->GetFirstUnUsedVantrelModemComportName());
        break;
    case TStartRefreshMode::tSRefM_AutoRefreshDevRemoved:
        // Acts when the selected port is gone, unless the dialog is hidden or the modem settings
        // handler is running. With no entry port, or one still listed, it falls back without
        // asking: to the entry port if listed, else to the first free port. If the entry port has
        // gone too, Bluetooth clears the choice and other modes ask: yes takes a free modem or
        // port, no clears, cancel keeps the old name.
        if (isVisible() && !FModemDialogRunning && !entry) {
            const bool entryPortListed = items && items->FoundItemByComportNev(FEntryPort);
            if (FEntryPort.isEmpty() || entryPortListed) {
                SetSelectedComPort(entryPortListed ? FEntryPort : FCommunicationPortList->GetFirstUnUsedComportName());
            } else if (FSettings->GetSelectedCommunicationMode() == TCommunicationMode::tComMode_Bluetooth) {
                SetSelectedComPort(QString());
            } else {
                const TModalResult answer = UserDialogs().MessageDlg(
                    tr("The modem (port) it is used up to now has been removed, it can not be found!")
                        + QLatin1Char('\n') + tr("Please select an other one from the list!") + QLatin1Char('\n')
                        + tr("You want to select the first available port?"),
                    TMsgDlgType::mtWarning, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel });
                if (answer == TModalResult::mrYes)
                    SelectFirstFreeModemOrPort(false);
                else if (answer == TModalResult::mrNo)
                    SetSelectedComPort(QString());
            }
        }
        break;
    case TStartRefreshMode::tSRefM_FirstShow:
        SelectPortAsOnFirstShow();
        break;
    default:
        break;
    }
    // Reset last, so that while the question above is open FSelfRefresh still holds off new
    // refreshes and closing.
    FRefreshMode = TStartRefreshMode::tSRefM_Idle;
    FSelfRefresh = false;
}

void TAddNetworkForm::SelectFirstFreeModemOrPort(bool ModemsOnly)
{
    QString port = FCommunicationPortList->GetFirstUnUsedVantrelModemComportName();
    if (port.isEmpty() && !ModemsOnly)
        port = FCommunicationPortList->GetFirstUnUsedComportName();
    SetSelectedComPort(port);
}

// Remembers the selected port as FEntryPort if it is already marked used, taking it for the port
// this node holds. OkClick then accepts it despite the mark and frees it when another port is
// chosen.
void TAddNetworkForm::SelectPortAsOnFirstShow()
{
    const QString port = FSettings->GetSelectedComPort();
    const TCommunicationPortListItem* entry = GetSelectedComPortListItem();
    if (entry && entry->GetUsed())
        FEntryPort = port;
    SetSelectedComPort(port);
    FPortList->setFocus();
}

void TAddNetworkForm::DevicePortArrived()
{
    // The dialog keeps out while the list is refreshing, when the list follows arrivals by itself,
    // or during its own refresh, so one arrival does not start a second refresh.
    if (!FCommunicationPortList || FCommunicationPortList->IsRefreshUpdateProgress()
        || FCommunicationPortList->GetAutoRefreshComportListDeviceArriveOrRemove() || FSelfRefresh)
        return;
    if (FSettings->GetAutoRefreshComportList()) {
        StartRefresh(TStartRefreshMode::tSRefM_AutoRefreshDevArrived);
    } else if (isActiveWindow()) {
        const TModalResult answer = UserDialogs().MessageDlg(tr("New modem connected!") + QLatin1Char('\n')
                + tr("Do you want to update the list of communication ports?"),
            TMsgDlgType::mtWarning, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo });
        if (answer == TModalResult::mrYes)
            StartRefresh(TStartRefreshMode::tSRefM_ManualRefreshDevArrived);
    }
}

void TAddNetworkForm::DevicePortRemoved()
{
    if (!FCommunicationPortList || FCommunicationPortList->IsRefreshUpdateProgress()
        || FCommunicationPortList->GetAutoRefreshComportListDeviceArriveOrRemove() || FSelfRefresh)
        return;
    StartRefresh(TStartRefreshMode::tSRefM_AutoRefreshDevRemoved);
}

// ---- Modem buttons

void TAddNetworkForm::UpdateModemButtons()
{
    const TCommunicationPortListItem* entry = GetSelectedComPortListItem();
    const TCommunicationMode mode = FSettings->GetSelectedCommunicationMode();
    if (entry && entry->GetVisible()) {
        const bool serialOrBT
            = mode == TCommunicationMode::tComMode_SerialUsb || mode == TCommunicationMode::tComMode_Bluetooth;
        FModemButton->setVisible(entry->GetHasMoreModemSettings() && serialOrBT);
        FModemButton->setEnabled(entry->GetEnabledMoreModemSettings() && OnClickMoreModemSettingsGomb());
        const bool lprs = entry->GetHasMoreModemSettings() && entry->GetEnabledMoreModemSettings();
        FLPButton->setVisible(lprs);
        FRSButton->setVisible(lprs);
        FModBusButton->setVisible(!FModemButton->isVisible() && mode == TCommunicationMode::tComMode_ModBusOverPNode);
        FOrvixButton->setVisible(!FModemButton->isVisible() && mode == TCommunicationMode::tComMode_ZEM901OrvixConnect);
        if (lprs) {
            bool loop = FLPButton->isChecked();
            bool resistor = FRSButton->isChecked();
            bool ok = true;
            // The modem's state is asked for once the dialog is visible; before that, or without a
            // handler, the buttons keep their checks. An answer of false leaves them too.
            if (isVisible() && OnMoreModemSettingsRefreshStatus)
                ok = OnMoreModemSettingsRefreshStatus(this, entry->GetComportNev(), mode, loop, resistor);
            if (ok)
                UpadateRSLPButtonsStates(loop, resistor);
            FRemembered = { FLPButton->isChecked(), FRSButton->isChecked() };
        }
    } else {
        for (QPushButton* button : { FModemButton, FLPButton, FRSButton, FModBusButton, FOrvixButton })
            button->setVisible(false);
        FModemButton->setEnabled(false);
    }
    // isHidden tells what was set for the button itself, even while the dialog is not yet shown,
    // when isVisible would be false. OkClick skips its time-out check when the box is disabled
    // here.
    FTimeOut->setEnabled(FModBusButton->isHidden());
    FCycle->setEnabled(FTimeOut->isEnabled());
}

bool TAddNetworkForm::OnClickMoreModemSettingsGomb() const
{
    // Tells whether a handler is set; despite its name it runs nothing.
    return static_cast<bool>(FOnClickMoreModemSettingsGomb);
}

void TAddNetworkForm::SetOnClickMoreModemSettingsGomb(TMoreModemSettingsClickEvent Value)
{
    FOnClickMoreModemSettingsGomb = std::move(Value);
    UpdateModemButtons();
}

void TAddNetworkForm::UpadateRSLPButtonsStates(bool LoopPowerOn, bool ResistorOn)
{
    // While FButtonUpdate is above 0, LPClicked and RSClicked return at once, so a state set from
    // here is not sent out as a user's click.
    ++FButtonUpdate;
    FLPButton->setChecked(LoopPowerOn);
    FRSButton->setChecked(ResistorOn);
    --FButtonUpdate;
}

void TAddNetworkForm::LPClicked(bool Down)
{
    if (FButtonUpdate)
        return;
    // Loop power and resistor are switched together, on as well as off, so loop power is not
    // requested without the resistor.
    UpadateRSLPButtonsStates(Down, Down);
    SendLPRS(Down, Down);
}

void TAddNetworkForm::RSClicked(bool Down)
{
    if (FButtonUpdate)
        return;
    // Qt has already toggled the button, so the state before the click has to come from
    // FRemembered.
    const TLPRSButtons after = AddNetworkRSClick(FRemembered, Down, FLPButton->isChecked());
    UpadateRSLPButtonsStates(after.LoopPower, after.Resistor);
    // With both on, the state is recorded and no command goes out. In the other results loop power
    // is off, hence the fixed false below.
    if (after.LoopPower && after.Resistor) {
        FRemembered = after;
        return;
    }
    SendLPRS(false, after.Resistor);
}

void TAddNetworkForm::SendLPRS(bool LoopPower, bool Resistor)
{
    // The buttons already show the wanted state. If the handler reports success it becomes the
    // remembered one; on failure, or without a handler, the buttons go back to the state
    // remembered before.
    const bool sent = OnMoreModemSettingsSendCmd
        && OnMoreModemSettingsSendCmd(
            this, FSettings->GetSelectedComPort(), FSettings->GetSelectedCommunicationMode(), LoopPower, Resistor);
    if (sent)
        FRemembered = { FLPButton->isChecked(), FRSButton->isChecked() };
    else
        UpadateRSLPButtonsStates(FRemembered.LoopPower, FRemembered.Resistor);
}

void TAddNetworkForm::MoreModemSettingsClick()
{
    if (!FOnClickMoreModemSettingsGomb)
        return;
    QString port = FSettings->GetSelectedComPort();
    // Set for the length of the call, so that a port vanishing meanwhile does not bring up the
    // question in PortListUpdateEnded.
    FModemDialogRunning = true;
    const int result = FOnClickMoreModemSettingsGomb(this, port, FSettings->GetSelectedCommunicationMode());
    FModemDialogRunning = false;
    TCommunicationPortListItems* items
        = FCommunicationPortList ? FCommunicationPortList->GetComportListItems() : nullptr;
    // Results 0 and 1 replace a port that is no longer listed by a free modem, or clear the
    // selection if there is none; 2 and 3 take the port as it stands. Then 1 and 3 go on as OK
    // does, and -2 cancels the dialog.
    if (result == 0 || result == 1) {
        if (items && !items->FoundItemByComportNev(port)) {
            port = FCommunicationPortList->GetFirstUnUsedVantrelModemComportName();
            if (port.isEmpty())
                if (const TCommunicationPortListItem* modem = items->GetFirstUnUsedModemItem())
                    port = modem->GetComportNev();
        }
        SetSelectedComPort(port);
    } else if (result == 2 || result == 3) {
        SetSelectedComPort(port);
    }
    if (result == 1 || result == 3)
        OkClick();
    else if (result == -2)
        done(QDialog::Rejected);
}

// ---- OK, showing, closing

bool TAddNetworkForm::AskChooseAnother(const QString& Text)
{
    // Yes keeps the dialog open at the port box; another answer closes it as cancelled.
    const TModalResult answer = UserDialogs().MessageDlg(Text + QLatin1Char('\n') + tr("Choose another port?"),
        TMsgDlgType::mtWarning, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo });
    if (answer == TModalResult::mrYes) {
        FPortList->setFocus();
        return true;
    }
    done(QDialog::Rejected);
    return false;
}

void TAddNetworkForm::OkClick()
{
    // A time-out of 0 is never taken (the network would keep its old one without a word): it is refused.
    if (FTimeOut->isEnabled() && FTimeOut->value() <= 0) {
        UserDialogs().MessageDlg(
            tr("The timeout time must be above 0 msec!"), TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
        FTimeOut->setFocus();
        return;
    }
    // A path typed into the port field replaces the list's choice.
    const QString typed = FPortList->currentText().trimmed();
    // The box shows captions, so its text is taken as a port name when it differs from the
    // selected item's caption; an unchanged caption must not be stored as the port.
    if (FPortList->currentIndex() < 0 || FPortList->itemText(FPortList->currentIndex()) != FPortList->currentText())
        FSettings->SetSelectedComPort(typed);
    const QString port = FSettings->GetSelectedComPort();
    TCommunicationPortListItem* entry = GetSelectedComPortListItem();
    if (!entry) {
        // Not in the port list: a pseudo-terminal or a link the user names.
        TSerialPortInfo named;
        if (port.isEmpty() || !TPortEnumerator::UserPort(port, named)) {
            UserDialogs().MessageDlg(
                tr("Please select a communication channel!"), TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
            return;
        }
        // An unlisted port carries no used mark, so IsPortUsedByNetwork is asked instead; the
        // entry port is exempt, being this node's own.
        if (port != FEntryPort && IsPortUsedByNetwork && IsPortUsedByNetwork(port)) {
            AskChooseAnother(Format(tr("The selected com port (%s) already in use!"), { port }));
            return;
        }
        done(QDialog::Accepted);
        return;
    }
    if (entry->GetDisabled())
        return;
    if (entry->GetUsed()) {
        if (port == FEntryPort)
            done(QDialog::Accepted);
        else
            AskChooseAnother(Format(tr("The selected com port (%s) already in use!"), { port }));
        return;
    }
    if (entry->GetOutUsed()) {
        AskChooseAnother(
            Format(tr("The selected com port (%s) already in use, this port use by another program!"), { port }));
        return;
    }
    // Changing ports frees the old one: with ttyUSB0 as the entry port and ttyUSB1 chosen, ttyUSB0
    // loses its used mark before ttyUSB1 gets one.
    if (!FEntryPort.isEmpty() && FEntryPort != port)
        if (TCommunicationPortListItem* old
            = FCommunicationPortList->GetComportListItems()->FoundItemByComportNev(FEntryPort);
            old && old->GetUsed()) {
            old->SetUsed(false);
            FEntryPort.clear();
        }
    entry->SetUsed(true);
    done(QDialog::Accepted);
}

// OK and Cancel end here, and so do Esc and the window's close button through QDialog::reject, so
// saving the defaults and calling OnAfterClosedForm have one place. The handler runs after the
// dialog is hidden.
void TAddNetworkForm::done(int Result)
{
    if (Result == QDialog::Accepted && FSaveAsDefault->isChecked() && FDefaultNetworkSettings) {
        FDefaultNetworkSettings->Assign(FSettings.get());
        FDefaultNetworkSettings->SetChangedSettings(true);
    }
    QDialog::done(Result);
    int action = 0;
    if (OnAfterClosedForm)
        OnAfterClosedForm(this, action);
}

void TAddNetworkForm::showEvent(QShowEvent* event)
{
    FSaveAsDefault->setChecked(false);
    // With special detection and the full address range both off, the more panel starts folded;
    // otherwise it keeps the state held in the settings.
    if (!FSettings->GetSpecialDetectOn() && !FSettings->GetFullAddressRangeOn())
        SetMoreMode(false);
    FillPortList();
    StartRefresh(TStartRefreshMode::tSRefM_FirstShow);
    QDialog::showEvent(event);
    // Posted rather than called, so that OnAfterShowForm runs from the event loop after showing
    // has finished.
    PostWindowMessage(this, addNetworkAfterShowMessage);
}

bool TAddNetworkForm::event(QEvent* event)
{
    if (event->type() == TWindowMessage::EventType()) {
        if (static_cast<TWindowMessage*>(event)->Msg == addNetworkAfterShowMessage && OnAfterShowForm)
            OnAfterShowForm(this);
        return true;
    }
    return QDialog::event(event);
}

void TAddNetworkForm::closeEvent(QCloseEvent* event)
{
    // Closing is refused during the dialog's own refresh, whose end still has to unlock the dialog
    // and choose a port.
    if (FSelfRefresh) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
