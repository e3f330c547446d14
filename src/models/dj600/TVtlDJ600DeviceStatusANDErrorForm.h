#pragma once
// The DJ600's status window: the model status window with the DJ600's bit texts and colours (status bits
// lime; error bits 0 to 7 red, 8 to 13 yellow, 14 and 15 without meaning and without colour).

#include "models/common/TVtlModelDeviceStatusForm.h"

class TVtlDJ600DeviceStatusANDErrorForm : public TVtlModelDeviceStatusForm {
    Q_OBJECT
public:
    TVtlDJ600DeviceStatusANDErrorForm(TComponent* AOwner, int aNodeID, int aDeviceID);
};
