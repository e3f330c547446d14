/*
 * Takes master requests off a byte stream, builds the bytes of slave replies, and supplies the
 * big-endian and packed-text helpers for reply data. The reader keeps unread bytes between calls:
 * Feed appends, and TakeRequest takes at most one whole request off the front, so a caller that
 * wants them all asks until nothing comes. Both directions use the same XOR checksum, which starts
 * at the delimiter and leaves the preambles out.
 */
#include "SimFrame.h"

#include <QStringList>

#include <cstring>

namespace hartsim {

namespace {

constexpr uint8_t Preamble = 0xFF;

// Where char is signed, 0xFF would read as -1 and never equal Preamble; the cast prevents that.
uint8_t At(const QByteArray& Bytes, int Index)
{
    return static_cast<uint8_t>(Bytes.at(Index));
}

} // namespace

// To is exclusive and may lie past the end. Over a frame with its checksum the result is 0: 02 00
// 00 00 sums to 02, and with that byte added to 0.
uint8_t SimXor(const QByteArray& Bytes, int From, int To)
{
    uint8_t sum = 0;
    for (int i = From; i < To && i < Bytes.size(); ++i)
        sum ^= At(Bytes, i);
    return sum;
}

std::optional<SimRequest> SimRequestReader::TakeRequest()
{
    while (true) {
        // Count the preambles in front; a frame needs two or more before its delimiter.
        int start = 0;
        while (start < FBuffer.size() && At(FBuffer, start) != Preamble)
            ++start;
        if (start > 0) {
            FSkipped << QStringLiteral("dropped %1 byte(s) before the preambles").arg(start);
            FBuffer.remove(0, start);
        }
        int preambles = 0;
        while (preambles < FBuffer.size() && At(FBuffer, preambles) == Preamble)
            ++preambles;
        // An empty buffer ends here too. Preambles without a delimiter stay, and count towards the
        // frame once more bytes come.
        if (preambles == FBuffer.size())
            return std::nullopt;
        const uint8_t delimiter = At(FBuffer, preambles);
        // Slave frames (0x06 and 0x86) are turned away here as well. Only the preambles and the
        // delimiter go; the next pass drops what follows up to the next 0xFF.
        if (preambles < 2 || (delimiter != 0x02 && delimiter != 0x82)) {
            FSkipped << QStringLiteral("dropped a frame with delimiter %1 after %2 preamble(s)")
                            .arg(delimiter, 2, 16, QLatin1Char('0'))
                            .arg(preambles);
            FBuffer.remove(0, preambles + 1);
            continue;
        }
        const bool longFrame = delimiter == 0x82;
        // Delimiter, address, command and byte count: 1 + 5 + 1 + 1 or 1 + 1 + 1 + 1. A short
        // request without data is thus 5 bytes after the preambles, checksum included.
        const int header = longFrame ? 8 : 4;
        if (FBuffer.size() < preambles + header)
            return std::nullopt;
        const int byteCount = At(FBuffer, preambles + header - 1);
        const int total = preambles + header + byteCount + 1;
        if (FBuffer.size() < total)
            return std::nullopt;
        const QByteArray raw = FBuffer.left(total);
        // The frame leaves the buffer before its checksum is tested, so a bad one is not read
        // again.
        FBuffer.remove(0, total);
        if (SimXor(raw, preambles, total) != 0) {
            FSkipped << QStringLiteral("ignored a request with a bad checksum");
            continue;
        }
        SimRequest request;
        request.Raw = raw;
        request.Preambles = preambles;
        request.LongFrame = longFrame;
        const uint8_t address = At(raw, preambles + 1);
        request.FromPrimary = (address & 0x80) != 0;
        if (longFrame) {
            request.LongAddress = raw.mid(preambles + 1, 5);
            // The burst bit goes together with the master bit, as in SimDevice::LongAddress, which
            // this is compared with.
            request.LongAddress[0] = static_cast<char>(address & 0x3F);
        } else {
            request.PollingAddress = address & 0x3F;
        }
        request.Command = At(raw, preambles + header - 2);
        request.Data = raw.mid(preambles + header, byteCount);
        return request;
    }
}

QStringList SimRequestReader::TakeSkipped()
{
    QStringList result;
    result.swap(FSkipped);
    return result;
}

QByteArray EncodeSimReply(const SimReplyFrame& Reply)
{
    QByteArray frame;
    const uint8_t masterBits = static_cast<uint8_t>((Reply.ToPrimary ? 0x80 : 0) | (Reply.BurstMode ? 0x40 : 0));
    if (Reply.LongFrame) {
        frame.append(char(0x86));
        // Filling or cutting to five bytes keeps the byte count at the place where
        // SimDevice::Answer looks for it.
        QByteArray address = Reply.LongAddress.leftJustified(5, '\0', true);
        address[0] = static_cast<char>((At(address, 0) & 0x3F) | masterBits);
        frame.append(address);
    } else {
        frame.append(char(0x06));
        frame.append(static_cast<char>((Reply.PollingAddress & 0x3F) | masterBits));
    }
    frame.append(static_cast<char>(Reply.Command));
    // The two status bytes count as well, so this one byte can declare 253 data bytes at the most.
    frame.append(static_cast<char>(Reply.Data.size() + 2));
    frame.append(static_cast<char>(Reply.FirstByte));
    frame.append(static_cast<char>(Reply.StatusByte));
    frame.append(Reply.Data);
    frame.append(static_cast<char>(SimXor(frame, 0, int(frame.size()))));
    return QByteArray(Reply.Preambles, char(Preamble)) + frame;
}

QByteArray SimPackASCII(const QString& Text, int Bytes)
{
    // Only whole groups of three bytes are written: 6 bytes hold 8 characters, and 7 bytes hold no
    // more.
    const int characters = Bytes / 3 * 4;
    const QByteArray latin = Text.toUpper().toLatin1().leftJustified(characters, ' ', true);
    QByteArray out;
    for (int i = 0; i < characters; i += 4) {
        uint32_t bits = 0;
        // Six bits of each character are kept, so "ABCD" becomes 1, 2, 3, 4 and goes out as 04 20
        // C4.
        for (int k = 0; k < 4; ++k)
            bits = bits << 6 | (At(latin, i + k) & 0x3F);
        out.append(static_cast<char>(bits >> 16));
        out.append(static_cast<char>(bits >> 8));
        out.append(static_cast<char>(bits));
    }
    return out;
}

QString SimUnpackASCII(const QByteArray& Bytes)
{
    QString text;
    // One or two bytes left over at the end are ignored, and padding spaces stay in the text.
    for (int i = 0; i + 3 <= Bytes.size(); i += 3) {
        const uint32_t bits = uint32_t(At(Bytes, i)) << 16 | uint32_t(At(Bytes, i + 1)) << 8 | At(Bytes, i + 2);
        for (int k = 3; k >= 0; --k) {
            const uint8_t code = (bits >> (k * 6)) & 0x3F;
            // Codes below 0x20 get back the bit that packing dropped: 1 becomes 'A', while 0x31 is
            // already '1'.
            text += QChar(code < 0x20 ? code + 0x40 : code);
        }
    }
    return text;
}

void PutU16(QByteArray& Out, uint16_t Value)
{
    Out.append(static_cast<char>(Value >> 8));
    Out.append(static_cast<char>(Value));
}

void PutU24(QByteArray& Out, uint32_t Value)
{
    // The top eight bits of Value are dropped.
    Out.append(static_cast<char>(Value >> 16));
    PutU16(Out, static_cast<uint16_t>(Value));
}

void PutU32(QByteArray& Out, uint32_t Value)
{
    PutU16(Out, static_cast<uint16_t>(Value >> 16));
    PutU16(Out, static_cast<uint16_t>(Value));
}

void PutFloat(QByteArray& Out, float Value)
{
    uint32_t bits;
    // Copies the bit pattern without converting the number: 1.5 goes out as 3F C0 00 00.
    std::memcpy(&bits, &Value, sizeof bits);
    PutU32(Out, bits);
}

void PutUnitFloat(QByteArray& Out, uint8_t UnitCode, float Value)
{
    Out.append(static_cast<char>(UnitCode));
    PutFloat(Out, Value);
}

float GetFloat(const QByteArray& In, int Offset)
{
    // Data that end too early read as 0, which the caller cannot tell from a real zero.
    if (Offset < 0 || Offset + 4 > In.size())
        return 0.0f;
    const uint32_t bits = uint32_t(At(In, Offset)) << 24 | uint32_t(At(In, Offset + 1)) << 16
        | uint32_t(At(In, Offset + 2)) << 8 | At(In, Offset + 3);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace hartsim
