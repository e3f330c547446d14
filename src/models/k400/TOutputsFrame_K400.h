#pragma once
// The K400's outputs page: the 4 mA and 20 mA assignments (P10, P11), the error indication (P12 units
// digit), the current generator mode (P12 tens digit) and the fixed output current (P08), which is
// editable only in the manual generator mode.

#include "devicewindows/TOutputsFrame.h"

#include <memory>

namespace Ui {
class TOutputsFrame_K400;
}

class TOutputsFrame_K400 : public TOutputsFrame {
    Q_OBJECT
public:
    explicit TOutputsFrame_K400(QWidget* Parent = nullptr);
    ~TOutputsFrame_K400() override;

private:
    std::unique_ptr<Ui::TOutputsFrame_K400> FUi;
};
