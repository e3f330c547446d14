#pragma once
// The K400's measurement configuration page: measurement mode (P01 units digit) with its unit (P02 tens
// digit), temperature unit (P02 units digit), time unit (P02 hundreds digit), the maximum measuring
// distance (P04) and the dead zone (P05), whose decimals follow the engineering unit, beside a diagram of
// the distances.

#include "devicewindows/TMeasureConfigFrame.h"

#include <memory>

class QDoubleSpinBox;

namespace Ui {
class TMeasureConfigFrame_K400;
}

class TMeasureConfigFrame_K400 : public TMeasureConfigFrame {
    Q_OBJECT
public:
    explicit TMeasureConfigFrame_K400(QWidget* Parent = nullptr);
    ~TMeasureConfigFrame_K400() override;

    int GetTimeMode_ItemIndex() const;
    void SetTimeMode_ItemIndex(int Value);
    int GetTemperatureMode_ItemIndex() const;
    void SetTemperatureMode_ItemIndex(int Value);
    float GetP4_Value() const;
    void SetP4_Value(float Value);
    float GetP5_Value() const;
    void SetP5_Value(float Value);

    void FillBound(const TFrameBinding& Row, double Value) override;

protected:
    // The distance edits take the new unit's decimals and keep their numbers (a unit change is no edit of
    // them, and the device converts nothing); the combos are refilled.
    void MertekegysegChanged(const QString& Text) override;

private:
    // Shows Value in Edit with the decimals of the unit and the value, reporting nothing.
    void ShowDistance(QDoubleSpinBox* Edit, double Value);
    double& HeldDistance(const QDoubleSpinBox* Edit);

    std::unique_ptr<Ui::TMeasureConfigFrame_K400> FUi;
    // The unit the distance edits show their values in.
    QString FDistanceUnit;
    // The numbers the distance edits stand for, as filled or typed: new decimals round what an edit shows
    // for a moment, never what it holds.
    double FMaximumDistance = 0;
    double FDeadZone = 0;
    bool FShowingDistance = false;
};
