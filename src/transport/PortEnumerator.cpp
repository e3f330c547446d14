/*
 * Lists the serial ports by reading sysfs, without opening the ports themselves. Ports walks the
 * tty class folder, lets ReadPort drop entries with no port behind them and describe the rest, and
 * adds udev's stable link. ReadPort hands the device folder to ReadUsbIdentity, which climbs to
 * the USB device for ids and texts. A port given by path goes through UserPort instead, which does
 * not look into sysfs. Both roots are parameters, so the listing can run on another folder tree.
 */
#include "transport/PortEnumerator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <sys/stat.h>

namespace {

// A missing or unreadable file gives an empty text, just as an empty file does. Trimming removes
// the newline that ends a sysfs value.
QString ReadText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.read(4096)).trimmed();
}

uint16_t ReadHex16(const QString& path, bool* ok = nullptr)
{
    bool parsed = false;
    // Parsed wider than 16 bits so that 10000 is refused rather than cut to 0; 0403 gives 0x0403.
    const uint value = ReadText(path).toUInt(&parsed, 16);
    if (ok)
        *ok = parsed && value <= 0xFFFF;
    return parsed && value <= 0xFFFF ? static_cast<uint16_t>(value) : 0;
}

QString TrailingNumber(const QString& name)
{
    static const QRegularExpression digits(QStringLiteral("(\\d+)$"));
    const QRegularExpressionMatch m = digits.match(name);
    return m.hasMatch() ? m.captured(1) : QStringLiteral("0");
}

} // namespace

TPortEnumerator::TPortEnumerator(QString aSysRoot, QString aDevRoot)
    : FSysRoot(std::move(aSysRoot))
    , FDevRoot(std::move(aDevRoot))
{
}

QList<TSerialPortInfo> TPortEnumerator::Ports() const
{
    QList<TSerialPortInfo> ports;
    const QDir ttyClass(FSysRoot + QStringLiteral("/class/tty"));
    const QStringList names = ttyClass.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // udev's stable names point at the kernel's device files.
    QMap<QString, QString> stableNames;
    const QDir byId(FDevRoot + QStringLiteral("/serial/by-id"));
    // QDir::System is needed because the links lead to device files, which QDir::Files alone
    // leaves out. When two links lead to one device, the later name replaces the earlier.
    for (const QFileInfo& link : byId.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
        if (link.isSymLink())
            stableNames.insert(QFileInfo(link.symLinkTarget()).fileName(), link.filePath());
    for (const QString& name : names) {
        TSerialPortInfo info;
        if (!ReadPort(name, info))
            continue;
        info.StableName = stableNames.value(name);
        ports.append(info);
    }
    return ports;
}

bool TPortEnumerator::UserPort(const QString& aPath, TSerialPortInfo& aInfo, QString* aError)
{
    const auto fail = [aError](const QString& Text) {
        if (aError)
            *aError = Text;
        return false;
    };
    if (aPath.isEmpty())
        return fail(QStringLiteral("no port path given"));
    // Follows links: for /dev/modem leading to /dev/ttyUSB0 the port name stays /dev/modem and the
    // kernel name is ttyUSB0. A path that does not exist gives an empty text.
    const QString target = QFileInfo(aPath).canonicalFilePath();
    if (target.isEmpty())
        return fail(QStringLiteral("%1 does not exist").arg(aPath));
    struct stat status { };
    if (::stat(QFile::encodeName(target).constData(), &status) != 0 || !S_ISCHR(status.st_mode))
        return fail(QStringLiteral("%1 is not a character device").arg(aPath));
    // Reached only after the checks, so a failure leaves aInfo as it was; the reset clears what an
    // earlier port left in it.
    aInfo = TSerialPortInfo();
    aInfo.PortName = aPath;
    aInfo.KernelName = QFileInfo(target).fileName();
    aInfo.DeviceName = QString::fromLatin1(UserPortDeviceName);
    return true;
}

QStringList TPortEnumerator::ExtraPortPaths()
{
    // Skipping empty parts makes an unset variable an empty list, not a list with one empty path.
    return qEnvironmentVariable(ExtraPortsVariable).split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

bool TPortEnumerator::ReadPort(const QString& aKernelName, TSerialPortInfo& aInfo) const
{
    const QString ttyPath = FSysRoot + QStringLiteral("/class/tty/") + aKernelName;
    const QFileInfo device(ttyPath + QStringLiteral("/device"));
    // Bluetooth serial ports are virtual devices too, but ports all the same.
    const bool bluetooth = aKernelName.startsWith(QLatin1String("rfcomm"));
    if (!device.exists() && !bluetooth)
        return false; // a virtual terminal
    // The folder the link leads to bears the driver's name, such as ftdi_sio; without a link the
    // text is empty and the kernel name serves below.
    const QString driver
        = QFileInfo(QFileInfo(device.filePath() + QStringLiteral("/driver")).canonicalFilePath()).fileName();
    const bool builtIn = aKernelName.startsWith(QLatin1String("ttyS"));
    // The kernel keeps slots for built-in UARTs that have no hardware; their port type reads 0.
    if (builtIn && ReadText(ttyPath + QStringLiteral("/type")) == QLatin1String("0"))
        return false;
    aInfo.KernelName = aKernelName;
    aInfo.PortName = FDevRoot + QLatin1Char('/') + aKernelName;
    if (builtIn)
        aInfo.DeviceName = QStringLiteral("\\Device\\Serial") + TrailingNumber(aKernelName);
    else if (bluetooth) {
        aInfo.DeviceName = QStringLiteral("\\Device\\BthModem") + TrailingNumber(aKernelName);
        // The kernel names the device an rfcomm port is bound to.
        aInfo.BluetoothAddress = ReadText(ttyPath + QStringLiteral("/address")).toUpper();
    } else
        aInfo.DeviceName = driver.isEmpty() ? aKernelName : driver;
    // Only a Bluetooth port can get here without a device folder, and it has nothing more to read.
    if (!device.exists())
        return true;
    // The real folder, not the link under class/tty, because ReadUsbIdentity climbs through its
    // parents.
    const QString devicePath = device.canonicalFilePath();
    if (QFileInfo::exists(devicePath + QStringLiteral("/latency_timer")))
        aInfo.LatencyTimerPath = devicePath + QStringLiteral("/latency_timer");
    ReadUsbIdentity(devicePath, aInfo);
    return true;
}

void TPortEnumerator::ReadUsbIdentity(const QString& aDevicePath, TSerialPortInfo& aInfo) const
{
    // The USB device is the nearest folder above the port's device that carries a vendor id.
    const QString root = QFileInfo(FSysRoot).canonicalFilePath();
    QDir dir(aDevicePath);
    while (!dir.exists(QStringLiteral("idVendor"))) {
        // From a port folder 1-2/1-2:1.0/ttyUSB0 two steps up reach 1-2, which has the ids.
        // Without such a folder the climb ends at the sysfs root or at the file system's, and
        // IsUsb stays unset.
        if (dir.canonicalPath() == root || !dir.cdUp() || dir.isRoot())
            return;
    }
    const QString usb = dir.canonicalPath();
    bool vidOk = false, pidOk = false;
    aInfo.VendorID = ReadHex16(usb + QStringLiteral("/idVendor"), &vidOk);
    aInfo.ProductID = ReadHex16(usb + QStringLiteral("/idProduct"), &pidOk);
    if (!vidOk || !pidOk)
        return;
    aInfo.IsUsb = true;
    aInfo.UsbDevicePath = usb;
    aInfo.BcdDevice = ReadHex16(usb + QStringLiteral("/bcdDevice"));
    aInfo.HasSerialNumber = QFileInfo::exists(usb + QStringLiteral("/serial"));
    aInfo.SerialNumber = ReadText(usb + QStringLiteral("/serial"));
    aInfo.Product = ReadText(usb + QStringLiteral("/product"));
    aInfo.Manufacturer = ReadText(usb + QStringLiteral("/manufacturer"));
    // Bus and device number are decimal, unlike the ids. Unreadable text gives 0, which in
    // TFTDIOpenTarget means no location.
    aInfo.BusNumber = static_cast<uint8_t>(ReadText(usb + QStringLiteral("/busnum")).toUInt());
    aInfo.DeviceAddress = static_cast<uint8_t>(ReadText(usb + QStringLiteral("/devnum")).toUInt());
}
