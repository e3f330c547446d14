/*
 * Converts the threshold curve descriptor body between its wire bytes and a struct, and checks
 * gain multipliers. Decoder and encoder walk the same fields in the same order, so a change to one
 * needs the same change in the other.
 */
#include "models/k700/engine/K700DescriptorPage.h"

#include "platform/ByteStream.h"

#include <cmath>

std::optional<TK700DescriptorBody> DecodeK700DescriptorBody(const QByteArray& Data, int Offset)
{
    // Subtracting the offset, instead of adding the size to it, cannot overflow for a large
    // offset. With offset 6 the data must hold at least 101 bytes.
    if (Offset < 0 || Data.size() - Offset < TK700DescriptorBody::Size)
        return std::nullopt;
    // The read order is the layout: 11 bytes up to Gain, 16 of multipliers, 10 of Aut fields, 18
    // of points and 40 of masks make 95.
    TByteReader r(Data, TByteOrder::LittleEndian, Offset);
    TK700DescriptorBody b;
    b.DistanceUnitCode = r.U8();
    b.InitedValue = r.U16();
    b.SetEnabled = r.U16();
    b.Fix = r.U16();
    b.TxPkAmplitude = r.U16();
    b.Gain = r.U16();
    for (float& m : b.GainMultipliers)
        m = r.F32();
    b.AutWidthRel = r.U16();
    b.AutHeightRel = r.U16();
    b.AutWidthAbs = r.F32();
    b.AutHeightAbs = r.U16();
    for (TK700DescriptorPoint& p : b.Main) {
        p.Distance = r.F32();
        p.DeviceAD = r.U16();
    }
    for (TK700DescriptorMask& m : b.Masks) {
        m.Distance = r.F32();
        m.DeviceAD = r.U16();
        m.Width = r.F32();
    }
    if (!r.Ok())
        return std::nullopt;
    return b;
}

QByteArray EncodeK700DescriptorBody(const TK700DescriptorBody& b)
{
    TByteWriter w(TByteOrder::LittleEndian);
    w.U8(b.DistanceUnitCode).U16(b.InitedValue).U16(b.SetEnabled).U16(b.Fix).U16(b.TxPkAmplitude).U16(b.Gain);
    for (float m : b.GainMultipliers)
        w.F32(m);
    w.U16(b.AutWidthRel).U16(b.AutHeightRel).F32(b.AutWidthAbs).U16(b.AutHeightAbs);
    for (const TK700DescriptorPoint& p : b.Main)
        w.F32(p.Distance).U16(p.DeviceAD);
    for (const TK700DescriptorMask& m : b.Masks)
        w.F32(m.Distance).U16(m.DeviceAD).F32(m.Width);
    return w.Data();
}

bool IsK700GainMultiplierAcceptable(int aIndex, double aValue)
{
    if (aIndex < 0 || aIndex >= static_cast<int>(K700DefaultGainMultipliers.size()))
        return false;
    // Index 1 accepts values up to 22.111; NaN fails both comparisons.
    return aValue > 0 && aValue <= K700DefaultGainMultipliers[static_cast<size_t>(aIndex)] + 20.0;
}
