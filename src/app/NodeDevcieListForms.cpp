/*
 * Shows one node's devices as a list with ticks and ties it to a HART network and its
 * communication engine. FRows holds what the rows should show and PaintRow copies it to the tree,
 * so changes go to FRows first. User ticks return through itemChanged to RowTickChanged, with
 * FPainting telling them from the form's own painting. SetHartNetwork has to come before
 * AttachNetworkEvents, after which engine and network report through callbacks that capture the
 * form. A lost port puts the form in a modem error state, which TryConnectToCommunicationPort
 * leaves again.
 */
#include "app/NodeDevcieListForms.h"

#include "app/ActionTable.h"
#include "app/NodeNetworkSettingsHolder.h"
#include "app/ScanningNetworkForms.h"
#include "hart/HARTTypes.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_Generic.h"
#include "logview/TLogForm.h"
#include "platform/EventLoop.h"
#include "platform/SysUtils.h"
#include "platform/UserDialogs.h"
#include "transport/TComEngine.h"

#include <QAction>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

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

// Disabled while the modem is in error.
const char* const nodeFormModemErrorActions[] = { "Action_DeviceDetecting", "Action_DeviceDetectingAll",
    "Action_PollingStartStop", "Action_DeviceSettings", "Action_DeviceUserCalibration", "Action_TrendWindowOn",
    "Action_TrendWindowClose", "Action_AllTrendWindowOn", "Action_AllTrendWindowClose", "Action_ShowDeviceEchoMapWindow" };

struct TNodeFormColumn {
    const char* Caption;
    int Width;
    int MinWidth;
};
// Indexed by column number, so the rows must stand in the order of the dlc column constants. The
// array has a fixed size: a row left out would be filled with a null caption and a width of 0.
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

TNodeListForm::TNodeListForm(QWidget* AOwner, int NodeID)
    : QWidget(AOwner)
    , FMyNodeNetworkSettings(NewObject<TNodeNetworkSettingsHolder>(nullptr))
    , FMyID(NodeID)
{
    setObjectName(QStringLiteral("NodeListForm"));
    // The actions must exist before CreateControls, whose tool buttons take them as default
    // actions, and RetranslateUi has to follow both, because it writes captions to the actions and
    // headers to the list.
    FActions = MakeActions(this, NodeFormActionDefs());
    CreateControls();
    FScanningNetworkForm = new TScanningNetworkForm(this);
    RetranslateUi();
    resize(800, 200);
    connect(Action(QStringLiteral("Action_Connect")), &QAction::triggered, this, [this] { TryConnectToCommunicationPort(); });
    connect(Action(QStringLiteral("Action_Disconnect")), &QAction::triggered, this, [this] { DisconnectFromCommunicationPort(); });
    connect(Action(QStringLiteral("Action_LogWindowOnOff")), &QAction::triggered, this,
        [this] { SetLogWindowOnOffState(!IsLogWindowOn()); });
}

// Takes the form out of its network before freeing it. The engine's callbacks are cleared before
// Close, so closing the port cannot call back into a form that is being destroyed. The form frees
// the network itself, but neither the engine nor the log window.
TNodeListForm::~TNodeListForm()
{
    if (FHartNetworks) {
        FHartNetworks->HideAllDeviceMeroAblak();
        if (TComEngine* engine = FHartNetworks->GetComEngine()) {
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
        DetachNetworkEvents();
        FreeObject(FHartNetworks);
        FHartNetworks = nullptr;
    }
    FLogForm = nullptr;
}

void TNodeListForm::CreateControls()
{
    auto* toolBar = new QWidget(this);
    toolBar->setObjectName(QStringLiteral("DeviceNode_ToolBar"));
    auto* tools = new QHBoxLayout(toolBar);
    tools->setContentsMargins(2, 1, 2, 1);
    tools->setSpacing(1);
    // Runs parallel to nodeFormToolButtons: the button for entry i gets name i, so both lists need
    // the same length and order. Entry 4, for instance, joins PollingGomb with
    // Action_PollingStartStop.
    static const char* const buttonNames[] = { "DeviceSearchGomb", "DeviceSearchAllGomb", "NodeSettingsGomb",
        "DeviceSettingsGomb", "PollingGomb", "TrendWindowOn_SpeedButton", "TrendWindowClose_SpeedButton",
        "EchoMapWindowOn_SpeedButton", "KalibralasGomb" };
    int i = 0;
    for (const auto& [name, width] : nodeFormToolButtons) {
        auto* button = new QToolButton(toolBar);
        button->setObjectName(QString::fromLatin1(buttonNames[i++]));
        // The button mirrors its action, so text, enabled state and triggering need no code of
        // their own here.
        button->setDefaultAction(Action(QString::fromLatin1(name)));
        button->setAutoRaise(true);
        button->setMinimumWidth(width);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        tools->addWidget(button);
    }
    tools->addStretch(1);

    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("DeviceListGroupBox"));
    FDeviceListView = new QTreeWidget(group);
    FDeviceListView->setObjectName(QStringLiteral("DeviceListView"));
    FDeviceListView->setRootIsDecorated(false);
    FDeviceListView->setColumnCount(dlcColumnCount);
    FDeviceListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FDeviceListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FDeviceListView->setSortingEnabled(false);
    FDeviceListView->header()->setSectionsClickable(false);
    FDeviceListView->setContextMenuPolicy(Qt::CustomContextMenu);
    for (int column = 0; column < dlcColumnCount; ++column)
        FDeviceListView->setColumnWidth(column, nodeFormColumns[column].Width);
    FDeviceListView->header()->setMinimumSectionSize(30);
    // itemChanged fires for changes to an item in general, including the texts, colours and tick
    // that PaintRow writes. Only a change in column dlcNo while FPainting is 0 is taken as the
    // user's tick.
    connect(FDeviceListView, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (!FPainting && column == dlcNo)
            RowTickChanged(FDeviceListView->indexOfTopLevelItem(item), item->checkState(dlcNo) == Qt::Checked);
    });
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(2, 2, 2, 2);
    groupLayout->addWidget(FDeviceListView);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("NodeStatusBar"));
    status->setSizeGripEnabled(false);
    // Creates panels 0 to 3. The first two get no stretch and the last two share the remaining
    // space; panel 1, centred, is the one SetStatePanel colours.
    for (int width : { 110, 60, 300, 300 }) {
        auto* panel = new QLabel(status);
        panel->setObjectName(QStringLiteral("NodeStatusPanel%1").arg(FStatusPanels.size()));
        panel->setMinimumWidth(width);
        if (FStatusPanels.size() == 1)
            panel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        status->addWidget(panel, FStatusPanels.size() >= 2 ? 1 : 0);
        FStatusPanels << panel;
    }
    // Comes after the loop because SetStatePanel reads panel 1 without a range check.
    SetStatePanel(QString());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(group, 1);
    layout->addWidget(status);
}

void TNodeListForm::RetranslateUi()
{
    RetranslateActions(FActions, NodeFormActionDefs(), "TNodeListForm");
    if (auto* group = findChild<QGroupBox*>(QStringLiteral("DeviceListGroupBox")))
        group->setTitle(tr("Devices list"));
    QStringList headers;
    for (const TNodeFormColumn& column : nodeFormColumns)
        headers << QCoreApplication::translate("TNodeListForm", column.Caption);
    FDeviceListView->setHeaderLabels(headers);
    UpdateCaption();
}

void TNodeListForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}

void TNodeListForm::UpdateCaption()
{
    setWindowTitle(Format(tr("Node %0.2d[%s] - Device list..."), { FMyID, FComNev }));
}

void TNodeListForm::SetFormTitleComName(const QString& Value)
{
    FComNev = Value;
    UpdateCaption();
}

void TNodeListForm::SetHartNetwork(TBaseHARTNetwork* Value)
{
    FHartNetworks = Value;
}

void TNodeListForm::SetLogForm(TLogForm* Value)
{
    FLogForm = Value;
    QAction* action = Action(QStringLiteral("Action_LogWindowOnOff"));
    // Without a log window the action is hidden and disabled, and IsLogWindowEnabled then reports
    // false.
    action->setVisible(Value != nullptr);
    action->setEnabled(Value != nullptr);
}

void TNodeListForm::SetMyNodeNetworkSettings(TNodeNetworkSettingsHolder* Value)
{
    if (Value)
        FMyNodeNetworkSettings->Assign(Value);
}

QString TNodeListForm::StatusPanelText(int Panel) const
{
    return Panel >= 0 && Panel < FStatusPanels.size() ? FStatusPanels[Panel]->text() : QString();
}

// ---- Rows

void TNodeListForm::PaintRow(int Index)
{
    QTreeWidgetItem* item = FDeviceListView->topLevelItem(Index);
    // Painting needs both a tree item and a data row. AddDeviceRow and ClearDeviceRows change the
    // two one after the other, so an index can briefly have only one of them.
    if (!item || !FRows.HasRow(Index))
        return;
    // A counter rather than a flag, so that nested painting keeps the guard up until the outermost
    // step is done.
    ++FPainting;
    const TDeviceRow& row = FRows.Row(Index);
    for (int column = 0; column < dlcColumnCount; ++column) {
        if (item->text(column) != row.Cells[column])
            item->setText(column, row.Cells[column]);
        const QColor background = TNodeDeviceRows::CellBackground(row.State, column, FErrorModem);
        // An invalid colour means the default look, so both brushes are reset; on a coloured cell
        // the text is forced to black to stay readable whatever the palette.
        item->setBackground(column, background.isValid() ? QBrush(background) : QBrush());
        item->setForeground(column, background.isValid() ? QBrush(Qt::black) : QBrush());
    }
    item->setCheckState(dlcNo, row.Checked ? Qt::Checked : Qt::Unchecked);
    --FPainting;
}

void TNodeListForm::PaintAllRows()
{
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
    FRows.Clear();
    ++FPainting;
    FDeviceListView->clear();
    --FPainting;
}

// Appends a row for the network's device at Index. The row goes to the end of the list, so rows
// and devices share an index only when devices are added in order from 0, as RebuildDeviceRows
// does; the other methods rely on that match.
void TNodeListForm::AddDeviceRow(int Index)
{
    if (Index < 0 || !FHartNetworks || !FHartNetworks->GetDevice(Index))
        return;
    THART_Generic* engine = FHartNetworks->GetDevice(Index);
    TDevice device;
    engine->GetDeviceIDData(device);
    device.Enabled = false;
    // The data row is added before the tree item, and PaintRow runs only when both exist. Creating
    // the item under FPainting keeps its changes from being read as a tick.
    FRows.AddRow(device, GetManufacturerName(device.DevFactID, device.DevTypeID), engine->GetDevIDIsPossibleZeroModeOn());
    ++FPainting;
    auto* item = new QTreeWidgetItem(FDeviceListView);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    --FPainting;
    PaintRow(FRows.Count() - 1);
    if (FLogForm) {
        QString text = QStringLiteral("Add Device to list and create device object: ")
            + Format(QStringLiteral("saddr: %d; type: %d; DeviceId: %d"), { device.Saddress, device.DevTypeID, device.DevID });
        if (device.DevID == 0)
            FLogForm->Add_Log(QStringLiteral("SYS"),
                text + QStringLiteral(" --> ") + QString::fromLatin1(TNodeDeviceRows::InvalidDeviceIDText),
                TLogClassType::LogClass_Warning);
        else
            FLogForm->Add_Log(QStringLiteral("SYS"), text);
    }
    if (OnAddDeviceToNode)
        OnAddDeviceToNode(this, FMyID, Index, engine->GetTag(), device, static_cast<uint8_t>(FHartNetworks->DeviceCount()), QString());
}

void TNodeListForm::RefreshDeviceRow(int Index)
{
    // A missing network, row or device leaves the row as it was. Otherwise the cells are all
    // written to FRows first and painted once at the end.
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

void TNodeListForm::RebuildDeviceRows(int Count)
{
    ClearDeviceRows();
    for (int i = 0; i < Count; ++i) {
        AddDeviceRow(i);
        RefreshDeviceRow(i);
    }
}

void TNodeListForm::SetRowState(int Index, TDeviceRowState State)
{
    if (!FRows.HasRow(Index))
        return;
    // Unticking goes through RowTickChanged while the old state still holds, so
    // HideDeviceMeroAblak and the listener are called before the row is marked as a conflict.
    if (State == TDeviceRowState::AddressConflict && FRows.Row(Index).Checked)
        RowTickChanged(Index, false);
    FRows.SetRowState(Index, State);
    PaintRow(Index);
}

// Handles a tick from the user as well as the untick from SetRowState. FRows decides: a refused
// tick is undone on screen by painting the stored state back, and a value equal to the stored one
// ends here, so the listener hears of real changes only.
void TNodeListForm::RowTickChanged(int Index, bool Checked)
{
    if (!FRows.HasRow(Index))
        return;
    // A row that takes no device actions cannot be ticked.
    if (Checked && !FRows.RowAcceptsActions(Index)) {
        PaintRow(Index);
        return;
    }
    if (FRows.Row(Index).Checked == Checked)
        return;
    FRows.SetChecked(Index, Checked);
    PaintRow(Index);
    if (!Checked && FHartNetworks)
        FHartNetworks->HideDeviceMeroAblak(Index);
    if (OnDeviceMeasWinChangeCheckedState)
        OnDeviceMeasWinChangeCheckedState(this, FMyID, Index, Checked);
}

// ---- Events

void TNodeListForm::AttachNetworkEvents()
{
    // Needs SetHartNetwork to have run. The callbacks capture this form, so they have to be
    // cleared before it goes: the network's by DetachNetworkEvents, the engine's by the
    // destructor.
    if (!FHartNetworks)
        return;
    if (TComEngine* engine = FHartNetworks->GetComEngine()) {
        engine->OnStateChanged = [this](TObject*, const QString& state) { SetStatePanel(state); };
        engine->OnMessage = [this](TObject*, const QString& text) { EngineMessage(text); };
        engine->OnComEngineTerminatedError
            = [this](TObject*, const QString& error, int code) { EngineTerminatedError(error, code); };
    }
    FHartNetworks->OnDeviceChanged = [this](TObject*, THART_Generic* device, TSystemStatus) { DeviceChanged(device); };
    FHartNetworks->OnDeviceFrameError = [this](TObject*, THART_Generic* device, TSystemStatus) { DeviceFrameError(device); };
    FHartNetworks->OnDetectCancelByUserEnabled = [](TObject*, uint8_t, bool& enabled) { enabled = true; };
}

void TNodeListForm::DetachNetworkEvents()
{
    if (!FHartNetworks)
        return;
    // The list also covers callbacks that AttachNetworkEvents does not set, so ones assigned
    // elsewhere stop as well.
    TBaseHARTNetwork& n = *FHartNetworks;
    n.OnDeviceSearchingStart = nullptr;
    n.OnDeviceSearchingProgress = nullptr;
    n.OnEndOfDetect = nullptr;
    n.OnDetectCancelByUserEnabled = nullptr;
    n.OnDetectCancelByUser = nullptr;
    n.OnErrorByDeviceDetect = nullptr;
    n.OnDeviceChanged = nullptr;
    n.OnDeviceFrameError = nullptr;
    n.OnDevicesBatchCMDStart = nullptr;
    n.OnDevicesBatchCMDProgress = nullptr;
    n.OnDevicesBatchCMDCancel = nullptr;
    n.OnDevicesBatchCMDEnd = nullptr;
    n.OnDevicesBatchCMDEndCancel = nullptr;
    n.OnDevicesBatchCMDError = nullptr;
    n.OnPollingDevicesStart = nullptr;
    n.OnPollingDeviceEnd = nullptr;
    n.OnPollingDeviceError = nullptr;
    n.OnPollingDeviceProgress = nullptr;
    n.OnPollingDeviceNoMoreError = nullptr;
    n.OnPollingMaxTimerProgress = nullptr;
    n.OnPollingGlobalMaxTimerProgress = nullptr;
    n.OnOneDeviceCMDStart = nullptr;
    n.OnOneDeviceCMDProgress = nullptr;
    n.OnOneDeviceCMDCancel = nullptr;
    n.OnOneDeviceCMDEnd = nullptr;
    n.OnOndeDeviceCMDEndCancel = nullptr;
    n.OnOneDeviceCMDError = nullptr;
}

void TNodeListForm::SetStatusPanel(int Panel, const QString& Text)
{
    if (Panel >= 0 && Panel < FStatusPanels.size())
        FStatusPanels[Panel]->setText(Text);
}

// The engine's state arrives as text and is compared exactly, case included. WAIT and TX turn
// panel 1 yellow, RX lime and FAILED red; another text, the empty one included, is shown in the
// normal style.
void TNodeListForm::SetStatePanel(const QString& State)
{
    QLabel* panel = FStatusPanels[1];
    panel->setText(State);
    QString style = QStringLiteral("QLabel { font-weight: normal; }");
    if (State == QLatin1String("WAIT") || State == QLatin1String("TX"))
        style = QStringLiteral("QLabel { background: yellow; font-weight: bold; }");
    else if (State == QLatin1String("RX"))
        style = QStringLiteral("QLabel { background: lime; font-weight: bold; }");
    else if (State == QLatin1String("FAILED"))
        style = QStringLiteral("QLabel { background: red; font-weight: bold; }");
    panel->setStyleSheet(style);
}

void TNodeListForm::EngineMessage(const QString& Text)
{
    SetStatusPanel(0, Text);
    if (OnSystemLog)
        OnSystemLog(Text);
}

void TNodeListForm::EngineTerminatedError(const QString&, int ErrorCode)
{
    // Only code -1 is taken as a lost port; other codes change nothing here.
    if (ErrorCode != -1)
        return;
    SetStatusPanel(0, QString());
    SetStatusPanel(1, QString());
    SetStatusPanel(2, QString());
    UserDialogs().ShowMessage(
        tr("The communication port disappeared or no longer exists!\r\nCheck the Modem and / or the communication port!"));
    // The running work is stopped and the scanning window hidden before the form is enabled again;
    // the call with false below then puts it in the modem error state, from which Action_Connect
    // leads out.
    if (FHartNetworks)
        FHartNetworks->TerminatedInProgressProcess();
    FScanningNetworkForm->hide();
    setEnabled(true);
    SetEnableDisableFormAtModemError(false);
    ProcessMessages();
}

void TNodeListForm::DeviceChanged(THART_Generic* Device)
{
    if (!Device)
        return;
    const int index = Device->GetIndex();
    // The received command decides which cells are renewed: 6 the address, 12 and 17 the message,
    // 13 and 18 tag, descriptor and date. Others leave these cells alone, but the status text is
    // renewed in each case.
    switch (Device->CmdReceived()) {
    case 6:
        FRows.SetCell(index, dlcAddress, QString::number(Device->DeviceIdentData()->GetShortAddress()));
        break;
    case 12:
    case 17:
        FRows.SetCell(index, dlcMessage, Device->GetMessage());
        break;
    case 13:
    case 18:
        FRows.SetCell(index, dlcTag, Device->GetTag());
        FRows.SetCell(index, dlcDescriptor, Device->GetDescriptor());
        FRows.SetCell(index, dlcDate, FormatDateTime(DefaultFormatSettings().ShortDateFormat, Device->GetDate()));
        break;
    default:
        break;
    }
    FRows.SetRowStatusText(index, Device->HARTErrorStr());
    PaintRow(index);
}

void TNodeListForm::DeviceFrameError(THART_Generic* Device)
{
    if (Device)
        SetRowStatusText(Device->GetIndex(), Device->HARTErrorStr());
}

// ---- Log window

bool TNodeListForm::IsLogWindowEnabled() const
{
    const QAction* action = Action(QStringLiteral("Action_LogWindowOnOff"));
    return FLogForm && action->isVisible() && action->isEnabled();
}

bool TNodeListForm::IsLogWindowOn()
{
    bool on = false;
    if (FLogForm) {
        // In a dock panel the panel's state counts, not the log form's. isHidden keeps a panel on
        // that is merely behind another tab, while a floating panel that is minimised counts as
        // off.
        if (auto* panel = qobject_cast<QDockWidget*>(FLogForm->parentWidget()))
            on = !panel->isHidden() && !(panel->isFloating() && panel->isMinimized());
        else
            on = FLogForm->isVisible();
    }
    // The query has a side effect: it brings the action's tick in line with what the window really
    // shows.
    Action(QStringLiteral("Action_LogWindowOnOff"))->setChecked(on);
    return on;
}

bool TNodeListForm::SetLogWindowOnOffState(bool On)
{
    if (FLogForm) {
        if (auto* panel = qobject_cast<QDockWidget*>(FLogForm->parentWidget()))
            panel->setVisible(On);
        else
            FLogForm->setVisible(On);
    }
    // Reads the result back instead of returning On: without a log form the answer is false
    // whatever was asked.
    return IsLogWindowOn();
}

// ---- Modem error, hiding, port

void TNodeListForm::SetModemErrorActionsDisabled()
{
    for (const char* name : nodeFormModemErrorActions)
        Action(QString::fromLatin1(name))->setEnabled(false);
}

// False enters the modem error state, true leaves it. Entering can be repeated; leaving does
// nothing unless an error was recorded, so TryConnectToCommunicationPort can call it each time.
void TNodeListForm::SetEnableDisableFormAtModemError(bool Enabled)
{
    if (!Enabled) {
        if (FHartNetworks) {
            FHartNetworks->TerminatedInProgressProcess();
            FHartNetworks->HideAllDeviceMeroAblak();
            FHartNetworks->CloseAllDeviceTrendAblak(false);
        }
        // The ticks are cleared directly in FRows, without RowTickChanged and its listener, as
        // HideAllDeviceMeroAblak has already been called for the whole network.
        for (int i = 0; i < FRows.Count(); ++i)
            FRows.SetChecked(i, false);
        SetModemErrorActionsDisabled();
        // Set before PaintAllRows, since PaintRow passes the flag on to CellBackground.
        FErrorModem = true;
        FDeviceListView->setEnabled(false);
        PaintAllRows();
        if (FHartNetworks && FHartNetworks->GetComEngine())
            FHartNetworks->GetComEngine()->Close();
        // These stay usable, because changing the settings and connecting again is the way out of
        // the error.
        for (const char* name : { "Action_NodeSettings", "Action_Connect", "Action_Disconnect" })
            Action(QString::fromLatin1(name))->setEnabled(true);
        return;
    }
    if (!FErrorModem)
        return;
    FErrorModem = false;
    for (int i = 0; i < FRows.Count(); ++i)
        FRows.SetRowStatusText(i, QString());
    for (const char* name : { "Action_DeviceDetecting", "Action_DeviceDetectingAll", "Action_NodeSettings", "Action_DeviceSettings" })
        Action(QString::fromLatin1(name))->setEnabled(true);
    FDeviceListView->setEnabled(true);
    PaintAllRows();
}

void TNodeListForm::FormElrejt()
{
    // The flag is set whether a host hides the form or the form hides itself.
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

bool TNodeListForm::TryConnectToCommunicationPort()
{
    if (!FHartNetworks || !FHartNetworks->GetComEngine())
        return false;
    // The error state is left before the port is opened, so rows and actions are already back in
    // use when Open starts to report. Open's result is passed on as it is.
    SetEnableDisableFormAtModemError(true);
    return FHartNetworks->GetComEngine()->Open(true);
}

void TNodeListForm::DisconnectFromCommunicationPort()
{
    // Closes the port only; rows, ticks and actions are not touched here.
    if (FHartNetworks && FHartNetworks->GetComEngine())
        FHartNetworks->GetComEngine()->Close();
}
