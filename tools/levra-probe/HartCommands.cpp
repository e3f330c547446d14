/*
 * Runs two probe commands that need no device: one encodes a HART request and prints its bytes,
 * the other analyses the bytes of a received reply and prints JSON. RunHartCommand picks the
 * command, and ParseOptions turns the words after it into one TOptions that both share.
 * HartRequest fills a THARTRequest from it for the encoder. HartReply first completes the expected
 * address from the reply itself, then analyses and checks the frame, so that order matters.
 * Mistakes in the arguments travel as message strings, empty meaning none, and end in ProbeFail.
 */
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

// The optional fields tell "not given" from 0, since 0 is a valid polling address and a valid
// command. The others have defaults that stand when their option is absent.
struct TOptions {
    std::optional<int> Short;
    std::optional<THART_Laddress> Long;
    std::optional<int> Command;
    QByteArray Data;
    int Preambles = HARTDefaultPreambleCount;
    int Revision = 5;
    QStringList Positional;
};

// Spaces are dropped, so "06 80" and "0680" are the same. Digits and even length are checked here
// because fromHex skips foreign characters and accepts an odd count without complaint. Empty text
// gives an empty array, not a failure.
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
    // Args.mid(1) leaves out the command name. The list holds the options that take a value; a new
    // one needs an entry here and a branch in the loop below.
    TProbeArgs args;
    if (const QString error = SplitProbeArgs(Args.mid(1), {},
            { QStringLiteral("--short"), QStringLiteral("--long"), QStringLiteral("--cmd"), QStringLiteral("--data"),
                QStringLiteral("--preambles"), QStringLiteral("--revision") },
            args);
        !error.isEmpty())
        return error;
    Out.Positional = args.Words;
    for (const auto& [a, value] : args.Options) {
        if (a == QLatin1String("--short")) {
            // The assignment is the condition: the test is whether a number was parsed, not
            // whether it is nonzero, so --short 0 passes.
            if (!(Out.Short = ParseProbeNumber(value, 0, 63)))
                return ProbeBadValue(a, QStringLiteral("a polling address from 0 to 63"), value);
        } else if (a == QLatin1String("--long")) {
            THART_Laddress address;
            if (!THART_Laddress::FromHex(value, address))
                return ProbeBadValue(a, QStringLiteral("ten hexadecimal digits"), value);
            Out.Long = address;
        } else if (a == QLatin1String("--cmd")) {
            // The full 16-bit range is allowed at this point because the address form may not be
            // known yet; HartRequest narrows it for short frames.
            if (!(Out.Command = ParseProbeNumber(value, 0, 0xFFFF)))
                return ProbeBadValue(a, QStringLiteral("a command number from 0 to 65535"), value);
        } else if (a == QLatin1String("--data")) {
            const std::optional<QByteArray> data = ParseHex(value);
            if (!data)
                return ProbeBadValue(a, QStringLiteral("hexadecimal bytes"), value);
            Out.Data = *data;
        } else if (a == QLatin1String("--preambles")) {
            // More would be cut to the frame's limit, not sent.
            const std::optional<int> count = ParseProbeNumber(value, 0, HARTMaxPreambleCount);
            if (!count)
                return ProbeBadValue(a, QStringLiteral("a count from 0 to %1").arg(HARTMaxPreambleCount), value);
            Out.Preambles = *count;
        } else {
            // The last branch takes whatever name is left, which is --revision. An option added to
            // the list without its own branch would be read as a revision.
            const std::optional<int> revision = ParseProbeNumber(value, 0, 255);
            if (!revision)
                return ProbeBadValue(a, QStringLiteral("a HART revision number from 0 to 255"), value);
            Out.Revision = *revision;
        }
    }
    // Tested after the loop, so the order of the two options does not matter. It holds for both
    // commands.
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
    // ParseOptions lets numbers up to 65535 through, so --cmd 300 is refused here with --short but
    // goes on to the encoder with --long.
    if (Options.Short && *Options.Command > 255)
        return ProbeFail(ProbeBadValue(QStringLiteral("--cmd"),
            QStringLiteral("a command from 0 to 255 in a short frame (--short)"), QString::number(*Options.Command)));
    THARTRequest request;
    // LongFrame says which address counts; the one not given is filled with zero or a default
    // address.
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
    // Printed as upper-case pairs with spaces, a form that ParseHex reads back.
    std::printf("%s\n", encoded.Frame.toHex(' ').toUpper().constData());
    return 0;
}

// Takes the expected address from the reply itself when none was given.
void ExpectReplyAddress(const QByteArray& Reply, TOptions& Options)
{
    // An address given by the user is kept, so a reply from another device can be tested against
    // it. Without a delimiter both options stay empty, and HartReply passes its defaults.
    const int at = FindHARTDelimiter(Reply);
    if (at < 0 || Options.Short || Options.Long)
        return;
    // The delimiter and five address bytes must all be there: with the delimiter at index 5 the
    // reply needs 11 bytes, and the address is bytes 6 to 10.
    if (static_cast<uint8_t>(Reply[at]) == HARTLongReplyDelimiter && Reply.size() >= at + 6) {
        THART_Laddress address;
        for (int i = 0; i < 5; ++i)
            address.LAddressBytes[i] = static_cast<uint8_t>(Reply[at + 1 + i]);
        Options.Long = address;
    } else if (Reply.size() >= at + 2) {
        // The low six bits are the polling address; the top two are the master and burst flags.
        // 0x85 gives address 5.
        Options.Short = static_cast<uint8_t>(Reply[at + 1]) & 0x3F;
    }
}

// The device's words for its response code, when one arrived in a reply found behind its preambles. Without
// one the failed frame is named instead, never the "OK!" of a response code that was not there.
QString ResponseText(const THARTReplyAnalysis& Analysis)
{
    // The same condition as firstByte in HartReply, so the device's words appear exactly when
    // responseCode is not null.
    if (Analysis.HeaderTaken && Analysis.BodyCount > 0)
        return Analysis.ErrorMessage();
    switch (Analysis.FrameError) {
    case THART_FRAMERROR::hferr_NONE:
        return QStringLiteral("no reply frame: no response code taken");
    case THART_FRAMERROR::hferr_NOFRAME:
        return QStringLiteral("HART: NOFRAME error: nothing received");
    case THART_FRAMERROR::hferr_SYNCH:
        return QStringLiteral("HART: SYNCH error: synchronisation failed, no reply found behind preambles");
    default:
        return QStringLiteral("HART: ") + GetFrameErrorStr(Analysis.FrameError)
            + QStringLiteral(" error: no response code taken");
    }
}

// Options is taken by value because ExpectReplyAddress writes the found address into it.
int HartReply(TOptions Options)
{
    if (const QString error
        = ProbeCheckWords(QStringLiteral("hart-reply"), Options.Positional, { QStringLiteral("HEX") });
        !error.isEmpty())
        return ProbeFail(error);
    const std::optional<QByteArray> reply = ParseHex(Options.Positional.first());
    if (!reply)
        return ProbeFail(
            ProbeBadWord(QStringLiteral("HEX"), QStringLiteral("hexadecimal bytes"), Options.Positional.first()));
    ExpectReplyAddress(*reply, Options);
    THARTReplyAnalysis analysis = AnalyzeHARTReply(
        *reply, static_cast<uint8_t>(Options.Short.value_or(0)), Options.Long.value_or(THART_Laddress {}));
    // Without --cmd the received command is compared with itself, so only a given --cmd can show
    // up a reply to a different command.
    const uint16_t expectedCommand = static_cast<uint16_t>(Options.Command.value_or(analysis.CmdReceived));
    const TComError result = CheckHARTReply(analysis, expectedCommand);
    // The response code (or communication error) and the device status are the reply's only when they
    // arrived behind a whole header; otherwise they are null, never bytes of the delimiter or address read as
    // them.
    const THART_ResponsesCode_ErrorStatus codes = analysis.ResponseCodes();
    // The first body byte is the response code or communication error, the second the device
    // status. A reply cut after one of them shows a response code and a null status.
    const bool firstByte = analysis.HeaderTaken && analysis.BodyCount >= 1;
    const bool statusByte = analysis.HeaderTaken && analysis.BodyCount >= 2;
    // QJsonObject keeps its keys sorted, so the printed order is alphabetical and not the one
    // written here.
    QJsonObject json {
        { "frameError", GetFrameErrorStr(analysis.FrameError) },
        { "accepted", result == TComError::cerr_OK },
        { "responseCode", firstByte ? QJsonValue(codes.ResponsesCMD) : QJsonValue() },
        { "commError", firstByte ? QJsonValue(codes.Com_Error) : QJsonValue() },
        { "status", statusByte ? QJsonValue(codes.Status) : QJsonValue() },
        { "responseText", ResponseText(analysis) },
        { "data", QString::fromLatin1(analysis.Data().toHex().toUpper()) },
    };
    // Without a header these keys are left out altogether, unlike the three above, which are
    // present as null.
    if (analysis.HeaderTaken) {
        json.insert("frame", analysis.LongFrameReceived ? "long" : "short");
        json.insert("command", analysis.CmdReceived);
        json.insert("byteCount", analysis.ByteCountReceived);
        json.insert("primary", analysis.Primary);
        json.insert("burstMode", analysis.BurstMode);
    }
    std::printf("%s", QJsonDocument(json).toJson(QJsonDocument::Indented).constData());
    // A reply that fails the check still returns 0, because the analysis itself worked; a script
    // has to read "accepted".
    return 0;
}

} // namespace

// Returns -1 when the first word is not one of these two commands, which tells the caller that
// nothing was done or printed. Otherwise the result is that of the command or of ProbeFail.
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
        // hart-request takes no plain words, so a stray one is refused. hart-reply checks its own
        // single word in HartReply.
        if (const QString error = ProbeCheckWords(name, options.Positional, {}); !error.isEmpty())
            return ProbeFail(error);
        return HartRequest(options);
    }
    return HartReply(options);
}
