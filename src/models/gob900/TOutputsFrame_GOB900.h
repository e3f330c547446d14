#pragma once
// The GOB900's outputs page: the 4 mA and 20 mA assignments (P10, P11), the error indication (P12 digit
// 1), the current generator mode (P12 digit 2) and the fixed output current (P08, at most 22 mA). The
// generator mode decides which edits are open: Automatic the assignments, Manual the fixed current.

#include "devicewindows/TOutputsFrame.h"

#include <memory>

namespace Ui {
class TOutputsFrame_GOB900;
}

class TOutputsFrame_GOB900 : public TOutputsFrame {
    Q_OBJECT
public:
    explicit TOutputsFrame_GOB900(QWidget* Parent = nullptr);
    ~TOutputsFrame_GOB900() override;

private:
    std::unique_ptr<Ui::TOutputsFrame_GOB900> ui;
};
