/*
 * Builds a modem request or parses a modem reply by driving a TZEM908CommandEngine whose outgoing
 * frame is caught in memory. RunModemCommand picks RunModemFrame or RunModemReply by the first
 * word, and both go through ParseOptions and a fresh TProbeEngine. A frame run checks the command
 * and its ARG before it builds, then prints the caught bytes as hex. A reply run has to build the
 * request first, then feeds the reply to the same engine and reads the result out of the engine's
 * state as JSON. Bad command lines exit 2, while a parsed reply exits 0 or 1 by its communication
 * error.
 */
#include "ModemCommands.h"
#include "ProbeSupport.h"

#include "platform/LogSink.h"
#include "transport/TZEM908CommandEngine.h"
#include "transport/ZEM908Codec.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

const char* const ModemCommandsUsage
    = "  modem-frame [--bt] CMD [ARG]\n"
      "                   request bytes of modem command CMD (ARG: its value, -1 the current setting;\n"
      "                   for 9 the module name), in hex; --bt: through the modem's Bluetooth serial port;\n"
      "                   a CMD or ARG the command cannot carry (a name it would cut) exits 2\n"
      "  modem-reply [--bt] [--cmd CMD] HEX\n"
      "                   the modem's reply HEX to command CMD (default 255, whole configuration) parsed,\n"
      "                   as JSON: frame check, error and status words, firmware, configuration\n";

namespace {

// These name tables are indexed by the numeric value of the enum, so their order has to follow the
// enum's; NameOf does the lookup.
constexpr std::array<const char*, 2> ModeNames = { "zemMMode_HART", "zemMMode_ServiceIntf" };
// Indexed by the baud setting: 0 is 38400 and 5 is 921600, the same ends that the baud row of
// ModemArgRanges names in its text.
constexpr std::array<int, 6> BaudValues = { 38400, 57600, 115200, 230400, 460800, 921600 };
constexpr std::array<const char*, 4> LPRSNames = { "zemLPRSMode_RSOnlyOff", "zemLPRSMode_RSOnlyOn",
    "zemLPRSMode_LoopPowerOffRSOff", "zemLPRSMode_LoopPowerOnRSOn" };
constexpr std::array<const char*, 2> ModuleNames = { "zemBTMode_Off", "zemBTMode_On" };
constexpr std::array<const char*, 2> CommModeNames = { "zemCommMode_USBSerialPort", "zemCommMode_BTSerialPort" };

// A value beyond the table gives "?" instead of a read past its end. A negative value turns into a
// huge size_t and so gives "?" too.
template <size_t N, class Enum> QString NameOf(const std::array<const char*, N>& Names, Enum Value)
{
    const auto index = static_cast<size_t>(Value);
    return QString::fromLatin1(index < N ? Names[index] : "?");
}

// Hands ExitCode back so that a caller can report and return in one statement. The text goes to
// stderr, which leaves stdout to the hex or JSON result.
int Fail(const QString& Text, int ExitCode = 1)
{
    std::fprintf(stderr, "levra-probe: %s\n", qPrintable(Text));
    return ExitCode;
}

// A command line the command cannot take exits 2, as every command's does.
int UsageFail(const QString& Text)
{
    return Fail(Text, 2);
}

// Value is overwritten even on failure, as toInt then gives 0, so a caller has to test the result
// before using it.
bool ParseInt(const QString& Text, int& Value)
{
    bool ok = false;
    Value = Text.toInt(&ok);
    return ok;
}

// Every command the modem's engine builds, as TZEM908CommandEngine::SendCmd numbers them, with 255 (the
// whole configuration) and 111 (the greeting after a Bluetooth search).
constexpr std::array<uint8_t, 25> ModemCommandNumbers = { ZEM908Cmd::Reset, ZEM908Cmd::GetStatus,
    ZEM908Cmd::ReadFWVersion, ZEM908Cmd::SetOperatingMode, ZEM908Cmd::SetServiceInterfaceBaud, ZEM908Cmd::SetRSOnly,
    ZEM908Cmd::SetLoopPower, ZEM908Cmd::SetBTModule, ZEM908Cmd::SwitchToBTSerialMode, ZEM908Cmd::SetBTModuleName,
    ZEM908Cmd::SetBTModulePIN, ZEM908Cmd::FindBTModem, ZEM908Cmd::TurnOff, ZEM908Cmd::GetBTModuleName,
    ZEM908Cmd::GetBTModulePIN, ZEM908Cmd::GetBTModuleType, ZEM908Cmd::BTGetStatus, ZEM908Cmd::BTReadFWVersion,
    ZEM908Cmd::BTRSOnlyOn, ZEM908Cmd::BTLoopPowerOn, ZEM908Cmd::BTSwitchToUSBSerialMode, ZEM908Cmd::BTSearchGreeting,
    ZEM908Cmd::BTTurnOff, ZEM908Cmd::BTRSOnlyOff, ZEM908Cmd::BTLoopPowerOff };

// "a modem command number (0 to 15, 101, ... or 255)".
QString ModemCommandRange()
{
    QStringList numbers { QStringLiteral("0 to 15") };
    // Numbers up to GetBTModuleType are covered by the fixed "0 to 15", which has to stay in step
    // with that constant. Higher ones are listed in table order, not sorted.
    for (uint8_t number : ModemCommandNumbers)
        if (number > ZEM908Cmd::GetBTModuleType)
            numbers << QString::number(number);
    return QStringLiteral("a modem command number (%1 or %2)")
        .arg(numbers.join(QStringLiteral(", ")), QString::number(ZEM908Cmd::CompleteConfig));
}

// Text that is no number and a number that is no command both give nullopt. The search compares as
// int, so 256 does not wrap round to command 0.
std::optional<int> ParseModemCommand(const QString& Text)
{
    int number = 0;
    if (!ParseInt(Text, number))
        return std::nullopt;
    // CompleteConfig is tested on its own because ModemCommandNumbers does not hold it.
    const bool known = number == ZEM908Cmd::CompleteConfig
        || std::find(ModemCommandNumbers.begin(), ModemCommandNumbers.end(), number) != ModemCommandNumbers.end();
    return known ? std::optional<int>(number) : std::nullopt;
}

// The numbers a command's ARG can carry: -1 (the current setting) to Max, each named in What.
struct TModemArgRange {
    uint8_t Command;
    int Max;
    const char* What;
};

// A command without a row here takes no numeric ARG, and ArgFault refuses one; SetBTModuleName is
// handled there separately because its ARG is text. A command that gains an ARG needs a row, with
// What matching Max.
constexpr TModemArgRange ModemArgRanges[] = {
    { ZEM908Cmd::SetOperatingMode, static_cast<int>(TZEM908ModemMode::zemMMode_ServiceIntf),
        "0 (HART), 1 (service interface) or -1" },
    { ZEM908Cmd::SetServiceInterfaceBaud, static_cast<int>(TZEM908SerIntfBaud::zemServIntfBaudRate921600),
        "a baud rate setting from 0 (38400) to 5 (921600) or -1" },
    { ZEM908Cmd::SetRSOnly, 1, "0 (off), 1 (on) or -1" },
    { ZEM908Cmd::SetLoopPower, 1, "0 (off), 1 (on) or -1" },
    { ZEM908Cmd::SetBTModule, 1, "0 (off), 1 (on) or -1" },
    { ZEM908Cmd::SetBTModulePIN, TZEM908CommandEngine::MaxPINNumber, "a PIN from 0 to 999999 or -1" },
};
// Ties the engine's limit to the "999999" written out in the PIN row, so that a changed limit
// stops the build until the text is changed too.
static_assert(TZEM908CommandEngine::MaxPINNumber == 999999);

// The options --bt and, where AllowCmd is given, --cmd N; the other words are the operands.
struct TModemOptions {
    bool Bluetooth = false;
    // Stays at the whole configuration when --cmd is absent. Only modem-reply uses it; modem-frame
    // takes its command from the first operand.
    int Command = 255;
    QStringList Operands;
};

// On false, Error holds the message and Options may already be partly filled.
bool ParseOptions(const QStringList& Args, bool AllowCmd, TModemOptions& Options, QString& Error)
{
    TProbeArgs args;
    const QStringList valueOptions = AllowCmd ? QStringList { QStringLiteral("--cmd") } : QStringList();
    Error = SplitProbeArgs(Args, { QStringLiteral("--bt") }, valueOptions, args);
    if (!Error.isEmpty())
        return false;
    for (const auto& [option, value] : args.Options) {
        // Whatever is not --bt is treated as --cmd here, so another option passed to
        // SplitProbeArgs needs its own branch ahead of that one.
        if (option == QLatin1String("--bt")) {
            Options.Bluetooth = true;
        } else if (const std::optional<int> command = ParseModemCommand(value)) {
            Options.Command = *command;
        } else {
            Error = ProbeBadValue(option, ModemCommandRange(), value);
            return false;
        }
    }
    Options.Operands = args.Words;
    return true;
}

// A fresh engine in the chosen serial mode, whose frames land in Frame.
struct TProbeEngine {
    TZEM908CommandEngine Engine { nullptr };
    QByteArray Frame;
    explicit TProbeEngine(bool Bluetooth)
    {
        // The callback holds this object's address, so a probe must not be copied or moved: the
        // new engine would still write into the old Frame. Each frame replaces the one before it.
        Engine.OnOutgoingFrameAssembledComplete = [this](TObject*, const QByteArray& Out) { Frame = Out; };
        if (Bluetooth)
            Engine.SetCommunicationModeState(TZEM908CommunicationMode::zemCommMode_BTSerialPort);
    }
    // Builds command Command as the modem port would: 255 is the whole configuration, 111 the greeting
    // that follows an accepted Bluetooth search.
    bool Build(int Command, const QStringList& Operands)
    {
        if (Command == 255)
            return Engine.SendCompleteConfigSettings();
        // The search has to be built first, then "OK" is fed in as the modem's answer to it. If
        // the search cannot be built, && stops before that answer.
        if (Command == 111)
            return Engine.SendCMDFindBTModem() && Engine.ExecuteProcessRecivedData("OK");
        // The name is text and would fail the number parse below, so it is taken out first.
        // Command 9 without a name goes on to SendCmd with -1.
        if (Command == 9 && !Operands.isEmpty())
            return Engine.SendCMDSetBTModuleName(Operands.first());
        int parameter = -1;
        // For modem-frame, ArgFault has already refused such text with a message of its own; a
        // false from here would be reported as a serial mode that builds no frame.
        if (!Operands.isEmpty() && !ParseInt(Operands.first(), parameter))
            return false;
        return Engine.SendCmd(Command, parameter);
    }
    // What is wrong with ARG for Command (one the command cannot carry, or one given to a command that takes
    // none), or nothing. A longer module name would be cut, one with a character the modem's text commands
    // cannot carry would build nothing.
    QString ArgFault(int Command, const QString& Arg) const
    {
        if (Command == ZEM908Cmd::SetBTModuleName) {
            const int longest = Engine.BTModuleNameMaxLength();
            if (Arg.size() <= longest && ZEM908Codec::IsATParameterText(Arg))
                return {};
            return ProbeBadWord(QStringLiteral("ARG"),
                QStringLiteral("a module name of at most %1 printable Latin-1 characters for command 9").arg(longest),
                Arg);
        }
        // The row of the command decides alone. For the baud command 5 passes and 6 is refused;
        // for the PIN command 999999 passes and 1000000 is refused.
        for (const TModemArgRange& range : ModemArgRanges) {
            if (range.Command != Command)
                continue;
            int value = 0;
            if (ParseInt(Arg, value) && value >= -1 && value <= range.Max)
                return {};
            return ProbeBadWord(QStringLiteral("ARG"),
                QStringLiteral("%1 for command %2").arg(QLatin1String(range.What)).arg(Command), Arg);
        }
        // Reached when no row matches, which includes the whole configuration and the Bluetooth
        // search greeting.
        return QStringLiteral("command %1 takes no ARG, not '%2'").arg(Command).arg(Arg);
    }
};

// "command 3 builds no frame through the modem's Bluetooth serial port (--bt)", or through its USB port.
QString NoFrameInMode(int Command, bool Bluetooth)
{
    return QStringLiteral("command %1 builds no frame through the modem's %2")
        .arg(Command)
        .arg(Bluetooth ? QStringLiteral("Bluetooth serial port (--bt)")
                       : QStringLiteral("USB serial port (without --bt)"));
}

int RunModemFrame(const QStringList& Args)
{
    TModemOptions options;
    QString error;
    if (!ParseOptions(Args, false, options, error))
        return UsageFail(error);
    // Has to come before first() below, which needs at least one operand. The last argument allows
    // for the optional ARG.
    if (const QString error
        = ProbeCheckWords(QStringLiteral("modem-frame"), options.Operands, { QStringLiteral("CMD") }, 1);
        !error.isEmpty())
        return UsageFail(error);
    const std::optional<int> command = ParseModemCommand(options.Operands.first());
    if (!command)
        return UsageFail(ProbeBadWord(QStringLiteral("CMD"), ModemCommandRange(), options.Operands.first()));
    TProbeEngine probe(options.Bluetooth);
    if (options.Operands.size() == 2)
        if (const QString fault = probe.ArgFault(*command, options.Operands[1]); !fault.isEmpty())
            return UsageFail(fault);
    // mid(1) drops CMD and leaves an empty list when no ARG was given, which Build takes as the
    // current setting.
    if (!probe.Build(*command, options.Operands.mid(1)))
        return UsageFail(NoFrameInMode(*command, options.Bluetooth));
    std::printf("%s\n", qPrintable(HexDump(probe.Frame).trimmed()));
    return 0;
}

// Hex digits, with blanks allowed between them; an odd count or another character is an error.
bool ParseHex(const QStringList& Words, QByteArray& Bytes)
{
    // The words are joined without a separator, so a byte may even be split between two of them:
    // "0" and "1" give the single byte 01.
    QString digits = Words.join(QString());
    digits.remove(QRegularExpression(QStringLiteral("\\s")));
    // Matches whole pairs only, so "012" fails, while blank text passes and gives no bytes. The
    // check has to precede fromHex, which skips invalid characters silently.
    static const QRegularExpression hex(QStringLiteral("^([0-9A-Fa-f]{2})*$"));
    if (!hex.match(digits).hasMatch())
        return false;
    Bytes = QByteArray::fromHex(digits.toLatin1());
    return true;
}

QJsonObject ConfigurationJson(const TZEM908CmdEConfigSettings& Config)
{
    // The setting is an index, so 2 is reported as 115200. One outside the table is reported as 0,
    // which keeps the field a number.
    const auto baud = static_cast<size_t>(Config.GetServiceInterfaceBaudSettings());
    return {
        { QStringLiteral("operatingMode"), NameOf(ModeNames, Config.GetOperatingMode()) },
        { QStringLiteral("serviceInterfaceBaud"), baud < BaudValues.size() ? BaudValues[baud] : 0 },
        { QStringLiteral("lprs"), NameOf(LPRSNames, Config.GetLPRSSettings()) },
        { QStringLiteral("bluetoothModule"), NameOf(ModuleNames, Config.GetBluetoothModuleMode()) },
    };
}

int RunModemReply(const QStringList& Args)
{
    TModemOptions options;
    QString error;
    if (!ParseOptions(Args, true, options, error))
        return UsageFail(error);
    if (options.Operands.isEmpty())
        return UsageFail(QStringLiteral("modem-reply needs HEX"));
    // The reply's digits may come in several words.
    QByteArray reply;
    if (!ParseHex(options.Operands, reply))
        return UsageFail(
            ProbeBadWord(QStringLiteral("HEX"), QStringLiteral("hexadecimal bytes"), options.Operands.join(u' ')));
    TProbeEngine probe(options.Bluetooth);
    // The request is built so that the engine takes the reply as the answer to this command; its
    // frame is not printed. This is where --cmd takes effect.
    if (!probe.Build(options.Command, {}))
        return UsageFail(NoFrameInMode(options.Command, options.Bluetooth));
    TZEM908CommandEngine& engine = probe.Engine;
    // The outcome is read from the engine's state below, not from this call's result.
    engine.ExecuteProcessRecivedData(reply);
    const TZEM908FWVersion version = engine.GetFWVersion();
    // A reference into the engine, valid only as long as probe lives.
    const TZEM908BTModulAdditionalSettings& module = *engine.GetBTModulAdditionalSettings();
    // "command" is the number the engine recorded as received, which need not be the one asked
    // for. A version word of 0 is shown as a null firmware.
    const QJsonObject result {
        { QStringLiteral("command"), engine.GetLastReceivedCmdNum() },
        { QStringLiteral("frameError"), CommandEngineFrameErrorName(engine.GetLastFrameError()) },
        { QStringLiteral("commError"), CommandEngineCommErrorName(engine.GetLastCommError()) },
        { QStringLiteral("error"), engine.GetErrorAndStatus().Error },
        { QStringLiteral("status"), engine.GetErrorAndStatus().Status },
        { QStringLiteral("firmware"), version.VersionW() == 0 ? QJsonValue() : QJsonValue(FWVersionText(version)) },
        { QStringLiteral("configuration"), ConfigurationJson(*engine.GetConfigSettings()) },
        { QStringLiteral("communicationMode"), NameOf(CommModeNames, engine.GetCommunicationMode()) },
        { QStringLiteral("bluetoothModule"),
            QJsonObject { { QStringLiteral("name"), module.GetBTModulAdditionalName() },
                { QStringLiteral("pin"), module.GetPINCode() },
                { QStringLiteral("type"), module.GetBluetoothModulType() } } },
    };
    std::printf("%s", QJsonDocument(result).toJson(QJsonDocument::Indented).constData());
    // The JSON is printed either way, so a caller gets the details of a failed reply too. Only the
    // communication error sets the exit code; the modem's error and status words do not enter this
    // test.
    return engine.GetLastCommError() == TCommandEngineCommError::SCmErr_OK ? 0 : 1;
}

} // namespace

int RunModemCommand(const QStringList& args)
{
    if (args.isEmpty())
        return -1;
    // mid(1) strips the command name, so that the parsers see only options and operands.
    if (args.first() == QLatin1String("modem-frame"))
        return RunModemFrame(args.mid(1));
    if (args.first() == QLatin1String("modem-reply"))
        return RunModemReply(args.mid(1));
    return -1;
}
