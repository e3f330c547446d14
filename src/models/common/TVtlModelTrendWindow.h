#pragma once
// The base of the model trend windows: a sample only while the network's polling step of the device was
// answered (polling states 12 and 13); the primary value (with the short mode text), the loop current and
// the model's values are shown, and one point per series is added at the sample's time. A model adds its
// extra axes and series in CreateTrendSeriesAndAxes (series 2 onward) and shows and adds its values in the
// three model hooks. Construction: NewModelTrendWindow<Window>(Engine, NodeID, DevID).

#include "devicewindows/TGenTrendWindow.h"

class THART_VtlGenericMeasBlock;

class TVtlModelTrendWindow : public TGenTrendWindow {
    Q_OBJECT
public:
    TVtlModelTrendWindow(QWidget* Parent, THART_Generic* Engine, int MyNodeID, int MyDevID);

    // The polling states in which a sample is taken.
    static bool TakesSampleInPollingState(int State);

protected:
    bool UpdateTrendFromMeasBlock() override;
    void CreateTrendSeriesAndAxes() override { }
    // The PV unit on series 0, then the model's units.
    void RefreshSeriesUnits() override;

    // ---- Model hooks ----
    // The model's value rows: Valid false shows "-".
    virtual void ShowModelValues(const THART_VtlGenericMeasBlock&, bool) { }
    // One point on each model series at the sample just added.
    virtual void AddModelPoints(const THART_VtlGenericMeasBlock&) { }
    virtual void RefreshModelSeriesUnits(const THART_VtlGenericMeasBlock&) { }

    const THART_VtlGenericMeasBlock* MeasBlock() const;
};

template <class Window> Window* NewModelTrendWindow(THART_Generic* Engine, int MyNodeID, int MyDevID)
{
    auto* window = new Window(nullptr, Engine, MyNodeID, MyDevID);
    window->Build();
    return window;
}
