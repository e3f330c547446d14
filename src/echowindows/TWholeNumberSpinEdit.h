#pragma once
// A spin edit for a whole-number field of a threshold point: whole values show without decimals, but a
// fraction the user types is kept, so that the editor's write-back truncates it (123.9 is stored as 123)
// rather than the edit rounding it.

#include "controls/TNumberSpinBox.h"

class TWholeNumberSpinEdit : public TNumberSpinBox {
    Q_OBJECT
public:
    explicit TWholeNumberSpinEdit(QWidget* Parent = nullptr);

protected:
    QString textFromValue(double Value) const override;
};
