#include "hart/HARTFrame.h"

#include "platform/ByteStream.h"

#include <algorithm>

namespace {

constexpr int ShortHeaderSize = 4; // delimiter, address, command, byte count
constexpr int LongHeaderSize = 8; // delimiter, five address bytes, command, byte count
constexpr int ExtendedCommandSize = 2;

uint8_t AddressByte(uint8_t Address, bool Primary)
{
    return static_cast<uint8_t>((Address & 0x3F) | (Primary ? 0x80 : 0x00));
}

void WriteHeader(const THARTRequest& Request, TByteWriter& Out, THARTEncodedRequest& Result)
{
    if (!Request.LongFrame) {
        Out.U8(HARTShortRequestDelimiter).U8(AddressByte(Request.PollingAddress, Request.Primary));
        Result.CmdTransmitted = static_cast<uint8_t>(Request.Command);
        Out.U8(static_cast<uint8_t>(Request.Command));
        return;
    }
    Out.U8(HARTLongRequestDelimiter).U8(AddressByte(Request.LongAddress.LAddressBytes[0], Request.Primary));
    for (int i = 1; i < 5; ++i)
        Out.U8(Request.LongAddress.LAddressBytes[i]);
    Result.ExtendedCommandMode = Request.Command > 253 && Request.HARTRevision >= 7;
    if (Result.ExtendedCommandMode) {
        Result.CmdTransmitted = Request.Command;
        Out.U8(HARTExtendedCommand);
    } else {
        Result.CmdTransmitted = static_cast<uint8_t>(Request.Command);
        Out.U8(static_cast<uint8_t>(Request.Command));
    }
}

// Reads the header fields of a short or long reply whose address matched; false when the header did
// not arrive whole (nothing is taken then).
bool TakeHeader(const QByteArray& Frame, int HeaderSize, THARTReplyAnalysis& Result)
{
    TByteReader reader(Frame, TByteOrder::BigEndian, HeaderSize - 2);
    const uint8_t command = reader.U8();
    const uint8_t byteCount = reader.U8();
    if (!reader.Ok())
        return false;
    Result.HeaderTaken = true;
    Result.CmdReceived = command;
    Result.ByteCountReceived = byteCount;
    Result.LongFrameReceived = HeaderSize == LongHeaderSize;
    return true;
}

bool AddressMatches(const QByteArray& Frame, bool LongFrame, uint8_t PolledAddress, const THART_Laddress& LongAddress)
{
    TByteReader reader(Frame, TByteOrder::BigEndian, 1);
    if (!LongFrame)
        return (reader.U8() & 0x3F) == (PolledAddress & 0x3F);
    const QByteArray address = reader.Bytes(5);
    if (!reader.Ok())
        return false;
    if ((static_cast<uint8_t>(address[0]) & 0x3F) != (LongAddress.LAddressBytes[0] & 0x3F))
        return false;
    for (int i = 1; i < 5; ++i)
        if (static_cast<uint8_t>(address[i]) != LongAddress.LAddressBytes[i])
            return false;
    return true;
}

// Moves the body to the front: for an extended command the 16-bit number after the byte count becomes
// the command received and the body starts after it.
void TakeBody(const QByteArray& Frame, int HeaderSize, THARTReplyAnalysis& Result)
{
    int bodyStart = HeaderSize;
    int covered = Result.ByteCountReceived;
    if (Result.LongFrameReceived && Result.CmdReceived == HARTExtendedCommand) {
        TByteReader reader(Frame, TByteOrder::BigEndian, HeaderSize);
        const uint16_t command = reader.U16();
        if (reader.Ok())
            Result.CmdReceived = command;
        bodyStart += ExtendedCommandSize;
        covered -= ExtendedCommandSize;
    }
    Result.Inbound = Frame.mid(std::min<qsizetype>(bodyStart, Frame.size()));
    const int receivedBeforeChecksum = static_cast<int>(Frame.size()) - bodyStart - 1;
    Result.BodyCount = std::max(0, std::min(covered, receivedBeforeChecksum));
}

// Whether a reply (delimiter 0x06 or 0x86) begins at At and arrives whole: header, the data its byte count
// claims and a checksum that holds over them.
bool IntactReplyAt(const QByteArray& Received, int At)
{
    const uint8_t delimiter = static_cast<uint8_t>(Received[At]);
    if (delimiter != HARTShortReplyDelimiter && delimiter != HARTLongReplyDelimiter)
        return false;
    const int headerSize = delimiter == HARTLongReplyDelimiter ? LongHeaderSize : ShortHeaderSize;
    const int available = static_cast<int>(Received.size()) - At;
    if (available < headerSize + 1)
        return false;
    const int checksumAt = headerSize + static_cast<uint8_t>(Received[At + headerSize - 1]);
    if (checksumAt >= available)
        return false;
    const QByteArray frame = Received.mid(At, checksumAt + 1);
    return CalcFrameChecksum(frame, checksumAt + 1) == 0;
}

// Where the reply to analyse begins: the first place behind two preambles where a whole reply with a
// holding checksum stands, so that noise which happens to hold FF FF 06 or FF FF 86 before the reply is
// passed over; failing that, the first delimiter (-1 when there is none).
int FindReplyDelimiter(const QByteArray& Received)
{
    for (int i = 2; i < Received.size(); ++i) {
        if (static_cast<uint8_t>(Received[i - 2]) == 0xFF && static_cast<uint8_t>(Received[i - 1]) == 0xFF
            && static_cast<uint8_t>(Received[i]) != 0xFF && IntactReplyAt(Received, i))
            return i;
    }
    return FindHARTDelimiter(Received);
}

} // namespace

uint8_t CalcFrameChecksum(const QByteArray& Bytes, int N)
{
    uint8_t sum = 0;
    const int count = std::min(N, static_cast<int>(Bytes.size()));
    for (int i = 0; i < count; ++i)
        sum ^= static_cast<uint8_t>(Bytes[i]);
    return sum;
}

uint8_t EffectivePreambleCount(uint8_t Asked, uint8_t DeviceMinimum)
{
    uint8_t count = Asked;
    if (DeviceMinimum != 0 && count < DeviceMinimum)
        count = DeviceMinimum;
    return std::min(count, HARTMaxPreambleCount);
}

THARTEncodedRequest EncodeHARTRequest(const THARTRequest& Request)
{
    THARTEncodedRequest result;
    TByteWriter frame;
    WriteHeader(Request, frame, result);
    QByteArray data = Request.Data;
    if (result.ExtendedCommandMode)
        data.prepend(TByteWriter().U16(Request.Command).Data());
    const int preambles = std::min(Request.Preambles, HARTMaxPreambleCount);
    const int headerSize = Request.LongFrame ? LongHeaderSize : ShortHeaderSize;
    if (preambles + headerSize + data.size() + 1 > HARTMaxFrameLength) {
        result.CmdTransmitted = 0;
        result.ExtendedCommandMode = false;
        return result;
    }
    frame.U8(static_cast<uint8_t>(data.size())).Bytes(data);
    frame.U8(CalcFrameChecksum(frame.Data(), static_cast<int>(frame.Data().size())));
    result.Frame = QByteArray(preambles, '\xFF') + frame.Data();
    return result;
}

int FindHARTDelimiter(const QByteArray& Received)
{
    if (Received.size() < 4)
        return -1;
    for (int i = 2; i <= Received.size() - 2; ++i) {
        if (static_cast<uint8_t>(Received[i - 2]) == 0xFF && static_cast<uint8_t>(Received[i - 1]) == 0xFF
            && static_cast<uint8_t>(Received[i]) != 0xFF)
            return i;
    }
    return -1;
}

std::optional<THARTFramePlace> FindIntactHARTFrame(const QByteArray& Bytes)
{
    const int at = FindHARTDelimiter(Bytes);
    if (at < 0)
        return std::nullopt;
    const QByteArray frame = Bytes.mid(at);
    const uint8_t delimiter = static_cast<uint8_t>(frame[0]);
    const uint8_t kind = delimiter & 0x7F;
    if (kind != HARTShortRequestDelimiter && kind != HARTShortReplyDelimiter)
        return std::nullopt;
    THARTFramePlace place;
    place.Reply = kind == HARTShortReplyDelimiter;
    place.Key.LongFrame = (delimiter & 0x80) != 0;
    const int addressSize = place.Key.LongFrame ? 5 : 1;
    TByteReader reader(frame, TByteOrder::BigEndian, 1);
    place.Key.Address = reader.Bytes(addressSize);
    place.Key.Command = reader.U8();
    const int byteCount = reader.U8();
    if (!reader.Ok())
        return std::nullopt;
    // The burst bit says nothing of whose exchange it is; the master bit does.
    place.Key.Address[0] = static_cast<char>(place.Key.Address[0] & 0xBF);
    const int checksumAt = 1 + addressSize + 2 + byteCount;
    if (checksumAt >= frame.size() || CalcFrameChecksum(frame, checksumAt) != static_cast<uint8_t>(frame[checksumAt]))
        return std::nullopt;
    place.End = at + checksumAt + 1;
    place.DataAt = at + 1 + addressSize + 2;
    place.DataSize = byteCount;
    return place;
}

int HARTReplyBytesMissing(const QByteArray& Received)
{
    // The least a reply can be behind its delimiter: address, command, byte count and checksum.
    constexpr int minimumAfterDelimiter = 4;
    const int size = static_cast<int>(Received.size());
    int delimiterAt = -1;
    for (int i = 2; i < size && delimiterAt < 0; ++i)
        if (static_cast<uint8_t>(Received[i - 2]) == 0xFF && static_cast<uint8_t>(Received[i - 1]) == 0xFF
            && static_cast<uint8_t>(Received[i]) != 0xFF)
            delimiterAt = i;
    if (delimiterAt < 0) {
        // Still in the preambles (or nothing yet): two of them and a delimiter must come at the least.
        int preambles = 0;
        while (preambles < size && static_cast<uint8_t>(Received[size - 1 - preambles]) == 0xFF)
            ++preambles;
        if (size > 0 && preambles == 0)
            return -1;
        return std::max(0, 2 - preambles) + 1 + minimumAfterDelimiter;
    }
    const auto delimiter = static_cast<uint8_t>(Received[delimiterAt]);
    if (delimiter != HARTShortReplyDelimiter && delimiter != HARTLongReplyDelimiter)
        return -1;
    const int headerSize = delimiter == HARTLongReplyDelimiter ? LongHeaderSize : ShortHeaderSize;
    const int headerEnd = delimiterAt + headerSize;
    if (size < headerEnd)
        return headerEnd - size + 1;
    const int frameEnd = headerEnd + static_cast<uint8_t>(Received[headerEnd - 1]) + 1;
    if (size < frameEnd)
        return frameEnd - size;
    if (size > frameEnd)
        return -1;
    const QByteArray frame = Received.mid(delimiterAt);
    const int checked = static_cast<int>(frame.size()) - 1;
    return CalcFrameChecksum(frame, checked) == static_cast<uint8_t>(frame[checked]) ? 0 : -1;
}

THARTReplyAnalysis AnalyzeHARTReply(
    const QByteArray& Received, uint8_t PolledAddress, const THART_Laddress& LongAddress)
{
    THARTReplyAnalysis result;
    const QByteArray received = Received.left(HARTMaxFrameLength);
    result.Inbound = received;
    const int delimiterAt = FindReplyDelimiter(received);
    if (received.isEmpty()) {
        result.FrameError = THART_FRAMERROR::hferr_NOFRAME;
        return result;
    }
    if (delimiterAt < 0) {
        result.FrameError = THART_FRAMERROR::hferr_SYNCH;
        return result;
    }
    const QByteArray frame = received.mid(delimiterAt);
    result.Inbound = frame;
    const uint8_t delimiter = static_cast<uint8_t>(frame[0]);
    if (delimiter != HARTShortReplyDelimiter && delimiter != HARTLongReplyDelimiter) {
        // What stands behind the preambles begins no reply: no reply was found, only noise.
        result.FrameError = THART_FRAMERROR::hferr_SYNCH;
        return result;
    }
    const bool longFrame = delimiter == HARTLongReplyDelimiter;
    const int headerSize = longFrame ? LongHeaderSize : ShortHeaderSize;
    if (longFrame && frame.size() < 6) {
        // Too short to tell whose reply it is.
        result.FrameError = THART_FRAMERROR::hferr_LEN;
        return result;
    }
    if (!AddressMatches(frame, longFrame, PolledAddress, LongAddress)) {
        // Only a whole frame with a holding checksum is another device's answer; anything else that
        // merely looks like a frame start is line damage, and damage is sent again.
        if (IntactReplyAt(frame, 0)) {
            result.FrameError = longFrame ? THART_FRAMERROR::hferr_LADDR : THART_FRAMERROR::hferr_SADDR;
        } else {
            result.FrameError = THART_FRAMERROR::hferr_CRC;
            result.ChecksumTested = true;
            result.CRCError = true;
        }
        return result;
    }
    const uint8_t addressByte = static_cast<uint8_t>(frame[1]);
    result.AddressTaken = true;
    result.Primary = (addressByte & 0x80) != 0;
    result.BurstMode = (addressByte & 0x40) != 0;
    if (!TakeHeader(frame, headerSize, result)) {
        result.FrameError = THART_FRAMERROR::hferr_LEN;
        return result;
    }
    const int frameBytes = static_cast<int>(frame.size());
    if (result.ByteCountReceived > frameBytes - headerSize - 1)
        result.FrameError = THART_FRAMERROR::hferr_LEN;
    result.ChecksumTested = true;
    result.CRCError = CalcFrameChecksum(frame, result.ByteCountReceived + headerSize + 1) != 0;
    if (result.CRCError) {
        result.FrameError = THART_FRAMERROR::hferr_CRC;
        return result;
    }
    TakeBody(frame, headerSize, result);
    return result;
}

bool IsHARTReplyAccepted(const THARTReplyAnalysis& Analysis)
{
    const bool frameOk = Analysis.FrameError == THART_FRAMERROR::hferr_NONE
        || (Analysis.FrameError == THART_FRAMERROR::hferr_LEN && Analysis.ChecksumTested && !Analysis.CRCError);
    return frameOk && Analysis.HeaderTaken && Analysis.BodyCount >= 2 && Analysis.FirstByte() == 0;
}

TComError CheckHARTReply(THARTReplyAnalysis& Analysis, uint16_t CmdTransmitted)
{
    if (!IsHARTReplyAccepted(Analysis))
        return TComError::cerr_FRAMEERROR;
    if (Analysis.CmdReceived != CmdTransmitted) {
        Analysis.FrameError = THART_FRAMERROR::hferr_CMD;
        return TComError::cerr_FRAMEERROR;
    }
    return TComError::cerr_OK;
}
