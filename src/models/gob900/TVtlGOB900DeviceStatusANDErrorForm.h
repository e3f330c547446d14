#pragma once
// The GOB900's status window: the family window with the HART 5 additional-status roll-out (command 48)
// and the GOB900's bit texts and colours.

#include "devicewindows/TVtlGenDeviceStatusANDErrorWithAStatusHV5Form.h"

class TVtlGOB900DeviceStatusANDErrorForm : public TVtlGenDeviceStatusANDErrorWithAStatusHV5Form {
    Q_OBJECT
public:
    TVtlGOB900DeviceStatusANDErrorForm(TComponent* AOwner, int aNodeID, int aDeviceID);

protected:
    // Status bits lime; error bits red, except 3, 8, 9 and 11 to 14 yellow and 10 without colour.
    void InitBitColors() override;
};
