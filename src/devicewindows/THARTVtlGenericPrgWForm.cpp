// The maker-family programming window: construction, pages, field refresh, passwords, the device-ID write,
// the watched parameter and the settings files.

#include "devicewindows/THARTVtlGenericPrgWForm.h"
#include "ui_THARTVtlGenericPrgWForm.h"

#include "devicewindows/ParameterTreeRows.h"
#include "devicewindows/TDevIDAndInfo_Frame.h"
#include "devicewindows/TDev_HartGeneric.h"
#include "devicewindows/TDeviceInfoBox.h"
#include "devicewindows/TDeviceParameterEditorForm.h"
#include "devicewindows/TOpenDevicePasswordForm.h"
#include "devicewindows/TParameters_Frame.h"
#include "devicewindows/TSetDeviceSecurityPSW.h"
#include "devicewindows/TVMT_Frame.h"
#include "devicewindows/rules/ParameterEditorRules.h"
#include "devicewindows/rules/ParameterRows.h"
#include "devicewindows/rules/UnsentEditRules.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_VtlGeneric.h"
#include "hart/TParameterTransfer.h"
#include "params/ParameterContainerTypes.h"
#include "params/TDeviceIdentData.h"
#include "params/TParamEventsLink.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItems.h"
#include "params/TVMTHolder.h"
#include "platform/UserDialogs.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The parameter versions the info box shows.
constexpr int VtlPrgSoftwareVersionParam = 97;
constexpr int VtlPrgHardwareVersionParam = 98;

} // namespace

THARTVtlGenericPrgWForm::THARTVtlGenericPrgWForm(THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder)
    : THARTGenericProfilePrgWForm(AOwner, aParameterHolder)
    , ParamtetersTabSheet(AddPage(QStringLiteral("ParamtetersTabSheet"), tr("Parameters")))
    , VMTTabSheet(AddPage(QStringLiteral("VMTTabSheet"), tr("Linearisation table (VMT)")))
    , SpecialTabSheet(AddPage(QStringLiteral("SpecialTabSheet"), tr("Special")))
    , Parameters_Frm(new TParameters_Frame(ParamtetersTabSheet))
    , VMT_Frm(new TVMT_Frame(VMTTabSheet))
    , DevIDAndInfo_Frm(new TDevIDAndInfo_Frame)
    , fDeviceInfoBox(new TDeviceInfoBox)
    , FVtlEngine(AOwner)
    , FHwCodeParameterLink(std::make_unique<TParamEventsLink>())
{
    setObjectName(QStringLiteral("HARTVtlGenericPrgWForm"));
    setWindowTitle(tr("Vantrel Generic Device..."));
    Parameters_Frm->setObjectName(QStringLiteral("Parameters_Frm"));
    VMT_Frm->setObjectName(QStringLiteral("VMT_Frm"));
    DevIDAndInfo_Frm->setObjectName(QStringLiteral("DevIDAndInfo_Frm"));
    fDeviceInfoBox->setObjectName(QStringLiteral("fDeviceInfoBox"));
    (new QVBoxLayout(ParamtetersTabSheet))->addWidget(Parameters_Frm);
    (new QVBoxLayout(VMTTabSheet))->addWidget(VMT_Frm);
    BuildSpecialPage();

    DevicePrgPageControl->setTabText(0, tr("Device (HART VtlGeneric)"));
    auto* infoGroup = DevicePrgPageControl->widget(0)->findChild<QGroupBox*>(QStringLiteral("DeviceInfoGroupBox"));
    (new QVBoxLayout(infoGroup))->addWidget(fDeviceInfoBox);
    DampingSpinEdit->setRange(0, 15);
    // Typed device IDs beyond the 24 bits are refused by the write with a message, not by the field.
    DeviceIDSpinEdit->setRange(0, 99999999);

    auto* identityPage = new QWidget;
    identityPage->setObjectName(QStringLiteral("BasicDeviceIdentificationTabSheet"));
    (new QVBoxLayout(identityPage))->addWidget(DevIDAndInfo_Frm);
    BasicModePageControl()->addTab(identityPage, tr("Device Identification"));
    if (auto* label = DevIDAndInfo_Frm->findChild<QLabel*>(QStringLiteral("DevAddressLabel")))
        label->setText(tr("HART Device Short Address:"));

    connect(WriteDeviceIDGomb, &QPushButton::clicked, this, [this] { WriteDeviceID(); });
    connect(DownloadDeviceSettingsFromDeviceGomb, &QPushButton::clicked, this, [this] {
        if (!DownloadDeviceSettingsFromDeviceGomb->isVisible() || !DownloadDeviceSettingsFromDeviceGomb->isEnabled())
            return;
        if (GetBasicAdvancedMode())
            DownloadParametersFromDevice();
        else
            DownloadDeviceSettings();
    });
    // The device may answer the cancel of a failed session while this window is open, also one that failed
    // before it opened (a cancel owed to a device that fell silent goes out with its first request): the
    // rows that session handed back and that still wait say then that the device did not keep them.
    if (FVtlEngine)
        FVtlEngine->WriteSession().Listen(this, [this] { TakeCancelAnsweredIntoRows(); });
}

THARTVtlGenericPrgWForm::~THARTVtlGenericPrgWForm()
{
    // The link leaves the watched item's list when it is freed (the list holds it weakly).
    FHwCodeParameterLink.reset();
    // A table edit declined at closing is gone with the window: the engine's table is again what the device
    // holds, so that no later window shows or sends it. The frame lets go of the table first, so that its
    // return reaches no page of this window.
    if (ChangesDeclinedAtClose() && FVMT_ItemSettingsChanged && FVMTAsTheDeviceHolds && FVtlEngine) {
        VMT_Frm->SetVMT_Holders(nullptr);
        FVtlEngine->VMTTable()->Assign(FVMTAsTheDeviceHolds.get());
    }
    // The device frees its windows before its engine.
    if (FVtlEngine)
        FVtlEngine->WriteSession().StopListening(this);
}

void THARTVtlGenericPrgWForm::AfterConstruction()
{
    THARTGenericProfilePrgWForm::AfterConstruction();
    // The root node shows the device page with its info box.
    SetRootElemTabSheetOn(true);
    SetEnabledUserSecurityLevelChange(true);
    FServiceUserSecurityLevelPossible = true;
    FEnabledDevIDEdit = true;
    SetDevIDEditEnabled(true);
    SetDownloadSettingATFormShow({ TDwnlSetATFormShow::t_dwnl_status });
    BindFrames();
    BindIdentityFrame();
    FHwCodeParameterLink->SetOnValueChange([this](TObject*, float, float) { WatchedItemChanged(); });
    SetHwCodeParameterIDNum(VtlPrgHardwareVersionParam);
    ClearDevSettingsChanged();
}

void THARTVtlGenericPrgWForm::BuildSpecialPage()
{
    Ui::THARTVtlGenericPrgWForm ui;
    ui.setupUi(SpecialTabSheet);
    SecurityGroupBox = ui.SecurityGroupBox;
    ChangePasswordGomb = ui.ChangePasswordGomb;
    ClearPasswordGomb = ui.ClearPasswordGomb;
    DeviceRestartGroupBox = ui.DeviceRestartGroupBox;
    RestartGomb = ui.RestartGomb;
    SpecialSettingsGroupBox = ui.SpecialSettingsGroupBox;
    LoginGomb = ui.LoginGomb;
    SpecialTabSheet->installEventFilter(this);

    connect(ChangePasswordGomb, &QPushButton::clicked, this, [this] { ChangePassword(); });
    connect(ClearPasswordGomb, &QPushButton::clicked, this, [this] { ClearPassword(); });
    connect(RestartGomb, &QPushButton::clicked, this,
        [this] { SendOneRequest([this] { return FVtlEngine->PerformMasterReset(); }, false); });
    connect(LoginGomb, &QPushButton::clicked, this, [this] { OpenUserSecurityLevelUnlock(); });
}

void THARTVtlGenericPrgWForm::BindFrames()
{
    VMT_Frm->SetVMT_Holders(FVtlEngine->VMTTable());
    KeepVMTAsTheDeviceHolds();
    VMT_Frm->SetVMT_DeviceInfo(FVtlEngine->DeviceIdentData());
    VMT_Frm->OnVMTItemChange = [this](TObject*) { VMTItemChanged(); };
    VMT_Frm->OnVMTGetButton = [this](TObject*) { VMTGetRequested(); };
    VMT_Frm->OnVMTSendButton = [this](TObject*) { VMTSendRequested(); };
    FVMT_ItemSettingsChanged = false;

    Parameters_Frm->SetUserSecurityLevel(GetUserSecurityLevel());
    Parameters_Frm->SetParameterHolder(ParameterHolder());
    Parameters_Frm->SetDeviceInfo(FVtlEngine->DeviceIdentData());
    // A row set back to the value the device holds is no edit, ticked or not: Send and the close count only
    // the edits waiting.
    Parameters_Frm->OnParametersChange = [this](TObject*, int, float) { RecountParameterEdits(); };
    Parameters_Frm->OnParametersGetButton = [this](TObject*) { ParametersGetRequested(); };
    Parameters_Frm->OnParametersSendButton = [this](TObject*) { ParametersSendRequested(); };
    Parameters_Frm->OnParametersDefaultButton
        = [this](TObject*, bool& SetDefault) { ParametersDefaultRequested(SetDefault); };
    FParameterItemChanged = false;
}

void THARTVtlGenericPrgWForm::BindIdentityFrame()
{
    // The frame's edits go into the identity page, whose own handlers mark the changes.
    DevIDAndInfo_Frm->OnDevAddressChanged
        = [this](TObject*, uint8_t Address) { PollingAddressSpinEdit->setValue(Address); };
    DevIDAndInfo_Frm->OnDevTagChanged = [this](TObject*, const QString& Text) { TagEdit->setText(Text); };
    DevIDAndInfo_Frm->OnDevDestriptionChanged
        = [this](TObject*, const QString& Text) { DescriptorEdit->setText(Text); };
    DevIDAndInfo_Frm->OnDevDateChanged = [this](TObject*, TDateTime Date) {
        uint16_t year = 0, month = 0, day = 0;
        DecodeDate(Date, year, month, day);
        DateEdit->setDate(QDate(year, month, day));
    };
    DevIDAndInfo_Frm->OnDevMessageChanged = [this](TObject*, const QString& Text) { MessageEdit->setText(Text); };
    DevIDAndInfo_Frm->OnDevLongTagChanged = [this](TObject*, const QString& Text) { LongTagEdit->setText(Text); };
    // The identity page's own button: the frame has a "ReadMessageGomb" too, whose click would come back here.
    auto clickRead = [this](const char* Name) {
        auto* page = findChild<QWidget*>(QStringLiteral("AdvancedModeDeviceIdentificationTabSheet"));
        if (auto* button = page ? page->findChild<QPushButton*>(QString::fromLatin1(Name)) : nullptr)
            button->click();
    };
    DevIDAndInfo_Frm->OnTagDestrDateRefreshButtonClick = [clickRead](TObject*) { clickRead("ReadTagGomb"); };
    DevIDAndInfo_Frm->OnMessageRefreshButtonClick = [clickRead](TObject*) { clickRead("ReadMessageGomb"); };
    DevIDAndInfo_Frm->OnLongTagRefreshButtonClick = [clickRead](TObject*) { clickRead("ReadLongTagGomb"); };
}

// ---- Changes ----

void THARTVtlGenericPrgWForm::FrameParameterChangeEventHandler(
    TObject*, int ParameterNumber, int Digit, double NewValue)
{
    TParameterItems* items = ParameterItems();
    if (Digit == -1 || !items)
        return;
    TParameterItem* item = items->GetItemByPID(ParameterNumber);
    // A page that reports again what the parameter holds (the measurement configuration its unit when the
    // density changes, the outputs the relay values when the relay function does) edits nothing: stored,
    // the same value would still mark the row changed, bold beside the status of the device's reply.
    if (!item || item->DigitWriteKeepsValue(Digit, static_cast<float>(NewValue)))
        return;
    if (!item->SetValueATDigit(Digit, static_cast<float>(NewValue)))
        return;
    // A digit of a parameter the device gave no value for leaves the others unknown: it is a value once the
    // user gave every digit the pages ask for (this one among them).
    if (item->GetValueNotRead()
        && !item->TakeGivenDigits(PageDigitsOf(ParameterNumber) | TParameterItem::SelectorDigits(Digit)))
        return;
    if (!item->GetValueChangedAtLastAssign())
        return;
    // The last reply's status ("OK!" among them) spoke of the value the edit replaces: an unsent edit shows
    // none until a write or a failed session says what became of it.
    item->SetStatus(QString());
    items->SetPCheckedState(ParameterNumber, true);
    item->SetCheckedForDownloadUpload(true);
    FParameterItemChanged = true;
    DevSettingsChanged();
}

void THARTVtlGenericPrgWForm::KeepVMTAsTheDeviceHolds()
{
    if (!FVMTAsTheDeviceHolds)
        FVMTAsTheDeviceHolds.reset(NewObject<TVMTHolder>(nullptr));
    FVMTAsTheDeviceHolds->Assign(FVtlEngine->VMTTable());
}

void THARTVtlGenericPrgWForm::VMTItemChanged()
{
    FVMT_ItemSettingsChanged = true;
    DevSettingsChanged();
}

bool THARTVtlGenericPrgWForm::IsDevSettingsChanged() const
{
    return SendHasSomething(
        FParameterItemChanged ? 1 : 0, FVMT_ItemSettingsChanged, THARTGenericProfilePrgWForm::IsDevSettingsChanged());
}

void THARTVtlGenericPrgWForm::DevSettingsChanged()
{
    // Values arriving while the window reads at showing are the device's, not the user's.
    if (FFirstSettingsDownloadATFormShow)
        return;
    THARTGenericProfilePrgWForm::DevSettingsChanged();
}

void THARTVtlGenericPrgWForm::SetVMTInputUnit(const QString& Text, uint8_t Code)
{
    TVMTHolder* table = FVtlEngine->VMTTable();
    table->BeginUpdate();
    table->SetInputDimStr(Text);
    table->SetInputDimCode(Code);
    table->EndUpdate();
}

void THARTVtlGenericPrgWForm::SetVMTOutputUnit(const QString& Text, uint8_t Code)
{
    TVMTHolder* table = FVtlEngine->VMTTable();
    table->BeginUpdate();
    table->SetOutputDimStr(Text);
    table->SetOutputDimCode(Code);
    table->EndUpdate();
}

// ---- User level and device ID ----

void THARTVtlGenericPrgWForm::ShowUserSecurityLevel(uint8_t Level)
{
    THARTGenericProfilePrgWForm::ShowUserSecurityLevel(Level);
    Parameters_Frm->SetUserSecurityLevel(Level);
    SetDevIDEditEnabled(FEnabledDevIDEdit);
    TRemoteModeEnTypes modes = FVtlEngine->GetUserRemoteModeSettings();
    if (Level >= 127)
        modes.Include(TRemoteModeEnType::tRemMEnT_FactCalMode);
    else
        modes.Exclude(TRemoteModeEnType::tRemMEnT_FactCalMode);
    FVtlEngine->SetUserRemoteModeSettings(modes);
}

void THARTVtlGenericPrgWForm::SetDevIDEditEnabled(bool Value)
{
    FEnabledDevIDEdit = Value;
    const bool on = Value && FVtlEngine->DeviceIsSupportedWriteDevIDCmd140() && GetUserSecurityLevel() > 126;
    FDevIDWriteOn = on;
    DeviceIDSpinEdit->setEnabled(on);
    DeviceIDSpinEdit->setReadOnly(!on);
    WriteDeviceIDGomb->setVisible(on);
    // Enabled only once the device ID was read or typed as well.
    RefreshWriteButtons();
}

void THARTVtlGenericPrgWForm::WriteDeviceID()
{
    if (!DeviceIDWriteAllowed() || !IdentityWritable(TIdentityWrite::DeviceID))
        return;
    const std::optional<uint32_t> id = VtlValidDeviceID(DeviceIDSpinEdit->value());
    if (!id) {
        UserDialogs().MessageDlg(tr("Invalid Device ID!"), TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
        return;
    }
    if (FVtlEngine->PrepareWriteVtlDevID(*id))
        StartBatch(TSystemStatus::sys_stat_SendSettings);
}

// ---- Field refresh ----

void THARTVtlGenericPrgWForm::UpdateDeviceStatusPanelFromHART_ErrANDStat()
{
    const bool locked = FVtlEngine->DeviceIsLocked();
    ClearPasswordGomb->setEnabled(locked);
    ShowDeviceStatusPanelText(VtlDeviceStatusPanelText(
        FVtlEngine->UserPSWIsPresent(), locked, FVtlEngine->SimulationIsActive(), FVtlEngine->DeviceIsManualMode()));
}

void THARTVtlGenericPrgWForm::UpdateAddressingFields()
{
    THARTGenericProfilePrgWForm::UpdateAddressingFields();
    const TDeviceIdentData* id = FVtlEngine->DeviceIdentData();
    DevIDAndInfo_Frm->SetDevMaxPossibleAddress(id->GetMaxPossibleDevShortAddress());
    if (RefillsIdentityGroup(TIdentityWrite::PollingAddress))
        DevIDAndInfo_Frm->SetDevAddress(id->GetShortAddress());
    fDeviceInfoBox->SetDeviceSerialNumber(id->GetSerialNumber());
}

void THARTVtlGenericPrgWForm::UpdateTagAndDateFields()
{
    THARTGenericProfilePrgWForm::UpdateTagAndDateFields();
    const TDeviceIdentData* id = FVtlEngine->DeviceIdentData();
    if (RefillsIdentityGroup(TIdentityWrite::TagDescriptorDate)) {
        DevIDAndInfo_Frm->SetDevTag(FVtlEngine->GetTag());
        DevIDAndInfo_Frm->SetDevDate(id->GetDate());
        DevIDAndInfo_Frm->SetDevDesctription(FVtlEngine->GetDescriptor());
    }
    if (RefillsIdentityGroup(TIdentityWrite::LongTag))
        DevIDAndInfo_Frm->SetDevLongTag(id->GetLongTag());
    DevIDAndInfo_Frm->SetDevLongTagUseable(id->GetDeviceHARTRev() > 6);
    fDeviceInfoBox->SetDeviceDate(id->GetDate());
}

void THARTVtlGenericPrgWForm::UpdateMessageFields()
{
    THARTGenericProfilePrgWForm::UpdateMessageFields();
    try {
        DevIDAndInfo_Frm->SetDevMessage(FVtlEngine->GetMessage());
    } catch (const Exception&) {
        // A message the engine cannot give leaves the frame as it is.
    }
}

void THARTVtlGenericPrgWForm::UpdateParameterListFromParameters()
{
    Parameters_Frm->RefreshAllParameterItemFromParametersHolder();
}

void THARTVtlGenericPrgWForm::UpdateParameterItem(int Index)
{
    if (Index < 0 || Index >= VtlParamCount)
        return;
    const THART_VtlGenericParamItem param = FVtlEngine->GetParam(Index);
    if (ReplyReplacesParameter(Index))
        Parameters_Frm->UpdateParameterItem(Index, param);
    UpdateDeviceInfoParamItem(Index, param);
}

bool THARTVtlGenericPrgWForm::ReplyReplacesParameter(int Index) const
{
    const TParameterItems* items = ParameterItems();
    const TParameterItem* item = items ? items->GetItemByPID(Index) : nullptr;
    if (!item)
        return true;
    // A write session's own read-backs of what it sends are the device's answer to that send.
    const TBaseHARTNetwork* network = Network();
    const TSystemStatus status = network ? network->GetSystemStatus() : TSystemStatus::sys_stat_IDLE;
    const bool sending = status == TSystemStatus::sys_stat_SendParams || status == TSystemStatus::sys_stat_SendSettings;
    return ReplyReplacesItem(*item, FVtlEngine->ReplyChanges(), sending && item->GetCheckedForDownloadUpload());
}

void THARTVtlGenericPrgWForm::UpdateParameterItemsATError(int Index, const QString& Text)
{
    Parameters_Frm->UpdateParameterItemATError(Index, Text);
}

void THARTVtlGenericPrgWForm::UpdateDeviceInfoParamItem(int Index, const THART_VtlGenericParamItem& Item)
{
    // A version sent as no number is none.
    const QString version = Item.NoNumber ? QString() : VtlVersionText(Item.Value);
    if (Index == VtlPrgSoftwareVersionParam)
        fDeviceInfoBox->SetDeviceSW_Version(version);
    else if (Index == VtlPrgHardwareVersionParam)
        fDeviceInfoBox->SetDeviceHW_Version(version);
}

// ---- Watched parameter ----

TParameterItem* THARTVtlGenericPrgWForm::WatchedItem() const
{
    TParameterItems* items = ParameterItems();
    return items && FHwCodeParameterIDNum >= 0 ? items->GetItemByPID(FHwCodeParameterIDNum) : nullptr;
}

void THARTVtlGenericPrgWForm::SetHwCodeParameterIDNum(int Value)
{
    if (TParameterItem* old = WatchedItem())
        old->UnRegisterLink(FHwCodeParameterLink.get());
    FHwCodeParameterIDNum = Value;
    if (TParameterItem* item = WatchedItem())
        item->RegisterLink(FHwCodeParameterLink.get());
}

void THARTVtlGenericPrgWForm::WatchedItemChanged()
{
    if (TParameterItem* item = WatchedItem())
        UpdateFramesByParameterItem(item);
}

void THARTVtlGenericPrgWForm::showEvent(QShowEvent* Event)
{
    THARTGenericProfilePrgWForm::showEvent(Event);
    WatchedItemChanged();
}

bool THARTVtlGenericPrgWForm::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == SpecialTabSheet && Event->type() == QEvent::Show)
        ClearPasswordGomb->setEnabled(FVtlEngine->DeviceIsLocked());
    return THARTGenericProfilePrgWForm::eventFilter(Watched, Event);
}

// ---- Passwords ----

bool THARTVtlGenericPrgWForm::AskDevicePasswordWhenLocked()
{
    if (!FVtlEngine->DeviceIsLocked())
        return true;
    TOpenDevicePasswordForm dialog(this, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    FVtlEngine->SetPassword(static_cast<uint16_t>(dialog.GetPassword()));
    return true;
}

void THARTVtlGenericPrgWForm::ChangePassword()
{
    if (!AskDevicePasswordWhenLocked())
        return;
    TSetDeviceSecurityPSW dialog(this, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    FVtlEngine->SetNewPassword(static_cast<uint16_t>(dialog.GetPassword()));
    SendPasswordWrite();
}

void THARTVtlGenericPrgWForm::ClearPassword()
{
    TOpenDevicePasswordForm dialog(this, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    FVtlEngine->SetPassword(static_cast<uint16_t>(dialog.GetPassword()));
    FVtlEngine->SetNewPassword(0);
    SendPasswordWrite();
}

void THARTVtlGenericPrgWForm::SendPasswordWrite()
{
    TBaseHARTNetwork* network = Network();
    if (!network)
        return;
    network->ClearDetectAndBacthcmdIndex();
    FVtlEngine->PreparePasswordWriteBatch();
    const TBatchList& batch = FVtlEngine->BatchList();
    if (batch.empty() || !batch.front().QueryFnc)
        return;
    SendOneRequest(batch.front().QueryFnc, false);
}

// ---- Files ----

void THARTVtlGenericPrgWForm::SaveSettingsToFile()
{
    const QString name = Parameters_Frm->ShowSaveDialogAndGetSaveFileName();
    TParameterItems* items = ParameterItems();
    if (name.isEmpty() || !items)
        return;
    // The save marks what it writes; the marks a Send or read would take stay as they were.
    const TKeptMarks kept(*items);
    ClearTransferMarks();
    // The window's file holds what the window holds, the user's edits included; a row no read gave (refused,
    // or a read never reached it) holds no value and is left out, and the message names it.
    QList<TParameterItem*> rows;
    if (SaveAllParametersCheckBox->isChecked()) {
        for (QTreeWidgetItem* row : ParameterTreeRows(Parameters_Frm->List()))
            if (TParameterItem* item = items->GetItemByPID(ParameterRowNumber(row->text(TParameters_Frame::ColKey))))
                rows.append(item);
    } else {
        rows = DeviceListRows(*items);
    }
    const TDeviceSavePick pick = DeviceSavePick(rows, TSavePickTakes::HeldValues);
    const QString leftOut = DeviceSaveLeftOutText(pick.LeftOut);
    if (pick.Takes.isEmpty()) {
        const TParameterSaveReport report = NothingToSaveReport(leftOut);
        UserDialogs().MessageDlg(report.Text, report.Type, { TMsgDlgBtn::mbOK });
        return;
    }
    for (TParameterItem* item : std::as_const(pick.Takes))
        item->SetCheckedForDownloadUpload(true);
    // The file's reader takes every row for the device's: the message names those that are the user's edits.
    QStringList notes;
    for (const QString& note : { DeviceSaveUnsentText(pick.Unsent), leftOut })
        if (!note.isEmpty())
            notes << note;
    Parameters_Frm->SaveParamToFileExecute(name, notes.join(QStringLiteral("\r\n")));
}

void THARTVtlGenericPrgWForm::LoadSettingsFromFile()
{
    BeginLoadFileUpdate();
    auto* device = Network() ? dynamic_cast<TDev_HartGeneric*>(Network()->GetDevice_(FVtlEngine->GetIndex())) : nullptr;
    bool loaded = false;
    {
        // Without a network as owner the editor leaves this window's network events alone: it only loads.
        TDeviceParameterEditorForm editor(nullptr, device, this);
        // The file is checked at this window's level: it writes nothing the window would not let the user.
        editor.SetUserSecurityLevel(GetUserSecurityLevel());
        editor.SetExitOnApply(true);
        loaded = editor.LoadFromFile(false, QString()) == 1;
    }
    if (loaded) {
        if (GetBasicAdvancedMode())
            UpdatePageFramesFromParameters();
        FParameterItemChanged = true;
        DevSettingsChanged();
        if (TParameterItems* items = ParameterItems())
            for (int i = 0; i < items->Count(); ++i)
                if (TParameterItem* item = items->GetItem(i); item->GetUsed() && item->GetChecked())
                    item->SetCheckedForDownloadUpload(true);
    }
    SetLastDevSettingsLoadFromFileIsOk(loaded);
    EndLoadFileUpdate();
}
