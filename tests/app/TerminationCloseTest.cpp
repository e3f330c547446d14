// The program's end on a termination signal (TerminationCloseFixture.h) on the shell's own network: a DR600
// with a table loaded and unsent, or a write session under way; and the order in which the end closes a
// modal window and the main window.

#include "TerminationCloseFixture.h"

#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>

namespace termination {
namespace {

// The values of Measurement configuration a user sends: P04, P05 and P06, written in that order.
const std::vector<std::pair<int, double>> measurementConfiguration { { 4, 4.5 }, { 5, 0.35 }, { 6, 0.05 } };

} // namespace

TEST_P(TerminationCloseTest, EndsWithoutAskingAndWritesNothing)
{
    RunCase();
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationCloseTest,
    ::testing::Values(TTerminationCase { .Name = "TermWithTheTableUnsent", .Signal = SIGTERM, .Profile = "dr600" },
        TTerminationCase {
            .Name = "IntWithTheQuestionOpen", .Signal = SIGINT, .Profile = "dr600", .QuestionOpen = true },
        TTerminationCase { .Name = "HupWithTheQuestionOpenThenAgain",
            .Signal = SIGHUP,
            .Profile = "dr600",
            .QuestionOpen = true,
            .SecondSignal = true },
        TTerminationCase {
            .Name = "TermThenAgainWhileClosing", .Signal = SIGTERM, .Profile = "dr600", .SecondSignal = true },
        // The device answers the write out at the signal; the session ends there and is cancelled.
        TTerminationCase { .Name = "TermWhileAWriteIsAnswered",
            .Signal = SIGTERM,
            .Profile = "dr600",
            .Typed = measurementConfiguration,
            .ActAt = 4,
            .CancelsRemoteMode = true },
        // The write of P05 waits for the line when the signal comes: it never goes out.
        TTerminationCase { .Name = "TermWhileAWriteWaitsForTheLine",
            .Signal = SIGTERM,
            .Profile = "dr600",
            .Typed = measurementConfiguration,
            .ActAt = 5,
            .WhileWaitingForTheLine = true,
            .CancelsRemoteMode = true },
        // The device refuses the write out at the signal: it is not asked again.
        TTerminationCase { .Name = "TermWhileARefusedWriteIsOut",
            .Signal = SIGTERM,
            .Profile = "dr600",
            .Typed = measurementConfiguration,
            .ActAt = 5,
            .Fault = TWriteFault::Refused,
            .CancelsRemoteMode = true },
        // The device falls silent: the write out is not repeated, the owed cancel goes out at the close and
        // the close ends with the device's silence, within its limit.
        TTerminationCase { .Name = "TermWhileTheDeviceIsSilent",
            .Signal = SIGTERM,
            .Profile = "dr600",
            .Typed = measurementConfiguration,
            .ActAt = 5,
            .Fault = TWriteFault::DeviceSilent,
            .CancelsRemoteMode = true },
        // The values go as a settings file: the network window's load and the parameter editor's download.
        TTerminationCase { .Name = "TermWhileTheEditorsDownloadIsAnswered",
            .Signal = SIGTERM,
            .Profile = "dr600",
            .Typed = measurementConfiguration,
            .ActAt = 5,
            .CancelsRemoteMode = true,
            .FromSettingsFile = true },
        TTerminationCase { .Name = "TermWhileTheEditorsDownloadMeetsASilentDevice",
            .Signal = SIGTERM,
            .Profile = "dr600",
            .Typed = measurementConfiguration,
            .ActAt = 6,
            .Fault = TWriteFault::DeviceSilent,
            .CancelsRemoteMode = true,
            .FromSettingsFile = true },
        TTerminationCase { .Name = "TermWhileTheCorrectingEditorDownloads",
            .Signal = SIGTERM,
            .Profile = "dr600",
            .Typed = measurementConfiguration,
            .ActAt = 5,
            .CancelsRemoteMode = true,
            .FromSettingsFile = true,
            .Corrected = true },
        // The user pressed Cancel while a write was out; the device answered it, and the question whether to
        // abort is open.
        TTerminationCase { .Name = "TermWithTheAbortQuestionOpen",
            .Signal = SIGTERM,
            .Profile = "dr600",
            .Typed = measurementConfiguration,
            .ActAt = 5,
            .AbortQuestionOpen = true,
            .CancelsRemoteMode = true },
        // The same in the download of a settings file, which the network window runs.
        TTerminationCase { .Name = "TermWithTheNetworkWindowsAbortQuestionOpen",
            .Signal = SIGTERM,
            .Profile = "dr600",
            .Typed = measurementConfiguration,
            .ActAt = 5,
            .AbortQuestionOpen = true,
            .CancelsRemoteMode = true,
            .FromSettingsFile = true },
        // The same in a parameter editor's own download.
        TTerminationCase { .Name = "TermWithTheEditorsAbortQuestionOpen",
            .Signal = SIGTERM,
            .Profile = "dr600",
            .Typed = measurementConfiguration,
            .ActAt = 5,
            .AbortQuestionOpen = true,
            .CancelsRemoteMode = true,
            .FromEditor = true }),
    [](const ::testing::TestParamInfo<TTerminationCase>& Info) { return std::string(Info.param.Name); });

namespace {

// A modal window whose close is more than its end: it asks whether to abort the work it runs and ends only
// on Yes (a programming window's batch, a recording).
class TWorkingWindow : public QDialog {
public:
    QStringList* Events = nullptr;

protected:
    void closeEvent(QCloseEvent* Event) override
    {
        const TModalResult answer = UserDialogs().MessageDlg(
            abortQuestion, TMsgDlgType::mtConfirmation, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo }, TModalResult::mrYes);
        *Events << (answer == TModalResult::mrYes ? QStringLiteral("asked, aborts") : QStringLiteral("asked, goes on"));
        if (answer != TModalResult::mrYes) {
            Event->ignore();
            return;
        }
        QDialog::closeEvent(Event);
    }
};

class TerminationOrderTest : public AppMainWindowTest { };

} // namespace

// The signal comes while code of the program runs a modal window and, after it, waits on its own loop (as
// the end of a window may wait for the line). The window ends through its close, which asks and does its
// part, and the main window closes only once that code has gone on from its wait.
TEST_F(TerminationOrderTest, TheSignalEndsAModalWindowByItsCloseAndTheMainWindowLast)
{
    TTerminationSignals termination;
    ConnectTermination(termination, *Form);
    QStringList events;
    const TFirstEvent mainClosing(*Form, QEvent::Close, [&] { events << QStringLiteral("main window closes"); });
    bool ran = false;
    QTimer::singleShot(0, Form.get(), [&] {
        TWorkingWindow window;
        window.Events = &events;
        auto* look = new QTimer(&window);
        look->setInterval(10);
        QObject::connect(look, &QTimer::timeout, look, [&, look] {
            if (QApplication::activeModalWidget() != &window)
                return;
            look->stop();
            ASSERT_EQ(::raise(SIGTERM), 0);
        });
        look->start();
        window.exec();
        events << QStringLiteral("window ended");
        // A few turns of a loop of its own.
        QEventLoop wait;
        int turns = 3;
        std::function<void()> turn = [&] {
            if (--turns > 0)
                QTimer::singleShot(0, &wait, turn);
            else
                wait.quit();
        };
        QTimer::singleShot(0, &wait, turn);
        wait.exec();
        events << QStringLiteral("code after the window went on");
        ran = true;
    });
    EXPECT_TRUE(WaitUntil([&] { return ran && Form->isHidden(); }, 10000));
    DisconnectTermination(termination);
    EXPECT_EQ(
        events.join(u'|').toStdString(), "asked, aborts|window ended|code after the window went on|main window closes");
}

} // namespace termination
