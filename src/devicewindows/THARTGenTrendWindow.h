#pragma once
// The trend window of any HART device: PV, loop current, SV, TV and QV.

#include "devicewindows/TGenTrendWindow.h"

class THARTGenTrendWindow : public TGenTrendWindow {
    Q_OBJECT
public:
    THARTGenTrendWindow(QWidget* Parent, THART_Generic* Engine, int MyNodeID, int MyDevID);

protected:
    // A sample only when the network's polling step of the device answered (states 12 and 13).
    bool UpdateTrendFromMeasBlock() override;
    void CreateTrendSeriesAndAxes() override;
    void RefreshSeriesUnits() override;
};

// Creates the window and lays it out.
THARTGenTrendWindow* NewHARTGenTrendWindow(THART_Generic* Engine, int MyNodeID, int MyDevID);
