/*
 * Sends made-up device changes through a fake source into the notifier and checks which handlers
 * it calls. HookAll fills Seen in the order of the calls, a device event with the sysfs path
 * before the port event with the device file. The last test uses the real udev source instead.
 */
#include "transport/TDeviceNotifier.h"
#include "transport/TUdevDeviceChangeSource.h"

#include "FakeDeviceChangeSource.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <QStringList>

namespace {

struct NotifierFixture : ::testing::Test {
    NotifierFixture()
    {
        auto source = std::make_unique<FakeDeviceChangeSource>();
        // Taken before the move, which leaves the local pointer empty; the notifier owns the
        // source from then on.
        Source = source.get();
        Notifier = std::make_unique<TDeviceNotifier>(TDeviceNotifier::SerialPortClass, std::move(source));
    }
    void HookAll()
    {
        Notifier->OnDeviceArrive = [this](TObject*, const QString& n) { Seen << "dev+" + n; };
        Notifier->OnDeviceRemove = [this](TObject*, const QString& n) { Seen << "dev-" + n; };
        Notifier->OnDevicePortArrive = [this](TObject*, const QString& n) { Seen << "port+" + n; };
        Notifier->OnDevicePortRemove = [this](TObject*, const QString& n) { Seen << "port-" + n; };
    }
    FakeDeviceChangeSource* Source = nullptr;
    std::unique_ptr<TDeviceNotifier> Notifier;
    QStringList Seen;
};

const QString kSys = "/sys/devices/pci0000:00/usb1/1-1/1-1:1.0/ttyUSB0/tty/ttyUSB0";

} // namespace

TEST_F(NotifierFixture, ArrivalAndRemovalGiveOneDeviceAndOnePortEventEach)
{
    HookAll();
    Source->Emit(TDeviceChangeAction::Added, "tty", kSys, "/dev/ttyUSB0");
    Source->Emit(TDeviceChangeAction::Removed, "tty", kSys, "/dev/ttyUSB0");
    EXPECT_EQ(Seen, QStringList({ "dev+" + kSys, "port+/dev/ttyUSB0", "dev-" + kSys, "port-/dev/ttyUSB0" }));
}

TEST_F(NotifierFixture, ChangesOtherClassesAndUnassignedEventsReportNothing)
{
    Source->Emit(TDeviceChangeAction::Added, "tty", kSys, "/dev/ttyUSB0"); // nothing assigned: no fault
    HookAll();
    Source->Emit(TDeviceChangeAction::Other, "tty", kSys, "/dev/ttyUSB0"); // "change", "bind"
    // A subsystem other than tty is ignored, even with a device file.
    Source->Emit(TDeviceChangeAction::Added, "usb", "/sys/devices/usb1/1-1", "/dev/bus/usb/001/004");
    EXPECT_TRUE(Seen.isEmpty());
}

TEST_F(NotifierFixture, DeviceWithoutDeviceFileGivesNoPortEvent)
{
    HookAll();
    // No device file means no port name to report, so only the device event comes.
    Source->Emit(TDeviceChangeAction::Added, "tty", kSys, "");
    EXPECT_EQ(Seen, QStringList({ "dev+" + kSys }));
}

TEST_F(NotifierFixture, HandlerMayFreeTheNotifier)
{
    HookAll();
    // The first of the two handlers frees the notifier while it is still delivering, so the port
    // event must be dropped and no member touched after the handler returns.
    Notifier->OnDeviceArrive = [this](TObject*, const QString&) { Notifier.reset(); };
    Source->Emit(TDeviceChangeAction::Added, "tty", kSys, "/dev/ttyUSB0");
    EXPECT_FALSE(Notifier);
}

TEST(UdevDeviceChangeSource, ReportsNothingWhileNoDeviceChanges)
{
    // Inside a container the kernel's netlink socket may be closed; either way the source must be usable:
    // it sets up or stays inactive, and while no port comes or goes its handler is never called.
    TUdevDeviceChangeSource source("tty");
    int reports = 0;
    source.SetHandler([&reports](const TDeviceChangeEvent&) { ++reports; });
    // Turns the event loop so that a waiting event would reach the handler.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(reports, 0) << "monitor active: " << source.Active();
}
