#pragma once
// The trend window of the maker's generic device family: PV, loop current, level and level percent, and
// two values the device is polled for on demand: the TOT1 totaliser (polling item 77) and the echo
// amplitude in the measuring window (polling item 72). Showing or hiding their series switches the
// polling of the item on or off; the window unchecks every polling item when it goes.

#include "devicewindows/TGenTrendWindow.h"

class QProgressBar;
class THART_VtlGeneric;
class TPollingParamItem;

class THARTVtlGenTrendWindow : public TGenTrendWindow {
    Q_OBJECT
public:
    THARTVtlGenTrendWindow(QWidget* Parent, THART_Generic* Engine, int MyNodeID, int MyDevID);
    ~THARTVtlGenTrendWindow() override;

    static constexpr int TotaliserPollingItem = 77;
    static constexpr int EchoAmplitudePollingItem = 72;

protected:
    // A sample only when the network's polling step of the device answered (states 12 and 13).
    bool UpdateTrendFromMeasBlock() override;
    void CreateTrendSeriesAndAxes() override;
    void RefreshSeriesUnits() override;
    // The polled items follow the shown state of their series.
    void SeriesShownChanged() override;
    void ReleaseEngine() override;

private:
    THART_VtlGeneric* VtlEngine() const;
    TPollingParamItem* PollingItem(int Number) const;
    // The item exists, is read while polling and is checked.
    TPollingParamItem* PolledItem(int Number) const;

    QProgressBar* FLevelBar = nullptr;
};

// Creates the window and lays it out.
THARTVtlGenTrendWindow* NewHARTVtlGenTrendWindow(THART_Generic* Engine, int MyNodeID, int MyDevID);
