// The maker's device-specific commands of a simulated device of manufacturer 151. Every reply begins with
// the error and status words (command 139 puts the password it took in front of them). Writing commands
// need a remote mode, entered with command 130 and the device's password (a user-locked device refuses them
// as write-protected until then); the calibration commands need a calibration mode, the factory reset the
// sensor calibration mode.

#include "SimDevice.h"
#include "SimMakerSupport.h"
#include "SimUnits.h"

#include <algorithm>
#include <cmath>

namespace hartsim {

namespace {

constexpr uint8_t MakerInvalidSelection = 2;
constexpr uint8_t MakerTooFewDataBytes = 5;
constexpr uint8_t MakerWriteProtected = 7;
constexpr uint8_t MakerAccessRestricted = 16;
constexpr uint8_t MakerNotImplemented = 64;
constexpr uint8_t MakerIntegerAttribute = 17;
constexpr uint8_t MakerLearnBit = 0x80;
constexpr uint8_t MakerRestoreSensorTable = 255;

using Access = MakerAccess;

uint32_t MakerU24(const QByteArray& Data, int Index)
{
    return uint32_t(MakerByte(Data, Index)) << 16 | uint32_t(MakerU16(Data, Index + 1));
}

QByteArray ErrStat(const SimMaker& M)
{
    return MakerErrStat(M);
}

SimReply Ok(const QByteArray& Data)
{
    return MakerOk(Data);
}

bool Allowed(const SimMaker& M, Access Needed)
{
    switch (Needed) {
    case Access::Any:
        return true;
    case Access::Remote:
        return M.InRemoteMode();
    case Access::Calibration:
        return M.InCalibrationMode();
    case Access::SensorCalibration:
        return M.RemoteMode == 170;
    }
    return false;
}

} // namespace

uint8_t MakerByte(const QByteArray& Data, int Index)
{
    return static_cast<uint8_t>(Data[Index]);
}

uint16_t MakerU16(const QByteArray& Data, int Index)
{
    return static_cast<uint16_t>(MakerByte(Data, Index) << 8 | MakerByte(Data, Index + 1));
}

QByteArray MakerErrStat(const SimMaker& M)
{
    QByteArray out;
    PutU16(out, M.ErrorWord);
    PutU16(out, M.ReportedStatus());
    return out;
}

void PutMakerParamValue(QByteArray& Out, const SimMaker& M, int Number)
{
    const SimMakerParam& param = M.Params.at(static_cast<size_t>(Number));
    const std::optional<uint32_t> bits = M.ParamBits.at(static_cast<size_t>(Number));
    if (param.Attribute == MakerIntegerAttribute)
        PutU32(Out, static_cast<uint32_t>(std::llround(param.Value)));
    else if (bits)
        PutU32(Out, *bits);
    else
        PutFloat(Out, static_cast<float>(param.Value));
}

SimReply MakerOk(const QByteArray& Data)
{
    return { 0, Data, false };
}

void SetMakerCommand(
    SimDevice& Device, uint8_t Command, int Needs, MakerAccess Needed, bool Change, MakerHandler Handle)
{
    Device.SetHandler(Command, [=](SimDevice& D, const SimRequest& R) {
        if (!SimMaker::AnswersMakerCommands(D.Identity.ManufacturerID))
            return SimReply::Error(MakerNotImplemented);
        if (R.Data.size() < Needs)
            return SimReply::Error(MakerTooFewDataBytes);
        if (!Allowed(D.Maker, Needed))
            return SimReply::Error(D.Maker.Locked() ? MakerWriteProtected : MakerAccessRestricted);
        SimReply reply = Handle(D, D.Maker, R.Data);
        if (Change && reply.ResponseCode == 0)
            D.ConfigurationChanged();
        return reply;
    });
}

namespace {

void SetMaker(SimDevice& Device, uint8_t Command, int Needs, Access Needed, bool Change, MakerHandler Handle)
{
    SetMakerCommand(Device, Command, Needs, Needed, Change, std::move(Handle));
}

// ---- Parameters ----

QByteArray ParamReply(const SimMaker& M, uint8_t Number)
{
    const SimMakerParam& p = M.Params[Number];
    QByteArray out = ErrStat(M);
    out.append(static_cast<char>(Number));
    out.append(static_cast<char>(p.Attribute));
    out.append(static_cast<char>(p.UnitCode));
    PutMakerParamValue(out, M, Number);
    return out;
}

SimReply ReadParam(SimDevice&, SimMaker& M, const QByteArray& Data)
{
    const uint8_t number = MakerByte(Data, 0);
    if (number >= SimMaker::ParamCount)
        return SimReply::Error(MakerInvalidSelection);
    return Ok(ParamReply(M, number));
}

SimReply WriteParam(SimDevice& Device, SimMaker& M, const QByteArray& Data)
{
    const uint8_t number = MakerByte(Data, 0);
    if (number >= SimMaker::ParamCount)
        return SimReply::Error(MakerInvalidSelection);
    SimMakerParam& p = M.Params[number];
    const double old = p.Value;
    const float value = GetFloat(Data, 1);
    M.ParamBits[number].reset();
    // An integer parameter takes the written single as a whole number.
    p.Value
        = p.Attribute == MakerIntegerAttribute ? static_cast<double>(std::llround(value)) : static_cast<double>(value);
    if (M.OnParamWritten)
        M.OnParamWritten(Device, number, old);
    return Ok(ParamReply(M, number));
}

// ---- Remote modes and passwords ----

SimReply EnterExit(SimDevice&, SimMaker& M, const QByteArray& Data)
{
    const uint16_t password = MakerU16(Data, 0);
    const uint8_t mode = MakerByte(Data, 2);
    M.ModeRequests.append(mode);
    switch (mode) {
    case 0: // leave, keeping what was written
        M.RemoteMode = 0;
        break;
    case 2: // leave without keeping
        if (M.InRemoteMode()) {
            M.Params = M.ParamsAtEntry;
            M.VMT = M.VMTAtEntry;
        }
        M.RemoteMode = 0;
        break;
    case 1:
    case 85:
    case 170:
        // A wrong password leaves the device where it was; the lock bit of the reply tells the master.
        if (M.Password != 0 && password != M.Password)
            return Ok(ErrStat(M));
        if (!M.InRemoteMode()) {
            M.ParamsAtEntry = M.Params;
            M.VMTAtEntry = M.VMT;
        }
        M.RemoteMode = mode;
        break;
    default:
        return SimReply::Error(MakerInvalidSelection);
    }
    return Ok(ErrStat(M));
}

SimReply WritePassword(SimDevice&, SimMaker& M, const QByteArray& Data)
{
    M.Password = MakerU16(Data, 0);
    return Ok(Data.left(2) + ErrStat(M));
}

SimReply WriteDeviceID(SimDevice& D, SimMaker& M, const QByteArray& Data)
{
    // The access code comes first when the master sends one (five data bytes), else only the ID.
    const bool withCode = Data.size() >= 5;
    if (M.DevIDAccessCode != 0 && (!withCode || MakerU16(Data, 0) != M.DevIDAccessCode))
        return SimReply::Error(MakerAccessRestricted);
    D.Identity.DeviceID = MakerU24(Data, withCode ? 2 : 0);
    QByteArray out = ErrStat(M);
    PutU24(out, D.Identity.DeviceID);
    return Ok(out);
}

SimReply FactoryReset(SimDevice&, SimMaker& M, const QByteArray& Data)
{
    const uint8_t mode = MakerByte(Data, 0);
    if (MakerU16(Data, 1) != M.FactoryResetAccessCode)
        return SimReply::Error(MakerAccessRestricted);
    if (mode == 0 || mode == 2)
        M.Params = M.DefaultParams;
    if (mode == 1 || mode == 2)
        M.Password = 0;
    if (mode == 4)
        M.Sensor = M.DefaultSensor;
    QByteArray out = ErrStat(M);
    out.append(static_cast<char>(M.SecurityLevel));
    return Ok(out);
}

// ---- Level-to-volume table ----

QByteArray PairReply(const SimMaker& M, uint8_t Pair)
{
    const SimVMTPair pair = Pair == 0 || Pair > M.VMT.size() ? SimVMTPair {} : M.VMT[Pair - 1];
    QByteArray out = ErrStat(M);
    out.append(static_cast<char>(M.VMT.size()));
    out.append(static_cast<char>(Pair));
    out.append(static_cast<char>(M.VMTInputUnit));
    PutFloat(out, pair.Input);
    out.append(static_cast<char>(M.VMTOutputUnit));
    PutFloat(out, pair.Output);
    return out;
}

SimReply ReadPair(SimDevice&, SimMaker& M, const QByteArray& Data)
{
    const uint8_t pair = MakerByte(Data, 0);
    if (pair > M.VMT.size())
        return SimReply::Error(MakerInvalidSelection);
    return Ok(PairReply(M, pair));
}

// Pair k (from 1) replaces a pair of the table or adds one at its end; a pair of zeros ends the table
// before it, which is how a master writes a shorter table than the device held.
SimReply WritePair(SimDevice&, SimMaker& M, const QByteArray& Data)
{
    const uint8_t number = MakerByte(Data, 0);
    const SimVMTPair pair { GetFloat(Data, 1), GetFloat(Data, 5) };
    const int size = static_cast<int>(M.VMT.size());
    if (number == 0 || number > size + 1)
        return SimReply::Error(MakerInvalidSelection);
    if (pair == SimVMTPair {})
        M.VMT = M.VMT.mid(0, number - 1);
    else if (number <= size)
        M.VMT[number - 1] = pair;
    else if (size < SimMaker::VMTMaxPairs)
        M.VMT.append(pair);
    else
        return SimReply::Error(MakerInvalidSelection);
    return Ok(PairReply(M, number));
}

// ---- Sensor calibration table ----

QByteArray SensorReply(const SimMaker& M, uint8_t Item)
{
    const SimSensorPoint point = Item < M.Sensor.size() ? M.Sensor[Item] : SimSensorPoint {};
    QByteArray out = ErrStat(M);
    out.append(static_cast<char>(M.Sensor.size()));
    out.append(static_cast<char>(Item));
    out.append(static_cast<char>(point.UnitCode));
    PutFloat(out, point.UnCal);
    PutFloat(out, point.Output);
    out.append(static_cast<char>(point.ExtraUnitCode));
    PutFloat(out, point.Extra);
    return out;
}

SimReply ReadSensorPoint(SimDevice&, SimMaker& M, const QByteArray& Data)
{
    const uint8_t item = MakerByte(Data, 0);
    // A device without points still answers item 0, with Total 0.
    if (item >= M.Sensor.size() && item != 0)
        return SimReply::Error(MakerInvalidSelection);
    return Ok(SensorReply(M, item));
}

// The points are kept in the order of their uncalibrated values; the reply gives the written point's new
// place. In learn mode the point's uncalibrated value is the present measurement.
SimReply WriteSensorPoint(SimDevice& D, SimMaker& M, const QByteArray& Data)
{
    const uint8_t item = MakerByte(Data, 0) & ~MakerLearnBit;
    const bool learn = (MakerByte(Data, 0) & MakerLearnBit) != 0;
    if (item > M.Sensor.size())
        return SimReply::Error(MakerInvalidSelection);
    SimSensorPoint point = item < M.Sensor.size() ? M.Sensor[item] : SimSensorPoint {};
    point.UnCal = learn ? D.Dynamic.value(0).Value : GetFloat(Data, 1);
    point.Output = GetFloat(Data, 5);
    if (item < M.Sensor.size())
        M.Sensor.removeAt(item);
    const auto at = std::lower_bound(M.Sensor.begin(), M.Sensor.end(), point.UnCal,
        [](const SimSensorPoint& P, float UnCal) { return P.UnCal < UnCal; });
    const auto place = static_cast<uint8_t>(at - M.Sensor.begin());
    M.Sensor.insert(place, point);
    QByteArray out = ErrStat(M);
    out.append(static_cast<char>(M.Sensor.size()));
    out.append(static_cast<char>(place));
    return Ok(out);
}

SimReply DeleteSensorPoint(SimDevice&, SimMaker& M, const QByteArray& Data)
{
    const uint8_t item = MakerByte(Data, 0);
    if (item == MakerRestoreSensorTable)
        M.Sensor = M.DefaultSensor;
    else if (item < M.Sensor.size())
        M.Sensor.removeAt(item);
    else
        return SimReply::Error(MakerInvalidSelection);
    QByteArray out = ErrStat(M);
    out.append(static_cast<char>(M.Sensor.size()));
    return Ok(out);
}

// ---- Measured values ----

// How both measured-value replies begin: the status bytes, then the primary value and the level (the
// primary value again when the device has no second variable), each as unit code and value.
QByteArray MakerMeasuredHead(const SimDevice& D, const SimMaker& M)
{
    const SimVariable pv = D.Dynamic.value(0);
    const SimVariable level = D.Dynamic.value(1, pv);
    QByteArray out = ErrStat(M);
    out.append(static_cast<char>(pv.UnitCode));
    PutFloat(out, pv.Value);
    out.append(static_cast<char>(level.UnitCode));
    PutFloat(out, level.Value);
    return out;
}

SimReply ReadVolume(SimDevice& D, SimMaker& M, const QByteArray&)
{
    QByteArray out = MakerMeasuredHead(D, M);
    PutFloat(out, M.LevelPercent);
    PutFloat(out, D.LoopCurrent);
    return Ok(out);
}

SimReply ReadFlow(SimDevice& D, SimMaker& M, const QByteArray&)
{
    QByteArray out = MakerMeasuredHead(D, M);
    out.append(static_cast<char>(M.TotalizerUnit));
    PutFloat(out, M.TOT1);
    PutFloat(out, M.TOT2);
    return Ok(out);
}

} // namespace

SimMaker::SimMaker()
{
    for (int number = 0; number < ParamCount; ++number)
        DefaultParams[static_cast<size_t>(number)].Value = number;
    // The HART short address, 0 to 15 in every list, is the address the device files give their devices.
    DefaultParams[ShortAddressParam].Value = 0;
    // A device names a unit only for the values it keeps in one: the distances, and the 4 and 20 mA
    // assignments while it measures level (P01 = 1), all in metres here; the other parameters have none.
    for (const uint8_t number : LengthParams)
        DefaultParams[number].UnitCode = MetreUnitCode;
    for (const size_t number : { 10, 11 })
        DefaultParams[number].UnitCode = MetreUnitCode;
    Params = DefaultParams;
    ParamsAtEntry = Params;
    DefaultSensor = { { 45, 0.5f, 0.45f, 32, 20.0f }, { 45, 5.0f, 5.1f, 32, 21.0f } };
    Sensor = DefaultSensor;
    OnParamWritten = SimFollowLengthUnit;
}

uint16_t SimMaker::ReportedStatus() const
{
    auto status = static_cast<uint16_t>(StatusWord & ~0x2850);
    if (InRemoteMode())
        status |= 0x0010;
    if (InCalibrationMode())
        status |= 0x2000;
    if (RemoteMode == 170)
        status |= 0x0800;
    if (Password != 0 && !InRemoteMode())
        status |= 0x0040;
    if (Locked())
        status |= 0x0100;
    return status;
}

void RegisterMakerCommands(SimDevice& Device)
{
    SetMaker(Device, 128, 0, Access::Any, false, ReadVolume);
    SetMaker(Device, 129, 0, Access::Any, false, ReadFlow);
    SetMaker(Device, 130, 3, Access::Any, false, EnterExit);
    SetMaker(Device, 131, 1, Access::Any, false, ReadParam);
    SetMaker(Device, 132, 5, Access::Remote, true, WriteParam);
    SetMaker(Device, 133, 1, Access::Any, false, ReadPair);
    SetMaker(Device, 134, 9, Access::Remote, true, WritePair);
    SetMaker(Device, 135, 1, Access::Remote, true, [](SimDevice&, SimMaker& M, const QByteArray&) {
        M.Params = M.DefaultParams;
        return Ok(ErrStat(M));
    });
    SetMaker(Device, 139, 2, Access::Remote, true, WritePassword);
    SetMaker(Device, 140, 3, Access::Remote, true, WriteDeviceID);
    SetMaker(Device, 150, 1, Access::Any, false, ReadSensorPoint);
    SetMaker(Device, 151, 9, Access::Calibration, true, WriteSensorPoint);
    SetMaker(Device, 152, 1, Access::Calibration, true, DeleteSensorPoint);
    SetMaker(Device, 153, 1, Access::Calibration, true,
        [](SimDevice&, SimMaker& M, const QByteArray&) { return Ok(ErrStat(M)); });
    SetMaker(Device, 191, 3, Access::SensorCalibration, true, FactoryReset);
    RegisterMakerTableCommands(Device);
}

} // namespace hartsim
