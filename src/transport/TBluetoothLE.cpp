#include "transport/TBluetoothLE.h"

#include "transport/BluetoothModuleLoader.h"

namespace {

TBluetoothLEFactory& Factory()
{
    static TBluetoothLEFactory factory;
    return factory;
}

} // namespace

std::unique_ptr<TBluetoothLE> CreateBluetoothLE()
{
    if (Factory())
        return Factory()();
    const auto create
        = reinterpret_cast<TCreateBluetoothLEEntry>(ResolveBluetoothModuleEntry(BluetoothModuleCreateLEEntry));
    return create ? std::unique_ptr<TBluetoothLE>(create()) : nullptr;
}

void SetBluetoothLEFactory(TBluetoothLEFactory Factory_)
{
    Factory() = std::move(Factory_);
}
