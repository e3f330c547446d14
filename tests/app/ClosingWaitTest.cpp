// Closing the program while a device that owes the cancel of its remote mode has gone silent: a small
// window names the network the end waits for and the time left, on the program's clock, and lets the user
// stop waiting.

#include "AppTestSupport.h"
#include "SimLineClock.h"
#include "SimServer.h"

#include "app/ProgramEntry.h"
#include "app/TClosingWaitForm.h"
#include "app/TNodeListForm.h"
#include "app/TTerminationSignals.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_VtlGeneric.h"
#include "platform/Clock.h"
#include "support/WaitUntil.h"
#include "support/WindowShots.h"
#include "transport/TComEngine.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace {

class ClosingWaitTest : public AppMainWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AppMainWindowTest::SetUp());
        ASSERT_TRUE(Sim.Open());
        Device = &Sim.AddDevice();
        Device->Identity.ManufacturerID = Device->Identity.PrivateLabel = 151;
        Device->Identity.DeviceType = 0x62;
        ASSERT_TRUE(AddNetworkOn(Sim.SlavePath()));
        Node = NodeForm(0);
        TBaseHARTNetwork* network = Node->GetHartNetwork();
        Node->AttachNetworkEvents();
        ASSERT_TRUE(Node->TryConnectToCommunicationPort());
        TComEngine* engine = network->GetComEngine();
        engine->SetWaitTimeout(60);
        LineClock = std::make_unique<SimLineClock>(Sim, *engine);
        network->SpecialDetect(1, false, 0, 0, false);
        LineClock->Settle();
        ASSERT_EQ(network->DeviceCount(), 1);
        auto* maker = dynamic_cast<THART_VtlGeneric*>(network->GetDevice(0));
        ASSERT_TRUE(maker);

        // The device falls silent inside a write, so it owes the cancel, and then stays silent to everything.
        hartsim::SimFault silence;
        silence.FaultKind = hartsim::SimFault::Silence;
        silence.Count = -1;
        silence.Command = 132;
        Device->AddFault(silence);
        maker->SetParam(5, 2.5);
        maker->SetParamChecked(5, true);
        maker->PrepareParamWriteBatch();
        network->StartSingleBatchCommandList(0, TSystemStatus::sys_stat_SendParams);
        LineClock->RunFor(60000);
        ASSERT_TRUE(maker->RemoteCancelOwed());
        ASSERT_EQ(network->GetSystemStatus(), TSystemStatus::sys_stat_IDLE);
        ASSERT_TRUE(Device->Maker.InRemoteMode());
        Device->ClearFaults();
        silence.Command = -1;
        Device->AddFault(silence);
        // From here the line's time stands still unless the test moves it: the cancel sent at the close
        // waits for its answer while the program's clock moves on alone.
        ProgramClock = &LineClock->HoldProgramClock();
    }
    void TearDown() override
    {
        LineClock.reset();
        AppMainWindowTest::TearDown();
    }

    // Closes the main window; the program's end then waits for the network in the window it shows.
    TClosingWaitForm* CloseTheProgram()
    {
        Form->close();
        EXPECT_EQ(Form->ClosingNetworkCount(), 1);
        TClosingWaitForm* wait = Form->GetClosingWaitForm();
        EXPECT_TRUE(wait && wait->isVisible());
        return wait;
    }
    static QString Text(TClosingWaitForm& Wait)
    {
        return Wait.findChild<QLabel*>(QStringLiteral("WaitingForLabel"))->text();
    }

    hartsim::SimServer Sim;
    hartsim::SimDevice* Device = nullptr;
    TNodeListForm* Node = nullptr;
    std::unique_ptr<SimLineClock> LineClock;
    TManualClock* ProgramClock = nullptr;
};

} // namespace

// The window says what the end waits for and counts the time left down on the program's clock; "Stop
// waiting" lets the network go at once, its device left in the remote mode.
TEST_F(ClosingWaitTest, TheWindowNamesTheNetworkCountsDownAndStopsTheWait)
{
    const QPointer<TNodeListForm> node = Node;
    TClosingWaitForm* wait = CloseTheProgram();
    ASSERT_TRUE(wait);
    EXPECT_TRUE(Text(*wait).contains(QStringLiteral("remote programming mode")));
    EXPECT_TRUE(Text(*wait).contains(QStringLiteral("Node [00] ") + Sim.SlavePath())) << Text(*wait).toStdString();
    EXPECT_TRUE(Text(*wait).contains(QStringLiteral("in 15 s"))) << Text(*wait).toStdString();
    SaveWindowShot(*wait, QStringLiteral("closing_wait"));
    ExpectChildrenInsideParents(*wait, QStringLiteral("closing wait"));
    ExpectButtonWhole(wait->findChild<QPushButton*>(QStringLiteral("StopWaitingButton")));

    ProgramClock->AdvanceMs(5000);
    EXPECT_TRUE(WaitUntil([&] { return Text(*wait).contains(QStringLiteral("in 10 s")); }))
        << Text(*wait).toStdString();
    EXPECT_TRUE(node);

    wait->findChild<QPushButton*>(QStringLiteral("StopWaitingButton"))->click();
    EXPECT_FALSE(node);
    EXPECT_EQ(Form->ClosingNetworkCount(), 0);
    EXPECT_FALSE(wait->isVisible());
    EXPECT_TRUE(Device->Maker.InRemoteMode());
}

// Without a word from the user the end waits 15 s of the program's clock at most, and the window goes with
// the network.
TEST_F(ClosingWaitTest, TheWaitEndsAtItsLimitOnTheProgramsClock)
{
    const QPointer<TNodeListForm> node = Node;
    TClosingWaitForm* wait = CloseTheProgram();
    ASSERT_TRUE(wait);
    ProgramClock->AdvanceMs(14000);
    EXPECT_TRUE(WaitUntil([&] { return Text(*wait).contains(QStringLiteral("in 1 s")); }));
    EXPECT_TRUE(node);
    ProgramClock->AdvanceMs(1000);
    EXPECT_TRUE(WaitUntil([&] { return !node; }));
    EXPECT_EQ(Form->ClosingNetworkCount(), 0);
    EXPECT_FALSE(wait->isVisible());
}

namespace {

// Counts the paint events of the widgets of the windows named WindowName.
class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(const QString& WindowName)
        : FWindowName(WindowName)
    {
        qApp->installEventFilter(this);
    }
    ~TPaintCounter() override { qApp->removeEventFilter(this); }
    TPaintCounter(const TPaintCounter&) = delete;
    TPaintCounter& operator=(const TPaintCounter&) = delete;
    int Count = 0;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint)
            if (auto* widget = qobject_cast<QWidget*>(Watched); widget && widget->window()->objectName() == FWindowName)
                ++Count;
        return false;
    }

private:
    QString FWindowName;
};

} // namespace

// "Exit" in the program's own event loop: the loop goes on while the end waits, with the window on the
// screen and painted, and ends once the user stops the wait (the main window gone is not the program's end).
TEST_F(ClosingWaitTest, TheWaitWindowIsOnTheScreenWhileTheProgramRunsOn)
{
    const auto run = [this]() -> int {
        const TPaintCounter paints(QStringLiteral("ClosingWaitForm"));
        int turnsShown = 0;
        bool stopped = false;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            TClosingWaitForm* wait = Form->GetClosingWaitForm();
            if (!wait || !wait->isVisible() || !wait->windowHandle() || !wait->windowHandle()->isExposed())
                return;
            // Some turns of the loop with the window up, as a person would see it, before the user stops.
            if (++turnsShown < 50 || paints.Count == 0)
                return;
            watcher.stop();
            stopped = true;
            wait->findChild<QPushButton*>(QStringLiteral("StopWaitingButton"))->click();
        });
        watcher.start(0);
        QTimer::singleShot(0, Form.get(), [&] { Form->Action(QStringLiteral("MainFormAction_Exit"))->trigger(); });
        // Only a fault leaves the loop this way.
        QObject guard;
        QTimer::singleShot(20000, &guard, [] { QCoreApplication::exit(99); });
        if (QApplication::exec() != 0)
            return 10;
        if (!stopped)
            return turnsShown == 0 ? 11 : 12; // the loop ended before the window was (long) on the screen
        if (paints.Count == 0)
            return 13;
        if (Form->ClosingNetworkCount() != 0)
            return 14;
        return 0;
    };
    ExpectEndsWellInAChild(run);
}

// A termination signal closes the program as "Exit" does: the settings are written, and the end waits for
// the cancel the device is owed, in the window that says so.
TEST_F(ClosingWaitTest, ATerminationSignalClosesAsTheMainWindowDoes)
{
    const QString settings = Dir.filePath(QStringLiteral("levra.ini"));
    QFile::remove(settings);
    TTerminationSignals termination;
    ConnectTermination(termination, *Form);
    ASSERT_EQ(::raise(SIGTERM), 0);
    ASSERT_TRUE(WaitUntil([&] { return Form->isHidden(); }));
    EXPECT_TRUE(QFile::exists(settings));
    EXPECT_EQ(Form->ClosingNetworkCount(), 1);
    TClosingWaitForm* wait = Form->GetClosingWaitForm();
    ASSERT_TRUE(wait);
    EXPECT_TRUE(wait->isVisible());
    EXPECT_TRUE(Text(*wait).contains(QStringLiteral("Node [00] ") + Sim.SlavePath())) << Text(*wait).toStdString();
    DisconnectTermination(termination);
}

// A termination signal while a modal window runs closes that window first: the code that opened it goes on
// with the networks still there, and the main window closes after it.
TEST_F(ClosingWaitTest, ATerminationSignalClosesAModalWindowBeforeTheMainWindow)
{
    TTerminationSignals termination;
    ConnectTermination(termination, *Form);
    QDialog modal(Form.get());
    bool mainWindowOpenWhenModalEnded = false;
    QObject::connect(&modal, &QDialog::finished, [&] { mainWindowOpenWhenModalEnded = Form->isVisible(); });
    QTimer::singleShot(0, &modal, [] { ::raise(SIGTERM); });
    // Only a fault leaves the modal loop this way.
    QTimer::singleShot(20000, &modal, [&] { modal.done(99); });
    EXPECT_EQ(modal.exec(), QDialog::Rejected);
    EXPECT_TRUE(mainWindowOpenWhenModalEnded);
    EXPECT_EQ(NodeForm(0), Node) << "the network is there when the modal window's code goes on";
    EXPECT_TRUE(WaitUntil([&] { return Form->isHidden(); }));
    EXPECT_EQ(Form->ClosingNetworkCount(), 1);
    DisconnectTermination(termination);
}
