// bench_probe: the processor time `levra-probe poll` spends per transaction, beside a master in plain C
// calls (bench_probe_reference) that makes the same requests with the same waits, in the same run.
//
//   ProbePollCpu   per iteration: serves the simulator's default device on a fresh pseudo-terminal and
//                  runs the C master over it for the given cycles, then does the same with the probe
//
// The simulator runs on a thread of this process and counts the requests each master sends; each master's
// processor time (user + system) is read from the kernel when it exits. A master's start-up (the probe
// loads Qt and detects the device) is left out: each master also runs one cycle alone, and its figures are
// what the longer run took more, per transaction more. The simulator answers at once, so a transaction's
// time is the masters' own waits: the link grant before every request and the reply's arrival. Counters:
//   reference_cpu_ms     the C master's processor time per transaction
//   probe_cpu_ms         the probe's processor time per transaction
//   cpu_ratio            probe_cpu_ms / reference_cpu_ms (goal: at most 2)
//   reference_wall_ms    the C master's time per transaction
//   probe_wall_ms        the probe's time per transaction (its timing on the line); the iteration's time
//   whole_run_cpu_ratio  the same ratio over the whole run of the given cycles, start-up included
//
// Run: bench_probe [--cycles=N] [--repetitions=R] [--probe=PATH] [benchmark options], pinned to two cores
// for figures (taskset -c 6,7); each counter is the median of R runs (5 by default) of N polling cycles
// (100). --probe names another build of the probe (an older one, to compare).
// Build in release mode for numbers worth comparing.

#include "BenchmarkFlags.h"
#include "SimThreadLine.h"

#include "transport/TComEngine.h"

#include <QCoreApplication>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

int Cycles = 100;
std::string Probe = BENCH_PROBE_PROGRAM;

// What one polling cycle of the probe asks of the simulator's default device, as the simulator's
// transcript shows it: the measurement batch, commands 1, 2, 3 and the maker's 128 and 129.
const char* const PollCommands = "1,2,3,128,129";

struct RunCost {
    bool Ok = false;
    double CpuMs = 0;
    double WallMs = 0;
    int Transactions = 0;
};

// Runs the program with Args over a fresh line and reads its processor time when it exits.
RunCost RunMaster(std::vector<std::string> Args)
{
    SimThreadLine line;
    RunCost cost;
    if (line.Path().empty())
        return cost;
    for (std::string& a : Args)
        if (a == "PORT")
            a = line.Path();
    std::vector<char*> argv;
    for (std::string& a : Args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return cost;
    int status = 0;
    rusage usage {};
    if (::wait4(pid, &status, 0, &usage) != pid)
        return cost;
    cost.WallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    cost.CpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    cost.Transactions = line.Requests();
    cost.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && cost.Transactions > 0;
    return cost;
}

// What a master costs per transaction once it runs: the processor time and the time of a run of the given
// cycles less those of a run of one cycle (which carries the start-up and the detection), over the
// transactions between them.
struct TransactionCost {
    bool Ok = false;
    double CpuMs = 0;
    double WallMs = 0;
    double WholeRunCpuMs = 0; // the run of the given cycles alone, its start-up included
};

TransactionCost MeasureMaster(const std::function<std::vector<std::string>(const std::string&)>& Args)
{
    const RunCost once = RunMaster(Args("1"));
    const RunCost run = RunMaster(Args(std::to_string(Cycles)));
    TransactionCost cost;
    const int transactions = run.Transactions - once.Transactions;
    cost.Ok = once.Ok && run.Ok && transactions > 0;
    if (!cost.Ok)
        return cost;
    cost.CpuMs = (run.CpuMs - once.CpuMs) / transactions;
    cost.WallMs = (run.WallMs - once.WallMs) / transactions;
    cost.WholeRunCpuMs = run.CpuMs / run.Transactions;
    return cost;
}

void ProbePollCpu(benchmark::State& State)
{
    for (auto _ : State) {
        const TransactionCost reference = MeasureMaster([](const std::string& Cycles) {
            return std::vector<std::string> { BENCH_PROBE_REFERENCE, "PORT", Cycles, PollCommands,
                std::to_string(TComEngine::LinkGrantTime) };
        });
        const TransactionCost probe = MeasureMaster([](const std::string& Cycles) {
            return std::vector<std::string> { Probe, "poll", "--port", "PORT", "--addresses", "0", "--cycles", Cycles };
        });
        if (!reference.Ok || !probe.Ok) {
            State.SkipWithError(reference.Ok ? "the probe failed" : "the C master failed");
            return;
        }
        State.SetIterationTime(probe.WallMs / 1e3);
        State.counters["reference_cpu_ms"] = reference.CpuMs;
        State.counters["probe_cpu_ms"] = probe.CpuMs;
        State.counters["cpu_ratio"] = probe.CpuMs / reference.CpuMs;
        State.counters["reference_wall_ms"] = reference.WallMs;
        State.counters["probe_wall_ms"] = probe.WallMs;
        State.counters["whole_run_cpu_ratio"] = probe.WholeRunCpuMs / reference.WholeRunCpuMs;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int repetitions = 5;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--cycles=", 9) == 0)
            Cycles = std::max(1, std::atoi(argv[i] + 9));
        else if (std::strncmp(argv[i], "--probe=", 8) == 0)
            Probe = argv[i] + 8;
        else if (std::strncmp(argv[i], "--repetitions=", 14) == 0)
            repetitions = std::max(1, std::atoi(argv[i] + 14));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::RegisterBenchmark("ProbePollCpu", &ProbePollCpu)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(repetitions > 1);
    InitializeBenchmarkFlags(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
