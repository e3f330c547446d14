// Commands of the maker's echo-measuring transmitters on a simulated device: device tables read by pages
// (144: parameter table, level-to-volume table, echo list, four echo maps), page writes echoed (145), echo
// pairs (136), extended device variables (141), TOT1 cleared (137), the simulation mode (180), sweep start
// (201), the sweep-control block (202, 203) and the feature-flags word (206). Every reply begins with the
// error and status words.

#include "SimMakerSupport.h"

#include <cmath>
#include <utility>

namespace hartsim {

namespace {

constexpr uint8_t TableInvalidSelection = 2;
constexpr uint8_t TableAccessRestricted = 16;
constexpr int TableParamsPerPage = 10;
constexpr int TablePairsPerPage = 10;
constexpr int TableSamplesPerPage = 80;
constexpr uint16_t TableSimulationStatusBit = 0x0020;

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
        PutMakerParamValue(out, M, number);
    }
    return out;
}

// A page of ten float pairs behind its three head bytes (count and two more); pair i is entry 10 x page + i,
// past the end zeros.
template <class Entry, class Pair>
QByteArray PairPage(const SimMaker& M, uint8_t Table, uint8_t Page, const QList<Entry>& Entries, uint8_t Second,
    uint8_t Third, Pair&& Values)
{
    QByteArray out = PageHead(M, Table, Page);
    out.append(static_cast<char>(Entries.size()));
    out.append(static_cast<char>(Second));
    out.append(static_cast<char>(Third));
    for (int i = 0; i < TablePairsPerPage; ++i) {
        const auto [first, second] = Values(Entries.value(TablePairsPerPage * Page + i));
        PutFloat(out, first);
        PutFloat(out, second);
    }
    return out;
}

QByteArray VMTPage(const SimMaker& M, uint8_t Page)
{
    return PairPage(M, 1, Page, M.VMT, M.VMTInputUnit, M.VMTOutputUnit,
        [](const SimVMTPair& P) { return std::pair(P.Input, P.Output); });
}

QByteArray EchoListPage(const SimMaker& M, uint8_t Page)
{
    return PairPage(M, 3, Page, M.EchoList, M.EchoSelectedPeak, M.EchoUnit,
        [](const SimEcho& E) { return std::pair(E.Distance, E.Amplitude); });
}

// The simulator's own packing of two 12-bit samples into three bytes: low byte of the first, the high
// nibbles of both (second above first), low byte of the second.
void PackSamplePair(QByteArray& Out, uint16_t First, uint16_t Second)
{
    Out.append(static_cast<char>(First & 0xFF));
    Out.append(static_cast<char>(((Second >> 8) & 0x0F) << 4 | ((First >> 8) & 0x0F)));
    Out.append(static_cast<char>(Second & 0xFF));
}

QByteArray EchoMapPage(const SimMaker& M, uint8_t Table, uint8_t Page)
{
    const QList<uint16_t>& samples = M.EchoSamples[static_cast<size_t>(Table - 4)];
    QByteArray out = PageHead(M, Table, Page);
    PutU16(out, static_cast<uint16_t>(samples.size()));
    for (int i = 0; i < TableSamplesPerPage; i += 2) {
        const int at = TableSamplesPerPage * Page + i;
        PackSamplePair(out, samples.value(at), samples.value(at + 1));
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
    if (table == 3 && (page == 0 || page * TablePairsPerPage < M.EchoList.size()))
        return MakerOk(EchoListPage(M, page));
    if (table >= 4 && table <= 7
        && (page == 0 || page * TableSamplesPerPage < M.EchoSamples[static_cast<size_t>(table - 4)].size()))
        return MakerOk(EchoMapPage(M, table, page));
    return SimReply::Error(TableInvalidSelection);
}

// Pair k of the echo list, or record k of the echo map for the echo-map transmitters; 0 gives the size.
SimReply ReadEchoPair(SimDevice& D, SimMaker& M, const QByteArray& Data)
{
    const QList<SimEcho>& echoes = M.EchoMapDeviceTypes.contains(D.Identity.DeviceType) ? M.EchoMap : M.EchoList;
    const uint8_t k = MakerByte(Data, 0);
    if (k > echoes.size())
        return SimReply::Error(TableInvalidSelection);
    const SimEcho echo = k == 0 ? SimEcho {} : echoes[k - 1];
    QByteArray out = MakerErrStat(M);
    out.append(static_cast<char>(echoes.size()));
    out.append(static_cast<char>(k));
    out.append(static_cast<char>(M.EchoSelectedPeak));
    out.append(static_cast<char>(M.EchoUnit));
    PutFloat(out, echo.Distance);
    PutFloat(out, echo.Amplitude);
    return MakerOk(out);
}

// P84 simulation mode (0 off), P85 cycle time, P86 and P87 the trip points; the status word reports the
// simulation while P84 is not 0.
SimReply SimulationMode(SimDevice&, SimMaker& M, const QByteArray& Data)
{
    M.Params[84].Value = MakerU16(Data, 0);
    M.Params[85].Value = MakerU16(Data, 2);
    M.Params[86].Value = GetFloat(Data, 4);
    M.Params[87].Value = GetFloat(Data, 8);
    if (M.Params[84].Value != 0)
        M.StatusWord |= TableSimulationStatusBit;
    else
        M.StatusWord &= static_cast<uint16_t>(~TableSimulationStatusBit);
    QByteArray out = MakerErrStat(M);
    PutU16(out, static_cast<uint16_t>(M.Params[84].Value));
    PutU16(out, static_cast<uint16_t>(M.Params[85].Value));
    PutFloat(out, static_cast<float>(M.Params[86].Value));
    PutFloat(out, static_cast<float>(M.Params[87].Value));
    return MakerOk(out);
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
    SetMakerCommand(Device, 136, 1, MakerAccess::Any, false, ReadEchoPair);
    SetMakerCommand(Device, 137, 0, MakerAccess::Remote, true, [](SimDevice&, SimMaker& M, const QByteArray&) {
        M.TOT1 = 0;
        return MakerOk(MakerErrStat(M));
    });
    SetMakerCommand(Device, 141, 0, MakerAccess::Any, false,
        [](SimDevice&, SimMaker& M, const QByteArray&) { return MakerOk(MakerErrStat(M) + M.DeviceVariablesExt); });
    SetMakerCommand(Device, 144, 2, MakerAccess::Any, false, ReadTablePage);
    SetMakerCommand(Device, 180, 12, MakerAccess::Remote, true, SimulationMode);
    SetMakerCommand(Device, 145, 2, MakerAccess::Remote, true, WriteTablePage);
    SetMakerCommand(Device, 201, 1, MakerAccess::Any, false, StartSweep);
    SetMakerCommand(Device, 202, 0, MakerAccess::Any, false,
        [](SimDevice&, SimMaker& M, const QByteArray&) { return MakerOk(SweepBlock(M)); });
    SetMakerCommand(Device, 203, 5, MakerAccess::Remote, true, WriteSweepControl);
    SetMakerCommand(Device, 206, 4, MakerAccess::Any, false, FeatureFlags);
}

} // namespace hartsim
