#pragma once
// The computer's network adapters as the settings-file location needs them: index, loopback flag and
// hardware address, read from the kernel's interface list (/sys/class/net).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct TNetworkAdapter {
    int Index = 0;
    QString Name;
    bool Loopback = false;
    QByteArray HardwareAddress;
};

// The interfaces listed under Root (one folder per interface with the files "ifindex", "address" and
// "flags"), sorted by ascending interface index. An interface whose files cannot be read is left out; an
// address that is not colon-separated hexadecimal bytes reads as empty.
QList<TNetworkAdapter> ReadNetworkAdapters(const QString& Root = QStringLiteral("/sys/class/net"));

// The adapter (MAC) addresses in adapter order, each as six upper-case hexadecimal bytes joined by '-'
// ("00-1A-2B-3C-4D-5E"). Loopback interfaces, addresses that are all zeros and addresses that are not six
// bytes long (tunnels, InfiniBand) are not adapter addresses and are left out.
QStringList GetMacAddressList(const QList<TNetworkAdapter>& Adapters);
