#pragma once
// Modbus RTU framing of the three functions the PolyNODE gateway speaks: 3 (read holding registers),
// 23 (read/write multiple registers) and 65, the gateway's own function that tunnels one HART frame to its
// HART loop and returns the device's reply. Pure functions of bytes: no port, no timer.
//
// Every frame ends with the CRC-16 of all bytes before it (reflected polynomial 0xA001, initial value
// 0xFFFF), low byte first. Register words inside a frame are sent high byte first.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace ModbusRtu {

constexpr uint8_t FncReadHoldingRegisters = 3;
constexpr uint8_t FncReadWriteMultipleRegisters = 23;
constexpr uint8_t FncHartTunnel = 65;
// Set in the function code of an exception reply.
constexpr uint8_t ExceptionFlag = 0x80;
// The gateway's exception code for "no HART answer on the loop".
constexpr uint8_t ExceptionHartCommunication = 6;

constexpr uint16_t Crc16Polynomial = 0xA001;
constexpr uint16_t Crc16InitValue = 0xFFFF;
// Address, function, byte count (normal replies) or exception code, and the CRC around the data.
constexpr int ReplyOverhead = 5;
// The largest HART frame a function-65 request can carry: its byte count is one byte.
constexpr int MaxTunnelledFrame = 255;
// The largest data block of a function-23 request: its byte count (the data length rounded up to even)
// is one byte.
constexpr int MaxWriteData = 254;

// CRC-16 over Count bytes. For each byte: XOR it into the low byte, then shift right eight times, XOR-ing
// the polynomial after each shift that drops a 1.
uint16_t Crc16(
    const uint8_t* Data, int Count, uint16_t Polynomial = Crc16Polynomial, uint16_t InitValue = Crc16InitValue);
uint16_t Crc16(const QByteArray& Data, uint16_t Polynomial = Crc16Polynomial, uint16_t InitValue = Crc16InitValue);
// Body followed by its CRC, low byte first.
QByteArray WithCrc(const QByteArray& Body, uint16_t Polynomial = Crc16Polynomial, uint16_t InitValue = Crc16InitValue);

// Request bodies: address, function code and the function's fields, without the CRC.
// Function 3: start and quantity.
QByteArray ReadHoldingRegistersBody(uint8_t Address, uint16_t Start, uint16_t Quantity);
// Function 23: read start and quantity, write start and quantity, the byte count (data length, plus 1 when
// odd), the data and one 0 byte when its length is odd. Nothing for more than MaxWriteData bytes.
std::optional<QByteArray> ReadWriteRegistersBody(uint8_t Address, uint16_t ReadStart, uint16_t ReadQuantity,
    uint16_t WriteStart, uint16_t WriteQuantity, const QByteArray& Data);
// Function 65: the byte count and the HART frame. Nothing for an empty frame or one longer than
// MaxTunnelledFrame.
std::optional<QByteArray> HartTunnelBody(uint8_t Address, const QByteArray& HartFrame);

// Outcome of checking a reply against the request it answers.
enum class TReplyCheck {
    Ok,
    NoFrame, // nothing received
    Short, // fewer bytes than the reply's own header announces
    Crc, // the check value differs
    Mismatch, // another slave address, or another function code than the one sent
};

struct TReply {
    uint8_t FunctionCode = 0; // as received, exception flag cleared
    uint8_t ExceptionCode = 0; // 0 for a normal reply
    QByteArray Data; // the N data bytes of a normal reply (function 65: the HART reply frame)
    uint16_t ReceivedCrc = 0;
    uint16_t CalculatedCrc = 0;
};

// Checks Frame as the reply of slave Address to function SentFunction and splits it. The CRC is read only
// where the header says the reply ends, and only when that many bytes have arrived; bytes after the CRC
// are ignored. Reply is filled as far as the check got.
TReplyCheck CheckReply(const QByteArray& Frame, uint8_t Address, uint8_t SentFunction, TReply& Reply);

// The gateway's text of an exception code; "unknow error code!" for codes it does not define.
QString ExceptionText(uint8_t Code);

// The tag held in the gateway's tag registers: the bytes as characters, zero bytes left out, trailing
// blanks removed.
QString DecodeTag(const QByteArray& Data);

} // namespace ModbusRtu
