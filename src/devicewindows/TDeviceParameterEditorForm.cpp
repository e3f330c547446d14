// The offline parameter-set editor: layout, loading with its check, "Apply", saving and the quick calls.

#include "devicewindows/TDeviceParameterEditorForm.h"
#include "ui_TDeviceParameterEditorForm.h"

#include "controls/TMyBaseCustomComboBox.h"
#include "controls/TPanelLabel.h"
#include "controls/WindowPlacement.h"
#include "devicewindows/ParameterFileDialogs.h"
#include "devicewindows/TDev_HartGeneric.h"
#include "devicewindows/TDeviceHozzaferesForm.h"
#include "devicewindows/TParameterList_Frame.h"
#include "devicewindows/rules/ParameterEditorRules.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/TParameterTransfer.h"
#include "params/DeviceIdentLookups.h"
#include "params/SettingsFileErrorTexts.h"
#include "params/SettingsFileTypes.h"
#include "params/TDeviceIdentData.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "params/TParameterSaveAndLoader.h"
#include "platform/SysUtils.h"
#include "platform/WindowMessage.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {

// The "Loaded Device Type" box's width for short texts ("-"), as the form gives it.
constexpr int LoadedTypeLabelMinWidth = 180;

} // namespace

TDeviceParameterEditorForm::TDeviceParameterEditorForm(TComponent* AOwner, TDev_HartGeneric* Device, QWidget* Parent)
    : QDialog(Parent)
    , TComponent(AOwner)
    , FOwnParameterHolder(new TParameterHolder(this))
    , FOwnDeviceInfo(new TDeviceIdentData(this))
    , FSaveAndLoader(new TParameterSaveAndLoader(this))
    , FWaitProgressForm(new TDeviceHozzaferesForm(this))
{
    setObjectName(QStringLiteral("TDeviceParameterEditorForm"));
    Ui::TDeviceParameterEditorForm ui;
    ui.setupUi(this);
    DeviceType_ComboBox = ui.DeviceType_ComboBox;
    DeviceTypeApplyGomb = ui.DeviceTypeApplyGomb;
    LoadedDeviceTypeLabel = ui.LoadedDeviceTypeLabel;
    ParameterList_Frame = ui.ParameterList_Frame;
    // The frame keeps the name it gives itself; a form cannot name a widget after its class.
    ParameterList_Frame->setObjectName(QStringLiteral("TParameterList_Frame"));
    ApplyGomb = ui.ApplyGomb;
    LoadGomb = ui.LoadGomb;
    SaveGomb = ui.SaveGomb;
    DownloadGomb = ui.DownloadGomb;
    UploadGomb = ui.UploadGomb;
    StatusBar = ui.StatusBar;
    DeviceType_ComboBox->SetCaptionValueMode(true);
    // The models of the maker's type table, without the viewer's automatic choice.
    SetDeviceTypeLines(ViewerDeviceTypeLines().mid(1));
    LoadedDeviceTypeLabel->setContentsMargins(4, 1, 4, 1);
    BuildStatusPanels();
    // The port panel and the loaded type grow with their texts (a lost port names the system's reason), and
    // the window with them: it stays on the screen.
    KeepOnScreenWhenGrowing(*this);

    FWaitProgressForm->SetCancelAbortGombVisible(false);
    ParameterList_Frame->SetShowStatesImages(true);
    SetUserSecurityLevel(FUserSecurityLevel);
    ParameterList_Frame->SetParameterHolder(FSaveAndLoader->GetTemporaryParameterHolder());
    ParameterList_Frame->OnCheckChanged = [this] { UpdateCheckedButtons(); };
    // The target's rows that wait for another window are no part of the set shown: a download leaves them
    // out, so the list does not show them ticked beside it.
    ParameterList_Frame->RowHidden = [this](const TParameterItem& Item) {
        return ParameterList_Frame->GetParameterHolder() == FParameterHolder && WaitsForAnotherWindow(Item);
    };
    connect(ParameterList_Frame->Action_LoadFromFile, &QAction::triggered, this, [this] { LoadPressed(); });
    connect(ParameterList_Frame->Action_SaveToFile, &QAction::triggered, this, [this] { SaveToFilePressed(); });
    connect(LoadGomb, &QPushButton::clicked, this, [this] { LoadPressed(); });
    connect(SaveGomb, &QPushButton::clicked, this, [this] { SaveToFilePressed(); });
    connect(ApplyGomb, &QPushButton::clicked, this, [this] { ApplyPressed(); });
    connect(DownloadGomb, &QPushButton::clicked, this, [this] { DownloadPressed(); });

    auto* settings = FSaveAndLoader->GetSaveAndLoadSettings();
    settings->SetTitle(QStringLiteral("parameter list"));
    settings->SetDefaultFileExt(QStringLiteral(".par"));
    BindLoaderEvents();
    SetDevice(Device);
}

void TDeviceParameterEditorForm::BuildStatusPanels()
{
    // A status bar takes its panels only in code. The link state, the port, the transfer state (fixed by
    // its painter) and the progress; the widths are floors.
    const std::array<int, 4> widths { 80, 110, 60, 50 };
    for (size_t i = 0; i < FStatusPanels.size(); ++i) {
        FStatusPanels[i] = new TPanelLabel(StatusBar);
        FStatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        FStatusPanels[i]->setMinimumWidth(widths[i]);
        FStatusPanels[i]->setFrameShape(QFrame::StyledPanel);
        StatusBar->addWidget(FStatusPanels[i], i == 3 ? 1 : 0);
    }
    FStatusPanels[2]->setAlignment(Qt::AlignCenter);
    FitPanelWidth(FStatusPanels[0], { tr("Not Connected"), tr("Connected") });
    FStatusPanels[0]->SetPanelText(tr("Not Connected"));
}

TDeviceParameterEditorForm::~TDeviceParameterEditorForm()
{
    StopListeningToSession();
    DisconnectFromNetwork();
    ParameterList_Frame->SetParameterHolder(nullptr);
    CallEvent(OnWindowClosed, static_cast<TObject*>(this));
}

void TDeviceParameterEditorForm::BindLoaderEvents()
{
    FSaveAndLoader->SetOnLoadProgress(
        [this](TObject*, int32_t Total, int32_t Position) { FWaitProgressForm->UpdateProgressBar(Total, Position); });
    FSaveAndLoader->SetOnLoadedDeviceInfo([this](TObject*, TDeviceIdentData* Loaded) { LoadedDeviceInfo(Loaded); });
    FSaveAndLoader->SetOnLoadingDeviceInfoMatching(
        [](TObject*, TDeviceIdentData* Selected, TDeviceIdentData* Loaded, bool& Match) {
            Match = Selected && Loaded && ParameterSetIdentitiesMatch(*Selected, *Loaded);
        });
    FSaveAndLoader->SetOnLoadedDeviceInfoMismatch(
        [this](TObject*, TDeviceIdentData* Selected, TDeviceIdentData* Loaded, bool& Continue) {
            Continue = Selected && Loaded
                && UserDialogs().MessageDlg(DeviceTypeMismatchQuestion(*Selected, *Loaded), TMsgDlgType::mtWarning,
                       { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo })
                    == TModalResult::mrYes;
            SetLoadedTypeText({ LoadedDeviceTypeLabel->text(), false });
        });
    FSaveAndLoader->SetOnStartCheckParametersMatching(
        [this](TObject*, int32_t Count) { ShowWait(tr("Checking parameters..."), Count, true, false); });
    FSaveAndLoader->SetOnProgressParametersMatching([this](TObject*, int32_t Count, int32_t Position) {
        FWaitProgressForm->UpdateProgressBar(Count, Position + 1);
    });
    FSaveAndLoader->SetOnEndCheckParametersMatching([this](TObject*, bool Passed) {
        FCheckRan = true;
        FCheckPassed = Passed;
    });
    // A failed check keeps the loaded set for correction; nothing is applied yet.
    FSaveAndLoader->SetOnParameterMatchingError(
        [](TObject*, TParameterHolder*, TParameterHolder*, TApplyParameters& Answer) {
            Answer = TApplyParameters::mCancelParameter;
        });
    FSaveAndLoader->SetOnLoadCompleted([this](TObject*, int32_t Count, int32_t Code) { LoadCompleted(Count, Code); });
    FSaveAndLoader->SetOnSaveProgress(
        [this](TObject*, int32_t Total, int32_t Position) { FWaitProgressForm->UpdateProgressBar(Total, Position); });
}

// ---- Target ----

void TDeviceParameterEditorForm::SetDevice(TDev_HartGeneric* Value)
{
    if (FDevice && Value != FDevice) {
        StopListeningToSession();
        DisconnectFromNetwork();
    }
    ReplaceWatched(FDevice, Value);
    // The device's user level (the normal user's until a programming window unlocked more); a programming
    // window that hands over its own sets it after this.
    if (FDevice)
        SetUserSecurityLevel(FDevice->GetUserSecurityLevel());
    if (FDevice)
        SetTarget(FDevice->DeviceParameterHolder(), FDevice->DeviceHARTEngine()->DeviceIdentData());
    else
        SetTarget(nullptr, nullptr);
    ShowDeviceType(FDeviceInfo);
    if (FDevice)
        ConnectToNetwork();
}

void TDeviceParameterEditorForm::SetTarget(TParameterHolder* Holder, TDeviceIdentData* Identity)
{
    const bool listShowsTarget = ParameterList_Frame->GetParameterHolder() == FParameterHolder && FParameterHolder;
    // The rows that wait are the target's: a new target's are those of its holder, so that an apply of a set
    // loaded before gives them back and a download leaves them out.
    const bool newTarget = (Holder ? Holder : FOwnParameterHolder) != FParameterHolder;
    FParameterHolder = Holder ? Holder : FOwnParameterHolder;
    if (newTarget)
        FWaitingRows.Remember(*FParameterHolder->GetParameters());
    FDeviceInfo = Identity ? Identity : FOwnDeviceInfo;
    FSaveAndLoader->SetSaveLoadParameterHolder(FParameterHolder);
    FSaveAndLoader->SetDeviceInfo(FDeviceInfo);
    if (listShowsTarget)
        ParameterList_Frame->SetParameterHolder(FParameterHolder);
}

void TDeviceParameterEditorForm::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation != TOperation::opRemove)
        return;
    if (AComponent == FDevice) {
        // The engine goes with the device, and its listeners with it.
        FListenedEngine = nullptr;
        DisconnectFromNetwork();
        FDevice = nullptr;
        if (!IsDestroying())
            SetTarget(nullptr, nullptr);
    }
}

void TDeviceParameterEditorForm::ShowDeviceType(const TDeviceIdentData* Identity)
{
    // The box lists the models of the maker's type table; a model it does not hold (the K700) selects none.
    if (Identity && IsKnownDeviceTypeID(Identity->GetTypeID(), ModelManufacturerID(Identity->GetFactoryID())))
        DeviceType_ComboBox->SetCaptionValueInInteger(Identity->GetTypeID());
    else
        DeviceType_ComboBox->SetItemIndex(-1);
}

void TDeviceParameterEditorForm::SetUserSecurityLevel(uint8_t Value)
{
    FUserSecurityLevel = Value;
    ParameterList_Frame->SetUserSecurityLevel(Value);
    // A loaded set is checked at the same level: what the user may not write is refused, never sent.
    FSaveAndLoader->SetUserSecurityLevel(Value);
}

void TDeviceParameterEditorForm::SetDownloadModeEnabled(bool Value)
{
    FDownloadModeEnabled = Value;
    DownloadGomb->setVisible(Value);
    if (!Value)
        DownloadGomb->setEnabled(false);
}

QString TDeviceParameterEditorForm::LoadedDeviceTypeText() const
{
    return LoadedDeviceTypeLabel->text();
}

QString TDeviceParameterEditorForm::StatusPanelText(int Index) const
{
    return Index >= 0 && Index < static_cast<int>(FStatusPanels.size()) ? FStatusPanels[Index]->PanelText() : QString();
}

void TDeviceParameterEditorForm::LoadedDeviceInfo(TDeviceIdentData* Loaded)
{
    SetLoadedTypeText(EditorLoadedTypeText(Loaded));
}

void TDeviceParameterEditorForm::SetLoadedTypeText(const TLoadedTypeText& Text)
{
    LoadedDeviceTypeLabel->setText(Text.Text);
    // The form's floor of 180 overrides the label's own minimum: keep room for the whole text, so a long
    // type name or the "Unknown (...)" text is never cut.
    LoadedDeviceTypeLabel->setMinimumWidth(0);
    LoadedDeviceTypeLabel->setMinimumWidth(
        std::max(LoadedTypeLabelMinWidth, LoadedDeviceTypeLabel->sizeHint().width()));
    QPalette palette = LoadedDeviceTypeLabel->palette();
    palette.setColor(QPalette::Window, Text.Known ? palette.color(QPalette::Button) : QColor(Qt::yellow));
    LoadedDeviceTypeLabel->setPalette(palette);
}

void TDeviceParameterEditorForm::SetDeviceTypeLines(const QStringList& Lines)
{
    TMyBaseCustomComboBox* box = DeviceType_ComboBox;
    box->SetItems(Lines);
    int widest = 0;
    for (const QString& line : Lines)
        widest = std::max(
            widest, box->fontMetrics().horizontalAdvance(line.section(box->GetCaptionValueSeparator(), 0, 0)));
    // The box shows only the caption of a line; the style adds its frame, margins and arrow.
    QStyleOptionComboBox option;
    option.initFrom(box);
    const QSize text(widest, box->fontMetrics().height());
    box->setMinimumWidth(
        std::max(box->minimumWidth(), box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, box).width()));
}

// ---- Wait dialog ----

void TDeviceParameterEditorForm::ShowWait(const QString& Title, int Maximum, bool Progress, bool Cancel)
{
    FWaitProgressForm->SetMessageTitle(Title);
    FWaitProgressForm->SetMessageStr(QString());
    FWaitProgressForm->SetProgressBarState(Maximum, Progress);
    FWaitProgressForm->SetCancelAbortGombVisible(Cancel);
    FWaitProgressForm->Show();
    QWidget* around = isVisible() ? static_cast<QWidget*>(this) : QApplication::activeWindow();
    if (isVisible())
        setEnabled(false);
    FWaitProgressForm->FormRepozToOwnerFormPoz(around, TFormPozType::fp_Center);
}

void TDeviceParameterEditorForm::HideWait()
{
    setEnabled(true);
    FWaitProgressForm->hide();
    FWaitProgressForm->SetCancelAbortGombVisible(false);
    FWaitProgressForm->OnAbortDevice = nullptr;
}

// ---- Loading ----

QString TDeviceParameterEditorForm::ShowLoadDialogAndGetLoadFileName()
{
    return UserDialogs()
        .OpenFileName(tr("Load parameters from file..."), ParameterOpenFilter(true), QString())
        .value_or(QString());
}

QString TDeviceParameterEditorForm::ShowSaveDialogAndGetSaveFileName()
{
    const std::optional<TParameterSaveName> name = AskParameterSaveFileName();
    if (!name)
        return {};
    FSaveFileOverWrite = name->OverWrite;
    return name->FileName;
}

void TDeviceParameterEditorForm::LoadPressed()
{
    LoadSet();
}

void TDeviceParameterEditorForm::LoadSet()
{
    QString name = FLoadFilename;
    if (name.isEmpty())
        name = ShowLoadDialogAndGetLoadFileName();
    if (name.isEmpty())
        return;
    FWaitingRows.ConfirmHeldAndRemember(*FParameterHolder->GetParameters());
    FNewParamHolderLoadedOk = false;
    FAnyError = false;
    FCheckRan = false;
    FCheckPassed = false;
    ApplyGomb->setEnabled(false);
    DownloadGomb->setEnabled(false);
    SetLoadedTypeText({ QStringLiteral("-"), true });
    ParameterList_Frame->SetParameterHolder(FSaveAndLoader->GetTemporaryParameterHolder());

    ShowWait(tr("Loading parameters..."), 0, true, true);
    FWaitProgressForm->OnAbortDevice = [this](TObject*) {
        if (TBaseHARTNetwork* network = OwnerNetwork())
            network->CancelSingleBatch();
    };
    FSaveAndLoader->LoadFromFile(name);
    HideWait();
    FLoadFilename.clear();
    const int32_t code = FSaveAndLoader->LastErrorCodeATLoad();
    // An unknown kind that the loader could name (an empty file, UTF-16 text) says what it is as well, and so
    // does a header fault the loader named (a record count that does not read).
    const QString& named = FSaveAndLoader->LastLoadErrorText();
    const QString namedLine = named.isEmpty() ? QString() : QStringLiteral("\r\n") + named;
    if (code == SettingsFileError::UnknownFileKind)
        UserDialogs().MessageDlg(tr("The file format is unknown!\r\nCould not load data!") + namedLine,
            TMsgDlgType::mtError, { TMsgDlgBtn::mbOK });
    else if (code == SettingsFileError::BadHeader)
        UserDialogs().MessageDlg(
            Format(tr("File load error (%d)!"), { code }) + namedLine, TMsgDlgType::mtError, { TMsgDlgBtn::mbOK });
    else if (ParameterLoadFailed(code))
        UserDialogs().MessageDlg(tr("The parameters failed to load!\r\nCheck the file!") + QStringLiteral("\r\n")
                + SettingsFileLoadReason(code, FSaveAndLoader->LastLoadErrorText()),
            TMsgDlgType::mtError, { TMsgDlgBtn::mbOK });
    UpdateCheckedButtons();
}

void TDeviceParameterEditorForm::CheckFinished()
{
    if (FCheckPassed) {
        FNewParamHolderLoadedOk = true;
        if (!FQuickMode)
            UserDialogs().MessageDlg(tr("The checking parameters are completed successfully!\r\nThe new parameter "
                                        "values to download the device, please click the \"Download\" button!"),
                TMsgDlgType::mtInformation, { TMsgDlgBtn::mbOK });
        ParameterList_Frame->SetParameterHolder(FParameterHolder);
        DownloadGomb->setEnabled(FDownloadModeEnabled);
        ApplyGomb->setEnabled(false);
        FAnyError = false;
        return;
    }
    FAnyError = true;
    UserDialogs().MessageDlg(tr("Error checking of the parameters!\r\nPlease check it out and choose the right from "
                                "the table and click on the \"Apply\" button!"),
        TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
    ApplyGomb->setEnabled(true);
    DownloadGomb->setEnabled(false);
}

void TDeviceParameterEditorForm::LoadCompleted(int32_t Count, int32_t Code)
{
    HideWait();
    if (Count > 0)
        FWaitingRows.GiveBack(*FParameterHolder->GetParameters());
    // Told before anything of the set can be sent, the quick mode's own download included.
    if (const QString warning = SettingsFileLoadWarning(Code); !warning.isEmpty())
        UserDialogs().MessageDlg(warning, TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
    // The check gave the loaded items their groups, statuses and ticks without telling the list.
    ParameterList_Frame->RebuildList();
    if (FCheckRan)
        CheckFinished();
    FCheckRan = false;
    if (Count > 0)
        FNewParamHolderLoadedOk = true;
    else if (ParameterList_Frame->AktParameterNum() > 0)
        ApplyGomb->setEnabled(true);
    if (FQuickMode && FDownloadModeEnabled && FNewParamHolderLoadedOk)
        DownloadPressed();
}

// ---- Apply, checks and saving ----

void TDeviceParameterEditorForm::ApplyPressed()
{
    if (FSaveAndLoader->ApplyParameter() == 0) {
        UserDialogs().MessageDlg(tr("The selected one or more parameters are not applicable or not relevant value!\r\n"
                                    "Please correct their value, or choose the correct parameters, and click the "
                                    "\"Apply\" button to continue!"),
            TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
        return;
    }
    FWaitingRows.GiveBack(*FParameterHolder->GetParameters());
    FNewParamHolderLoadedOk = true;
    FAnyError = false;
    ParameterList_Frame->SetParameterHolder(FParameterHolder);
    DownloadGomb->setEnabled(FDownloadModeEnabled);
    ApplyGomb->setEnabled(false);
    UpdateCheckedButtons();
    if (FExitOnApplyComplete) {
        FParameterHolder->GetParameters()->BeginUpdate();
        UserDialogs().MessageDlg(
            tr("The selected parameters are successfully loaded!"), TMsgDlgType::mtInformation, { TMsgDlgBtn::mbOK });
        FParameterHolder->GetParameters()->EndUpdate();
        done(static_cast<int>(TModalResult::mrOk));
    }
}

int TDeviceParameterEditorForm::CheckedCount(const TParameterHolder* Holder) const
{
    if (!Holder)
        return 0;
    if (Holder != FParameterHolder)
        return Holder->GetParameters()->GetParamCheckedNum();
    const TParameterItems* items = Holder->GetParameters();
    int count = 0;
    for (int i = 0; i < items->Count(); ++i)
        if (const TParameterItem* item = items->GetItem(i); item->GetUsed() && DownloadTakes(*item))
            ++count;
    return count;
}

bool TDeviceParameterEditorForm::WaitsForAnotherWindow(const TParameterItem& Item) const
{
    return FDevice && FWaitingRows.Waits(Item.GetParameterNumberID());
}

bool TDeviceParameterEditorForm::DownloadTakes(const TParameterItem& Item) const
{
    return Item.GetChecked() && !WaitsForAnotherWindow(Item);
}

void TDeviceParameterEditorForm::UpdateCheckedButtons()
{
    const bool any = CheckedCount(ParameterList_Frame->GetParameterHolder()) > 0;
    SaveGomb->setEnabled(any);
    ParameterList_Frame->Action_SaveToFile->setEnabled(any);
    DownloadGomb->setEnabled(any && FDownloadModeEnabled && !FAnyError && FNewParamHolderLoadedOk);
}

void TDeviceParameterEditorForm::SaveToFilePressed()
{
    TParameterHolder* shown = ParameterList_Frame->GetParameterHolder();
    if (shown != FParameterHolder || !shown) {
        SaveHolder(shown);
        return;
    }
    // The file holds the set the list shows: a row that waits for another window (not shown) is left out,
    // and keeps its tick for that window.
    TParameterItems* items = shown->GetParameters();
    const TKeptMarks kept(*items);
    for (int i = 0; i < items->Count(); ++i)
        if (TParameterItem* item = items->GetItem(i); item->GetChecked() && !DownloadTakes(*item))
            item->SetChecked(false);
    SaveHolder(shown);
}

bool TDeviceParameterEditorForm::SaveHolder(TParameterHolder* Holder, const QString& LeftOut)
{
    const TParameterItems* items = Holder ? Holder->GetParameters() : nullptr;
    if (!items || (items->GetParamCheckedNum() == 0 && items->GetDownloadUploadCheckedNum() == 0))
        return false;
    QString name = FSaveFilename;
    if (name.isEmpty())
        name = ShowSaveDialogAndGetSaveFileName();
    if (name.isEmpty())
        return false;
    ShowWait(tr("Saving parameters..."), 0, true, false);
    TParameterHolder* previous = FSaveAndLoader->GetSaveLoadParameterHolder();
    FSaveAndLoader->SetSaveLoadParameterHolder(Holder);
    const int32_t saved = FSaveAndLoader->SaveToFile(name, FSaveFileOverWrite);
    HideWait();
    const TParameterSaveReport report = ParameterSaveReport(saved, FSaveAndLoader->LastErrorCodeATSave() != 0, LeftOut);
    UserDialogs().MessageDlg(report.Text, report.Type, { TMsgDlgBtn::mbOK });
    FSaveAndLoader->SetSaveLoadParameterHolder(previous);
    FSaveFilename.clear();
    FSaveFileOverWrite = false;
    return saved > 0;
}

// ---- Quick calls ----

int TDeviceParameterEditorForm::LoadFromFile(bool DownloadMode, const QString& FileName)
{
    FQuickMode = true;
    FAnyError = false;
    FExitOnDownloadComplete = true;
    SetDownloadModeEnabled(DownloadMode);
    FLoadFilename = FileName;
    LoadSet();
    int result = 0;
    if (FAnyError && FShowFormATFoundError)
        result = exec();
    if (!FAnyError && FNewParamHolderLoadedOk)
        result = 1;
    FQuickMode = false;
    FAnyError = false;
    FExitOnDownloadComplete = false;
    return result;
}

int TDeviceParameterEditorForm::SaveToFile(const QString& FileName)
{
    FQuickMode = true;
    FAnyError = false;
    TParameterItems* items = FParameterHolder->GetParameters();
    // The save ticks what it writes in the device's own list; the ticks and marks a Send or a download
    // would take stay as they were. A file of the device's values holds only values the device gave: a row
    // it refused to read, one a read never reached and an edit not sent are left out, and the message names
    // them.
    const TKeptMarks kept(*items);
    const TDeviceSavePick pick = DeviceSavePick(*items);
    for (int i = 0; i < items->Count(); ++i)
        items->GetItem(i)->SetChecked(false);
    for (TParameterItem* item : pick.Takes)
        item->SetChecked(true);
    FSaveFilename = FileName;
    FSaveFileOverWrite = true;
    const QString leftOut = DeviceSaveLeftOutText(pick.LeftOut);
    // Nothing to write (every row not read, an edit waiting, or none used): no file, and the user hears so.
    if (pick.Takes.isEmpty()) {
        const TParameterSaveReport report = NothingToSaveReport(leftOut);
        UserDialogs().MessageDlg(report.Text, report.Type, { TMsgDlgBtn::mbOK });
        FSaveFilename.clear();
        FSaveFileOverWrite = false;
        return 0;
    }
    return SaveHolder(FParameterHolder, leftOut) ? 1 : 0;
}

// ---- Showing ----

void TDeviceParameterEditorForm::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    CallEvent(OnWindowShow, static_cast<TObject*>(this));
    if (FDevice && !FConnectedHARTNetwork)
        ConnectToNetwork();
    PostWindowMessage(this, AfterShowMessage);
}

bool TDeviceParameterEditorForm::event(QEvent* Event)
{
    if (Event->type() == TWindowMessage::EventType()) {
        if (static_cast<TWindowMessage*>(Event)->Msg == AfterShowMessage) {
            CallEvent(OnWindowAfterShow, static_cast<TObject*>(this));
            if (FAnyError && FShowFormATFoundError) {
                ParameterList_Frame->SetFocusParameterListView();
                FQuickMode = false;
            }
        }
        return true;
    }
    return QDialog::event(Event);
}

void TDeviceParameterEditorForm::changeEvent(QEvent* Event)
{
    QDialog::changeEvent(Event);
    if (Event->type() == QEvent::WindowStateChange && isMinimized())
        if (QWidget* main = parentWidget() ? parentWidget()->window() : nullptr)
            main->showMinimized();
}

void TDeviceParameterEditorForm::reject()
{
    done(static_cast<int>(TModalResult::mrCancel));
}
