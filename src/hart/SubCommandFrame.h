#pragma once
// The sub-command frames as pure functions of bytes: the CRC-16 (the MODBUS form: polynomial 0xA001
// reflected, start 0xFFFF, no final XOR), the request layout and the reply check.
//
// Request: number, N, N data bytes, CRC over all before it, low byte first.
// Reply:   Error (2, low first), Status (2, low first), echoed number, N, N data bytes, CRC over all before
//          it, HIGH byte first. The two CRCs run in opposite byte orders; that is the devices' format.

#include "hart/SubCommandTypes.h"

#include <QByteArray>

#include <cstdint>

constexpr uint16_t SubCommandCRC16Polynomial = 0xA001;
constexpr uint16_t SubCommandCRC16InitValue = 0xFFFF;
// The largest frame either side can carry: the data field of a command-200 frame.
constexpr int SubCommandMaxFrameSize = 255;
// Error, Status, number, N and the two CRC bytes around the data of a reply.
constexpr int SubCommandReplyOverhead = 8;

// One CRC step over Byte.
uint16_t SubCommandCRC16Byte(uint8_t Byte, uint16_t Crc, uint16_t Polynomial = SubCommandCRC16Polynomial);
// The CRC over Count bytes of Buffer from Start (bytes outside Buffer are not read).
uint16_t SubCommandCRC16(const QByteArray& Buffer, int Start, int Count, uint16_t InitValue = SubCommandCRC16InitValue,
    uint16_t Polynomial = SubCommandCRC16Polynomial);

// A whole request frame: number, data length (modulo 256), data, CRC low byte first.
QByteArray EncodeSubCommandRequest(uint8_t SubCommand, const QByteArray& Data);

// What the reply check found. Fields the check did not reach keep their "Has..." flag false: an empty
// reply reads nothing, one shorter than 8 bytes reads neither words nor echo, one cut before its CRC reads
// no CRC.
struct TSubCommandReplyCheck {
    TSubCommandFrameError FrameError = TSubCommandFrameError::scfErr_NoFrame;
    bool HasHeader = false; // ErrStat, EchoedCmd and ByteCountReceived were read
    TSubCommandErrStatus ErrStat;
    uint8_t EchoedCmd = 0;
    uint8_t ByteCountReceived = 0; // received count - 8
    bool HasCRC = false; // ReceivedCRC and CalculatedCRC were read
    uint16_t ReceivedCRC = 0;
    uint16_t CalculatedCRC = 0;
    bool CRCMatched = false;
    // With a matching CRC: the N data bytes from offset 6 on (never the bytes of a longer reply past its
    // CRC). Otherwise empty.
    QByteArray Data;
};

// Checks one reply in the devices' order: no bytes; fewer than 8; the header (a byte count other than N
// makes the provisional result scfErr_Length); cut before the CRC at offset 6 + N (scfErr_LengthTooShort);
// CRC mismatch (scfErr_CRC); match (scfErr_None, or scfErr_Length when the count differed from N). Reply
// must already be cut to SubCommandMaxFrameSize.
TSubCommandReplyCheck CheckSubCommandReply(const QByteArray& Reply, uint16_t InitValue = SubCommandCRC16InitValue,
    uint16_t Polynomial = SubCommandCRC16Polynomial);

// The processing result of a checked reply against the number that was sent, before any reply handler:
// a whole frame echoing the number sent with Error 0 is SCmErr_UNKOWNCMD (the handler decides), with
// another echo SCmErr_WRONGCMD; Error other than 0 on a whole frame with the right echo and no data is
// SCmErr_SLAVEERROR; anything else (a reply longer than its N, scfErr_Length, too) SCmErr_FRAMEERROR.
TSubCommError DecideSubCommandResult(
    TSubCommandFrameError FrameError, uint8_t EchoedCmd, uint8_t TransmittedCmd, uint16_t Error, int DataCount);
