#pragma once
// The GOB900's measurement optimisation page: only the damping time (P20, whole seconds, at most 99).
// The device has no specific gravity: those setters show nothing.

#include "devicewindows/TMeasureOptimalizeFrame.h"

#include <memory>

namespace Ui {
class TMeasureOptimalizeFrame_GOB900;
}

class TMeasureOptimalizeFrame_GOB900 : public TMeasureOptimalizeFrame {
    Q_OBJECT
public:
    explicit TMeasureOptimalizeFrame_GOB900(QWidget* Parent = nullptr);
    ~TMeasureOptimalizeFrame_GOB900() override;

protected:
    void ShowSpecificGravity(float) override { }
    void ShowSpecificGravityUnit(const QString&) override { }
    void ShowDampingTime(int Value) override;

private:
    std::unique_ptr<Ui::TMeasureOptimalizeFrame_GOB900> ui;
};
