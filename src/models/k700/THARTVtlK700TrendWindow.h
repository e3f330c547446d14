#pragma once
// The K700 trend window: PV and loop current, the level, and two values the device is polled for on
// demand, the TOT1 totaliser (polling item 77) and the echo amplitude (polling item 72), each charted only
// when the engine's polling list has its item. The legend chooses which of the two the network polls;
// the window unchecks every polling item when it goes. A cycle whose PV is not valid adds no point.

#include "devicewindows/TGenTrendWindow.h"

class THART_VtlK700;
class TPollingParamItem;

class THARTVtlK700TrendWindow : public TGenTrendWindow {
    Q_OBJECT
public:
    THARTVtlK700TrendWindow(QWidget* Parent, THART_Generic* Engine, int MyNodeID, int MyDevID);
    ~THARTVtlK700TrendWindow() override;

    // The series of a polling item, -1 when the polling list has no such item.
    int SeriesOfPollingItem(int Number) const;

protected:
    bool UpdateTrendFromMeasBlock() override;
    void CreateTrendSeriesAndAxes() override;
    void RefreshSeriesUnits() override;
    void SeriesShownChanged() override;
    void ReleaseEngine() override;

private:
    THART_VtlK700* K700Engine() const;
    TPollingParamItem* PollingItem(int Number) const;
    // The item exists, is read while polling and is checked.
    TPollingParamItem* PolledItem(int Number) const;
    void SetPolledSeriesUnits();

    int FTotaliserSeries = -1;
    int FAmplitudeSeries = -1;
};

// Creates the window and lays it out.
THARTVtlK700TrendWindow* NewHARTVtlK700TrendWindow(THART_Generic* Engine, int MyNodeID, int MyDevID);
