#pragma once
// The DR600 status window: the DR600's status and error bit texts, errors 0 to 7 red, 8 to 14 yellow.
// Construction: NewObject<TVtlDR600DeviceStatusANDErrorForm>(Owner, NodeID, DeviceID).

#include "models/common/TVtlModelDeviceStatusForm.h"

class TVtlDR600DeviceStatusANDErrorForm : public TVtlModelDeviceStatusForm {
    Q_OBJECT
public:
    TVtlDR600DeviceStatusANDErrorForm(TComponent* AOwner, int aNodeID, int aDeviceID);
};
