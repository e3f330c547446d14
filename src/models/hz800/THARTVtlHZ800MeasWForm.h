#pragma once
// The HZ800's measurement window: pressure, measurement mode, loop current, the sensor temperature as the
// secondary value and the status; the HZ800 has no level, totaliser or level bar.
// Construction: NewObject<THARTVtlHZ800MeasWForm>(Engine, NodeID, DevID, mwLeft, mwTop, mwWidth, mwHeight).

#include "models/common/TVtlModelMeasWForm.h"

class THARTVtlHZ800MeasWForm : public TVtlModelMeasWForm {
    Q_OBJECT
public:
    THARTVtlHZ800MeasWForm(
        THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight);

protected:
    std::optional<QString> ModelRowText(const THART_VtlGenericMeasBlock& Block) const override;
};
