#pragma once
// What the main-window tests share: a port list over an empty device tree (no real ports, no kernel
// events), a main-window setup with its own settings file, and pictures of windows for a person to look at.

#include "app/TAddNetworkForm.h"
#include "app/TLevra2_MainForm.h"
#include "app/TNodeListForm.h"
#include "app/TOneNetworksNodeItem.h"
#include "app/TScanningNetworkForm.h"
#include "devicewindows/TDeviceHozzaferesForm.h"
#include "hart/TBaseHARTNetwork.h"
#include "logview/TLogForm.h"
#include "platform/AtomicFile.h"
#include "platform/UserDialogs.h"
#include "support/NamedInputs.h"
#include "support/SavedParameterSets.h"
#include "support/ScopedEnv.h"
#include "support/WaitUntil.h"
#include "support/WindowShots.h"
#include "transport/DeviceChangeSource.h"
#include "transport/TCommunicationPortList.h"
#include "transport/TFTDIChipClass.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>

// A device-change source that stays quiet until a test fires an event through it.
class AppQuietDeviceSource : public IDeviceChangeSource {
public:
    AppQuietDeviceSource() { Last() = this; }
    ~AppQuietDeviceSource() override
    {
        if (Last() == this)
            Last() = nullptr;
    }
    void SetHandler(THandler Handler) override { FHandler = std::move(Handler); }
    void Fire(TDeviceChangeAction Action, const QString& DevNode)
    {
        if (FHandler)
            FHandler({ Action, QStringLiteral("tty"),
                QStringLiteral("/sys/class/tty/") + DevNode.section(QLatin1Char('/'), -1), DevNode });
    }
    // The source made last (the port list's).
    static AppQuietDeviceSource*& Last()
    {
        static AppQuietDeviceSource* last = nullptr;
        return last;
    }

private:
    THandler FHandler;
};

inline TCommunicationPortList* AppTestPortList(const QString& Root)
{
    QDir(Root).mkpath(QStringLiteral("sys/class/tty"));
    QDir(Root).mkpath(QStringLiteral("dev"));
    const TPortEnumerator enumerator(Root + QStringLiteral("/sys"), Root + QStringLiteral("/dev"));
    return new TCommunicationPortList(nullptr, enumerator, std::make_unique<TFTDIChipClass>(nullptr),
        [] { return std::make_unique<AppQuietDeviceSource>(); });
}

inline TLevra2MainFormSetup AppTestSetup(const QTemporaryDir& Dir, int SplashMinTime = 0)
{
    TLevra2MainFormSetup setup;
    setup.SettingsPath = Dir.filePath(QStringLiteral("levra.ini"));
    const QString root = Dir.path();
    setup.MakePortList = [root] { return AppTestPortList(root); };
    setup.SplashMinScreenTime = SplashMinTime;
    return setup;
}

// Waits until the node window's network is idle and no scanning or progress window shows.
inline bool AppNodeSettled(TNodeListForm* Node, int Ms)
{
    return WaitUntil(
        [Node] {
            return Node->GetHartNetwork()->GetSystemStatus() == TSystemStatus::sys_stat_IDLE
                && !Node->GetHartNetwork()->DetectingIsProgress() && !Node->BatchProgressForm()->isVisible()
                && !Node->ScanningForm()->isVisible() && !Node->SettingsFileStepPending();
        },
        Ms);
}

// A parameter set of the maker's device type TypeID (manufacturer 151) holding Values, in a .par file at Path.
inline QString AppWriteParameterSet(const QString& Path, int TypeID, const QList<std::pair<int, double>>& Values)
{
    QString items;
    for (const auto& [number, value] : Values)
        items += QStringLiteral("<Item ID=\"%1\" Type=\"0\" Value=\"%2\"/>").arg(number).arg(value);
    const QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><Parameter_Settings_File><Header><Title>t</Title>"
        "<ModuleVersion>2.0.0.0</ModuleVersion><LocalSettings DecimalSeparator=\".\" "
        "ListItemSeparator=\";\" DateFormat=\"yyyy.mm.dd\" DateSeparator=\".\" TimeFormat=\"hh:nn:ss\" "
        "TimeSeparator=\":\"/><DeviceDatas><FactoryInfo FactoryID=\"151\" FactoryName=\"\"/>"
        "<TypeInfo TypeID=\"%3\" TypeName=\"\"/></DeviceDatas><Record_Number>%1</Record_Number>"
        "<CRC_Checksum/></Header><Parameters_Data>%2</Parameters_Data></Parameter_Settings_File>")
                            .arg(Values.size())
                            .arg(items)
                            .arg(TypeID);
    EXPECT_TRUE(WriteFileAtomic(Path, xml.toUtf8()));
    return Path;
}

// The value a saved parameter set holds for parameter P (NaN when it holds none), whatever its decimal
// separator.
inline double AppSavedValue(const QString& File, int P)
{
    const QString text = QString::fromUtf8(ReadWholeFile(File).value_or(QByteArray()));
    const QRegularExpression item(QStringLiteral("<Item ID=\"%1\"[^>]* Value=\"([^\"]*)\"").arg(P));
    const QRegularExpressionMatch match = item.match(text);
    bool ok = false;
    const double value = match.hasMatch() ? match.captured(1).replace(u',', u'.').toDouble(&ok) : 0;
    return ok ? value : std::nan("");
}

// The node list's "Save Settings to file..." of the selected row to File, a new file (an old one is removed
// first, so the dialog asks nothing about it); true once the node list has settled.
inline bool AppSaveSettingsToFile(TNodeListForm* Node, TScriptedDialogs& Dialogs, const QString& File)
{
    QFile::remove(File);
    Dialogs.FileAnswers = { File };
    Node->Action(QStringLiteral("Action_SaveDeviceSettingsToFile"))->trigger();
    return AppNodeSettled(Node, 30000);
}

// Opens the selected row's programming window from the node list ("Device Settings"), runs Body on it once the
// network is idle after the window's read at showing (and Settle, where given, has run), then closes it as the
// user does, answering Answer when it asks to download what changed. False when Body did not run (no window
// of kind W came, or its read did not end).
template <typename W>
bool AppRunProgWindow(TNodeListForm* Node, TScriptedDialogs& Dialogs, const std::function<void(W&)>& Body,
    TModalResult Answer = TModalResult::mrNo, const std::function<void()>& Settle = {})
{
    bool ran = false;
    auto* look = new QTimer(Node);
    look->setInterval(10);
    QObject::connect(look, &QTimer::timeout, look, [&, look] {
        auto* window = dynamic_cast<W*>(QApplication::activeModalWidget());
        if (!window)
            return;
        look->stop();
        look->deleteLater();
        const bool idle = WaitUntil(
            [&] { return Node->GetHartNetwork()->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 20000);
        if (Settle)
            Settle();
        QCoreApplication::processEvents();
        if (idle) {
            Body(*window);
            ran = true;
        }
        Dialogs.Answers = { Answer };
        window->close();
    });
    look->start();
    Node->Action(QStringLiteral("Action_DeviceSettings"))->trigger();
    return ran;
}

// Adds a network as a user would: "Add Network", a path typed into the port field, OK.
inline bool AppAddNetworkOn(TLevra2_MainForm& Form, const QString& Path)
{
    TAddNetworkForm* dialog = Form.GetAddNetworkForm();
    QTimer::singleShot(0, dialog, [dialog, Path] {
        WaitUntil([dialog] { return dialog->isVisible(); });
        dialog->findChild<QComboBox*>(QStringLiteral("ComPortComboBox"))->setEditText(Path);
        dialog->OkClick();
    });
    return Form.AddNewNetwork();
}

// Runs Run, which ends the application's event loop, in a process of its own (the test runs again in a
// child: once that loop has ended, this process could run no further window test), and expects the child
// to end with Run's code 0. The child's temporary folders (its fixture's) go inside one of this process,
// removed with it: the child ends by _exit, or dies, and runs no destructor.
inline void ExpectEndsWellInAChild(const std::function<int()>& Run)
{
    const QTemporaryDir childTemp;
    const ScopedEnv temporaryFolder("TMPDIR", QFile::encodeName(childTemp.path()));
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const int code = Run();
            std::fflush(nullptr);
            _exit(code);
        },
        ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

// A main window with the system log on, its own settings file and scripted dialogs; networks are added
// as a user would: "Add Network", a path typed into the port field, OK.
class AppMainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUserDialogs(&Dialogs);
        TLevra2MainFormSetup setup = AppTestSetup(Dir);
        setup.Arguments = { QStringLiteral("LOG_FORM_ON") };
        Form = std::make_unique<TLevra2_MainForm>(setup);
        Form->show();
        ASSERT_TRUE(WaitUntil([&] { return Form->GetAddNetworkForm() != nullptr; }));
    }
    void TearDown() override
    {
        Form.reset();
        SetUserDialogs(nullptr);
    }
    bool AddNetworkOn(const QString& Path) { return AppAddNetworkOn(*Form, Path); }
    TNodeListForm* NodeForm(int Index) const { return Form->GetNetworkItem(Index)->NodeForm; }
    static QStringList LogLines(const TLogForm* Log)
    {
        QStringList lines;
        const TLogModel& model = Log->Model();
        for (int i = 0; i < model.Rows().Count(); ++i)
            lines << model.Rows().Row(i).Text;
        return lines;
    }
    QStringList SystemLogLines() const { return LogLines(Form->GetSystemLogForm()); }

    QTemporaryDir Dir;
    TScriptedDialogs Dialogs;
    std::unique_ptr<TLevra2_MainForm> Form;
};
