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

// The modem's command numbers (TZEM908CommandEngine::GetLastTransmittedCmdNum). Over USB: binary commands
// 0 to 8 and 255, AT commands 9 to 15 to the Bluetooth module; through the Bluetooth link the 1xx and 2xx
// forms. 111 is the greeting a search receives.
namespace ZEM908Cmd {

constexpr uint8_t Reset = 0;
constexpr uint8_t GetStatus = 1;
constexpr uint8_t ReadFWVersion = 2;
constexpr uint8_t SetOperatingMode = 3;
constexpr uint8_t SetServiceInterfaceBaud = 4;
constexpr uint8_t SetRSOnly = 5;
constexpr uint8_t SetLoopPower = 6;
constexpr uint8_t SetBTModule = 7;
constexpr uint8_t SwitchToBTSerialMode = 8;
constexpr uint8_t SetBTModuleName = 9;
constexpr uint8_t SetBTModulePIN = 10;
constexpr uint8_t FindBTModem = 11;
constexpr uint8_t TurnOff = 12;
constexpr uint8_t GetBTModuleName = 13;
constexpr uint8_t GetBTModulePIN = 14;
constexpr uint8_t GetBTModuleType = 15;
constexpr uint8_t BTGetStatus = 101;
constexpr uint8_t BTReadFWVersion = 102;
constexpr uint8_t BTRSOnlyOn = 105;
constexpr uint8_t BTLoopPowerOn = 106;
constexpr uint8_t BTSwitchToUSBSerialMode = 108;
constexpr uint8_t BTSearchGreeting = 111;
constexpr uint8_t BTTurnOff = 112;
constexpr uint8_t BTRSOnlyOff = 205;
constexpr uint8_t BTLoopPowerOff = 206;
constexpr uint8_t CompleteConfig = 255;

} // namespace ZEM908Cmd
