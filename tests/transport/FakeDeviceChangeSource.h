#pragma once
// A device-change source the test drives: Emit passes an event to the notifier as the kernel would.

#include "transport/DeviceChangeSource.h"

class FakeDeviceChangeSource : public IDeviceChangeSource {
public:
    void SetHandler(THandler Handler) override { FHandler = std::move(Handler); }
    void Emit(TDeviceChangeAction Action, const QString& Subsystem, const QString& SysPath, const QString& DevNode)
    {
        if (FHandler)
            FHandler({ Action, Subsystem, SysPath, DevNode });
    }
    bool HasHandler() const { return static_cast<bool>(FHandler); }

private:
    THandler FHandler;
};
