#pragma once
// What a simulated pressure or radar device of the maker (device types 30 and 32) keeps for the
// sub-command protocol carried in command 200: identity fields, calibration points, loop-current PWM
// values, error counters, parameter words, software version, sensor information and the maker's serial
// number; the factory calibration mode with its access codes; and the faults to play on the next replies.
//
// The frames are built and checked here with the simulator's own CRC code, apart from the program's.

#include <QByteArray>
#include <QList>

#include <array>
#include <cstdint>
#include <map>

namespace hartsim {

class SimDevice;

struct SimCalPoint {
    float Target = 0;
    uint16_t Source = 0;
};

struct SimSubCommand {
    SimSubCommand();

    static constexpr uint8_t Command = 200;
    // The device types that answer command 200 (a table in SimSubCommands.cpp).
    static bool HasSubCommands(uint16_t DeviceType);

    uint16_t Status = 0; // bit 0 in factory calibration mode, bit 1 forced PWM, bit 2 calibration cleared
    uint32_t IdentificationNumber = 0x123456;
    uint8_t PollingAddress = 0;
    // Identity fields as the frames carry them: packed ASCII message (24 bytes), tag (6) and descriptor (12);
    // date day, month, year - 1900; final assembly number.
    QByteArray Message = QByteArray(24, '\0');
    QByteArray Tag = QByteArray(6, '\0');
    QByteArray Descriptor = QByteArray(12, '\0');
    std::array<uint8_t, 3> Date { 5, 3, 120 };
    uint32_t FinalAssemblyNumber = 0x000321;
    // Factory defaults: damping, upper and lower range value, units of PV, SV, TV, QV.
    float Damping = 0.5f;
    float UpperRange = 1000.0f;
    float LowerRange = 0.0f;
    std::array<uint8_t, 4> UnitCodes { 8, 32, 39, 57 };
    // Calibration user data: 16 characters of name, 14 of date "yyyymmddhhnnss".
    QByteArray CalibrationUser = QByteArrayLiteral("SIM CALIBRATOR  20200305120000");
    // Test settings: FSK frequency select and delay, forced loop current, read current with its accepted
    // byte, test current.
    uint8_t FSKFrequency = 0;
    uint16_t FSKDelay = 10;
    float ForcedCurrent = 4.0f;
    float ReadCurrent = 12.0f;
    uint8_t ReadCurrentAccepted = 1;
    float TestCurrent = 12.0f;
    std::array<uint16_t, 21> Counters {};
    int CounterBytes = 42; // 26 or 42
    QList<SimCalPoint> Points;
    uint16_t PWM4mA = 820;
    uint16_t PWM20mA = 4100;
    uint16_t ForcedPWM = 0;
    uint8_t ForcedPWMStatus = 0;
    std::map<uint8_t, uint16_t> ParamWords;
    uint8_t VersionMajor = 2;
    uint8_t VersionMinor = 5;
    QByteArray BuildDate = QByteArrayLiteral("Mar 05 2020");
    QByteArray BuildTime = QByteArrayLiteral("12:00:00");
    uint8_t SensorType = 3;
    QByteArray SensorSerial = QByteArrayLiteral("SENS-0042");
    QByteArray SerialNumber = QByteArrayLiteral("VTL-SIM-0001");
    // The access codes of the pressure model (the program's placeholder texts "HZEN" and "HZSV").
    uint32_t EnterCode = 0x4E455A48;
    uint32_t SaveCode = 0x56535A48;
    // The sub-command numbers of every request received, in order.
    QList<uint8_t> Requests;

    // A fault played on the next Count replies.
    enum Fault {
        None,
        CRCLowFirst, // the reply's CRC goes out low byte first
        CutFrame, // the reply loses its last three bytes
        WrongEcho, // the reply echoes another sub-command number
        SlaveError, // Error = FaultError, no data
    };
    Fault NextFault = None;
    int FaultCount = 0;
    uint16_t FaultError = 5;
};

// Adds command 200 to a device's table; devices of other types answer it as not implemented.
void RegisterSubCommands(SimDevice& Device);

// The simulator's CRC-16 of the sub-command frames (polynomial 0xA001 reflected, start 0xFFFF).
uint16_t SimSubCommandCRC(const QByteArray& Bytes);

} // namespace hartsim
