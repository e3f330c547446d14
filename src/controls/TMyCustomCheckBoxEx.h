#pragma once
// Check box with the extended facilities.

#include "controls/ControlEx.h"

#include <QCheckBox>

class TMyCustomCheckBoxEx : public TMyControlEx<QCheckBox> {
    Q_OBJECT
public:
    explicit TMyCustomCheckBoxEx(QWidget* Parent = nullptr);
};

// Check box base of the parameter-bound check boxes.
class TMyBaseCheckBox : public TMyCustomCheckBoxEx {
    Q_OBJECT
public:
    using TMyCustomCheckBoxEx::TMyCustomCheckBoxEx;
};
