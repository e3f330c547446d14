/*
 * Supplies the general device status form with this model's status table and adds no behaviour.
 */
#include "models/hz800/TVtlHZ800DeviceStatusANDErrorForm.h"

#include "models/hz800/rules/HZ800StatusTable.h"

TVtlHZ800DeviceStatusANDErrorForm::TVtlHZ800DeviceStatusANDErrorForm(TComponent* AOwner, int aNodeID, int aDeviceID)
    : TVtlModelDeviceStatusForm(AOwner, aNodeID, aDeviceID, HZ800StatusTable())
{
}
