/*
 * Turns fixed-width binary fields into numbers and back, in the byte order chosen when the reader
 * or writer is built. The reader's numeric methods all go through ReadUnsigned, which checks the
 * remaining length, assembles the value and moves FPos; a failed read yields 0 and leaves FPos
 * where it was. The writer only appends to FData, and its multi-byte numbers go through
 * WriteUnsigned.
 */
#include "platform/ByteStream.h"

#include <cstring>

TByteReader::TByteReader(const QByteArray& Data, TByteOrder Order, int Start)
    : FData(Data)
    , FOrder(Order)
    , FPos(Start)
{
    // Start may equal the size: that is a valid reader with nothing left.
    FOk = Start >= 0 && Start <= Data.size();
    if (!FOk)
        FPos = 0;
}

void TByteReader::Seek(int Position)
{
    if (!FOk || Position < 0 || Position > FData.size())
        FOk = false;
    else
        FPos = Position;
}

void TByteReader::Skip(int Count)
{
    if (!Has(Count))
        FOk = false;
    else
        FPos += Count;
}

uint64_t TByteReader::ReadUnsigned(int Size)
{
    if (!Has(Size)) {
        FOk = false;
        return 0;
    }
    uint64_t value = 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(FData.constData()) + FPos;
    for (int i = 0; i < Size; ++i) {
        // For the bytes 12 34 (hex) big-endian takes index 0, then 1 and gives 0x1234;
        // little-endian takes 1, then 0 and gives 0x3412.
        const int index = FOrder == TByteOrder::BigEndian ? i : Size - 1 - i;
        value = (value << 8) | bytes[index];
    }
    FPos += Size;
    return value;
}

uint8_t TByteReader::U8()
{
    return static_cast<uint8_t>(ReadUnsigned(1));
}

uint16_t TByteReader::U16()
{
    return static_cast<uint16_t>(ReadUnsigned(2));
}

uint32_t TByteReader::U24()
{
    return static_cast<uint32_t>(ReadUnsigned(3));
}

uint32_t TByteReader::U32()
{
    return static_cast<uint32_t>(ReadUnsigned(4));
}

float TByteReader::F32()
{
    const uint32_t bits = U32();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double TByteReader::F64()
{
    const uint64_t bits = ReadUnsigned(8);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QByteArray TByteReader::Bytes(int Count)
{
    if (!Has(Count)) {
        FOk = false;
        // A Count of 0 gives an empty array as well, so only Ok() tells the two apart.
        return {};
    }
    QByteArray result = FData.mid(FPos, Count);
    FPos += Count;
    return result;
}

TByteWriter& TByteWriter::U8(uint8_t Value)
{
    FData.append(static_cast<char>(Value));
    return *this;
}

TByteWriter& TByteWriter::WriteUnsigned(uint64_t Value, int Size)
{
    for (int i = 0; i < Size; ++i) {
        // With Size 3 the shifts are 16, 8, 0 for big-endian and 0, 8, 16 for little-endian.
        const int shift = FOrder == TByteOrder::BigEndian ? (Size - 1 - i) * 8 : i * 8;
        FData.append(static_cast<char>((Value >> shift) & 0xFF));
    }
    return *this;
}

TByteWriter& TByteWriter::F32(float Value)
{
    uint32_t bits;
    std::memcpy(&bits, &Value, sizeof bits);
    return U32(bits);
}

TByteWriter& TByteWriter::F64(double Value)
{
    uint64_t bits;
    std::memcpy(&bits, &Value, sizeof bits);
    return WriteUnsigned(bits, 8);
}

TByteWriter& TByteWriter::Bytes(const QByteArray& Value)
{
    FData.append(Value);
    return *this;
}
