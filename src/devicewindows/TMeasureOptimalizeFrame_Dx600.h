#pragma once
// The measurement optimisation page of the Dx600 group: damping (P20), dome top compensation (P22), angle
// of repose (P23), target tracking speed (P24), echo selection (P25), filling and emptying speeds (P26,
// P27), echo-loss handling (P28), blocked-out objects (P29, P30), sound velocity at 20 °C (P31, with the
// gas table), density (P32) and manual echo selection (P33).

#include "devicewindows/TMeasureOptimalizeFrame.h"

class QToolButton;
class THangTerjedeseSelectForm;

#include <memory>

namespace Ui {
class TMeasureOptimalizeFrame_Dx600;
}

class TMeasureOptimalizeFrame_Dx600 : public TMeasureOptimalizeFrame {
    Q_OBJECT
public:
    explicit TMeasureOptimalizeFrame_Dx600(QWidget* Parent = nullptr);
    ~TMeasureOptimalizeFrame_Dx600() override;

    int GetDomeTopTankCompensation_ItemIndex() const;
    void SetDomeTopTankCompensation_ItemIndex(int Value);
    int GetRezsuSzog_ItemIndex() const;
    void SetRezsuSzog_ItemIndex(int Value);
    int GetTartgetTrackingSpeed_ItemIndex() const;
    void SetTartgetTrackingSpeed_ItemIndex(int Value);
    int GetEchoException_ItemIndex() const;
    void SetEchoException_ItemIndex(int Value);
    int GetEchoLossHandling_ItemIndex() const;
    void SetEchoLossHandling_ItemIndex(int Value);
    float GetLevelElevationRate() const;
    void SetLevelElevationRate(float Value);
    float GetLevelDescentRate() const;
    void SetLevelDescentRate(float Value);
    float GetDistanceObject1() const;
    void SetDistanceObject1(float Value);
    float GetDistanceObject2() const;
    void SetDistanceObject2(float Value);
    float GetSoundVelocityAt20C() const;
    void SetSoundVelocityAt20C(float Value);
    float GetManualEchoSelection() const;
    void SetManualEchoSelection(float Value);
    // The manual echo selection's field, for a model that hides its row.
    QWidget* ManualEchoSelectionEdit() const;

    // The gas table on the sound velocity (the button's work); OK puts the chosen velocity in.
    void SelectSoundVelocity();
    // Runs the dialog; replaced by tests.
    std::function<int(THangTerjedeseSelectForm&)> RunSoundVelocityDialog;

protected:
    void CalcSystemTypeChanged(int Type) override;
    void ShowSpecificGravity(float Value) override;
    void ShowSpecificGravityUnit(const QString& Text) override;
    void ShowDampingTime(int Index) override;
    void ShowMertekegyseg(const QString& Text) override;

private:
    std::unique_ptr<Ui::TMeasureOptimalizeFrame_Dx600> FUi;
};
