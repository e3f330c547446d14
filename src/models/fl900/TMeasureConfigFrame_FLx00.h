#pragma once
// The measurement configuration page of the FLxxx transmitters: measurement mode (P01 digit 1) with the
// unit of that mode (P02 digit 2), temperature unit (P02 digit 1), level offset (P04) and distance offset
// (P05) in the engineering unit. The rounding box (P03 digit 1) is part of the layout but hidden: these
// transmitters do not round.

#include "devicewindows/TMeasureConfigFrame.h"

#include <memory>

namespace Ui {
class TMeasureConfigFrame_FLx00;
}

class TMeasureConfigFrame_FLx00 : public TMeasureConfigFrame {
    Q_OBJECT
public:
    explicit TMeasureConfigFrame_FLx00(QWidget* Parent = nullptr);
    ~TMeasureConfigFrame_FLx00() override;

    int GetTemperatureMode_ItemIndex() const;
    void SetTemperatureMode_ItemIndex(int Value);
    float GetP4_Value() const;
    void SetP4_Value(float Value);
    float GetP5_Value() const;
    void SetP5_Value(float Value);

protected:
    void MertekegysegChanged(const QString& Text) override;

private:
    std::unique_ptr<Ui::TMeasureConfigFrame_FLx00> ui;
};
