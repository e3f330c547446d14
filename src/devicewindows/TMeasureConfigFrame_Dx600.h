#pragma once
// The measurement configuration page of the Dx600 group: measurement mode (P01 digit 1) with its units
// (P02 digit 2), bargraph (P01 digit 2), temperature (P02 digit 1), time unit (P02 digit 3), rounding (P03)
// and the measuring range P4, P5 and the far-end blocking P6, beside a diagram of the distances.

#include "devicewindows/TMeasureConfigFrame.h"

#include <memory>

namespace Ui {
class TMeasureConfigFrame_Dx600;
}

class TMeasureConfigFrame_Dx600 : public TMeasureConfigFrame {
    Q_OBJECT
public:
    // The tag of the distance unit labels, which the programming window's unit update sets.
    static constexpr int DistanceUnitLabelTag = 666;

    explicit TMeasureConfigFrame_Dx600(QWidget* Parent = nullptr);
    ~TMeasureConfigFrame_Dx600() override;

    int GetTimeMode_ItemIndex() const;
    void SetTimeMode_ItemIndex(int Value);
    int GetTemperatureMode_ItemIndex() const;
    void SetTemperatureMode_ItemIndex(int Value);
    int GetBargraphMode_ItemIndex() const;
    void SetBargraphMode_ItemIndex(int Value);
    int GetRounding_ItemIndex() const;
    void SetRounding_ItemIndex(int Value);
    float GetP4_Value() const;
    void SetP4_Value(float Value);
    float GetP5_Value() const;
    void SetP5_Value(float Value);
    float GetP6_Value() const;
    void SetP6_Value(float Value);

protected:
    void SpecificGravityChanged(float Value) override;
    QString GetVolumeMassMertekegysegText() const override;

private:
    std::unique_ptr<Ui::TMeasureConfigFrame_Dx600> FUi;
};
