#pragma once
// What a simulated device of the maker keeps for the maker's device-specific commands: the
// parameter table P00 to P101, the error and status words, the remote mode with its password, the
// level-to-volume table, the sensor calibration points and the access codes of the device-ID write and
// the factory reset.

#include "models/dr600/DR600Identity.h"
#include "params/ManufacturerIDs.h"

#include <QList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace hartsim {

class SimDevice;

struct SimMakerParam {
    double Value = 0;
    uint8_t Attribute = 2; // 17: the value travels as a 32-bit unsigned integer, else as a single
    uint8_t UnitCode = 0; // 0: the value has no unit (a code, a count, a time the list gives its own unit)
};

struct SimVMTPair {
    float Input = 0;
    float Output = 0;
    bool operator==(const SimVMTPair&) const = default;
};

struct SimSensorPoint {
    uint8_t UnitCode = 45;
    float UnCal = 0;
    float Output = 0;
    uint8_t ExtraUnitCode = 32;
    float Extra = 0;
};

// The sweep-control block of an echo-measuring transmitter (commands 202 and 203).
struct SimSweepControl {
    uint8_t SensorIndex = 1;
    uint32_t FrequencyInHz = 50000;
    uint8_t AverageNumber = 4;
    uint16_t LongSweepLength = 30; // ms
    uint16_t LongWindowPos = 120; // samples
    uint16_t LongDamping = 200; // microseconds
    uint8_t LongDrivePulses = 8;
    uint8_t LongDeplPulses = 2;
    uint8_t LongEnergy = 80; // percent
    uint8_t LongFixGain = 10;
    uint16_t ShortSweepLength = 5;
    uint16_t ShortWindowPos = 40;
    uint16_t ShortDamping = 50;
    uint8_t ShortDrivePulses = 4;
    uint8_t ShortDeplPulses = 1;
    uint8_t ShortEnergy = 60;
    uint8_t ShortFixGain = 5;
    uint16_t LongSamplingOffset = 300; // tenths of a microsecond
    uint16_t ShortSamplingOffset = 25;
};

// A multi-bit field of the feature-flags word that command 206 writes under its number.
struct SimFeatureDigit {
    uint8_t ID = 0;
    uint8_t Byte = 0;
    uint8_t StartBit = 3; // the field's most significant bit
    uint8_t Width = 4;
};

// One echo of an echo list or one record of an echo map: distance and amplitude in dB.
struct SimEcho {
    float Distance = 0;
    float Amplitude = 0;
};

struct SimMaker {
    SimMaker();

    static constexpr uint16_t Manufacturer = MakerManufacturerID;
    // The edition firm's identifier, under which the K700 family answers the maker's commands too.
    static constexpr uint16_t EditionManufacturer = EditionManufacturerID;
    static bool AnswersMakerCommands(uint16_t aManufacturerID)
    {
        return aManufacturerID == Manufacturer || aManufacturerID == EditionManufacturer;
    }
    static constexpr int ParamCount = 102;
    static constexpr uint8_t MetreUnitCode = 45;
    static constexpr size_t ShortAddressParam = 19;
    static constexpr int VMTMaxPairs = 32;

    std::array<SimMakerParam, ParamCount> Params;
    // The four bytes a parameter's single goes out as, in place of its Value ("bits" in a device file): a
    // pattern that is no number (HART's "not a number" 0x7FA00000, FF FF FF FF, an infinity) exactly as a
    // device sends it. A write of the parameter gives it a number again.
    std::array<std::optional<uint32_t>, ParamCount> ParamBits {};
    // What command 135 and the factory reset load.
    std::array<SimMakerParam, ParamCount> DefaultParams;
    uint16_t ErrorWord = 0;
    // The status bits the device reports besides those of the remote mode and the password (bits 0 to 2:
    // the measuring mode; 1 = level).
    uint16_t StatusWord = 0x0001;
    // The user password as its four BCD digits; 0: none set, any password enters.
    uint16_t Password = 0;
    // The device is locked by its user password: while a password is set and has not been given with
    // command 130, it reports bit 8 (user-locked) beside bit 6 and refuses every command that needs a remote
    // mode as write-protected (response code 7), as a locked device does; off, such a command is refused as
    // access restricted (16).
    bool UserLock = false;
    // Mode code of command 130 the device is in (0: none).
    uint8_t RemoteMode = 0;
    uint16_t DevIDAccessCode = 0x5A17;
    uint16_t FactoryResetAccessCode = 0xA5C3;
    uint8_t SecurityLevel = 1; // command 191 reply
    QList<SimVMTPair> VMT;
    uint8_t VMTInputUnit = 45; // m
    uint8_t VMTOutputUnit = 43; // m3
    QList<SimSensorPoint> Sensor;
    QList<SimSensorPoint> DefaultSensor;
    float LevelPercent = 37.5f;
    uint8_t TotalizerUnit = 43;
    float TOT1 = 1234.5f;
    float TOT2 = 67.25f;
    // The mode codes of every command 130 received, in order.
    QList<uint8_t> ModeRequests;

    // Echo-measuring transmitters.
    SimSweepControl Sweep;
    // The cycle count of the last command 201 (255: continuous sweeping) and the arguments received.
    uint8_t SweepCycles = 255;
    QList<uint8_t> SweepRequests;
    uint32_t FeatureFlags = 0;
    QList<SimFeatureDigit> FeatureDigits;
    uint16_t FeatureFlagsAccessCode = 0x3C96;
    // The echoes the device found (command 136 pair k, table 3), with their distance unit and the number of
    // the selected one.
    QList<SimEcho> EchoList;
    uint8_t EchoUnit = 45;
    uint8_t EchoSelectedPeak = 1;
    // The sampled echo curves LF, SF, LW, SW (tables 4 to 7), 12-bit samples.
    std::array<QList<uint16_t>, 4> EchoSamples;
    // The echo map of the older echo-map transmitters, read record by record with command 136 by devices of
    // these types.
    QList<SimEcho> EchoMap;
    QList<uint16_t> EchoMapDeviceTypes { DR600Identity.DeviceTypes.begin(), DR600Identity.DeviceTypes.end() };
    // What command 141 answers after the error and status words.
    QByteArray DeviceVariablesExt;

    // The status word as replies carry it: bit 4 while in a remote mode, bit 13 in a calibration mode (and
    // bit 11 in the sensor calibration and diagnostic mode), bit 6 while a password is set and not given,
    // and bit 8 then too when the device is user-locked.
    uint16_t ReportedStatus() const;
    // A password is set, the device is user-locked and the password has not been given.
    bool Locked() const { return UserLock && Password != 0 && !InRemoteMode(); }
    bool InRemoteMode() const { return RemoteMode != 0; }
    bool InCalibrationMode() const { return RemoteMode == 85 || RemoteMode == 170; }

    // The parameters the device keeps as distances in the engineering unit of P00 (the measuring distances and
    // blockings, the tank and flume dimensions).
    QList<uint8_t> LengthParams { 4, 5, 6, 41, 42, 43, 44, 45, 46 };
    // Runs after a parameter write took its value (the parameter's number, its value before): the device
    // brings what depends on it along, as SimFollowLengthUnit does for the engineering unit of P00.
    std::function<void(SimDevice& Device, uint8_t Number, double OldValue)> OnParamWritten;
    // The HZ800: whether it names the unit of its output assignments P00 and P01 (the unit of P10) when it
    // reports them; without, it reports them with unit code 0.
    bool HZ800AssignmentsNameUnit = true;

    // Taken when a remote mode is entered, put back when it is left with cancel (mode 2).
    std::array<SimMakerParam, ParamCount> ParamsAtEntry;
    QList<SimVMTPair> VMTAtEntry;
};

// Adds the maker's commands (128 to 135, 139, 140, 150 to 153, 191, and the echo-measuring transmitters'
// 136, 137, 141, 144, 145, 180, 201 to 203 and 206) to a device's table; a device whose
// manufacturer is not 151 answers them as not implemented.
void RegisterMakerCommands(SimDevice& Device);

} // namespace hartsim
