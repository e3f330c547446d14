#pragma once
// The K400's measurement optimisation page: damping (P20), specific gravity (P32), echo selection (P25),
// filling and emptying speed (P26, P27), threshold (P29), the background echo image (its state, Save and
// Clear, and P35 "use it") and the echo-loss delay (P37), which firmware before 125 does not offer.

#include "devicewindows/TMeasureOptimalizeFrame.h"

#include <functional>
#include <memory>

namespace Ui {
class TMeasureOptimalizeFrame_K400;
}

class TMeasureOptimalizeFrame_K400 : public TMeasureOptimalizeFrame {
    Q_OBJECT
public:
    explicit TMeasureOptimalizeFrame_K400(QWidget* Parent = nullptr);
    ~TMeasureOptimalizeFrame_K400() override;

    // The background check box and the echo-loss delay fill through their setters.
    void FillBound(const TFrameBinding& Row, double Value) override;
    // An echo-loss delay no read gave shows in neither of its controls: the tick is in its third state and
    // the spin empty (and disabled, until the user ticks).
    void MarkBoundNotRead(const TFrameBinding& Row, const QString& Reason) override;

    int GetEchoSelection() const;
    void SetEchoSelection(int Value);
    float GetLevelElevationRate() const;
    void SetLevelElevationRate(float Value);
    float GetLevelDescentRate() const;
    void SetLevelDescentRate(float Value);
    float GetThresholdValue() const;
    void SetThresholdValue(float Value);
    // 1 while "Using saved background image" is checked, else 0; writing checks it for 1.
    int GetBackGroundUsedOn() const;
    void SetBackGroundUsedOn(int Value);
    bool GetBackGroundSavePossible() const { return FBackgroundSavePossible; }
    void SetBackGroundSavePossible(bool Value);
    bool GetBackGroundPresent() const { return FBackgroundPresent; }
    void SetBackGroundPresent(bool Value);
    // The truncated spin value while the check box is checked, else 0; writing a value below 20 unchecks
    // the box, any other checks it and shows the value.
    int GetEchoLossDelayTime() const;
    void SetEchoLossDelayTime(int Value);
    bool GetEnabledEchoLossDelayTime() const;
    void SetEnabledEchoLossDelayTime(bool Value);

    std::function<void(TObject* Sender)> OnSaveBackGroundEchoImg;
    std::function<void(TObject* Sender)> OnClearBackGroundEchoImg;

protected:
    void CalcSystemTypeChanged(int Value) override;
    void ShowSpecificGravity(float Value) override;
    void ShowSpecificGravityUnit(const QString& Text) override;
    void ShowDampingTime(int Value) override;

private:
    void RefreshBackgroundControls();
    void RefreshEchoLossSpin();
    void ReportEchoLoss();

    std::unique_ptr<Ui::TMeasureOptimalizeFrame_K400> FUi;
    bool FBackgroundSavePossible = false;
    bool FBackgroundPresent = false;
};
