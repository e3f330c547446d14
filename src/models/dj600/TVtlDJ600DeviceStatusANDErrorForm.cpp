/*
 * Passes the DJ600's table to the common model status window, which does the rest; only the object
 * name is added.
 */
#include "models/dj600/TVtlDJ600DeviceStatusANDErrorForm.h"

#include "models/dj600/rules/DJ600StatusTable.h"

TVtlDJ600DeviceStatusANDErrorForm::TVtlDJ600DeviceStatusANDErrorForm(TComponent* AOwner, int aNodeID, int aDeviceID)
    : TVtlModelDeviceStatusForm(AOwner, aNodeID, aDeviceID, DJ600StatusTable())
{
    setObjectName(QStringLiteral("TVtlDJ600DeviceStatusANDErrorForm"));
}
