// Commands of the maker's echo-measuring transmitters on a simulated device: device tables read by pages
// (144: parameter table, level-to-volume table), page writes echoed (145), sweep start (201), the
// sweep-control block (202, 203) and the feature-flags word (206). Every reply begins with the error and
// status words.

#include "SimMakerSupport.h"

#include <cmath>

namespace hartsim {

namespace {

constexpr uint8_t TableInvalidSelection = 2;
constexpr uint8_t TableAccessRestricted = 16;
constexpr int TableParamsPerPage = 10;
constexpr int TablePairsPerPage = 10;

QByteArray PageHead(const SimMaker& M, uint8_t Table, uint8_t Page)
{
    QByteArray out = MakerErrStat(M);
    out.append(static_cast<char>(Table));
    out.append(static_cast<char>(Page));
    return out;
}

// Ten records of attribute, unit code and value (an integer for attribute 17); a slot past P101 is empty.
QByteArray ParamPage(const SimMaker& M, uint8_t Page)
{
    QByteArray out = PageHead(M, 0, Page);
    for (int i = 0; i < TableParamsPerPage; ++i) {
        const int number = TableParamsPerPage * Page + i;
        if (number >= SimMaker::ParamCount) {
            out.append(QByteArray(6, '\0'));
            continue;
        }
        const SimMakerParam& p = M.Params[static_cast<size_t>(number)];
        out.append(static_cast<char>(p.Attribute));
        out.append(static_cast<char>(p.UnitCode));
        if (p.Attribute == 17)
            PutU32(out, static_cast<uint32_t>(std::llround(p.Value)));
        else
            PutFloat(out, static_cast<float>(p.Value));
    }
    return out;
}

QByteArray VMTPage(const SimMaker& M, uint8_t Page)
{
    QByteArray out = PageHead(M, 1, Page);
    out.append(static_cast<char>(M.VMT.size()));
    out.append(static_cast<char>(M.VMTInputUnit));
    out.append(static_cast<char>(M.VMTOutputUnit));
    for (int i = 0; i < TablePairsPerPage; ++i) {
        const SimVMTPair pair = M.VMT.value(TablePairsPerPage * Page + i);
        PutFloat(out, pair.Input);
        PutFloat(out, pair.Output);
    }
    return out;
}

SimReply ReadTablePage(SimDevice&, SimMaker& M, const QByteArray& Data)
{
    const uint8_t table = MakerByte(Data, 0);
    const uint8_t page = MakerByte(Data, 1);
    if (table == 0 && page * TableParamsPerPage < SimMaker::ParamCount)
        return MakerOk(ParamPage(M, page));
    if (table == 1 && (page == 0 || page * TablePairsPerPage < M.VMT.size()))
        return MakerOk(VMTPage(M, page));
    return SimReply::Error(TableInvalidSelection);
}

SimReply WriteTablePage(SimDevice&, SimMaker& M, const QByteArray& Data)
{
    return MakerOk(PageHead(M, MakerByte(Data, 0), MakerByte(Data, 1)));
}

SimReply StartSweep(SimDevice&, SimMaker& M, const QByteArray& Data)
{
    const uint8_t mode = MakerByte(Data, 0);
    M.SweepRequests.append(mode);
    // One-shot modes count their cycles in the low seven bits; 255 returns to continuous sweeping.
    M.SweepCycles = mode == 255 ? 255 : static_cast<uint8_t>(mode & 0x7F);
    QByteArray out = MakerErrStat(M);
    out.append(static_cast<char>(M.SweepCycles));
    return MakerOk(out);
}

QByteArray SweepBlock(const SimMaker& M)
{
    const SimSweepControl& s = M.Sweep;
    QByteArray out = MakerErrStat(M);
    out.append(static_cast<char>(s.SensorIndex));
    PutU32(out, s.FrequencyInHz);
    out.append(static_cast<char>(s.AverageNumber));
    PutU16(out, s.LongSweepLength);
    PutU16(out, s.LongWindowPos);
    PutU16(out, s.LongDamping);
    out.append(static_cast<char>(s.LongDrivePulses));
    out.append(static_cast<char>(s.LongDeplPulses));
    out.append(static_cast<char>(s.LongEnergy));
    out.append(static_cast<char>(s.LongFixGain));
    PutU16(out, s.ShortSweepLength);
    PutU16(out, s.ShortWindowPos);
    PutU16(out, s.ShortDamping);
    out.append(static_cast<char>(s.ShortDrivePulses));
    out.append(static_cast<char>(s.ShortDeplPulses));
    out.append(static_cast<char>(s.ShortEnergy));
    out.append(static_cast<char>(s.ShortFixGain));
    PutU16(out, s.LongSamplingOffset);
    PutU16(out, s.ShortSamplingOffset);
    return out;
}

// The value of the sweep block that a control index of command 203 names; false for an unknown index.
bool SetSweepValue(SimSweepControl& S, uint8_t Index, uint32_t Value)
{
    const auto u16 = static_cast<uint16_t>(Value);
    const auto u8 = static_cast<uint8_t>(Value);
    switch (Index) {
    case 0:
        S.LongSweepLength = u16;
        break;
    case 1:
        S.LongWindowPos = u16;
        break;
    case 2:
        S.LongDamping = u16;
        break;
    case 3:
        S.FrequencyInHz = Value;
        break;
    case 4:
        S.LongDrivePulses = u8;
        break;
    case 5:
        S.LongDeplPulses = u8;
        break;
    case 6:
        S.LongEnergy = u8;
        break;
    case 7:
        S.AverageNumber = u8;
        break;
    case 8:
        S.LongFixGain = u8;
        break;
    case 128:
        S.ShortSweepLength = u16;
        break;
    case 129:
        S.ShortWindowPos = u16;
        break;
    case 130:
        S.ShortDamping = u16;
        break;
    case 132:
        S.ShortDrivePulses = u8;
        break;
    case 133:
        S.ShortDeplPulses = u8;
        break;
    case 134:
        S.ShortEnergy = u8;
        break;
    case 136:
        S.ShortFixGain = u8;
        break;
    default:
        return false;
    }
    return true;
}

SimReply WriteSweepControl(SimDevice&, SimMaker& M, const QByteArray& Data)
{
    const uint32_t value = static_cast<uint32_t>(MakerU16(Data, 1)) << 16 | MakerU16(Data, 3);
    if (!SetSweepValue(M.Sweep, MakerByte(Data, 0), value))
        return SimReply::Error(TableInvalidSelection);
    return MakerOk(SweepBlock(M));
}

// A read (all four bytes 0) answers the word; a write needs the family's access code and a remote mode
// and sets one digit's field.
SimReply FeatureFlags(SimDevice&, SimMaker& M, const QByteArray& Data)
{
    const uint16_t code = MakerU16(Data, 0);
    const uint8_t index = MakerByte(Data, 2);
    const uint8_t value = MakerByte(Data, 3);
    const bool read = code == 0 && index == 0 && value == 0;
    if (!read) {
        if (code != M.FeatureFlagsAccessCode || !M.InRemoteMode())
            return SimReply::Error(TableAccessRestricted);
        const SimFeatureDigit* digit = nullptr;
        for (const SimFeatureDigit& d : M.FeatureDigits)
            if (d.ID == index)
                digit = &d;
        if (!digit || digit->Width == 0 || digit->Width > 8 || digit->StartBit + 1 < digit->Width)
            return SimReply::Error(TableInvalidSelection);
        const unsigned shift = 8u * digit->Byte + digit->StartBit + 1u - digit->Width;
        const uint32_t mask = ((1u << digit->Width) - 1u) << shift;
        M.FeatureFlags = (M.FeatureFlags & ~mask) | ((static_cast<uint32_t>(value) << shift) & mask);
    }
    QByteArray out = MakerErrStat(M);
    out.append(static_cast<char>(index));
    PutU32(out, M.FeatureFlags);
    return MakerOk(out);
}

} // namespace

void RegisterMakerTableCommands(SimDevice& Device)
{
    SetMakerCommand(Device, 144, 2, MakerAccess::Any, false, ReadTablePage);
    SetMakerCommand(Device, 145, 2, MakerAccess::Remote, true, WriteTablePage);
    SetMakerCommand(Device, 201, 1, MakerAccess::Any, false, StartSweep);
    SetMakerCommand(Device, 202, 0, MakerAccess::Any, false,
        [](SimDevice&, SimMaker& M, const QByteArray&) { return MakerOk(SweepBlock(M)); });
    SetMakerCommand(Device, 203, 5, MakerAccess::Remote, true, WriteSweepControl);
    SetMakerCommand(Device, 206, 4, MakerAccess::Any, false, FeatureFlags);
}

} // namespace hartsim
