#include "app/TLevra2_MainForm.h"

#include "app/DockPlacer.h"
#include "app/FirstPaintHook.h"
#include "app/ProgramCommandLine.h"
#include "app/ShowAboveModal.h"
#include "app/StartupTrace.h"
#include "app/TAboutForm.h"
#include "app/TAddNetworkForm.h"
#include "app/TBaseSplashScreenForm.h"
#include "app/TClosingWaitForm.h"
#include "app/TLevraLocalizationPack.h"
#include "app/TNodeListForm.h"
#include "app/TNodeTabHost.h"
#include "app/TNodeokListForm.h"
#include "app/TOneNetworksNodeItem.h"
#include "app/TProgramSettingsForm.h"
#include "app/TZEM908AdditionalModemSettingsForm.h"
#include "app/rules/MainWindowPlacementFit.h"
#include "controls/TTimeOutMsgForm.h"
#include "devicewindows/TDateSettingsForm.h"
#include "devicewindows/TDeviceHozzaferesForm.h"
#include "devicewindows/TDeviceParameterEditorViewerForm.h"
#include "devicewindows/TDeviceWaitingParameterForm.h"
#include "devicewindows/TSharedDeviceDialogs.h"
#include "echo/TEchoInfoStorageHolder.h"
#include "echowindows/TListMapViewerForm.h"
#include "foundation/ProgramFile.h"
#include "logview/TLogForm.h"
#include "platform/EventLoop.h"
#include "platform/SysUtils.h"
#include "platform/TClockTimer.h"
#include "platform/TIniFile.h"
#include "platform/UserDialogs.h"
#include "platform/WindowMessage.h"
#include "transport/TCommunicationPortList.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QWindow>

#include <exception>
#include <utility>

TLevra2_MainForm* Levra2_MainForm = nullptr;

namespace {

// Progress states that let the splash's bar run one more tick and hold, and those that let it run.
bool mainFormStepOff(TCommUpdateProgressStates State)
{
    using S = TCommUpdateProgressStates;
    switch (State) {
    case S::prst_Wait:
    case S::prst_SearchPortNext:
    case S::prst_OKFoundPort:
    case S::prst_TestPortUsedOther:
    case S::prst_USBMODEMUpdateSearch:
    case S::prst_TestUSBModemIsVantrelModem:
    case S::prst_USBMODEMTestPortUsedOther:
    case S::prst_TestUSBAndBTPairIsOk:
        return true;
    default:
        return false;
    }
}

bool mainFormStepOn(TCommUpdateProgressStates State)
{
    using S = TCommUpdateProgressStates;
    switch (State) {
    case S::prst_END:
    case S::prst_StartSearchPort:
    case S::prst_OKFoundPortAndAdd:
    case S::prst_OkPortIsHere:
    case S::prst_PortUsedOther:
    case S::prst_PortOKFree:
    case S::prst_USBMODEMFound:
    case S::prst_USBMODEMNotFound:
    case S::prst_USBMODEMStartUpdateItem:
    case S::prst_USBMODEMEndUpdateItem:
    case S::prst_VantrelModemFound:
    case S::prst_VantrelModemNotFound:
    case S::prst_USBMODEMFoundAndAddNewItem:
    case S::prst_USBMODEMPortUsedOther:
    case S::prst_USBMODEMPortOKFree:
    case S::prst_SearchUSBAndBTPair:
    case S::prst_SearchEndUSBAndBTPair:
    case S::prst_USBAndBTPairOkFound:
    case S::prst_USBAndBTPairNotOkNotFound:
        return true;
    default:
        return false;
    }
}

// Collects the lines written before the system log exists.
class TMainFormEarlyLog : public ILogSink {
public:
    explicit TMainFormEarlyLog(QList<QPair<QString, QString>>& Lines)
        : FLines(Lines)
    {
    }
    void Add_Log(const QString& class_str, const QString& log_str, TLogClassType) override
    {
        FLines.append({ class_str, log_str });
    }

private:
    QList<QPair<QString, QString>>& FLines;
};

} // namespace

TLevra2_MainForm::TLevra2_MainForm(const TLevra2MainFormSetup& Setup)
    : QMainWindow(nullptr)
    , FLocalization(Setup.Localization)
{
    setObjectName(QStringLiteral("Levra2_MainForm"));
    Levra2_MainForm = this;
    FNodeTabHost = new TNodeTabHost(this);
    setCentralWidget(FNodeTabHost);
    connect(FNodeTabHost, &QTabWidget::currentChanged, this, [this] {
        if (TOneNetworksNodeItem* item = ActiveNetwork(); item && item->NodeForm)
            item->NodeForm->ActivateLogPanel();
    });
    StartupTrace::Mark("main window object made");

    // 2. Version, date and caption.
    const QString version = GetProgramFileVersion();
    FVerzioStr = QStringLiteral("V") + version;
    FVerzioDatum = FormatDateTime(DefaultFormatSettings().ShortDateFormat, GetProgramLinkDateTime());
    // 3.-4. Defaults, then the command line, so that the settings can override it.
    if (!Setup.Arguments.isEmpty())
        InterpretCommandLine(Setup.Arguments);
    // 5. Default network settings.
    FDefaultNetworkSettings.reset(NewObject<TNodeNetworkSettingsHolder>(nullptr));
    FDefaultNetworkSettings->SetSpecialDetectOn(true);
    FDefaultNetworkSettings->SetOnlyFirstDetect(true);
    // 6. Settings.
    SetSettingsFilePath(Setup.SettingsPath);
    ReadMainSettings(FSaveLoadSettingsFileNameWithPath);
    StartupTrace::Mark("settings read");
    // 8. The wait window of later port-list refreshes.
    FAltWaitMsgForm = new TDeviceHozzaferesForm(this);
    FAltWaitMsgForm->SetMessageTitle(QStringLiteral(" "));
    FAltWaitMsgForm->SetMessageStr(QStringLiteral(" "));
    FAltWaitMsgForm->SetCancelAbortGombVisible(false);
    FAltWaitMsgForm->SetProgressBarState(0, false);
    StartupTrace::Mark("wait window made");
    // 9. Port list.
    CreatePortList(Setup);
    StartupTrace::Mark("port list made");
    // 10.-16. are built behind the splash: it shows as soon as the port list exists, which it covers.
    // 17. Splash while the port list is built.
    RunSplash(Setup.SplashMinScreenTime);
    StartupTrace::Mark("splash gone");
    BuildBehindSplash();
    // 18. The Tools menu goes.
    Action(QStringLiteral("MainFormAction_ParamterEditorAndViewer"))->setVisible(false);
    FToolsMenu->menuAction()->setVisible(false);
    FRefreshActive = false;
}

void TLevra2_MainForm::BuildBehindSplash()
{
    if (FBuiltBehindSplash)
        return;
    FBuiltBehindSplash = true;
    // The designed menus, tool bar and status bar.
    CreateActionsAndMenus();
    CreateToolBarAndStatusBar();
    StartupTrace::Mark("menus, tool bar and status bar made");
    // 10. Shared dialogs.
    FProgramSettingsForm = new TProgramSettingsForm(this);
    FDeviceWaitingParameterForm = new TDeviceWaitingParameterForm(this);
    TSharedDeviceDialogs::SetDeviceWaitingParameterForm(FDeviceWaitingParameterForm);
    TSharedDeviceDialogs::SetDateSettingsForm(new TDateSettingsForm(this));
    FAboutForm = new TAboutForm(this);
    StartupTrace::Mark("shared dialogs made");
    // 11.-13. System log, project tree, docks.
    CreateSystemLogAndProjectTree();
    DockSystemLogAndProjectTree();
    StartupTrace::Mark("system log and project tree docked");
    // 14. Languages.
    if (FLocalization)
        FLocalization->FillLanguageMenu(FLanguageMenu);
    RetranslateUi();
    RestorePlacement();
    UpdateActionStates();
    // The window's style, layout and native window are settled now, so that showing it after the splash
    // only maps and paints it.
    ensurePolished();
    if (layout())
        layout()->activate();
    winId();
    StartupTrace::Mark("languages, placement and layout done");
}

TLevra2_MainForm::~TLevra2_MainForm()
{
    // Networks first (node window, engine, log window each), then the panels (the windows docked in them go
    // with them), then the port list: it stops its device
    // notification and its pending build before its lists go.
    // The modem dialog may hold a network's modem port: it gives it back before the networks go.
    FModemMoreSettings.reset();
    FClosingWaitForm.reset();
    FClosingAtOnce = true;
    DeleteAllNetworks();
    while (!FClosingNetworks.empty()) {
        std::unique_ptr<TOneNetworksNodeItem> item = std::move(FClosingNetworks.back());
        FClosingNetworks.pop_back();
        FreeNetwork(std::move(item));
    }
    FClosingLimits.clear();
    // The dialog listens to the port list; it goes first.
    FAddNetworkForm.reset();
    FreeAllDockPanels();
    FNodeokListForm = nullptr;
    FSystemLogForm = nullptr;
    if (FCommunicationPortsList) {
        FCommunicationPortsList->OnStartUpdateCommList = nullptr;
        FCommunicationPortsList->OnEndUpdateCommList = nullptr;
        FCommunicationPortsList->OnUpdateProgressCommList = nullptr;
        FCommunicationPortsList->OnDevicesPortArrived = nullptr;
        FCommunicationPortsList->OnDevicesPortRemoved = nullptr;
        FCommunicationPortsList.reset();
    }
    TSharedDeviceDialogs::SetDeviceWaitingParameterForm(nullptr);
    TSharedDeviceDialogs::SetDateSettingsForm(nullptr);
    if (Levra2_MainForm == this)
        Levra2_MainForm = nullptr;
}

QAction* TLevra2_MainForm::Action(const QString& ObjectName) const
{
    return FActions.value(ObjectName);
}

bool TLevra2_MainForm::IsFastPageRWModeEnabled() const
{
    return Action(QStringLiteral("MainFormAction_FastPageRWModeEnabled"))->isChecked();
}

// ---- Command line and settings

void TLevra2_MainForm::InterpretCommandLine(const QStringList& Arguments)
{
    if (const QString dat = ProgramCommandLineEchoFile(Arguments); !dat.isEmpty()) {
        FEchoFileLoadError = LoadEchoRecordingInViewer(dat);
        FShowEchomapListFormOn = FEchoFileLoadError.isEmpty();
        return;
    }
    if (const QString par = ProgramCommandLineParameterFile(Arguments); !par.isEmpty()) {
        // Loaded once the window is up: the editor may ask about the file or show it for correction.
        FPendingParamFile = par;
        return;
    }
    for (const QString& argument : Arguments) {
        if (argument == QLatin1String("DEVID=0"))
            FDevIDPossibleZeroModeOn = true;
        else if (argument == QLatin1String("LOG_FORM_ON"))
            FSwitches.MainLogVisible = true;
    }
}

void TLevra2_MainForm::SetSettingsFilePath(const QString& Path)
{
    if (Path != FSaveLoadSettingsFileNameWithPath)
        FSaveLoadSettingsFileNameWithPath = Path;
}

void TLevra2_MainForm::ReadMainSettings(const QString& Path)
{
    TMainFormEarlyLog early(FEarlyLog);
    ProgramSettingsFile::ReadMainSettings(Path, FSwitches, FDefaultNetworkSettings.get(), &early);
}

void TLevra2_MainForm::WriteMainSettings(const QString& Path)
{
    TMainSettingsToWrite data;
    data.HasPlacement = true;
    data.Placement.Normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    data.Placement.Maximized = isMaximized();
    data.ProgramVersion = GetProgramFileVersion();
    data.Switches = FSwitches;
    data.HasProjectPanel = FProjectDockPanel != nullptr;
    if (FProjectDockPanel)
        data.ProjectPanel = DockPlacer::RecordOfPanel(*this, *FProjectDockPanel);
    data.NodeLogPanels = NodeLogPanelsToWrite();
    data.DefaultNetworkSettings = FDefaultNetworkSettings.get();
    ProgramSettingsFile::WriteMainSettings(Path, data);
}

void TLevra2_MainForm::RestorePlacement()
{
    TMainWindowPlacement placement;
    if (ProgramSettingsFile::ReadMainWindowPlacement(FSaveLoadSettingsFileNameWithPath, placement)) {
        // The placement of a session on another screen may reach past this one's edges. The frame the
        // platform draws around the window (known once the native window exists) must fit as well.
        winId();
        const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        QList<QRect> areas;
        if (const QScreen* primary = QApplication::primaryScreen())
            areas << primary->availableGeometry().marginsRemoved(frame);
        for (const QScreen* screen : QApplication::screens())
            if (screen != QApplication::primaryScreen())
                areas << screen->availableGeometry().marginsRemoved(frame);
        setGeometry(FitMainWindowPlacement(placement.Normal, areas));
        if (placement.Maximized)
            setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    resize(1016, 554 + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// ---- Port list

void TLevra2_MainForm::CreatePortList(const TLevra2MainFormSetup& Setup)
{
    FCommunicationPortsList.reset(Setup.MakePortList ? Setup.MakePortList() : new TCommunicationPortList(nullptr));
    FCommunicationPortsList->OnUpdateProgressCommList =
        [this](TObject*, const QString& message, TCommUpdateProgressStates state) { PortListProgress(message, state); };
    FCommunicationPortsList->OnStartUpdateCommList = [this](TObject*) { PortListStarted(); };
    FCommunicationPortsList->OnEndUpdateCommList = [this](TObject*) { PortListEnded(); };
    FCommunicationPortsList->OnDevicesPortArrived = [this](TObject*, const QString& port) { DevicesPortArrived(port); };
    FCommunicationPortsList->OnDevicesPortRemoved = [this](TObject*, const QString& port) { DevicesPortRemoved(port); };
}

void TLevra2_MainForm::PortListStarted()
{
    // During start-up the splash shows the progress.
    if (FSplash)
        return;
    FAltWaitMsgForm->SetMessageTitle(tr("Update Communication Ports list is in progress..."));
    FAltWaitMsgForm->SetMessageStr(QStringLiteral(" "));
    FAltWaitMsgForm->SetCancelAbortGombVisible(false);
    FAltWaitMsgForm->Show();
}

void TLevra2_MainForm::PortListProgress(const QString& Message, TCommUpdateProgressStates State)
{
    if (FSplash) {
        FSplash->SetLoadProgressStatusLabelStr(Message);
        if (mainFormStepOff(State))
            FSplash->StepOff();
        else if (mainFormStepOn(State))
            FSplash->StepOn();
    }
    if (FAltWaitMsgForm->isVisible())
        FAltWaitMsgForm->SetMessageStr(Message);
}

void TLevra2_MainForm::PortListEnded()
{
    if (FSplash) {
        StartupTrace::Mark("port list built");
        FSplash->SetLoadProgressStatusLabelStr(tr("Complete."));
        FSplash->CloseWithFadeIfNeed();
        return;
    }
    if (FAltWaitMsgForm->isVisible())
        FAltWaitMsgForm->hide();
}

void TLevra2_MainForm::RunSplash(int MinScreenTime)
{
    const auto splash = std::make_unique<TFormSplashScreen>(this);
    splash->SetFadeCloseMode(true);
    splash->SetEventsModeOn(true);
    splash->SetDelay(700);
    splash->SetDelayMinScreenTime(MinScreenTime);
    splash->SetVersion(FVerzioStr);
    splash->SetDatum(FVerzioDatum);
    splash->OnSplashScreenShow = [this](TObject*) {
        StartupTrace::Mark("port list build started");
        FCommunicationPortsList->CreateComportListAndRefreshUSBModemToListWithThread();
    };
    StartupTrace::Mark("splash made");
    StartupTrace::MarkFirstPaint(splash.get(), "splash shown");
    // The rest of the window is built once the splash is on the screen (painted), so that the splash
    // comes up at once; an error there ends the splash and comes out of the constructor.
    std::exception_ptr failure;
    TFirstPaintHook afterPaint(splash.get(), TFirstPaintHook::TWhen::AfterPaint, [this, &failure, &splash] {
        try {
            BuildBehindSplash();
        } catch (...) {
            failure = std::current_exception();
            splash->done(QDialog::Rejected);
        }
    });
    // FSplash is forgotten before the splash goes, also when the run throws.
    FSplash = splash.get();
    try {
        splash->exec();
    } catch (...) {
        FSplash = nullptr;
        throw;
    }
    FSplash = nullptr;
    if (failure)
        std::rethrow_exception(failure);
}

// ---- Log

void TLevra2_MainForm::AddSysLog(const QString& Text)
{
    if (FSystemLogForm)
        FSystemLogForm->Add_Log(QStringLiteral("SYS"), Text);
}

// ---- Showing, restoring, closing

bool TLevra2_MainForm::event(QEvent* event)
{
    if (event->type() == TWindowMessage::EventType()) {
        const auto* message = static_cast<TWindowMessage*>(event);
        if (message->Msg == WindowMessages::MainWindowShown)
            DoAfterShow();
        else if (message->Msg == WindowMessages::WM_APP)
            RestoreApplication();
        return true;
    }
    return QMainWindow::event(event);
}

void TLevra2_MainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (FAfterShowDone)
        return;
    AddSysLog(tr("Program started."));
    for (const auto& line : std::as_const(FEarlyLog))
        if (FSystemLogForm)
            FSystemLogForm->Add_Log(line.first, line.second);
    PostWindowMessage(this, WindowMessages::MainWindowShown);
}

void TLevra2_MainForm::DoAfterShow()
{
    if (FAfterShowDone)
        return;
    FAfterShowDone = true;
    activateWindow();
    EnsureAddNetworkDialog();
    // The file the user opened is what the user looks at: in front of the main window, which the window
    // system raised when it showed.
    const auto toFront = [](QWidget* Window) {
        Window->show();
        Window->raise();
        Window->activateWindow();
    };
    if (FShowEchomapListFormOn && FDeviceEchoListMapViewerForm)
        toFront(FDeviceEchoListMapViewerForm);
    if (!FEchoFileLoadError.isEmpty())
        UserDialogs().MessageDlg(
            std::exchange(FEchoFileLoadError, QString()), TMsgDlgType::mtError, { TMsgDlgBtn::mbOK });
    if (!FPendingParamFile.isEmpty())
        FShowParamEditViewFormOn = LoadParameterFileInEditor(std::exchange(FPendingParamFile, QString()));
    if (FShowParamEditViewFormOn && FDeviceParamViewAndEditForm)
        toFront(FDeviceParamViewAndEditForm);
    FShowEchomapListFormOn = false;
    FShowParamEditViewFormOn = false;
}

void TLevra2_MainForm::RestoreApplication()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isWindow() && window->isMinimized())
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    if (isHidden())
        show();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    QWidget* active = QApplication::activeModalWidget();
    QWidget* front = active && active->isVisible() ? active : this;
    front->raise();
    front->activateWindow();
}

void TLevra2_MainForm::closeEvent(QCloseEvent* event)
{
    hide();
    if (!FSettingsWritten) {
        FSettingsWritten = true;
        try {
            WriteMainSettings(FSaveLoadSettingsFileNameWithPath);
        } catch (const Exception& e) {
            UserDialogs().ShowMessage(tr("The settings could not be saved: %1").arg(e.Message()));
        }
    }
    event->accept();
    // The main window's end is the program's end, whatever device windows are still up: each network
    // stops its polling, closes its device windows and gives back its port, then the loop ends. Left to
    // the last window closing, an open measurement window would keep polling with no menu left. A network
    // whose devices are owed the cancel of a remote mode ends once they have had it.
    DeleteAllNetworks();
    if (FClosingNetworks.empty()) {
        QCoreApplication::quit();
    } else {
        // The main window has gone: a small window says what the end waits for and lets the user stop it.
        FQuitWhenNetworksClosed = true;
        ShowClosingWait();
    }
}

void TLevra2_MainForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QMainWindow::changeEvent(event);
}

bool TLevra2_MainForm::AskYesNo(const QString& Question)
{
    return UserDialogs().MessageDlg(Question, TMsgDlgType::mtWarning, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo })
        == TModalResult::mrYes;
}

// ---- Echo file viewer

QString TLevra2_MainForm::LoadEchoRecordingInViewer(const QString& FileName)
{
    if (!FDeviceEchoListMapViewerForm)
        FDeviceEchoListMapViewerForm = new TListMapViewerForm(this);
    // The viewer's own messages are for its menu's load, which names the file in its dialog; a command
    // line's file is named in the message, with the reason.
    QString reason;
    switch (FDeviceEchoListMapViewerForm->LoadDataFromFile(FileName, false)) {
    case TListMapViewerForm::ResultOk:
        return QString();
    case TListMapViewerForm::LoadCrcError:
        reason = tr("incorrect checksum");
        break;
    default: {
        // The store says why (a folder, a pipe, no permission, missing, too large, empty, damaged, no
        // recording); a sentence of its own, without its final point, as the message adds one.
        const TEchoInfoStorageHolder* store = FDeviceEchoListMapViewerForm->Storage();
        reason = store ? store->GetLastLoadErrorText() : QString();
        if (reason.endsWith(u'.'))
            reason.chop(1);
        if (reason.isEmpty())
            reason = tr("the file is damaged or is no echo recording");
        break;
    }
    }
    return tr("Error loading file") + QStringLiteral(" \"%1\": ").arg(QDir::toNativeSeparators(FileName)) + reason
        + QStringLiteral("!\r\n") + tr("Loading failed!");
}

void TLevra2_MainForm::OpenHandedOverArguments(const QStringList& Arguments)
{
    const QString dat = ProgramCommandLineEchoFile(Arguments);
    if (dat.isEmpty()) {
        OpenHandedOverParameterFile(Arguments);
        return;
    }
    const QString error = LoadEchoRecordingInViewer(dat);
    if (!error.isEmpty()) {
        UserDialogs().MessageDlg(error, TMsgDlgType::mtError, { TMsgDlgBtn::mbOK });
        return;
    }
    // A programming window may be running modal: the viewer takes input all the same.
    ShowTakingInput(*FDeviceEchoListMapViewerForm);
}

void TLevra2_MainForm::ShowEchoListMapViewer()
{
    if (FDeviceEchoListMapViewerForm) {
        FDeviceEchoListMapViewerForm->show();
        FDeviceEchoListMapViewerForm->raise();
        return;
    }
    // Building the viewer takes a moment: a self-closing message says so meanwhile.
    auto wait = std::make_unique<TTimeOutMsgForm>(this);
    wait->Show(tr("Loading progress... please wait!"), tr("Loading progress... please wait!"), 5,
        tr("Loading progress... please wait!"));
    QCoreApplication::processEvents();
    const std::unique_ptr<TListMapViewerForm> viewer = std::make_unique<TListMapViewerForm>(this);
    FDeviceEchoListMapViewerForm = viewer.get();
    wait->close();
    viewer->ShowModal();
    FDeviceEchoListMapViewerForm = nullptr;
}
