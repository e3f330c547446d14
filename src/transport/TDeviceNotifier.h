#pragma once
// Tells its user when a device of one class arrived or was removed, and when a communication port
// appeared or went away. The class is a kernel subsystem ("tty" for serial ports); the events come from
// a device-change source, libudev's monitor unless another source is handed in. Every event of an added
// or removed device with a device file of that class gives one device event (the device's sysfs path)
// and one port event (its device file, the name a port is opened by). Other actions (changes, driver
// binds) report nothing. All events run on the thread that created the notifier, from its event loop.

#include "platform/Events.h"
#include "platform/TObject.h"
#include "transport/DeviceChangeSource.h"

#include <QString>

#include <functional>
#include <memory>

using TDeviceNotifyEvent = std::function<void(TObject* Sender, const QString& DeviceName)>;
using TDevicePortNotifyEvent = std::function<void(TObject* Sender, const QString& PortName)>;

class TDeviceNotifier : public TObject {
public:
    // The kernel subsystem of serial ports.
    static constexpr const char* SerialPortClass = "tty";

    // Listens to libudev's monitor for aDeviceClass.
    explicit TDeviceNotifier(const QString& aDeviceClass);
    // Listens to aSource (tests, or a source made elsewhere) for aDeviceClass.
    TDeviceNotifier(const QString& aDeviceClass, std::unique_ptr<IDeviceChangeSource> aSource);
    ~TDeviceNotifier() override;

    const QString& DeviceClass() const { return FDeviceClass; }

    TDeviceNotifyEvent OnDeviceArrive;
    TDeviceNotifyEvent OnDeviceRemove;
    TDevicePortNotifyEvent OnDevicePortArrive;
    TDevicePortNotifyEvent OnDevicePortRemove;

private:
    void HandleEvent(const TDeviceChangeEvent& aEvent);

    QString FDeviceClass;
    std::unique_ptr<IDeviceChangeSource> FSource;
};
