#pragma once
// A HART field device as fast as it can be: a thread of its own on the master side of a pseudo-terminal
// that cuts requests out of what arrives and writes back a reply made once per request and kept (the
// simulator's device makes it the first time). It stands for a device that answers without delay, so
// what a round trip costs beyond the floor is the program's own time.

#include <QByteArray>
#include <QString>

#include <atomic>
#include <thread>

class CannedDevice {
public:
    CannedDevice();
    ~CannedDevice();
    CannedDevice(const CannedDevice&) = delete;
    CannedDevice& operator=(const CannedDevice&) = delete;

    bool IsOpen() const { return FMaster >= 0; }
    // The terminal the program opens as its serial port.
    QString SlavePath() const { return FSlavePath; }

private:
    void Serve();

    int FMaster = -1;
    int FSlave = -1;
    int FStopPipe[2] = { -1, -1 };
    QString FSlavePath;
    std::thread FThread;
};
