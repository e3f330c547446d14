#pragma once
// The FL900's status window: the model status window with the FL900's bit texts and error colours.

#include "models/common/TVtlModelDeviceStatusForm.h"

class TVtlFL900DeviceStatusANDErrorForm : public TVtlModelDeviceStatusForm {
    Q_OBJECT
public:
    TVtlFL900DeviceStatusANDErrorForm(TComponent* AOwner, int aNodeID, int aDeviceID);
};
