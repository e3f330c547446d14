#include "HartCommands.h"
#include "ProbeSupport.h"

#include "hart/HARTFrame.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <optional>

const char* const HartCommandsUsage
    = "  hart-request (--short ADDR | --long HEX10) --cmd N [--data HEX] [--preambles N] [--revision N]\n"
      "                   print the request frame in hexadecimal (primary master)\n"
      "  hart-reply HEX [--short ADDR | --long HEX10] [--cmd N]\n"
      "                   analyse a received reply and print the result as JSON; without an address\n"
      "                   the reply's own address is expected, without --cmd its own command\n";

namespace {

struct TOptions {
    std::optional<int> Short;
    std::optional<THART_Laddress> Long;
    std::optional<int> Command;
    QByteArray Data;
    int Preambles = HARTDefaultPreambleCount;
    int Revision = 5;
    QStringList Positional;
};

std::optional<QByteArray> ParseHex(QString Text)
{
    Text.remove(QLatin1Char(' '));
    for (QChar c : Text)
        if (!QStringLiteral("0123456789abcdefABCDEF").contains(c))
            return std::nullopt;
    if (Text.size() % 2 != 0)
        return std::nullopt;
    return QByteArray::fromHex(Text.toLatin1());
}

// Parses the options after the command name; an error message on failure.
QString ParseOptions(const QStringList& Args, TOptions& Out)
{
    for (int i = 1; i < Args.size(); ++i) {
        const QString& a = Args[i];
        const bool hasValue = i + 1 < Args.size();
        if (!a.startsWith(QLatin1String("--"))) {
            Out.Positional << a;
            continue;
        }
        if (!hasValue)
            return ProbeLastOptionError(a,
                { QStringLiteral("--short"), QStringLiteral("--long"), QStringLiteral("--cmd"),
                    QStringLiteral("--data"), QStringLiteral("--preambles"), QStringLiteral("--revision") });
        const QString value = Args[++i];
        if (a == QLatin1String("--short")) {
            if (!(Out.Short = ParseProbeNumber(value, 0, 63)))
                return QStringLiteral("--short takes a polling address from 0 to 63");
        } else if (a == QLatin1String("--long")) {
            THART_Laddress address;
            if (!THART_Laddress::FromHex(value, address))
                return QStringLiteral("--long takes ten hexadecimal digits");
            Out.Long = address;
        } else if (a == QLatin1String("--cmd")) {
            if (!(Out.Command = ParseProbeNumber(value, 0, 0xFFFF)))
                return QStringLiteral("--cmd takes a command number from 0 to 65535");
        } else if (a == QLatin1String("--data")) {
            const std::optional<QByteArray> data = ParseHex(value);
            if (!data)
                return QStringLiteral("--data takes hexadecimal bytes");
            Out.Data = *data;
        } else if (a == QLatin1String("--preambles")) {
            const std::optional<int> count = ParseProbeNumber(value, 0, 255);
            if (!count)
                return QStringLiteral("--preambles takes a count from 0 to 255");
            Out.Preambles = std::min(*count, int(HARTMaxPreambleCount));
        } else if (a == QLatin1String("--revision")) {
            const std::optional<int> revision = ParseProbeNumber(value, 0, 255);
            if (!revision)
                return QStringLiteral("--revision takes a HART revision number");
            Out.Revision = *revision;
        } else {
            return QStringLiteral("unknown option '%1'").arg(a);
        }
    }
    if (Out.Short && Out.Long)
        return QStringLiteral("give either --short or --long");
    return {};
}

int HartRequest(const TOptions& Options)
{
    if (!Options.Short && !Options.Long)
        return ProbeFail(QStringLiteral("hart-request needs --short ADDR or --long HEX10"));
    if (!Options.Command)
        return ProbeFail(QStringLiteral("hart-request needs --cmd N"));
    if (Options.Short && *Options.Command > 255)
        return ProbeFail(QStringLiteral("a short frame carries a command from 0 to 255"));
    THARTRequest request;
    request.LongFrame = Options.Long.has_value();
    request.PollingAddress = static_cast<uint8_t>(Options.Short.value_or(0));
    request.LongAddress = Options.Long.value_or(THART_Laddress {});
    request.Command = static_cast<uint16_t>(*Options.Command);
    request.HARTRevision = static_cast<uint32_t>(Options.Revision);
    request.Data = Options.Data;
    request.Preambles = static_cast<uint8_t>(Options.Preambles);
    const THARTEncodedRequest encoded = EncodeHARTRequest(request);
    if (!encoded.Ok())
        return ProbeFail(QStringLiteral("the request does not fit in 255 bytes"));
    std::printf("%s\n", encoded.Frame.toHex(' ').toUpper().constData());
    return 0;
}

// Takes the expected address from the reply itself when none was given.
void ExpectReplyAddress(const QByteArray& Reply, TOptions& Options)
{
    const int at = FindHARTDelimiter(Reply);
    if (at < 0 || Options.Short || Options.Long)
        return;
    if (static_cast<uint8_t>(Reply[at]) == HARTLongReplyDelimiter && Reply.size() >= at + 6) {
        THART_Laddress address;
        for (int i = 0; i < 5; ++i)
            address.LAddressBytes[i] = static_cast<uint8_t>(Reply[at + 1 + i]);
        Options.Long = address;
    } else if (Reply.size() >= at + 2) {
        Options.Short = static_cast<uint8_t>(Reply[at + 1]) & 0x3F;
    }
}

int HartReply(TOptions Options)
{
    if (Options.Positional.size() != 1)
        return ProbeFail(QStringLiteral("hart-reply takes one reply in hexadecimal"));
    const std::optional<QByteArray> reply = ParseHex(Options.Positional.first());
    if (!reply)
        return ProbeFail(QStringLiteral("the reply must be hexadecimal bytes"));
    ExpectReplyAddress(*reply, Options);
    THARTReplyAnalysis analysis = AnalyzeHARTReply(
        *reply, static_cast<uint8_t>(Options.Short.value_or(0)), Options.Long.value_or(THART_Laddress {}));
    const uint16_t expectedCommand = static_cast<uint16_t>(Options.Command.value_or(analysis.CmdReceived));
    const TComError result = CheckHARTReply(analysis, expectedCommand);
    const THART_ResponsesCode_ErrorStatus codes = analysis.ResponseCodes();
    QJsonObject json {
        { "frameError", GetFrameErrorStr(analysis.FrameError) },
        { "accepted", result == TComError::cerr_OK },
        { "responseCode", codes.ResponsesCMD },
        { "commError", codes.Com_Error },
        { "status", codes.Status },
        { "responseText", analysis.ErrorMessage() },
        { "data", QString::fromLatin1(analysis.Data().toHex().toUpper()) },
    };
    if (analysis.HeaderTaken) {
        json.insert("frame", analysis.LongFrameReceived ? "long" : "short");
        json.insert("command", analysis.CmdReceived);
        json.insert("byteCount", analysis.ByteCountReceived);
        json.insert("primary", analysis.Primary);
        json.insert("burstMode", analysis.BurstMode);
    }
    std::printf("%s", QJsonDocument(json).toJson(QJsonDocument::Indented).constData());
    return 0;
}

} // namespace

int RunHartCommand(const QStringList& Args)
{
    if (Args.isEmpty())
        return -1;
    const QString& name = Args.first();
    if (name != QLatin1String("hart-request") && name != QLatin1String("hart-reply"))
        return -1;
    TOptions options;
    const QString error = ParseOptions(Args, options);
    if (!error.isEmpty())
        return ProbeFail(error);
    if (name == QLatin1String("hart-request")) {
        if (!options.Positional.isEmpty())
            return ProbeFail(QStringLiteral("hart-request takes no plain arguments"));
        return HartRequest(options);
    }
    return HartReply(options);
}
