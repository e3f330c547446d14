#pragma once
// The K400's trend window: PV and loop current, and the signal-to-noise ratio (P74), which the device is
// polled for only while its series "Series_SNR" is shown: the legend's check box switches the polling of
// P74 on and off, and the window unchecks every polling item when it goes.
// Construction: NewModelTrendWindow<THARTVtlK400TrendWindow>(Engine, NodeID, DevID).

#include "models/common/TVtlModelTrendWindow.h"

class THART_VtlK400;
class TPollingParamItem;

class THARTVtlK400TrendWindow : public TVtlModelTrendWindow {
    Q_OBJECT
public:
    static constexpr int SNRSeries = 2;

    THARTVtlK400TrendWindow(QWidget* Parent, THART_Generic* Engine, int MyNodeID, int MyDevID);
    ~THARTVtlK400TrendWindow() override;

protected:
    void CreateTrendSeriesAndAxes() override;
    void AddModelPoints(const THART_VtlGenericMeasBlock& Block) override;
    void RefreshModelSeriesUnits(const THART_VtlGenericMeasBlock& Block) override;
    // The P74 polling item follows the shown state of "Series_SNR".
    void SeriesShownChanged() override;
    void ReleaseEngine() override;

private:
    THART_VtlK400* K400Engine() const;
    TPollingParamItem* SNRItem() const;
    // The item while it is read with the polling and checked.
    TPollingParamItem* PolledSNRItem() const;
};
