#pragma once
// Device events of one kernel subsystem from libudev's monitor, read on the creating thread's event loop.
// When the monitor cannot be set up (no udev, no netlink access) the source stays silent; Active() tells.

#include "transport/DeviceChangeSource.h"

#include <memory>

class QSocketNotifier;
struct udev;
struct udev_monitor;

class TUdevDeviceChangeSource : public IDeviceChangeSource {
public:
    explicit TUdevDeviceChangeSource(const QString& aSubsystem);
    ~TUdevDeviceChangeSource() override;
    TUdevDeviceChangeSource(const TUdevDeviceChangeSource&) = delete;
    TUdevDeviceChangeSource& operator=(const TUdevDeviceChangeSource&) = delete;

    void SetHandler(THandler Handler) override { FHandler = std::move(Handler); }
    bool Active() const { return FMonitor != nullptr; }

private:
    void ReadEvent();

    udev* FUdev = nullptr;
    udev_monitor* FMonitor = nullptr;
    std::unique_ptr<QSocketNotifier> FNotifier;
    THandler FHandler;
};
