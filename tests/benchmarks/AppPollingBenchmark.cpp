// bench_app_poll: the processor time the program spends polling one device with its node and measurement
// windows open, to set beside `levra-probe poll` (bench_probe) on the same simulator.
//
//   ProgramPollingCpu   per iteration: the main window adds a network on the simulator's line, detects its
//                       device, ticks it for polling and polls for the given time in its own event loop, as
//                       when a user watches; nothing of the benchmark runs meanwhile.
//
// The simulator runs on a thread of its own; the figure is the program's main thread, where all its work
// runs (windows, network, the serial port's reads). Counters:
//   cpu_ms          the main thread's processor time while polling
//   core_percent    that time over the polling time, in percent of one core
//   transactions    the requests the simulator answered meanwhile
//   cpu_ms_per_transaction
//
// Run: bench_app_poll [--poll-ms=N] [benchmark options]: N ms of polling per iteration (20000 by default).
// Build in release mode for numbers worth comparing.

#include "AppTestSupport.h"
#include "BenchmarkFlags.h"
#include "SimThreadLine.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include <time.h>

namespace {

int PollMs = 20000;

double ThreadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

QAction* Act(TNodeListForm* Node, const char* Name)
{
    return Node->Action(QString::fromLatin1(Name));
}

// The device detected and ticked for polling, and polling running; an empty text when it is, else why not.
const char* StartPolling(TLevra2_MainForm& Form, const std::string& Port)
{
    // The shared dialogs are made once the main window has shown itself.
    if (!WaitUntil([&] { return Form.GetAddNetworkForm() != nullptr; }))
        return "the main window did not start";
    if (!AppAddNetworkOn(Form, QString::fromStdString(Port)))
        return "no network could be added on the simulator's line";
    TNodeListForm* node = Form.GetNetworkItem(0)->NodeForm;
    Act(node, "Action_DeviceDetecting")->trigger();
    if (!AppNodeSettled(node, 60000) || !WaitUntil([&] { return node->Rows().Count() == 1; }))
        return "the simulator's device was not detected";
    node->DeviceListView()->topLevelItem(0)->setCheckState(dlcNo, Qt::Checked);
    Act(node, "Action_PollingStartStop")->trigger();
    if (!WaitUntil([&] { return node->GetHartNetwork()->PollingIsInProgress(); }, 5000))
        return "polling did not start";
    return "";
}

void ProgramPollingCpu(benchmark::State& State)
{
    for (auto _ : State) {
        SimThreadLine line;
        QTemporaryDir dir;
        TScriptedDialogs dialogs;
        SetUserDialogs(&dialogs);
        {
            TLevra2_MainForm form(AppTestSetup(dir));
            form.show();
            const char* failure = line.Path().empty() ? "no pseudo-terminal" : StartPolling(form, line.Path());
            if (*failure) {
                State.SkipWithError(failure);
                break;
            }
            const int requestsBefore = line.Requests();
            const double before = ThreadCpuMs();
            QEventLoop loop;
            QTimer::singleShot(PollMs, &loop, &QEventLoop::quit);
            loop.exec();
            const double used = ThreadCpuMs() - before;
            const int transactions = line.Requests() - requestsBefore;
            State.SetIterationTime(PollMs / 1e3);
            State.counters["cpu_ms"] = used;
            State.counters["core_percent"] = 100.0 * used / PollMs;
            State.counters["transactions"] = transactions;
            State.counters["cpu_ms_per_transaction"] = transactions > 0 ? used / transactions : 0.0;
            Act(form.GetNetworkItem(0)->NodeForm, "Action_PollingStartStop")->trigger();
        }
        SetUserDialogs(nullptr);
    }
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--poll-ms=", 10) == 0)
            PollMs = std::stoi(argv[i] + 10);
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("ProgramPollingCpu", ProgramPollingCpu)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    InitializeBenchmarkFlags(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
