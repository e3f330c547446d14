#pragma once
// The HZ800's outputs page: what the current output shows at 4 mA (P00) and 20 mA (P01), in the unit of
// P10, and the error indication (P12, older firmware only). When the unit changes, both values are converted
// into the new unit and reported as edits, so they go to the device with the unit; while the window fills
// the page from the device (conversion off) a unit change only records the codes.

#include "devicewindows/TOutputsFrame.h"

#include <memory>

namespace Ui {
class TOutputsFrame_HZ800;
}

class TOutputsFrame_HZ800 : public TOutputsFrame {
    Q_OBJECT
public:
    explicit TOutputsFrame_HZ800(QWidget* Parent = nullptr);
    ~TOutputsFrame_HZ800() override;

    // The error-indication caption and combo, shown or hidden together.
    bool GetErrorIndicationFieldOn() const;
    void SetErrorIndicationFieldOn(bool Value);
    // Off while the window fills the frames from the parameters.
    bool GetUnitConversionOn() const { return FUnitConversionOn; }
    void SetUnitConversionOn(bool Value) { FUnitConversionOn = Value; }

protected:
    void MertekegysegCodeChanged(int Code) override;

private:
    std::unique_ptr<Ui::TOutputsFrame_HZ800> FUi;
    bool FUnitConversionOn = true;
};
