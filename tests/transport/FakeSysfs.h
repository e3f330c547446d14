#pragma once
// A sysfs tree and a device folder in a temporary folder, for the port enumerator: built-in UARTs (with
// and without hardware), USB-serial chips with their USB identity, Bluetooth serial ports and virtual
// terminals. A port's device file may be a link to a real device (a pseudo-terminal) so that it can be
// opened.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>

struct FakeUsbChip {
    uint16_t Vid = 0x0403;
    uint16_t Pid = 0x6001;
    uint16_t Bcd = 0x0600;
    QString Serial = "A1B2C3";
    QString Product = "ZEM908-2 Tank";
    int Bus = 1;
    int Address = 4;
    bool LatencyTimer = true;
};

class FakeSysfs {
public:
    FakeSysfs()
    {
        QDir(Dir.path()).mkpath("sys/class/tty");
        QDir(Dir.path()).mkpath("dev");
        QDir(Dir.path()).mkpath("sys/bus/usb-serial/drivers/ftdi_sio");
        QDir(Dir.path()).mkpath("sys/bus/platform/drivers/serial8250");
    }
    QString SysRoot() const { return Dir.path() + "/sys"; }
    QString DevRoot() const { return Dir.path() + "/dev"; }

    void AddUart(const QString& name, int type)
    {
        const QString device = MakeDir("sys/devices/platform/serial8250/" + name);
        Link(SysRoot() + "/bus/platform/drivers/serial8250", device + "/driver");
        const QString tty = MakeDir("sys/class/tty/" + name);
        Link(device, tty + "/device");
        Write(tty + "/type", QByteArray::number(type));
    }
    void AddVirtual(const QString& name) { MakeDir("sys/class/tty/" + name); }
    void AddUsb(const QString& name, const FakeUsbChip& chip)
    {
        const QString usb = MakeDir(QString("sys/devices/pci0000:00/usb%1/%1-%2").arg(chip.Bus).arg(chip.Address));
        Write(usb + "/idVendor", QByteArray::number(chip.Vid, 16).rightJustified(4, '0'));
        Write(usb + "/idProduct", QByteArray::number(chip.Pid, 16).rightJustified(4, '0'));
        Write(usb + "/bcdDevice", QByteArray::number(chip.Bcd, 16).rightJustified(4, '0'));
        if (!chip.Serial.isNull())
            Write(usb + "/serial", chip.Serial.toUtf8() + "\n");
        Write(usb + "/product", chip.Product.toUtf8() + "\n");
        Write(usb + "/manufacturer", "FTDI\n");
        Write(usb + "/busnum", QByteArray::number(chip.Bus));
        Write(usb + "/devnum", QByteArray::number(chip.Address));
        QDir(usb).mkpath("power");
        Write(usb + "/power/control", "on\n");
        Write(usb + "/power/autosuspend_delay_ms", "2000\n");
        const QString port
            = MakeDir(usb.mid(Dir.path().size() + 1) + QString("/%1-%2:1.0/").arg(chip.Bus).arg(chip.Address) + name);
        Link(SysRoot() + "/bus/usb-serial/drivers/ftdi_sio", port + "/driver");
        if (chip.LatencyTimer)
            Write(port + "/latency_timer", "16\n");
        const QString tty = MakeDir("sys/class/tty/" + name);
        Link(port, tty + "/device");
    }
    // A Bluetooth serial port, bound to the device at Address when one is given.
    void AddBluetooth(const QString& name, const QString& Address = QString())
    {
        const QString tty = MakeDir("sys/class/tty/" + name);
        if (!Address.isEmpty())
            Write(tty + "/address", Address.toLatin1() + "\n");
    }
    void Remove(const QString& name) { QDir(SysRoot() + "/class/tty/" + name).removeRecursively(); }
    // The port's device file becomes a link to Target (a pseudo-terminal's slave).
    void LinkDevice(const QString& name, const QString& Target) { Link(Target, DevRoot() + "/" + name); }
    // A file of the USB device of port name (power/control, ...).
    QString UsbFile(const QString& name, const QString& file) const
    {
        QDir dir(QFileInfo(SysRoot() + "/class/tty/" + name + "/device").canonicalFilePath());
        while (!dir.exists("idVendor") && dir.cdUp()) { }
        return dir.path() + "/" + file;
    }
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
    }
    QString LatencyFile(const QString& name) const
    {
        return QFileInfo(SysRoot() + "/class/tty/" + name + "/device").canonicalFilePath() + "/latency_timer";
    }

    QTemporaryDir Dir;

private:
    QString MakeDir(const QString& relative)
    {
        QDir(Dir.path()).mkpath(relative);
        return Dir.path() + "/" + relative;
    }
    static void Link(const QString& target, const QString& link) { QFile::link(target, link); }
    static void Write(const QString& path, const QByteArray& data)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(data);
    }
};
