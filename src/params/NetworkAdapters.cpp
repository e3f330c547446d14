/*
 * Lists the network interfaces found as folders under a root and turns their hardware addresses
 * into text. ReadNetworkAdapters reads a few small files per folder and sorts the result by index;
 * GetMacAddressList then filters that list and formats it in the same order.
 */
#include "params/NetworkAdapters.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <optional>

namespace {

constexpr unsigned LoopbackFlag = 0x8; // IFF_LOOPBACK
constexpr int LoopbackDeviceType = 772; // ARPHRD_LOOPBACK
constexpr qsizetype MacAddressSize = 6;

std::optional<QString> ReadSmallTextFile(const QString& FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Trimming removes the trailing line feed; with it the last address part, such as "5e", would
    // be three characters long and ParseHardwareAddress would reject the whole address.
    return QString::fromLatin1(file.read(256)).trimmed();
}

std::optional<unsigned> ReadNumber(const QString& FileName, int Base)
{
    const std::optional<QString> text = ReadSmallTextFile(FileName);
    if (!text)
        return std::nullopt;
    QString digits = *text;
    if (Base == 16 && digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        digits = digits.mid(2);
    bool ok = false;
    const unsigned value = digits.toUInt(&ok, Base);
    return ok ? std::optional<unsigned>(value) : std::nullopt;
}

QByteArray ParseHardwareAddress(const QString& Text)
{
    QByteArray bytes;
    for (const QString& part : Text.split(QLatin1Char(':'))) {
        bool ok = false;
        const unsigned value = part.toUInt(&ok, 16);
        // One bad part empties the whole address. The length test also refuses "001", whose value
        // would fit a byte; an empty text fails as well, since it splits into one empty part.
        if (!ok || part.size() > 2 || value > 0xFF)
            return {};
        bytes.append(static_cast<char>(value));
    }
    return bytes;
}

bool IsLoopback(const QString& Folder)
{
    // Flags of 0x9 have bit 0x8 set and mean loopback. The type file is consulted only when the
    // flags cannot be read; with neither, the interface counts as not loopback.
    if (const std::optional<unsigned> flags = ReadNumber(Folder + QStringLiteral("/flags"), 16))
        return (*flags & LoopbackFlag) != 0;
    const std::optional<unsigned> type = ReadNumber(Folder + QStringLiteral("/type"), 10);
    return type && *type == LoopbackDeviceType;
}

} // namespace

QList<TNetworkAdapter> ReadNetworkAdapters(const QString& Root)
{
    QList<TNetworkAdapter> adapters;
    const QDir root(Root);
    // Interface entries are symbolic links to the device folders.
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString folder = root.filePath(name);
        const std::optional<unsigned> index = ReadNumber(folder + QStringLiteral("/ifindex"), 10);
        const std::optional<QString> address = ReadSmallTextFile(folder + QStringLiteral("/address"));
        if (!index || !address)
            continue;
        adapters.append({ static_cast<int>(*index), name, IsLoopback(folder), ParseHardwareAddress(*address) });
    }
    // The folders come in name order, and the stable sort keeps that order between equal indexes.
    std::stable_sort(adapters.begin(), adapters.end(),
        [](const TNetworkAdapter& A, const TNetworkAdapter& B) { return A.Index < B.Index; });
    return adapters;
}

QStringList GetMacAddressList(const QList<TNetworkAdapter>& Adapters)
{
    QStringList addresses;
    for (const TNetworkAdapter& adapter : Adapters) {
        const QByteArray& mac = adapter.HardwareAddress;
        // The size test also drops the empty addresses left by failed parsing.
        if (adapter.Loopback || mac.size() != MacAddressSize || mac.count('\0') == MacAddressSize)
            continue;
        addresses.append(QString::fromLatin1(mac.toHex('-').toUpper()));
    }
    return addresses;
}
