#pragma once
// The K400's status window: the model status window with the K400's names of its status and error bits
// and their colours (errors red, warnings yellow, bit 10 without meaning uncoloured).

#include "models/common/TVtlModelDeviceStatusForm.h"

class TVtlK400DeviceStatusANDErrorForm : public TVtlModelDeviceStatusForm {
    Q_OBJECT
public:
    TVtlK400DeviceStatusANDErrorForm(TComponent* AOwner, int aNodeID, int aDeviceID);
};
