#pragma once
// The records of the maker's device engine: a row of the device's parameter table, a point of the sensor
// calibration table, the remote modes a user may allow, and the codes and limits of the maker's commands.

#include "platform/Events.h"
#include "platform/TObject.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

// The device's parameter table holds P00 to P101.
constexpr int VtlParamCount = 102;
// "No parameter", "no pair", "no item": the index a batch's index function gives when nothing is left.
constexpr uint8_t VtlNoIndex = 255;
// A parameter whose attribute is 17 carries a 32-bit unsigned integer instead of a single.
constexpr uint8_t VtlIntegerParamAttribute = 17;
// The unit code of amplitudes in dB (echo lists and maps).
constexpr uint8_t EchoAmplitudeUnitCode = 244;
// The level-to-volume table holds at most this many pairs.
constexpr int VtlVMTMaxPairs = 32;
// The sensor calibration table has this many item slots; the write command reaches items 0 to 7.
constexpr int VtlSensorTableSlots = 11;
constexpr uint8_t VtlSensorWritableItemMask = 0x07;
// Bit 7 of the item number of command 151 asks the device to learn the point.
constexpr uint8_t VtlSensorLearnModeBit = 0x80;
// The item number of command 152 that restores the table.
constexpr uint8_t RestoreSensCalTable = 255;
// Modes of command 153.
constexpr uint8_t ClearSensorInfo_ClearOnly = 0;
constexpr uint8_t ClearSensorInfo_FirstCalib = 1;

// Mode codes of command 130.
enum TVtlRemoteModeCode : uint8_t {
    vrm_Leave = 0, // leave the remote mode, keeping what was written
    vrm_EnterProgramming = 1,
    vrm_Cancel = 2, // leave without keeping
    vrm_EnterFactCal = 85,
    vrm_EnterSensCal = 170, // sensor calibration, also the diagnostic mode
};

// One row of the parameter table (P00 to P101).
struct THART_VtlGenericParamItem {
    double Value = 0;
    QString Dim; // unit text
    uint8_t Attrib = 0; // the parameter's attribute as the device reports it
    bool Checked = false; // selected for the next read or write batch
    QString Status; // text of the last reply's response code
    bool SpecSingleValueISASCII_STR = false;
    uint8_t DimCode = 0; // unit code
    // The last reply carried no number as the value (a NaN, HART's "not a number", or an infinity): the row
    // holds no value of the device's, and Value is 0 only as a placeholder.
    bool NoNumber = false;
};

// One point of the sensor calibration table.
struct THART_VtlGenSENSItem {
    uint8_t Index = 0; // the device's index of the point
    QString Dim;
    float UnCal = 0; // uncalibrated value
    float Output = 0; // calibrated output
    QString ExtraDim;
    float Extra = 0;
    QString Status;
};

// The sensor calibration table: the number of points the device reports and the slots the engine keeps.
struct TVTL_SENSOR_Block {
    uint8_t Total = 0;
    std::array<THART_VtlGenSENSItem, VtlSensorTableSlots> Items {};
};

// The remote modes a device knows and a user allows.
enum class TRemoteModeEnType : uint8_t {
    tRemMEnT_NormalMode,
    tRemMEnT_FactCalMode,
    tRemMEnT_SensAndDiagMode,
};
using TRemoteModeEnTypes = TSet<TRemoteModeEnType>;

// (Sender, the device is not locked after a command 130 reply).
using TEnterSuccessEvent = std::function<void(TObject* Sender, bool SuccesOk)>;

// The access codes that the maker's device-ID write (command 140), the fixed factory-reset variants
// (command 191) and a feature-flag digit write (command 206) send. They are settings, not constants of the program:
// whoever knows the codes of the devices in use sets them (for the whole program with SetVtlAccessCodes, or per
// engine); new engines take the program-wide values.
struct TVtlAccessCodes {
    uint16_t DevIDAccessCode = 0x5A17;
    uint16_t FactoryResetAccessCode = 0xA5C3;
    uint16_t FeatureFlagsAccessCode = 0x3C96;
};
TVtlAccessCodes VtlAccessCodes();
void SetVtlAccessCodes(const TVtlAccessCodes& Codes);
