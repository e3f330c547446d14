#pragma once
// Painted control base (base of the spin button): a plain widget with the extended facilities.

#include "controls/ControlEx.h"

#include <QWidget>

class TMyGraphicControlEx : public TMyControlEx<QWidget> {
    Q_OBJECT
public:
    explicit TMyGraphicControlEx(QWidget* Parent = nullptr);
};
