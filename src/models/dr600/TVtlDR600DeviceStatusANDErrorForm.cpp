/*
 * Hands the DR600 status table to the shared model status window and adds only its own object
 * name.
 */
#include "models/dr600/TVtlDR600DeviceStatusANDErrorForm.h"

#include "models/dr600/rules/DR600StatusTable.h"

TVtlDR600DeviceStatusANDErrorForm::TVtlDR600DeviceStatusANDErrorForm(TComponent* AOwner, int aNodeID, int aDeviceID)
    : TVtlModelDeviceStatusForm(AOwner, aNodeID, aDeviceID, DR600StatusTable())
{
    setObjectName(QStringLiteral("TVtlDR600DeviceStatusANDErrorForm"));
}
