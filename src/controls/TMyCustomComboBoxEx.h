#pragma once
// Combo box with the extended facilities (base of the caption-value combo box).

#include "controls/ControlEx.h"

#include <QComboBox>

class TMyCustomComboBoxEx : public TMyControlEx<QComboBox> {
    Q_OBJECT
public:
    explicit TMyCustomComboBoxEx(QWidget* Parent = nullptr);
};
