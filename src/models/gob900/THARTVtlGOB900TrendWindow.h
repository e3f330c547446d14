#pragma once
// The GOB900's trend window: the model trend window with the level on an axis of its own ("LEV", left,
// blue). The level series starts switched off; the user switches it on from the series menu.
// Construction: NewModelTrendWindow<THARTVtlGOB900TrendWindow>(Engine, NodeID, DevID).

#include "models/common/TVtlModelTrendWindow.h"

class THARTVtlGOB900TrendWindow : public TVtlModelTrendWindow {
    Q_OBJECT
public:
    THARTVtlGOB900TrendWindow(QWidget* Parent, THART_Generic* Engine, int MyNodeID, int MyDevID);

protected:
    void CreateTrendSeriesAndAxes() override;
    // "%0.4f unit", or "-" while the primary value is not valid.
    void ShowModelValues(const THART_VtlGenericMeasBlock& Block, bool Valid) override;
    void AddModelPoints(const THART_VtlGenericMeasBlock& Block) override;
    void RefreshModelSeriesUnits(const THART_VtlGenericMeasBlock& Block) override;
};
