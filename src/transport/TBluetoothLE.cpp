#include "transport/TBluetoothLE.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

namespace {

TBluetoothLEFactory& Factory()
{
    static TBluetoothLEFactory factory;
    return factory;
}

// The Bluetooth module, loaded once on first use and never unloaded (the components it made may live
// until the program ends). Null when it cannot be found or loaded.
TCreateBluetoothLEEntry BluetoothLEModuleEntry()
{
    static const TCreateBluetoothLEEntry entry = [] {
        const QString name = QStringLiteral("levra_bluetooth");
        const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
        QStringList candidates;
        if (!dir.isEmpty())
            candidates << dir + QLatin1Char('/') + name << dir + QStringLiteral("/../lib/") + name;
        candidates << QStringLiteral(LEVRA_BLUETOOTH_MODULE);
        for (const QString& candidate : candidates) {
            QLibrary library(candidate);
            if (auto create = reinterpret_cast<TCreateBluetoothLEEntry>(library.resolve(BluetoothModuleCreateLEEntry)))
                return create;
        }
        return TCreateBluetoothLEEntry(nullptr);
    }();
    return entry;
}

} // namespace

std::unique_ptr<TBluetoothLE> CreateBluetoothLE()
{
    if (Factory())
        return Factory()();
    const TCreateBluetoothLEEntry create = BluetoothLEModuleEntry();
    return create ? std::unique_ptr<TBluetoothLE>(create()) : nullptr;
}

void SetBluetoothLEFactory(TBluetoothLEFactory Factory_)
{
    Factory() = std::move(Factory_);
}
