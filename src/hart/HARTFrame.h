#pragma once
// The HART wire codec of a primary master: request frames (short and long, preambles, XOR checksum) and
// the analysis of a received reply. Pure functions of bytes: no port, timer or event inside; every read
// of a reply goes through the bounds-checked reader, so nothing past what arrived is ever looked at.

#include "hart/HARTTypes.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

// Size of an engine's frame buffers.
constexpr int HARTFrameBufferSize = 301;
// A whole request (preambles included) or a reply handed over at once is at most this long: the
// lengths travel as one byte.
constexpr int HARTMaxFrameLength = 255;
constexpr uint8_t HARTDefaultPreambleCount = 5;
constexpr uint8_t HARTMaxPreambleCount = 20;
// The command that carries a 16-bit command number in its first two data bytes (HART 7 and later).
constexpr uint8_t HARTExtendedCommand = 31;

constexpr uint8_t HARTShortRequestDelimiter = 0x02;
constexpr uint8_t HARTLongRequestDelimiter = 0x82;
constexpr uint8_t HARTShortReplyDelimiter = 0x06;
constexpr uint8_t HARTLongReplyDelimiter = 0x86;

// XOR of the first N bytes (of those there are).
uint8_t CalcFrameChecksum(const QByteArray& Bytes, int N);

// The preamble count a request goes out with: the count asked for, raised to the minimum the device
// reported (0 = none reported), at most 20.
uint8_t EffectivePreambleCount(uint8_t Asked, uint8_t DeviceMinimum);

// One master request. Data is the command's data (for an extended command without the 16-bit number,
// which the encoder puts in front).
struct THARTRequest {
    bool LongFrame = false;
    uint8_t PollingAddress = 0;
    THART_Laddress LongAddress;
    bool Primary = true;
    uint16_t Command = 0;
    // Decides whether a long request for a command above 253 goes out as command 31.
    uint32_t HARTRevision = 5;
    QByteArray Data;
    uint8_t Preambles = HARTDefaultPreambleCount;
};

struct THARTEncodedRequest {
    // Preambles, delimiter, address, command, byte count, data, checksum; empty when refused.
    QByteArray Frame;
    // The command number the reply must echo (the 16-bit number for an extended command).
    uint16_t CmdTransmitted = 0;
    bool ExtendedCommandMode = false;
    bool Ok() const { return !Frame.isEmpty(); }
};

// Builds the request frame. Short: address = polling address AND 0x3F, OR 0x80 for the primary master.
// Long: the five address bytes, the first AND 0x3F, OR 0x80 for the primary master; a command above 253
// on a HART 7 (or later) device goes out as command 31 with the number as the first two data bytes, on
// an older device as the number's low byte. The preamble count is used as given (at most 20). A request
// that would not fit in 255 bytes is refused (empty frame) rather than cut.
THARTEncodedRequest EncodeHARTRequest(const THARTRequest& Request);

// The position of a reply's delimiter: the first i from 2 on, up to the length minus 2, where bytes
// i-2 and i-1 are 0xFF and byte i is not. -1 with fewer than 4 bytes or when there is none.
int FindHARTDelimiter(const QByteArray& Received);

// Whom a frame is from or to and what it asks or answers: the address (the polling address, or the five
// long-address bytes, the burst bit cleared in either; the master bit kept, so that the exchanges of a
// secondary master never pass for the primary master's) and the command byte.
struct THARTFrameKey {
    bool LongFrame = false;
    QByteArray Address;
    uint8_t Command = 0;
    bool operator==(const THARTFrameKey&) const = default;
};

// A whole frame (request or reply) found behind its preambles: its key, and the offset just past its
// checksum in the bytes searched.
struct THARTFramePlace {
    THARTFrameKey Key;
    bool Reply = false;
    int End = 0;
    // Where the data bytes its byte count claims begin in the bytes searched, and how many there are.
    int DataAt = 0;
    int DataSize = 0;
};

// What a reply names of its request: Bytes at offset At of its data after the response code and the device
// status (the parameter a parameter read asked for, the table and page of a page read). A reply with the
// same command and address that names something else answers an earlier request.
struct THARTReplyEcho {
    int At = 0;
    QByteArray Bytes;
};

// The first frame of Bytes when it is whole: delimiter of a request or reply (short or long), header,
// the data its byte count claims and a checksum that holds. Nothing for anything else (noise, a cut or
// damaged frame).
std::optional<THARTFramePlace> FindIntactHARTFrame(const QByteArray& Bytes);

// How many bytes a reply still lacks, judged from what arrived so far (the transport's completion rule):
// 0 when a whole reply has arrived (preambles, a reply delimiter 0x06 or 0x86, address, command, byte
// count, the data the count covers and a checksum that holds, nothing after it); more than 0 when what
// arrived is the beginning of such a reply (the least number of bytes still to come); -1 when it is not
// one: garbled, over-long, another kind of frame, or no HART at all.
int HARTReplyBytesMissing(const QByteArray& Received);

// What the analysis of one received byte run found. The flags tell which header fields were read from
// the reply; a field whose flag is clear was not in the reply and keeps its default.
struct THARTReplyAnalysis {
    THART_FRAMERROR FrameError = THART_FRAMERROR::hferr_NONE;

    // Bits 7 and 6 of the address byte (master, burst mode): taken once the address matched.
    bool AddressTaken = false;
    bool Primary = false;
    bool BurstMode = false;

    // Command, byte count and frame form: taken once the header arrived whole.
    bool HeaderTaken = false;
    uint16_t CmdReceived = 0;
    uint8_t ByteCountReceived = 0;
    bool LongFrameReceived = false;

    // The checksum test ran; CRCError tells that it failed.
    bool ChecksumTested = false;
    bool CRCError = false;

    // The bytes as the analysis leaves them. With a complete header: from the response code on (every
    // byte that arrived, the checksum and anything after it included). Otherwise the frame from its
    // delimiter, or what arrived when no delimiter was found.
    QByteArray Inbound;
    // Response code, device status and data bytes that the byte count covers and that arrived before
    // the checksum: min(byte count, bytes received after the header minus the checksum byte).
    int BodyCount = 0;

    // The response code (or communication-error byte) and the device status, when they arrived in a reply
    // to the address asked whose checksum holds; 0 otherwise. Bytes of noise, of a frame whose checksum fails
    // or of another device's reply are never read as the device's codes. A frame whose byte count claims
    // more than arrived is not whole, yet when the bytes that did arrive happen to check out it is handed on
    // with LENGTH as any other length error, and its first byte is read as its response code: a sanitizer
    // fuzz pass found 1 in 256 such cut frames read with a response code (and, with code 0, taken).
    uint8_t FirstByte() const { return BodyCount < 1 ? 0 : static_cast<uint8_t>(Inbound[0]); }
    uint8_t StatusByte() const { return BodyCount < 2 ? 0 : static_cast<uint8_t>(Inbound[1]); }
    THART_ResponsesCode_ErrorStatus ResponseCodes() const { return GetResponseCodes(FirstByte(), StatusByte()); }
    // The text of the response code; without one, what the bytes were (FrameErrorMeaning).
    QString ErrorMessage() const
    {
        return BodyCount < 1 ? FrameErrorMeaning(FrameError) : GetErrorMessage(FirstByte());
    }
    // The data bytes after the two status bytes; never more than the byte count covers or than arrived.
    QByteArray Data() const { return BodyCount > 2 ? Inbound.mid(2, BodyCount - 2) : QByteArray(); }
};

// Analyses a received byte run against the address it was asked from, in a fixed order: find the frame
// behind its preambles (empty: NOFRAME; none found, or a delimiter other than 0x06 and 0x86: SYNCH, the
// bytes were noise), the first whole reply whose checksum holds before the first delimiter of all, so that
// noise holding FF FF 06 or FF FF 86 is passed over; check the address (a short reply against the polled
// address, a long reply against all five bytes, the first AND 0x3F; only a whole frame with a holding
// checksum is another device's, anything else there is damage: CRC); a frame that ends inside its header
// is LENGTH; note a byte count larger than what arrived (LENGTH, the analysis goes on); test the checksum
// over the bytes the byte count covers and that arrived (CRC, which wins over LENGTH: a reply cut before
// its checksum is CRC).
// Only the first 255 bytes are looked at: a longer run is cut, never wrapped to a smaller count.
THARTReplyAnalysis AnalyzeHARTReply(
    const QByteArray& Received, uint8_t PolledAddress, const THART_Laddress& LongAddress);

// Whether an analysed reply is taken: the analysis found nothing wrong, or only a byte count larger
// than what arrived while the checksum over what arrived holds; the response code is 0 (warnings are
// refused too); and the response code and device status both arrived.
bool IsHARTReplyAccepted(const THARTReplyAnalysis& Analysis);

// The acceptance part of an engine's Process: cerr_FRAMEERROR for a refused reply, and also for an
// accepted one that answers another command than CmdTransmitted (then FrameError becomes CMD); cerr_OK
// when the reply may go to its parser.
TComError CheckHARTReply(THARTReplyAnalysis& Analysis, uint16_t CmdTransmitted);
