#include "transport/TBluetoothLE.h"

#include "transport/TQtBluetoothLE.h"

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
    return std::make_unique<TQtBluetoothLE>();
}

void SetBluetoothLEFactory(TBluetoothLEFactory Factory_)
{
    Factory() = std::move(Factory_);
}
