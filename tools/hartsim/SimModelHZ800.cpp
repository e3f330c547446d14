#include "SimModelHZ800.h"

#include "SimDevice.h"
#include "SimMakerSupport.h"
#include "SimUnits.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

namespace hartsim {

namespace {

constexpr double FirmwareLow = 1.98;
constexpr double FirmwareHigh = 2.14;

void PutBigEndianFloat(QByteArray& Out, float Value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &Value, sizeof bits);
    for (int shift = 24; shift >= 0; shift -= 8)
        Out.append(static_cast<char>(bits >> shift & 0xFF));
}

// Command 128: error and status words, PV unit, PV, temperature unit, temperature, four unused bytes, loop
// current (22 data bytes).
SimReply ReadHZ800Values(SimDevice& D, SimMaker& M, const QByteArray&)
{
    const SimVariable& pv = D.Dynamic.at(0);
    const SimVariable& temperature = D.Dynamic.size() > 1 ? D.Dynamic.at(1) : pv;
    QByteArray out = MakerErrStat(M);
    out.append(static_cast<char>(pv.UnitCode));
    PutBigEndianFloat(out, pv.Value);
    out.append(static_cast<char>(temperature.UnitCode));
    PutBigEndianFloat(out, temperature.Value);
    out.append(QByteArray(4, '\0'));
    PutBigEndianFloat(out, D.LoopCurrent);
    return MakerOk(out);
}

void SetParam(SimMaker& M, int Number, double Value, uint8_t UnitCode = 0)
{
    M.Params.at(static_cast<size_t>(Number)) = { Value, 2, UnitCode };
    M.DefaultParams.at(static_cast<size_t>(Number)) = M.Params.at(static_cast<size_t>(Number));
}

} // namespace

void ConfigureHZ800Device(SimDevice& Device, uint16_t DeviceType)
{
    SimIdentity& id = Device.Identity;
    id.ManufacturerID = SimMaker::Manufacturer;
    id.DeviceType = DeviceType;
    id.HARTRevision = 5;
    const SimHZ800Values values;
    Device.Dynamic = { { 0, values.Pressure, values.PressureUnit, 0, 0xC0 },
        { 1, values.Temperature, values.TemperatureUnit, 0, 0xC0 } };
    Device.LoopCurrent = 8.0f;
    // Memory flags: F0 data wrong (byte 1 bit 0) and error code 300.
    Device.AdditionalStatus = QByteArray::fromHex("0001012C");
    SimMaker& M = Device.Maker;
    M.StatusWord = 0x0000; // pressure measurement
    for (int number = 0; number < SimMaker::ParamCount; ++number)
        SetParam(M, number, 0);
    SetParam(M, 1, 1000);
    SetParam(M, 3, 1000, 8);
    SetParam(M, 5, 1.0);
    SetParam(M, 11, 32);
    SetParam(M, 20, 0, 8);
    SetParam(M, 21, 1000, 8);
    SetParam(M, 22, 0.1);
    SetParam(M, 23, 0.2);
    SetParam(M, 24, 2);
    SetParam(M, 97, FirmwareHigh);
    SetMakerCommand(Device, 128, 0, MakerAccess::Any, false, ReadHZ800Values);
    // P10 codes the pressure unit of the output assignments P00 and P01, which the device keeps in millibar
    // as P02 and P03; it has no length unit.
    M.OnParamWritten = SimFollowHZ800Unit;
    // P00 and P01 map the pressure to 4 and 20 mA; the sensor temperature keeps its own value.
    Device.CurrentRangeParams = { 0, 1 };
    Device.SecondFollowsPrimary = false;
}

bool ApplyHZ800Config(const QJsonObject& Object, SimDevice& Device, QString& Error)
{
    const QJsonValue block = Object.value(QStringLiteral("hz800"));
    if (block.isUndefined())
        return true;
    const QJsonObject hz800 = block.toObject();
    if (const QJsonValue named = hz800.value(QStringLiteral("assignmentUnits")); !named.isUndefined()) {
        if (!named.isBool()) {
            Error = QStringLiteral("\"hz800\": \"assignmentUnits\" must be true or false");
            return false;
        }
        Device.Maker.HZ800AssignmentsNameUnit = named.toBool();
    }
    for (int number : { 20, 21, 22, 23, 97 }) {
        const QString key = QStringLiteral("P%1").arg(number);
        const QJsonValue value = hz800.value(key);
        if (value.isUndefined())
            continue;
        const double v = value.toDouble(std::nan(""));
        const bool firmware = number == 97;
        if (!value.isDouble() || (firmware && (v < FirmwareLow - 1e-9 || v > FirmwareHigh + 1e-9))) {
            Error = firmware ? QStringLiteral("\"hz800\": \"P97\" must be a number from 1.98 to 2.14")
                             : QStringLiteral("\"hz800\": \"%1\" must be a number").arg(key);
            return false;
        }
        Device.Maker.Params.at(static_cast<size_t>(number)).Value = v;
    }
    return true;
}

} // namespace hartsim
