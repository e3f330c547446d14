#include "SimModelFL900.h"

#include "SimDevice.h"
#include "SimMakerSupport.h"
#include "SimModels.h"

#include <memory>
#include <utility>

namespace hartsim {

namespace {

constexpr uint8_t FL900TemperatureCode = 247; // the second dynamic variable
constexpr uint8_t FL900CelsiusUnit = 32;
constexpr int FL900PWMRecordSize = 13;
constexpr int FL900ProgramHeaderSize = 60;

// What the FL900's own commands keep between requests.
struct SimFL900State {
    QByteArray PWMRecord = QByteArray(FL900PWMRecordSize, '\0');
    float CurrentTestValue = 0;
    uint8_t SignalTestMode = 0;
    uint8_t GainValue = 0;
};

void RegisterFL900Commands(SimDevice& Device, std::shared_ptr<SimFL900State> State)
{
    // 154: byte 0 = 0 reads the record; any other value writes the 13 bytes after it first.
    SetMakerCommand(Device, 154, 1 + FL900PWMRecordSize, MakerAccess::Any, false,
        [State](SimDevice&, SimMaker& M, const QByteArray& Data) {
            if (static_cast<uint8_t>(Data[0]) != 0)
                State->PWMRecord = Data.mid(1, FL900PWMRecordSize);
            return MakerOk(MakerErrStat(M) + State->PWMRecord);
        });
    SetMakerCommand(Device, 181, 4, MakerAccess::Any, false, [State](SimDevice&, SimMaker& M, const QByteArray& Data) {
        State->CurrentTestValue = GetFloat(Data, 0);
        QByteArray out = MakerErrStat(M);
        PutFloat(out, State->CurrentTestValue);
        return MakerOk(out);
    });
    SetMakerCommand(Device, 182, 1, MakerAccess::Any, false, [State](SimDevice&, SimMaker& M, const QByteArray& Data) {
        State->SignalTestMode = MakerByte(Data, 0);
        return MakerOk(MakerErrStat(M));
    });
    SetMakerCommand(Device, 183, 1, MakerAccess::Any, false, [State](SimDevice&, SimMaker&, const QByteArray& Data) {
        State->GainValue = MakerByte(Data, 0);
        return MakerOk(QByteArray(1, static_cast<char>(State->GainValue)));
    });
    SetMakerCommand(Device, 184, 0, MakerAccess::Any, false, [](SimDevice&, SimMaker& M, const QByteArray&) {
        QByteArray header(FL900ProgramHeaderSize, '\0');
        for (int i = 0; i < header.size(); ++i)
            header[i] = static_cast<char>(i);
        return MakerOk(MakerErrStat(M) + header);
    });
}

} // namespace

void ConfigureFL900Device(SimDevice& Device, uint16_t DeviceType)
{
    SimIdentity& id = Device.Identity;
    id.ManufacturerID = SimMaker::Manufacturer;
    id.DeviceType = DeviceType;
    id.HARTRevision = 5;
    // The maker's 128 and 129 put the second dynamic variable where the FLxxx layout has the temperature
    // (data bytes 9 to 13); 128 then brings the sensor range (the level percent) and the loop current.
    if (Device.Dynamic.size() < 2)
        Device.Dynamic.resize(2);
    Device.Dynamic[1] = SimVariable { FL900TemperatureCode, 21.5f, FL900CelsiusUnit, 0, 0xC0 };
    SimMaker& M = Device.Maker;
    M.LevelPercent = 42.0f;
    // A level measurement in metres, Celsius, 0 to 10 m on the current output, 3.8 mA on error with the
    // generator automatic, 10 s damping, water, a linearisation that is off; versions 3:1.85 (0.7).
    const std::pair<int, double> settings[] = { { 0, 0 }, { 1, 1 }, { 2, 0 }, { 4, 0.5 }, { 5, 0.25 }, { 8, 4 },
        { 10, 0 }, { 11, 10 }, { 12, 1 }, { 20, 10 }, { 32, 1 }, { 40, 0 }, { 41, 2 }, { 42, 0 }, { 43, 3 }, { 44, 0 },
        { 45, 0 }, { 47, 0 }, { 96, 2107 }, { 97, 3185 }, { 98, 10 } };
    for (const auto& [number, value] : settings) {
        M.Params[static_cast<size_t>(number)].Value = value;
        M.DefaultParams[static_cast<size_t>(number)] = M.Params[static_cast<size_t>(number)];
    }
    M.EchoMapDeviceTypes.clear();
    Device.CurrentRangeParams = SimMakerCurrentRange;
    // The second variable is the float's temperature, which keeps its own value while the level moves.
    Device.SecondFollowsPrimary = false;
    RegisterFL900Commands(Device, std::make_shared<SimFL900State>());
}

} // namespace hartsim
