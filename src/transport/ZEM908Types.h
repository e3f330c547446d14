#pragma once
// Value types of the ZEM908 modem: its configuration fields, serial mode and firmware version.

#include <cstdint>

enum class TZEM908ModemMode { zemMMode_HART, zemMMode_ServiceIntf };

enum class TZEM908SerIntfBaud {
    zemServIntfBaudRate38400,
    zemServIntfBaudRate57600,
    zemServIntfBaudRate115200,
    zemServIntfBaudRate230400,
    zemServIntfBaudRate460800,
    zemServIntfBaudRate921600,
};

// Loop power and RS interface.
enum class TZEM908LPRSMode {
    zemLPRSMode_RSOnlyOff,
    zemLPRSMode_RSOnlyOn,
    zemLPRSMode_LoopPowerOffRSOff,
    zemLPRSMode_LoopPowerOnRSOn,
};

enum class TZEM908BluetoothModulMode { zemBTMode_Off, zemBTMode_On };

// Which serial link carries the modem's commands: its USB port, or its Bluetooth serial port.
enum class TZEM908CommunicationMode { zemCommMode_USBSerialPort, zemCommMode_BTSerialPort };

// Firmware version; 0.0 means not yet known.
struct TZEM908FWVersion {
    uint8_t MajorVer = 0;
    uint8_t MinorVer = 0;
    // Both bytes as one word, the major version in the low byte.
    uint16_t VersionW() const { return static_cast<uint16_t>(MajorVer | (MinorVer << 8)); }
    // Major x 10 + minor (4.4 is 44).
    int InDec() const { return MajorVer * 10 + MinorVer; }
    bool operator==(const TZEM908FWVersion&) const = default;
};

// The four fields of the modem's configuration byte.
struct TZEM908ConfigValues {
    TZEM908ModemMode OperatingMode = TZEM908ModemMode::zemMMode_HART;
    TZEM908SerIntfBaud SerIntfBaud = TZEM908SerIntfBaud::zemServIntfBaudRate38400;
    TZEM908LPRSMode LPRSMode = TZEM908LPRSMode::zemLPRSMode_RSOnlyOff;
    TZEM908BluetoothModulMode BluetoothModulMode = TZEM908BluetoothModulMode::zemBTMode_Off;
    bool operator==(const TZEM908ConfigValues&) const = default;
};
