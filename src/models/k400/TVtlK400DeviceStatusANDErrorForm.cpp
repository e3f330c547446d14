/*
 * Builds the K400 status window by handing the K400's table of bit names and colours to the common
 * status form.
 */
#include "models/k400/TVtlK400DeviceStatusANDErrorForm.h"

#include "models/k400/rules/K400StatusTable.h"

TVtlK400DeviceStatusANDErrorForm::TVtlK400DeviceStatusANDErrorForm(TComponent* AOwner, int aNodeID, int aDeviceID)
    : TVtlModelDeviceStatusForm(AOwner, aNodeID, aDeviceID, K400StatusTable())
{
    setObjectName(QStringLiteral("TVtlK400DeviceStatusANDErrorForm"));
}
