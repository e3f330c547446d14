/*
 * Turns libudev monitor messages for one subsystem into TDeviceChangeEvent values. The constructor
 * opens the monitor and ties its descriptor to a QSocketNotifier; when that becomes readable,
 * ReadEvent takes one device and passes the translated event to the handler. FMonitor is set once
 * filter and receiving both work, so a half-made setup reads as inactive.
 */
#include "transport/TUdevDeviceChangeSource.h"

#include <QSocketNotifier>

#include <libudev.h>

namespace {

TDeviceChangeAction ActionOf(const char* action)
{
    const QByteArray text(action ? action : "");
    if (text == "add")
        return TDeviceChangeAction::Added;
    if (text == "remove")
        return TDeviceChangeAction::Removed;
    return TDeviceChangeAction::Other;
}

QString Text(const char* value)
{
    return value ? QString::fromLocal8Bit(value) : QString();
}

} // namespace

TUdevDeviceChangeSource::TUdevDeviceChangeSource(const QString& aSubsystem)
{
    FUdev = udev_new();
    if (!FUdev)
        return;
    udev_monitor* monitor = udev_monitor_new_from_netlink(FUdev, "udev");
    if (!monitor)
        return;
    const QByteArray subsystem = aSubsystem.toLocal8Bit();
    if (udev_monitor_filter_add_match_subsystem_devtype(monitor, subsystem.constData(), nullptr) < 0
        || udev_monitor_enable_receiving(monitor) < 0) {
        // FMonitor is still null here, so the destructor would not release this monitor.
        udev_monitor_unref(monitor);
        return;
    }
    FMonitor = monitor;
    FNotifier = std::make_unique<QSocketNotifier>(udev_monitor_get_fd(FMonitor), QSocketNotifier::Read);
    QObject::connect(FNotifier.get(), &QSocketNotifier::activated, [this] { ReadEvent(); });
}

TUdevDeviceChangeSource::~TUdevDeviceChangeSource()
{
    // The notifier goes first because it watches a descriptor that belongs to the monitor.
    FNotifier.reset();
    if (FMonitor)
        udev_monitor_unref(FMonitor);
    if (FUdev)
        udev_unref(FUdev);
}

void TUdevDeviceChangeSource::ReadEvent()
{
    udev_device* device = udev_monitor_receive_device(FMonitor);
    if (!device)
        return;
    TDeviceChangeEvent event;
    event.Action = ActionOf(udev_device_get_action(device));
    event.Subsystem = Text(udev_device_get_subsystem(device));
    event.SysPath = Text(udev_device_get_syspath(device));
    event.DevNode = Text(udev_device_get_devnode(device));
    // Text has copied the strings, so the device can go before the handler runs.
    udev_device_unref(device);
    if (FHandler)
        FHandler(event);
}
