#pragma once
// What the network asks of the engines of the maker's devices beyond the generic engine. The maker's
// engine and the table-page engine implement these next to their THART_Generic base; the network finds
// them with dynamic_cast, so it needs neither class.

#include <cstdint>

// The maker's device-specific status and remote modes, and its parameter transfer count.
class IMakerEngineForNetwork {
public:
    virtual ~IMakerEngineForNetwork() = default;
    // Bit 3 of the device-specific status of the last reply: the device's manual menu is open and locks
    // remote operation.
    virtual bool DeviceIsManualMode() const = 0;
    // Bit 4 of that status: the device is in a remote mode.
    virtual bool DeviceIsRemoteMode() const = 0;
    // The remote mode the engine entered last (85: factory calibration).
    virtual uint8_t GetAktRemoteModeIndex() const = 0;
    // Assembles the request that leaves the remote mode in the engine's outgoing buffer.
    virtual bool CancelRemote() = 0;
    // The number of parameters marked for the running read or write.
    virtual int GetParamCheckedNum() const = 0;
};

// The engine that reads and writes the parameter table by pages.
class IPageTableEngineForNetwork {
public:
    virtual ~IPageTableEngineForNetwork() = default;
    // Whether parameters go by table pages rather than one by one.
    virtual bool IsPossibleUsedFastTableByPageReadWriteMode() const = 0;
    // The number of table pages of the running read or write.
    virtual int GetParamRWPageCountWFTPg() const = 0;
};

// The remote mode of factory calibration, which the network never leaves on its own.
constexpr uint8_t FactoryCalibrationRemoteModeIndex = 85;
