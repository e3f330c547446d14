#pragma once
// The measurement optimalization page of the FL900: the damping time in whole seconds (P20) and the
// specific gravity (P32) with its unit.

#include "devicewindows/TMeasureOptimalizeFrame.h"

#include <memory>

namespace Ui {
class TMeasureOptimalizeFrame_FL900;
}

class TMeasureOptimalizeFrame_FL900 : public TMeasureOptimalizeFrame {
    Q_OBJECT
public:
    explicit TMeasureOptimalizeFrame_FL900(QWidget* Parent = nullptr);
    ~TMeasureOptimalizeFrame_FL900() override;

protected:
    void ShowSpecificGravity(float Value) override;
    void ShowSpecificGravityUnit(const QString& Text) override;
    void ShowDampingTime(int Seconds) override;

private:
    std::unique_ptr<Ui::TMeasureOptimalizeFrame_FL900> ui;
};
