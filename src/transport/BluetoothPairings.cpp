/*
 * Gets a pairing reader from the installed factory or the Bluetooth module, and turns device
 * addresses into compact hex text.
 */
#include "transport/BluetoothPairings.h"

#include "transport/BluetoothModuleLoader.h"

#include <QStringList>

std::unique_ptr<IBluetoothPairings> CreateBluetoothPairings()
{
    return TBluetoothModuleFactory<IBluetoothPairings>::Create(BluetoothModuleCreatePairingsEntry);
}

void SetBluetoothPairingsFactory(TBluetoothPairingsFactory Factory)
{
    TBluetoothModuleFactory<IBluetoothPairings>::Installed() = std::move(Factory);
}

QString BTAddressToHex(const QString& aAddress)
{
    const QStringList parts = aAddress.trimmed().split(QLatin1Char(':'));
    if (parts.size() != 6)
        return QString();
    QString hex;
    for (const QString& part : parts) {
        bool ok = false;
        const uint value = part.toUInt(&ok, 16);
        // The length test refuses a one-digit byte such as "A", which toUInt alone would accept.
        if (!ok || part.size() != 2)
            return QString();
        // Zero bytes after the first non-zero one stay: "00:1A:00:00:00:01" gives "1A00000001". An
        // all-zero address gives an empty text.
        if (hex.isEmpty() && value == 0)
            continue; // leading zero bytes are left out
        hex += QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
    }
    return hex;
}
