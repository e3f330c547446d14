#include "AppTestSupport.h"
#include "app/ProgramCommandLine.h"
#include "app/ProgramEntry.h"
#include "app/TAboutForm.h"
#include "app/TNodeTabHost.h"
#include "app/TNodeokListForm.h"
#include "app/TProgramSettingsForm.h"
#include "app/TSingleInstance.h"
#include "controls/TMnemonicKeeper.h"
#include "devicewindows/TLevraChart.h"
#include "echo/TEchoInfoStorageHolder.h"
#include "echowindows/TListMapViewerForm.h"
#include "hart/FastPageSetting.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Mnemonics.h"
#include "platform/TIniFile.h"
#include "platform/TXmlNode.h"
#include "support/WaitUntil.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <QUuid>
#include <gtest/gtest.h>

#include <memory>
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
        { "missing", Dir.filePath(QStringLiteral("missing.dat")), QStringLiteral("the file cannot be read") },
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
        EXPECT_TRUE(dialogs.Shown.first().contains(QDir::toNativeSeparators(c.Path))) << c.Name << When;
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

// "levra FILE.dat" while the program runs: the later start hands the file over and the running copy shows
// it in its viewer, brought up from the task bar.
TEST_F(MainFormTest, AnEchoRecordingHandedOverByALaterStartOpensInTheViewer)
{
    const QString recording = WriteEchoRecording(Dir);
    auto form = Open();
    form->showMinimized();
    QTemporaryDir lockFolder;
    const QString name = QStringLiteral("LevraTest-") + QUuid::createUuid().toString(QUuid::Id128);
    const QString program = QStringLiteral("/opt/levra/levra");
    TSingleInstance running(name, lockFolder.path());
    ASSERT_TRUE(running.TryAcquire(program));
    ConnectHandOver(running, *form);

    TSingleInstance later(name, lockFolder.path());
    ASSERT_FALSE(later.TryAcquire(program));
    // The later start was made in the recording's folder, with the bare file name.
    ASSERT_TRUE(
        later.HandOver(program, ProgramCommandLineForHandOver({ QStringLiteral("recording.dat") }, Dir.path())));
    TListMapViewerForm* viewer = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        viewer = form->findChild<TListMapViewerForm*>();
        return viewer && viewer->isVisible();
    }));
    EXPECT_EQ(viewer->LoadedDevTypeID(), 38716);
    EXPECT_GT(viewer->Chart()->Model().Series(TBaseListMapChartModel::EchoMapSeriesPos)->Count(), 0);
    EXPECT_TRUE(WaitUntil([&] { return !form->isMinimized(); }));
    DisconnectHandOver(running);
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
