#include "ModemCommands.h"
#include "ProbeSupport.h"

#include "platform/LogSink.h"
#include "transport/TZEM908CommandEngine.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <array>
#include <cstdio>

const char* const ModemCommandsUsage
    = "  modem-frame [--bt] CMD [ARG]\n"
      "                   request bytes of modem command CMD (ARG: its value, -1 the current setting;\n"
      "                   for 9 the module name), in hex; --bt: through the modem's Bluetooth serial port\n"
      "  modem-reply [--bt] [--cmd CMD] HEX\n"
      "                   the modem's reply HEX to command CMD (default 255, whole configuration) parsed,\n"
      "                   as JSON: frame check, error and status words, firmware, configuration\n";

namespace {

constexpr std::array<const char*, 2> ModeNames = { "zemMMode_HART", "zemMMode_ServiceIntf" };
constexpr std::array<int, 6> BaudValues = { 38400, 57600, 115200, 230400, 460800, 921600 };
constexpr std::array<const char*, 4> LPRSNames = { "zemLPRSMode_RSOnlyOff", "zemLPRSMode_RSOnlyOn",
    "zemLPRSMode_LoopPowerOffRSOff", "zemLPRSMode_LoopPowerOnRSOn" };
constexpr std::array<const char*, 2> ModuleNames = { "zemBTMode_Off", "zemBTMode_On" };
constexpr std::array<const char*, 2> CommModeNames = { "zemCommMode_USBSerialPort", "zemCommMode_BTSerialPort" };

template <size_t N, class Enum> QString NameOf(const std::array<const char*, N>& Names, Enum Value)
{
    const auto index = static_cast<size_t>(Value);
    return QString::fromLatin1(index < N ? Names[index] : "?");
}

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

bool ParseInt(const QString& Text, int& Value)
{
    bool ok = false;
    Value = Text.toInt(&ok);
    return ok;
}

// The options --bt and, where AllowCmd is given, --cmd N; the other words are the operands.
struct TModemOptions {
    bool Bluetooth = false;
    int Command = 255;
    QStringList Operands;
};

bool ParseOptions(const QStringList& Args, bool AllowCmd, TModemOptions& Options, QString& Error)
{
    TProbeArgs args;
    const QStringList valueOptions = AllowCmd ? QStringList { QStringLiteral("--cmd") } : QStringList();
    Error = SplitProbeArgs(Args, { QStringLiteral("--bt") }, valueOptions, args);
    if (!Error.isEmpty())
        return false;
    for (const auto& [option, value] : args.Options) {
        if (option == QLatin1String("--bt")) {
            Options.Bluetooth = true;
        } else if (!ParseInt(value, Options.Command)) {
            Error = ProbeBadValue(option, QStringLiteral("a command number"), value);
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
        if (Command == 111)
            return Engine.SendCMDFindBTModem() && Engine.ExecuteProcessRecivedData("OK");
        if (Command == 9 && !Operands.isEmpty())
            return Engine.SendCMDSetBTModuleName(Operands.first());
        int parameter = -1;
        if (!Operands.isEmpty() && !ParseInt(Operands.first(), parameter))
            return false;
        return Engine.SendCmd(Command, parameter);
    }
};

int RunModemFrame(const QStringList& Args)
{
    TModemOptions options;
    QString error;
    if (!ParseOptions(Args, false, options, error))
        return UsageFail(error);
    int command = 0;
    if (const QString error
        = ProbeCheckWords(QStringLiteral("modem-frame"), options.Operands, { QStringLiteral("CMD") }, 1);
        !error.isEmpty())
        return UsageFail(error);
    if (!ParseInt(options.Operands.first(), command))
        return UsageFail(
            ProbeBadWord(QStringLiteral("CMD"), QStringLiteral("a command number"), options.Operands.first()));
    // ARG is a number, but for 9, whose ARG is the module's name.
    int value = 0;
    if (command != 9 && options.Operands.size() == 2 && !ParseInt(options.Operands[1], value))
        return UsageFail(ProbeBadWord(QStringLiteral("ARG"), QStringLiteral("a number"), options.Operands[1]));
    TProbeEngine probe(options.Bluetooth);
    if (!probe.Build(command, options.Operands.mid(1)))
        return Fail(QStringLiteral("command %1 builds no frame with these values in this mode").arg(command));
    std::printf("%s\n", qPrintable(HexDump(probe.Frame).trimmed()));
    return 0;
}

// Hex digits, with blanks allowed between them; an odd count or another character is an error.
bool ParseHex(const QStringList& Words, QByteArray& Bytes)
{
    QString digits = Words.join(QString());
    digits.remove(QRegularExpression(QStringLiteral("\\s")));
    static const QRegularExpression hex(QStringLiteral("^([0-9A-Fa-f]{2})*$"));
    if (!hex.match(digits).hasMatch())
        return false;
    Bytes = QByteArray::fromHex(digits.toLatin1());
    return true;
}

QJsonObject ConfigurationJson(const TZEM908CmdEConfigSettings& Config)
{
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
    if (!probe.Build(options.Command, {}))
        return Fail(QStringLiteral("command %1 builds no frame in this mode").arg(options.Command));
    TZEM908CommandEngine& engine = probe.Engine;
    engine.ExecuteProcessRecivedData(reply);
    const TZEM908FWVersion version = engine.GetFWVersion();
    const TZEM908BTModulAdditionalSettings& module = *engine.GetBTModulAdditionalSettings();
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
    return engine.GetLastCommError() == TCommandEngineCommError::SCmErr_OK ? 0 : 1;
}

} // namespace

int RunModemCommand(const QStringList& args)
{
    if (args.isEmpty())
        return -1;
    if (args.first() == QLatin1String("modem-frame"))
        return RunModemFrame(args.mid(1));
    if (args.first() == QLatin1String("modem-reply"))
        return RunModemReply(args.mid(1));
    return -1;
}
