// bench_startup: how soon the program's windows appear, beside a minimal Qt widgets program started the
// same way in the same run.
//
//   ProgramStartup   per iteration: starts bench_startup_reference (a window with a label) and waits for
//                    its first paint, then starts the program with LEVRA_STARTUP_TRACE set and waits for
//                    the trace's "splash shown" and "main window shown" lines, then ends it.
//
// Every time counts from just before the process is spawned to the moment its line arrives. Counters:
//   reference_ms       the minimal program's window
//   splash_ms          the program's splash
//   splash_ratio       splash_ms / reference_ms (goal: at most 1.3)
//   main_ms            the program's main window (the iteration's time)
//   main_after_min_ms  main_ms - splash_ms - the splash's minimum time of 1500 ms (goal: at most 300)
//
// The programs run with private configuration, cache and runtime folders, so neither a running copy of the
// program nor its settings take part. They show their windows on the platform QT_QPA_PLATFORM names (the
// offscreen one under CTest; a real display when run by hand with DISPLAY set). Build in release mode for
// numbers worth comparing.
//
// Run: bench_startup [--iterations=N] [benchmark options]: N starts of each program (5 by default), their
// times averaged.

#include "BenchmarkFlags.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double SplashMinimumMs = 1500;
constexpr int LineTimeoutMs = 30000;

double MsSince(Clock::time_point Start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - Start).count();
}

// A child process whose standard output and standard error come through one pipe, read line by line.
class Child {
public:
    Child(const char* Program, const std::vector<std::string>& ExtraEnvironment)
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return;
        std::vector<std::string> environment = ExtraEnvironment;
        for (char** e = environ; *e; ++e)
            environment.emplace_back(*e);
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        char* argv[] = { const_cast<char*>(Program), nullptr };
        Start = Clock::now();
        FStarted = posix_spawn(&FPid, Program, &actions, nullptr, argv, envp.data()) == 0;
        if (!FStarted)
            FPid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        FRead = fds[0];
    }
    ~Child()
    {
        if (FPid > 0) {
            ::kill(FPid, SIGKILL);
            ::waitpid(FPid, nullptr, 0);
        }
        if (FRead >= 0)
            ::close(FRead);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return FStarted; }

    // Milliseconds from the spawn to the first line that contains Text; none when the child ended or
    // stayed silent too long first.
    std::optional<double> WaitForLine(const QByteArray& Text)
    {
        for (;;) {
            const qsizetype end = FPending.indexOf('\n');
            if (end >= 0) {
                const QByteArray line = FPending.left(end);
                FPending.remove(0, end + 1);
                if (line.contains(Text))
                    return MsSince(Start);
                continue;
            }
            pollfd readable { FRead, POLLIN, 0 };
            if (::poll(&readable, 1, LineTimeoutMs) <= 0)
                return std::nullopt;
            char buffer[4096];
            const ssize_t n = ::read(FRead, buffer, sizeof buffer);
            if (n <= 0)
                return std::nullopt;
            FPending.append(buffer, static_cast<qsizetype>(n));
        }
    }

    // Ends the child (the program is ended as a desktop session would end it) and waits for it.
    void End(int Signal)
    {
        if (FPid <= 0)
            return;
        ::kill(FPid, Signal);
        ::waitpid(FPid, nullptr, 0);
        FPid = -1;
    }

    Clock::time_point Start;

private:
    pid_t FPid = -1;
    bool FStarted = false;
    int FRead = -1;
    QByteArray FPending;
};

void ProgramStartup(benchmark::State& State)
{
    QTemporaryDir home;
    for (const char* folder : { "config", "cache", "run" })
        QDir(home.path()).mkpath(QLatin1String(folder));
    QFile::setPermissions(
        home.filePath(QStringLiteral("run")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const std::vector<std::string> environment = {
        "LEVRA_STARTUP_TRACE=1",
        "XDG_CONFIG_HOME=" + home.filePath(QStringLiteral("config")).toStdString(),
        "XDG_CACHE_HOME=" + home.filePath(QStringLiteral("cache")).toStdString(),
        "XDG_RUNTIME_DIR=" + home.filePath(QStringLiteral("run")).toStdString(),
        "LEVRA_EXTRA_PORTS=",
    };
    double reference = 0, splash = 0, main = 0;
    for (auto _ : State) {
        Child minimal(BENCH_STARTUP_REFERENCE, environment);
        const std::optional<double> shown = minimal.WaitForLine("shown");
        minimal.End(SIGTERM);
        Child program(BENCH_STARTUP_PROGRAM, environment);
        const std::optional<double> splashShown = program.WaitForLine("splash shown");
        const std::optional<double> mainShown = program.WaitForLine("main window shown");
        program.End(SIGTERM);
        if (!minimal.Started() || !shown) {
            State.SkipWithError("the minimal program did not show its window");
            return;
        }
        if (!program.Started() || !splashShown || !mainShown) {
            State.SkipWithError(
                splashShown ? "the program did not show its main window" : "the program did not show its splash");
            return;
        }
        State.SetIterationTime(*mainShown / 1000.0);
        reference += *shown;
        splash += *splashShown;
        main += *mainShown;
    }
    const double n = static_cast<double>(State.iterations());
    State.counters["reference_ms"] = reference / n;
    State.counters["splash_ms"] = splash / n;
    State.counters["splash_ratio"] = splash / reference;
    State.counters["main_ms"] = main / n;
    State.counters["main_after_min_ms"] = (main - splash) / n - SplashMinimumMs;
}

} // namespace

int main(int argc, char** argv)
{
    int iterations = 5;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--iterations=", 13) == 0)
            iterations = std::max(1, std::atoi(argv[i] + 13));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::RegisterBenchmark("ProgramStartup", ProgramStartup)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations);
    InitializeBenchmarkFlags(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
