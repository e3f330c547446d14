#pragma once
// The DJ600's measurement window: the Dx600 window (level, level bar, range markers, totalisers), without
// a simulation indication.
// Construction: NewObject<THARTVtlDJ600MeasWForm>(Engine, NodeID, DevID, mwLeft, mwTop, mwWidth, mwHeight).

#include "models/common/THARTVtlDx600MeasWForm.h"

class THARTVtlDJ600MeasWForm : public THARTVtlDx600MeasWForm {
    Q_OBJECT
public:
    THARTVtlDJ600MeasWForm(
        THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight);
};
