#pragma once
// The GOB900's measurement window: primary value, measurement mode, current, level and status (the
// block's long error text, also as hint); the relay box as the block reports it (never for this model).
// Construction: NewObject<THARTVtlGOB900MeasWForm>(Engine, NodeID, DevID, mwLeft, mwTop, mwWidth, mwHeight).

#include "devicewindows/TGenericMeasWFormGenGraphic.h"

class THARTVtlGOB900MeasWForm : public TGenericMeasWFormGenGraphic {
    Q_OBJECT
public:
    THARTVtlGOB900MeasWForm(
        THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight);

    void UpdateMeasValueInWindow() override;

private:
    QLabel* PrimaryValueStaticText;
    QLabel* MeasModeStaticText;
    QLabel* CurrentStaticText;
    QLabel* LevelStaticText;
    QLabel* StatusStaticText;
};
