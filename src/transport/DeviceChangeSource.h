#pragma once
// Where device arrival and removal come from. The program's source is the kernel's device events through
// libudev (TUdevDeviceChangeSource); tests hand in events of their own. A source delivers its events on
// the thread that created it, from the event loop.

#include <QString>

#include <functional>

enum class TDeviceChangeAction { Added, Removed, Other };

struct TDeviceChangeEvent {
    TDeviceChangeAction Action = TDeviceChangeAction::Other;
    QString Subsystem; // "tty", "usb", ...
    QString SysPath; // the device's folder under /sys: its interface path
    QString DevNode; // its device file ("/dev/ttyUSB0"), empty when it has none
};

class IDeviceChangeSource {
public:
    using THandler = std::function<void(const TDeviceChangeEvent&)>;
    virtual ~IDeviceChangeSource() = default;
    // The one receiver of the source's events; replaces any earlier one.
    virtual void SetHandler(THandler Handler) = 0;
};
