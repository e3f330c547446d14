/*
 * Shows the device settings through one navigation tree that is filled either from the main pages
 * (Advanced) or from a page control nested in the profile page (Basic). The switch button flips
 * the mode flag and rebuilds the tree; the node being left is stored first, so that the way back
 * can select it again. While profile mode is off, a rebuild refreshes only the caption.
 * AfterConstruction sets the modes and the offered user levels to their starting values, so other
 * values must be set after it. File work, page refreshes and load notifications go through virtual
 * hooks.
 */
#include "devicewindows/THARTGenericProfilePrgWForm.h"

#include "devicewindows/TDev_HartGeneric.h"
#include "devicewindows/TUserSecurityLevelUnlockForm.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_Generic.h"
#include "params/ProgramIniFile.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// The profile page must exist before the nested page control, which takes it as parent; the
// declaration order in the class ensures this.
THARTGenericProfilePrgWForm::THARTGenericProfilePrgWForm(THART_Generic* AOwner, TParameterHolder* aParameterHolder)
    : THARTGenericPrgWForm(AOwner, aParameterHolder)
    , ProfileModeTabSheet(AddPage(QStringLiteral("ProfileModeTabSheet"), QStringLiteral("ProfileMode")))
    , ProfileMode_BasicModePageControl(new QTabWidget(ProfileModeTabSheet))
    , ProfileModeSwitchButton(new QToolButton(this))
    , LoadDeviceSettingsFromFileGomb(new QToolButton(this))
    , SaveDeviceSettingsToFileGomb(new QToolButton(this))
    , SaveAllParametersCheckBox(new QCheckBox(this))
    , DownloadDeviceSettingsFromDeviceGomb(new QPushButton(tr("Refresh"), this))
    , Action_LoadSettingsFromFile(new QAction(tr("Load from file..."), this))
    , Action_SaveSettingsToFile(new QAction(tr("Save to file..."), this))
    , Action_SaveAllParameters(new QAction(tr("Save all parameters"), this))
{
    setObjectName(QStringLiteral("HARTGenericProfilePrgWForm"));
    ProfileMode_BasicModePageControl->setObjectName(QStringLiteral("ProfileMode_BasicModePageControl"));
    ProfileMode_BasicModePageControl->setTabPosition(QTabWidget::South);
    // The tree lists the Basic pages, as it lists the Advanced ones: no tab strip repeats it.
    ProfileMode_BasicModePageControl->tabBar()->hide();
    (new QVBoxLayout(ProfileModeTabSheet))->addWidget(ProfileMode_BasicModePageControl);
    ProfileModeSwitchButton->setObjectName(QStringLiteral("ProfileModeSwitchButton"));
    ProfileModeSwitchButton->setText(tr("Advanced"));
    ProfileModeSwitchButton->setToolTip(
        tr("Switch between to the Advanced mode and the simplified mode settings (Basic)"));
    Action_LoadSettingsFromFile->setObjectName(QStringLiteral("Action_LoadSettingsFromFile"));
    Action_LoadSettingsFromFile->setToolTip(tr("Load Settings from file"));
    Action_SaveSettingsToFile->setObjectName(QStringLiteral("Action_SaveSettingsToFile"));
    Action_SaveSettingsToFile->setToolTip(tr("Save Settings to file"));
    Action_SaveAllParameters->setObjectName(QStringLiteral("Action_SaveAllParameters"));
    Action_SaveAllParameters->setToolTip(tr("Save all read parameters to a file"));
    Action_SaveAllParameters->setCheckable(true);
    LoadDeviceSettingsFromFileGomb->setObjectName(QStringLiteral("LoadDeviceSettingsFromFileGomb"));
    // The button takes its text and tool tip from the default action and triggers it when clicked,
    // so only the action needs a handler.
    LoadDeviceSettingsFromFileGomb->setDefaultAction(Action_LoadSettingsFromFile);
    SaveDeviceSettingsToFileGomb->setObjectName(QStringLiteral("SaveDeviceSettingsToFileGomb"));
    SaveDeviceSettingsToFileGomb->setDefaultAction(Action_SaveSettingsToFile);
    SaveAllParametersCheckBox->setObjectName(QStringLiteral("SaveAllParametersCheckBox"));
    // A check box has no default action, so text and tool tip are copied once here and do not
    // follow later changes of the action.
    SaveAllParametersCheckBox->setText(Action_SaveAllParameters->text());
    SaveAllParametersCheckBox->setToolTip(Action_SaveAllParameters->toolTip());
    DownloadDeviceSettingsFromDeviceGomb->setObjectName(QStringLiteral("DownloadDeviceSettingsFromDeviceGomb"));
    DownloadDeviceSettingsFromDeviceGomb->setToolTip(
        tr("Download the current settings (parameter values) from the device"));

    // Laid out in code: these controls go into the base window's button row, which a form of this class
    // cannot reach, and the profile page holds only the page control the derived windows fill.
    FBottomBar->insertWidget(0, ProfileModeSwitchButton);
    FBottomBar->insertWidget(1, LoadDeviceSettingsFromFileGomb);
    FBottomBar->insertWidget(2, SaveDeviceSettingsToFileGomb);
    FBottomBar->insertWidget(3, SaveAllParametersCheckBox);
    // After the four insertions above, the item that stood first in the base row is at index 4;
    // index 5 puts this button behind it.
    FBottomBar->insertWidget(5, DownloadDeviceSettingsFromDeviceGomb);

    connect(ProfileModeSwitchButton, &QToolButton::clicked, this, [this] {
        if (FProfileModeOn && FProfileSwitchEn)
            SetBasicAdvancedMode(!FBasicAdvancedMode);
    });
    // The lambdas make virtual calls when the action fires, so the descendant's implementation
    // runs although it is not yet constructed at this point.
    connect(Action_SaveSettingsToFile, &QAction::triggered, this, [this] { SaveSettingsToFile(); });
    connect(Action_LoadSettingsFromFile, &QAction::triggered, this, [this] { LoadSettingsFromFile(); });
    // The link runs one way: the box sets the action, but setting the action directly does not
    // move the box.
    connect(SaveAllParametersCheckBox, &QCheckBox::toggled, Action_SaveAllParameters, &QAction::setChecked);
}

void THARTGenericProfilePrgWForm::AfterConstruction()
{
    THARTGenericPrgWForm::AfterConstruction();
    const bool files = OwnDeviceCanSaveAndLoad();
    Action_LoadSettingsFromFile->setVisible(files);
    Action_SaveSettingsToFile->setVisible(files);
    LoadDeviceSettingsFromFileGomb->setVisible(files);
    SaveDeviceSettingsToFileGomb->setVisible(files);
    SaveAllParametersCheckBox->setVisible(files);
    SetRootElemTabSheetOn(false);
    FShowModeStateInCaption = false;
    SetProfileModeOn(false);
    FProfileSwitchEn = true;
    SetBasicAdvancedMode(false);
    // The Advanced position starts at the node the base window has selected. The Basic one starts
    // at node 1, the first Basic page, because node 0 is the root.
    FLastItemIndexATAdvancedMode = TreeSelectedIndex();
    FLastItemIndexATBasicMode = 1;
    FMetricOrUSImperial = true;
    SetDownloadDeviceSettingsButtonOn(false);
    SetDownloadDeviceSettingsButtonEnabled(false);
    FEnabledUserSecurityLevelChange = false;
    FSuperUserSecurityLevelPossible = true;
    FCalUserSecurityLevelPossible = false;
    FServiceUserSecurityLevelPossible = false;
    FLoadFileUpdate.Reset();
    ClearDevSettingsChanged();
}

// The device found at the engine's index counts only if it also uses this very engine; a null
// network, engine or device, or one of another type, gives false.
bool THARTGenericProfilePrgWForm::OwnDeviceCanSaveAndLoad() const
{
    TBaseHARTNetwork* network = Network();
    if (!network || !Engine())
        return false;
    const auto* device = dynamic_cast<TDev_HartGeneric*>(network->GetDevice_(Engine()->GetIndex()));
    return device && device->DeviceHARTEngine() == Engine() && device->IsDevicePossibleSaveANDLoadSettings();
}

// Switching on only shows the button and sets the flag; the tree is filled by the next
// SetBasicAdvancedMode or RebuildNavigationTree.
void THARTGenericProfilePrgWForm::SetProfileModeOn(bool Value)
{
    ProfileModeSwitchButton->setVisible(Value);
    FProfileSwitchVisble = Value;
    if (!Value) {
        if (DevicePrgPageControl->currentWidget() == ProfileModeTabSheet)
            DevicePrgPageControl->setCurrentIndex(0);
        if (FProfileModeOn) {
            // Cleared before the call below, so that the rebuild it starts skips the tree and
            // refreshes just the caption.
            FProfileModeOn = Value;
            SetBasicAdvancedMode(false);
        }
    }
    FProfileModeOn = Value;
}

void THARTGenericProfilePrgWForm::SetBasicAdvancedMode(bool Value)
{
    // The flag must be set before the rebuild, which reads it to choose the tree.
    FBasicAdvancedMode = Value;
    RebuildNavigationTree();
}

void THARTGenericProfilePrgWForm::SetShowProfileModeStateInCaption(bool Value)
{
    FShowModeStateInCaption = Value;
    RebuildNavigationTree();
}

void THARTGenericProfilePrgWForm::SetDownloadDeviceSettingsButtonOn(bool Value)
{
    FDeviceSettingsDownloadGombVisible = Value;
    DownloadDeviceSettingsFromDeviceGomb->setVisible(Value);
}

void THARTGenericProfilePrgWForm::SetDownloadDeviceSettingsButtonEnabled(bool Value)
{
    FDeviceSettingsDownloadGombEn = Value;
    DownloadDeviceSettingsFromDeviceGomb->setEnabled(Value);
}

void THARTGenericProfilePrgWForm::RebuildNavigationTree()
{
    if (FProfileModeOn) {
        if (FBasicAdvancedMode)
            EnterBasicTree();
        else
            EnterAdvancedTree();
        if (isVisible() && isEnabled())
            DevicePrgTreeView->setFocus();
    }
    // The caption is worked out from the present title, which may already carry what an earlier
    // rebuild put there.
    setWindowTitle(ProfileModeCaption(windowTitle(), FProfileModeOn, FShowModeStateInCaption, FBasicAdvancedMode));
}

void THARTGenericProfilePrgWForm::EnterBasicTree()
{
    ProfileModeSwitchButton->setText(tr("Advanced"));
    MentesGomb->setVisible(true);
    // Only when coming from the Advanced tree: its position is remembered for the way back.
    if (TreePageControl() == DevicePrgPageControl) {
        // Must run before the page switch and FillTree below, which change the values read here.
        // If the root is selected and has no page of its own, the open page's index is stored
        // instead: root selected with page 2 open stores 2.
        const int selected = TreeSelectedIndex();
        FLastItemIndexATAdvancedMode
            = GetRootElemTabSheetOn() || selected != 0 ? selected : DevicePrgPageControl->currentIndex();
    }
    DevicePrgPageControl->setCurrentWidget(ProfileModeTabSheet);
    FillTree(ProfileMode_BasicModePageControl, false);
    SelectTreeIndex(FLastItemIndexATBasicMode);
    UpdatePageFramesFromParameters();
}

void THARTGenericProfilePrgWForm::EnterAdvancedTree()
{
    ProfileModeSwitchButton->setText(tr("Basic"));
    if (TreePageControl() == ProfileMode_BasicModePageControl) {
        const int selected = TreeSelectedIndex();
        // Here the page index needs 1 added, because node 0 is the root: with the root selected
        // and the third Basic page open (index 2), node 3 is stored.
        FLastItemIndexATBasicMode = GetRootElemTabSheetOn() || selected != 0
            ? selected
            : ProfileMode_BasicModePageControl->currentIndex() + 1;
    }
    FillTree(DevicePrgPageControl, true);
    SelectTreeIndex(FLastItemIndexATAdvancedMode);
    UpdateParameterListFromParameters();
}

// In Basic mode two page controls are nested, so the outer one has to be set as well as the inner
// one; in Advanced mode the base method is enough.
void THARTGenericProfilePrgWForm::SelectTreeNode(int NodeIndex)
{
    if (TreePageControl() != ProfileMode_BasicModePageControl) {
        THARTGenericPrgWForm::SelectTreeNode(NodeIndex);
        return;
    }
    if (NodeIndex == 0) {
        if (GetRootElemTabSheetOn()) {
            DevicePrgPageControl->setCurrentIndex(0);
            ShowPageCaption(DevicePrgPageControl->widget(0), DevicePrgPageControl->tabText(0));
        } else {
            // A root without its own page leaves the open Basic page in place and only shows that
            // page's caption.
            const int basic = ProfileMode_BasicModePageControl->currentIndex();
            ShowPageCaption(
                ProfileMode_BasicModePageControl->widget(basic), ProfileMode_BasicModePageControl->tabText(basic));
        }
        return;
    }
    // The root node may have brought main page 0 to the front, so the profile page is shown again
    // before the base method handles the node.
    DevicePrgPageControl->setCurrentWidget(ProfileModeTabSheet);
    THARTGenericPrgWForm::SelectTreeNode(NodeIndex);
}

void THARTGenericProfilePrgWForm::UpdateDeviceAllFields()
{
    THARTGenericPrgWForm::UpdateDeviceAllFields();
    if (FProfileModeOn && FBasicAdvancedMode)
        UpdatePageFramesFromParameters();
}

void THARTGenericProfilePrgWForm::BeginLoadFileUpdate()
{
    // The start hook runs only if no load is active, so nested begins do not repeat it. It runs
    // before the count is raised, so IsLoadFileUpdating() is still false inside it.
    if (!FLoadFileUpdate.Active())
        LoadFileUpdateStarted();
    FLoadFileUpdate.Begin();
}

void THARTGenericProfilePrgWForm::EndLoadFileUpdate()
{
    if (FLoadFileUpdate.End())
        LoadFileUpdateEnded();
}

bool THARTGenericProfilePrgWForm::OpenUserSecurityLevelUnlock()
{
    TUserSecurityLevelUnlockForm dialog(this, LoadUserLevelUnlockDigests(ProgramIniFileName()));
    // The offered levels must be set before exec(), which blocks until the dialog closes. On
    // cancel the window keeps its present level.
    dialog.FSuperUserPossible = FSuperUserSecurityLevelPossible;
    dialog.FCalUserPossible = FCalUserSecurityLevelPossible;
    dialog.FServiceUserPossible = FServiceUserSecurityLevelPossible;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    SetUserSecurityLevel(dialog.GetUserSecurityLevel());
    return true;
}

void THARTGenericProfilePrgWForm::keyPressEvent(QKeyEvent* Event)
{
    // Both modifiers must be held; further ones, such as Alt, do not matter.
    const bool ctrlShift
        = (Event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) == (Qt::ControlModifier | Qt::ShiftModifier);
    if (ctrlShift && (Event->key() == Qt::Key_F10 || Event->key() == Qt::Key_U)) {
        if (FEnabledUserSecurityLevelChange && !(FProfileModeOn && FBasicAdvancedMode))
            OpenUserSecurityLevelUnlock();
        // The key is consumed even when the dialog is not allowed, as in Basic mode, so neither
        // the base window nor a parent sees it.
        Event->accept();
        return;
    }
    THARTGenericPrgWForm::keyPressEvent(Event);
}
