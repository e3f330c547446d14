#pragma once
// The FL900's status window: the maker's window with the FL900's bit texts, every status bit lime and the
// error bits red (errors), yellow (warnings) or uncoloured (bit 10, without meaning).

#include "devicewindows/TVtlGenDeviceStatusANDErrorForm.h"

class TVtlFL900DeviceStatusANDErrorForm : public TVtlGenDeviceStatusANDErrorForm {
    Q_OBJECT
public:
    TVtlFL900DeviceStatusANDErrorForm(TComponent* AOwner, int aNodeID, int aDeviceID);

protected:
    void InitBitColors() override;
};
