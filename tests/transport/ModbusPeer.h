#pragma once
// A real Modbus RTU slave (libmodbus) on the device side of a pseudo-terminal, serving functions 3 and 23
// from its own holding registers on a thread of its own. The test writes requests on the pty's master side
// and reads the replies there.

#include <QString>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

struct _modbus;
struct _modbus_mapping_t;

class ModbusPeer {
public:
    // Registers 0 .. RegisterCount-1 hold Registers (the rest 0). Serves at 9600 baud 8O1.
    ModbusPeer(const QString& DevicePath, int Slave, const std::vector<uint16_t>& Registers, int RegisterCount = 64);
    ~ModbusPeer();
    ModbusPeer(const ModbusPeer&) = delete;
    ModbusPeer& operator=(const ModbusPeer&) = delete;

    bool IsOpen() const { return FContext != nullptr; }

private:
    void Serve();
    _modbus* FContext = nullptr;
    _modbus_mapping_t* FMapping = nullptr;
    std::atomic<bool> FStop { false };
    std::thread FThread;
};
