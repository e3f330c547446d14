#include "app/ProgramNetwork.h"

#include "devicewindows/TDeviceWindowsNetwork.h"

TBaseHARTNetwork* NewProgramNetwork(TComponent* Owner, int NodeID)
{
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
