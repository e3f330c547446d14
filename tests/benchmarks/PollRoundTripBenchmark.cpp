// bench_poll: what a poll round trip costs on the serial path beyond the floor.
//
//   NetworkPollRoundTrip   command 1 to a canned-reply device through the network and the engine, from
//                          the send to the end of the network's one-command batch
//   CFloorRoundTrip        the same request and reply with plain write, poll and read on a pair of the
//                          same kind
//
// The link grant between two requests is the line's pause, not the program's time, so it is left out of
// the network figure. Build in release mode for numbers worth comparing.
//
// Run: bench_poll [--iterations=N] [--repetitions=R] [benchmark options]. Each figure is the median of R
// runs of N round trips (200 and 5 by default): a fixed count, as the untimed link grant would make a
// minimum time run on for ever, and a median, as single round trips on a busy machine spread widely.

#include "BenchmarkFlags.h"
#include "CannedDevice.h"

#include "hart/HARTFrame.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_Generic.h"
#include "platform/EventLoop.h"
#include "transport/TComEngine.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

QByteArray BenchCommand1Request()
{
    THARTRequest request;
    request.Command = 1;
    return EncodeHARTRequest(request).Frame;
}

void CFloorRoundTrip(benchmark::State& State)
{
    CannedDevice device;
    const int fd = ::open(device.SlavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    if (!device.IsOpen() || fd < 0) {
        State.SkipWithError("no pseudo-terminal");
        return;
    }
    termios raw {};
    ::tcgetattr(fd, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(fd, TCSANOW, &raw);
    const QByteArray request = BenchCommand1Request();
    char buffer[512];
    for (auto _ : State) {
        if (::write(fd, request.constData(), static_cast<size_t>(request.size())) != request.size()) {
            State.SkipWithError("write failed");
            break;
        }
        QByteArray reply;
        while (HARTReplyBytesMissing(reply) != 0) {
            pollfd readable { fd, POLLIN, 0 };
            const ssize_t n = ::poll(&readable, 1, 1000) > 0 ? ::read(fd, buffer, sizeof buffer) : -1;
            if (n <= 0)
                break;
            reply.append(buffer, static_cast<int>(n));
        }
        if (HARTReplyBytesMissing(reply) != 0) {
            State.SkipWithError("no reply");
            break;
        }
    }
    ::close(fd);
}

void NetworkPollRoundTrip(benchmark::State& State)
{
    CannedDevice device;
    TComEngine engine;
    engine.SetComMode(TComMode::tComM_SerialPort);
    engine.SetPort(device.SlavePath());
    TBaseHARTNetwork net(nullptr, 0);
    net.SetComEngine(&engine);
    if (!device.IsOpen() || !engine.Open()) {
        State.SkipWithError("the port did not open");
        return;
    }
    net.SpecialDetect(1, false, 0, 0, true);
    waitEventsUntil([&] { return !net.DetectingIsProgress(); }, 20000);
    THART_Generic* hart = net.DeviceCount() > 0 ? net.GetDevice(0) : nullptr;
    if (!hart) {
        State.SkipWithError("the canned device was not detected");
        return;
    }
    bool ended = false;
    bool failed = false;
    net.OnOneDeviceCMDEnd = [&](TObject*, bool Error) {
        ended = true;
        failed = Error;
    };
    for (auto _ : State) {
        State.PauseTiming();
        waitEventsUntil([] { return false; }, TComEngine::LinkGrantTime + 2);
        hart->ClearBatchList();
        hart->AddBatchItem([hart] { return hart->RdPrimaryVariable(); });
        hart->RdPrimaryVariable();
        ended = false;
        State.ResumeTiming();
        net.SendOneCmd(0);
        waitEventsUntil([&] { return ended; }, 5000);
        if (!ended || failed) {
            State.SkipWithError("the poll request was not answered");
            break;
        }
    }
    net.SetComEngine(nullptr);
    engine.Close();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int iterations = 200;
    int repetitions = 5;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--iterations=", 13) == 0)
            iterations = std::max(1, std::atoi(argv[i] + 13));
        else if (std::strncmp(argv[i], "--repetitions=", 14) == 0)
            repetitions = std::max(1, std::atoi(argv[i] + 14));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    for (const auto& [name, run] : { std::pair { "CFloorRoundTrip", &CFloorRoundTrip },
             std::pair { "NetworkPollRoundTrip", &NetworkPollRoundTrip } })
        benchmark::RegisterBenchmark(name, run)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime()
            ->Iterations(iterations)
            ->Repetitions(repetitions)
            ->ReportAggregatesOnly(repetitions > 1);
    InitializeBenchmarkFlags(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
