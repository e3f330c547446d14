/*
 * Asks BlueZ for its objects in one blocking D-Bus call and unpacks the nested reply by hand,
 * keeping the paired devices. Both functions read from the same QDBusArgument and advance its
 * position, so elements must be taken in exactly the order of the reply's signature.
 */
#include "bluetooth/TBlueZPairings.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QVariantMap>

namespace {

constexpr int BlueZCallTimeoutMs = 2000;

// One object of GetManagedObjects: a{sa{sv}}, its interfaces with their properties.
QMap<QString, QVariantMap> BlueZInterfacesOf(const QDBusArgument& aArgument)
{
    QMap<QString, QVariantMap> interfaces;
    aArgument.beginMap();
    while (!aArgument.atEnd()) {
        QString name;
        QVariantMap properties;
        aArgument.beginMapEntry();
        aArgument >> name >> properties;
        aArgument.endMapEntry();
        interfaces.insert(name, properties);
    }
    aArgument.endMap();
    return interfaces;
}

} // namespace

bool TBlueZPairings::PairedDevices(QList<TBTPairedDevice>& aDevices)
{
    // Cleared before anything can fail, so a false return leaves an empty list, not an old one.
    aDevices.clear();
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return false;
    const QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.bluez"), QStringLiteral("/"),
        QStringLiteral("org.freedesktop.DBus.ObjectManager"), QStringLiteral("GetManagedObjects"));
    const QDBusMessage reply = bus.call(call, QDBus::Block, BlueZCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    // The const matters: it selects QDBusArgument's reading overloads of beginMapEntry() and
    // endMap() instead of the writing ones.
    const QDBusArgument objects = reply.arguments().constFirst().value<QDBusArgument>();
    if (objects.currentType() != QDBusArgument::MapType)
        return false;
    objects.beginMap();
    while (!objects.atEnd()) {
        QDBusObjectPath path;
        objects.beginMapEntry();
        objects >> path;
        // Read before the Device1 test because each entry must be consumed whole; skipping it
        // would leave the position inside the entry.
        const QMap<QString, QVariantMap> interfaces = BlueZInterfacesOf(objects);
        objects.endMapEntry();
        const QVariantMap device = interfaces.value(QStringLiteral("org.bluez.Device1"));
        if (device.isEmpty() || !device.value(QStringLiteral("Paired")).toBool())
            continue;
        TBTPairedDevice paired;
        paired.Address = device.value(QStringLiteral("Address")).toString();
        paired.Name = device.value(QStringLiteral("Name")).toString();
        // Name is optional in BlueZ, whereas Alias falls back to a text made from the address.
        if (paired.Name.isEmpty())
            paired.Name = device.value(QStringLiteral("Alias")).toString();
        aDevices.append(paired);
    }
    objects.endMap();
    // True with an empty list means that BlueZ answered but has no paired device.
    return true;
}
