#pragma once
// The body of a K700 threshold curve descriptor page (table 12): 95 bytes, read from data byte 6 of a
// command 144 reply and written after the table and page bytes of a command 145 request. Unlike the rest
// of HART, every multi-byte value inside it is little-endian; floats are IEEE singles.

#include <QByteArray>

#include <array>
#include <cstdint>
#include <optional>

struct TK700DescriptorPoint {
    float Distance = 0;
    uint16_t DeviceAD = 0;
};

struct TK700DescriptorMask {
    float Distance = 0;
    uint16_t DeviceAD = 0;
    float Width = 0;
};

struct TK700DescriptorBody {
    static constexpr int Size = 95;

    uint8_t DistanceUnitCode = 0;
    uint16_t InitedValue = 0;
    uint16_t SetEnabled = 0; // 1: the set is enabled
    uint16_t Fix = 0;
    uint16_t TxPkAmplitude = 0;
    uint16_t Gain = 0;
    std::array<float, 4> GainMultipliers {};
    uint16_t AutWidthRel = 0;
    uint16_t AutHeightRel = 0;
    float AutWidthAbs = 0;
    uint16_t AutHeightAbs = 0;
    std::array<TK700DescriptorPoint, 3> Main {}; // start, mid, end
    std::array<TK700DescriptorMask, 4> Masks {};
};

// The body at Offset of Data; nothing when fewer than 95 bytes are there.
std::optional<TK700DescriptorBody> DecodeK700DescriptorBody(const QByteArray& Data, int Offset);
// The 95 bytes of a body.
QByteArray EncodeK700DescriptorBody(const TK700DescriptorBody& Body);

// The gain multipliers' defaults; a multiplier is acceptable when above 0 and not above its default + 20.
constexpr std::array<double, 4> K700DefaultGainMultipliers { 1.0, 2.111, 4.4, 8.927 };
bool IsK700GainMultiplierAcceptable(int aIndex, double aValue);
