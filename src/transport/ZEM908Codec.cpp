/*
 * Builds the modem's requests and takes its replies apart, in a binary form and an AT text form. A
 * configuration travels as one byte that the encoder packs and the decoder lays over the values
 * already known. Binary replies pass a length and sum check before they count as error-free; text
 * replies are matched on their leading characters. The name functions split one string into
 * separator-delimited fields and share a single position scan, so they agree on where a field
 * begins.
 */
#include "transport/ZEM908Codec.h"

#include "platform/ByteStream.h"

#include <array>
#include <vector>

namespace ZEM908Codec {

namespace {

struct TATCommand {
    int CmdNum;
    const char* Text;
};

// The AT commands by command number, as the modem's Bluetooth module and its Bluetooth serial mode
// understand them.
constexpr std::array<TATCommand, 15> ATCommands = { {
    { 9, "AT+N=" },
    { 10, "AT+P=" },
    { 11, "AT+FB" },
    { 12, "AT+MO" },
    { 13, "AT+N?" },
    { 14, "AT+P?" },
    { 15, "AT+T?" },
    { 101, "AT+S?" },
    { 102, "AT+V?" },
    { 105, "AT+RS" },
    { 106, "AT+LP" },
    { 108, "AT+SU" },
    { 112, "AT+MO" },
    { 205, "AT+OF" },
    { 206, "AT+OF" },
} };

// Loop-power/RS states of the "AT+S?" reply.
struct TLPRSText {
    const char* Text;
    TZEM908LPRSMode Mode;
};
constexpr std::array<TLPRSText, 3> LPRSTexts = { {
    { "RS", TZEM908LPRSMode::zemLPRSMode_RSOnlyOn },
    { "LP", TZEM908LPRSMode::zemLPRSMode_LoopPowerOnRSOn },
    { "OF", TZEM908LPRSMode::zemLPRSMode_LoopPowerOffRSOff },
} };

// Separators past the eleventh are not recorded, so they stay ordinary text inside the last field,
// index 11.
constexpr int MaxCountedSeparators = 11;

// Positions come out in ascending order; field n starts just after entry n - 1 and ends before
// entry n.
std::vector<int> SeparatorPositions(const QString& Name, QChar Separator)
{
    std::vector<int> positions;
    for (int i = 0; i < Name.size() && static_cast<int>(positions.size()) < MaxCountedSeparators; ++i)
        if (Name[i] == Separator)
            positions.push_back(i);
    return positions;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

const char* ATCommandText(int CmdNum)
{
    for (const TATCommand& command : ATCommands)
        if (command.CmdNum == CmdNum)
            return command.Text;
    return nullptr;
}

// Only the low eight bits survive: 0xF0 + 0x20 = 0x110 gives 0x10.
uint8_t CheckByte(const QByteArray& Bytes)
{
    unsigned sum = 0;
    for (char c : Bytes)
        sum += static_cast<uint8_t>(c);
    return static_cast<uint8_t>(sum & 0xFF);
}

QByteArray BinaryRequest(uint8_t Byte)
{
    // The sum of a single byte is that byte, so the command is simply sent twice: 0x04 goes out as
    // 04 04.
    return TByteWriter().U8(Byte).U8(Byte).Data();
}

// Example: HART (1), Bluetooth on (4), RS only on (8) and 115200 baud (index 2, shifted to 64)
// give 77, or 0x4D.
uint8_t EncodeConfigByte(const TZEM908ConfigValues& Config)
{
    unsigned value = Config.OperatingMode == TZEM908ModemMode::zemMMode_HART ? 1 : 2;
    if (Config.BluetoothModulMode == TZEM908BluetoothModulMode::zemBTMode_On)
        value |= 1u << 2;
    if (Config.LPRSMode == TZEM908LPRSMode::zemLPRSMode_RSOnlyOn)
        value |= 1u << 3;
    if (Config.LPRSMode == TZEM908LPRSMode::zemLPRSMode_LoopPowerOnRSOn)
        value |= 1u << 4;
    // The baud goes in as its enum position, so reordering TZEM908SerIntfBaud would change the
    // bytes sent. RSOnlyOff and LoopPowerOffRSOff both leave bits 3 and 4 clear, and decoding
    // turns either into LoopPowerOffRSOff.
    value |= (static_cast<unsigned>(Config.SerIntfBaud) & 0x07) << 5;
    return static_cast<uint8_t>(value);
}

TZEM908ConfigValues DecodeConfigByte(uint8_t Data, uint16_t Error, const TZEM908ConfigValues& Current)
{
    // Starting from a copy of Current is what lets the empty default branches below keep the old
    // setting.
    TZEM908ConfigValues config = Current;
    switch (Data & 0x03) {
    case 1:
        config.OperatingMode = TZEM908ModemMode::zemMMode_HART;
        break;
    case 2:
        config.OperatingMode = TZEM908ModemMode::zemMMode_ServiceIntf;
        break;
    default:
        break;
    }
    config.BluetoothModulMode
        = (Data & 0x04) ? TZEM908BluetoothModulMode::zemBTMode_On : TZEM908BluetoothModulMode::zemBTMode_Off;
    switch ((Data >> 3) & 0x03) {
    case 0:
        config.LPRSMode = TZEM908LPRSMode::zemLPRSMode_LoopPowerOffRSOff;
        break;
    case 1:
        config.LPRSMode = TZEM908LPRSMode::zemLPRSMode_RSOnlyOn;
        break;
    case 2:
        config.LPRSMode = TZEM908LPRSMode::zemLPRSMode_LoopPowerOnRSOn;
        break;
    default:
        break;
    }
    if ((Error & 0x08) == 0) {
        const int baud = (Data >> 5) & 0x07;
        // Three bits reach 7 but the enum ends at 5, so 6 and 7 become 38400 instead of an invalid
        // enum value; Current's baud is not kept for them.
        config.SerIntfBaud = baud <= static_cast<int>(TZEM908SerIntfBaud::zemServIntfBaudRate921600)
            ? static_cast<TZEM908SerIntfBaud>(baud)
            : TZEM908SerIntfBaud::zemServIntfBaudRate38400;
    }
    return config;
}

// Example: 0x48 splits into error 0x08 and status 2.
TCommandEngineErrStatus SplitErrorStatus(uint8_t Byte)
{
    return { static_cast<uint16_t>(Byte & 0x1F), static_cast<uint16_t>(Byte >> 5) };
}

TBinaryReply ParseBinaryReply(const QByteArray& Reply)
{
    TBinaryReply reply;
    reply.DataCount = static_cast<int>(Reply.size());
    if (Reply.isEmpty())
        return reply;
    TByteReader reader(Reply);
    reply.Data = reader.U8();
    // A two-byte reply still delivers its error and status words before being rejected below; a
    // one-byte reply leaves them at their defaults.
    if (reader.Has(1))
        reply.ErrStatus = SplitErrorStatus(reader.U8());
    if (!reader.Has(1)) {
        // Without its check byte nothing in the reply can be trusted.
        reply.FrameError = TCommandEngineFrameError::scfErr_InvalidFrame;
        return reply;
    }
    reply.ReceivedCheck = reader.U8();
    // The sum covers the first two bytes even when the reply is longer, because the check byte is
    // expected in third place.
    reply.CalculatedCheck = CheckByte(Reply.left(2));
    if (reply.ReceivedCheck != reply.CalculatedCheck) {
        reply.FrameError = TCommandEngineFrameError::scfErr_CRC;
        return reply;
    }
    // Three bytes leave 1. Five bytes with a matching third leave 3 and end as scfErr_Length, with
    // Data filled in.
    reply.DataCount -= 2;
    reply.FrameError
        = Reply.size() == 3 ? TCommandEngineFrameError::scfErr_None : TCommandEngineFrameError::scfErr_Length;
    return reply;
}

TCommandEngineFrameError CheckTextReply(const QByteArray& Reply)
{
    if (Reply.isEmpty())
        return TCommandEngineFrameError::scfErr_NoFrame;
    return Reply.size() == 2 ? TCommandEngineFrameError::scfErr_None : TCommandEngineFrameError::scfErr_Length;
}

// The array reference of size 3 makes the compiler reject any literal that isn't two characters
// plus its terminator.
bool ReplyIs(const QByteArray& Reply, const char (&Code)[3])
{
    return Reply.size() >= 2 && Reply[0] == Code[0] && Reply[1] == Code[1];
}

QString ReadReplyText(const QByteArray& Reply, int MaxChars)
{
    QString text;
    if (MaxChars <= 0 || Reply.size() < MaxChars - 1)
        return text;
    // With MaxChars 5, a four-byte reply is read whole and a three-byte one gives an empty text.
    // The minimum keeps the loop inside the reply; skipped NUL bytes still use up the limit.
    const int end = std::min(MaxChars, static_cast<int>(Reply.size()));
    for (int i = 0; i < end; ++i) {
        const char c = Reply[i];
        if (c == '\n')
            break;
        if (c != '\0')
            text += QChar::fromLatin1(c);
    }
    return text;
}

TZEM908FWVersion VersionFromDataByte(uint8_t Data)
{
    // Example: 44 gives 4.4.
    return { static_cast<uint8_t>(Data / 10), static_cast<uint8_t>(Data % 10) };
}

std::optional<TZEM908FWVersion> VersionFromText(const QByteArray& Reply)
{
    // Only the first two characters are examined, so anything after the digits is ignored.
    if (Reply.size() < 2 || !IsDigit(Reply[0]) || !IsDigit(Reply[1]))
        return std::nullopt;
    return TZEM908FWVersion { static_cast<uint8_t>(Reply[0] - '0'), static_cast<uint8_t>(Reply[1] - '0') };
}

std::optional<TZEM908LPRSMode> LPRSModeFromText(const QByteArray& Reply)
{
    for (const TLPRSText& entry : LPRSTexts)
        if (Reply.size() >= 2 && Reply[0] == entry.Text[0] && Reply[1] == entry.Text[1])
            return entry.Mode;
    return std::nullopt;
}

bool IsATParameterText(const QString& Text)
{
    for (QChar c : Text) {
        const char16_t u = c.unicode();
        // The range 0x80 to 0x9F holds Latin-1's second block of control characters. An empty text
        // passes.
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || u > 0xFF)
            return false;
    }
    return true;
}

QString NameField(const QString& Name, QChar Separator, int Index)
{
    const std::vector<int> positions = SeparatorPositions(Name, Separator);
    const int count = static_cast<int>(positions.size());
    // Count separators delimit count + 1 fields, so Index may equal count. In "A;B;C" with ";",
    // index 1 spans from 2 to 3 and gives "B", while index 2 runs to the end.
    if (count == 0 || Index < 0 || count < Index)
        return QString();
    if (Index == 0)
        return Name.left(positions[0]);
    const int start = positions[static_cast<size_t>(Index - 1)] + 1;
    const int end = Index == count ? static_cast<int>(Name.size()) : positions[static_cast<size_t>(Index)];
    return Name.mid(start, end - start);
}

QString ReplaceNameField(const QString& Name, QChar Separator, int Index, const QString& Value)
{
    const std::vector<int> positions = SeparatorPositions(Name, Separator);
    const int count = static_cast<int>(positions.size());
    if (Index < 0)
        return Name;
    // Padding adds just the missing separators: "A" with index 2 and value "X" becomes "A;;X". A
    // name without separators counts as field 0, so index 0 replaces all of it.
    if (count < Index)
        return Name + QString(Index - count, Separator) + Value;
    const int start = Index == 0 ? 0 : positions[static_cast<size_t>(Index - 1)] + 1;
    const int end = Index == count ? static_cast<int>(Name.size()) : positions[static_cast<size_t>(Index)];
    QString result = Name;
    result.replace(start, end - start, Value);
    return result;
}

} // namespace ZEM908Codec
