#pragma once
// The HZ800's trend window: pressure and loop current as the family draws them, and the sensor temperature
// (the block's SV) on an axis and series of its own. Construction:
// NewModelTrendWindow<THARTVtlHZ800TrendWindow>(Engine, NodeID, DevID).

#include "models/common/TVtlModelTrendWindow.h"

class THARTVtlHZ800TrendWindow : public TVtlModelTrendWindow {
    Q_OBJECT
public:
    THARTVtlHZ800TrendWindow(QWidget* Parent, THART_Generic* Engine, int MyNodeID, int MyDevID);

protected:
    void CreateTrendSeriesAndAxes() override;
    void ShowModelValues(const THART_VtlGenericMeasBlock& Block, bool Valid) override;
    void AddModelPoints(const THART_VtlGenericMeasBlock& Block) override;
    void RefreshModelSeriesUnits(const THART_VtlGenericMeasBlock& Block) override;
};
