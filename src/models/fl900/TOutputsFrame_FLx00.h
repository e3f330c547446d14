#pragma once
// The outputs page of the FLxxx transmitters: the values assigned to 4 mA and 20 mA (P10, P11) with the
// engineering unit, the error indication of the current output (P12 digit 1) and the fixed output current
// (P08). TOutputsFrame_FL900 adds the current generator mode (P12 digit 2), which decides whether the
// range values or the fixed current can be edited. Every control carries its binding as its "Tag".

#include "devicewindows/TOutputsFrame.h"

#include <memory>

namespace Ui {
class TOutputsFrame_FLx00;
}

class TOutputsFrame_FLx00 : public TOutputsFrame {
    Q_OBJECT
public:
    explicit TOutputsFrame_FLx00(QWidget* Parent = nullptr);
    ~TOutputsFrame_FLx00() override;

protected:
    void SetCurrentGeneratorModeVisible(bool Value);

    std::unique_ptr<Ui::TOutputsFrame_FLx00> ui;
};

class TOutputsFrame_FL900 : public TOutputsFrame_FLx00 {
    Q_OBJECT
public:
    explicit TOutputsFrame_FL900(QWidget* Parent = nullptr);
};
