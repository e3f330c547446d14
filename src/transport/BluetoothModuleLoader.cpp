#include "transport/BluetoothModuleLoader.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

namespace {

// Beside the program, in ../lib, then at its build place.
QLibrary* BluetoothModuleLibrary()
{
    static QLibrary* const library = []() -> QLibrary* {
        const QString name = QStringLiteral("levra_bluetooth");
        const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
        QStringList candidates;
        if (!dir.isEmpty())
            candidates << dir + QLatin1Char('/') + name << dir + QStringLiteral("/../lib/") + name;
        candidates << QStringLiteral(LEVRA_BLUETOOTH_MODULE);
        for (const QString& candidate : candidates) {
            auto* lib = new QLibrary(candidate);
            if (lib->load())
                return lib;
            delete lib;
        }
        return nullptr;
    }();
    return library;
}

} // namespace

void* ResolveBluetoothModuleEntry(const char* aEntryName)
{
    QLibrary* library = BluetoothModuleLibrary();
    return library ? reinterpret_cast<void*>(library->resolve(aEntryName)) : nullptr;
}
