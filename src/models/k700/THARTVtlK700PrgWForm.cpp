/*
 * Assembles the K700 programming window and holds the operations of its Special and "Threshold
 * settings" pages. The constructor makes the parameter model, then the pages, and hooks the bridge
 * between the two models after them; AfterConstruction sets the modes and what is read at showing.
 * A device operation follows one path: the user is asked where needed, the engine prepares a
 * batch, and StartPrepared starts it or tells why there is none. The threshold lists work directly
 * on the user set in the engine's descriptor, so UpdateThresholdPageState has to bind them again
 * after an edit or a file load. The security level decides what the user may operate and is passed
 * on to the engine and the parameter model.
 */
#include "models/k700/THARTVtlK700PrgWForm.h"

#include "controls/ComposedRowParts.h"
#include "controls/DevErrorMasksHolder.h"
#include "devicewindows/TDeviceInfoBox.h"
#include "devicewindows/rules/RowValues.h"
#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TTHSettingsType.h"
#include "echo/TThresholdCurveDescriptorSettings.h"
#include "echowindows/TThresholdSettingsListView.h"
#include "echowindows/ThresholdEditHold.h"
#include "echowindows/rules/ThresholdFileRules.h"
#include "hart/FastPageSetting.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_VtlGenericTypes.h"
#include "hart/TParameterTransfer.h"
#include "models/common/rules/ModelWindowRules.h"
#include "models/k700/K700Identity.h"
#include "models/k700/engine/THART_VtlK700.h"
#include "models/k700/rules/K700PrgWindowRules.h"
#include "models/k700/rules/TVtlDefHMSUnitCodeTableOneDevice.h"
#include "params/THARTUnitCodeTableComp.h"
#include "params/THARTValueConverter.h"
#include "params/TParameterHolderEventLinks.h"
#include "params/TParameterHolderV3.h"
#include "params/TParameterItems.h"
#include "params/TParameterItemsPHV3EventLink.h"
#include "platform/UserDialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QPushButton* K700PrgButton(const QString& Caption, const char* Name, QWidget* Parent)
{
    auto* button = new QPushButton(Caption, Parent);
    button->setObjectName(QLatin1String(Name));
    return button;
}

} // namespace

THARTVtlK700PrgWForm::THARTVtlK700PrgWForm(
    THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder, TK700ProgWindowVariant aVariant)
    : TVtlServicePrgWForm(AOwner, aParameterHolder)
    , FVariant(aVariant)
{
    setObjectName(aVariant == TK700ProgWindowVariant::K700 ? QStringLiteral("THARTVtlK700PrgWForm")
                                                           : QStringLiteral("THARTVtlKR700PrgWForm"));
    // Room for the Basic pages' frames (the measurement page with its diagram, the outputs page with its
    // relay diagram) without scrolling.
    setFixedSize(std::max(width(), 960), std::max(height(), 680));
    // The model has to exist before any security level is shown, because ShowUserSecurityLevel
    // uses FParameterHolderV3 without testing it.
    CreateParameterModel();
    // The factory name is read from the information box and handed back unchanged, so the plain
    // window keeps the one already there. SetEditionTexts can replace it later.
    ApplyFormTexts({ K700ProgWindowModelText(FVariant), K700ProgWindowDeviceTab(FVariant),
        K700ProgWindowDeviceName(FVariant), DeviceInfoBox()->GetDeviceFactoryName() });
    BuildSpecialGroups();
    BuildThresholdPage();
    BuildSimulationGroup();
    BuildEchoMapPage();
    BuildErrorMaskPage();
    BuildBasicPages();
    HookParameterBridge();
    // The program's fast page choice, as the main window's menu last set it.
    if (auto* engine = dynamic_cast<THART_VtlGenWithRWTableCmds*>(AOwner))
        engine->SetUserFastTableByPageReadWriteModeEnabled(ProgramFastPageRWModeEnabled());
}

THARTVtlK700PrgWForm::~THARTVtlK700PrgWForm()
{
    // The lists are child widgets and are destroyed only by the base class, after this body.
    // Detached here, they no longer point into the engine's threshold set by then.
    MainThresholdSettingsLV->SetThresholdSettingsHolder(nullptr);
    MaskThresholdSettingsLV->SetThresholdSettingsHolder(nullptr);
    if (THART_VtlK700* engine = K700Engine())
        engine->SetUserRemoteModeSettingsToDefault();
    // Members are destroyed after this body, so both parameter models can still be reached while
    // the links are taken off.
    UnhookParameterBridge();
}

void THARTVtlK700PrgWForm::AfterConstruction()
{
    THARTVtlGenericPrgWForm::AfterConstruction();
    FSuperUserSecurityLevelPossible = true;
    FCalUserSecurityLevelPossible = false;
    FServiceUserSecurityLevelPossible = true;
    SetEnabledUserSecurityLevelChange(true);
    // The device status and the parameters are read when the window shows.
    SetDownloadSettingATFormShow({ TDwnlSetATFormShow::t_dwnl_status, TDwnlSetATFormShow::t_dwnl_pr_settings });
    SetRootElemTabSheetOn(true);
    SetProfileModeOn(true);
    SetBasicAdvancedMode(true);
    SelectTreeIndex(0);
    SetDownloadDeviceSettingsButtonOn(true);
    SetDownloadDeviceSettingsButtonEnabled(true);
    // The older holder is the device object's: it keeps what earlier windows left in it (their values, an
    // edit declined at closing, their marks), none of which is this window's.
    if (TParameterItems* old = ParameterItems())
        TParameterTransfer::TakeNothingOver(*old);
    // Comes after the work on the older holder, so that nothing done to its rows above leaves the
    // window marked as changed.
    ClearDevSettingsChanged();
    FOldRowsBridged = true;
}

// Gives null for an engine of another type as well as for none, so the result has to be tested
// before use.
THART_VtlK700* THARTVtlK700PrgWForm::K700Engine() const
{
    return dynamic_cast<THART_VtlK700*>(VtlEngine());
}

void THARTVtlK700PrgWForm::ApplyFormTexts(const TModelWindowTexts& Texts)
{
    setWindowTitle(Texts.Caption);
    // The device page heads the page tree, which the window builds after the constructors.
    DevicePrgPageControl->setTabText(0, Texts.DeviceTab);
    DeviceInfoBox()->SetDeviceName(Texts.DeviceName);
    DeviceInfoBox()->SetDeviceFactoryName(Texts.FactoryName);
}

// The variant is passed as a plain number, so the enumerator values must agree with the way the
// model identity numbers its variants.
void THARTVtlK700PrgWForm::SetEditionTexts(const TModelIdentity& Model)
{
    ApplyFormTexts(ModelEditionTexts(Model, static_cast<int>(FVariant)));
}

QString THARTVtlK700PrgWForm::DevicePageCaption() const
{
    return DevicePrgPageControl->tabText(0);
}

// ---- Information box ----

void THARTVtlK700PrgWForm::UpdateDeviceInfoParamItem(int Index, const THART_VtlGenericParamItem& Item)
{
    TDeviceInfoBox* box = DeviceInfoBox();
    // A version sent as no number is none.
    const std::optional<double> value = ReplyRowValue(Item);
    switch (Index) {
    // Cases 95 and 96 both start from the text now in the box, so the part that the other reply
    // wrote earlier can be kept whichever comes first.
    case 95:
        box->SetDeviceSW_Version(K700SoftwareTextWithCoProc(box->GetDeviceSW_Version(), value));
        break;
    // The reply only triggers the refresh: the main version shown is taken from the engine's
    // identification data, not from Item.
    case 96:
        if (const THART_VtlK700* engine = K700Engine()) {
            const TDevInfoFwVersionType& main = engine->DeviceIdentData()->GetDevFwInfo().MainCFwVer;
            box->SetDeviceSW_Version(
                K700SoftwareTextWithMain(box->GetDeviceSW_Version(), main.SpecVer, main.MajorVer, main.MinorVer));
        }
        ApplyEchoMapUse();
        break;
    case 98:
        // A reply without a number clears the hardware version instead of leaving an earlier one
        // standing.
        box->SetDeviceHW_Version(value ? DR600HardwareVersionText(*value) : QString());
        break;
    default:
        // Every other number is offered to the simulation fields, with the raw value and not the
        // checked one from above.
        UpdateSimulationParamItem(Index, Item.Value);
        break;
    }
}

// ---- Special page ----

void THARTVtlK700PrgWForm::BuildSpecialGroups()
{
    TotalizerGroupBox = new QGroupBox(tr("Totalizer"), SpecialTabSheet);
    TotalizerGroupBox->setObjectName(QStringLiteral("TotalizerGroupBox"));
    ClearTOT1Gomb = K700PrgButton(tr("Clear &TOT1"), "ClearTOT1Gomb", TotalizerGroupBox);
    auto* totalizer = new QHBoxLayout(TotalizerGroupBox);
    totalizer->addWidget(ClearTOT1Gomb);
    totalizer->addStretch(1);

    FactoryResetGroupBox = new QGroupBox(tr("Factory Reset"), SpecialTabSheet);
    FactoryResetGroupBox->setObjectName(QStringLiteral("FactoryResetGroupBox"));
    FactoryResetModeComboBox = new QComboBox(FactoryResetGroupBox);
    FactoryResetModeComboBox->setObjectName(QStringLiteral("FactoryResetModeComboBox"));
    // The longest mode would widen the page beyond the window.
    FactoryResetModeComboBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    FactoryResetModeComboBox->setMinimumContentsLength(16);
    // Each entry carries its mode code as item data, which SendSelectedFactoryReset reads back, so
    // the order of the entries has no meaning. The captions belong to the rules table and are
    // looked up in its translation context; tr would search this class's.
    for (const TK700FactoryResetMode& mode : K700FactoryResetModes())
        FactoryResetModeComboBox->addItem(
            QCoreApplication::translate("K700PrgWindowRules", mode.Caption), int(mode.Mode));
    SendFactoryResetGomb
        = K700PrgButton(tr("Send selected &Reset command"), "SendFactoryResetGomb", FactoryResetGroupBox);
    auto* modeLabel = new QLabel(tr("Reset &mode:"), FactoryResetGroupBox);
    modeLabel->setBuddy(FactoryResetModeComboBox);
    auto* reset = new QHBoxLayout(FactoryResetGroupBox);
    reset->addWidget(modeLabel);
    reset->addWidget(FactoryResetModeComboBox, 1);
    reset->addWidget(SendFactoryResetGomb);
    FactoryResetGroupBox->setVisible(false);

    // Above the page's closing stretch.
    if (auto* layout = qobject_cast<QVBoxLayout*>(SpecialTabSheet->layout())) {
        // The position is counted anew for each insertion. With three entries and the stretch at
        // index 2, the totalizer group goes to 2 and moves the stretch to 3; the reset group then
        // goes to 3. Both end up above the stretch, in this order.
        layout->insertWidget(layout->count() - 1, TotalizerGroupBox);
        layout->insertWidget(layout->count() - 1, FactoryResetGroupBox);
    }
    connect(ClearTOT1Gomb, &QPushButton::clicked, this, [this] { ClearTOT1(); });
    connect(SendFactoryResetGomb, &QPushButton::clicked, this, [this] { SendSelectedFactoryReset(); });
}

void THARTVtlK700PrgWForm::ShowUserSecurityLevel(uint8_t Level)
{
    THARTVtlGenericPrgWForm::ShowUserSecurityLevel(Level);
    ShowEchoPageSecurityLevel(Level);
    ShowSimulationSecurityLevel();
    THART_VtlK700* engine = K700Engine();
    // A copy of the engine's settings is changed in one element and written back, so the other
    // remote modes stay as they were. Without an engine the change is simply lost.
    TRemoteModeEnTypes remote = engine ? engine->GetUserRemoteModeSettings() : TRemoteModeEnTypes {};
    if (K700FactoryResetEnabled(Level)) {
        remote.Include(TRemoteModeEnType::tRemMEnT_FactCalMode);
        // Once shown the group stays; below the service level it is not usable.
        FactoryResetGroupBox->setVisible(true);
    } else {
        // Going down from level 127 takes the factory mode back from the engine; the group, by
        // then visible, is disabled below.
        remote.Exclude(TRemoteModeEnType::tRemMEnT_FactCalMode);
    }
    FactoryResetGroupBox->setEnabled(K700FactoryResetEnabled(Level));
    if (engine)
        engine->SetUserRemoteModeSettings(remote);
    FParameterHolderV3->SetActualUserTypeAccessLevel(K700AccessLevelOf(Level));
    ApplyErrorMaskEnabledStates();
}

// Without a network this returns false and shows nothing, even when a text was given. An empty
// text makes a preparation that built nothing end silently, as the TOT1 clearing and the selected
// factory reset do.
bool THARTVtlK700PrgWForm::StartPrepared(bool Prepared, TSystemStatus Status, const QString& NothingPrepared)
{
    if (!Network())
        return false;
    if (Prepared)
        return StartPreparedBatch(true, Status);
    if (!NothingPrepared.isEmpty())
        UserDialogs().MessageDlg(NothingPrepared, TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
    return false;
}

void THARTVtlK700PrgWForm::ClearTOT1()
{
    THART_VtlK700* engine = K700Engine();
    if (!engine)
        return;
    if (UserDialogs().MessageDlg(
            tr("Really delete the value TOT1?"), TMsgDlgType::mtWarning, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo })
        != TModalResult::mrYes)
        return;
    // Asked only after the Yes, so a user who declines never meets the password question. A
    // refused password ends the operation before anything is prepared.
    if (!AskDevicePasswordWhenLocked())
        return;
    if (TBaseHARTNetwork* network = Network())
        network->ClearDetectAndBacthcmdIndex();
    engine->PrepareTOT1ClearBatch();
    // The preparation is judged by its result: an empty batch list means there is nothing to
    // start.
    StartPrepared(!engine->IsBatchListEmpty(), TSystemStatus::sys_stat_SendSettings, {});
}

void THARTVtlK700PrgWForm::SendSelectedFactoryReset()
{
    THART_VtlK700* engine = K700Engine();
    // The level is tested here as well as through the disabled group, since this method is public
    // and can be called without the button. An index below 0 means no selection; its empty data
    // would turn into mode 0 in the next step.
    if (!engine || !K700FactoryResetEnabled(GetUserSecurityLevel()) || FactoryResetModeComboBox->currentIndex() < 0)
        return;
    const auto mode = static_cast<uint8_t>(FactoryResetModeComboBox->currentData().toInt());
    // An empty question means that the mode is sent without asking. When there is one, only an
    // explicit Yes goes on; any other result of the dialog sends nothing.
    const QString question = K700FactoryResetQuestion(mode);
    if (!question.isEmpty()
        && UserDialogs().MessageDlg(question, TMsgDlgType::mtWarning, { TMsgDlgBtn::mbNo, TMsgDlgBtn::mbYes })
            != TModalResult::mrYes)
        return;
    StartPrepared(engine->PreapreFactoryResetWithOnlyMode(mode), TSystemStatus::sys_stat_SendSettings, {});
}

// ---- Threshold settings page ----

void THARTVtlK700PrgWForm::BuildThresholdPage()
{
    QWidget* page = AddPage(QStringLiteral("ThresholdSettingsTabSheet"), tr("Threshold settings"));
    auto* mainGroup = new QGroupBox(tr("Main Threshold Settings"), page);
    mainGroup->setObjectName(QStringLiteral("MainThresholdSettingsGroupBox"));
    MainThresholdSettingsLV = new TThresholdSettingsListView(mainGroup);
    MainThresholdSettingsLV->setObjectName(QStringLiteral("MainThresholdSettingsLV"));
    MainThresholdSettingsLV->setAccessibleName(mainGroup->title());
    (new QVBoxLayout(mainGroup))->addWidget(MainThresholdSettingsLV);
    auto* maskGroup = new QGroupBox(tr("Mask Threshold Settings"), page);
    maskGroup->setObjectName(QStringLiteral("MaskThresholdSettingsGroupBox"));
    MaskThresholdSettingsLV = new TThresholdSettingsListView(maskGroup);
    MaskThresholdSettingsLV->setObjectName(QStringLiteral("MaskThresholdSettingsLV"));
    MaskThresholdSettingsLV->setAccessibleName(maskGroup->title());
    (new QVBoxLayout(maskGroup))->addWidget(MaskThresholdSettingsLV);

    struct TThresholdButton {
        const char* Name;
        QString Caption;
        void (THARTVtlK700PrgWForm::*Operation)();
    };
    // The order of the entries is part of the layout: the loop below puts entries 0 to 2 on the
    // device row and entries 3 and 4 on the file row. Another device button has to stand before
    // the file entries, with the limit of 3 raised to match.
    const TThresholdButton buttons[] = {
        { "RefreshThresholdSettingsGomb", tr("Re&fresh Threshold settings"),
            &THARTVtlK700PrgWForm::RefreshThresholdSettings },
        { "SendThresholdSettingsGomb", tr("Se&nd Threshold settings"), &THARTVtlK700PrgWForm::SendThresholdSettings },
        { "ResetThresholdSettingsGomb", tr("Reset Threshold settin&gs"),
            &THARTVtlK700PrgWForm::ResetThresholdSettings },
        { "LoadThresholdSettingsFromFileGomb", tr("&Load Th. settings from file"),
            &THARTVtlK700PrgWForm::LoadThresholdSettingsFromFile },
        { "SaveThresholdSettingsToFileGomb", tr("Sa&ve Th. settings to file"),
            &THARTVtlK700PrgWForm::SaveThresholdSettingsToFile },
    };
    // The device buttons on one row, the file buttons on the next.
    auto* deviceRow = new QHBoxLayout;
    auto* fileRow = new QHBoxLayout;
    int index = 0;
    for (const TThresholdButton& b : buttons) {
        QPushButton* button = K700PrgButton(b.Caption, b.Name, page);
        // The member pointer is copied into the lambda, because the table is local and gone by the
        // time a button is clicked.
        connect(button, &QPushButton::clicked, this, [this, op = b.Operation] { (this->*op)(); });
        // Only the Send and Save buttons are remembered, as they need a known threshold set.
        // Refresh, Reset and Load stay usable without one, since they are the ways to get it.
        if (b.Operation == &THARTVtlK700PrgWForm::SendThresholdSettings)
            SendThresholdSettingsGomb = button;
        if (b.Operation == &THARTVtlK700PrgWForm::SaveThresholdSettingsToFile)
            SaveThresholdSettingsToFileGomb = button;
        (index++ < 3 ? deviceRow : fileRow)->addWidget(button);
    }
    deviceRow->addStretch(1);
    fileRow->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(mainGroup, 1);
    layout->addWidget(maskGroup, 1);
    layout->addLayout(deviceRow);
    layout->addLayout(fileRow);

    using S = TShowColumnsSetting;
    // Both lists get the same behaviour from this one place and differ only in their columns; the
    // mask list below adds the distance width.
    const auto setUp = [this](TThresholdSettingsListView* List, TShowColumnsSettings Columns) {
        List->SetShowColumnsSettings(Columns);
        List->CreateDefaultColumns();
        List->SetEditModeOnAccessSettings({ TEditModeOnAccessSetting::emas_EditItem });
        // A value that is not valid appears as a dash, so a leftover number is not mistaken for a
        // setting.
        List->GetValueValidVisibilitySettings()->SetShowNotValidValue(false);
        List->GetValueValidVisibilitySettings()->SetNotValidValueReplacmentText(QStringLiteral("-"));
        List->SetEnabledValueStr(QStringLiteral("true"));
        List->SetDisabledValueStr(QStringLiteral("false"));
        // The names, values and headers are read whole; the page has room beside the columns.
        List->SetFitColumnsToContents(true);
        // Edited in place, as the diagram's lists are: the threshold maps are recomputed from the point
        // the editor changed, not from a copy taken back after the recomputation.
        List->SetOnlineValueEditModeOn(true);
        List->SetEditModeOn(true);
        // The sending list and the column argument are ignored: a point of either list goes
        // through the same editor. The lambda holds the window's pointer, and the lists are the
        // window's children.
        List->OnUserEditItem = [this](TObject*, TThresholdSettingsItem* Item, bool& Success, TShowColumnsSettings) {
            EditThresholdPoint(Item, Success);
        };
    };
    setUp(MainThresholdSettingsLV, { S::SColSet_ADCValue, S::SColSet_Distance });
    setUp(MaskThresholdSettingsLV,
        { S::SColSet_ADCValue, S::SColSet_Distance, S::SColSet_DistanceWidthIfTypeIsMaskThItem });

    // Gives the page its first state; while no set is known, the lists stay unbound and Send and
    // Save are disabled.
    UpdateThresholdPageState();
}

void THARTVtlK700PrgWForm::UpdateThresholdPageState()
{
    const THART_VtlK700* engine = K700Engine();
    TThresholdCurveDescriptorSettings* descriptor = engine ? engine->ThresholdCurveDescriptorSettings() : nullptr;
    // The descriptor is tested first: without an engine it is null, and the test stops before
    // engine is used. The validity flag speaks for a set the device gave, the held flag for one
    // the user edited or loaded.
    const bool known = descriptor
        && K700ThresholdSetKnown(descriptor->GetValid(), engine->EchoInfoStorageHolder()->GetThresholdEditsHeld());
    TTHSettingsType* user = known ? descriptor->GetUserSettingsSet() : nullptr;
    // A null holder unbinds the list, so values shown earlier do not stay on the page once the set
    // is no longer known.
    MainThresholdSettingsLV->SetThresholdSettingsHolder(user ? user->GetMainThresholdSettings() : nullptr);
    MaskThresholdSettingsLV->SetThresholdSettingsHolder(user ? user->GetMaskThresholdSettings() : nullptr);
    SendThresholdSettingsGomb->setEnabled(known);
    SaveThresholdSettingsToFileGomb->setEnabled(known);
}

void THARTVtlK700PrgWForm::EditThresholdPoint(TThresholdSettingsItem* Item, bool& Success)
{
    // Held as the echo diagram's edits are: no echo read replaces it before it is sent.
    const THART_VtlK700* engine = K700Engine();
    // Success goes back to the list that asked for the edit. Without an engine there is no store
    // to hold the edit in, and null is passed.
    Success = EditHeldThresholdPoint(this, Item, engine ? engine->EchoInfoStorageHolder() : nullptr);
    // Runs after a declined edit too, so the lists and buttons match the store whatever the editor
    // did.
    UpdateThresholdPageState();
}

void THARTVtlK700PrgWForm::RefreshThresholdSettings()
{
    // The diagram's unapplied edits and those of this page's list are the same set: asked first.
    if (THART_VtlK700* engine = K700Engine(); engine && MayDiscardThresholdEdits(engine->EchoInfoStorageHolder())) {
        engine->PrepareReadTresholdCurveDescriptorInfo();
        // The text for an empty preparation comes from the device rules table, so it is translated
        // in that table's context and not in this class's.
        StartPrepared(!engine->IsBatchListEmpty(), TSystemStatus::sys_stat_ReadSettings,
            QCoreApplication::translate("K700DeviceRules",
                K700EchoDeviceRequestRow(TK700EchoDeviceRequest::ReadThresholdSettings).NothingPreparedText));
    }
}

void THARTVtlK700PrgWForm::SendThresholdSettings()
{
    if (THART_VtlK700* engine = K700Engine()) {
        engine->PrepareWriteTresholdCurveDescriptorInfo();
        // The refusal reason is fetched after the preparation has run, so it speaks of this
        // attempt. The message is put together in either case but shown only when the batch list
        // is empty.
        StartPrepared(!engine->IsBatchListEmpty(), TSystemStatus::sys_stat_SendSettings,
            K700NothingPreparedMessage(K700EchoDeviceRequestRow(TK700EchoDeviceRequest::ApplyThresholdSettings),
                engine->DescriptorWriteRefusal()));
    }
}

bool THARTVtlK700PrgWForm::MayCloseWithOwnEdits()
{
    THART_VtlK700* engine = K700Engine();
    switch (AskAboutHeldThresholdEditsAtClose(engine ? engine->EchoInfoStorageHolder() : nullptr)) {
    case THeldThresholdEditsAtClose::Close:
        return true;
    // Closing is refused even when no batch could be started, because SendThresholdSettings does
    // not report that. The edits then stay in the window and the user can decide again.
    case THeldThresholdEditsAtClose::Send:
        // As with the parameters: the window stays while the set goes to the device.
        SendThresholdSettings();
        return false;
    case THeldThresholdEditsAtClose::Stay:
        break;
    }
    // Reached for Stay and for any answer the switch does not name, so an unexpected one keeps the
    // window open and loses no edit.
    return false;
}

void THARTVtlK700PrgWForm::ResetThresholdSettings()
{
    RunUserThresholdReset(true);
}

// Takes no mode from the combo box and tests no security level, so it works the same while the
// factory reset group is hidden.
void THARTVtlK700PrgWForm::RunUserThresholdReset(bool Ask)
{
    THART_VtlK700* engine = K700Engine();
    if (!engine)
        return;
    if (Ask
        && UserDialogs().MessageDlg(K700FactoryResetQuestion(K700UserThresholdFromCalibrationMode),
               TMsgDlgType::mtWarning, { TMsgDlgBtn::mbNo, TMsgDlgBtn::mbYes })
            != TModalResult::mrYes)
        return;
    // Here the preparation itself reports whether it built a batch, so the batch list is not
    // looked at.
    StartPrepared(engine->PrepareFactoryResetWithOverwriteUserThresholdWithCalTh(),
        TSystemStatus::sys_stat_SendSettings,
        QCoreApplication::translate("K700DeviceRules",
            K700EchoDeviceRequestRow(TK700EchoDeviceRequest::ResetThresholdSettings).NothingPreparedText));
}

void THARTVtlK700PrgWForm::LoadThresholdSettingsFromFile()
{
    if (const THART_VtlK700* engine = K700Engine())
        LoadHeldThresholdSettingsFile(engine->EchoInfoStorageHolder());
    // A loaded set counts as brought by the user. If the device had given none, both flags were
    // false and the page was empty; after the load the held flag makes the set known, the lists
    // are bound, and Send and Save become usable. A cancelled load just repeats the old state.
    UpdateThresholdPageState();
}

// Does nothing, and says nothing, without a K700 engine. The overwrite question is passed in from
// here, so it is translated in this window's context.
void THARTVtlK700PrgWForm::SaveThresholdSettingsToFile()
{
    if (const THART_VtlK700* engine = K700Engine())
        SaveThresholdSettingsFile(engine->EchoInfoStorageHolder(), tr("The file already exists!\r\nOverwrite?"));
}
