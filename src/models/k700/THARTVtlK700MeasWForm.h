#pragma once
// The K700 measurement window: primary value, loop current, level, the two totalisers, status and
// measurement mode, and the relay box for a device with a relay. While the device reports a simulation the
// primary value shows on yellow with the simulation hint and a label "Simulation mode active!" blinks
// every 800 ms; a primary value that is not valid shows on yellow with "Value not valid!". While the
// window is in device error mode, a polling state without answer shows "No Answer!" as the status.

#include "devicewindows/TGenericMeasWFormGenGraphic.h"

#include <memory>

class TClockTimer;
class THART_VtlK700;

class THARTVtlK700MeasWForm : public TGenericMeasWFormGenGraphic {
    Q_OBJECT
public:
    THARTVtlK700MeasWForm(
        THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight);
    ~THARTVtlK700MeasWForm() override;

    void UpdateMeasValueInWindow() override;
    // The family's red box is not used: the status row tells the error.
    void DeviceErrorModeRefresh(bool) override { }
    void RefreshPollingState(int p_state) override;

    bool IsBlinking() const;
    // One blink step: toggles the simulation label; a step that finds the timer stopped ends the blinking.
    void BlinkingTimerTimer();

private:
    THART_VtlK700* K700Engine() const;
    void StartBlinking(const QString& Hint);
    void StopBlinking();
    void SetPrimaryValueLook(bool Highlight, const QString& Hint);

    QLabel* PrimaryValueStaticText;
    QLabel* CurrentValueStaticText;
    QLabel* LevelValueStaticText;
    QLabel* TOT1TOT2StaticText;
    QLabel* ERStatusStaticText;
    QLabel* MeasurementModeStaticText;
    QLabel* SimModeOnBlinkingInfoMsgLabel;
    std::unique_ptr<TClockTimer> BlinkingTimer;
};
