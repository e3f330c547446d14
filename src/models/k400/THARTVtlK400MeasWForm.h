#pragma once
// The K400's measurement window: primary value, measurement mode, loop current, sensor temperature and
// measurement status; the K400 has no totaliser to show.
// Construction: NewObject<THARTVtlK400MeasWForm>(Engine, NodeID, DevID, mwLeft, mwTop, mwWidth, mwHeight).

#include "devicewindows/TGenericMeasWFormGenGraphic.h"

class THARTVtlK400MeasWForm : public TGenericMeasWFormGenGraphic {
    Q_OBJECT
public:
    THARTVtlK400MeasWForm(
        THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight);

    void UpdateMeasValueInWindow() override;

private:
    QLabel* PrimaryValueStaticText;
    QLabel* MeasModeStaticText;
    QLabel* CurrentStaticText;
    QLabel* TemperatureStaticText;
    QLabel* StatusStaticText;
};
