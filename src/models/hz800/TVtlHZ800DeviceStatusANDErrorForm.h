#pragma once
// The HZ800's status window: its status and error bit texts and its error colours (bit 3, the range
// warning, yellow; the others red). Construction: NewObject<TVtlHZ800DeviceStatusANDErrorForm>(Owner,
// NodeID, DeviceID).

#include "models/common/TVtlModelDeviceStatusForm.h"

class TVtlHZ800DeviceStatusANDErrorForm : public TVtlModelDeviceStatusForm {
    Q_OBJECT
public:
    TVtlHZ800DeviceStatusANDErrorForm(TComponent* AOwner, int aNodeID, int aDeviceID);
};
