#pragma once
// The Bluetooth devices the computer has paired, as the system's Bluetooth service (BlueZ) keeps them:
// the port list looks the maker's Bluetooth serial modems up among them. The program asks BlueZ over
// D-Bus through TBlueZPairings, in the levra_bluetooth module loaded on first use; tests install a
// scripted list through SetBluetoothPairingsFactory, since there is no Bluetooth service here.

#include <QList>
#include <QString>

#include <functional>
#include <memory>

struct TBTPairedDevice {
    QString Name; // the device's own name (its alias when it has none)
    QString Address; // "00:1A:7D:DA:71:13"
};

class IBluetoothPairings {
public:
    virtual ~IBluetoothPairings() = default;
    // The paired devices; false when the Bluetooth service cannot be asked (none running, no adapter).
    virtual bool PairedDevices(QList<TBTPairedDevice>& aDevices) = 0;
};

using TBluetoothPairingsFactory = std::function<std::unique_ptr<IBluetoothPairings>()>;

// A reader from the factory in force (BlueZ unless a test installed its own); null when none can be made.
std::unique_ptr<IBluetoothPairings> CreateBluetoothPairings();
// Installs a factory; an empty one restores BlueZ.
void SetBluetoothPairingsFactory(TBluetoothPairingsFactory Factory);

// The Bluetooth module's entry point that makes the BlueZ reader; the caller owns what it returns.
using TCreateBluetoothPairingsEntry = IBluetoothPairings* (*)();
constexpr const char* BluetoothModuleCreatePairingsEntry = "levra_create_bluez_pairings";

// A device address as the port list keeps it: the address bytes from the most significant down, leading
// zero bytes left out, two upper-case hexadecimal digits each ("00:1A:7D:DA:71:13" gives "1A7DDA7113").
// Empty for a text that is not an address.
QString BTAddressToHex(const QString& aAddress);
