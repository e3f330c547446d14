/*
 * Builds sub-command request frames and takes replies apart, as functions of bytes that keep no
 * state between calls. Both directions run over the same CRC loop, which feeds one byte at a time
 * to SubCommandCRC16Byte. The frame error, echo, Error word and data length found by
 * CheckSubCommandReply are the inputs from which DecideSubCommandResult forms the processing
 * result.
 */
#include "hart/SubCommandFrame.h"

#include <algorithm>

uint16_t SubCommandCRC16Byte(uint8_t Byte, uint16_t Crc, uint16_t Polynomial)
{
    // The bits leave at the low end, so a Polynomial passed in must be in its reflected form too.
    Crc ^= Byte;
    for (int bit = 0; bit < 8; ++bit)
        Crc = (Crc & 1u) ? static_cast<uint16_t>((Crc >> 1) ^ Polynomial) : static_cast<uint16_t>(Crc >> 1);
    return Crc;
}

uint16_t SubCommandCRC16(const QByteArray& Buffer, int Start, int Count, uint16_t InitValue, uint16_t Polynomial)
{
    uint16_t crc = InitValue;
    // Both ends are clamped to the buffer. A negative Start shortens the range instead of moving
    // it: Start -2 with Count 5 covers bytes 0 to 2.
    const int end = std::min(static_cast<int>(Buffer.size()), Start + Count);
    for (int i = std::max(0, Start); i < end; ++i)
        crc = SubCommandCRC16Byte(static_cast<uint8_t>(Buffer[i]), crc, Polynomial);
    return crc;
}

QByteArray EncodeSubCommandRequest(uint8_t SubCommand, const QByteArray& Data)
{
    QByteArray frame;
    frame.append(static_cast<char>(SubCommand));
    frame.append(static_cast<char>(Data.size() & 0xFF));
    frame.append(Data);
    // Taken before the CRC bytes are appended, so it covers number, length and data only.
    const uint16_t crc = SubCommandCRC16(frame, 0, static_cast<int>(frame.size()));
    frame.append(static_cast<char>(crc & 0xFF));
    frame.append(static_cast<char>(crc >> 8));
    return frame;
}

TSubCommandReplyCheck CheckSubCommandReply(const QByteArray& Reply, uint16_t InitValue, uint16_t Polynomial)
{
    TSubCommandReplyCheck check;
    const int count = static_cast<int>(Reply.size());
    auto byteAt = [&Reply](int i) { return static_cast<uint8_t>(Reply[i]); };
    if (count == 0)
        return check;
    // Set ahead of the two length checks below, so both early returns report it.
    check.FrameError = TSubCommandFrameError::scfErr_LengthTooShort;
    if (count < SubCommandReplyOverhead)
        return check;

    check.HasHeader = true;
    check.ErrStat.Error = static_cast<uint16_t>(byteAt(0) | (byteAt(1) << 8));
    check.ErrStat.Status = static_cast<uint16_t>(byteAt(2) | (byteAt(3) << 8));
    check.ByteCountReceived = static_cast<uint8_t>(count - SubCommandReplyOverhead);
    check.EchoedCmd = byteAt(4);
    const int n = byteAt(5);
    const bool lengthDiffers = check.ByteCountReceived != n;
    // Guards the reads at 6 + N and 7 + N. With N = 5 the frame needs 13 bytes; 12 stop here with
    // the header filled in and HasCRC still false.
    if (count < n + SubCommandReplyOverhead)
        return check;

    check.HasCRC = true;
    check.ReceivedCRC = static_cast<uint16_t>((byteAt(6 + n) << 8) | byteAt(7 + n));
    check.CalculatedCRC = SubCommandCRC16(Reply, 0, n + 6, InitValue, Polynomial);
    if (check.ReceivedCRC != check.CalculatedCRC) {
        check.FrameError = (lengthDiffers && check.ByteCountReceived < n) ? TSubCommandFrameError::scfErr_LengthTooShort
                                                                          : TSubCommandFrameError::scfErr_CRC;
        return check;
    }
    check.CRCMatched = true;
    // The data field is what N claims: bytes past the CRC are never data.
    check.Data = Reply.mid(6, n);
    // With N = 2 and 12 bytes received, the CRC is found at offsets 8 and 9. If it matches, Data
    // holds two bytes, yet the result is scfErr_Length because ByteCountReceived is 4.
    check.FrameError = lengthDiffers ? TSubCommandFrameError::scfErr_Length : TSubCommandFrameError::scfErr_None;
    return check;
}

TSubCommError DecideSubCommandResult(
    TSubCommandFrameError FrameError, uint8_t EchoedCmd, uint8_t TransmittedCmd, uint16_t Error, int DataCount)
{
    // A reply longer than its N is no whole frame: what follows its CRC is not the device's answer.
    const bool whole = FrameError == TSubCommandFrameError::scfErr_None;
    const bool rightEcho = EchoedCmd == TransmittedCmd;
    // The device refused the request and said so with its Error word alone. Counting that as success would
    // report a refused write as done.
    if (FrameError == TSubCommandFrameError::scfErr_None && rightEcho && Error != 0 && DataCount == 0)
        return TSubCommError::SCmErr_SLAVEERROR;
    if (whole && Error == 0)
        return rightEcho ? TSubCommError::SCmErr_UNKOWNCMD : TSubCommError::SCmErr_WRONGCMD;
    // Whole frames end here too when Error is not 0 and the reply either carries data or echoes
    // another number.
    return TSubCommError::SCmErr_FRAMEERROR;
}
