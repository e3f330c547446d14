#pragma once
// Bounds-checked readers and writers of binary fields: big-endian for HART, little-endian for the
// sub-command and page formats. A read past the end never touches memory: it fails and the reader stays
// failed, so a parser checks Ok() once at the end (or Remaining() up front).

#include <QByteArray>

#include <cstdint>

enum class TByteOrder { BigEndian, LittleEndian };

class TByteReader {
public:
    explicit TByteReader(const QByteArray& Data, TByteOrder Order = TByteOrder::BigEndian, int Start = 0);

    bool Ok() const { return FOk; }
    int Position() const { return FPos; }
    int Remaining() const { return FOk ? static_cast<int>(FData.size()) - FPos : 0; }
    bool Has(int Count) const { return FOk && Count >= 0 && Remaining() >= Count; }
    void Seek(int Position);
    void Skip(int Count);

    uint8_t U8();
    uint16_t U16();
    uint32_t U24();
    uint32_t U32();
    int16_t I16() { return static_cast<int16_t>(U16()); }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float F32();
    double F64();
    QByteArray Bytes(int Count);

private:
    uint64_t ReadUnsigned(int Size);
    const QByteArray FData;
    TByteOrder FOrder;
    int FPos;
    bool FOk = true;
};

class TByteWriter {
public:
    explicit TByteWriter(TByteOrder Order = TByteOrder::BigEndian)
        : FOrder(Order)
    {
    }

    TByteWriter& U8(uint8_t Value);
    TByteWriter& U16(uint16_t Value) { return WriteUnsigned(Value, 2); }
    TByteWriter& U24(uint32_t Value) { return WriteUnsigned(Value & 0xFFFFFF, 3); }
    TByteWriter& U32(uint32_t Value) { return WriteUnsigned(Value, 4); }
    TByteWriter& I16(int16_t Value) { return U16(static_cast<uint16_t>(Value)); }
    TByteWriter& I32(int32_t Value) { return U32(static_cast<uint32_t>(Value)); }
    TByteWriter& F32(float Value);
    TByteWriter& F64(double Value);
    TByteWriter& Bytes(const QByteArray& Value);

    const QByteArray& Data() const { return FData; }

private:
    TByteWriter& WriteUnsigned(uint64_t Value, int Size);
    TByteOrder FOrder;
    QByteArray FData;
};
