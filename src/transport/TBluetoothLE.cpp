/*
 * Passes both making the Bluetooth LE component and installing a replacement factory on to the
 * shared TBluetoothModuleFactory template.
 */
#include "transport/TBluetoothLE.h"

#include "transport/BluetoothModuleLoader.h"

std::unique_ptr<TBluetoothLE> CreateBluetoothLE()
{
    return TBluetoothModuleFactory<TBluetoothLE>::Create(BluetoothModuleCreateLEEntry);
}

void SetBluetoothLEFactory(TBluetoothLEFactory Factory)
{
    TBluetoothModuleFactory<TBluetoothLE>::Installed() = std::move(Factory);
}
