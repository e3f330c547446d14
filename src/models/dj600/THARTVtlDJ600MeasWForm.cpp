/*
 * Hands every constructor argument on to the Dx600 measurement window and adds only its own object
 * name.
 */
#include "models/dj600/THARTVtlDJ600MeasWForm.h"

THARTVtlDJ600MeasWForm::THARTVtlDJ600MeasWForm(
    THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight)
    : THARTVtlDx600MeasWForm(AOwner, MyNodeID, MyDevID, mwLeft, mwTop, mwWidth, mwHeight)
{
    setObjectName(QStringLiteral("HARTVtlDJ600MeasWForm"));
}
