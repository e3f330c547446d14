#pragma once
// The HZ800's measurement window: pressure, measurement mode, loop current, the sensor temperature as the
// secondary value and the status; the HZ800 has no level, totaliser or level bar.
// Construction: NewObject<THARTVtlHZ800MeasWForm>(Engine, NodeID, DevID, mwLeft, mwTop, mwWidth, mwHeight).

#include "devicewindows/TGenericMeasWFormGenGraphic.h"

class THARTVtlHZ800MeasWForm : public TGenericMeasWFormGenGraphic {
    Q_OBJECT
public:
    THARTVtlHZ800MeasWForm(
        THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight);

    void UpdateMeasValueInWindow() override;

private:
    QLabel* PrimaryValueStaticText;
    QLabel* MeasModeStaticText;
    QLabel* CurrentStaticText;
    QLabel* SecondaryValueStaticText;
    QLabel* StatusStaticText;
};
