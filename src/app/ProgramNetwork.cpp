/*
 * Makes the program's network objects: a maker function set beforehand is called when there is
 * one, and TDeviceWindowsNetwork is built otherwise. Link modes are also mapped to transport modes
 * here.
 */
#include "app/ProgramNetwork.h"

#include "devicewindows/TDeviceWindowsNetwork.h"

namespace {

TProgramNetworkMaker& ProgramNetworkMaker()
{
    // Built on first use, so a maker can be set even during static initialisation.
    static TProgramNetworkMaker maker;
    return maker;
}

} // namespace

void SetProgramNetworkMaker(TProgramNetworkMaker Maker)
{
    ProgramNetworkMaker() = std::move(Maker);
}

TBaseHARTNetwork* NewProgramNetwork(TComponent* Owner, int NodeID)
{
    if (const TProgramNetworkMaker& maker = ProgramNetworkMaker())
        return maker(Owner, NodeID);
    return new TDeviceWindowsNetwork(Owner, NodeID);
}

TComMode ComModeOfCommunicationMode(TCommunicationMode Mode)
{
    switch (Mode) {
    case TCommunicationMode::tComMode_Bluetooth:
        return TComMode::tComM_BluetoothBLE;
    case TCommunicationMode::tComMode_ModBusOverPNode:
        return TComMode::tComM_PolyNODEModBUSOverHART;
    default:
        return TComMode::tComM_SerialPort;
    }
}
