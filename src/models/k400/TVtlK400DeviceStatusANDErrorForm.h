#pragma once
// The K400's status window: the family's window with the K400's names of its status and error bits and
// their colours (errors red, warnings yellow, bit 10 without meaning uncoloured).

#include "devicewindows/TVtlGenDeviceStatusANDErrorForm.h"

class TVtlK400DeviceStatusANDErrorForm : public TVtlGenDeviceStatusANDErrorForm {
    Q_OBJECT
public:
    using TVtlGenDeviceStatusANDErrorForm::TVtlGenDeviceStatusANDErrorForm;

protected:
    void InitBitColors() override;
};
