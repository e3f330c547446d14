#pragma once
// The HZ800's temperature page: the temperature unit (P11, the whole value: 32 Celsius, 33 Fahrenheit) and
// the temperature compensation (P10's tens digit: 0 off, 1 on). Both combos hold "caption=value" lines: a
// combo shows the line of the parameter's value and reports the value of the line the user picks.

#include "devicewindows/TPageFrameBase.h"

#include <memory>

namespace Ui {
class THZ800TemperaturePage;
}

class THZ800TemperatureFrame : public TPageFrameBase {
    Q_OBJECT
public:
    explicit THZ800TemperatureFrame(QWidget* Parent = nullptr);
    ~THZ800TemperatureFrame() override;

    // Selects the line whose value is Value (none for a value without a line).
    void FillBound(const TFrameBinding& Row, double Value) override;
    // The temperature-compensation group, which only some firmware offers.
    bool GetCompensationShown() const;
    void SetCompensationShown(bool Value);

private:
    std::unique_ptr<Ui::THZ800TemperaturePage> FUi;
};
