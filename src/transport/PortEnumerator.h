#pragma once
// The serial ports of the computer and the USB identity of those on a USB chip, read from sysfs
// (<root>/class/tty). The root folders are settable so that tests read a tree of their own.
//
// A port's name is its device file (<dev root>/ttyUSB0): the name the port is opened by. Its device
// name classifies it the way the port entries expect: built-in UARTs "\Device\Serial<n>", Bluetooth
// serial ports (rfcomm) "\Device\BthModem<n>", every other port the name of its kernel driver.
// Virtual terminals (no device behind them, Bluetooth serial ports excepted) and built-in UART slots without hardware
// are left out.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

struct TSerialPortInfo {
    QString PortName; // device file, "/dev/ttyUSB0"
    QString KernelName; // "ttyUSB0"
    QString DeviceName; // see above
    bool IsUsb = false;
    uint16_t VendorID = 0;
    uint16_t ProductID = 0;
    uint16_t BcdDevice = 0;
    bool HasSerialNumber = false; // the USB device has a serial-number string
    QString SerialNumber;
    QString Product; // the USB product string (an FTDI chip's description)
    QString Manufacturer;
    uint8_t BusNumber = 0;
    uint8_t DeviceAddress = 0;
    QString UsbDevicePath; // the USB device's sysfs folder
    QString LatencyTimerPath; // the driver's latency_timer file, empty when the driver has none
    // A Bluetooth serial port's remote device ("00:1A:7D:DA:71:13"), empty for other ports.
    QString BluetoothAddress;
    // The stable name udev gives the port (<dev root>/serial/by-id/...), empty when there is none.
    QString StableName;
};

// The device name of a port the user named (a pseudo-terminal, a socat or ser2net link, a tty0tty end):
// such ports are in no system list, so they form an entry kind of their own.
constexpr const char* UserPortDeviceName = "user port";
// The environment variable with more port paths to list (colon-separated), so that a simulated device is
// listed like a real one.
constexpr const char* ExtraPortsVariable = "LEVRA_EXTRA_PORTS";

class TPortEnumerator {
public:
    explicit TPortEnumerator(QString aSysRoot = QStringLiteral("/sys"), QString aDevRoot = QStringLiteral("/dev"));

    const QString& SysRoot() const { return FSysRoot; }
    const QString& DevRoot() const { return FDevRoot; }

    // Every serial port, in the order of their kernel names. An unreadable tree gives an empty list.
    QList<TSerialPortInfo> Ports() const;

    // A port the user names by its path: taken when the path (symbolic links followed) is an existing
    // character device; Error says why not otherwise. The port keeps the path as given.
    static bool UserPort(const QString& aPath, TSerialPortInfo& aInfo, QString* aError = nullptr);
    // The paths of the environment's extra-ports variable, empty parts dropped.
    static QStringList ExtraPortPaths();

private:
    bool ReadPort(const QString& aKernelName, TSerialPortInfo& aInfo) const;
    void ReadUsbIdentity(const QString& aDevicePath, TSerialPortInfo& aInfo) const;

    QString FSysRoot;
    QString FDevRoot;
};
