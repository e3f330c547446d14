#pragma once
// The K700 status window: the K700's own texts and colours for the 16 status and 16 error bits, and the
// names of the device-specific bytes 0 to 5 in the HART 7 frame, shown for every K700 whatever its HART
// revision. The device object hands it the engine's additional-status holder on every status update.

#include "models/k700/TVtlGenDeviceStatusANDErrorWithAStatusHV7Form.h"

class TVtlK700DeviceStatusANDErrorForm : public TVtlGenDeviceStatusANDErrorWithAStatusHV7Form {
    Q_OBJECT
public:
    TVtlK700DeviceStatusANDErrorForm(TComponent* AOwner, int aNodeID, int aDeviceID);

protected:
    const TStatusBitTexts& StatusBitTexts() const override;
    const TStatusBitTexts& ErrorBitTexts() const override;
    const TDevErrorStatusColorArrayTypes& StatusBitColors() const override;
    const TDevErrorStatusColorArrayTypes& ErrorBitColors() const override;
};
