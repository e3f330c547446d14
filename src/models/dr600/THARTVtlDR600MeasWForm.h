#pragma once
// The DR600 measurement window: the Dx600 window that, while the device simulates, paints the primary value
// yellow with a hint and blinks "Simulation mode active!" (800 ms on the program's clock); the caption is
// not coloured in error mode.
// Construction: NewObject<THARTVtlDR600MeasWForm>(Engine, NodeID, DevID, mwLeft, mwTop, mwWidth, mwHeight).

#include "models/common/THARTVtlDx600MeasWForm.h"
#include "platform/TClockTimer.h"

class THARTVtlDR600MeasWForm : public THARTVtlDx600MeasWForm {
    Q_OBJECT
public:
    static constexpr int BlinkIntervalMs = 800;

    THARTVtlDR600MeasWForm(
        THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight);

    QLabel* SimulationLabel() const { return FSimulationLabel; }
    bool IsBlinking() const { return FBlinkTimer.IsRunning(); }
    void DeviceErrorModeRefresh(bool) override { }

protected:
    void BeforeMeasValueUpdate() override;

private:
    void BlinkTick();

    QLabel* FSimulationLabel;
    TClockTimer FBlinkTimer;
};
