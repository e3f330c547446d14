#pragma once
// The K400's measurement window: primary value, measurement mode, loop current, sensor temperature and
// measurement status; the K400 has no totaliser to show.
// Construction: NewObject<THARTVtlK400MeasWForm>(Engine, NodeID, DevID, mwLeft, mwTop, mwWidth, mwHeight).

#include "models/common/TVtlModelMeasWForm.h"

class THARTVtlK400MeasWForm : public TVtlModelMeasWForm {
    Q_OBJECT
public:
    THARTVtlK400MeasWForm(
        THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight);

protected:
    std::optional<QString> ModelRowText(const THART_VtlGenericMeasBlock& Block) const override;
};
