/*
 * Builds Modbus request bytes and takes replies apart. A request starts as a body of address,
 * function and fields; WithCrc then closes it, so a body by itself is not ready to send.
 * CheckReply goes the other way: it lets the header decide where the reply ends, compares the CRC
 * at that place and only then hands out the data. Nothing is kept between calls.
 */
#include "transport/ModbusRtu.h"

#include "foundation/TrimRight.h"
#include "platform/ByteStream.h"

#include <array>

namespace ModbusRtu {

namespace {

struct TExceptionText {
    uint8_t Code;
    const char* Text;
};

// The gateway's exception codes, spelled as the gateway's documentation spells them.
constexpr std::array<TExceptionText, 6> ExceptionTexts = { {
    { 1, "Unknow command" },
    { 2, "Wrong \"Start\" value" },
    { 3, "Wrong \"Quantity\" value" },
    { 4, "Index error" },
    { 5, "Other error at receiving or processing" },
    { 6, "Error during HART communication" },
} };

constexpr const char* UnknownExceptionText = "unknow error code!";

QByteArray Header(uint8_t Address, uint8_t Function)
{
    return TByteWriter().U8(Address).U8(Function).Data();
}

} // namespace

// With the default arguments the single byte 0x01 gives 0x807E: the XOR turns 0xFFFF into 0xFFFE,
// and the first two shifts give 0x7FFF and 0x9FFE. A Count of 0 returns InitValue.
uint16_t Crc16(const uint8_t* Data, int Count, uint16_t Polynomial, uint16_t InitValue)
{
    uint16_t crc = InitValue;
    for (int i = 0; i < Count; ++i) {
        crc ^= Data[i];
        for (int bit = 0; bit < 8; ++bit) {
            // The low bit has to be read before the shift discards it.
            const bool dropsOne = (crc & 1) != 0;
            crc >>= 1;
            if (dropsOne)
                crc ^= Polynomial;
        }
    }
    return crc;
}

uint16_t Crc16(const QByteArray& Data, uint16_t Polynomial, uint16_t InitValue)
{
    return Crc16(
        reinterpret_cast<const uint8_t*>(Data.constData()), static_cast<int>(Data.size()), Polynomial, InitValue);
}

QByteArray WithCrc(const QByteArray& Body, uint16_t Polynomial, uint16_t InitValue)
{
    TByteWriter crc(TByteOrder::LittleEndian);
    crc.U16(Crc16(Body, Polynomial, InitValue));
    return Body + crc.Data();
}

QByteArray ReadHoldingRegistersBody(uint8_t Address, uint16_t Start, uint16_t Quantity)
{
    return Header(Address, FncReadHoldingRegisters) + TByteWriter().U16(Start).U16(Quantity).Data();
}

std::optional<QByteArray> ReadWriteRegistersBody(uint8_t Address, uint16_t ReadStart, uint16_t ReadQuantity,
    uint16_t WriteStart, uint16_t WriteQuantity, const QByteArray& Data)
{
    if (Data.size() > MaxWriteData)
        return std::nullopt;
    const bool odd = Data.size() % 2 != 0;
    TByteWriter fields;
    fields.U16(ReadStart).U16(ReadQuantity).U16(WriteStart).U16(WriteQuantity);
    // The count includes the padding: 3 data bytes go out as count 4, the bytes and one 0. Near
    // the limit, 253 becomes 254, which still fits the byte.
    fields.U8(static_cast<uint8_t>(Data.size() + (odd ? 1 : 0))).Bytes(Data);
    if (odd)
        fields.U8(0);
    return Header(Address, FncReadWriteMultipleRegisters) + fields.Data();
}

std::optional<QByteArray> HartTunnelBody(uint8_t Address, const QByteArray& HartFrame)
{
    if (HartFrame.isEmpty() || HartFrame.size() > MaxTunnelledFrame)
        return std::nullopt;
    return Header(Address, FncHartTunnel) + TByteWriter().U8(static_cast<uint8_t>(HartFrame.size())).Data() + HartFrame;
}

TReplyCheck CheckReply(const QByteArray& Frame, uint8_t Address, uint8_t SentFunction, TReply& Reply)
{
    Reply = TReply();
    if (Frame.isEmpty())
        return TReplyCheck::NoFrame;
    TByteReader reader(Frame);
    const uint8_t address = reader.U8();
    const uint8_t function = reader.U8();
    if (!reader.Ok())
        return TReplyCheck::Short;
    // Address and function are judged before the length, so a cut-off frame from another slave is
    // a Mismatch, not Short. Clearing the flag lets 0x83 answer function 3.
    if (address != Address || (function & ~ExceptionFlag) != SentFunction)
        return TReplyCheck::Mismatch;
    Reply.FunctionCode = function & ~ExceptionFlag;
    // An exception reply carries its code where a normal reply carries the byte count N.
    const uint8_t thirdByte = reader.U8();
    const bool exception = (function & ExceptionFlag) != 0;
    const int dataLength = exception ? 0 : thirdByte;
    const QByteArray data = reader.Bytes(dataLength);
    // With N = 4 the CRC starts at position 7, after an exception code at 3. It gets a reader of
    // its own because its low byte comes first.
    const int crcPosition = reader.Position();
    TByteReader crcReader(Frame, TByteOrder::LittleEndian, crcPosition);
    const uint16_t receivedCrc = crcReader.U16();
    if (!reader.Ok() || !crcReader.Ok())
        return TReplyCheck::Short;
    Reply.ReceivedCrc = receivedCrc;
    Reply.CalculatedCrc = Crc16(reinterpret_cast<const uint8_t*>(Frame.constData()), crcPosition);
    if (Reply.ReceivedCrc != Reply.CalculatedCrc)
        return TReplyCheck::Crc;
    // Filled only after the CRC matched; on TReplyCheck::Crc the caller finds just the function
    // code and both check values.
    Reply.ExceptionCode = exception ? thirdByte : 0;
    Reply.Data = data;
    return TReplyCheck::Ok;
}

QString ExceptionText(uint8_t Code)
{
    for (const auto& entry : ExceptionTexts) {
        if (entry.Code == Code)
            return QString::fromLatin1(entry.Text);
    }
    return QString::fromLatin1(UnknownExceptionText);
}

QString DecodeTag(const QByteArray& Data)
{
    // Zeros go first, so blanks that stood before zero padding end up last and are trimmed as
    // well.
    QByteArray characters = Data;
    characters.removeIf([](char c) { return c == 0; });
    return TrimRightSpaces(QString::fromLatin1(characters));
}

} // namespace ModbusRtu
