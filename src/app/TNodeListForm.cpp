/*
 * Shows the devices of one node's HART network as a list and turns the user's menu, tool bar and
 * row choices into calls on that network. What a row holds lives in FRows; PaintRow copies it to
 * the tree, and FPainting keeps the tree's own signals from being taken for user input meanwhile.
 * Row index, tree index and device index are one number, so rows are appended in device order. The
 * selected row decides which actions are enabled, and FollowSelectedRow passes on each change of
 * it. The window owns the network but not the engine, so its destructor cuts the two apart before
 * it frees the network.
 */
#include "app/TNodeListForm.h"

#include "app/ActionTable.h"
#include "app/TScanningNetworkForm.h"
#include "app/rules/ClosingWaitText.h"
#include "app/rules/TNodeNetworkSettingsHolder.h"
#include "controls/TPanelLabel.h"
#include "devicewindows/TDev_HartGeneric.h"
#include "devicewindows/TDeviceHozzaferesForm.h"
#include "devicewindows/TransferStatePanel.h"
#include "foundation/TEventTakeover.h"
#include "hart/HARTTypes.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_Generic.h"
#include "hart/THART_VtlGeneric.h"
#include "logview/TLogForm.h"
#include "params/TParameterHolder.h"
#include "platform/EventLoop.h"
#include "platform/SysUtils.h"
#include "platform/UserDialogs.h"
#include "transport/TComEngine.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDockWidget>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The tool bar's buttons: action and width.
const std::pair<const char*, int> nodeFormToolButtons[] = {
    { "Action_DeviceDetecting", 80 },
    { "Action_DeviceDetectingAll", 80 },
    { "Action_NodeSettings", 100 },
    { "Action_DeviceSettings", 100 },
    { "Action_PollingStartStop", 60 },
    { "Action_TrendWindowOn", 60 },
    { "Action_TrendWindowClose", 60 },
    { "Action_ShowDeviceEchoMapWindow", 80 },
    { "Action_DeviceUserCalibration", 80 },
};

// One column of the device list. Its place in nodeFormColumns is its column number.
struct TNodeFormColumn {
    // The untranslated source text. RetranslateUi looks it up again on each language change, so it
    // must stay the literal marked for translation.
    const char* Caption;
    // The starting width in pixels. RetranslateUi widens the column when the translated caption
    // needs more room.
    int Width;
    int MinWidth;
};
// The entries must stand in the order of the dlc... column numbers, as the code reads them by
// index. The array size is fixed: an entry too many does not compile, but one too few leaves a
// null caption and zero widths.
const TNodeFormColumn nodeFormColumns[dlcColumnCount] = {
    { QT_TRANSLATE_NOOP("TNodeListForm", "No."), 40, 40 },
    { QT_TRANSLATE_NOOP("TNodeListForm", "Address"), 60, 60 },
    { QT_TRANSLATE_NOOP("TNodeListForm", "Tag"), 70, 30 },
    { QT_TRANSLATE_NOOP("TNodeListForm", "Descriptor"), 70, 70 },
    { QT_TRANSLATE_NOOP("TNodeListForm", "Date"), 80, 50 },
    { QT_TRANSLATE_NOOP("TNodeListForm", "Message"), 80, 80 },
    { QT_TRANSLATE_NOOP("TNodeListForm", "Status"), 50, 50 },
    { QT_TRANSLATE_NOOP("TNodeListForm", "Factory"), 60, 60 },
    { QT_TRANSLATE_NOOP("TNodeListForm", "Device type ID"), 90, 80 },
    { QT_TRANSLATE_NOOP("TNodeListForm", "Device ID"), 70, 60 },
};

} // namespace

// The order of the steps matters. Tool bar and popup menu look their actions up in FActions, so
// the actions come first; RetranslateUi writes the titles of the list, the submenu and the
// calibration entry, so all of these must exist before it. The change signals are connected last,
// so the texts set during construction do not run UpdatePollingToolTips once per action.
TNodeListForm::TNodeListForm(QWidget* AOwner, int NodeID)
    : QWidget(AOwner)
    , FMyNodeNetworkSettings(NewObject<TNodeNetworkSettingsHolder>(nullptr))
    , FMyID(NodeID)
{
    setObjectName(QStringLiteral("NodeListForm"));
    FActions = MakeActions(this, NodeFormActionDefs());
    CreateControls();
    FBatchProgressForm = new TDeviceHozzaferesForm(this);
    FPortOpeningForm = new TDeviceHozzaferesForm(this);
    FPortOpeningForm->SetMessageTitle(QStringLiteral(" "));
    FPortOpeningForm->SetMessageStr(tr("Open the communication port is in progress..."));
    FPortOpeningForm->SetCancelAbortGombVisible(false);
    FScanningNetworkForm = std::make_unique<TScanningNetworkForm>(this);
    CreatePopupMenu();
    RetranslateUi();
    resize(800, 200);
    ConnectActions();
    // Any change of such an action's state (polling starts or stops, a row is selected) renews the reason.
    for (QAction* action : std::as_const(FActions))
        if (NodeActionStoppedByPolling(action->objectName()))
            connect(action, &QAction::changed, this, &TNodeListForm::UpdatePollingToolTips);
}

// Takes things apart from the outside in: device windows hidden, scanning window freed, engine
// silenced and closed, network cut from the engine, and the network freed last.
TNodeListForm::~TNodeListForm()
{
    if (FHartNetworks)
        FHartNetworks->HideAllDeviceMeroAblak();
    // Freed while the network still exists, not with the other members after this body has run.
    FScanningNetworkForm.reset();
    if (FHartNetworks) {
        TComEngine* engine = FHartNetworks->GetComEngine();
        // Released before the handlers are cleared, so that whatever the release writes into them
        // is overwritten by the nulls below.
        FEngineTakeover.reset();
        // The handlers go before Close, as closing could otherwise report a state change or a
        // disconnect to a window that is half destroyed.
        if (engine) {
            engine->OnReceived = nullptr;
            engine->OnStateChanged = nullptr;
            engine->OnMessage = nullptr;
            engine->OnError = nullptr;
            engine->OnComEngineTerminatedError = nullptr;
            engine->OnStartConnecting = nullptr;
            engine->OnConnectingEnd = nullptr;
            engine->OnDisconnected = nullptr;
            engine->Close();
        }
        // The network must not touch the engine any more; the main window frees the engine afterwards.
        FHartNetworks->SetComEngine(nullptr);
        // Detached before the network is freed, so that its own teardown cannot call back into
        // this window.
        DetachNetworkEvents();
        FHartNetworks.reset();
        // A device window freed with the network gives the transport back the handlers it borrowed,
        // which are this window's.
        if (engine) {
            engine->OnStateChanged = nullptr;
            engine->OnMessage = nullptr;
        }
    }
    // The log window is only referred to here; it is not deleted.
    FLogForm = nullptr;
}

// Builds tool bar, device list and status bar. Captions stay empty here, as RetranslateUi fills
// them in.
void TNodeListForm::CreateControls()
{
    auto* toolBar = new QWidget(this);
    toolBar->setObjectName(QStringLiteral("DeviceNode_ToolBar"));
    auto* tools = new QHBoxLayout(toolBar);
    tools->setContentsMargins(2, 1, 2, 1);
    tools->setSpacing(1);
    // Object names of the tool buttons, parallel to nodeFormToolButtons: the first name belongs to
    // Action_DeviceDetecting, the ninth to Action_DeviceUserCalibration. The loop reads this list
    // by index without a bounds check, so a new button needs a name at the same place here.
    static const char* const buttonNames[] = { "DeviceSearchGomb", "DeviceSearchAllGomb", "NodeSettingsGomb",
        "DeviceSettingsGomb", "PollingGomb", "TrendWindowOn_SpeedButton", "TrendWindowClose_SpeedButton",
        "EchoMapWindowOn_SpeedButton", "KalibralasGomb" };
    int i = 0;
    for (const auto& [name, width] : nodeFormToolButtons) {
        auto* button = new QToolButton(toolBar);
        button->setObjectName(QString::fromLatin1(buttonNames[i++]));
        // With a default action the button takes text, tooltip and enabled state from it, so no
        // code has to update the buttons themselves.
        button->setDefaultAction(Action(QString::fromLatin1(name)));
        button->setAutoRaise(true);
        button->setMinimumWidth(width);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        tools->addWidget(button);
    }
    // The factory calibration's button follows its action, which stays hidden.
    auto* factory = new QToolButton(toolBar);
    factory->setObjectName(QStringLiteral("FactoryKalibralasGomb"));
    factory->setDefaultAction(Action(QStringLiteral("Action_DeviceFactoryCalibration")));
    factory->setVisible(false);
    tools->addWidget(factory);
    tools->addStretch(1);

    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("DeviceListGroupBox"));
    FDeviceListView = new QTreeWidget(group);
    FDeviceListView->setObjectName(QStringLiteral("DeviceListView"));
    FDeviceListView->setRootIsDecorated(false);
    FDeviceListView->setColumnCount(dlcColumnCount);
    FDeviceListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FDeviceListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sorting must stay off: the tree's row number is used directly as index into FRows and into
    // the network's devices, and a sorted view would send commands to the wrong device.
    FDeviceListView->setSortingEnabled(false);
    FDeviceListView->header()->setSectionsClickable(false);
    FDeviceListView->setContextMenuPolicy(Qt::CustomContextMenu);
    for (int column = 0; column < dlcColumnCount; ++column)
        FDeviceListView->setColumnWidth(column, nodeFormColumns[column].Width);
    FDeviceListView->header()->setMinimumSectionSize(30);
    // itemChanged comes for text, colour and tick alike, whether the user or PaintRow made the
    // change. Only a change in the first column outside painting can be the user's tick.
    connect(FDeviceListView, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (!FPainting && column == dlcNo)
            OnItemChecked(FDeviceListView->indexOfTopLevelItem(item), item->checkState(dlcNo) == Qt::Checked);
    });
    // The current row can move without the selection (keys with Ctrl) and the selection without the current
    // row (a click on the row that is current already): the actions follow whichever changed.
    connect(FDeviceListView, &QTreeWidget::currentItemChanged, this, [this] { FollowSelectedRow(); });
    connect(FDeviceListView, &QTreeWidget::itemSelectionChanged, this, [this] { FollowSelectedRow(); });
    // The action states are renewed before the menu opens, so it shows the current ones. The point
    // arrives in viewport coordinates, hence the mapping through the viewport and not through the
    // tree, whose header would shift it.
    connect(FDeviceListView, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        UpdatePopupMenuStates();
        FPopupMenu->popup(FDeviceListView->viewport()->mapToGlobal(point));
    });
    FDeviceListView->viewport()->installEventFilter(this);
    // The cell editor is a child of the viewport, so it shares the coordinates of the item
    // rectangles and is clipped with the rows.
    FDeviceListEdit = new QLineEdit(FDeviceListView->viewport());
    FDeviceListEdit->setObjectName(QStringLiteral("DeviceList_Edit"));
    FDeviceListEdit->setFrame(false);
    FDeviceListEdit->hide();
    FDeviceListEdit->installEventFilter(this);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(2, 2, 2, 2);
    groupLayout->addWidget(FDeviceListView);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("NodeStatusBar"));
    status->setSizeGripEnabled(false);
    // The engine's messages, the transfer state (fixed by its painter), the polling progress and the polling
    // timers. The panels keep their widths whatever they show: the engine's message panel 110, the two
    // polling panels share what is left, 300 each in the window's 800 and never under 150, so that the
    // main window fits a small screen. A text longer than its panel is cut, whole in the panel's tooltip.
    for (int width : { 110, 60, 150, 150 }) {
        auto* panel = new TPanelLabel(status);
        panel->setObjectName(QStringLiteral("NodeStatusPanel%1").arg(FStatusPanels.size()));
        panel->setMinimumWidth(width);
        // The size is tested before the panel is appended, so 1 means that the second panel, the
        // transfer state, is being made.
        if (FStatusPanels.size() == 1)
            panel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // Stretch is 0 for the first two panels and 1 for the last two, which therefore divide the
        // spare width equally.
        status->addWidget(panel, FStatusPanels.size() >= 2 ? 1 : 0);
        FStatusPanels << panel;
    }
    // Needs the panels made above, so it cannot move before the loop.
    SetStatePanel(QString(), TComState::cst_IDLE);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(group, 1);
    layout->addWidget(status);
    // The parts SetFormEnabled switches on and off. A new top-level part of the window has to be
    // added here to be switched with them.
    FContent = { toolBar, group, status };
}

// Builds the context menu from the same QAction objects the tool bar uses, so a state set once
// shows in both places. The submenu and the calibration entry get their texts in RetranslateUi.
void TNodeListForm::CreatePopupMenu()
{
    FPopupMenu = new QMenu(this);
    FPopupMenu->setObjectName(QStringLiteral("DeviceListViewPopupMenu"));
    const auto add = [this](QMenu* menu, const char* name) { menu->addAction(Action(QString::fromLatin1(name))); };
    for (const char* name : { "Action_DeviceDetecting", "Action_DeviceDetectingAll", "Action_StopDeviceDetecting",
             "Action_PollingStartStop", "Action_NodeSettings" })
        add(FPopupMenu, name);
    FPopupMenu->addSeparator();
    add(FPopupMenu, "Action_Connect");
    add(FPopupMenu, "Action_Disconnect");
    FPopupMenu->addSeparator();
    FDeviceSettingMenu = FPopupMenu->addMenu(QString());
    FDeviceSettingMenu->setObjectName(QStringLiteral("DeviceSettingMenu"));
    // The submenu is no action of FActions; ApplyActionStates enables it under the key
    // "DeviceSettingMenu".
    FDeviceSettingMenu->setEnabled(false);
    for (const char* name :
        { "Action_DeviceSettings", "Action_LoadDeviceSettingsFromFile", "Action_SaveDeviceSettingsToFile" })
        add(FDeviceSettingMenu, name);
    QAction* calibration = Action(QStringLiteral("Action_DeviceUserCalibration"));
    // A separate entry, because its text differs from the calibration action's. Enabled state,
    // visibility and tooltip are therefore copied over by hand, and a click is passed on to the
    // real action.
    FDeviceCalibrationEntry = FPopupMenu->addAction(QString());
    FDeviceCalibrationEntry->setObjectName(QStringLiteral("PopupMenu_DeviceCalibration"));
    const auto follow = [this, calibration] {
        FDeviceCalibrationEntry->setEnabled(calibration->isEnabled());
        FDeviceCalibrationEntry->setVisible(calibration->isVisible());
        FDeviceCalibrationEntry->setToolTip(calibration->toolTip());
    };
    // Run once by hand, as the changed signal tells only of later changes and the entry would
    // otherwise start with a default state.
    follow();
    connect(calibration, &QAction::changed, FDeviceCalibrationEntry, follow);
    connect(FDeviceCalibrationEntry, &QAction::triggered, calibration, &QAction::trigger);
    for (const char* name : { "Action_ClearSelectedDeviceCounters", "Action_ClearAllDeviceCounters",
             "Action_ShowDeviceEchoMapWindow", "Action_CloseEchoMapWindow" })
        add(FPopupMenu, name);
    FPopupMenu->addSeparator();
    for (const char* name : { "Action_AllMeasWindowOn", "Action_AllMeasWindowClose", "Action_SelectInvertMeasWindow" })
        add(FPopupMenu, name);
    FPopupMenu->addSeparator();
    for (const char* name :
        { "Action_TrendWindowOn", "Action_TrendWindowClose", "Action_AllTrendWindowOn", "Action_AllTrendWindowClose" })
        add(FPopupMenu, name);
    FPopupMenu->addSeparator();
    for (const char* name : { "Action_ShowDeviceStatusWindow", "Action_LogWindowOnOff",
             "Action_ShowDeviceMarkersWindow", "Action_DeviceRecording" })
        add(FPopupMenu, name);
}

void TNodeListForm::ConnectActions()
{
    // A device window that cannot be made raises; the user is told and the node window goes on.
    const auto on = [this](const char* name, auto handler) {
        // The handler is copied into the connection, since the one passed to this helper is gone
        // once ConnectActions returns.
        connect(
            Action(QString::fromLatin1(name)), &QAction::triggered, this, [handler] { RunShowingExceptions(handler); });
    };
    on("Action_Connect", [this] { TryConnectToCommunicationPort(); });
    on("Action_Disconnect", [this] { DisconnectFromCommunicationPort(); });
    // The new state comes from the window itself, not from the action's tick, which the click may
    // already have toggled. SetLogWindowOnOffState then sets the tick to what the window really
    // does.
    on("Action_LogWindowOnOff", [this] { SetLogWindowOnOffState(!IsLogWindowOn()); });
    on("Action_DeviceDetecting", [this] { DetectClick(false); });
    on("Action_DeviceDetectingAll", [this] { DetectClick(true); });
    on("Action_StopDeviceDetecting", [this] {
        if (FHartNetworks)
            FHartNetworks->DetectCancel();
    });
    on("Action_PollingStartStop", [this] { PollingClick(); });
    on("Action_TrendWindowOn", [this] { TrendOnOff(true); });
    on("Action_TrendWindowClose", [this] { TrendOnOff(false); });
    on("Action_AllTrendWindowOn", [this] { AllTrendWindowOn(); });
    on("Action_AllTrendWindowClose", [this] { CloseAllTrendWindow(); });
    on("Action_AllMeasWindowOn", [this] { AllMeasWindow(true); });
    on("Action_AllMeasWindowClose", [this] { AllMeasWindow(false); });
    on("Action_SelectInvertMeasWindow", [this] { SelectInvert(); });
    // An open cell editor is cancelled first, so that no half-typed text stays over the list while
    // the device window is up. Without a selected row nothing opens.
    on("Action_DeviceSettings", [this] {
        CancelCellEdit();
        if (SelectedRow() >= 0)
            OpenDeviceProgWindow(SelectedRow());
    });
    on("Action_DeviceUserCalibration", [this] {
        CancelCellEdit();
        if (SelectedRow() >= 0)
            OpenDeviceCalWindow(SelectedRow());
    });
    on("Action_ShowDeviceEchoMapWindow", [this] { EchoDiagram(); });
    on("Action_CloseEchoMapWindow", [this] { EchoDiagramClose(); });
    on("Action_ShowDeviceStatusWindow", [this] { ShowStatusWindow(); });
    on("Action_ShowDeviceMarkersWindow", [this] { ShowMarkersWindow(); });
    on("Action_ClearSelectedDeviceCounters", [this] { ClearSelectedCounters(); });
    on("Action_ClearAllDeviceCounters", [this] { ClearAllCounters(); });
    on("Action_SaveDeviceSettingsToFile", [this] { SaveSettingsToFile(); });
    on("Action_LoadDeviceSettingsFromFile", [this] { LoadSettingsFromFile(); });
    // sender() is read inside the slot, where Qt still knows the action that fired; in a call put
    // off until later it would be null.
    connect(Action(QStringLiteral("Action_NodeSettings")), &QAction::triggered, this,
        [this] { NodeSettingsClick(sender()); });
}

// Enabling is a request: an action that works on the selected row stays off while no row is
// selected, even with Enabled true. Disabling takes effect in either case. Name must be an
// existing action, as the result is used without a null test.
void TNodeListForm::SetAction(const char* Name, bool Enabled)
{
    const QString name = QString::fromLatin1(Name);
    Action(name)->setEnabled(Enabled && (SelectedRow() >= 0 || !NodeActionActsOnSelectedRow(name)));
}

bool TNodeListForm::ActionEnabled(const char* Name) const
{
    return Action(QString::fromLatin1(Name))->isEnabled();
}

// Applies a set of wanted states. Enabled, Visible and Checked are optional each, and one that is
// not given leaves that property as it is. A key without an action is skipped.
void TNodeListForm::ApplyActionStates(const TNodeActionStates& States)
{
    for (auto it = States.cbegin(); it != States.cend(); ++it) {
        if (it.key() == QLatin1String("DeviceSettingMenu")) {
            if (it->Enabled)
                FDeviceSettingMenu->setEnabled(*it->Enabled);
            continue;
        }
        QAction* action = Action(it.key());
        if (!action)
            continue;
        // The same rule as in SetAction: with no row selected, a wanted "enabled" becomes
        // "disabled" for an action that works on the selected row.
        if (it->Enabled)
            action->setEnabled(*it->Enabled && (SelectedRow() >= 0 || !NodeActionActsOnSelectedRow(it.key())));
        if (it->Visible)
            action->setVisible(*it->Visible);
        if (it->Checked)
            action->setChecked(*it->Checked);
    }
}

// Rewrites the tooltips of the actions that polling stops. It also runs from these actions' own
// changed signal, so setting a tooltip calls it again.
void TNodeListForm::UpdatePollingToolTips()
{
    const bool polling = PollingRuns();
    for (const TActionDef& def : NodeFormActionDefs()) {
        const QString name = QString::fromLatin1(def.Name);
        QAction* action = NodeActionStoppedByPolling(name) ? Action(name) : nullptr;
        if (!action)
            continue;
        // An action without a hint shows its caption instead, so the tooltip has a text in either
        // case.
        const QString hint = QCoreApplication::translate("TNodeListForm", def.Hint[0] != '\0' ? def.Hint : def.Caption);
        // Unchanged text emits nothing, so the actions' change signals settle.
        action->setToolTip(NodeActionToolTip(name, hint, action->isEnabled(), polling));
    }
}

// The window stays responsive for its own child windows (scanning, progress) while its content is off.
void TNodeListForm::SetFormEnabled(bool Enabled)
{
    for (QWidget* widget : FContent)
        widget->setEnabled(Enabled);
}

// Does nothing while SetFormEnabled(false) is in force, as the list is then disabled through its
// group box.
void TNodeListForm::FocusDeviceList()
{
    if (isVisible() && FDeviceListView->isEnabled())
        FDeviceListView->setFocus();
}

bool TNodeListForm::EngineConnected() const
{
    return FHartNetworks && FHartNetworks->GetComEngine() && FHartNetworks->GetComEngine()->GetConnected();
}

bool TNodeListForm::PollingRuns() const
{
    return FHartNetworks && FHartNetworks->PollingIsInProgress();
}

bool TNodeListForm::RecordingRuns() const
{
    return FHartNetworks && FHartNetworks->RecordingIsProgress();
}

// Null without a network, and also when the device's object is of another type; callers need only
// this one null test.
TDev_HartGeneric* TNodeListForm::DeviceObject(int Index) const
{
    return FHartNetworks ? dynamic_cast<TDev_HartGeneric*>(FHartNetworks->GetDevice_(Index)) : nullptr;
}

// Collects what the device at Index can do and which windows it has. Without a device object the
// default facts are returned.
TNodeDeviceFacts TNodeListForm::DeviceFacts(int Index) const
{
    TNodeDeviceFacts facts;
    TDev_HartGeneric* object = DeviceObject(Index);
    if (!object)
        return facts;
    facts.HasTrendWindow = object->DeviceTrendWin() != nullptr;
    facts.TrendWindowVisible = object->IsTrendWinVisible();
    facts.HasMarkersWindow = object->IsDeviceHasMarkersWindow();
    facts.HasRecordingMode = object->IsDeviceHasRecordingMode();
    facts.HasEchoMapWindow = object->IsDeviceHasEchoMapWindow();
    facts.HasStatusWindow = object->IsDeviceHasStatusWindow();
    // FHartNetworks needs no test here: a non-null object can only have come from it.
    facts.CanCalibrate = FHartNetworks->DeviceCalibrateIsEnabled(Index);
    facts.PossibleSaveAndLoad = object->IsDevicePossibleSaveANDLoadSettings();
    // Decided by the engine's run-time type, not by the identification data read from the device.
    facts.MakerEngine = dynamic_cast<THART_VtlGeneric*>(FHartNetworks->GetDevice(Index)) != nullptr;
    return facts;
}

// A row counts only if it is both current and selected. If Ctrl and an arrow key move the current
// row to 3 without selecting it, the result is -1, not 3.
int TNodeListForm::SelectedRow() const
{
    QTreeWidgetItem* item = FDeviceListView->currentItem();
    return item && item->isSelected() ? FDeviceListView->indexOfTopLevelItem(item) : -1;
}

// Both list signals end here, so one click can report the same row twice and SelectionChanged has
// to bear that. A move from row 2 to row 5 reports only (5, true); clearing the selection on row 5
// reports (5, false), which is why the last row is kept in FFollowedRow.
void TNodeListForm::FollowSelectedRow()
{
    if (FPainting)
        return;
    const int row = SelectedRow();
    if (row >= 0)
        SelectionChanged(row, true);
    else if (FRows.HasRow(FFollowedRow))
        SelectionChanged(FFollowedRow, false);
    FFollowedRow = row;
}

// Sets the row both current and selected, as SelectedRow asks for both; making it current alone
// would do nothing for a row that is current but deselected. An index out of range is ignored.
void TNodeListForm::SelectRow(int Index)
{
    if (QTreeWidgetItem* item = FDeviceListView->topLevelItem(Index)) {
        FDeviceListView->setCurrentItem(item);
        item->setSelected(true);
    }
}

// Counts in FRows, not in the tree, so a tick the window refused is not counted.
int TNodeListForm::CheckedRowCount() const
{
    int count = 0;
    for (int i = 0; i < FRows.Count(); ++i)
        count += FRows.Row(i).Checked ? 1 : 0;
    return count;
}

// Renews every text of the window, at construction and on a language change. Column widths are set
// anew as well, so a width the user dragged is lost then.
void TNodeListForm::RetranslateUi()
{
    RetranslateActions(FActions, NodeFormActionDefs(), "TNodeListForm");
    UpdatePollingToolTips();
    FDeviceSettingMenu->setTitle(tr("Device Setting"));
    FDeviceCalibrationEntry->setText(tr("Device Calibration"));
    if (auto* group = findChild<QGroupBox*>(QStringLiteral("DeviceListGroupBox")))
        group->setTitle(tr("Devices list"));
    QStringList headers;
    for (const TNodeFormColumn& column : nodeFormColumns)
        headers << QCoreApplication::translate("TNodeListForm", column.Caption);
    // The captions must be in the header before the loop below, since sectionSizeHint measures
    // them.
    FDeviceListView->setHeaderLabels(headers);
    // A column is never narrower than its caption.
    for (int column = 0; column < dlcColumnCount; ++column)
        FDeviceListView->setColumnWidth(
            column, std::max(nodeFormColumns[column].Width, FDeviceListView->header()->sectionSizeHint(column)));
    UpdateCaption();
}

void TNodeListForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}

// The node number has at least two digits: node 3 on COM4 gives "Node 03[COM4] - Device list...".
void TNodeListForm::UpdateCaption()
{
    setWindowTitle(Format(tr("Node %0.2d[%s] - Device list..."), { FMyID, FComNev }));
}

void TNodeListForm::SetFormTitleComName(const QString& Value)
{
    FComNev = Value;
    UpdateCaption();
}

// Ownership passes to the window, whose destructor frees the network after cutting it off from the
// engine.
void TNodeListForm::SetHartNetwork(TOwnedObject<TBaseHARTNetwork> Value)
{
    FHartNetworks = std::move(Value);
}

// The log window is not owned. With null the action is hidden as well as disabled, and
// IsLogWindowEnabled returns false.
void TNodeListForm::SetLogForm(TLogForm* Value)
{
    FLogForm = Value;
    QAction* action = Action(QStringLiteral("Action_LogWindowOnOff"));
    action->setVisible(Value != nullptr);
    action->setEnabled(Value != nullptr);
}

// The values go into the window's own holder, which stays the same object; null leaves the
// settings unchanged.
void TNodeListForm::SetMyNodeNetworkSettings(TNodeNetworkSettingsHolder* Value)
{
    if (Value)
        FMyNodeNetworkSettings->Assign(Value);
}

// A panel number out of range gives an empty string.
QString TNodeListForm::StatusPanelText(int Panel) const
{
    return Panel >= 0 && Panel < FStatusPanels.size() ? FStatusPanels[Panel]->PanelText() : QString();
}

// ---- Rows

void TNodeListForm::PaintRow(int Index)
{
    // Tree and FRows can differ in length for a moment, as AddDeviceRow extends FRows before it
    // makes the item. A row missing on either side is not painted.
    QTreeWidgetItem* item = FDeviceListView->topLevelItem(Index);
    if (!item || !FRows.HasRow(Index))
        return;
    // A counter and not a flag, so that an inner painting step does not end the guard of an outer
    // one. Without it, setCheckState below would come back through itemChanged as a user's tick.
    ++FPainting;
    const TDeviceRow& row = FRows.Row(Index);
    for (int column = 0; column < dlcColumnCount; ++column) {
        if (item->text(column) != row.Cells[column])
            item->setText(column, row.Cells[column]);
        // On a coloured cell the text is forced to black, as a dark theme's light text would be
        // hard to read there. An invalid colour clears both brushes, so the cell returns to the
        // theme's own colours.
        const QColor background = TNodeDeviceRows::CellBackground(row.State, column, FErrorModem);
        item->setBackground(column, background.isValid() ? QBrush(background) : QBrush());
        item->setForeground(column, background.isValid() ? QBrush(Qt::black) : QBrush());
    }
    item->setCheckState(dlcNo, row.Checked ? Qt::Checked : Qt::Unchecked);
    --FPainting;
}

void TNodeListForm::PaintAllRows()
{
    // The cell colours depend on FErrorModem too, so after a change of it the rows keep their old
    // colours until they are painted again.
    for (int i = 0; i < FRows.Count(); ++i)
        PaintRow(i);
}

void TNodeListForm::SetCell(int Index, TDeviceListColumn Column, const QString& Text)
{
    if (FRows.SetCell(Index, Column, Text))
        PaintRow(Index);
}

void TNodeListForm::ClearDeviceRows()
{
    // FRows is emptied first and the tree under the guard, because clear() changes the current row
    // and would start FollowSelectedRow in the middle. FFollowedRow is then reset by hand, so no
    // later call reports a row that is gone.
    FRows.Clear();
    ++FPainting;
    FDeviceListView->clear();
    --FPainting;
    FFollowedRow = -1;
    ListContentChanged();
}

void TNodeListForm::AddDeviceRow(int Index)
{
    // Index is the device's number, but the row is appended at the end. The two agree only if
    // devices are added in order from 0 into a cleared list, as RebuildDeviceRows does.
    if (Index < 0 || !FHartNetworks || !FHartNetworks->GetDevice(Index))
        return;
    THART_Generic* engine = FHartNetworks->GetDevice(Index);
    TDevice device;
    engine->GetDeviceIDData(device);
    // The new row and the OnAddDeviceToNode handler both get the device as not enabled, whatever
    // the engine filled in.
    device.Enabled = false;
    FRows.AddRow(
        device, GetManufacturerName(device.DevFactID, device.DevTypeID), engine->GetDevIDIsPossibleZeroModeOn());
    // Inserting an item can make it current at once; the guard holds that signal back until the
    // row has been painted.
    ++FPainting;
    auto* item = new QTreeWidgetItem(FDeviceListView);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    --FPainting;
    PaintRow(FRows.Count() - 1);
    ListContentChanged();
    if (FLogForm) {
        QString text = QStringLiteral("Add Device to list and create device object: ")
            + Format(QStringLiteral("saddr: %d; type: %d; DeviceId: %d"),
                { device.Saddress, device.DevTypeID, device.DevID });
        // A device ID of 0 is logged as a warning, but the row is added all the same.
        if (device.DevID == 0)
            FLogForm->Add_Log(QStringLiteral("SYS"),
                text + QStringLiteral(" --> ") + QString::fromLatin1(TNodeDeviceRows::InvalidDeviceIDText),
                TLogClassType::LogClass_Warning);
        else
            FLogForm->Add_Log(QStringLiteral("SYS"), text);
    }
    if (OnAddDeviceToNode)
        OnAddDeviceToNode(this, FMyID, Index, engine->GetTag(), device,
            static_cast<uint8_t>(FHartNetworks->DeviceCount()), QString());
}

// Writes all values into FRows directly and paints once at the end; the window's own SetCell could
// repaint the row after every value.
void TNodeListForm::RefreshDeviceRow(int Index)
{
    if (!FHartNetworks || !FRows.HasRow(Index))
        return;
    THART_Generic* engine = FHartNetworks->GetDevice(Index);
    if (!engine)
        return;
    const TDeviceIdentData* identity = engine->DeviceIdentData();
    FRows.SetCell(Index, dlcAddress, QString::number(identity->GetShortAddress()));
    FRows.SetCell(Index, dlcDeviceID, TNodeDeviceRows::DeviceIDText(identity->GetDevID()));
    FRows.SetStateFromDeviceID(Index, identity->GetDevID(), engine->GetDevIDIsPossibleZeroModeOn());
    FRows.SetCell(Index, dlcTag, engine->GetTag());
    FRows.SetCell(Index, dlcDescriptor, engine->GetDescriptor());
    FRows.SetCell(Index, dlcDate, FormatDateTime(DefaultFormatSettings().ShortDateFormat, engine->GetDate()));
    FRows.SetCell(Index, dlcMessage, engine->GetMessage());
    FRows.SetRowStatusText(Index, engine->HARTErrorStr());
    PaintRow(Index);
}

void TNodeListForm::SetRowStatusText(int Index, const QString& Text)
{
    if (FRows.SetRowStatusText(Index, Text))
        PaintRow(Index);
}

// Each device is added and refreshed in turn, as AddDeviceRow brings only the identification,
// while tag, descriptor, date, message and status come with RefreshDeviceRow.
void TNodeListForm::RebuildDeviceRows(int Count)
{
    ClearDeviceRows();
    for (int i = 0; i < Count; ++i) {
        AddDeviceRow(i);
        RefreshDeviceRow(i);
    }
    // The list may have made a new row current and selected on its own while it was being painted.
    FollowSelectedRow();
}

void TNodeListForm::SetRowState(int Index, TDeviceRowState State)
{
    if (!FRows.HasRow(Index))
        return;
    // A row in address conflict may not stay ticked, so the tick is taken away and its measurement
    // window switched off before the new state is stored.
    if (State == TDeviceRowState::AddressConflict && FRows.Row(Index).Checked) {
        FRows.SetChecked(Index, false);
        SetDeviceMeasWindow(Index, false);
    }
    FRows.SetRowState(Index, State);
    PaintRow(Index);
}

// Handles the user's tick, which the tree already shows but FRows does not know yet.
void TNodeListForm::OnItemChecked(int Index, bool Checked)
{
    if (!FRows.HasRow(Index))
        return;
    // A row that takes no device actions cannot be ticked.
    if (Checked && !FRows.RowAcceptsActions(Index)) {
        // Painting from FRows, where the row is still unticked, takes the refused tick back in the
        // tree.
        PaintRow(Index);
        return;
    }
    // With nothing changed the measurement window is left alone, so it is not switched twice.
    if (FRows.Row(Index).Checked == Checked)
        return;
    FRows.SetChecked(Index, Checked);
    PaintRow(Index);
    SetDeviceMeasWindow(Index, Checked);
}

// ---- Log window

bool TNodeListForm::IsLogWindowEnabled() const
{
    const QAction* action = Action(QStringLiteral("Action_LogWindowOnOff"));
    return FLogForm && action->isVisible() && action->isEnabled();
}

// More than a query: it also sets the action's tick to the state found. In a dock panel, isHidden
// sees only the panel's own hiding, so a hidden main window does not count as the log being off; a
// floating panel that is minimised does. Without a log window the result is false.
bool TNodeListForm::IsLogWindowOn()
{
    bool on = false;
    if (FLogForm) {
        if (auto* panel = qobject_cast<QDockWidget*>(FLogForm->parentWidget()))
            on = !panel->isHidden() && !(panel->isFloating() && panel->isMinimized());
        else
            on = FLogForm->isVisible();
    }
    Action(QStringLiteral("Action_LogWindowOnOff"))->setChecked(on);
    return on;
}

// Switches the dock panel if the log sits in one, as showing the form alone would not bring back a
// hidden panel. The return value is the state reached, not the one asked for.
bool TNodeListForm::SetLogWindowOnOffState(bool On)
{
    if (FLogForm) {
        if (auto* panel = qobject_cast<QDockWidget*>(FLogForm->parentWidget()))
            panel->setVisible(On);
        else
            FLogForm->setVisible(On);
    }
    return IsLogWindowOn();
}

// ---- Hiding, showing and closing (the port and its error state: TNodeListFormPort.cpp)

void TNodeListForm::FormElrejt()
{
    // Set before the host is called, so that a handler reading it sees the new state. The window
    // hides itself only when no host has taken over the task.
    FMyHide = true;
    if (OnHideInHost)
        OnHideInHost(this);
    else
        hide();
}

void TNodeListForm::FormMutat()
{
    FMyHide = false;
    if (OnShowInHost)
        OnShowInHost(this);
    else
        show();
    UpdateCaption();
}

void TNodeListForm::closeEvent(QCloseEvent* event)
{
    // Closing keeps the window: it reports, then goes out of sight as a minimise would, which reports again.
    event->ignore();
    if (OnCloseNodeDeviceForm)
        OnCloseNodeDeviceForm(this, FMyID);
    FormElrejt();
    if (OnCloseNodeDeviceForm)
        OnCloseNodeDeviceForm(this, FMyID);
}

// True means that a wait has begun: Done has been handed to the network and the window is
// disabled. The two early exits return false and drop Done uncalled, so the caller must go on by
// itself then.
bool TNodeListForm::SendOwedRemoteCancelsBeforeClose(std::function<void()> Done)
{
    if (!FHartNetworks)
        return false;
    // A port that is gone takes no cancel: the user learns what the device may keep, as the wait would say.
    if (!EngineConnected()) {
        // The message names the port from the engine if there is one, otherwise the name last
        // given to SetFormTitleComName.
        if (FHartNetworks->RemoteCancelsOwed())
            UserDialogs().ShowMessage(OwedCancelUnsentText(ClosingNetworkName(
                FMyID, FHartNetworks->GetComEngine() ? FHartNetworks->GetComEngine()->GetPort() : FComNev)));
        return false;
    }
    if (!FHartNetworks->SendOwedRemoteCancelsBeforeClose(std::move(Done)))
        return false;
    // From here until the wait ends the user must not start anything new, so the device windows
    // are hidden and the whole window is disabled, not only its content as in SetFormEnabled.
    FHartNetworks->HideAllDeviceMeroAblak();
    setEnabled(false);
    return true;
}

void TNodeListForm::ActivateLogPanel()
{
    if (!FLogForm)
        return;
    // Only a docked panel that is not hidden is raised, which brings its tab to the front. A
    // hidden log stays hidden, and a floating one is left where it is.
    auto* panel = qobject_cast<QDockWidget*>(FLogForm->parentWidget());
    if (panel && !panel->isFloating() && !panel->isHidden())
        panel->raise();
}
