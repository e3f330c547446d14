#include "transport/BluetoothModuleLoader.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

#include <memory>

namespace {

// Beside the program, in ../lib, then at its build place.
QLibrary* BluetoothModuleLibrary()
{
    // Freeing a QLibrary does not unload it, so the module stays loaded until the program ends.
    static const std::unique_ptr<QLibrary> library = []() -> std::unique_ptr<QLibrary> {
        const QString name = QStringLiteral("levra_bluetooth");
        const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
        QStringList candidates;
        if (!dir.isEmpty())
            candidates << dir + QLatin1Char('/') + name << dir + QStringLiteral("/../lib/") + name;
        candidates << QStringLiteral(LEVRA_BLUETOOTH_MODULE);
        for (const QString& candidate : candidates) {
            auto lib = std::make_unique<QLibrary>(candidate);
            if (lib->load())
                return lib;
        }
        return nullptr;
    }();
    return library.get();
}

} // namespace

void* ResolveBluetoothModuleEntry(const char* aEntryName)
{
    QLibrary* library = BluetoothModuleLibrary();
    return library ? reinterpret_cast<void*>(library->resolve(aEntryName)) : nullptr;
}
