#include "app/ProgramNetwork.h"

#include "devicewindows/TDeviceWindowsNetwork.h"

TBaseHARTNetwork* NewProgramNetwork(TComponent* Owner, int NodeID)
{
    return new TDeviceWindowsNetwork(Owner, NodeID);
}
