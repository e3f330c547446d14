// A termination signal comes when no one is there to answer: the program ends without asking, sends the
// device nothing new but the remote mode's cancel it owes, gives its port back and saves its settings,
// whatever modal window or question is open, and a further signal does not stop that end half way.

#include "AppTestSupport.h"
#include "SimConfig.h"
#include "SimLineClock.h"
#include "SimServer.h"

#include "app/ProgramEntry.h"
#include "app/TTerminationSignals.h"
#include "devicewindows/TDev_HartGeneric.h"
#include "devicewindows/THARTGenericPrgWForm.h"
#include "devicewindows/TVMT_Frame.h"
#include "devicewindows/TWidgetUserDialogs.h"
#include "hart/THART_VtlGeneric.h"
#include "params/TParameterHolder.h"
#include "params/TVMTHolder.h"
#include "params/TVMTSaveAndLoader.h"
#include "platform/OwnedObject.h"
#include "platform/TIniFile.h"
#include "transport/TComEngine.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QSerialPort>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace {

const QString settingsChangedQuestion
    = QStringLiteral("The settings changed!\r\nDownload the new settings (parameters) into the device?");

// The programming window's question shown in a message box on the screen, where it waits for an answer as
// the program's does; everything else answered by the test.
class TShownQuestions : public TScriptedDialogs {
public:
    TModalResult MessageDlg(const QString& Msg, TMsgDlgType Type, const QList<TMsgDlgBtn>& Buttons) override
    {
        if (Msg != settingsChangedQuestion)
            return TScriptedDialogs::MessageDlg(Msg, Type, Buttons);
        Shown << Msg;
        return FScreen.MessageDlg(Msg, Type, Buttons);
    }

private:
    TWidgetUserDialogs FScreen;
};

struct TTerminationCase {
    const char* Name;
    int Signal;
    // The user closed the window and left its question open before the signal came.
    bool QuestionOpen;
    // A second signal comes once the window has ended, the main window not yet closed.
    bool SecondSignal;
};

class TerminationCloseTest : public AppMainWindowTest, public ::testing::WithParamInterface<TTerminationCase> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AppMainWindowTest::SetUp());
        ASSERT_TRUE(Sim.Open());
        QString error;
        ASSERT_TRUE(
            hartsim::LoadConfigFile(QStringLiteral(LEVRA_SOURCE_DIR "/tools/hartsim/devices/dr600.json"), Sim, error))
            << error.toStdString();
        ASSERT_TRUE(AddNetworkOn(Sim.SlavePath()));
        Node = NodeForm(0);
        TComEngine* engine = Node->GetHartNetwork()->GetComEngine();
        engine->SetWaitTimeout(120);
        engine->SetGapTime(30);
        LineClock = std::make_unique<SimLineClock>(Sim, *engine);
        Node->Action(QStringLiteral("Action_DeviceDetecting"))->trigger();
        ASSERT_TRUE(AppNodeSettled(Node, 15000));
        ASSERT_EQ(Node->Rows().Count(), 1);
        auto* device = dynamic_cast<TDev_HartGeneric*>(Node->GetHartNetwork()->GetDevice_(0));
        ASSERT_TRUE(device);
        device->DeviceParameterHolder()->LoadFromResource(QStringLiteral("DEVVTLDR600_PARAMETERLIST"));
        Node->SelectRow(0);
    }
    void TearDown() override
    {
        LineClock.reset();
        AppMainWindowTest::TearDown();
    }

    // A level-to-volume table of three pairs in a .lin file made for this device.
    QString WriteLinFile()
    {
        auto* engine = dynamic_cast<THART_VtlGeneric*>(Node->GetHartNetwork()->GetDevice(0));
        EXPECT_TRUE(engine);
        const QString file = Dir.filePath(QStringLiteral("tank.lin"));
        const TOwnedObject<TVMTHolder> table = MakeOwnedObject<TVMTHolder>(nullptr);
        table->AddNewItem(0.5f, 10.0f, QString());
        table->AddNewItem(1.5f, 250.0f, QString());
        table->AddNewItem(2.5f, 900.0f, QString());
        const TOwnedObject<TVMTSaveAndLoader> saver = MakeOwnedObject<TVMTSaveAndLoader>(nullptr);
        saver->SetSavingVMTHolder(table.get());
        saver->SetDeviceInfo(engine->DeviceIdentData());
        saver->SaveToFile(file, true);
        saver->SetSavingVMTHolder(nullptr);
        return file;
    }

    TShownQuestions Questions;
    hartsim::SimServer Sim;
    TNodeListForm* Node = nullptr;
    std::unique_ptr<SimLineClock> LineClock;
};

bool IsWrite(uint8_t Command)
{
    // The universal and common-practice writes and the maker's writes (parameters, table pairs, defaults,
    // password, device ID, sensor points, factory reset).
    static const QList<uint8_t> writes { 6, 17, 18, 19, 22, 34, 35, 36, 37, 40, 44, 45, 46, 47, 53, 59, 79, 132, 134,
        135, 139, 140, 151, 152, 153, 191 };
    return writes.contains(Command);
}

} // namespace

// The programming window holds a table loaded from a .lin file and not sent; a termination signal comes,
// with or without the window's question open.
TEST_P(TerminationCloseTest, EndsWithoutAskingAndWritesNothing)
{
    const TTerminationCase& c = GetParam();
    SetUserDialogs(&Questions);
    TTerminationSignals termination;
    ConnectTermination(termination, *Form);
    hartsim::SimDevice& device = Sim.Device(0);
    const QList<hartsim::SimVMTPair> tableBefore = device.Maker.VMT;
    const QString lin = WriteLinFile();

    bool tableUnsent = false;
    qsizetype requestsAtSignal = -1;
    const auto sendSignal = [&] {
        if (requestsAtSignal < 0)
            requestsAtSignal = device.RequestLog.size();
        ASSERT_EQ(::raise(c.Signal), 0);
    };
    // Runs inside the programming window's own loop once it is the modal window and has read the device.
    auto* look = new QTimer(Form.get());
    look->setInterval(10);
    QObject::connect(look, &QTimer::timeout, look, [&, look] {
        auto* window = dynamic_cast<THARTGenericPrgWForm*>(QApplication::activeModalWidget());
        if (!window)
            return;
        look->stop();
        LineClock->Settle();
        auto* table = window->findChild<TVMT_Frame*>(QStringLiteral("VMT_Frm"));
        ASSERT_TRUE(table);
        Questions.FileAnswers = { lin };
        table->LoadFromFile();
        tableUnsent = window->IsDevSettingsChanged();
        if (c.SecondSignal)
            QObject::connect(window, &QDialog::finished, window, sendSignal);
        if (!c.QuestionOpen) {
            sendSignal();
            return;
        }
        // The user closes the window and leaves its question open.
        auto* question = new QTimer(window);
        question->setInterval(10);
        QObject::connect(question, &QTimer::timeout, question, [&, question] {
            if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                question->stop();
                sendSignal();
            }
        });
        question->start();
        QTimer::singleShot(0, window, [window] { window->close(); });
    });
    look->start();
    // Only a fault leaves the window's loop this way: the end asked and waited for an answer.
    bool hung = false;
    QObject guard;
    QTimer::singleShot(30000, &guard, [&] {
        hung = true;
        DisconnectTermination(termination);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isModal() && dialog->isVisible())
                dialog->done(QDialog::Rejected);
    });

    Node->Action(QStringLiteral("Action_DeviceSettings"))->trigger();
    EXPECT_TRUE(WaitUntil(
        [&] { return Form->isHidden() && Form->NetworkCount() == 0 && Form->ClosingNetworkCount() == 0; }, 20000));
    EXPECT_FALSE(hung) << "the end waited for an answer";
    ASSERT_TRUE(tableUnsent);
    ASSERT_GE(requestsAtSignal, 0);

    EXPECT_EQ(Questions.Shown.count(settingsChangedQuestion), c.QuestionOpen ? 1 : 0) << "asked after the signal";
    for (qsizetype i = requestsAtSignal; i < device.RequestLog.size(); ++i)
        EXPECT_FALSE(IsWrite(device.RequestLog[i].Command)) << "command " << int(device.RequestLog[i].Command);
    EXPECT_EQ(device.Maker.VMT, tableBefore);
    EXPECT_FALSE(device.Maker.InRemoteMode()) << "the owed cancel was sent";
    TMemIniFile ini(Form->GetSettingsFileName());
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("MainForm"), QStringLiteral("Program_Version"))) << "settings saved";
    QSerialPort port(Sim.SlavePath());
    EXPECT_TRUE(port.open(QIODevice::ReadWrite)) << "the port was given back";
    DisconnectTermination(termination);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationCloseTest,
    ::testing::Values(TTerminationCase { "TermWithTheTableUnsent", SIGTERM, false, false },
        TTerminationCase { "IntWithTheQuestionOpen", SIGINT, true, false },
        TTerminationCase { "HupWithTheQuestionOpenThenAgain", SIGHUP, true, true },
        TTerminationCase { "TermThenAgainWhileClosing", SIGTERM, false, true }),
    [](const ::testing::TestParamInfo<TTerminationCase>& Info) { return std::string(Info.param.Name); });
