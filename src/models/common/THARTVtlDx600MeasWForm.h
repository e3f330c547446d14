#pragma once
// The measurement window of the Dx600 family (DR600, DJ600): the family window with the totalisers as
// "TOT1: ...; TOT2: ... unit" and the range markers on only for a level percentage above 100 or below 0.
// A model window adds its own steps in BeforeMeasValueUpdate / AfterMeasValueUpdate.
// Construction: NewObject<Form>(Engine, NodeID, DevID, mwLeft, mwTop, mwWidth, mwHeight).

#include "devicewindows/THARTVtlGenericMeasWForm.h"

class THARTVtlDx600MeasWForm : public THARTVtlGenericMeasWForm {
    Q_OBJECT
public:
    THARTVtlDx600MeasWForm(
        THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight);

    void UpdateMeasValueInWindow() override;
};
