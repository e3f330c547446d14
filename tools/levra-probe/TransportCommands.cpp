/*
 * Sends one frame through a TComEngine and turns the outcome into an exit code.
 * RunTransportCommand has ParseOptions fill a TTransportOptions, and RunTransport sets up the
 * engine from it, opens the port and sends. The result arrives through the engine's events: their
 * handlers store the exit code that the waiting event loop looks for, and a time limit computed
 * from the engine's settings ends the wait if none comes.
 */
#include "TransportCommands.h"
#include "ProbeSupport.h"

#include "hart/HARTFrame.h"
#include "platform/EventLoop.h"
#include "platform/LogSink.h"
#include "transport/TComEngine.h"
#include "transport/TMyPNModbusSettings.h"

#include <cstdio>
#include <optional>

const char* const TransportCommandsUsage
    = "  transport --port DEV [--mode serial|gateway] [--slave N] --send HEX [--wait MS] [--gap MS]\n"
      "            [--retries N]\n"
      "                   open the port as the program does, send one HART frame, print every log line\n"
      "                   and the reply or the error; exit 0 on a reply, 1 on \"No answer!\", 2 otherwise;\n"
      "                   gateway: the frame goes through a PolyNODE gateway at Modbus address N\n"
      "                   (default 1), --wait, --gap and --retries set the gateway settings\n";

namespace {

// Values as ParseOptions has checked them. An empty optional means the option was not given: the
// engine then keeps its own time or retry setting.
struct TTransportOptions {
    QString Port;
    QString Mode = QStringLiteral("serial");
    // Kept optional, though 1 is the default, so that a --slave given in serial mode can be told
    // apart and refused.
    std::optional<int> Slave;
    QByteArray Frame;
    std::optional<int> Wait;
    std::optional<int> Gap;
    std::optional<int> Retries;
};

// Prints each log line as its class word and text.
class TPrintingLogSink : public ILogSink {
public:
    void Add_Log(const QString& class_str, const QString& log_str, TLogClassType) override
    {
        std::printf("%-8s %s\n", qPrintable(class_str), qPrintable(log_str));
        // Flushed line by line, so the log shows up as it happens even when stdout is a pipe.
        std::fflush(stdout);
    }
};

std::optional<QByteArray> ParseHex(QString Text)
{
    Text.remove(QLatin1Char(' '));
    // QByteArray::fromHex skips characters that are no hex digits, so without this check a typing
    // error would send a different frame.
    for (QChar c : Text)
        if (!QStringLiteral("0123456789abcdefABCDEF").contains(c))
            return std::nullopt;
    // Two digits make a byte: "02 80" gives two bytes, while "028" is refused.
    if (Text.isEmpty() || Text.size() % 2 != 0)
        return std::nullopt;
    return QByteArray::fromHex(Text.toLatin1());
}

// The error message of a bad command line, or empty.
QString ParseOptions(const QStringList& Args, TTransportOptions& Out)
{
    TProbeArgs args;
    if (const QString error = SplitProbeArgs(Args.mid(1), {},
            { QStringLiteral("--port"), QStringLiteral("--mode"), QStringLiteral("--slave"), QStringLiteral("--send"),
                QStringLiteral("--wait"), QStringLiteral("--gap"), QStringLiteral("--retries") },
            args);
        !error.isEmpty())
        return error;
    if (const QString error = ProbeCheckWords(Args.first(), args.Words, {}); !error.isEmpty())
        return error;
    const QString time = QStringLiteral("milliseconds from 1 to 600000");
    // Each occurrence of a repeated option is checked, and the last one wins.
    for (const auto& [a, value] : args.Options) {
        if (a == QLatin1String("--port")) {
            Out.Port = value;
        } else if (a == QLatin1String("--mode")) {
            if (value != QLatin1String("serial") && value != QLatin1String("gateway"))
                return ProbeBadValue(a, QStringLiteral("serial or gateway"), value);
            Out.Mode = value;
        } else if (a == QLatin1String("--slave")) {
            // The assignment stores the parsed number and tests it at once; an empty result means
            // the text was no number or out of range.
            if (!(Out.Slave = ParseProbeNumber(value, 1, 247)))
                return ProbeBadValue(a, QStringLiteral("a Modbus address from 1 to 247"), value);
        } else if (a == QLatin1String("--send")) {
            const std::optional<QByteArray> frame = ParseHex(value);
            if (!frame || frame->size() > TComEngine::BufferSize)
                return ProbeBadValue(
                    a, QStringLiteral("1 to %1 bytes in hexadecimal").arg(TComEngine::BufferSize), value);
            Out.Frame = *frame;
        } else if (a == QLatin1String("--wait")) {
            if (!(Out.Wait = ParseProbeNumber(value, 1, 600000)))
                return ProbeBadValue(a, time, value);
        } else if (a == QLatin1String("--gap")) {
            if (!(Out.Gap = ParseProbeNumber(value, 1, 600000)))
                return ProbeBadValue(a, time, value);
        } else {
            // Only --retries is left here, because SplitProbeArgs lets no other name through. An
            // option added to the list above needs its own branch before this one.
            if (!(Out.Retries = ParseProbeNumber(value, 0, TComEngine::MaxRetryCountLimit - 1)))
                return ProbeBadValue(a, QStringLiteral("0 to %1").arg(TComEngine::MaxRetryCountLimit - 1), value);
        }
    }
    if (Out.Port.isEmpty())
        return QStringLiteral("--port is missing");
    if (Out.Frame.isEmpty())
        return QStringLiteral("--send is missing");
    // Checked after the loop, so --slave may stand before --mode on the command line.
    if (Out.Slave && Out.Mode != QLatin1String("gateway"))
        return QStringLiteral("--slave needs --mode gateway");
    return QString();
}

// The longest a transaction can take with these settings, with room to spare: every transmission's
// wait (on the serial link growing with the retries) plus the gap of a reply.
int TransactionLimitMs(const TComEngine& Engine, int FrameLength)
{
    const bool gateway = Engine.GetComMode() == TComMode::tComM_PolyNODEModBUSOverHART;
    // The settings are read back from the engine, so call this after the setup; values not given
    // on the command line then count too.
    const int retries = Engine.GetAktMaxRetryCount();
    int total = 0;
    // The first transmission counts besides the retries. In gateway mode, 2 retries, a wait of
    // 1000 and a gap of 100 give 3 * 1000 + 100 + 5000 = 8100 ms.
    for (int retry = 0; retry <= retries; ++retry)
        total
            += gateway ? Engine.GetWaitTime() : TComEngine::SerialWaitTime(Engine.GetWaitTimeout(), retry, FrameLength);
    total += gateway ? Engine.GetReplyGapTime() : TComEngine::SerialGapTime(Engine.GetGapTime(), retries);
    return total + 5000;
}

// The gateway settings as the network setup would make them: the slave address and, when given, the
// reply times and the retry limit.
void SetupGateway(TComEngine& Engine, const TTransportOptions& Options)
{
    TMyPNModbusSettings* settings = Engine.GetPNModbusSettings();
    // ParseOptions keeps the address within 1 to 247, so the cast to a byte loses nothing.
    settings->SetDeviceMBusAddress(static_cast<uint8_t>(Options.Slave.value_or(1)));
    if (Options.Wait)
        settings->SetTimeOutTimeInMiliSec(*Options.Wait);
    if (Options.Gap)
        settings->SetGapTimeInMiliSec(*Options.Gap);
    if (Options.Retries)
        settings->SetMaxRetryCount(*Options.Retries);
}

// On the serial link the times and the retry limit are set on the engine itself, not on the
// gateway settings object.
void SetupSerial(TComEngine& Engine, const TTransportOptions& Options)
{
    if (Options.Wait)
        Engine.SetWaitTimeout(*Options.Wait);
    if (Options.Gap)
        Engine.SetGapTime(*Options.Gap);
    if (Options.Retries)
        Engine.SetMaxRetryCount(*Options.Retries);
}

int RunTransport(const TTransportOptions& Options)
{
    const bool gateway = Options.Mode == QLatin1String("gateway");
    // Declared before the engine, so it is destroyed after it: the engine holds a pointer to this
    // sink.
    TPrintingLogSink log;
    TComEngine engine;
    engine.SetComMode(gateway ? TComMode::tComM_PolyNODEModBUSOverHART : TComMode::tComM_SerialPort);
    engine.SetLogForm(&log);
    engine.SetPort(Options.Port);
    // A whole HART reply goes up at once, as in the program, rather than after a gap of silence.
    engine.SetReplyCompletion(HARTReplyBytesMissing);
    if (gateway)
        SetupGateway(engine, Options);
    else
        SetupSerial(engine, Options);

    // Empty while the transaction runs. The handlers below share it by reference, and setting it
    // is what ends the wait.
    std::optional<int> exitCode;
    engine.OnReceived = [&](TObject*, const QByteArray& Buffer, uint16_t Count) {
        std::printf("reply: %s(%d bytes)\n", qPrintable(HexDump(Buffer)), Count);
        exitCode = 0;
    };
    engine.OnError = [&](TObject*, const QString& Text) {
        std::printf("error: %s\n", qPrintable(Text));
        // Only a missing answer gives 1, so a script can tell a silent device from a failing port.
        exitCode = engine.GetLastErrorKind() == TComErrorKind::NoAnswer ? 1 : 2;
    };
    engine.OnErrorByDataSend = [&](TObject*, const QString& Text) {
        std::printf("error: %s\n", qPrintable(Text));
        exitCode = 2;
    };
    // The event carries the engine's own short word; the lost port is named as the windows name it, and why.
    engine.OnComEngineTerminatedError = [&](TObject*, const QString& Text, int Code) {
        const QString lost = engine.GetPortErrorText();
        std::printf("error: %s\n", qPrintable(lost.isEmpty() ? QStringLiteral("%1 (%2)").arg(Text).arg(Code) : lost));
        exitCode = 2;
    };

    // The handlers are in place before this call, so an event raised while opening or sending is
    // not missed.
    if (!engine.Open())
        return ProbeFail(ProbeOpenFailure(engine, Options.Port));
    // A failed Send that has already raised an error event returns that event's code. Without one
    // the wait below still runs, and the limit ends it if no event follows.
    if (!engine.Send(Options.Frame) && exitCode)
        return *exitCode;
    waitEventsUntil([&] { return exitCode.has_value(); }, TransactionLimitMs(engine, Options.Frame.size()));
    engine.Close();
    // Still empty here means the time limit passed without a reply or an error event; the exit
    // code is then 2.
    if (!exitCode)
        return ProbeFail(QStringLiteral("the transaction did not end"));
    return *exitCode;
}

} // namespace

int RunTransportCommand(const QStringList& Args)
{
    if (Args.isEmpty() || Args.first() != QLatin1String("transport"))
        return -1;
    TTransportOptions options;
    // A bad command line ends with 2 before any port is opened, so it cannot be mistaken for the 1
    // of a missing answer.
    if (const QString error = ParseOptions(Args, options); !error.isEmpty())
        return ProbeFail(error);
    return RunTransport(options);
}
