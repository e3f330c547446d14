// The Bluetooth side of the port list: paired Bluetooth serial modems, the USB-Bluetooth pairing and the
// Bluetooth LE devices. Until that side is in place these steps leave the list as it is.

#include "transport/TCommunicationPortList.h"

void TCommunicationPortList::RefreshBlueToothPortInfos() { }

void TCommunicationPortList::MergeBLEListToList() { }

void TCommunicationPortList::RefreshBlueToothComportPairList() { }

bool TCommunicationPortList::RefreshBLEDevices(bool)
{
    return false;
}
