// The main window's menus, tool bar, status bar, docked panels and project-tree wiring.

#include "app/ActionTable.h"
#include "app/DockPlacer.h"
#include "app/TAboutForm.h"
#include "app/TDockAutoHider.h"
#include "app/TLevra2_MainForm.h"
#include "app/TNodeTabHost.h"
#include "app/TNodeokListForm.h"
#include "app/TProgramSettingsForm.h"
#include "hart/FastPageSetting.h"
#include "logview/TLogForm.h"
#include "platform/SysUtils.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include <utility>

// Builds the actions from the definition table, then the handlers, then the menus. The order
// matters: every later step looks its actions up by name, and FNodeTabHost has to exist already
// because the last step sets its context menu policy. The menus are made with empty titles, which
// RetranslateUi fills in, so a language change only has to set the texts again.
void TLevra2_MainForm::CreateActionsAndMenus()
{
    FActions = MakeActions(this, MainFormActionDefs());
    // A QActionGroup is exclusive by default, so ticking one of the two modes unticks the other.
    // That is why a single connection on the "Enabled" action is enough to follow both.
    auto* fastGroup = new QActionGroup(this);
    fastGroup->addAction(Action(QStringLiteral("MainFormAction_FastPageRWModeEnabled")));
    fastGroup->addAction(Action(QStringLiteral("MainFormAction_FastPageRWModeDisabled")));
    // The device windows take the choice from the process-wide setting, never from this window.
    QAction* fastOn = Action(QStringLiteral("MainFormAction_FastPageRWModeEnabled"));
    // The toggled signal reports only later changes, so the initial tick is copied to the
    // process-wide setting by hand.
    SetProgramFastPageRWModeEnabled(fastOn->isChecked());
    connect(fastOn, &QAction::toggled, this, [](bool Checked) { SetProgramFastPageRWModeEnabled(Checked); });

    // Handlers hang on triggered, which a user's choice emits but setChecked does not. Other
    // methods can therefore correct an action's tick without running its handler again.
    auto on = [this](const char* name, auto handler) {
        connect(Action(QString::fromLatin1(name)), &QAction::triggered, this, handler);
    };
    on("MainFormAction_Exit", [this] { close(); });
    on("MainFormAction_AddNetwork", [this] { AddNewNetwork(); });
    on("MainFormAction_DelNetwork", [this] { DelNetworkAction(); });
    on("MainFormAction_DelAllNetwork", [this] { DelAllNetworkAction(); });
    on("MainFormAction_DetectStartAllNode", [this] { DetectStartAllNode(); });
    on("MainFormAction_ProjectWindowShowHide", [this] { ProjectWindowShowHide(); });
    on("MainFormAction_ShowAllNodeLogWindows", [this] { SetAllNodeLogWindowsVisible(true); });
    on("MainFormAction_HideAllNodeLogWindows", [this] { SetAllNodeLogWindowsVisible(false); });
    // The modulo wraps from the last tab to the first: with 3 tabs, index 2 gives (2 + 1) % 3 = 0.
    // The count test keeps an empty host from dividing by zero.
    on("MainFormAction_NextWindow", [this] {
        if (FNodeTabHost->count() > 0)
            FNodeTabHost->setCurrentIndex((FNodeTabHost->currentIndex() + 1) % FNodeTabHost->count());
    });
    // The count is added before 1 is taken off, because % on a negative number stays negative in
    // C++. With 3 tabs, index 0 gives (0 + 3 - 1) % 3 = 2, the last tab.
    on("MainFormAction_PreviousWindow", [this] {
        if (FNodeTabHost->count() > 0)
            FNodeTabHost->setCurrentIndex(
                (FNodeTabHost->currentIndex() + FNodeTabHost->count() - 1) % FNodeTabHost->count());
    });
    on("MainFormAction_About", [this] {
        FAboutForm->SetVersionAndDate(FVerzioStr, FVerzioDatum);
        FAboutForm->exec();
    });
    on("MainFormAction_ProgramBeallitasokPreferencies", [this] { FProgramSettingsForm->exec(); });
    on("MainFormAction_TryConnect", [this] { ConnectActiveNetwork(true); });
    on("MainFormAction_EchoListMapViewer", [this] { ShowEchoListMapViewer(); });
    on("MainFormAction_Disconnect", [this] { ConnectActiveNetwork(false); });

    auto* bar = menuBar();
    FFileMenu = bar->addMenu(QString());
    FFileMenu->addAction(Action(QStringLiteral("MainFormAction_Exit")));
    FNetworkMenu = bar->addMenu(QString());
    for (const char* name :
        { "MainFormAction_AddNetwork", "MainFormAction_DelNetwork", "MainFormAction_DelAllNetwork" })
        FNetworkMenu->addAction(Action(QString::fromLatin1(name)));
    FNetworkMenu->addSeparator();
    FNetworkMenu->addAction(Action(QStringLiteral("MainFormAction_ShowAllNetwork")));
    FNetworkMenu->addAction(Action(QStringLiteral("MainFormAction_HideAllNetwork")));
    FSetupMenu = bar->addMenu(QString());
    FLanguageMenu = FSetupMenu->addMenu(QString());
    FLanguageMenu->setObjectName(QStringLiteral("LanguageMenu"));
    FFastPageMenu = FSetupMenu->addMenu(QString());
    FFastPageMenu->addAction(Action(QStringLiteral("MainFormAction_FastPageRWModeEnabled")));
    FFastPageMenu->addAction(Action(QStringLiteral("MainFormAction_FastPageRWModeDisabled")));
    FToolsMenu = bar->addMenu(QString());
    for (const char* name :
        { "MainFormAction_ParamterEditorAndViewer", "MainFormAction_RecordViewer", "MainFormAction_EchoListMapViewer",
            "MainFormAction_LaserDistanceMeter", "MainFormAction_QKL8xxxLoggerReader" })
        FToolsMenu->addAction(Action(QString::fromLatin1(name)));
    FViewMenu = bar->addMenu(QString());
    FViewMenu->addAction(Action(QStringLiteral("MainFormAction_ProjectWindowShowHide")));
    FNodeLogMenu = FViewMenu->addMenu(QString());
    FNodeLogMenu->setObjectName(QStringLiteral("NodeLogWindowsMenu"));
    FNodeLogMenu->addAction(Action(QStringLiteral("MainFormAction_ShowAllNodeLogWindows")));
    FNodeLogMenu->addAction(Action(QStringLiteral("MainFormAction_HideAllNodeLogWindows")));
    FNodeLogMenu->addSeparator();
    // The fixed entries above the separator are made once; the rest is refreshed each time the
    // menu is about to open.
    connect(FNodeLogMenu, &QMenu::aboutToShow, this, [this] { RefreshNodeLogMenu(); });
    FWindowMenu = bar->addMenu(QString());
    for (const char* name : { "MainFormAction_WindowClose", "MainFormAction_NextWindow",
             "MainFormAction_PreviousWindow", "MainFormAction_AllWindowClose" })
        FWindowMenu->addAction(Action(QString::fromLatin1(name)));
    FWindowMenu->setObjectName(QStringLiteral("WindowMenu"));
    // This separator ends the fixed part of the menu. RefreshWindowListMenu appends the window
    // entries after it, so fixed entries have to be added before this point.
    FWindowMenu->addSeparator();
    connect(FWindowMenu, &QMenu::aboutToShow, this, [this] { RefreshWindowListMenu(); });
    FHelpMenu = bar->addMenu(QString());
    for (const char* name :
        { "MainFormAction_About", "MainFormAction_Contents", "MainFormAction_CheckNewProgramVersion" })
        FHelpMenu->addAction(Action(QString::fromLatin1(name)));
    FHelpMenu->addSeparator();
    FHelpMenu->addAction(Action(QStringLiteral("MainFormAction_TamogatottKeszulekekLista")));

    // The context menu shares its QAction objects with the Network menu, so the enabled states set
    // in UpdateActionStates hold in both places.
    FPopupMenu = new QMenu(this);
    FPopupMenu->setObjectName(QStringLiteral("MainFormPopupMenu"));
    for (const char* name :
        { "MainFormAction_AddNetwork", "MainFormAction_DelNetwork", "MainFormAction_DelAllNetwork" })
        FPopupMenu->addAction(Action(QString::fromLatin1(name)));
    FPopupMenu->addSeparator();
    FPopupMenu->addAction(Action(QStringLiteral("MainFormAction_ShowAllNetwork")));
    FPopupMenu->addAction(Action(QStringLiteral("MainFormAction_HideAllNetwork")));
    // Without this policy the tab host would not emit customContextMenuRequested. The signal gives
    // the position in the tab host's own coordinates, whereas popup expects screen coordinates,
    // hence the mapping.
    FNodeTabHost->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FNodeTabHost, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { FPopupMenu->popup(FNodeTabHost->mapToGlobal(at)); });
}

// Runs just before the Window menu opens, so tabs opened, closed or renamed since the last time
// need no bookkeeping. Deleting a QAction also takes it out of the menu, and the exchange empties
// the list first, so it holds no pointers to deleted entries.
void TLevra2_MainForm::RefreshWindowListMenu()
{
    // One entry per open network window, in tab order, the current one ticked; the first nine numbered as
    // their mnemonics.
    qDeleteAll(std::exchange(FWindowListEntries, {}));
    for (int i = 0; i < FNodeTabHost->count(); ++i) {
        QWidget* window = FNodeTabHost->widget(i);
        // Index 0 gives "&1 " and index 8 gives "&9 "; from the tenth window on there is no
        // prefix, as a mnemonic is a single character.
        const QString number = i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QString();
        QString title = window->windowTitle();
        // A bare ampersand in a title would be taken as a mnemonic mark, so it is doubled: "A&B"
        // becomes "A&&B" and is shown as "A&B". The title is a local copy because replace changes
        // the string in place.
        auto* entry = FWindowMenu->addAction(number + title.replace(QLatin1Char('&'), QLatin1String("&&")));
        entry->setObjectName(QStringLiteral("WindowListEntry%1").arg(i));
        entry->setCheckable(true);
        entry->setChecked(i == FNodeTabHost->currentIndex());
        // The entry remembers the window, not its index, since indexes shift when tabs are closed
        // or moved. The QPointer turns null if the window is destroyed, and HasTab turns down a
        // window that lives on but is no longer in a tab.
        connect(entry, &QAction::triggered, this, [this, window = QPointer<QWidget>(window)] {
            if (window && FNodeTabHost->HasTab(window))
                FNodeTabHost->setCurrentWidget(window);
        });
        FWindowListEntries << entry;
    }
}

void TLevra2_MainForm::CreateToolBarAndStatusBar()
{
    auto* tools = addToolBar(QString());
    tools->setObjectName(QStringLiteral("MainToolBar"));
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tools->addAction(Action(QStringLiteral("MainFormAction_AddNetwork")));
    tools->addAction(Action(QStringLiteral("MainFormAction_DetectStartAllNode")));
    tools->addAction(Action(QStringLiteral("MainFormAction_QKL8xxxLoggerReader")));
    for (int width : { 80, 50, 50, 80 }) {
        auto* panel = new QLabel(this);
        // The size is read before the label is appended, so the four panels are named StatusPanel0
        // to StatusPanel3 from left to right, matching their indexes in FStatusPanels.
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(FStatusPanels.size()));
        panel->setFixedWidth(width);
        statusBar()->addPermanentWidget(panel);
        FStatusPanels << panel;
    }
}

// Sets the texts in the current language and can be called again after each language change. It
// needs CreateActionsAndMenus to have run, because the menu pointers are used without a test.
void TLevra2_MainForm::RetranslateUi()
{
    setWindowTitle(QString::fromLatin1(LevraApplicationTitle) + QStringLiteral(" - ") + FVerzioStr);
    RetranslateActions(FActions, MainFormActionDefs(), "TLevra2_MainForm");
    // Without a tool tip of its own, a QAction offers one derived from its text. These two actions
    // get a separate wording.
    Action(QStringLiteral("MainFormAction_DetectStartAllNode"))->setToolTip(tr("Detect all node"));
    Action(QStringLiteral("MainFormAction_QKL8xxxLoggerReader"))->setToolTip(tr("UniNODE - QKL8xxx logger reader"));
    FFileMenu->setTitle(tr("File"));
    FNetworkMenu->setTitle(tr("Network"));
    FSetupMenu->setTitle(tr("Setup"));
    FLanguageMenu->setTitle(tr("Language"));
    FFastPageMenu->setTitle(tr("Fast page read/write mode"));
    FToolsMenu->setTitle(tr("Tools"));
    FViewMenu->setTitle(tr("View"));
    FNodeLogMenu->setTitle(tr("Node Log Window(s)"));
    FWindowMenu->setTitle(tr("Window"));
    FHelpMenu->setTitle(tr("Help"));
    // The log form and its panel are tested because they are made in later, separate steps and the
    // panel may be missing. The panel has its own title, so it has to be copied from the form
    // again.
    if (FSystemLogForm) {
        FSystemLogForm->setWindowTitle(tr("System Log window"));
        if (FMainLogFormDockPanel)
            FMainLogFormDockPanel->setWindowTitle(FSystemLogForm->windowTitle());
    }
}

// ---- System log, project tree and their panels

void TLevra2_MainForm::CreateSystemLogAndProjectTree()
{
    FSystemLogForm = new TLogForm(this, -1, false);
    FSystemLogForm->setWindowTitle(tr("System Log window"));
    // The available geometry leaves out areas such as a task bar. The fixed rectangle serves when
    // there is no screen to ask.
    const QRect work
        = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry() : QRect(0, 0, 1024, 768);
    // QRect::bottom() is top + height - 1, so the 1 is added back to get the true lower edge. With
    // the fallback rectangle this gives 767 + 1 - 150 = 618, and the 150 pixel high form ends
    // exactly at the bottom. DockSystemLogAndProjectTree later takes these bounds as the starting
    // values of the dock record.
    FSystemLogForm->setGeometry(0, work.bottom() + 1 - 150, 800, 150);
    FSystemLogForm->OnLogFormClose
        = [this](TObject*) { Action(QStringLiteral("MainFormAction_MainLogFormShowHide"))->setChecked(false); };
    FNodeokListForm = new TNodeokListForm(this, true);
    FNodeokListForm->setGeometry(0, 0, 260, 300);
    FNodeokListForm->SetAddNetworkMenuEnabled(true);
    ConnectProjectTreeEvents();
}

// Shared by both panels, the project tree's included. The placement holds a pointer to Record, and
// DockSystemLogAndProjectTree passes a local variable there, so the pointer must not be used after
// that method has returned. The result can be null, and callers test for it.
QDockWidget* TLevra2_MainForm::CreateLogDockPanel(QWidget* Window, int DefaultSite,
    const TOneDockedSettingsPersistent& Record, bool UseDefaults, bool DefaultVisible, const QString& PanelName)
{
    const DockPlacer::TPanelPlacement placement { DefaultSite, &Record, UseDefaults, DefaultVisible };
    return KeepDockPanel(DockPlacer::CreateDockPanel(*this, Window, PanelName, placement));
}

QDockWidget* TLevra2_MainForm::CreateProjectDockPanel(
    QWidget* Window, int DefaultSite, const TOneDockedSettingsPersistent& Record, bool UseDefaults, bool DefaultVisible)
{
    return CreateLogDockPanel(
        Window, DefaultSite, Record, UseDefaults, DefaultVisible, QStringLiteral("ProjectDockPanel"));
}

// Needs both the forms from CreateSystemLogAndProjectTree and the actions. Each record is first
// filled with the form's present bounds and the visibility switch, and then handed to the settings
// reader. A failed read is passed on as UseDefaults.
void TLevra2_MainForm::DockSystemLogAndProjectTree()
{
    const QString path = FSaveLoadSettingsFileNameWithPath;
    TOneDockedSettingsPersistent logRecord;
    logRecord.SetBoundsFromForm(FSystemLogForm->geometry());
    logRecord.FVisible = FSwitches.MainLogVisible;
    const bool logRead = ProgramSettingsFile::ReadDockSectionFromFile(path, QStringLiteral("MainLogForm"), logRecord);
    FMainLogFormDockPanel = CreateLogDockPanel(
        FSystemLogForm, 3, logRecord, !logRead, FSwitches.MainLogVisible, QStringLiteral("MainLogFormDockPanel"));
    QAction* logAction = Action(QStringLiteral("MainFormAction_MainLogFormShowHide"));
    if (FMainLogFormDockPanel) {
        // The panel's own toggle action follows its being shown or closed by whatever route, so
        // the menu tick keeps up with it.
        connect(FMainLogFormDockPanel->toggleViewAction(), &QAction::toggled, logAction, &QAction::setChecked);
        // The connection reports only later changes, so the starting state is set here. isHidden
        // is used rather than isVisible because a panel inside a main window that is not yet on
        // screen is not visible, though it is not hidden either.
        logAction->setChecked(!FMainLogFormDockPanel->isHidden());
    } else {
        logAction->setChecked(false);
    }

    // The tree goes through the same steps with its own section, site and switch.
    TOneDockedSettingsPersistent treeRecord;
    treeRecord.SetBoundsFromForm(FNodeokListForm->geometry());
    treeRecord.FVisible = FSwitches.ProjectFormVisible;
    const bool treeRead = ProgramSettingsFile::ReadDockSectionFromFile(path, QStringLiteral("ProjectForm"), treeRecord);
    FProjectDockPanel = CreateProjectDockPanel(FNodeokListForm, 1, treeRecord, !treeRead, FSwitches.ProjectFormVisible);
    QAction* projectAction = Action(QStringLiteral("MainFormAction_ProjectWindowShowHide"));
    if (FProjectDockPanel) {
        connect(FProjectDockPanel->toggleViewAction(), &QAction::toggled, projectAction, &QAction::setChecked);
        projectAction->setChecked(!FProjectDockPanel->isHidden());
    } else {
        projectAction->setChecked(false);
    }
}

// Registers a panel in FDockPanels, the list FreeAllDockPanels empties. A null panel is passed
// through without being stored, so the list holds real panels only.
QDockWidget* TLevra2_MainForm::KeepDockPanel(QDockWidget* Panel)
{
    if (Panel)
        FDockPanels.emplace_back(Panel);
    return Panel;
}

void TLevra2_MainForm::FreeAllDockPanels()
{
    // Newest first, each with the window docked in it.
    while (!FDockPanels.empty())
        FDockPanels.pop_back();
    // These two pointers do not own the panels and would dangle after the loop. Cleared, they make
    // ProjectWindowShowHide and RetranslateUi take their no-panel branches.
    FProjectDockPanel = nullptr;
    FMainLogFormDockPanel = nullptr;
}

// Toggles the tree's panel, with three cases: no panel, a panel folded on the edge, and an
// ordinary one that is shown or hidden.
void TLevra2_MainForm::ProjectWindowShowHide()
{
    QAction* action = Action(QStringLiteral("MainFormAction_ProjectWindowShowHide"));
    if (!FProjectDockPanel) {
        // The click may have ticked the action already; without a panel there is nothing to show,
        // so the tick is taken off.
        action->setChecked(false);
        return;
    }
    // An auto-hidden tree is shown already (folded on the edge): the action pins it back into its site.
    TDockAutoHider& hider = TDockAutoHider::Of(*this);
    if (hider.IsAutoHidden(*FProjectDockPanel))
        hider.SetAutoHide(*FProjectDockPanel, false);
    else
        FProjectDockPanel->setVisible(FProjectDockPanel->isHidden());
    // The tick is taken from the panel's real state, not from the click. Pinning back a folded
    // tree leaves it shown, for example, even if the click has just unticked the action.
    action->setChecked(!FProjectDockPanel->isHidden());
}

// Derives the enabled states from FNodeNums alone, so it has to be called after each change of
// that count. At 0 only adding remains possible among these actions; at MaxNetworks adding is the
// one that is blocked.
void TLevra2_MainForm::UpdateActionStates()
{
    const bool any = FNodeNums > 0;
    Action(QStringLiteral("MainFormAction_DetectStartAllNode"))->setEnabled(any);
    Action(QStringLiteral("MainFormAction_AddNetwork"))->setEnabled(FNodeNums < MaxNetworks);
    Action(QStringLiteral("MainFormAction_DelNetwork"))->setEnabled(any);
    Action(QStringLiteral("MainFormAction_DelAllNetwork"))->setEnabled(any);
    Action(QStringLiteral("MainFormAction_TryConnect"))->setEnabled(any);
    Action(QStringLiteral("MainFormAction_Disconnect"))->setEnabled(any);
    FNodeTabHost->SetNetworkCount(FNodeNums);
}

// Hooks the tree's events to this window. The delete questions give their answer through the
// enabled reference and remove nothing themselves; DeleteNetworkByNodeID runs only from the
// separate completion event.
void TLevra2_MainForm::ConnectProjectTreeEvents()
{
    TNodeokListForm* tree = FNodeokListForm;
    tree->OnChangeDeviceCheckedState
        = [this](TObject*, int nodeID, int devID, bool state) { ProjectTreeDeviceTicked(nodeID, devID, state); };
    tree->OnDBClickATNodeItem = [this](TObject*, int nodeID) { ShowNetworkWindow(nodeID); };
    tree->OnNodeItemDelete = [this](TObject*, int nodeID, bool& enabled) {
        // The precision of 2 pads the number with a zero, so node 7 is asked about as "07".
        enabled = AskYesNo(Format(tr("Are you sure you want to delete %0.2d Node?"), { nodeID }));
    };
    tree->OnNodeItemDeletedComplete = [this](TObject*, int nodeID) { DeleteNetworkByNodeID(nodeID); };
    tree->OnNodeAllItemDelete
        = [this](TObject*, bool& enabled) { enabled = AskYesNo(tr("Are you sure you want to delete all the Node?")); };
    tree->OnNodeSelectedItemDelete = [this](TObject*, bool& enabled) {
        enabled = AskYesNo(tr("Are you sure you want to delete all selected Node?"));
    };
    tree->OnAddNetwork = [this](TObject*) {
        // The tree has its own way to ask for a new network, so the limit kept by
        // UpdateActionStates is checked here through the action's enabled state.
        if (Action(QStringLiteral("MainFormAction_AddNetwork"))->isEnabled())
            AddNewNetwork();
    };
    tree->OnFormClose
        = [this](TObject*) { Action(QStringLiteral("MainFormAction_ProjectWindowShowHide"))->setChecked(false); };
}
