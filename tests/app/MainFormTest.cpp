#include "AppTestSupport.h"
#include "LaterStart.h"
#include "app/ProgramCommandLine.h"
#include "app/ProgramEntry.h"
#include "app/TAboutForm.h"
#include "app/TDockAutoHider.h"
#include "app/TNodeTabHost.h"
#include "app/TNodeokListForm.h"
#include "app/TProgramSettingsForm.h"
#include "app/TSingleInstance.h"
#include "controls/TMnemonicKeeper.h"
#include "devicewindows/TDev_HartVtlGeneric.h"
#include "devicewindows/TDeviceParameterEditorForm.h"
#include "devicewindows/TDeviceParameterEditorViewerForm.h"
#include "devicewindows/TLevraChart.h"
#include "devicewindows/TParameterList_Frame.h"
#include "echo/TEchoInfoStorageHolder.h"
#include "echowindows/TListMapViewerForm.h"
#include "hart/FastPageSetting.h"
#include "hart/THART_Generic.h"
#include "params/TDeviceIdentData.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Mnemonics.h"
#include "platform/TIniFile.h"
#include "platform/TXmlNode.h"
#include "support/WaitUntil.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDockWidget>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUuid>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

class MainFormTest : public ::testing::Test {
protected:
    void WriteSettings(const QByteArray& Text)
    {
        QFile file(Dir.filePath(QStringLiteral("levra.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Text);
    }
    std::unique_ptr<TLevra2_MainForm> Open(int SplashMinTime = 0, const QStringList& Arguments = {})
    {
        TLevra2MainFormSetup setup = AppTestSetup(Dir, SplashMinTime);
        setup.Arguments = Arguments;
        auto form = std::make_unique<TLevra2_MainForm>(setup);
        form->show();
        WaitUntil([&] { return form->isVisible(); });
        return form;
    }
    QTemporaryDir Dir;
};

TEST_F(MainFormTest, FirstStartShowsTheSplashThenAnEmptyNetworkList)
{
    // The splash's minimum time counts on the program's clock: it moves 100 ms at a time while the splash
    // is up, and holds at 1400 ms until the port list is built, when the splash must still be up.
    TManualClock clock;
    SetClock(&clock);
    bool upWhenBuilt = false;
    QTimer mover;
    QObject::connect(&mover, &QTimer::timeout, [&] {
        auto* splash = qobject_cast<QWidget*>(QApplication::activeModalWidget());
        if (!splash || splash->objectName() != QLatin1String("FormSplashScreen"))
            return;
        const auto* status = splash->findChild<QLabel*>(QStringLiteral("LoadProgressStatusLabel"));
        if (clock.TickCountMs() < 1400) {
            clock.AdvanceMs(100);
        } else if (clock.TickCountMs() == 1400 && status && status->text() == QLatin1String("Complete.")) {
            upWhenBuilt = splash->isVisible();
            clock.AdvanceMs(100);
        }
    });
    mover.start(5);
    auto form = Open(1500);
    mover.stop();
    SetClock(nullptr);
    EXPECT_TRUE(upWhenBuilt) << "the splash stays up for its minimum time";
    EXPECT_EQ(clock.TickCountMs(), 1500);
    EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("PYL-PWR-PHX-SW - V")));
    QDockWidget* project = form->GetProjectDockPanel();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->windowTitle(), QStringLiteral("Network list"));
    EXPECT_TRUE(project->isVisible());
    EXPECT_EQ(form->dockWidgetArea(project), Qt::LeftDockWidgetArea);
    EXPECT_EQ(form->GetNodeokListForm()->TreeView()->topLevelItem(0)->text(0), QStringLiteral("HOST PC"));
    EXPECT_TRUE(form->Action(QStringLiteral("MainFormAction_AddNetwork"))->isEnabled());
    EXPECT_FALSE(form->Action(QStringLiteral("MainFormAction_DelNetwork"))->isEnabled());
    EXPECT_FALSE(form->Action(QStringLiteral("MainFormAction_DetectStartAllNode"))->isEnabled());
    EXPECT_TRUE(form->IsFastPageRWModeEnabled());
    EXPECT_FALSE(form->GetMainLogFormDockPanel()->isVisible()) << "the system log starts hidden";
    EXPECT_FALSE(form->GetNodeTabHost()->tabBar()->isVisible());
    form->resize(1016, 600);
    SaveWindowShot(*form, QStringLiteral("main_window_empty"));
}

TEST_F(MainFormTest, ClosingWritesTheLayoutButNotUntouchedDefaults)
{
    auto form = Open();
    form->close();
    TMemIniFile ini(form->GetSettingsFileName());
    EXPECT_FALSE(ini.ReadString(QStringLiteral("MainForm"), QStringLiteral("Program_Version"), QString()).isEmpty());
    EXPECT_EQ(
        ini.ReadString(QStringLiteral("MainForm"), QStringLiteral("Node_Log_Visible"), QString()), QStringLiteral("0"));
    EXPECT_EQ(
        ini.ReadString(QStringLiteral("MainForm"), QStringLiteral("Node_Log_Default_Docked_State_Index"), QString()),
        QStringLiteral("3"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("MainForm"), QStringLiteral("Project_Form_Visible"), QString()),
        QStringLiteral("1"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("ProjectForm"), QStringLiteral("Docked_State_Index"), 0), 1);
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("DefaultNetworkSettings")));
}

// A saved placement comes back as saved while it fits the screen; one from a larger screen, reaching past
// this one's edges, comes back inside the screen's free area.
TEST_F(MainFormTest, TheSavedPlacementComesBackInsideTheScreen)
{
    const QRect area = QApplication::primaryScreen()->availableGeometry();
    const QRect inside(area.left() + 20, area.top() + 30, area.width() - 60, area.height() - 60);
    const QRect fromLargeScreen(area.left() + area.width() / 2, area.top() + 100, 1900, 1150);
    for (const QRect& saved : { inside, fromLargeScreen }) {
        WriteSettings(QStringLiteral("[MainForm]\nLeft=%1\nTop=%2\nWidth=%3\nHeight=%4\nMaximized=0\n")
                          .arg(saved.left())
                          .arg(saved.top())
                          .arg(saved.width())
                          .arg(saved.height())
                          .toLatin1());
        auto form = Open();
        if (saved == inside)
            EXPECT_EQ(form->geometry(), inside);
        else
            EXPECT_TRUE(area.contains(form->frameGeometry()))
                << form->frameGeometry().x() << "," << form->frameGeometry().y() << " " << form->frameGeometry().width()
                << "x" << form->frameGeometry().height();
        form->close();
    }
}

TEST_F(MainFormTest, AFloatingProjectTreeComesBackWhereItWas)
{
    WriteSettings("[ProjectForm]\nDocked_State_Index=0\nFloat_Top=120\nFloat_Left=340\nOriginal_Width=260\n"
                  "Original_Height=320\nVisible=1\n");
    auto form = Open();
    QDockWidget* project = form->GetProjectDockPanel();
    ASSERT_NE(project, nullptr);
    EXPECT_TRUE(project->isFloating());
    EXPECT_EQ(project->pos(), QPoint(340, 120));
    form->close();
    TMemIniFile ini(form->GetSettingsFileName());
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("ProjectForm"), QStringLiteral("Docked_State_Index"), -9), 0);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("ProjectForm"), QStringLiteral("Float_Left"), 0), 340);
}

TEST_F(MainFormTest, CommandLineAndSettingsSwitches)
{
    WriteSettings("[DefaultNetworkSettings]\nCycleTime=1200\nTimeOutTime=500\nSearchEndAddress=300\n"
                  "[MainLogForm]\nDocked_State_Index=3\nVisible=1\n");
    auto form = Open(0, { QStringLiteral("LOG_FORM_ON"), QStringLiteral("DEVID=0") });
    EXPECT_TRUE(form->GetDevIDPossibleZeroModeOn());
    EXPECT_TRUE(form->GetVisibleOnMainLogForm());
    EXPECT_TRUE(form->GetMainLogFormDockPanel()->isVisible());
    EXPECT_EQ(form->dockWidgetArea(form->GetMainLogFormDockPanel()), Qt::BottomDockWidgetArea);
    TNodeNetworkSettingsHolder* defaults = form->GetDefaultNetworkSettings();
    EXPECT_EQ(defaults->GetCycleTime(), 1200);
    EXPECT_EQ(defaults->GetGapTime(), 500);
    EXPECT_EQ(defaults->GetSDEndAddress(), 15);
    SaveWindowShot(*form, QStringLiteral("main_window_with_log"));
}

TEST_F(MainFormTest, ProjectActionHidesAndShowsTheTree)
{
    auto form = Open();
    QAction* project = form->Action(QStringLiteral("MainFormAction_ProjectWindowShowHide"));
    project->trigger();
    EXPECT_FALSE(form->GetProjectDockPanel()->isVisible());
    EXPECT_FALSE(project->isChecked());
    project->trigger();
    EXPECT_TRUE(form->GetProjectDockPanel()->isVisible());
    EXPECT_TRUE(project->isChecked());
    form->Action(QStringLiteral("MainFormAction_FastPageRWModeDisabled"))->trigger();
    EXPECT_FALSE(form->IsFastPageRWModeEnabled());
    // The device windows read the choice from the process-wide setting.
    EXPECT_FALSE(ProgramFastPageRWModeEnabled());
    form->Action(QStringLiteral("MainFormAction_FastPageRWModeEnabled"))->trigger();
    EXPECT_TRUE(ProgramFastPageRWModeEnabled());
}

TEST(ShellDialogs, Pictures)
{
    TAboutForm about(nullptr);
    about.SetVersionAndDate(QStringLiteral("V1.0.0.1"), QStringLiteral("2024.05.01"));
    about.show();
    SaveWindowShot(about, QStringLiteral("about"));
    TProgramSettingsForm settings(nullptr);
    settings.SetAvailablePorts({ QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB0") });
    settings.SetSelectedComPort(QStringLiteral("/dev/ttyUSB0"));
    settings.SetLanguageNames({ QStringLiteral("English") });
    settings.show();
    SaveWindowShot(settings, QStringLiteral("program_settings"));
    EXPECT_EQ(settings.GetSelectedComPort(), QStringLiteral("/dev/ttyUSB0"));
}

} // namespace

// Every menu of the main window and of its network windows answers to Alt and a letter: the keeper marks
// them as they are shown, no two entries of one menu share a letter, the texts read as before, and a
// change of language (which writes the texts anew) is marked again.
TEST_F(MainFormTest, MenusGetMnemonicsThatDoNotCollide)
{
    TMnemonicKeeper keeper;
    qApp->installEventFilter(&keeper);
    auto form = Open();
    const auto check = [&](const char* When) {
        const QList<QMenuBar*> bars = form->findChildren<QMenuBar*>();
        ASSERT_FALSE(bars.isEmpty());
        QList<QList<QAction*>> groups;
        for (QMenuBar* bar : bars)
            groups << bar->actions();
        for (QMenu* menu : form->findChildren<QMenu*>())
            groups << menu->actions();
        for (const QList<QAction*>& group : groups) {
            QHash<QChar, QString> seen;
            for (QAction* action : group) {
                if (action->isSeparator() || action->text().isEmpty())
                    continue;
                const QChar c = MnemonicOf(action->text());
                if (c.isNull())
                    continue;
                EXPECT_FALSE(seen.contains(c))
                    << When << ": " << action->text().toStdString() << " and " << seen[c].toStdString();
                seen.insert(c, action->text());
            }
        }
        EXPECT_FALSE(MnemonicOf(bars.first()->actions().first()->text()).isNull()) << When;
    };
    check("shown");
    QAction* add = form->Action(QStringLiteral("MainFormAction_AddNetwork"));
    const QString visible = WithoutMnemonic(add->text());
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(form.get(), &change);
    WaitUntil([&] { return !MnemonicOf(form->findChild<QMenuBar*>()->actions().first()->text()).isNull(); });
    check("after a language change");
    EXPECT_EQ(WithoutMnemonic(add->text()), visible);
    qApp->removeEventFilter(&keeper);
}

namespace {

QString WriteEchoRecording(const QTemporaryDir& Dir)
{
    TEchoInfoStorageHolder store(nullptr);
    TEchoMapItems* map = store.GetLFEchoMap();
    for (int i = 0; i < 40; ++i)
        map->AddNewItem(static_cast<uint16_t>(300 + 20 * i), 0.05 * i, 0);
    store.GetEchoList()->AddNewItem(-1, 1.0, 45, 25.0, 0, QStringLiteral("ok"));
    store.OnAddExtendedDataToXMLHeader = [](TObject*, TXmlNode Node) {
        Node.AddChild(QStringLiteral("DeviceIdentifyInfo")).SetChildText(QStringLiteral("DevTypeID"), "38716");
        return true;
    };
    const QString path = Dir.filePath(QStringLiteral("recording.dat"));
    EXPECT_GT(store.SaveToFile(path, true, false), 0);
    return path;
}

} // namespace

TEST_F(MainFormTest, AnEchoRecordingOnTheCommandLineOpensTheViewer)
{
    auto form = Open(0, { WriteEchoRecording(Dir) });
    TListMapViewerForm* viewer = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        viewer = form->findChild<TListMapViewerForm*>();
        return viewer && viewer->isVisible();
    }));
    EXPECT_EQ(viewer->LoadedDevTypeID(), 38716);
    EXPECT_GT(viewer->Chart()->Model().Series(TBaseListMapChartModel::EchoMapSeriesPos)->Count(), 0);
    // The recording opened is in front of the main window, and takes the keys.
    EXPECT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == viewer; }))
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
    // The menu entry brings the same viewer up again.
    viewer->hide();
    form->Action(QStringLiteral("MainFormAction_EchoListMapViewer"))->trigger();
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(form->findChildren<TListMapViewerForm*>().size(), 1);
}

TEST_F(MainFormTest, AnEchoRecordingThatDoesNotLoadIsNotShown)
{
    auto form = Open(0, { Dir.filePath(QStringLiteral("missing.dat")) });
    QCoreApplication::processEvents();
    TListMapViewerForm* viewer = form->findChild<TListMapViewerForm*>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(viewer->isVisible());
}

namespace {

QString WriteFileBytes(const QTemporaryDir& Dir, const QString& Name, const QByteArray& Bytes)
{
    const QString path = Dir.filePath(Name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(Bytes) == Bytes.size());
    return path;
}

// A file one byte beyond the cap of every reader (sparse, so it costs no disk).
QString WriteLargeFile(const QTemporaryDir& Dir)
{
    const QString path = Dir.filePath(QStringLiteral("huge.dat"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write("<?xml") > 0 && file.resize(MaxReadFileSize + 1));
    return path;
}

// A folder named Name in Dir, as a user may name one on the command line.
QString MakeFolder(const QTemporaryDir& Dir, const QString& Name)
{
    EXPECT_TRUE(QDir(Dir.path()).mkdir(Name));
    return Dir.filePath(Name);
}

// The recording with its stored checksum changed.
QString WriteRecordingWithWrongChecksum(const QTemporaryDir& Dir)
{
    QFile good(WriteEchoRecording(Dir));
    EXPECT_TRUE(good.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(good.readAll());
    const QRegularExpression crc(QStringLiteral("<CRC>\\$?([0-9A-Fa-f]+)</CRC>"));
    const QRegularExpressionMatch match = crc.match(text);
    EXPECT_TRUE(match.hasMatch());
    const uint32_t wrong = match.captured(1).toUInt(nullptr, 16) ^ 1u;
    text.replace(match.capturedStart(), match.capturedLength(),
        QStringLiteral("<CRC>$%1</CRC>").arg(wrong, 8, 16, QLatin1Char('0')).toUpper());
    return WriteFileBytes(Dir, QStringLiteral("checksum.dat"), text.toUtf8());
}

} // namespace

// A recording that does not load says why, in a message naming it: at start, once the window is up, and
// when a later start hands it over.
TEST_F(MainFormTest, AnEchoRecordingThatDoesNotLoadSaysWhy)
{
    struct Case {
        const char* Name;
        QString Path;
        QString Reason;
    };
    const std::vector<Case> cases {
        { "missing", Dir.filePath(QStringLiteral("missing.dat")), QStringLiteral("The file does not exist") },
        { "folder", MakeFolder(Dir, QStringLiteral("folder.dat")),
            QStringLiteral("The name chosen is a folder, not a file") },
        { "checksum", WriteRecordingWithWrongChecksum(Dir), QStringLiteral("incorrect checksum") },
        { "not a recording", WriteFileBytes(Dir, QStringLiteral("junk.dat"), "\x89PNG not an echo recording"),
            QStringLiteral("The file is not an echo data file") },
        { "empty", WriteFileBytes(Dir, QStringLiteral("empty.dat"), QByteArray()),
            QStringLiteral("The file is empty") },
        { "cut off",
            WriteFileBytes(
                Dir, QStringLiteral("cut.dat"), ReadWholeFile(WriteEchoRecording(Dir)).value_or("").left(300)),
            QStringLiteral("The file is damaged or incomplete") },
        { "too large", WriteLargeFile(Dir), QStringLiteral("too large") },
    };
    TScriptedDialogs dialogs;
    SetUserDialogs(&dialogs);
    const auto check = [&](const Case& c, const TLevra2_MainForm& Form, const char* When) {
        ASSERT_EQ(dialogs.Shown.size(), 1) << c.Name << When;
        // The path once, and the reason itself rather than a reader's "Cannot open file" wrapped round it.
        EXPECT_EQ(dialogs.Shown.first().count(QDir::toNativeSeparators(c.Path)), 1) << c.Name << When;
        EXPECT_FALSE(dialogs.Shown.first().contains(QStringLiteral("Cannot open file"))) << c.Name << When;
        EXPECT_TRUE(dialogs.Shown.first().contains(c.Reason)) << dialogs.Shown.first().toStdString() << When;
        const TListMapViewerForm* viewer = Form.findChild<TListMapViewerForm*>();
        EXPECT_TRUE(!viewer || !viewer->isVisible()) << c.Name << When;
    };
    for (const Case& c : cases) {
        dialogs.Shown.clear();
        auto form = Open(0, { c.Path });
        WaitUntil([&] { return !dialogs.Shown.isEmpty(); });
        check(c, *form, " at start");
    }
    auto running = Open();
    for (const Case& c : cases) {
        dialogs.Shown.clear();
        running->OpenHandedOverArguments({ QStringLiteral("LOG_FORM_ON"), c.Path });
        check(c, *running, " handed over");
    }
    SetUserDialogs(nullptr);
}

namespace {

// The running copy's single instance for Form, in a lock folder of its own, answering later starts until
// it goes.
class TRunningCopy {
public:
    explicit TRunningCopy(TLevra2_MainForm& Form)
        : FInstance(Name, LockFolder.path())
    {
        Acquired = FInstance.TryAcquire(Program);
        ConnectHandOver(FInstance, Form);
    }
    ~TRunningCopy() { DisconnectHandOver(FInstance); }
    TRunningCopy(const TRunningCopy&) = delete;
    TRunningCopy& operator=(const TRunningCopy&) = delete;

    std::future<bool> LaterStartHandsOver(const QStringList& Arguments) const
    {
        return ::LaterStartHandsOver(Name, LockFolder.path(), Program, Arguments);
    }

    const QTemporaryDir LockFolder;
    const QString Name = QStringLiteral("LevraTest-") + QUuid::createUuid().toString(QUuid::Id128);
    const QString Program = QStringLiteral("/opt/levra/levra");
    bool Acquired = false;

private:
    TSingleInstance FInstance;
};

} // namespace

// "levra FILE.dat" while the program runs: the later start hands the file over and the running copy shows
// it in its viewer, brought up from the task bar.
TEST_F(MainFormTest, AnEchoRecordingHandedOverByALaterStartOpensInTheViewer)
{
    const QString recording = WriteEchoRecording(Dir);
    auto form = Open();
    form->showMinimized();
    const TRunningCopy running(*form);
    ASSERT_TRUE(running.Acquired);

    TSingleInstance later(running.Name, running.LockFolder.path());
    ASSERT_FALSE(later.TryAcquire(running.Program));
    // The later start was made in the recording's folder, with the bare file name.
    ASSERT_TRUE(TakenBy(
        running.LaterStartHandsOver(ProgramCommandLineForHandOver({ QStringLiteral("recording.dat") }, Dir.path()))));
    TListMapViewerForm* viewer = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        viewer = form->findChild<TListMapViewerForm*>();
        return viewer && viewer->isVisible();
    }));
    EXPECT_EQ(viewer->LoadedDevTypeID(), 38716);
    EXPECT_GT(viewer->Chart()->Model().Series(TBaseListMapChartModel::EchoMapSeriesPos)->Count(), 0);
    EXPECT_TRUE(WaitUntil([&] { return !form->isMinimized(); }));
}

namespace {

// Message boxes that count how deep they run inside each other; while the first is open, Inside runs as
// its modal loop would let other work run.
class TNestingDialogs : public TScriptedDialogs {
public:
    TModalResult MessageDlg(const QString& Msg, TMsgDlgType DlgType, const QList<TMsgDlgBtn>& Buttons) override
    {
        ++Depth;
        Deepest = std::max(Deepest, Depth);
        if (const auto inside = std::exchange(Inside, nullptr))
            inside();
        --Depth;
        return TScriptedDialogs::MessageDlg(Msg, DlgType, Buttons);
    }
    int Depth = 0;
    int Deepest = 0;
    std::function<void()> Inside;
};

} // namespace

// Later starts naming a recording that does not load, again and again while its message is open: each
// message opens after the one before has closed, and the starts beyond the 8 that wait are told their file
// was not taken, so the waiting ones stay as many however many come.
TEST_F(MainFormTest, HandOversWhileAMessageIsOpenWaitTheirTurn)
{
    TNestingDialogs dialogs;
    SetUserDialogs(&dialogs);
    auto form = Open();
    const TRunningCopy running(*form);
    ASSERT_TRUE(running.Acquired);
    const QStringList missing { Dir.filePath(QStringLiteral("missing.dat")) };

    int taken = 0;
    int waitingAfter20 = -1;
    int waitingAfter40 = -1;
    dialogs.Inside = [&] {
        for (int i = 1; i <= 40; ++i) {
            taken += TakenBy(running.LaterStartHandsOver(missing)) ? 1 : 0;
            if (i == 20)
                waitingAfter20 = form->HandOversPending();
        }
        waitingAfter40 = form->HandOversPending();
    };
    ASSERT_TRUE(TakenBy(running.LaterStartHandsOver(missing)));
    ASSERT_TRUE(WaitUntil([&] { return dialogs.Shown.size() == 9; }, 10000)) << dialogs.Shown.size();
    EXPECT_EQ(taken, 8);
    EXPECT_EQ(waitingAfter20, 8);
    EXPECT_EQ(waitingAfter40, waitingAfter20);
    EXPECT_EQ(form->HandOversPending(), 0);
    EXPECT_EQ(dialogs.Deepest, 1) << "a message opened inside another";
    // Nothing is queued: only work already posted could still open a message, and none does.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.Shown.size(), 9);
    SetUserDialogs(nullptr);
}

TEST_F(MainFormTest, TheMenuEntryRunsAViewerUntilItCloses)
{
    auto form = Open();
    // The viewer runs modally; it is closed from inside its run.
    QTimer closer;
    bool seen = false;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (TListMapViewerForm* viewer : form->findChildren<TListMapViewerForm*>())
            if (viewer->isVisible()) {
                seen = viewer->IsModal();
                viewer->close();
            }
    });
    closer.start(10);
    form->Action(QStringLiteral("MainFormAction_EchoListMapViewer"))->trigger();
    closer.stop();
    EXPECT_TRUE(seen);
    EXPECT_EQ(form->findChildren<TListMapViewerForm*>().size(), 0) << "freed when its run ends";
}

namespace {

// Whether a key typed into Window reaches it: a window blocked by another's modal run gets none.
bool TakesKeys(QWidget& Window)
{
    class TKeyCounter : public QObject {
    public:
        explicit TKeyCounter(QWidget& Window)
            : FWindow(Window)
        {
        }
        int Count = 0;

    protected:
        bool eventFilter(QObject* Watched, QEvent* Event) override
        {
            if (Event->type() == QEvent::KeyPress)
                if (auto* widget = qobject_cast<QWidget*>(Watched); widget && widget->window() == &FWindow)
                    ++Count;
            return false;
        }

    private:
        QWidget& FWindow;
    } counter(Window);
    qApp->installEventFilter(&counter);
    QTest::keyClick(Window.windowHandle(), Qt::Key_F35);
    qApp->removeEventFilter(&counter);
    return counter.Count > 0;
}

} // namespace

// "levra FILE.dat" while a programming window runs modal: the viewer comes up above it and takes input; once
// closed, the programming window takes input again, and the viewer opened later is an ordinary window.
TEST_F(MainFormTest, ARecordingHandedOverWhileAModalWindowRunsTakesInput)
{
    const QString recording = WriteEchoRecording(Dir);
    auto form = Open();
    // Runs application-modal, as a programming window does.
    QDialog programming(form.get());
    programming.setObjectName(QStringLiteral("ProgrammingWindowStandIn"));
    QPointer<TListMapViewerForm> viewer;
    bool viewerShown = false;
    bool viewerTakesKeys = false;
    bool programmingTakesKeysAgain = false;
    QTimer::singleShot(0, &programming, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&programming));
        form->OpenHandedOverArguments({ recording });
        viewer = form->findChild<TListMapViewerForm*>();
        viewerShown = viewer && viewer->isVisible();
        viewerTakesKeys = viewerShown && TakesKeys(*viewer);
        if (viewer)
            viewer->close();
        programmingTakesKeysAgain = TakesKeys(programming);
        programming.reject();
    });
    programming.exec();
    EXPECT_TRUE(viewerShown);
    EXPECT_TRUE(viewerTakesKeys) << "the viewer is not blocked by the modal window";
    EXPECT_TRUE(programmingTakesKeysAgain);
    ASSERT_TRUE(viewer);
    form->Action(QStringLiteral("MainFormAction_EchoListMapViewer"))->trigger();
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(TakesKeys(*form)) << "the viewer shown again blocks nothing";

    // The modal window closing while the viewer it opened over is still up leaves the viewer open, modeless.
    viewer->hide();
    QDialog again(form.get());
    QTimer::singleShot(0, &again, [&] {
        form->OpenHandedOverArguments({ recording });
        again.reject();
    });
    again.exec();
    EXPECT_TRUE(WaitUntil([&] { return viewer->isVisible() && !viewer->isModal(); }));
    EXPECT_TRUE(TakesKeys(*form));
}

namespace {

// A parameter set of a maker's level transmitter (type 12) saved by the editor.
QString WriteParameterSet(const QTemporaryDir& Dir)
{
    TDev_HartVtlGeneric* device = NewObject<TDev_HartVtlGeneric>(nullptr, -1, -1);
    TDeviceIdentData* identity = device->DeviceHARTEngine()->DeviceIdentData();
    identity->SetFactoryID(151);
    identity->SetTypeID(12);
    const QString path = Dir.filePath(QStringLiteral("settings.par"));
    // The editor's save writes the device's values: the list's values stand as read from it.
    TParameterItems* items = device->DeviceParameterHolder()->GetParameters();
    for (int i = 0; i < items->Count(); ++i) {
        items->GetItem(i)->SetValueKnown(true);
        items->GetItem(i)->SetValueNotRead(false);
    }
    {
        TDeviceParameterEditorForm editor(nullptr, device);
        EXPECT_EQ(editor.SaveToFile(path), 1);
    }
    FreeObject(device);
    return path;
}

} // namespace

// "levra FILE.par" loads the file into the parameter file editor, shown once the main window is up; a file
// that cannot be read says so, naming it. A later start hands its file over the same way.
TEST_F(MainFormTest, AParameterFileOnTheCommandLineOpensInTheEditor)
{
    TScriptedDialogs dialogs;
    SetUserDialogs(&dialogs);
    const QString set = WriteParameterSet(Dir);
    auto form = Open(0, { set });
    ASSERT_TRUE(WaitUntil([&] { return form->GetParameterEditor() && form->GetParameterEditor()->isVisible(); }))
        << dialogs.Shown.join(u'|').toStdString();
    EXPECT_GT(form->GetParameterEditor()->ParameterList()->AktParameterNum(), 0);
    // The file opened is in front of the main window, and takes the keys.
    EXPECT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == form->GetParameterEditor(); }))
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
    form.reset();

    dialogs.Shown.clear();
    const QString missing = Dir.filePath(QStringLiteral("missing.par"));
    form = Open(0, { missing });
    ASSERT_TRUE(WaitUntil([&] { return !dialogs.Shown.isEmpty(); }));
    EXPECT_TRUE(dialogs.Shown.first().contains(QDir::toNativeSeparators(missing)))
        << dialogs.Shown.first().toStdString();
    EXPECT_TRUE(!form->GetParameterEditor() || !form->GetParameterEditor()->isVisible());

    // A folder is named, with the reason the loads give for one.
    dialogs.Shown.clear();
    const QString folder = MakeFolder(Dir, QStringLiteral("folder.par"));
    form->OpenHandedOverArguments({ folder });
    ASSERT_EQ(dialogs.Shown.size(), 1);
    EXPECT_EQ(dialogs.Shown.first(),
        QStringLiteral("The parameter file \"%1\" cannot be read!\r\nThe name chosen is a folder, not a file.")
            .arg(QDir::toNativeSeparators(folder)));
    EXPECT_TRUE(!form->GetParameterEditor() || !form->GetParameterEditor()->isVisible());

    form->OpenHandedOverArguments({ QStringLiteral("LOG_FORM_ON"), set });
    EXPECT_TRUE(WaitUntil([&] { return form->GetParameterEditor() && form->GetParameterEditor()->isVisible(); }));
    SetUserDialogs(nullptr);
}

// A project tree saved in auto-hide mode comes back folded to a tab on the window's left edge: a click on the
// tab unfolds it over the window beside the tab, a click elsewhere folds it, and closing keeps the mode.
TEST_F(MainFormTest, AnAutoHiddenProjectTreeComesBackFoldedOnTheEdge)
{
    WriteSettings("[ProjectForm]\nDocked_State_Index=1\nAuto_Hide=1\nWidth=280\nHeight=300\nVisible=1\n");
    auto form = Open();
    QDockWidget* project = form->GetProjectDockPanel();
    const TDockAutoHider& hider = TDockAutoHider::Of(*form);
    ASSERT_TRUE(hider.IsAutoHidden(*project));
    auto* tabs = form->findChild<QTabBar*>(QStringLiteral("AutoHideTabsLeft"));
    ASSERT_TRUE(tabs && tabs->isVisible());
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), project->windowTitle());
    EXPECT_FALSE(project->isVisible()) << "folded";
    EXPECT_TRUE(form->Action(QStringLiteral("MainFormAction_ProjectWindowShowHide"))->isChecked());
    SaveWindowShot(*form, QStringLiteral("main_window_project_folded"));

    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    ASSERT_TRUE(project->isVisible());
    const QWidget* frame = project->parentWidget();
    EXPECT_GE(frame->x(), tabs->mapTo(form.get(), QPoint(tabs->width(), 0)).x()) << "beside the tab";
    EXPECT_EQ(frame->width(), 280);
    EXPECT_TRUE(project->findChild<QTreeWidget*>()->isVisible());
    SaveWindowShot(*form, QStringLiteral("main_window_project_unfolded"));
    QTest::mouseClick(form->GetNodeTabHost(), Qt::LeftButton);
    EXPECT_FALSE(project->isVisible()) << "a click elsewhere folds it";

    form->close();
    TMemIniFile ini(form->GetSettingsFileName());
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("ProjectForm"), QStringLiteral("Auto_Hide"), 9), 1);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("ProjectForm"), QStringLiteral("Visible"), 9), 1);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("ProjectForm"), QStringLiteral("Docked_State_Index"), 9), 1);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("ProjectForm"), QStringLiteral("Width"), 0), 280);
}

// The title bar's auto-hide button folds the tree; unfolded again it has the focus where it was; "Project"
// pins it back into its site; closing it while auto-hidden docks it back hidden.
TEST_F(MainFormTest, AutoHideKeepsTheFocusAndProjectPinsTheTreeBack)
{
    auto form = Open();
    QDockWidget* project = form->GetProjectDockPanel();
    const TDockAutoHider& hider = TDockAutoHider::Of(*form);
    QAction* projectAction = form->Action(QStringLiteral("MainFormAction_ProjectWindowShowHide"));
    auto* tree = project->findChild<QTreeWidget*>();
    tree->setFocus();
    ASSERT_EQ(form->focusWidget(), tree);
    auto* pin = project->findChild<QToolButton*>(QStringLiteral("AutoHideButton"));
    ASSERT_NE(pin, nullptr);
    pin->click();
    ASSERT_TRUE(hider.IsAutoHidden(*project));
    EXPECT_TRUE(pin->isChecked());
    EXPECT_FALSE(project->isVisible());
    EXPECT_TRUE(projectAction->isChecked());
    EXPECT_NE(form->focusWidget(), tree);

    auto* tabs = form->findChild<QTabBar*>(QStringLiteral("AutoHideTabsLeft"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    EXPECT_TRUE(WaitUntil([&] { return form->focusWidget() == tree; })) << "the tree has the focus back";

    projectAction->trigger();
    EXPECT_FALSE(hider.IsAutoHidden(*project));
    EXPECT_TRUE(project->isVisible());
    EXPECT_EQ(form->dockWidgetArea(project), Qt::LeftDockWidgetArea);
    EXPECT_TRUE(projectAction->isChecked());
    EXPECT_FALSE(tabs->isVisible());

    pin->click();
    project->findChild<QToolButton*>(QStringLiteral("CloseButton"))->click();
    EXPECT_TRUE(WaitUntil([&] { return !hider.IsAutoHidden(*project); }));
    EXPECT_TRUE(project->isHidden());
    EXPECT_FALSE(projectAction->isChecked());
    projectAction->trigger();
    EXPECT_TRUE(project->isVisible());
    EXPECT_EQ(form->dockWidgetArea(project), Qt::LeftDockWidgetArea);
}

// Resting the mouse on the tab unfolds the tree, and the mouse gone from it folds it again (on the program's
// clock); dragging the unfolded tree's inner edge sets the width it unfolds to, which the file keeps.
TEST_F(MainFormTest, HoverUnfoldsAnAutoHiddenTreeAndItsEdgeSetsItsWidth)
{
    WriteSettings("[ProjectForm]\nDocked_State_Index=1\nAuto_Hide=1\nWidth=280\nHeight=300\nVisible=1\n");
    TManualClock clock;
    SetClock(&clock);
    auto form = Open();
    QDockWidget* project = form->GetProjectDockPanel();
    auto* tabs = form->findChild<QTabBar*>(QStringLiteral("AutoHideTabsLeft"));
    ASSERT_NE(tabs, nullptr);
    const auto send = [](QWidget* To, QEvent::Type Type, QPoint At, Qt::MouseButtons Buttons) {
        QMouseEvent event(Type, At, To->mapToGlobal(At), Buttons & Qt::LeftButton ? Qt::LeftButton : Qt::NoButton,
            Buttons, Qt::NoModifier);
        QApplication::sendEvent(To, &event);
    };
    send(tabs, QEvent::MouseMove, tabs->tabRect(0).center(), Qt::NoButton);
    EXPECT_FALSE(project->isVisible()) << "not before the mouse has rested";
    clock.AdvanceMs(TDockAutoHider::HoverMs);
    EXPECT_TRUE(WaitUntil([&] { return project->isVisible(); }));

    QCursor::setPos(form->mapToGlobal(QPoint(form->width() - 40, form->height() / 2)));
    QWidget* frame = project->parentWidget();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(frame, &leave);
    clock.AdvanceMs(TDockAutoHider::LeaveMs);
    EXPECT_TRUE(WaitUntil([&] { return !project->isVisible(); })) << "the mouse went elsewhere";

    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    ASSERT_TRUE(project->isVisible());
    auto* edge = frame->findChild<QWidget*>(QStringLiteral("AutoHideResizeHandle"));
    ASSERT_NE(edge, nullptr);
    const QPoint grip = edge->rect().center();
    send(edge, QEvent::MouseButtonPress, grip, Qt::LeftButton);
    send(edge, QEvent::MouseMove, grip + QPoint(60, 0), Qt::LeftButton);
    send(edge, QEvent::MouseButtonRelease, grip + QPoint(60, 0), Qt::NoButton);
    EXPECT_EQ(frame->width(), 340);
    form->close();
    SetClock(nullptr);
    TMemIniFile ini(form->GetSettingsFileName());
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("ProjectForm"), QStringLiteral("Width"), 0), 340);
}

// The system log on the bottom site folds to a tab on the bottom edge and unfolds upwards over the window, as
// wide as the window and as high as it was docked.
TEST_F(MainFormTest, TheSystemLogAutoHidesToTheBottomEdge)
{
    auto form = Open(0, { QStringLiteral("LOG_FORM_ON") });
    QDockWidget* log = form->GetMainLogFormDockPanel();
    ASSERT_TRUE(log->isVisible());
    const int dockedHeight = log->height();
    log->findChild<QToolButton*>(QStringLiteral("AutoHideButton"))->click();
    auto* tabs = form->findChild<QTabBar*>(QStringLiteral("AutoHideTabsBottom"));
    ASSERT_TRUE(tabs && tabs->isVisible());
    EXPECT_FALSE(log->isVisible());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    ASSERT_TRUE(log->isVisible());
    const QWidget* frame = log->parentWidget();
    EXPECT_EQ(frame->geometry().bottom() + 1, tabs->parentWidget()->y()) << "just above the tab's edge";
    EXPECT_NEAR(frame->height(), dockedHeight, 2);
    EXPECT_GT(frame->width(), form->width() * 9 / 10);
    SaveWindowShot(*form, QStringLiteral("main_window_log_unfolded"));
    QWidget* focused = form->focusWidget();
    ASSERT_TRUE(focused && frame->isAncestorOf(focused)) << "a click on the tab gives the log the focus";
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(focused, Qt::Key_Escape);
    EXPECT_FALSE(log->isVisible()) << "Escape folds it";
}

// Floating the project tree and docking it back keeps the focus on the control that had it.
TEST_F(MainFormTest, FloatingAndDockingKeepTheTreesFocus)
{
    auto form = Open();
    QDockWidget* project = form->GetProjectDockPanel();
    auto* tree = project->findChild<QTreeWidget*>();
    tree->setFocus();
    ASSERT_EQ(form->focusWidget(), tree);
    project->setFloating(true);
    EXPECT_TRUE(WaitUntil([&] { return project->focusWidget() == tree; })) << "floating";
    project->setFloating(false);
    EXPECT_TRUE(WaitUntil([&] { return form->focusWidget() == tree; })) << "docked again";
}
