#pragma once
// Keeps RTS raised exactly while a frame is on the line, for a half-duplex modem that transmits only while
// RTS is up (the HART modem's carrier).
//
// Where the driver has the kernel's RS-485 mode, the kernel raises and drops RTS around every write by
// itself. Otherwise RTS goes up before the bytes are handed to the driver, and a worker thread waits until
// the driver has put the last bit on the wire (tcdrain) and drops RTS again, so that the main thread never
// blocks for the frame's transmission time (9.17 ms per byte at 1200 baud).
//
// Modem-line calls that a device refuses (a pseudo-terminal has no modem lines) are not faults: the
// frame is still written. A device that refuses RTS as a call it does not know is asked once per Attach,
// and then has neither RTS calls nor the worker's drain, which would cost two system calls and a thread
// hop per frame for nothing.

#include <linux/serial.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class TRtsToggle {
public:
    TRtsToggle() = default;
    ~TRtsToggle();
    TRtsToggle(const TRtsToggle&) = delete;
    TRtsToggle& operator=(const TRtsToggle&) = delete;

    // Takes over the open device Fd: switches on the kernel's RS-485 mode where the driver has it, and
    // starts the worker otherwise. A second Attach detaches first.
    void Attach(int Fd);
    // Gives the device back before it is closed: discards output still queued (which ends a running
    // drain at once), stops the worker, drops RTS and restores the driver's RS-485 settings.
    void Detach();
    bool Attached() const { return FFd >= 0; }
    // Whether the kernel toggles RTS (RS-485 mode) rather than the worker.
    bool KernelMode() const { return FKernelMode; }

    // Around one write: BeforeWrite raises RTS; AfterWrite is called once the bytes are in the driver and
    // has RTS dropped when they have left it. A newer frame keeps RTS up until its own drain has ended.
    void BeforeWrite();
    void AfterWrite();
    // The device refused RTS at Attach as a call it does not know (a pseudo-terminal) or a wrong argument
    // for its driver; RTS is left alone until the next Attach.
    bool RtsRefused() const { return FRtsRefused; }
    // RTS calls made on the device since Attach.
    int RtsRequests() const { return FRtsRequests.load(); }

private:
    void WorkerLoop();
    // False when the device refused the call (errno tells why).
    bool SetRts(bool Level);

    int FFd = -1;
    bool FKernelMode = false;
    bool FRtsRefused = false;
    std::atomic<int> FRtsRequests = 0; // the worker makes them too
    bool FSavedRs485Valid = false;
    serial_rs485 FSavedRs485 {}; // the driver's own settings, restored by Detach

    std::thread FWorker;
    std::mutex FMutex;
    std::condition_variable FWake;
    uint64_t FWriteSerial = 0; // raised for every frame written
    uint64_t FDrainRequest = 0; // the frame the worker is asked to drain
    bool FStopping = false;
};
