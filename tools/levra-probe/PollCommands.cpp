/*
 * Finds HART devices on a serial port and polls them for a set number of cycles, printing one line
 * per device after each completed cycle. The options are parsed in full before the port is
 * touched. The probe class then opens the port, detects, and runs single cycles, turning the
 * network's callbacks into plain state: which device indexes answered, which were incomplete, and
 * a failure text. Each step starts work in the network and runs the event loop until it ends or a
 * time limit passes. The printing code reads the sets of the latest cycle, so it has to run before
 * the next one starts.
 */
#include "PollCommands.h"
#include "ProbeSupport.h"
#include "TProbeNetworkBase.h"

#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_GenericMeasBlock.h"
#include "platform/EventLoop.h"
#include "platform/SysUtils.h"
#include "transport/TComEngine.h"

#include <QElapsedTimer>

#include <cstdio>
#include <optional>
#include <set>

const char* const PollCommandsUsage
    = "  poll --port DEV [--addresses LIST] --cycles N [--wait MS] [--gap MS]\n"
      "                   find the devices at the polling addresses of LIST (\"1,3,5-7\"; 0 to 63 unless\n"
      "                   given), poll them N cycles as the program does and print each device's PV with\n"
      "                   its unit, loop current and percent of range after every cycle; when the port is\n"
      "                   lost, the cycle says so and polling goes on once the port can be opened again\n"
      "                   (tried every wait time for as long as one request may take)\n";

namespace {

// Upper limits of the command line: MaxCycles for --cycles, MaxTime in milliseconds (ten minutes)
// for both --wait and --gap.
constexpr int MaxCycles = 100000;
constexpr int MaxTime = 600000;

// Cycles is optional only so that ParseOptions can tell that it was not given; after a successful
// parse it is set. Wait and Gap may stay empty and are handed on that way to the network base.
struct TPollOptions {
    QString Port;
    std::set<int> Addresses; // empty: all
    std::optional<int> Cycles;
    std::optional<int> Wait;
    std::optional<int> Gap;
};

// Decimal only, spaces around it allowed, as address lists ("1, 3-5") are written.
std::optional<int> ParsePollNumber(const QString& Text, int Min, int Max)
{
    bool ok = false;
    const int value = Text.trimmed().toInt(&ok, 10);
    if (!ok || value < Min || value > Max)
        return std::nullopt;
    return value;
}

// "1,3,5-7": single polling addresses and ranges; false for anything else.
bool ParseAddresses(const QString& Text, std::set<int>& Out)
{
    // "1,3,5-7" gives the set 1, 3, 5, 6, 7; repeated addresses merge. An empty part, an open
    // range such as "5-" and a descending one such as "7-5" are refused. On false, Out may already
    // hold the parts before the bad one.
    const int top = TBaseHARTNetwork::MaxPollingAddress;
    for (const QString& part : Text.split(QLatin1Char(','))) {
        const QStringList ends = part.split(QLatin1Char('-'));
        const std::optional<int> from = ParsePollNumber(ends.value(0), 0, top);
        // A single address is treated as a range whose two ends are equal, so one loop below
        // serves both forms.
        const std::optional<int> to = ends.size() == 2 ? ParsePollNumber(ends.value(1), 0, top) : from;
        // The tests for missing numbers come before the comparison, which reads both optionals.
        if (ends.size() > 2 || !from || !to || *from > *to)
            return false;
        for (int a = *from; a <= *to; ++a)
            Out.insert(a);
    }
    return !Out.empty();
}

// The error message of a bad command line, or empty.
QString ParseOptions(const QStringList& Args, TPollOptions& Out)
{
    TProbeArgs args;
    if (const QString error = SplitProbeArgs(Args.mid(1), {},
            { QStringLiteral("--port"), QStringLiteral("--addresses"), QStringLiteral("--cycles"),
                QStringLiteral("--wait"), QStringLiteral("--gap") },
            args);
        !error.isEmpty())
        return error;
    if (const QString error = ProbeCheckWords(Args.first(), args.Words, {}); !error.isEmpty())
        return error;
    // Shared by the error messages of --wait and --gap, which have the same range.
    const QString time = QStringLiteral("milliseconds from 1 to %1").arg(MaxTime);
    for (const auto& [a, value] : args.Options) {
        if (a == QLatin1String("--port")) {
            Out.Port = value;
        } else if (a == QLatin1String("--addresses")) {
            // Addresses are added to the set, so a further --addresses value extends the list,
            // while for the other options a later value replaces the earlier one.
            if (!ParseAddresses(value, Out.Addresses))
                return ProbeBadValue(a,
                    QStringLiteral("polling addresses from 0 to %1 (\"1,3,5-7\")")
                        .arg(TBaseHARTNetwork::MaxPollingAddress),
                    value);
        } else if (a == QLatin1String("--cycles")) {
            // The assignment is intended: the parsed number is stored and the condition tests
            // whether there is one.
            if (!(Out.Cycles = ParsePollNumber(value, 1, MaxCycles)))
                return ProbeBadValue(a, QStringLiteral("a number from 1 to %1").arg(MaxCycles), value);
        } else if (a == QLatin1String("--wait")) {
            if (!(Out.Wait = ParsePollNumber(value, 1, MaxTime)))
                return ProbeBadValue(a, time, value);
        } else {
            // Only --gap can get here, as SplitProbeArgs is given just these five option names. A
            // new option needs its own branch above this one.
            if (!(Out.Gap = ParsePollNumber(value, 1, MaxTime)))
                return ProbeBadValue(a, time, value);
        }
    }
    // Required options are checked after the loop, so a bad value is reported before a missing
    // option.
    if (Out.Port.isEmpty())
        return QStringLiteral("--port is missing");
    if (!Out.Cycles)
        return QStringLiteral("--cycles is missing");
    return QString();
}

// A network on the port, polling the devices it finds without windows, one cycle at a time.
class TPollProbe : public TProbeNetworkBase<> {
public:
    // The callbacks capture this object, so it must stay in place for as long as Net can call
    // them.
    explicit TPollProbe(const TPollOptions& Options)
        : TProbeNetworkBase(Options.Port, Options.Wait, Options.Gap)
    {
        // Devices are noted by their index in the network, the same index DeviceLine looks up.
        // Being a set, it does not matter how often a device reports within a cycle.
        Net.OnDeviceChanged
            = [this](TObject*, THART_Generic* Device, TSystemStatus) { Answered.insert(Device->GetIndex()); };
        Net.OnPollingDeviceProgress = [this](TObject*, int Dev, int, int State) {
            if (State == 13)
                Incomplete.insert(Dev);
        };
        Net.OnPollingDeviceError = [this](TObject*, const QString& Text, int) {
            // A port that cannot be written ends polling; a device's own errors only show as no answer.
            if (!Net.PollingStateIsProgress())
                Failure = Text;
        };
    }
    // Finds the devices; false when the port failed.
    bool Detect(const std::set<int>& Addresses)
    {
        const auto wait = [&](int Count) {
            // The limit grows with the number of addresses, plus a fixed reserve of 21 requests
            // and five seconds. If one request may take 1000 ms, a single address gets 1000 +
            // 21000 + 5000 = 27000 ms, and 64 addresses get 90000 ms.
            const int limit = Count * RequestLimitMs(1) + 3 * 7 * RequestLimitMs(1) + 5000;
            waitEventsUntil([&] { return !Net.DetectingIsProgress(); }, limit);
            // Both a detection still running at the limit and a failure noted by the callback
            // count as false.
            return !Net.DetectingIsProgress() && !Failure;
        };
        if (Addresses.empty()) {
            Net.Detect(TBaseHARTNetwork::MaxPollingAddress);
            // One more than the highest address, because the addresses start at 0.
            return wait(TBaseHARTNetwork::MaxPollingAddress + 1);
        }
        // Listed addresses are detected one at a time, each as a range of one, and the next starts
        // only when the one before has ended. ParseAddresses has bounded them by the highest
        // polling address, so the cast loses nothing.
        for (const int address : Addresses) {
            Net.SpecialDetect(1, false, static_cast<uint8_t>(address), static_cast<uint8_t>(address), true);
            if (!wait(1))
                return false;
        }
        return true;
    }

    // The longest one polling cycle can take: the longest measurement batch (commands 1, 2, 3 and the
    // maker's 128 and 129) on every device.
    int CycleLimitMs() const { return 5 * Net.DeviceCount() * RequestLimitMs(1) + 5000; }

    // Polls every device once; false when polling could not start or did not end.
    bool PollOneCycle()
    {
        // Results of the cycle before must go first, or a device that is silent now would be
        // printed as having answered. With Failure cleared too, a refused start leaves no old text
        // behind.
        Answered.clear();
        Incomplete.clear();
        Failure.reset();
        if (!Net.DevicePollingOn_ONECycle())
            return false;
        waitEventsUntil([&] { return !Net.PollingStateIsProgress(); }, CycleLimitMs());
        // The wait also returns at its limit, so the state is asked again. A cycle still running
        // is stopped here, so that it does not run on after this call.
        if (Net.PollingStateIsProgress()) {
            Net.DevicesPollingStopImmediately();
            Failure = QStringLiteral("a polling cycle did not end");
        }
        return !Failure;
    }

    // Opens the lost port again, trying every wait time for as long as one request may take; false when
    // it does not come back.
    bool Reopen()
    {
        QElapsedTimer clock;
        clock.start();
        // The first attempt is made at once, without waiting.
        while (!Engine.Open()) {
            if (clock.elapsed() > RequestLimitMs(1))
                return false;
            // The condition is never true, so this lasts the full wait time while events are still
            // handled.
            waitEventsUntil([] { return false; }, Engine.GetWaitTimeout());
        }
        return true;
    }

    // Device indexes noted during the latest cycle; PollOneCycle empties both sets before it
    // starts.
    std::set<int> Answered;
    std::set<int> Incomplete;
};

QString Number(double Value, int Decimals)
{
    return QString::number(Value, 'f', Decimals);
}

// "cycle 1  address 1  97.62.123456  PV 1.500 m  loop current 12.000 mA  50.00 % of range".
QString DeviceLine(int Cycle, const TPollProbe& Probe, int Index)
{
    const THART_Generic* engine = Probe.Net.GetDevice(Index);
    const TDeviceIdentData* id = engine->DeviceIdentData();
    QString line = QStringLiteral("cycle %1  address %2  %3")
                       .arg(Cycle)
                       .arg(id->GetShortAddress())
                       .arg(Format(QStringLiteral("%0.2x.%0.2x.%0.6x"),
                           { id->GetFactoryID(), id->GetTypeID(), int64_t { id->GetDevID() } }));
    // The identity is printed even for a silent device. Returning here keeps measured values from
    // an earlier cycle out of the line.
    if (!Probe.Answered.count(Index))
        return line + QStringLiteral("  no answer");
    const THART_GenericMeasBlock* m = engine->MeasBlock();
    line += QStringLiteral("  PV %1 %2  loop current %3 mA  %4 % of range")
                .arg(Number(m->GetPV(), 3), m->GetPVUnit().trimmed(), Number(m->GetCurrent(), 3),
                    Number(m->GetPercent(), 2));
    // An incomplete device still shows its values, but marked, since some of them may not be from
    // this cycle.
    if (Probe.Incomplete.count(Index))
        line += QStringLiteral("  (incomplete)");
    return line;
}

int RunPoll(const TPollOptions& Options)
{
    TPollProbe probe(Options);
    if (!probe.Open())
        return ProbeFail(ProbeOpenFailure(probe.Engine, Options.Port));
    if (!probe.Detect(Options.Addresses))
        return ProbeFail(probe.FailureText(QStringLiteral("the detection did not end")));
    // A detection that ends normally without finding a device is not a port failure, so it has its
    // own message and exit code 1.
    if (probe.Net.DeviceCount() == 0) {
        std::fprintf(stderr, "levra-probe: no device answers\n");
        return 1;
    }
    probe.Net.SetPollingNoWindowModeEnabled(true);
    for (int i = 0; i < probe.Net.DeviceCount(); ++i)
        probe.Net.AddItemToPollingList(i);
    // A cycle in which the port is lost still counts: with 5 cycles and a loss in cycle 3, polling
    // resumes with cycle 4 and device lines appear for at most four cycles.
    for (int cycle = 1; cycle <= *Options.Cycles; ++cycle) {
        if (!probe.PollOneCycle()) {
            // The engine's port error text tells a lost port, which is worth reopening, from other
            // failures, which end the command.
            const QString lost = probe.Engine.GetPortErrorText();
            if (lost.isEmpty())
                return ProbeFail(probe.Failure.value_or(QStringLiteral("polling could not start")));
            std::printf("cycle %d  port lost: %s\n", cycle, qPrintable(lost));
            // Flushed before the wait in Reopen, so that a reader on a pipe learns of the loss at
            // once.
            std::fflush(stdout);
            if (!probe.Reopen())
                return ProbeFail(QStringLiteral("%1: %2").arg(Options.Port, lost));
            continue;
        }
        for (int i = 0; i < probe.Net.DeviceCount(); ++i)
            std::printf("%s\n", qPrintable(DeviceLine(cycle, probe, i)));
        // Output to a pipe or file is buffered in blocks; flushing makes each cycle visible when
        // it ends.
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int RunPollCommand(const QStringList& Args)
{
    if (Args.isEmpty() || Args.first() != QLatin1String("poll"))
        return -1;
    TPollOptions options;
    if (const QString error = ParseOptions(Args, options); !error.isEmpty())
        return ProbeFail(error);
    return RunPoll(options);
}
