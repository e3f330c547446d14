/*
 * Builds the common model status window with the FL900's table of texts and colours; the base does
 * the rest.
 */
#include "models/fl900/TVtlFL900DeviceStatusANDErrorForm.h"

#include "models/fl900/rules/FL900StatusTable.h"

TVtlFL900DeviceStatusANDErrorForm::TVtlFL900DeviceStatusANDErrorForm(TComponent* AOwner, int aNodeID, int aDeviceID)
    : TVtlModelDeviceStatusForm(AOwner, aNodeID, aDeviceID, FL900StatusTable())
{
    setObjectName(QStringLiteral("TVtlFL900DeviceStatusANDErrorForm"));
}
