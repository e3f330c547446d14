#pragma once
// The measurement window of any HART device: PV, loop current with percent of range, SV, TV and QV.

#include "devicewindows/TGenericMeasWFormGenGraphic.h"

class THARTGenericMeasWForm : public TGenericMeasWFormGenGraphic {
    Q_OBJECT
public:
    THARTGenericMeasWForm(
        THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight);

    void UpdateMeasValueInWindow() override;

protected:
    QLabel* PrimaryValueStaticText;
    QLabel* CurrentStaticText;
    QLabel* SecondaryValueStaticText;
    QLabel* TVStaticText;
    QLabel* QVStaticText;
};
